// The desk's bets page (one bet per league match day on the club's win) and
// the memo of event messages.
#include <cctype>
#include <exception>

#include "club/quote.h"
#include "club/schreib.h"
#include "frame/haupt.h"
#include "platform/core/text.h"
#include "platform/ui/application.h"
#include "state/balance.h"
#include "state/cup.h"
#include "state/events.h"
#include "state/global.h"

namespace {

// Five digits keep the value summed up in CheckStake at 99999 or less, so its int32_t cannot
// overflow.
constexpr int kMaxStakeChars = 5;

// Why a stake is refused (the string table has no texts for these).
constexpr const char* kStakeNotANumber = "Please type your bet as a whole number above 0.";
constexpr const char* kStakeTooLong = "A bet has at most 5 digits.";

enum class TStakeCheck { Ok, NotANumber, TooLong };

// A stake is 1 to 5 decimal digits (blanks around are ignored) and above 0.
// It may exceed the cash: a club in debt can bet.
TStakeCheck CheckStake(const std::string& text, int32_t& stake) {
  std::string t = plat::Trim(text);
  if (static_cast<int>(t.size()) > kMaxStakeChars) return TStakeCheck::TooLong;
  if (t.empty()) return TStakeCheck::NotANumber;
  int32_t v = 0;
  for (char c : t) {
    if (!std::isdigit(static_cast<unsigned char>(c))) return TStakeCheck::NotANumber;
    v = v * 10 + (c - '0');
  }
  if (v <= 0) return TStakeCheck::NotANumber;
  stake = v;
  return TStakeCheck::Ok;
}

// Only the first line of a memo counts; an empty memo gives "", which CheckStake refuses as no
// number.
std::string FirstLine(const TMemo& m) { return m.Lines.Count() ? m.Lines[0] : ""; }

void RefreshFrameStatus() {
  if (Form_Haupt) Form_Haupt->RefreshStatus();
}

}  // namespace

bool TForm_Schreibtisch::EnterBets() {
  TGlobal& g = *Global;
  AdvanceCupIfFinished(g);
  // The page opens on a league date before match day 38 only. Both fields are read after the cup
  // has been advanced, so a change made there counts.
  if (g.EntryKind != 9 || g.MatchDay >= 38) return false;
  if (!QuoteValid(g)) {
    int16_t before = g.QuoteHome;
    g.QuoteHome = -1;
    bool made = false;
    try {
      made = UpdateBetQuote(g);
    } catch (const std::exception& e) {
      Application.ShowException(e);
    }
    // If no valid quote came out, the former home value returns, but a negative one becomes 0. A
    // -1 left standing would make TForm_Stadion::FormCreate open the magazine page.
    if (!made || !QuoteValid(g)) g.QuoteHome = before < 0 ? 0 : before;
  }
  MQ->Lines.Clear();
  MQ->Lines.Add(QuoteValid(g) ? plat::IntToStr(g.QuoteHome) + ":" + plat::IntToStr(g.QuoteAway) : "-");
  // Without a quote nothing can be bet.
  const bool open = QuoteValid(g) && !g.BetPlaced;
  // The enabled state of p4 also tells FocusStake and PlaceBet whether a bet can be made.
  p4->SetEnabled(open);
  SOK->SetVisible(open);
  MTO->Lines.Clear();
  MG->Lines.Clear();
  ShowBet();
  return true;
}

void TForm_Schreibtisch::FocusStake() {
  if (TS->PageIndex() == pgBets && p4->Enabled() && ME->CanFocus()) ME->SetFocus();
}

void TForm_Schreibtisch::ShowBet() {
  const TGlobal& g = *Global;
  if (!g.BetPlaced) return;
  MTO->Lines.Clear();
  MTO->Lines.Add(plat::IntToStr(g.Stake));
  MG->Lines.Clear();
  // The possible win is not stored with the bet but worked out again from the stake and the quote.
  MG->Lines.Add(plat::IntToStr(PossibleWin(g.Stake, g.QuoteHome, g.QuoteAway)));
  p4->SetEnabled(false);
  SOK->Hide();
}

void TForm_Schreibtisch::SOKClick(TObject*) { PlaceBet(); }

void TForm_Schreibtisch::MEKeyDown(TObject* sender, int& key, TShiftState) {
  if (key != VK_RETURN) return;
  // Enter places the bet and never breaks the line.
  key = 0;
  if (sender == ME) PlaceBet();
}

void TForm_Schreibtisch::RefuseStake() {
  ME->Lines.Clear();
  if (ME->CanFocus()) ME->SetFocus();
}

void TForm_Schreibtisch::PlaceBet() {
  TGlobal& g = *Global;
  if (busy_ || g.BetPlaced || !QuoteValid(g) || !p4->Enabled()) return;
  busy_ = true;
  int32_t stake = 0;
  switch (CheckStake(FirstLine(*ME), stake)) {
    case TStakeCheck::Ok: break;
    case TStakeCheck::NotANumber:
      RefuseStake();
      Application.MessageBox(kStakeNotANumber, Application.Title);
      busy_ = false;
      return;
    case TStakeCheck::TooLong:
      RefuseStake();
      Application.MessageBox(kStakeTooLong, Application.Title);
      busy_ = false;
      return;
  }
  Book(g, Bilanzen, CatBitsAndPieces, LoadText(67), stake, Flow::Cost);
  RefreshFrameStatus();
  g.Stake = stake;
  ME->Lines.Clear();
  g.BetPlaced = 1;
  ShowBet();
  PW->Invalidate();
  busy_ = false;
}

void TForm_Schreibtisch::EnterMemo() {
  try {
    LBE->Items.LoadFromFile(EventMemoPath(*Global));
    // The newest line at the end is selected; an empty list gives -1, no selection.
    LBE->SetItemIndex(LBE->Items.Count() - 1);
  } catch (const std::exception&) {
    // No memo yet: the list stays as it was.
  }
  // The flag is cleared even if no memo could be read, and before the refresh, so the frame is
  // redrawn with the new state.
  if (Form_Haupt) Form_Haupt->MailFlag = 0;
  RefreshFrameStatus();
}
