#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/core/files.h"
#include "platform/core/random.h"
#include "state/balance.h"
#include "state/cup.h"
#include "state/global.h"
#include "state/matchday.h"
#include "tests/tempdir.h"

namespace {

std::vector<std::string> lines(const TempDir& dir, const std::string& rel) {
  return plat::ReadLines(dir / rel);
}

// Match day 5 of "Club 2" (second, 40 points) against "Club 5" (fifth): a
// squad of 18 of class 3 earning 1,000 each, a studio, cheerleader group 3,
// one fan-shop slot, a VIP lounge of level 2 and a won bet of 1,000 at 20 : 30.
class FinishTest : public ::testing::Test {
 protected:
  void SetUp() override {
    plat::SetClock(&clock);
    g.RootDir = dir.path();
    g.DatDir = "DAT\\";
    g.YearDir = "1996\\";
    dir.write("DAT/1996/.keep", "");
    g.MatchDay = 5;
    g.MaxEvents = 20;  // no scripts in the folder: no event can happen
    g.ClubName = "Club 2";
    g.OpponentName = "Club 5";
    for (int i = 1; i <= 20; ++i) {
      g.Teams[i].Name = "Club " + std::to_string(i);
      g.Teams[i].Points = static_cast<uint8_t>(60 - 10 * (i > 1) - i);  // 59, 48, 47, ...
    }
    for (int i = 1; i <= 10; ++i) g.Fixtures[i].Result = std::to_string(i % 4) + " : 1";
    for (int i = 1; i <= 18; ++i) {
      g.Players[i].InSquad = 1;
      g.Players[i].QualityClass = 3;
      g.PlayerStats[i].Value = 1000;
    }
    g.Cash = 1000000;
    g.HomeAway = 1;
    g.LastResult = 1;
    g.StudioBuilt = 1;
    g.StadiumLevel[1] = 1;
    g.StadiumLevel[2] = 1;
    g.StadiumLevel[3] = 3;  // stands for group 3
    g.StadiumLevel[4] = 1;  // rating 15
    g.Cheerleaders = {3, 1, 4000};
    g.FanShopStaff[1] = {1, 3000};
    g.VipLevel = 2;
    g.Attendance = 20000;
    g.FoodCustomers = 3000;
    g.SeasonTicketBuyers = 2400;
    for (int a = 1; a <= 10; ++a) {
      g.FanArticles[a] = {static_cast<uint8_t>(a), 1000, 20, 9};
      g.FoodItems[a] = {static_cast<uint8_t>(a), 1000, 4, 9};
    }
    g.BetPlaced = 1;
    g.Stake = 1000;
    g.QuoteHome = 20;
    g.QuoteAway = 30;
    hooks.RefreshStatus = [this] { ++refreshed; };
    hooks.ReportError = [this](const std::string& e) { errors.push_back(e); };
  }
  void TearDown() override { plat::SetClock(nullptr); }

  // Premier draws (non-zero) among the 1,000 after the shop's and stand's draws.
  int premierDraws(int salesDraws) {
    plat::SetRandSeed(static_cast<uint32_t>(clock.Milliseconds()));
    for (int i = 0; i < salesDraws; ++i) plat::Random(10);
    int premier = 0;
    for (int i = 0; i < 1000; ++i) premier += plat::Random(2) != 0;
    return premier;
  }

