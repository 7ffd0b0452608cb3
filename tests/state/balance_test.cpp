/*
 * Checks the club's balance book: how its text lines are formed and parsed, how category totals
 * are looked up, and how lists are saved, loaded and deleted. The totals live in TGlobal, and a
 * TBilanzen works on the TGlobal it was built with. Constructing one zeroes the totals, so tests
 * set them after that. The last group checks Book, which changes cash, the category total and one
 * of the two lists in a single call.
 */
#include <gtest/gtest.h>

#include "platform/core/error.h"
#include "state/balance.h"
#include "state/global.h"
#include "tests/tempdir.h"

namespace {

TEST(BalanceLine, FormAndParse) {
  EXPECT_EQ(BalanceLine(LoadText(40), 1500), "Fish and Chips,1500");  // text ends in a comma
  EXPECT_EQ(BalanceLine(LoadText(58), 250000), "Advertising,250000");
  EXPECT_EQ(BalanceLine("   " + LoadText(35), -42), "   Reduced Seats,-42");
  // An empty label still gets its comma, so the amount stays apart from it.
  EXPECT_EQ(BalanceLine("", 7), ",7");

  struct Case {
    const char* line;
    bool heading;
    const char* label;
    bool hasAmount;
    int32_t amount;
  } cases[] = {
      {"Fish and Chips,1500", false, "Fish and Chips", true, 1500},
      {"   Reduced Seats,-42", false, "   Reduced Seats", true, -42},
      {"Tickets:", true, "Tickets:", false, 0},
      {"Transfer,12x", false, "Transfer", false, 0},
      {"Transfer,", false, "Transfer", false, 0},
      {"Bonus,2147483648", false, "Bonus", false, 0},
  };
  for (const Case& c : cases) {
    // A line without a comma is a heading. One whose amount can't be read is not: it keeps its
    // label and merely has no amount.
    EXPECT_EQ(IsBalanceHeading(c.line), c.heading) << c.line;
    EXPECT_EQ(BalanceLabel(c.line), c.label) << c.line;
    // The -1 is a marker: when BalanceAmount returns false it must leave the variable alone. This
    // includes 2147483648, one more than 32 bits hold, which is refused and not wrapped.
    int32_t amount = -1;
    EXPECT_EQ(BalanceAmount(c.line, amount), c.hasAmount) << c.line;
    EXPECT_EQ(amount, c.hasAmount ? c.amount : -1) << c.line;
  }
}

class BalanceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    g.RootDir = dir.path();
    g.DatDir = "DAT\\";
    g.YearDir = "1997\\";
    // Nonzero totals to start from, so that zeroing them can be seen.
    for (int i = 1; i <= 21; ++i) g.CategoryTotals[i] = 1000 * i;
  }
  TempDir dir;
  TGlobal g;
};

TEST_F(BalanceTest, ConstructionZeroesTheTotals) {
  TBilanzen book(g);
  for (int i = 1; i <= 21; ++i) EXPECT_EQ(g.CategoryTotals[i], 0) << i;
  EXPECT_EQ(book.Earnings.Count(), 0);
  EXPECT_EQ(book.Costs.Count(), 0);

  // Without an argument the book takes its TGlobal from the Global pointer, and a null one makes
  // the constructor throw.
  Global = nullptr;
  EXPECT_THROW(TBilanzen{}, std::logic_error);
  Global = &g;
  g.CategoryTotals[3] = 5;
  TBilanzen running;
  EXPECT_EQ(g.CategoryTotals[3], 0);
  // g goes away with the fixture, so the pointer must not stay set for later tests.
  Global = nullptr;
}

