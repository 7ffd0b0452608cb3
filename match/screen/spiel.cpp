/*
 * Sets up the match screen, starts each half and passes timer ticks and pitch frames to the
 * engine, whose callbacks then change the form. The engine keeps timer state of its own, so
 * handlers that enter it call SyncTimers afterwards to carry that state into the two form timers.
 * ShowTeamPanels stores the club's fixture, and the first kick-off hands that same pairing to the
 * season code, so panels and bookkeeping agree. The frame's buttons are locked from the first
 * kick-off until the match ends, is refused or fails.
 */
#include "match/screen/spiel.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <exception>

#include "frame/haupt.h"
#include "frame/screens.h"
#include "frame/status.h"
#include "platform/core/random.h"
#include "platform/core/text.h"
#include "platform/ui/application.h"
#include "state/balance.h"
#include "state/calendar.h"
#include "state/cup.h"
#include "state/global.h"
#include "state/league.h"
#include "state/matchday.h"
#include "state/sponsors.h"
#include "state/training.h"
#include "state/turn.h"

// Set by the constructor and cleared by the destructor only if it still points at that form, so
// destroying an older screen does not lose a newer one.
TForm_Spiel* Form_Spiel = nullptr;

namespace {

// These are the numbers LoadText takes, so they have to agree with the text table and cannot be
// renumbered here alone.
enum Text : int {
  TxtMatch = 13,
  TxtSubstitute = 134,
  TxtBribe = 135,
  TxtAction = 136,
  TxtTeam = 137,
  TxtReserve = 138,
  TxtPosition = 141,
  TxtHalf = 142,
  TxtCupMatch = 143,
};

// Crest pictures are named with at least two digits: 7 gives "07", 12 stays "12".
std::string TwoDigits(int n) {
  std::string s = std::to_string(n);
  return s.size() < 2 ? "0" + s : s;
}

// A picture name from calendar text: letters, digits, blank, '_' and '-' only.
std::string SafePictureName(std::string_view text) {
  std::string out;
  for (char c : text) {
    // A plain char may be negative, and isalnum is undefined for negative values other than EOF.
    unsigned char u = static_cast<unsigned char>(c);
    // Other characters are dropped, not replaced: "A/B.C" becomes "ABC", so calendar text cannot
    // add a path or an extension to the name.
    if (std::isalnum(u) || c == ' ' || c == '_' || c == '-') out += c;
  }
  return out;
}

std::string Upper(std::string s) {
  for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

}  // namespace

// ---- season-engine calls of full time ------------------------------------------------

namespace {
TMatchDayCalls DefaultCalls() {
  TMatchDayCalls c;
  c.UpdateTeamAfterMatch = [](TGlobal& g, std::string_view team, int gf, int ga) {
    UpdateTeamAfterMatch(g, team, gf, ga);
  };
  c.FinishMatchDay = [](TGlobal& g, TBilanzen& book) {
    // Form_Haupt is read when the call runs, not when the table is built, so the hooks come from
    // the frame open at that moment; without a frame they are empty.
    return FinishMatchDay(g, book, Form_Haupt ? Form_Haupt->EngineHooks() : TFrameHooks{});
  };
  c.ExpireBoardContracts = [](TGlobal& g) { ExpireBoardContracts(g); };
  c.AdvancePlayerWeek = [](TGlobal& g) { g.AdvancePlayerWeek(); };
  c.AdvanceCupIfFinished = [](TGlobal& g) { return AdvanceCupIfFinished(g); };
  c.LoadNextFixture = [](TGlobal& g) { g.LoadNextFixture(); };
  return c;
}
}  // namespace

// Built on first use and returned by reference: a routine assigned through it stays in use for
// every later match until ResetMatchDayCalls.
TMatchDayCalls& MatchDayCalls() {
  static TMatchDayCalls calls = DefaultCalls();
  return calls;
}

void ResetMatchDayCalls() { MatchDayCalls() = DefaultCalls(); }

// ---- the form ------------------------------------------------------------------------

TForm_Spiel::TForm_Spiel(TComponent* owner) : TForm(owner), engine_(*Global, *this) {
  Form_Spiel = this;
  // Handlers and fields are bound before LoadForm, which connects the form's events and components
  // by these names; a renamed component needs its string changed too.
  Handler("FormCreate", &TForm_Spiel::FormCreate);
  Handler("FormClose", &TForm_Spiel::FormClose);
  Handler("MENotify", &TForm_Spiel::MENotify);
  Handler("MP_CheerNotify", &TForm_Spiel::MP_CheerNotify);
  Handler("MANotify", &TForm_Spiel::MANotify);
  Handler("SB_SpielClick", &TForm_Spiel::SB_SpielClick);
  Handler("SBClick", &TForm_Spiel::SBClick);
  Handler("SB_WClick", &TForm_Spiel::SB_WClick);
  Handler("SB_SClick", &TForm_Spiel::SB_SClick);
  Handler("SAClick", &TForm_Spiel::SAClick);
  Handler("SKClick", &TForm_Spiel::SKClick);
  Handler("SRClick", &TForm_Spiel::SRClick);
  Handler("SKDrawCell", &TForm_Spiel::SKDrawCell);
  Handler("SRDrawCell", &TForm_Spiel::SRDrawCell);
  Handler("SBRClick", &TForm_Spiel::SBRClick);
  Handler("SBLClick", &TForm_Spiel::SBLClick);
  Handler("P_SMouseDown", &TForm_Spiel::P_SMouseDown);
  Handler("TZTimer", &TForm_Spiel::TZTimer);
  Handler("GameRunsTimer", &TForm_Spiel::GameRunsTimer);
  Handler("I_FNextFrame", &TForm_Spiel::I_FNextFrame);
  Field(P_Stadion, "P_Stadion");
  Field(LW, "LW");
  Field(ISL, "ISL");
  Field(IA, "IA");
  Field(ISR, "ISR");
  Field(L_E, "L_E");
  Field(LHZ, "LHZ");
  Field(L_Halbzeit, "L_Halbzeit");
  Field(IZ, "IZ");
  Field(I_F, "I_F");
  Field(PS, "PS");
  Field(HW, "HW");
  Field(SK, "SK");
  Field(SR, "SR");
  Field(PA, "PA");
  Field(SA, "SA");
  Field(L_noch, "L_noch");
  Field(G_Mot, "G_Mot");
  Field(G_Tec, "G_Tec");
  Field(G_Kon, "G_Kon");
  Field(G_Ges, "G_Ges");
  Field(L_Ges, "L_Ges");
  Field(GT, "GT");
  Field(LA, "LA");
  Field(GG, "GG");
  Field(LR, "LR");
  Field(SBL, "SBL");
  Field(SBR, "SBR");
  Field(P_S, "P_S");
  Field(P_W, "P_W");
  Field(L_W, "L_W");
  Field(PV, "PV");
  Field(IP, "IP");
  Field(GS, "GS");
  Field(P_Spiel, "P_Spiel");
  Field(SB_Spiel, "SB_Spiel");
  Field(P_R, "P_R");
  Field(IR, "IR");
  Field(P_C, "P_C");
  Field(SB, "SB");
  Field(PW, "PW");
  Field(SB_W, "SB_W");
  Field(SB_S, "SB_S");
  Field(P_Info, "P_Info");
  Field(P_H, "P_H");
  Field(IH, "IH");
  Field(LH, "LH");
  Field(LHT, "LHT");
  Field(LHP, "LHP");
  Field(PSH, "PSH");
  Field(G_E, "G_E");
  Field(PDH, "PDH");
  Field(LE, "LE");
  Field(LZ, "LZ");
  Field(PSG, "PSG");
  Field(G_G, "G_G");
  Field(PDG, "PDG");
  Field(P_G, "P_G");
  Field(IG, "IG");
  Field(LG, "LG");
  Field(LGT, "LGT");
  Field(LGP, "LGP");
  Field(IW1, "IW1");
  Field(IW2, "IW2");
  Field(IW3, "IW3");
  Field(IW4, "IW4");
  Field(I_Ball, "I_Ball");
  Field(SZ, "SZ");
  Field(ME, "ME");
  Field(MP_Cheer, "MP_Cheer");
  Field(TZ, "TZ");
  Field(GameRuns, "GameRuns");
  try {
    LoadForm("TForm_Spiel");
  } catch (...) {
    // The destructor does not run for an object whose constructor throws, so the global pointer
    // must be cleared here or it would dangle.
    if (Form_Spiel == this) Form_Spiel = nullptr;
    throw;
  }
}

TForm_Spiel::~TForm_Spiel() {
  if (Form_Spiel == this) Form_Spiel = nullptr;
}

void TForm_Spiel::report(const std::string& text) { Application.MessageBox(text, Application.Title); }

void TForm_Spiel::FormCreate(TObject*) {
  TGlobal& g = *Global;
  engine_.SetOpponentNames({});
  // With this false, ShowTeamPanels below fills the panels completely instead of taking its early
  // exit.
  opponentLoaded_ = false;
  SetMatchCaptions();
  P_C->Hide();
  RefreshStatus();
  // Kept as a member because half time and full time put "2" and "1" in front of the same tail.
  HalfCaptionTail = ". " + LoadText(TxtHalf);
  SB_Spiel->SetCaption("1" + HalfCaptionTail);
  L_Halbzeit->SetCaption(LoadText(TxtHalf));
  PlayStyleAtOpen = g.PlayStyle;
  shownStyle_ = g.PlayStyle;
  ShowPlayStyle();
  engine_.MatchRunning = false;
  DrawReferee();
  P_C->Hide();
  MP_Cheer->Close();
  g.LoadPicture(IR->Picture, "SCHIEDS" + std::to_string(g.RefereeType), 1);
  // Half number 0 means that no half has been played; SB_SpielClick takes it as the sign for a
  // first kick-off with its full reset.
  engine_.HalfNumber = 0;
  engine_.ClubGoals = 0;
  engine_.OpponentGoals = 0;
  // From here on the checks only disable the panel and none enables it, so a check that passes
  // cannot undo an earlier refusal. A squad of 7 blocks the kick-off, one of 8 does not; 20
  // dismissal points block it as well.
  DisableKickOffAtSeasonEnd();
  if (g.PlayerCount < 8) P_Spiel->SetEnabled(false);
  if (g.DismissalPoints >= 20) P_Spiel->SetEnabled(false);
  ShowMatchTitle(true);
  ShowTeamPanels();
  // Stadium by building level: light, score board, ground (level 0 shows level 1).
  auto level = [&g](int k) { return std::to_string(std::max<int>(1, g.StadiumLevel[k])); };
  g.LoadPicture(ISL->Picture, "STLI" + level(1), 1);
  g.LoadPicture(ISR->Picture, "STRE" + level(1), 1);
  g.LoadPicture(IA->Picture, "ANZEIG" + level(2), 1);
  g.LoadBitmap(I_F->Background(), "FELDA" + level(4));
  g.LoadBitmap(I_Ball->Image(), "BALL");
  I_Ball->SetW(16);
  I_Ball->SetH(16);
  DrawBoards();
  // The animated crowd needs both the HI picture set and AviOn. Otherwise IZ gets a still
  // background, and its palette source is cleared because SZ is not loaded.
  if (g.BmpPath.str() == "HI" && g.AviOn) {
    g.LoadBitmap(SZ->Image(), "ZUSCHAU");
    SZ->SetAnimFrames(6);
    SZ->SetStopFrame(5);
    SZ->SetVisible(true);
    IZ->PaletteSource = SZ;
  } else {
    g.LoadBitmap(IZ->Background(), "ZUSCHAU1");
    SZ->SetVisible(false);
    IZ->PaletteSource = nullptr;
  }
  centreScore();
  if (g.MatchDay == 1)
    PlayScreenSound("LEISELP1");
  else
    PlayScreenSound(g.LastMatchWon ? "ZUSCHLA2" : "ZUSCHLA1");
  I_F->FrameInterval = 10;
}

// The engine is a member of the form, so closing the screen also discards the match state; a
// reopened screen starts anew.
void TForm_Spiel::FormClose(TObject*, TCloseAction& action) { action = caFree; }

void TForm_Spiel::SetMatchCaptions() {
  SA->SetCaption("< " + LoadText(TxtSubstitute) + " >");
  SB->SetCaption(LoadText(TxtBribe) + " 100.000");
  SB_S->SetCaption(Upper(LoadText(TxtMatch)));
  SB_W->SetCaption(LoadText(TxtAction));
  // Cleared first, so a second call does not append three more sections.
  HW->Sections.Clear();
  HW->Sections.Add(LoadText(TxtTeam));
  HW->Sections.Add("");
  HW->Sections.Add(LoadText(TxtReserve));
}

// Sets loaded only on success, so the caller passes in false. A setup error leaves the names empty
// and blocks the kick-off; other exceptions go on to the caller.
void TForm_Spiel::loadSideNames(const std::string& name, bool& loaded) {
  TGlobal& g = *Global;
  try {
    engine_.LoadOpponentNames(g.CrestNumberByName(name));
    loaded = true;
  } catch (const match::TMatchSetupError& e) {
    engine_.SetOpponentNames({});
    P_Spiel->SetEnabled(false);
    report(e.what());
  }
}

// Called when the form opens and again at the first kick-off, where the cup may have moved on. The
// second call costs little if the pairing is unchanged, and it rebuilds crests, names and coaches
// if it is not.
void TForm_Spiel::ShowTeamPanels() {
  TGlobal& g = *Global;
  TFixture f;
  bool found = false;
  std::string why;
  try {
    found = g.FindFixture(f);
  } catch (const std::exception& e) {
    // A failed lookup is handled like a missing fixture, but its own text is reported instead of
    // the standard one.
    why = e.what();
  }
  // Must be worked out before fixture_ is overwritten below; afterwards the comparison would hold
  // for any fixture found.
  const bool shown = found && fixtureFound_ && fixture_.Home == f.Home && fixture_.Away == f.Away;
  fixtureFound_ = found;
  if (found) fixture_ = f;
  if (!found) {
    report(why.empty() ? "No fixture of " + g.ClubName.str() + " on this match day: the match cannot start."
                       : why);
    LH->SetCaption("");
    LG->SetCaption("");
    IH->Hide();
    IG->Hide();
    engine_.SetOpponentNames({});
    opponentLoaded_ = false;
    // Without a fixture there is no opponent to play.
    P_Spiel->SetEnabled(false);
    return;
  }
  // Runs even when the panels are already right, so the game state gets the opponent on every call
  // that finds a fixture.
  TakeOpponent(g, f);
  std::string home = f.Home.str(), away = f.Away.str();
  if (shown && opponentLoaded_) return;
  IH->Show();
  IG->Show();
  bool loaded = false;
  const std::string club = g.ClubName.str();

  LH->SetCaption(home);
  g.LoadPicture(IH->Picture, "WAPPEN" + TwoDigits(g.CrestNumberByName(home)), 1);
  std::string coach;
  if (home == club) {
    coach = g.CoachName.str();
    // The gauge panels trade places with the club's side: at home PSH stands at 108 and PSG at
    // 406, away it is the other way round.
    PSH->SetLeft(108);
    PSG->SetLeft(406);
  } else {
    loadSideNames(home, loaded);
    coach = g.TeamInfoLookup(home, 16);
    PSG->SetLeft(108);
    PSH->SetLeft(406);
  }
  LHT->SetCaption(coach);

  LG->SetCaption(away);
  g.LoadPicture(IG->Picture, "WAPPEN" + TwoDigits(g.CrestNumberByName(away)), 1);
  if (away == club) {
    coach = g.CoachName.str();
  } else {
    loadSideNames(away, loaded);
    coach = g.TeamInfoLookup(away, 16);
  }
  LGT->SetCaption(coach);
  opponentLoaded_ = loaded;

  if (g.EntryKind == kEntryLeague) {
    ShowTablePositions();
  } else {
    LHP->SetCaption("");
    LGP->SetCaption("");
  }
}

void TForm_Spiel::ShowTablePositions() {
  const TGlobal& g = *Global;
  // Uses the stored pairing instead of a new lookup: at full time the calendar has already moved
  // on, while the crests still show the match just played.
  const std::string home = fixtureFound_ ? fixture_.Home.str() : std::string();
  const std::string away = fixtureFound_ ? fixture_.Away.str() : std::string();
  LHP->SetCaption(std::to_string(g.TeamRankByName(home)) + ". " + LoadText(TxtPosition));
  LGP->SetCaption(std::to_string(g.TeamRankByName(away)) + ". " + LoadText(TxtPosition));
}

void TForm_Spiel::DrawBoards() {
  plat::TSprite* boards[4] = {IW1, IW2, IW3, IW4};
  int chosen[4] = {};
  for (int k = 0; k < 4; ++k) {
    // Draws 1 to 11 again until the number is not among the k boards already chosen. With 7 and 3
    // taken, another 3 is drawn again. The loop can end because four boards need fewer than the
    // eleven pictures.
    int n;
    do n = plat::Random(11) + 1;
    while (std::find(chosen, chosen + k, n) != chosen + k);
    chosen[k] = n;
    Global->LoadBitmap(boards[k]->Image(), "BANDEK" + std::to_string(n));
  }
}

void TForm_Spiel::ShowMatchTitle(bool show) {
  const TGlobal& g = *Global;
  int i = g.MatchDayIndex;
  // An index past the end of the calendar gives an empty title instead of a read outside the list.
  std::string title = i < g.MatchDayList.Count() ? CommaField(g.MatchDayList[i], 4, ",") : std::string();
  if (!show) return;
  LW->SetCaption(title);
  LW->SetLeft(P_Stadion->Width() / 2 - LW->Width() / 2 - 10);
  // The title is cut to seven characters before it is cleaned, so dropped characters shorten the
  // name further: "Cup Round 2" gives "KCup Rou".
  Global->LoadPicture(IP->Picture, "K" + SafePictureName(title.substr(0, std::min<size_t>(7, title.size()))), 1);
}

void TForm_Spiel::DisableKickOffAtSeasonEnd() {
  const TGlobal& g = *Global;
  // The last calendar entry is not playable: with 40 entries index 38 can kick off and 39 cannot.
  // An empty calendar compares with -1 and blocks too, which needs the signed comparison.
  if (static_cast<int>(g.MatchDayIndex) >= g.MatchDayList.Count() - 1) P_Spiel->SetEnabled(false);
}

void TForm_Spiel::ColourOwnGauge() {
  switch (static_cast<int>(Global->PlayStyle)) {
    case 1: G_E->SetForeColor(clGreen); break;
    case 2: G_E->SetForeColor(clOlive); break;
    case 3: G_E->SetForeColor(clMaroon); break;
    // Any other style keeps the colour the gauge already has.
    default: break;
  }
}

void TForm_Spiel::ColourOpponentGauge() {
  int s = Global->OpponentStyle;
  // Style 0 is a fair side too.
  if (s >= 0 && s <= 4)
    G_G->SetForeColor(clGreen);
  else if (s <= 8)
    G_G->SetForeColor(clOlive);
  else if (s <= 10)
    G_G->SetForeColor(clMaroon);
}

// Every way out of a match has to call this with true, or the frame stays locked: full time,
// refuseKickOff and MatchFailed do so. Either form may be absent.
void TForm_Spiel::EnableMainButtons(bool flag) {
  if (Form_Haupt) Form_Haupt->P_Mainbuttons->SetEnabled(flag);
  if (Form_Status && Form_Status->sb) Form_Status->sb->SetEnabled(flag);
}

// Depends on the label's present width, so it has to run after the caption is set.
void TForm_Spiel::centreScore() { L_E->SetLeft(IA->Left() + IA->Width() / 2 - L_E->Width() / 2); }

void TForm_Spiel::PlayScreenSound(const std::string& name) {
  // Goes through the engine, not straight to the player, so that the sound option is respected.
  engine_.PlaySound(name);
  SyncTimers();
}

void TForm_Spiel::MENotify(TObject*) {
  // Only a wave that played to its end starts the next one, which keeps the background sound
  // going. Reacting to other notifications could start a sound while PlaySound is replacing the
  // current one.
  if (ME->NotifyValue() != plat::TMPNotifyValue::Successful) return;
  const TGlobal& g = *Global;
  if (engine_.MatchRunning)
    PlayScreenSound(g.LastMatchWon ? "ZUSCHLA2" : "ZUSCHLA1");
  else if (g.MatchDay == 1)
    PlayScreenSound("LEISELP1");
  else
    PlayScreenSound(g.LastMatchWon ? "GROELTR5" : "LEISELP1");
}

void TForm_Spiel::MP_CheerNotify(TObject*) {
  if (MP_Cheer->NotifyValue() != plat::TMPNotifyValue::Successful) return;
  try {
    // Starts the film again at its end, so it loops until kick-off closes it. A player that fails
    // is closed without a message.
    MP_Cheer->Play();
  } catch (const std::exception&) {
    MP_Cheer->Close();
  }
}

// ---- kick-off ------------------------------------------------------------------------

void TForm_Spiel::setGauge(TGauge& gauge, int value, bool clampTop) {
  // With a maximum of 100, a value of 120 becomes 100 if clampTop is set; otherwise the gauge
  // ignores it and keeps its old value.
  if (clampTop) value = std::min(value, gauge.MaxValue());
  gauge.SetProgress(value);  // a value outside the range is not taken
}

// Undoes what SB_SpielClick may have done by the time it fails: the panel is hidden and the frame
// locked. The panel returns disabled, so the same click cannot be repeated, and the message comes
// last, over a usable screen.
void TForm_Spiel::refuseKickOff(const std::string& text) {
  P_Spiel->Show();
  P_Spiel->SetEnabled(false);
  GS->Hide();
  EnableMainButtons(true);
  report(text);
}

void TForm_Spiel::SB_SpielClick(TObject*) {
  TGlobal& g = *Global;
  if (!P_Spiel->Visible() || !P_Spiel->Enabled()) return;
  bool first = engine_.HalfNumber == 0;
  if (first) {
    try {
      // Checked before anything changes, so a bad opponent leaves the match unstarted. The check
      // is repeated below because the cup step and ShowTeamPanels can bring in another opponent.
      engine_.CheckOpponent();
    } catch (const match::TMatchSetupError& e) {
      return refuseKickOff(e.what());
    }
  }
  engine_.ComputeHomeBonus();
  engine_.BallLane = 0;
  engine_.BallZone = 5;
  plat::Randomize();
  P_Spiel->Hide();
  // The range comes before the value, since a gauge does not take values outside its range.
  GS->SetMaxValue(60);
  GS->SetProgress(0);
  GS->Show();
  SB->Hide();
  engine_.ReturnState = match::StRest;
  engine_.ExtraMinutes = 0;
  DrawBoards();
  // The substitution page can still be open when a half starts. It is closed here, and the
  // substitute button works again only if substitutions are left.
  if (SB_S->Visible()) {
    PS->Hide();
    SB_S->Hide();
    SB_W->SetEnabled(SubstitutionsLeft > 0);
  }
  if (first) {
    L_E->SetCaption("0 : 0");
    centreScore();
    // Must come before ShowTeamPanels, so that the panels and the engine take the pairing that is
    // really played.
    MatchDayCalls().AdvanceCupIfFinished(g);
    ShowTeamPanels();
    try {
      engine_.CheckOpponent();
    } catch (const match::TMatchSetupError& e) {
      return refuseKickOff(e.what());
    }
    engine_.ResetOpponentSlots();
    engine_.HalfTicks = 0;
    engine_.MinuteOffset = 0;
    LE->Items.Clear();
    EnableMainButtons(false);
    SB_W->SetEnabled(true);
    try {
      TMatchDayHooks hooks;
      hooks.RefreshStatus = [this] { RefreshStatus(); };
      // Gets the pairing shown in the panels, or null without one. An exception refuses the
      // kick-off, but the status line is refreshed first because the game state may have changed
      // already.
      const TKickOff k = KickOff(g, Bilanzen, fixtureFound_ ? &fixture_ : nullptr, hooks);
      if (!g.Cup.CupDay) ShowAttendance(k.Attendance);
    } catch (const std::exception& e) {
      RefreshStatus();
      return refuseKickOff(e.what());
    }
    RefreshStatus();
    ColourOwnGauge();
    ColourOpponentGauge();
    // Clamped at the top, because a power above the maximum would be ignored and leave the
    // previous reading on the gauge.
    setGauge(*G_E, g.OwnPower, true);
    setGauge(*G_G, g.OpponentPower, true);
    PDH->Hide();
    PDG->Hide();
    LHZ->SetCaption("I");
    SubstitutionsLeft = 3;
    SA->SetEnabled(true);
  } else if (engine_.HalfNumber == 1) {
    // Score, report list and remaining substitutions carry over into the second half; they are
    // reset only in the branch above.
    LHZ->SetCaption("II");
  }
  P_C->Hide();
  MP_Cheer->Close();
  filmPlaying_ = false;
  // Half time may have put a cheerleader picture here, so the referee is loaded again for each
  // half.
  g.LoadPicture(IR->Picture, "SCHIEDS" + std::to_string(g.RefereeType), 1);
  // Comes after the screen and game state are ready, since SyncTimers then starts the form timers
  // from the state this call leaves.
  engine_.KickOff();
  SyncTimers();
}

void TForm_Spiel::ShowAttendance(int32_t attendance) {
  if (attendance != 0) {
    LZ->SetCaption(std::to_string(attendance));
    LZ->SetLeft(P_Info->Width() / 2 - LZ->Width() / 2 - 10);
    LZ->Show();
  } else {
    LZ->Hide();
  }
}

// ---- engine entry points -------------------------------------------------------------

void TForm_Spiel::SyncTimers() {
  // Starts changes when the engine starts a timer again. A new count switches the form timer off
  // and on, which begins a full interval; an unchanged count leaves a running timer alone, so a
  // call after every frame does not keep pushing the next tick back. With seen at 3, Starts 3
  // changes nothing and Starts 4 restarts.
  auto sync = [](const match::TMatchTimer& state, TTimer& timer, unsigned& seen) {
    if (!state.Enabled) {
      timer.SetEnabled(false);
    } else if (state.Starts != seen || !timer.Enabled()) {
      timer.SetEnabled(false);
      timer.SetInterval(state.Interval);
      timer.SetEnabled(true);
    }
    // Stored for a stopped timer too, so a start that was already cancelled is not taken for a new
    // one later.
    seen = state.Starts;
  };
  sync(engine_.TZ, *TZ, tzStarts_);
  sync(engine_.GameRuns, *GameRuns, stepStarts_);
}

void TForm_Spiel::TZTimer(TObject*) {
  engine_.ClockTick();
  SyncTimers();
}

void TForm_Spiel::GameRunsTimer(TObject*) {
  engine_.StepTimerTick();
  SyncTimers();
}

void TForm_Spiel::I_FNextFrame(TObject*) {
  engine_.Frame();
  SyncTimers();
}

// ---- the engine's view ---------------------------------------------------------------

void TForm_Spiel::MoveBall(int x, int y) { I_Ball->SetPos(x, y); }

void TForm_Spiel::AddReportLine(const std::string& text) {
  LE->Items.Add(text);
  LE->SetItemIndex(LE->Items.Count() - 1);
}

void TForm_Spiel::ShowScore(const std::string& text) {
  L_E->SetCaption(text);
  centreScore();
}

void TForm_Spiel::ShowHalfClock(int value) { GS->SetProgress(value); }
void TForm_Spiel::ShowOwnPower(int value) { G_E->SetProgress(value); }
void TForm_Spiel::ShowOpponentPower(int value) { G_G->SetProgress(value); }

// A sound must not disturb the match: a missing file or a busy device ends with the player closed
// and no message. The old wave is closed first because ME is the only player for waves.
void TForm_Spiel::PlaySound(const std::string& name) {
  try {
    ME->Stop();
    ME->Close();
  } catch (const std::exception&) {
    ME->Close();
  }
  try {
    ME->SetNotify(false);
    ME->FileName = Global->SndDir + name + ".WAV";
    ME->Open();
    ME->Play();
  } catch (const std::exception&) {
    ME->Close();
  }
}

bool TForm_Spiel::KickOffPanelVisible() const { return P_Spiel->Visible(); }
void TForm_Spiel::RefreshStatus() {
  if (Form_Haupt) Form_Haupt->RefreshStatus();
}

void TForm_Spiel::MatchFailed(const std::string& message) {
  // The engine has stopped only its own timer state. The form timers must follow before the
  // message box opens, or ticks could enter the failed engine while the box waits.
  SyncTimers();
  EnableMainButtons(true);
  report(message);
}

// ---- registration --------------------------------------------------------------------

namespace {

// formshot: a season state from the game folder when none is loaded, so the
// screen shows a real fixture.
void PrepareShowcaseGame() {
  TGlobal& g = *Global;
  // A club name means a game is loaded, and that game is left untouched.
  if (!g.ClubName.str().empty()) return;
  // Each step catches its own failure and prints it, so the form still opens with whatever could
  // be loaded.
  auto step = [](const char* what, const std::function<void()>& f) {
    try {
      f();
    } catch (const std::exception& e) {
      std::fprintf(stderr, "match screen showcase: %s: %s\n", what, e.what());
    }
  };
  if (g.MatchDayList.Count() == 0) step("calendar", [&] { g.LoadCalendar(); });
  g.TeamNameByNumber(1, g.ClubName);
  step("players", [&] { g.LoadPlayers(); });
  g.CoachName = "A. Coach";
  g.PlayStyle = 2;
  g.PlayerCount = 11;
  g.MatchDuration = 90;
  // Levels 1, 2 and 4 are the ones FormCreate uses to choose its stadium pictures.
  g.StadiumLevel[1] = g.StadiumLevel[2] = g.StadiumLevel[4] = 2;
  step("fixture", [&] { g.LoadNextFixture(); });
}

// The initialiser runs at program start, so no explicit call is needed. Only the form-class route
// prepares a showcase game; the frame's route uses the game as it stands.
const bool registered = [] {
  RegisterScreen(scSpiel, "TForm_Spiel", [](TForm_Haupt&) -> TForm* { return new TForm_Spiel(nullptr); });
  RegisterFormClass({"TForm_Spiel",
                     [](TComponent* owner) -> TForm* {
                       PrepareShowcaseGame();
                       return new TForm_Spiel(owner);
                     },
                     /*needsGame=*/true});
  return true;
}();

}  // namespace
