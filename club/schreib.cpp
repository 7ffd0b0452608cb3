/*
 * Runs the desk screen: an office picture whose click areas lead to other screens or to pages of
 * the desk's own notebook. The constructor binds names and loads the form, FormCreate then
 * prepares captions, pages, picture and music, and TSChange fills a page as it is entered. Areas
 * that lead to another screen go through OpenFrameScreen, which borrows the frame's button
 * handlers. Such a handler may close and free the desk, so code after it may use only global
 * state. QuoteHome in the game state carries the desk's request for a betting quote to the
 * stadium.
 */
#include "club/schreib.h"

#include <exception>

#include "frame/haupt.h"
#include "frame/screens.h"
#include "platform/core/text.h"
#include "platform/ui/application.h"
#include "state/cup.h"
#include "state/global.h"

// Lives outside the form, so it outlasts a closed desk; FormCreate sets it anew from
// LastAccountsDay at each opening.
int16_t ShownMatchDay = 0;

namespace {

// Click areas of the office picture, on the picture's own pixels.
struct TOfficeArea {
  // A pointer to member, so that one constant table serves whichever desk instance
  // PlaceOfficeAreas runs on.
  TImage* TForm_Schreibtisch::*image;
  int left, top, width, height;
};
constexpr TOfficeArea kOfficeAreas[] = {
    {&TForm_Schreibtisch::IB, 220, 392, 51, 31},   {&TForm_Schreibtisch::I_F, 122, 156, 159, 51},
    {&TForm_Schreibtisch::IW, 122, 114, 159, 41},  {&TForm_Schreibtisch::ISA, 70, 226, 51, 45},
    {&TForm_Schreibtisch::II, 306, 244, 107, 75},  {&TForm_Schreibtisch::IST, 118, 48, 163, 63},
    {&TForm_Schreibtisch::ic, 60, 294, 77, 93},    {&TForm_Schreibtisch::IM, 362, 144, 43, 35},
    {&TForm_Schreibtisch::ip, 194, 324, 55, 69},   {&TForm_Schreibtisch::IBR, 254, 274, 47, 33},
    {&TForm_Schreibtisch::I_W, 2, 324, 47, 83},
};

// The frame's button of a screen.
TSpeedButton3D* FrameButton(int screen) {
  // Null means that there is no frame or that the screen has no button here; callers must test for
  // it.
  if (!Form_Haupt) return nullptr;
  switch (screen) {
    case scMain: return Form_Haupt->SB_Main;
    case scTraining: return Form_Haupt->SB_Training;
    case scSpiel: return Form_Haupt->SB_Spiel;
    case scEreignis: return Form_Haupt->SB_Ereignis;
    case scStadion: return Form_Haupt->SB_Stadion;
    case scInfo: return Form_Haupt->SB_Info;
    default: return nullptr;
  }
}

// Runs a frame button handler with the click area as sender. The desk may be
// closed by it (freed after this handler), so only frame state is read after.
// The frame's button goes down only when its screen really opened.
void OpenFrameScreen(void (TForm_Haupt::*handler)(TObject*), int screen, TObject* sender) {
  if (!Form_Haupt) return;
  (Form_Haupt->*handler)(sender);
  // Form_Haupt is tested again because the handler has run in between. If the screen did not
  // change to the wanted one, the button is left as it was.
  if (Form_Haupt && CurrentScreen == screen)
    if (TSpeedButton3D* b = FrameButton(screen)) b->SetDown(true);
}

void RefreshFrameStatus() {
  if (Form_Haupt) Form_Haupt->RefreshStatus();
}

}  // namespace

