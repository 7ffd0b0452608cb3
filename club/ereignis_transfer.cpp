/*
 * Decides which players can change hands, prices them and carries out the transfer on the game
 * state. The same Sellable and Buyable tests build the lists and are repeated inside the transfer,
 * so a selection that has gone stale is refused. A transfer moves the squad flag, the position
 * count and the day's transfer counter together with the booking.
 */
#include "club/ereignis_transfer.h"

#include <algorithm>

#include "platform/core/text.h"
#include "state/balance.h"
#include "state/global.h"
#include "state/players.h"

namespace {

constexpr char kPositions[4] = {'T', 'V', 'M', 'S'};

bool Sellable(const TGlobal& g, int i) {
  return g.Players[i].InSquad && !g.Players[i].InLineup && !g.PlayerStats[i].CareerEnding;
}

bool PositionFull(const TGlobal& g, char position) {
  int k = PositionIndex(position);
  // PositionCount is indexed from 1, the quota from 0. An unknown letter counts as full, so such a
  // player is never buyable, and BuyPlayer can use the index without checking it.
  return k < 0 || g.PositionCount[k + 1] >= kPositionQuota[k];
}

bool Buyable(const TGlobal& g, int i) {
  return !g.Players[i].InSquad && !PositionFull(g, g.Players[i].Position);
}

template <class Test>
std::vector<int> ByPosition(const TGlobal& g, Test test) {
  std::vector<int> v;
  for (char p : kPositions)
    for (int i = 1; i <= kPoolPlayers; ++i)
      if (g.Players[i].Position == p && test(g, i)) v.push_back(i);
  return v;
}

int ClampSeasons(int extraSeasons) { return std::clamp(extraSeasons, 0, 2); }

}  // namespace

bool TransferListMayOpen(const TGlobal& g) {
  return g.TransferPanelsOpened < kListOpeningsPerDay && g.TransfersToday < kTransfersPerDay;
}

std::vector<int> SellablePlayers(const TGlobal& g) { return ByPosition(g, Sellable); }
std::vector<int> BuyablePlayers(const TGlobal& g) { return ByPosition(g, Buyable); }

std::string PositionText(char position) {
  int k = PositionIndex(position);
  return k < 0 ? std::string() : LoadText(97 + k);
}

int ContractWeeksLeft(const TGlobal& g, int player) {
  // In season 2 on match day 10 the clock stands at 86, so a contract ending at 152 has 66 left.
  return g.PlayerStats[player].ContractEnd - (38 * g.Season + g.MatchDay);
}

int32_t BuyFee(int32_t value, int extraSeasons, int matchDay) {
  // The value is halved in whole numbers first. A value of 1000 with one extra season on day 10
  // costs 500 * (76 - 10) = 33000.
  return plat::Wrap32(static_cast<int64_t>(value / 2) * (38 * (ClampSeasons(extraSeasons) + 1) - matchDay));
}

int32_t SellFee(int32_t value, int weeksLeft) {
  // The product is wrapped to 32 bits before the division, so the two steps cannot be merged into
  // a division by 5 without changing large results. 1000 over 10 weeks gives 40000 / 20 = 2000.
  return plat::Wrap32(plat::Wrap32(static_cast<int64_t>(weeksLeft) * value * 4) / 20);
}

int32_t CurrentBuyFee(TGlobal& g, int player, int extraSeasons) {
  int32_t value = g.PlayerValue(g.Players[player].Name.str(), true);
  return BuyFee(value, extraSeasons, g.MatchDay);
}

int32_t CurrentSellFee(TGlobal& g, int player) {
  int32_t value = g.PlayerValue(g.Players[player].Name.str(), false);
  return SellFee(value, ContractWeeksLeft(g, player));
}

bool BuyPlayer(TGlobal& g, TBilanzen& book, int player, int extraSeasons) {
  if (g.TransfersToday >= kTransfersPerDay) return false;
  if (player < 1 || player > kPoolPlayers || !Buyable(g, player)) return false;
  int years = ClampSeasons(extraSeasons);
  if (38 * (years + 1) - g.MatchDay <= 0) return false;  // no day left to pay for
  int32_t fee = CurrentBuyFee(g, player, years);
  if (fee <= 0) return false;
  // Everything first, then the changes, so that nothing is half done.
  int32_t value = g.PlayerValue(g.Players[player].Name.str(), false);
  // Counted on the same scale as ContractWeeksLeft: one extra season bought in season 2 ends at 76
  // + 76 = 152, which on day 10 leaves the 66 days BuyFee charged for.
  int16_t contractEnd = plat::Wrap16(38 * (years + 1) + 38 * static_cast<int>(g.Season));
  Book(g, &book, CatPlayerPurchase, LoadText(101), fee, Flow::Cost);
  int k = PositionIndex(g.Players[player].Position);
  g.PositionCount[k + 1] += 1;
  g.PlayerStats[player].Value = value;
  g.Players[player].InSquad = 1;
  g.PlayerStats[player].ContractEnd = contractEnd;
  g.TransfersToday += 1;
  return true;
}

bool SellPlayer(TGlobal& g, TBilanzen& book, int player) {
  if (g.TransfersToday >= kTransfersPerDay) return false;
  if (player < 1 || player > kPoolPlayers || !Sellable(g, player)) return false;
  int32_t fee = CurrentSellFee(g, player);
  Book(g, &book, CatTransferIncome, LoadText(101), fee, Flow::Income);
  int k = PositionIndex(g.Players[player].Position);
  g.Players[player].InSquad = 0;
  g.TransfersToday += 1;
  if (k >= 0) g.PositionCount[k + 1] -= 1;
  return true;
}

std::string PlayerPictureName(const TGlobal& g, int player) {
  static const char* const kStems[4] = {"TORWART", "VERTEI", "MITTELF", "STURM"};
  const TPlayerInfo& p = g.Players[player];
  int k = PositionIndex(p.Position);
  if (k < 0) return "SPIELER0";
  int c = p.QualityClass;
  // A PictureVariant of 1 overrides the class and gives 4. Otherwise classes up to 3 give 1, 4 and
  // 5 give 2, and higher ones 3.
  int variant = p.PictureVariant == 1 ? 4 : c <= 3 ? 1 : c <= 5 ? 2 : 3;
  return kStems[k] + plat::IntToStr(variant);
}