  TempDir dir;
  plat::TVirtualClock clock{4242};
  TGlobal g;
  TBilanzen book{g};
  TFrameHooks hooks;
  int refreshed = 0;
  std::vector<std::string> errors;
};

TEST_F(FinishTest, HomeLeagueDay) {
  book.Costs.Add("Stake,1000");  // booked between the matches
  g.Fixtures[3].Result = "10 : 2";
  // Fan shop: ((20000 x 10) div 10 - (9000 - 3000)) div 2 = 7000, then
  // (7000 div 100) x (54 div 2 + 80) = 7490 sales of 20; the stand 3000 of 4.
  const int premier = premierDraws(7490 + 3000);
  const int executive = 1000 - premier;
  // Tickets: 20000 - 100 VIP - 2500 reduced - 2400 season = 15000; rating 15:
  // Family 7500, the others 3750 - 500 = 3250 plus their draws.
  ASSERT_TRUE(FinishMatchDay(g, book, hooks));
  std::vector<std::string> earnings = {
      "Radio and TV,380000",  // 50,000 + 400,000 - 10,000 x (2 + 5)
      "Fan Shop,149800",
      "Fish and Chips,12000",
      "VIP LOUNGE,70000",
      "Tickets:",
      "   Reduced Seats,12500",
      "   Family Section,75000",
      "   Premier Class," + std::to_string((3250 + premier) * 18),
      "   Executive Seats," + std::to_string((3250 + executive) * 25),
      "Betting,2500",
  };
  std::vector<std::string> costs = {
      "Stake,1000",       "VIP LOUNGE,30000", "Fish and Chips,0",     "Ticket Girls,0",
      "Fan Shop,3000",    "Cheerleader,4000", "Assistant Coach,0",    "Team Expenses,18000",
  };
  EXPECT_EQ(lines(dir, "DAT/1996/BILANZ_E.5"), earnings);
  EXPECT_EQ(lines(dir, "DAT/1996/BILANZ_A.5"), costs);
  EXPECT_TRUE(book.Earnings.Lines.empty());
  EXPECT_TRUE(book.Costs.Lines.empty());

  int32_t income = 380000 + 149800 + 12000 + 70000 + 12500 + 75000 + (3250 + premier) * 18 +
                   (3250 + executive) * 25 + 2500;
  EXPECT_EQ(g.Cash, 1000000 + income - 30000 - 7000 - 18000);  // the stake was paid before
  EXPECT_EQ(g.MediaEarnings, 380000);
  EXPECT_EQ(g.CategoryTotals[CatMedia], 380000);
  EXPECT_EQ(g.CategoryTotals[CatFanShop], 149800);
  EXPECT_EQ(g.CategoryTotals[CatFood], 12000);
  EXPECT_EQ(g.CategoryTotals[CatVip], 70000);
  EXPECT_EQ(g.CategoryTotals[CatBitsAndPieces], 30000);
  EXPECT_EQ(g.CategoryTotals[CatReducedSeats], 12500);
  EXPECT_EQ(g.CategoryTotals[CatFamilySection], 75000);
  EXPECT_EQ(g.CategoryTotals[CatPersonnel], 7000);
  EXPECT_EQ(g.CategoryTotals[CatTeamCosts], 18000);
  EXPECT_EQ(g.CategoryTotals[CatBetting], 2500);
  EXPECT_EQ(g.SpectatorsByClass[1], 7500);
  EXPECT_EQ(g.SpectatorsByClass[2], 3250 + premier);
  EXPECT_EQ(g.SpectatorsByClass[3], 3250 + executive);
  EXPECT_EQ(g.Attendance, 3250);
  EXPECT_EQ(g.VipGuests, 100);
  int sold = 0;
  for (const TArticle& a : g.FanArticles) {
    sold += a.Sold;
    EXPECT_EQ(a.Stock + a.Sold, 1000);
  }
  EXPECT_EQ(sold, 7490);

  // The results file: ten records of six bytes, the length byte first.
  std::string ergeb = dir.read("DAT/1996/ERGEB.5");
  ASSERT_EQ(ergeb.size(), 60u);
  EXPECT_EQ(ergeb.substr(0, 6), std::string("\x05") + "1 : 1");
  EXPECT_EQ(ergeb.substr(12, 6), std::string("\x05") + "10 : ");

  // The table was sorted; the club is second: mood 2, no dismissal points.
  EXPECT_EQ(g.TeamRankByName("Club 2"), 2);
  EXPECT_EQ(g.CoachMood, 2);
  EXPECT_EQ(g.DismissalPoints, 0);
  EXPECT_EQ(g.BetPlaced, 0);
  EXPECT_EQ(g.QuoteHome, 0);
  EXPECT_EQ(g.Stake, 1000);
  EXPECT_EQ(g.FreeUnits, 10);
  EXPECT_EQ(g.EffectCondition, -4);
  EXPECT_EQ(g.EffectTechnique, -4);
  EXPECT_EQ(g.EffectMotivation, 0);
  EXPECT_EQ(refreshed, 1);
  EXPECT_TRUE(errors.empty());
}

TEST_F(FinishTest, AwayLeagueDay) {
  g.HomeAway = 2;
  g.LastResult = 0;  // a draw pays no bet
  g.MediaEarnings = 777;
  book.Earnings.Add("Transfer,5000");
  g.Teams[2].Points = 70;  // leads after the sort
  ASSERT_TRUE(FinishMatchDay(g, book, hooks));
  EXPECT_EQ(lines(dir, "DAT/1996/BILANZ_E.5"), std::vector<std::string>{"Transfer,5000"});
  EXPECT_EQ(lines(dir, "DAT/1996/BILANZ_A.5"), std::vector<std::string>{"Team Expenses,18000"});
  EXPECT_EQ(g.Cash, 1000000 - 18000);
  EXPECT_EQ(g.MediaEarnings, 777);
  EXPECT_EQ(g.Attendance, 20000);
  EXPECT_EQ(g.TeamRankByName("Club 2"), 1);
  EXPECT_EQ(g.CoachMood, 1);
  EXPECT_EQ(g.BetPlaced, 0);
  EXPECT_TRUE(plat::FileExists(dir / "DAT/1996/ERGEB.5"));
}

TEST_F(FinishTest, TheDaysEventBooksBeforeTheDaysLinesAndItsSalesCountersAreReset) {
  g.HomeAway = 2;
  g.MaxEvents = 1;
  dir.write("DAT/EVERUN1.DAT", "1\r\n4\r\n3\r\n7\r\ndm\r\n500\r\nStorage Damage\r\n");
  dir.write("DAT/EVENT1.DAT", "Flooded.\r\n");
  uint32_t seed = 0;
  for (;; ++seed) {  // the first draw below 100 must be 20 or less
    plat::SetRandSeed(seed);
    if (plat::Random(100) <= 20) break;
  }
  plat::SetRandSeed(seed);
  book.Costs.Add("Stake,1000");
  ASSERT_TRUE(FinishMatchDay(g, book, hooks));
  EXPECT_EQ(lines(dir, "DAT/1996/BILANZ_A.5"),
            (std::vector<std::string>{"Stake,1000", "Storage Damage,500", "Team Expenses,18000"}));
  EXPECT_EQ(g.FanArticles[3].Stock, 7);
  EXPECT_EQ(g.FanArticles[3].Sold, 0);
  EXPECT_EQ(dir.read("DAT/1996/EVENTS.DAT"), "--5. Match Day--\r\nFlooded.\r\n\r\n");
}

TEST_F(FinishTest, CupDateWritesOnlyTheCupRound) {
  g.Cup.CupDay = 1;
  g.Cup.Kind = 1;
  g.Cup.RoundCode = 128 + 4;
  g.Cup.PairCount = 1;
  g.Cup.Pairings[1] = {};
  g.Cup.Pairings[1].Home = "Club 2";
  g.Cup.Pairings[1].Away = "Club 9";
  g.Cup.Pairings[1].Result = "3 : 1";
  book.Costs.Add("Stake,1000");
  g.Teams[2].Points = 0;  // unsorted on a cup date: still record 2
  g.Cash = -2000001;
  ASSERT_TRUE(FinishMatchDay(g, book, hooks));
  TCupRecord saved{};
  ASSERT_TRUE(ReadCupFile(dir / "DAT/1996/CUP14.SAV", saved));
  EXPECT_EQ(saved.Pairings[1].Result.str(), "3 : 1");
  EXPECT_FALSE(plat::FileExists(dir / "DAT/1996/ERGEB.5"));
  EXPECT_FALSE(plat::FileExists(dir / "DAT/1996/BILANZ_E.5"));
  EXPECT_EQ(book.Costs.Lines, std::vector<std::string>{"Stake,1000"});  // kept for the next league day
  EXPECT_EQ(g.Cash, -2000001);
  EXPECT_EQ(g.TeamRankByName("Club 2"), 2);
  EXPECT_EQ(g.DismissalPoints, 4);
  EXPECT_EQ(g.BetPlaced, 0);
  EXPECT_EQ(g.FreeUnits, 10);
}

TEST_F(FinishTest, FailedWritesAreReportedAndKeepTheLists) {
  g.YearDir = "2001\\";  // no such folder
  g.HomeAway = 2;
  book.Earnings.Add("Transfer,5000");
  EXPECT_FALSE(FinishMatchDay(g, book, hooks));
  EXPECT_EQ(errors.size(), 3u);
  EXPECT_EQ(book.Earnings.Lines, (std::vector<std::string>{"Transfer,5000", "Betting,2500"}));
  EXPECT_EQ(book.Costs.Lines, std::vector<std::string>{"Team Expenses,18000"});
  EXPECT_EQ(refreshed, 1);  // the day still closes

  g.Cup.CupDay = 1;
  g.Cup.Kind = 2;
  g.Cup.RoundCode = 1;
  errors.clear();
  EXPECT_FALSE(FinishMatchDay(g, book, hooks));
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("CUP21.SAV"), std::string::npos);
}

