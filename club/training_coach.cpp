// The assistant coach: the week's training plan and the line-up by his type.
#include <algorithm>
#include <utility>
#include <vector>

#include "club/training.h"
#include "platform/core/random.h"
#include "state/balance.h"
#include "state/global.h"
#include "state/training.h"

namespace {

// Fills in the week's training plan and picks the eleven in place of the user, each steered by the
// assistant coach's type. Every line-up run first clears all InLineup flags, then gathers the fit
// players into a list sorted by strength, with the best keeper held apart. The type decides who is
// taken from it, and a final check drops those who may not play and fills the gaps from the same
// list. The list is used from entry 1, so entry 0 stays empty.
constexpr int kPlayers = 106;
constexpr int kEntries = 15;

// In the squad, not injured, not banned, no knock (the yellow cards are left
// to the line-up check).
bool IsCandidate(const TGlobal& g, int i) {
  const TPlayerStatus& s = g.PlayerStats[i];
  return g.Players[i].InSquad && s.InjuryWeeks == 0 && s.RedBan == 0 && s.Knock >= 0;
}

int Strength(const TGlobal& g, int i) {
  int cap = 0;
  return g.PlayerFitness(i, cap);
}

// Takes `tries` players of a line; each found costs a place when `costs`.
void TakeLine(TGlobal& g, TCandidateList& list, char position, int tries, int& places, bool costs) {
  for (int k = 0; k < tries; ++k) {
    const int i = TakeBestOfPosition(list, position);
    if (i < 1) continue;
    g.Players[i].InLineup = 1;
    if (costs) --places;
  }
}

}  // namespace

bool CoachPlansWeek(const TGlobal& g) {
  return g.UnitsRecovery == 0 && g.UnitsTechnique == 0 && g.UnitsCondition == 0 &&
         g.AssistantCoach.Choice != 0;
}

void CoachTrainingPlan(TGlobal& g, TForm_Training* form) {
  // Plans in the stored order condition, recovery, technique.
  struct TPlan {
    int Condition, Recovery, Technique;
  };
  static const TPlan plans[] = {{3, 4, 3}, {2, 6, 2}, {0, 0, 0}, {5, 0, 5}};
  const int type = g.AssistantCoach.Choice;
  // For any other type the stored plan stays as it is and is simply applied again. The row of
  // zeros keeps type - 1 as the index.
  if (type == 1 || type == 2 || type == 4) {
    const TPlan& p = plans[type - 1];
    g.SavedPlan[1] = static_cast<int16_t>(p.Condition);
    g.SavedPlan[2] = static_cast<int16_t>(p.Recovery);
    g.SavedPlan[3] = static_cast<int16_t>(p.Technique);
  }
  ApplySavedPlan(g, form);
  if (form) form->RefreshTeamGauges();
}

void SortCandidates(TCandidateList& list, int first, int last) {
  int i = first, j = last;
  // The pivot is held by value because the swaps may move its entry. Empty entries have strength 0
  // and so sink behind stronger players.
  const int pivot = list[static_cast<size_t>((first + last) / 2)].Strength;
  do {
    while (list[static_cast<size_t>(i)].Strength > pivot) ++i;
    while (list[static_cast<size_t>(j)].Strength < pivot) --j;
    if (i <= j) {
      std::swap(list[static_cast<size_t>(i)], list[static_cast<size_t>(j)]);
      ++i;
      --j;
    }
  } while (i <= j);
  if (first < j) SortCandidates(list, first, j);
  if (i < last) SortCandidates(list, i, last);
}

int TakeBestOfPosition(TCandidateList& list, char position) {
  for (int k = 1; k <= kEntries; ++k) {
    TCandidate& c = list[static_cast<size_t>(k)];
    if (c.Position == position && !c.Used) {
      c.Used = true;
      return c.Player;
    }
  }
  return -1;
}

