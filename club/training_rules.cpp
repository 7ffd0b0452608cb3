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
#include "state/training.h"

namespace {

constexpr int kPlayers = 106;

int Today(const TGlobal& g) { return 38 * g.Season + g.MatchDay; }

}  // namespace

void RefreshTrainingStatus() {
  if (Form_Haupt) Form_Haupt->RefreshStatus();
}

// ---- line-up --------------------------------------------------------------------

bool PlayerAvailable(const TGlobal& g, int player) {
  const TPlayerStatus& s = g.PlayerStats[player];
  return s.InjuryWeeks <= 0 && s.RedBan <= 0 && s.Yellows < 5 && s.Knock >= 0;
}

int ValidateLineup(TGlobal& g) {
  int count = 0;
  for (int i = 1; i <= kPlayers; ++i) {
    TPlayerInfo& p = g.Players[i];
    if (!p.InLineup) continue;
    if (p.InSquad && PlayerAvailable(g, i) && count < 11) ++count;
    else p.InLineup = 0;
  }
  return count;
}

void SetPlayerInLineup(TGlobal& g, TForm_Training* form, std::string_view name, bool flag) {
  const int i = g.PlayerIndexByName(name);
  if (i < 1) return;
  g.Players[i].InLineup = flag ? 1 : 0;
  g.RecalcTeamAverages();
  if (!form) return;
  form->RefreshTeamGauges();
  RefreshTrainingStatus();
}

std::string UpperCaseAnsi(std::string_view s) {
  std::string out(s);
  for (char& ch : out) {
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
  if (trimmed.size() > 12) return "too long";
  const std::string upper = UpperCaseAnsi(trimmed);
  for (int i = 1; i <= kPlayers; ++i)
    if (UpperCaseAnsi(g.Players[i].Name.str()) == upper) return "taken";
  return {};
}

// ---- training units -------------------------------------------------------------

bool RecoveryEffect(int units, int& effect) {
  static const int table[] = {-2, -2, 0, 0, 2};
  if (units < 0 || units > 10) return false;
  effect = units < 5 ? table[units] : 2;
  return true;
}

bool SkillEffect(int units, int& effect) {
  static const int table[] = {-4, -2, 0, 2, 2};
  if (units < 0 || units > 10) return false;
  effect = units < 5 ? table[units] : 4;
  return true;
}

int UnitsOf(const TGlobal& g, int kind) {
  return kind == 0 ? g.UnitsRecovery : kind == 1 ? g.UnitsTechnique : g.UnitsCondition;
}

void SetUnitEffect(TGlobal& g, int kind) {
  int e = 0;
  if (kind == 0 && RecoveryEffect(g.SavedPlan[2], e)) g.EffectMotivation = static_cast<int16_t>(e);
  if (kind == 1 && SkillEffect(g.SavedPlan[3], e)) g.EffectTechnique = static_cast<int16_t>(e);
  if (kind == 2 && SkillEffect(g.SavedPlan[1], e)) g.EffectCondition = static_cast<int16_t>(e);
}

void SetUnitEffects(TGlobal& g) {
  for (int kind = 0; kind < 3; ++kind) SetUnitEffect(g, kind);
}

bool StepUnits(TGlobal& g, TForm_Training* form, int kind, int delta) {
  const int units = UnitsOf(g, kind);
  if (delta > 0 && (units >= 10 || g.FreeUnits <= 0)) return false;
  if (delta < 0 && (units <= 0 || g.FreeUnits < 0)) return false;
  Int16& field = kind == 0 ? g.UnitsRecovery : kind == 1 ? g.UnitsTechnique : g.UnitsCondition;
  field = static_cast<int16_t>(units + delta);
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
  g.UnitsCondition = g.SavedPlan[1];
  g.UnitsRecovery = g.SavedPlan[2];
  g.UnitsTechnique = g.SavedPlan[3];
  g.FreeUnits = static_cast<int16_t>(10 - g.UnitsCondition - g.UnitsRecovery - g.UnitsTechnique);
  SetUnitEffects(g);
  if (!form) return;
  form->ShowUnits();
  form->TN_TrainMTK->SetPageIndex(0);
  form->ShowUnitPictures();
}

// ---- practice match ---------------------------------------------------------------

bool PracticeMatchOffered(const TGlobal& g) {
  return g.MatchDay % 2 == 0 && g.Cup.CupDay == 0 && g.PracticeMatchAllowed != 0;
}

int32_t ComputePracticeMatchIncome(TGlobal& g, TForm_Training* form) {
  const int strength = g.MatchDay <= 3 ? 10 : 21 - g.TeamRankByName(g.ClubName.str());
  int32_t income = 3000 * strength + 40000;
  income = income * (90 + plat::Random(10)) / 100;
  if (!form) return income;
  // The offer on the screen holds for the day.
  g.Run.PracticeMatchIncome = income;
  g.Run.PracticeMatchIncomeDay = Today(g);
  form->SB_Freund->SetCaption(plat::FormatNumber(income));
  return income;
}

bool BookPracticeMatch(TGlobal& g, TBilanzen& book, TForm_Training* form) {
  // One match per match day, at the income drawn for this day.
  if (!g.PracticeMatchAllowed) return false;
  const bool offered = form && g.Run.PracticeMatchIncomeDay == Today(g);
  const int32_t income = offered ? g.Run.PracticeMatchIncome : ComputePracticeMatchIncome(g, nullptr);
  g.PracticeMatchAllowed = 0;
  Book(g, &book, CatPracticeMatch, LoadText(233), income, Flow::Income);
  g.Motivation = static_cast<int16_t>(std::min(g.Motivation + 5, 100));
  g.Technique = static_cast<int16_t>(g.Technique - 5);
  g.Condition = static_cast<int16_t>(g.Condition - 5);
  g.ClampTeamValues();
  ApplyTrainingToPlayers(g, 2, -2, -2);
  if (form) {
    form->PF->SetEnabled(false);
    form->SB_Freund->SetEnabled(false);
    form->SB_Freund->SetCaption("");
    form->RefreshTeamGauges();
    RefreshTrainingStatus();
  }
  return true;
}

// ---- contracts --------------------------------------------------------------------

std::string ContractHint(const TGlobal& g, int player) {
  if (g.PlayerStats[player].CareerEnding) return LoadText(242);
  const int weeks = ContractWeeksLeft(g, player);
  const std::string hint = LoadText(219) + " ";
  if (weeks <= 0) return hint + LoadText(220);
  return hint + LoadText(221) + " " + std::to_string(weeks) + " " + LoadText(106) +
         (weeks > 1 ? LoadText(107) : std::string());
}

bool ContractExtensionOffered(const TGlobal& g, int player, int years) {
  if (player < 1 || player > kPlayers || (years != 1 && years != 2)) return false;
  const TPlayerStatus& s = g.PlayerStats[player];
  if (s.CareerEnding || !g.Players[player].InSquad) return false;
  return s.ContractEnd < 38 * (g.Season + 4 - years);
}

int32_t ContractExtensionCost(TGlobal& g, int player, int years) {
  return years * 38 * (g.PlayerValue(g.Players[player].Name.str(), false) / 2);
}

bool ExtendContract(TGlobal& g, TBilanzen& book, int player, int years) {
  if (!ContractExtensionOffered(g, player, years)) return false;
  const int32_t cost = ContractExtensionCost(g, player, years);
  TPlayerStatus& s = g.PlayerStats[player];
  s.ContractEnd = static_cast<int16_t>(s.ContractEnd + 38 * years);
  Book(g, &book, CatPlayerPurchase, LoadText(234), cost, Flow::Cost);
  return true;
}
