// The season start in its three modes against a game folder in a temporary
// directory.
#include "fixture.h"

#include <algorithm>

#include "platform/core/files.h"
#include "platform/core/random.h"

namespace {

// Calls StartSeason with a mode number and checks what it leaves behind in the global state, on
// the frame's controls and in the files under DAT. Mode 1 begins a season, mode 2 goes on from a
// loaded game, mode 0 ends the program, and 7 stands for a number with no branch of its own. A
// test prepares Global and the old files before the call, since StartSeason works from them.
// Season picks the folder: 0 is 1996, 1 is 1997 and 2 is 1998.
class SeasonStart : public FrameTest {
 protected:
  // The game as the new-game screen leaves it: screen 1 open.
  void SetUp() override {
    FrameTest::SetUp();
    ShowFrame();
    frame->P_Buttons->Hide();
    // The third team's name makes the club third in the table, which the caption check "Position:
    // 3" relies on.
    Global->ClubName = Global->Teams[3].Name;
  }
  std::vector<std::string> Lines(const std::string& rel) { return plat::ReadLines(game / rel); }
  // How often the memo holds the line.
  int MemoCount(const std::string& rel, const std::string& line) {
    std::vector<std::string> memo = Lines(rel);
    return static_cast<int>(std::count(memo.begin(), memo.end(), line));
  }
  bool Exists(const std::string& rel) { return std::filesystem::exists(game / rel); }
};

TEST_F(SeasonStart, NewSeasonClearsTheFolderSellsTicketsAndOpensTheDesk) {
  TGlobal& g = *Global;
  g.Season = 1;  // the folder 1997 of a season played before
  game.write("DAT/1997/ERGEB.1", "old");
  game.write("DAT/1997/ERGEB.38", "old");
  game.write("DAT/1997/bilanz_e.7", "old,1");
  game.write("DAT/1997/EVENTS.DAT", "A long-gone memo\r\n");
  game.write("DAT/1997/ERGEB.39", "kept");
  game.write("DAT/1997/CUP11.DAT", "old round");
  game.write("DAT/1997/CUP46.SAV", "old round");
  g.DismissalPoints = 25;  // a fired coach starting again
  g.InitEvent = 5;
  g.StadiumWeeksLeft[2] = 3;
  g.Cup.IsFinal = 1;
  frame->MailFlag = 1;
  CoverMessage = "Not Enough Players!";
  Global->Run.SeasonOutcomeShown = true;
  for (uint32_t seed : {1u, 77u, 123456789u}) {
    SCOPED_TRACE(seed);
    plat::SetRandSeed(seed);
    g.Cash = 5000000;
    frame->StartSeason(1);
    EXPECT_EQ(g.YearDir, "1997\\");
    EXPECT_FALSE(Exists("DAT/1997/ERGEB.1"));
    EXPECT_FALSE(Exists("DAT/1997/ERGEB.38"));
    EXPECT_FALSE(Exists("DAT/1997/bilanz_e.7"));
    EXPECT_TRUE(Exists("DAT/1997/ERGEB.39"));
    EXPECT_FALSE(Exists("DAT/1997/CUP11.DAT"));
    EXPECT_FALSE(Exists("DAT/1997/CUP46.SAV"));
    EXPECT_EQ(g.MatchDay, 1);
    EXPECT_EQ(g.PredictionDay, -1);

    int buyers = g.SeasonTicketBuyers;
    EXPECT_EQ(buyers % 30, 0);
    EXPECT_GE(buyers, 2400);
    EXPECT_LE(buyers, 2970);
    EXPECT_EQ(g.SeasonTickets[1] + g.SeasonTickets[2] + g.SeasonTickets[3], buyers);
    int32_t money = 250 * g.SeasonTickets[1] + 450 * g.SeasonTickets[2] + 650 * g.SeasonTickets[3];
    EXPECT_EQ(g.Cash, 5000000 + money);
    EXPECT_EQ(g.CategoryTotals[CatSeasonTickets], money);
    EXPECT_EQ(g.CategoryTotals[CatAdvertising], 5000000);
    std::vector<std::string> earnings = {"Season Tickets," + std::to_string(money), "Advertising,5000000"};
    EXPECT_EQ(Bilanzen->Earnings.Lines, earnings);
    EXPECT_EQ(Lines("DAT/1997/BILANZ_E.1"), earnings);
    EXPECT_EQ(std::filesystem::file_size(game / "DAT/1997/BILANZ_A.1"), 0u);

    EXPECT_EQ(g.DismissalPoints, 0);
    EXPECT_EQ(CurrentScreen, scSchreibtisch);  // the desk opened although the coach had 25 points
    EXPECT_TRUE(frame->P_Buttons->Visible());
    EXPECT_EQ(frame->SB_Neustart->Caption(), "End of Season");
    EXPECT_FALSE(frame->SB_Neustart->Enabled());
    EXPECT_EQ(g.StadiumWeeksLeft[2], 0);
    EXPECT_EQ(g.Cup.IsFinal, 0);
    EXPECT_EQ(g.PracticeMatchAllowed, 1);
    // The memo was emptied, then the opening event filed its message and
    // raised the mail flag again.
    EXPECT_EQ(MemoCount("DAT/1997/EVENTS.DAT", "A long-gone memo"), 0);
    EXPECT_EQ(MemoCount("DAT/1997/EVENTS.DAT", "Welcome to the new season."), 1);
    EXPECT_EQ(frame->MailFlag, 1);
    EXPECT_TRUE(CoverMessage.empty());
    EXPECT_FALSE(Global->Run.SeasonOutcomeShown);
    EXPECT_NE(frame->Caption().find("Match Day: 1, Position: 3"), std::string::npos);
  }
  Settle();
  EXPECT_EQ(TFakeScreen::Destroyed()[scAuswahl], 1);
}

// Mail waiting from the last match day stays readable in the new season: its
// entry opens the new memo and the caption keeps the notice. A new game, or
// no mail waiting, starts on an empty memo without the notice.
TEST_F(SeasonStart, MailWaitingAtTheSeasonChangeOpensTheNewMemo) {
  TGlobal& g = *Global;
  const std::string oldMemo =
      "--30. Match Day--\r\nRead long ago\r\n\r\n--38. Match Day--\r\nThe last day's letter\r\nline two\r\n\r\n";
  struct Case {
    int season;
    uint8_t mail;
    std::vector<std::string> memo;
  } cases[] = {
      {1, 1, {"--38. Match Day--", "The last day's letter", "line two", ""}},
      {1, 0, {}},
      {0, 1, {}},  // a new game
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.season) + "/" + std::to_string(c.mail));
    g.Season = static_cast<int16_t>(c.season);
    game.write("DAT/1996/EVENTS.DAT", oldMemo);
    frame->MailFlag = c.mail;
    frame->RefreshStatus();
    frame->StartSeason(1);
    const std::string folder = c.season == 0 ? "DAT/1996/" : "DAT/1997/";
    EXPECT_EQ(Lines(folder + "EVENTS.DAT"), c.memo);
    EXPECT_EQ(frame->MailFlag, c.memo.empty() ? 0 : 1);
    EXPECT_EQ(frame->Caption().find("You've got mail!") != std::string::npos, !c.memo.empty()) << frame->Caption();
  }
}

