#include <gtest/gtest.h>

#include "state/global.h"
#include "state/turn.h"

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

}  // namespace
