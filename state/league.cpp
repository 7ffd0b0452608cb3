// Simulated matches, table records and the table order.
#include "state/league.h"

#include <algorithm>

#include "platform/core/random.h"
#include "platform/core/text.h"
#include "state/global.h"

namespace {

// Plays matches as a series of random tries and applies results to the division's 20 table
// records. SimulateMatch turns two strengths into goals and hands matches without the club to
// UpdateTeamAfterMatch, which moves Strength and so feeds later matches. Sorting swaps whole
// records, so an index into Teams holds only until the next sort; that is why teams are looked up
// by name.
constexpr int kDivisionTeams = 20;

// Index of the first of records 1..20 with that name, 0 when none.
int findInDivision(const TGlobal& g, std::string_view name) {
  for (int i = 1; i <= kDivisionTeams; ++i)
    if (g.Teams[i].Name == name) return i;
  return 0;
}

// Goals from tries against draws below range; each goal raises the bar by 15.
int scoreTries(int strength, int tries, int range) {
  int goals = 0;
  for (int t = 0; t < tries; ++t) {
    // With strength 80 and range 140 the first try scores on a draw of 0..80; after one goal the
    // limit is 65. Below zero no try can score. A bonus that makes tries zero or negative leaves
    // the loop unentered.
    int x = strength - 15 * goals;
    if (x >= plat::Random(range)) ++goals;
  }
  return goals;
}

// Hoare's partitioning on the value of the middle record, taken once.
template <class Key>
void sortTable(TGlobal& g, int first, int last, Key key) {
  int i = first, j = last;
  // Kept as a value because the swaps below can move the middle record itself.
  const int pivot = key(g.Teams[(first + last) / 2]);
  do {
    while (key(g.Teams[i]) > pivot) ++i;
    while (key(g.Teams[j]) < pivot) --j;
    if (i <= j) {
      std::swap(g.Teams[i], g.Teams[j]);
      ++i;
      --j;
    }
  } while (i <= j);
  if (first < j) sortTable(g, first, j, key);
  if (i < last) sortTable(g, i, last, key);
}

}  // namespace

std::string SimulateMatch(TGlobal& g, std::string_view home, std::string_view away,
                          int& homeGoals, int& awayGoals) {
  enum Side { None, Home, Away } club = None;
  const bool isCup = g.Cup.CupDay == 1;
  // Teams outside records 1..20 play with record 20's strength.
  auto strengthOf = [&](std::string_view name) {
    int i = findInDivision(g, name);
    return static_cast<int>(g.Teams[i ? i : kDivisionTeams].Strength);
  };

  int h, a;
  if (g.ClubName == home) {
    h = g.TeamStrength;
    club = Home;
    g.HomeAway = 1;
    g.OpponentName = away;
  } else {
    h = strengthOf(home);
  }
  if (g.ClubName == away) {
    a = g.TeamStrength;
    club = Away;
    g.HomeAway = 2;
    g.OpponentName = home;
  } else {
    a = strengthOf(away);
  }

  int tries = 6;
  if (club == Home) {
    tries += g.FormationBonus;
    g.OwnPower = plat::Wrap16(tries);
    g.OpponentPower = g.Run.OpponentBonus;
  } else if (club == Away) {
    tries += g.Run.OpponentBonus;
  }
  int hg = scoreTries(h, tries, 140);

  tries = 5;
  if (club == Away) {
    tries += g.FormationBonus;
    g.OwnPower = plat::Wrap16(tries);
    g.OpponentPower = g.Run.OpponentBonus;
  } else if (club == Home) {
    tries += g.Run.OpponentBonus;
  }
  int ag = scoreTries(a, tries, 200);

  if (club == None) {
    UpdateTeamAfterMatch(g, home, hg, ag);
    UpdateTeamAfterMatch(g, away, ag, hg);
  }
  // Runs after the table update, so a level cup match between two other teams gives both the +3
  // Strength of a draw before the extra goal picks a winner.
  if (isCup && hg == ag) {
    if (plat::Random(2) == 0) ++hg;
    else ++ag;
  }
  homeGoals = hg;
  awayGoals = ag;
  return std::to_string(hg) + " : " + std::to_string(ag);
}

void UpdateTeamAfterMatch(TGlobal& g, std::string_view name, int goalsFor, int goalsAgainst) {
  int i = findInDivision(g, name);
  if (i == 0) return;
  TTeamRecord& t = g.Teams[i];
  const bool league = g.Cup.CupDay == 0;
  if (league) {
    t.Games = g.MatchDay;
    t.GoalDiff = plat::Wrap8(t.GoalDiff + goalsFor - goalsAgainst);
  }
  int points = 0, strength = t.Strength;
  if (goalsFor > goalsAgainst) {
    points = 3;
    strength += 7;
  } else if (goalsFor < goalsAgainst) {
    strength -= 5;
  } else {
    points = 1;
    strength += 3;
  }
  if (league) t.Points = plat::Low8(t.Points + points);
  // The limits cut the step short: a win at 97 gives 100, not 104, and a defeat at 52 gives 50,
  // not 47.
  t.Strength = static_cast<int16_t>(std::clamp(strength, 50, 100));
}

void SortTableByPoints(TGlobal& g, int first, int last) {
  sortTable(g, first, last, [](const TTeamRecord& t) { return static_cast<int>(t.Points); });
}

void SortTableByGoalDiff(TGlobal& g, int first, int last) {
  sortTable(g, first, last, [](const TTeamRecord& t) { return static_cast<int>(t.GoalDiff); });
}

void OrderLeagueTable(TGlobal& g) {
  SortTableByPoints(g, 1, kDivisionTeams);
  int start = 1, i = 1;
  // Each pass sorts one run of equal points. With 60, 55, 55, 50 the runs are 1..1, 2..3 and then
  // one from 4. When i reaches record 20, it joins the last run if its points match; otherwise it
  // stands alone and needs no sort.
  do {
    const int p = g.Teams[i].Points;
    do ++i;
    while (g.Teams[i].Points == p && i != kDivisionTeams);
    if (g.Teams[i].Points == p) SortTableByGoalDiff(g, start, kDivisionTeams);
    else SortTableByGoalDiff(g, start, i - 1);
    start = i;
  } while (i != kDivisionTeams);
}
