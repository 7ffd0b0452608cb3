// The match screen's referee and bribe, the substitution page and the
// play-style slider.
#include <algorithm>

#include "match/screen/spiel.h"
#include "platform/core/random.h"
#include "state/balance.h"
#include "state/global.h"

namespace {

enum Text : int {
  TxtBitsAndPieces = 67,
  TxtSubstitution = 144,
  TxtFair = 160,
  TxtAggressive = 161,
  TxtRough = 162,
};

// The extra foul budget a play style carries.
int StyleFouls(int style) { return style == 2 ? 2 : style == 3 ? 4 : 0; }

std::string PositionText(char p) {
  switch (p) {
    case 'T': return LoadText(222);
    case 'V': return LoadText(223);
    case 'M': return LoadText(224);
    case 'S': return LoadText(225);
    default: return "";
  }
}

}  // namespace

// ---- referee and bribe ---------------------------------------------------------------

void TForm_Spiel::DrawReferee() {
  TGlobal& g = *Global;
  // The draw happens once. Later calls keep the type and bribe already stored and only bring the
  // button up to date.
  if (!g.RefereeDrawn) {
    g.RefereeBribed = 0;
    plat::Randomize();
    int t;
    // A zero is drawn again, so RefereeType is never 0 once RefereeDrawn is set.
    do t = plat::Random(6);
    while (t == 0);
    g.RefereeType = static_cast<uint8_t>(t);
    g.RefereeDrawn = 1;
  }
  ShowBribeButton();
}

void TForm_Spiel::ShowBribeButton() {
  TGlobal& g = *Global;
  // Type 2 is the only one that shows the button, and only until the bribe is paid. Once it is
  // paid, a further call sets OpponentFouls back to 5 and keeps the button hidden.
  if (g.RefereeType == 2 && !g.RefereeBribed) {
    SB->Show();
  } else if (g.RefereeType == 2) {
    g.OpponentFouls = 5;
    SB->Hide();
  } else {
    SB->Hide();
  }
}

void TForm_Spiel::SBClick(TObject*) {
  TGlobal& g = *Global;
  // This test comes before the booking, so a second bribe, or one after HalfNumber has left 0,
  // costs nothing.
  if (g.RefereeBribed || engine_.HalfNumber != 0) return;
  Book(g, Bilanzen, CatBitsAndPieces, LoadText(TxtBitsAndPieces), 100000, Flow::Cost);
  RefreshStatus();
  g.RefereeBribed = 1;
  g.OpponentFouls = 5;
  SB->Hide();
  engine_.RecomputeTeamStrength();
}

// ---- substitution page ---------------------------------------------------------------

void TForm_Spiel::SB_WClick(TObject*) {
  // This only passes the click on to the engine; the page itself is laid out in
  // OpenSubstitutionPage.
  if (!engine_.MatchRunning || SubstitutionsLeft <= 0) return;
  engine_.SubstituteClicked();
  SyncTimers();
}

void TForm_Spiel::OpenSubstitutionPage() {
  SB_W->SetEnabled(false);
  SB_S->Show();
  HW->SetSectionWidth(0, SK->Width());
  // The middle section fills the gap between the grids. With SK at 10 and 200 wide and SR at 250,
  // it gets 250 - 200 - 10 = 40.
  HW->SetSectionWidth(1, SR->Left() - SK->Width() - SK->Left());
  HW->SetSectionWidth(2, SR->Width());
  PS->Show();
  PS->BringToFront();
  SA->SetEnabled(SubstitutionsLeft > 0);
  L_noch->SetCaption(SubstitutionsLeft > 0
                         ? std::to_string(SubstitutionsLeft) + " " + LoadText(TxtSubstitution)
                         : std::string());
  for (TStringGrid* grid : {SK, SR}) {
    // The name column is 20 wider than the position column: a grid 200 wide splits into 110 and
    // 90.
    grid->SetColWidth(0, grid->Width() / 2 + 10);
    grid->SetColWidth(1, grid->Width() / 2 - 10);
  }
  FillSubstitutionGrids();
  ShowTeamValues();
}

void TForm_Spiel::CloseSubstitutionPage() {
  PS->Hide();
  SB_S->Hide();
  SB_W->SetEnabled(SubstitutionsLeft > 0);
}

void TForm_Spiel::SB_SClick(TObject*) {
  SB_S->Hide();
  engine_.BackToMatchClicked();
  SyncTimers();
}

void TForm_Spiel::FillSubstitutionGrids() {
  // Everything is emptied first because FillSquadGrids writes only the rows it has players for.
  // Player number 0 marks an empty row, and PlayerInRow returns it as such.
  for (int r = 0; r < 11; ++r) {
    SK->SetCell(0, r, "");
    SK->SetCell(1, r, "");
    skPlayers_[r] = 0;
  }
  for (int r = 0; r < 7; ++r) {
    SR->SetCell(0, r, "");
    SR->SetCell(1, r, "");
    srPlayers_[r] = 0;
  }
  skRows_ = 0;
  srRows_ = 0;
  // The row counters run on across the four calls, so each position's players are appended below
  // the previous group.
  for (char p : {'T', 'V', 'M', 'S'}) FillSquadGrids(p);
  SK->SetRow(0);
  SK->SetCol(0);
  SR->SetRow(0);
  SR->SetCol(0);
  // The selection is back on the first row, so both click handlers are called to show the fitness
  // of the players now there.
  SKClick(SK);
  SRClick(SR);
}

