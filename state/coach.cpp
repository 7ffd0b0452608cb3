// The week's line-up and training rules, the practice match and the assistant coach.
#include "state/coach.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "platform/core/random.h"
#include "platform/core/text.h"
#include "state/balance.h"
#include "state/global.h"
#include "state/training.h"

namespace {

// Turns player status, the stored training plan and the assistant coach's type into a line-up,
// training units with their effects, and at times a practice match. The automatic line-up collects
// candidates, sorts the field players by strength, picks by coach type, then passes the result
// through ValidateLineup and fills gaps from the same list. Training plans flow from SavedPlan
// into the units and from there into the effects. Season and match day together mark the day for
// which a practice match offer holds.
constexpr int kPlayers = 106;
// Entry 0 of the list stays unused, so places 1..15 match the array of 16.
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
  // The count is passed by value, so a caller may derive it from places even though places shrinks
  // during the loop. A try that finds nobody costs no place, which leaves that place to a later
  // line.
  for (int k = 0; k < tries; ++k) {
    const int i = TakeBestOfPosition(list, position);
    if (i < 1) continue;
    g.Players[i].InLineup = 1;
    if (costs) --places;
  }
}

}  // namespace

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
    // Players are taken in number order, so when more than 11 are lined up the highest numbers
    // drop out. The caller has to store the returned count itself.
    if (p.InSquad && PlayerAvailable(g, i) && count < 11) ++count;
    else p.InLineup = 0;
  }
  return count;
}

// ---- training units -------------------------------------------------------------

bool RecoveryEffect(int units, int& effect) {
  // Units 0 to 4 read the table and 5 to 10 all give 2. An invalid number leaves the caller's
  // effect unchanged.
  static const int table[] = {-2, -2, 0, 0, 2};
  if (units < 0 || units > kWeekUnits) return false;
  effect = units < 5 ? table[units] : 2;
  return true;
}

bool SkillEffect(int units, int& effect) {
  // Unlike recovery, more than four units still pay off: 3 and 4 give 2, while 5 to 10 give 4.
  static const int table[] = {-4, -2, 0, 2, 2};
  if (units < 0 || units > kWeekUnits) return false;
  effect = units < 5 ? table[units] : 4;
  return true;
}

int UnitsOf(const TGlobal& g, int kind) {
  return kind == 0 ? g.UnitsRecovery : kind == 1 ? g.UnitsTechnique : g.UnitsCondition;
}

// The kind numbers and the plan's places differ: kind 0 reads place 2, kind 1 place 3 and kind 2
// place 1. Units out of range keep the former effect.
void SetUnitEffect(TGlobal& g, int kind) {
  int e = 0;
  if (kind == 0 && RecoveryEffect(g.SavedPlan[2], e)) g.EffectMotivation = static_cast<int16_t>(e);
  if (kind == 1 && SkillEffect(g.SavedPlan[3], e)) g.EffectTechnique = static_cast<int16_t>(e);
  if (kind == 2 && SkillEffect(g.SavedPlan[1], e)) g.EffectCondition = static_cast<int16_t>(e);
}

void SetUnitEffects(TGlobal& g) {
  for (int kind = 0; kind < 3; ++kind) SetUnitEffect(g, kind);
}

void ApplySavedPlan(TGlobal& g) {
  g.UnitsCondition = g.SavedPlan[1];
  g.UnitsRecovery = g.SavedPlan[2];
  g.UnitsTechnique = g.SavedPlan[3];
  // A plan of 2, 6 and 2 leaves 0 free. Nothing is clamped here, so a plan above the week's units
  // gives a negative rest.
  g.FreeUnits = static_cast<int16_t>(kWeekUnits - g.UnitsCondition - g.UnitsRecovery - g.UnitsTechnique);
  SetUnitEffects(g);
}

// ---- practice match ---------------------------------------------------------------

int TrainingDay(const TGlobal& g) { return 38 * g.Season + g.MatchDay; }

bool PracticeMatchOffered(const TGlobal& g) {
  return g.MatchDay % 2 == 0 && g.Cup.CupDay == 0 && g.PracticeMatchAllowed != 0;
}