TEST_F(FinishTest, RadioAndTvByCheerleaderGroup) {
  struct Case {
    int group, r, o;
    int32_t money;
  } cases[] = {
      {0, 1, 2, 0},       {1, 5, 9, 10000},   {1, 9, 3, 60000},   {2, 1, 4, 400000},
      {2, 4, 1, 400000},  {2, 3, 5, 50000},   {3, 1, 20, 240000}, {3, 7, 8, 50000},
      {3, 6, 12, 270000},
  };
  for (const Case& c : cases) {
    g.Cash = 0;
    g.Cheerleaders.Choice = static_cast<int16_t>(c.group);
    book.Earnings.Clear();
    BookMediaIncome(g, book, c.r, c.o);
    EXPECT_EQ(g.Cash, c.money) << c.group << " " << c.r << " " << c.o;
    EXPECT_EQ(g.MediaEarnings, c.money);
    EXPECT_EQ(book.Earnings.Lines, std::vector<std::string>{"Radio and TV," + std::to_string(c.money)});
  }
  g.StudioBuilt = 0;
  book.Earnings.Clear();
  BookMediaIncome(g, book, 1, 2);
  EXPECT_TRUE(book.Earnings.Lines.empty());
  EXPECT_EQ(g.MediaEarnings, 270000);
}

