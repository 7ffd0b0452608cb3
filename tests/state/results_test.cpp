/*
 * Checks how a match day's fixtures and results are read from text and record files, and how
 * results are written back. SetUp builds a temporary game folder with two fixture files and one
 * results file and points a fresh game state at it. A typical test sets the current day, loads a
 * day and compares the fixtures held in the state. The current day has to be set before loading,
 * because it decides whether stored results are shown.
 */
#include <gtest/gtest.h>

#include "platform/core/error.h"
#include "state/global.h"
#include "tests/tempdir.h"

namespace {

// ERGEB record: length byte, then five bytes.
std::string record(const std::string& text, char spare = '\0', int length = -1) {
  std::string r(6, spare);
  // A negative length means the real text size; an explicit one lets a test claim more than the
  // five bytes can hold.
  r[0] = static_cast<char>(length < 0 ? static_cast<int>(text.size()) : length);
  r.replace(1, text.size(), text);
  // Text longer than five characters makes the string grow, so it is cut back to the record size:
  // "12345678" keeps "12345".
  return r.substr(0, 6);
}

class ResultsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    g.RootDir = dir.path();
    g.DatDir = "DAT\\";
    g.YearDir = "1998\\";
    for (int i = 1; i <= 56; ++i) {
      g.Teams[i].Name = "Club " + std::to_string(i);
      g.Teams[i].TeamNumber = static_cast<uint8_t>(i);
    }
    g.ClubName = "Club 7";
    std::string fixtures = "MATCH DAY\r\n";
    // Fixture i pairs teams 2i-1 and 2i, so fixture 3 is 5:6 and fixture 10 is 19:20.
    for (int i = 1; i <= 10; ++i) fixtures += std::to_string(2 * i - 1) + ":" + std::to_string(2 * i) + "\r\n";
    for (int n : {3, 4}) dir.write("DAT/SPIELT" + std::to_string(n) + ".DAT", fixtures);
    std::string results;
    // The home goals are i % 4, which gives fixture 4 "0 : 1" and fixture 10 "2 : 1". Day 4 gets
    // no results file.
    for (int i = 1; i <= 10; ++i) results += record(std::to_string(i % 4) + " : 1");
    dir.write("DAT/1998/ERGEB.3", results);
  }
  std::vector<std::string> results() const {
    std::vector<std::string> r;
    for (const TFixture& f : g.Fixtures) r.push_back(f.Result.str());
    return r;
  }
  TempDir dir;
  TGlobal g;
};

TEST_F(ResultsTest, ResultsShowOncePlayed) {
  struct Case {
    const char* what;
    int matchDay;
    uint8_t cupDay;
    bool played;
  } cases[] = {
      {"a past day", 4, 0, true},
      {"today before kick-off", 3, 0, false},
      {"a cup date after the day", 3, 1, true},
      {"a future day", 2, 0, false},
  };
  for (const Case& c : cases) {
    g.MatchDay = static_cast<int16_t>(c.matchDay);
    g.Cup.CupDay = c.cupDay;
    g.LoadMatchDayFixtures(3);
    EXPECT_EQ(g.Fixtures[1].Home.str(), "Club 1") << c.what;
    EXPECT_EQ(g.Fixtures[10].Away.str(), "Club 20") << c.what;
    EXPECT_EQ(g.Fixtures[4].Result.str(), c.played ? "0 : 1" : "  :  ") << c.what;
    EXPECT_EQ(g.Fixtures[10].Result.str(), c.played ? "2 : 1" : "  :  ") << c.what;
  }
  // Played, but no results file: unplayed results and no error.
  g.MatchDay = 10;
  g.LoadMatchDayFixtures(4);
  EXPECT_EQ(results(), std::vector<std::string>(10, "  :  "));
}

