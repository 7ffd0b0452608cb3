#pragma once
// Income and costs of a match day: ticket takings per seat class, the week's
// wages of players and staff, and the staff the stadium still allows.
#include <cstdint>

class TGlobal;
class TBilanzen;

// Seat classes as the match day passes them.
enum SeatClass : int {
  SeatFamily = 0,     // "Family Section", 10 a seat
  SeatPremier = 1,    // "Premier Class", 18
  SeatExecutive = 2,  // "Executive Seats", 25
  SeatReduced = 3,    // "Reduced Seats", 5
};

// (sum of the four StadiumLevel bytes) x 10 div 4: 10 at levels 1,1,1,1, 30 at 3,3,3,3.
int StadiumRating(const TGlobal& g);

// Staff kinds of the stadium, in the order the desk lists them.
enum class StaffKind { Fries, FanShop, Ticket };
// The lowest stadium rating at which slot 1..3 of that kind may stay hired
// (slot 1 always may); the desk's hiring gates use the same table.
int StaffSlotMinRating(StaffKind kind, int slot);
// The lowest stands level (StadiumLevel[3]) cheerleader group 1..3 needs.
int CheerleaderMinStands(int group);

// Books amount as income into the class's part of the ticket sales total and its
// TicketRevenue entry; an earnings line "   <label>,<amount>". A class outside
// 0..3 books nothing.
void BookTicketIncome(TGlobal& g, TBilanzen& book, int32_t amount, int seatClass);

// On a home day (HomeAway 1) the five staff lines (fries stand, ticket staff,
// fan shop, cheerleaders, assistant coach; written also for 0) into the
// personnel total; then the squad's wages as "Team Expenses," into the team
// costs. Cheerleaders and the assistant coach are paid only while hired with
// a choice set.
void BookWeeklyCosts(TGlobal& g, TBilanzen& book);

// Takes the Hired flag from the staff slots and cheerleader groups the stadium
// rating no longer allows; the wages stay in the slots.
void CheckStaffByStadium(TGlobal& g);
