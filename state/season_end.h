#pragma once
// The end of a season: final table, relegation and promotion, renumbering,
// quality-class rises, contracts, ageing and career ends, and whether the
// coach keeps the job.
#include <array>
#include <cstdint>
#include <string>

class TGlobal;

enum class TSeasonOutcome : uint8_t {
  None,      // the season has not been judged
  KeptJob,   // top division, 15th or better, eleven or more players under contract
  Promoted,  // lower division, first four, eleven or more players: on into the top division
  Relegated, // top division, 17th to 20th: the coach is fired
  Fired,     // any other end: the coach is fired
};

// What the end of the season found, for the end-of-season screen and the
// next-season step. Not saved.
struct TSeasonEnd {
  int Season = -1;         // the season that ended
  int Division = 0;        // the division it was played in
  int FinalPosition = -1;  // the club's final place, taken before any exchange; -1 absent
  int32_t Cash = 0;
  std::array<std::string, 4> RelegatedClubs;  // in table order
  std::array<std::string, 4> PromotedClubs;   // in the order drawn
  bool ClubRelegated = false;
  bool ClubPromoted = false;
  bool CupWon = false;
  int ClassRises = 0;
  int PlayersUnderContract = -1;  // after the squad's roll-over
  TSeasonOutcome Outcome = TSeasonOutcome::None;
};

// "Results of 1st. Year:" for season 0, "Results of 11th. Year:" for season 10.
std::string SeasonEndTitle(int season);

// The table part of a season's end. In the top division: CupKind := NextCupKind,
// the final position taken, records 17..20 exchanged with four distinct random
// clubs of records 21..40, records 1..40 renumbered, then the class rises (the
// champion twice, places 2..5 once, a cup win once more). In the lower division
// the first four go up: when the club is one of them the divisions are swapped
// (SwapDivisions), otherwise records 1..4 change places with the top division's
// records 37..40; records 1..40 are renumbered. Fills g.SeasonEnd.
void EndSeason(TGlobal& g);

// The lower division's promotion for a club among its first four: the two
// divisions change places (the team numbers staying with their slots), then
// records 17..20 and 21..24 pairwise, and records 1..40 are renumbered;
// Division := 1.
void SwapDivisions(TGlobal& g);

// Contracts that end with the season end, career-enders leave (and start again
// at 18), everyone ages a year, players of 32, 33 and 34 are marked to retire
// after the coming season (30 %, 60 %, always). PlayerCount := the players
// under contract into the next season, counted before the career ends (a
// retiring player under contract still counts); MatchDay := 1.
void RollOverSquad(TGlobal& g);

// The next-season decision from the final position (taken by EndSeason) and the
// players under contract; sets CoachOut unless the coach keeps the job.
TSeasonOutcome JudgeSeason(TGlobal& g);

// Raises one random squad player of that quality class by one class (after a
// reseed from the clock). False when the squad has none of that class.
bool RaiseQualityClass(TGlobal& g, int qualityClass);
// Classes 5, else 3, else 0, else 4; false when none had a candidate.
bool RaiseQualityChain(TGlobal& g);
// True when the cup's first pairing holds a played result the club won (after
// the final, the played final stays there). A result that is not two numbers
// counts as no win.
bool ClubWonCup(const TGlobal& g);
// TeamNumber := i for records 1..40.
void RenumberTeams(TGlobal& g);
