/*
 * Checks how money moves through the game state: ticket income, weekly costs, and the stadium
 * check that decides which staff stay hired. One booking touches several places at once, namely
 * the cash, a category total and a text line in the book's Earnings or Costs, so the tests compare
 * these together. The staff check works on the hire flags alone and books nothing here; the weekly
 * costs then pay whoever is still flagged. The fixture gives a squad of 18 players, which puts
 * 18000 of team expenses into each weekly booking.
 */
#include <gtest/gtest.h>

#include <vector>

#include "state/balance.h"
#include "state/bookings.h"
#include "state/global.h"

namespace {

class BookingsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    g.Cash = 100000;
    // Eighteen squad players worth 1000 each make the 18000 that the cost tests expect.
    for (int i = 1; i <= 18; ++i) {
      g.Players[i].InSquad = 1;
      g.PlayerStats[i].Value = 1000;
    }
    g.PlayerStats[30].Value = 99999;  // not in the squad: never paid
  }
  // g has to be declared before book: members are built in this order, and the book takes g and
  // clears its totals while being constructed.
  TGlobal g;
  TBilanzen book{g};
};

TEST_F(BookingsTest, SeatClassesBookTheirOwnTotalsRevenuesAndLines) {
  // The revenue index does not follow the seat class: reduced seats are class 3 but use entry 1,
  // while family seats are class 0 and use entry 2. The amount is 1000 plus the class, so a
  // booking under the wrong class shows in its number.
  struct Case {
    int seatClass;
    int category;
    int revenue;
    const char* line;
  } cases[] = {
      {SeatFamily, CatFamilySection, 2, "   Family Section,1000"},
      {SeatPremier, CatPremierClass, 3, "   Premier Class,1001"},
      {SeatExecutive, CatExecutiveSeats, 4, "   Executive Seats,1002"},
      {SeatReduced, CatReducedSeats, 1, "   Reduced Seats,1003"},
  };
  int32_t cash = g.Cash;
  for (const Case& c : cases) {
    int32_t amount = 1000 + c.seatClass;
    BookTicketIncome(g, book, amount, c.seatClass);
    cash += amount;
    EXPECT_EQ(g.Cash, cash) << c.seatClass;
    EXPECT_EQ(g.CategoryTotals[c.category], amount) << c.seatClass;
    EXPECT_EQ(g.TicketRevenue[c.revenue], amount) << c.seatClass;
    EXPECT_EQ(book.Earnings.Lines.back(), c.line);
  }
  // The revenue entry holds the last booking, the total the sum.
  BookTicketIncome(g, book, 12500, SeatReduced);
  // The entry was 1003 and is replaced by 12500, while the category total grows to 1003 + 12500 =
  // 13503.
  EXPECT_EQ(g.TicketRevenue[1], 12500);
  EXPECT_EQ(g.CategoryTotals[CatReducedSeats], 13503);
  EXPECT_EQ(book.Earnings.Lines.back(), "   Reduced Seats,12500");

  // -1 and 4 lie just outside the classes 0 to 3. They are ignored without an error: the list
  // stays at the four bookings of the table plus the one of 12500, and the cash does not move.
  for (int bad : {-1, 4}) BookTicketIncome(g, book, 777, bad);
  EXPECT_EQ(book.Earnings.Count(), 5);
  EXPECT_EQ(g.Cash, cash + 12500);
}

TEST_F(BookingsTest, AwayDayPaysOnlyThePlayers) {
  // 2 marks an away day. The hired stand keeper's wage of 5000 is then left out altogether, with
  // no line of 0 for it, and the cash falls only by the players' 18000 to 82000.
  g.HomeAway = 2;
  g.FriesStaff[1] = {1, 5000};
  BookWeeklyCosts(g, book);
  EXPECT_EQ(book.Costs.Lines, std::vector<std::string>{"Team Expenses,18000"});
  EXPECT_EQ(g.CategoryTotals[CatTeamCosts], 18000);
  EXPECT_EQ(g.CategoryTotals[CatPersonnel], 0);
  EXPECT_EQ(g.Cash, 82000);
  EXPECT_TRUE(book.Earnings.Lines.empty());
}

// On a home day the five staff lines come in a fixed order before the team line, and a group
// nobody works in still gets its line with 0. Code that reads Costs by position depends on this.
TEST_F(BookingsTest, HomeDayWritesFiveStaffLinesEvenWhenNobodyIsHired) {
  g.HomeAway = 1;
  BookWeeklyCosts(g, book);
  EXPECT_EQ(book.Costs.Lines,
            (std::vector<std::string>{"Fish and Chips,0", "Ticket Girls,0", "Fan Shop,0", "Cheerleader,0",
                                      "Assistant Coach,0", "Team Expenses,18000"}));
}

