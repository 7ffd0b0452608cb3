// Finishing a match day.
#include "state/matchday.h"

#include <algorithm>
#include <iostream>

#include "platform/core/error.h"
#include "platform/core/random.h"
#include "platform/core/text.h"
#include "platform/core/paths.h"
#include "state/balance.h"
#include "state/bookings.h"
#include "state/cup.h"
#include "state/global.h"
#include "state/league.h"

namespace {

// Sale draws on ten articles: a stocked article sells one at its price.
// Once nothing is left, the remaining draws only move the generator on.
// Returns the takings.
int64_t sell(Arr<TArticle, 1, 10>& articles, int32_t draws) {
  int64_t takings = 0;
  int64_t stock = 0;
  for (const TArticle& a : articles)
    if (a.Stock > 0) stock += a.Stock;
  for (int32_t n = 0; n < draws; ++n) {
    // Checked before each draw, so the sale that empties the shelves still counts: with 100 draws
    // and the last piece sold on the 40th, 60 are skipped.
    if (stock == 0) {
      plat::SkipRandom(static_cast<uint64_t>(draws - n));
      return takings;
    }
    // Drawing an article that is out of stock uses up the draw without a sale, so takings fall as
    // single articles run out. A negative number of draws sells nothing.
    TArticle& a = articles[plat::Random(10) + 1];
    if (a.Stock > 0) {
      --a.Stock;
      ++a.Sold;
      --stock;
      takings += a.Price;
    }
  }
  return takings;
}

void report(const TFrameHooks& hooks, const std::string& what) {
  if (hooks.ReportError) hooks.ReportError(what);
  else std::cerr << what << '\n';
}

bool saveList(const plat::TStringList& list, const std::string& path, const TFrameHooks& hooks) {
  // The exception ends here so that one unwritable list does not stop the rest of the day's close;
  // the false result tells the caller to keep the lines.
  try {
    list.SaveToFile(path);
    return true;
  } catch (const std::exception& e) {
    report(hooks, e.what());
    return false;
  }
}

}  // namespace

void BookMediaIncome(TGlobal& g, TBilanzen& book, int r, int o) {
  if (!g.StudioBuilt) return;
  int64_t media = 0;
  switch (g.Cheerleaders.Choice) {
    case 1:
      media += 10000;
      if (r < 4 || o < 4) media += 50000;
      break;
    case 2:
      media += 50000;
      // The leader earns more the higher the other team stands: with r 1 and o 5 this adds 340000
      // to the fixed 50000.
      if (r == 1) media += 390000 - 10000 * static_cast<int64_t>(o);
      if (o == 1) media += 390000 - 10000 * static_cast<int64_t>(r);
      break;
    case 3:
      media += 50000;
      // Both positions lower the sum: r 3 and o 8 give 50000 + 400000 - 110000 = 340000.
      if (r < 7 || o < 7) media += 400000 - 10000 * (static_cast<int64_t>(r) + o);
      break;
    default:
      break;
  }
  g.MediaEarnings = plat::Wrap32(media);
  Book(g, &book, CatMedia, LoadText(31), g.MediaEarnings, Flow::Income);
}

int AttendanceRankFactor(int r) {
  if (r >= 1 && r <= 6) return 5;
  if (r >= 7 && r <= 10) return 3;
  if (r >= 11 && r <= 15) return 2;
  if (r >= 16 && r <= 20) return 3;
  return 2;  // outside the division's table
}

int AttendanceOpponentFactor(int o) {
  if (o >= 1 && o <= 7) return 3;
  if (o >= 8 && o <= 13) return 2;
  if (o >= 14 && o <= 20) return 1;
  return 2;
}

// Staff slots earn 250, 750 and 1,500; the sum names the slots hired. More
// staff never bring fewer people: all three slots bring the most.
int TicketStaffExtra(int t) {
  // Each combination of slots has its own sum, for example 1750 is only 250 + 1500. The 250 slot
  // alone adds nobody, yet it still matters, because DrawCrowd tests the wage sum itself for zero.
  switch (t) {
    case 250: return 0;
    case 750: return 1500;
    case 1000: return 1800;
    case 1500: return 2500;
    case 1750: return 3500;
    case 2250: return 4500;
    case 2500: return 5500;
    default: return 0;
  }
}

int FriesStaffExtra(int w) {
  switch (w) {
    case 250: return 1000;
    case 750: return 2000;
    case 1000: return 3000;
    case 1500: return 4000;
    case 1750: return 5000;
    case 2250: return 6000;
    case 2500: return 7000;
    default: return 0;
  }
}

