/*
 * Takes sponsor contracts from the day's offers through choice, price and signing to their end,
 * all on records and counters held in TGlobal. A record's two flags, signed and declined today,
 * decide whether it can be picked, and the daily counters limit how often. For boards the pick
 * comes before the price, since it sets the end day from which the price is worked out. The amount
 * functions only return the price; it has to stand in the record before signing, which books the
 * record's own Amount.
 */
#include "state/sponsors.h"

#include <algorithm>
#include <vector>

#include "platform/core/random.h"
#include "platform/core/text.h"
#include "state/balance.h"
#include "state/global.h"

namespace {

bool Free(const TSponsorOffer& s) { return !s.Accepted && !s.DeclinedToday; }

// Offers need four match days left.
bool SeasonTooShort(const TGlobal& g) { return 38 - g.MatchDay < 4; }

// Records count from 1, so 0 is free to mean none. The empty list is caught before the last draw,
// which needs at least one entry.
template <class Records>
int Pick(const Records& records, int count) {
  int k = 0;
  for (int draw = 0; draw < 100; ++draw) {
    k = plat::Random(count) + 1;
    if (Free(records[k])) return k;
  }
  // Never a signed or declined sponsor, even when the draws miss.
  std::vector<int> free;
  for (int i = 1; i <= count; ++i)
    if (Free(records[i])) free.push_back(i);
  if (free.empty()) return 0;
  return free[static_cast<size_t>(plat::Random(static_cast<int>(free.size())))];
}

// The days count twice, in the product and again as a share of 38. On match day 3 a shirt offer
// has factor 10 and 35 days: 10 x 35 x 3500 + 40000 = 1265000, the lowest draw keeps 70 percent,
// 885500, and 35/38 of that is 815592.
int32_t Amount(const TGlobal& g, int days, int base, int& rankFactor) {
  UpdateRankFactor(g, rankFactor);
  int64_t a = plat::Wrap32(static_cast<int64_t>(rankFactor) * days * 3500 + base);
  a = plat::Wrap32(a * (70 + plat::Random(30)) / 100);
  return plat::Wrap32(a * days / 38);
}

}  // namespace

void ExpireBoardContracts(TGlobal& g) {
  for (int i = 1; i <= kBoardSponsors; ++i) {
    TSponsorOffer& s = g.BoardSponsors[i];
    // Tests the exact day, so it has to run before MatchDay moves on.
    if (s.Accepted && s.EndMatchDay == g.MatchDay) s = TSponsorOffer{};
  }
}

void RenewSponsorOffers(TGlobal& g) {
  // Keeps a second call on the same day from refilling offers already used.
  if (g.OffersResetDay == g.MatchDay) return;
  g.OffersResetDay = g.MatchDay;
  g.ShirtOffersLeft = 3;
  g.BoardOffersLeft = 4;
  for (TSponsorOffer& s : g.ShirtSponsors) s.DeclinedToday = 0;
  for (TSponsorOffer& s : g.BoardSponsors) s.DeclinedToday = 0;
}

void UpdateRankFactor(const TGlobal& g, int& rankFactor) {
  int d = g.MatchDay;
  if (d >= 1 && d <= 3)
    rankFactor = 10;
  else if (d >= 4 && d <= 38)
    rankFactor = 21 - g.TeamRankByName(g.ClubName.str());
}

int32_t ShirtSponsorAmount(const TGlobal& g, int& rankFactor) {
  return Amount(g, 38 - g.MatchDay, 40000, rankFactor);
}

int32_t BoardSponsorAmount(const TGlobal& g, int endMatchDay, int& rankFactor) {
  return Amount(g, endMatchDay - g.MatchDay, 30000, rankFactor);
}

int SignedShirtSponsor(const TGlobal& g) {
  for (int i = kShirtSponsors; i >= 1; --i)
    if (g.ShirtSponsors[i].Accepted) return i;
  return 0;
}

int RunningBoards(const TGlobal& g) {
  int n = 0;
  for (const TSponsorOffer& s : g.BoardSponsors) n += s.Accepted ? 1 : 0;
  return n;
}

bool ShirtOfferRefused(const TGlobal& g) {
  return SignedShirtSponsor(g) != 0 || SeasonTooShort(g) || g.ShirtOffersLeft <= 0;
}

bool BoardOfferRefused(const TGlobal& g) {
  return SeasonTooShort(g) || g.BoardOffersLeft <= 0 || RunningBoards(g) >= kBoardPositions;
}

int PickShirtSponsor(const TGlobal& g) { return Pick(g.ShirtSponsors, kShirtSponsors); }

int PickBoardSponsor(TGlobal& g) {
  int k = Pick(g.BoardSponsors, kBoardSponsors);
  if (k == 0) return 0;
  // Random(12) gives 0..11; on day 30 the largest draw would reach 45 and is held to 38.
  g.BoardSponsors[k].EndMatchDay = static_cast<int16_t>(std::min(38, g.MatchDay + 4 + plat::Random(12)));
  return k;
}

namespace {

bool Sign(TGlobal& g, TBilanzen& book, TSponsorOffer& s, int text) {
  if (s.Accepted) return false;
  // Booked before the flag is set, so an exception from Book leaves the record unsigned.
  Book(g, &book, CatAdvertising, LoadText(text), s.Amount, Flow::Income);
  s.Accepted = 1;
  return true;
}

}  // namespace

bool AcceptShirtSponsor(TGlobal& g, TBilanzen& book, int sponsor) {
  if (sponsor < 1 || sponsor > kShirtSponsors || SignedShirtSponsor(g)) return false;
  return Sign(g, book, g.ShirtSponsors[sponsor], 104);
}

bool AcceptBoardSponsor(TGlobal& g, TBilanzen& book, int sponsor) {
  if (sponsor < 1 || sponsor > kBoardSponsors || RunningBoards(g) >= kBoardPositions) return false;
  if (!Sign(g, book, g.BoardSponsors[sponsor], 108)) return false;
  g.BoardOffersLeft -= 1;
  return true;
}

void DeclineShirtSponsor(TGlobal& g, int sponsor) {
  if (sponsor >= 1 && sponsor <= kShirtSponsors) g.ShirtSponsors[sponsor].DeclinedToday = 1;
  // Counts even for a sponsor number out of range.
  g.ShirtOffersLeft -= 1;
}

void DeclineBoardSponsor(TGlobal& g, int sponsor) {
  if (sponsor >= 1 && sponsor <= kBoardSponsors) g.BoardSponsors[sponsor].DeclinedToday = 1;
  g.BoardOffersLeft -= 1;
}

std::string FillOfferLetter(std::string_view letter, int32_t amount, int days) {
  // The cut comes before the figures go in, so the finished letter can be a little longer than the
  // limit.
  std::string t(letter.substr(0, kLetterLength));
  size_t x = t.find('X');
  if (x != std::string::npos) t.replace(x, 1, plat::FormatNumber(amount));
  size_t y = t.find('Y');
  if (y != std::string::npos) t.replace(y, 1, plat::IntToStr(days));
  return t;
}

int ShirtOfferDays(const TGlobal& g) { return 38 - g.MatchDay; }

int BoardOfferDays(const TGlobal& g, int sponsor) {
  if (sponsor < 1 || sponsor > kBoardSponsors) return 0;
  return g.BoardSponsors[sponsor].EndMatchDay - g.MatchDay;
}

std::string BoardHint(int weeks) {
  return LoadText(105) + " " + plat::IntToStr(weeks) + " " + LoadText(106) + (weeks > 1 ? LoadText(107) : "");
}
