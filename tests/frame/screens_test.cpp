// The screen table: guards, switching, absent screens, failing screens, the
// first activation, the kick-off hook and closing the frame.
#include <cctype>

#include "state/turn.h"
#include "fixture.h"

namespace {

using Screens = FrameTest;

// Both refusals keep the start screen open with its own button raised. They differ in the clicked
// button: RefusedUp leaves it up, RefusedDown leaves it pressed.
enum Expect { Opens, RefusedUp, RefusedDown };

// The first two rows pin the dismissal limit: with 19 points all eight screens open, with 20 five
// of them are refused. The cover message and the last calendar line are tried with 0 points, so a
// refusal there comes from that one condition.
TEST_F(Screens, GuardsAsATable) {
  struct Case {
    const char* what;
    int points;
    const char* cover;
    bool lastLine;
    std::vector<std::pair<int, Expect>> buttons;
  };
  const std::vector<std::pair<int, Expect>> all = {
      {scMain, Opens}, {scEreignis, Opens}, {scSpiel, Opens}, {scInfo, Opens},
      {scTraining, Opens}, {scSchreibtisch, Opens}, {scStadion, Opens}, {scConfig, Opens}};
  const Case cases[] = {
      {"19 points", 19, "", false, all},
      {"20 points", 20, "", false,
       {{scMain, Opens}, {scEreignis, RefusedUp}, {scSpiel, RefusedUp}, {scInfo, Opens},
        {scTraining, RefusedDown}, {scSchreibtisch, RefusedDown}, {scStadion, RefusedUp},
        {scConfig, Opens}}},
      {"cover message", 0, "Not Enough Players!", false,
       {{scEreignis, RefusedUp}, {scSpiel, RefusedUp}, {scTraining, Opens},
        {scSchreibtisch, Opens}, {scStadion, Opens}}},
      {"last calendar line", 0, "", true,
       {{scEreignis, RefusedUp}, {scSpiel, RefusedUp}, {scMain, Opens}, {scSchreibtisch, Opens}}},
  };
  ShowFrame();
  for (const Case& c : cases) {
    for (auto [screen, expect] : c.buttons) {
      SCOPED_TRACE(std::string(c.what) + ", screen " + std::to_string(screen));
      // Start from the overview (or the options when the overview is tried).
      int start = screen == scMain ? scConfig : scMain;
      // The guards are lifted before the click on the start button, since the state of the
      // previous row would otherwise refuse the start screen itself. The row's own state is set
      // only once that screen is open.
      Global->DismissalPoints = 0;
      CoverMessage.clear();
      Global->MatchDayIndex = 0;
      uitest::Click(*Button(start));
      ASSERT_EQ(CurrentScreen, start);
      Global->DismissalPoints = c.points;
      CoverMessage = c.cover;
      // Count() - 1 is the index of the last line, 5 for a calendar of six lines.
      Global->MatchDayIndex = c.lastLine ? Global->MatchDayList.Count() - 1 : 0;
      // The counters run on through the whole table, so only the difference to this value tells
      // whether this click built a screen.
      int before = TFakeScreen::Created()[screen];
      uitest::Click(*Button(screen));
      Settle();
      switch (expect) {
        case Opens:
          EXPECT_EQ(CurrentScreen, screen);
          EXPECT_NE(frame->ScreenForm(screen), nullptr);
          EXPECT_EQ(TFakeScreen::Created()[screen], before + 1);
          EXPECT_TRUE(Button(screen)->Down());
          EXPECT_FALSE(frame->Deckblatt->Visible());
          break;
        case RefusedUp:
        case RefusedDown:
          EXPECT_EQ(CurrentScreen, start);
          EXPECT_NE(frame->ScreenForm(start), nullptr);
          // A refusal has to come before the screen is built: a form created and then thrown away
          // would still raise the count.
          EXPECT_EQ(TFakeScreen::Created()[screen], before);
          EXPECT_EQ(Button(screen)->Down(), expect == RefusedDown);
          EXPECT_FALSE(Button(start)->Down());
          break;
      }
    }
  }
}

// With 20 points the match screen is refused, yet the index has already gone from 2 to 3 and
// MatchDay with it. The move therefore stands even when no screen opens.
TEST_F(Screens, MatchButtonMovesToTheClubsNextDateBeforeItsGuard) {
  ShowFrame();
  Global->MatchDayIndex = 2;  // a cup date of a cup the club is not in
  Global->DismissalPoints = 20;
  frame->SB_SpielBallClick(frame->SB_Spiel);
  EXPECT_EQ(Global->MatchDayIndex, 3);
  EXPECT_EQ(Global->MatchDay, 3);
  EXPECT_EQ(CurrentScreen, scAuswahl);
}

TEST_F(Screens, SameScreenAgainChangesNothing) {
  ShowFrame();
  uitest::Click(*frame->SB_Main);
  TForm* open = frame->ScreenForm(scMain);
  // A marker text: a status refresh would write the caption anew, so finding it unchanged later
  // proves that none ran.
  frame->SetCaption("unchanged");
  uitest::Click(*frame->SB_Main);
  // The handler is also called directly without a sender, so it must not depend on one to find
  // that the screen is already open.
  frame->SB_MainClick(nullptr);
  Settle();
  EXPECT_EQ(frame->ScreenForm(scMain), open);
  EXPECT_EQ(TFakeScreen::Created()[scMain], 1);
  EXPECT_EQ(frame->Caption(), "unchanged");  // no status refresh either
  EXPECT_TRUE(frame->SB_Main->Down());
}

TEST_F(Screens, SwitchingClosesTheOpenScreenAndRefreshes) {
  ShowFrame();
  EXPECT_EQ(TFakeScreen::Created()[scAuswahl], 1);
  uitest::Click(*frame->SB_Main);
  Settle();
  EXPECT_EQ(TFakeScreen::Destroyed()[scAuswahl], 1);
  uitest::Click(*frame->SB_Config);
  Settle();
  EXPECT_EQ(TFakeScreen::Destroyed()[scMain], 1);
  EXPECT_EQ(frame->ScreenForm(scMain), nullptr);
  TForm* config = frame->ScreenForm(scConfig);
  ASSERT_NE(config, nullptr);
  EXPECT_EQ(config->Parent(), frame);
  EXPECT_EQ(config->BoundsRect(), frame->MDIClientRect());
  // The visible button panel takes 101 of the frame's 632 pixels, which leaves 531 for the screen.
  EXPECT_EQ(config->Width(), 632 - 101);
  frame->P_Buttons->Hide();  // the new-game and end-of-season screens fill the frame
  EXPECT_EQ(config->Width(), 632);
  frame->ShowCover();
  EXPECT_EQ(frame->Deckblatt->Width(), 632);
  frame->HideCover();
  frame->P_Buttons->Show();
  // The same form has gone from 531 to 632 and back, so an open screen follows the panel's
  // visibility without being reopened.
  EXPECT_EQ(config->Width(), 632 - 101);
  // With a start position of 0, rfind can match only at the very beginning, which makes this a
  // test for the prefix.
  EXPECT_EQ(frame->Caption().rfind(LoadText(255), 0), 0u);
  // Screen 0 closes whatever is open and leaves the cover up.
  frame->SwitchChild(0);
  Settle();
  EXPECT_EQ(TFakeScreen::Destroyed()[scConfig], 1);
  EXPECT_TRUE(frame->Deckblatt->Showing());
}

// Unlike a guard's refusal, which keeps the open screen, asking for a screen with no registration
// closes the open one first and ends on screen 0 with the cover up.
TEST_F(Screens, AbsentScreenShowsTheCoverAndRefusesQuietly) {
  UnregisterScreen(scStadion);
  ShowFrame();
  uitest::Click(*frame->SB_Schreibtisch);
  uitest::TMessageCatcher messages;
  uitest::Click(*frame->SB_Stadion);
  Settle();
  EXPECT_TRUE(messages.Texts.empty());
  EXPECT_EQ(TFakeScreen::Destroyed()[scSchreibtisch], 1);
  EXPECT_EQ(CurrentScreen, 0);
  EXPECT_TRUE(frame->Deckblatt->Showing());
  EXPECT_FALSE(frame->SB_Stadion->Down());
  // Any other screen opens from there as usual.
  uitest::Click(*frame->SB_Main);
  EXPECT_EQ(CurrentScreen, scMain);
  EXPECT_FALSE(frame->Deckblatt->Visible());
}

TEST_F(Screens, AFailingScreenLeavesNoDeadFrame) {
  RegisterScreen(scStadion, "TBroken", [](TForm_Haupt&) -> TForm* { throw plat::Error("broken screen"); });
  ShowFrame();
  uitest::Click(*frame->SB_Main);
  uitest::TMessageCatcher messages;
  // As the loop runs a handler: an error ends up in a message box.
  Application.Guard([&] { uitest::Click(*frame->SB_Stadion); });
  Settle();
  // This has to be an ASSERT, because the next line reads Texts[0] and an empty list has no such
  // element.
  ASSERT_EQ(messages.Texts.size(), 1u);
  EXPECT_EQ(messages.Texts[0], "broken screen");
  EXPECT_EQ(CurrentScreen, 0);
  // Here the cover stays down, whereas an absent screen brings it up; both cases end with
  // CurrentScreen at 0.
  EXPECT_FALSE(frame->Deckblatt->Visible());
  // Registering the same number again replaces the broken factory. The click that follows shows
  // that the failed attempt does not block a later one.
  RegisterFakeScreen(scStadion);
  uitest::Click(*frame->SB_Stadion);
  EXPECT_EQ(CurrentScreen, scStadion);
}

TEST_F(Screens, FirstActivationOpensTheNewGameScreenOnce) {
  EXPECT_FALSE(frame->P_Buttons->Visible());
  EXPECT_TRUE(frame->SB_Schreibtisch->Down());
  EXPECT_EQ(frame->SB_Neustart->Caption(), "End of Season");
  // As usual in VCL captions, a doubled ampersand is drawn as one; a single one would mark the
  // next letter as the shortcut key.
  EXPECT_EQ(frame->SB_Ereignis->Caption(), "Cash && Carry");
  EXPECT_EQ(Global->MatchDayList.Count(), 6);
  Global->MatchDayIndex = 4;
  frame->Show();
  EXPECT_EQ(CurrentScreen, scAuswahl);
  EXPECT_EQ(Global->MatchDayIndex, 0);  // PrepareNewSeason
  EXPECT_EQ(FirstActivationDone, 1);
  EXPECT_FALSE(frame->Deckblatt->Visible());
  // A second activation must find FirstActivationDone set and leave the open screen alone, so the
  // count stays at 1.
  frame->FormActivate(frame);
  EXPECT_EQ(TFakeScreen::Created()[scAuswahl], 1);
  // A new start runs both again: the calendar is reread and the screen reopens.
  frame->SwitchChild(0);
  CurrentScreen = 0;
  Settle();
  // The added seventh line makes the reread visible: a calendar kept from the first FormCreate
  // would still count 6.
  game.write("DAT/SPIELE.DAT", std::string(kCalendar) + "0,4,0,SEASONEND,0,0,0\r\n");
  frame->FormCreate(frame);
  frame->FormActivate(frame);
  EXPECT_EQ(Global->MatchDayList.Count(), 7);
  EXPECT_EQ(TFakeScreen::Created()[scAuswahl], 2);
  EXPECT_EQ(CurrentScreen, scAuswahl);
}

// The work is split between two calls: ResetSeasonState clears the table and the daily counters,
// PrepareNewSeason the results, effects, sponsors and calendar index. Each field gets a value
// other than its reset value first, so a forgotten one shows up.
TEST_F(Screens, SeasonResetsClearWhatTheNextSeasonMustNotSee) {
  TGlobal& g = *Global;
  g.Teams[1].Games = 38;
  g.Teams[56].Points = 70;
  g.Teams[20].GoalDiff = -12;
  g.Teams[7].Reserved1 = 3;
  g.RefereeDrawn = 1;
  g.TransfersToday = 2;
  g.OffersResetDay = 12;
  g.Fixtures[10].Result = "2 : 1";
  g.UnitsTechnique = 4;
  g.EffectMotivation = -3;
  g.MatchDayIndex = 9;
  g.ShirtSponsors[5].Amount = 90000;
  g.ShirtSponsors[1].EndMatchDay = 20;
  frame->P_Buttons->Show();
  frame->P_Mainbuttons->SetEnabled(false);
  frame->ResetSeasonState();
  EXPECT_EQ(g.Teams[1].Games, 0);
  EXPECT_EQ(g.Teams[56].Points, 0);
  EXPECT_EQ(g.Teams[20].GoalDiff, 0);
  EXPECT_EQ(g.Teams[7].Reserved1, 0);
  EXPECT_EQ(g.RefereeDrawn, 0);
  EXPECT_EQ(g.TransfersToday, 0);
  // This field resets to -1, not 0, so simply zeroing the whole state would not do.
  EXPECT_EQ(g.OffersResetDay, -1);
  EXPECT_FALSE(frame->P_Buttons->Visible());
  EXPECT_TRUE(frame->SB_Schreibtisch->Down());
  frame->PrepareNewSeason();
  EXPECT_EQ(g.Fixtures[10].Result.str(), "");
  EXPECT_EQ(g.UnitsTechnique, 0);
  EXPECT_EQ(g.EffectMotivation, 0);
  EXPECT_EQ(g.MatchDayIndex, 0);
  EXPECT_EQ(g.ShirtSponsors[5].Amount, 0);
  EXPECT_EQ(g.ShirtSponsors[1].EndMatchDay, 0);
  EXPECT_TRUE(frame->P_Mainbuttons->Enabled());
  // The frame is not shown in this test, so the flag comes from the reset calls and not from an
  // activation.
  EXPECT_EQ(FirstActivationDone, 1);
}

TEST_F(Screens, WithoutTheNewGameScreenTheFrameOpensOnItsCover) {
  UnregisterScreen(scAuswahl);
  frame->Show();
  EXPECT_EQ(CurrentScreen, 0);
  EXPECT_TRUE(frame->Deckblatt->Showing());
  EXPECT_TRUE(frame->P_Buttons->Showing());
  EXPECT_EQ(frame->Caption(), "Zalvano      Match Day: 0, Position: -1, Cash: 0      ");
}

TEST_F(Screens, MissingCalendarStopsTheFrame) {
  std::filesystem::remove(game / "DAT/SPIELE.DAT");
  // The fixture's frame and its game state are replaced first, so that the constructor under test
  // starts without a main form.
  Application.SetMainForm(nullptr);
  Form_Haupt->Free();
  NewGameState();
  EXPECT_THROW(new TForm_Haupt(nullptr), std::exception);
  EXPECT_EQ(Form_Haupt, nullptr);
  EXPECT_EQ(Application.MainForm(), nullptr);
  // No destructor of TForm_Haupt runs when its constructor throws, so the test frees the game
  // state itself. The pointers are nulled so that nothing later meets a freed object.
  delete Global;
  Global = nullptr;
  delete Bilanzen;
  Bilanzen = nullptr;
}

// Slot 1 has one week left, level 1 and order 2. The kick-off on a cup day leaves it alone but
// still clears TransfersToday; the next one, without a cup, takes the weeks to 0 and raises the
// level to 2. Slot 2 only goes from 3 weeks to 2.
TEST_F(Screens, KickOffCountsDownTheBuildsUnlessACupDate) {
  std::filesystem::copy_file(std::string(ZAL_SOURCE_DIR) + "/data/DAT/SPIELT1.DAT", game / "DAT/SPIELT1.DAT");
  TGlobal& g = *Global;
  g.ClubName = g.Teams[1].Name;
  g.MatchDayIndex = 0;
  g.LoadNextFixture();
  g.StadiumWeeksLeft[1] = 1;
  g.StadiumOrdered[1] = 2;
  g.StadiumLevel[1] = 1;
  g.StadiumWeeksLeft[2] = 3;
  g.StadiumOrdered[3] = 1;  // nothing under way: level follows the order
  g.StadiumLevel[3] = 1;
  g.TransfersToday = 2;
  g.TransferPanelsOpened = 1;
  g.Cup.CupDay = 1;
  StartMatchDay(g, {});
  EXPECT_EQ(g.StadiumWeeksLeft[1], 1);
  EXPECT_EQ(g.StadiumLevel[1], 1);
  EXPECT_EQ(g.TransfersToday, 0);
  g.Cup.CupDay = 0;
  StartMatchDay(g, {});
  EXPECT_EQ(g.StadiumWeeksLeft[1], 0);
  EXPECT_EQ(g.StadiumLevel[1], 2);
  EXPECT_EQ(g.StadiumWeeksLeft[2], 2);
  EXPECT_EQ(g.StadiumLevel[3], 1);
  EXPECT_EQ(g.TransferPanelsOpened, 0);
}

TEST_F(Screens, KickOffLetsTheSeasonEnginePlayTheOtherFixtures) {
  std::filesystem::copy_file(std::string(ZAL_SOURCE_DIR) + "/data/DAT/SPIELT1.DAT", game / "DAT/SPIELT1.DAT");
  TGlobal& g = *Global;
  g.ClubName = g.Teams[1].Name;
  g.MatchDayIndex = 0;
  g.LoadNextFixture();
  StartMatchDay(g, {});
  int played = 0;
  for (const TFixture& f : g.Fixtures) {
    std::string r = f.Result.str();
    // Counts results such as "2 : 1": five characters, a digit first and " : " in the middle. The
    // length is tested first, so r[0] and substr are not reached for an empty result. The cast is
    // needed because isdigit is undefined for negative char values.
    played += r.size() == 5 && std::isdigit(static_cast<unsigned char>(r[0])) && r.substr(1, 3) == " : ";
  }
  EXPECT_EQ(played, 10);
}

TEST_F(Screens, ClosingTheWindowAsksLikeTheEndButton) {
  ShowFrame();
  answer = false;
  frame->Close();  // what the window's close box does
  // The window's close box must ask the same question, 254, as the button. Each of the three
  // attempts asks exactly once, and only the one answered with yes ends the program.
  EXPECT_EQ(asked, std::vector<int>{254});
  EXPECT_FALSE(Application.Terminated());
  frame->SB_EndeClick(frame->SB_Ende);
  EXPECT_EQ(asked.size(), 2u);
  EXPECT_FALSE(Application.Terminated());
  answer = true;
  uitest::Click(*frame->SB_Ende);
  EXPECT_EQ(asked.size(), 3u);
  EXPECT_TRUE(Application.Terminated());
}

TEST_F(Screens, PaletteBookkeepingOnlyWithTheNewGameScreen) {
  ShowFrame();
  // Recording the present bounds keeps a moved or resized frame from counting as a reason for a
  // refresh.
  LastFrameBounds = {frame->Left(), frame->Top(), frame->Width(), frame->Height()};
  frame->Timer_ColorTimer(nullptr);
  EXPECT_EQ(frame->PaletteRefreshes, 0);
  frame->FormPaint(nullptr);
  frame->Timer_ColorTimer(nullptr);
  frame->Timer_ColorTimer(nullptr);
  // One paint allows one refresh: the first tick uses it up and the second adds nothing. With the
  // main screen open, a further paint and tick leave the count at 1.
  EXPECT_EQ(frame->PaletteRefreshes, 1);
  uitest::Click(*frame->SB_Main);
  Settle();
  frame->FormPaint(nullptr);
  frame->Timer_ColorTimer(nullptr);
  EXPECT_EQ(frame->PaletteRefreshes, 1);
  EXPECT_EQ(frame->Timer_Color->Enabled(), Global->BmpPath.str() == "LO");
}

}  // namespace
