/*
 * Checks the match calendar from its text file to the fixture the club plays. LoadCalendar takes
 * the file only if the whole of it is valid; LoadNextFixture then starts at MatchDayIndex and
 * moves past cup dates the club has no part in, reading cup records from the year directory on the
 * way. FindFixture uses the match day and cup state to name the two teams, from the cup record or
 * from the league file of the day. Most tests set the calendar lines directly and write cup files
 * through the fixture, so each step can be tried alone.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <tuple>
#include <vector>

#include "platform/core/error.h"
#include "platform/core/files.h"
#include "state/calendar.h"
#include "state/global.h"
#include "tests/tempdir.h"

namespace {

// The raw memory of the record serves as both the file image and the value to compare. A
// comparison therefore notices a change in any byte, not just in the fields a test names.
std::string cupBytes(const TCupRecord& c) { return std::string(reinterpret_cast<const char*>(&c), sizeof c); }

class CalendarTest : public ::testing::Test {
 protected:
  void SetUp() override {
    g.RootDir = dir.path();
    g.DatDir = "DAT\\";
    g.YearDir = "1997\\";
    for (int i = 1; i <= 56; ++i) {
      // Team i is called "Club i" and has number i, so a number in a fixture file leads straight
      // to the expected name. The club under test is team 7.
      g.Teams[i].Name = "Club " + std::to_string(i);
      g.Teams[i].TeamNumber = static_cast<uint8_t>(i);
    }
    g.ClubName = "Club 7";
    dir.write("DAT/1997/.keep", "");
  }
  // Sets the lines without the checks LoadCalendar makes, which lets a test hold a calendar that
  // loading would refuse, such as an empty one or one with a bad round code.
  void calendar(std::vector<std::string> lines) { g.MatchDayList.Lines = std::move(lines); }
  // A stored cup round of that kind and digit, the club in pairing 2.
  TCupRecord storeCup(int kind, int digit, uint8_t valid = 1) {
    TCupRecord c;
    // Clears the whole record first so that fields not set below are zero and the bytes written
    // are the same each time.
    std::memset(static_cast<void*>(&c), 0, sizeof c);
    c.Kind = static_cast<uint8_t>(kind);
    c.Round = static_cast<uint8_t>(digit);
    c.PairCount = 4;
    for (int p = 1; p <= 4; ++p) {
      c.Pairings[p].Home = "Club " + std::to_string(20 + p);
      c.Pairings[p].Away = "Club " + std::to_string(30 + p);
      c.Pairings[p].Result = "  :  ";
    }
    // Replaces the "Club 32" set by the loop, so the club plays away in the second pairing and a
    // search has to look beyond the first.
    c.Pairings[2].Away = "Club 7";
    c.Valid = valid;
    // The name is built from kind and round digit: kind 1, round 2 gives CUP12.DAT. The final flag
    // of a round code is not part of it.
    dir.write("DAT/1997/CUP" + std::to_string(kind) + std::to_string(digit) + ".DAT", cupBytes(c));
    return c;
  }
  TempDir dir;
  TGlobal g;
};

TEST_F(CalendarTest, LoadsAndChecksTheCalendar) {
  // The text mixes all three line endings, and each must end a line for the count of six to come
  // out. The third line is at the limit of the draw range: base 40 with 8 pairings uses teams 41
  // to 56, the last team there is.
  const std::string good = "9,1,0,LEAGUE,0,0,0\r\n1,1,5000,CUPONE,1,0,16\n2,1,0,OTHER,1,40,8\r"
                           "9,2,0,LEAGUE,0,0,0\r\n1,2,0,CUPFINAL,130,0,0\r\n0,2,0,END,0,0,0\r\n";
  dir.write("DAT/SPIELE.DAT", good);
  g.LoadCalendar();
  ASSERT_EQ(g.MatchDayList.Count(), 6);
  EXPECT_EQ(g.MatchDayList[2], "2,1,0,OTHER,1,40,8");

  // Each line breaks one rule, and the message must name that field. A round needs a digit as well
  // as the final flag, so 128 alone fails while 130 passes. The draw range runs from base + 1 to
  // base + 2 * pairings: base 50 with 8 pairings gives 51..66, and base -1 with 2 gives 0..3.
  struct Case {
    const char* line;
    const char* mentions;
  } cases[] = {
      {"9,1,0,LEAGUE,0,0", "seven fields"},
      {"9,1,0,LEAGUE, ROUND 2,0,0,0", "seven fields"},  // a comma in the title
      {"10,1,0,LEAGUE,0,0,0", "kind"},
      {"x,1,0,LEAGUE,0,0,0", "kind"},
      {"9,39,0,LEAGUE,0,0,0", "match day"},
      {"9,,0,LEAGUE,0,0,0", "match day"},
      {"1,3,-5,CUP,2,0,0", "gate money"},
      {"1,3,0,CUP,0,0,0", "round"},
      {"1,3,0,CUP,128,0,0", "round"},
      {"1,3,0,CUP,300,0,0", "round"},
      {"1,3,0,CUP,1,0,3", "pairings"},
      {"1,3,0,CUP,1,0,32", "pairings"},
      {"1,3,0,CUP,1,0,0", "pairings"},
      {"1,3,0,CUP,1,50,8", "teams 51..66"},
      {"1,3,0,CUP,1,-1,2", "teams 0..3"},
  };
  for (const Case& c : cases) {
    // The bad line stands second, between two good ones, so the line number in the message can be
    // checked.
    dir.write("DAT/SPIELE.DAT", "9,1,0,LEAGUE,0,0,0\r\n" + std::string(c.line) + "\r\n0,1,0,END,0,0,0\r\n");
    try {
      g.LoadCalendar();
      ADD_FAILURE() << c.line << ": taken";
    } catch (const plat::Error& e) {
      std::string what = e.what();
      EXPECT_NE(what.find("SPIELE.DAT line 2"), std::string::npos) << what;
      EXPECT_NE(what.find(c.mentions), std::string::npos) << what;
    }
    // The earlier calendar may only be replaced once the new text has passed completely; a load
    // that stored lines as it read them would leave a mixture here.
    EXPECT_EQ(g.MatchDayList.Count(), 6) << c.line;  // the calendar held stays
  }
  // Later rounds and other kinds leave the draw fields alone.
  for (const char* line : {"1,3,0,CUP,2,99,3", "9,3,0,LEAGUE,7,99,99", "0,38,0,END,0,0,0"})
    EXPECT_EQ(CheckCalendarLine(line), "") << line;

  std::string many;
  // 256 lines are refused although each one is valid. An empty file and one with only a blank line
  // are refused too, again without losing the calendar held.
  for (int i = 0; i < 256; ++i) many += "9,1,0,LEAGUE,0,0,0\r\n";
  for (const std::string& text : {std::string(), std::string("\r\n"), many}) {
    dir.write("DAT/SPIELE.DAT", text);
    EXPECT_THROW(g.LoadCalendar(), plat::Error);
    EXPECT_EQ(g.MatchDayList.Count(), 6);
  }
  std::remove((dir / "DAT/SPIELE.DAT").c_str());
  EXPECT_THROW(g.LoadCalendar(), plat::FileError);
}

TEST_F(CalendarTest, EntryFields) {
  // 133 is 128 + 5: the 128 marks a final and the rest is the round digit.
  TMatchDayEntry e = ParseMatchDayEntry("1,33,1000000,LANTERNFINAL,133,0,16");
  EXPECT_EQ(e.Kind, 1);
  EXPECT_EQ(e.MatchDay, 33);
  EXPECT_EQ(e.GateMoney, 1000000);
  EXPECT_EQ(e.Title, "LANTERNFINAL");
  EXPECT_EQ(e.RoundDigit(), 5);
  EXPECT_TRUE(e.IsFinal());
  EXPECT_TRUE(e.IsCup());
  EXPECT_EQ(e.DrawBase, 0);
  EXPECT_EQ(e.Pairings, 16);
  EXPECT_FALSE(ParseMatchDayEntry("9,1,0,LEAGUE,0,0,0").IsCup());
  // The parser itself refuses a line with six fields, so entries are guarded even when the file
  // check was not run.
  EXPECT_THROW(ParseMatchDayEntry("9,1,0,LEAGUE,0,0"), plat::ConvertError);
}

TEST_F(CalendarTest, LeagueAndEmptyLinesTouchNothingElse) {
  calendar({"9,5,0,LEAGUE,0,0,0", "0,38,0,END,0,0,0"});
  // Flags are set beforehand so that clearing them would show up in the byte comparison.
  g.Cup.CupDay = 1;
  g.Cup.IsFinal = 1;
  const std::string cup = cupBytes(g.Cup);
  g.LoadNextFixture();
  EXPECT_EQ(g.EntryKind, 9);
  EXPECT_EQ(g.MatchDay, 5);
  EXPECT_EQ(g.MatchDayIndex, 0);
  EXPECT_EQ(cupBytes(g.Cup), cup);  // a league line keeps the cup flags
  g.MatchDayIndex = 1;
  // The end line is taken like a league day: its kind 0 and its match day are stored, and the
  // index does not move past it.
  g.LoadNextFixture();
  EXPECT_EQ(g.EntryKind, 0);
  EXPECT_EQ(g.MatchDay, 38);
  EXPECT_EQ(cupBytes(g.Cup), cup);
}

TEST_F(CalendarTest, TheClubsCupDateReadsItsRound) {
  calendar({"9,4,0,LEAGUE,0,0,0", "3,4,0,OTHERCUP,2,0,0", "1,4,0,CUPTWO,2,0,0",
            "9,5,0,LEAGUE,0,0,0", "1,9,0,CUPFINAL,132,0,0", "0,9,0,END,0,0,0"});
  g.CupKind = 2;
  TCupRecord stored = storeCup(1, 2);
  // The record for the other cup exists, so that date is passed over because of its kind and not
  // because its file is missing. Kind 1 is accepted although CupKind is 2.
  storeCup(3, 2);
  g.MatchDayIndex = 1;  // a kind-3 date while the club plays kind 2: taken over
  g.LoadNextFixture();
  EXPECT_EQ(g.MatchDayIndex, 2);
  EXPECT_EQ(g.EntryKind, 1);
  EXPECT_EQ(g.MatchDay, 4);
  EXPECT_EQ(g.Cup.Pairings[2].Away.str(), "Club 7");
  EXPECT_EQ(g.Cup.PairCount, stored.PairCount);
  EXPECT_EQ(g.Cup.CupDay, 1);
  EXPECT_EQ(g.Cup.RoundCode, 2);
  EXPECT_EQ(g.Cup.FirstListIndex, 2);
  EXPECT_EQ(g.Cup.IsFinal, 0);

  g.MatchDayIndex = 3;  // the next league day leaves CupDay set
  g.LoadNextFixture();
  EXPECT_EQ(g.EntryKind, 9);
  EXPECT_EQ(g.Cup.CupDay, 1);

  // The calendar line says 132, which is 128 + 4, so the file read is the one for round 4.
  // RoundCode keeps the full 132 while IsFinal holds the flag on its own.
  storeCup(1, 4);
  g.MatchDayIndex = 4;
  g.LoadNextFixture();
  EXPECT_EQ(g.Cup.RoundCode, 132);
  EXPECT_EQ(g.Cup.IsFinal, 1);
  EXPECT_EQ(g.MatchDay, 9);
}

TEST_F(CalendarTest, AFirstRoundStartsTheCupThenReadsIt) {
  calendar({"1,4,0,CUPONE,1,8,4", "9,5,0,LEAGUE,0,0,0", "1,6,0,CUPTWO,2,8,4", "0,6,0,END,0,0,0"});
  std::vector<std::tuple<int, int, int, int>> calls;
  // Stands in for the cup draw. It must run before the record is read, because the file does not
  // exist until the hook writes it. Writing only when the file is missing keeps a round already
  // drawn when the same date is loaded again.
  g.StartCupHook = [&](int kind, int index, int base, int pairings) {
    calls.emplace_back(kind, index, base, pairings);
    if (!FileExists(g.YearPath("CUP11.DAT"))) storeCup(1, 1);
  };
  g.LoadNextFixture();
  ASSERT_EQ(calls.size(), 1u);
  // Kind 1, base 8 and 4 pairings come from the fields of the calendar line.
  EXPECT_EQ(calls[0], std::make_tuple(1, 0, 8, 4));
  EXPECT_EQ(g.Cup.Valid, 1);
  EXPECT_EQ(g.Cup.CupDay, 1);
  EXPECT_EQ(g.Cup.Pairings[2].Away.str(), "Club 7");
  g.LoadNextFixture();  // the match button again: read again, the hook keeps the round
  EXPECT_EQ(calls.size(), 2u);
  EXPECT_EQ(g.Cup.Pairings[2].Away.str(), "Club 7");

  // The round 2 line also carries a base and pairings, so it is the round digit that decides
  // whether the hook is called.
  storeCup(1, 2);
  g.MatchDayIndex = 2;
  g.LoadNextFixture();  // a later round starts nothing
  EXPECT_EQ(calls.size(), 2u);
  EXPECT_EQ(g.MatchDayIndex, 2);
}

TEST_F(CalendarTest, CupDatesTheClubIsOutOfAreSkipped) {
  calendar({"1,4,0,CUPTWO,2,0,0", "1,4,0,CUPTHREE,3,0,0", "1,4,0,CUPFOUR,4,0,0", "9,5,0,LEAGUE,0,0,0",
            "0,5,0,END,0,0,0"});
  storeCup(1, 2, 0);  // the club went out
  // Three cup dates in a row fail for different reasons: a record marked not valid, a file too
  // short, and no file at all. Each must lead on to the next line without an error.
  dir.write("DAT/1997/CUP13.DAT", std::string(100, '\x01'));  // short: unreadable
  // CUP14.DAT is missing.
  g.Cup.PairCount = 3;
  // Starts at 1 so that the 0 afterwards shows the flag was changed. PairCount works the same way:
  // 3 beforehand, 4 from the round 2 record, and the two unreadable rounds leave it alone.
  g.Cup.Valid = 1;
  g.LoadNextFixture();
  EXPECT_EQ(g.MatchDayIndex, 3);
  EXPECT_EQ(g.EntryKind, 9);
  EXPECT_EQ(g.MatchDay, 5);
  EXPECT_EQ(g.Cup.Valid, 0);
  EXPECT_EQ(g.Cup.PairCount, 4);  // the last record read stays
}

TEST_F(CalendarTest, TheWalkEndsAtTheLastLine) {
  // The last line a cup date the club does not play, or whose round is missing.
  for (const char* last : {"5,38,0,FOREIGN,1,0,2", "1,38,0,CUPLATE,3,0,0"}) {
    // The walk starts at the third line, whose cup the club does not play, and reaches the fourth.
    // Being last, that line is taken even though it would be skipped elsewhere; otherwise the
    // index would run past the calendar.
    calendar({"9,37,0,LEAGUE,0,0,0", "9,38,0,LEAGUE,0,0,0", "4,38,0,CHAMPS,2,0,0", last});
    g.MatchDayIndex = 2;
    g.LoadNextFixture();
    EXPECT_EQ(g.MatchDayIndex, 3) << last;
    EXPECT_EQ(g.MatchDay, 38) << last;
    EXPECT_EQ(g.EntryKind, last[0] - '0') << last;
    g.MatchDayIndex = 200;  // beyond the end: the last line
    g.LoadNextFixture();
    EXPECT_EQ(g.MatchDayIndex, 3) << last;
  }
  calendar({"9,37,0,LEAGUE,0,0,0", "9,38,0,LEAGUE,0,0,0"});
  // Index 9 with two lines is brought back to 1, the last valid index.
  g.MatchDayIndex = 9;
  g.LoadNextFixture();
  EXPECT_EQ(g.MatchDayIndex, 1);
  EXPECT_EQ(g.MatchDay, 38);

  calendar({});
  // With no lines there is no last one to fall back on, so this is an error.
  EXPECT_THROW(g.LoadNextFixture(), plat::Error);
  calendar({"9,38,0,LEAGUE,0,0,0", "1,38,0,CUP,x,0,0"});
  g.MatchDayIndex = 1;
  try {
    g.LoadNextFixture();
    ADD_FAILURE() << "a round code that is no number";
  } catch (const plat::ConvertError& e) {
    EXPECT_NE(std::string(e.what()).find("calendar line 2: the round code"), std::string::npos) << e.what();
  }
}

TEST_F(CalendarTest, ADamagedCupFileCountsAsMissing) {
  TCupRecord c = storeCup(1, 2);
  std::string bytes = cupBytes(c);
  // Changes one byte in a fresh copy, so each image has a single fault and the faults do not add
  // up.
  auto poke = [&](size_t at, int v) {
    std::string b = bytes;
    b[at] = static_cast<char>(v);
    return b;
  };
  const std::string damaged[] = {
      poke(608, 40),              // PairCount
      poke(0, 200),               // length of Pairings[1].Home
      poke(615, 99),              // length of Winners[1]
      bytes + "trailing bytes",   // not one record
  };
  for (const std::string& image : damaged) {
    calendar({"1,4,0,CUPTWO,2,0,0", "0,4,0,END,0,0,0"});
    dir.write("DAT/1997/CUP12.DAT", image);
    g.MatchDayIndex = 0;
    // Set to 1 before each image: a record that cannot be read must switch the flag off, or the
    // cup state left from before would still count as valid.
    g.Cup.Valid = 1;
    g.LoadNextFixture();
    EXPECT_EQ(g.Cup.Valid, 0);
    EXPECT_EQ(g.MatchDayIndex, 1);  // the cup date was skipped
  }
}

TEST_F(CalendarTest, TheLeagueFixtureOfTheClub) {
  // A heading line is followed by ten lines of team numbers, home before away. The club's line has
  // extra blanks, which must not matter, and it is not the first.
  dir.write("DAT/SPIELT5.DAT", "MATCH DAY 5\r\n1:2\r\n3:4\r\n 12 : 7 \r\n5:6\r\n8:9\r\n10:11\r\n"
                               "13:14\r\n15:16\r\n17:18\r\n19:20\r\n");
  g.MatchDay = 5;
  TFixture f;
  f.Result = "2 : 1";
  EXPECT_TRUE(g.FindFixture(f));
  EXPECT_EQ(f.Home.str(), "Club 12");
  EXPECT_EQ(f.Away.str(), "Club 7");
  EXPECT_EQ(f.Result.str(), "2 : 1");  // left as it was

  // Team 40 is in none of the ten lines, which gives false and not an error.
  g.ClubName = "Club 40";
  EXPECT_FALSE(g.FindFixture(f));

  // A cup date not yet played: the club's pairing from the cup record.
  g.ClubName = "Club 7";
  // With a cup day set and the round not played, the cup record goes before the league file, and
  // this time the result is copied too.
  g.Cup.CupDay = 1;
  g.Cup.PairCount = 2;
  g.Cup.Pairings[2].Home = "Club 50";
  g.Cup.Pairings[2].Away = "Club 7";
  g.Cup.Pairings[2].Result = "  :  ";
  EXPECT_TRUE(g.FindFixture(f));
  EXPECT_EQ(f.Home.str(), "Club 50");
  EXPECT_EQ(f.Result.str(), "  :  ");
  g.Cup.PairCount = 200;  // only the 16 pairings there are
  EXPECT_TRUE(g.FindFixture(f));
  g.Cup.PairCount = 1;
  f.Home = "kept";
  // One pairing leaves the club outside the count. The search does not fall back to the league
  // file, which does list the club, and the caller's fixture stays unchanged.
  EXPECT_FALSE(g.FindFixture(f));
  EXPECT_EQ(f.Home.str(), "kept");
  // Played: the league fixture of the day.
  g.Cup.PairCount = 2;
  // Once the round is played the same call goes to the league file again, though CupDay is still
  // set.
  g.Cup.RoundPlayed = 1;
  EXPECT_TRUE(g.FindFixture(f));
  EXPECT_EQ(f.Home.str(), "Club 12");
}

TEST_F(CalendarTest, BrokenFixtureFilesAreErrors) {
  const std::string tail = "3:4\r\n5:6\r\n7:8\r\n9:10\r\n11:12\r\n13:14\r\n15:16\r\n17:18\r\n19:20\r\n";
  struct Case {
    std::string text;
    const char* mentions;
  } cases[] = {
      {"H\r\n1-2\r\n" + tail, "line 2"},
      {"H\r\na:2\r\n" + tail, "line 2"},
      {"H\r\n1:\r\n" + tail, "line 2"},
      {"H\r\n:2\r\n" + tail, "line 2"},
      {"H\r\n1:2:3\r\n" + tail, "line 2"},
      {"H\r\n1:2\r\n" + tail.substr(0, tail.size() - 7), "line 11"},
      {"", "line 2"},
  };
  g.MatchDay = 3;
  for (const Case& c : cases) {
    dir.write("DAT/SPIELT3.DAT", c.text);
    TFixture f;
    f.Home = "kept";
    try {
      g.FindFixture(f);
      ADD_FAILURE() << c.text << ": taken";
    } catch (const plat::Error& e) {
      EXPECT_NE(std::string(e.what()).find(std::string("SPIELT3.DAT ") + c.mentions), std::string::npos)
          << e.what();
    }
    // The fixture is filled only after everything has been read, so a failed call leaves the
    // caller's values in place.
    EXPECT_EQ(f.Home.str(), "kept");
  }
  g.MatchDay = 4;
  EXPECT_THROW({ TFixture f; g.FindFixture(f); }, plat::FileError);

  // A team number no record has gives an empty name, not the one held before.
  dir.write("DAT/SPIELT3.DAT", "H\r\n99:7\r\n" + tail);
  g.MatchDay = 3;
  TFixture f;
  f.Home = "Club 7";
  EXPECT_TRUE(g.FindFixture(f));
  EXPECT_EQ(f.Home.str(), "");
  // The fixture already holds "Club 99" and the file has number 99, but no team has that number.
  // The search must compare the empty name it looked up, not the old text, and so finds nothing.
  g.ClubName = "Club 99";
  f.Home = "Club 99";
  EXPECT_FALSE(g.FindFixture(f));
}

}  // namespace
