// The desk's accounts: the season's totals per category and the booking
// lines of one match day.
#include <exception>
#include <vector>

#include "club/schreib.h"
#include "platform/core/files.h"
#include "platform/core/text.h"
#include "platform/ui/application.h"
#include "state/balance.h"
#include "state/global.h"

namespace {

constexpr char kEarningLetters[] = "FGVZfWMDTE";
constexpr char kCostLetters[] = "mpsngaS";

void SplitHeader(THeader* h) {
  for (int i = 0; i < 2; ++i) h->SetSectionWidth(i, h->Width() / 2);
}

void SeasonSide(const char* letters, TMemo* labels, TMemo* amounts, int totalText) {
  int32_t sum = 0;
  for (const char* l = letters; *l; ++l) {
    std::string label;
    int32_t total = Bilanzen->BalanceCategory(*l, label, 255);
    sum = plat::Wrap32(static_cast<int64_t>(sum) + total);
    labels->Lines.Add(label);
    amounts->Lines.Add(plat::FormatNumber(total));
  }
  labels->Lines.Add("");
  labels->Lines.Add(LoadText(totalText));
  amounts->Lines.Add(std::string(14, '_'));
  amounts->Lines.Add(plat::FormatNumber(sum));
}

// One side of a match day: labels and amounts row by row; a heading or a
// line whose amount is no whole number gets an empty amount row.
void WeekSide(const std::vector<std::string>& lines, TMemo* labels, TMemo* amounts, int totalText) {
  int32_t total = 0;
  for (const std::string& line : lines) {
    if (IsBalanceHeading(line)) {
      labels->Lines.Add(line);
      amounts->Lines.Add("");
      continue;
    }
    labels->Lines.Add(BalanceLabel(line));
    int32_t amount = 0;
    if (BalanceAmount(line, amount)) {
      total = plat::Wrap32(static_cast<int64_t>(total) + amount);
      amounts->Lines.Add(plat::FormatNumber(amount));
    } else {
      amounts->Lines.Add("");
    }
  }
  labels->Lines.Add("");
  labels->Lines.Add(LoadText(totalText));
  amounts->Lines.Add(std::string(11, '_'));
  amounts->Lines.Add(plat::FormatNumber(total));
}

}  // namespace

void TForm_Schreibtisch::ShowSeasonBalance() {
  SplitHeader(H_B);
  for (TMemo* m : {ME1, ME2, MA1, MA2}) m->Lines.Clear();
  SeasonSide(kEarningLetters, ME1, ME2, 132);
  SeasonSide(kCostLetters, MA1, MA2, 133);
}

void TForm_Schreibtisch::ShowWeekBalance() {
  SplitHeader(HS);
  for (TMemo* m : {MEa, MEb, MAa, MAb}) m->Lines.Clear();
  L_Day->SetCaption(LoadText(20) + " " + plat::IntToStr(ShownMatchDay));
  const bool today = ShownMatchDay == Global->MatchDay;
  const std::string day = plat::IntToStr(ShownMatchDay);
  try {
    WeekSide(today ? Bilanzen->Earnings.Lines : plat::ReadLines(Bilanzen->EarningsPath(day)), MEa, MEb, 130);
    WeekSide(today ? Bilanzen->Costs.Lines : plat::ReadLines(Bilanzen->CostsPath(day)), MAa, MAb, 131);
  } catch (const std::exception& e) {
    // A day whose accounts cannot be read: the message tells why, the page
    // shows what was read.
    Application.ShowException(e);
  }
}

void TForm_Schreibtisch::BBzClick(TObject*) {
  if (ShownMatchDay <= 1) return;
  --ShownMatchDay;
  ShowWeekBalance();
}

void TForm_Schreibtisch::BBvClick(TObject*) {
  if (ShownMatchDay >= Global->MatchDay) return;
  ++ShownMatchDay;
  ShowWeekBalance();
}
