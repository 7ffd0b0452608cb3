// The training screen's "Training" page (units, gauges, practice match), the
// contract menu of the pitch pictures and the statistics page.
#include <algorithm>

#include "club/training.h"
#include "frame/haupt.h"
#include "platform/core/text.h"
#include "state/balance.h"
#include "state/global.h"

namespace {

constexpr int kPlayers = 106;
constexpr int kTrackLeft = 42;  // a slider's left edge at 0 units, in its track's parent

// Picture band of a kind's units: 1 for 0..1, 2 for 2..4, 3 for 5..10; 0 outside.
int UnitBand(int units) {
  if (units < 0 || units > 10) return 0;
  return units <= 1 ? 1 : units <= 4 ? 2 : 3;
}

}  // namespace

// The label shows the stored number as it is, while the slider position uses the number clamped to
// 0..10, so it cannot leave the track. Each unit is 10 pixels from the track's left edge: with a
// track at Left 50, 3 units put the slider at 80.
void TForm_Training::ShowUnits() {
  const TGlobal& g = *Global;
  for (int k = 0; k < 3; ++k) {
    const int units = std::clamp(UnitsOf(g, k), 0, 10);
    UnitLabels[static_cast<size_t>(k)]->SetCaption(plat::IntToStr(UnitsOf(g, k)));
    Sliders[static_cast<size_t>(k)]->SetLeft(Tracks[static_cast<size_t>(k)]->Left() + 10 * units);
  }
}

// Works in two passes: the new bands are recorded and the changes noted first, then pictures are
// loaded only for kinds whose band changed. Going from 2 to 3 units stays in band 2 and loads
// nothing; 4 to 5 loads picture 3. ShownUnitBands is static and outlives the form, so a new form's
// picture is loaded here only if the band differs from the remembered one.
void TForm_Training::ShowUnitPictures() {
  TGlobal& g = *Global;
  static const char* stems[] = {"MASSAGE", "TECHNIK", "KONDI"};
  TImage* pictures[] = {I_Erholung, I_Technik, I_Kondition};
  bool changed[3] = {};
  for (int k = 0; k < 3; ++k) {
    const int band = UnitBand(UnitsOf(g, k));
    if (!band) continue;  // a number out of range keeps the old band
    changed[k] = band != ShownUnitBands[static_cast<size_t>(k)];
    ShownUnitBands[static_cast<size_t>(k)] = static_cast<int16_t>(band);
  }
  RefreshTrainingStatus();
  su->SetCaption(plat::IntToStr(g.FreeUnits));
  for (int k = 0; k < 3; ++k)
    if (changed[k])
      g.LoadPicture(pictures[k]->Picture, stems[k] + std::to_string(ShownUnitBands[static_cast<size_t>(k)]), 1);
}

void TForm_Training::RefreshTeamGauges(bool lineupEmpty) {
  const TGlobal& g = *Global;
  // The overall value weighs motivation 4, technique 3 and condition 3, in whole numbers: 70, 50
  // and 60 give 610 / 10 = 61. It is computed from the unclamped values and clamped only when
  // shown.
  int values[] = {g.Motivation, g.Technique, g.Condition,
                  (4 * g.Motivation + 3 * g.Technique + 3 * g.Condition) / 10};
  if (lineupEmpty) values[0] = values[1] = values[2] = values[3] = 0;
  TGauge* big[] = {G_Motivation, G_Technik, G_Kondition, G_Gesamt};
  TGauge* small[] = {G_Mot, G_Tec, G_Kon, G_Ges};
  TLabel* labels[] = {L_Motivation, L_Technik, L_Kondition, L_Gesamt};
  for (int k = 0; k < 4; ++k) {
    // Values outside 0..100 show at the nearest end.
    const int v = std::clamp(values[k], 0, 100);
    big[k]->SetProgress(v);
    small[k]->SetProgress(v);
    // The text is read back from the gauge, so label and bar agree.
    labels[k]->SetCaption(plat::IntToStr(big[k]->Progress()) + " %");
  }
  L_Ges->SetCaption(L_Gesamt->Caption());
}

