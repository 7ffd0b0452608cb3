/*
 * Converts game texts between Windows-1252 and UTF-8 and does the trimming, case folding, integer
 * parsing, number formatting and 1-based substring work around them. Both conversions use the
 * kHigh table, one reading it by index and the other searching it. The only state is the thousands
 * separator: an override string, and a locale value read once; FormatNumber picks between them and
 * FormatCurrency builds on its result.
 */
#include "platform/core/text.h"

#include <langinfo.h>
#include <locale.h>

#include <cctype>
#include <climits>

#include "platform/core/error.h"

namespace plat {
namespace {

// Unicode code points of Windows-1252 bytes 0x80..0x9F (0 where undefined).
constexpr char32_t kHigh[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

// Three bytes are the longest form needed: the caller passes single bytes or kHigh entries, the
// highest being 0x2122. The euro sign 0x20AC becomes E2 82 AC.
void appendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

std::string& separatorOverride() {
  static std::string s;
  return s;
}

std::string localeSeparator() {
  // Read at the first call and kept, so a later change of locale goes unnoticed. newlocale reads
  // the user's settings without switching the locale of the whole process.
  static const std::string sep = [] {
    std::string s;
    locale_t loc = newlocale(LC_NUMERIC_MASK, "", static_cast<locale_t>(0));
    if (loc) {
      const char* t = nl_langinfo_l(THOUSEP, loc);
      // Copied before freelocale, as the text may belong to loc.
      if (t) s = t;
      freelocale(loc);
    }
    return s.empty() ? std::string(",") : s;
  }();
  return sep;
}

}  // namespace

std::string Cp1252ToUtf8(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (unsigned char c : text) {
    char32_t cp = c;
    // Outside 0x80..0x9F the byte value is the code point itself: 0xE4 becomes C3 A4. An undefined
    // byte such as 0x81 becomes '?'.
    if (c >= 0x80 && c < 0xA0) cp = kHigh[c - 0x80] ? kHigh[c - 0x80] : U'?';
    appendUtf8(out, cp);
  }
  return out;
}

std::string Utf8ToCp1252(std::string_view text, bool* ok) {
  if (ok) *ok = true;
  std::string out;
  size_t i = 0;
  auto bad = [&] {
    out += '?';
    if (ok) *ok = false;
  };
  while (i < text.size()) {
    unsigned char c = static_cast<unsigned char>(text[i]);
    char32_t cp;
    size_t len;
    if (c < 0x80) {
      cp = c;
      len = 1;
    } else if ((c & 0xE0) == 0xC0) {
      cp = c & 0x1F;
      len = 2;
    } else if ((c & 0xF0) == 0xE0) {
      cp = c & 0x0F;
      len = 3;
    } else if ((c & 0xF8) == 0xF0) {
      cp = c & 0x07;
      len = 4;
    } else {
      // A stray continuation byte (0x80..0xBF) or a byte from 0xF8 up cannot start a character.
      bad();
      ++i;
      continue;
    }
    // A sequence cut off by the end of the text gives one '?' for all that remains.
    if (i + len > text.size()) {
      bad();
      break;
    }
    bool valid = true;
    for (size_t k = 1; k < len; ++k) {
      unsigned char cc = static_cast<unsigned char>(text[i + k]);
      if ((cc & 0xC0) != 0x80) valid = false;
      cp = (cp << 6) | (cc & 0x3F);
    }
    // After a broken sequence only its first byte is skipped, so the byte that broke it is read
    // again: C3 41 gives "?A".
    i += valid ? len : 1;
    if (!valid) {
      bad();
      continue;
    }
    // These code points equal their byte; the rest must be found in kHigh or become '?'.
    if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) {
      out += static_cast<char>(cp);
      continue;
    }
    bool found = false;
    for (int k = 0; k < 32; ++k)
      if (kHigh[k] == cp && cp != 0) {
        out += static_cast<char>(0x80 + k);
        found = true;
        break;
      }
    if (!found) bad();
  }
  return out;
}

std::string Trim(std::string_view s) {
  size_t a = 0, b = s.size();
  while (a < b && (s[a] == ' ' || s[a] == '\t')) ++a;
  while (b > a && (s[b - 1] == ' ' || s[b - 1] == '\t')) --b;
  return std::string(s.substr(a, b - a));
}

// Bytes from 0x80 up stay as they are, so for SameText 0xE4 and 0xC4 (small and capital a-umlaut)
// differ.
std::string UpperCase(std::string_view s) {
  std::string out(s);
  for (char& c : out)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return out;
}

bool SameText(std::string_view a, std::string_view b) { return UpperCase(a) == UpperCase(b); }

// out is written only on success; a caller's default survives a failed conversion.
bool TryStrToInt(std::string_view s, int32_t& out) {
  size_t a = 0, b = s.size();  // trimmed as Trim does, without a copy
  while (a < b && (s[a] == ' ' || s[a] == '\t')) ++a;
  while (b > a && (s[b - 1] == ' ' || s[b - 1] == '\t')) --b;
  const std::string_view t = s.substr(a, b - a);
  if (t.empty()) return false;
  size_t i = 0;
  bool neg = false;
  if (t[0] == '+' || t[0] == '-') {
    neg = t[0] == '-';
    i = 1;
  }
  if (i == t.size()) return false;
  long long v = 0;
  for (; i < t.size(); ++i) {
    if (t[i] < '0' || t[i] > '9') return false;
    v = v * 10 + (t[i] - '0');
    // Stopping here keeps v from overflowing however many digits follow. 2147483648 is let through
    // because "-2147483648" is valid; without the minus the range test below refuses it.
    if (v > static_cast<long long>(INT32_MAX) + 1) return false;
  }
  if (neg) v = -v;
  if (v < INT32_MIN || v > INT32_MAX) return false;
  out = static_cast<int32_t>(v);
  return true;
}

int32_t StrToInt(std::string_view s) {
  int32_t v;
  if (!TryStrToInt(s, v)) throw ConvertError("'" + std::string(s) + "' is not a valid integer value");
  return v;
}

std::string IntToStr(long long v) { return std::to_string(v); }

void SetThousandsSeparator(std::string sep) { separatorOverride() = std::move(sep); }

std::string FormatNumber(long long v) {
  const std::string& sep = separatorOverride().empty() ? localeSeparator() : separatorOverride();
  bool neg = v < 0;
  // Negated as unsigned, since the lowest long long has no positive counterpart.
  unsigned long long u = neg ? 0ULL - static_cast<unsigned long long>(v) : static_cast<unsigned long long>(v);
  std::string digits = std::to_string(u);
  std::string out;
  int n = static_cast<int>(digits.size());
  for (int i = 0; i < n; ++i) {
    // A separator goes where the digits left are a multiple of three: for 12500 that is i = 2,
    // giving "12,500".
    if (i > 0 && (n - i) % 3 == 0) out += sep;
    out += digits[static_cast<size_t>(i)];
  }
  return neg ? "-" + out : out;
}

std::string FormatCurrency(long long v) { return FormatNumber(v) + " $"; }

std::string Copy(std::string_view s, long long index, long long count) {
  if (index < 1) index = 1;
  if (count <= 0 || index > static_cast<long long>(s.size())) return {};
  size_t start = static_cast<size_t>(index - 1);
  // Cutting count to what is left avoids adding it to index, which could overflow: Copy("ERGEB",
  // 4, 10) gives "EB".
  size_t n = static_cast<size_t>(std::min<long long>(count, static_cast<long long>(s.size() - start)));
  return std::string(s.substr(start, n));
}

int Pos(std::string_view sub, std::string_view s) {
  // find would report an empty sub at 0, which would come out as position 1.
  if (sub.empty()) return 0;
  size_t p = s.find(sub);
  return p == std::string_view::npos ? 0 : static_cast<int>(p) + 1;
}

}  // namespace plat
