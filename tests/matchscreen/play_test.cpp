// The substitution page, the play-style slider and the bribe.
#include "fixture.h"
#include "state/balance.h"

namespace {

class PageTest : public MatchScreenTest {
 protected:
  // The page opened by the substitute button during the first half.
  TForm_Spiel* OpenPage() {
    TForm_Spiel* s = Open();
    uitest::Click(*s->SB_Spiel);
    Application.PaintSurface();
    uitest::Click(*s->SB_W);
    EXPECT_TRUE(RunUntil([&] { return s->PS->Visible(); }, 20000)) << "no page";
    Application.PaintSurface();
    return s;
  }
  // Clicks the row of a grid.
  static void ClickRow(TStringGrid& grid, int row) {
    uitest::Click(grid, 10, row * (grid.DefaultRowHeight() + 1) + 5);
  }
  static int RowOf(const TStringGrid& grid, const std::string& name) {
    for (int r = 0; r < grid.RowCount(); ++r)
      if (grid.Cell(0, r) == name) return r;
    return -1;
  }
};

TEST_F(PageTest, ThePageStopsTheClockAndListsLineUpAndAvailableReserves) {
  TGlobal& g = *Global;
  g.PlayerStats[14].InjuryWeeks = 2;  // an injured reserve is not offered
  TForm_Spiel* s = OpenPage();
  EXPECT_FALSE(s->TZ->Enabled());
  EXPECT_FALSE(s->GameRuns->Enabled());
  EXPECT_TRUE(s->SB_S->Visible());
  EXPECT_FALSE(s->SB_W->Enabled());
  EXPECT_EQ(s->L_noch->Caption(), "3 " + LoadText(144));
  EXPECT_EQ(s->SK->Cell(0, 0), "Player1");
  EXPECT_EQ(s->SK->Cell(1, 0), LoadText(222));
  EXPECT_EQ(s->SK->Cell(0, 10), "Player11");
  EXPECT_EQ(s->SR->Cell(0, 0), "Player12");
  EXPECT_EQ(s->SR->Cell(0, 1), "Player13");
  EXPECT_EQ(s->SR->Cell(0, 2), "");
  EXPECT_EQ(s->L_Ges->Caption(), std::to_string(g.TeamStrength) + " %");
  EXPECT_EQ(s->LA->Caption(), "60% / " + std::to_string(TGlobal::SkillForClass(5)));
  // Back to the match: the page goes at the next step and the clock runs again.
  uitest::Click(*s->SB_S);
  EXPECT_TRUE(RunUntil([&] { return !s->PS->Visible(); }, 5000));
  EXPECT_TRUE(s->SB_W->Enabled());
  EXPECT_TRUE(RunUntil([&] { return s->TZ->Enabled(); }, 5000));
}

TEST_F(PageTest, ThreeSubstitutionsWithTheGoalkeeperRule) {
  TGlobal& g = *Global;
  TForm_Spiel* s = OpenPage();
  // A field player for the reserve goalkeeper (Player12): refused, one keeper plays.
  ClickRow(*s->SK, 3);
  ClickRow(*s->SR, RowOf(*s->SR, "Player12"));
  uitest::Click(*s->SA);
  EXPECT_EQ(s->SubstitutionsLeft, 3);
  EXPECT_EQ(g.Players[12].InLineup, 0);
  // The goalkeeper may go for anybody.
  ClickRow(*s->SK, 0);
  ClickRow(*s->SR, RowOf(*s->SR, "Player13"));
  uitest::Click(*s->SA);
  EXPECT_EQ(s->SubstitutionsLeft, 2);
  EXPECT_EQ(g.Players[1].InLineup, 0);
  EXPECT_EQ(g.PlayerStats[1].SubstitutedOut, 1);
  EXPECT_EQ(g.Players[13].InLineup, 1);
  EXPECT_EQ(RowOf(*s->SR, "Player1"), -1);  // never back in this match
  EXPECT_EQ(s->L_noch->Caption(), "2 " + LoadText(144));
  // Now without a keeper, the reserve keeper may come on for a field player.
  ClickRow(*s->SK, RowOf(*s->SK, "Player4"));
  ClickRow(*s->SR, RowOf(*s->SR, "Player12"));
  uitest::Click(*s->SA);
  EXPECT_EQ(g.Players[12].InLineup, 1);
  EXPECT_EQ(s->SubstitutionsLeft, 1);
  ClickRow(*s->SK, RowOf(*s->SK, "Player5"));
  ClickRow(*s->SR, RowOf(*s->SR, "Player14"));
  uitest::Click(*s->SA);
  EXPECT_EQ(s->SubstitutionsLeft, 0);
  EXPECT_FALSE(s->SA->Enabled());
  EXPECT_EQ(s->L_noch->Caption(), "");
  int inLineup = 0;
  for (int i = 1; i <= 14; ++i) inLineup += g.Players[i].InLineup;
  EXPECT_EQ(inLineup, 11);
  uitest::Click(*s->SB_S);
  EXPECT_TRUE(RunUntil([&] { return !s->PS->Visible(); }, 5000));
  EXPECT_FALSE(s->SB_W->Enabled());  // none left
}

TEST_F(PageTest, AnEmptyReserveRowShowsNoFitness) {
  TGlobal& g = *Global;
  g.PlayerStats[14].InjuryWeeks = 2;  // two reserves: Player12 and Player13
  TForm_Spiel* s = OpenPage();
  ClickRow(*s->SR, RowOf(*s->SR, "Player13"));
  EXPECT_NE(s->LR->Caption(), "");
  EXPECT_GT(s->GG->Progress(), 0);
  // Below the last reserve: nobody is chosen, so no fitness stays from before.
  ClickRow(*s->SR, 2);
  ASSERT_EQ(s->SR->Cell(0, 2), "");
  EXPECT_EQ(s->LR->Caption(), "");
  EXPECT_EQ(s->GG->Progress(), 0);
  // The same once the last reserve has come on.
  ClickRow(*s->SK, 0);
  ClickRow(*s->SR, RowOf(*s->SR, "Player12"));
  uitest::Click(*s->SA);
  ClickRow(*s->SK, RowOf(*s->SK, "Player4"));
  ClickRow(*s->SR, RowOf(*s->SR, "Player13"));
  uitest::Click(*s->SA);
  ASSERT_EQ(g.Players[13].InLineup, 1);
  ASSERT_EQ(s->SR->Cell(0, 0), "");
  EXPECT_EQ(s->LR->Caption(), "");
  EXPECT_EQ(s->GG->Progress(), 0);
}

TEST_F(PageTest, PlayersWithTheSameNameAreSubstitutedOneByOne) {
  TGlobal& g = *Global;
  g.Players[13].Name = "Player7";  // a reserve with a line-up player's name
  TForm_Spiel* s = OpenPage();
  ClickRow(*s->SK, RowOf(*s->SK, "Player7"));
  ClickRow(*s->SR, RowOf(*s->SR, "Player7"));
  uitest::Click(*s->SA);
  EXPECT_EQ(g.Players[7].InLineup, 0);
  EXPECT_EQ(g.Players[13].InLineup, 1);
  EXPECT_EQ(g.PlayerStats[13].SubstitutedOut, 0);
}

TEST_F(PageTest, CardsAndKnocksAreMarkedInTheGrid) {
  TGlobal& g = *Global;
  g.PlayerStats[2].Yellows = 2;
  g.PlayerStats[3].Knock = 1;
  TForm_Spiel* s = OpenPage();
  TBitmap shot = uitest::Render(*s->SK);
  int w = s->SK->Width(), h = s->SK->DefaultRowHeight() + 1;
  EXPECT_EQ(shot.Pixel(w / 2 + 24 + 3, 1 * h + 8), clYellow);
  EXPECT_EQ(shot.Pixel(w / 2 + 32 + 3, 1 * h + 8), clYellow);
  EXPECT_NE(shot.Pixel(w / 2 + 40 + 3, 1 * h + 8), clYellow);
  EXPECT_EQ(shot.Pixel(w - 6, 2 * h + 8), clRed);
  EXPECT_NE(shot.Pixel(w - 6, 1 * h + 8), clRed);
}

TEST_F(PageTest, ThePlayStyleMovesTheFoulBudgetWithTheStyle) {
  TGlobal& g = *Global;
  TForm_Spiel* s = OpenPage();
  int base = g.OwnFouls;
  EXPECT_EQ(s->L_W->Caption(), LoadText(160));
  EXPECT_FALSE(s->SBL->Enabled());
  uitest::Click(*s->SBR);
  EXPECT_EQ(g.PlayStyle, 2);
  EXPECT_EQ(g.OwnFouls, base + 2);
  EXPECT_EQ(s->P_W->Left(), s->P_S->Left() + 10);
  uitest::Click(*s->SBR);
  EXPECT_EQ(g.OwnFouls, base + 4);
  EXPECT_FALSE(s->SBR->Enabled());
  EXPECT_EQ(s->L_W->Caption(), LoadText(162));
  EXPECT_EQ(s->G_E->ForeColor(), clMaroon);
  uitest::Click(*s->SBL);  // back towards fair: fewer fouls again
  EXPECT_EQ(g.PlayStyle, 2);
  EXPECT_EQ(g.OwnFouls, base + 2);
  // A press on the track left of the knob moves it left.
  uitest::Press(*s->P_S, 2, 8);
  uitest::Release(*s->P_S, 2, 8);
  EXPECT_EQ(g.PlayStyle, 1);
  EXPECT_EQ(g.OwnFouls, base);
  EXPECT_EQ(s->PlayStyleAtOpen, 2);
  uitest::Press(*s->P_S, 38, 8);
  uitest::Release(*s->P_S, 38, 8);
  EXPECT_EQ(g.PlayStyle, 2);
}

TEST_F(MatchScreenTest, TheBribeCostsItsPriceAndKeepsTheOpponentAtFiveFouls) {
  TGlobal& g = *Global;
  g.RefereeDrawn = 1;
  g.RefereeType = 2;
  g.RefereeBribed = 0;
  g.Cash = 500000;
  TForm_Spiel* s = Open();
  ASSERT_TRUE(s->SB->Visible());
  uitest::Click(*s->SB);
  EXPECT_EQ(g.Cash, 400000);
  EXPECT_EQ(g.RefereeBribed, 1);
  EXPECT_EQ(g.CategoryTotals[CatBitsAndPieces], 100000);
  ASSERT_EQ(Bilanzen->Costs.Count(), 1);
  EXPECT_EQ(Bilanzen->Costs[0], LoadText(67) + ",100000");
  EXPECT_FALSE(s->SB->Visible());
  uitest::Click(*s->SB);  // hidden: nothing more
  EXPECT_EQ(g.Cash, 400000);
  uitest::Click(*s->SB_Spiel);
  EXPECT_EQ(g.OpponentFouls, 5);  // after the match day's budgets
  EXPECT_EQ(s->Engine().HomeBonus, 10);
  // Reopened on the same day the referee stays bribed.
  EXPECT_EQ(g.RefereeDrawn, 1);
}

TEST_F(MatchScreenTest, NoBribeButtonForOtherReferees) {
  TGlobal& g = *Global;
  for (int type : {1, 3, 4, 5}) {
    g.RefereeDrawn = 1;
    g.RefereeType = static_cast<uint8_t>(type);
    TForm_Spiel* s = Open();
    EXPECT_FALSE(s->SB->Visible()) << type;
    frame->SB_MainClick(frame->SB_Main);
    Settle();
  }
}

}  // namespace

