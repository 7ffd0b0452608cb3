#pragma once
// INI files: "[Section]" lines and "key=value" lines. Sections and keys match
// without regard to case; values are trimmed of surrounding blanks and compared
// by callers exactly. A write goes to the file at once, changing only the line
// of that key (or adding it) and keeping every other line as it was.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace plat {

class TIniFile {
 public:
  // Reads the file; a missing file is no error (every read gives its default).
  explicit TIniFile(std::string path);

  std::string ReadString(std::string_view section, std::string_view key,
                         std::string_view def) const;
  // A missing, empty or non-numeric value gives the default.
  int ReadInteger(std::string_view section, std::string_view key, int def) const;
  bool SectionExists(std::string_view section) const;
  bool ValueExists(std::string_view section, std::string_view key) const;

  // Throws FileError when the file cannot be written.
  void WriteString(std::string_view section, std::string_view key, std::string_view value);
  void WriteInteger(std::string_view section, std::string_view key, int value);
  // Several keys of one section in one write of the file.
  void WriteStrings(std::string_view section,
                    const std::vector<std::pair<std::string, std::string>>& values);

  const std::string& FileName() const { return path_; }

 private:
  // Index of the section's header line, or -1.
  int findSection(std::string_view section) const;
  // Index of the key's line within the section starting at header, or -1.
  int findKey(int header, std::string_view key) const;
  // Changes the line in memory only.
  void set(std::string_view section, std::string_view key, std::string_view value);
  void save() const;

  std::string path_;
  std::vector<std::string> lines_;
};

}  // namespace plat
