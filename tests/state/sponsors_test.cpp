/*
 * Fills a few board sponsor records, runs ExpireBoardContracts for match day 12 and checks which
 * were wiped. A record is cleared when its offer was accepted and its end day equals today.
 */
#include <gtest/gtest.h>

#include "state/global.h"
#include "state/sponsors.h"

namespace {

TEST(BoardContracts, OnlyRunningContractsEndingTodayAreCleared) {
  TGlobal g;
  g.MatchDay = 12;
  struct Row {
    int amount, accepted, declined, end;
    bool cleared;
  } rows[] = {
      {50000, 1, 0, 12, true},    // ends today
      {40000, 1, 1, 13, false},   // ends later
      {30000, 0, 1, 12, false},   // an offer not taken
      {20000, 1, 0, 11, false},   // ended on an earlier day is not ours to touch
  };
  for (int i = 0; i < 4; ++i) {
    // The records count from 1 and the rows from 0.
    TSponsorOffer& s = g.BoardSponsors[i + 1];
    s.Amount = rows[i].amount;
    s.Accepted = rows[i].accepted;
    s.DeclinedToday = rows[i].declined;
    s.EndMatchDay = rows[i].end;
  }
  // A record far beyond the four rows, to show that the sweep reaches further than the first few
  // boards.
  g.BoardSponsors[11].Accepted = 1;
  g.BoardSponsors[11].EndMatchDay = 12;
  ExpireBoardContracts(g);
  for (int i = 0; i < 4; ++i) {
    const TSponsorOffer& s = g.BoardSponsors[i + 1];
    if (rows[i].cleared) {
      EXPECT_EQ(s.Amount, 0) << i;
      EXPECT_EQ(s.Accepted, 0) << i;
      EXPECT_EQ(s.DeclinedToday, 0) << i;
      EXPECT_EQ(s.EndMatchDay, 0) << i;
    } else {
      EXPECT_EQ(s.Amount, rows[i].amount) << i;
      EXPECT_EQ(s.EndMatchDay, rows[i].end) << i;
    }
  }
  EXPECT_EQ(g.BoardSponsors[11].Accepted, 0);
}

}  // namespace
