// The training screen opened from the frame's training button and used as a
// player does: the pitch, the squad list, the style, the units, the practice
// match, the contract menu and the statistics.
#include "training_fixture.h"
#include <fstream>

namespace {

using Training = TrainingTest;

TEST_F(Training, OpensWithTheSquadOnThePitch) {
  TGlobal& g = *Global;
  LineUp({2, 10, 11, 12, 13, 20, 21, 22, 30, 31, 32});
  TForm_Training& f = Open();
  EXPECT_EQ(Form_Training, &f);
  EXPECT_EQ(g.PlayerCount, 11);
  EXPECT_EQ(f.LSA->Caption(), "11");
  EXPECT_EQ(f.TT->PageIndex(), 0);
  EXPECT_EQ(f.TT->PageCaption(3), "Team Photo");
  // Keepers in slots 1 and 2, the third keeper slot empty.
  EXPECT_EQ(f.Selectors[1]->Caption(), Name(1));
  EXPECT_EQ(f.Selectors[2]->Caption(), Name(2));
  EXPECT_EQ(f.Selectors[3]->Caption(), "");
  EXPECT_EQ(f.Selectors[6]->Caption(), Name(10));  // first defender in the centre
  EXPECT_EQ(f.Selectors[4]->Caption(), Name(13));  // fourth on the far left
  EXPECT_TRUE(f.Selectors[2]->Checked());
  EXPECT_EQ(f.Slots[2]->BevelOuter(), bvLowered);
  EXPECT_EQ(f.SlotPictures[2]->Left(), 4);
  EXPECT_EQ(f.SlotPictures[6]->Tag, 10);
  EXPECT_EQ(f.SlotLabels[6]->Caption(), "40 %");
  EXPECT_FALSE(f.SlotPictures[3]->Picture.IsEmpty());  // the empty-slot picture
  EXPECT_EQ(f.SlotPictures[3]->PopupMenu, nullptr);
  // The squad list: keepers first, then the lines.
  EXPECT_EQ(f.SGT->Cell(1, 1), Name(1));
  EXPECT_EQ(f.SGT->Cell(2, 3), "D");
  EXPECT_EQ(f.SGT->Cell(1, 17), Name(34));
  EXPECT_EQ(f.SGT->Cell(0, 0), "Nr");
  EXPECT_EQ(f.G_Gesamt->Progress(), (4 * g.Motivation + 3 * g.Technique + 3 * g.Condition) / 10);
  // Another screen closes it.
  uitest::Click(*frame->SB_Main);
  Settle();
  EXPECT_EQ(Form_Training, nullptr);
}

// With nobody lined up there are no team values to show: the gauges show 0
// and the overall picture takes the first band, whatever the stored values.
TEST_F(Training, AnEmptyLineUpShowsNoTeamValues) {
  TGlobal& g = *Global;
  LineUp({});
  g.Motivation = 90;
  g.Technique = 80;
  g.Condition = 70;
  TForm_Training& f = Open();
  EXPECT_EQ(g.PlayerCount, 0);
  for (TGauge* gauge : {f.G_Motivation, f.G_Technik, f.G_Kondition, f.G_Gesamt, f.G_Ges})
    EXPECT_EQ(gauge->Progress(), 0);
  for (TLabel* label : {f.L_Motivation, f.L_Gesamt, f.L_Ges}) EXPECT_EQ(label->Caption(), "0 %");
  EXPECT_FALSE(f.I_Spieler->Picture.IsEmpty());
  EXPECT_EQ(g.Motivation, 90);  // the state is left as it was
}

TEST_F(Training, OpeningTrimsTheLineUp) {
  TGlobal& g = *Global;
  LineUp({1, 10, 11, 12, 13, 14, 20, 21, 22, 23, 24, 30});  // 12 valid
  g.PlayerStats[11].Yellows = 5;
  TForm_Training& f = Open();
  EXPECT_FALSE(g.Players[11].InLineup);
  EXPECT_FALSE(SelectorOf(f, Name(11))->Enabled());
  EXPECT_FALSE(f.SlotPictures[5]->Enabled());
  EXPECT_TRUE(g.Players[30].InLineup);  // 11 in list order after the banned one left
  EXPECT_EQ(g.PlayerCount, 11);
  EXPECT_EQ(LinedUp(), 11);
  // A disabled picture takes no click.
  uitest::Click(*f.SlotPictures[5]);
  EXPECT_FALSE(g.Players[11].InLineup);
}

TEST_F(Training, FieldPlayersByBoxAndPicture) {
  TGlobal& g = *Global;
  LineUp({1, 10, 11, 12, 13, 20, 21, 22, 30, 31});
  TForm_Training& f = Open();
  ASSERT_EQ(g.PlayerCount, 10);
  uitest::Click(*f.SlotPictures[18]);  // the fifth attacker: 34
  EXPECT_TRUE(g.Players[34].InLineup);
  EXPECT_EQ(g.PlayerCount, 11);
  EXPECT_EQ(f.Slots[18]->BevelOuter(), bvLowered);
  // A twelfth is refused, and the click after it still counts.
  uitest::Click(*f.Selectors[13]);
  EXPECT_FALSE(f.Selectors[13]->Checked());
  EXPECT_FALSE(g.Players[24].InLineup);
  EXPECT_EQ(g.PlayerCount, 11);
  uitest::Click(*f.Selectors[18]);
  EXPECT_FALSE(g.Players[34].InLineup);
  EXPECT_EQ(f.Slots[18]->BevelOuter(), bvRaised);
  EXPECT_EQ(f.SlotPictures[18]->Width(), 70);
  uitest::Click(*f.Selectors[13]);
  EXPECT_TRUE(g.Players[24].InLineup);
  EXPECT_EQ(g.PlayerCount, 11);
  EXPECT_EQ(f.LSA->Caption(), "11");
  EXPECT_EQ(LinedUp(), 11);
}

// A bought player may carry a squad player's name: slots and rows stand for
// their own player, never for the first one of that name.
TEST_F(Training, PlayersOfTheSameNameAreToldApart) {
  TGlobal& g = *Global;
  g.Players[2].Name = Name(1);
  g.Players[11].Name = Name(10);
  LineUp({1, 10, 12, 13, 20, 21, 22, 30, 31});
  TForm_Training& f = Open();
  ASSERT_EQ(g.PlayerCount, 9);
  uitest::Click(*f.Selectors[5]);  // the second defender: 11
  EXPECT_TRUE(g.Players[11].InLineup);
  EXPECT_TRUE(g.Players[10].InLineup);
  EXPECT_EQ(g.PlayerCount, 10);
  uitest::Click(*f.Selectors[6]);  // the first one out, the second stays
  EXPECT_FALSE(g.Players[10].InLineup);
  EXPECT_TRUE(g.Players[11].InLineup);
  uitest::Click(*f.Selectors[2]);  // the second keeper
  EXPECT_TRUE(g.Players[2].InLineup);
  EXPECT_FALSE(g.Players[1].InLineup);
  uitest::Click(*f.Selectors[3]);  // the empty slot goes back to him
  EXPECT_TRUE(f.Selectors[2]->Checked());
  EXPECT_FALSE(f.Selectors[1]->Checked());
  EXPECT_TRUE(g.Players[2].InLineup);
  EXPECT_EQ(LinedUp(), 9);
  EXPECT_EQ(g.PlayerCount, 9);
  // Renaming the second row of that name renames player 11 and his slot.
  ASSERT_EQ(f.SGT->Cell(1, 4), Name(10));
  f.SGT->SetRow(4);
  uitest::Click(*f.SE);
  f.ES->SetText("Brannock");
  uitest::Click(*f.SS);
  EXPECT_EQ(Name(11), "Brannock");
  EXPECT_EQ(Name(10), "Vlayer10");
  EXPECT_EQ(f.Selectors[5]->Caption(), "Brannock");
  EXPECT_EQ(f.Selectors[6]->Caption(), "Vlayer10");
}

TEST_F(Training, KeeperChoice) {
  TGlobal& g = *Global;
  LineUp({1, 10, 11, 12, 13, 20, 21, 22, 30, 31, 32});
  TForm_Training& f = Open();
  // Another keeper: the count stays.
  uitest::Click(*f.SlotPictures[2]);
  EXPECT_TRUE(g.Players[2].InLineup);
  EXPECT_FALSE(g.Players[1].InLineup);
  EXPECT_EQ(g.PlayerCount, 11);
  EXPECT_EQ(f.Slots[2]->BevelOuter(), bvLowered);
  EXPECT_EQ(f.Slots[1]->BevelOuter(), bvRaised);
  // The empty third slot goes back to the keeper chosen before.
  uitest::Click(*f.Selectors[3]);
  EXPECT_FALSE(f.Selectors[3]->Checked());
  EXPECT_TRUE(f.Selectors[2]->Checked());
  EXPECT_TRUE(g.Players[2].InLineup);
  EXPECT_EQ(g.PlayerCount, 11);
}

TEST_F(Training, NoKeeperInAFullLineUp) {
  TGlobal& g = *Global;
  LineUp({10, 11, 12, 13, 14, 20, 21, 22, 30, 31, 32});
  TForm_Training& f = Open();
  ASSERT_EQ(g.PlayerCount, 11);
  uitest::Click(*f.Selectors[1]);
  EXPECT_FALSE(f.Selectors[1]->Checked());
  EXPECT_FALSE(g.Players[1].InLineup);
  EXPECT_EQ(g.PlayerCount, 11);
  uitest::Click(*f.Selectors[6]);  // a defender out
  EXPECT_EQ(g.PlayerCount, 10);
  uitest::Click(*f.Selectors[1]);
  EXPECT_TRUE(g.Players[1].InLineup);
  EXPECT_EQ(g.PlayerCount, 11);
}

TEST_F(Training, AnEmptyKeeperSlotNeverPutsBackAnUnavailableKeeper) {
  TGlobal& g = *Global;
  g.Players[2].InSquad = 0;  // one keeper only, and he is injured
  g.PlayerStats[1].InjuryWeeks = 2;
  TForm_Training::SelectedKeeper = 1;  // chosen in an earlier opening
  TForm_Training::SelectedKeeperTag = 101;
  LineUp({10, 11});
  TForm_Training& f = Open();
  uitest::Click(*f.Selectors[2]);
  uitest::Click(*f.SlotPictures[3]);
  for (int t = 1; t <= 3; ++t) EXPECT_FALSE(f.Selectors[static_cast<size_t>(t)]->Checked()) << t;
  EXPECT_FALSE(g.Players[1].InLineup);
  EXPECT_EQ(g.PlayerCount, 2);
  // With no keeper ever chosen nothing loops either.
  TForm_Training::SelectedKeeper = 0;
  uitest::Click(*f.Selectors[1]);
  EXPECT_FALSE(f.Selectors[1]->Checked());
}

TEST_F(Training, Rename) {
  TGlobal& g = *Global;
  TForm_Training& f = Open();
  // Save without EDIT changes nothing.
  f.SGT->SetRow(3);
  uitest::Click(*f.SS);
  EXPECT_EQ(Name(10), "Vlayer10");
  uitest::Click(*f.SE);
  ASSERT_TRUE(f.ES->Visible());
  EXPECT_EQ(f.ES->Text(), "Vlayer10");
  EXPECT_FALSE(f.SGT->Enabled());
  struct Case {
    const char* text;
    const char* name;
  };
  const Case cases[] = {
      {"VLAYER10", "Vlayer10"},  // his own name in other letters
      {"mlayer20", "Vlayer10"},  // another player's
      {"   ", "Vlayer10"},       // nothing
      {"  Brannock ", "Brannock"},
  };
  for (const Case& c : cases) {
    uitest::Click(*f.SE);
    f.ES->SetText(c.text);
    uitest::Click(*f.SS);
    EXPECT_EQ(Name(10), c.name) << c.text;
    EXPECT_FALSE(f.ES->Visible());
    EXPECT_TRUE(f.SGT->Enabled());
  }
  EXPECT_EQ(f.SGT->Cell(1, 3), "Brannock");
  EXPECT_EQ(f.Selectors[6]->Caption(), "Brannock");
  EXPECT_EQ(g.PlayerIndexByName("Brannock"), 10);
  // Upper case of the accented letters decides too.
  g.Players[20].Name = "J\xE4gerlund";
  f.SGT->SetRow(3);
  uitest::Click(*f.SE);
  f.ES->SetText("J\xC4GERLUND");
  uitest::Click(*f.SS);
  EXPECT_EQ(Name(10), "Brannock");
  // Typed over the old name and taken with Enter.
  uitest::Click(*f.SE);
  uitest::Type("Hollin");
  EXPECT_EQ(f.ES->Text(), "Hollin");
  uitest::Key(VK_RETURN);
  EXPECT_EQ(Name(10), "Hollin");
  EXPECT_FALSE(f.ES->Visible());
}

TEST_F(Training, StyleClicksAreKeptUnderTheCoach) {
  TGlobal& g = *Global;
  g.AssistantCoach.Choice = 1;  // rough
  g.MatchDay = 3;
  TForm_Training& f = Open();
  EXPECT_EQ(g.PlayStyle, 3);
  EXPECT_EQ(f.LSW->Caption(), "rough");
  EXPECT_FALSE(f.SSR->Enabled());
  EXPECT_EQ(f.PS->Left(), f.P_S->Left() + 20);
  uitest::Click(*f.SSL);
  uitest::Click(*f.SSL);
  EXPECT_EQ(g.PlayStyle, 1);
  EXPECT_EQ(f.LSW->Caption(), "fair");
  EXPECT_FALSE(f.SSL->Enabled());
  uitest::Click(*f.P_S, 24, 2);  // right of the slider
  EXPECT_EQ(g.PlayStyle, 2);
  EXPECT_EQ(f.PS->Left(), f.P_S->Left() + 10);
}

TEST_F(Training, TheTrainingPageNeedsEightPlayers) {
  TGlobal& g = *Global;
  LineUp({1, 10, 11, 12, 13, 20, 21});
  TForm_Training& f = Open();
  EXPECT_FALSE(f.TT->SetPageIndex(1));
  EXPECT_EQ(f.TT->PageIndex(), 0);
  uitest::Click(*f.Selectors[13]);
  EXPECT_EQ(g.PlayerCount, 8);
  EXPECT_TRUE(f.TT->SetPageIndex(1));
  EXPECT_FALSE(f.ic->Picture.IsEmpty() && g.AssistantCoach.Choice != 0);
  EXPECT_FALSE(f.I_Spieler->Picture.IsEmpty());
  EXPECT_FALSE(f.I_Erholung->Picture.IsEmpty());
}

TEST_F(Training, UnitSliders) {
  TGlobal& g = *Global;
  LineUp({1, 10, 11, 12, 13, 20, 21, 22, 30, 31, 32});
  g.FreeUnits = 10;
  g.EffectMotivation = 0;
  g.EffectTechnique = g.EffectCondition = -4;
  TForm_Training& f = Open();
  ASSERT_TRUE(f.TT->SetPageIndex(1));
  TControl& recoveryUp = *f.Find<TControl>("SB_ErholungR");
  TControl& recoveryDown = *f.Find<TControl>("SB_ErholungL");
  TControl& techniqueUp = *f.Find<TControl>("SB_TechnikR");
  uitest::Click(recoveryUp);
  uitest::Click(recoveryDown);
  EXPECT_EQ(g.UnitsRecovery, 0);
  EXPECT_EQ(g.EffectMotivation, -2);  // 0 units are not the untouched week
  uitest::Click(recoveryDown);        // below 0: nothing
  EXPECT_EQ(g.UnitsRecovery, 0);
  EXPECT_EQ(g.FreeUnits, 10);
  for (int k = 0; k < 3; ++k) uitest::Click(techniqueUp);
  EXPECT_EQ(g.EffectTechnique, 2);
  EXPECT_EQ(f.UnitLabels[1]->Caption(), "3");
  EXPECT_EQ(f.Sliders[1]->Left(), f.Tracks[1]->Left() + 30);
  EXPECT_EQ(f.TN_TrainMTK->PageIndex(), 1);
  // A click on the track right of the slider: one more.
  uitest::Click(*f.Tracks[2], 100, 2);
  EXPECT_EQ(g.UnitsCondition, 1);
  EXPECT_EQ(g.SavedPlan[1], 1);  // stored as condition, recovery, technique
  EXPECT_EQ(g.SavedPlan[2], 0);
  EXPECT_EQ(g.SavedPlan[3], 3);
  EXPECT_EQ(f.su->Caption(), "6");
}

// A step sets its own kind's effect only: a kind left alone keeps the week's
// reset (motivation 0, technique and condition -4), whatever the stored plan holds.
TEST_F(Training, AStepChangesOnlyItsOwnKindsEffect) {
  TGlobal& g = *Global;
  LineUp({1, 10, 11, 12, 13, 20, 21, 22, 30, 31, 32});
  TForm_Training& f = Open();
  ASSERT_TRUE(f.TT->SetPageIndex(1));
  struct Case {
    const char* button;
    int clicks;
    int motivation, technique, condition;  // the effects afterwards
  } steps[] = {
      {"SB_TechnikR", 2, 0, 0, -4},
      {"SB_KonditionR", 3, 0, 0, 2},
      {"SB_TechnikL", 1, 0, -2, 2},
      {"SB_ErholungR", 4, 2, -2, 2},
  };
  g.UnitsRecovery = g.UnitsTechnique = g.UnitsCondition = 0;
  g.FreeUnits = 10;
  g.SavedPlan[1] = g.SavedPlan[2] = g.SavedPlan[3] = 0;
  g.EffectMotivation = 0;
  g.EffectTechnique = g.EffectCondition = -4;
  f.ShowUnits();
  for (const Case& c : steps) {
    for (int k = 0; k < c.clicks; ++k) uitest::Click(*f.Find<TControl>(c.button));
    EXPECT_EQ(g.EffectMotivation, c.motivation) << c.button;
    EXPECT_EQ(g.EffectTechnique, c.technique) << c.button;
    EXPECT_EQ(g.EffectCondition, c.condition) << c.button;
  }
  // The stored plan applied sets all three.
  g.EffectMotivation = g.EffectTechnique = g.EffectCondition = 9;
  uitest::Click(*f.su);
  EXPECT_EQ(g.EffectMotivation, 2);
  EXPECT_EQ(g.EffectTechnique, -2);
  EXPECT_EQ(g.EffectCondition, 2);
}

TEST_F(Training, AHeldArrowRepeatsAndStopsAtTheEnd) {
  TGlobal& g = *Global;
  LineUp({1, 10, 11, 12, 13, 20, 21, 22, 30, 31, 32});
  g.FreeUnits = 10;
  TForm_Training& f = Open();
  ASSERT_TRUE(f.TT->SetPageIndex(1));
  TControl& up = *f.Find<TControl>("SB_TechnikR");
  uitest::Press(up);
  EXPECT_EQ(g.UnitsTechnique, 1);
  clock->Advance(100);
  EXPECT_EQ(g.UnitsTechnique, 2);
  clock->Advance(199);
  EXPECT_EQ(g.UnitsTechnique, 2);
  clock->Advance(1);
  EXPECT_EQ(g.UnitsTechnique, 3);
  for (int k = 0; k < 10; ++k) clock->Advance(200);
  EXPECT_EQ(g.UnitsTechnique, 10);
  EXPECT_EQ(g.FreeUnits, 0);
  EXPECT_FALSE(f.RepeatTimer->Enabled());
  uitest::Release(up);
  EXPECT_EQ(f.su->Caption(), "0");
  // Nothing free: the others cannot move up.
  uitest::Click(*f.Find<TControl>("SB_ErholungR"));
  EXPECT_EQ(g.UnitsRecovery, 0);
  // The stored plan comes back after the week's reset.
  g.UnitsTechnique = 0;
  g.FreeUnits = 10;
  uitest::Click(*f.su);
  EXPECT_EQ(g.UnitsTechnique, 10);
  EXPECT_EQ(g.FreeUnits, 0);
  EXPECT_EQ(g.EffectTechnique, 4);
}

TEST_F(Training, PracticeMatch) {
  TGlobal& g = *Global;
  LineUp({1, 10, 11, 12, 13, 20, 21, 22, 30, 31, 32});
  g.PracticeMatchAllowed = 1;
  g.Cash = 500000;
  {
    g.MatchDay = 5;  // odd: none
    TForm_Training& f = Open();
    EXPECT_FALSE(f.PF->Enabled());
    EXPECT_EQ(f.SB_Freund->Caption(), "");
    uitest::Click(*frame->SB_Main);
    Settle();
  }
  g.MatchDay = 2;
  TForm_Training& f = Open();
  ASSERT_TRUE(f.PF->Enabled());
  const int32_t income = g.Run.PracticeMatchIncome;
  EXPECT_GE(income, 63000);
  EXPECT_LE(income, 69300);
  EXPECT_EQ(f.SB_Freund->Caption(), plat::FormatNumber(income));
  ASSERT_TRUE(f.TT->SetPageIndex(1));
  uitest::Click(*f.SB_Freund);
  EXPECT_EQ(g.Cash, 500000 + income);
  EXPECT_EQ(g.CategoryTotals[CatPracticeMatch], income);
  EXPECT_EQ(Bilanzen->Earnings[Bilanzen->Earnings.Count() - 1], "Practice Match," + std::to_string(income));
  EXPECT_EQ(g.PracticeMatchAllowed, 0);
  EXPECT_FALSE(f.PF->Enabled());
  // Reopened the same day: no second match.
  uitest::Click(*frame->SB_Main);
  Settle();
  TForm_Training& again = Open();
  EXPECT_FALSE(again.PF->Enabled());
  EXPECT_FALSE(BookPracticeMatch(g, *Bilanzen, &again));
  EXPECT_EQ(g.Cash, 500000 + income);
}

TEST_F(Training, ContractHintsAndExtensions) {
  TGlobal& g = *Global;
  g.MatchDay = 10;
  g.PlayerStats[10].ContractEnd = 38;      // with this season: +1 and +2
  g.PlayerStats[11].ContractEnd = 11;      // 1 week left
  g.PlayerStats[12].ContractEnd = 10;      // ends today
  g.PlayerStats[13].CareerEnding = 1;
  g.Cash = 100000;
  TForm_Training& f = Open();
  EXPECT_EQ(f.SlotPictures[6]->Hint, "Contract  runs for 28 more weeks");
  EXPECT_EQ(f.SlotPictures[5]->Hint, "Contract  runs for 1 more week");
  EXPECT_EQ(f.SlotPictures[7]->Hint, "Contract  ends today!");
  EXPECT_EQ(f.SlotPictures[4]->Hint, "end of career");
  EXPECT_EQ(f.SlotPictures[6]->PopupMenu, f.PM_Vertrag);

  uitest::Press(*f.SlotPictures[6], uitest::kMiddle, uitest::kMiddle, mbRight);
  uitest::Release(*f.SlotPictures[6], uitest::kMiddle, uitest::kMiddle, mbRight);
  ASSERT_TRUE(f.PM_Vertrag->IsOpen());
  EXPECT_EQ(f.PopupPlayer(), 10);
  ASSERT_TRUE(f.PM_J1->Visible && f.PM_J2->Visible);
  const int32_t half = g.PlayerValue(Name(10), false) / 2;
  EXPECT_EQ(f.PM_J2->Caption, "+2 Years : " + plat::FormatCurrency(76LL * half));
  f.PM_Vertrag->CloseUp();
  f.PM_J2->Click();
  EXPECT_EQ(g.PlayerStats[10].ContractEnd, 38 + 76);
  EXPECT_EQ(g.Cash, 100000 - 76 * half);
  EXPECT_EQ(g.CategoryTotals[CatPlayerPurchase], 76 * half);
  EXPECT_EQ(Bilanzen->Costs[Bilanzen->Costs.Count() - 1], "Contract Extension," + std::to_string(76 * half));
  EXPECT_EQ(f.SlotPictures[6]->Hint, "Contract  runs for 104 more weeks");
  // Now to the end of the season after next: no more offers.
  uitest::Press(*f.SlotPictures[6], uitest::kMiddle, uitest::kMiddle, mbRight);
  uitest::Release(*f.SlotPictures[6], uitest::kMiddle, uitest::kMiddle, mbRight);
  EXPECT_FALSE(f.PM_J1->Visible || f.PM_J2->Visible);
  f.PM_Vertrag->CloseUp();
  EXPECT_FALSE(ExtendContract(g, *Bilanzen, 10, 1));
  // A retiring player gets no offer.
  uitest::Press(*f.SlotPictures[4], uitest::kMiddle, uitest::kMiddle, mbRight);
  uitest::Release(*f.SlotPictures[4], uitest::kMiddle, uitest::kMiddle, mbRight);
  EXPECT_FALSE(f.PM_J1->Visible || f.PM_J2->Visible);
  f.PM_Vertrag->CloseUp();
}

TEST_F(Training, StatisticsAndPhoto) {
  TGlobal& g = *Global;
  LineUp({1, 10, 11, 12, 13, 20, 21, 22, 30, 31, 32});
  g.PlayerStats[2].CareerEnding = 1;
  g.PlayerStats[30].Goals = 7;
  g.PlayerStats[30].Value = 1234567;
  TForm_Training& f = Open();
  ASSERT_TRUE(f.TT->SetPageIndex(2));
  EXPECT_EQ(f.ST->Cell(4, 0), "Salary");
  EXPECT_EQ(f.ST->Cell(0, 2), Name(2));
  EXPECT_EQ(f.ST->Cell(3, 2), "XX");
  EXPECT_EQ(f.ST->Cell(3, 1), "36");
  EXPECT_EQ(f.ST->Cell(0, 13), Name(30));
  EXPECT_EQ(f.ST->Cell(1, 13), "7");
  EXPECT_EQ(f.ST->Cell(4, 13), "1,234,567");
  // Odd rows grey, the header silver.
  TBitmap shot = uitest::Render(*f.ST);
  const TRect odd = f.ST->CellRect(1, 1), even = f.ST->CellRect(1, 2), head = f.ST->CellRect(1, 0);
  EXPECT_EQ(shot.Pixel(odd.Right - 2, odd.Bottom - 2), RgbColor(128, 128, 128));
  EXPECT_EQ(shot.Pixel(head.Right - 2, head.Bottom - 2), RgbColor(192, 192, 192));
  EXPECT_NE(shot.Pixel(even.Right - 2, even.Bottom - 2), RgbColor(128, 128, 128));
  ASSERT_TRUE(f.TT->SetPageIndex(3));
  EXPECT_FALSE(f.I_Mannschaft->Picture.IsEmpty());
  // Painted at the size the page shows it: a 320 x 200 photo came out 1.5x
  // with uneven pixels.
  EXPECT_EQ(f.I_Mannschaft->Picture.Width(), f.I_Mannschaft->Width());
  EXPECT_EQ(f.I_Mannschaft->Picture.Height(), f.I_Mannschaft->Height());
}

TEST_F(Training, TheCoachPlansWhenNoUnitsAreGiven) {
  TGlobal& g = *Global;
  g.AssistantCoach.Choice = 4;
  g.MatchDay = 4;
  g.PracticeMatchAllowed = 1;
  LineUp({});
  TForm_Training& f = Open();
  EXPECT_EQ(g.UnitsTechnique, 5);
  EXPECT_EQ(g.UnitsCondition, 5);
  EXPECT_EQ(g.PlayerCount, 11);
  EXPECT_EQ(LinedUp(), 11);
  EXPECT_EQ(g.PracticeMatchAllowed, 0);  // booked by him
  EXPECT_FALSE(f.PF->Enabled());
  EXPECT_EQ(f.LSA->Caption(), "11");
}

}  // namespace