// The desk opens during the season start; with mail waiting it shows the memo
// first and marks the mail read (as the real desk does). The carried entry is
// already in the new memo then, and the caption does not announce it again.
TEST_F(SeasonStart, TheDeskOpenedAtTheSeasonChangeShowsTheCarriedMail) {
  TGlobal& g = *Global;
  std::vector<std::string> shown;
  bool opened = false;
  RegisterScreen(scSchreibtisch, "TFakeScreen7", [&](TForm_Haupt& f) {
    opened = true;
    if (f.MailFlag) {
      try {
        shown = plat::ReadLines(g.YearPath("EVENTS.DAT"));
      } catch (const std::exception&) {
        // No memo yet: the list stays empty.
      }
      f.MailFlag = 0;
    }
    return new TFakeScreen(scSchreibtisch);
  });
  g.Season = 1;
  game.write("DAT/1996/EVENTS.DAT", "--38. Match Day--\r\nThe last day's letter\r\n\r\n");
  frame->MailFlag = 1;
  frame->StartSeason(1);
  ASSERT_TRUE(opened);
  EXPECT_EQ(shown, (std::vector<std::string>{"--38. Match Day--", "The last day's letter", ""}));
  EXPECT_EQ(Lines("DAT/1997/EVENTS.DAT"), shown);
  EXPECT_EQ(frame->MailFlag, 0);
  EXPECT_EQ(frame->Caption().find("You've got mail!"), std::string::npos) << frame->Caption();
}

TEST_F(SeasonStart, OpeningBalanceIsWrittenWithItsSign) {
  TGlobal& g = *Global;
  // Zero must still give a line, "Advertising,0", and a debt must keep its minus sign,
  // "Advertising,-300000".
  for (int32_t cash : {0, -300000}) {
    g.Cash = cash;
    frame->StartSeason(1);
    int32_t tickets = g.CategoryTotals[CatSeasonTickets];
    EXPECT_EQ(Lines("DAT/1996/BILANZ_E.1").back(), "Advertising," + std::to_string(cash));
    EXPECT_EQ(g.Cash, cash + tickets);
  }
}

