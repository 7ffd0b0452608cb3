#pragma once
// Stock purchases of the fish and chips stand and the fan shop: the sort by
// stock and the two purchase rules, without the screen.
#include <cstdint>
#include <functional>
#include <string_view>

#include "state/records.h"

using TArticles = Arr<TArticle, 1, 10>;

// The highest stock an article may reach through a purchase.
constexpr int kStockCap = 30000;

// Records lo..hi by Stock, highest first: a recursive quicksort on the middle
// record's value, whole records moved; equal stocks keep the order it gives.
void SortArticles(TArticles& items, int lo, int hi);

// The price of an article from a shown price line: optional blanks, a whole
// number of 0 or more, a comma, any text. False for any other line.
bool PriceFromLine(std::string_view line, int32_t& price);

enum class TPurchaseResult {
  Done,
  NotPositive,  // a sum of 0 or less
  NoPieces,     // the sum buys nothing (below 10, or the stock is full)
  BadPrice,     // a price line could not be read
};

struct TPurchase {
  TPurchaseResult Result = TPurchaseResult::Done;
  int32_t Cost = 0;    // what the purchase charges
  int32_t Pieces = 0;  // pieces added over all ten articles
};

// Price of article Id 1..10; false when it cannot be read.
using TPriceOf = std::function<bool(int id, int32_t& price)>;

// The fan shop: charge the sum in whole tens (B); with a budget of 2B the
// lowest stocks are levelled up to the highest at their sale prices, then
// every article gets budget div 500 (rounded up) more. As at the stand, no
// stock passes kStockCap: what the cap cuts off is not bought and half its
// budget is taken off the charge. Sorts the array. Anything but Done leaves
// items as they were.
TPurchase FanShopPurchase(TArticles& items, int32_t sum, const TPriceOf& priceOf);

// The stand: the same levelling (never past kStockCap) costs nothing; every
// item then gets budget div 50 (rounded up, cut at kStockCap) more, charged
// 25 a piece. Anything but Done leaves items as they were.
TPurchase FoodPurchase(TArticles& items, int32_t sum, const TPriceOf& priceOf);
