#pragma once
// The one game state of the program.
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "platform/core/files.h"
#include "state/records.h"
#include "state/season_end.h"

namespace plat {
class TIniFile;
}
class TPictureHolder;
class TBitmapHolder;

// Rule values and game facts that live for a program run beside the saved
// part; never saved, so a loaded game derives what it needs of them.
struct TRunState {
  // The opponent's extra match power: set by the weekly set-up from the
  // opponent's style, added to the opponent's scoring tries; 0 at program start.
  int16_t OpponentBonus = 0;
  // The season's final place was shown and its bonus booked.
  bool SeasonOutcomeShown = false;
  // The practice match offered on the training screen and the day
  // (38 x Season + MatchDay) it was drawn for; -1 none.
  int32_t PracticeMatchIncome = 0;
  int32_t PracticeMatchIncomeDay = -1;
};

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
  TSeasonEnd SeasonEnd;            // what the last season's end found
  TRunState Run;
  // The lines of fixed data files (the fixtures, the events' scripts and
  // messages) by path, read once per game and again only when a file
  // changes: a file read before is checked by its own stamp at the path it
  // resolved to, without a look at its folder. Throws plat::FileError as
  // ReadLines does.
  const std::vector<std::string>& DataFileLines(const std::string& path);
  struct TDataFile {
    plat::TFileStamp Stamp;
    std::string Resolved;
    std::vector<std::string> Lines;
  };
  std::map<std::string, TDataFile> DataFiles;

  TSavedPart& Saved() { return *this; }
  const TSavedPart& Saved() const { return *this; }

  // The saved part as its file image.
  std::string SavedBytes() const;
  // Checks a file image and takes it as the saved part. A wrong size or a field
  // out of its range refuses the image with a message and changes nothing.
  bool TakeSavedBytes(std::string_view bytes, std::string* error = nullptr);
  // SAVE.DAT by path: written through a temporary file; read as its first
  // record (a longer file's rest is ignored) and checked.
  bool WriteSaveFile(const std::string& path) const;
  bool ReadSaveFile(const std::string& path, std::string* error = nullptr);

  // Settings and team table (KAVO.INI beside the program).
  // Throws plat::ConvertError when the team table is missing or broken.
  void LoadSettings();
  // The same for a given program path (tests, tools).
  void LoadSettings(const std::string& programPath);
  void SetDataFolders();
  // Teams[1..56] of the settings file's team table into a saved part; throws
  // plat::ConvertError like LoadSettings.
  void ReadTeamTable(TSavedPart& into) const;
  // The saved part a new game starts from: all zero but the settings (and a
  // fair play style), with the team table read again from the settings file.
  TSavedPart NewGamePart() const;
  // The settings of [MORVANDE] kept in the game state (duration, limits, media
  // options, ball speed), read again from KAVO.INI; a loaded game takes them.
  void ReadIniSettings();
  void ReadIniSettings(const plat::TIniFile& ini);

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

  // ---- Players and squads (players.cpp) ----
  // A new game's players: SPIELER.DAT, then BuildStartingSquad, InitPlayerSkills
  // and LoadOwnTeam. Both files are read and checked first: a missing, short or
  // malformed file throws (plat::FileError / plat::ConvertError naming file and
  // line) and changes nothing. Every player's status starts from zero.
  void LoadPlayers();
  // The squad draw by Difficulty; reseeds the generator from the clock per pick.
  void BuildStartingSquad();
  void FillPositionQuota(char position);
  void PickSquadPlayer(char position, int band);
  // Players of that position and band drawn at the current Difficulty; -1 for a
  // letter other than T, V, M, S; 0 for a band or difficulty outside 1..3.
  int BandQuota(char position, int band) const;
  // Band of player index's quality class (0,3,3,3,2,2,1,1,5,4; 0 outside 0..9).
  int QualityBand(int player) const;
  // Skill cap of a quality class (50..100), -1 outside 0..9.
  static int SkillForClass(int qualityClass);
  // Value per match day at full form (10000..100000), 0 outside 0..9.
  static int32_t BaseValue(int qualityClass);
  // Squad players' skills := cap x DifficultyFactor (class 9: x 1.0), halves to even.
  void InitPlayerSkills();
  // Squad players take name, class, picture variant and age from the club's
  // TEAMEI<crest>.DAT slots (position, skills, value and contract stay). Checked
  // like LoadPlayers; throws plat::FileError when no team has ClubName.
  void LoadOwnTeam();
  // Motivation, Technique, Condition := line-up sums div 11 (always 11).
  void RecalcTeamAverages();
  // Raises each of the club's three values that is below 0 to 0.
  void ClampTeamValues();
  // FormationBonus from the line-up's position counts; destination := "d-m-a".
  void RateFormation(std::string& destination);
  // Weekly counters of all 106 players after a match of the club. Yellows never
  // go below 0; Suspension and KnockCounter are counted down only above 0.
  void AdvancePlayerWeek();
  // (Motivation + Technique + Condition) div 3 of player index; cap := his class's cap.
  int PlayerFitness(int index, int& cap) const;
  // Value per match day of the first player of that name (base x Form div 100),
  // with the Form and skill side effects; 0 and nothing changed for an unknown name.
  int32_t PlayerValue(std::string_view name, bool keepForm);
  // PositionCount := squad players per position letter.
  void CountPositions();
  // Clears the season counters of all players (RedBan, CareerEnding stay).
  void ResetPlayerSeasonState();
  // Table position 1..20 of the first of Teams[1..20] with that name; -1 otherwise.
  int TeamRankByName(std::string_view name) const;

  // ---- Calendar and fixtures (calendar.cpp) ----
  // MatchDayList := the checked lines of SPIELE.DAT (see CheckCalendarLine);
  // throws and keeps the list on a missing, empty or malformed calendar.
  void LoadCalendar();
  // Moves onto the calendar line at MatchDayIndex or the next one that concerns
  // the club: sets MatchDay, EntryKind and, on a cup date, Cup. Never runs past
  // the last line. Throws plat::Error for an empty calendar and
  // plat::ConvertError for a field that is not a number.
  void LoadNextFixture();
  // The club's pairing of the current match: the cup pairing while the round is
  // not played, else the SPIELT<MatchDay>.DAT line naming ClubName. False when
  // none names the club. Throws for a missing or malformed SPIELT file.
  bool FindFixture(TFixture& destination);
  // Draws and stores round 1 of a cup unless its file exists (the cup rounds);
  // called by LoadNextFixture on a first-round line. Unset: nothing is drawn.
  std::function<void(int kind, int listIndex, int base, int pairings)> StartCupHook;

  // ---- Match-day fixtures and results files (results.cpp) ----
  // Fixtures[1..10] := the pairings of SPIELT<n>.DAT with "  :  ", and the
  // results of ERGEB.<n> when day n is played (n < MatchDay, or n = MatchDay on
  // a cup date). Throws for a missing or malformed SPIELT file.
  void LoadMatchDayFixtures(int n);
  // The same fixtures and results for display: the game state stays as it is.
  Arr<TFixture, 1, 10> MatchDayFixtures(int n);
  // Writes ERGEB.<n> in the season folder from Fixtures[1..10].Result; false
  // when the file could not be written.
  bool WriteResultsFile(int n) const;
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