// Binds each handler and control under its name before LoadForm runs, so the loaded form can be
// connected to these members. A new control or event needs its line here as well as its member;
// the methods below use the controls without testing for null.
TForm_Schreibtisch::TForm_Schreibtisch(TComponent* owner) : TForm(owner) {
  Handler("FormCreate", &TForm_Schreibtisch::FormCreate);
  Handler("FormClose", &TForm_Schreibtisch::FormClose);
  Handler("TSChange", &TForm_Schreibtisch::TSChange);
  Handler("MP_StartNotify", &TForm_Schreibtisch::MP_StartNotify);
  Handler("IBClick", &TForm_Schreibtisch::IBClick);
  Handler("I_FClick", &TForm_Schreibtisch::I_FClick);
  Handler("IWClick", &TForm_Schreibtisch::IWClick);
  Handler("ISAClick", &TForm_Schreibtisch::ISAClick);
  Handler("IIClick", &TForm_Schreibtisch::IIClick);
  Handler("ISTClick", &TForm_Schreibtisch::ISTClick);
  Handler("icClick", &TForm_Schreibtisch::icClick);
  Handler("IMClick", &TForm_Schreibtisch::IMClick);
  Handler("ipClick", &TForm_Schreibtisch::ipClick);
  Handler("IBRClick", &TForm_Schreibtisch::IBRClick);
  Handler("I_WClick", &TForm_Schreibtisch::I_WClick);
  Handler("TPChange", &TForm_Schreibtisch::TPChange);
  Handler("SB_PB1Click", &TForm_Schreibtisch::SB_PB1Click);
  Handler("SB_PB2Click", &TForm_Schreibtisch::SB_PB2Click);
  Handler("SB_PB3Click", &TForm_Schreibtisch::SB_PB3Click);
  Handler("SB_FA1Click", &TForm_Schreibtisch::SB_FA1Click);
  Handler("SB_FA2Click", &TForm_Schreibtisch::SB_FA2Click);
  Handler("SB_FA3Click", &TForm_Schreibtisch::SB_FA3Click);
  Handler("SB_TI1Click", &TForm_Schreibtisch::SB_TI1Click);
  Handler("SB_TI2Click", &TForm_Schreibtisch::SB_TI2Click);
  Handler("SB_TI3Click", &TForm_Schreibtisch::SB_TI3Click);
  Handler("SBC1Click", &TForm_Schreibtisch::SBC1Click);
  Handler("SBT3Click", &TForm_Schreibtisch::SBT3Click);
  Handler("BBzClick", &TForm_Schreibtisch::BBzClick);
  Handler("BBvClick", &TForm_Schreibtisch::BBvClick);
  Handler("SOKClick", &TForm_Schreibtisch::SOKClick);
  Handler("MEKeyDown", &TForm_Schreibtisch::MEKeyDown);
  Field(TS, "TS");
  Field(I_S, "I_S");
  Field(IB, "IB");
  Field(I_F, "I_F");
  Field(IW, "IW");
  Field(ISA, "ISA");
  Field(II, "II");
  Field(IST, "IST");
  Field(ic, "ic");
  Field(IM, "IM");
  Field(ip, "ip");
  Field(IBR, "IBR");
  Field(I_W, "I_W");
  Field(MP_Start, "MP_Start");
  Field(pp, "pp");
  Field(l6, "l6");
  Field(s1, "s1");
  Field(P3, "P3");
  Field(P1, "P1");
  Field(mo, "mo");
  Field(ml, "ml");
  Field(mr, "mr");
  Field(TP, "TP");
  Field(SB_PB1, "SB_PB1");
  Field(SB_PB2, "SB_PB2");
  Field(SB_PB3, "SB_PB3");
  Field(SB_FA1, "SB_FA1");
  Field(SB_FA2, "SB_FA2");
  Field(SB_FA3, "SB_FA3");
  Field(SB_TI1, "SB_TI1");
  Field(SB_TI2, "SB_TI2");
  Field(SB_TI3, "SB_TI3");
  Field(l9, "l9");
  Field(l10, "l10");
  Field(l11, "l11");
  Field(l14, "l14");
  Field(l15, "l15");
  Field(l16, "l16");
  Field(l19, "l19");
  Field(l20, "l20");
  Field(l21, "l21");
  Field(LP, "LP");
  Field(LF, "LF");
  Field(LT, "LT");
  Field(PCE, "PCE");
  Field(SBC1, "SBC1");
  Field(SBC2, "SBC2");
  Field(SBC3, "SBC3");
  Field(l1, "l1");
  Field(l2, "l2");
  Field(l3, "l3");
  Field(LC, "LC");
  Field(pc, "pc");
  Field(SBT1, "SBT1");
  Field(SBT2, "SBT2");
  Field(SBT3, "SBT3");
  Field(SBT4, "SBT4");
  Field(Lw, "Lw");
  Field(Lx, "Lx");
  Field(Ly, "Ly");
  Field(Lz, "Lz");
  Field(P_B, "P_B");
  Field(H_B, "H_B");
  Field(ME1, "ME1");
  Field(ME2, "ME2");
  Field(MA1, "MA1");
  Field(MA2, "MA2");
  Field(P2, "P2");
  Field(HS, "HS");
  Field(MEa, "MEa");
  Field(MEb, "MEb");
  Field(MAa, "MAa");
  Field(MAb, "MAb");
  Field(BBz, "BBz");
  Field(BBv, "BBv");
  Field(L_Day, "L_Day");
  Field(PW, "PW");
  Field(Pa2, "Pa2");
  Field(pq, "pq");
  Field(MQ, "MQ");
  Field(p4, "p4");
  Field(PE, "PE");
  Field(ME, "ME");
  Field(PM, "PM");
  Field(PT, "PT");
  Field(MTO, "MTO");
  Field(Pa4, "Pa4");
  Field(PG, "PG");
  Field(MG, "MG");
  Field(SOK, "SOK");
  Field(PUM, "PUM");
  Field(PME, "PME");
  Field(LBE, "LBE");
  LoadForm("TForm_Schreibtisch");
}

