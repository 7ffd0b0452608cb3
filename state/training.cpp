// The weekly training step, the opponent's style and the match powers.
#include "state/training.h"

#include <algorithm>
#include <string>

#include "platform/core/random.h"
#include "platform/core/text.h"
#include "platform/core/paths.h"
#include "state/coach.h"
#include "state/global.h"
#include "state/league.h"

namespace {

constexpr int kPlayers = 106;

struct TStyleEffect {
  int Motivation, Technique, Condition;  // bonuses to the team values
  int Fouls, Yellows, Reds, TallyA, TallyB;
};
// By PlayStyle 1 fair, 2 aggressive, 3 rough.
constexpr TStyleEffect kStyles[3] = {
    {0, 0, 0, 1, 2, 0, 1, 1},
    {2, -2, 0, 3, 4, 1, 2, 3},
    {4, -4, -4, 5, 5, 3, 5, 5},
};

struct TOpponentBand {
  int Fouls, Yellows, Reds, Bonus, TallyA, TallyB;
};
// By OpponentStyle 0..4, 5..8, 9..10.
constexpr TOpponentBand kBands[3] = {
    {1, 2, 0, 0, 1, 1},
    {3, 4, 1, 5, 3, 2},
    {5, 5, 3, 10, 5, 3},
};

// value := old + change within 0..100; returns the change taken.
int moveTeamValue(Int16& value, int change) {
  const int old = value;
  value = static_cast<int16_t>(std::clamp(old + change, 0, 100));
  // Returns what was really added: 97 with a change of 5 stops at 100 and gives 3, and the players
  // get that 3.
  return value - old;
}

// Integer division rounds a reserve's gain down, so 3 becomes 1 and 1 becomes 0. A skill above the
// cap is lowered to it even when delta is 0.
void applySkill(uint8_t& skill, int delta, bool inLineup, int cap) {
  // The byte is read unsigned, so a skill raised past 127 is capped, never zeroed.
  int v = skill;
  if (inLineup) v += delta;
  else if (delta > 0) v += delta / 2;
  skill = static_cast<uint8_t>(std::clamp(v, 0, cap));
}

}  // namespace

void PlayMatchDay(TGlobal& g, const TMatchDayHooks& hooks) {
  plat::TFolderRound round;
  TCupRecord& cup = g.Cup;
  if (!(cup.CupDay != 0 && cup.Valid == 0)) {
    g.Condition = static_cast<int16_t>(std::max(g.Condition - 5, 0));
    g.Technique = static_cast<int16_t>(std::max(g.Technique - 5, 0));
    ApplyTrainingPlan(g, hooks);
  }
  plat::Randomize();
  int hg, ag;
  if (cup.CupDay == 0) {
    g.LoadMatchDayFixtures(g.MatchDay);
    for (TFixture& f : g.Fixtures) f.Result = SimulateMatch(g, f.Home.str(), f.Away.str(), hg, ag);
  } else {
    // The club counts as out until it turns up among the winners below.
    cup.ClubOut = 1;
    for (int i = 1; i <= std::min<int>(cup.PairCount, 16); ++i) {
      TFixture& f = cup.Pairings[i];
      f.Result = SimulateMatch(g, f.Home.str(), f.Away.str(), hg, ag);
      // The test is strict, so a level score would send the away side on.
      cup.Winners[i] = hg > ag ? f.Home : f.Away;
      if (cup.Winners[i] == g.ClubName) cup.ClubOut = 0;
    }
  }
  // Both powers come last because they use TeamStrength and Run.OpponentBonus, which the training
  // step sets.
  ComputeOwnPower(g);
  ComputeOpponentPower(g);
}

