// Settings, folders and the team table from KAVO.INI.
#include <cctype>
#include <cstring>

#include "platform/core/error.h"
#include "platform/core/files.h"
#include "platform/core/ini.h"
#include "platform/core/paths.h"
#include "platform/core/text.h"
#include "state/global.h"

namespace {

constexpr const char* kSection = "MORVANDE";
constexpr const char* kTeams = "TeamInfo";

// A drive value names the folder holding the media (the CD's root). Empty, or a
// bare Windows drive letter ("E", "E:", "E:\"), means the program folder.
std::string driveFolder(const std::string& value) {
  std::string v = plat::Trim(value);
  // The length is tested before v[1] is read, so a single letter is not indexed past its end. The
  // cast keeps isalpha within its allowed range for characters above 127.
  bool letter = !v.empty() && std::isalpha(static_cast<unsigned char>(v[0])) &&
                (v.size() == 1 || (v[1] == ':' && (v.size() == 2 || (v.size() == 3 && (v[2] == '\\' || v[2] == '/')))));
  if (v.empty() || letter) return "";
  if (v.back() != '/' && v.back() != '\\') v += '/';
  return v;
}

// A relative media folder is taken from the program folder, not the working one.
std::string mediaFolder(const std::string& value, const std::string& rootDir) {
  std::string v = driveFolder(value);
  // Empty stays empty here, because SetDataFolders takes that as the sign to use RootDir.
  if (!v.empty() && v[0] != '/' && v[0] != '\\') v = rootDir + v;
  return v;
}

}  // namespace

// Fields count from 1. For W,C,50,7 and n = 3 the steps leave W,C,50,7, then C,50,7, then 50,7,
// and the last cut gives 50. An n below 1 skips the loop and gives the first field.
std::string CommaField(std::string_view text, int n, std::string_view separator) {
  // Each step cuts the text from pos (1-based: just after the separator found,
  // or the separator's length when there was none) to its end, by view.
  std::string_view t = text;
  size_t pos = 1;
  for (int i = 1; i <= n; ++i) {
    const size_t from = pos < 1 ? 1 : pos;
    t = t.empty() || from > t.size() ? std::string_view() : t.substr(from - 1);
    const size_t at = separator.empty() ? std::string_view::npos : t.find(separator);
    // Without a separator pos comes out as the separator's length, 1 for a comma, so the next step
    // keeps the whole text: asking A,B for field 5 gives B. After a trailing comma pos lies past
    // the end and the field is empty.
    pos = (at == std::string_view::npos ? 0 : at + 1) + separator.size();
  }
  const size_t at = separator.empty() ? std::string_view::npos : t.find(separator);
  if (at != std::string_view::npos) t = t.substr(0, at);
  return std::string(t);
}

void TGlobal::LoadSettings() { LoadSettings(plat::ProgramPath()); }

void TGlobal::LoadSettings(const std::string& programPath) {
  RootDir = plat::FolderOf(programPath);
  ExeName = plat::FileNameOf(programPath);
  size_t dot = ExeName.find('.');
  // The name is cut at the first dot, so A.B.EXE reads A.INI.
  IniName = (dot == std::string::npos ? ExeName : ExeName.substr(0, dot)) + ".INI";
  // The installer writes it; without it there is no team table to start with.
  if (!plat::FileExists(RootDir + IniName))
    throw plat::FileError("The settings file " + RootDir + IniName +
                          " is missing. Install the game again to write it.");

  plat::TIniFile ini(RootDir + IniName);
  PictureDrive = mediaFolder(ini.ReadString(kSection, "CD-BIL", ""), RootDir);
  SoundDrive = mediaFolder(ini.ReadString(kSection, "CD-KRA", ""), RootDir);
  FilmDrive = mediaFolder(ini.ReadString(kSection, "CD-FIL", ""), RootDir);

  ReadIniSettings(ini);

  ReadTeamTable(Saved());

  PlayStyle = 1;
  // Comes last because it builds the folders from the three drive values read above.
  SetDataFolders();
}

// The target is a parameter so that LoadSettings can fill the live state and NewGamePart a
// separate copy. Field 2, the coach, is not stored; TeamInfoLookup reads it from the file on
// demand. A bad number throws with the earlier rows already filled.
void TGlobal::ReadTeamTable(TSavedPart& into) const {
  plat::TIniFile ini(RootDir + IniName);
  for (int i = 1; i <= 56; ++i) {
    std::string key = "W" + std::to_string(i);
    std::string value = ini.ReadString(kTeams, key, "");
    try {
      into.Teams[i].Name = CommaField(value, 1, ",");
      into.Teams[i].TeamNumber = static_cast<uint8_t>(i);
      into.Teams[i].Strength = plat::Wrap16(plat::StrToInt(CommaField(value, 3, ",")));
      into.Teams[i].CrestNumber = plat::Low8(plat::StrToInt(CommaField(value, 4, ",")));
    } catch (const plat::ConvertError& e) {
      throw plat::ConvertError(RootDir + IniName + ": [" + kTeams + "] " + key +
                               " must read name,coach,strength,crest (" + e.what() + ")");
    }
  }
}

