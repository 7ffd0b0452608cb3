#pragma once
// The season calendar (SPIELE.DAT) and the league fixture files (SPIELT<n>.DAT).
#include <array>
#include <string>
#include <string_view>
#include <vector>

// Calendar entry kinds (field 1).
inline constexpr int kEntryNone = 0;
inline constexpr int kEntryLeague = 9;  // 1..8 are cup kinds
// Round code bits (field 5).
inline constexpr int kRoundDigitMask = 15;
inline constexpr int kFinalBit = 128;
inline constexpr int kMaxCalendarLines = 255;  // MatchDayIndex is a byte

// One calendar line: seven comma fields.
struct TMatchDayEntry {
  int Kind = 0;       // 9 league day, 1..8 cup kind, 0 no match
  int MatchDay = 0;   // 1..38 (a cup date: the league day before it)
  int GateMoney = 0;  // cup gate receipts
  std::string Title;  // shown on screens; also a picture name for a final
  int RoundCode = 0;  // low four bits the round digit, bit 7 the final
  int DrawBase = 0;   // the cup's clubs are Teams[base + 1 .. base + 2 x pairings]
  int Pairings = 0;   // pairings of the first round
  int RoundDigit() const { return RoundCode & kRoundDigitMask; }
  bool IsFinal() const { return (RoundCode & kFinalBit) != 0; }
  bool IsCup() const { return Kind >= 1 && Kind <= 8; }
};

// Parses a calendar line; throws plat::ConvertError when it has not exactly
// seven fields or a number field is not a whole number.
TMatchDayEntry ParseMatchDayEntry(std::string_view line);
// What is wrong with a calendar line for the game ("" when nothing): the seven
// fields, kind 0..9, match day 0..38, gate money not negative, and on cup
// lines a round digit 1..15 and, on a first round, 1, 2, 4, 8 or 16 pairings
// with 0 <= base and base + 2 x pairings <= 56.
std::string CheckCalendarLine(std::string_view line);

// A league fixture: TeamNumber of the home and the away club.
struct TFixturePair {
  int Home = 0;
  int Away = 0;
};
// Lines 1..10 of a SPIELT file ("home:away", split at the first ':', both
// whole numbers). Throws plat::FileError for a missing file or line and
// plat::ConvertError for a malformed line, naming the file and the line.
std::array<TFixturePair, 10> ReadFixtureFile(std::string_view path);
// The same for the file's lines as read.
std::array<TFixturePair, 10> ParseFixtureFile(std::string_view path, const std::vector<std::string>& lines);