void TForm_Schreibtisch::FormCreate(TObject*) {
  RefreshFrameStatus();
  SetDeskCaptions();
  ApplyStaffGates();
  // Narrowed to 16 bits to fit ShownMatchDay.
  ShownMatchDay = static_cast<int16_t>(LastAccountsDay());
  // The office picture's areas follow the picture when the page is sized.
  TS->Page(pgDesk)->OnResize = [this](TObject*) { PlaceOfficeAreas(); };
  // On the bets page the stake box takes the keys at once.
  TS->OnClick = [this](TObject*) { FocusStake(); };
  TS->SetPageIndex(pgDesk);
  // Waiting mail overrides the desk page chosen just before, so the order of these two lines
  // matters.
  if (Form_Haupt && Form_Haupt->MailFlag) TS->SetPageIndex(pgMemo);
  TP->SetPageIndex(tpFries);
  // The picture is loaded only when the form brought none. It must be there before
  // PlaceOfficeAreas, which takes its scale from the picture's size.
  if (I_S->Picture.IsEmpty()) Global->LoadPicture(I_S->Picture, "OFFICE", 1);
  PlaceOfficeAreas();
  StartMusic();
}

void TForm_Schreibtisch::FormClose(TObject*, TCloseAction& action) {
  // The player is closed while the form still exists, since caFree gives the form up afterwards.
  StopMusic();
  action = caFree;
}

// ---- music --------------------------------------------------------------------------

void TForm_Schreibtisch::StartMusic() {
  // With sound off the player is never opened, and so no notification restarts it.
  if (!Global->SoundOn) return;
  try {
    if (MP_Start->Mode() == plat::TMPModes::Playing) MP_Start->Stop();
    MP_Start->Close();
    // Notification stays off while the file is opened and goes on only for Play, so that
    // MP_StartNotify answers to the end of the music and not to the opening.
    MP_Start->SetNotify(false);
    MP_Start->FileName = Global->SndDir + "KAVOA.MID";
    MP_Start->Open();
    MP_Start->SetNotify(true);
    MP_Start->Play();
  } catch (const std::exception&) {
    // No music; the desk works without it.
    MP_Start->Close();
  }
}

void TForm_Schreibtisch::StopMusic() {
  // Closing may fail when nothing was opened; the exception is swallowed so that it cannot stop
  // the form from closing.
  try {
    MP_Start->Close();
  } catch (const std::exception&) {
  }
}

void TForm_Schreibtisch::MP_StartNotify(TObject*) {
  // Plays the piece again after each successful end, which makes it loop. Any other notice, such
  // as an aborted playback, ends the loop here.
  if (MP_Start->NotifyValue() != plat::TMPNotifyValue::Successful) return;
  try {
    // Notification is requested anew before each Play, as in StartMusic, to keep the loop going.
    MP_Start->SetNotify(true);
    MP_Start->Play();
  } catch (const std::exception&) {
    MP_Start->Close();
  }
}

// ---- pages --------------------------------------------------------------------------

void TForm_Schreibtisch::TSChange(TObject*, int newTab, bool& allowChange) {
  // Works on the page about to be shown, not on the current one. The bets page alone can refuse
  // the change, through the result of EnterBets.
  switch (newTab) {
    case pgPersonnel: {
      TP->SetPageIndex(tpFries);
      if (pp->Picture.IsEmpty()) Global->LoadPicture(pp->Picture, "MOHAVEM", 1);
      // TPChange is called directly to prepare the first staff page. Its answer stays in this
      // local variable, so it cannot block the change of the outer page.
      bool allow = true;
      TPChange(TP, tpFries, allow);
      break;
    }
    case pgSeason: ShowSeasonBalance(); break;
    case pgWeek: ShowWeekBalance(); break;
    case pgBets: allowChange = EnterBets(); break;
    case pgMemo: EnterMemo(); break;
    default: break;
  }
}

void TForm_Schreibtisch::PlaceOfficeAreas() {
  const TPicture& pic = I_S->Picture;
  // Without a picture the areas are scaled from the nominal office size, so they remain clickable.
  int pw = pic.IsEmpty() ? kOfficeWidth : pic.Width();
  int ph = pic.IsEmpty() ? kOfficeHeight : pic.Height();
  int w = I_S->Width(), h = I_S->Height();
  // Guards the divisions below and skips the layout while the image has no size yet.
  if (pw <= 0 || ph <= 0 || w <= 0 || h <= 0) return;
  for (const TOfficeArea& a : kOfficeAreas) {
    // Both edges are scaled and the size is taken as their difference, so rounding does not open
    // gaps between areas that share an edge. With a picture 600 wide shown at 300, the area at 220
    // of width 51 runs from 110 to 271 * 300 / 600 = 135 and is 25 wide.
    int left = a.left * w / pw, top = a.top * h / ph;
    int right = (a.left + a.width) * w / pw, bottom = (a.top + a.height) * h / ph;
    (this->*a.image)->SetBounds(I_S->Left() + left, I_S->Top() + top, right - left, bottom - top);
  }
}

