#include "club/stadion_shop.h"

#include <algorithm>
#include <utility>

#include "platform/core/text.h"

void SortArticles(TArticles& items, int lo, int hi) {
  int i = lo, j = hi;
  // The pivot is kept as a value because the swaps below may move its record.
  const int pivot = items[(lo + hi) / 2].Stock;
  do {
    while (items[i].Stock > pivot) ++i;
    while (items[j].Stock < pivot) --j;
    // Equal positions are swapped too, so that both indexes move on and the loop ends.
    if (i <= j) {
      std::swap(items[i], items[j]);
      ++i;
      --j;
    }
  } while (i <= j);
  if (lo < j) SortArticles(items, lo, j);
  if (i < hi) SortArticles(items, i, hi);
}

bool PriceFromLine(std::string_view line, int32_t& price) {
  size_t comma = line.find(',');
  if (comma == std::string_view::npos) return false;
  int32_t v = 0;
  if (!plat::TryStrToInt(line.substr(0, comma), v) || v < 0) return false;
  price = v;
  return true;
}

namespace {

// Raises the lowest stocks, last record first, up to the highest (and below
// limit) while the budget pays the piece; false when a price cannot be read.
bool Level(TArticles& items, int32_t& budget, int limit, const TPriceOf& priceOf,
           int32_t& pieces) {
  // Needs the array sorted highest first. If the last record already equals the first, all stocks
  // are level and no price is read.
  const int top = items[1].Stock;
  if (items[10].Stock >= top) return true;
  for (int r = 10; r >= 1; --r) {
    int32_t price = 0;
    if (!priceOf(items[r].Id, price)) return false;
    while (items[r].Stock < top && items[r].Stock < limit && price <= budget) {
      budget -= price;
      ++items[r].Stock;
      ++pieces;
    }
  }
  return true;
}

int32_t RoundedUp(int32_t budget, int32_t unit) {
  // A budget of 1001 with unit 500 gives 2 + 1 = 3.
  return budget / unit + (budget % unit != 0 ? 1 : 0);
}

}  // namespace

TPurchase FanShopPurchase(TArticles& items, int32_t sum, const TPriceOf& priceOf) {
  TPurchase p;
  if (sum <= 0) return {TPurchaseResult::NotPositive};
  const int32_t charge = sum / 10 * 10;
  int32_t budget = 2 * charge;
  TArticles work = items;
  SortArticles(work, 1, 10);
  if (!Level(work, budget, 1 << 30, priceOf, p.Pieces)) return {TPurchaseResult::BadPrice};
  int32_t n = RoundedUp(budget, 500);
  p.Cost = charge;
  // As at the stand, only what fits under the cap is bought; the budget the
  // cap leaves unspent is not charged (half of it, as the budget is twice the
  // sum).
  const int32_t room = std::max(0, kStockCap - work[1].Stock);
  if (n > room) {
    n = room;
    p.Cost = charge - (budget - n * 500) / 2;
  }
  for (TArticle& a : work) a.Stock += n;
  p.Pieces += 10 * n;
  if (p.Pieces <= 0) return {TPurchaseResult::NoPieces};
  items = work;
  return p;
}

TPurchase FoodPurchase(TArticles& items, int32_t sum, const TPriceOf& priceOf) {
  TPurchase p;
  if (sum <= 0) return {TPurchaseResult::NotPositive};
  int32_t budget = 2 * (sum / 10 * 10);
  TArticles work = items;
  SortArticles(work, 1, 10);
  if (!Level(work, budget, kStockCap, priceOf, p.Pieces)) return {TPurchaseResult::BadPrice};
  // Rounded up before the cut, so that no stock passes the cap.
  int32_t n = RoundedUp(budget, 50);
  if (n > kStockCap - work[1].Stock) n = kStockCap - work[1].Stock;
  // A highest stock already above the cap makes the difference negative; zero keeps the purchase
  // from removing pieces.
  if (n < 0) n = 0;
  for (TArticle& a : work) a.Stock += n;
  p.Pieces += 10 * n;
  if (p.Pieces <= 0) return {TPurchaseResult::NoPieces};
  // For a sum of 50 with level stocks, the budget of 100 gives n = 2: 20 pieces for 50.
  p.Cost = n * 25;
  items = work;
  return p;
}