void TForm_Spiel::FillSquadGrids(char position) {
  const TGlobal& g = *Global;
  for (int i = 1; i <= 106; ++i) {
    const TPlayerInfo& p = g.Players[i];
    if (!p.InSquad || p.Position != position) continue;
    const TPlayerStatus& s = g.PlayerStats[i];
    if (p.InLineup) {
      // Lineup players are listed whatever their state. A reserve must have no injury or ban,
      // fewer than five yellows, a Knock that is not negative, and must not have been taken off
      // already. Players beyond the 11 or 7 rows are left out.
      if (skRows_ < 11) FillSquadRow(*SK, skRows_++, i);
    } else if (s.InjuryWeeks == 0 && s.RedBan == 0 && s.Knock >= 0 && s.Yellows < 5 &&
               s.SubstitutedOut == 0) {
      if (srRows_ < 7) FillSquadRow(*SR, srRows_++, i);
    }
  }
}

void TForm_Spiel::FillSquadRow(TStringGrid& grid, int row, int i) {
  const TPlayerInfo& p = Global->Players[i];
  grid.SetCell(0, row, p.Name.str());
  grid.SetCell(1, row, PositionText(p.Position));
  // The grid is told apart by its address, so callers must pass SK or SR itself. The player number
  // kept here is what links a row back to Players.
  if (&grid == SK && row < 11) skPlayers_[row] = i;
  if (&grid == SR && row < 7) srPlayers_[row] = i;
}

int TForm_Spiel::PlayerInRow(const TStringGrid& grid, int row) const {
  if (&grid == SK && row >= 0 && row < 11) return skPlayers_[row];
  if (&grid == SR && row >= 0 && row < 7) return srPlayers_[row];
  return 0;
}

void TForm_Spiel::ShowTeamValues() {
  TGlobal& g = *Global;
  // The weights are 4, 3 and 3 tenths, and the division drops the rest: 70, 65 and 58 give 280 +
  // 195 + 174 = 649, so 64. SAClick repeats this formula, and the two must stay the same.
  g.TeamStrength = static_cast<int16_t>((4 * g.Motivation + 3 * g.Technique + 3 * g.Condition) / 10);
  G_Mot->SetProgress(g.Motivation);
  G_Tec->SetProgress(g.Technique);
  G_Kon->SetProgress(g.Condition);
  G_Ges->SetProgress(g.TeamStrength);
  L_Ges->SetCaption(std::to_string(G_Ges->Progress()) + " %");
}

namespace {
void DrawMarks(TStringGrid& grid, int row, int i) {
  if (i <= 0) return;
  const TPlayerStatus& s = Global->PlayerStats[i];
  TCanvas& c = grid.Canvas();
  int w = grid.Width();
  // Each row takes one pixel more than its height, for the grid line: with a height of 16, row 2
  // starts at 34.
  int top = row * (grid.DefaultRowHeight() + 1);
  c.Pen.Color = clBlack;
  c.Brush.Color = clYellow;
  for (int k = 0; k < s.Yellows; ++k) {
    // Cards are 6 wide and 8 apart, starting 24 right of the middle: in a grid 200 wide, at 124,
    // 132 and so on.
    int x = w / 2 + 8 * k + 24;
    c.Rectangle(x, top + 4, x + 6, top + 12);
  }
  if (s.Knock != 0) {
    c.Brush.Color = clRed;
    // Two bars, 9 by 3 and 3 by 9, cross at their centres to form a red cross at the right edge.
    c.FillRect(Rect(w - 11, top + 7, w - 2, top + 10));
    c.FillRect(Rect(w - 8, top + 4, w - 5, top + 13));
  }
}
}  // namespace

void TForm_Spiel::SKDrawCell(TObject*, int, int row, TRect, TGridDrawState) {
  DrawMarks(*SK, row, PlayerInRow(*SK, row));
}

void TForm_Spiel::SRDrawCell(TObject*, int, int row, TRect, TGridDrawState) {
  DrawMarks(*SR, row, PlayerInRow(*SR, row));
}

void TForm_Spiel::SKClick(TObject*) {
  int i = PlayerInRow(*SK, SK->Row());
  if (!i) return;
  int cap = 0;
  GT->SetProgress(Global->PlayerFitness(i, cap));
  LA->SetCaption(std::to_string(GT->Progress()) + "% / " + std::to_string(cap));
}