void ApplyTrainingPlan(TGlobal& g, const TMatchDayHooks& hooks) {
  // Stays all zero for a PlayStyle outside 1..3, which then adds nothing to the team values and
  // leaves the budgets alone.
  TStyleEffect style{};
  if (g.PlayStyle >= 1 && g.PlayStyle <= 3) {
    style = kStyles[g.PlayStyle - 1];
    g.OwnFouls = static_cast<int16_t>(style.Fouls);
    g.OwnYellows = static_cast<int16_t>(style.Yellows);
    g.OwnReds = static_cast<int16_t>(style.Reds);
    g.StyleTallyA = static_cast<int16_t>(style.TallyA);
    g.StyleTallyB = static_cast<int16_t>(style.TallyB);
  }
  // Stands before the effects and line-up flags are read, so whatever the coach changes there
  // counts this week already.
  if (CoachPlansWeek(g)) {
    // The training screen is closed at a kick-off: no offer of its holds.
    CoachTrainingPlan(g);
    AutoLineup(g, false);
    if (hooks.RefreshStatus) hooks.RefreshStatus();
  }
  const int dM = moveTeamValue(g.Motivation, g.EffectMotivation + style.Motivation);
  const int dT = moveTeamValue(g.Technique, g.EffectTechnique + style.Technique);
  const int dC = moveTeamValue(g.Condition, g.EffectCondition + style.Condition);
  ApplyTrainingToPlayers(g, dM, dT, dC);
  // Weighted 4:3:3, so 80, 60 and 50 give 65. Follows the player update because that recomputes
  // the three values from the line-up.
  g.TeamStrength = plat::Wrap16((4 * g.Motivation + 3 * g.Technique + 3 * g.Condition) / 10);
  DrawOpponentStyle(g);
}

void ApplyTrainingToPlayers(TGlobal& g, int dMotivation, int dTechnique, int dCondition) {
  for (int i = 1; i <= kPlayers; ++i) {
    const TPlayerInfo& p = g.Players[i];
    if (p.InSquad == 0) continue;
    const int cap = TGlobal::SkillForClass(p.QualityClass);
    if (cap < 0) continue;  // no class, no cap: the skills stay as they are
    const bool inLineup = p.InLineup != 0;
    TPlayerStatus& s = g.PlayerStats[i];
    applySkill(s.Motivation, dMotivation, inLineup, cap);
    applySkill(s.Technique, dTechnique, inLineup, cap);
    applySkill(s.Condition, dCondition, inLineup, cap);
  }
  g.RecalcTeamAverages();
}

void DrawOpponentStyle(TGlobal& g) {
  plat::Randomize();
  const int style = plat::Random(11);
  g.OpponentStyle = static_cast<int16_t>(style);
  // Of the eleven styles five fall in the first band, four in the second and two in the third.
  const TOpponentBand& b = kBands[style <= 4 ? 0 : style <= 8 ? 1 : 2];
  g.OpponentFouls = static_cast<int16_t>(b.Fouls);
  g.OpponentYellows = static_cast<int16_t>(b.Yellows);
  g.OpponentReds = static_cast<int16_t>(b.Reds);
  g.Run.OpponentBonus = static_cast<int16_t>(b.Bonus);
  // Added to the play style's share, which has to be set first: rough, 5 and 5, against the top
  // band, 5 and 3, makes 10 and 8.
  g.StyleTallyA += b.TallyA;
  g.StyleTallyB += b.TallyB;
}

void ComputeOwnPower(TGlobal& g) {
  int power = 0;
  if (g.HomeAway == 1) power += 10;
  if (g.Attendance >= 25000) power += 5;
  // Early in the season ten points are taken flat in place of the table position; later the leader
  // loses 1 and the twentieth 20.
  if (g.MatchDay >= 1 && g.MatchDay <= 4) power -= 10;
  else power -= g.TeamRankByName(g.ClubName.str());
  if (g.PlayStyle == 2) power += 5;
  else if (g.PlayStyle == 3) power += 10;
  if (g.RefereeBribed) power += 10;
  power += g.TeamStrength;
  std::string formation;
  g.RateFormation(formation);
  power += g.FormationBonus;
  g.OwnPower = plat::Wrap16(power);
}

void ComputeOpponentPower(TGlobal& g) {
  // The last record of that name; an unknown opponent plays as the weakest
  // team of another division.
  int k = 0, strength = 50;
  for (int i = 1; i <= 56; ++i)
    if (g.Teams[i].Name == g.OpponentName) k = i;
  if (k) strength = g.Teams[k].Strength;
  // With a drawn bonus of 5, strength 60 and day 11 this is 5 + 60 + 5 = 70. An opponent in place
  // 2 against the club in place 6 then gets 70 - 2 + 5 = 73.
  int bonus = g.Run.OpponentBonus + strength + g.MatchDay / 2;
  if (k == 0 || k > 18) {
    bonus -= 14;
  } else {
    const int rank = g.TeamRankByName(g.OpponentName.str());
    bonus -= rank;
    if (rank < g.TeamRankByName(g.ClubName.str())) bonus += 5;
  }
  g.Run.OpponentBonus = plat::Wrap16(bonus);
  // The 5 for playing at home goes only into OpponentPower, not back into the bonus.
  g.OpponentPower = plat::Wrap16(g.Run.OpponentBonus + (g.HomeAway == 2 ? 5 : 0));
}
