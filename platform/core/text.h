#pragma once
// Text helpers. Game texts are Windows-1252 byte strings; they become UTF-8
// only when drawn, and typed UTF-8 becomes Windows-1252 when stored.
#include <cstdint>
#include <string>
#include <string_view>

namespace plat {

std::string Cp1252ToUtf8(std::string_view text);
// Characters without a Windows-1252 form become '?' and clear *ok.
std::string Utf8ToCp1252(std::string_view text, bool* ok = nullptr);

std::string Trim(std::string_view s);
std::string UpperCase(std::string_view s);  // ASCII letters only
bool SameText(std::string_view a, std::string_view b);  // ASCII, without case

// Strict conversion: optional blanks around, optional sign, decimal digits,
// within the 32-bit range. StrToInt throws ConvertError otherwise.
bool TryStrToInt(std::string_view s, int32_t& out);
int32_t StrToInt(std::string_view s);
std::string IntToStr(long long v);

// A number for the screen: thousands grouped with the separator of the user's
// locale ("," when the locale has none), no decimals.
std::string FormatNumber(long long v);
void SetThousandsSeparator(std::string sep);  // for tests; "" restores the locale's
// An amount of money for the screen: the number format followed by the
// game's currency sign ("12,500 $").
std::string FormatCurrency(long long v);

// Pascal-style string operations with 1-based positions.
// Copy: count characters from index; index below 1 counts as 1; past the end gives "".
std::string Copy(std::string_view s, long long index, long long count);
// Position (from 1) of the first occurrence of sub in s; 0 when absent or sub is empty.
int Pos(std::string_view sub, std::string_view s);

// Two's-complement wrap-around into the fixed widths the game's fields have.
constexpr int32_t Wrap32(int64_t v) { return static_cast<int32_t>(static_cast<uint32_t>(v)); }
constexpr int16_t Wrap16(int64_t v) { return static_cast<int16_t>(static_cast<uint16_t>(v)); }
constexpr int8_t Wrap8(int64_t v) { return static_cast<int8_t>(static_cast<uint8_t>(v)); }
constexpr uint8_t Low8(int64_t v) { return static_cast<uint8_t>(v); }

}  // namespace plat
