/*
 * Gives the targets and the seed writer a disposable game to work on. A process-wide scratch
 * folder holds copies of the shipped data, and one base game is read from the first copy and then
 * copied as a value. TRun sets the process-wide clock, random seed and roots for one input, so it
 * has to be alive before a game is made or played. NewGame and PlayOn then drive the engine
 * through the steps of the screens, without any window.
 */
#include "fuzz/support.h"

#include <cstdlib>
#include <exception>
#include <filesystem>
#include <fstream>
#include <map>

#include "frame/auswahl.h"
#include "platform/core/paths.h"
#include "platform/core/text.h"
#include "state/balance.h"
#include "state/cup.h"
#include "state/events.h"
#include "state/global.h"
#include "state/matchday.h"
#include "state/season_end.h"
#include "state/sponsors.h"
#include "state/turn.h"

#ifndef ZAL_SOURCE_DIR
#error "ZAL_SOURCE_DIR names the source folder"
#endif

namespace fuzz {

namespace fs = std::filesystem;

namespace {

struct TScratch {
  std::string path;
  TScratch() {
    std::string tmpl = (fs::temp_directory_path() / "zalvano-fuzz-XXXXXX").string();
    // mkdtemp replaces the six X in place, so it needs the string's own writable buffer.
    if (!::mkdtemp(tmpl.data())) std::abort();
    path = tmpl + "/";
  }
  ~TScratch() {
    std::error_code ec;
    // The error code overload keeps a failed removal from throwing out of a destructor at exit.
    fs::remove_all(path, ec);
  }
};

}  // namespace

const std::string& Scratch() {
  // Made on the first call and destroyed at exit, which removes the game folders below it too.
  static TScratch scratch;
  return scratch.path;
}

const std::string& GameFolder() {
  static const std::string folder = [] {
    std::string f = Scratch() + "game/";
    fs::create_directories(f);
    fs::copy(fs::path(ZAL_SOURCE_DIR) / "data", f, fs::copy_options::recursive);
    return f;
  }();
  return folder;
}

const std::string& OwnGameFolder(const std::string& name) {
  static std::map<std::string, std::string> folders;
  auto it = folders.find(name);
  // The copy is made once per name, so whatever an earlier input wrote there is still present for
  // the next one.
  if (it != folders.end()) return it->second;
  std::string f = Scratch() + name + "/";
  fs::create_directories(f);
  fs::copy(fs::path(ZAL_SOURCE_DIR) / "data", f, fs::copy_options::recursive);
  // References into a std::map survive later insertions, so a returned folder name stays valid
  // when other targets add theirs.
  return folders.emplace(name, f).first->second;
}

const TGlobal& BaseGame() {
  static const TGlobal base = [] {
    TGlobal g;
    g.LoadSettings(GameFolder() + "KAVO.EXE");
    g.LoadCalendar();
    return g;
  }();
  return base;
}

std::string Text(const uint8_t* data, size_t size) {
  return std::string(reinterpret_cast<const char*>(data), size);
}

std::pair<std::string, std::string> SplitAtNul(const uint8_t* data, size_t size) {
  std::string all = Text(data, size);
  size_t nul = all.find('\0');
  if (nul == std::string::npos) return {all, ""};
  // Only the first NUL divides: "ab", NUL, "cd", NUL, "e" gives "ab" and a second part that still
  // holds a NUL.
  return {all.substr(0, nul), all.substr(nul + 1)};
}

void WriteFile(const std::string& path, const std::string& bytes) {
  fs::create_directories(fs::path(path).parent_path());
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

void Remove(const std::string& path) {
  std::error_code ec;
  fs::remove_all(path, ec);
}

TRun::TRun() {
  // Loaded before any global is changed: if a shipped file makes this throw, the destructor does
  // not run and there is nothing to undo.
  BaseGame();
  plat::SetClock(&clock_);
  plat::SetRandSeed(1);
  plat::SetAllowedRoots({Scratch()});
  plat::SetWritableRoots({Scratch()});
}

TRun::~TRun() {
  plat::SetAllowedRoots({});
  // The clock is a member of this object, so the global pointer to it must be dropped before it
  // dies.
  plat::SetClock(nullptr);
}

void MakeSeasonFolder(TGlobal& g) {
  g.YearDir = plat::IntToStr(1996 + g.Season);
  plat::CreateFolder(g.RootDir + g.DatDir + g.YearDir);
  // The backslash is added only after the folder is made; callers that build their own paths cut
  // it off again.
  g.YearDir += "\\";
}

void NewGame(TGlobal& g, TBilanzen& book) {
  g = BaseGame();
  // The frame's start and the new-game screen's choices, then START.
  ResetSeasonRecords(g);
  ClearSeasonDays(g);
  // Taken before the club, level and coach are set below, then handed to the engine's NewGame,
  // which the leading :: tells apart from this function.
  const TSavedPart fresh = g.NewGamePart();
  g.ClubNumber = 5;
  g.Difficulty = 2;
  g.CoachFigure = 1;
  SetDifficulty(g);
  ::NewGame(g, fresh, fresh.Teams[5].Name.str(), "Fuzz");
  MakeSeasonFolder(g);
  BeginSeason(g, book);
}

void PlayOn(TGlobal& g, TBilanzen& book, int days) {
  TFrameHooks hooks;
  hooks.ReportError = [](const std::string&) {};
  InstallCupRounds(g, [](const std::string&) {});
  // Ends early at the calendar's end, so fewer than the asked days may be played.
  for (int day = 0; day < days && !CalendarAtEnd(g); ++day) {
    RenewSponsorOffers(g);
    // The match screen's day: the cup's step, the fixture it shows, the
    // kick-off, full time, the day's close; the coach plays on.
    AdvanceCupIfFinished(g);
    TFixture fixture;
    const bool found = g.FindFixture(fixture);
    if (found) g.OpponentName = g.ClubName == fixture.Home.str() ? fixture.Away.str() : fixture.Home.str();
    KickOff(g, &book, found ? &fixture : nullptr, {});
    const int own = plat::Random(4), other = plat::Random(3);
    const TFullTime ft = FullTime(g, &book, own, other, hooks);
    if (ft.OutcomeDue) BookCupFinal(g, &book);
    // Cleared before the day closes, so a dismissal does not stop the following days.
    g.CoachOut = 0;
    g.FiredForDebt = 0;
    CloseMatchDay(g, true);
  }
  // Tested after the loop, so a call that starts at the calendar's end plays no day but still ends
  // the season.
  if (CalendarAtEnd(g)) {
    BookSeasonPlace(g, &book);
    EndSeason(g);
    RollOverSquad(g);
    JudgeSeason(g);
  }
}

}  // namespace fuzz
