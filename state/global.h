#pragma once
// The one game state of the program.
#include <string>
#include <string_view>

#include "platform/core/files.h"
#include "state/records.h"

class TPictureHolder;
class TBitmapHolder;

class TGlobal : public TSavedPart {
 public:
  TGlobal();  // every field zero

  // Run-time part, never saved. Folders are Windows-style texts ("DAT\").
  std::string RootDir;  // the program's folder, with trailing separator
  std::string ExeName;
  std::string IniName;
  std::string DatDir;
  std::string PicDir;
  std::string SndDir;
  std::string AviDir;
  std::string AdvDir;
  std::string YearDir;  // the season folder below DatDir, "1997\"
  plat::TStringList MatchDayList;  // the season calendar
  uint8_t EntryKind = 0;           // 9 league day, 1..8 cup kind, 0 none

  TSavedPart& Saved() { return *this; }
  const TSavedPart& Saved() const { return *this; }

  // The saved part as its file image.
  std::string SavedBytes() const;
  // Checks a file image and takes it as the saved part. A wrong size or a field
  // out of its range refuses the image with a message and changes nothing.
  bool TakeSavedBytes(std::string_view bytes, std::string* error = nullptr);
  // SAVE.DAT by path: written through a temporary file; read whole and checked.
  bool WriteSaveFile(const std::string& path) const;
  bool ReadSaveFile(const std::string& path, std::string* error = nullptr);

  // Settings and team table (KAVO.INI beside the program).
  // Throws plat::ConvertError when the team table is missing or broken.
  void LoadSettings();
  // The same for a given program path (tests, tools).
  void LoadSettings(const std::string& programPath);
  void SetDataFolders();

  // Lookups of the team table.
  void TeamNameByNumber(int number, std::string& destination) const;
  template <size_t N>
  void TeamNameByNumber(int number, PStr<N>& destination) const {
    std::string s = destination;
    TeamNameByNumber(number, s);
    destination = s;
  }
  uint8_t CrestNumberByName(std::string_view name) const;
  // The coach of the named team from the settings file; "" when none matches.
  std::string TeamInfoLookup(std::string_view name, size_t capacity) const;

  // Pictures of the current colour set by short name; kind 1 BMP, 2 WMF, 3 ICO.
  // False, with the holder as it was, when the file is missing or unreadable.
  bool LoadPicture(TPictureHolder& picture, std::string_view name, int kind) const;
  void LoadBitmap(TBitmapHolder& bitmap, std::string_view name) const;
  void LoadGlyph(TBitmapHolder& bitmap, std::string_view name) const;
  std::string PicturePath(std::string_view name, int kind) const;

  // Index 1..106 of the first player of that name, or -1.
  int PlayerIndexByName(std::string_view name) const;

  // Full paths of the game's files.
  std::string DatPath(std::string_view name) const { return RootDir + DatDir + std::string(name); }
  std::string YearPath(std::string_view name) const {
    return RootDir + DatDir + YearDir + std::string(name);
  }
  std::string AdvPath(std::string_view name) const { return RootDir + AdvDir + std::string(name); }

  // The drive folders read by LoadSettings ("" = the program folder).
  std::string PictureDrive, SoundDrive, FilmDrive;
};

// The game state of the running program (nil until the start builds it).
extern TGlobal* Global;

// The n-th field of text, fields divided by separator (see CommaField in settings.cpp).
std::string CommaField(std::string_view text, int n, std::string_view separator);

// True when the name is not empty and the file opens for reading.
bool FileExists(std::string_view name);
// Deletes the file, ignoring every error.
void DeleteFileSafe(std::string_view name);

// The string-table text of that number (at most 64 characters, "" if none).
std::string LoadText(int number);
