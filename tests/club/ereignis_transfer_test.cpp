// The transfer page driven by clicks: the lists, the fees, buying, selling
// and the day's limits; the fees and transfers of the model as tables.
#include "ereignis_fixture.h"
#include "state/turn.h"

namespace events_test {
namespace {

using TransferPage = EventsTest;

TEST(TransferFees, AsATable) {
  struct Row {
    int32_t value;
    int extra, day;
    int32_t fee;
  } buys[] = {
      {20000, 0, 38, 0},                                         // the season's last day: nothing to pay
      {20000, 1, 38, 10000 * 38},  {20001, 2, 10, 10000 * 104},  // half the value, truncated
      {20000, -1, 10, 10000 * 28},                               // below the range: this season only
      {20000, 7, 10, 10000 * 104},                               // above it: two extra seasons
      {100000, 2, 1, 50000 * 113},
  };
  for (const Row& r : buys) EXPECT_EQ(BuyFee(r.value, r.extra, r.day), r.fee) << r.value << " " << r.extra;
  EXPECT_EQ(SellFee(25000, 33), 33 * 25000 * 4 / 20);
  EXPECT_EQ(SellFee(25003, 1), 5000);
  EXPECT_EQ(SellFee(25000, 0), 0);
}

TEST_F(TransferPage, ListsShowWhoMayBeBoughtAndSold) {
  TGlobal& g = *Global;
  g.PlayerStats[3].CareerEnding = 1;
  TForm_Ereignis& f = Open();
  Tab(f, 2);
  EXPECT_EQ(f.PU->Caption(), "PLAYER - TRANSFER");
  EXPECT_EQ(f.L1->Caption(), "Player");
  EXPECT_EQ(f.L2->Caption(), "Hire");
  EXPECT_EQ(f.L4->Caption(), "Sell");
  EXPECT_EQ(f.L1->Left(), f.P_Kauf->Width() / 2 - f.L1->Width() / 2);
  EXPECT_EQ(f.L_Status->Caption(), "0 %");
  EXPECT_FALSE(f.BB_Kauf->Enabled());
  EXPECT_FALSE(f.BB_Verkaufen->Enabled());
  // Nobody chosen yet: the fee bar says there is no fee instead of standing empty.
  EXPECT_EQ(f.P_Transfer->Caption(), "Transfer Fee: -");

  uitest::Click(*f.P_Verkauf);
  EXPECT_EQ(g.TransferPanelsOpened, 1);
  EXPECT_FALSE(f.P_Verkauf->Showing());
  EXPECT_TRUE(f.P_Kauf->Showing());
  EXPECT_FALSE(f.SE_Jahr->Showing());
  const TStringGrid& sell = *f.SG_VerkaufSpieler;
  EXPECT_EQ(sell.Cell(0, 0), "Name");
  EXPECT_EQ(sell.Cell(1, 0), "Position");
  EXPECT_EQ(sell.Cell(2, 0), "Prices/Match Day");
  // Not in the line-up, career not ending: by position, then list order.
  std::vector<std::string> names;
  for (int r = 1; r < sell.RowCount() && !sell.Cell(0, r).empty(); ++r) names.push_back(sell.Cell(0, r));
  EXPECT_EQ(names, (std::vector<std::string>{"Pool2", "Pool46", "Pool47", "Pool76", "Pool77"}));
  EXPECT_EQ(sell.Cell(1, 1), "Goal");
  EXPECT_EQ(sell.Cell(1, 4), "Attack");
  // Pool47: class 7 (45,000 at full form), form (60 x 3) div 4 = 45.
  EXPECT_EQ(sell.Cell(2, 3), plat::FormatNumber(Global->BaseValue(7) * 45 / 100));

  // Only defenders may come: the other positions are full.
  uitest::Click(*f.P_Kauf);
  const TStringGrid& buy = *f.SG_KaufSpieler;
  EXPECT_EQ(buy.Cell(0, 1), "Pool17");
  EXPECT_EQ(buy.Cell(1, 1), "Defence");
  EXPECT_EQ(RowOf(buy, "Pool42"), 26);
  EXPECT_TRUE(buy.Cell(0, 27).empty());
  EXPECT_EQ(RowOf(buy, "Pool4"), -1);
  EXPECT_TRUE(f.P_Verkauf->Showing());
  EXPECT_TRUE(f.SE_Jahr->Showing());
  EXPECT_EQ(f.L3D_Jahr->Caption(), "Years");
}

TEST_F(TransferPage, BuyingAPlayer) {
  TGlobal& g = *Global;
  g.Season = 1;
  g.MatchDay = 10;
  TForm_Ereignis& f = Open();
  Tab(f, 2);
  uitest::Click(*f.P_Kauf);
  // The list opens on its first row: Pool17, class 7, value 45,000 x 45 %.
  int32_t value = Global->BaseValue(7) * 45 / 100;
  EXPECT_TRUE(f.BB_Kauf->Enabled());
  EXPECT_EQ(f.P_Transfer->Caption(), "Transfer Fee: " + plat::FormatNumber(value / 2 * 28) + " Age " +
                                         std::to_string(g.PlayerStats[17].Age));
  EXPECT_NE(f.L_Status->Caption(), "0 %");

  // Two extra seasons by the spin buttons' keys: the fee follows.
  f.SE_Jahr->SetFocus();
  uitest::Key(VK_UP);
  EXPECT_EQ(f.L3D_Jahr->Caption(), "Year");
  uitest::Key(VK_UP);
  EXPECT_EQ(f.SE_Jahr->Value(), 2);
  EXPECT_EQ(f.L3D_Jahr->Caption(), "Years");
  EXPECT_EQ(f.P_Transfer->Caption().find(plat::FormatNumber(value / 2 * 104)), 14u);

  // Pool19 (class 9) by a double click.
  ClickRow(*f.SG_KaufSpieler, 3);
  ASSERT_EQ(f.SG_KaufSpieler->Cell(0, 3), "Pool19");
  int32_t v19 = Global->BaseValue(9) * 45 / 100;
  int32_t fee = v19 / 2 * (38 * 3 - 10);
  uitest::DoubleClick(*f.SG_KaufSpieler, f.SG_KaufSpieler->CellRect(0, 3).Left + 3,
                      f.SG_KaufSpieler->CellRect(0, 3).Top + 5);
  EXPECT_EQ(g.Players[19].InSquad, 1);
  EXPECT_EQ(g.PlayerStats[19].ContractEnd, 38 * 3 + 38 * 1);
  EXPECT_EQ(g.PlayerStats[19].Value, v19);
  EXPECT_EQ(g.PositionCount[2], 5);
  EXPECT_EQ(g.TransfersToday, 1);
  EXPECT_EQ(g.Cash, 1000000 - fee);
  EXPECT_EQ(g.CategoryTotals[CatPlayerPurchase], fee);
  ASSERT_EQ(Bilanzen->Costs.Count(), 1);
  EXPECT_EQ(Bilanzen->Costs[0], "Transfer," + std::to_string(fee));
  EXPECT_TRUE(f.P_Kauf->Showing());
  EXPECT_FALSE(f.BB_Kauf->Enabled());
  EXPECT_FALSE(f.SE_Jahr->Showing());
  EXPECT_TRUE(f.SG_KaufSpieler->Cell(0, 1).empty());
  EXPECT_NE(frame->SB_Info->Hint.find(plat::FormatNumber(g.Cash)), std::string::npos);

  // The squad is full now: the next opening lists nobody.
  uitest::Click(*f.P_Kauf);
  EXPECT_TRUE(f.SG_KaufSpieler->Cell(0, 1).empty());
  EXPECT_FALSE(f.BB_Kauf->Enabled());
}

// A pool player named like a squad player: the row buys the one it lists.
TEST_F(TransferPage, TheRowBuysItsOwnPlayerWhateverHisName) {
  TGlobal& g = *Global;
  g.Season = 1;
  g.MatchDay = 10;
  g.Players[19].Name = "Pool3";
  TForm_Ereignis& f = Open();
  Tab(f, 2);
  uitest::Click(*f.P_Kauf);
  ClickRow(*f.SG_KaufSpieler, 3);
  ASSERT_EQ(f.SG_KaufSpieler->Cell(0, 3), "Pool3");
  uitest::Click(*f.BB_Kauf);
  EXPECT_EQ(g.Players[19].InSquad, 1);
  EXPECT_EQ(g.Players[3].InSquad, 1);
  EXPECT_EQ(g.TransfersToday, 1);
}

TEST_F(TransferPage, NoPlayerForNothingNotEvenByADoubleClick) {
  TGlobal& g = *Global;
  g.MatchDay = 38;
  TForm_Ereignis& f = Open();
  Tab(f, 2);
  uitest::Click(*f.P_Kauf);
  ASSERT_EQ(f.SG_KaufSpieler->Cell(0, 1), "Pool17");
  EXPECT_FALSE(f.BB_Kauf->Enabled());
  EXPECT_EQ(f.P_Transfer->Caption().find("Transfer Fee: 0 "), 0u);
  TRect cell = f.SG_KaufSpieler->CellRect(0, 1);
  uitest::DoubleClick(*f.SG_KaufSpieler, cell.Left + 3, cell.Top + 5);
  EXPECT_EQ(g.Players[17].InSquad, 0);
  EXPECT_EQ(g.TransfersToday, 0);
  EXPECT_EQ(Bilanzen->Costs.Count(), 0);
  EXPECT_FALSE(f.P_Kauf->Showing());  // the list stays open, as after a dead button
  // With an extra season the same player costs 38 days.
  f.SE_Jahr->SetValue(1);
  EXPECT_TRUE(f.BB_Kauf->Enabled());
  uitest::Click(*f.BB_Kauf);
  EXPECT_EQ(g.Players[17].InSquad, 1);
  EXPECT_EQ(g.PlayerStats[17].ContractEnd, 76);
  EXPECT_EQ(f.L_Status->Caption(), "0 %");
  EXPECT_EQ(f.P_Transfer->Caption(), "Transfer Fee: -");
  EXPECT_EQ(g.Cash, 1000000 - Global->BaseValue(7) * 45 / 100 / 2 * 38);
}

TEST_F(TransferPage, SellingAPlayerAtHisOwnFee) {
  TGlobal& g = *Global;
  g.Season = 1;
  g.MatchDay = 5;
  g.PlayerStats[46].ContractEnd = 76;
  TForm_Ereignis& f = Open();
  Tab(f, 2);
  uitest::Click(*f.P_Verkauf);
  ClickRow(*f.SG_VerkaufSpieler, RowOf(*f.SG_VerkaufSpieler, "Pool46"));
  ASSERT_EQ(f.SG_VerkaufSpieler->Cell(0, f.SG_VerkaufSpieler->Row()), "Pool46");
  EXPECT_TRUE(f.BB_Verkaufen->Enabled());
  int32_t value = Global->BaseValue(6) * 45 / 100;
  int32_t fee = 33 * value * 4 / 20;

  // The buy list opened over it covers the sale: its button goes dead, and
  // the buy list's fee never pays for a sale.
  uitest::Click(*f.P_Kauf);
  EXPECT_FALSE(f.BB_Verkaufen->Enabled());
  uitest::Click(*f.BB_Verkaufen);
  f.BB_VerkaufenClick(f.BB_Verkaufen);
  EXPECT_EQ(g.Players[46].InSquad, 1);
  EXPECT_EQ(g.TransfersToday, 0);

  uitest::Click(*f.P_Verkauf);
  ClickRow(*f.SG_VerkaufSpieler, RowOf(*f.SG_VerkaufSpieler, "Pool46"));
  // A fee shown before a change of the contract choice is computed again.
  f.SE_Jahr->SetValue(2);
  uitest::Click(*f.BB_Verkaufen);
  EXPECT_EQ(g.Players[46].InSquad, 0);
  EXPECT_EQ(g.PositionCount[3], 4);
  EXPECT_EQ(g.TransfersToday, 1);
  EXPECT_EQ(g.Cash, 1000000 + fee);
  EXPECT_EQ(g.CategoryTotals[CatTransferIncome], fee);
  ASSERT_EQ(Bilanzen->Earnings.Count(), 1);
  EXPECT_EQ(Bilanzen->Earnings[0], "Transfer," + std::to_string(fee));
  EXPECT_EQ(g.PlayerStats[46].ContractEnd, 76);  // kept until he is bought again
  EXPECT_TRUE(f.P_Verkauf->Showing());
  EXPECT_TRUE(f.SG_VerkaufSpieler->Cell(0, 1).empty());
  // Both lists covered: the sold player and his fee are no longer shown.
  EXPECT_EQ(f.L_Status->Caption(), "0 %");
  EXPECT_EQ(f.P_Transfer->Caption(), "Transfer Fee: -");

  // A contract ending today sells for nothing (on a new day's opening).
  g.PlayerStats[47].ContractEnd = 38 + 5;
  g.TransferPanelsOpened = 0;
  uitest::Click(*f.P_Verkauf);
  ClickRow(*f.SG_VerkaufSpieler, RowOf(*f.SG_VerkaufSpieler, "Pool47"));
  ASSERT_EQ(f.SG_VerkaufSpieler->Cell(0, f.SG_VerkaufSpieler->Row()), "Pool47");
  uitest::Click(*f.BB_Verkaufen);
  EXPECT_EQ(g.Players[47].InSquad, 0);
  EXPECT_EQ(g.Cash, 1000000 + fee);
  EXPECT_EQ(Bilanzen->Earnings[1], "Transfer,0");
}

TEST_F(TransferPage, ACoveredListBuysNothing) {
  TGlobal& g = *Global;
  TForm_Ereignis& f = Open();
  Tab(f, 2);
  uitest::Click(*f.P_Kauf);
  ClickRow(*f.SG_KaufSpieler, 3);  // Pool19, the dearest defender
  EXPECT_TRUE(f.BB_Kauf->Enabled());
  // The sell list opened over it: the purchase is gone with its cover.
  uitest::Click(*f.P_Verkauf);
  EXPECT_TRUE(f.P_Kauf->Showing());
  EXPECT_FALSE(f.BB_Kauf->Enabled());
  EXPECT_FALSE(f.SE_Jahr->Showing());
  f.BB_KaufClick(f.BB_Kauf);
  EXPECT_EQ(g.Players[19].InSquad, 0);
  EXPECT_EQ(g.TransfersToday, 0);
  EXPECT_EQ(g.Cash, 1000000);
  // The keys under the cover select nobody.
  f.SG_KaufSpielerClick(f.SG_KaufSpieler);
  EXPECT_FALSE(f.BB_Kauf->Enabled());
}

TEST_F(TransferPage, TheDaysLimits) {
  TGlobal& g = *Global;
  TForm_Ereignis& f = Open();
  Tab(f, 2);
  // Three openings a day, with or without a transfer.
  uitest::Click(*f.P_Kauf);
  uitest::Click(*f.P_Verkauf);
  uitest::Click(*f.P_Kauf);
  EXPECT_EQ(g.TransferPanelsOpened, 3);
  uitest::Click(*f.P_Verkauf);
  EXPECT_TRUE(f.P_Verkauf->Showing());
  EXPECT_EQ(g.TransferPanelsOpened, 3);

  // Two transfers a day: then no list opens until the next kick-off.
  g.TransferPanelsOpened = 0;
  uitest::Click(*f.P_Verkauf);
  uitest::Click(*f.BB_Verkaufen);
  uitest::Click(*f.P_Verkauf);
  uitest::Click(*f.BB_Verkaufen);
  EXPECT_EQ(g.TransfersToday, 2);
  int32_t cash = g.Cash;
  uitest::Click(*f.P_Verkauf);
  uitest::Click(*f.P_Kauf);
  EXPECT_TRUE(f.P_Verkauf->Showing());
  EXPECT_TRUE(f.P_Kauf->Showing());
  EXPECT_EQ(g.TransferPanelsOpened, 2);
  EXPECT_FALSE(SellPlayer(g, *Bilanzen, 76));
  EXPECT_EQ(g.Cash, cash);
  g.Cup.CupDay = 1;  // a cup date without pairings: the set-up reads no fixture file
  StartMatchDay(g, {});
  EXPECT_EQ(g.TransfersToday, 0);
}

TEST_F(TransferPage, AContractChoiceTypedOutOfRangeIsTakenWithinIt) {
  TForm_Ereignis& f = Open();
  Tab(f, 2);
  uitest::Click(*f.P_Kauf);
  int32_t value = Global->BaseValue(7) * 45 / 100;
  f.SE_Jahr->SetFocus();
  struct Row {
    const char* typed;
    int years;
  } rows[] = {{"9", 2}, {"", 0}, {"-", 0}, {"1", 1}, {"x", 0}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.typed);
    f.SE_Jahr->SelectAll();
    uitest::Key(VK_BACK);
    uitest::Type(r.typed);
    EXPECT_EQ(f.ExtraSeasons(), r.years);
    EXPECT_EQ(f.P_Transfer->Caption().find(plat::FormatNumber(value / 2 * (38 * (r.years + 1) - 10))), 14u);
  }
}

TEST_F(TransferPage, APurchaseRefusedChangesNothing) {
  TGlobal& g = *Global;
  g.MatchDay = 38;
  g.CountPositions();
  for (int i : {4, 13, 17}) g.PlayerValue(g.Players[i].Name.str(), false);  // as listed
  std::string before = g.SavedBytes();
  EXPECT_FALSE(BuyPlayer(g, *Bilanzen, 17, 0));  // nothing to pay
  EXPECT_FALSE(BuyPlayer(g, *Bilanzen, 4, 1));   // keepers are full
  EXPECT_FALSE(BuyPlayer(g, *Bilanzen, 13, 1));  // in the squad already
  EXPECT_FALSE(SellPlayer(g, *Bilanzen, 13));    // in the line-up
  EXPECT_FALSE(SellPlayer(g, *Bilanzen, 17));    // in no squad
  EXPECT_TRUE(g.SavedBytes() == before);
  EXPECT_EQ(Bilanzen->Costs.Count() + Bilanzen->Earnings.Count(), 0);
  EXPECT_TRUE(BuyPlayer(g, *Bilanzen, 17, 1));
  EXPECT_EQ(g.PlayerStats[17].ContractEnd, 76);
}

}  // namespace
}  // namespace events_test
