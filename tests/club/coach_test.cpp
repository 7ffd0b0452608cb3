// The assistant coach's plan and line-up on the game state alone, and the
// season engine's weekly set-up running him with no screen.
#include <map>

#include "state/turn.h"
#include "training_fixture.h"

namespace {

// Runs the coach's functions on the game state that the base fixture builds and reads the result
// back from the players' line-up flags. Most tests choose a coach type, put some players out of
// action, call AutoLineup and compare the tally per position.
class Coach : public TrainingTest {
 protected:
  // Lined-up players per position letter.
  std::map<char, int> Lines() const {
    // A letter gets an entry only when somebody of that position is lined up. Comparing with {V 5,
    // M 4, S 2} therefore also proves that no keeper plays, and at('T') throws if there is none.
    std::map<char, int> n;
    // Player numbers start at 1, so entry 0 is left out.
    for (int i = 1; i <= 106; ++i)
      if (Global->Players[i].InLineup) ++n[Global->Players[i].Position];
    return n;
  }
};

TEST_F(Coach, PlansByTypeInTheStoredOrder) {
  struct Case {
    int type, condition, recovery, technique, effectM, effectT, effectC;
  };
  const Case cases[] = {
      {1, 3, 4, 3, 2, 2, 2},
      {2, 2, 6, 2, 2, 0, 0},
      {3, 1, 1, 1, -2, -2, -2},  // the stored plan stays
      {4, 5, 0, 5, -2, 4, 4},
  };
  TGlobal& g = *Global;
  for (const Case& c : cases) {
    g.AssistantCoach.Choice = static_cast<uint8_t>(c.type);
    // Reset for each case, because the coach writes his plan here. Without it the type 3 row would
    // find the 2, 6, 2 of the row before instead of 1, 1, 1.
    g.SavedPlan[1] = 1;
    g.SavedPlan[2] = 1;
    g.SavedPlan[3] = 1;
    CoachTrainingPlan(g);
    EXPECT_EQ(g.SavedPlan[1], c.condition) << c.type;
    EXPECT_EQ(g.SavedPlan[2], c.recovery) << c.type;
    EXPECT_EQ(g.SavedPlan[3], c.technique) << c.type;
    EXPECT_EQ(g.UnitsCondition, c.condition);
    EXPECT_EQ(g.UnitsRecovery, c.recovery);
    EXPECT_EQ(g.UnitsTechnique, c.technique);
    // Ten units are shared out: type 1 uses 3 + 4 + 3 and leaves none, while type 3 keeps 1 + 1 +
    // 1 and leaves 7.
    EXPECT_EQ(g.FreeUnits, 10 - c.condition - c.recovery - c.technique);
    // In these rows motivation goes with recovery: 0 or 1 unit gives -2, 4 or 6 give 2. Technique
    // and condition follow their own units: 1 gives -2, 2 gives 0, 3 gives 2 and 5 gives 4.
    EXPECT_EQ(g.EffectMotivation, c.effectM) << c.type;
    EXPECT_EQ(g.EffectTechnique, c.effectT) << c.type;
    EXPECT_EQ(g.EffectCondition, c.effectC) << c.type;
  }
}

TEST_F(Coach, FormationsByType) {
  TGlobal& g = *Global;
  g.MatchDay = 3;  // no practice match
  g.AssistantCoach.Choice = 3;
  AutoLineup(g, false);
  EXPECT_EQ(Lines(), (std::map<char, int>{{'T', 1}, {'V', 4}, {'M', 3}, {'S', 3}}));
  EXPECT_TRUE(g.Players[2].InLineup);  // the stronger keeper
  EXPECT_EQ(g.PlayerCount, 11);
  g.AssistantCoach.Choice = 4;
  AutoLineup(g, false);
  EXPECT_EQ(Lines(), (std::map<char, int>{{'T', 1}, {'V', 5}, {'M', 3}, {'S', 2}}));
  // Without a keeper a line takes the place.
  g.PlayerStats[1].InjuryWeeks = 2;
  g.PlayerStats[2].RedBan = 1;
  AutoLineup(g, false);
  // The keeper's place goes to a different line by type: type 4 turns 5-3-2 into 5-4-2, type 3
  // turns 4-3-3 into 5-3-3.
  EXPECT_EQ(Lines(), (std::map<char, int>{{'V', 5}, {'M', 4}, {'S', 2}}));
  g.AssistantCoach.Choice = 3;
  AutoLineup(g, false);
  EXPECT_EQ(Lines(), (std::map<char, int>{{'V', 5}, {'M', 3}, {'S', 3}}));
}

TEST_F(Coach, ShortLinesLeaveTheirPlacesToTheNext) {
  TGlobal& g = *Global;
  g.AssistantCoach.Choice = 3;
  // With these three out only two defenders are fielded. The two places left open of the four go
  // to midfield, 3 + 2 = 5, and the total stays 11.
  for (int i : {10, 11, 12}) g.PlayerStats[i].InjuryWeeks = 1;
  AutoLineup(g, false);
  EXPECT_EQ(Lines(), (std::map<char, int>{{'T', 1}, {'V', 2}, {'M', 5}, {'S', 3}}));
}

TEST_F(Coach, TheStrongestAndTheFillUp) {
  TGlobal& g = *Global;
  g.AssistantCoach.Choice = 2;
  AutoLineup(g, false);
  // Strengths rise with the list: the ten last field players and keeper 2.
  EXPECT_TRUE(g.Players[2].InLineup);
  for (int k = 0; k < 15; ++k) EXPECT_EQ(g.Players[kField[k]].InLineup, k >= 5 ? 1 : 0) << k;
  // No keeper: the ten strongest, then the eleventh by the fill-up.
  g.PlayerStats[1].Knock = -1;
  g.PlayerStats[2].InjuryWeeks = 3;
  AutoLineup(g, false);
  EXPECT_EQ(g.PlayerCount, 11);
  for (int k = 0; k < 15; ++k) EXPECT_EQ(g.Players[kField[k]].InLineup, k >= 4 ? 1 : 0) << k;
}

TEST_F(Coach, NeverFillsUpWithASuspendedPlayer) {
  TGlobal& g = *Global;
  g.AssistantCoach.Choice = 2;
  g.PlayerStats[34].Yellows = 5;  // the strongest field player
  AutoLineup(g, false);
  EXPECT_FALSE(g.Players[34].InLineup);
  EXPECT_EQ(g.PlayerCount, 11);
  // Normally entries 5 to 14 of kField play. With player 34 out, the ten places reach one entry
  // further down, to entry 4.
  EXPECT_TRUE(g.Players[kField[4]].InLineup);  // the next one instead
  EXPECT_EQ(LinedUp(), 11);
}

TEST_F(Coach, RandomLeavesOutTheSurplus) {
  TGlobal& g = *Global;
  g.AssistantCoach.Choice = 1;
  for (int i : {33, 34, 14}) g.PlayerStats[i].InjuryWeeks = 1;  // 12 field candidates
  // Two of the 12 candidates must stay out, and which two depends on the draw. The checks are
  // therefore limited to what holds for every draw: one keeper, ten field players, nobody injured.
  for (uint64_t t : {1u, 77u, 12345u, 999999u}) {
    clock->Advance(t);
    AutoLineup(g, false);
    const std::map<char, int> lines = Lines();
    EXPECT_EQ(lines.at('T'), 1);
    EXPECT_EQ(lines.at('V') + lines.at('M') + lines.at('S'), 10);
    EXPECT_FALSE(g.Players[33].InLineup || g.Players[34].InLineup || g.Players[14].InLineup);
    EXPECT_EQ(g.PlayerCount, 11);
  }
}

// Sorting is by falling strength, and the equals 11 and 12 come out in reverse order. A stable
// sort would keep 11 first and so change who is picked among equals.
TEST_F(Coach, SortKeepsTheQuicksortOrderOfEquals) {
  TCandidateList list{};
  list[1] = {10, 3, false, 'V'};
  list[2] = {11, 5, false, 'M'};
  list[3] = {12, 5, false, 'S'};
  SortCandidates(list, 1, 3);
  EXPECT_EQ(list[1].Player, 12);
  EXPECT_EQ(list[2].Player, 11);
  EXPECT_EQ(list[3].Player, 10);
  // Taking a player marks his entry as used, so the second call for the same position finds nobody
  // and returns -1.
  EXPECT_EQ(TakeBestOfPosition(list, 'M'), 11);
  EXPECT_TRUE(list[2].Used);
  EXPECT_EQ(TakeBestOfPosition(list, 'M'), -1);
}

TEST_F(Coach, TypeFourBooksThePracticeMatchOncePerEvenLeagueDay) {
  TGlobal& g = *Global;
  g.AssistantCoach.Choice = 4;
  struct Case {
    int matchDay, cupDay;
    bool booked;
  };
  // An odd day and an even day with a cup date book nothing. The booked case has to come last,
  // because the checks after the loop go on from its cash and its single earnings entry.
  for (const Case c : {Case{13, 0, false}, Case{12, 3, false}, Case{12, 0, true}}) {
    g.MatchDay = static_cast<int16_t>(c.matchDay);
    g.Cup.CupDay = static_cast<uint8_t>(c.cupDay);
    // Booking clears this permission, so each case has to grant it anew.
    g.PracticeMatchAllowed = 1;
    g.Cash = 1000;
    Bilanzen->Earnings.Clear();
    AutoLineup(g, false);
    EXPECT_EQ(g.Cash != 1000, c.booked) << c.matchDay;
    EXPECT_EQ(Bilanzen->Earnings.Count(), c.booked ? 1 : 0);
  }
  const int32_t cash = g.Cash;
  EXPECT_GE(cash - 1000, 0);
  EXPECT_EQ(g.PracticeMatchAllowed, 0);
  // Once only: the next run on the same day books nothing.
  AutoLineup(g, false);
  EXPECT_EQ(g.Cash, cash);
  EXPECT_EQ(Bilanzen->Earnings.Count(), 1);
}

TEST_F(Coach, TheWeeklySetUpRunsHimWithoutTheScreen) {
  TGlobal& g = *Global;
  ASSERT_EQ(Form_Training, nullptr);
  g.AssistantCoach.Choice = 2;
  g.MatchDay = 3;
  LineUp({1, 10, 11});
  TMatchDayHooks hooks;
  ApplyTrainingPlan(g, hooks);
  EXPECT_EQ(g.UnitsRecovery, 6);
  EXPECT_EQ(g.UnitsTechnique, 2);
  EXPECT_EQ(g.UnitsCondition, 2);
  EXPECT_EQ(g.PlayerCount, 11);
  EXPECT_TRUE(g.Players[2].InLineup);
  // Player 10 was lined up by hand, so his absence shows that the coach replaced the line-up.
  EXPECT_FALSE(g.Players[10].InLineup);
  // Units given: he stays out.
  LineUp({1, 10});
  // The units of the first run, 2 + 6 + 2, still stand. That alone keeps the coach away, and the
  // line-up of two survives.
  ApplyTrainingPlan(g, hooks);
  EXPECT_TRUE(g.Players[10].InLineup);
}

TEST_F(Coach, TheKickOffHandsHimToTheEngine) {
  std::filesystem::copy_file(std::string(ZAL_SOURCE_DIR) + "/data/DAT/SPIELT1.DAT", game / "DAT/SPIELT1.DAT",
                             std::filesystem::copy_options::overwrite_existing);
  TGlobal& g = *Global;
  g.AssistantCoach.Choice = 3;
  g.MatchDay = 1;
  LineUp({});
  // With no unit given in any of the three, the coach takes over at kick-off; a single unit would
  // leave the empty line-up alone.
  g.UnitsRecovery = g.UnitsTechnique = g.UnitsCondition = 0;
  StartMatchDay(g, {});
  EXPECT_EQ(LinedUp(), 11);
  EXPECT_EQ(g.PlayerCount, 11);
}

}  // namespace

