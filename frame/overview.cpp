/*
 * Walks the lines of the season calendar and shows each as a page: a league day with its fixtures,
 * or a cup round read from its file. Button and timer handlers set OverviewPage in the global game
 * state and PageDirection in the form, then call ShowOverviewPage, which moves on from lines that
 * ShowPage rejects until one can be drawn. The fill methods put text into the grids and leave
 * behind the club and opponent names that the draw-cell handlers later use for colouring.
 * OverviewPage may therefore differ after the call from what the handler set, and code that
 * enables the arrows has to run after it.
 */
#include "frame/overview.h"

#include <algorithm>

#include "frame/haupt.h"
#include "frame/screens.h"
#include "platform/core/error.h"
#include "platform/core/random.h"
#include "platform/core/text.h"
#include "state/calendar.h"
#include "state/cup.h"
#include "state/global.h"

int16_t TForm_Main::LastPageIndex = 0;
// Static, so it outlives the form: FormCreate does not reset it, and a newly opened overview skips
// lines in the direction last used.
int16_t TForm_Main::PageDirection = 1;
int16_t TForm_Main::PageButtonTag = 0;
std::string TForm_Main::HighlightClub;
std::string TForm_Main::HighlightOpponent;
TCoachAnimation TForm_Main::CoachAnimation;

namespace {

// Limits both the rows filled and the index into Pairings, which counts from 1.
constexpr int kMaxPairings = 16;

// Puts a record back however the block it guards ends.
template <class T>
class TKeep {
 public:
  explicit TKeep(T& v) : ref_(v), saved_(v) {}
  ~TKeep() { ref_ = saved_; }
  TKeep(const TKeep&) = delete;
  TKeep& operator=(const TKeep&) = delete;

 private:
  T& ref_;
  T saved_;
};

// Drawing a cup takes numbers from the shared generator; without this, merely looking at a page
// would change the random results that follow.
class TKeepSeed {
 public:
  TKeepSeed() : seed_(plat::RandSeed()) {}
  ~TKeepSeed() { plat::SetRandSeed(seed_); }
  TKeepSeed(const TKeepSeed&) = delete;
  TKeepSeed& operator=(const TKeepSeed&) = delete;

 private:
  uint32_t seed_;
};

// Round 1 of a cup drawn and stored as the calendar would at its date; the
// current cup record and the generator are put back.
bool StoreFirstRound(TGlobal& g, const TMatchDayEntry& e, int index) {
  // Both guards stand outside the try block, so they restore the state after a normal return as
  // well as after a caught error.
  TKeep<TCupRecord> keepCup(g.Cup);
  TKeepSeed keepSeed;
  try {
    return StartCup(g, e.Kind, index, e.DrawBase, e.Pairings);
  } catch (const plat::Error&) {
    return false;  // a draw that does not fit the team records shows nothing
  }
}

// Does no range check: ReadCupPage tests the index itself, and ShowPage gets one that
// ShowOverviewPage has already limited.
TMatchDayEntry EntryAt(const TGlobal& g, int index) {
  return ParseMatchDayEntry(g.MatchDayList[index]);
}

}  // namespace

TCupPage ReadCupPage(TGlobal& g, int index) {
  TCupPage page;
  if (index < 0 || index >= g.MatchDayList.Count()) return page;
  const TMatchDayEntry e = EntryAt(g, index);
  // Kind 1 always passes; any other cup kind must equal the game's CupKind, otherwise the page
  // stays unshowable.
  if (!e.IsCup() || !(e.Kind == 1 || e.Kind == g.CupKind)) return page;
  const int digit = e.RoundDigit();
  if (index < g.MatchDayIndex) {
    // A past round: as it was played.
    page.Showable = ReadCupFile(CupFilePath(g, e.Kind, digit, ".SAV"), page.Cup);
    return page;
  }
  const std::string path = CupFilePath(g, e.Kind, digit, ".DAT");
  // The order of the tests matters: an existing file is never drawn over, and only round 1 can be
  // drawn here because the condition stops at any other digit.
  if (digit == 1 && !FileExists(path) && !StoreFirstRound(g, e, index)) return page;
  // Valid is tested for current and future rounds only; a past round is shown whenever its file
  // can be read.
  page.Showable = ReadCupFile(path, page.Cup) && page.Cup.Valid == 1;
  return page;
}

