// Fouls with each referee type: cards, send-offs, injuries, the free kick and
// the budgets, each through one clock tick and the foul's step.
#include <gtest/gtest.h>

#include <functional>

#include "tests/match/fixture.h"

namespace {

using namespace matchtest;
using Lines = std::vector<std::string>;

// These ranges are out of Random(101), so 0 to 100. ClubWins opens the script of a foul tick and
// FoulDrawn comes third. The Any(10) between them may take any value, but it has to stand in the
// script: SeedFor steps the generator once per entry, so a left-out draw would shift all the ones
// behind it.
Draw ClubWins() { return {101, 51, 100}; }  // zone 5 -> 6: a midfielder fouls at home
Draw FoulDrawn() { return {101, 1, 6}; }
// Begins right above FoulDrawn's upper end: 6 still counts as a foul, 7 no longer does. The value
// 0 is in neither range.
Draw NoFoul() { return {101, 7, 100}; }

// One row of the two tables below. The rows fill the members by position, so a new member belongs
// at the end and needs a default, or the values slide into the wrong places.
struct FoulCase {
  const char* name;
  int type, bribed;
  bool opponentFouls;  // the club's budget is empty, the opponent's foul is drawn
  // The draws after the two fixed ones, in the order the engine makes them.
  std::vector<Draw> draws;
  Lines lines;
  // The club's win moves the ball from zone 5 to 6, and the free kick decides the rest. One for
  // the opponent gives 4, one for the club after an opponent's foul gives 8. It stays 6 without a
  // free kick, or when a bribed referee awards the club's own foul to the club.
  int zoneAfter;
  // Called without a test for null, so a row must give it; before may be left out.
  std::function<void(TGlobal&, match::TMatchEngine&, FakeHost&)> check;
  std::function<void(TGlobal&, match::TMatchEngine&)> before = nullptr;
};

class FoulTest : public MatchTest, public ::testing::WithParamInterface<FoulCase> {};

// Starts at rest in zone 5, plays one scripted clock tick and compares the report, then lets the
// foul's step finish and checks the state, the zone and the row's own expectations.
TEST_P(FoulTest, TickAndStep) {
  const FoulCase& c = GetParam();
  game->RefereeType = c.type;
  game->RefereeBribed = static_cast<uint8_t>(c.bribed);
  // With no fouls left the club's foul is not drawn for, so the script's third draw is already the
  // opponent's.
  if (c.opponentFouls) game->OwnFouls = 0;
  if (c.before) c.before(*game, engine);
  RestAt(194, 51, 5, 0);
  std::vector<Draw> s = {ClubWins(), Any(10)};
  s.insert(s.end(), c.draws.begin(), c.draws.end());
  // Set last, right before the loop runs: a draw made in between would use up the script's first
  // entry.
  Script(s);
  // RestAt makes the clock due after 10 ms, so 100 ms leaves ample room for the one tick. The
  // report is already complete after it.
  ASSERT_TRUE(loop.RunUntil([&] { return loop.ClockTicks == 1; }, 100));
  EXPECT_EQ(host.lines, c.lines);
  // The clock being enabled again marks the end of the foul's step; the match is then back at rest
  // and the ball has its final zone.
  ASSERT_TRUE(loop.RunUntil([&] { return engine.TZ.Enabled; }, 2000));
  EXPECT_EQ(engine.MatchState, match::StRest);
  EXPECT_EQ(engine.BallZone, c.zoneAfter);
  c.check(*game, engine, host);
}

// The second draw here picks the fouler among the four midfielders of the line-up, players 6 to 9,
// so Is(4, 0) is Player6 and Is(4, 3) is Player9. In the card draw 0 to 45 is yellow, 46 to 56 red
// and 57 up no card. An injury then takes Random(11) for the opponent's slot and Random(4) for the
// loss of power.
const FoulCase kClubFouls[] = {
    {"type 1: no card, no free kick, somebody hurt, no budget used", 1, 0, false,
       {FoulDrawn(), Is(4, 0), Is(11, 2), Is(4, 1)},
       {"1st Minute", "Opp2 was injured", " "},
       6,
       [](TGlobal& g, match::TMatchEngine& e, FakeHost& h) {
         EXPECT_EQ(g.OwnFouls, 5);
         // An injury costs 3 plus the last draw: Is(4, 1) gives 50 - 4 = 46. The bribed row's
         // Is(4, 3) gives 44 in the same way.
         EXPECT_EQ(g.OpponentPower, 46);
         EXPECT_EQ(h.opponentGauge, 46);
         EXPECT_EQ(e.ExtraMinutes, 1);
         EXPECT_EQ(h.sounds, (std::vector<std::string>{"MTRILLER"}));
       }},
      {"type 2 unbribed without a card: nobody hurt", 2, 0, false,
       {FoulDrawn(), Is(4, 0), {101, 57, 100}},
       {"1st Minute", "Foul by Player6", "Free Kick for Quillhaven", " "},
       4,
       [](TGlobal& g, match::TMatchEngine&, FakeHost&) {
         // The free kick uses up one of the five fouls. Without a card this referee lets nobody be
         // hurt, so the script ends at the card draw.
         EXPECT_EQ(g.OwnFouls, 4);
         EXPECT_EQ(g.OpponentPower, 50);
       }},
      {"type 2 bribed: no card, no line, the club's free kick", 2, 1, false,
       {FoulDrawn(), Is(4, 1), Is(11, 5), Is(4, 3)},
       {"1st Minute", "Opp5 was injured", "Free Kick for Brackenmoor", " "},
       6,
       [](TGlobal& g, match::TMatchEngine&, FakeHost&) {
         // A foul that the bribed referee turns round costs the club neither a foul nor a card,
         // and the script has no card draw at all.
         EXPECT_EQ(g.OwnFouls, 5);
         EXPECT_EQ(g.OpponentPower, 44);
         EXPECT_EQ(g.OwnYellows, 5);
       }},
      {"type 3, gate open: a yellow card", 3, 0, false,
       {FoulDrawn(), {10, 5, 9}, Is(4, 0), {101, 0, 45}, Is(11, 0), Is(4, 0)},
       {"1st Minute", "Foul by Player6", "Yellow card for Player6", "Opp0 was injured",
        "Free Kick for Quillhaven", " "},
       4,
       [](TGlobal& g, match::TMatchEngine&, FakeHost&) {
         // The draw from 5 to 9 out of 10 opens the gate and comes before the choice of the
         // player. The card then lowers the club's budget and counts twice for the player: in his
         // running total and in the mark for this match.
         EXPECT_EQ(g.OwnYellows, 4);
         EXPECT_EQ(g.PlayerStats[6].Yellows, 1);
         EXPECT_EQ(g.PlayerStats[6].MatchYellow, 1);
         EXPECT_EQ(g.OpponentPower, 47);
       }},
      {"type 3, gate shut: no foul at all", 3, 0, false,
       {FoulDrawn(), {10, 0, 4}, NoFoul()},
       {},
       6,
       [](TGlobal& g, match::TMatchEngine& e, FakeHost& h) {
         // A shut gate drops the club's foul, and the opponent's foul is drawn for next, hence the
         // NoFoul at the end of the script. With neither side fouling there is no report line, no
         // whistle and no extra minute.
         EXPECT_EQ(g.OwnFouls, 5);
         EXPECT_EQ(e.ExtraMinutes, 0);
         EXPECT_TRUE(h.sounds.empty());
       }},
      {"type 4: a second yellow sends off", 4, 0, false,
       {FoulDrawn(), Is(4, 0), {101, 0, 45}, Is(11, 1), Is(4, 2)},
       {"1st Minute", "Foul by Player6", "Yellow/Red card for Player6", "Player6 was sent off!",
        "Opp1 was injured", "Free Kick for Quillhaven", " "},
       4,
       [](TGlobal& g, match::TMatchEngine&, FakeHost& h) {
         // The card draw is in the yellow range; the mark for this match, set beforehand, is what
         // turns it into yellow-red.
         EXPECT_EQ(g.PlayerStats[6].RedBan, 2);
         EXPECT_EQ(g.PlayerStats[6].Yellows, 1);  // not raised again
         EXPECT_EQ(g.Players[6].InLineup, 0);
         EXPECT_EQ(g.PlayerCount, 10);
         EXPECT_EQ(h.ownGaugeCalls, 1);
         EXPECT_EQ(h.ownGauge, g.OwnPower);
         // Recomputed by the state: home 10, the club outside the table +1,
         // strength 54, the formation -5.
         EXPECT_EQ(g.OwnPower, 60);
         EXPECT_EQ(h.refreshCalls, 1);
         // Ten players of 60 give 600, and 600 / 11 is 54 in whole numbers. That 54 goes into the
         // power above: 10 + 1 + 54 - 5 = 60.
         EXPECT_EQ(g.TeamStrength, 600 / 11);  // ten left, still divided by eleven
       },
       [](TGlobal& g, match::TMatchEngine&) {
         // The earlier yellow has to be in both fields: MatchYellow brings the sending-off, and
         // Yellows shows that the total stays at 1.
         g.PlayerStats[6].MatchYellow = 1;
         g.PlayerStats[6].Yellows = 1;
         g.OwnPower = 50;
       }},
      {"type 5, gate open: a straight red", 5, 0, false,
       {FoulDrawn(), {10, 3, 9}, Is(4, 0), {101, 46, 56}, Is(3, 1), Is(11, 4), Is(4, 0)},
       {"1st Minute", "Foul by Player6", "Red card for Player6", "Player6 was sent off!",
        "Opp4 was injured", "Free Kick for Quillhaven", " "},
       4,
       [](TGlobal& g, match::TMatchEngine&, FakeHost& h) {
         // The ban for a straight red is kept in InjuryWeeks, while RedBan, set to 2 by a second
         // yellow, stays 0.
         EXPECT_EQ(g.PlayerStats[6].InjuryWeeks, 3);
         EXPECT_EQ(g.PlayerStats[6].RedBan, 0);
         EXPECT_EQ(g.OwnReds, 2);
         EXPECT_EQ(h.ownGaugeCalls, 1);
         EXPECT_EQ(h.ownGauge, g.OwnPower);
         // Recomputed by the state: home 10, the club outside the table +1,
         // strength 54, the formation -5.
         EXPECT_EQ(g.OwnPower, 60);
       }},
      {"type 4 with the yellow budget spent: no card, nobody hurt", 4, 0, false,
       {FoulDrawn(), Is(4, 3), {101, 0, 45}},
       {"1st Minute", "Foul by Player9", "Free Kick for Quillhaven", " "},
       4,
       [](TGlobal& g, match::TMatchEngine&, FakeHost&) {
         // The draw is in the yellow range, but with no yellows left the foul goes on as one
         // without a card, so nobody is hurt either.
         EXPECT_EQ(g.PlayerStats[9].Yellows, 0);
         EXPECT_EQ(g.OpponentPower, 50);
       },
       [](TGlobal& g, match::TMatchEngine&) { g.OwnYellows = 0; }},
};

// Opponent fouls: the club's budget is empty, so the opponent's draw decides.
const FoulCase kOpponentFouls[] = {
    {"type 4: a yellow card and a knock costing 20 at difficulty 2", 4, 0, true,
     {FoulDrawn(), Is(11, 3), {101, 0, 40}, {100, 20, 49}, Is(106, 6), {101, 31, 100}, Is(3, 2)},
     {"1st Minute", "Foul by Opp3", "Yellow card for Opp3", "Player7 was injured",
      "Free Kick for Brackenmoor", " "},
     8,
     [](TGlobal& g, match::TMatchEngine& e, FakeHost& h) {
       // In this table Random(11) is the fouler's slot itself, and yellow is 0 to 40, red 41 to
       // 45, no card 46 up. Random(106) plus one is the hurt player's number, so Is(106, 6) is
       // Player7. The next draw is the knock, which takes effect from 31 on and then needs one
       // more draw for KnockCounter.
       EXPECT_EQ(g.OpponentFouls, 4);
       EXPECT_EQ(g.OpponentYellows, 4);
       // The value that marks a booked slot; the next row sets it beforehand to get a second
       // yellow.
       EXPECT_EQ(e.OpponentSlots[3].Booked, 5);
       EXPECT_EQ(g.PlayerStats[7].Knock, 1);
       EXPECT_EQ(g.PlayerStats[7].KnockCounter, 2);
       EXPECT_EQ(g.PlayerStats[7].Technique, 40);
       EXPECT_EQ(g.PlayerStats[7].Condition, 40);
       EXPECT_EQ(h.ownGaugeCalls, 1);
       EXPECT_EQ(h.ownGauge, g.OwnPower);
       // Recomputed by the state: home 10, the club outside the table +1,
       // strength 58 after the knock, the formation -5.
       EXPECT_EQ(g.OwnPower, 64);
     }},
    {"type 4: a booked opponent's second yellow sends him off", 4, 0, true,
     {FoulDrawn(), Is(11, 3), {101, 0, 40}, {100, 20, 49}, Is(106, 6), {101, 0, 30}},
     {"1st Minute", "Foul by Opp3", "Yellow/Red card for Opp3", "Opp3 was sent off!",
      "Player7 was injured", "Free Kick for Brackenmoor", " "},
     8,
     [](TGlobal& g, match::TMatchEngine& e, FakeHost& h) {
       // A sent-off opponent keeps his slot and is marked as off the pitch, and his side loses 10
       // of its 50 power.
       EXPECT_FALSE(e.OpponentSlots[3].OnPitch);
       EXPECT_EQ(g.OpponentPower, 40);
       EXPECT_EQ(h.opponentGauge, 40);
       EXPECT_EQ(g.PlayerStats[7].Knock, 0);  // a knock of 30 or less has no effect
       // The player is named as injured, but his values stay as they were, so the club's power is
       // neither worked out again nor shown.
       EXPECT_EQ(h.ownGaugeCalls, 0);
       EXPECT_EQ(g.OwnPower, 50);  // not recomputed
     },
     [](TGlobal&, match::TMatchEngine& e) { e.OpponentSlots[3].Booked = 5; }},
    {"type 4: a red card and a knock costing 70 at difficulty 3, not below 0", 4, 0, true,
     {FoulDrawn(), Is(11, 2), {101, 41, 45}, {100, 50, 99}, Is(106, 9), {101, 31, 100}, Is(2, 1)},
     {"1st Minute", "Foul by Opp2", "Red card for Opp2", "Opp2 was sent off!",
      "Player10 was injured", "Free Kick for Brackenmoor", " "},
     8,
     [](TGlobal& g, match::TMatchEngine&, FakeHost&) {
       EXPECT_EQ(g.OpponentReds, 2);
       // 60 - 70 would be negative; the values stop at 0.
       EXPECT_EQ(g.PlayerStats[10].Technique, 0);
       EXPECT_EQ(g.PlayerStats[10].Condition, 0);
     },
     [](TGlobal& g, match::TMatchEngine&) { g.Difficulty = 3; }},
    {"type 2 bribed: no card, nobody hurt, no 'Foul by' line", 2, 1, true,
     {FoulDrawn(), Is(11, 0), {101, 46, 100}},
     {"1st Minute", "Free Kick for Brackenmoor", " "},
     8,
     [](TGlobal& g, match::TMatchEngine&, FakeHost&) { EXPECT_EQ(g.OpponentFouls, 4); }},
    {"type 1: no card, somebody hurt, no free kick, no budget used", 1, 0, true,
     {FoulDrawn(), Is(11, 0), {100, 0, 19}, Is(106, 1), {101, 0, 30}},
     {"1st Minute", "Player2 was injured", " "},
     6,
     [](TGlobal& g, match::TMatchEngine&, FakeHost&) { EXPECT_EQ(g.OpponentFouls, 5); }},
    {"difficulty 1: a knock without a red costs nothing", 4, 0, true,
     {FoulDrawn(), Is(11, 0), {101, 46, 100}, {100, 20, 49}, Is(106, 5), {101, 31, 100}, Any(3)},
     {"1st Minute", "Foul by Opp0", "Player6 was injured", "Free Kick for Brackenmoor", " "},
     8,
     [](TGlobal& g, match::TMatchEngine&, FakeHost&) {
       // The knock is still recorded although it takes nothing from the skills.
       EXPECT_EQ(g.PlayerStats[6].Knock, 1);
       EXPECT_EQ(g.PlayerStats[6].Technique, 60);
     },
     [](TGlobal& g, match::TMatchEngine&) { g.Difficulty = 1; }},
};

// A row runs as a test of its own with a fresh game, host and engine, so budgets, cards and power
// don't carry over from one row to the next.
INSTANTIATE_TEST_SUITE_P(ClubFouls, FoulTest, ::testing::ValuesIn(kClubFouls));
INSTANTIATE_TEST_SUITE_P(OpponentFouls, FoulTest, ::testing::ValuesIn(kOpponentFouls));

TEST_F(MatchTest, ClubFoulWithoutAPlayerOfThePositionWritesOnlyTheFreeKick) {
  game->Players[1].InLineup = 0;  // no keeper: zone 1 at home is his
  RestAt(66, 51, 2, 0);
  // The range 1 to 50 lies below ClubWins: the opponent wins the ball and it moves from zone 2 to
  // 1.
  Script({{101, 1, 50}, Any(10), FoulDrawn()});
  loop.RunUntil([&] { return loop.ClockTicks == 1; }, 100);
  EXPECT_EQ(engine.BallZone, 1);
  // With nobody to name, the minute line, the foul line and the injury are all left out, yet the
  // opponent still gets the free kick.
  EXPECT_EQ(host.lines, (Lines{"Free Kick for Quillhaven", " "}));
  EXPECT_EQ(game->OpponentPower, 50);
}

TEST_F(MatchTest, NoFieldPlayerLeftMeansNoScorerAndNoVictim) {
  // Leaves the keeper alone in the line-up; he is not chosen as a scorer.
  for (int i = 2; i <= 14; ++i) game->Players[i].InLineup = 0;
  EXPECT_FALSE(engine.ChooseScorer("Brackenmoor").found());
  // An opponent is known by his Name; Index, the number of a club player, stays 0 for him.
  EXPECT_EQ(engine.ChooseScorer("Quillhaven").Index, 0);
  // An opponent's foul then names nobody hurt.
  game->OwnFouls = 0;
  RestAt(194, 51, 5, 0);
  Script({ClubWins(), Any(10), FoulDrawn(), Is(11, 1), {101, 46, 100}});
  loop.RunUntil([&] { return loop.ClockTicks == 1; }, 100);
  EXPECT_EQ(host.lines, (Lines{"1st Minute", "Foul by Opp1", "Free Kick for Brackenmoor", " "}));
  // A goal still counts and credits nobody.
  RestAt(368, 51, 9, 0);
  // Clears the foul's block, so that the index below counts within the goal's own lines.
  host.lines.clear();
  Script({ClubWins(), Any(10), {101, 71, 100}});
  loop.RunUntil([&] { return engine.MatchState == match::StGoal; }, 100);
  EXPECT_EQ(engine.ClubGoals, 1);
  // The two spaces are the empty name of the scorer.
  EXPECT_EQ(host.lines[1], "Goal by  for Brackenmoor");
}

TEST_F(MatchTest, OpponentsAreDrawnOnlyFromThePitch) {
  // One slot out of eleven: twenty draws in a row could hardly all hit it if players off the pitch
  // were drawn as well.
  for (int j = 0; j <= 10; ++j) engine.OpponentSlots[j].OnPitch = j == 8;
  plat::SetRandSeed(7);
  for (int k = 0; k < 20; ++k) EXPECT_EQ(engine.ChooseScorer("Quillhaven").Name, "Opp8");
  // With the pitch empty the call still returns, with nothing found.
  engine.OpponentSlots[8].OnPitch = false;
  EXPECT_FALSE(engine.ChooseScorer("Quillhaven").found());
}

}  // namespace