int32_t DrawPracticeMatchIncome(TGlobal& g) {
  // The first three match days use a fixed 10, a base of 70000. After that the table rank counts:
  // rank 1 gives 20 and so 100000.
  const int strength = g.MatchDay <= 3 ? 10 : 21 - g.TeamRankByName(g.ClubName.str());
  int32_t income = 3000 * strength + 40000;
  // The draw scales the base to 90..99 percent, so 70000 becomes 63000 to 69300.
  return income * (90 + plat::Random(10)) / 100;
}

int32_t OfferPracticeMatch(TGlobal& g) {
  // The offer on the screen holds for the day.
  g.Run.PracticeMatchIncome = DrawPracticeMatchIncome(g);
  g.Run.PracticeMatchIncomeDay = TrainingDay(g);
  return g.Run.PracticeMatchIncome;
}

bool BookPracticeMatch(TGlobal& g, TBilanzen& book, bool offerShown) {
  // One match per match day, at the income drawn for this day.
  if (!g.PracticeMatchAllowed) return false;
  // An offer from an earlier day no longer matches TrainingDay, so the income is drawn anew even
  // if the screen showed one.
  const bool offered = offerShown && g.Run.PracticeMatchIncomeDay == TrainingDay(g);
  const int32_t income = offered ? g.Run.PracticeMatchIncome : DrawPracticeMatchIncome(g);
  // Cleared before the booking, which makes a second call on the same permission return false
  // without paying again.
  g.PracticeMatchAllowed = 0;
  Book(g, &book, CatPracticeMatch, LoadText(233), income, Flow::Income);
  g.Motivation = static_cast<int16_t>(std::min(g.Motivation + 5, 100));
  g.Technique = static_cast<int16_t>(g.Technique - 5);
  g.Condition = static_cast<int16_t>(g.Condition - 5);
  g.ClampTeamValues();
  ApplyTrainingToPlayers(g, 2, -2, -2);
  return true;
}

// ---- assistant coach ------------------------------------------------------------

bool CoachPlansWeek(const TGlobal& g) {
  // A choice of 0 means no coach type, and a single unit given by the player is enough to keep the
  // coach out.
  return g.UnitsRecovery == 0 && g.UnitsTechnique == 0 && g.UnitsCondition == 0 &&
         g.AssistantCoach.Choice != 0;
}

void CoachTrainingPlan(TGlobal& g) {
  // Plans in the stored order condition, recovery, technique.
  struct TPlan {
    int Condition, Recovery, Technique;
  };
  // Indexed by type minus 1. The zero row only holds the place of type 3, which is not read: that
  // type keeps the stored plan.
  static const TPlan plans[] = {{3, 4, 3}, {2, 6, 2}, {0, 0, 0}, {5, 0, 5}};
  const int type = g.AssistantCoach.Choice;
  if (type == 1 || type == 2 || type == 4) {
    const TPlan& p = plans[type - 1];
    g.SavedPlan[1] = static_cast<int16_t>(p.Condition);
    g.SavedPlan[2] = static_cast<int16_t>(p.Recovery);
    g.SavedPlan[3] = static_cast<int16_t>(p.Technique);
  }
  // Runs for every type, so units, free units and effects are refreshed even when the stored plan
  // did not change.
  ApplySavedPlan(g);
}