void TForm_Training::ShowOverallPicture() {
  if (!I_Spieler->Picture.IsEmpty()) return;  // chosen once per opening
  // Reads the gauge rather than the state, so RefreshTeamGauges has to run first. Limits belong to
  // the higher band: 49 gives picture 2, 50 gives picture 3.
  const int v = G_Gesamt->Progress();
  const int band = v < 25 ? 1 : v < 50 ? 2 : v < 75 ? 3 : 4;
  Global->LoadPicture(I_Spieler->Picture, "MOTIVA" + std::to_string(band), 1);
}

// ---- slider buttons -----------------------------------------------------------------

void TForm_Training::StepButton(int tag) {
  // Tags pair up by kind: 1 and 2 are kind 0, 3 and 4 kind 1, 5 and 6 kind 2. Tag 4 gives (4 - 1)
  // / 2 = 1 and, being even, one unit more. The range check matters because tag 0 would also
  // divide to kind 0.
  if (tag < 1 || tag > 6) return;
  StepUnits(*Global, this, (tag - 1) / 2, tag % 2 == 0 ? 1 : -1);
}

void TForm_Training::SB_MouseDown(TObject* sender, TMouseButton button, TShiftState, int, int) {
  auto* b = dynamic_cast<TControl*>(sender);
  if (button != mbLeft || !b) return;
  // The press itself makes the first step below; the timer then repeats it until the button is
  // released or a step is refused. The tag is kept in RepeatButtonTag because the timer event does
  // not know the button.
  RepeatTimer->SetInterval(100);
  RepeatTimer->SetEnabled(true);
  RepeatButtonTag = static_cast<int16_t>(b->Tag);
  StepButton(RepeatButtonTag);
}

void TForm_Training::SB_MouseUp(TObject*, TMouseButton, TShiftState, int, int) { RepeatTimer->SetEnabled(false); }

void TForm_Training::TimerExpired(TObject*) {
  // Only the first repeat comes after the shorter interval of 100; from here on it is 200.
  RepeatTimer->SetInterval(200);
  try {
    const int kind = (RepeatButtonTag - 1) / 2;
    // The end of the range stops the repeat.
    if (RepeatButtonTag < 1 || RepeatButtonTag > 6 || !StepUnits(*Global, this, kind, RepeatButtonTag % 2 == 0 ? 1 : -1))
      RepeatTimer->SetEnabled(false);
  } catch (...) {
    // Stopped before the exception goes on, otherwise the next tick would run the same failing
    // step again.
    RepeatTimer->SetEnabled(false);
    throw;
  }
}

void TForm_Training::P_TrackMouseDown(TObject* sender, TMouseButton button, TShiftState, int x, int) {
  auto* track = dynamic_cast<TControl*>(sender);
  if (button != mbLeft || !track || track->Tag < 0 || track->Tag > 2) return;
  const int kind = track->Tag;
  // x counts from the track's own edge and the slider's Left from the parent's, so the track's
  // Left is added before comparing. With the track at 50 and the slider at 80, a click at x 45 is
  // 95 and adds a unit. A click moves one unit however far away it is. Here the Tag is the kind
  // itself, 0..2, unlike the buttons' 1..6.
  StepUnits(*Global, this, kind, x + track->Left() > Sliders[static_cast<size_t>(kind)]->Left() ? 1 : -1);
}

void TForm_Training::SUClick(TObject*) { ApplySavedPlan(*Global, this); }

// ---- practice match -------------------------------------------------------------------

void TForm_Training::SB_FreundClick(TObject*) {
  if (!Bilanzen) return;
  BookPracticeMatch(*Global, *Bilanzen, this);
}

// ---- contracts ------------------------------------------------------------------------

