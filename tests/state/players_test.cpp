/*
 * Checks how a game's pool of 106 players is loaded, drawn into a starting squad, dressed in the
 * club's own names, rated, valued and moved on week by week. The fixture builds a TGlobal in
 * memory, writes a pool file and a club file into a temporary directory and installs a virtual
 * clock, so each test begins from the same known state. Tests then either run the whole load from
 * those files or put players straight into the state and call a single step. Picks are seeded from
 * the clock, so setting it beforehand decides their draws. Where a call must leave the state
 * alone, the saved bytes from before and after are compared.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <vector>

#include "platform/core/error.h"
#include "platform/core/random.h"
#include "state/global.h"
#include "state/players.h"
#include "tests/tempdir.h"

namespace {

// One pool entry as the tests describe it. The vector counts from 0 and the game state from 1, so
// player i is entry i - 1.
struct PoolPlayer {
  char position;
  int quality;
};

// 106 players, positions in turn T V M S, classes mixed: every position has
// players of every band.
std::vector<PoolPlayer> testPool() {
  std::vector<PoolPlayer> pool;
  const char order[] = "TVMS";
  // The i / 4 term matters: with i * 7 alone the parity of the class would be tied to the
  // position, and keepers, who sit at even i, would get only even classes. With it the keepers at
  // i = 0, 4 and 8 have classes 0, 9 and 8, and ten successive players of a position run through
  // all ten classes.
  for (int i = 0; i < kPoolPlayers; ++i) pool.push_back({order[i % 4], (i * 7 + i / 4) % 10});
  return pool;
}

std::string blockText(const std::string& name, char position, int quality, int variant, int age) {
  return name + "\r\n" + position + "\r\n" + std::to_string(quality) + "\r\n" +
         std::to_string(variant) + "\r\n" + std::to_string(age) + "\r\n";
}

std::string poolText(const std::vector<PoolPlayer>& pool) {
  std::string t;
  // Names count from 1 like g.Players, so a check for "Pool 4" also proves which record it was.
  for (size_t i = 0; i < pool.size(); ++i)
    t += blockText("Pool " + std::to_string(i + 1), pool[i].position, pool[i].quality, 0, 20);
  return t;
}

// The club's 18 players: "Own <slot>", class 8, variant 1, age 30 + slot.
// The position line is not read; "X" shows it.
std::string ownTeamText() {
  // Only name and age differ between the slots, and both carry the slot number, so a test can tell
  // from either which slot a player was given.
  std::string t;
  for (int s = 0; s < kClubPlayers; ++s)
    t += blockText("Own " + std::to_string(s), 'X', 8, 1, 30 + s);
  return t;
}

class PlayersTest : public ::testing::Test {
 protected:
  void SetUp() override {
    plat::SetClock(&clock);
    g.RootDir = dir.path();
    // The directory ends in a backslash while the files are written under DAT/, so loading also
    // depends on the backslash being accepted as a separator.
    g.DatDir = "DAT\\";
    // Every team gets a name and a crest number equal to its index. Club 7 is therefore 7 by index
    // and by crest, which leads to TEAMEI7.DAT.
    for (int i = 1; i <= 56; ++i) {
      g.Teams[i].Name = "Club " + std::to_string(i);
      g.Teams[i].CrestNumber = static_cast<uint8_t>(i);
    }
    g.ClubName = "Club 7";
    setDifficulty(1);
    dir.write("DAT/SPIELER.DAT", poolText(testPool()));
    dir.write("DAT/TEAMEI7.DAT", ownTeamText());
  }
  // The clock is a member of the fixture and dies with it, so the platform must let go of its
  // address first.
  void TearDown() override { plat::SetClock(nullptr); }

  // Sets the level and its factor together, since the quotas depend on the one and the starting
  // skills on the other. d must be 1, 2 or 3 because it picks one of the three factors: 1 gives
  // 0.65, 3 gives 0.3.
  void setDifficulty(int d) {
    const float factors[] = {0.65f, 0.45f, 0.3f};
    g.Difficulty = static_cast<int16_t>(d);
    g.DifficultyFactor = factors[d - 1];
  }
  // The pool straight into the game state, as LoadPlayers reads it.
  void fillPool(const std::vector<PoolPlayer>& pool) {
    // Writes name, position and class only. Form, value and the squad flags stay as they were, so
    // a test that runs several rounds assigns a fresh TGlobal first. The pool must hold at least
    // kPoolPlayers entries.
    for (int i = 1; i <= kPoolPlayers; ++i) {
      g.Players[i].Name = "Pool " + std::to_string(i);
      g.Players[i].Position = pool[static_cast<size_t>(i - 1)].position;
      g.Players[i].QualityClass = static_cast<int16_t>(pool[static_cast<size_t>(i - 1)].quality);
    }
  }
  // Indices come out in ascending order; the line-up check and the comparisons with written-out
  // lists rely on it.
  std::vector<int> squad() const {
    std::vector<int> s;
    for (int i = 1; i <= kPoolPlayers; ++i)
      if (g.Players[i].InSquad == 1) s.push_back(i);
    return s;
  }

  TempDir dir;
  plat::TVirtualClock clock{5000};
  TGlobal g;
};

TEST_F(PlayersTest, ClassTables) {
  // Indexed by class. Classes 1 to 3 form band 3, 4 and 5 band 2, 6 and 7 band 1. Classes 0, 8 and
  // 9 lie in bands 0, 5 and 4, outside the three bands a starting squad is drawn from.
  const int bands[] = {0, 3, 3, 3, 2, 2, 1, 1, 5, 4};
  const int caps[] = {50, 80, 80, 80, 90, 90, 100, 100, 100, 100};
  const int32_t values[] = {10000, 15000, 20000, 30000, 40000, 45000, 50000, 60000, 80000, 100000};
  for (int c = 0; c <= 9; ++c) {
    g.Players[1].QualityClass = static_cast<int16_t>(c);
    EXPECT_EQ(g.QualityBand(1), bands[c]) << c;
    EXPECT_EQ(TGlobal::SkillForClass(c), caps[c]) << c;
    EXPECT_EQ(TGlobal::BaseValue(c), values[c]) << c;
  }
  // Outside 0 to 9 the lookups answer differently: band 0, skill -1, value 0. A caller can tell -1
  // from a real cap, while the 0 makes such a player worth nothing.
  for (int c : {-1, 10, 300}) {
    g.Players[1].QualityClass = static_cast<int16_t>(c);
    EXPECT_EQ(g.QualityBand(1), 0) << c;
    EXPECT_EQ(TGlobal::SkillForClass(c), -1) << c;
    EXPECT_EQ(TGlobal::BaseValue(c), 0) << c;
  }
  setDifficulty(2);
  EXPECT_EQ(g.BandQuota('V', 3), 2);
  EXPECT_EQ(g.BandQuota('T', 2), 1);
  // An unknown letter gives -1, and letters are case-sensitive, so t is unknown too. A known
  // position gives 0 when the band or the difficulty has no quota.
  EXPECT_EQ(g.BandQuota('X', 1), -1);
  EXPECT_EQ(g.BandQuota('t', 1), -1);
  EXPECT_EQ(g.BandQuota('S', 4), 0);
  g.Difficulty = 0;
  EXPECT_EQ(g.BandQuota('S', 1), 0);
}

TEST_F(PlayersTest, TheDrawMeetsEveryQuotaAtEveryDifficulty) {
  // Rows are difficulties 1 to 3, columns T, V, M and S. Each row adds up to 14, for example 2 + 5
  // + 4 + 3 at difficulty 2.
  const int totals[3][4] = {{2, 4, 4, 4}, {2, 5, 4, 3}, {1, 5, 4, 4}};
  for (int d = 1; d <= 3; ++d)
    for (uint64_t ms : {0ull, 55ull, 123456789ull}) {
      TGlobal fresh;
      // Drops the squad, forms and counts of the round before. It also clears the paths set in
      // SetUp, which does no harm because the pool is filled from memory here.
      g = fresh;
      setDifficulty(d);
      fillPool(testPool());
      clock.Set(ms);
      g.BuildStartingSquad();
      std::map<std::pair<char, int>, int> drawn;
      for (int i : squad()) ++drawn[{g.Players[i].Position, g.QualityBand(i)}];
      int total = 0;
      for (int k = 0; k < 4; ++k) {
        char pos = "TVMS"[k];
        EXPECT_EQ(g.PositionCount[k + 1], totals[d - 1][k]);
        int n = 0;
        for (int band = 1; band <= 3; ++band) {
          // Looking up a missing key in the map inserts 0, so a band from which nobody was drawn
          // compares as 0.
          int got = drawn[std::make_pair(pos, band)];
          EXPECT_EQ(got, g.BandQuota(pos, band)) << d << pos << band;
          n += got;
        }
        EXPECT_EQ(n, totals[d - 1][k]) << d << pos;
        total += n;
      }
      EXPECT_EQ(total, 14) << d;
      // Line-up: the lowest-index keeper and the first ten field players by index.
      std::vector<int> s = squad();
      int keeper = 0, field = 0;
      for (int i : s) {
        bool isKeeper = g.Players[i].Position == 'T';
        // Both counters step on through the squad in index order. At difficulty 1 there are 2
        // keepers and 12 field players, so the second keeper and the last two field players are
        // expected on the bench, which leaves 14 - 3 = 11.
        bool expected = isKeeper ? keeper++ == 0 : field++ < 10;
        EXPECT_EQ(g.Players[i].InLineup, expected ? 1 : 0) << d << " player " << i;
        EXPECT_EQ(g.PlayerStats[i].ContractEnd, 38);
      }
      int lineup = 0;
      // Summed over the whole pool and not just the squad, so a line-up flag on a player outside
      // the squad would show.
      for (int i = 1; i <= kPoolPlayers; ++i) lineup += g.Players[i].InLineup;
      EXPECT_EQ(lineup, 11);
    }
}

TEST_F(PlayersTest, APickVisitsUpToItsTargetAndFallsBackToTheLowestFree) {
  // Keepers of band 1 at 3, 10 and 20; nobody else plays in goal.
  std::vector<PoolPlayer> pool(kPoolPlayers, PoolPlayer{'S', 2});
  for (int i : {3, 10, 20}) pool[static_cast<size_t>(i - 1)] = {'T', 6};
  fillPool(pool);
  clock.Set(777);
  // The pick seeds itself from the clock and first draws its target among the three matching
  // players, so the same seed and draw predict it here. A draw of 0 means player 3, 1 means player
  // 10 and 2 means player 20.
  plat::SetRandSeed(777);
  int target = plat::Random(3) + 1;
  const int index[] = {3, 10, 20};
  int hit = index[target - 1];
  g.Players[hit].InSquad = 1;  // the target is taken already
  g.PickSquadPlayer('T', 1);
  // The fallback starts from the lowest index and passes over the taken target: 10 if the target
  // was player 3, otherwise 3.
  int lowestFree = hit == 3 ? 10 : 3;
  for (int i : {3, 10, 20}) {
    bool want = i == hit || i == lowestFree;
    EXPECT_EQ(g.Players[i].InSquad, want ? 1 : 0) << i;
  }
  EXPECT_EQ(g.PlayerStats[lowestFree].ContractEnd, 38);
  EXPECT_NE(g.PlayerStats[lowestFree].Value, 0);
  for (int i = 1; i <= kPoolPlayers; ++i)  // valued while visited, whatever the position
    EXPECT_EQ(g.PlayerStats[i].Value != 0, i <= hit || i == lowestFree) << i;

  // No player of the band: none added, every player valued on the way.
  TGlobal fresh;
  g = fresh;
  fillPool(std::vector<PoolPlayer>(kPoolPlayers, PoolPlayer{'S', 2}));
  g.PickSquadPlayer('T', 1);
  EXPECT_TRUE(squad().empty());
  for (int i = 1; i <= kPoolPlayers; ++i) EXPECT_NE(g.PlayerStats[i].Value, 0) << i;

  // Every player of the band in the squad: none added.
  g.Players[5].Position = 'T';
  // Class 7 belongs to band 1, so player 5 is the only match and is already taken.
  g.Players[5].QualityClass = 7;
  g.Players[5].InSquad = 1;
  g.PickSquadPlayer('T', 1);
  EXPECT_EQ(squad(), std::vector<int>{5});
}

// A pick whose target is in the squad already takes the lowest free match and
// values him at once; then the target is valued. Fixed clocks, values worked
// out by hand: every visited player of form 0 draws form := cap - Random(50)
// (cap 80 for class 2, 100 for the class-6 keepers), value := base x form div 100.
TEST_F(PlayersTest, ReplacementPickValuesTrace) {
  // The values can be traced back to forms. In the second row 8000 is 20000 x 40 / 100 for the
  // class-2 player 1, and 47500 is 50000 x 95 / 100 for keeper 10. Players 4 to 9 are visited in
  // that row as well and use up six draws between those of 3 and 10. Player 20 lies beyond both
  // targets and is never visited, so his value stays 0.
  struct Row {
    uint64_t clock;
    int taken;                    // the target, already in the squad
    int added;                    // the replacement
    std::vector<int32_t> values;  // of players 1, 2, 3, 10, 20
  } rows[] = {
      // Target 1 (player 3): draws 37, 70 for players 1 and 2, then 87 for
      // the replacement 10 before 67 for player 3.
      {1, 3, 10, {7400, 14000, 33500, 43500, 0}},
      // Target 2 (player 10): the replacement 3 was valued on the way (64).
      {107, 10, 3, {8000, 12000, 32000, 47500, 0}},
  };
  for (const Row& r : rows) {
    TGlobal fresh;
    g = fresh;
    std::vector<PoolPlayer> pool(kPoolPlayers, PoolPlayer{'S', 2});
    for (int i : {3, 10, 20}) pool[static_cast<size_t>(i - 1)] = {'T', 6};
    fillPool(pool);
    g.Players[r.taken].InSquad = 1;
    // No seed is set here: the clock alone has to fix the draws.
    clock.Set(r.clock);
    g.PickSquadPlayer('T', 1);
    EXPECT_EQ(squad(), (std::vector<int>{std::min(r.taken, r.added), std::max(r.taken, r.added)}));
    const int who[] = {1, 2, 3, 10, 20};
    for (size_t k = 0; k < 5; ++k) {
      EXPECT_EQ(g.PlayerStats[who[k]].Value, r.values[k]) << r.clock << " player " << who[k];
    }
  }
}

TEST_F(PlayersTest, StartingSkillsRoundCapTimesFactorHalvesToEven) {
  const int classes[] = {0, 1, 4, 6, 9};
  // Rows are difficulties, columns the classes above with caps 50, 80, 90, 100 and 100. At factor
  // 0.65 the cap 50 gives 32.5 and becomes 32, and 90 gives 58.5 and becomes 58. Class 9 gets 100
  // whatever the factor.
  const int want[3][5] = {{32, 52, 58, 65, 100}, {22, 36, 40, 45, 100}, {15, 24, 27, 30, 100}};
  for (int d = 1; d <= 3; ++d) {
    setDifficulty(d);
    for (int k = 0; k < 5; ++k) {
      g.Players[k + 1].QualityClass = static_cast<int16_t>(classes[k]);
      g.Players[k + 1].InSquad = 1;
    }
    g.Players[6].QualityClass = 6;  // not in the squad: untouched
    g.PlayerStats[6].Motivation = 7;
    g.InitPlayerSkills();
    for (int k = 0; k < 5; ++k) {
      const TPlayerStatus& s = g.PlayerStats[k + 1];
      EXPECT_EQ(s.Motivation, want[d - 1][k]) << d << " class " << classes[k];
      EXPECT_EQ(s.Technique, want[d - 1][k]);
      EXPECT_EQ(s.Condition, want[d - 1][k]);
    }
    EXPECT_EQ(g.PlayerStats[6].Motivation, 7);
    EXPECT_EQ(g.PlayerStats[6].Technique, 0);
  }
}

TEST_F(PlayersTest, ANewGameDressesTheSquadInTheClubsPlayers) {
  for (int d = 1; d <= 3; ++d) {
    setDifficulty(d);
    g.LoadPlayers();
    std::vector<int> s = squad();
    ASSERT_EQ(s.size(), 14u);
    // First slot of each position in the club file: keepers have slots 0 to 2, V 3 to 7, M 8 to 12
    // and S 13 to 17. Players take them in index order, so the second V of the squad becomes "Own
    // 4", aged 34.
    int next[4] = {0, 3, 8, 13};
    for (int i : s) {
      const TPlayerInfo& p = g.Players[i];
      int slot = next[PositionIndex(p.Position)]++;
      EXPECT_EQ(p.Name.str(), "Own " + std::to_string(slot)) << i;
      EXPECT_EQ(p.QualityClass, 8);
      EXPECT_EQ(p.PictureVariant, 1);
      EXPECT_EQ(g.PlayerStats[i].Age, 30 + slot);
      EXPECT_EQ(g.PlayerStats[i].ContractEnd, 38);
      // Skills stay those of the class drawn, never class 8's cap x factor alone.
      int cap = TGlobal::SkillForClass(testPool()[static_cast<size_t>(i - 1)].quality);
      float f = g.DifficultyFactor;
      // Taking class 9 as cap times factor would be wrong, but it cannot occur here, since the
      // squad comes from bands 1 to 3. The product is formed in double, where 0.65f is slightly
      // below 0.65, so a cap of 90 gives just under 58.5 and rounds to 58.
      EXPECT_EQ(g.PlayerStats[i].Motivation, static_cast<int>(std::nearbyint(cap * static_cast<double>(f))));
    }
    for (int i = 1; i <= kPoolPlayers; ++i)
      if (g.Players[i].InSquad != 1) {
        EXPECT_EQ(g.Players[i].Name.str(), "Pool " + std::to_string(i));
      }
  }
}

TEST_F(PlayersTest, TheClubsSlotsHoldAtMostTheirPosition) {
  std::vector<PoolPlayer> pool(kPoolPlayers, PoolPlayer{'S', 2});
  for (int i = 1; i <= 4; ++i) pool[static_cast<size_t>(i - 1)] = {'T', 3};
  fillPool(pool);
  for (int i : {1, 2, 3, 4, 9}) g.Players[i].InSquad = 1;
  g.Players[9].Position = 'Q';  // no slots for an unknown letter
  // Skills and value belong to the drawn player and not to the club's data, so these two marks
  // have to survive the load.
  g.PlayerStats[2].Motivation = 44;
  g.PlayerStats[2].Value = 1234;
  g.LoadOwnTeam();
  EXPECT_EQ(g.Players[1].Name.str(), "Own 0");
  EXPECT_EQ(g.Players[2].Name.str(), "Own 1");
  EXPECT_EQ(g.Players[3].Name.str(), "Own 2");
  EXPECT_EQ(g.Players[4].Name.str(), "Pool 4");  // a fourth keeper keeps his data
  EXPECT_EQ(g.Players[9].Name.str(), "Pool 9");
  EXPECT_EQ(g.Players[2].Position, 'T');
  EXPECT_EQ(g.PlayerStats[2].Motivation, 44);
  EXPECT_EQ(g.PlayerStats[2].Value, 1234);
}

TEST_F(PlayersTest, BrokenPlayerFilesChangeNothing) {
  std::string pool = poolText(testPool());
  // Replaces the first occurrence only. The searched text has to be present, because replace
  // throws when find has returned npos.
  auto replaced = [](std::string text, const std::string& from, const std::string& to) {
    size_t at = text.find(from);
    return text.replace(at, from.size(), to);
  };
  struct Case {
    const char* what;
    std::string spieler, teamei;
    std::string mentions;  // part of the message
  } cases[] = {
      {"no pool file", "", ownTeamText(), "SPIELER.DAT"},
      {"short pool", pool.substr(0, pool.size() - 4), ownTeamText(), "line 530"},
      {"empty name", replaced(pool, "Pool 3\r\n", "\r\n"), ownTeamText(), "line 11"},
      {"no position", replaced(pool, "Pool 2\r\nV", "Pool 2\r\n"), ownTeamText(), "line 7"},
      {"odd position", replaced(pool, "Pool 2\r\nV", "Pool 2\r\nG"), ownTeamText(), "line 7"},
      {"class text", replaced(pool, "Pool 1\r\nT\r\n0", "Pool 1\r\nT\r\nnull"), ownTeamText(), "line 3"},
      {"class 12", replaced(pool, "Pool 1\r\nT\r\n0", "Pool 1\r\nT\r\n12"), ownTeamText(), "line 3"},
      {"age", replaced(pool, "0\r\n20\r\nPool 2", "0\r\n2O\r\nPool 2"), ownTeamText(), "line 5"},
      {"no club file", pool, "", "TEAMEI7.DAT"},
      {"short club file", pool, ownTeamText().substr(0, 80), "TEAMEI7.DAT line"},
      {"club class", pool, replaced(ownTeamText(), "Own 4\r\nX\r\n8", "Own 4\r\nX\r\n8.5"), "line 23"},
  };
  g.LoadPlayers();  // a game in progress
  // The ban makes this state differ from a freshly loaded one, so a load that cleared the players
  // before both files had been read would change the saved bytes.
  g.PlayerStats[3].RedBan = 2;
  const std::string before = g.SavedBytes();
  for (const Case& c : cases) {
    dir.write("DAT/SPIELER.DAT", c.spieler);
    dir.write("DAT/TEAMEI7.DAT", c.teamei);
    if (c.spieler.empty()) std::remove((dir / "DAT/SPIELER.DAT").c_str());
    if (c.teamei.empty()) std::remove((dir / "DAT/TEAMEI7.DAT").c_str());
    try {
      g.LoadPlayers();
      ADD_FAILURE() << c.what << ": no error";
    } catch (const plat::Error& e) {
      EXPECT_NE(std::string(e.what()).find(c.mentions), std::string::npos) << c.what << ": " << e.what();
    }
    EXPECT_EQ(g.SavedBytes(), before) << c.what;
  }
  // The last case left a damaged club file behind. Restoring it makes the unknown club name the
  // only cause of the error that follows.
  dir.write("DAT/TEAMEI7.DAT", ownTeamText());
  g.ClubName = "Nobody";
  const std::string named = g.SavedBytes();
  EXPECT_THROW(g.LoadOwnTeam(), plat::FileError);
  EXPECT_EQ(g.SavedBytes(), named);
}

TEST_F(PlayersTest, ANewGameForgetsThePreviousGamesPlayers) {
  g.LoadPlayers();
  // Every record is marked, not only those of the squad, because players outside it have to be
  // cleared as well.
  for (int i = 1; i <= kPoolPlayers; ++i) {
    g.PlayerStats[i].CareerEnding = 1;
    g.PlayerStats[i].RedBan = 2;
    g.PlayerStats[i].ContractEnd = 150;
    g.PlayerStats[i].Goals = 9;
  }
  g.LoadPlayers();
  for (int i = 1; i <= kPoolPlayers; ++i) {
    const TPlayerStatus& s = g.PlayerStats[i];
    EXPECT_EQ(s.CareerEnding, 0) << i;
    EXPECT_EQ(s.RedBan, 0) << i;
    EXPECT_EQ(s.Goals, 0) << i;
    EXPECT_EQ(s.ContractEnd, g.Players[i].InSquad ? 38 : 0) << i;
  }
}

TEST_F(PlayersTest, TeamValuesAreLineupSumsDividedByEleven) {
  // Ten players count, yet the divisor stays 11: 10 x 66 = 660 gives 60, and 1000 div 11 gives 90
  // with the remainder dropped. Players 11 and 12 carry one of the two flags each; counting either
  // would raise Motivation to 78.
  for (int i = 1; i <= 10; ++i) {
    g.Players[i].InLineup = g.Players[i].InSquad = 1;
    g.PlayerStats[i].Motivation = 66;
    g.PlayerStats[i].Technique = 100;
    g.PlayerStats[i].Condition = static_cast<uint8_t>(i);
  }
  g.Players[11].InLineup = 1;  // in the line-up but not under contract
  g.PlayerStats[11].Motivation = 200;
  g.Players[12].InSquad = 1;  // under contract, on the bench
  g.PlayerStats[12].Motivation = 200;
  g.RecalcTeamAverages();
  EXPECT_EQ(g.Motivation, 60);
  EXPECT_EQ(g.Technique, 90);
  EXPECT_EQ(g.Condition, 5);  // 55 div 11

  g.Motivation = -3;
  g.Technique = 0;
  g.Condition = -32768;
  g.ClampTeamValues();
  EXPECT_EQ(g.Motivation, 0);
  EXPECT_EQ(g.Technique, 0);
  EXPECT_EQ(g.Condition, 0);
  g.Motivation = 7;
  g.ClampTeamValues();
  EXPECT_EQ(g.Motivation, 7);
}

TEST_F(PlayersTest, FormationBonusTable) {
  // k, d, m and a are the numbers of T, V, M and S players put in the line-up. The text shows the
  // last three; keepers do not appear in it.
  struct Case {
    int k, d, m, a;
    int bonus;
    const char* text;
  } cases[] = {
      {1, 4, 4, 2, -5, "4-4-2"}, {1, 4, 3, 3, 5, "4-3-3"},   {1, 3, 5, 2, -5, "3-5-2"},
      {1, 5, 3, 2, -5, "5-3-2"}, {1, 2, 4, 4, -5, "2-4-4"},  {1, 6, 3, 1, -15, "6-3-1"},
      {1, 3, 2, 5, -5, "3-2-5"}, {1, 3, 1, 6, -20, "3-1-6"}, {1, 4, 5, 1, -10, "4-5-1"},
      {1, 0, 10, 0, -25, "0-10-0"},
      // Without a keeper the defenders' value stands; six or more keep the -4.
      {0, 4, 4, 2, -5, "4-4-2"}, {0, 6, 2, 2, -30, "6-2-2"}, {0, 0, 0, 0, -40, "0-0-0"},
      {2, 4, 4, 2, -5, "4-4-2"},
  };
  for (const Case& c : cases) {
    TGlobal fresh;
    g = fresh;
    int i = 1;
    // i runs on from call to call, so each group takes the next free records and afterwards i
    // names the first unused one.
    auto put = [&](char pos, int n) {
      for (; n > 0; --n, ++i) {
        g.Players[i].Position = pos;
        g.Players[i].InLineup = 1;  // the squad flag is not looked at
      }
    };
    put('T', c.k);
    put('V', c.d);
    put('M', c.m);
    put('S', c.a);
    g.Players[i].Position = 'Q';  // an unknown letter counts for nothing
    g.Players[i].InLineup = 1;
    g.Players[i + 1].Position = 'S';  // not in the line-up
    // Preset so that a text appended to, or left alone, would be noticed.
    std::string text = "old";
    g.RateFormation(text);
    EXPECT_EQ(g.FormationBonus, c.bonus) << c.text;
    EXPECT_EQ(text, c.text);
  }
}

TEST_F(PlayersTest, WeeklyCountersTable) {
  struct Status {
    int yellows, suspension, redBan, injury, knock, knockCounter, matchYellow;
  };
  struct Case {
    const char* what;
    Status before, after;
  } cases[] = {
      {"quiet week", {0, 0, 0, 0, 0, 0, 1}, {0, 0, 0, 0, 0, 0, 0}},
      {"injury heals", {0, 0, 0, 2, 0, 0, 0}, {0, 0, 0, 1, 0, 0, 0}},
      {"negative injury stays", {0, 0, 0, -1, 0, 0, 0}, {0, 0, 0, -1, 0, 0, 0}},
      {"knock counts down", {0, 0, 0, 0, 1, 2, 0}, {0, 0, 0, 0, 1, 1, 0}},
      {"knock heals", {0, 0, 0, 0, 3, 1, 0}, {0, 0, 0, 0, 0, 0, 0}},
      {"knock without counter heals", {0, 0, 0, 0, 1, 0, 0}, {0, 0, 0, 0, 0, 0, 0}},
      {"counter without knock stays", {0, 0, 0, 0, 0, 5, 0}, {0, 0, 0, 0, 0, 5, 0}},
      {"ban ends, its yellow goes", {5, 0, 1, 0, 0, 0, 0}, {4, 0, 0, 0, 0, 0, 0}},
      {"ban runs", {5, 0, 2, 0, 0, 0, 0}, {5, 0, 1, 0, 0, 0, 0}},
      {"ban ends at 0 yellows", {0, 0, 1, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0, 0}},
      {"suspension runs", {5, 2, 0, 0, 0, 0, 0}, {5, 1, 0, 0, 0, 0, 0}},
      {"suspension served", {6, 1, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0, 0}},
      {"suspension under 5 yellows", {4, 2, 0, 0, 0, 0, 0}, {4, 2, 0, 0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    // One record serves all cases. Its seven counters are written anew each time, so nothing
    // carries over from the case before.
    TPlayerStatus& s = g.PlayerStats[50];
    s.Yellows = static_cast<int8_t>(c.before.yellows);
    s.Suspension = static_cast<uint8_t>(c.before.suspension);
    s.RedBan = static_cast<int8_t>(c.before.redBan);
    s.InjuryWeeks = static_cast<int8_t>(c.before.injury);
    s.Knock = static_cast<int16_t>(c.before.knock);
    s.KnockCounter = static_cast<uint8_t>(c.before.knockCounter);
    s.MatchYellow = static_cast<uint8_t>(c.before.matchYellow);
    // The weekly step keeps a form other than 0; a 0 would be replaced by a random draw.
    s.Form = 40;
    g.AdvancePlayerWeek();
    Status got{s.Yellows, s.Suspension, s.RedBan, s.InjuryWeeks, s.Knock, s.KnockCounter, s.MatchYellow};
    EXPECT_EQ(got.yellows, c.after.yellows) << c.what;
    EXPECT_EQ(got.suspension, c.after.suspension) << c.what;
    EXPECT_EQ(got.redBan, c.after.redBan) << c.what;
    EXPECT_EQ(got.injury, c.after.injury) << c.what;
    EXPECT_EQ(got.knock, c.after.knock) << c.what;
    EXPECT_EQ(got.knockCounter, c.after.knockCounter) << c.what;
    EXPECT_EQ(got.matchYellow, c.after.matchYellow) << c.what;
    EXPECT_EQ(s.Form, 40) << c.what;
  }
}

TEST_F(PlayersTest, CountersNeverWrapOverWeeks) {
  // Fifth yellow and a sending-off in one match: the ban runs, the suspension
  // counter stays at 0, and afterwards four yellows remain.
  TPlayerStatus& s = g.PlayerStats[8];
  // Week 1 takes the ban to 1, week 2 ends it and removes one yellow, and weeks 3 and 4 change
  // nothing. Suspension is unsigned, so counting down from 0 would show as 255.
  s.Yellows = 5;
  s.RedBan = 2;
  for (int week = 0; week < 4; ++week) g.AdvancePlayerWeek();
  EXPECT_EQ(s.RedBan, 0);
  EXPECT_EQ(s.Yellows, 4);
  EXPECT_EQ(s.Suspension, 0);

  // A ban running into a new season: Yellows stays at 0.
  TPlayerStatus& t = g.PlayerStats[9];
  t.Yellows = 3;
  t.RedBan = 2;
  t.CareerEnding = 1;
  // The reset clears the yellows but keeps the ban. When the ban ends two weeks later there is no
  // yellow left to remove, and the count must not drop to -1.
  g.ResetPlayerSeasonState();
  g.AdvancePlayerWeek();
  g.AdvancePlayerWeek();
  EXPECT_EQ(t.RedBan, 0);
  EXPECT_EQ(t.Yellows, 0);
  EXPECT_EQ(t.CareerEnding, 1);

  // A form of 0 is drawn as 51..100 for every player.
  for (int i = 1; i <= kPoolPlayers; ++i) {
    EXPECT_GE(g.PlayerStats[i].Form, 51);
    EXPECT_LE(g.PlayerStats[i].Form, 100);
  }
}

TEST_F(PlayersTest, PlayerValueTable) {
  // With keepForm false the form becomes the sum of the three skills div 4: 180 gives 45, and
  // 50000 x 45 / 100 = 22500. A form of 0 is filled by class, with 100 for class 9, 90 for 8 and 0
  // for 0, and the skills are set to the same number.
  struct Case {
    const char* what;
    int quality, form, skill;  // skill: all three skills before
    bool keepForm;
    int formAfter, skillAfter;
    int32_t value;
  } cases[] = {
      {"star without form", 9, 0, 0, true, 100, 100, 100000},
      {"class 8 without form", 8, 0, 7, true, 90, 90, 72000},
      {"class 0 without form", 0, 0, 33, true, 0, 0, 0},
      {"form kept", 6, 80, 12, true, 80, 12, 40000},
      {"form from skills", 6, 80, 60, false, 45, 60, 22500},
      {"form div 4 is at most 75", 9, 0, 100, false, 75, 100, 75000},
      {"class out of range", 12, 50, 10, true, 50, 10, 0},
  };
  for (const Case& c : cases) {
    g.Players[20].Name = "Subject";
    g.Players[20].QualityClass = static_cast<int16_t>(c.quality);
    TPlayerStatus& s = g.PlayerStats[20];
    s.Form = static_cast<uint8_t>(c.form);
    s.Motivation = s.Technique = s.Condition = static_cast<uint8_t>(c.skill);
    EXPECT_EQ(g.PlayerValue("Subject", c.keepForm), c.value) << c.what;
    EXPECT_EQ(s.Form, c.formAfter) << c.what;
    EXPECT_EQ(s.Motivation, c.skillAfter) << c.what;
    EXPECT_EQ(s.Condition, c.skillAfter) << c.what;
  }
  // Classes 1..7 draw the form below the cap; the skills follow it.
  g.Players[20].QualityClass = 3;
  g.PlayerStats[20].Form = 0;
  plat::SetRandSeed(99);
  int32_t value = g.PlayerValue("Subject", true);
  // Seeding again repeats the draw made inside PlayerValue, which must be the first one after the
  // seed. Class 3 has cap 80, so the form lies in 31 to 80.
  plat::SetRandSeed(99);
  int form = 80 - plat::Random(50);
  EXPECT_EQ(g.PlayerStats[20].Form, form);
  EXPECT_EQ(g.PlayerStats[20].Technique, form);
  EXPECT_EQ(value, 30000 * form / 100);
  // Skills of 0 give form 0, which draws again.
  g.PlayerStats[20].Form = 50;
  g.PlayerStats[20].Motivation = g.PlayerStats[20].Technique = g.PlayerStats[20].Condition = 0;
  g.PlayerValue("Subject", false);
  EXPECT_GE(g.PlayerStats[20].Form, 31);
  EXPECT_EQ(g.PlayerStats[20].Motivation, g.PlayerStats[20].Form);

  // An unknown name is worth nothing and changes nothing.
  const std::string before = g.SavedBytes();
  // The seed is compared too: a failed lookup must not use up a draw, or later random results
  // would shift.
  uint32_t seed = plat::RandSeed();
  EXPECT_EQ(g.PlayerValue("Nobody", true), 0);
  EXPECT_EQ(g.SavedBytes(), before);
  EXPECT_EQ(plat::RandSeed(), seed);

  // Two players of one name: the first is the one valued.
  g.Players[5].Name = "Subject";
  g.Players[5].QualityClass = 9;
  g.PlayerValue("Subject", true);
  EXPECT_EQ(g.PlayerStats[5].Form, 100);
}

TEST_F(PlayersTest, FitnessCountsAndSeasonReset) {
  g.Players[4].QualityClass = 5;
  g.PlayerStats[4].Motivation = 50;
  g.PlayerStats[4].Technique = 61;
  g.PlayerStats[4].Condition = 70;
  int cap = 0;
  // 50 + 61 + 70 = 181, and 181 div 3 is 60. The second argument returns the cap of the player's
  // class.
  EXPECT_EQ(g.PlayerFitness(4, cap), 60);
  EXPECT_EQ(cap, 90);
  g.Players[4].QualityClass = 11;
  g.PlayerFitness(4, cap);
  EXPECT_EQ(cap, -1);

  // One T, two V, three M and one S. Q and the lower-case t are in the squad but match no
  // position.
  const char letters[] = "TVVMMMSQt";
  for (int i = 0; letters[i]; ++i) {
    g.Players[i + 1].Position = letters[i];
    g.Players[i + 1].InSquad = 1;
  }
  g.Players[30].Position = 'S';  // not in the squad
  // A stale count shows that the result is set anew and not added to.
  g.PositionCount[1] = 9;
  g.CountPositions();
  EXPECT_EQ(g.PositionCount[1], 1);
  EXPECT_EQ(g.PositionCount[2], 2);
  EXPECT_EQ(g.PositionCount[3], 3);
  EXPECT_EQ(g.PositionCount[4], 1);

  for (int i = 1; i <= kPoolPlayers; ++i) {
    TPlayerStatus& s = g.PlayerStats[i];
    // Every field starts out nonzero. The season reset clears the first eight and leaves the last
    // four, since bans, contracts, values and the end of a career outlast a season.
    s.Knock = 2;
    s.KnockCounter = 2;
    s.MatchYellow = 1;
    s.Yellows = 4;
    s.Suspension = 1;
    s.InjuryWeeks = 3;
    s.Form = 77;
    s.Goals = 12;
    s.RedBan = 1;
    s.CareerEnding = 1;
    s.ContractEnd = 76;
    s.Value = 500;
  }
  g.ResetPlayerSeasonState();
  for (int i = 1; i <= kPoolPlayers; ++i) {
    const TPlayerStatus& s = g.PlayerStats[i];
    EXPECT_EQ(s.Knock + s.KnockCounter + s.MatchYellow + s.Yellows + s.Suspension + s.InjuryWeeks +
                  s.Form + s.Goals, 0) << i;
    EXPECT_EQ(s.RedBan, 1);
    EXPECT_EQ(s.CareerEnding, 1);
    EXPECT_EQ(s.ContractEnd, 76);
    EXPECT_EQ(s.Value, 500);
  }
}

TEST_F(PlayersTest, TeamRankByName) {
  // Only records 1 to 20 are found here, so Club 21 gives -1 although it exists. All 56 teams have
  // names, so the empty name matches none.
  g.Teams[4].Name = "Club 2";  // a second record of one name: the first counts
  EXPECT_EQ(g.TeamRankByName("Club 1"), 1);
  EXPECT_EQ(g.TeamRankByName("Club 2"), 2);
  EXPECT_EQ(g.TeamRankByName("Club 20"), 20);
  EXPECT_EQ(g.TeamRankByName("Club 21"), -1);  // the other division
  EXPECT_EQ(g.TeamRankByName("Club 56"), -1);
  EXPECT_EQ(g.TeamRankByName("Nobody"), -1);
  EXPECT_EQ(g.TeamRankByName(""), -1);
}

}  // namespace