namespace {

TEST_F(Training, SquadsOverTheirQuotasAndEmptySlots) {
  TGlobal& g = *Global;
  // Four keepers and six defenders (an event can add players past the quotas);
  // no fifth midfielder.
  AddPlayer(3, 'T', 50);
  AddPlayer(4, 'T', 50);
  AddPlayer(15, 'V', 50);
  g.Players[24].InSquad = 0;
  LineUp({1, 10, 11, 12, 13, 20, 21, 22, 30, 31});
  TForm_Training& f = Open();
  EXPECT_EQ(f.Selectors[3]->Caption(), Name(3));
  EXPECT_EQ(SelectorOf(f, Name(4)), nullptr);
  EXPECT_EQ(SelectorOf(f, Name(15)), nullptr);
  EXPECT_EQ(f.SGT->Cell(1, 18), Name(33));  // the list ends with its last row
  // The empty slot's box is undone and the next click still counts.
  uitest::Click(*f.Selectors[13]);
  EXPECT_FALSE(f.Selectors[13]->Checked());
  EXPECT_EQ(g.PlayerCount, 10);
  uitest::Click(*f.Selectors[18]);
  EXPECT_TRUE(g.Players[34].InLineup);
  EXPECT_EQ(g.PlayerCount, 11);
}

}  // namespace

namespace {

// Every name of the shipped player list fits beside the box of every slot on
// the pitch (the caption starts 4 px right of the box).
TEST_F(Training, EveryShippedNameFitsItsSlotsTickBox) {
  TForm_Training& f = Open();
  std::vector<std::string> names;
  std::ifstream in(std::string(ZAL_GAME_DIR) + "/DAT/SPIELER.DAT");
  std::string line;
  for (int k = 0; std::getline(in, line); ++k) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (k % 5 == 0) names.push_back(line);  // name, position, class, injury, age
  }
  ASSERT_EQ(names.size(), 106u);
  TBitmap b(200, 20);
  TCanvas& cv = b.Canvas();
  for (int slot = 1; slot <= 18; ++slot) {
    TButtonControl& box = *f.Selectors[static_cast<size_t>(slot)];
    cv.Font = box.Font();
    const int room = box.Width() - box.MarkRect().Right - 4;
    for (const std::string& name : names) EXPECT_LE(cv.TextWidth(name), room) << "slot " << slot << ": " << name;
  }
}

}  // namespace
