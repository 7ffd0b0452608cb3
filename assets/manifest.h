#pragma once
// The list of every media file the game loads (assets/manifest.txt) and the
// check of a game folder against it.
#include <string>
#include <vector>

#include "assets/bitmap_io.h"

namespace art {

struct Entry {
  std::string kind;  // bmp, ico, wmf, wav, mid, avi, calendar
  std::string name;
  int width = 0, height = 0;
  Transparency transparency = Transparency::None;
  // Pictures named by the calendar: the whole title and the kind of its line.
  std::string title;
  int calendarKind = 0;
};

// Throws std::runtime_error naming the line of a malformed entry.
std::vector<Entry> ReadManifest(const std::string& path);

// Replaces the calendar entries by the pictures named by the titles of a
// calendar file (SPIELE.DAT); a missing file gives none.
std::vector<Entry> ExpandCalendar(const std::vector<Entry>& entries, const std::string& calendarPath);

// Folders of the game folder an entry lives in ("PIC/LO", "PIC/HI", "SND", "AVI").
std::vector<std::string> FoldersOf(const Entry& e);
std::string FileNameOf(const Entry& e);  // name with its extension

// A file below dir whose name matches without regard to case; empty if none.
std::string FindNoCase(const std::string& dir, const std::string& name);

// One line per missing or mis-sized file of the game folder.
std::vector<std::string> CheckGameFolder(const std::string& gameDir, const std::vector<Entry>& entries);

}  // namespace art
