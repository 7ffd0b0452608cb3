// A match day's ten league fixtures and the results file ERGEB.<n>.
#include <cstring>

#include "platform/core/files.h"
#include "state/calendar.h"
#include "state/global.h"

namespace {

constexpr const char* kUnplayed = "  :  ";

std::string resultsName(int n) { return "ERGEB." + std::to_string(n); }

}  // namespace

Arr<TFixture, 1, 10> TGlobal::MatchDayFixtures(int n) {
  // A copy of the day's records, so the bytes behind each name stay as they were.
  Arr<TFixture, 1, 10> day = Fixtures;
  std::string fixtures = DatPath("SPIELT" + std::to_string(n) + ".DAT");
  std::array<TFixturePair, 10> pairs = ParseFixtureFile(fixtures, DataFileLines(fixtures));
  for (int i = 1; i <= 10; ++i) {
    // A number no team has gives an empty name, never the previous one.
    std::string home, away;
    TeamNameByNumber(pairs[static_cast<size_t>(i - 1)].Home, home);
    TeamNameByNumber(pairs[static_cast<size_t>(i - 1)].Away, away);
    day[i].Home = home;
    day[i].Away = away;
    day[i].Result = kUnplayed;
  }
  if (n < MatchDay || (n == MatchDay && Cup.CupDay != 0)) {
    plat::TRecordFile f;
    if (f.Reset(YearPath(resultsName(n)))) {
      for (int i = 1; i <= 10; ++i) {
        PStr<5> r;
        if (!f.Read(&r, sizeof r)) break;  // the records not read stay unplayed
        day[i].Result = r.str();      // a length above 5 counts as 5
      }
    }
  }
  if (ReplacedTeamName.empty()) return day;
  for (TFixture& f : day) {
    if (f.Home == ReplacedTeamName) f.Home = ClubName;
    if (f.Away == ReplacedTeamName) f.Away = ClubName;
  }
  return day;
}

void TGlobal::LoadMatchDayFixtures(int n) { Fixtures = MatchDayFixtures(n); }

bool TGlobal::WriteResultsFile(int n) const {
  char bytes[60] = {};
  for (int i = 1; i <= 10; ++i) {
    std::string r = Fixtures[i].Result.str();
    bytes[6 * (i - 1)] = static_cast<char>(r.size());
    std::memcpy(bytes + 6 * (i - 1) + 1, r.data(), r.size());
  }
  return plat::WriteWholeRecord(YearPath(resultsName(n)), bytes, sizeof bytes);
}