// ---- the form ---------------------------------------------------------------------

TForm_Main::TForm_Main(TComponent* owner) : TForm(owner) {
  // Handlers and fields are registered under their names before LoadForm runs at the end;
  // FormCreate then uses the control pointers without testing them.
  Handler("FormCreate", &TForm_Main::FormCreate);
  Handler("FormClose", &TForm_Main::FormClose);
  Handler("SG_TabelleDrawCell", &TForm_Main::SG_TabelleDrawCell);
  Handler("SG_SpieltagDrawCell", &TForm_Main::SG_SpieltagDrawCell);
  Handler("SG_CupDrawCell", &TForm_Main::SG_CupDrawCell);
  Handler("nextClick", &TForm_Main::nextClick);
  Handler("prevClick", &TForm_Main::prevClick);
  Handler("PDClick", &TForm_Main::PDClick);
  Handler("B_MouseDown", &TForm_Main::B_MouseDown);
  Handler("B_MouseUp", &TForm_Main::B_MouseUp);
  Handler("TimerExpired", &TForm_Main::TimerExpired);
  Handler("Timer_BlinkTimer", &TForm_Main::Timer_BlinkTimer);
  Handler("BFClick", &TForm_Main::BFClick);
  Handler("suClick", &TForm_Main::suClick);
  Handler("BLClick", &TForm_Main::BLClick);
  Field(P3D_Grass, "P3D_Grass");
  Field(L1, "L1");
  Field(L2, "L2");
  Field(L3, "L3");
  Field(LV, "LV");
  Field(LK, "LK");
  Field(LM, "LM");
  Field(P_Trainer, "P_Trainer");
  Field(LT, "LT");
  Field(I_Trainer, "I_Trainer");
  Field(I_Anim, "I_Anim");
  Field(P_Verein, "P_Verein");
  Field(I_Verein, "I_Verein");
  Field(P_TabelleListe, "P_TabelleListe");
  Field(SG_Tabelle, "SG_Tabelle");
  Field(SG_Cup, "SG_Cup");
  Field(PD, "PD");
  Field(P_Spielergebnis, "P_Spielergebnis");
  Field(I_POK, "I_POK");
  Field(SG_Spieltag, "SG_Spieltag");
  Field(Pu, "Pu");
  Field(BF, "BF");
  Field(BP, "BP");
  Field(su, "su");
  Field(BN, "BN");
  Field(BL, "BL");
  Field(PM, "PM");
  Field(GM, "GM");
  Field(RepeatTimer, "RepeatTimer");
  Field(Timer_Blink, "Timer_Blink");
  Field(fs, "fs");
  LoadForm("TForm_Main");
}

void TForm_Main::FormCreate(TObject*) {
  TGlobal& g = *Global;
  SetOverviewCaptions();
  // The index of the closing line, one past the last page that can be shown: 40 calendar lines
  // give 39, while the last page is 38.
  LastPageIndex = static_cast<int16_t>(g.MatchDayList.Count() - 1);
  g.OverviewPage = g.MatchDayIndex;
  ShowOverviewPage();

  LT->SetCaption(g.CoachName.str());
  LV->SetCaption(g.ClubName.str());
  // Picture names carry two digits, so crest 7 becomes WAPPEN07 and crest 12 becomes WAPPEN12.
  const int crest = g.CrestNumberByName(g.ClubName.str());
  g.LoadPicture(I_Verein->Picture, std::string(crest < 10 ? "WAPPEN0" : "WAPPEN") + std::to_string(crest), 1);
  g.LoadBitmap(I_Trainer->Background(),
               "MANAG" + std::to_string(g.CoachFigure) + "_" + std::to_string(g.CoachMood));
  g.LoadPicture(P3D_Grass->Picture, "mililacs", 1);

  static const int tableWidths[] = {28, 106, 28, 28, 28};
  static const int tableHeads[] = {47, 9, 48, 49, 50};
  for (int c = 0; c < 5; ++c) {
    SG_Tabelle->SetColWidth(c, tableWidths[c]);
    SG_Tabelle->SetCell(c, 0, LoadText(tableHeads[c]));
  }
  static const int dayWidths[] = {104, 104, 72};
  for (int c = 0; c < 3; ++c) {
    SG_Spieltag->SetColWidth(c, dayWidths[c]);
    SG_Spieltag->SetCell(c, 0, LoadText(51 + c));
  }

  ShowCoachAnimation();
  // Tested after ShowOverviewPage, which may have moved OverviewPage away from the current
  // calendar line.
  if (g.OverviewPage == 0) BP->SetEnabled(false);
  // The gauge takes no value outside its range: 20 points and more fill it.
  GM->SetProgress(std::clamp<int>(g.DismissalPoints, GM->MinValue(), GM->MaxValue()));
  SG_Spieltag->SetDefaultRowHeight(15);
  SG_Tabelle->SetDefaultRowHeight(15);
}

