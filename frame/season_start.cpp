// The one entry into play: a new season, a loaded game, or the end.
#include "frame/haupt.h"
#include "frame/outcome.h"
#include "platform/core/text.h"
#include "platform/ui/application.h"
#include "state/balance.h"
#include "state/global.h"
#include "state/turn.h"

void TForm_Haupt::StartSeason(uint8_t mode) {
  TGlobal& g = *Global;

  if (mode == 0) {
    exitConfirmed_ = true;
    Close();
    CoverMessage.clear();
    return;
  }

  if (mode == 1) {
    // The desk may read the mail before the new season's memo is written.
    const bool mailWaiting = MailFlag != 0;
    BeginSeason(g, *Bilanzen, mailWaiting);
    SetSeasonButton(*this, TSeasonButton::EndOfSeason);
    SB_Neustart->SetEnabled(false);
    P_Buttons->Show();
    SB_SchreibtischClick(SB_Schreibtisch);
    RefreshStatus();
    const TSeasonOpening opening = OpenSeason(g, *Bilanzen, EngineHooks(), mailWaiting);
    // Reported once; the season still starts whole.
    if (!opening.ListsError.empty()) Application.MessageBox(opening.ListsError, Application.Title);
    CoverMessage.clear();
    return;
  }

  if (mode == 2) {
    ResumeGame(g, *Bilanzen, EngineHooks());
    if (!CalendarAtEnd(g)) SB_Neustart->SetEnabled(false);
    P_Buttons->Show();
    CurrentScreen = scAuswahl;
    SB_SchreibtischClick(SB_Schreibtisch);
    RefreshStatus();
    CoverMessage.clear();
    return;
  }

  g.YearDir = plat::IntToStr(1996 + g.Season);
  CoverMessage.clear();
}