void DrawCrowd(TGlobal& g, int a, int b) {
  g.AttendanceFactor = static_cast<int16_t>(plat::Random(10));
  int r = g.AttendanceFactor;
  // Draws 0..3 add 2, 4..7 add 1, and 8 or 9 add nothing. With a 5, b 3 and a draw of 5, f is 10,
  // which makes the crowd exactly the base before the ticket staff's extra.
  int c = r <= 3 ? 2 : r <= 7 ? 1 : 0;
  int f = a + b + c + 1;
  int32_t base = 25000;
  if (g.StadiumOrdered[3] == 2) base += 1000;
  if (g.StadiumOrdered[3] == 3) base += 2500;
  g.AttendanceBase = base;
  int w = 0, t = 0;
  for (int k = 1; k <= 3; ++k) {
    if (g.FriesStaff[k].Hired) w += g.FriesStaff[k].Wage;
    if (g.TicketStaff[k].Hired) t += g.TicketStaff[k].Wage;
  }
  // Leaves before TicketPrice and AttendanceFlag are touched, so both keep their earlier values.
  if (t == 0) {
    g.Attendance = 0;
    g.FoodCustomers = 0;  // nobody came, nobody buys
    return;
  }
  // Holds additional spectators, not money: the staff's extra plus a draw of 0..998, added to the
  // crowd below.
  g.TicketPrice = static_cast<int16_t>(TicketStaffExtra(t) + plat::Random(999));
  int32_t att = f * base / 10 + g.TicketPrice;
  // Once set, the flag gives a full ground on later calls too, whatever the draw, since nothing in
  // this function clears it.
  if (att >= kFullGround || g.AttendanceFlag) {
    g.AttendanceFlag = 1;
    att = kFullGround;
  }
  g.Attendance = att;
  g.FoodCustomers = w == 0 ? 0 : att + FriesStaffExtra(w);
}

void BookFanShopSales(TGlobal& g, TBilanzen& book, int r) {
  int64_t w = 0;
  for (const TStaffSlot& s : g.FanShopStaff)
    if (s.Hired) w += s.Wage;
  int32_t wages = plat::Wrap32(w);
  if (wages == 0) return;
  int32_t f = r >= 1 && r <= 3 ? 10 : r >= 4 && r <= 7 ? 9 : r >= 8 && r <= 13 ? 8 : 6;
  // With 30000 spectators, f 10 and wages of 1000 this is (30000 - 8000) / 2 = 11000. A LastResult
  // of -1 then leaves 8800 and 0 leaves 9900.
  int32_t y = plat::Wrap32((plat::Wrap32(static_cast<int64_t>(g.Attendance) * f) / 10 -
                            plat::Wrap32(9000 - static_cast<int64_t>(wages))) / 2);
  if (g.LastResult == -1) y = plat::Wrap32(static_cast<int64_t>(y) * 8) / 10;
  else if (g.LastResult == 0) y = plat::Wrap32(static_cast<int64_t>(y) * 9) / 10;
  int64_t q = 0;
  for (int i = 1; i <= 106; ++i)
    if (g.Players[i].InSquad) q += g.Players[i].QualityClass;
  // The division by 100 comes first and drops the remainder: 11000 with a squad quality sum of 100
  // gives 110 * (50 + 80) = 14300 draws. A negative y ends as no sales.
  y = plat::Wrap32(static_cast<int64_t>(y / 100) * (plat::Wrap32(q) / 2 + 80));
  Book(g, &book, CatFanShop, LoadText(30), sell(g.FanArticles, y), Flow::Income);
}

void BookFoodSales(TGlobal& g, TBilanzen& book) {
  Book(g, &book, CatFood, LoadText(29), sell(g.FoodItems, g.FoodCustomers), Flow::Income);
}

void BookVipLounge(TGlobal& g, TBilanzen& book) {
  struct TLevel {
    int16_t guests;
    int32_t income, costs;
  };
  constexpr TLevel kLevels[3] = {{50, 30000, 20000}, {100, 70000, 30000}, {200, 160000, 40000}};
  const int level = g.VipLevel;
  int32_t income = 0;
  if (level >= 1 && level <= 3) {
    g.VipGuests = kLevels[level - 1].guests;
    income = kLevels[level - 1].income;
  }
  // VIP guests leave the crowd before BookTickets splits it, so they are not sold an ordinary seat
  // as well.
  g.Attendance -= g.VipGuests;
  Book(g, &book, CatVip, LoadText(28), income, Flow::Income);
  // The lounge's running costs.
  if (level >= 1 && level <= 3) Book(g, &book, CatBitsAndPieces, LoadText(28), kLevels[level - 1].costs, Flow::Cost);
}

