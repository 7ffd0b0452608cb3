#pragma once
// Files as the game uses them: text files as lists of lines and files of
// fixed-size records. Every path goes through ResolvePath.
#include <cstddef>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

namespace plat {

// True when the name is not empty and the file opens for reading.
bool FileExists(std::string_view path);
// Deletes the file; every error is ignored.
void DeleteFileSafe(std::string_view path);
// Renames a file, replacing a file of the new name; false on failure.
bool RenameFile(std::string_view from, std::string_view to);
// A second name for an existing file (a hard link; `to` must not exist).
// False with errno set when it cannot be made.
bool LinkFile(std::string_view from, std::string_view to);
bool FolderExists(std::string_view path);
// Creates the folder and any missing parents; false on failure. made, when
// given, tells whether this call made the folder (it was not there).
bool CreateFolder(std::string_view path, bool* made = nullptr);

// Lines of a text file; lines end at CR, LF or CR LF. Throws FileError.
std::vector<std::string> ReadLines(std::string_view path);
// Writes the lines, each ended by CR LF, through a new temporary file that is
// renamed over the old one; a durable file reaches the disk first. Throws FileError.
void WriteLines(std::string_view path, const std::vector<std::string>& lines, bool durable = false);
// Splits text into lines as ReadLines does.
std::vector<std::string> SplitLines(std::string_view text);

// A list of text lines (the class library's string list).
class TStringList {
 public:
  std::vector<std::string> Lines;

  int Count() const { return static_cast<int>(Lines.size()); }
  // Index from 0; throws std::out_of_range outside the list.
  std::string& operator[](int i) { return Lines.at(static_cast<size_t>(i)); }
  const std::string& operator[](int i) const { return Lines.at(static_cast<size_t>(i)); }
  void Add(std::string line) { Lines.push_back(std::move(line)); }
  void Clear() { Lines.clear(); }
  // Replaces the lines by the file's; throws FileError and keeps them on failure.
  void LoadFromFile(std::string_view path) { Lines = ReadLines(path); }
  void SaveToFile(std::string_view path) const { WriteLines(path, Lines); }
  // All lines joined by CR LF, with a final CR LF.
  std::string Text() const;
};

// Reads record number index (from 0) of size bytes into buf. A missing file or
// a short read leaves buf unchanged and returns false.
bool ReadRecord(std::string_view path, void* buf, size_t size, size_t index = 0);
// Reads the whole file into buf when it is exactly size bytes long.
bool ReadWholeRecord(std::string_view path, void* buf, size_t size);
// Creates or truncates the file and writes buf, through a temporary file that is
// renamed over the old one, so a failed write keeps the last good file; a
// durable file reaches the disk before the rename.
bool WriteWholeRecord(std::string_view path, const void* buf, size_t size, bool durable = false);
// Called after each whole-file write (WriteLines, WriteWholeRecord) that
// reached the file system, with the resolved path, the bytes and whether it
// was durable; a benchmark replays them to time the file system's share.
// Null (the default) for none.
using TWriteWatcher = void (*)(const std::string& resolved, std::string_view bytes, bool durable);
void WatchWrites(TWriteWatcher watcher);

// Size of a file in bytes, or -1.
long long FileSize(std::string_view path);
// What tells one version of a file from another: its identity, size and time
// of change. False (and a zero stamp) for a missing file or a folder.
struct TFileStamp {
  unsigned long long Device = 0, Inode = 0;
  long long Size = 0, Seconds = 0, Nanoseconds = 0;
  bool operator==(const TFileStamp&) const = default;
};
bool FileStampOf(std::string_view path, TFileStamp& stamp);
// The same for a path ResolvePath gave, without resolving it again: one stat.
bool ResolvedFileStampOf(const std::string& resolved, TFileStamp& stamp);

// A file of fixed-size records, opened for reading or rewritten from empty.
// Operations report failure through IOResult() instead of raising.
class TRecordFile {
 public:
  TRecordFile() = default;
  TRecordFile(const TRecordFile&) = delete;
  TRecordFile& operator=(const TRecordFile&) = delete;
  ~TRecordFile() { Close(); }

  bool Reset(std::string_view path);    // open for reading
  bool Rewrite(std::string_view path);  // create or truncate for writing
  bool Read(void* buf, size_t size);    // one record; a short read changes nothing
  bool Write(const void* buf, size_t size);
  bool Eof();
  void Close();
  // 0 when every operation since the last call succeeded; reading clears it.
  int IOResult();

 private:
  std::FILE* f_ = nullptr;
  int result_ = 0;
};

}  // namespace plat