namespace {

TEST_F(Coach, WithoutTheScreenHeTouchesNoControlOfAnOpenOne) {
  TGlobal& g = *Global;
  g.AssistantCoach.Choice = 4;
  g.UnitsTechnique = 1;  // the screen does not plan
  g.FreeUnits = 9;
  g.MatchDay = 2;
  g.PracticeMatchAllowed = 1;
  LineUp({1, 10, 11, 12, 13, 20, 21, 22, 30, 31, 32});
  uitest::Click(*frame->SB_Training);
  Settle();
  auto* f = dynamic_cast<TForm_Training*>(frame->ScreenForm(scTraining));
  ASSERT_NE(f, nullptr);
  // The captions are noted before the coach runs, so that any redraw by him would show as a
  // difference.
  const std::string offer = f->SB_Freund->Caption();
  const int32_t offered = g.Run.PracticeMatchIncome;
  ASSERT_TRUE(f->PF->Enabled());
  const std::string count = f->LSA->Caption();
  const std::string units = f->UnitLabels[1]->Caption();
  CoachTrainingPlan(g);
  AutoLineup(g, false);
  // The state does change, technique from 1 to 5 and the practice match used up, while the open
  // screen still shows the old values.
  EXPECT_EQ(g.UnitsTechnique, 5);
  EXPECT_EQ(g.PracticeMatchAllowed, 0);
  EXPECT_EQ(f->UnitLabels[1]->Caption(), units);
  EXPECT_EQ(f->su->Caption(), "9");
  EXPECT_EQ(f->SB_Freund->Caption(), offer);
  EXPECT_TRUE(f->PF->Enabled());
  EXPECT_EQ(f->LSA->Caption(), count);
  EXPECT_EQ(g.Run.PracticeMatchIncome, offered);
}

}  // namespace

namespace {

TEST_F(Coach, PracticeMatchIncomeByDayAndPlace) {
  TGlobal& g = *Global;
  struct Case {
    int matchDay, team;  // the club's place in the table
    int32_t low, high;
  };
  // Each upper bound is the lower one plus ten per cent, for example 63000 + 6300 = 69300. The
  // income is drawn at random, so only the range can be checked.
  const Case cases[] = {{2, 20, 63000, 69300}, {4, 1, 90000, 99000}, {30, 20, 38700, 42570}};
  for (const Case& c : cases) {
    // The club takes the name of the team in that row, which puts it in that place of the table.
    g.ClubName = g.Teams[c.team].Name;
    g.MatchDay = static_cast<int16_t>(c.matchDay);
    for (int draw = 0; draw < 20; ++draw) {
      const int32_t income = DrawPracticeMatchIncome(g);
      EXPECT_GE(income, c.low) << c.matchDay;
      EXPECT_LE(income, c.high) << c.matchDay;
    }
  }
}

}  // namespace