void BookTickets(TGlobal& g, TBilanzen& book) {
  BookHeading(book, LoadText(27));
  // The first 2500 places go as reduced seats for a flat 12500, which is 5 each.
  g.Attendance -= 2500;
  BookTicketIncome(g, book, 12500, SeatReduced);

  const int rating = StadiumRating(g);
  g.Attendance -= g.SeasonTicketBuyers;
  if (g.Attendance <= 0) return;
  // The rating picks the class filled from half the crowd; the other two share
  // the rest by 1,000 draws. Classes in SpectatorsByClass order.
  constexpr int kPrice[3] = {10, 18, 25};
  constexpr int kSeat[3] = {SeatFamily, SeatPremier, SeatExecutive};
  int main, first, second;
  if (rating >= 10 && rating <= 17) main = 0, first = 1, second = 2;
  else if (rating >= 18 && rating <= 23) main = 1, first = 0, second = 2;
  else main = 2, first = 0, second = 1;

  int32_t a = g.Attendance / 2;
  int32_t count[3] = {};
  count[main] = a;
  // With 20000 left, the main class gets 10000 and a becomes 4500. The 1000 draws, say 480 and
  // 520, bring the others to 4980 and 5020, so the total is again 20000.
  a = a / 2 - 500;
  for (int n = 0; n < 1000; ++n) ++count[plat::Random(2) != 0 ? first : second];
  count[first] += a;
  count[second] += a;
  for (int c : {main, first, second}) {
    // A small crowd leaves a class empty, never below empty.
    count[c] = std::max<int32_t>(count[c], 0);
    g.SpectatorsByClass[c + 1] = plat::Wrap16(count[c]);
    if (count[c] > 0)
      BookTicketIncome(g, book, plat::Wrap32(static_cast<int64_t>(count[c]) * kPrice[c]), kSeat[c]);
  }
  // Attendance now holds one class's share, no longer the crowd, so whatever needs the crowd has
  // to run before this function.
  g.Attendance = a;
}

void PayBet(TGlobal& g, TBilanzen& book) {
  // The test of QuoteHome also guards the division below against zero.
  if (!g.BetPlaced || g.LastResult != 1 || g.QuoteHome <= 0) return;
  // The stake comes back on top of the winnings: 1000 at QuoteAway 3 and QuoteHome 2 pays 1500 +
  // 1000 = 2500.
  int32_t win = plat::Wrap32(
      plat::Wrap32(static_cast<int64_t>(g.Stake) * g.QuoteAway) / static_cast<int32_t>(g.QuoteHome) +
      static_cast<int64_t>(g.Stake));
  Book(g, &book, CatBetting, LoadText(63), win, Flow::Income);
}

int DismissalPointsFor(int position, int32_t cash) {
  // Position 18 gives 2 points, and with cash at -2500000 the result is 6. A team missing from the
  // table, position -1, gets none for its place.
  int points = position >= 17 && position <= 20 ? position - 16 : 0;
  if (cash < -2000000) points += 4;
  return points;
}

bool FinishMatchDay(TGlobal& g, TBilanzen& book, const TFrameHooks& hooks) {
  plat::TFolderRound round;
  bool written = true;
  RunEvent(g, book, 0, hooks);
  CheckStaffByStadium(g);
  g.FreeUnits = kWeekUnits;
  g.UnitsCondition = g.UnitsRecovery = g.UnitsTechnique = 0;
  g.EffectMotivation = 0;
  g.EffectTechnique = -4;
  g.EffectCondition = -4;
  // Cleared before the sales below, which count Sold upwards from zero for this day.
  for (TArticle& a : g.FanArticles) a.Sold = 0;
  for (TArticle& a : g.FoodItems) a.Sold = 0;

  const std::string day = std::to_string(static_cast<int>(g.MatchDay));
  if (g.Cup.CupDay == 0) {
    if (!g.WriteResultsFile(g.MatchDay)) {
      report(hooks, "cannot write " + g.YearPath("ERGEB." + day));
      written = false;
    }
    if (g.HomeAway == 1) {
      // A rank is the record's index, so both are read before OrderLeagueTable moves the records.
      const int r = g.TeamRankByName(g.ClubName.str());
      const int o = g.TeamRankByName(g.OpponentName.str());
      BookMediaIncome(g, book, r, o);
      plat::Randomize();
      // The fan shop needs the whole crowd, so it runs before the lounge and the tickets reduce
      // Attendance.
      BookFanShopSales(g, book, r);
      BookFoodSales(g, book);
      BookVipLounge(g, book);
      BookTickets(g, book);
    }
    BookWeeklyCosts(g, book);
    OrderLeagueTable(g);
    // Has to come before the lists are saved, so the payout is in the day's earnings, and before
    // the quotes are cleared further down.
    PayBet(g, book);
    if (saveList(book.Earnings, book.EarningsPath(day), hooks)) book.Earnings.Clear();
    else written = false;
    if (saveList(book.Costs, book.CostsPath(day), hooks)) book.Costs.Clear();
    else written = false;
  } else {
    // Only the low four bits of RoundCode go into the file name.
    const std::string path = CupFilePath(g, g.Cup.Kind, g.Cup.RoundCode & 15, ".SAV");
    if (!WriteCupFile(path, g.Cup)) {
      report(hooks, "cannot write " + path);
      written = false;
    }
  }

  g.QuoteHome = 0;
  g.QuoteAway = 0;
  g.BetPlaced = 0;
  // Looked up again because a league day has just re-sorted the table; mood and dismissal points
  // follow the new position.
  const int r = g.TeamRankByName(g.ClubName.str());
  g.CoachMood = static_cast<int16_t>(r == 1 ? 1 : r < 15 ? 2 : 3);
  g.DismissalPoints = static_cast<int16_t>(
      std::min<int>(INT16_MAX, g.DismissalPoints + DismissalPointsFor(r, g.Cash)));
  if (hooks.RefreshStatus) hooks.RefreshStatus();
  return written;
}