TEST_F(FinishTest, FanShopNeedsStaffAndFollowsTheResult) {
  g.FanShopStaff[1].Hired = 0;
  BookFanShopSales(g, book, 2);
  EXPECT_TRUE(book.Earnings.Lines.empty());

  g.FanShopStaff[1].Hired = 1;
  struct Case {
    int result, position;
    int32_t draws;
  } cases[] = {
      {1, 2, 70 * 107},   // y 7000
      {0, 2, 63 * 107},   // 7000 x 9 div 10
      {-1, 2, 56 * 107},  // 7000 x 8 div 10
      {1, 20, 30 * 107},  // f 6: (12000 - 6000) div 2 = 3000
      {1, 8, 50 * 107},   // f 8: (16000 - 6000) div 2
  };
  for (const Case& c : cases) {
    for (TArticle& a : g.FanArticles) a.Stock = 1000, a.Sold = 0;
    g.LastResult = static_cast<int16_t>(c.result);
    g.Cash = 0;
    BookFanShopSales(g, book, c.position);
    EXPECT_EQ(g.Cash, c.draws * 20) << c.result << " " << c.position;
  }
  // Too small a crowd sells nothing and still writes the line.
  g.Attendance = 100;
  g.Cash = 0;
  book.Earnings.Clear();
  BookFanShopSales(g, book, 2);
  EXPECT_EQ(book.Earnings.Lines, std::vector<std::string>{"Fan Shop,0"});
  // Empty articles lose their draws; stock never goes below 0.
  g.Attendance = 20000;
  for (TArticle& a : g.FanArticles) a.Stock = 2;
  BookFanShopSales(g, book, 2);
  for (const TArticle& a : g.FanArticles) EXPECT_EQ(a.Stock, 0);
}

