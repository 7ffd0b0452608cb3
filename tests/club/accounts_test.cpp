// The desk's season and weekly accounts.
#include "desk_fixture.h"

#include "state/balance.h"

namespace {

class Accounts : public DeskTest {
 protected:
  TForm_Schreibtisch* OpenPage(int page) {
    TForm_Schreibtisch* d = OpenDesk();
    if (d) ClickTab(*d->TS, page);
    return d;
  }
};

TEST_F(Accounts, SeasonPageListsTheCategoriesInItsOrder) {
  TGlobal& g = *Global;
  for (int i = 1; i <= 21; ++i) g.CategoryTotals[i] = i * 1000;
  g.CategoryTotals[CatBetting] = -500;
  TForm_Schreibtisch* d = OpenPage(TForm_Schreibtisch::pgSeason);
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(Lines(*d->ME1),
            "Fan Shop|Fish and Chips|VIP Lounge|Ticket Sales|Practice Match|Advertising|Radio and TV|"
            "CUP Match|Transfer|Betting||Earnings Total|");
  // Ticket sales are the five ticket totals together: 4+5+6+7+8 thousand.
  EXPECT_EQ(Lines(*d->ME2), "1,000|2,000|3,000|30,000|11,000|9,000|10,000|13,000|12,000|-500|"
                            "______________|90,500|");
  EXPECT_EQ(Lines(*d->MA1),
            "Team Costs|Personnel Costs|Player Purchase|Bits and Pieces|Fish and Chips|Fan Shop|Stadium||"
            "Total Costs|");
  EXPECT_EQ(Lines(*d->MA2), "16,000|17,000|21,000|18,000|19,000|20,000|15,000|______________|126,000|");
  EXPECT_EQ(d->H_B->SectionWidth(0), d->H_B->Width() / 2);
  EXPECT_FALSE(d->P_B->Enabled());

  // Every entry rebuilds the page.
  g.CategoryTotals[CatFanShop] = 7;
  ClickTab(*d->TS, TForm_Schreibtisch::pgDesk);
  ClickTab(*d->TS, TForm_Schreibtisch::pgSeason);
  EXPECT_EQ(d->ME2->Lines[0], "7");
  EXPECT_EQ(d->ME1->Lines.Count(), 12);
}

TEST_F(Accounts, WeekPageShowsTodaysListsAndPastDaysFiles) {
  TGlobal& g = *Global;
  g.MatchDayIndex = 3;
  g.LoadNextFixture();
  ASSERT_EQ(g.MatchDay, 3);
  Bilanzen->Earnings.Lines = {"Tickets:", "   Family Section,12000", "Fan Shop,-500"};
  Bilanzen->Costs.Lines = {"Team Expenses,18000", "Bits and Pieces,99"};
  // A file for today too: today's page still shows the lists.
  game.write("DAT/1996/BILANZ_E.3", "Stale,1\r\n");
  game.write("DAT/1996/BILANZ_A.3", "Stale,1\r\n");
  game.write("DAT/1996/BILANZ_E.2", "Advertising,5000\r\nRadio and TV,abc\r\nTransfer,250\r\n");
  game.write("DAT/1996/BILANZ_A.2", "");
  game.write("DAT/1996/bilanz_e.1", "Season Tickets,70000\r\n");
  game.write("DAT/1996/bilanz_a.1", "Stadium,100\r\n");

  TForm_Schreibtisch* d = OpenPage(TForm_Schreibtisch::pgWeek);
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(Lines(*d->MEa), "Tickets:|   Family Section|Fan Shop||Earnings|");
  EXPECT_EQ(Lines(*d->MEb), "|12,000|-500|___________|11,500|");
  EXPECT_EQ(Lines(*d->MAa), "Team Expenses|Bits and Pieces||Costs|");
  EXPECT_EQ(Lines(*d->MAb), "18,000|99|___________|18,099|");
  EXPECT_EQ(d->L_Day->Caption(), "Match Day 3");
  uitest::Click(*d->BBv);  // today is the last day with accounts
  EXPECT_EQ(ShownMatchDay, 3);

  // Day 2: a malformed amount keeps its row, out of the total.
  uitest::Click(*d->BBz);
  EXPECT_EQ(ShownMatchDay, 2);
  EXPECT_EQ(Lines(*d->MEa), "Advertising|Radio and TV|Transfer||Earnings|");
  EXPECT_EQ(Lines(*d->MEb), "5,000||250|___________|5,250|");
  EXPECT_EQ(Lines(*d->MAa), "|Costs|");
  EXPECT_EQ(Lines(*d->MAb), "___________|0|");

  // Day 1 (file names in lower case), then no further back.
  uitest::Click(*d->BBz);
  uitest::Click(*d->BBz);
  EXPECT_EQ(ShownMatchDay, 1);
  EXPECT_EQ(d->MEb->Lines[0], "70,000");
  EXPECT_EQ(d->MAb->Lines[0], "100");

  // Back to today; a new desk starts on today again.
  uitest::Click(*d->BBv);
  uitest::Click(*d->BBv);
  EXPECT_EQ(ShownMatchDay, 3);
  EXPECT_EQ(d->MEa->Lines[0], "Tickets:");
  uitest::Click(*d->BBz);
  d = OpenPage(TForm_Schreibtisch::pgWeek);
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(ShownMatchDay, 3);
}

TEST_F(Accounts, OnACupDateTheDayJustPlayedComesFromItsFile) {
  TGlobal& g = *Global;
  // The cup date after league day 2 carries its number; the lists run on
  // into day 3.
  g.MatchDay = 2;
  g.EntryKind = 3;
  Bilanzen->Earnings.Lines = {"CUP Match,900"};
  Bilanzen->Costs.Lines = {};
  game.write("DAT/1996/BILANZ_E.2", "Fan Shop,4000\r\n");
  game.write("DAT/1996/BILANZ_A.2", "Team Expenses,18000\r\n");
  TForm_Schreibtisch* d = OpenPage(TForm_Schreibtisch::pgWeek);
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(ShownMatchDay, 3);
  EXPECT_EQ(d->L_Day->Caption(), "Match Day 3");
  EXPECT_EQ(d->MEa->Lines[0], "CUP Match");
  uitest::Click(*d->BBz);
  EXPECT_EQ(Lines(*d->MEa), "Fan Shop||Earnings|");
  EXPECT_EQ(Lines(*d->MAb), "18,000|___________|18,000|");
  uitest::Click(*d->BBv);
  uitest::Click(*d->BBv);
  EXPECT_EQ(ShownMatchDay, 3);

  // After the last day nothing runs on: day 38 comes from its file.
  g.MatchDay = 38;
  g.EntryKind = 0;
  game.write("DAT/1996/BILANZ_E.38", "Fan Shop,38\r\n");
  game.write("DAT/1996/BILANZ_A.38", "");
  d = OpenPage(TForm_Schreibtisch::pgWeek);
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(ShownMatchDay, 38);
  EXPECT_EQ(d->MEb->Lines[0], "38");
}

TEST_F(Accounts, ABusyDayKeepsItsTotalInSight) {
  Bilanzen->Costs.Lines.clear();
  for (int i = 1; i <= 60; ++i) Bilanzen->Costs.Add("Bits and Pieces," + std::to_string(i));
  TForm_Schreibtisch* d = OpenPage(TForm_Schreibtisch::pgWeek);
  ASSERT_NE(d, nullptr);
  const int rows = (d->MAa->ClientHeight() - 2) / d->MAa->Font().LineHeight();
  ASSERT_GT(rows, 10);
  ASSERT_LT(rows, 60);
  EXPECT_EQ(d->MAa->Lines.Count(), rows);
  EXPECT_EQ(d->MAb->Lines.Count(), rows);
  EXPECT_EQ(d->MAa->Lines[rows - 3], "...");
  // Lines 1 .. rows-3 are shown one by one, the rest summed up.
  const int shown = rows - 3;
  EXPECT_EQ(d->MAb->Lines[shown - 1], std::to_string(shown));
  EXPECT_EQ(d->MAb->Lines[rows - 3], plat::FormatNumber(60 * 61 / 2 - shown * (shown + 1) / 2));
  EXPECT_EQ(d->MAb->Lines[rows - 1], "1,830");
}

TEST_F(Accounts, AMissingDayFileIsReportedAndThePageStays) {
  TGlobal& g = *Global;
  g.MatchDayIndex = 1;
  g.LoadNextFixture();
  ASSERT_EQ(g.MatchDay, 2);
  game.write("DAT/1996/BILANZ_E.1", "Advertising,5000\r\n");
  uitest::TMessageCatcher boxes;
  TForm_Schreibtisch* d = OpenPage(TForm_Schreibtisch::pgWeek);
  ASSERT_NE(d, nullptr);
  uitest::Click(*d->BBz);
  EXPECT_EQ(d->TS->PageIndex(), TForm_Schreibtisch::pgWeek);
  EXPECT_EQ(ShownMatchDay, 1);
  ASSERT_EQ(boxes.Texts.size(), 1u);
  EXPECT_NE(boxes.Texts[0].find("BILANZ_A.1"), std::string::npos) << boxes.Texts[0];
  EXPECT_EQ(Lines(*d->MEa), "Advertising||Earnings|");
  EXPECT_EQ(d->MAa->Lines.Count(), 0);
}

TEST_F(Accounts, ArrowsStayWithinTheDaysWithAccounts) {
  // A calendar line of match day 0: no day before it, none after it.
  Global->MatchDay = 0;
  uitest::TMessageCatcher boxes;
  TForm_Schreibtisch* d = OpenPage(TForm_Schreibtisch::pgWeek);
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(ShownMatchDay, 0);
  uitest::Click(*d->BBz);
  uitest::Click(*d->BBv);
  EXPECT_EQ(ShownMatchDay, 0);
  EXPECT_TRUE(boxes.Texts.empty());
}

}  // namespace
