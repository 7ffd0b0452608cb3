// The shipped season data (data/DAT): players, clubs' players, calendar and
// league fixtures, checked against every rule the game relies on.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <filesystem>
#include <map>
#include <set>

#include "platform/core/files.h"
#include "platform/core/paths.h"
#include "platform/core/random.h"
#include "platform/core/text.h"
#include "state/calendar.h"
#include "state/global.h"
#include "state/players.h"
#include "tests/tempdir.h"

namespace {

// The tests read the data in the source tree itself; whatever they write goes to a temporary
// folder.
const std::string kData = std::string(ZAL_SOURCE_DIR) + "/data/";

std::string dataFile(const std::string& name) { return kData + "DAT/" + name; }

// The game state with the shipped settings (team table, crests).
class SeasonDataTest : public ::testing::Test {
 protected:
  // The settings come first because the team table supplies the crest numbers that name the clubs'
  // player files.
  void SetUp() override { g.LoadSettings(kData + "KAVO"); }
  // Allowed roots and the clock are process-wide. A test's clock is a local variable, so leaving
  // it installed would let later tests read a dead object.
  void TearDown() override {
    plat::SetAllowedRoots({});
    plat::SetClock(nullptr);
  }
  // The file is chosen by the club's crest number, not by its place in the team table.
  std::vector<TPlayerBlock> clubPlayers(int club) const {
    return ReadPlayerBlocks(dataFile("TEAMEI" + std::to_string(g.Teams[club].CrestNumber) + ".DAT"),
                            kClubPlayers, true);
  }
  TGlobal g;
};

// Accepts capitals, digits and underscores, and rejects the empty string. The casts matter because
// the character tests are undefined for negative char values.
bool plainName(const std::string& s) {
  if (s.empty()) return false;
  for (char c : s)
    if (!std::isupper(static_cast<unsigned char>(c)) && !std::isdigit(static_cast<unsigned char>(c)) && c != '_')
      return false;
  return true;
}

// Checks the exact line count and that each line is non-empty, free of outer blanks and printable
// ASCII (32..126). Line numbers in the messages count from 1.
void expectTidyLines(const std::string& file, size_t count) {
  std::vector<std::string> lines = plat::ReadLines(file);
  EXPECT_EQ(lines.size(), count) << file;
  for (size_t i = 0; i < lines.size(); ++i) {
    const std::string& l = lines[i];
    EXPECT_FALSE(l.empty()) << file << " line " << i + 1;
    EXPECT_EQ(l, plat::Trim(l)) << file << " line " << i + 1;
    for (char c : l) EXPECT_TRUE(c >= 32 && c < 127) << file << " line " << i + 1;
  }
}

TEST_F(SeasonDataTest, ThePlayerPoolServesEveryDraw) {
  std::vector<TPlayerBlock> pool = ReadPlayerBlocks(dataFile("SPIELER.DAT"), kPoolPlayers, true);
  // A player takes five lines in the file.
  expectTidyLines(dataFile("SPIELER.DAT"), 5 * kPoolPlayers);
  std::map<std::pair<char, int>, int> byBand;
  std::map<char, int> byPosition;
  for (size_t i = 0; i < pool.size(); ++i) {
    // A blank game state serves as a calculator: the class goes into player 1 and QualityBand
    // turns it into the band the game itself would use.
    TGlobal probe;
    probe.Players[1].QualityClass = static_cast<int16_t>(pool[i].QualityClass);
    ++byBand[{pool[i].Position, probe.QualityBand(1)}];
    ++byPosition[pool[i].Position];
    EXPECT_LE(pool[i].PictureVariant, 1) << pool[i].Name;
    EXPECT_GE(pool[i].Age, 16) << pool[i].Name;
    EXPECT_LE(pool[i].Age, 40) << pool[i].Name;
  }
  for (char pos : {'T', 'V', 'M', 'S'}) {
    // The quotas depend on the difficulty, so the pool is measured against the largest squad share
    // this position has at the three levels.
    int largestSquad = 0;
    for (int d = 1; d <= 3; ++d) {
      g.Difficulty = static_cast<int16_t>(d);
      int squad = 0;
      for (int band = 1; band <= 3; ++band) {
        // A position and band with no players reads as 0 from the map, so the check fails with a
        // message instead of throwing.
        EXPECT_GE(byBand[std::make_pair(pos, band)], g.BandQuota(pos, band)) << pos << band << " d" << d;
        squad += g.BandQuota(pos, band);
      }
      largestSquad = std::max(largestSquad, squad);
    }
    // Players left over for the transfer market.
    EXPECT_GE(byPosition[pos] - largestSquad, 5) << pos;
    // Stars (classes 8 and 9) are never drawn: some wait on the market.
    EXPECT_GE(byBand[std::make_pair(pos, 4)] + byBand[std::make_pair(pos, 5)], 1) << pos;
  }
}

TEST_F(SeasonDataTest, EveryLeagueClubHasItsPlayers) {
  // Two clubs with the same crest would share one player file, and with it the same player names.
  std::set<int> crests;
  for (int club = 1; club <= 40; ++club) {
    int crest = g.Teams[club].CrestNumber;
    EXPECT_TRUE(crests.insert(crest).second) << "crest " << crest << " twice";
    std::string file = dataFile("TEAMEI" + std::to_string(crest) + ".DAT");
    ASSERT_TRUE(plat::FileExists(file)) << file;
    expectTidyLines(file, 5 * kClubPlayers);
    std::vector<TPlayerBlock> players = clubPlayers(club);
    // Slots are zero-based indexes into the club's block list, grouped by position in the order T,
    // V, M, S. The slot tables give each group's first index and length.
    for (int pos = 0; pos < 4; ++pos)
      for (int s = kSlotFirst[pos]; s < kSlotFirst[pos] + kSlotCount[pos]; ++s)
        EXPECT_EQ(players[static_cast<size_t>(s)].Position, "TVMS"[pos]) << file << " slot " << s;
    for (const TPlayerBlock& p : players) EXPECT_LE(p.PictureVariant, 1) << p.Name;
  }
}

TEST_F(SeasonDataTest, PlayerNamesAreUniqueInWhatTheGameCompares) {
  std::map<std::string, std::string> seen;  // name -> file
  auto add = [&](const std::vector<TPlayerBlock>& players, const std::string& file) {
    for (const TPlayerBlock& p : players) {
      std::string full = p.Name;
      EXPECT_GE(full.size(), 4u) << file;
      // emplace keeps the first entry when the name is already there, so the message can tell
      // which file had it before.
      auto [it, fresh] = seen.emplace(full, file);
      EXPECT_TRUE(fresh) << "\"" << full << "\" in " << file << " and " << it->second;
    }
  };
  add(ReadPlayerBlocks(dataFile("SPIELER.DAT"), kPoolPlayers, true), "SPIELER.DAT");
  for (int club = 1; club <= 40; ++club) add(clubPlayers(club), "TEAMEI of " + g.Teams[club].Name.str());
  // A final cross-check: the map holds as many names as there are players only if no name was
  // dropped as a duplicate.
  EXPECT_EQ(seen.size(), static_cast<size_t>(kPoolPlayers + 40 * kClubPlayers));
  // Names fit the record, so nothing is cut and the whole name is compared.
  for (const std::string& line : plat::ReadLines(dataFile("SPIELER.DAT")))
    EXPECT_LE(line.size(), static_cast<size_t>(kNameLength)) << line;
}

TEST_F(SeasonDataTest, EveryClubGetsItsFullSquadAtEveryDifficulty) {
  // The virtual clock makes the draws repeatable, whatever the time of day.
  plat::TVirtualClock clock(1);
  plat::SetClock(&clock);
  // One factor for each difficulty 1..3, taken with index d - 1.
  const float factors[] = {0.65f, 0.45f, 0.3f};
  for (int d = 1; d <= 3; ++d)
    for (int club = 1; club <= 40; ++club) {
      g.ClubName = g.Teams[club].Name;
      g.Difficulty = static_cast<int16_t>(d);
      g.DifficultyFactor = factors[d - 1];
      // The clock moves before each load, so the 120 combinations of club and difficulty do not
      // all start from the same time.
      clock.Advance(55);
      ASSERT_NO_THROW(g.LoadPlayers()) << g.ClubName.str();
      int squad = 0, lineup = 0;
      for (int i = 1; i <= kPoolPlayers; ++i) {
        // InSquad and InLineup are 0 or 1, so their sums are head counts.
        squad += g.Players[i].InSquad;
        lineup += g.Players[i].InLineup;
      }
      EXPECT_EQ(squad, 14) << g.ClubName.str() << " d" << d;
      EXPECT_EQ(lineup, 11) << g.ClubName.str() << " d" << d;
      // The counts are copied first because CountPositions below overwrites them with a fresh
      // count of the squad.
      const std::vector<int16_t> drawn{g.PositionCount[1], g.PositionCount[2], g.PositionCount[3],
                                       g.PositionCount[4]};
      g.CountPositions();  // the totals set before the draw are what it drew
      EXPECT_EQ(drawn, (std::vector<int16_t>{g.PositionCount[1], g.PositionCount[2],
                                             g.PositionCount[3], g.PositionCount[4]}));
      // No position of the squad looks cloned: no player picture (variant 4, or
      // 1..3 by the class band) is worn by more than half of the position and one.
      std::map<std::pair<char, int>, int> faces;
      std::map<char, int> inPosition;
      for (int i = 1; i <= kPoolPlayers; ++i)
        if (g.Players[i].InSquad) {
          const TPlayerInfo& p = g.Players[i];
          // Variant 1 goes before the class. Otherwise classes up to 3 give picture 1, classes 4
          // and 5 picture 2, and higher ones picture 3.
          int face = p.PictureVariant == 1 ? 4 : p.QualityClass <= 3 ? 1 : p.QualityClass <= 5 ? 2 : 3;
          ++faces[{p.Position, face}];
          ++inPosition[p.Position];
        }
      // The division rounds down: of five players in a position at most three may share a picture,
      // of two players both may.
      for (const auto& [key, count] : faces)
        EXPECT_LE(count, inPosition[key.first] / 2 + 1)
            << g.ClubName.str() << " d" << d << ": " << count << " of " << inPosition[key.first] << " '"
            << key.first << "' players wear picture " << key.second;
      // Every squad player wears one of the club's names.
      std::set<std::string> own;
      // Names are unique across all clubs and the pool, as another test checks, so a match here
      // proves that the name came from this club.
      for (const TPlayerBlock& p : clubPlayers(club)) own.insert(p.Name);
      for (int i = 1; i <= kPoolPlayers; ++i)
        if (g.Players[i].InSquad) {
          EXPECT_EQ(own.count(g.Players[i].Name.str()), 1u) << g.ClubName.str();
        }
    }
}

TEST_F(SeasonDataTest, TheCalendarFollowsEveryRule) {
  g.LoadCalendar();  // the game's own checks
  const std::vector<std::string>& lines = g.MatchDayList.Lines;
  expectTidyLines(dataFile("SPIELE.DAT"), lines.size());
  // This has to stop the test, since front() and back() below need a line to read.
  ASSERT_GE(lines.size(), 40u);
  const TMatchDayEntry first = ParseMatchDayEntry(lines.front());
  EXPECT_EQ(first.Kind, kEntryLeague);
  EXPECT_EQ(first.MatchDay, 1);
  const TMatchDayEntry last = ParseMatchDayEntry(lines.back());
  EXPECT_EQ(last.Kind, kEntryNone) << "the last line is never played";
  EXPECT_EQ(last.MatchDay, 38);

  int leagueDay = 0;
  struct Cup {
    int rounds = 0, pairings = 0;
    bool final = false;
  };
  std::map<int, Cup> cups;
  // The last line is left out because it marks the end of the season and is not a day to play.
  for (size_t i = 0; i + 1 < lines.size(); ++i) {
    const TMatchDayEntry e = ParseMatchDayEntry(lines[i]);
    std::string where = "line " + std::to_string(i + 1) + ": " + lines[i];
    // the first 7 letters name the pennant picture, a final's whole title its outcome picture
    EXPECT_TRUE(plainName(e.Title.substr(0, 7))) << where;
    if (e.IsFinal()) {
      EXPECT_TRUE(plainName(e.Title)) << where << " (a final's title is a picture name)";
    }
    if (e.Kind == kEntryLeague) {
      // League days must run 1, 2, 3 and so on without a gap. The counter is also the reference
      // for the cup dates between them.
      EXPECT_EQ(e.MatchDay, ++leagueDay) << where;
      continue;
    }
    ASSERT_TRUE(e.Kind >= 1 && e.Kind <= 4) << where << " (kinds 1..4 are played; 0 only last)";
    EXPECT_EQ(e.MatchDay, leagueDay) << where << " (a cup date carries the league day before it)";
    // Together with the check above this keeps cup dates from standing before the first league
    // day.
    EXPECT_GE(e.MatchDay, 1) << where;
    Cup& c = cups[e.Kind];
    // The entry is created on a cup's first date with no rounds and no final, so the checks below
    // follow each of the four cups separately through the calendar.
    EXPECT_FALSE(c.final) << where << " (a round after the final)";
    EXPECT_EQ(e.RoundDigit(), ++c.rounds) << where;
    if (e.RoundDigit() == 1) c.pairings = e.Pairings;
    // Each round halves the pairings of the first one. With 16 pairings, 16 >> 4 is 1, so the
    // fifth round must be the final and no earlier one may be; with 8 it is the fourth.
    EXPECT_EQ(e.IsFinal(), c.pairings >> (c.rounds - 1) == 1) << where << " (the final has one pairing)";
    EXPECT_EQ(e.RoundCode & 0x70, 0) << where;
    c.final = e.IsFinal();
    EXPECT_GT(e.GateMoney, 0) << where;
  }
  // The running counter ends at the number of league days seen.
  EXPECT_EQ(leagueDay, 38);
  for (int kind = 1; kind <= 4; ++kind) {
    // The count is checked before indexing, because cups[kind] would quietly create an empty
    // entry.
    ASSERT_EQ(cups.count(kind), 1u) << "cup " << kind;
    EXPECT_TRUE(cups[kind].final) << "cup " << kind << " ends in a final";
    // The advance after the final writes the next digit, which the season start deletes (1..6).
    EXPECT_LE(cups[kind].rounds + 1, 6) << "cup " << kind;
  }
}

// Steps through the whole calendar as a season does and compares the dates played with those
// expected, once with the cup files in place and once without them.
TEST_F(SeasonDataTest, TheWalkVisitsEveryDayAndEnds) {
  TempDir season;
  // Cup files are looked up below the root, so it points to a temporary season while the calendar
  // lines still come from the shipped data.
  g.RootDir = season.path();
  plat::AddAllowedRoot(season.path());
  g.YearDir = "1997\\";
  g.MatchDayList.Lines = plat::ReadLines(dataFile("SPIELE.DAT"));
  // The walk has to stop on the closing line, which is the last index.
  const int lastIndex = g.MatchDayList.Count() - 1;
  for (int cupKind : {0, 2, 3, 4})
    for (bool stored : {false, true}) {
      // Every round of the club's cups stored and valid, or none stored at all.
      std::filesystem::remove_all(season / "DAT");
      // Writing a placeholder creates the year folder again, so the run without cups has an
      // existing but cupless folder.
      season.write("DAT/1997/.keep", "");
      if (stored)
        for (int kind : {1, cupKind})
          for (int digit = 1; digit <= 6; ++digit) {
            TCupRecord c;
            // The record is written as raw memory, so clearing it whole also gives its padding
            // bytes a known value.
            std::memset(static_cast<void*>(&c), 0, sizeof c);
            c.Kind = static_cast<uint8_t>(kind);
            c.Valid = 1;
            season.write("DAT/1997/CUP" + std::to_string(kind) + std::to_string(digit) + ".DAT",
                         std::string(reinterpret_cast<const char*>(&c), sizeof c));
          }
      g.CupKind = static_cast<uint8_t>(cupKind);
      g.MatchDayIndex = 0;
      std::vector<int> league;
      std::map<int, int> cupDates, finals;
      // The limit keeps a walk that never reaches the closing line from hanging; the index check
      // after the loop then reports it.
      for (int step = 0; step < 300; ++step) {
        // The flag is cleared before each step so that an earlier final is not counted again on a
        // later cup date.
        g.Cup.IsFinal = 0;
        // The load may itself move the index past cup dates the club does not play, so the index
        // is compared only afterwards.
        g.LoadNextFixture();
        if (g.MatchDayIndex == lastIndex) break;
        if (g.EntryKind == kEntryLeague) league.push_back(g.MatchDay);
        else {
          ++cupDates[g.EntryKind];
          finals[g.EntryKind] += g.Cup.IsFinal;
        }
        ++g.MatchDayIndex;  // full time moves on
      }
      EXPECT_EQ(g.MatchDayIndex, lastIndex) << cupKind << stored;
      EXPECT_EQ(g.EntryKind, kEntryNone);
      EXPECT_EQ(g.MatchDay, 38);
      std::vector<int> days;
      for (int d = 1; d <= 38; ++d) days.push_back(d);
      EXPECT_EQ(league, days) << cupKind << stored;
      // Comparing maps also compares their keys: a date from any other cup, or any cup date when
      // nothing is stored, makes the test fail.
      std::map<int, int> wantDates, wantFinals;
      if (stored) {
        // Cup 1 is played over five dates and the club's other cup over four, each ending in one
        // final. Kind 0 means no second cup and expects nothing more.
        wantDates[1] = 5;
        wantFinals[1] = 1;
        if (cupKind) {
          wantDates[cupKind] = 4;
          wantFinals[cupKind] = 1;
        }
      }
      EXPECT_EQ(cupDates, wantDates) << cupKind << stored;
      EXPECT_EQ(finals, wantFinals) << cupKind << stored;
    }
}

TEST_F(SeasonDataTest, TheLeagueIsADoubleRoundRobin) {
  std::set<std::pair<int, int>> pairs;
  std::map<int, std::string> homeAway;  // per slot: H and A by day
  for (int day = 1; day <= 38; ++day) {
    std::string file = dataFile("SPIELT" + std::to_string(day) + ".DAT");
    // A heading line and ten fixtures.
    expectTidyLines(file, 11);
    std::set<int> playing;
    for (const TFixturePair& p : ReadFixtureFile(file)) {
      for (int t : {p.Home, p.Away}) {
        EXPECT_TRUE(t >= 1 && t <= 20) << file << ": " << t;
        // The set starts empty each day, so a slot listed twice is caught, including one paired
        // with itself.
        EXPECT_TRUE(playing.insert(t).second) << file << ": " << t << " twice";
      }
      // The pair is ordered: 3:7 and 7:3 are two different matches, and each may occur once.
      EXPECT_TRUE(pairs.insert({p.Home, p.Away}).second) << file << ": " << p.Home << ":" << p.Away;
      // Days are read in order, so each string is the slot's season from day 1 on, for example
      // "HAHHA" after five days.
      homeAway[p.Home] += 'H';
      homeAway[p.Away] += 'A';
    }
  }
  // 20 slots times 19 opponents is 380, which is also 38 days of ten matches.
  EXPECT_EQ(pairs.size(), 380u);  // every slot at home to every other once
  for (const auto& [slot, run] : homeAway) {
    // 19 of the 38 days are at home; the searches below rule out three home or three away matches
    // in a row.
    EXPECT_EQ(std::count(run.begin(), run.end(), 'H'), 19) << slot;
    EXPECT_EQ(run.find("HHH"), std::string::npos) << slot << " " << run;
    EXPECT_EQ(run.find("AAA"), std::string::npos) << slot << " " << run;
  }
}

}  // namespace
