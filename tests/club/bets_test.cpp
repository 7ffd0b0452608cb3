// The desk's bets page: the day's quote, placing a bet by the keyboard or
// the OK button, refused stakes, and the locked page after a bet.
#include "desk_fixture.h"

#include "club/quote.h"
#include "platform/core/random.h"
#include "state/balance.h"

namespace {

// Drives the desk's bets page by clicks and keys and checks both the page and the game state in
// Global. The tests set the quote, cash or club first and open the page afterwards, because
// entering the page is what draws, restores or withholds a quote. An accepted stake goes from the
// typed text into the cash, the cost accounts and the stored bet, and from there back into the
// page's fields.
class Bets : public DeskTest {
 protected:
  TForm_Schreibtisch* OpenBets() {
    TForm_Schreibtisch* d = OpenDesk();
    if (d) ClickTab(*d->TS, TForm_Schreibtisch::pgBets);
    return d;
  }
  // A quote made earlier today.
  void Quote(int home, int away) {
    Global->QuoteHome = static_cast<int16_t>(home);
    Global->QuoteAway = static_cast<int16_t>(away);
    // The quote counts as today's through this day, so a page opened afterwards shows these
    // numbers and draws none of its own.
    Global->PredictionDay = Global->MatchDay;
  }
  void TypeStake(TForm_Schreibtisch& d, const std::string& text) {
    uitest::Click(*d.ME);
    uitest::Type(text);
  }
};

TEST_F(Bets, EntryMakesTheDaysQuoteOnce) {
  TGlobal& g = *Global;
  // -1 is no match day, so the entry cannot take an earlier quote for today's.
  g.PredictionDay = -1;
  TForm_Schreibtisch* d = OpenBets();
  ASSERT_NE(d, nullptr);
  ASSERT_EQ(d->TS->PageIndex(), TForm_Schreibtisch::pgBets);
  EXPECT_EQ(g.PredictionDay, 1);
  EXPECT_EQ(g.QuoteHome, 20);
  EXPECT_EQ(d->MQ->Lines.Lines(),
            std::vector<std::string>{"20:" + plat::IntToStr(g.QuoteAway)});
  EXPECT_TRUE(d->SOK->Visible());
  EXPECT_TRUE(d->p4->Enabled());
  EXPECT_TRUE(d->ME->Focused());

  // Entering again neither draws again nor repeats the line.
  const int16_t away = g.QuoteAway;
  // A random draw moves the seed, so an equal seed after the second entry shows that nothing was
  // drawn, even if a new quote happened to come out the same.
  const uint32_t seed = plat::RandSeed();
  ClickTab(*d->TS, TForm_Schreibtisch::pgDesk);
  ClickTab(*d->TS, TForm_Schreibtisch::pgBets);
  EXPECT_EQ(plat::RandSeed(), seed);
  EXPECT_EQ(g.QuoteAway, away);
  EXPECT_EQ(d->MQ->Lines.Count(), 1);
}

TEST_F(Bets, EnterPlacesTheBetAndLocksThePage) {
  TGlobal& g = *Global;
  Quote(20, 26);
  g.Cash = 50000;
  // Starting at 300 tells adding from overwriting: 300 + 1000 gives 1300.
  g.CategoryTotals[CatBitsAndPieces] = 300;
  TForm_Schreibtisch* d = OpenBets();
  ASSERT_NE(d, nullptr);
  TypeStake(*d, "1000");
  uitest::Key(VK_RETURN);
  EXPECT_EQ(g.Cash, 49000);
  EXPECT_EQ(g.CategoryTotals[CatBitsAndPieces], 1300);
  EXPECT_EQ(Bilanzen->Costs.Lines.back(), "Bits and Pieces,1000");
  EXPECT_EQ(g.Stake, 1000);
  EXPECT_EQ(g.BetPlaced, 1);
  EXPECT_EQ(d->ME->Lines.Count(), 0);
  EXPECT_EQ(d->MTO->Lines[0], "1000");
  // Stake plus winnings at 20:26: 1000 + 1000 * 26 / 20 = 2300.
  EXPECT_EQ(d->MG->Lines[0], "2300");
  EXPECT_FALSE(d->p4->Enabled());
  EXPECT_FALSE(d->SOK->Visible());
  EXPECT_NE(frame->StatusText().find("49,000"), std::string::npos) << frame->StatusText();

  // Nothing more can be bet today, also in a new desk.
  uitest::Click(*d->ME);
  uitest::Type("5");
  uitest::Key(VK_RETURN);
  EXPECT_EQ(g.Cash, 49000);
  // The new desk has no typed text to go by, so stake and payout must come from the stored bet and
  // quote.
  d = OpenBets();
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(d->MTO->Lines[0], "1000");
  EXPECT_EQ(d->MG->Lines[0], "2300");
  EXPECT_FALSE(d->p4->Enabled());
  EXPECT_FALSE(d->SOK->Visible());
}

TEST_F(Bets, OkButtonPlacesTheBet) {
  TGlobal& g = *Global;
  Quote(20, 17);
  TForm_Schreibtisch* d = OpenBets();
  ASSERT_NE(d, nullptr);
  TypeStake(*d, "99");
  uitest::Click(*d->SOK);
  EXPECT_EQ(g.Stake, 99);
  EXPECT_EQ(d->MG->Lines[0], "183");  // 99 + 1683 div 20
}

TEST_F(Bets, RefusedStakesTellWhyAndChangeNothing) {
  TGlobal& g = *Global;
  Quote(20, 26);
  g.Cash = 5000;
  struct Case {
    const char* text;
    const char* message;
  };
  const Case cases[] = {
      {"", "Please type your bet as a whole number above 0."},
      {"abc", "Please type your bet as a whole number above 0."},
      {"-9999", "Please type your bet as a whole number above 0."},
      {"0", "Please type your bet as a whole number above 0."},
      {"$FFF", "Please type your bet as a whole number above 0."},
      {"1 2", "Please type your bet as a whole number above 0."},
      {"123456", "A bet has at most 5 digits."},
  };
  TForm_Schreibtisch* d = OpenBets();
  ASSERT_NE(d, nullptr);
  for (const Case& c : cases) {
    for (bool byKey : {true, false}) {
      SCOPED_TRACE(std::string(c.text) + (byKey ? " by Enter" : " by OK"));
      uitest::TMessageCatcher boxes;
      TypeStake(*d, c.text);
      if (byKey) uitest::Key(VK_RETURN);
      else uitest::Click(*d->SOK);
      EXPECT_EQ(boxes.Texts, std::vector<std::string>{c.message});
      EXPECT_EQ(g.Cash, 5000);
      EXPECT_EQ(g.BetPlaced, 0);
      EXPECT_EQ(g.CategoryTotals[CatBitsAndPieces], 0);
      EXPECT_TRUE(Bilanzen->Costs.Lines.empty());
      EXPECT_EQ(d->ME->Lines.Count(), 0);
      EXPECT_TRUE(d->ME->Focused());
    }
  }
  // Blanks around the digits do not matter.
  TypeStake(*d, " 5000 ");
  uitest::Click(*d->SOK);
  EXPECT_EQ(g.Cash, 0);
  EXPECT_EQ(g.Stake, 5000);
}

// A club in debt, or one betting more than its cash, may bet: the stake is
// booked and the cash goes below zero.
TEST_F(Bets, AStakeAboveTheCashIsPlaced) {
  TGlobal& g = *Global;
  Quote(20, 26);
  const int32_t cases[][2] = {{5000, 5001}, {-250000, 99999}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c[0]);
    g.Cash = c[0];
    g.BetPlaced = 0;
    g.CategoryTotals[CatBitsAndPieces] = 0;
    Bilanzen->Costs.Lines.clear();
    TForm_Schreibtisch* d = OpenBets();
    ASSERT_NE(d, nullptr);
    uitest::TMessageCatcher boxes;
    TypeStake(*d, std::to_string(c[1]));
    uitest::Click(*d->SOK);
    EXPECT_TRUE(boxes.Texts.empty());
    EXPECT_EQ(g.BetPlaced, 1);
    EXPECT_EQ(g.Stake, c[1]);
    EXPECT_EQ(g.Cash, c[0] - c[1]);
    EXPECT_EQ(Bilanzen->Costs.Lines.back(), "Bits and Pieces," + std::to_string(c[1]));
  }
}