void TForm_Training::PM_VertragPopup(TObject*) {
  // Both items are hidden and the player cleared first, so every early return leaves a menu
  // without offers from the previous opening.
  PM_J1->Visible = false;
  PM_J2->Visible = false;
  popupPlayer_ = 0;
  auto* picture = dynamic_cast<TImage*>(PM_Vertrag->PopupComponent);
  if (!picture || picture->Tag < 1 || picture->Tag > kPlayers) return;
  TGlobal& g = *Global;
  const int player = picture->Tag;
  popupPlayer_ = player;
  if (g.PlayerStats[player].CareerEnding) return;
  // Halved before multiplying, as in ContractExtensionCost, so that the menu shows the price that
  // is charged: a value of 1001 gives 500, then 19000 for one season and 38000 for two.
  const int32_t half = g.PlayerValue(g.Players[player].Name.str(), false) / 2;
  if (ContractExtensionOffered(g, player, 1)) {
    PM_J1->Caption = "+1 " + LoadText(91) + "   : " + plat::FormatCurrency(38LL * half);
    PM_J1->Visible = true;
  }
  if (ContractExtensionOffered(g, player, 2)) {
    PM_J2->Caption = "+2 " + LoadText(92) + " : " + plat::FormatCurrency(76LL * half);
    PM_J2->Visible = true;
  }
}

void TForm_Training::PMJClick(TObject* sender) {
  auto* item = dynamic_cast<TMenuItem*>(sender);
  if (!item || !Bilanzen || popupPlayer_ < 1) return;
  // The item's Tag is the number of seasons. ExtendContract checks the offer again, so a refused
  // extension leaves the screen untouched.
  if (!ExtendContract(*Global, *Bilanzen, popupPlayer_, item->Tag)) return;
  RefreshTrainingStatus();
  ShowTeam();
  if (TT->PageIndex() == 2) FillStatistics();
}

// ---- statistics -----------------------------------------------------------------------

void TForm_Training::FillStatistics() {
  const TGlobal& g = *Global;
  static const char kOrder[] = {'T', 'V', 'M', 'S'};
  int row = 1;
  // One pass over the players for each position groups the rows in the order of kOrder, with
  // ascending player numbers inside a group. Row 0 is not written, and filling stops when the grid
  // is full.
  for (char pos : kOrder)
    for (int i = 1; i <= kPlayers && row < ST->RowCount(); ++i) {
      const TPlayerInfo& p = g.Players[i];
      if (!p.InSquad || p.Position != pos) continue;
      const TPlayerStatus& s = g.PlayerStats[i];
      ST->SetCell(0, row, p.Name.str());
      ST->SetCell(1, row, plat::IntToStr(s.Goals));
      ST->SetCell(2, row, plat::IntToStr(s.Age));
      ST->SetCell(3, row, s.CareerEnding ? std::string("XX") : plat::IntToStr(ContractWeeksLeft(g, i)));
      ST->SetCell(4, row, plat::FormatNumber(s.Value));
      ++row;
    }
  // Rows of players who left since: empty.
  for (; row < ST->RowCount(); ++row)
    for (int c = 0; c < 5; ++c) ST->SetCell(c, row, "");
  ST->Invalidate();
}

void TForm_Training::STDrawCell(TObject*, int col, int row, TRect rect, TGridDrawState) {
  TCanvas& canvas = ST->Canvas();
  // Row 0 and the odd rows get their own background; even rows keep what is already there. This
  // comes before the test for empty text so that empty cells are striped too.
  if (row == 0 || row % 2 == 1) {
    canvas.Brush.Style = bsSolid;
    canvas.Brush.Color = row == 0 ? RgbColor(192, 192, 192) : RgbColor(128, 128, 128);
    canvas.FillRect(rect);
  }
  canvas.Font = ST->Font();
  const std::string& text = ST->Cell(col, row);
  if (text.empty()) return;
  // With a clear brush the text does not paint a box over the stripe. The white copy, one pixel
  // right and down, must come before the black one, which would otherwise be partly covered.
  canvas.Brush.Style = bsClear;
  canvas.Font.Color = clWhite;
  canvas.TextOut(rect.Left + 3, rect.Top + 3, text);
  canvas.Font.Color = clBlack;
  canvas.TextOut(rect.Left + 2, rect.Top + 2, text);
  canvas.Brush.Style = bsSolid;
}