void TForm_Main::FormClose(TObject*, TCloseAction& action) {
  // Both timers stop before caFree lets the form go, since their handlers work on its controls.
  RepeatTimer->SetEnabled(false);
  Timer_Blink->SetEnabled(false);
  action = caFree;
}

void TForm_Main::SetOverviewCaptions() {
  su->SetCaption(LoadText(43));
  LK->SetCaption(LoadText(44));
  PD->SetCaption(LoadText(45));
}

void TForm_Main::ShowCoachAnimation() {
  const TGlobal& g = *Global;
  // Variant 3 needs both conditions; mood 3 with figure 2 still gives 1. The leading :: on the
  // call below picks the free function, as the plain name would find this member.
  const int variant = g.CoachMood == 3 && g.CoachFigure == 1 ? 3 : 1;
  ::ShowCoachAnimation(*I_Anim, *Timer_Blink, g.CoachFigure, variant, CoachAnimation, false);
}

void TForm_Main::Timer_BlinkTimer(TObject*) { CoachAnimationTick(*I_Anim, *Timer_Blink, CoachAnimation); }

// ---- pages ------------------------------------------------------------------------

void TForm_Main::ShowOverviewPage() {
  TGlobal& g = *Global;
  const int count = g.MatchDayList.Count();
  // Each line is tried at most once in each direction.
  for (int tries = 0; tries <= 2 * count; ++tries) {
    if (g.OverviewPage >= count - 1) {
      // The closing line of the calendar is never shown.
      g.OverviewPage = static_cast<int16_t>(count - 2);
      BN->SetEnabled(false);
      RepeatTimer->SetEnabled(false);
      PageDirection = -1;
    }
    if (g.OverviewPage < 0) return;  // a calendar of one line has no page
    if (ShowPage(g.OverviewPage)) return;
    int next = g.OverviewPage + PageDirection;
    if (next < 0) {
      PageDirection = 1;
      BP->SetEnabled(false);
      next = g.OverviewPage + 1;
    }
    g.OverviewPage = static_cast<int16_t>(next);
  }
}

// Rejects a line before touching any control, so a skipped line leaves the previous page intact on
// the screen.
bool TForm_Main::ShowPage(int index) {
  TGlobal& g = *Global;
  const TMatchDayEntry e = EntryAt(g, index);
  if (e.Kind == kEntryLeague) {
    // Must come before FillMatchDayGrid, which takes its rows from fixtures_ and not from the
    // game.
    ReadFixtures(e.MatchDay);
    SG_Tabelle->Show();
    SG_Tabelle->BringToFront();
    SG_Cup->Hide();
    PD->SetEnabled(false);
    PD->SendToBack();
    PD->Hide();
    SG_Spieltag->Show();
    Pu->Show();
    P_TabelleListe->SetWidth(SG_Tabelle->Width());
    ShowSeasonAndCash();
    FillMatchDayGrid(e.MatchDay, e.Kind);
    return true;
  }
  if (!e.IsCup()) return false;  // no match on this line: nothing to show
  TCupPage page = ReadCupPage(g, index);
  if (!page.Showable) return false;
  FillCupGrid(page.Cup, e.Title);
  SG_Tabelle->SendToBack();
  SG_Tabelle->Hide();
  SG_Cup->Show();
  PD->Show();
  PD->SetEnabled(true);
  PD->BringToFront();
  SG_Spieltag->Hide();
  // The cup round is wider than the table and lies over the picture's margin.
  P_TabelleListe->SetWidth(SG_Cup->Width());
  P_TabelleListe->BringToFront();
  g.LoadPicture(I_POK->Picture, "POKALSTA", 1);
  ShowSeasonAndCash();
  // No fixtures are read for a cup line, so the hidden day grid is filled from whatever fixtures_
  // last held; the call also blanks the caption of su.
  FillMatchDayGrid(e.MatchDay, e.Kind);
  return true;
}