namespace {

TEST_F(PageTest, SubstitutionAtHalfTimeThenTheSecondHalfToFullTime) {
  TGlobal& g = *Global;
  TForm_Spiel* s = Open();
  uitest::Click(*s->SB_Spiel);
  ASSERT_TRUE(RunUntil([&] { return s->P_Spiel->Visible(); }, 120000));
  uitest::Click(*s->SB_W);
  ASSERT_TRUE(s->PS->Visible());
  Application.PaintSurface();
  ClickRow(*s->SK, 10);
  ClickRow(*s->SR, 2);
  uitest::Click(*s->SA);
  EXPECT_EQ(s->SubstitutionsLeft, 2);
  uitest::Press(*s->P_S, 38, 8);
  uitest::Release(*s->P_S, 38, 8);
  EXPECT_EQ(g.PlayStyle, 2);
  uitest::Click(*s->SB_S);
  Run(100);
  EXPECT_FALSE(s->PS->Visible());
  EXPECT_FALSE(s->TZ->Enabled());  // half time: the clock waits for the kick-off
  uitest::Click(*s->SB_Spiel);
  ASSERT_TRUE(RunUntil([&] { return s->P_Spiel->Visible(); }, 120000));
  EXPECT_EQ(s->Engine().HalfNumber, 0);
  Application.PaintSurface();
}

}  // namespace