TEST_F(BookingsTest, HomeDayPaysHiredSlotsGroupAndCoach) {
  g.HomeAway = 1;
  // Staff slots hold the hired flag and then the wage; the cheerleaders and the coach have the
  // choice in front of both. Slots of one kind are summed into one line, here 1000 + 2000 = 3000
  // for Fish and Chips.
  g.FriesStaff[1] = {1, 1000};
  g.FriesStaff[2] = {0, 7000};  // not hired: its wage stays unpaid
  g.FriesStaff[3] = {1, 2000};
  g.TicketStaff[2] = {1, 1500};
  g.FanShopStaff[1] = {1, 800};
  g.Cheerleaders = {2, 1, 4000};
  g.AssistantCoach = {3, 1, 6000};
  BookWeeklyCosts(g, book);
  EXPECT_EQ(book.Costs.Lines,
            (std::vector<std::string>{"Fish and Chips,3000", "Ticket Girls,1500", "Fan Shop,800",
                                      "Cheerleader,4000", "Assistant Coach,6000", "Team Expenses,18000"}));
  // 3000 + 1500 + 800 + 4000 + 6000 = 15300; the players' 18000 goes to the team costs category
  // instead.
  EXPECT_EQ(g.CategoryTotals[CatPersonnel], 15300);
  EXPECT_EQ(g.Cash, 100000 - 15300 - 18000);
}

// Payment needs both the flag and a choice other than 0. With choice 0 the line is still written,
// so the later lines keep their positions.
TEST_F(BookingsTest, AHiredFlagWithoutAChoiceIsNotPaid) {
  g.HomeAway = 1;
  g.Cheerleaders = {0, 1, 4000};
  g.AssistantCoach = {0, 1, 6000};
  BookWeeklyCosts(g, book);
  EXPECT_EQ(book.Costs[3], "Cheerleader,0");
  EXPECT_EQ(book.Costs[4], "Assistant Coach,0");
}

// Which slots stay hired at each sum of stadium levels (4..12).
TEST_F(BookingsTest, StaffCheckByStadiumRating) {
  // The ratings equal ten times the average level, rounded down: levels 2, 2, 1, 2 give 70 / 4 =
  // 17. The rows sit on both sides of each gate. The second fries and fan shop slots open between
  // 15 and 17, their third slots and the second ticket slot between 20 and 22, and the third
  // ticket slot between 25 and 27.
  struct Case {
    int levels[4];
    int rating;
    bool fries2, fries3, ticket2, ticket3;
  } cases[] = {
      {{1, 1, 1, 1}, 10, false, false, false, false},
      {{2, 1, 1, 2}, 15, false, false, false, false},
      {{2, 2, 1, 2}, 17, true, false, false, false},
      {{2, 2, 2, 2}, 20, true, false, false, false},
      {{3, 2, 2, 2}, 22, true, true, true, false},
      {{3, 3, 2, 2}, 25, true, true, true, false},
      {{3, 3, 3, 2}, 27, true, true, true, true},
      {{3, 3, 3, 3}, 30, true, true, true, true},
  };
  for (const Case& c : cases) {
    for (int k = 1; k <= 4; ++k) g.StadiumLevel[k] = static_cast<uint8_t>(c.levels[k - 1]);
    // All slots are hired again for each row, because the check clears flags and a slot lost in
    // one row would otherwise stay lost in the next.
    for (int s = 1; s <= 3; ++s) {
      g.FriesStaff[s] = {1, 100 * s};
      g.FanShopStaff[s] = {1, 100 * s};
      g.TicketStaff[s] = {1, 100 * s};
    }
    EXPECT_EQ(StadiumRating(g), c.rating);
    CheckStaffByStadium(g);
    // The first slot of each kind stays hired even at the lowest rating of 10.
    EXPECT_EQ(g.FriesStaff[1].Hired, 1);
    EXPECT_EQ(g.FanShopStaff[1].Hired, 1);
    EXPECT_EQ(g.TicketStaff[1].Hired, 1);
    EXPECT_EQ(g.FriesStaff[2].Hired, c.fries2) << c.rating;
    EXPECT_EQ(g.FanShopStaff[2].Hired, c.fries2) << c.rating;
    EXPECT_EQ(g.FriesStaff[3].Hired, c.fries3) << c.rating;
    EXPECT_EQ(g.FanShopStaff[3].Hired, c.fries3) << c.rating;
    EXPECT_EQ(g.TicketStaff[2].Hired, c.ticket2) << c.rating;
    EXPECT_EQ(g.TicketStaff[3].Hired, c.ticket3) << c.rating;
    EXPECT_EQ(g.FriesStaff[3].Wage, 300);  // wages stay
    // The gate table agrees with the check.
    EXPECT_EQ(c.rating >= StaffSlotMinRating(StaffKind::Fries, 2), c.fries2);
    EXPECT_EQ(c.rating >= StaffSlotMinRating(StaffKind::Ticket, 3), c.ticket3);
  }
}

TEST_F(BookingsTest, CheerleaderGroupsNeedTheirStands) {
  // A group stays only while stadium level 3 is at least its number: group 2 stays with stands at
  // 2 and goes with stands at 1.
  struct Case {
    int stands, group;
    bool stays;
  } cases[] = {{1, 1, true}, {1, 2, false}, {2, 2, true}, {2, 3, false}, {3, 3, true}, {1, 3, false}};
  for (const Case& c : cases) {
    g.StadiumLevel[3] = static_cast<uint8_t>(c.stands);
    g.Cheerleaders = {static_cast<int16_t>(c.group), 1, 2500};
    CheckStaffByStadium(g);
    // A group that goes loses both its choice and its flag, but its wage is kept.
    EXPECT_EQ(g.Cheerleaders.Choice, c.stays ? c.group : 0) << c.stands << "/" << c.group;
    EXPECT_EQ(g.Cheerleaders.Hired, c.stays ? 1 : 0);
    EXPECT_EQ(g.Cheerleaders.Wage, 2500);
  }
}

}  // namespace
