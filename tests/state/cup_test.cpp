/*
 * Tests drawing, storing, advancing and clearing cup rounds, through the one record g.Cup and the
 * files under DAT/1996. For a draw, a test sets the clock that seeds it, replays the random
 * numbers on its own to predict the pairings, then compares the record and, where it matters, the
 * seed left behind and the file. Later rounds are filled in by hand, and RoundPlayed has to be set
 * before an advance does anything. File names come from cup kind and round digit, so which file
 * exists also tells what happened.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "platform/core/error.h"
#include "platform/core/files.h"
#include "state/cup.h"
#include "tests/state/season_fixture.h"

namespace {

using namespace season_test;

class CupTest : public SeasonTest {
 protected:
  std::string cupFile(const std::string& name) const { return dir / ("DAT/1996/" + name); }
  bool exists(const std::string& name) const { return plat::FileExists(cupFile(name)); }
  // The buffer starts as 0xEE, not zero, so a byte that ReadCupFile left unset would show up in a
  // later comparison. A failed read is recorded, but the test goes on.
  TCupRecord readBack(const std::string& name) const {
    TCupRecord c;
    std::memset(&c, 0xEE, sizeof c);
    EXPECT_TRUE(ReadCupFile(cupFile(name), c)) << name;
    return c;
  }
  // The oracle of a draw from the clock: 2p keys, then (when the club is not
  // drawn) its pairing. Keys are asked to be distinct so the order is clear.
  struct Drawn {
    std::vector<int> order;  // record indexes, largest key first
    int clubPairing = 0;     // 1-based, 0 when the club was drawn
  };
  // The seed is a copy that Draw moves on, so the caller's value stays the starting point for
  // Advance. Base 16 with 4 pairings gives keys to records 17..24.
  Drawn oracle(int base, int pairings, uint32_t seed) const {
    std::vector<std::pair<int, int>> e;
    for (int i = 1; i <= 2 * pairings; ++i) e.push_back({Draw(seed, 255), base + i});
    std::vector<int> keys;
    for (auto& k : e) keys.push_back(k.first);
    std::sort(keys.begin(), keys.end());
    EXPECT_EQ(std::adjacent_find(keys.begin(), keys.end()), keys.end()) << "keys repeat";
    std::stable_sort(e.begin(), e.end(), [](auto& a, auto& b) { return a.first > b.first; });
    Drawn d;
    bool in = false;
    for (auto& k : e) {
      d.order.push_back(k.second);
      in = in || TeamName(k.second) == g.ClubName.str();
    }
    // This number is taken only when the club is absent, so p pairings use 2p draws with the club
    // among them and 2p + 1 without. Draw counts from 0, pairings from 1.
    if (!in) d.clubPairing = Draw(seed, pairings) + 1;
    return d;
  }
  // RoundPlayed is left alone here; a test that wants the round to advance sets it afterwards.
  // Kind 2 and round code 3 make CUP24.DAT the next file.
  void roundOf(int pairs) {
    g.Cup.PairCount = static_cast<uint8_t>(pairs);
    g.Cup.Kind = 2;
    g.Cup.Round = 3;
    g.Cup.RoundCode = 3;
    g.Cup.CupDay = 1;
    g.Cup.Valid = 1;
    g.Cup.FirstListIndex = 9;
    for (int i = 1; i <= pairs; ++i) {
      g.Cup.Pairings[i].Home = "H" + std::to_string(i);
      g.Cup.Pairings[i].Away = "A" + std::to_string(i);
      g.Cup.Pairings[i].Result = "2 : 1";
      g.Cup.Winners[i] = "W" + std::to_string(i);
    }
  }
};

TEST_F(CupTest, FileNames) {
  EXPECT_EQ(CupFileName(3, 1, ".DAT"), "CUP31.DAT");
  EXPECT_EQ(CupFileName(1, 16, ".SAV"), "CUP116.SAV");
  EXPECT_EQ(CupFilePath(g, 2, 4, ".DAT"), g.RootDir + "DAT\\1996\\CUP24.DAT");
}

TEST_F(CupTest, StartCupDrawsRound1FromTheRecordsAndStoresIt) {
  clock.Set(4242);
  uint32_t seed = 4242;
  Drawn d = oracle(0, 8, seed);
  ASSERT_EQ(d.clubPairing, 0);  // Club 7 is among records 1..16
  g.Cup.Winners[1] = "stale";
  ASSERT_TRUE(StartCup(g, 1, 4, 0, 8));

  const TCupRecord& c = g.Cup;
  EXPECT_EQ(c.PairCount, 8);
  EXPECT_EQ(c.Kind, 1);
  EXPECT_EQ(c.Round, 1);
  EXPECT_EQ(c.FirstListIndex, 4);
  EXPECT_EQ(c.Valid, 1);
  EXPECT_EQ(c.RoundPlayed, 0);
  EXPECT_EQ(c.IsFinal, 0);
  for (int p = 1; p <= 8; ++p) {
    // Neighbours in the sorted order meet, the larger key at home: pairing 1 takes places 0 and 1,
    // pairing 8 places 14 and 15.
    EXPECT_EQ(c.Pairings[p].Home.str(), TeamName(d.order[2 * p - 2])) << p;
    EXPECT_EQ(c.Pairings[p].Away.str(), TeamName(d.order[2 * p - 1])) << p;
    EXPECT_EQ(c.Pairings[p].Result.str(), "  :  ");
  }
  EXPECT_EQ(plat::RandSeed(), Advance(seed, 16));  // no draw for the club

  ASSERT_EQ(plat::FileSize(cupFile("CUP11.DAT")), 874);
  TCupRecord back = readBack("CUP11.DAT");
  // These 608 bytes are the sixteen pairings of 38 bytes each: two names of 16 and a result of 6.
  EXPECT_EQ(std::memcmp(&back, &g.Cup, 608), 0);
  EXPECT_EQ(back.Winners[1].str(), "stale");  // held in memory, written as it stands
}

// Records 17..24 are drawn and the club is record 40, so it has to be put in. It replaces the home
// team of one pairing, which drops out, while the away team stays. That costs a ninth draw after
// the eight keys.
TEST_F(CupTest, TheClubTakesARandomHomePlaceWhenNotDrawn) {
  g.ClubName = TeamName(40);
  clock.Set(777);
  Drawn d = oracle(16, 4, 777);
  ASSERT_GE(d.clubPairing, 1);
  StartCup(g, 3, 8, 16, 4);
  for (int p = 1; p <= 4; ++p) {
    std::string home = p == d.clubPairing ? TeamName(40) : TeamName(d.order[2 * p - 2]);
    EXPECT_EQ(g.Cup.Pairings[p].Home.str(), home) << p;
    EXPECT_EQ(g.Cup.Pairings[p].Away.str(), TeamName(d.order[2 * p - 1])) << p;
  }
  EXPECT_EQ(plat::RandSeed(), Advance(777, 9));
  EXPECT_TRUE(exists("CUP31.DAT"));
}

// Round 9 in memory and seed 55 are markers: reloading the file would overwrite the first, a new
// draw would move the second. With CUP11.DAT on disk StartCup returns true and touches neither.
TEST_F(CupTest, AStoredFirstRoundIsNeverDrawnAgain) {
  StartCup(g, 1, 4, 0, 8);
  std::string first = dir.read("DAT/1996/CUP11.DAT");
  TCupRecord held = g.Cup;
  held.Round = 9;
  g.Cup = held;
  plat::SetRandSeed(55);
  clock.Set(99999);
  EXPECT_TRUE(StartCup(g, 1, 4, 0, 8));
  EXPECT_EQ(std::memcmp(&g.Cup, &held, sizeof held), 0);
  EXPECT_EQ(plat::RandSeed(), 55u);
  EXPECT_EQ(dir.read("DAT/1996/CUP11.DAT"), first);
}

// A refused draw throws before it changes g.Cup. Base 50 with 4 pairings would need records
// 51..58, whereas base 40 with 8 pairings ends at 56 and passes.
TEST_F(CupTest, DrawsOutsideTheTeamRecordsAreRefused) {
  TCupRecord before = g.Cup;
  struct Case { int kind, base, pairings; };
  for (Case c : {Case{1, 0, 0}, Case{1, 0, 17}, Case{1, -1, 4}, Case{1, 50, 4}, Case{0, 0, 4},
                 Case{9, 0, 4}}) {
    EXPECT_THROW(StartCup(g, c.kind, 0, c.base, c.pairings), plat::Error)
        << c.kind << " " << c.base << " " << c.pairings;
    EXPECT_EQ(std::memcmp(&g.Cup, &before, sizeof before), 0);
  }
  EXPECT_NO_THROW(StartCup(g, 1, 0, 40, 8));  // records 41..56
  EXPECT_FALSE(exists("CUP01.DAT"));
}

// Equal keys do not keep their input order: four fives come out as 3, 4, 1, 2. The order decides
// who meets whom, so a stable sort in place of SortDrawKeys would change the draw for the same
// seed.
TEST_F(CupTest, DrawKeysSortLargestFirstAndEqualKeysAsPartitioned) {
  struct Case {
    std::vector<int> keys;
    std::vector<int> order;  // indexes after the sort
  };
  const Case cases[] = {
      {{1, 3, 2}, {2, 3, 1}},
      {{5, 5, 5, 5}, {3, 4, 1, 2}},
      {{0, 254, 7, 254, 7}, {4, 2, 5, 3, 1}},
  };
  for (const Case& c : cases) {
    TDrawEntries e{};
    for (size_t i = 0; i < c.keys.size(); ++i)
      e[static_cast<int>(i) + 1] = {static_cast<uint8_t>(c.keys[i]), static_cast<uint8_t>(i + 1)};
    SortDrawKeys(e, 1, static_cast<int>(c.keys.size()));
    std::vector<int> got;
    for (size_t i = 1; i <= c.keys.size(); ++i) got.push_back(e[static_cast<int>(i)].Index);
    EXPECT_EQ(got, c.order);
  }
}

TEST_F(CupTest, ARoundOf8AdvancesTo4WinnerIAgainstWinnerIPlus4) {
  roundOf(8);
  g.Cup.RoundPlayed = 1;
  g.Cup.Valid = 0;  // written as it stands
  ASSERT_TRUE(AdvanceCupIfFinished(g));
  const TCupRecord& c = g.Cup;
  EXPECT_EQ(c.PairCount, 4);
  EXPECT_EQ(c.Round, 4);
  EXPECT_EQ(c.CupDay, 0);
  EXPECT_EQ(c.RoundPlayed, 0);
  for (int i = 1; i <= 4; ++i) {
    EXPECT_EQ(c.Pairings[i].Home.str(), "W" + std::to_string(i));
    EXPECT_EQ(c.Pairings[i].Away.str(), "W" + std::to_string(i + 4));
    EXPECT_EQ(c.Pairings[i].Result.str(), "  :  ");
  }
  for (int i = 5; i <= 16; ++i) {
    EXPECT_TRUE(c.Pairings[i].Home.empty() && c.Pairings[i].Away.empty() &&
                c.Pairings[i].Result.empty()) << i;
  }
  // Named from the round code: digit 3 + 1.
  TCupRecord back = readBack("CUP24.DAT");
  EXPECT_EQ(back.PairCount, 4);
  EXPECT_EQ(back.Valid, 0);
  EXPECT_EQ(back.Winners[8].str(), "W8");
  EXPECT_EQ(back.Pairings[2].Away.str(), "W6");

  // Played once, advanced once.
  EXPECT_TRUE(AdvanceCupIfFinished(g));
  // The first advance put RoundPlayed back to 0, so the second call returns true without halving
  // to two pairings or writing another file.
  EXPECT_EQ(g.Cup.PairCount, 4);
  EXPECT_FALSE(exists("CUP25.DAT"));
}

TEST_F(CupTest, NothingAdvancesBeforeTheRoundIsPlayed) {
  roundOf(4);
  TCupRecord before = g.Cup;
  EXPECT_TRUE(AdvanceCupIfFinished(g));
  EXPECT_EQ(std::memcmp(&g.Cup, &before, sizeof before), 0);
  EXPECT_FALSE(exists("CUP24.DAT"));
}

// One pairing halves to 0, and with no new pairing to build, entry 1 keeps its teams and score.
// Round code 132 is 128 plus digit 4, so the file is CUP25.DAT.
TEST_F(CupTest, AfterTheFinalTheFinalStaysForTheSeasonsEnd) {
  roundOf(1);
  g.Cup.RoundCode = 128 + 4;  // the final, digit 4
  g.Cup.Pairings[1].Home = g.ClubName;
  g.Cup.Pairings[1].Result = "3 : 1";
  g.Cup.RoundPlayed = 1;
  AdvanceCupIfFinished(g);
  EXPECT_EQ(g.Cup.PairCount, 0);
  EXPECT_EQ(g.Cup.Round, 4);
  EXPECT_EQ(g.Cup.Pairings[1].Home.str(), TeamName(7));
  EXPECT_EQ(g.Cup.Pairings[1].Result.str(), "3 : 1");
  TCupRecord back = readBack("CUP25.DAT");
  EXPECT_EQ(back.PairCount, 0);
  EXPECT_EQ(back.Pairings[1].Result.str(), "3 : 1");
}

// Both records hold the same names, but one has been given leftovers behind its text. Equal files
// show that only the characters within a name's length reach the disk.
TEST_F(CupTest, WrittenFilesHoldNoStaleBytes) {
  roundOf(2);
  TCupRecord a = g.Cup;
  std::memset(a.Pairings[3].Home.Chars, 'x', 15);  // bytes behind an empty name
  a.Winners[1] = "Long winner name";
  a.Winners[1] = "W1";
  TCupRecord b = g.Cup;
  ASSERT_TRUE(WriteCupFile(cupFile("a"), a));
  ASSERT_TRUE(WriteCupFile(cupFile("b"), b));
  EXPECT_EQ(dir.read("DAT/1996/a"), dir.read("DAT/1996/b"));
  EXPECT_FALSE(WriteCupFile(dir / "no/such/folder/x", a));
}

// Each case spoils one thing in a good file of 874 bytes. Offset 0 is the length of the first home
// name (15 at most), 32 that of its result (5 at most), 608 the pairing count, 609 the kind, and
// 615 + 16 * 15 = 855 the length of winner 16.
TEST_F(CupTest, BadCupFilesCountAsMissing) {
  roundOf(2);
  ASSERT_TRUE(WriteCupFile(cupFile("good"), g.Cup));
  std::string good = dir.read("DAT/1996/good");
  struct Case {
    const char* what;
    size_t offset;  // byte changed (or the size when resize)
    int value;      // -1: cut the file to offset bytes; -2: one byte more
  };
  const Case cases[] = {
      {"short", 873, -1}, {"long", 0, -2},        {"17 pairings", 608, 17},
      {"kind 0", 609, 0}, {"kind 9", 609, 9},     {"home name of 16", 0, 16},
      {"result of 6", 32, 6}, {"winner of 200", 615 + 16 * 15, 200},
  };
  for (const Case& c : cases) {
    std::string bytes = good;
    if (c.value == -1) bytes.resize(c.offset);
    else if (c.value == -2) bytes += '\0';
    else bytes[c.offset] = static_cast<char>(c.value);
    dir.write("DAT/1996/bad", bytes);
    TCupRecord cup = g.Cup;
    // Round 77 marks the caller's record: a rejected file must leave it as it was, so checking
    // comes before copying out.
    cup.Round = 77;
    EXPECT_FALSE(ReadCupFile(cupFile("bad"), cup)) << c.what;
    EXPECT_EQ(cup.Round, 77) << c.what;
  }
  TCupRecord cup{};
  EXPECT_FALSE(ReadCupFile(cupFile("missing"), cup));
  EXPECT_TRUE(ReadCupFile(cupFile("good"), cup));
  EXPECT_EQ(cup.Winners[2].str(), "W2");
}

// Four kinds, six rounds and two extensions make 48 files to delete. The kept names miss by their
// kind (5 or 8), round (7) or extension.
TEST_F(CupTest, SeasonStartDeletesKinds1To4Rounds1To6AndForgetsTheRound) {
  std::vector<std::string> gone, kept = {"CUP51.DAT", "CUP17.DAT", "CUP81.SAV", "CUP11.BAK"};
  for (int k = 1; k <= 4; ++k)
    for (int d = 1; d <= 6; ++d)
      for (const char* ext : {".DAT", ".SAV"}) gone.push_back(CupFileName(k, d, ext));
  for (auto& n : gone) dir.write("DAT/1996/" + n, "x");
  for (auto& n : kept) dir.write("DAT/1996/" + n, "x");

  // A round of the old game that was played but never advanced.
  roundOf(4);
  g.Cup.RoundPlayed = 1;
  DeleteCupFiles(g);
  for (auto& n : gone) EXPECT_FALSE(exists(n)) << n;
  for (auto& n : kept) EXPECT_TRUE(exists(n)) << n;
  TCupRecord zero;
  std::memset(&zero, 0, sizeof zero);
  EXPECT_EQ(std::memcmp(&g.Cup, &zero, sizeof zero), 0);
  // The zeroed record has RoundPlayed 0, so the old round cannot put a CUP24.DAT into the new
  // season.
  AdvanceCupIfFinished(g);
  EXPECT_FALSE(exists("CUP24.DAT"));

  roundOf(4);
  g.CupKind = 3;
  ClearCupsForNewGame(g);
  EXPECT_EQ(g.CupKind, 0);
  EXPECT_EQ(std::memcmp(&g.Cup, &zero, sizeof zero), 0);
}

TEST_F(CupTest, TheCalendarWalkDrawsAndReadsTheFirstRound) {
  InstallCupRounds(g);
  g.MatchDayList.Add("1,4,150000,FIRST,1,0,8");
  g.MatchDayList.Add("9,5,0,LEAGUE,0,0,0");
  clock.Set(31337);
  g.LoadNextFixture();
  EXPECT_TRUE(exists("CUP11.DAT"));
  EXPECT_EQ(g.Cup.CupDay, 1);
  EXPECT_EQ(g.Cup.PairCount, 8);
  EXPECT_EQ(g.Cup.Kind, 1);
  TFixture mine{};
  EXPECT_TRUE(g.FindFixture(mine));
}

// The draw runs inside the calendar walk, and its failed write reaches the callback given to
// InstallCupRounds once, with the file name in the text.
TEST_F(CupTest, AFirstRoundThatCannotBeWrittenIsReported) {
  std::vector<std::string> errors;
  InstallCupRounds(g, [&](const std::string& e) { errors.push_back(e); });
  g.YearDir = "1999\\";  // no such folder
  g.MatchDayList.Add("1,4,150000,FIRST,1,0,8");
  g.MatchDayList.Add("9,5,0,LEAGUE,0,0,0");
  g.LoadNextFixture();
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("CUP11.DAT"), std::string::npos) << errors[0];
}

}  // namespace
