#include <gtest/gtest.h>

#include <filesystem>

#include "state/balance.h"
#include "state/global.h"
#include "state/turn.h"
#include "tests/tempdir.h"

namespace {

TFixture Pairing(const char* home, const char* away) {
  TFixture f{};
  f.Home = home;
  f.Away = away;
  return f;
}

// Home and away come from the fixture, whatever any screen shows.
TEST(Turn, TheOpponentAndTheCrowdComeFromTheFixture) {
  struct Case {
    const char* home;
    const char* away;
    const char* opponent;
    bool crowd;
  } cases[] = {
      {"Club", "Rival", "Rival", true},
      {"Rival", "Club", "Rival", false},
      {"Other", "Rival", "Rival", false},  // neither is the club: the away side, no home crowd
  };
  for (const Case& c : cases) {
    TGlobal g;
    g.ClubName = "Club";
    g.OpponentName = "Stale";
    g.MatchDay = 1;
    g.TicketStaff[1] = {1, 250};  // a crowd needs ticket staff
    const TFixture f = Pairing(c.home, c.away);
    TakeOpponent(g, f);
    EXPECT_EQ(g.OpponentName.str(), c.opponent) << c.home << " - " << c.away;
    EXPECT_EQ(DrawMatchCrowd(g, &f) > 0, c.crowd) << c.home << " - " << c.away;
  }
  TGlobal g;
  g.ClubName = "Club";
  g.TicketStaff[1] = {1, 250};
  g.Attendance = 999;
  EXPECT_EQ(DrawMatchCrowd(g, nullptr), 0);  // a day without a fixture has no crowd
  EXPECT_EQ(g.Attendance, 0);
}

// The season's start empties a season folder that is there already (a season
// played again in the same folder) of results, balance and cup files, and
// makes the folder when it is not there.
TEST(Turn, ASeasonStartsInAnEmptiedOrANewFolder) {
  for (bool there : {true, false}) {
    TempDir dir;
    TGlobal g;
    TBilanzen book{g};
    g.RootDir = dir.path();
    g.DatDir = "DAT\\";
    g.Season = 1;
    g.MatchDayList.Lines = {"9,1,0,LEAGUE,0,0,0", "9,2,0,LEAGUE,0,0,0"};
    dir.write("DAT/.keep", "");
    if (there)
      for (const char* name : {"ERGEB.1", "ERGEB.38", "bilanz_e.0", "BILANZ_A.38", "CUP11.DAT", "cup46.sav"})
        dir.write(std::string("DAT/1997/") + name, "old");
    BeginSeason(g, book, false);
    EXPECT_TRUE(std::filesystem::is_directory(dir / "DAT/1997")) << there;
    EXPECT_TRUE(std::filesystem::is_empty(dir / "DAT/1997")) << there;
  }
}

}  // namespace
