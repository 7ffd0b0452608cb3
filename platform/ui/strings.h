#pragma once
// A list of text lines that tells its control when it changes (the items of
// list boxes, the lines of memos, the sections of headers).
#include <functional>
#include <string>
#include <string_view>
#include <vector>

class TStrings {
 public:
  int Count() const { return static_cast<int>(lines_.size()); }
  // Index from 0; throws std::out_of_range outside the list.
  const std::string& operator[](int i) const { return lines_.at(static_cast<size_t>(i)); }
  const std::string& Get(int i) const { return (*this)[i]; }
  void Set(int i, const std::string& s);  // replaces line i
  int Add(const std::string& s);         // returns the new line's index
  void Insert(int i, const std::string& s);
  void Delete(int i);
  void Clear();
  int IndexOf(std::string_view s) const;  // without regard to case; -1 when absent
  void Assign(const std::vector<std::string>& lines);
  const std::vector<std::string>& Lines() const { return lines_; }
  // Replaces the lines by the file's (CR, LF or CR LF end a line); throws
  // plat::FileError and keeps the lines on failure.
  void LoadFromFile(std::string_view path);
  // All lines, each followed by CR LF; setting splits at CR, LF or CR LF.
  std::string Text() const;
  void SetText(std::string_view text);
  // Changes are made one by one without notice until EndUpdate.
  void BeginUpdate() { ++updating_; }
  void EndUpdate();

  std::function<void()> OnChange;

 private:
  void Changed();
  std::vector<std::string> lines_;
  int updating_ = 0;
};

// Windows-1252 upper case (letters with accents too).
std::string AnsiUpperCase(std::string_view s);
char AnsiUpperChar(char c);
