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
    if (!::mkdtemp(tmpl.data())) std::abort();
    path = tmpl + "/";
  }
  ~TScratch() {
    std::error_code ec;
    fs::remove_all(path, ec);
  }
};

}  // namespace

const std::string& Scratch() {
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
  if (it != folders.end()) return it->second;
  std::string f = Scratch() + name + "/";
  fs::create_directories(f);
  fs::copy(fs::path(ZAL_SOURCE_DIR) / "data", f, fs::copy_options::recursive);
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
  BaseGame();
  plat::SetClock(&clock_);
  plat::SetRandSeed(1);
  plat::SetAllowedRoots({Scratch()});
  plat::SetWritableRoots({Scratch()});
}

TRun::~TRun() {
  plat::SetAllowedRoots({});
  plat::SetClock(nullptr);
}

void MakeSeasonFolder(TGlobal& g) {
  g.YearDir = plat::IntToStr(1996 + g.Season);
  plat::CreateFolder(g.RootDir + g.DatDir + g.YearDir);
  g.YearDir += "\\";
}

void NewGame(TGlobal& g, TBilanzen& book) {
  g = BaseGame();
  g.Saved() = g.NewGamePart();
  g.ClubNumber = 5;
  g.ClubName = g.Teams[5].Name;
  g.Division = 1;
  g.Difficulty = 1;
  g.DifficultyFactor = 1.0f;
  g.CoachFigure = 1;
  g.CoachName = "Fuzz";
  g.Cash = 2000000;
  g.BoardOffersLeft = 4;
  g.ShirtOffersLeft = 3;
  g.FreeUnits = 10;
  g.CoachMood = 2;
  g.LoadedMatchDay = -1;
  for (int k = 1; k <= 4; ++k) g.StadiumOrdered[k] = g.StadiumLevel[k] = 1;
  g.VipLevel = 1;
  ReadArticlePrices(g.DatPath("FANPREIS.DAT"), g.FanArticles);
  ReadArticlePrices(g.DatPath("ESSPREIS.DAT"), g.FoodItems);
  g.LoadPlayers();
  g.PlayerCount = 11;
  g.RecalcTeamAverages();
  MakeSeasonFolder(g);
  book.ResetBalanceBook();
  g.LoadNextFixture();
}

void PlayOn(TGlobal& g, TBilanzen& book, int days) {
  TFrameHooks hooks;
  hooks.ReportError = [](const std::string&) {};
  InstallCupRounds(g, [](const std::string&) {});
  for (int day = 0; day < days; ++day) {
    g.LoadNextFixture();
    if (static_cast<int>(g.MatchDayIndex) >= g.MatchDayList.Count() - 1) break;
    TFixture fixture;
    if (g.FindFixture(fixture)) {
      g.OpponentName = g.ClubName == fixture.Home.str() ? fixture.Away.str() : fixture.Home.str();
      g.HomeAway = static_cast<int16_t>(g.ClubName == fixture.Home.str() ? 1 : 2);
    }
    RenewSponsorOffers(g);
    if (g.Cup.CupDay == 0 && g.MatchDay >= 1 && g.MatchDay <= 38) {
      g.LoadMatchDayFixtures(g.MatchDay);
      for (int i = 1; i <= 10; ++i)
        if (g.Fixtures[i].Result.str().find_first_not_of(" :") == std::string::npos)
          g.Fixtures[i].Result = plat::IntToStr(plat::Random(4)) + " : " + plat::IntToStr(plat::Random(3));
    } else if (g.Cup.CupDay == 1) {
      for (int i = 1; i <= g.Cup.PairCount && i <= 16; ++i) {
        g.Cup.Pairings[i].Result = "2 : 1";
        g.Cup.Winners[i] = g.Cup.Pairings[i].Home;
      }
      g.Cup.RoundPlayed = 1;
    }
    // The match screen's crowd: a home match draws one, an away match none.
    if (g.HomeAway == 1) {
      const int a = AttendanceRankFactor(g.TeamRankByName(g.ClubName.str()));
      DrawCrowd(g, a, AttendanceOpponentFactor(g.TeamRankByName(g.OpponentName.str())));
    } else {
      g.Attendance = 0;
    }
    ExpireBoardContracts(g);
    g.AdvancePlayerWeek();
    g.RecalcTeamAverages();
    FinishMatchDay(g, book, hooks);
    AdvanceCupIfFinished(g);
    g.Cup.CupDay = 0;
    g.MatchDayIndex = plat::Low8(g.MatchDayIndex + 1);
  }
  if (static_cast<int>(g.MatchDayIndex) >= g.MatchDayList.Count() - 1) {
    EndSeason(g);
    RollOverSquad(g);
    JudgeSeason(g);
  }
}

}  // namespace fuzz