TEST_F(BalanceTest, CategoriesByLetter) {
  TBilanzen book(g);
  // Each total equals its own index, so the sum returned names the fields read: Z gives 4 + 5 + 6
  // + 7 + 8 = 30. It has to follow the construction, which zeroes them.
  for (int i = 1; i <= 21; ++i) g.CategoryTotals[i] = i;
  struct Case {
    char letter;
    const char* label;
    int32_t total;
  } cases[] = {
      {'F', "Fan Shop", 1},       {'G', "Fish and Chips", 2}, {'V', "VIP Lounge", 3},
      {'Z', "Ticket Sales", 30},  {'W', "Advertising", 9},    {'M', "Radio and TV", 10},
      {'f', "Practice Match", 11}, {'D', "CUP Match", 13},    {'T', "Transfer", 12},
      {'E', "Betting", 14},       {'m', "Team Costs", 16},    {'p', "Personnel Costs", 17},
      {'s', "Player Purchase", 21}, {'n', "Bits and Pieces", 18}, {'g', "Fish and Chips", 19},
      {'a', "Fan Shop", 20},      {'S', "Stadium", 15},
  };
  // Letters are case-sensitive: F is the earning at index 1, f the one at 11. The old label is
  // replaced, not added to.
  for (const Case& c : cases) {
    std::string label = "old";
    EXPECT_EQ(book.BalanceCategory(c.letter, label, 64), c.total) << c.letter;
    EXPECT_EQ(label, c.label) << c.letter;
  }
  // Indexes 4 to 8 get different values, so a field left out or counted twice would change the
  // 2400.
  const int z[] = {1000, 200, 300, 400, 500};
  for (int i = 0; i < 5; ++i) g.CategoryTotals[4 + i] = z[i];
  std::string label;
  EXPECT_EQ(book.BalanceCategory('Z', label, 64), 2400);
  EXPECT_EQ(label, "Ticket Sales");
  EXPECT_EQ(book.BalanceCategory('p', label, 8), 17);
  EXPECT_EQ(label, "Personne");  // cut to the capacity
  // An unknown letter gives 0 and leaves the label as it was.
  for (char other : {'x', 'z', 'A', '\0'}) {
    label = "kept";
    EXPECT_EQ(book.BalanceCategory(other, label, 64), 0) << other;
    EXPECT_EQ(label, "kept");
  }
  // The Z sum wraps as a 32-bit sum does.
  g.CategoryTotals[4] = 2147483647;
  g.CategoryTotals[5] = 1;
  for (int i = 6; i <= 8; ++i) g.CategoryTotals[i] = 0;
  // 2147483647 + 1 wraps to the lowest 32-bit value. It is written as a difference because
  // 2147483648 does not fit an int.
  EXPECT_EQ(book.BalanceCategory('Z', label, 64), -2147483647 - 1);
}

TEST_F(BalanceTest, ResetBookDeletesTheSeasonsBalanceFiles) {
  TBilanzen book(g);
  // File numbers from 0 to 38 belong to the season. The lower-case names check that letter case
  // does not matter on disk.
  for (int n : {0, 1, 17, 38}) {
    dir.write("DAT/1997/BILANZ_E." + std::to_string(n), "x\r\n");
    dir.write("DAT/1997/bilanz_a." + std::to_string(n), "x\r\n");
  }
  // These must survive: a number past 38, an ending that is not a number, and another year's
  // folder.
  for (const char* keep : {"DAT/1997/BILANZ_E.39", "DAT/1997/BILANZ_E.SAV", "DAT/1996/BILANZ_E.1"})
    dir.write(keep, "x\r\n");
  book.Earnings.Add("Fan Shop,5");
  book.Costs.Add("Stadium,6");
  g.CategoryTotals[21] = 99;
  book.ResetBalanceBook();
  for (int n : {0, 1, 17, 38}) {
    EXPECT_FALSE(FileExists(dir / ("DAT/1997/BILANZ_E." + std::to_string(n)))) << n;
    EXPECT_FALSE(FileExists(dir / ("DAT/1997/bilanz_a." + std::to_string(n)))) << n;
  }
  for (const char* keep : {"DAT/1997/BILANZ_E.39", "DAT/1997/BILANZ_E.SAV", "DAT/1996/BILANZ_E.1"})
    EXPECT_TRUE(FileExists(dir / keep)) << keep;
  EXPECT_EQ(g.CategoryTotals[21], 0);
  EXPECT_EQ(book.Earnings.Count(), 0);
  EXPECT_EQ(book.Costs.Count(), 0);
  book.ResetBalanceBook();  // nothing left to delete: no error
}

