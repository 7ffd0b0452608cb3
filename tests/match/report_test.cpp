// Report lines, the score text and the opponents' player files.
#include <gtest/gtest.h>

#include <set>

#include "platform/core/files.h"
#include "platform/core/ini.h"
#include "tests/match/fixture.h"
#include "tests/tempdir.h"

namespace {

using namespace matchtest;

TEST(MinuteText, OrdinalsAndExtraTime) {
  struct Case {
    int m;
    const char* want;
  } cases[] = {{1, "1st Minute"},   {2, "2nd Minute"},   {3, "3rd Minute"},   {4, "4th Minute"},
               {11, "11th Minute"}, {12, "12th Minute"}, {13, "13th Minute"}, {21, "21st Minute"},
               {22, "22nd Minute"}, {23, "23rd Minute"}, {45, "45th Minute"}, {100, "100th Minute"},
               {101, "Extra Time"}, {106, "Extra Time"}};
  // The last two digits decide: 11 to 13 take "th", while 21 to 23 take "st", "nd" and "rd". From
  // 101 on the text no longer shows a number, though OrdinalSuffix itself still works there.
  for (const Case& c : cases) EXPECT_EQ(match::MinuteText(c.m), c.want);
  EXPECT_EQ(match::OrdinalSuffix(101), "st");
  EXPECT_EQ(match::OrdinalSuffix(111), "th");
  EXPECT_EQ(match::OrdinalSuffix(102), "nd");
}

TEST_F(MatchTest, MinuteLineReadsThePieOfTheHalf) {
  engine.MinuteOffset = 45;
  engine.HalfClock = 9;
  // The running minute counts from one: 45 + 9 + 1 = 55.
  EXPECT_EQ(engine.MinuteLine(), "55th Minute");
  engine.HalfClock = 55;
  // 45 + 55 + 1 = 101, past the last numbered minute.
  EXPECT_EQ(engine.MinuteLine(), "Extra Time");
}

TEST_F(MatchTest, ScoreTextPutsTheHomeSideFirstAndIsNotCut) {
  engine.ClubGoals = 2;
  engine.OpponentGoals = 1;
  EXPECT_EQ(engine.ScoreText(), "2 : 1");
  game->HomeAway = 2;
  EXPECT_EQ(engine.ScoreText(), "1 : 2");
  engine.ClubGoals = 10;
  EXPECT_EQ(engine.ScoreText(), "1 : 10");
  engine.ShowScore();
  EXPECT_EQ(host.score, "1 : 10");
}

TEST(TeamFileName, TwoDigits) {
  EXPECT_EQ(match::TMatchEngine::TeamFileName(7), "TEAMGG07.DAT");
  EXPECT_EQ(match::TMatchEngine::TeamFileName(23), "TEAMGG23.DAT");
}

TEST_F(MatchTest, OpponentFileMissingOrShortIsAClearError) {
  TempDir dir;
  game->RootDir = dir.path();
  game->DatDir = "DAT\\";
  try {
    // Caught by hand instead of with EXPECT_THROW, because the message has to name the wanted
    // file.
    engine.LoadOpponentNames(7);
    ADD_FAILURE() << "no error";
  } catch (const match::TMatchSetupError& e) {
    EXPECT_NE(std::string(e.what()).find("TEAMGG07.DAT"), std::string::npos);
  }
  dir.write("DAT/teamgg07.dat", "One\r\nTwo\nThree\rFour\r\n");
  // Four lines are fewer than the eleven needed, so the file is refused before the names in use
  // are replaced.
  EXPECT_THROW(engine.LoadOpponentNames(7), match::TMatchSetupError);
  EXPECT_EQ(engine.OpponentNames().size(), 11u);  // the names before stay
  std::string eleven;
  for (int i = 0; i < 12; ++i) eleven += "Name " + std::to_string(i) + "\n";
  dir.write("DAT/teamgg07.dat", eleven);
  // The name is built in upper case and the file is stored in lower case, so this load works only
  // if the lookup ignores case.
  engine.LoadOpponentNames(7);
  EXPECT_EQ(engine.OpponentNames().size(), 12u);
  EXPECT_EQ(engine.OpponentNames()[10], "Name 10");
}

// Every crest number of the team table has its player file, with eleven
// different names at least.
TEST(ShippedData, EveryCrestHasAnOpponentFile) {
  std::string root = std::string(ZAL_SOURCE_DIR) + "/data/";
  plat::TIniFile ini(root + "KAVO.INI");
  std::set<int> crests;
  for (int i = 1; i <= 56; ++i) {
    std::string line = ini.ReadString("TeamInfo", "W" + std::to_string(i), "");
    // A field without a number makes stoi throw, which fails the test here.
    crests.insert(std::stoi(CommaField(line, 4, ",")));
  }
  // A set drops duplicates, so 56 entries mean that no two teams share a crest number.
  ASSERT_EQ(crests.size(), 56u);
  for (int crest : crests) {
    std::string name = match::TMatchEngine::TeamFileName(crest);
    SCOPED_TRACE(name);
    std::vector<std::string> lines = plat::ReadLines(root + "DAT/" + name);
    // Has to stop the test, since begin() + 11 below would run past the end of a shorter list.
    ASSERT_GE(lines.size(), 11u);
    std::set<std::string> first(lines.begin(), lines.begin() + 11);
    EXPECT_EQ(first.size(), 11u);
    for (const std::string& l : lines) {
      EXPECT_FALSE(l.empty());
      EXPECT_LE(l.size(), 15u);
      for (char ch : l) EXPECT_TRUE(ch >= ' ' && ch <= '~') << l;
    }
  }
}

}  // namespace
