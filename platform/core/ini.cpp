/*
 * Holds an INI file as its raw lines and parses them afresh on each lookup, which is how comments,
 * blank lines and order survive a write. Reads find the section header, then the key below it.
 * Writes change the lines through set and then save the whole list. The file is read only in the
 * constructor, so later lookups see this object's lines and not changes made on disk since.
 */
#include "platform/core/ini.h"

#include <cctype>

#include "platform/core/files.h"
#include "platform/core/text.h"

namespace plat {
namespace {

// The section name of a "[name]" line, or false.
bool sectionName(const std::string& line, std::string& name) {
  // Text after the first closing bracket is ignored: "[ Sound ] x" gives "Sound".
  std::string t = Trim(line);
  if (t.size() < 2 || t.front() != '[') return false;
  size_t close = t.find(']');
  if (close == std::string::npos) return false;
  name = Trim(t.substr(1, close - 1));
  return true;
}

bool keyValue(const std::string& line, std::string& key, std::string& value) {
  std::string t = Trim(line);
  if (t.empty() || t[0] == ';' || t[0] == '[') return false;
  // The first equals sign splits the line, so a value may contain more of them: "a=b=c" gives key
  // a and value "b=c".
  size_t eq = t.find('=');
  if (eq == std::string::npos) return false;
  key = Trim(t.substr(0, eq));
  value = Trim(t.substr(eq + 1));
  return true;
}

}  // namespace

TIniFile::TIniFile(std::string path) : path_(std::move(path)) {
  // Any failure to read, not just a missing file, leaves an empty list.
  try {
    lines_ = ReadLines(path_);
  } catch (const std::exception&) {
    lines_.clear();
  }
}

int TIniFile::findSection(std::string_view section) const {
  std::string name;
  // When a section appears twice, the first one is used, both for reading and for writing.
  for (size_t i = 0; i < lines_.size(); ++i)
    if (sectionName(lines_[i], name) && SameText(name, section)) return static_cast<int>(i);
  return -1;
}

int TIniFile::findKey(int header, std::string_view key) const {
  std::string name, k, v;
  // The header must be a found index, so callers test for -1 first. The search ends at the next
  // header, which keeps equal keys of other sections apart.
  for (size_t i = static_cast<size_t>(header) + 1; i < lines_.size(); ++i) {
    if (sectionName(lines_[i], name)) break;
    if (keyValue(lines_[i], k, v) && SameText(k, key)) return static_cast<int>(i);
  }
  return -1;
}

std::string TIniFile::ReadString(std::string_view section, std::string_view key,
                                 std::string_view def) const {
  int h = findSection(section);
  if (h < 0) return std::string(def);
  int k = findKey(h, key);
  if (k < 0) return std::string(def);
  std::string name, value;
  keyValue(lines_[static_cast<size_t>(k)], name, value);
  return value;
}

int TIniFile::ReadInteger(std::string_view section, std::string_view key, int def) const {
  int32_t v;
  if (TryStrToInt(ReadString(section, key, ""), v)) return v;
  return def;
}

bool TIniFile::SectionExists(std::string_view section) const { return findSection(section) >= 0; }

bool TIniFile::ValueExists(std::string_view section, std::string_view key) const {
  int h = findSection(section);
  return h >= 0 && findKey(h, key) >= 0;
}

void TIniFile::WriteString(std::string_view section, std::string_view key,
                           std::string_view value) {
  set(section, key, value);
  save();
}

void TIniFile::WriteStrings(std::string_view section,
                            const std::vector<std::pair<std::string, std::string>>& values) {
  // All keys are set in memory before the single save, so the file never holds just some of them.
  for (const auto& [key, value] : values) set(section, key, value);
  save();
}

void TIniFile::set(std::string_view section, std::string_view key, std::string_view value) {
  int h = findSection(section);
  if (h < 0) {
    // A blank line is put before the new section unless the list is empty or already ends with
    // one.
    if (!lines_.empty() && !Trim(lines_.back()).empty()) lines_.push_back("");
    lines_.push_back("[" + std::string(section) + "]");
    lines_.push_back(std::string(key) + "=" + std::string(value));
  } else {
    int k = findKey(h, key);
    if (k >= 0) {
      std::string name, old;
      keyValue(lines_[static_cast<size_t>(k)], name, old);
      // The key keeps the file's spelling, but blanks around the equals sign go: setting "volume"
      // to 5 turns "Volume = 3" into "Volume=5".
      lines_[static_cast<size_t>(k)] = name + "=" + std::string(value);
    } else {
      // after the section's last non-blank line
      size_t at = static_cast<size_t>(h) + 1;
      std::string name;
      // Blank lines before the next header stay below the new key. With the header at 0, a key at
      // 1, a blank at 2 and the next header at 3, it goes in at 2.
      for (size_t i = at; i < lines_.size() && !sectionName(lines_[i], name); ++i)
        if (!Trim(lines_[i]).empty()) at = i + 1;
      lines_.insert(lines_.begin() + static_cast<long>(at), std::string(key) + "=" + std::string(value));
    }
  }
}

void TIniFile::WriteInteger(std::string_view section, std::string_view key, int value) {
  WriteString(section, key, std::to_string(value));
}

// The write is durable, so the file is written anew even when no line has changed.
void TIniFile::save() const { WriteLines(path_, lines_, true); }

}  // namespace plat