TEST_F(FinishTest, ASmallCrowdBooksNoNegativeSeats) {
  for (uint32_t ms = 1; ms <= 40; ++ms) {
    clock.Set(ms);
    g.Attendance = 100 + 2500 + 2400 + 3;  // 3 left for the classes
    book.Earnings.Clear();
    plat::Randomize();
    BookTickets(g, book);
    ASSERT_GE(book.Earnings.Count(), 2);
    EXPECT_EQ(book.Earnings[0], "Tickets:");
    EXPECT_EQ(book.Earnings[1], "   Reduced Seats,12500");
    for (const std::string& l : book.Earnings.Lines) {
      int32_t amount = 0;
      if (BalanceAmount(l, amount)) {
        EXPECT_GT(amount, 0) << l;
      }
    }
    for (int c = 1; c <= 3; ++c) EXPECT_GE(g.SpectatorsByClass[c], 0);
  }
  // Nothing left: only the reduced seats.
  g.Attendance = 2500 + 2400;
  book.Earnings.Clear();
  BookTickets(g, book);
  EXPECT_EQ(book.Earnings.Lines, (std::vector<std::string>{"Tickets:", "   Reduced Seats,12500"}));
}

TEST_F(FinishTest, SeatBranchesByStadiumRating) {
  struct Case {
    int levels[4];
    const char* half;  // the class filled from half the crowd
  } cases[] = {
      {{1, 1, 1, 1}, "   Family Section,50000"},     // 10
      {{2, 2, 2, 1}, "   Family Section,50000"},     // 17
      {{2, 2, 2, 2}, "   Premier Class,90000"},      // 20
      {{3, 2, 2, 2}, "   Premier Class,90000"},      // 22
      {{3, 3, 2, 2}, "   Executive Seats,125000"},   // 25
      {{3, 3, 3, 3}, "   Executive Seats,125000"},   // 30
  };
  for (const Case& c : cases) {
    for (int k = 1; k <= 4; ++k) g.StadiumLevel[k] = static_cast<uint8_t>(c.levels[k - 1]);
    g.Attendance = 2500 + 2400 + 10000;
    book.Earnings.Clear();
    BookTickets(g, book);
    ASSERT_EQ(book.Earnings.Count(), 5);
    EXPECT_EQ(book.Earnings[2], c.half);
  }
}

TEST_F(FinishTest, BetPayout) {
  struct Case {
    int placed, result, home, away;
    int32_t stake;
    int32_t paid;
  } cases[] = {
      {1, 1, 20, 30, 1000, 2500}, {1, 0, 20, 30, 1000, 0}, {1, -1, 20, 30, 1000, 0},
      {0, 1, 20, 30, 1000, 0},    {1, 1, 0, 30, 1000, 0},  {1, 1, 30, 20, 1001, 1668},
  };
  for (const Case& c : cases) {
    g.Cash = 0;
    book.Earnings.Clear();
    g.BetPlaced = static_cast<uint8_t>(c.placed);
    g.LastResult = static_cast<int16_t>(c.result);
    g.QuoteHome = static_cast<int16_t>(c.home);
    g.QuoteAway = static_cast<int16_t>(c.away);
    g.Stake = c.stake;
    PayBet(g, book);
    EXPECT_EQ(g.Cash, c.paid);
    EXPECT_EQ(book.Earnings.Count(), c.paid ? 1 : 0);
    if (c.paid) {
      EXPECT_EQ(book.Earnings[0], "Betting," + std::to_string(c.paid));
    }
  }
}

