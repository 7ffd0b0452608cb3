// The one entry into play: a new season, a loaded game, or the end.
#include <exception>
#include <string>
#include <vector>

#include "frame/haupt.h"
#include "platform/core/error.h"
#include "platform/core/files.h"
#include "platform/core/random.h"
#include "platform/core/text.h"
#include "platform/ui/application.h"
#include "state/balance.h"
#include "state/cup.h"
#include "state/events.h"
#include "state/global.h"

namespace {

// Season tickets: (Random(20) + 80) x 30 buyers, each in a class 1..3 at
// 250, 450 or 650. Returns the money taken.
long long SellSeasonTickets(TGlobal& g) {
  static constexpr int kPrice[4] = {0, 250, 450, 650};
  for (int c = 1; c <= 3; ++c) g.SeasonTickets[c] = 0;
  g.SeasonTicketBuyers = (plat::Random(20) + 80) * 30;
  long long takings = 0;
  for (int i = 0; i < g.SeasonTicketBuyers; ++i) {
    int c = plat::Random(3) + 1;
    takings += kPrice[c];
    g.SeasonTickets[c] = g.SeasonTickets[c] + 1;
  }
  return takings;
}

}  // namespace

void TForm_Haupt::StartSeason(uint8_t mode) {
  TGlobal& g = *Global;
  g.YearDir = plat::IntToStr(1996 + g.Season);

  if (mode == 0) {
    exitConfirmed_ = true;
    Close();
    CoverMessage.clear();
    return;
  }

  if (mode == 1) {
    // At a season change (not a new game, which starts in season 0) mail still
    // waiting stays readable: its entry opens the new season's memo.
    std::vector<std::string> waiting;
    if (MailFlag && g.Season > 0) {
      try {
        waiting = LastMemoEntry(plat::ReadLines(g.DatPath(plat::IntToStr(1995 + g.Season) + "\\EVENTS.DAT")));
      } catch (const std::exception&) {
        // An old memo that cannot be read carries nothing over.
      }
    }
    plat::CreateFolder(g.RootDir + g.DatDir + g.YearDir);  // an existing folder is reused
    g.YearDir += "\\";
    for (int n = 1; n <= 38; ++n) DeleteFileSafe(g.YearPath("ERGEB." + plat::IntToStr(n)));
    Bilanzen->ResetBalanceBook();
    DeleteCupFiles(g);
    g.LoadNextFixture();
    g.PredictionDay = -1;
    SB_Neustart->SetCaption(LoadText(19));
    SB_Neustart->SetEnabled(false);
    P_Buttons->Show();
    g.DismissalPoints = 0;
    SB_SchreibtischClick(SB_Schreibtisch);
    RefreshStatus();

    Book(g, Bilanzen, CatSeasonTickets, LoadText(42), SellSeasonTickets(g), Flow::Income);
    g.CategoryTotals[CatAdvertising] = g.Cash - g.CategoryTotals[CatSeasonTickets];
    Bilanzen->Earnings.Add(LoadText(58) + "," + plat::IntToStr(g.CategoryTotals[CatAdvertising]));

    for (int k = 1; k <= 4; ++k) g.StadiumWeeksLeft[k] = 0;
    try {
      plat::WriteLines(g.YearPath("EVENTS.DAT"), waiting);
    } catch (const std::exception&) {
      // A memo that cannot be written is no reason to stop.
      waiting.clear();
    }
    const uint8_t mail = waiting.empty() ? 0 : 1;
    if (MailFlag != mail) {
      MailFlag = mail;
      RefreshStatus();  // the caption's mail notice follows the flag
    }
    g.Cup.IsFinal = 0;
    try {
      Bilanzen->SaveLists(plat::IntToStr(g.MatchDay));
    } catch (const std::exception& e) {
      // Reported once; the season still starts whole.
      Application.ShowException(e);
    }
    g.PracticeMatchAllowed = 1;
    RunEvent(g, *Bilanzen, g.InitEvent, EngineHooks());
    SeasonOutcomeShown = 0;
    CoverMessage.clear();
    return;
  }

  if (mode == 2) {
    // Settings live in the INI, not in the saved game.
    g.ReadIniSettings();
    g.YearDir += "\\";
    g.LoadNextFixture();
    if (static_cast<int>(g.MatchDayIndex) < g.MatchDayList.Count() - 1) SB_Neustart->SetEnabled(false);
    P_Buttons->Show();
    CurrentScreen = scAuswahl;
    try {
      Bilanzen->Earnings.LoadFromFile(Bilanzen->EarningsPath("SAV"));
      Bilanzen->Costs.LoadFromFile(Bilanzen->CostsPath("SAV"));
      plat::TStringList memo;
      memo.LoadFromFile(g.YearPath("EVENTS.SAV"));
      memo.SaveToFile(g.YearPath("EVENTS.DAT"));
    } catch (const std::exception&) {
      // A missing copy ends the restore quietly.
    }
    RunEvent(g, *Bilanzen, 16, EngineHooks());
    SB_SchreibtischClick(SB_Schreibtisch);
    RefreshStatus();
    g.LoadedMatchDay = g.MatchDay;
    SeasonOutcomeShown = 0;
    CoverMessage.clear();
    return;
  }

  CoverMessage.clear();
}
