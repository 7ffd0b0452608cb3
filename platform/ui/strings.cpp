/*
 * Keeps the lines and reports changes through OnChange, unless an update is open. Loading a file
 * and setting the text both go through Assign, so each gives a single notice. The upper-case
 * functions at the end work byte by byte on Windows-1252 text.
 */
#include "platform/ui/strings.h"

#include <stdexcept>

#include "platform/core/files.h"
#include "platform/core/text.h"

void TStrings::Changed() {
  if (updating_ == 0 && OnChange) OnChange();
}

void TStrings::EndUpdate() {
  // Updates nest, and only the outermost end gives notice, even if nothing was changed. An end
  // without a begin is ignored.
  if (updating_ > 0 && --updating_ == 0) Changed();
}

void TStrings::Set(int i, const std::string& s) {
  // A negative index becomes a huge size_t, so at() throws for it too, before any notice.
  lines_.at(static_cast<size_t>(i)) = s;
  Changed();
}

int TStrings::Add(const std::string& s) {
  lines_.push_back(s);
  Changed();
  return Count() - 1;
}

void TStrings::Insert(int i, const std::string& s) {
  // i equal to Count() is allowed and appends.
  if (i < 0 || i > Count()) throw std::out_of_range("list index out of bounds");
  lines_.insert(lines_.begin() + i, s);
  Changed();
}

void TStrings::Delete(int i) {
  if (i < 0 || i >= Count()) throw std::out_of_range("list index out of bounds");
  lines_.erase(lines_.begin() + i);
  Changed();
}

void TStrings::Clear() {
  if (lines_.empty()) return;
  lines_.clear();
  Changed();
}

int TStrings::IndexOf(std::string_view s) const {
  for (int i = 0; i < Count(); ++i)
    if (plat::SameText(lines_[static_cast<size_t>(i)], s)) return i;
  return -1;
}

void TStrings::Assign(const std::vector<std::string>& lines) {
  lines_ = lines;
  Changed();
}

void TStrings::LoadFromFile(std::string_view path) { Assign(plat::ReadLines(path)); }

std::string TStrings::Text() const {
  std::string s;
  for (const std::string& l : lines_) s += l + "\r\n";
  return s;
}

void TStrings::SetText(std::string_view text) { Assign(plat::SplitLines(text)); }

char AnsiUpperChar(char c) {
  auto u = static_cast<unsigned char>(c);
  if (u >= 'a' && u <= 'z') return static_cast<char>(u - 32);
  // Accented letters lie 32 above their capitals (0xE9 becomes 0xC9); 0xF7 is the division sign,
  // not a letter.
  if (u >= 0xE0 && u <= 0xFE && u != 0xF7) return static_cast<char>(u - 32);
  switch (u) {
    case 0x9A: return static_cast<char>(0x8A);
    case 0x9C: return static_cast<char>(0x8C);
    case 0x9E: return static_cast<char>(0x8E);
    case 0xFF: return static_cast<char>(0x9F);
    default: return c;
  }
}

std::string AnsiUpperCase(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = AnsiUpperChar(c);
  return out;
}