void SortCandidates(TCandidateList& list, int first, int last) {
  int i = first, j = last;
  // The middle entry's strength is copied because the swaps may move that entry. Strengths 4, 9, 6
  // take 9 as pivot, become 9, 4, 6 after the first pass, and the recursion over the last two
  // gives 9, 6, 4.
  const int pivot = list[static_cast<size_t>((first + last) / 2)].Strength;
  do {
    while (list[static_cast<size_t>(i)].Strength > pivot) ++i;
    while (list[static_cast<size_t>(j)].Strength < pivot) --j;
    // Equal strengths are swapped as well, so players of the same strength need not keep their
    // number order.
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
  // On a list already sorted, the first match is also the strongest. Empty entries have a blank
  // position and are never returned for a real one.
  for (int k = 1; k <= kEntries; ++k) {
    TCandidate& c = list[static_cast<size_t>(k)];
    if (c.Position == position && !c.Used) {
      c.Used = true;
      return c.Player;
    }
  }
  return -1;
}

bool AutoLineup(TGlobal& g, bool offerShown) {
  bool practiceMatch = false;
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
      // The strict comparison keeps the lower player number when two keepers are equally strong.
      if (best.Player == 0 || strength > best.Strength)
        best = {static_cast<int16_t>(i), static_cast<int16_t>(strength), false, 'T'};
    } else if (pos == 'V' || pos == 'M' || pos == 'S') {
      ++field;
      // More field players than entries (a squad over its quotas): the rest
      // only count.
      if (entries < kEntries)
        list[static_cast<size_t>(++entries)] = {static_cast<int16_t>(i), static_cast<int16_t>(strength),
                                                false, pos};
    }
  }
  // Ten field places, or eleven without a keeper: 14 field players leave 4 over with a keeper and
  // 3 without. A result of zero or less excludes nobody.
  const int surplus = field - 10 - (keepers == 0 ? 1 : 0);
  SortCandidates(list, 1, kEntries);

  const int type = g.AssistantCoach.Choice;
  if (type == 1) {
    std::vector<int> excluded;
    for (int k = 1; k <= surplus; ++k) {
      int r = 0;
      // Repeats until the number is new. This ends because fewer numbers are excluded than there
      // are field players.
      do r = plat::Random(field) + 1;
      while (std::find(excluded.begin(), excluded.end(), r) != excluded.end());
      excluded.push_back(r);
    }
    // With no keepers this is 0, which the running number below never equals, as it starts at 1.
    const int keeper = keepers > 1 ? plat::Random(keepers) + 1 : keepers;
    int keeperNo = 0, fieldNo = 0;
    // This walk must use the same filter and order as the counting above, since the random numbers
    // refer to places in that sequence.
    for (int i = 1; i <= kPlayers; ++i) {
      if (!IsCandidate(g, i)) continue;
      const char pos = g.Players[i].Position;
      if (pos == 'T') {
        if (++keeperNo == keeper) g.Players[i].InLineup = 1;
      } else if (pos == 'V' || pos == 'M' || pos == 'S') {
        ++fieldNo;
        if (std::find(excluded.begin(), excluded.end(), fieldNo) == excluded.end()) g.Players[i].InLineup = 1;
      }
    }
  } else if (type == 2) {
    if (best.Player) g.Players[best.Player].InLineup = 1;
    // Takes the ten strongest field players whatever their position; empty entries are passed
    // over.
    for (int k = 1; k <= 10; ++k)
      if (list[static_cast<size_t>(k)].Player) g.Players[list[static_cast<size_t>(k)].Player].InLineup = 1;
  } else if (type == 3 || type == 4) {
    // With a keeper, 10 places remain. Type 3 then aims at 4 defenders, 3 midfielders and 3
    // forwards, type 4 at 5, 3 and 2. If type 3 finds only 2 defenders, 8 places are left and
    // midfield gets 5 tries.
    int places = 11;
    if (best.Player) {
      g.Players[best.Player].InLineup = 1;
      --places;
    }
    if (type == 3) {
      TakeLine(g, list, 'V', places - 6, places, true);
      TakeLine(g, list, 'M', places - 3, places, true);
    } else {
      TakeLine(g, list, 'V', 5, places, true);
      TakeLine(g, list, 'M', places - 2, places, true);
    }
    TakeLine(g, list, 'S', places, places, false);
    if (type == 4 && g.MatchDay % 2 == 0 && g.Cup.CupDay == 0 && Bilanzen)
      practiceMatch = BookPracticeMatch(g, *Bilanzen, offerShown);  // only while one is allowed today
  }

  // Candidates were not checked for yellow cards, so this can drop picked players with five or
  // more and open places for the fill below.
  g.PlayerCount = static_cast<int16_t>(ValidateLineup(g));
  // Fill up to 11 with the strongest left who may play.
  for (int k = 1; k <= kEntries && g.PlayerCount < 11; ++k) {
    TCandidate& c = list[static_cast<size_t>(k)];
    // Types 1 and 2 do not mark entries as used, so the InLineup check is what keeps their picks
    // from being counted twice.
    if (!c.Player || c.Used || g.Players[c.Player].InLineup || !PlayerAvailable(g, c.Player)) continue;
    c.Used = true;
    g.Players[c.Player].InLineup = 1;
    g.PlayerCount = static_cast<int16_t>(g.PlayerCount + 1);
  }
  return practiceMatch;
}