void TForm_Main::ReadFixtures(int matchDay) {
  // Read for display only: the game's own fixtures stay as they are.
  const Arr<TFixture, 1, 10> day = Global->MatchDayFixtures(matchDay);
  // The game counts fixtures from 1 to 10, the screen's array from 0 to 9.
  for (int i = 1; i <= 10; ++i) fixtures_[static_cast<size_t>(i - 1)] = day[i];
}

void TForm_Main::ShowSeasonAndCash() {
  const TGlobal& g = *Global;
  // Only ever disables the arrow; enabling it again is left to the click handlers.
  if (g.OverviewPage == 0) BP->SetEnabled(false);
  LM->SetCaption(plat::FormatNumber(g.Cash));
  L1->SetCaption(LoadText(46));
  // Season 1 shows as 1997 and 1998.
  L2->SetCaption(plat::IntToStr(1996 + g.Season));
  L3->SetCaption(plat::IntToStr(1997 + g.Season));
  FillLeagueTable();
}

void TForm_Main::FillLeagueTable() {
  const TGlobal& g = *Global;
  int clubRow = 0;
  for (int i = 1; i <= 20; ++i) {
    // The position shown is simply the index, so Teams must already be in table order; nothing is
    // sorted here.
    const TTeamRecord& t = g.Teams[i];
    SG_Tabelle->SetCell(0, i, plat::IntToStr(i));
    SG_Tabelle->SetCell(1, i, t.Name.str());
    SG_Tabelle->SetCell(2, i, plat::IntToStr(t.Games));
    SG_Tabelle->SetCell(3, i, plat::IntToStr(t.GoalDiff));
    SG_Tabelle->SetCell(4, i, plat::IntToStr(t.Points));
    if (t.Name == g.ClubName.str()) clubRow = i;
  }
  // Row 0 is the heading, so 0 can stand for "club not found"; the old selection then stays.
  if (clubRow) SG_Tabelle->SetSelection({0, clubRow, 4, clubRow});
  SG_Tabelle->Invalidate();
}

void TForm_Main::FillMatchDayGrid(int matchDay, int kind) {
  const TGlobal& g = *Global;
  su->SetCaption(kind == kEntryLeague
                     ? plat::IntToStr(matchDay) + ". " + plat::UpperCase(LoadText(20))
                     : std::string());
  // With the game on match day 12, day 12 is green, day 11 olive and day 13 maroon.
  if (g.MatchDay == matchDay) SG_Spieltag->SetColor(clGreen);
  else if (g.MatchDay > matchDay) SG_Spieltag->SetColor(clOlive);
  else SG_Spieltag->SetColor(clMaroon);

  const std::string club = g.ClubName.str();
  int clubRow = 0;
  for (int i = 1; i < SG_Spieltag->RowCount() && i <= 10; ++i) {
    const TFixture& f = fixtures_[static_cast<size_t>(i - 1)];
    SG_Spieltag->SetCell(0, i, f.Home.str());
    SG_Spieltag->SetCell(1, i, f.Away.str());
    SG_Spieltag->SetCell(2, i, f.Result.str());
    // The first fixture naming the club wins; the clubRow test keeps a later row from replacing
    // the opponent.
    if (!clubRow && f.Home.str() == club) {
      clubRow = i;
      HighlightOpponent = f.Away.str();
    } else if (!clubRow && f.Away.str() == club) {
      clubRow = i;
      HighlightOpponent = f.Home.str();
    }
  }
  if (kind == kEntryLeague) {
    // Only a league day names the pairing that the table marks.
    HighlightClub = clubRow ? club : std::string();
    // Without this, the opponent of a day shown earlier would stay marked in the table.
    if (!clubRow) HighlightOpponent.clear();
  }
  if (clubRow) SG_Spieltag->SetSelection({0, clubRow, 2, clubRow});
  SG_Spieltag->Invalidate();
  // The table's colours depend on the two highlight names, which have changed since
  // FillLeagueTable filled it.
  SG_Tabelle->Invalidate();
}

