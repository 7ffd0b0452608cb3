// The balance book.
#include "state/balance.h"

#include <stdexcept>

#include "platform/core/text.h"
#include "platform/core/paths.h"
#include "state/global.h"

// Turns bookings into text lines of label and amount, reads them back, and answers season totals
// by category letter. The two lists belong to the book, but the totals live in the game state,
// where the booking functions add to them directly. Building a book zeroes those shared totals, so
// it must come before any booking that is to count. Saving and loading move only the lists, not
// the totals.
TBilanzen* Bilanzen = nullptr;

namespace {

struct TCategory {
  char letter;
  int text;   // label in the string table
  int first;  // CategoryTotals index; Z spans first..last
  int last;
};

// Letters are matched exactly, so 'F' and 'f' are different rows; a row with first equal to last
// covers a single total.
constexpr TCategory kCategories[] = {
    {'F', 54, CatFanShop, CatFanShop},
    {'G', 55, CatFood, CatFood},
    {'V', 56, CatVip, CatVip},
    {'Z', 57, CatSeasonTickets, CatExecutiveSeats},
    {'W', 58, CatAdvertising, CatAdvertising},
    {'M', 59, CatMedia, CatMedia},
    {'f', 60, CatPracticeMatch, CatPracticeMatch},
    {'D', 61, CatCupIncome, CatCupIncome},
    {'T', 62, CatTransferIncome, CatTransferIncome},
    {'E', 63, CatBetting, CatBetting},
    {'m', 64, CatTeamCosts, CatTeamCosts},
    {'p', 65, CatPersonnel, CatPersonnel},
    {'s', 66, CatPlayerPurchase, CatPlayerPurchase},
    {'n', 67, CatBitsAndPieces, CatBitsAndPieces},
    {'g', 68, CatFoodCosts, CatFoodCosts},
    {'a', 69, CatFanShopCosts, CatFanShopCosts},
    {'S', 70, CatStadium, CatStadium},
};

// Checked before the constructor binds its reference member, so a missing game state throws
// instead of dereferencing null.
TGlobal& running() {
  if (!Global) throw std::logic_error("the balance book needs the game state");
  return *Global;
}

}  // namespace

// A comma inside the label pushes the amount out of field 2: "A,B" and 5 give "A,B,5", where
// BalanceAmount finds "B" and returns false.
std::string BalanceLine(std::string_view label, long long amount) {
  std::string line(label);
  if (line.empty() || line.back() != ',') line += ',';
  return line + std::to_string(amount);
}

void Book(TGlobal& g, TBilanzen* book, int category, std::string_view label, long long amount, Flow flow) {
  Int32& total = g.CategoryTotals[category];  // an unknown category throws before anything moves
  const int32_t a = plat::Wrap32(amount);
  if (flow == Flow::Income) g.Cash += a;
  else g.Cash -= a;
  total += a;
  if (!book) return;
  (flow == Flow::Income ? book->Earnings : book->Costs).Add(BalanceLine(label, a));
}

void BookHeading(TBilanzen& book, std::string_view label) { book.Earnings.Add(std::string(label)); }

bool IsBalanceHeading(std::string_view line) { return line.find(',') == std::string_view::npos; }

std::string BalanceLabel(std::string_view line) { return CommaField(line, 1, ","); }

bool BalanceAmount(std::string_view line, int32_t& amount) {
  if (IsBalanceHeading(line)) return false;
  return plat::TryStrToInt(CommaField(line, 2, ","), amount);
}

TBilanzen::TBilanzen(TGlobal& game) : game_(game) { ResetBalanceTotals(); }

TBilanzen::TBilanzen() : TBilanzen(running()) {}

int32_t TBilanzen::BalanceCategory(char letter, std::string& label, size_t capacity) const {
  for (const TCategory& c : kCategories) {
    if (c.letter != letter) continue;
    label = LoadText(c.text).substr(0, capacity);
    // Summed in 64 bits and wrapped once: two totals of 1,500,000,000 make 3,000,000,000, returned
    // as -1,294,967,296.
    int64_t sum = 0;
    for (int i = c.first; i <= c.last; ++i) sum += game_.CategoryTotals[i];
    return plat::Wrap32(sum);
  }
  return 0;
}

void TBilanzen::ResetBalanceTotals() {
  for (Int32& t : game_.CategoryTotals) t = 0;
}

void TBilanzen::ResetBalanceBook(bool folderNew) {
  plat::TFolderRound round;
  for (int n = 0; n <= 38 && !folderNew; ++n) {
    DeleteFileSafe(game_.YearPath("bilanz_e." + std::to_string(n)));
    DeleteFileSafe(game_.YearPath("bilanz_a." + std::to_string(n)));
  }
  ResetBalanceTotals();
  Earnings.Clear();
  Costs.Clear();
}

std::string TBilanzen::EarningsPath(std::string_view suffix) const {
  return game_.YearPath("BILANZ_E." + std::string(suffix));
}

std::string TBilanzen::CostsPath(std::string_view suffix) const {
  return game_.YearPath("BILANZ_A." + std::string(suffix));
}

void TBilanzen::SaveLists(std::string_view suffix) const {
  Earnings.SaveToFile(EarningsPath(suffix));
  Costs.SaveToFile(CostsPath(suffix));
}

void TBilanzen::LoadLists(std::string_view suffix) {
  // Both files are read before either list changes; otherwise a failure on the second would leave
  // one day's earnings beside another day's costs.
  std::vector<std::string> earnings = plat::ReadLines(EarningsPath(suffix));
  std::vector<std::string> costs = plat::ReadLines(CostsPath(suffix));
  Earnings.Lines = std::move(earnings);
  Costs.Lines = std::move(costs);
}
