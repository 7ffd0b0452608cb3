// The desk's personnel page: the stadium's gates, hiring and dismissing by
// clicks, the cost labels, the pictures and the coach information.
#include "desk_fixture.h"

namespace {

// The tests here click on a desk and compare three things: the record in Global, the button's
// state and picture, and the cost label. Global outlives a desk, so a test can prepare it before
// opening one, and can open a second desk to prove that a choice was stored and not just shown.
class Staff : public DeskTest {
 protected:
  // A new desk on the personnel page, staff page k.
  TForm_Schreibtisch* OpenStaffPage(int k) {
    // A failed opening is passed on as null, because ASSERT macros cannot be used in a function
    // that returns a value. Callers therefore assert on the result before they touch the desk.
    TForm_Schreibtisch* d = OpenDesk();
    if (!d) return nullptr;
    ClickTab(*d->TS, TForm_Schreibtisch::pgPersonnel);
    if (k != 0) ClickTab(*d->TP, k);
    return d;
  }
  // Fills entries 1 to 4 and leaves entry 0 alone. The tests call it before opening the desk, so
  // that the desk is built from these levels.
  void Levels(int light, int board, int stands, int ground) {
    TGlobal& g = *Global;
    g.StadiumLevel[1] = static_cast<uint8_t>(light);
    g.StadiumLevel[2] = static_cast<uint8_t>(board);
    g.StadiumLevel[3] = static_cast<uint8_t>(stands);
    g.StadiumLevel[4] = static_cast<uint8_t>(ground);
  }
};

TEST_F(Staff, StadiumGatesHideSlotsAndGroups) {
  struct Case {
    int levels[4];
    // One digit per place, 1 for visible, in the order of the buttons table below. "110 110 100
    // 110" hides the third place of every group and also the second ticket place.
    const char* slots;  // fries 1-3, fan shop 1-3, tickets 1-3, cheerleaders 1-3
  };
  // The groups do not open together. From 10 to 15 nothing changes; 17 brings the second place
  // everywhere but at the tickets; 22 adds the second ticket place and the third for fries and fan
  // shop; the third ticket seller and third cheerleader group appear only in the row for 27.
  const Case cases[] = {
      {{1, 1, 1, 1}, "100 100 100 100"},  // rating 10
      {{2, 2, 1, 1}, "100 100 100 100"},  // 15
      {{2, 2, 2, 1}, "110 110 100 110"},  // 17
      {{2, 2, 2, 3}, "111 111 110 110"},  // 22
      {{3, 3, 3, 2}, "111 111 111 111"},  // 27
  };
  for (const Case& c : cases) {
    Levels(c.levels[0], c.levels[1], c.levels[2], c.levels[3]);
    TForm_Schreibtisch* d = OpenDesk();
    ASSERT_NE(d, nullptr);
    TSpeedButton3D* buttons[4][3] = {{d->SB_PB1, d->SB_PB2, d->SB_PB3},
                                     {d->SB_FA1, d->SB_FA2, d->SB_FA3},
                                     {d->SB_TI1, d->SB_TI2, d->SB_TI3},
                                     {d->SBC1, d->SBC2, d->SBC3}};
    std::string shown;
    for (auto& row : buttons) {
      if (!shown.empty()) shown += " ";
      for (TSpeedButton3D* b : row) shown += b->Visible() ? "1" : "0";
    }
    EXPECT_EQ(shown, c.slots) << c.levels[0] << c.levels[1] << c.levels[2] << c.levels[3];
    // The wage under each place shows with it.
    TLabel* wages[4][3] = {{d->l9, d->l10, d->l11}, {d->l14, d->l15, d->l16}, {d->l19, d->l20, d->l21}, {d->l3, d->l2, d->l1}};
    // The cheerleader labels run backwards: l3 belongs to SBC1 and l1 to SBC3, so the wages table
    // must keep that order to match the buttons.
    for (int k = 0; k < 4; ++k)
      for (int n = 0; n < 3; ++n) EXPECT_EQ(wages[k][n]->Visible(), buttons[k][n]->Visible()) << k << n;
    // The coach buttons do not depend on the stadium: they show in every row, even the one rated
    // 10.
    for (TSpeedButton3D* b : {d->SBT1, d->SBT2, d->SBT3, d->SBT4}) EXPECT_TRUE(b->Visible());
  }
}

TEST_F(Staff, SlotsAreHiredAndDismissedByClicksTwoAtMost) {
  TGlobal& g = *Global;
  Levels(3, 3, 3, 3);
  TForm_Schreibtisch* d = OpenStaffPage(TForm_Schreibtisch::tpFanShop);
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(d->LF->Caption(), "Personnel Costs Fan Shop 0 per Match Day");
  // The picture whose name ends in M stands for a place that is not hired; hiring swaps it for the
  // one without the M.
  EXPECT_TRUE(SameBitmap(d->SB_FA1->GetGlyph(), Glyph("FAN_B1M")));

  uitest::Click(*d->SB_FA1);
  uitest::Click(*d->SB_FA3);
  EXPECT_EQ(g.FanShopStaff[1].Hired, 1);
  EXPECT_EQ(g.FanShopStaff[1].Wage, 250);
  EXPECT_EQ(g.FanShopStaff[3].Hired, 1);
  EXPECT_EQ(g.FanShopStaff[3].Wage, 1500);
  EXPECT_TRUE(d->SB_FA1->Down());
  EXPECT_TRUE(SameBitmap(d->SB_FA3->GetGlyph(), Glyph("FAN_B3")));
  // The label adds the wages of the hired places: 250 + 1,500 = 1,750.
  EXPECT_EQ(d->LF->Caption(), "Personnel Costs Fan Shop 1,750 per Match Day");

  // A third slot is refused: the button goes up again and nothing changes.
  uitest::Click(*d->SB_FA2);
  EXPECT_FALSE(d->SB_FA2->Down());
  EXPECT_EQ(g.FanShopStaff[2].Hired, 0);
  // A wage still at 0 shows that the refusal left the record untouched, unlike a dismissal, which
  // keeps the wage.
  EXPECT_EQ(g.FanShopStaff[2].Wage, 0);
  EXPECT_TRUE(SameBitmap(d->SB_FA2->GetGlyph(), Glyph("FAN_B2M")));
  EXPECT_EQ(d->LF->Caption(), "Personnel Costs Fan Shop 1,750 per Match Day");

  // Dismissing keeps the wage in the slot; the other stands are untouched.
  uitest::Click(*d->SB_FA3);
  EXPECT_EQ(g.FanShopStaff[3].Hired, 0);
  EXPECT_EQ(g.FanShopStaff[3].Wage, 1500);
  EXPECT_TRUE(SameBitmap(d->SB_FA3->GetGlyph(), Glyph("FAN_B3M")));
  // The sum must go by Hired and not by Wage alone: slot 3 still holds 1,500, yet only the 250 of
  // slot 1 is counted.
  EXPECT_EQ(d->LF->Caption(), "Personnel Costs Fan Shop 250 per Match Day");
  EXPECT_EQ(g.FriesStaff[1].Hired, 0);
  EXPECT_EQ(g.TicketStaff[1].Hired, 0);

  // A new desk shows what is stored.
  d = OpenStaffPage(TForm_Schreibtisch::tpFanShop);
  ASSERT_NE(d, nullptr);
  EXPECT_TRUE(d->SB_FA1->Down());
  EXPECT_FALSE(d->SB_FA3->Down());
  EXPECT_TRUE(SameBitmap(d->SB_FA1->GetGlyph(), Glyph("FAN_B1")));
}

TEST_F(Staff, AHiddenSlotStillHiredCountsTowardTheTwo) {
  TGlobal& g = *Global;
  Levels(1, 1, 1, 1);  // only slot 1 of each stand is shown
  // Written straight into the state, because hidden buttons cannot be clicked.
  g.FriesStaff[2] = {1, 750};
  g.FriesStaff[3] = {1, 1500};
  TForm_Schreibtisch* d = OpenStaffPage(TForm_Schreibtisch::tpFries);
  ASSERT_NE(d, nullptr);
  EXPECT_FALSE(d->SB_PB2->Visible());
  // Hidden places are still paid: 750 + 1,500 = 2,250.
  EXPECT_EQ(d->LP->Caption(), "Personnel Costs Fish and Chips 2,250 per Match Day");
  uitest::Click(*d->SB_PB1);
  // The limit counts hired records, not visible buttons, so the only button on show is refused and
  // comes up again.
  EXPECT_FALSE(d->SB_PB1->Down());
  EXPECT_EQ(g.FriesStaff[1].Hired, 0);
}

TEST_F(Staff, CheerleaderGroupsSwitchAndGo) {
  TGlobal& g = *Global;
  Levels(3, 3, 3, 3);
  TForm_Schreibtisch* d = OpenStaffPage(TForm_Schreibtisch::tpCheer);
  ASSERT_NE(d, nullptr);
  // l1 is the wage label of the third group, which is hired next.
  EXPECT_EQ(d->l1->Caption(), "20,000");
  uitest::Click(*d->SBC3);
  EXPECT_EQ(g.Cheerleaders.Choice, 3);
  EXPECT_EQ(g.Cheerleaders.Hired, 1);
  EXPECT_EQ(g.Cheerleaders.Wage, 20000);
  EXPECT_EQ(d->LC->Caption(), "Personnel Costs Cheerleader 20,000 per Match Day");

  // All groups share one record, so a second choice replaces the first instead of adding to it:
  // the cost falls from 20,000 to 5,000, not up to 25,000.
  uitest::Click(*d->SBC1);
  EXPECT_EQ(g.Cheerleaders.Choice, 1);
  EXPECT_EQ(g.Cheerleaders.Wage, 5000);
  EXPECT_FALSE(d->SBC3->Down());
  EXPECT_TRUE(SameBitmap(d->SBC3->GetGlyph(), Glyph("CHEE_B3M")));
  EXPECT_TRUE(SameBitmap(d->SBC1->GetGlyph(), Glyph("CHEE_B1")));
  EXPECT_EQ(d->LC->Caption(), "Personnel Costs Cheerleader 5,000 per Match Day");

  uitest::Click(*d->SBC1);
  EXPECT_EQ(g.Cheerleaders.Choice, 0);
  EXPECT_EQ(g.Cheerleaders.Hired, 0);
  // Here dismissal clears the wage too, while a stand's slot keeps it.
  EXPECT_EQ(g.Cheerleaders.Wage, 0);
  EXPECT_TRUE(SameBitmap(d->SBC1->GetGlyph(), Glyph("CHEE_B1M")));
  EXPECT_EQ(d->LC->Caption(), "Personnel Costs Cheerleader 0 per Match Day");
}

TEST_F(Staff, HiredWithoutAButtonOfItsOwn) {
  TGlobal& g = *Global;
  // Left over from an earlier game: hired with no group; an event's coach
  // type the desk has no button for.
  g.Cheerleaders = {0, 1, 5000};
  g.AssistantCoach = {7, 1, 5000};
  TForm_Schreibtisch* d = OpenStaffPage(TForm_Schreibtisch::tpCheer);
  ASSERT_NE(d, nullptr);
  for (TSpeedButton3D* b : {d->SBC1, d->SBC2, d->SBC3}) EXPECT_FALSE(b->Down());
  // Hired is already 1, but with Choice 0 this click must count as a new choice and not as a
  // dismissal.
  uitest::Click(*d->SBC1);
  EXPECT_EQ(g.Cheerleaders.Choice, 1);
  EXPECT_EQ(g.Cheerleaders.Wage, 5000);

  ClickTab(*d->TP, TForm_Schreibtisch::tpCoach);
  for (TSpeedButton3D* b : {d->SBT1, d->SBT2, d->SBT3, d->SBT4}) EXPECT_FALSE(b->Down());
  // Type 7 matches no button, so there is no text of his own to show; the click below simply
  // replaces him with type 4.
  EXPECT_EQ(d->mr->Lines.Count(), 0);
  uitest::Click(*d->SBT4);
  EXPECT_EQ(g.AssistantCoach.Choice, 4);
  EXPECT_EQ(g.AssistantCoach.Hired, 1);
}

TEST_F(Staff, CoachPageShowsTheHiredCoachsFiles) {
  TGlobal& g = *Global;
  TForm_Schreibtisch* d = OpenStaffPage(TForm_Schreibtisch::tpFries);
  ASSERT_NE(d, nullptr);
  // P3 belongs to the coach tab alone: it appears on entering the tab and goes again on leaving
  // it.
  EXPECT_FALSE(d->P3->Visible());
  ClickTab(*d->TP, TForm_Schreibtisch::tpCoach);
  EXPECT_TRUE(d->P3->Visible());
  EXPECT_TRUE(d->s1->Visible());
  EXPECT_EQ(d->ml->Lines.Count(), 0);
  EXPECT_EQ(d->Lx->Caption(), "Lola Twirl");

  uitest::Click(*d->SBT2);
  EXPECT_EQ(g.AssistantCoach.Choice, 2);
  EXPECT_EQ(g.AssistantCoach.Hired, 1);
  EXPECT_EQ(g.AssistantCoach.Wage, 5000);
  // Two files are shown side by side: ml takes the general text shared by the coaches, mr the one
  // of the chosen coach.
  EXPECT_EQ(d->ml->Lines.Lines(), plat::ReadLines(game / "DAT/COTRL.DAT"));
  EXPECT_EQ(d->mr->Lines.Lines(), plat::ReadLines(game / "DAT/Meise.DAT"));
  EXPECT_TRUE(SameBitmap(d->SBT2->GetGlyph(), Glyph("COTRAI5")));

  // Another coach takes over; the first one's picture goes back.
  uitest::Click(*d->SBT3);
  EXPECT_EQ(g.AssistantCoach.Choice, 3);
  EXPECT_FALSE(d->SBT2->Down());
  EXPECT_TRUE(SameBitmap(d->SBT2->GetGlyph(), Glyph("COTRAI5M")));
  EXPECT_EQ(d->mr->Lines.Lines(), plat::ReadLines(game / "DAT/Fink.DAT"));

  // A new desk shows him; a click on him again lets him go.
  d = OpenStaffPage(TForm_Schreibtisch::tpCoach);
  ASSERT_NE(d, nullptr);
  EXPECT_TRUE(d->SBT3->Down());
  EXPECT_EQ(d->mr->Lines.Lines(), plat::ReadLines(game / "DAT/Fink.DAT"));
  uitest::Click(*d->SBT3);
  EXPECT_EQ(g.AssistantCoach.Choice, 0);
  EXPECT_EQ(g.AssistantCoach.Hired, 0);
  EXPECT_EQ(g.AssistantCoach.Wage, 0);
  EXPECT_EQ(d->ml->Lines.Count(), 0);
  EXPECT_EQ(d->mr->Lines.Count(), 0);

  // A missing coach file leaves the general text.
  std::filesystem::remove(game / "DAT/Amsel.DAT");
  // The file was removed with the desk already open, so this also shows that the text is read at
  // the click and not kept from the opening.
  uitest::Click(*d->SBT1);
  EXPECT_GT(d->ml->Lines.Count(), 0);
  EXPECT_EQ(d->mr->Lines.Count(), 0);
  ClickTab(*d->TP, TForm_Schreibtisch::tpTickets);
  EXPECT_FALSE(d->P3->Visible());
  // Leaving the tab empties the text even though a coach was just chosen.
  EXPECT_EQ(d->ml->Lines.Count(), 0);
}

}  // namespace