void TForm_Main::FillCupGrid(const TCupRecord& cup, const std::string& title) {
  // The round's own calendar line names it; a round of the file holds only
  // its PairCount pairings, whatever the other slots keep.
  PD->SetCaption(title);
  static const int widths[] = {94, 94, 72};
  for (int c = 0; c < 3; ++c) {
    SG_Cup->SetColWidth(c, widths[c]);
    SG_Cup->SetCell(c, 0, LoadText(51 + c));
  }
  const std::string club = Global->ClubName.str();
  // PairCount comes from a file, so it is capped before use. With 8 pairings, rows 1 to 8 get text
  // and rows 9 to 16 are blanked, which clears a larger round shown before.
  const int pairs = std::min<int>(cup.PairCount, kMaxPairings);
  int clubRow = 0;
  for (int i = 1; i <= kMaxPairings && i < SG_Cup->RowCount(); ++i) {
    const bool real = i <= pairs;
    const TFixture& f = cup.Pairings[i];
    SG_Cup->SetCell(0, i, real ? f.Home.str() : std::string());
    SG_Cup->SetCell(1, i, real ? f.Away.str() : std::string());
    SG_Cup->SetCell(2, i, real ? f.Result.str() : std::string());
    if (real && !clubRow && (f.Home.str() == club || f.Away.str() == club)) clubRow = i;
  }
  for (int i = kMaxPairings + 1; i < SG_Cup->RowCount(); ++i)
    for (int c = 0; c < 3; ++c) SG_Cup->SetCell(c, i, std::string());
  if (clubRow) SG_Cup->SetSelection({0, clubRow, 2, clubRow});
  SG_Cup->Invalidate();
}

// ---- cell painting ----------------------------------------------------------------

void TForm_Main::PaintRow(TStringGrid& grid, int col, int row, TRect rect, TColor colour) {
  TCanvas& canvas = grid.Canvas();
  canvas.Brush.Color = colour;
  canvas.Brush.Style = bsSolid;
  // A highlight colour reaches one pixel further down than the cell; the grid's own colour stays
  // within it.
  if (colour != grid.Color()) rect.Bottom += 1;
  canvas.FillRect(rect);
  // Assigning the font replaces its colour too, so white has to be set afterwards.
  canvas.Font = grid.Font();
  canvas.Font.Color = clWhite;
  // A clear brush lets the text be drawn without a box behind it; the solid style is put back for
  // later fills.
  canvas.Brush.Style = bsClear;
  canvas.TextOut(rect.Left + 2, rect.Top + 2, grid.Cell(col, row));
  canvas.Brush.Style = bsSolid;
}

void TForm_Main::SG_TabelleDrawCell(TObject*, int col, int row, TRect rect, TGridDrawState state) {
  if (row == 0) return;
  const std::string& name = SG_Tabelle->Cell(1, row);
  // The empty test matters because an unset highlight would otherwise match a row with a blank
  // name.
  if (!HighlightClub.empty() && name == HighlightClub) PaintRow(*SG_Tabelle, col, row, rect, clGreen);
  else if (!HighlightOpponent.empty() && name == HighlightOpponent)
    PaintRow(*SG_Tabelle, col, row, rect, clMaroon);
  else if (state & gdSelected)
    PaintRow(*SG_Tabelle, col, row, rect, SG_Tabelle->Color());  // no selection look of its own
}

void TForm_Main::SG_SpieltagDrawCell(TObject*, int col, int row, TRect rect, TGridDrawState state) {
  if (row == 0) return;
  const std::string club = Global->ClubName.str();
  if (!club.empty() && (SG_Spieltag->Cell(0, row) == club || SG_Spieltag->Cell(1, row) == club))
    PaintRow(*SG_Spieltag, col, row, rect, clTeal);
  else if (state & gdSelected)
    PaintRow(*SG_Spieltag, col, row, rect, SG_Spieltag->Color());
}

void TForm_Main::SG_CupDrawCell(TObject*, int col, int row, TRect rect, TGridDrawState state) {
  if (row == 0) return;
  const std::string club = Global->ClubName.str();
  // Rows beyond the round's pairings are blank, and an empty club name would match them all.
  if (!club.empty() && (SG_Cup->Cell(0, row) == club || SG_Cup->Cell(1, row) == club))
    PaintRow(*SG_Cup, col, row, rect, clMaroon);
  else if (state & gdSelected)
    PaintRow(*SG_Cup, col, row, rect, SG_Cup->Color());
}

