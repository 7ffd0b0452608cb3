// The whole game played by tools/autoplay's player for a season on the
// virtual clock: the game state and the season's files checked after each
// step, a fault in the game folder reported as a failure, bad options refused.
#include "autoplay.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "frame/haupt.h"
#include "platform/core/files.h"
#include "platform/core/posted.h"
#include "platform/core/text.h"
#include "state/calendar.h"
#include "state/global.h"

namespace {

namespace fs = std::filesystem;

TAutoplayOptions OneSeason() {
  TAutoplayOptions o;
  o.GameDir = ZAL_GAME_DIR;
  o.Seasons = 1;
  o.Seeded = true;
  o.Seed = 4711;
  o.Quiet = true;
  return o;
}

// A file below the scratch game folder, as the game names it.
bool Exists(const std::string& gamePath) { return plat::FileExists(gamePath); }

// Both players: the sensible one and the classic one.
class AutoplayPlayers : public ::testing::TestWithParam<bool> {};

TEST_P(AutoplayPlayers, OneSeasonThroughTheScreensWithTheStateAndFilesAfterEachStep) {
  TAutoplayOptions o = OneSeason();
  o.Club = "Quillhaven";
  o.Difficulty = 1;
  o.Classic = GetParam();
  TAutoplay run(o);
  std::vector<TAutoplayStep> steps;
  std::set<std::string> screens;
  int lastIndex = -1, lastSeason = -1;
  run.OnStep = [&](const TAutoplayStep& s) {
    steps.push_back(s);
    ASSERT_NE(Form_Haupt, nullptr);
    ASSERT_NE(Global, nullptr);
    TGlobal& g = *Global;
    SCOPED_TRACE(s.What);
    if (CurrentScreen != scAuswahl) {  // a coach who is out is back on the new-game screen
      EXPECT_EQ(g.ClubName.str(), "Quillhaven");
      EXPECT_EQ(g.CoachName.str(), "Autoplay");
      EXPECT_EQ(g.Difficulty, 1);
    }
    // The status line follows the cash at every step.
    EXPECT_NE(Form_Haupt->StatusText().find(plat::FormatNumber(g.Cash)), std::string::npos)
        << Form_Haupt->StatusText();
    EXPECT_TRUE(plat::FolderExists(g.RootDir + g.DatDir + g.YearDir)) << g.YearDir;
    switch (s.Kind) {
      case TAutoplayStep::NewGame:
        EXPECT_EQ(g.MatchDayIndex, 0);
        EXPECT_EQ(CurrentScreen, scSchreibtisch);
        EXPECT_EQ(g.YearDir, std::to_string(1996 + g.Season) + "\\");
        break;
      case TAutoplayStep::Screen:
        screens.insert(s.What);
        EXPECT_EQ(Form_Haupt->ScreenForm(CurrentScreen) != nullptr, true);
        break;
      case TAutoplayStep::MatchDay: {
        // The calendar moved on; a league day left its results and its accounts.
        EXPECT_GT(static_cast<int>(g.MatchDayIndex), lastIndex);
        lastIndex = g.MatchDayIndex;
        bool cup = s.What.find(" cup ") != std::string::npos;
        if (!cup) {
          std::string day = std::to_string(s.Day);
          for (const char* f : {"ERGEB.", "BILANZ_E.", "BILANZ_A."})
            EXPECT_TRUE(Exists(g.YearPath(f + day))) << f << day;
          EXPECT_NE(s.What.find("position "), std::string::npos);
        }
        EXPECT_NE(s.What.find("cash " + plat::FormatNumber(g.Cash)), std::string::npos) << s.What;
        break;
      }
      case TAutoplayStep::SaveLoad:
        for (const std::string& f : {g.DatPath("SAVE.DAT"), g.YearPath("BILANZ_E.SAV"),
                                     g.YearPath("BILANZ_A.SAV"), g.YearPath("EVENTS.SAV")})
          EXPECT_TRUE(Exists(f)) << f;
        EXPECT_EQ(CurrentScreen, scSchreibtisch);
        break;
      case TAutoplayStep::SeasonEnd:
        if (s.What == "season end") {
          // Either the next season runs from its first line, or the coach is out.
          EXPECT_TRUE((g.MatchDayIndex == 0 && CurrentScreen == scSchreibtisch) ||
                      CurrentScreen == scAuswahl);
          lastSeason = s.Season;
        }
        break;
    }
  };
  ASSERT_NO_THROW(run.Run());
  EXPECT_EQ(run.Seasons, 1);
  EXPECT_EQ(lastSeason, 1);
  EXPECT_GE(run.Matches, 5);
  EXPECT_EQ(run.Days, run.Matches);
  for (const char* screen :
       {"overview", "training", "desk", "stadium", "events", "options", "credits", "match"})
    EXPECT_TRUE(screens.count(screen)) << screen;
  int saves = 0;
  for (const TAutoplayStep& s : steps) saves += s.Kind == TAutoplayStep::SaveLoad;
  EXPECT_EQ(saves, 1);
}

INSTANTIATE_TEST_SUITE_P(Autoplay, AutoplayPlayers, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& i) {
                           return i.param ? "Classic" : "Sensible";
                         });

