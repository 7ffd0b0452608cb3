#pragma once
// The other matches of a date and the league table of the club's division.
#include <cstdint>
#include <string>
#include <string_view>

class TGlobal;

// Goals of one match from the two teams' strengths: 6 tries at home against
// Random(140), 5 away against Random(200), each goal 15 points harder. The
// club's side plays with TeamStrength and FormationBonus more tries, the
// opponent with Run.OpponentBonus more. A match without the club updates both
// table records; a cup match never ends level. Returns "g : k".
std::string SimulateMatch(TGlobal& g, std::string_view home, std::string_view away,
                          int& homeGoals, int& awayGoals);

// The table and strength update of one team of records 1..20 (others are left
// alone): a league match sets Games, GoalDiff and Points; every match moves
// Strength +7 / +3 / -5, kept within 50..100.
void UpdateTeamAfterMatch(TGlobal& g, std::string_view name, int goalsFor, int goalsAgainst);

// In-place quicksorts of Teams[first..last] (within 1..20), largest first,
// whole records moved; equal records end up as the partitioning leaves them.
void SortTableByPoints(TGlobal& g, int first, int last);
void SortTableByGoalDiff(TGlobal& g, int first, int last);

// Records 1..20 by points, each run of equal points by goal difference.
void OrderLeagueTable(TGlobal& g);