// ---- navigation -------------------------------------------------------------------

void TForm_Main::nextClick(TObject*) {
  TGlobal& g = *Global;
  PageDirection = 1;
  // With 40 lines, a step from page 38 to 39 is still allowed; ShowOverviewPage sets it back and
  // disables BN.
  if (g.OverviewPage < LastPageIndex) {
    g.OverviewPage = static_cast<int16_t>(g.OverviewPage + 1);
    ShowOverviewPage();
    BP->SetEnabled(true);
  }
}

void TForm_Main::prevClick(TObject*) {
  TGlobal& g = *Global;
  PageDirection = -1;
  if (g.OverviewPage > 0) {
    g.OverviewPage = static_cast<int16_t>(g.OverviewPage - 1);
    ShowOverviewPage();
    BN->SetEnabled(true);
  }
  // Tested after the page was shown, since skipping may have ended on a different page than the
  // one stepped to.
  if (g.OverviewPage == 0) {
    // A disabled arrow gets no mouse-up: the repeat stops here.
    BP->SetEnabled(false);
    RepeatTimer->SetEnabled(false);
  }
}

// Any mouse button steps and repeats.
void TForm_Main::B_MouseDown(TObject* sender, TMouseButton, TShiftState, int, int) {
  auto* b = dynamic_cast<TControl*>(sender);
  if (!b) return;
  RepeatTimer->SetInterval(400);
  // Started before the first step, because StepPage may reach an end of the calendar and stop the
  // timer; starting it afterwards would undo that.
  RepeatTimer->SetEnabled(true);
  PageButtonTag = static_cast<int16_t>(b->Tag);
  StepPage();
}

void TForm_Main::B_MouseUp(TObject*, TMouseButton, TShiftState, int, int) { RepeatTimer->SetEnabled(false); }

void TForm_Main::TimerExpired(TObject*) {
  // The first repeat comes after 400 ms, later ones every 200 ms.
  RepeatTimer->SetInterval(200);
  try {
    StepPage();
  } catch (...) {
    // A page that throws would otherwise be tried again at each tick while the button is held.
    RepeatTimer->SetEnabled(false);
    throw;
  }
}

void TForm_Main::StepPage() {
  if (PageButtonTag == 2) prevClick(this);
  else if (PageButtonTag == 1) nextClick(this);
}

void TForm_Main::BFClick(TObject*) {
  Global->OverviewPage = 0;
  PageDirection = -1;
  ShowOverviewPage();
  BP->SetEnabled(false);
  BN->SetEnabled(true);
}

void TForm_Main::BLClick(TObject*) {
  Global->OverviewPage = static_cast<int16_t>(Global->MatchDayList.Count() - 2);
  // Should the last page be unshowable, the step forward hits the closing line and the search
  // turns back.
  PageDirection = 1;
  ShowOverviewPage();
  BP->SetEnabled(true);
  BN->SetEnabled(false);
}

void TForm_Main::suClick(TObject*) {
  TGlobal& g = *Global;
  // PageDirection is left alone, so an unshowable current line is skipped in the direction last
  // used.
  g.OverviewPage = g.MatchDayIndex;
  ShowOverviewPage();
  BP->SetEnabled(g.OverviewPage != 0);
  BN->SetEnabled(g.OverviewPage != g.MatchDayList.Count() - 2);
}

void TForm_Main::PDClick(TObject*) {
  AdvanceCupIfFinished(*Global);
  // Refreshes season, cash and league table only; the cup grid keeps the round it shows.
  ShowSeasonAndCash();
}

// ---- registration -----------------------------------------------------------------

void RegisterOverviewScreen() {
  // The form is made without an owner; FormClose sets caFree, which releases it.
  RegisterScreen(scMain, "TForm_Main", [](TForm_Haupt&) -> TForm* { return new TForm_Main(nullptr); });
}

// Initialising this constant runs both registrations at program start; its value is not used
// otherwise.
static const bool registered = [] {
  RegisterOverviewScreen();
  RegisterFormClass({"TForm_Main", [](TComponent* o) { return new TForm_Main(o); }, /*needsGame=*/true});
  return true;
}();
