// The installer's wizard.
#include "setup/instmain.h"

#include <algorithm>
#include <chrono>
#include <cstdio>

#include "platform/core/error.h"
#include "platform/core/text.h"
#include "platform/ui/application.h"
#include "platform/ui/dialogs.h"

namespace inst {

namespace {

// The first page's two icons: the disc and the folder it goes into.
void PaintDisc(TImage& image) {
  // The square is filled with the button face first, so the corners outside the circle match the
  // form around the icon.
  TCanvas& c = image.Canvas();
  c.Brush.Color = clBtnFace;
  c.FillRect({0, 0, 32, 32});
  c.Pen.Color = clBlack;
  c.Brush.Color = clSilver;
  c.Ellipse({1, 1, 31, 31});
  c.Brush.Color = clAqua;
  c.Ellipse({6, 6, 26, 26});
  // The innermost circle takes the background colour again, which makes it look like a hole
  // through the disc.
  c.Brush.Color = clBtnFace;
  c.Ellipse({12, 12, 20, 20});
}

void PaintFolder(TImage& image) {
  TCanvas& c = image.Canvas();
  c.Brush.Color = clBtnFace;
  c.FillRect({0, 0, 32, 32});
  c.Pen.Color = clBlack;
  c.Brush.Color = clYellow;
  // The back of the folder with its tab: the top edge runs at y 8 up to x 12, then slopes down to
  // y 11. The olive front starts at y 14 and leaves a yellow strip showing above it.
  c.Polygon({{2, 8}, {12, 8}, {15, 11}, {29, 11}, {29, 27}, {2, 27}});
  c.Brush.Color = clOlive;
  c.Rectangle(2, 14, 30, 28);
}

// Controls hold Windows-1252 text; paths are UTF-8. The folder field, the
// folder chooser, the labels that show folders and the message boxes that
// name one hold UTF-8 (see FormCreate), so that any path shows as it is.
std::string shown(const std::string& path) { return plat::Utf8ToCp1252(path); }
// A Windows-1252 text for a UTF-8 label.
std::string utf8(const std::string& text) { return plat::Cp1252ToUtf8(text); }

}  // namespace

TForm_Install::TForm_Install(TComponent* owner, const std::string& sourceDir)
    : TForm(owner), SourceDir(sourceDir.empty() ? Application.ProgramFolder() : sourceDir) {
  // The rest of the class relies on the trailing slash: list names are appended directly, and
  // StartCopy drops the last character and tests for this prefix. "/mnt/cd" becomes "/mnt/cd/".
  if (SourceDir.empty() || SourceDir.back() != '/') SourceDir += '/';
  Handler("FormCreate", &TForm_Install::FormCreate);
  Handler("FormClose", &TForm_Install::FormClose);
  Handler("FormCloseQuery", &TForm_Install::FormCloseQuery);
  Handler("SB_StartClick", &TForm_Install::SB_StartClick);
  Handler("SB_ZurueckClick", &TForm_Install::SB_ZurueckClick);
  Handler("SB_GoClick", &TForm_Install::SB_GoClick);
  Handler("SB_Go_BenuClick", &TForm_Install::SB_Go_BenuClick);
  Handler("SB_OKClick", &TForm_Install::SB_OKClick);
  Handler("SB_StartVFWClick", &TForm_Install::SB_StartVFWClick);
  Handler("SB_AbbruchClick", &TForm_Install::SB_AbbruchClick);
  Handler("SB_ErrEndClick", &TForm_Install::SB_ErrEndClick);
  Handler("DLB1Change", &TForm_Install::DLB1Change);
  Handler("CB_BilderClick", &TForm_Install::CB_BilderClick);
  Handler("CB_LOClick", &TForm_Install::CB_LOClick);
  Handler("CB_HIClick", &TForm_Install::CB_HIClick);
  Handler("Timer1Timer", &TForm_Install::Timer1Timer);
  Field(P_Main, "P_Main");
  Field(P_InstAuto, "P_InstAuto");
  Field(P_Benu, "P_Benu");
  Field(P_Ende, "P_Ende");
  Field(P_VFW, "P_VFW");
  Field(P_Error, "P_Error");
  Field(P_p1, "P_p1");
  Field(P_D, "P_D");
  Field(P_p, "P_p");
  Field(p_a, "p_a");
  Field(p_w, "p_w");
  Field(PErrTop, "PErrTop");
  Field(p1, "p1");
  Field(PD, "PD");
  Field(Pp, "Pp");
  Field(pa, "pa");
  Field(pw, "pw");
  Field(LErrT, "LErrT");
  Field(i1, "i1");
  Field(i2, "i2");
  Field(RB_Auto, "RB_Auto");
  Field(RB_Benu, "RB_Benu");
  Field(SB_Abbruch, "SB_Abbruch");
  Field(SB_Start, "SB_Start");
  Field(SB_Zurueck, "SB_Zurueck");
  Field(SB_Go, "SB_Go");
  Field(SB_Back_Benu, "SB_Back_Benu");
  Field(SB_Go_Benu, "SB_Go_Benu");
  Field(SB_OK, "SB_OK");
  Field(SB_StartVFW, "SB_StartVFW");
  Field(SB_ErrEnd, "SB_ErrEnd");
  Field(l1, "l1");
  Field(l2, "l2");
  Field(l3, "l3");
  Field(L_Source, "L_Source");
  Field(L_Dest, "L_Dest");
  Field(Lz, "Lz");
  Field(lo, "lo");
  Field(Lu, "Lu");
  Field(L_Source_Benu, "L_Source_Benu");
  Field(L_Dest_Benu, "L_Dest_Benu");
  Field(lb, "lb");
  Field(lc, "lc");
  Field(l4, "l4");
  Field(lw, "lw");
  Field(Lv, "Lv");
  Field(Lt, "Lt");
  Field(LErrB, "LErrB");
  Field(LErrM, "LErrM");
  Field(LErrK, "LErrK");
  Field(LStart, "LStart");
  Field(GA, "GA");
  Field(GB, "GB");
  Field(DLB1, "DLB1");
  Field(GB1, "GB1");
  Field(CB_Gru, "CB_Gru");
  Field(CB_Bilder, "CB_Bilder");
  Field(CB_LO, "CB_LO");
  Field(CB_HI, "CB_HI");
  Field(CB_AVI, "CB_AVI");
  Field(CB_Snd, "CB_Snd");
  Field(CB_SndAkt, "CB_SndAkt");
  Field(CB_AVIAkt, "CB_AVIAkt");
  Field(Edit1, "Edit1");
  Field(Timer1, "Timer1");
  LoadForm("TForm_Install");
}

void TForm_Install::FormCreate(TObject*) {
  // These controls show paths, so they are switched to UTF-8 before any text goes in. The source
  // labels are not in the set, which is why CopyFileList converts source paths with shown() but
  // not destination paths.
  Edit1->SetUtf8Text(true);
  DLB1->SetUtf8Text(true);
  for (TLabel* l : {l2, L_Dest, L_Dest_Benu, LStart, LErrM}) l->SetUtf8Text(true);
  SetCaption(LoadInstallText(4));
  p1->SetCaption(LoadInstallText(4));
  // The sizes are those of the files on this disc: the game's own files
  // alone at least, every set in the complete installation.
  const long long game = ListInstallBytes(SourceDir, "KAVO.SRC");
  // An unreadable set list reports -1 and is clamped to 0, so it adds nothing instead of lowering
  // the sum. If the game's own list is unreadable, the sum is not shown at all.
  long long all = game;
  for (const char* list : {"BMPLO.DAT", "BMPHI.DAT", "SND.DAT", "AVI.DAT"})
    all += std::max(ListInstallBytes(SourceDir, list), 0LL);
  const bool known = game >= 0;
  RB_Auto->SetCaption(LoadInstallText(5) + (known ? " (" + MegabyteText(all) + ")" : ""));
  // With 5 MiB for the game and 88.3 MiB for everything this adds " (5MB-89MB)", as MegabyteText
  // rounds up and brings its own unit.
  RB_Benu->SetCaption(LoadInstallText(6) +
                      (known ? " (" + MegabyteText(game) + "-" + MegabyteText(all) + ")" : ""));
  SB_Abbruch->SetCaption(LoadInstallText(7));
  SB_Start->SetCaption(LoadInstallText(8));
  PD->SetCaption(LoadInstallText(28));
  l1->SetCaption(LoadInstallText(29));
  l3->SetCaption(LoadInstallText(32));
  SB_Zurueck->SetCaption(LoadInstallText(26));
  SB_Go->SetCaption(LoadInstallText(27));
  Pp->SetCaption(LoadInstallText(14));
  Lz->SetCaption(LoadInstallText(15));
  lo->SetCaption(LoadInstallText(16));
  TCheckBox* boxes[] = {CB_Gru, CB_Bilder, CB_LO, CB_HI, CB_AVI, CB_Snd, CB_SndAkt, CB_AVIAkt};
  // The array order must follow the string table: CB_Gru takes text 17 and CB_AVIAkt text 24. A
  // box added to or moved in the array shifts the captions.
  for (int i = 0; i < 8; ++i) boxes[i]->SetCaption(LoadInstallText(17 + i));
  Lu->SetCaption(LoadInstallText(25));
  SB_Back_Benu->SetCaption(LoadInstallText(26));
  SB_Go_Benu->SetCaption(LoadInstallText(27));
  pa->SetCaption(LoadInstallText(9));
  lb->SetCaption(LoadInstallText(10));
  lc->SetCaption(LoadInstallText(11));
  l4->SetCaption(LoadInstallText(12));
  SB_OK->SetCaption(LoadInstallText(13));
  pw->SetCaption(LoadInstallText(33));
  lw->SetCaption(LoadInstallText(34));
  Lv->SetCaption(LoadInstallText(35));
  Lt->SetCaption(LoadInstallText(36));
  SB_StartVFW->SetCaption(LoadInstallText(13));
  LErrT->SetCaption(LoadInstallText(42));
  LErrB->SetCaption(LoadInstallText(43));
  LErrK->SetCaption(LoadInstallText(45));
  SB_ErrEnd->SetCaption(LoadInstallText(7));
  // Centring uses the current width, so it comes after the captions are set.
  for (TControl* c : std::initializer_list<TControl*>{p1, pa, Pp, PD, pw, LErrT, LErrB, lb, lc, l4, lw, Lv, Lt})
    CentreIn(c);
  DLB1->OnChange = [this](TObject* sender) { DLB1Change(sender); };
  PaintDisc(*i1);
  PaintFolder(*i2);
  ShowPage(P_Main);
}

// Places the control once and does not keep it centred: callers repeat this after each caption
// change. In a parent 400 wide, a control 100 wide goes to 150; one wider than its parent gets a
// negative left edge. Without a parent nothing moves.
void TForm_Install::CentreIn(TControl* c) {
  if (c->Parent()) c->SetLeft(c->Parent()->Width() / 2 - c->Width() / 2);
}

// Pages lie on top of each other and none is hidden here; the current one is simply the front one,
// remembered in page_.
void TForm_Install::ShowPage(TPanel* page) {
  page_ = page;
  page->BringToFront();
  Application.Invalidate();
}

void TForm_Install::FormClose(TObject*, TCloseAction& action) { action = caFree; }

// The copy runs inside a handler; the window stays until it has stopped.
void TForm_Install::FormCloseQuery(TObject*, bool& canClose) {
  if (copying_) {
    // Only a request: the next OnStep in CopyFileList returns false and the copy ends before that
    // file. The close itself is not repeated afterwards; the error page appears and the user
    // closes from there.
    cancelRequested_ = true;
    canClose = false;
  }
}

void TForm_Install::SB_StartClick(TObject*) {
  CB_Gru->SetChecked(true);
  if (RB_Auto->Checked()) {
    UserDefinedInstall = false;
    // A long folder loses its front part to "..." so that the line fits.
    std::string path = ShownPath(DefaultTarget(HomeFolder()));
    const std::string lead = utf8(LoadInstallText(30));
    l2->SetCaption(lead + " " + path);
    // Drops one more byte from the front each round until the line fits with 16 pixels to spare.
    // Positions inside a UTF-8 character are skipped: in "/home/jörg/", cut 8 is the second byte
    // of "ö", so the next text after cut 7 is "...rg/" at cut 9.
    for (size_t cut = 1; l2->Width() > P_InstAuto->Width() - 16 && cut < path.size(); ++cut)
      if ((static_cast<unsigned char>(path[cut]) & 0xC0) != 0x80) l2->SetCaption(lead + " ..." + path.substr(cut));
    for (TControl* c : {l1, l2, l3}) CentreIn(c);
    ShowPage(P_InstAuto);
  } else {
    UserDefinedInstall = true;
    ShowPage(P_Benu);
    std::string home = HomeFolder();
    // The folder list is set before the field, because DLB1Change writes its own proposal into the
    // field; in this order the default target is what remains.
    DLB1->SetDirectory(home.empty() ? "/" : home);
    SetFolderField(DefaultTarget(home));
  }
}

void TForm_Install::SB_ZurueckClick(TObject*) { ShowPage(P_Main); }

// The field and fieldPath_ must change together. ShownPath can lose bytes, so the real path is
// kept beside the text and serves FolderField as the base for the user's edits.
void TForm_Install::SetFolderField(const std::string& path) {
  fieldPath_ = path;
  Edit1->SetText(ShownPath(path));
}

// If a byte that is no UTF-8 shows as "?" and the user edits only the end of the path, the
// original byte is still in the result. Reading Edit1 directly would give a folder with a real "?"
// in its name.
std::string TForm_Install::FolderField() const { return EditedPath(fieldPath_, Edit1->Text()); }

void TForm_Install::DLB1Change(TObject*) {
  std::string dir = DLB1->Directory();
  // The root already ends in a slash and gets no second one: "/" gives "/KAVO", "/opt" gives
  // "/opt/KAVO".
  SetFolderField(dir + (dir.size() > 1 && dir.back() != '/' ? "/" : "") + "KAVO");
}

void TForm_Install::CB_BilderClick(TObject*) {
  // Both picture sets follow the main box. When it is cleared they go off and are disabled, and
  // the click handlers below do not tick them again, since they act only while CB_Bilder is
  // checked.
  bool on = CB_Bilder->Checked();
  CB_LO->SetChecked(on);
  CB_HI->SetChecked(on);
  CB_LO->SetEnabled(on);
  CB_HI->SetEnabled(on);
}

void TForm_Install::CB_LOClick(TObject*) {
  // While pictures are wanted, at least one of the two sets stays ticked: clearing the last one
  // ticks it again. Both can go only by clearing CB_Bilder.
  if (CB_Bilder->Checked() && !CB_HI->Checked() && !CB_LO->Checked()) CB_LO->SetChecked(true);
}

void TForm_Install::CB_HIClick(TObject*) {
  if (CB_Bilder->Checked() && !CB_LO->Checked() && !CB_HI->Checked()) CB_HI->SetChecked(true);
}

// Checks the folder and makes it; a folder that cannot be used gives a
// message and leaves the page as it was.
bool TForm_Install::StartCopy(const std::string& text) {
  std::string target, error;
  if (!NormaliseTarget(text, HomeFolder(), target, error)) {
    ShowMessageBox(ShownPath(error), LoadInstallText(4), true);
    return false;
  }
  std::string source = SourceDir.substr(0, SourceDir.size() - 1);
  // The prefix test keeps the slash, so for the disc "/mnt/cd/" the target "/mnt/cd/game" is
  // refused while "/mnt/cd2" is not. The disc folder itself has no trailing slash once normalised
  // and needs the separate comparison.
  if (target == source || target.rfind(SourceDir, 0) == 0) {
    ShowMessageBox("The game cannot be installed into the folder of the installation disc.",
                   LoadInstallText(4));
    return false;
  }
  if (FolderHasEntries(target) &&
      !Ask("The folder " + ShownPath(target) + " already holds files. Install into it anyway? "
           "Files of the same names are replaced.")) {
    return false;
  }
  // The first step that touches the disc; a refused folder or a "no" to the question has returned
  // before it, so nothing is created.
  if (!PrepareTarget(target, error)) {
    ShowMessageBox(ShownPath(error), LoadInstallText(4), true);
    return false;
  }
  // Set only when every check has passed. The copy, the settings file and the menu entry all take
  // their folder from here.
  TargetDir = target;
  return true;
}

void TForm_Install::SB_GoClick(TObject*) {
  if (HomeFolder().empty()) {
    ShowMessageBox("The home folder is not known: please choose the user-defined installation.",
                   LoadInstallText(4));
    return;
  }
  if (!StartCopy(DefaultTarget(HomeFolder()))) return;
  // The copy handles input while it runs, so the buttons go away first; another click could
  // otherwise start a second copy inside the first.
  SB_Zurueck->Hide();
  SB_Go->Hide();
  // CopyInstallSets and Choices read these boxes whichever page is used. Ticking them all undoes
  // what the user may have cleared on the other page before going back.
  for (TCheckBox* b : {CB_Bilder, CB_LO, CB_HI, CB_Snd, CB_AVI, CB_AVIAkt, CB_SndAkt}) b->SetChecked(true);
  if (CopyInstallSets(GA, L_Source, L_Dest)) {
    for (TControl* c : {lb, lc, l4}) CentreIn(c);
    ShowPage(P_Ende);
  }
}

void TForm_Install::SB_Go_BenuClick(TObject*) {
  if (!StartCopy(FolderField())) return;
  // Shows the folder in its normalised form, the one really used.
  SetFolderField(TargetDir);
  for (TControl* c : std::initializer_list<TControl*>{DLB1, GB1, Edit1}) c->SetEnabled(false);
  SB_Back_Benu->Hide();
  SB_Go_Benu->Hide();
  if (!CopyInstallSets(GB, L_Source_Benu, L_Dest_Benu)) return;
  // With a menu entry wanted, the settings are written later, by SB_OKClick on the end page.
  if (CB_Gru->Checked()) {
    for (TControl* c : {lb, lc, l4}) CentreIn(c);
    ShowPage(P_Ende);
    return;
  }
  // Without a menu entry the user's choices still reach the settings file.
  if (WriteSettings()) ShowFinished();
}

TInstallChoices TForm_Install::Choices() const {
  TInstallChoices c;
  c.Pictures = CB_Bilder->Checked();
  c.Lo = CB_LO->Checked();
  c.Hi = CB_HI->Checked();
  c.Films = CB_AVI->Checked();
  c.Sounds = CB_Snd->Checked();
  c.SoundOn = CB_SndAkt->Checked();
  c.FilmsOn = CB_AVIAkt->Checked();
  return c;
}

// Copies one list and shows its progress. On failure the error page is already up when this
// returns false, so callers only have to stop. The lambdas capture locals by reference, which
// holds because Run ends before this function does.
bool TForm_Install::CopyFileList(const std::string& sourceList, const std::string& destList, TGauge* gauge,
                                 TLabel* from, TLabel* to) {
  TListCopy copy;
  copy.SourceDir = SourceDir;
  copy.Target = TargetDir;
  copy.OnStart = [&](int lines) {
    gauge->SetProgress(0);
    // The gauge starts again for each list, and its maximum is kept at 1 or more for a list
    // without lines.
    gauge->SetMaxValue(std::max(lines, 1));
  };
  const std::string blanks(12, ' ');
  copy.OnStep = [&](const std::string& src, const std::string& dst) {
    from->SetCaption(LoadInstallText(1) + ": " + shown(src) + blanks);
    to->SetCaption(utf8(LoadInstallText(2)) + ": " + ShownPath(UncompressedName(dst)) + blanks);
    // The window repaints and takes input a few times a second, not after
    // every small file.
    auto now = std::chrono::steady_clock::now();
    if (now - lastPump_ >= std::chrono::milliseconds(40)) {
      lastPump_ = now;
      Application.ProcessMessages();
    }
    // Read after the messages are handled, so a close request that has just come in stops the copy
    // before this very file.
    return !cancelRequested_;
  };
  copy.OnCopied = [&] {
    gauge->AddProgress(1);
    if (OnFileCopied) OnFileCopied();
  };
  std::string error;
  if (copy.Run(SourceDir + sourceList, SourceDir + destList, error)) return true;
  ShowError(error, copy.Cancelled);
  return false;
}

bool TForm_Install::CopyInstallSets(TGauge* gauge, TLabel* from, TLabel* to) {
  copying_ = true;
  cancelRequested_ = false;
  // Clears copying_ on every way out, early returns and exceptions included. If it stayed set,
  // FormCloseQuery would refuse to close the window for good.
  struct TDone {
    bool& flag;
    ~TDone() { flag = false; }
  } done{copying_};
  std::string error;
  // The folders come first, since files are written straight into them.
  if (!MakeTargetDirs(TargetDir, SourceDir + "INSTALL.DIR", error)) {
    ShowError(error, false);
    return false;
  }
  // The system folder set carried runtime files of another system; there is
  // no such folder here.
  std::fprintf(stderr, "install: no system folder on this system, its file set is skipped\n");
  // The game's own files are copied whatever is ticked, and are the only set with separate source
  // and destination lists. The first failure or cancel ends the whole run; files already copied
  // stay.
  if (!CopyFileList("KAVO.SRC", "KAVO.DST", gauge, from, to)) return false;
  if (CB_Bilder->Checked()) {
    if (CB_LO->Checked() && !CopyFileList("BMPLO.DAT", "BMPLO.DAT", gauge, from, to)) return false;
    if (CB_HI->Checked() && !CopyFileList("BMPHI.DAT", "BMPHI.DAT", gauge, from, to)) return false;
  }
  if (CB_Snd->Checked() && !CopyFileList("SND.DAT", "SND.DAT", gauge, from, to)) return false;
  if (CB_AVI->Checked() && !CopyFileList("AVI.DAT", "AVI.DAT", gauge, from, to)) return false;
  from->SetCaption("");
  to->SetCaption("");
  return true;
}

void TForm_Install::ShowError(const std::string& reason, bool cancelled) {
  // A cancel has its own heading and shows no reason on the page, but the reason still goes to
  // stderr.
  LErrB->SetCaption(LoadInstallText(cancelled ? 44 : 43));
  CentreIn(LErrB);
  LErrM->SetCaption(cancelled ? "" : ShownPath(reason));
  std::fprintf(stderr, "install: %s\n", reason.c_str());
  ShowPage(P_Error);
}

bool TForm_Install::WriteSettings() {
  try {
    WriteGameIni(TargetDir, Choices(), SourceDir);
    return true;
  } catch (const plat::Error& e) {
    ShowError(std::string("Cannot write the settings file: ") + e.what(), false);
    return false;
  }
}

void TForm_Install::SB_OKClick(TObject*) {
  // The message box below can let further clicks in, so the flag and the disabled button make sure
  // the entry and the settings are handled once.
  if (passedEnd_) return;
  passedEnd_ = true;
  SB_OK->SetEnabled(false);
  Timer1->SetEnabled(true);
  std::string error;
  if (!CreateProgramGroup("Belmosat", TargetDir + "/KAVO", "Zalvano", entryPath_, error)) {
    // A missing menu entry does not stop the installation: the user is told and the settings are
    // still written. The empty path makes ShowFinished leave out the menu.
    entryPath_.clear();
    ShowMessageBox(utf8(LoadInstallText(3)) + "\n" + ShownPath(error), LoadInstallText(4), true);
  }
  if (!WriteSettings()) return;
  ShowFinished();
}

void TForm_Install::ShowFinished() {
  LStart->SetCaption("The game is in " + ShownPath(TargetDir) + (entryPath_.empty() ? "; start KAVO there." :
                     "; start KAVO there or Zalvano from the menu."));
  for (TControl* c : {lw, Lv, Lt}) CentreIn(c);
  ShowPage(P_VFW);
}

// A Confirm callback answers in place of the dialog. Without one, a headless run takes "yes", so
// an installation into a filled folder goes ahead and replaces files of the same names.
bool TForm_Install::Ask(const std::string& question) {
  if (Confirm) return Confirm(question);
  if (Application.Headless()) {
    std::fprintf(stderr, "install: %s yes\n", question.c_str());
    return true;
  }
  TMessageForm box(question, LoadInstallText(4), miNone, true);
  box.OkButton->SetKind(bkYes);
  // Cancel moves from the former OK button to the new No button, so that dismissing the box by key
  // does not count as consent.
  box.OkButton->Cancel = false;
  auto* no = new TBitBtn(&box);
  no->SetParent(&box);
  no->SetKind(bkNo);
  no->Cancel = true;
  TRect r = box.OkButton->BoundsRect();
  // The two buttons move 45 pixels to either side of the single button's place: from 100 to 55 and
  // 145. The bounds are read before the move, so both start from the same point.
  box.OkButton->SetLeft(r.Left - 45);
  no->SetBounds(r.Left + 45, r.Top, r.Width(), r.Height());
  return box.ShowModal() == mrYes;
}

// No video set-up exists here: the page only tells so and ends the installer.
void TForm_Install::SB_StartVFWClick(TObject*) { Close(); }

void TForm_Install::SB_AbbruchClick(TObject*) { Close(); }

void TForm_Install::SB_ErrEndClick(TObject*) { Close(); }

void TForm_Install::Timer1Timer(TObject*) {
  // Switched off first, so the window is brought forward once for each time SB_OKClick starts the
  // timer.
  Timer1->SetEnabled(false);
  Application.BringFormToFront(this);
  Application.SetActiveForm(this);
}

// The variable exists for its initialiser, which registers the form class during static
// initialisation. A form made this way is given no source folder here.
static const bool registered = [] {
  RegisterFormClass({"TForm_Install", [](TComponent* o) { return new TForm_Install(o); }, false});
  return true;
}();

}  // namespace inst
