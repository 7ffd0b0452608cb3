// A yes/no question by text number: the question dialog's hook when it is
// there, else a small modal box of the frame's own.
#include <memory>

#include "frame/haupt.h"
#include "platform/ui/application.h"
#include "platform/ui/buttons.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/stdctrls.h"
#include "state/global.h"

TForm* NewQuestionBox(int textNumber) {
  auto* box = new TDialogForm(nullptr);
  box->SetCaption(LoadText(255));
  box->SetClientSize(240, 90);
  auto* text = new TLabel(box);
  text->SetParent(box);
  text->SetAutoSize(false);
  text->SetAlignment(taCenter);
  text->SetBounds(8, 16, 224, 20);
  text->SetCaption(LoadText(textNumber));
  auto* ok = new TBitBtn(box);
  ok->SetParent(box);
  ok->SetBounds(36, 52, 76, 26);
  ok->SetKind(bkOK);
  auto* cancel = new TBitBtn(box);
  cancel->SetParent(box);
  cancel->SetBounds(128, 52, 76, 26);
  cancel->SetKind(bkCancel);
  return box;
}

bool AskQuestion(int textNumber) {
  if (FrameHandlers().Ask) return FrameHandlers().Ask(textNumber);
  TForm* box = NewQuestionBox(textNumber);
  int result = box->ShowModal();
  box->Free();
  return result == mrOk;
}
