// The end of a season.
#include "state/season_end.h"

#include <utility>

#include "platform/core/random.h"
#include "platform/core/text.h"
#include "state/global.h"

namespace {

// None of these classes is 9, so a rise by one stays within the 0..9 that CheckSavedPart accepts.
constexpr int kChain[4] = {5, 3, 0, 4};

// Whole records move, team numbers included, so the callers here run RenumberTeams afterwards to
// make number and slot agree again.
void exchange(TGlobal& g, int a, int b) { std::swap(g.Teams[a], g.Teams[b]); }

// Records a and b change places; each slot keeps its team number.
void exchangeKeepingNumbers(TGlobal& g, int a, int b) {
  uint8_t na = g.Teams[a].TeamNumber, nb = g.Teams[b].TeamNumber;
  exchange(g, a, b);
  g.Teams[a].TeamNumber = na;
  g.Teams[b].TeamNumber = nb;
}

// A whole number of goals, or -1.
int goals(const std::string& field) {
  // The -1 makes ClubWonCup report no win.
  int32_t v;
  return plat::TryStrToInt(field, v) && v >= 0 ? v : -1;
}

void endTopDivision(TGlobal& g, TSeasonEnd& e) {
  for (int i = 0; i < 4; ++i) e.RelegatedClubs[static_cast<size_t>(i)] = g.Teams[17 + i].Name.str();
  e.ClubRelegated = e.FinalPosition >= 17 && e.FinalPosition <= 20;
  plat::Randomize();
  int picks[4];
  for (int i = 0; i < 4; ++i) {
    bool repeated;
    do {
      // Random(20) gives 0..19, so a pick of 7 means record 28. The picks must differ: a second
      // exchange with the same record would bring the club just relegated straight back into the
      // top twenty.
      picks[i] = plat::Random(20);
      repeated = false;
      for (int j = 0; j < i; ++j) repeated |= picks[j] == picks[i];
    } while (repeated);
    e.PromotedClubs[static_cast<size_t>(i)] = g.Teams[21 + picks[i]].Name.str();
  }
  for (int i = 0; i < 4; ++i) exchange(g, 17 + i, 21 + picks[i]);
  RenumberTeams(g);

  // A champion who also won the cup gets three chains.
  int chains = e.FinalPosition == 1 ? 2 : e.FinalPosition >= 2 && e.FinalPosition <= 5 ? 1 : 0;
  e.CupWon = ClubWonCup(g);
  if (e.CupWon) ++chains;
  // Each chain looks at the squad afresh, so one player can rise repeatedly: a squad's only
  // candidate, of class 3, goes to 4, then 5, then 6 over three chains. Chains without a candidate
  // add nothing to ClassRises.
  for (int i = 0; i < chains; ++i) e.ClassRises += RaiseQualityChain(g);
}

void endLowerDivision(TGlobal& g, TSeasonEnd& e) {
  for (int i = 0; i < 4; ++i) {
    // While the club plays in the lower division, records 1..20 hold that division and 21..40 the
    // top one. The names are read before the exchanges move them.
    e.PromotedClubs[static_cast<size_t>(i)] = g.Teams[1 + i].Name.str();
    e.RelegatedClubs[static_cast<size_t>(i)] = g.Teams[37 + i].Name.str();
  }
  e.ClubPromoted = e.FinalPosition >= 1 && e.FinalPosition <= 4;
  if (e.ClubPromoted) {
    SwapDivisions(g);
  } else {
    for (int i = 0; i < 4; ++i) exchange(g, 1 + i, 37 + i);
    RenumberTeams(g);
  }
}

}  // namespace

std::string SeasonEndTitle(int season) {
  int y = season + 1;
  int suffix = y == 1 ? 256 : y == 2 ? 257 : y == 3 ? 258 : 259;
  return LoadText(76) + " " + std::to_string(y) + LoadText(suffix) + ". " + LoadText(77) + ":";
}

void RenumberTeams(TGlobal& g) {
  for (int i = 1; i <= 40; ++i) g.Teams[i].TeamNumber = static_cast<uint8_t>(i);
}

void EndSeason(TGlobal& g) {
  TSeasonEnd e;
  e.Season = g.Season;
  e.Division = g.Division == 2 ? 2 : 1;
  e.FinalPosition = g.TeamRankByName(g.ClubName.str());
  e.Cash = g.Cash;
  g.CupKind = g.NextCupKind;
  g.NextCupKind = 0;
  if (e.Division == 2) endLowerDivision(g, e);
  else endTopDivision(g, e);
  // This replaces the whole record, so PlayersUnderContract and Outcome start again at -1 and None
  // until RollOverSquad and JudgeSeason fill them.
  g.SeasonEnd = e;
}

