#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/text.h"
#include "state/league.h"
#include "state/training.h"
#include "tests/state/season_fixture.h"

namespace {

using namespace season_test;

// Line-up 1..11 (keeper, four defenders, three midfielders, three forwards),
// bench 12..15, players outside the squad 16..106. Skills 50, class 6 (cap 100).
class TrainingTest : public SeasonTest {
 protected:
  void SetUp() override {
    SeasonTest::SetUp();
    g.Run.OpponentBonus = 0;
    const char positions[] = "TVVVVMMMSSSVMSM";
    for (int i = 1; i <= 106; ++i) {
      TPlayerInfo& p = g.Players[i];
      p.Name = "Player " + std::to_string(i);
      p.Position = i <= 15 ? positions[i - 1] : 'M';
      p.QualityClass = 6;
      p.InSquad = i <= 15;
      p.InLineup = i <= 11;
      setSkills(i, 50);
    }
    g.RecalcTeamAverages();
    g.TeamStrength = 50;
    g.UnitsCondition = 2;  // a plan was given; the assistant coach stays out
  }
  void TearDown() override {
    g.Run.OpponentBonus = 0;
    SeasonTest::TearDown();
  }
  void setSkills(int i, int v) {
    TPlayerStatus& s = g.PlayerStats[i];
    s.Motivation = s.Technique = s.Condition = static_cast<uint8_t>(v);
  }
  // A clock reading whose reseed makes the opponent's style come out as style.
  void styleComesOut(int style) {
    for (uint32_t ms = 1;; ++ms) {
      uint32_t s = ms;
      if (Draw(s, 11) == style) {
        clock.Set(ms);
        return;
      }
    }
  }
  static int bandBonus(int style) { return style <= 4 ? 0 : style <= 8 ? 5 : 10; }
  // The league fixtures of match day 5: 1-2, 3-4, ... 19-20; the club is "Club 7" at home.
  void writeMatchDay5() {
    std::string t = "MATCH DAY 5\r\n";
    for (int i = 1; i <= 10; ++i) t += std::to_string(2 * i - 1) + ":" + std::to_string(2 * i) + "\r\n";
    dir.write("DAT/SPIELT5.DAT", t);
  }
};

TEST_F(TrainingTest, PlayStylesSetBonusesBudgetsAndTallies) {
  struct Case {
    int style;
    int motivation, technique, condition;  // team values after
    int fouls, yellows, reds, tallyA, tallyB;
  };
  // The opponent's style comes out 2 (tallies +1, +1).
  const Case cases[] = {
      {1, 50, 50, 50, 1, 2, 0, 2, 2},
      {2, 52, 48, 50, 3, 4, 1, 3, 4},
      {3, 54, 46, 46, 5, 5, 3, 6, 6},
      {0, 50, 50, 50, 9, 9, 9, 10, 10},  // no style: budgets and tallies stay
  };
  for (const Case& c : cases) {
    SetUp();
    g.PlayStyle = static_cast<int16_t>(c.style);
    g.OwnFouls = g.OwnYellows = g.OwnReds = 9;
    g.StyleTallyA = g.StyleTallyB = 9;
    styleComesOut(2);
    ApplyTrainingPlan(g);
    EXPECT_EQ(g.Motivation, c.motivation) << c.style;
    EXPECT_EQ(g.Technique, c.technique) << c.style;
    EXPECT_EQ(g.Condition, c.condition) << c.style;
    EXPECT_EQ(g.TeamStrength, (4 * c.motivation + 3 * c.technique + 3 * c.condition) / 10);
    EXPECT_EQ(g.OwnFouls, c.fouls) << c.style;
    EXPECT_EQ(g.OwnYellows, c.yellows) << c.style;
    EXPECT_EQ(g.OwnReds, c.reds) << c.style;
    EXPECT_EQ(g.StyleTallyA, c.tallyA) << c.style;
    EXPECT_EQ(g.StyleTallyB, c.tallyB) << c.style;
    EXPECT_EQ(g.OpponentStyle, 2);
  }
}

TEST_F(TrainingTest, OpponentStyleBands) {
  struct Case {
    int style, fouls, yellows, reds, bonus, tallyA, tallyB;
  };
  const Case cases[] = {
      {0, 1, 2, 0, 0, 1, 1},  {4, 1, 2, 0, 0, 1, 1},   {5, 3, 4, 1, 5, 3, 2},
      {8, 3, 4, 1, 5, 3, 2},  {9, 5, 5, 3, 10, 5, 3},  {10, 5, 5, 3, 10, 5, 3},
  };
  for (const Case& c : cases) {
    styleComesOut(c.style);
    g.StyleTallyA = 10;
    g.StyleTallyB = 20;
    g.Run.OpponentBonus = 77;
    DrawOpponentStyle(g);
    EXPECT_EQ(g.OpponentStyle, c.style);
    EXPECT_EQ(g.OpponentFouls, c.fouls) << c.style;
    EXPECT_EQ(g.OpponentYellows, c.yellows) << c.style;
    EXPECT_EQ(g.OpponentReds, c.reds) << c.style;
    EXPECT_EQ(g.Run.OpponentBonus, c.bonus) << c.style;
    EXPECT_EQ(g.StyleTallyA, 10 + c.tallyA) << c.style;
    EXPECT_EQ(g.StyleTallyB, 20 + c.tallyB) << c.style;
  }
}

TEST_F(TrainingTest, SkillDeltasLineupBenchAndCaps) {
  struct Case {
    int quality, inLineup, skill, delta, after;
  };
  const Case cases[] = {
      {6, 0, 70, 5, 72},    // the bench gets half of a gain, truncated
      {3, 1, 78, 5, 80},    // the line-up gets all of it, up to the class's cap
      {6, 0, 70, -4, 70},   // the bench keeps its skill on a loss
      {3, 1, 78, -4, 74},
      {0, 1, 48, 4, 50},    // caps 50 / 80 / 90 / 100 by class
      {5, 1, 89, 4, 90},
      {9, 1, 99, 4, 100},
      {6, 1, 2, -4, 0},
      {6, 0, 120, 0, 100},  // a skill above the cap is brought down to it
      {6, 1, 130, 0, 100},  // past 127 is still a large skill, never 0
      {6, 1, 200, -4, 100},
      {3, 0, 255, 1, 80},
  };
  for (const Case& c : cases) {
    const int i = c.inLineup ? 2 : 12;
    g.Players[i].QualityClass = static_cast<int16_t>(c.quality);
    setSkills(i, c.skill);
    ApplyTrainingToPlayers(g, c.delta, c.delta, c.delta);
    const TPlayerStatus& s = g.PlayerStats[i];
    EXPECT_EQ(s.Motivation, c.after) << c.quality << " " << c.skill << " " << c.delta;
    EXPECT_EQ(s.Technique, c.after);
    EXPECT_EQ(s.Condition, c.after);
  }
  // Players outside the squad are left alone; the team values follow the line-up.
  setSkills(20, 10);
  for (int i = 1; i <= 11; ++i) setSkills(i, 60);
  g.Players[2].QualityClass = 6;
  ApplyTrainingToPlayers(g, 2, -3, 0);
  EXPECT_EQ(g.PlayerStats[20].Motivation, 10);
  EXPECT_EQ(g.Motivation, 62);
  EXPECT_EQ(g.Technique, 57);
  EXPECT_EQ(g.Condition, 60);
}

TEST_F(TrainingTest, TeamValuesStayWithin0To100AndPassOnlyTheirChange) {
  // Motivation 98 with +4: 100, the players get +2; Technique 1 with -4: 0, they get -1.
  for (int i = 1; i <= 11; ++i) {
    g.PlayerStats[i].Motivation = 98;
    g.PlayerStats[i].Technique = 1;
  }
  g.RecalcTeamAverages();
  g.EffectMotivation = 4;
  g.EffectTechnique = -4;
  g.EffectCondition = 3;
  ApplyTrainingPlan(g);
  EXPECT_EQ(g.PlayerStats[1].Motivation, 100);
  EXPECT_EQ(g.PlayerStats[1].Technique, 0);
  EXPECT_EQ(g.PlayerStats[1].Condition, 53);
  EXPECT_EQ(g.PlayerStats[12].Condition, 51);  // bench: 3 div 2
  EXPECT_EQ(g.Motivation, 100);
  EXPECT_EQ(g.Technique, 0);
  EXPECT_EQ(g.Condition, 53);
  EXPECT_EQ(g.TeamStrength, (400 + 0 + 3 * 53) / 10);
}

// The coach runs in the state: his plan is what the week applies, his line-up
// is the one that plays, and the frame's status follows.
TEST_F(TrainingTest, TheAssistantCoachPlansWhenNoUnitsWereGiven) {
  int refreshed = 0;
  TMatchDayHooks hooks;
  hooks.RefreshStatus = [&] { ++refreshed; };

  struct Case {
    int units, choice;
    bool plans;
  };
  for (Case c : {Case{0, 4, true}, Case{1, 4, false}, Case{0, 0, false}}) {
    SetUp();
    refreshed = 0;
    g.UnitsCondition = g.UnitsTechnique = 0;
    g.UnitsRecovery = static_cast<int16_t>(c.units);
    g.AssistantCoach.Choice = static_cast<int16_t>(c.choice);
    g.AssistantCoach.Hired = 0;  // the coach type counts, hired or not
    g.EffectTechnique = -4;
    if (c.plans)
      for (int i = 1; i <= 15; ++i) g.Players[i].InLineup = i <= 9;  // the coach fills it up
    ApplyTrainingPlan(g, hooks);
    if (c.plans) {
      EXPECT_EQ(refreshed, 1);
      EXPECT_EQ(g.UnitsCondition, 5);  // type 4: five condition, five technique
      EXPECT_EQ(g.UnitsTechnique, 5);
      EXPECT_EQ(g.Technique, 54);
      EXPECT_EQ(g.PlayerCount, 11);
    } else {
      EXPECT_EQ(refreshed, 0);
      EXPECT_EQ(g.UnitsTechnique, 0);
      EXPECT_EQ(g.Technique, 46);
    }
  }
  // Without hooks the step runs on its own.
  SetUp();
  g.UnitsCondition = 0;
  g.AssistantCoach.Choice = 1;
  EXPECT_NO_THROW(ApplyTrainingPlan(g));
}

TEST_F(TrainingTest, OwnPowerCases) {
  struct Case {
    int homeAway, attendance, matchDay, rank, style, bribed, strength;
    int power;  // without the formation bonus
  };
  const Case cases[] = {
      {1, 0, 5, 7, 1, 0, 60, 10 - 7 + 60},
      {2, 0, 5, 7, 1, 0, 60, -7 + 60},
      {2, 24999, 5, 7, 1, 0, 60, -7 + 60},
      {2, 25000, 5, 7, 1, 0, 60, 5 - 7 + 60},
      {2, 0, 4, 7, 1, 0, 60, -10 + 60},   // match days 1..4 ignore the table
      {2, 0, 1, 20, 1, 0, 60, -10 + 60},
      {2, 0, 5, 20, 1, 0, 60, -20 + 60},
      {2, 0, 5, 7, 2, 0, 60, 5 - 7 + 60},
      {2, 0, 5, 7, 3, 0, 60, 10 - 7 + 60},
      {1, 30000, 10, 1, 3, 1, 70, 10 + 5 - 1 + 10 + 10 + 70},
  };
  for (const Case& c : cases) {
    std::swap(g.Teams[7], g.Teams[c.rank]);
    g.HomeAway = static_cast<int16_t>(c.homeAway);
    g.Attendance = c.attendance;
    g.MatchDay = static_cast<int16_t>(c.matchDay);
    g.PlayStyle = static_cast<int16_t>(c.style);
    g.RefereeBribed = static_cast<uint8_t>(c.bribed);
    g.TeamStrength = static_cast<int16_t>(c.strength);
    g.FormationBonus = 99;  // recomputed from the line-up (4-3-3: +5)
    ComputeOwnPower(g);
    EXPECT_EQ(g.FormationBonus, 5);
    EXPECT_EQ(g.OwnPower, c.power + 5) << c.homeAway << " " << c.attendance << " " << c.matchDay;
    std::swap(g.Teams[7], g.Teams[c.rank]);
  }
}

TEST_F(TrainingTest, OpponentPowerCases) {
  struct Case {
    std::string opponent;
    int homeAway, matchDay, bonus;
    int power;
  };
  // The club is 7th; team i has strength 50 + i.
  const Case cases[] = {
      {TeamName(3), 1, 10, 0, 53 + 5 - 3 + 5},   // better placed than the club: +5
      {TeamName(12), 1, 10, 5, 5 + 62 + 5 - 12},
      {TeamName(12), 2, 11, 10, 10 + 62 + 5 - 12 + 5},  // the club away: +5
      {TeamName(18), 1, 10, 0, 68 + 5 - 18},
      {TeamName(19), 1, 10, 0, 69 + 5 - 14},    // positions 19 and 20: -14
      {TeamName(20), 1, 10, 0, 70 + 5 - 14},
      {TeamName(33), 1, 10, 0, 83 + 5 - 14},    // another division
      {"Nobody", 1, 10, 0, 50 + 5 - 14},        // an unknown name: the weakest strength
  };
  for (const Case& c : cases) {
    g.OpponentName = c.opponent;
    g.HomeAway = static_cast<int16_t>(c.homeAway);
    g.MatchDay = static_cast<int16_t>(c.matchDay);
    g.Run.OpponentBonus = static_cast<int16_t>(c.bonus);
    ComputeOpponentPower(g);
    EXPECT_EQ(g.OpponentPower, c.power) << c.opponent;
    EXPECT_EQ(g.Run.OpponentBonus, c.power - (c.homeAway == 2 ? 5 : 0)) << c.opponent;
  }
  // The last record of that name counts: a namesake in the other division.
  g.Teams[30].Name = TeamName(5);
  g.OpponentName = TeamName(5);
  g.HomeAway = 1;
  g.Run.OpponentBonus = 0;
  ComputeOpponentPower(g);
  EXPECT_EQ(g.OpponentPower, 80 + 5 - 14);
}

TEST_F(TrainingTest, ALeagueDaySimulatesTheTenFixturesAndSetsThePowers) {
  writeMatchDay5();
  g.MatchDay = 5;
  g.Condition = 3;  // worn to 0; an effect of -4 cannot take it lower
  g.EffectCondition = -4;
  styleComesOut(6);
  PlayMatchDay(g);
  // Reseeded after the training step: eleven draws for each of the other nine
  // matches; the club's has 6 + 0 (formation) and 5 + 5 (the style's bonus).
  EXPECT_EQ(plat::RandSeed(), Advance(static_cast<uint32_t>(clock.Milliseconds()), 99 + 6 + 10));

  EXPECT_EQ(g.PlayerStats[1].Condition, 50);  // the players' condition did not drop
  for (int i = 1; i <= 10; ++i) {
    const TFixture& f = g.Fixtures[i];
    EXPECT_EQ(f.Home.str(), TeamName(2 * i - 1));
    std::string r = f.Result.str();
    int hg = plat::StrToInt(CommaField(r, 1, " : ")), ag = plat::StrToInt(CommaField(r, 2, " : "));
    EXPECT_EQ(r, std::to_string(hg) + " : " + std::to_string(ag));
    // The other teams' records are updated, the club's match waits for full time.
    const int games = i == 4 ? 0 : 5;
    EXPECT_EQ(g.Teams[2 * i - 1].Games, games) << i;
    EXPECT_EQ(g.Teams[2 * i].Games, games) << i;
  }
  EXPECT_EQ(g.HomeAway, 1);
  EXPECT_EQ(g.OpponentName.str(), TeamName(8));
  EXPECT_EQ(g.OpponentStyle, 6);
  // Home +10, rank -7, fair, strength, formation +5.
  EXPECT_EQ(g.OwnPower, 10 - 7 + g.TeamStrength + 5);
  // Style bonus 5, strength 58, match day 5 div 2, rank 8.
  EXPECT_EQ(g.OpponentPower, 5 + 58 + 2 - 8);
}

TEST_F(TrainingTest, ACupDateSimulatesEveryPairingAndRecordsTheWinners) {
  g.Cup.CupDay = 1;
  g.Cup.Valid = 1;
  g.Cup.PairCount = 4;
  const int pairs[4][2] = {{30, 41}, {7, 25}, {2, 50}, {44, 45}};
  for (int p = 1; p <= 4; ++p) {
    g.Cup.Pairings[p].Home = TeamName(pairs[p - 1][0]);
    g.Cup.Pairings[p].Away = TeamName(pairs[p - 1][1]);
  }
  for (uint64_t ms : {11u, 12u, 13u, 14u, 15u, 16u}) {
    clock.Set(ms);
    g.Cup.ClubOut = 7;
    PlayMatchDay(g);  // no fixture file is read on a cup date
    bool clubWon = false;
    for (int p = 1; p <= 4; ++p) {
      const TFixture& f = g.Cup.Pairings[p];
      std::string r = f.Result.str();
      int hg = plat::StrToInt(CommaField(r, 1, " : ")), ag = plat::StrToInt(CommaField(r, 2, " : "));
      EXPECT_NE(hg, ag) << r;
      EXPECT_EQ(g.Cup.Winners[p].str(), (hg > ag ? f.Home : f.Away).str());
      clubWon = clubWon || g.Cup.Winners[p] == g.ClubName;
    }
    EXPECT_EQ(g.Cup.ClubOut, clubWon ? 0 : 1);
    EXPECT_EQ(g.OpponentName.str(), TeamName(25));
  }
}

TEST_F(TrainingTest, AnInvalidCupDateTrainsNothingAndKeepsTheBudgets) {
  g.Cup.CupDay = 1;
  g.Cup.Valid = 0;
  g.Cup.PairCount = 0;
  g.OpponentName = TeamName(33);
  g.HomeAway = 2;
  g.EffectTechnique = 4;
  g.OwnFouls = g.OpponentFouls = g.OpponentStyle = 4;
  g.Run.OpponentBonus = 70;  // what the last day left
  PlayMatchDay(g);
  EXPECT_EQ(g.Condition, 50);
  EXPECT_EQ(g.Technique, 50);
  EXPECT_EQ(g.OwnFouls, 4);
  EXPECT_EQ(g.OpponentFouls, 4);
  EXPECT_EQ(g.OpponentStyle, 4);
  EXPECT_EQ(g.Run.OpponentBonus, 70 + 83 + 2 - 14);
  EXPECT_EQ(g.OpponentPower, g.Run.OpponentBonus + 5);
}

// The wear before the week's training: condition and technique -5 (never
// below 0), then old := value, value := old + effect + style bonus within
// 0..100, and the players get value - old. Worked out by hand per row.
TEST_F(TrainingTest, MatchDayWearThenTrainingTrace) {
  struct Row {
    int style;
    int motivation, technique, condition;  // team values before the kick-off
    int effM, effT, effC;
    int dM, dT, dC;  // what a line-up player's skills change by
  } rows[] = {
      {1, 50, 100, 100, 0, 4, 4, 0, 4, 4},     // 95 + 4 = 99
      {1, 50, 7, 7, 0, -4, -4, 0, -2, -2},     // 2 - 4 stops at 0
      {1, 50, 4, 3, 0, 4, -4, 0, 4, 0},        // worn to 0 and to 0
      {3, 97, 100, 98, 4, 4, 4, 3, 0, 0},      // rough: +4 -4 -4; 97 + 8 stops at 100
      {2, 50, 100, 6, 0, 3, -2, 2, 1, -1},     // aggressive: +2 -2 0
      {1, 100, 5, 5, 4, 1, 1, 0, 1, 1},        // motivation is not worn
  };
  writeMatchDay5();
  for (const Row& r : rows) {
    SetUp();
    g.MatchDay = 5;
    g.PlayStyle = static_cast<int16_t>(r.style);
    g.Motivation = static_cast<int16_t>(r.motivation);
    g.Technique = static_cast<int16_t>(r.technique);
    g.Condition = static_cast<int16_t>(r.condition);
    g.EffectMotivation = static_cast<int16_t>(r.effM);
    g.EffectTechnique = static_cast<int16_t>(r.effT);
    g.EffectCondition = static_cast<int16_t>(r.effC);
    PlayMatchDay(g);
    const std::string row = std::to_string(r.style) + "/" + std::to_string(r.technique) + "/" +
                            std::to_string(r.condition);
    EXPECT_EQ(g.PlayerStats[1].Motivation, 50 + r.dM) << row;
    EXPECT_EQ(g.PlayerStats[1].Technique, 50 + r.dT) << row;
    EXPECT_EQ(g.PlayerStats[1].Condition, 50 + r.dC) << row;
    // Outside the line-up: half of a gain, nothing of a loss.
    EXPECT_EQ(g.PlayerStats[12].Technique, 50 + (r.dT > 0 ? r.dT / 2 : 0)) << row;
    EXPECT_EQ(g.PlayerStats[12].Condition, 50 + (r.dC > 0 ? r.dC / 2 : 0)) << row;
    EXPECT_EQ(g.Condition, 50 + r.dC) << row;  // recomputed from the line-up
  }
}

}  // namespace
