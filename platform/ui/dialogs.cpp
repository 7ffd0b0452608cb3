/*
 * Builds the program's fixed dialogs and its message box. ShowMessageBox first offers the text to
 * the application's hook, then falls back to stderr when no window can be shown, and otherwise
 * runs a TMessageForm modally. That form lays itself out once, in its constructor, from the
 * measured height of its label, and its Paint adds the icon over the form's own background.
 */
#include "platform/ui/dialogs.h"

#include <algorithm>
#include <cstdio>

#include "platform/core/text.h"
#include "platform/ui/application.h"

TDialogForm::TDialogForm(TComponent* owner) : TForm(owner) {
  SetBorderStyle(bsDialog);
  Position = poScreenCenter;
  FormStyle = fsStayOnTop;
  BorderIconClose = false;
}

TMessageForm::TMessageForm(const std::string& text, const std::string& caption, TMsgIcon icon,
                           bool utf8)
    : TDialogForm(nullptr), Icon(icon) {
  SetCaption(caption.empty() ? Application.Title : caption);
  BorderIconClose = true;
  // With an icon the text starts at 56: a margin of 12, the icon's 32 pixels and a gap of 12.
  int textLeft = icon == miNone ? 12 : 56;
  Message = new TLabel(this);
  Message->SetParent(this);
  Message->SetWordWrap(true);
  Message->SetShowAccelChar(false);
  Message->SetUtf8Text(utf8);
  // The bitmap face has the Windows-1252 letters only: a text with others
  // is drawn in the outline face.
  bool cp1252 = true;
  // Only the flag matters here; the converted text is thrown away.
  if (utf8) plat::Utf8ToCp1252(text, &cp1252);
  if (!cp1252) Message->SetFontName("Liberation Sans");
  Message->SetBounds(textLeft, 12, 320 - textLeft - 12, 16);
  Message->SetCaption(text);
  // A 16-pixel label beside the icon gives h = 32 and a label top of 12 + 8 = 20, centred on the
  // icon; the client height is then 96 and the button starts at 58.
  int h = std::max(Message->Height(), icon == miNone ? 16 : 32);
  if (Message->Height() < 32 && icon != miNone) Message->SetTop(12 + (32 - Message->Height()) / 2);
  SetClientSize(320, h + 64);
  OkButton = new TBitBtn(this);
  OkButton->SetParent(this);
  OkButton->SetBounds((320 - 75) / 2, h + 26, 75, 25);
  OkButton->SetKind(bkOK);
  OkButton->Cancel = true;
  OkButton->TabStop = true;
  SetActiveControl(OkButton);
}

void TMessageForm::Paint(TCanvas& canvas) {
  TForm::Paint(canvas);
  if (Icon == miInformation) DrawInformationIcon(canvas, IconRect());
}

void DrawInformationIcon(TCanvas& canvas, const TRect& r) {
  TCanvasState keep(canvas);
  canvas.Pen = TPen{clBlack, 1, psSolid};
  canvas.Brush = TBrush{clWhite, bsSolid, nullptr};
  canvas.Ellipse(r);
  int cx = (r.Left + r.Right) / 2, w = std::max(2, r.Width() / 8);
  int top = r.Top + r.Height() / 5;
  canvas.Brush.Color = clBlue;
  canvas.FillRect(Rect(cx - w / 2, top, cx - w / 2 + w, top + w));  // the dot
  int stem = top + w + w / 2 + 1;
  canvas.FillRect(Rect(cx - w / 2, stem, cx - w / 2 + w, r.Bottom - r.Height() / 5));
  canvas.FillRect(Rect(cx - w, stem, cx + w / 2, stem + 2));
  canvas.FillRect(Rect(cx - w, r.Bottom - r.Height() / 5 - 2, cx + w + 1, r.Bottom - r.Height() / 5));
}

int ShowMessageBox(const std::string& text, const std::string& caption, bool utf8) {
  if (Application.MessageBoxHook) {
    Application.MessageBoxHook(text, caption);
    return mrOk;
  }
  if (!Application.BoxesAsForms &&
      (Application.Headless() || !Application.Initialized() || !Application.MainForm())) {
    std::fprintf(stderr, "%s: %s\n", caption.empty() ? "Message" : caption.c_str(), text.c_str());
    return mrOk;
  }
  auto* box = new TMessageForm(text, caption, miInformation, utf8);
  int result = box->ShowModal();
  // The box was made without an owner, so it has to be freed here, after ShowModal has returned
  // its result.
  box->Free();
  return result;
}