void SwapDivisions(TGlobal& g) {
  g.Division = 1;
  for (int i = 1; i <= 20; ++i) exchangeKeepingNumbers(g, i, i + 20);
  // A club that finished 2nd went from record 2 to 22 in the first loop and comes to 18 here,
  // while the old top division's 18th drops to 22.
  for (int i = 17; i <= 20; ++i) exchange(g, i, i + 4);
  RenumberTeams(g);
}

void RollOverSquad(TGlobal& g) {
  // Same day count as ContractEnd: in season 0 this is 38, so a contract ending at 38 runs out and
  // one ending at 39 goes on.
  const int seasonEnd = 38 * static_cast<int>(g.Season) + 38;
  int underContract = 0;
  for (int i = 1; i <= 106; ++i) {
    TPlayerInfo& p = g.Players[i];
    TPlayerStatus& s = g.PlayerStats[i];
    // Counted before the career check: a player under contract who retires
    // now still counts for the next-season decision.
    if (p.InSquad) {
      if (seasonEnd < s.ContractEnd) {
        ++underContract;
      } else {
        s.ContractEnd = 0;
        p.InLineup = 0;
        p.InSquad = 0;
      }
    }
    if (s.CareerEnding == 1) {
      p.InSquad = 0;
      p.InLineup = 0;
      s.CareerEnding = 0;
      s.Age = 18;
    }
    ++s.Age;
    // Tested after the birthday and after the career check above, so a mark set now takes effect
    // only at the next roll-over.
    if ((s.Age == 32 && plat::Random(100) < 30) || (s.Age == 33 && plat::Random(100) < 60) || s.Age == 34)
      s.CareerEnding = 1;
  }
  g.PlayerCount = static_cast<int16_t>(underContract);
  g.CountPositions();
  g.MatchDay = 1;
  g.SeasonEnd.PlayersUnderContract = underContract;
}

TSeasonOutcome JudgeSeason(TGlobal& g) {
  TSeasonEnd& e = g.SeasonEnd;
  // EndSeason has already exchanged records, so its stored position must be used while the season
  // matches. Season may therefore advance only after this call.
  if (e.Season != g.Season) {
    // Not taken by EndSeason: judge the table as it stands.
    e = TSeasonEnd{};
    e.Season = g.Season;
    e.Division = g.Division == 2 ? 2 : 1;
    e.FinalPosition = g.TeamRankByName(g.ClubName.str());
    e.Cash = g.Cash;
  }
  const int p = e.FinalPosition;
  // PlayerCount comes from RollOverSquad, which has to run first.
  const bool squad = g.PlayerCount >= 11;
  if (e.Division == 2) e.Outcome = p >= 1 && p <= 4 && squad ? TSeasonOutcome::Promoted : TSeasonOutcome::Fired;
  else if (p >= 17 && p <= 20) e.Outcome = TSeasonOutcome::Relegated;
  else e.Outcome = p >= 1 && p <= 15 && squad ? TSeasonOutcome::KeptJob : TSeasonOutcome::Fired;
  if (e.Outcome != TSeasonOutcome::KeptJob && e.Outcome != TSeasonOutcome::Promoted) g.CoachOut = 1;
  return e.Outcome;
}

bool RaiseQualityClass(TGlobal& g, int qualityClass) {
  plat::Randomize();
  int count = 0;
  for (int i = 1; i <= 106; ++i)
    if (g.Players[i].InSquad && g.Players[i].QualityClass == qualityClass) ++count;
  if (count == 0) return false;
  // Picks the n-th candidate in record order: with three candidates and a draw of 1, target is 2
  // and the second one met rises.
  int target = plat::Random(count) + 1;
  for (int i = 1; i <= 106; ++i) {
    if (!g.Players[i].InSquad || g.Players[i].QualityClass != qualityClass) continue;
    if (--target == 0) {
      ++g.Players[i].QualityClass;
      return true;
    }
  }
  return false;
}

bool RaiseQualityChain(TGlobal& g) {
  for (int c : kChain)
    if (RaiseQualityClass(g, c)) return true;
  return false;
}

bool ClubWonCup(const TGlobal& g) {
  const TFixture& f = g.Cup.Pairings[1];
  const std::string result = f.Result.str();
  // A score of ten goals or more is stored without the blanks ("10:2").
  const char* sep = result.find(" : ") != std::string::npos ? " : " : ":";
  int home = goals(CommaField(result, 1, sep));
  int away = goals(CommaField(result, 2, sep));
  if (home < 0 || away < 0) return false;
  return (f.Home == g.ClubName.str() && home > away) || (f.Away == g.ClubName.str() && away > home);
}