TEST_F(Bets, NoBetWithoutAQuote) {
  TGlobal& g = *Global;
  // No pairing of today names the club.
  g.ClubName = "Nobody FC";
  g.PredictionDay = -1;
  TForm_Schreibtisch* d = OpenBets();
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(d->TS->PageIndex(), TForm_Schreibtisch::pgBets);
  EXPECT_EQ(g.QuoteHome, 0);
  EXPECT_EQ(d->MQ->Lines[0], "-");
  EXPECT_FALSE(d->SOK->Visible());
  EXPECT_FALSE(d->p4->Enabled());
  TypeStake(*d, "100");
  uitest::Key(VK_RETURN);
  EXPECT_EQ(g.BetPlaced, 0);
}

TEST_F(Bets, ALeftOverRequestGetsTheStoredQuoteBack) {
  TGlobal& g = *Global;
  // Today's prediction is made, but only the stadium request is left of the
  // quote: it comes back from the prediction, without new draws.
  g.PredictionDay = g.MatchDay;
  g.PredictedResult = "2 : 1";
  // The prediction day set above keeps the entry from predicting again, so -1 and 0 have to be
  // replaced from the stored result 2 : 1, giving 20:19.
  g.QuoteHome = -1;
  g.QuoteAway = 0;
  const uint32_t seed = plat::RandSeed();
  TForm_Schreibtisch* d = OpenBets();
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(d->MQ->Lines[0], "20:19");
  EXPECT_EQ(plat::RandSeed(), seed);
}

}  // namespace