TEST(Autoplay, AFaultMidSeasonEndsTheRunWithItsReason) {
  struct Case {
    const char* what;
    std::function<void(TAutoplay&)> fault;  // done after the second match day
    const char* reason;
  } cases[] = {
      {"the fixtures gone",
       [](TAutoplay& run) {
         for (int d = 1; d <= 38; ++d)
           fs::remove(fs::path(run.GameFolder()) / ("DAT/SPIELT" + std::to_string(d) + ".DAT"));
       },
       "SPIELT"},
      {"a question nobody answers", [](TAutoplay&) { plat::PostToLoop([] { AskQuestion(41); }); },
       "a dialog nobody answers"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TAutoplay run(OneSeason());
    bool done = false;
    run.OnStep = [&](const TAutoplayStep& s) {
      if (s.Kind == TAutoplayStep::MatchDay && s.Day >= 2 && !done) {
        done = true;
        c.fault(run);
      }
    };
    try {
      run.Run();
      ADD_FAILURE() << "the run went on";
    } catch (const TAutoplayFailure& e) {
      std::string why = e.what();
      EXPECT_NE(why.find("season 1 day "), std::string::npos) << why;
      EXPECT_NE(why.find(c.reason), std::string::npos) << why;
    }
    EXPECT_TRUE(done);
    EXPECT_LE(run.Matches, 3);
  }
}

TEST(Autoplay, BadOptionsAreRefusedWithTheReason) {
  struct Case {
    std::vector<const char*> args;
    const char* reason;
  } cases[] = {
      {{"autoplay", "--seasons", "0"}, "--seasons"},       {{"autoplay", "--seasons", "x"}, "--seasons"},
      {{"autoplay", "--difficulty", "4"}, "--difficulty"}, {{"autoplay", "--seed"}, "needs a value"},
      {{"autoplay", "--fast", "1"}, "unknown option"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.reason);
    std::vector<char*> argv;
    for (const char* a : c.args) argv.push_back(const_cast<char*>(a));
    try {
      ParseAutoplayOptions(static_cast<int>(argv.size()), argv.data(), "game");
      ADD_FAILURE() << "accepted";
    } catch (const std::invalid_argument& e) {
      EXPECT_NE(std::string(e.what()).find(c.reason), std::string::npos) << e.what();
    }
  }
  const char* good[] = {"autoplay",  "--seasons",    "5", "--seed",  "3",   "--club",
                        "Dunmarrow", "--difficulty", "3", "--shots", "out", "--classic"};
  TAutoplayOptions o = ParseAutoplayOptions(12, const_cast<char**>(good), "game");
  EXPECT_TRUE(o.Classic);
  EXPECT_FALSE(ParseAutoplayOptions(1, const_cast<char**>(good), "game").Classic);
  EXPECT_EQ(o.Seasons, 5);
  EXPECT_TRUE(o.Seeded);
  EXPECT_EQ(o.Seed, 3u);
  EXPECT_EQ(o.Club, "Dunmarrow");
  EXPECT_EQ(o.Difficulty, 3);
  EXPECT_EQ(o.Shots, "out");
  EXPECT_EQ(o.GameDir, "game");
}

// The coach kept in office by the test (no dismissal points, cash for the
// contracts, top of the table before each day) so that the season runs to
// its last day, through the end-of-season screen into the next season.
TEST(Autoplay, AWholeSeasonThroughTheEndOfSeasonScreenIntoTheNext) {
  TAutoplay run(OneSeason());
  std::set<int> leagueDays;
  bool nextSeason = false;
  run.OnStep = [&](const TAutoplayStep& s) {
    TGlobal& g = *Global;
    if (s.Kind == TAutoplayStep::MatchDay) {
      if (s.What.find(" cup ") == std::string::npos) leagueDays.insert(s.Day);
      g.DismissalPoints = 0;
      g.Cash = std::max<int32_t>(g.Cash, 20000000);
      int r = g.TeamRankByName(g.ClubName.str());
      if (r > 0) g.Teams[r].Points = 200;
    }
    if (s.Kind == TAutoplayStep::SeasonEnd && s.What == "season end") {
      nextSeason = true;
      EXPECT_EQ(g.Season, 1);
      EXPECT_EQ(g.YearDir, "1997\\");
      EXPECT_EQ(g.MatchDayIndex, 0);
      EXPECT_EQ(CurrentScreen, scSchreibtisch);
      EXPECT_EQ(g.CoachOut, 0);
      EXPECT_GE(g.PlayerCount, 11);  // the contracts ran on
      // Every league day of the season just played left its files.
      for (int d = 1; d <= 38; ++d)
        for (const char* f : {"ERGEB.", "BILANZ_E.", "BILANZ_A."})
          EXPECT_TRUE(plat::FileExists(g.RootDir + "DAT/1996/" + f + std::to_string(d))) << f << d;
    }
  };
  ASSERT_NO_THROW(run.Run());
  EXPECT_TRUE(nextSeason);
  EXPECT_EQ(leagueDays.size(), 38u);
  EXPECT_EQ(run.Seasons, 1);
}

// Real games' saves load again: the game of every step of a season at the
// higher levels (the first is played by the tests above, which autoplay's own
// check of each day covers), by both players, goes through the loader.
TEST(Autoplay, EveryStepsGameAtEachLevelLoadsAgain) {
  for (int level = 2; level <= 3; ++level)
    for (bool classic : {false, true}) {
      SCOPED_TRACE(std::to_string(level) + (classic ? " classic" : " sensible"));
      TAutoplayOptions o = OneSeason();
      o.Difficulty = level;
      o.Classic = classic;
      o.Seed = static_cast<uint32_t>(100 + level);
      TAutoplay run(o);
      int loaded = 0;
      run.OnStep = [&](const TAutoplayStep&) {
        TGlobal again;
        std::string why;
        EXPECT_TRUE(again.TakeSavedBytes(Global->SavedBytes(), &why)) << why;
        ++loaded;
      };
      ASSERT_NO_THROW(run.Run());
      EXPECT_GT(loaded, 20);
    }
}

}  // namespace
