#pragma once
// Dialogs: the base of the program's modal dialogs (fixed border, centred,
// on top, no border icons), the message box with its information icon, and
// the message box call.
#include <string>

#include "platform/ui/buttons.h"
#include "platform/ui/forms.h"
#include "platform/ui/stdctrls.h"

// A dialog form: ShowModal runs it until a button sets ModalResult.
class TDialogForm : public TForm {
 public:
  explicit TDialogForm(TComponent* owner = nullptr);
  const char* ClassName() const override { return "TDialogForm"; }
};

enum TMsgIcon { miNone, miInformation };

// The text (word-wrapped), an icon on its left and one OK button. With utf8
// the text is UTF-8 rather than Windows-1252 (it names a path).
class TMessageForm : public TDialogForm {
 public:
  TMessageForm(const std::string& text, const std::string& caption, TMsgIcon icon = miInformation,
               bool utf8 = false);
  const char* ClassName() const override { return "TMessageForm"; }

  TLabel* Message = nullptr;
  TBitBtn* OkButton = nullptr;
  TMsgIcon Icon;
  TRect IconRect() const { return Bounds(12, 12, 32, 32); }

  void Paint(TCanvas& canvas) override;
};

// Draws the information mark (a white round sign with a blue "i") into r.
void DrawInformationIcon(TCanvas& canvas, const TRect& r);

// Shows a modal message box with the information icon and OK; returns mrOk.
// Headless or without a main form it writes the text to stderr instead
// (Application.MessageBoxHook, when set, takes the text in both cases).
// With utf8 the text is UTF-8 (see TMessageForm).
int ShowMessageBox(const std::string& text, const std::string& caption, bool utf8 = false);