// Reading a day for display gives what loading it gives and leaves the game's
// own fixtures (part of the saved game) byte for byte as they were.
TEST_F(ResultsTest, ADayReadForDisplayChangesNothing) {
  // Day 4 is today and shows no results, so day 3's stored results would alter the saved bytes if
  // they reached the game's own fixtures.
  g.MatchDay = 4;
  g.LoadMatchDayFixtures(4);
  const std::string before = g.SavedBytes();
  const Arr<TFixture, 1, 10> day = g.MatchDayFixtures(3);
  EXPECT_EQ(g.SavedBytes(), before);
  g.LoadMatchDayFixtures(3);
  for (int i = 1; i <= 10; ++i) {
    EXPECT_EQ(day[i].Home.str(), g.Fixtures[i].Home.str()) << i;
    EXPECT_EQ(day[i].Away.str(), g.Fixtures[i].Away.str()) << i;
    EXPECT_EQ(day[i].Result.str(), g.Fixtures[i].Result.str()) << i;
  }
  EXPECT_EQ(day[4].Result.str(), "0 : 1");
}

TEST_F(ResultsTest, RecordsAreReadAsFarAsTheyGo) {
  g.MatchDay = 9;
  // Four whole records and a fifth broken off after three bytes: the broken one and the five
  // absent ones must stay unplayed.
  std::string bytes = record("1 : 0", 'x') + record("3:2", 'y') + record("12345678", 'z', 9) +
                      record("", 'w') + record("0 : 4").substr(0, 3);
  dir.write("DAT/1998/ERGEB.3", bytes);
  g.LoadMatchDayFixtures(3);
  std::vector<std::string> want(10, "  :  ");
  want[0] = "1 : 0";
  want[1] = "3:2";    // the spare bytes after the text are not part of it
  want[2] = "12345";  // a length above 5 counts as 5
  want[3] = "";
  EXPECT_EQ(results(), want);
}

TEST_F(ResultsTest, WrittenResultsReadBack) {
  g.MatchDay = 4;
  g.LoadMatchDayFixtures(4);
  for (int i = 1; i <= 10; ++i) g.Fixtures[i].Result = std::to_string(i) + " : 0";
  g.Fixtures[3].Result = "";
  ASSERT_TRUE(g.WriteResultsFile(4));
  std::string bytes = dir.read("DAT/1998/ERGEB.4");
  ASSERT_EQ(bytes.size(), 60u);
  // The literal is split so that the hex escape ends before the digit 1.
  EXPECT_EQ(bytes.substr(0, 6), std::string("\x05" "1 : 0", 6));
  EXPECT_EQ(bytes.substr(12, 6), std::string(6, '\0'));  // spare bytes are zeros
  // "10 : 0" has six characters, so the last one is lost.
  EXPECT_EQ(bytes.substr(54, 6), std::string("\x05" "10 : ", 6));
  const std::vector<std::string> written = results();
  // Moving to day 5 makes day 4 a past day; otherwise its file would not be shown.
  g.MatchDay = 5;
  g.LoadMatchDayFixtures(4);
  EXPECT_EQ(results(), written);

  g.YearDir = "2001\\";  // no such season folder
  EXPECT_FALSE(g.WriteResultsFile(4));
}

TEST_F(ResultsTest, TheReplacedNameBecomesTheClub) {
  g.ReplacedTeamName = "Club 5";
  g.LoadMatchDayFixtures(3);
  EXPECT_EQ(g.Fixtures[3].Home.str(), "Club 7");
  EXPECT_EQ(g.Fixtures[3].Away.str(), "Club 6");

  // Empty (a new game): nothing is replaced, not even a name no team gave.
  std::string t = dir.read("DAT/SPIELT3.DAT");
  dir.write("DAT/SPIELT3.DAT", t.replace(t.find("\r\n5:6"), 5, "\r\n77:6"));
  g.ReplacedTeamName = "";
  g.LoadMatchDayFixtures(3);
  EXPECT_EQ(g.Fixtures[3].Home.str(), "");
  EXPECT_EQ(g.Fixtures[3].Away.str(), "Club 6");
}

TEST_F(ResultsTest, ABrokenFixtureFileIsAnErrorAndChangesNothing) {
  g.LoadMatchDayFixtures(3);
  const std::string before = g.SavedBytes();
  dir.write("DAT/SPIELT4.DAT", "MATCH DAY\r\n1:2\r\n3;4\r\n");
  EXPECT_THROW(g.LoadMatchDayFixtures(4), plat::ConvertError);
  EXPECT_THROW(g.LoadMatchDayFixtures(0), plat::FileError);  // there is no SPIELT0.DAT
  EXPECT_EQ(g.SavedBytes(), before);
}

}  // namespace
