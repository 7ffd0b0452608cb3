// Ticket takings, weekly wages and the stadium's staff gates.
#include "state/bookings.h"

#include "platform/core/text.h"
#include "state/balance.h"
#include "state/global.h"

namespace {

// Books ticket income and weekly wages through Book, and clears staff hires that the stadium's
// rating no longer supports. Sums of wages are built in 64 bits and wrapped to 32 before they
// reach a costs line. The rating, computed afresh from the stadium levels, gates staff slots 2 and
// 3 through one table, while cheerleader groups 2 and 3 depend on a single level. Weekly costs
// read the Hired flags, so running the staff check before or after the booking decides whether a
// lost slot is still paid.
struct TSeatClass {
  int text;      // label in the string table
  int category;  // part of the ticket sales total
  int revenue;   // TicketRevenue entry
};

constexpr TSeatClass kSeatClasses[4] = {
    {34, CatFamilySection, 2},
    {33, CatPremierClass, 3},
    {32, CatExecutiveSeats, 4},
    {35, CatReducedSeats, 1},
};

// Minimum rating per kind (Fries, FanShop, Ticket) and slot 1..3.
constexpr int kSlotMinRating[3][3] = {{0, 16, 21}, {0, 16, 21}, {0, 21, 26}};

int32_t slotWages(const Arr<TStaffSlot, 1, 3>& slots) {
  int64_t sum = 0;
  for (const TStaffSlot& s : slots)
    if (s.Hired) sum += s.Wage;
  return plat::Wrap32(sum);
}

int32_t choiceWage(const TStaffChoice& c) { return c.Hired && c.Choice != 0 ? static_cast<int32_t>(c.Wage) : 0; }

// Pays amount out of cash into the total and writes the costs line.
void payLine(TGlobal& g, TBilanzen& book, int category, int text, int32_t amount) {
  Book(g, &book, category, LoadText(text), amount, Flow::Cost);
}

Arr<TStaffSlot, 1, 3>& slotsOf(TGlobal& g, StaffKind kind) {
  switch (kind) {
    case StaffKind::Fries: return g.FriesStaff;
    case StaffKind::FanShop: return g.FanShopStaff;
    case StaffKind::Ticket: break;
  }
  return g.TicketStaff;
}

}  // namespace

int StadiumRating(const TGlobal& g) {
  int sum = 0;
  for (uint8_t level : g.StadiumLevel) sum += level;
  // Multiplying before dividing keeps part of the fraction: a level sum of 7 gives 70 / 4 = 17,
  // enough for fries slot 2 at 16, while a sum of 6 gives 15 and is not.
  return sum * 10 / 4;
}

int StaffSlotMinRating(StaffKind kind, int slot) {
  if (slot < 1 || slot > 3) return 0;
  return kSlotMinRating[static_cast<int>(kind)][slot - 1];
}

int CheerleaderMinStands(int group) { return group == 2 ? 2 : group == 3 ? 3 : 0; }

void BookTicketIncome(TGlobal& g, TBilanzen& book, int32_t amount, int seatClass) {
  if (seatClass < 0 || seatClass > 3) return;
  const TSeatClass& c = kSeatClasses[seatClass];
  Book(g, &book, c.category, "   " + LoadText(c.text), amount, Flow::Income);
  // Replaces the entry instead of adding to it, so a second booking of the same class overwrites
  // the first amount here.
  g.TicketRevenue[c.revenue] = amount;
}

void BookWeeklyCosts(TGlobal& g, TBilanzen& book) {
  if (g.HomeAway == 1) {
    payLine(g, book, CatPersonnel, 40, slotWages(g.FriesStaff));
    payLine(g, book, CatPersonnel, 39, slotWages(g.TicketStaff));
    payLine(g, book, CatPersonnel, 38, slotWages(g.FanShopStaff));
    payLine(g, book, CatPersonnel, 37, choiceWage(g.Cheerleaders));
    payLine(g, book, CatPersonnel, 180, choiceWage(g.AssistantCoach));
  }
  int64_t wages = 0;
  // InSquad alone decides, so injured and banned players are paid too, at home or away.
  for (int i = 1; i <= 106; ++i)
    if (g.Players[i].InSquad) wages += g.PlayerStats[i].Value;
  payLine(g, book, CatTeamCosts, 36, plat::Wrap32(wages));
}

void CheckStaffByStadium(TGlobal& g) {
  int rating = StadiumRating(g);
  for (StaffKind kind : {StaffKind::Fries, StaffKind::FanShop, StaffKind::Ticket}) {
    Arr<TStaffSlot, 1, 3>& slots = slotsOf(g, kind);
    for (int slot = 2; slot <= 3; ++slot)
      if (rating < StaffSlotMinRating(kind, slot)) slots[slot].Hired = 0;
  }
  int group = g.Cheerleaders.Choice;
  // Group 3 at stands level 2 is dropped altogether, not moved down to group 2.
  if ((group == 2 || group == 3) && g.StadiumLevel[3] < CheerleaderMinStands(group)) {
    g.Cheerleaders.Choice = 0;
    g.Cheerleaders.Hired = 0;
  }
}
