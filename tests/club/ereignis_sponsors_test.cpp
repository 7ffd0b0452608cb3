// The events screen's sponsor pages driven by clicks: the day's offers, the
// shirt sponsor and the advertising boards.
#include "ereignis_fixture.h"

namespace events_test {
namespace {

using ShirtPage = EventsTest;
using BoardPage = EventsTest;

TEST_F(ShirtPage, OpeningRenewsTheOffersOncePerMatchDay) {
  TGlobal& g = *Global;
  // The fixture stands on match day 10. A reset day of 9 therefore makes the opening renew both
  // counters and clear the refusals, and the day is then noted as 10.
  g.OffersResetDay = 9;
  g.ShirtOffersLeft = 0;
  g.BoardOffersLeft = 1;
  g.ShirtSponsors[2].DeclinedToday = 1;
  g.BoardSponsors[5].DeclinedToday = 1;
  TForm_Ereignis& f = Open();
  EXPECT_EQ(g.OffersResetDay, 10);
  EXPECT_EQ(g.ShirtOffersLeft, 3);
  EXPECT_EQ(g.BoardOffersLeft, 4);
  EXPECT_EQ(g.ShirtSponsors[2].DeclinedToday, 0);
  EXPECT_EQ(g.BoardSponsors[5].DeclinedToday, 0);
  EXPECT_EQ(f.TN_Ereignis->PageIndex(), 0);
  EXPECT_EQ(f.TN_Ereignis->PageCaption(0), "Shirt");
  EXPECT_EQ(f.TN_Ereignis->PageCaption(1), "Borders");
  EXPECT_EQ(f.TN_Ereignis->PageCaption(2), "Transfer");
  EXPECT_EQ(f.P_Trikot->Caption(), "Main Sponsor");
  EXPECT_EQ(f.BB_Tyes->Caption(), "Yeahh!!!");
  EXPECT_EQ(f.BB_Tno->Caption(), "Forget It!");
  EXPECT_TRUE(f.P_Trikot->Showing());

  // One refusal, then the screen again on the same day: the count goes on.
  uitest::Click(*f.P_Trikot);
  // Read before the refusal, because the next offer appears at once and overwrites the number.
  int first = EreignisModule.OfferedSponsor;
  uitest::Click(*f.BB_Tno);
  TForm_Ereignis& again = Reopen();
  // The second visit finds reset day 10 equal to the match day and renews nothing. The count is 3
  // - 1 = 2: the follow-up offer that was open on leaving is dropped without being counted.
  EXPECT_EQ(g.ShirtOffersLeft, 2);
  EXPECT_EQ(g.ShirtSponsors[first].DeclinedToday, 1);
  EXPECT_TRUE(again.P_Trikot->Showing());
}

TEST_F(ShirtPage, AnOfferSignedPaysOnceAndDressesTheShirt) {
  TGlobal& g = *Global;
  // Day 2: factor 10, and the reseed at the click gives the draws below:
  // sponsor 4 (Random(5) = 3), then Random(30) = 0 for 70 %.
  g.MatchDay = 2;
  TForm_Ereignis& f = Open();
  clock.Clock().Set(SeedFor({{5, 3}, {30, 0}}));
  uitest::Click(*f.P_Trikot);
  ASSERT_FALSE(f.P_Trikot->Showing());
  // The draw counts from 0 and sponsors from 1, so a 3 gives sponsor 4.
  EXPECT_EQ(EreignisModule.OfferedSponsor, 4);
  EXPECT_EQ(g.ShirtSponsors[4].Amount, 862105);
  EXPECT_EQ(EreignisModule.RankFactor, 10);
  // The X of the letter file is replaced by the amount with thousands separators, and the file's
  // last line break does not show up in the text.
  EXPECT_EQ(f.Memo_TrikotWerbung->Text(), "Shirt sponsor 4\r\npays 862,105\r\nfor the season.");

  int32_t cash = g.Cash;
  uitest::Click(*f.BB_Tyes);
  EXPECT_EQ(g.Cash, cash + 862105);
  EXPECT_EQ(g.CategoryTotals[CatAdvertising], 862105);
  ASSERT_EQ(Bilanzen->Earnings.Count(), 1);
  // The balance entry is the name, a comma and the plain number. Separators as in the letter would
  // add further commas to it.
  EXPECT_EQ(Bilanzen->Earnings[0], "Main Sponsor,862105");
  EXPECT_EQ(g.ShirtSponsors[4].Accepted, 1);
  EXPECT_EQ(g.ShirtOffersLeft, 3);  // signing uses no offer
  EXPECT_TRUE(f.P_Trikot->Showing());
  EXPECT_EQ(EreignisModule.ShirtOnShow, 4);
  EXPECT_NE(frame->SB_Info->Hint.find(plat::FormatNumber(g.Cash)), std::string::npos);

  // Signed for the season: every later request is refused, on later visits too.
  uitest::Click(*f.P_Trikot);
  // Three offers are still left at this point, so the refusal comes from the running contract and
  // not from the counter.
  EXPECT_EQ(f.P_Trikot->Caption(), "Sorry - next time!");
  EXPECT_TRUE(f.P_Trikot->Showing());
  // A new match day renews the offers, but it must not reopen the search while a shirt sponsor is
  // signed.
  g.MatchDay = 3;
  TForm_Ereignis& later = Reopen();
  EXPECT_EQ(EreignisModule.ShirtOnShow, 4);
  uitest::Click(*later.P_Trikot);
  EXPECT_EQ(later.P_Trikot->Caption(), "Sorry - next time!");
  EXPECT_EQ(g.Cash, cash + 862105);
}

TEST_F(ShirtPage, ThreeRefusalsEndTheDaysOffers) {
  TGlobal& g = *Global;
  TForm_Ereignis& f = Open();
  uitest::Click(*f.P_Trikot);
  std::vector<int> offered{EreignisModule.OfferedSponsor};
  uitest::Click(*f.BB_Tno);
  EXPECT_FALSE(f.P_Trikot->Showing());  // the next offer follows at once
  offered.push_back(EreignisModule.OfferedSponsor);
  uitest::Click(*f.BB_Tno);
  offered.push_back(EreignisModule.OfferedSponsor);
  // Each offer names a sponsor not refused today.
  EXPECT_NE(offered[0], offered[1]);
  EXPECT_NE(offered[2], offered[0]);
  EXPECT_NE(offered[2], offered[1]);
  // The third refusal takes the counter from 1 to 0, so the cover comes back instead of another
  // offer.
  uitest::Click(*f.BB_Tno);
  EXPECT_TRUE(f.P_Trikot->Showing());
  EXPECT_EQ(g.ShirtOffersLeft, 0);
  uitest::Click(*f.P_Trikot);
  EXPECT_EQ(f.P_Trikot->Caption(), "Sorry - next time!");
  EXPECT_EQ(g.Cash, 1000000);
  EXPECT_EQ(Bilanzen->Earnings.Count(), 0);
  for (int k : offered) EXPECT_EQ(g.ShirtSponsors[k].Accepted, 0);

  // The next match day brings three new offers.
  g.MatchDay = 11;
  // Day 11 differs from the noted reset day 10, so this visit renews the offers and the cover
  // shows its normal caption again.
  TForm_Ereignis& next = Reopen();
  EXPECT_EQ(next.P_Trikot->Caption(), "Main Sponsor");
  uitest::Click(*next.P_Trikot);
  EXPECT_FALSE(next.P_Trikot->Showing());
}

TEST_F(ShirtPage, TheLetterCountsTheSeasonsDaysLeft) {
  for (int k = 1; k <= kShirtSponsors; ++k)
    game.write("ADV/TRIKOT" + std::to_string(k) + ".TXT", "Y days for X.\r\n");
  Global->MatchDay = 12;
  TForm_Ereignis& f = Open();
  uitest::Click(*f.P_Trikot);
  const TSponsorOffer& s = Global->ShirtSponsors[EreignisModule.OfferedSponsor];
  // A shirt contract runs to the season's last match day, 38, so on day 12 the Y becomes 38 - 12 =
  // 26.
  EXPECT_EQ(f.Memo_TrikotWerbung->Text(), "26 days for " + plat::FormatNumber(s.Amount) + ".");
}

TEST_F(ShirtPage, TooLateInTheSeasonForAnOffer) {
  for (int day : {34, 35, 38}) {
    SCOPED_TRACE(day);
    Global->MatchDay = static_cast<int16_t>(day);
    TForm_Ereignis& f = Reopen();
    uitest::Click(*f.P_Trikot);
    // A cover still showing after the click means that no offer was made. Day 34 is the last with
    // one, for shirts and boards alike.
    EXPECT_EQ(f.P_Trikot->Showing(), day > 34);
    Tab(f, 1);
    uitest::Click(*f.P_BandenDeckblatt);
    EXPECT_EQ(f.P_BandenDeckblatt->Showing(), day > 34);
    if (day == 34) {
      // The shortest board contract lasts four match days, and 34 + 4 = 38 just fits into the
      // season. From day 35 on it would run past the end.
      EXPECT_EQ(Global->BoardSponsors[EreignisModule.OfferedSponsor].EndMatchDay, 38);
    }
  }
}

TEST_F(ShirtPage, ATurnOfThePageDropsTheOfferUncounted) {
  TGlobal& g = *Global;
  TForm_Ereignis& f = Open();
  uitest::Click(*f.P_Trikot);
  Tab(f, 1);
  uitest::Click(*f.P_BandenDeckblatt);
  EXPECT_FALSE(f.P_BandenDeckblatt->Showing());
  Tab(f, 0);
  // Turning the page puts the cover back over the open offer. Neither side's counter moves, so the
  // user may look at the other page without losing an offer.
  EXPECT_TRUE(f.P_Trikot->Showing());
  Tab(f, 1);
  EXPECT_EQ(f.TN_Ereignis->PageIndex(), 1);
  EXPECT_TRUE(f.P_BandenDeckblatt->Showing());
  EXPECT_EQ(g.ShirtOffersLeft, 3);
  EXPECT_EQ(g.BoardOffersLeft, 4);
  // The sum is 0 only if both flags are clear, so the dropped board offer counts neither as signed
  // nor as refused.
  for (const TSponsorOffer& s : g.BoardSponsors) EXPECT_EQ(s.Accepted + s.DeclinedToday, 0);
}

TEST_F(BoardPage, TwoSignedTwoRefusedUseTheDaysFourOffers) {
  TGlobal& g = *Global;
  TForm_Ereignis& f = Open();
  Tab(f, 1);
  EXPECT_EQ(f.BB_Byes->Caption(), "Yeahh!!!");
  EXPECT_EQ(f.P_BandenDeckblatt->Caption(), "Borders");
  // Sponsor 9 for 4 + 6 match days at 80 %; the club leads: factor 20.
  clock.Clock().Set(SeedFor({{11, 8}, {12, 6}, {30, 10}}));
  uitest::Click(*f.P_BandenDeckblatt);
  // The three draws in order: 8 below 11 gives sponsor 8 + 1 = 9, 6 below 12 gives 4 + 6 = 10
  // match days, and 10 below 30 gives 70 + 10 = 80 %. From day 10 the contract thus ends on day
  // 20.
  ASSERT_EQ(EreignisModule.OfferedSponsor, 9);
  EXPECT_EQ(g.BoardSponsors[9].EndMatchDay, 20);
  EXPECT_EQ(g.BoardSponsors[9].Amount, 153684);
  EXPECT_EQ(f.Memo_BandenWerbung->Text(), "Board sponsor 9\r\npays 153,684\r\nfor 10 match days.");
  uitest::Click(*f.BB_Byes);
  EXPECT_EQ(g.Cash, 1000000 + 153684);
  EXPECT_EQ(g.CategoryTotals[CatAdvertising], 153684);
  ASSERT_EQ(Bilanzen->Earnings.Count(), 1);
  EXPECT_EQ(Bilanzen->Earnings[0], "Borders,153684");
  // Signing a board contract uses up an offer, unlike signing a shirt. The day runs 4, 3, 2
  // through the two signatures and 1, 0 through the two refusals.
  EXPECT_EQ(g.BoardOffersLeft, 3);
  EXPECT_FALSE(f.P_BandenDeckblatt->Showing());  // the next offer at once
  int second = EreignisModule.OfferedSponsor;
  EXPECT_NE(second, 9);
  // The amount has to be kept now, since signing moves on to the next offer and changes
  // OfferedSponsor.
  int32_t amount = g.BoardSponsors[second].Amount;
  uitest::Click(*f.BB_Byes);
  int third = EreignisModule.OfferedSponsor;
  EXPECT_NE(third, 9);
  EXPECT_NE(third, second);
  uitest::Click(*f.BB_Bno);
  uitest::Click(*f.BB_Bno);
  EXPECT_TRUE(f.P_BandenDeckblatt->Showing());
  EXPECT_EQ(g.BoardOffersLeft, 0);
  EXPECT_EQ(g.Cash, 1000000 + 153684 + amount);
  EXPECT_EQ(RunningBoards(g), 2);
  uitest::Click(*f.P_BandenDeckblatt);
  EXPECT_EQ(f.P_BandenDeckblatt->Caption(), "Sorry - next time!");

  // The boards: the running sponsors in ascending order, with their time left.
  int low = std::min(9, second), high = std::max(9, second);
  // A board's Tag holds sponsor * 16 + board number. Sponsor 9 on board 1 gives 145; an empty
  // board keeps just its number, like the 3 below.
  EXPECT_EQ(f.BoardAt(1)->Tag, low * 16 + 1);
  EXPECT_EQ(f.BoardAt(2)->Tag, high * 16 + 2);
  EXPECT_EQ(f.BoardAt(3)->Tag, 3);
  EXPECT_FALSE(f.BoardAt(1)->Picture.IsEmpty());
  EXPECT_TRUE(f.BoardAt(3)->Picture.IsEmpty());
  // The second sponsor is drawn freely, so sponsor 9 may stand on either board. His time left is
  // 20 - 10 = 10.
  EXPECT_EQ(f.BoardAt(low == 9 ? 1 : 2)->Hint, "Contract for 10 more weeks");
  EXPECT_TRUE(f.BoardAt(3)->Hint.empty());
}

TEST_F(BoardPage, HintsBigAdvertAndExpiry) {
  TGlobal& g = *Global;
  // Contracts of sponsors 2, 5 and 7 ending on days 19, 20 and 22.
  const int ends[][2] = {{2, 20}, {5, 19}, {7, 22}};
  // Sponsor 2 runs to day 20, sponsor 5 to day 19 and sponsor 7 to day 22. They take boards 1 to 3
  // by sponsor number, not by end date.
  for (auto [s, end] : ends) {
    g.BoardSponsors[s].Accepted = 1;
    g.BoardSponsors[s].EndMatchDay = static_cast<int16_t>(end);
  }
  g.MatchDay = 19;
  TForm_Ereignis& f = Open();
  Tab(f, 1);
  EXPECT_EQ(f.BoardAt(1)->Hint, "Contract for 1 more week");
  // The time left is the end day minus the match day: 20 - 19 = 1, 19 - 19 = 0 and 22 - 19 = 3.
  // The plural is used only above 1, so 0 reads "week". A contract in its last day still holds its
  // board.
  EXPECT_EQ(f.BoardAt(2)->Hint, "Contract for 0 more week");
  EXPECT_EQ(f.BoardAt(3)->Hint, "Contract for 3 more weeks");

  // A board shows its sponsor's big advert; an empty one the plain board.
  TPicture banden5, banden0;
  ASSERT_TRUE(g.LoadPicture(banden5, "BANDEN5", 1));
  ASSERT_TRUE(g.LoadPicture(banden0, "BANDEN0", 1));
  auto shows = [&](TPicture& p) {
    // The width and two sample pixels are enough to tell the adverts apart without comparing whole
    // pictures.
    TBitmap& a = f.I_Bandenwerbung->Picture.Bitmap();
    TBitmap& b = p.Bitmap();
    return a.Width() == b.Width() && a.Pixel(40, 40) == b.Pixel(40, 40) &&
           a.Pixel(150, 20) == b.Pixel(150, 20);
  };
  uitest::Click(*f.BoardAt(2));
  EXPECT_TRUE(shows(banden5));
  uitest::Click(*f.BoardAt(6));
  EXPECT_TRUE(shows(banden0));

  // Full time of day 19 ends sponsor 5's contract, of day 20 sponsor 2's: the
  // others move up at the next visit.
  ExpireBoardContracts(g);
  // The day moves on only after the contracts have expired: expiry compares with the day just
  // played, so sponsor 5 goes with day 19 while sponsor 2 stays until the call on day 20.
  g.MatchDay = 20;
  TForm_Ereignis& next = Reopen();
  Tab(next, 1);
  // Boards are assigned afresh on each visit, so no board number may be kept across visits:
  // sponsor 7 moves from board 3 to board 2, with Tag 7 * 16 + 2 = 114.
  EXPECT_EQ(next.BoardAt(1)->Tag, 2 * 16 + 1);
  EXPECT_EQ(next.BoardAt(1)->Hint, "Contract for 0 more week");
  EXPECT_EQ(next.BoardAt(2)->Tag, 7 * 16 + 2);
  EXPECT_EQ(next.BoardAt(3)->Tag, 3);
  ExpireBoardContracts(g);
  EXPECT_EQ(RunningBoards(g), 1);
}

TEST_F(BoardPage, TheEighthContractFillsTheBoards) {
  TGlobal& g = *Global;
  for (int s = 1; s <= 7; ++s) {
    g.BoardSponsors[s].Accepted = 1;
    g.BoardSponsors[s].EndMatchDay = 30;
    g.BoardSponsors[s].Amount = 1000;
  }
  TForm_Ereignis& f = Open();
  Tab(f, 1);
  uitest::Click(*f.P_BandenDeckblatt);
  int k = EreignisModule.OfferedSponsor;
  EXPECT_GE(k, 8);  // never one already running
  uitest::Click(*f.BB_Byes);
  EXPECT_EQ(RunningBoards(g), 8);
  // With all eight boards taken the cover returns at once. Three offers remain, so the refusal
  // that follows is due to the full boards and not to the day's limit.
  EXPECT_TRUE(f.P_BandenDeckblatt->Showing());
  EXPECT_EQ(g.BoardOffersLeft, 3);
  EXPECT_EQ(f.BoardAt(8)->Tag, k * 16 + 8);
  uitest::Click(*f.P_BandenDeckblatt);
  EXPECT_EQ(f.P_BandenDeckblatt->Caption(), "Sorry - next time!");
  for (int s = 1; s <= 7; ++s) EXPECT_EQ(g.BoardSponsors[s].EndMatchDay, 30);
}

TEST_F(BoardPage, AMissingLetterIsReportedAndTheOfferStillStands) {
  TGlobal& g = *Global;
  for (int k = 1; k <= kBoardSponsors; ++k) DeleteFileSafe(g.AdvPath("BANDEN" + std::to_string(k) + ".TXT"));
  TForm_Ereignis& f = Open();
  Tab(f, 1);
  uitest::TMessageCatcher messages;
  // As the loop runs a handler: its error ends in a message box.
  Application.Guard([&] { uitest::Click(*f.P_BandenDeckblatt); });
  // The count is asserted first because the next line reads element 0.
  ASSERT_EQ(messages.Texts.size(), 1u);
  EXPECT_NE(messages.Texts[0].find("BANDEN"), std::string::npos);
  // The buttons work on the offer's amount.
  int k = EreignisModule.OfferedSponsor;
  int32_t amount = g.BoardSponsors[k].Amount;
  EXPECT_GT(amount, 0);
  // Signing brings up the next offer, whose letter is missing as well, so this click is guarded
  // too. Payment and contract must be booked before that error, as the two checks below demand.
  Application.Guard([&] { uitest::Click(*f.BB_Byes); });
  EXPECT_EQ(g.Cash, 1000000 + amount);
  EXPECT_EQ(g.BoardSponsors[k].Accepted, 1);
}

}  // namespace
}  // namespace events_test
