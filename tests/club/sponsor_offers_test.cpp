// The sponsor offers without the screen: letters, amounts, picks and the
// shipped letters.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "ereignis_fixture.h"
#include "platform/core/random.h"
#include "state/balance.h"
#include "state/global.h"
#include "state/sponsors.h"

namespace events_test {
namespace {

TEST(OfferLetters, PlaceholdersAsATable) {
  plat::SetThousandsSeparator(",");
  struct Row {
    const char* letter;
    const char* filled;
  } rows[] = {
      {"We pay X for Y days.", "We pay 1,234,567 for 12 days."},
      {"We pay X.", "We pay 1,234,567."},                   // X only
      {"Plain text.", "Plain text."},                       // neither
      {"X and X, Y and Y.", "1,234,567 and X, 12 and Y."},  // the first of each
      {"x and y stay.", "x and y stay."},                   // lower case stays
      {"Y before X.", "12 before 1,234,567."},
  };
  for (const Row& r : rows) EXPECT_EQ(FillOfferLetter(r.letter, 1234567, 12), r.filled) << r.letter;
  // A letter is cut to 255 characters before it is filled.
  std::string longer = std::string(254, 'a') + "bX";
  EXPECT_EQ(FillOfferLetter(longer, 5, 1), std::string(254, 'a') + "b");
}

TEST(OfferAmounts, AsATable) {
  TGlobal g;
  for (int i = 1; i <= 20; ++i) g.Teams[i].Name = "Team " + std::to_string(i);
  g.ClubName = "Team 1";
  struct Row {
    int day, percentDraw, end;  // end 0: a shirt offer
    int32_t amount;
    int factor;
  } rows[] = {
      {2, 0, 0, 862105, 10},  // 1,300,000 x 70 % x 36 / 38
      {10, 29, 0, 2000000 * 99 / 100 * 28 / 38, 20},
      {10, 10, 20, 153684, 20},  // 730,000 x 80 % x 10 / 38
      {34, 0, 38, (20 * 4 * 3500 + 30000) * 70 / 100 * 4 / 38, 20},
  };
  for (const Row& r : rows) {
    g.MatchDay = static_cast<int16_t>(r.day);
    int factor = 0;
    plat::SetRandSeed(SeedFor({{30, r.percentDraw}}));
    int32_t a = r.end ? BoardSponsorAmount(g, r.end, factor) : ShirtSponsorAmount(g, factor);
    EXPECT_EQ(a, r.amount) << r.day;
    EXPECT_EQ(factor, r.factor) << r.day;
  }
  // The table's last club: factor 1; outside the season the factor stays.
  g.ClubName = "Team 20";
  g.MatchDay = 4;
  int factor = 0;
  UpdateRankFactor(g, factor);
  EXPECT_EQ(factor, 1);
  for (int day : {0, 39}) {
    g.MatchDay = static_cast<int16_t>(day);
    factor = 7;
    UpdateRankFactor(g, factor);
    EXPECT_EQ(factor, 7);
  }
}

TEST(OfferRenewal, OncePerMatchDay) {
  TGlobal g;
  g.MatchDay = 12;
  g.OffersResetDay = 12;  // as a game saved after the day's renewal loads
  g.ShirtOffersLeft = 1;
  g.BoardOffersLeft = 0;
  g.BoardSponsors[3].DeclinedToday = 1;
  RenewSponsorOffers(g);
  EXPECT_EQ(g.ShirtOffersLeft, 1);
  EXPECT_EQ(g.BoardOffersLeft, 0);
  EXPECT_EQ(g.BoardSponsors[3].DeclinedToday, 1);
  g.OffersResetDay = -1;  // after a season reset
  RenewSponsorOffers(g);
  EXPECT_EQ(g.OffersResetDay, 12);
  EXPECT_EQ(g.ShirtOffersLeft, 3);
  EXPECT_EQ(g.BoardOffersLeft, 4);
  EXPECT_EQ(g.BoardSponsors[3].DeclinedToday, 0);
}

TEST(OfferPicks, NeverASignedOrDeclinedSponsor) {
  TGlobal g;
  g.MatchDay = 10;
  // Only board sponsor 6 is free, the others run or were declined today:
  // whatever the draws, it is offered, and no running contract changes.
  for (int k = 1; k <= kBoardSponsors; ++k) {
    if (k == 6) continue;
    g.BoardSponsors[k].Accepted = k % 2;
    g.BoardSponsors[k].DeclinedToday = 1 - k % 2;
    g.BoardSponsors[k].EndMatchDay = 25;
  }
  for (uint32_t seed = 0; seed < 2000; seed += 7) {
    plat::SetRandSeed(seed);
    ASSERT_EQ(PickBoardSponsor(g), 6);
    int end = g.BoardSponsors[6].EndMatchDay;
    ASSERT_TRUE(end >= 14 && end <= 25) << end;
  }
  for (int k = 1; k <= kBoardSponsors; ++k) {
    if (k == 6) continue;
    EXPECT_EQ(g.BoardSponsors[k].EndMatchDay, 25);
  }
  // None free: no offer at all.
  g.BoardSponsors[6].DeclinedToday = 1;
  EXPECT_EQ(PickBoardSponsor(g), 0);
  for (TSponsorOffer& s : g.ShirtSponsors) s.DeclinedToday = 1;
  EXPECT_EQ(PickShirtSponsor(g), 0);

  // A signed sponsor is never paid twice.
  TBilanzen book(g);
  g.BoardSponsors[1].Amount = 5000;
  int32_t cash = g.Cash;
  EXPECT_FALSE(AcceptBoardSponsor(g, book, 1));
  EXPECT_EQ(g.Cash, cash);
  EXPECT_EQ(book.Earnings.Count(), 0);
}

TEST(OfferLetters, ShippedLettersFitTheirPlaceholders) {
  auto read = [](const std::string& name) {
    std::ifstream in(std::string(ZAL_SOURCE_DIR) + "/data/ADV/" + name, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    std::string t = s.str();
    while (!t.empty() && (t.back() == '\n' || t.back() == '\r')) t.pop_back();
    return t;
  };
  // The first capital X (and Y) must be the placeholder itself, a word of its own.
  auto standsAlone = [](const std::string& t, char c) {
    size_t at = t.find(c);
    if (at == std::string::npos) return false;
    auto letter = [](char ch) { return std::isalnum(static_cast<unsigned char>(ch)) != 0; };
    return (at == 0 || !letter(t[at - 1])) && (at + 1 == t.size() || !letter(t[at + 1]));
  };
  for (int k = 1; k <= kShirtSponsors; ++k) {
    std::string t = read("TRIKOT" + std::to_string(k) + ".TXT");
    SCOPED_TRACE(k);
    EXPECT_LE(t.size(), 255u);
    EXPECT_TRUE(standsAlone(t, 'X'));
    EXPECT_EQ(t.find('Y'), std::string::npos);  // a shirt runs to the season's end
  }
  for (int k = 1; k <= kBoardSponsors; ++k) {
    std::string t = read("BANDEN" + std::to_string(k) + ".TXT");
    SCOPED_TRACE(k);
    EXPECT_LE(t.size(), 255u);
    EXPECT_TRUE(standsAlone(t, 'X'));
    EXPECT_TRUE(standsAlone(t, 'Y'));
  }
}

}  // namespace
}  // namespace events_test
