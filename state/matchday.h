#pragma once
// The close of a match date: event, staff check, training week, results,
// home income, weekly costs, table order, bet, balance or cup file, coach
// mood and dismissal points.
#include "state/events.h"

class TGlobal;
class TBilanzen;

// Closes the day just played (MatchDay), league day or cup date alike. A file
// of the day that cannot be written is reported through hooks.ReportError; a
// balance list whose file failed keeps its lines for the next league day.
// False when a file failed.
bool FinishMatchDay(TGlobal& g, TBilanzen& book, const TFrameHooks& hooks = {});

// The crowd of a home match (AttendanceFactor, AttendanceBase, TicketPrice,
// Attendance, FoodCustomers) from the factors of the club's and the
// opponent's table positions (a, b): the random factor, the ticket staff's
// extra spectators, at most a full ground, and the customers the food-stand
// staff add. Without ticket staff nobody comes.
int AttendanceRankFactor(int clubRank);
int AttendanceOpponentFactor(int opponentRank);
int TicketStaffExtra(int wageSum);
int FriesStaffExtra(int wageSum);
void DrawCrowd(TGlobal& g, int a, int b);

// The parts of a home league day, in the order FinishMatchDay runs them; r and
// o are the club's and the opponent's table positions before the day's sort.
void BookMediaIncome(TGlobal& g, TBilanzen& book, int r, int o);
void BookFanShopSales(TGlobal& g, TBilanzen& book, int r);
void BookFoodSales(TGlobal& g, TBilanzen& book);
void BookVipLounge(TGlobal& g, TBilanzen& book);
void BookTickets(TGlobal& g, TBilanzen& book);
// The won bet's payout; nothing without a bet, a win or a quote.
void PayBet(TGlobal& g, TBilanzen& book);
// Dismissal points of a table position (17..20 add 1..4) and of debts beyond 2,000,000.
int DismissalPointsFor(int position, int32_t cash);