// Builds a fresh part without touching the running game: all bytes zero, then the settings in
// force, then the team table from the INI.
TSavedPart TGlobal::NewGamePart() const {
  TSavedPart p;
  std::memset(static_cast<void*>(&p), 0, sizeof p);
  p.MatchDuration = MatchDuration;
  p.SoundOn = SoundOn;
  p.MaxEvents = MaxEvents;
  p.AviOn = AviOn;
  p.ShowPic = ShowPic;
  p.BmpPath = BmpPath;
  p.MaxManager = MaxManager;
  p.MaxTeams = MaxTeams;
  p.BallSpeed = BallSpeed;
  p.InitEvent = InitEvent;
  p.PlayStyle = 1;
  ReadTeamTable(p);
  return p;
}

void TGlobal::ReadIniSettings() { ReadIniSettings(plat::TIniFile(RootDir + IniName)); }

void TGlobal::ReadIniSettings(const plat::TIniFile& ini) {
  MatchDuration = plat::Wrap16(ini.ReadInteger(kSection, "duration", 90));
  MaxManager = plat::Wrap16(ini.ReadInteger(kSection, "maxManager", 6));
  MaxTeams = plat::Wrap16(ini.ReadInteger(kSection, "maxTeams", 3));
  MaxEvents = plat::Low8(ini.ReadInteger(kSection, "maxEvents", 20));
  InitEvent = plat::Low8(ini.ReadInteger(kSection, "InitEvent", 0));
  // Only the two picture sets exist; anything else would name another folder.
  std::string bmp = plat::Copy(ini.ReadString(kSection, "BMPPath", "LO"), 1, 2);
  // Case does not matter and only the first two characters count, so High selects HI.
  BmpPath = plat::SameText(bmp, "HI") ? "HI" : "LO";
  SoundOn = ini.ReadInteger(kSection, "samples", 1) != 0;
  AviOn = ini.ReadInteger(kSection, "AVI", 1) != 0;
  ShowPic = ini.ReadInteger(kSection, "ShowPic", 1) != 0;

  // The default is text 72 itself, so a missing entry gives speed 1; a word matching neither text
  // gives 2.
  std::string speed = ini.ReadString(kSection, "Ablauf", LoadText(72));
  BallSpeed = speed == LoadText(71) ? 0 : speed == LoadText(72) ? 1 : 2;
}

void TGlobal::SetDataFolders() {
  DatDir = "DAT\\";
  PicDir = (PictureDrive.empty() ? RootDir : PictureDrive) + "PIC\\";
  SndDir = (SoundDrive.empty() ? RootDir : SoundDrive) + "SND\\";
  AviDir = (FilmDrive.empty() ? RootDir : FilmDrive) + "AVI\\";
  AdvDir = "ADV\\";
  std::vector<std::string> roots{RootDir};
  // An empty drive falls back on RootDir, which is in the list already.
  for (const std::string* d : {&PictureDrive, &SoundDrive, &FilmDrive})
    if (!d->empty()) roots.push_back(*d);
  plat::SetAllowedRoots(roots);
  // Media folders are read only: the game writes below its own folder.
  plat::SetWritableRoots({RootDir});
}

// With no match the destination keeps its old text, so the caller has to set it beforehand.
void TGlobal::TeamNameByNumber(int number, std::string& destination) const {
  for (int i = 1; i <= 56; ++i)
    if (Teams[i].TeamNumber == number) {
      destination = Teams[i].Name.str();
      return;
    }
}

uint8_t TGlobal::CrestNumberByName(std::string_view name) const {
  for (int i = 1; i <= 56; ++i)
    if (Teams[i].Name == name) return Teams[i].CrestNumber;
  return 0;
}

// Looks the team up in the INI, not in Teams, because ReadTeamTable does not keep field 2. The
// first row of that name wins and its text is cut to capacity characters; an unknown name gives an
// empty string.
std::string TGlobal::TeamInfoLookup(std::string_view name, size_t capacity) const {
  plat::TIniFile ini(RootDir + IniName);
  for (int i = 1; i <= 56; ++i) {
    std::string value = ini.ReadString(kTeams, "W" + std::to_string(i), "");
    if (CommaField(value, 1, ",") == name) return CommaField(value, 2, ",").substr(0, capacity);
  }
  return "";
}
