// The training screen's rules on the game state: availability, the line-up
// check, renaming, the units and their effects, the practice match and the
// contract extensions. With a nil screen only the game state changes.
#include <algorithm>

#include "club/training.h"
#include "frame/haupt.h"
#include "platform/core/random.h"
#include "platform/core/text.h"
#include "state/balance.h"
#include "state/global.h"
#include "state/coach.h"
#include "state/training.h"

namespace {

constexpr int kPlayers = 106;

}  // namespace

void RefreshTrainingStatus() {
  if (Form_Haupt) Form_Haupt->RefreshStatus();
}

// ---- line-up --------------------------------------------------------------------

void SetPlayerInLineup(TGlobal& g, TForm_Training* form, int player, bool flag) {
  if (player < 1 || player > kPlayers) return;
  const int i = player;
  g.Players[i].InLineup = flag ? 1 : 0;
  // The averages are recalculated before the gauges are refreshed, so the screen shows the new
  // line-up. RefreshTeamGauges reads Global, so with a form g has to be that same object.
  g.RecalcTeamAverages();
  if (!form) return;
  form->RefreshTeamGauges();
  RefreshTrainingStatus();
}

std::string UpperCaseAnsi(std::string_view s) {
  std::string out(s);
  for (char& ch : out) {
    // Without the unsigned cast, accented letters would be negative where char is signed and miss
    // the ranges below. 0xE4 becomes 0xC4; 0xF7 is left out because it is the division sign, not a
    // letter. 0x9A, 0x9C and 0x9E have their capitals 16 lower, and 0xFF has its capital at 0x9F.
    const auto c = static_cast<unsigned char>(ch);
    if (c >= 'a' && c <= 'z') ch = static_cast<char>(c - 32);
    else if (c >= 0xE0 && c <= 0xFE && c != 0xF7) ch = static_cast<char>(c - 32);
    else if (c == 0x9A || c == 0x9C || c == 0x9E) ch = static_cast<char>(c - 16);
    else if (c == 0xFF) ch = static_cast<char>(0x9F);
  }
  return out;
}

std::string RenameRefusal(const TGlobal& g, std::string_view name) {
  const std::string trimmed = plat::Trim(name);
  if (trimmed.empty()) return "empty";
  // Counts bytes after trimming, which in Windows-1252 equals letters.
  if (trimmed.size() > 12) return "too long";
  const std::string upper = UpperCaseAnsi(trimmed);
  // The search covers the player being renamed as well, so changing only the case of a name, "abc"
  // to "ABC", is refused as taken.
  for (int i = 1; i <= kPlayers; ++i)
    if (UpperCaseAnsi(g.Players[i].Name.str()) == upper) return "taken";
  return {};
}

// ---- training units -------------------------------------------------------------

bool StepUnits(TGlobal& g, TForm_Training* form, int kind, int delta) {
  // Both refusals come before the first write, so a false result leaves the state unchanged. The
  // limits are tested for a single step, so delta has to be +1 or -1.
  const int units = UnitsOf(g, kind);
  if (delta > 0 && (units >= kWeekUnits || g.FreeUnits <= 0)) return false;
  if (delta < 0 && (units <= 0 || g.FreeUnits < 0)) return false;
  Int16& field = kind == 0 ? g.UnitsRecovery : kind == 1 ? g.UnitsTechnique : g.UnitsCondition;
  field = static_cast<int16_t>(units + delta);
  // Units move between the kind and the free pool, so their sum stays the same: 3 units with 4
  // free become 4 with 3 free.
  g.FreeUnits = static_cast<int16_t>(g.FreeUnits - delta);
  // The plan in its stored order: condition, recovery, technique.
  g.SavedPlan[1] = g.UnitsCondition;
  g.SavedPlan[2] = g.UnitsRecovery;
  g.SavedPlan[3] = g.UnitsTechnique;
  // Only the stepped kind's effect: an untouched kind keeps the week's reset.
  SetUnitEffect(g, kind);
  if (form) {
    form->TN_TrainMTK->SetPageIndex(kind);
    form->ShowUnits();
    form->ShowUnitPictures();
  }
  return true;
}

void ApplySavedPlan(TGlobal& g, TForm_Training* form) {
  // Calls the overload with one argument, which changes the state; the screen is then drawn from
  // the result.
  ApplySavedPlan(g);
  if (!form) return;
  form->ShowUnits();
  form->TN_TrainMTK->SetPageIndex(0);
  form->ShowUnitPictures();
}

// ---- practice match ---------------------------------------------------------------

int32_t ComputePracticeMatchIncome(TGlobal& g, TForm_Training* form) {
  if (!form) return DrawPracticeMatchIncome(g);
  const int32_t income = OfferPracticeMatch(g);
  form->SB_Freund->SetCaption(plat::FormatNumber(income));
  return income;
}

void ShowPracticeMatchPlayed(TForm_Training& form) {
  form.PF->SetEnabled(false);
  form.SB_Freund->SetEnabled(false);
  form.SB_Freund->SetCaption("");
  form.RefreshTeamGauges();
  RefreshTrainingStatus();
}

bool BookPracticeMatch(TGlobal& g, TBilanzen& book, TForm_Training* form) {
  if (!BookPracticeMatch(g, book, form != nullptr)) return false;
  if (form) ShowPracticeMatchPlayed(*form);
  return true;
}

// ---- contracts --------------------------------------------------------------------

std::string ContractHint(const TGlobal& g, int player) {
  // A player ending his career has no weeks to show, so this case comes first. The player number
  // is used as an index unchecked and must be valid.
  if (g.PlayerStats[player].CareerEnding) return LoadText(242);
  const int weeks = ContractWeeksLeft(g, player);
  const std::string hint = LoadText(219) + " ";
  if (weeks <= 0) return hint + LoadText(220);
  // Text 107 is the plural ending, added from 2 weeks on.
  return hint + LoadText(221) + " " + std::to_string(weeks) + " " + LoadText(106) +
         (weeks > 1 ? LoadText(107) : std::string());
}

bool ContractExtensionOffered(const TGlobal& g, int player, int years) {
  if (player < 1 || player > kPlayers || (years != 1 && years != 2)) return false;
  const TPlayerStatus& s = g.PlayerStats[player];
  if (s.CareerEnding || !g.Players[player].InSquad) return false;
  // A season counts 38 weeks, and the limit drops by one season for each year added, so an
  // extended contract always ends before 38 * (Season + 4). In season 1 an end of 120 is below 152
  // and allows one year, but not below 114, so two are not offered.
  return s.ContractEnd < 38 * (g.Season + 4 - years);
}

int32_t ContractExtensionCost(TGlobal& g, int player, int years) {
  // The halving comes first and drops an odd remainder; PM_VertragPopup computes its prices the
  // same way, and the two must stay in step.
  return years * 38 * (g.PlayerValue(g.Players[player].Name.str(), false) / 2);
}

bool ExtendContract(TGlobal& g, TBilanzen& book, int player, int years) {
  if (!ContractExtensionOffered(g, player, years)) return false;
  // The price is fixed before the contract end moves, and the same amount is then booked as a
  // cost.
  const int32_t cost = ContractExtensionCost(g, player, years);
  TPlayerStatus& s = g.PlayerStats[player];
  s.ContractEnd = static_cast<int16_t>(s.ContractEnd + 38 * years);
  Book(g, &book, CatPlayerPurchase, LoadText(234), cost, Flow::Cost);
  return true;
}
