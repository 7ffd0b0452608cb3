#pragma once
// Player transfers of the events screen without the screen: who may be
// bought or sold, the fees and the transfers themselves.
#include <cstdint>
#include <string>
#include <vector>

#include "state/records.h"

class TGlobal;
class TBilanzen;

// Squad places per position T, V, M, S.
inline constexpr int kPositionQuota[4] = {3, 5, 5, 5};
inline constexpr int kTransfersPerDay = kMostTransfersPerDay;
inline constexpr int kListOpeningsPerDay = kMostListOpeningsPerDay;

// Whether a list may be opened today (openings and transfers left).
bool TransferListMayOpen(const TGlobal& g);
// Players to sell: in the squad, not in the line-up, career not ending.
// Players to buy: in no squad, their position not full. Both by position
// (T, V, M, S), then in player-list order.
std::vector<int> SellablePlayers(const TGlobal& g);
std::vector<int> BuyablePlayers(const TGlobal& g);
// The position word of a letter ("Goal", "Defence", "Midfield", "Attack").
std::string PositionText(char position);

// Contract match days left: ContractEnd - (38 x Season + MatchDay).
int ContractWeeksLeft(const TGlobal& g, int player);
// Half the value for each match day left of this season and of the extra
// seasons (0..2; others are taken as the nearest of them).
int32_t BuyFee(int32_t value, int extraSeasons, int matchDay);
// A fifth of the value for every match day the contract still runs.
int32_t SellFee(int32_t value, int weeksLeft);

// The fee a transfer of the player costs or earns now (the valuations have
// their side effects on the player's form, as the lists' have).
int32_t CurrentBuyFee(TGlobal& g, int player, int extraSeasons);
int32_t CurrentSellFee(TGlobal& g, int player);

// A purchase or sale whole or not at all. Refused (false, nothing changed)
// when two transfers were made today, the player cannot be bought or sold
// now, or a purchase would cost nothing.
bool BuyPlayer(TGlobal& g, TBilanzen& book, int player, int extraSeasons);
bool SellPlayer(TGlobal& g, TBilanzen& book, int player);

// A player's picture by position and class ("TORWART1" .. "STURM4").
std::string PlayerPictureName(const TGlobal& g, int player);