// The seat classes from fixed seeds, worked out by hand: after the reduced
// seats (2,500) and the season tickets (2,400), half the crowd fills the class
// of the stadium's rating; A := A div 2 - 500 and 1,000 draws of Random(2)
// split the rest between the other two (non-zero to the first named).
TEST_F(FinishTest, SeatClassesTrace) {
  struct Row {
    uint32_t seed;
    int levels[4];
    int32_t attendance;
    std::vector<std::string> lines;  // after "Tickets:" and the reduced seats
    int family, premier, executive, left;
  } rows[] = {
      // Rating 10: 15,101 left; Family 7,550; A 3,275; draws 491 non-zero.
      {4242, {1, 1, 1, 1}, 20001,
       {"   Family Section,75500", "   Premier Class,67788", "   Executive Seats,94600"}, 7550, 3766, 3784, 3275},
      // Rating 20: 10,100 left; Premier 5,050; A 2,025; draws 493 non-zero.
      {7, {2, 2, 2, 2}, 15000,
       {"   Premier Class,90900", "   Family Section,25180", "   Executive Seats,63300"}, 2518, 5050, 2532, 2025},
      // Rating 30: 4,101 left; Executive 2,050; A 525; draws 497 non-zero.
      {99999, {3, 3, 3, 3}, 9001,
       {"   Executive Seats,51250", "   Family Section,10220", "   Premier Class,18504"}, 1022, 1028, 2050, 525},
      // Rating 17: 1,003 left; Family 501; A -250; draws 487 non-zero.
      {1, {2, 2, 2, 1}, 5903,
       {"   Family Section,5010", "   Premier Class,4266", "   Executive Seats,6575"}, 501, 237, 263, -250},
  };
  for (const Row& r : rows) {
    for (int k = 1; k <= 4; ++k) g.StadiumLevel[k] = static_cast<uint8_t>(r.levels[k - 1]);
    g.Attendance = r.attendance;
    for (int c = 1; c <= 3; ++c) g.SpectatorsByClass[c] = 0;
    book.Earnings.Clear();
    plat::SetRandSeed(r.seed);
    BookTickets(g, book);
    std::vector<std::string> expected = {"Tickets:", "   Reduced Seats,12500"};
    expected.insert(expected.end(), r.lines.begin(), r.lines.end());
    EXPECT_EQ(book.Earnings.Lines, expected) << r.seed;
    EXPECT_EQ(g.SpectatorsByClass[1], r.family) << r.seed;
    EXPECT_EQ(g.SpectatorsByClass[2], r.premier) << r.seed;
    EXPECT_EQ(g.SpectatorsByClass[3], r.executive) << r.seed;
    EXPECT_EQ(g.Attendance, r.left) << r.seed;
  }
}

// The coach's mood after the day, from the club's place after the sort.
TEST_F(FinishTest, CoachMoodBounds) {
  struct Row {
    int place, mood;
  } rows[] = {{1, 1}, {2, 2}, {14, 2}, {15, 3}, {20, 3}};
  for (const Row& r : rows) {
    g.HomeAway = 2;  // no home income, so no draws
    g.BetPlaced = 0;
    // Points put the club at r.place after the day's sort.
    for (int i = 1; i <= 20; ++i) g.Teams[i].Points = static_cast<uint8_t>(100 - i);
    g.ClubName = "Club " + std::to_string(r.place);
    ASSERT_TRUE(FinishMatchDay(g, book, hooks));
    EXPECT_EQ(g.TeamRankByName(g.ClubName.str()), r.place);
    EXPECT_EQ(g.CoachMood, r.mood) << r.place;
  }
}

// The stand sells until its stock is gone; the customers after that only move
// the generator on, so a huge crowd takes no time and the draws that follow
// (the seat classes) stay the same.
TEST_F(FinishTest, SalesEndWithTheStockButKeepTheDrawSequence) {
  for (int a = 1; a <= 10; ++a) g.FoodItems[a].Stock = 3;
  g.FoodCustomers = 5000;
  // The same by hand: every customer draws.
  plat::SetRandSeed(99);
  int32_t cash = g.Cash;
  int stock[11] = {0, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3};
  for (int n = 0; n < 5000; ++n) {
    int i = plat::Random(10) + 1;
    if (stock[i] > 0) {
      --stock[i];
      cash += g.FoodItems[i].Price;
    }
  }
  const uint32_t seed = plat::RandSeed();
  plat::SetRandSeed(99);
  BookFoodSales(g, book);
  EXPECT_EQ(g.Cash, cash);
  EXPECT_EQ(plat::RandSeed(), seed);
  for (int a = 1; a <= 10; ++a) EXPECT_EQ(g.FoodItems[a].Stock, 0);

  // Two thousand million customers at an empty stand: at once.
  g.FoodCustomers = 2000000000;
  plat::SetRandSeed(5);
  BookFoodSales(g, book);
  const uint32_t after = plat::RandSeed();
  plat::SetRandSeed(5);
  plat::SkipRandom(2000000000u);
  EXPECT_EQ(after, plat::RandSeed());
}

