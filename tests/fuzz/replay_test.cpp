// Every input a fuzz target once failed on, kept under fuzz/regressions/
// <target>/, runs again through the target's own entry; so does one shipped
// file per target, so that no entry rots between fuzz runs.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "fuzz/fuzz.h"
#include "fuzz/support.h"
#include "state/balance.h"
#include "state/global.h"

namespace {

namespace fs = std::filesystem;

std::string ReadAll(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

int Feed(const fuzz::TTarget& t, const std::string& bytes) {
  return t.Run(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
}

// A shipped file each target reads (relative to the source folder, a film
// from the game folder); "" for the targets whose inputs have no shipped file.
std::string ShippedInput(const std::string& target) {
  static const std::vector<std::pair<std::string, std::string>> inputs{
      {"fixture_file", "data/DAT/SPIELT3.DAT"},   {"ini", "data/KAVO.INI"},
      {"calendar", "data/DAT/SPIELE.DAT"},        {"event_script", "data/DAT/EVERUN18.DAT"},
      {"event_message", "data/DAT/EVENT1.DAT"},   {"price_list", "data/DAT/FANPREIS.DAT"},
      {"text_list", "data/ADV/TRIKOT1.TXT"},      {"form", "forms/TForm_Haupt.form"},
      {"players", "data/DAT/SPIELER.DAT"},
  };
  for (const auto& [name, path] : inputs)
    if (name == target) return ReadAll(fs::path(ZAL_SOURCE_DIR) / path);
  if (target == "avi_film") return ReadAll(fs::path(ZAL_GAME_DIR) / "AVI" / "CHEER0SM.AVI");  // made by the build
  return "";
}

class FuzzReplay : public ::testing::TestWithParam<fuzz::TTarget> {};

TEST_P(FuzzReplay, KeptInputsAndAShippedFileRunClean) {
  const fuzz::TTarget& t = GetParam();
  EXPECT_EQ(Feed(t, ""), 0);
  EXPECT_EQ(Feed(t, ShippedInput(t.Name)), 0);
  fs::path folder = fs::path(ZAL_SOURCE_DIR) / "fuzz" / "regressions" / t.Name;
  if (!fs::is_directory(folder)) return;
  std::vector<fs::path> inputs;
  for (const auto& e : fs::directory_iterator(folder))
    if (e.is_regular_file()) inputs.push_back(e.path());
  std::sort(inputs.begin(), inputs.end());
  for (const fs::path& p : inputs) {
    SCOPED_TRACE(p.string());
    EXPECT_EQ(Feed(t, ReadAll(p)), 0);
  }
}

INSTANTIATE_TEST_SUITE_P(Targets, FuzzReplay, ::testing::ValuesIn(fuzz::Targets()),
                         [](const ::testing::TestParamInfo<fuzz::TTarget>& info) {
                           return std::string(info.param.Name);
                         });

// The saved-game targets' seeds: a new game and the same game five days on;
// both load and play on, and playing on moves the season.
TEST(FuzzTargets, SavedGamesOfANewAndAPlayedGameRunThrough) {
  std::string fresh, played;
  int dayBefore = 0, dayAfter = 0;
  {
    fuzz::TRun run;
    TGlobal g;
    TBilanzen book(g);
    fuzz::NewGame(g, book);
    fresh = g.SavedBytes();
    dayBefore = g.MatchDay;
    fuzz::PlayOn(g, book, 5);
    played = g.SavedBytes();
    dayAfter = g.MatchDay;
  }
  EXPECT_LT(dayBefore, dayAfter);
  for (const std::string& bytes : {fresh, played}) {
    TGlobal check;
    ASSERT_TRUE(check.TakeSavedBytes(bytes));
    for (const char* name : {"save_load", "save_play"}) {
      for (const fuzz::TTarget& t : fuzz::Targets()) {
        if (std::string(t.Name) == name) {
          EXPECT_EQ(Feed(t, bytes), 0) << name;
        }
      }
    }
  }
}

TEST(FuzzTargets, EveryRegressionFolderNamesATarget) {
  fs::path root = fs::path(ZAL_SOURCE_DIR) / "fuzz" / "regressions";
  if (!fs::is_directory(root)) return;
  for (const auto& e : fs::directory_iterator(root)) {
    const std::string name = e.path().filename().string();
    bool known = std::any_of(fuzz::Targets().begin(), fuzz::Targets().end(),
                             [&](const fuzz::TTarget& t) { return name == t.Name; });
    EXPECT_TRUE(known) << name;
  }
}

}  // namespace
