// Stock purchases of the stand and the fan shop, and the sort they rest on.
#include <gtest/gtest.h>

#include <vector>

#include "club/stadion_shop.h"

namespace {

// Ten articles in Id order with these stocks.
TArticles Articles(std::vector<int> stocks) {
  // Fills records 1 to 10, so stocks must hold ten numbers; stocks[i - 1] bridges the two index
  // bases.
  TArticles a{};
  for (int i = 1; i <= 10; ++i) {
    a[i].Id = static_cast<uint8_t>(i);
    a[i].Stock = static_cast<int16_t>(stocks[i - 1]);
    // The stored price stays 30 even where a test hands the purchase another price through Prices.
    a[i].Price = 30;
  }
  return a;
}

// Article ids in record order, which shows how a sort or a purchase has moved the records.
std::vector<int> Ids(const TArticles& a) {
  std::vector<int> v;
  for (const TArticle& x : a) v.push_back(x.Id);
  return v;
}

// Stock of article id.
int StockOf(const TArticles& a, int id) {
  for (const TArticle& x : a)
    if (x.Id == id) return x.Stock;
  // No test expects a stock of -1, so a lost id fails the comparison.
  return -1;
}

// Quotes one price for whatever article is asked and never fails. The price is captured by value
// because the callable outlives this call.
TPriceOf Prices(int price) {
  return [price](int, int32_t& p) {
    p = price;
    return true;
  };
}

// Pins the exact order, not only that the stocks fall. Equal stocks do not keep their order, and
// the fan shop puts its levelling pieces on the last record, so a different order among equals
// would give them to another article.
TEST(ShopSort, EqualStocksAndRisingStocksComeOutAsThePurchasesRelyOn) {
  TArticles same = Articles(std::vector<int>(10, 5));
  SortArticles(same, 1, 10);
  EXPECT_EQ(Ids(same), (std::vector<int>{7, 6, 8, 10, 9, 2, 1, 3, 5, 4}));

  TArticles rising = Articles({1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
  SortArticles(rising, 1, 10);
  EXPECT_EQ(Ids(rising), (std::vector<int>{10, 9, 8, 7, 6, 5, 4, 3, 2, 1}));
}

// Leading spaces are skipped and the digits up to the comma count. What follows is not rounded in,
// so 8,5 gives 8.
TEST(ShopPriceLine, NumberBeforeTheFirstComma) {
  int32_t p = -1;
  EXPECT_TRUE(PriceFromLine("   15,-", p));
  EXPECT_EQ(p, 15);
  EXPECT_TRUE(PriceFromLine("8,5 a piece", p));
  EXPECT_EQ(p, 8);
  // A missing comma, nothing before it, a letter, a minus or a dollar sign all make the line
  // unreadable. The 77 shows that a refused line leaves the output as it was.
  for (const char* bad : {"15", "", "  ,-", "x5,-", "-5,-", "$10,-"}) {
    p = 77;
    EXPECT_FALSE(PriceFromLine(bad, p)) << bad;
    EXPECT_EQ(p, 77);
  }
}

TEST(FanShopPurchase, LevelsTheLowestStocksThenTopsUpEveryArticle) {
  // Article 1 at 10 pieces, the others empty, all at 30: a budget of 200
  // levels the last record (article 4) by 6, then one piece for each.
  TArticles a = Articles({10, 0, 0, 0, 0, 0, 0, 0, 0, 0});
  // The levelling takes 6 x 30 = 180 of the 200.
  TPurchase p = FanShopPurchase(a, 100, Prices(30));
  ASSERT_EQ(p.Result, TPurchaseResult::Done);
  EXPECT_EQ(p.Cost, 100);
  // The order dates from the sort before buying: article 4 stays last although it now has 7 pieces
  // and its neighbours 1.
  EXPECT_EQ(Ids(a), (std::vector<int>{1, 8, 7, 10, 9, 6, 3, 2, 5, 4}));
  EXPECT_EQ(StockOf(a, 1), 11);
  EXPECT_EQ(StockOf(a, 4), 7);
  for (int id : {2, 3, 5, 6, 7, 8, 9, 10}) EXPECT_EQ(StockOf(a, id), 1) << id;
  // 11 + 7 + 8 x 1 = 26 pieces now, less the 10 there at the start.
  EXPECT_EQ(p.Pieces, 16);

  // All empty, 1005 typed: 1000 paid, budget 2000, 4 pieces each.
  TArticles b = Articles(std::vector<int>(10, 0));
  p = FanShopPurchase(b, 1005, Prices(30));
  ASSERT_EQ(p.Result, TPurchaseResult::Done);
  EXPECT_EQ(p.Cost, 1000);
  for (const TArticle& x : b) EXPECT_EQ(x.Stock, 4);
}

// One piece of each of the ten articles costs 25 together, so 40 each cost 40 x 25 = 1000, and a
// top-up cut to 10 each costs 250 although 1000 was typed.
TEST(FoodPurchase, ChargesOnlyTheTopUpAndStopsAtTheCap) {
  struct TCase {
    int stock, sum, pieces, cost, after;
  } cases[] = {
      {500, 1000, 400, 1000, 540},        // 40 each, 25 a piece
      {29990, 1000, 100, 250, 30000},     // cut to the cap
      {29990, 1010, 100, 250, 30000},     // the odd budget does not pass it
      {29999, 10, 10, 25, 30000},
      {0, 10, 10, 25, 1},                 // budget 20 buys one piece each
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.stock << " " << c.sum);
    TArticles a = Articles(std::vector<int>(10, c.stock));
    TPurchase p = FoodPurchase(a, c.sum, Prices(2));
    ASSERT_EQ(p.Result, TPurchaseResult::Done);
    EXPECT_EQ(p.Pieces, c.pieces);
    EXPECT_EQ(p.Cost, c.cost);
    for (const TArticle& x : a) EXPECT_EQ(x.Stock, c.after);
  }

  // The levelling is free: one item at 1000, nine empty, prices 2, 10000
  // typed: 9000 pieces levelled, then 40 each for 1000.
  TArticles a = Articles({1000, 0, 0, 0, 0, 0, 0, 0, 0, 0});
  // The doubled budget of 20000, less 9000 pieces at 2, leaves 2000. That is the budget of the
  // table's first case, hence the same 40 each for 1000.
  TPurchase p = FoodPurchase(a, 10000, Prices(2));
  ASSERT_EQ(p.Result, TPurchaseResult::Done);
  EXPECT_EQ(p.Cost, 1000);
  for (const TArticle& x : a) EXPECT_EQ(x.Stock, 1040);
}

TEST(ShopPurchase, RefusedPurchasesChangeNothing) {
  struct TCase {
    bool food;
    int stock, sum;
    TPurchaseResult result;
  } cases[] = {
      {false, 0, 0, TPurchaseResult::NotPositive},
      {false, 10, -999999, TPurchaseResult::NotPositive},
      {true, 10, -50, TPurchaseResult::NotPositive},
      {false, 0, 9, TPurchaseResult::NoPieces},
      {true, 0, 9, TPurchaseResult::NoPieces},
      {true, 30000, 5000, TPurchaseResult::NoPieces},
      {false, 30000, 10, TPurchaseResult::NoPieces},
      {false, 30500, 100000, TPurchaseResult::NoPieces},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.food << " " << c.stock << " " << c.sum);
    TArticles a = Articles({c.stock, c.stock, c.stock, c.stock, c.stock, c.stock, c.stock,
                            c.stock, c.stock, c.stock});
    const TArticles before = a;
    TPurchase p = c.food ? FoodPurchase(a, c.sum, Prices(2)) : FanShopPurchase(a, c.sum, Prices(2));
    EXPECT_EQ(p.Result, c.result);
    EXPECT_EQ(p.Cost, 0);
    EXPECT_EQ(Ids(a), Ids(before));
    for (int i = 1; i <= 10; ++i) EXPECT_EQ(a[i].Stock, before[i].Stock);
  }
}

// One rule for both outlets: a sum that would pass the cap buys what fits
// under it, and only that is charged.
TEST(ShopPurchase, BothOutletsBuyWhatFitsUnderTheCap) {
  struct TCase {
    bool food;
    int stock, sum;
    int32_t cost;
  } cases[] = {
      // Budget 2000: the shop's 4 steps of 500 are cut to 1, 1500 unspent.
      {false, 29999, 1000, 1000 - 1500 / 2},
      {true, 29999, 1000, 25},
      // The largest typed sum on empty stocks fills every article to the cap.
      {false, 0, 9999999, 30000 * 250},
      {true, 0, 9999999, 30000 * 25},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.food << " " << c.stock << " " << c.sum);
    TArticles a = Articles({c.stock, c.stock, c.stock, c.stock, c.stock, c.stock, c.stock,
                            c.stock, c.stock, c.stock});
    TPurchase p = c.food ? FoodPurchase(a, c.sum, Prices(2)) : FanShopPurchase(a, c.sum, Prices(2));
    ASSERT_EQ(p.Result, TPurchaseResult::Done);
    EXPECT_EQ(p.Cost, c.cost);
    EXPECT_EQ(p.Pieces, 10 * (kStockCap - c.stock));
    for (const TArticle& x : a) EXPECT_EQ(x.Stock, kStockCap);
  }
}

TEST(ShopPurchase, AnUnreadablePriceStopsTheWholePurchase) {
  // Fails for article 4 alone and still writes a price, so only the return value tells that the
  // price is unreadable.
  TPriceOf broken = [](int id, int32_t& p) {
    p = 5;
    return id != 4;
  };
  for (bool food : {false, true}) {
    TArticles a = Articles({10, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    TPurchase p = food ? FoodPurchase(a, 100, broken) : FanShopPurchase(a, 100, broken);
    EXPECT_EQ(p.Result, TPurchaseResult::BadPrice);
    EXPECT_EQ(StockOf(a, 1), 10);
    for (int id = 2; id <= 10; ++id) EXPECT_EQ(StockOf(a, id), 0);
    // Ids still in their first order mean that not even the sort has left a trace.
    EXPECT_EQ(Ids(a), (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
  }
}

}  // namespace