void TForm_Spiel::SRClick(TObject*) {
  int i = PlayerInRow(*SR, SR->Row());
  if (!i) {
    // An empty row (or no reserve left): no fitness of somebody else stays up.
    GG->SetProgress(0);
    LR->SetCaption("");
    return;
  }
  int cap = 0;
  GG->SetProgress(Global->PlayerFitness(i, cap));
  LR->SetCaption(std::to_string(GG->Progress()) + "% / " + std::to_string(cap));
}

void TForm_Spiel::SAClick(TObject*) {
  TGlobal& g = *Global;
  if (SubstitutionsLeft <= 0) return;
  int row = SK->Row();
  int out = PlayerInRow(*SK, row), in = PlayerInRow(*SR, SR->Row());
  if (!out || !in) return;
  auto keeper = [&g](int i) { return i > 0 && g.Players[i].Position == 'T'; };
  // The check applies only when a goalkeeper would replace an outfield player. A goalkeeper may be
  // swapped for anyone, and once none is on the pitch a reserve one may come on for any player.
  if (!keeper(out) && keeper(in)) {
    for (int r = 0; r < 11; ++r)
      if (keeper(skPlayers_[r])) return;  // one goalkeeper on the pitch
  }
  SubstitutionsLeft -= 1;
  // The strength is kept before the lineup changes, as the comparison below needs the old value.
  int old = g.TeamStrength;
  g.Players[out].InLineup = 0;
  g.PlayerStats[out].SubstitutedOut = 1;
  g.RecalcTeamAverages();
  g.Players[in].InLineup = 1;
  g.RecalcTeamAverages();
  g.ClampTeamValues();
  SK->SetCell(0, row, g.Players[in].Name.str());
  skPlayers_[row] = in;
  g.TeamStrength = static_cast<int16_t>((4 * g.Motivation + 3 * g.Technique + 3 * g.Condition) / 10);
  // Only the direction counts: HomeBonus moves by one however large the change, and stays put when
  // the strength is equal.
  if (g.TeamStrength < old) engine_.HomeBonus -= 1;
  if (g.TeamStrength > old) engine_.HomeBonus += 1;
  // The grids are rebuilt from InLineup and SubstitutedOut, so the new man moves to his position's
  // group and the one taken off is not offered again.
  FillSubstitutionGrids();
  ShowTeamValues();
  int oldBonus = g.FormationBonus;
  std::string formation;
  g.RateFormation(formation);
  RefreshStatus();
  // Only the difference is added, since the old formation bonus must not count twice: going from 2
  // to 5 adds 3.
  engine_.HomeBonus += g.FormationBonus - oldBonus;
  if (SubstitutionsLeft == 0) {
    SA->SetEnabled(false);
    L_noch->SetCaption("");
  } else {
    L_noch->SetCaption(std::to_string(SubstitutionsLeft) + " " + LoadText(TxtSubstitution));
  }
}

// ---- play style ----------------------------------------------------------------------

void TForm_Spiel::ShowPlayStyle() {
  TGlobal& g = *Global;
  // The clamp affects only this display and the foul budget; the stored PlayStyle is left as it
  // is.
  int style = std::clamp<int>(g.PlayStyle, 1, 3);
  SBL->SetEnabled(style > 1);
  SBR->SetEnabled(style < 3);
  P_W->SetLeft(P_S->Left() + 10 * (style - 1));
  L_W->SetCaption(LoadText(style == 1 ? TxtFair : style == 2 ? TxtAggressive : TxtRough));
  // The budget follows the style: a rougher style adds its fouls, a fairer
  // one takes them away again.
  int delta = StyleFouls(style) - StyleFouls(shownStyle_);
  // Going from style 2 to 3 adds 4 - 2 = 2 fouls, and from 3 to 1 takes 4 away, but never below
  // zero when some are used up. Because shownStyle_ is updated next, calling this again with the
  // same style changes nothing.
  g.OwnFouls = static_cast<int16_t>(std::max(0, g.OwnFouls + delta));
  shownStyle_ = style;
  engine_.RecomputeTeamStrength();
  ColourOwnGauge();
}

void TForm_Spiel::SBRClick(TObject*) {
  TGlobal& g = *Global;
  if (g.PlayStyle < 3) g.PlayStyle = static_cast<int16_t>(std::max<int>(1, g.PlayStyle + 1));
  ShowPlayStyle();
}

void TForm_Spiel::SBLClick(TObject*) {
  TGlobal& g = *Global;
  if (g.PlayStyle > 1) g.PlayStyle = static_cast<int16_t>(g.PlayStyle - 1);
  ShowPlayStyle();
}

void TForm_Spiel::P_SMouseDown(TObject*, TMouseButton, TShiftState, int x, int) {
  PlayStyleAtOpen = Global->PlayStyle;
  // x counts from the left edge of P_S, so its Left is added to compare with P_W. A press right of
  // the knob goes one style rougher, any other press one fairer.
  if (x + P_S->Left() > P_W->Left())
    SBRClick(SBR);
  else
    SBLClick(SBL);
}
