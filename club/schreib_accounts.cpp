// The desk's accounts: the season's totals per category and the booking
// lines of one match day.
#include <algorithm>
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

// The rows a memo shows.
int ShownRows(const TMemo& m) { return std::max(1, (m.ClientHeight() - 2) / std::max(1, m.Font().LineHeight())); }

// One side of a match day: labels and amounts row by row; a heading or a
// line whose amount is no whole number gets an empty amount row. Lines that
// would push the total out of sight are summed up in one row "...".
void WeekSide(const std::vector<std::string>& lines, TMemo* labels, TMemo* amounts, int totalText) {
  const int room = std::max(1, ShownRows(*labels) - 2);
  const int shown = static_cast<int>(lines.size()) > room ? room - 1 : static_cast<int>(lines.size());
  int32_t total = 0, rest = 0;
  for (int i = 0; i < static_cast<int>(lines.size()); ++i) {
    const std::string& line = lines[static_cast<size_t>(i)];
    int32_t amount = 0;
    const bool valued = BalanceAmount(line, amount);
    if (valued) total = plat::Wrap32(static_cast<int64_t>(total) + amount);
    if (i >= shown) {
      if (valued) rest = plat::Wrap32(static_cast<int64_t>(rest) + amount);
      continue;
    }
    labels->Lines.Add(IsBalanceHeading(line) ? line : BalanceLabel(line));
    amounts->Lines.Add(valued ? plat::FormatNumber(amount) : "");
  }
  if (shown < static_cast<int>(lines.size())) {
    labels->Lines.Add("...");
    amounts->Lines.Add(plat::FormatNumber(rest));
  }
  labels->Lines.Add("");
  labels->Lines.Add(LoadText(totalText));
  amounts->Lines.Add(std::string(11, '_'));
  amounts->Lines.Add(plat::FormatNumber(total));
}

}  // namespace

int ListsMatchDay() {
  const TGlobal& g = *Global;
  const int day = g.MatchDay;
  return g.EntryKind == 9 ? day : day + 1;
}

int LastAccountsDay() {
  const TGlobal& g = *Global;
  const int day = g.MatchDay;
  return g.EntryKind == 9 || day >= 38 ? day : day + 1;
}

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
  const bool today = ShownMatchDay == ListsMatchDay();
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
  if (ShownMatchDay >= LastAccountsDay()) return;
  ++ShownMatchDay;
  ShowWeekBalance();
}