// Every crowd the game can draw, and what a home day's bookings leave of it,
// is a value the loader takes: the saved ranges and the producers agree.
TEST_F(FinishTest, EveryCrowdAndWhatTheHomeDayLeavesLoadsAgain) {
  g.Difficulty = 1;
  g.ClubNumber = 2;
  g.Division = 1;
  g.FanShopStaff[1] = {1, 250};
  constexpr int32_t kSlotWage[3] = {250, 750, 1500};
  int32_t mostFood = 0, mostCrowd = 0, leastLeft = 0;
  int cases = 0;
  for (int tickets = 0; tickets < 8; ++tickets)
    for (int fries = 0; fries < 8; ++fries)
      for (int stands = 1; stands <= 3; ++stands)
        for (int flag = 0; flag <= 1; ++flag)
          for (int level = 0; level <= 3; ++level)
            for (int a : {2, 3, 5})
              for (int b : {1, 2, 3}) {
                for (int k = 0; k < 3; ++k) {
                  g.TicketStaff[k + 1] = {static_cast<uint8_t>((tickets >> k) & 1), kSlotWage[k]};
                  g.FriesStaff[k + 1] = {static_cast<uint8_t>((fries >> k) & 1), kSlotWage[k]};
                }
                g.StadiumOrdered[3] = static_cast<uint8_t>(stands);
                g.AttendanceFlag = static_cast<uint8_t>(flag);
                g.VipLevel = static_cast<int16_t>(level);
                g.VipGuests = 0;
                g.SeasonTicketBuyers = static_cast<int16_t>(kMostSeasonTicketBuyers - 30 * (cases % 20));
                plat::SetRandSeed(static_cast<uint32_t>(cases++));
                DrawCrowd(g, a, b);
                mostFood = std::max<int32_t>(mostFood, g.FoodCustomers);
                mostCrowd = std::max<int32_t>(mostCrowd, g.Attendance);
                TGlobal loaded;
                std::string why;
                ASSERT_TRUE(loaded.TakeSavedBytes(g.SavedBytes(), &why)) << why;
                BookVipLounge(g, book);
                BookTickets(g, book);
                leastLeft = std::min<int32_t>(leastLeft, g.Attendance);
                ASSERT_TRUE(loaded.TakeSavedBytes(g.SavedBytes(), &why)) << why;
                book.Earnings.Clear();
                book.Costs.Clear();
              }
  // All three food-stand staff at a full ground: 39,000 customers.
  EXPECT_EQ(mostFood, kFullGround + kMostFoodStandExtra);
  EXPECT_EQ(mostCrowd, kFullGround);
  EXPECT_LT(leastLeft, 0);
  // A value beyond the game's own is refused.
  TGlobal loaded;
  g.FoodCustomers = kFullGround + kMostFoodStandExtra + 1;
  EXPECT_FALSE(loaded.TakeSavedBytes(g.SavedBytes()));
}

TEST_F(FinishTest, DismissalPointsStopAtTheirTypesEnd) {
  g.Cash = -3000000;
  g.DismissalPoints = INT16_MAX - 2;
  g.Teams[2].Points = 0;  // last of the table
  FinishMatchDay(g, book, hooks);
  EXPECT_EQ(g.DismissalPoints, INT16_MAX);
}

TEST(DismissalPoints, ByPositionAndDebt) {
  struct Case {
    int position;
    int32_t cash;
    int points;
  } cases[] = {{1, 0, 0},   {16, 0, 0},        {17, 0, 1},        {18, 0, 2},       {19, 0, 3},
               {20, 0, 4},  {-1, 0, 0},        {20, -2000000, 4}, {20, -2000001, 8}, {5, -2000001, 4}};
  for (const Case& c : cases) EXPECT_EQ(DismissalPointsFor(c.position, c.cash), c.points) << c.position;
}

}  // namespace