TEST_F(SeasonStart, AFailedBalanceWriteIsReportedAndTheSeasonStillStarts) {
  // A folder where the earnings file should go makes its write fail.
  std::filesystem::create_directories(game / "DAT/1996/BILANZ_E.1/x");
  uitest::TMessageCatcher messages;
  Global->InitEvent = 5;
  CoverMessage = "x";
  frame->StartSeason(1);
  // The failed write gives one message, and the checks below show that the steps after it still
  // ran.
  EXPECT_EQ(messages.Texts.size(), 1u);
  EXPECT_EQ(Global->PracticeMatchAllowed, 1);
  EXPECT_EQ(MemoCount("DAT/1996/EVENTS.DAT", "Welcome to the new season."), 1);
  EXPECT_TRUE(CoverMessage.empty());
  EXPECT_EQ(CurrentScreen, scSchreibtisch);
}

TEST_F(SeasonStart, LoadedGameRestoresListsAndMemoThenRunsTheAfterLoadEvent) {
  TGlobal& g = *Global;
  g.Season = 2;
  // Both MatchDay and LoadedMatchDay must come out as 3 from this index.
  g.MatchDayIndex = 3;
  CurrentScreen = scAuswahl;
  // Switched on beforehand, so that the check for a disabled button proves the load switched it
  // off.
  frame->SB_Neustart->SetEnabled(true);
  game.write("DAT/1998/BILANZ_E.SAV", "Fan Shop,1200\r\nVIP LOUNGE,300\r\n");
  game.write("DAT/1998/BILANZ_A.SAV", "Team Expenses,900\r\n");
  game.write("DAT/1998/EVENTS.SAV", "A letter from the board\r\n");
  frame->StartSeason(2);
  EXPECT_EQ(g.YearDir, "1998\\");
  EXPECT_EQ(g.MatchDay, 3);
  EXPECT_EQ(Bilanzen->Earnings.Lines, (std::vector<std::string>{"Fan Shop,1200", "VIP LOUNGE,300"}));
  EXPECT_EQ(Bilanzen->Costs.Lines, std::vector<std::string>{"Team Expenses,900"});
  // The saved memo has to be copied back before the event adds its line; the other way round
  // "Welcome back." would be lost.
  EXPECT_EQ(Lines("DAT/1998/EVENTS.DAT").front(), "A letter from the board");
  EXPECT_EQ(MemoCount("DAT/1998/EVENTS.DAT", "Welcome back."), 1);
  EXPECT_EQ(frame->MailFlag, 1);
  EXPECT_EQ(CurrentScreen, scSchreibtisch);
  Settle();
  EXPECT_EQ(TFakeScreen::Destroyed()[scAuswahl], 1);
  EXPECT_TRUE(frame->P_Buttons->Visible());
  EXPECT_FALSE(frame->SB_Neustart->Enabled());
  EXPECT_EQ(g.LoadedMatchDay, 3);
}

TEST_F(SeasonStart, LoadWithoutMemoCopyKeepsTheMemo) {
  TGlobal& g = *Global;
  g.MatchDayIndex = 5;  // the last line: the season button keeps its state
  frame->SB_Neustart->SetEnabled(true);
  game.write("DAT/1996/BILANZ_E.SAV", "Fan Shop,1200\r\n");
  game.write("DAT/1996/BILANZ_A.SAV", "");
  game.write("DAT/1996/EVENTS.DAT", "kept\r\n");
  CoverMessage = "x";
  Global->Run.SeasonOutcomeShown = true;
  frame->StartSeason(2);
  EXPECT_EQ(Bilanzen->Earnings.Lines, std::vector<std::string>{"Fan Shop,1200"});
  EXPECT_TRUE(Bilanzen->Costs.Lines.empty());
  EXPECT_EQ(Lines("DAT/1996/EVENTS.DAT").front(), "kept");
  EXPECT_EQ(MemoCount("DAT/1996/EVENTS.DAT", "Welcome back."), 1);
  EXPECT_TRUE(frame->SB_Neustart->Enabled());
  EXPECT_TRUE(CoverMessage.empty());
  EXPECT_FALSE(Global->Run.SeasonOutcomeShown);
}

TEST_F(SeasonStart, LeavingAndOtherModes) {
  Global->Season = 1;
  CoverMessage = "x";
  frame->StartSeason(7);
  // Here the year stays without the trailing backslash that modes 1 and 2 add.
  EXPECT_EQ(Global->YearDir, "1997");
  EXPECT_TRUE(CoverMessage.empty());
  EXPECT_EQ(CurrentScreen, scAuswahl);
  // An unknown mode must not create the season's folder.
  EXPECT_FALSE(Exists("DAT/1997"));
  frame->StartSeason(0);
  EXPECT_TRUE(Application.Terminated());
  EXPECT_TRUE(asked.empty());  // EXIT on the new-game screen does not ask again
}

}  // namespace
