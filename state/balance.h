#pragma once
// The balance book: the earnings and costs lines of the current match day and
// the season's totals per category (kept in the game state).
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/core/files.h"

class TGlobal;
class TBilanzen;

// A balance line: the label, a comma unless the label ends in one, and the
// amount in plain decimal digits ("-" when negative).
std::string BalanceLine(std::string_view label, long long amount);
// A line without a comma is a heading.
bool IsBalanceHeading(std::string_view line);
// Comma field 1 of a line (the label without its comma).
std::string BalanceLabel(std::string_view line);
// Comma field 2 as a whole number; false (amount unchanged) when it is none.
bool BalanceAmount(std::string_view line, int32_t& amount);

class TBilanzen {
 public:
  // Zeroes the game state's category totals; both lists start empty.
  explicit TBilanzen(TGlobal& game);
  // The same for the running game's state (Global must exist).
  TBilanzen();

  plat::TStringList Earnings;
  plat::TStringList Costs;

  // Writes the letter's label (cut to capacity) into label and returns its
  // season total; 'Z' is the sum of totals 4..8. Letters are case-sensitive; any
  // other letter returns 0 and leaves label as it was.
  int32_t BalanceCategory(char letter, std::string& label, size_t capacity) const;
  // All 21 category totals := 0.
  void ResetBalanceTotals();
  // Deletes bilanz_e.n and bilanz_a.n, n = 0..38, of the season folder, zeroes
  // the totals and empties both lists. A season folder made just now
  // (folderNew) holds no such file to delete.
  void ResetBalanceBook(bool folderNew = false);

  // The balance files BILANZ_E.<suffix> and BILANZ_A.<suffix> of the season
  // folder ("7" for match day 7, "SAV" for the saved game).
  std::string EarningsPath(std::string_view suffix) const;
  std::string CostsPath(std::string_view suffix) const;
  // Writes both lists (one line each, CR LF); throws plat::FileError.
  void SaveLists(std::string_view suffix) const;
  // Replaces both lists by the files'; throws plat::FileError and keeps both
  // lists when either file cannot be read.
  void LoadLists(std::string_view suffix);

 private:
  TGlobal& game_;
};

// Whether a booking brings money in or takes it out.
enum class Flow { Income, Cost };

// The one way money moves: cash gains (Income) or loses (Cost) the amount,
// the category's season total gains it, and the line "<label>,<amount>" goes
// into the book's earnings or costs (no line when book is null). Amounts are
// taken as the saved 32-bit fields take them: they wrap, never overflow.
// category is an index of CategoryTotals (1..21); the letter 'Z' alone could
// not tell the four seat classes and season tickets apart.
void Book(TGlobal& g, TBilanzen* book, int category, std::string_view label, long long amount, Flow flow);
// A heading line (no amount) in the book's earnings.
void BookHeading(TBilanzen& book, std::string_view label);

// The balance book of the running program (nil until the start builds it).
extern TBilanzen* Bilanzen;