TEST_F(BalanceTest, ListsGoToTheDaysFiles) {
  TBilanzen book(g);
  // Written so that the year's folder exists before the lists are saved into it.
  dir.write("DAT/1997/.keep", "");
  book.Earnings.Add(LoadText(27));
  book.Earnings.Add(BalanceLine("   " + LoadText(35), 1200));
  book.Costs.Add(BalanceLine(LoadText(40), 1500));
  book.SaveLists("7");
  EXPECT_EQ(dir.read("DAT/1997/BILANZ_E.7"), "Tickets:\r\n   Reduced Seats,1200\r\n");
  EXPECT_EQ(dir.read("DAT/1997/BILANZ_A.7"), "Fish and Chips,1500\r\n");
  book.SaveLists("SAV");

  TBilanzen other(g);
  // Saved as SAV and loaded as sav: the ending is matched without regard to case.
  other.LoadLists("sav");
  EXPECT_EQ(other.Earnings.Lines, book.Earnings.Lines);
  EXPECT_EQ(other.Costs.Lines, book.Costs.Lines);
  // With one of the two files gone LoadLists throws, although the other is still there.
  std::remove((dir / "DAT/1997/BILANZ_A.7").c_str());
  EXPECT_THROW(other.LoadLists("7"), plat::FileError);
  EXPECT_EQ(other.Earnings.Lines, book.Earnings.Lines);  // both lists kept
}

}  // namespace

namespace {

// Every booking moves cash, the category total and the right list together;
// sums past the 32-bit field wrap the same way in all three.
TEST(Book, CashTotalAndLineMoveTogether) {
  struct Case {
    const char* what;
    int32_t cash;
    int category;
    std::string label;
    long long amount;
    Flow flow;
    int32_t cashAfter;
    int32_t totalAfter;
    const char* earnings;  // "" none
    const char* costs;
  };
  // A category total grows by the amount for income and cost alike; the flow decides the sign for
  // cash and which list gets the line. Past the ends, INT32_MAX + 1 gives INT32_MIN and INT32_MIN
  // - 1 gives INT32_MAX. Of 0x100000005 the low 32 bits are kept, which is 5.
  const Case cases[] = {
      {"income", 1000, CatMedia, "Media", 250, Flow::Income, 1250, 250, "Media,250", ""},
      {"cost", 1000, CatStadium, "Stadium", 400, Flow::Cost, 600, 400, "", "Stadium,400"},
      {"label ending in a comma", 0, CatSeasonTickets, "Season Tickets,", 7, Flow::Income, 7, 7,
       "Season Tickets,7", ""},
      {"cost into debt", 100, CatBitsAndPieces, "Bribe", 300, Flow::Cost, -200, 300, "", "Bribe,300"},
      {"income past the top wraps", INT32_MAX, CatBetting, "Bet", 1, Flow::Income, INT32_MIN, 1, "Bet,1",
       ""},
      {"cost past the bottom wraps", INT32_MIN, CatTeamCosts, "Wages", 1, Flow::Cost, INT32_MAX, 1, "",
       "Wages,1"},
      {"an amount beyond 32 bits is taken as the field takes it", 0, CatVip, "VIP", 0x100000005LL,
       Flow::Income, 5, 5, "VIP,5", ""},
  };
  for (const Case& c : cases) {
    TGlobal g;
    // A new book per case zeroes the totals, so totalAfter is this one booking alone.
    TBilanzen book(g);
    g.Cash = c.cash;
    Book(g, &book, c.category, c.label, c.amount, c.flow);
    EXPECT_EQ(g.Cash, c.cashAfter) << c.what;
    EXPECT_EQ(g.CategoryTotals[c.category], c.totalAfter) << c.what;
    // An empty expected string stands for an empty list, not for a list with one empty line.
    EXPECT_EQ(book.Earnings.Lines, *c.earnings ? std::vector<std::string>{c.earnings} : std::vector<std::string>{})
        << c.what;
    EXPECT_EQ(book.Costs.Lines, *c.costs ? std::vector<std::string>{c.costs} : std::vector<std::string>{})
        << c.what;
  }
}

TEST(Book, WithoutABookOnlyMoneyMovesAndAnUnknownCategoryMovesNothing) {
  TGlobal g;
  g.Cash = 500;
  // The book may be null: cash and the total still move, and no line is written.
  Book(g, nullptr, CatStadium, "Stadium", 200, Flow::Cost);
  EXPECT_EQ(g.Cash, 300);
  EXPECT_EQ(g.CategoryTotals[CatStadium], 200);

  TBilanzen book(g);
  // Categories run from 1 to 21. Both neighbours throw before anything is changed, so the cash
  // checked below is still 300.
  EXPECT_THROW(Book(g, &book, 22, "Nothing", 50, Flow::Income), std::out_of_range);
  EXPECT_THROW(Book(g, &book, 0, "Nothing", 50, Flow::Cost), std::out_of_range);
  EXPECT_EQ(g.Cash, 300);
  EXPECT_TRUE(book.Earnings.Lines.empty());
  EXPECT_TRUE(book.Costs.Lines.empty());
}

}  // namespace
