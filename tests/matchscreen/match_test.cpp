// Whole matches on the screen, half time and full time.
#include "fixture.h"
#include "state/balance.h"

namespace {

TEST_F(MatchScreenTest, AWholeMatchOnVirtualTimeEndsInTheSeasonEngine) {
  TGlobal& g = *Global;
  TForm_Spiel* s = Open();
  ASSERT_NE(s, nullptr);
  int dayIndex = g.MatchDayIndex;
  PlayWholeMatch(*s);
  const match::TMatchEngine& e = s->Engine();
  EXPECT_EQ(e.HalfNumber, 0);
  EXPECT_FALSE(e.MatchRunning);
  EXPECT_FALSE(s->TZ->Enabled());
  EXPECT_FALSE(s->GameRuns->Enabled());
  EXPECT_TRUE(s->P_Spiel->Visible());
  EXPECT_FALSE(s->P_Spiel->Enabled());
  EXPECT_FALSE(s->SB_W->Enabled());
  EXPECT_FALSE(s->GS->Visible());
  EXPECT_EQ(s->LHZ->Caption(), "");
  EXPECT_EQ(s->SB_Spiel->Caption(), "1" + s->HalfCaptionTail);
  EXPECT_TRUE(frame->P_Mainbuttons->Enabled());
  EXPECT_EQ(g.MatchDayIndex, dayIndex + 1);
  EXPECT_EQ(g.MatchDay, 2);
  EXPECT_EQ(g.RefereeDrawn, 0);
  EXPECT_EQ(g.PracticeMatchAllowed, 1);
  // The played score is the club's fixture's result and the score board's.
  std::string score = std::to_string(e.ClubGoals) + " : " + std::to_string(e.OpponentGoals);
  EXPECT_EQ(s->L_E->Caption(), score);
  EXPECT_EQ(g.ResultText.str(), score);
  EXPECT_EQ(g.LastResult, e.ClubGoals > e.OpponentGoals ? 1 : e.ClubGoals < e.OpponentGoals ? -1 : 0);
  EXPECT_EQ(g.LastMatchWon, g.LastResult == 1 ? 1 : 0);
  EXPECT_EQ(g.Teams[g.TeamRankByName(g.ClubName.str())].Games, 1);
  // The day's files: results and balance lists.
  EXPECT_FALSE(game.read("DAT/1997/ERGEB.1").empty());
  EXPECT_NE(game.read("DAT/1997/ERGEB.1").find(score), std::string::npos);
  // The report list holds the first half's kick-off and the minutes.
  EXPECT_EQ(s->I_Ball->X(), 194);
  EXPECT_EQ(s->I_Ball->Y(), 51);
  // A third kick-off cannot happen.
  s->SB_SpielClick(s->SB_Spiel);
  EXPECT_EQ(e.HalfNumber, 0);
  // The screen can be left now.
  frame->SB_MainClick(frame->SB_Main);
  Settle();
  EXPECT_EQ(Form_Spiel, nullptr);
}

}  // namespace