// ---- office picture -----------------------------------------------------------------

void TForm_Schreibtisch::IBClick(TObject* sender) {
  OpenFrameScreen(&TForm_Haupt::SB_TrainigClick, scTraining, sender);
}

void TForm_Schreibtisch::I_FClick(TObject* sender) {
  OpenFrameScreen(&TForm_Haupt::SB_SpielBallClick, scSpiel, sender);
}

void TForm_Schreibtisch::IWClick(TObject* sender) {
  OpenFrameScreen(&TForm_Haupt::SB_EreignisClick, scEreignis, sender);
}

void TForm_Schreibtisch::ISAClick(TObject* sender) {
  // Saving opens no screen, so the handler is called directly and no frame button is pressed down.
  if (Form_Haupt) Form_Haupt->SB_SaveClick(sender);
}

void TForm_Schreibtisch::IIClick(TObject* sender) {
  OpenFrameScreen(&TForm_Haupt::SB_InfoClick, scInfo, sender);
}

void TForm_Schreibtisch::ISTClick(TObject* sender) {
  OpenFrameScreen(&TForm_Haupt::SB_StadionClick, scStadion, sender);
}

void TForm_Schreibtisch::icClick(TObject* sender) {
  OpenFrameScreen(&TForm_Haupt::SB_MainClick, scMain, sender);
}

void TForm_Schreibtisch::IMClick(TObject*) { TS->SetPageIndex(pgSeason); }

void TForm_Schreibtisch::ipClick(TObject*) { TS->SetPageIndex(pgPersonnel); }

void TForm_Schreibtisch::IBRClick(TObject*) { TS->SetPageIndex(pgMemo); }

void TForm_Schreibtisch::I_WClick(TObject* sender) {
  TGlobal& g = *Global;
  // Runs first so that the checks on entry kind and match day see the state after any cup
  // progress.
  AdvanceCupIfFinished(g);
  if (g.EntryKind != 9 || g.MatchDay >= 38) return;
  if (g.QuoteHome > 0) {
    // The stake box gets the focus only if the page change was accepted, as the bets page may
    // refuse it.
    if (TS->SetPageIndex(pgBets)) FocusStake();
    return;
  }
  // No quote yet: the stadium's magazine makes it. The request stays only
  // when the stadium really opened.
  int16_t before = g.QuoteHome;
  // -1 counts as no valid quote, so UpdateBetQuote, when it runs, replaces it with a fresh quote
  // or one rebuilt from the day's prediction.
  g.QuoteHome = -1;
  OpenFrameScreen(&TForm_Haupt::SB_StadionClick, scStadion, sender);
  // Takes the request back if the stadium did not open and the marker is still there. An old -1
  // becomes 0, so a stale request is not restored; a previous 0 stays 0. Only globals and locals
  // are read, because the desk may be gone by now.
  if (CurrentScreen != scStadion && Global->QuoteHome == -1) Global->QuoteHome = before < 0 ? 0 : before;
}

// ---- registration -------------------------------------------------------------------

std::string CoachKey(int coach) {
  // Coaches count from 1, the table from 0; any other number gives an empty key.
  static const char* const kKeys[] = {"Amsel", "Meise", "Fink", "Lerche"};
  return coach >= 1 && coach <= 4 ? kKeys[coach - 1] : "";
}

int CoachPicture(int coach) {
  // The pictures do not follow the coach numbers: coach 2 has picture 5 and coach 3 has picture 4.
  // 0 stands for no such coach.
  static const int kPictures[] = {3, 5, 4, 6};
  return coach >= 1 && coach <= 4 ? kPictures[coach - 1] : 0;
}

void RegisterDeskScreen() {
  // The screen is created without an owner, so its release rests on the caFree set in FormClose.
  RegisterScreen(scSchreibtisch, "TForm_Schreibtisch",
                 [](TForm_Haupt&) -> TForm* { return new TForm_Schreibtisch(nullptr); });
}

namespace {
// The initialiser runs the registration as a side effect of static initialisation, so nobody has
// to call it; the value itself only gives the lambda something to return to. The form is entered
// twice, by screen number without an owner and by class name with the owner passed in.
const bool registered = [] {
  RegisterDeskScreen();
  RegisterFormClass({"TForm_Schreibtisch", [](TComponent* o) -> TForm* { return new TForm_Schreibtisch(o); },
                     /*needsGame=*/true});
  return true;
}();
}  // namespace
