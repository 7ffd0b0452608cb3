// The CD's start dialog.
#include "setup/foyer.h"

#include "platform/ui/application.h"
#include "platform/ui/dialogs.h"
#include "setup/spawn.h"

namespace {

// The background: the stripes of a pitch, a centre circle and the halfway line.
TBitmap PaintPitch(int w, int h) {
  TBitmap bmp(w, h);
  TCanvas& c = bmp.Canvas();
  // Stripes are 30 pixels wide and alternate by x / 30; at w = 100 the last starts at 90 and is
  // cut to 10.
  for (int x = 0; x < w; x += 30) {
    c.Brush.Color = (x / 30) % 2 ? TColor(0x00308C30) : TColor(0x00289C28);
    c.FillRect({x, 0, std::min(x + 30, w), h});
  }
  c.Pen.Color = clWhite;
  c.Pen.Width = 2;
  // With a solid brush the rectangle and the circle would be filled and cover the stripes.
  c.Brush.Style = bsClear;
  c.Rectangle(8, 8, w - 8, h - 8);
  c.MoveTo(w / 2, 8);
  c.LineTo(w / 2, h - 8);
  c.Ellipse({w / 2 - 46, h / 2 - 46, w / 2 + 46, h / 2 + 46});
  return bmp;
}

}  // namespace

TLobby::TLobby(TComponent* owner, const std::string& folder)
    : TForm(owner), Folder(folder.empty() ? Application.ProgramFolder() : folder) {
  // RunFromOwnFolder appends the program name directly, so the folder must end in a slash.
  if (Folder.empty() || Folder.back() != '/') Folder += '/';
  // The control pointers start null and FormCreate uses p1 and p2, so everything is registered
  // before LoadForm.
  Handler("FormCreate", &TLobby::FormCreate);
  Handler("FormClose", &TLobby::FormClose);
  Handler("sdClick", &TLobby::sdClick);
  Handler("EXITClick", &TLobby::EXITClick);
  Field(p1, "p1");
  Field(p2, "p2");
  Field(sd, "sd");
  Field(EXIT, "EXIT");
  LoadForm("TLobby");
}

void TLobby::FormCreate(TObject*) {
  p1->Picture.SetBitmap(PaintPitch(p1->Width(), p1->Height()));
  p2->SetCaption("Zalvano");
}

void TLobby::FormClose(TObject*, TCloseAction& action) { action = caFree; }

bool TLobby::RunFromOwnFolder(const std::string& name) {
  std::string error;
  int pid = inst::StartProgram(Folder + name, Folder, error);
  if (pid < 0) {
    ShowMessageBox(error, Application.Title);
    return false;
  }
  // A failed start returns above, so StartedPid keeps the pid of the last successful one.
  StartedPid = pid;
  return true;
}

// A set-up that does not start leaves the launcher open with the reason.
void TLobby::sdClick(TObject*) {
  if (RunFromOwnFolder("Setup_UK")) Close();
}

void TLobby::EXITClick(TObject*) { Close(); }

// The initialiser runs for its side effect; forms made through it pass no folder and so use the
// program's own.
static const bool registered = [] {
  RegisterFormClass({"TLobby", [](TComponent* o) { return new TLobby(o); }, false});
  return true;
}();
