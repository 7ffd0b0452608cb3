// The status text, the frame caption and the status window.
#include "fixture.h"

namespace {

// Drives the main frame with simulated mouse input and checks the status summary in two places:
// the frame's caption and hint, and a separate window that a right click on SB_Info toggles. Tests
// change fields of Global or the frame's MailFlag, call RefreshStatus, then read the controls
// back. Form_Status is the shared handle: it is null while no window exists, so a test asserts it
// before reading the form.
class Status : public FrameTest {
 protected:
  void SetUp() override {
    FrameTest::SetUp();
    ShowFrame();
    TGlobal& g = *Global;
    // The position is looked up by club name, so the name is taken from a team record: record 3
    // gives position 3. The frame is already showing here, so its caption needs a RefreshStatus
    // before it reflects these values.
    g.ClubName = g.Teams[3].Name;
    g.MatchDay = 7;
    g.EntryKind = 9;
    g.Cash = 1500000;
    g.PlayerCount = 14;
    g.UnitsRecovery = 2;
    g.UnitsTechnique = 3;
    g.UnitsCondition = 1;
  }
  void RightClickInfo() {
    uitest::Press(*frame->SB_Info, uitest::kMiddle, uitest::kMiddle, mbRight);
    uitest::Release(*frame->SB_Info, uitest::kMiddle, uitest::kMiddle, mbRight);
  }
};

TEST_F(Status, CaptionAndHintTexts) {
  struct Case {
    int32_t cash;
    int club;  // team record of the club; 30 is in the other division
    uint8_t mail;
    std::string caption;
  };
  const Case cases[] = {
      {1500000, 3, 0, "Zalvano      Match Day: 7, Position: 3, Cash: 1,500,000      "},
      {-1500000, 3, 0, "Zalvano      Match Day: 7, Position: 3, Cash: -1,500,000      "},
      {0, 30, 0, "Zalvano      Match Day: 7, Position: -1, Cash: 0      "},
      {999, 20, 1, "Zalvano      Match Day: 7, Position: 20, Cash: 999       You've got mail!"},
  };
  for (const Case& c : cases) {
    Global->Cash = c.cash;
    Global->ClubName = Global->Teams[c.club].Name;
    frame->MailFlag = c.mail;
    frame->RefreshStatus();
    EXPECT_EQ(frame->Caption(), c.caption);
    // "Zalvano" and six blanks fill 13 characters, so the hint starts at "Match Day". It runs to
    // the next six-blank gap and keeps one blank of it, which leaves the mail notice out.
    EXPECT_EQ(frame->SB_Info->Hint, c.caption.substr(13, c.caption.find("      ", 13) - 13 + 1));
  }
}

TEST_F(Status, RightButtonTogglesTheWindowLeftButtonOpensTheCredits) {
  RightClickInfo();
  ASSERT_NE(Form_Status, nullptr);
  EXPECT_TRUE(Form_Status->Showing());
  EXPECT_EQ(Form_Status->Caption(), "Status");
  EXPECT_EQ(CurrentScreen, scAuswahl);
  uitest::Click(*frame->SB_Info);
  EXPECT_EQ(CurrentScreen, scInfo);
  ASSERT_NE(Form_Status, nullptr);
  RightClickInfo();
  EXPECT_EQ(Form_Status, nullptr);
  RightClickInfo();
  ASSERT_NE(Form_Status, nullptr);
  // Its own close box frees it too.
  Form_Status->Close();
  EXPECT_EQ(Form_Status, nullptr);
  Settle();
  // Closing by the box must leave the toggle ready to open a new window with a single right click.
  RightClickInfo();
  EXPECT_NE(Form_Status, nullptr);
}

TEST_F(Status, WindowShowsLabelsValuesAndFollowsTheMailFlag) {
  RightClickInfo();
  ASSERT_NE(Form_Status, nullptr);
  // The reference holds only while the window stays open; another right click would free the form.
  TForm_Status& s = *Form_Status;
  EXPECT_EQ(s.M1->Lines.Lines(), (std::vector<std::string>{"Match Day:", "Position:", "Cash:", "Formation:",
                                                     "Players:", "Training:"}));
  std::vector<std::string> values = s.M2->Items.Lines();
  ASSERT_EQ(values.size(), 6u);
  EXPECT_EQ(values[0], "7");
  EXPECT_EQ(values[1], "3");
  EXPECT_EQ(values[2], "1,500,000");
  EXPECT_EQ(values[4], "14");
  EXPECT_EQ(values[5], "2/3/1");
  EXPECT_EQ(s.Height(), 130);
  EXPECT_EQ(s.ClientHeight(), 106);
  EXPECT_EQ(s.ClientWidth(), 165);
  EXPECT_FALSE(s.sb->Visible());

  frame->MailFlag = 1;
  Global->Cash = -1500000;
  Global->EntryKind = 3;  // a cup date: its title stands for the match day
  Global->MatchDayIndex = 2;
  // The open window follows the frame's refresh; the mail row adds 20 pixels, from 130 to 150.
  frame->RefreshStatus();
  EXPECT_EQ(s.Height(), 150);
  EXPECT_TRUE(s.sb->Showing());
  EXPECT_EQ(s.M2->Items.Lines()[0], "EAGLECUP1");
  EXPECT_EQ(s.M2->Items.Lines()[2], "-1,500,000");
  frame->MailFlag = 0;
  frame->RefreshStatus();
  EXPECT_EQ(s.Height(), 130);
  EXPECT_FALSE(s.sb->Visible());
}

TEST_F(Status, MissingLabelFileLeavesTheLeftColumnEmpty) {
  std::filesystem::remove(game / "DAT/STAT.DAT");
  // Must exist before the click to catch a message raised while the window opens.
  uitest::TMessageCatcher messages;
  RightClickInfo();
  ASSERT_NE(Form_Status, nullptr);
  EXPECT_TRUE(Form_Status->M1->Lines.Lines().empty());
  EXPECT_EQ(Form_Status->M2->Items.Lines().size(), 6u);
  EXPECT_TRUE(messages.Texts.empty());
}

TEST_F(Status, MailButtonOpensTheDeskAndPressesItsButton) {
  frame->MailFlag = 1;
  RightClickInfo();
  ASSERT_NE(Form_Status, nullptr);
  // Starting from the main screen makes a refusal visible, as the screen stays scMain.
  uitest::Click(*frame->SB_Main);
  Global->DismissalPoints = 20;
  Form_Status->sbClick(Form_Status->sb);
  EXPECT_EQ(CurrentScreen, scMain);  // refused, yet the desk button is down
  EXPECT_TRUE(frame->SB_Schreibtisch->Down());
  EXPECT_FALSE(frame->SB_Main->Down());
  Global->DismissalPoints = 0;
  uitest::Click(*Form_Status->sb);
  EXPECT_EQ(CurrentScreen, scSchreibtisch);
  EXPECT_TRUE(frame->SB_Schreibtisch->Down());
}

TEST_F(Status, LockedColumnDuringAHalf) {
  frame->P_Mainbuttons->SetEnabled(false);
  RightClickInfo();
  uitest::Click(*frame->SB_Main);
  EXPECT_EQ(Form_Status, nullptr);
  EXPECT_EQ(CurrentScreen, scAuswahl);
  // Makes the button column usable again, so the same click now changes the screen.
  frame->PrepareNewSeason();
  uitest::Click(*frame->SB_Main);
  EXPECT_EQ(CurrentScreen, scMain);
}

}  // namespace