void AutoLineup(TGlobal& g, TForm_Training* form) {
  plat::Randomize();
  TCandidateList list{};
  TCandidate best{};
  int keepers = 0, field = 0, entries = 0;
  for (int i = 1; i <= kPlayers; ++i) g.Players[i].InLineup = 0;

  for (int i = 1; i <= kPlayers; ++i) {
    if (!IsCandidate(g, i)) continue;
    const char pos = g.Players[i].Position;
    const int strength = Strength(g, i);
    if (pos == 'T') {
      ++keepers;
      // Only a strictly stronger keeper replaces the best, so among equals the lowest player
      // number wins.
      if (best.Player == 0 || strength > best.Strength)
        best = {static_cast<int16_t>(i), static_cast<int16_t>(strength), false, 'T'};
    } else if (pos == 'V' || pos == 'M' || pos == 'S') {
      ++field;
      // More field players than entries (a squad over its quotas): the rest
      // only count.
      if (entries < kEntries)
        list[static_cast<size_t>(++entries)] = {static_cast<int16_t>(i), static_cast<int16_t>(strength), false, pos};
    }
  }
  // How many field players must stay out. With 14 of them and a keeper it is 4, without a keeper
  // 3, as 11 are then needed. Zero or less excludes nobody.
  const int surplus = field - 10 - (keepers == 0 ? 1 : 0);
  SortCandidates(list, 1, kEntries);

  const int type = g.AssistantCoach.Choice;
  if (type == 1) {
    std::vector<int> excluded;
    for (int k = 1; k <= surplus; ++k) {
      int r = 0;
      // Draws again until the number is new. This ends because surplus is always smaller than
      // field.
      do r = plat::Random(field) + 1;
      while (std::find(excluded.begin(), excluded.end(), r) != excluded.end());
      excluded.push_back(r);
    }
    // With no keeper this is 0, which the count from 1 below never meets.
    const int keeper = keepers > 1 ? plat::Random(keepers) + 1 : keepers;
    int keeperNo = 0, fieldNo = 0;
    for (int i = 1; i <= kPlayers; ++i) {
      if (!IsCandidate(g, i)) continue;
      const char pos = g.Players[i].Position;
      if (pos == 'T') {
        if (++keeperNo == keeper) g.Players[i].InLineup = 1;
      } else if (pos == 'V' || pos == 'M' || pos == 'S') {
        // Must count with the same filter and order as the first pass, since the excluded numbers
        // refer to that count.
        ++fieldNo;
        if (std::find(excluded.begin(), excluded.end(), fieldNo) == excluded.end()) g.Players[i].InLineup = 1;
      }
    }
  } else if (type == 2) {
    if (best.Player) g.Players[best.Player].InLineup = 1;
    for (int k = 1; k <= 10; ++k)
      if (list[static_cast<size_t>(k)].Player) g.Players[list[static_cast<size_t>(k)].Player].InLineup = 1;
  } else if (type == 3 || type == 4) {
    int places = 11;
    if (best.Player) {
      g.Players[best.Player].InLineup = 1;
      --places;
    }
    if (type == 3) {
      // With a keeper 10 places are left: 4 V, then 6 - 3 = 3 M, and 3 S. If only 2 V are found, 8
      // places remain and M gets 5 tries.
      TakeLine(g, list, 'V', places - 6, places, true);
      TakeLine(g, list, 'M', places - 3, places, true);
    } else {
      // With a keeper this gives 5 V, 5 - 2 = 3 M and 2 S.
      TakeLine(g, list, 'V', 5, places, true);
      TakeLine(g, list, 'M', places - 2, places, true);
    }
    TakeLine(g, list, 'S', places, places, false);
    if (type == 4 && g.MatchDay % 2 == 0 && g.Cup.CupDay == 0 && Bilanzen)
      BookPracticeMatch(g, *Bilanzen, form);  // only while one is allowed today
  }

  // Candidates were not checked for yellow cards, so players chosen above can drop out here.
  g.PlayerCount = static_cast<int16_t>(ValidateLineup(g));
  // Fill up to 11 with the strongest left who may play.
  for (int k = 1; k <= kEntries && g.PlayerCount < 11; ++k) {
    TCandidate& c = list[static_cast<size_t>(k)];
    if (!c.Player || c.Used || g.Players[c.Player].InLineup || !PlayerAvailable(g, c.Player)) continue;
    c.Used = true;
    g.Players[c.Player].InLineup = 1;
    g.PlayerCount = static_cast<int16_t>(g.PlayerCount + 1);
  }
}

void SetTrainingHooks(TMatchDayHooks& hooks) {
  // The form is stored as it is now, so this must run again once the screen opens or closes.
  // Global is read only when a hook runs.
  hooks.TrainingForm = Form_Training;
  hooks.CoachTrainingPlan = [](TForm_Training* form) { CoachTrainingPlan(*Global, form); };
  hooks.AutoLineup = [](TForm_Training* form) { AutoLineup(*Global, form); };
}
