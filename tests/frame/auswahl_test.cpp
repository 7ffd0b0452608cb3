// The new-game screen driven as a player does: the name, the arrows with
// their bounds and repeat, START into a running season, LOAD and the prices.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "fixture.h"
#include "frame/auswahl.h"
#include "platform/core/error.h"
#include "platform/core/paths.h"
#include "platform/core/posted.h"
#include "platform/media/media_backend.h"

namespace {

// Reads the bytes unchanged. A file that cannot be opened gives an empty string and no error.
std::string SourceFile(const std::string& rel) {
  std::ifstream in(std::string(ZAL_SOURCE_DIR) + "/data/" + rel, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

#ifdef KAVO_PATH
// A file of the assembled game folder.
std::string SourceGameFile(const std::string& rel) {
  // The folder is the one that holds KAVO_PATH. A missing file again gives an empty string, so the
  // caller has to check the result.
  std::ifstream in(std::filesystem::path(KAVO_PATH).parent_path() / rel, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}
#endif

// Adds the real new-game screen and its data files to the frame fixture. A test first sets Global
// and any extra files, then calls Open, which runs the screen's opening code, then works the
// controls and calls Start. What is changed in Global after Open comes too late for that opening
// code.
class AuswahlTest : public FrameTest {
 protected:
  void SetUp() override {
    // Has to come first, since the lines below write into the game folder and change Global.
    FrameTest::SetUp();
    // Each test works on its own copies, so it can rename or spoil them without touching the
    // source data.
    for (const char* f : {"SPIELER.DAT", "FANPREIS.DAT", "ESSPREIS.DAT"})
      game.write(std::string("DAT/") + f, SourceFile(std::string("DAT/") + f));
    // One file for each of the 40 clubs the arrows can reach.
    for (int i = 1; i <= 40; ++i) {
      std::string f = "DAT/TEAMEI" + std::to_string(i) + ".DAT";
      game.write(f, SourceFile(f));
    }
    // Only figures 1 and 2 get a section. The animation test relies on figure 3 having none.
    game.write("ANIM.INI",
               "[ANIM1_1]\r\nName=BLINK1\r\nmax=4\r\nX=45\r\nY=54\r\nW=40\r\nH=14\r\n"
               "[ANIM2_1]\r\nName=BLINK2\r\nmax=4\r\nX=45\r\nY=54\r\nW=40\r\nH=14\r\n");
    // Sound is off by default; the sound tests switch it on before Open, after setting a fake
    // backend.
    Global->SoundOn = 0;
    RegisterScreen(scAuswahl, "TForm_Auswahl",
                   [](TForm_Haupt&) -> TForm* { return new TForm_Auswahl(nullptr); });
  }

  void TearDown() override {
    FrameTest::TearDown();
    // A test may have set a fake that lives in its own body, so the pointer is cleared before
    // another test can use it.
    plat::SetMediaBackend(nullptr);
  }

  // The frame's first activation opens the screen.
  TForm_Auswahl& Open() {
    frame->Show();  // the column stays hidden until a season runs
    Application.PaintSurface();
    EXPECT_EQ(frame->ScreenForm(scAuswahl), Form_Auswahl);
    return *Form_Auswahl;
  }

  // After a START that succeeds the form is gone and s must not be used again. After a refused one
  // the same form stays open and can be started once more.
  void Start(TForm_Auswahl& s) {
    uitest::Click(*s.ST);
    Settle();
  }

  // Clicks an arrow n times.
  void Step(TBitBtn& arrow, int n = 1) {
    // Clicking a disabled arrow changes nothing, so n may go past the bound: three clicks up from
    // level 2 end at level 3.
    for (int i = 0; i < n; ++i) uitest::Click(arrow);
  }

  // The money the season started with (before the season tickets).
  int32_t StartingCash() const { return Global->CategoryTotals[CatAdvertising]; }

  // Collects the program's messages. As a member it is in place before SetUp and gathers texts
  // through the whole test, so a test that wants to count from a later point clears Texts first.
  uitest::TMessageCatcher messages;
};

TEST_F(AuswahlTest, StartAtOnceBeginsTheSeasonWithTheDefaults) {
  // Gives START an old saved game to discard; its content is not loaded here.
  game.write("DAT/SAVE.DAT", std::string(7930, '\0'));
  TForm_Auswahl& s = Open();
  EXPECT_EQ(s.SS->Caption(), LoadText(3));
  EXPECT_EQ(s.ST->Caption(), LoadText(5));
  EXPECT_EQ(s.ED_Verein->Text(), "Brackenmoor");
  // Figure and club start at 1, their lower bound, so their "<" arrows are off. The level starts
  // at 2 and can go down.
  EXPECT_FALSE(s.BB_Tprev->Enabled());
  EXPECT_FALSE(s.BB_Vprev->Enabled());
  EXPECT_TRUE(s.BB_Mprev->Enabled());
  // The name field has the focus from the start, so the tests can type without clicking it first.
  EXPECT_EQ(s.ActiveControl(), s.ED_Trainer);
  EXPECT_TRUE(s.I_Anim->Visible());
  EXPECT_TRUE(s.Timer_Blink->Enabled());

  Start(s);
  TGlobal& g = *Global;
  // The name field was left alone, so this is the name given to a coach without one.
  EXPECT_EQ(g.CoachName.str(), "Phantom");
  EXPECT_EQ(g.ClubName.str(), "Brackenmoor");
  EXPECT_EQ(g.CoachFigure, 1);
  EXPECT_EQ(g.Difficulty, 2);
  EXPECT_FLOAT_EQ(g.DifficultyFactor, 0.45f);
  // 2000000 is the money of level 2, the default.
  EXPECT_EQ(StartingCash(), 2000000);
  EXPECT_EQ(g.Division, 1);
  EXPECT_EQ(g.TeamRankByName("Brackenmoor"), 1);
  EXPECT_EQ(g.Season, 0);
  EXPECT_EQ(g.FreeUnits, 10);
  EXPECT_EQ(g.CoachMood, 2);
  EXPECT_EQ(g.LastMatchWon, 1);
  EXPECT_EQ(g.BoardOffersLeft, 4);
  EXPECT_EQ(g.ShirtOffersLeft, 3);
  EXPECT_EQ(g.PlayerCount, 11);
  EXPECT_EQ(g.VipLevel, 1);
  for (int k = 1; k <= 4; ++k) EXPECT_EQ(g.StadiumLevel[k], 1);
  // Prices of the shipped files: "   60,-" and "  200,-" lead the fan shop.
  EXPECT_EQ(g.FanArticles[1].Price, 60);
  EXPECT_EQ(g.FanArticles[2].Price, 200);
  EXPECT_EQ(g.FanArticles[10].Id, 10);
  EXPECT_GT(g.FoodItems[1].Price, 0);
  EXPECT_EQ(g.YearDir, "1996\\");
  // The desk opened, this screen is gone, the saved game discarded.
  EXPECT_EQ(TFakeScreen::Created()[scSchreibtisch], 1);
  EXPECT_EQ(CurrentScreen, scSchreibtisch);
  EXPECT_EQ(Form_Auswahl, nullptr);
  EXPECT_FALSE(std::filesystem::exists(game / "DAT/SAVE.DAT"));
  EXPECT_TRUE(frame->P_Buttons->Visible());
  EXPECT_TRUE(messages.Texts.empty());
}

TEST_F(AuswahlTest, TheNameAndTheHiddenNames) {
  // The hidden names work in any mix of capitals but only as the whole name: "Marzoblu X" is an
  // ordinary coach. "marzoblu" adds 100000000 to the 2000000 of level 2.
  struct Case {
    const char* typed;
    const char* coach;
    int32_t cash;
  } cases[] = {
      {"Anna Berg", "Anna Berg", 2000000},
      {"uVa", "Gib`s auf, UVA", 2000000},
      {"marzoblu", "marzoblu", 102000000},
      {"Marzoblu X", "Marzoblu X", 2000000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    // Each case needs a new frame and a new game state, so the fixture is rebuilt by hand. Taking
    // down first keeps the calls in pairs: the SetUp made before the test is closed here, and the
    // last one made here is closed after the test.
    TearDown();
    SetUp();
    TForm_Auswahl& s = Open();
    uitest::Type(c.typed);
    Start(s);
    EXPECT_EQ(Global->CoachName.str(), c.coach);
    EXPECT_EQ(StartingCash(), c.cash);
  }
}

TEST_F(AuswahlTest, TypedNameIsStoredAsWindows1252AndLimited) {
  TForm_Auswahl& s = Open();
  // "ł" has no Windows-1252 form and is refused; "é" and "€" have one.
  uitest::TypeUtf8("Ren\xC3\xA9 \xC5\x82\xE2\x82\xAC");
  EXPECT_EQ(s.ED_Trainer->Text(), "Ren\xE9 \x80");
  uitest::TypeUtf8("abcdefghijklmnop");
  // The limit is 14 characters. Six are already there, so only the first eight of the sixteen
  // letters fit.
  EXPECT_EQ(s.ED_Trainer->Text().size(), 14u);
  Start(s);
  // The literal is split because "a" to "f" are hex digits and would otherwise be read as part of
  // the \x80 escape.
  EXPECT_EQ(Global->CoachName.str(), "Ren\xE9 \x80" "abcdefgh");
}

TEST_F(AuswahlTest, ClubOfTheSecondDivisionSwapsTheDivisions) {
  TForm_Auswahl& s = Open();
  const TSavedPart& fresh = s.NewGame();
  // The names are copied now because the form and its table do not outlast START.
  std::string first = fresh.Teams[1].Name, former21 = fresh.Teams[21].Name;
  // 19 steps lead from club 1 to club 20, the last of the first division. The single step after
  // that crosses into the second.
  Step(*s.BB_Vnext, 19);
  EXPECT_EQ(Global->ClubNumber, 20);
  Step(*s.BB_Vnext);
  EXPECT_EQ(s.ED_Verein->Text(), former21);
  Start(s);
  TGlobal& g = *Global;
  EXPECT_EQ(g.ClubNumber, 21);
  EXPECT_EQ(g.Division, 2);
  EXPECT_EQ(g.ClubName.str(), former21);
  // The chosen club and club 1 trade slots, so the player's team stands in slot 1 while ClubNumber
  // still says 21. Only the team data moves; the slot numbers stay.
  EXPECT_EQ(g.Teams[1].Name.str(), former21);
  EXPECT_EQ(g.Teams[1].TeamNumber, 1);  // the slot keeps its number
  EXPECT_EQ(g.Teams[21].Name.str(), first);
  EXPECT_EQ(g.Teams[21].TeamNumber, 21);
  EXPECT_EQ(g.TeamRankByName(former21), 1);
}

TEST_F(AuswahlTest, ClubTwentyStaysInTheFirstDivision) {
  TForm_Auswahl& s = Open();
  // Club 20 is the last one that needs no swap, the other side of the boundary tested above.
  Step(*s.BB_Vnext, 19);
  std::string twenty = s.NewGame().Teams[20].Name;
  Start(s);
  EXPECT_EQ(Global->Division, 1);
  EXPECT_EQ(Global->Teams[20].Name.str(), twenty);
  EXPECT_EQ(Global->TeamRankByName(twenty), 20);
}

TEST_F(AuswahlTest, HeldArrowRepeatsUntilItsBound) {
  // Stands before Open, so the repeat timer runs on the test's clock and moves only with Advance.
  uitest::TClockScope clock;
  TForm_Auswahl& s = Open();
  // 1 + 37 = 38 leaves two steps to the bound: one for the press itself and one for the first
  // repeat.
  Step(*s.BB_Vnext, 37);
  ASSERT_EQ(Global->ClubNumber, 38);
  uitest::Press(*s.BB_Vnext);  // steps at once
  EXPECT_EQ(Global->ClubNumber, 39);
  // The first repeat comes after exactly 400 ms: nothing at 399, one step with the next
  // millisecond.
  clock.Advance(399);
  EXPECT_EQ(Global->ClubNumber, 39);
  clock.Advance(1);
  EXPECT_EQ(Global->ClubNumber, 40);
  EXPECT_FALSE(s.BB_Vnext->Enabled());
  // Reaching the bound has to stop the timer although the button is still held. Neither the 2000
  // ms that follow nor the release may add a step.
  EXPECT_FALSE(s.RepeatTimer->Enabled());
  clock.Advance(2000);
  uitest::Release(*s.BB_Vnext);
  EXPECT_EQ(Global->ClubNumber, 40);
  EXPECT_EQ(s.ED_Verein->Text(), s.NewGame().Teams[40].Name.str());
  // Any mouse button works the arrows; "<" enables ">" again.
  uitest::Press(*s.BB_Vprev, uitest::kMiddle, uitest::kMiddle, mbRight);
  uitest::Release(*s.BB_Vprev, uitest::kMiddle, uitest::kMiddle, mbRight);
  EXPECT_EQ(Global->ClubNumber, 39);
  EXPECT_TRUE(s.BB_Vnext->Enabled());
  EXPECT_FALSE(s.RepeatTimer->Enabled());
  // The arrows give the focus back to the name field, so the player can go on typing.
  EXPECT_EQ(s.ActiveControl(), s.ED_Trainer);
}

TEST_F(AuswahlTest, LevelsSetTheMoneyAndStopAtThree) {
  Global->MaxTeams = 5;  // no squads beyond level 3
  TForm_Auswahl& s = Open();
  // The first click reaches level 3; the other two fall on a disabled arrow.
  Step(*s.BB_Mnext, 3);
  EXPECT_EQ(Global->Difficulty, 3);
  EXPECT_FALSE(s.BB_Mnext->Enabled());
  // Choosing a level sets the money at once, before START: nothing at level 3, 5000000 at level 1.
  // START then has to begin the season with the same sum.
  EXPECT_EQ(Global->Cash, 0);
  EXPECT_FLOAT_EQ(Global->DifficultyFactor, 0.3f);
  Step(*s.BB_Mprev, 2);
  EXPECT_EQ(Global->Difficulty, 1);
  EXPECT_FALSE(s.BB_Mprev->Enabled());
  EXPECT_TRUE(s.BB_Mnext->Enabled());
  EXPECT_EQ(Global->Cash, 5000000);
  EXPECT_FLOAT_EQ(Global->DifficultyFactor, 0.65f);
  Start(s);
  EXPECT_EQ(StartingCash(), 5000000);
  EXPECT_EQ(Global->Difficulty, 1);
}

TEST_F(AuswahlTest, CoachArrowsAndTheAnimation) {
  TForm_Auswahl& s = Open();
  EXPECT_EQ(s.CoachAnimation.Name, "BLINK1");
  Step(*s.BB_Tnext);
  EXPECT_EQ(Global->CoachFigure, 2);
  EXPECT_TRUE(s.BB_Tprev->Enabled());
  // The name comes from the ANIM2_1 section, so the section follows the figure.
  EXPECT_EQ(s.CoachAnimation.Name, "BLINK2");
  EXPECT_EQ(s.CoachAnimation.Frame, 1);  // one step at once
  EXPECT_TRUE(s.I_Anim->Visible());
  // Figure 3 has no animation: the sprite hides and its timer stays off.
  Step(*s.BB_Tnext);
  EXPECT_FALSE(s.I_Anim->Visible());
  EXPECT_FALSE(s.Timer_Blink->Enabled());
  // From figure 3 only three of the ten clicks count, as 6 is the last figure.
  Step(*s.BB_Tnext, 10);
  EXPECT_EQ(Global->CoachFigure, 6);
  EXPECT_FALSE(s.BB_Tnext->Enabled());
  Start(s);
  EXPECT_EQ(Global->CoachFigure, 6);
}

#ifdef KAVO_PATH
TEST_F(AuswahlTest, AnimationNameNamesNoOtherFolder) {
  std::string strip = SourceGameFile("PIC/LO/BLINK1.BMP");
  ASSERT_FALSE(strip.empty());
  // The same strip is stored twice: once in PIC/LO, where animations belong, and once in PIC,
  // where "..\BLINK" would lead from there. A missing file is therefore not why the second one
  // stays unloaded.
  game.write("PIC/LO/BLINK1.BMP", strip);
  game.write("PIC/BLINK.BMP", strip);
  game.write("ANIM.INI",
             "[ANIM1_1]\r\nName=BLINK1\r\nmax=4\r\nW=40\r\n"
             "[ANIM2_1]\r\nName=..\\BLINK\r\nmax=4\r\nW=40\r\n");
  Global->BmpPath = "LO";
  TForm_Auswahl& s = Open();
  // Four frames of 40 pixels side by side make 160, which shows that a plain name does load.
  EXPECT_EQ(s.I_Anim->Image().Width(), 160);
  // Emptied so that a width found after the next step could only come from a new load.
  s.I_Anim->Image() = TBitmap();
  Step(*s.BB_Tnext);
  EXPECT_EQ(s.CoachAnimation.Name, "..\\BLINK");
  EXPECT_EQ(s.I_Anim->Image().Width(), 0);  // not taken from PIC
}
#endif

TEST_F(AuswahlTest, OneCoachFigureOnly) {
  Global->MaxManager = 1;
  TForm_Auswahl& s = Open();
  // With a single figure the ">" arrow still starts enabled. The first click finds the bound,
  // keeps figure 1 and switches the arrow off.
  EXPECT_TRUE(s.BB_Tnext->Enabled());
  Step(*s.BB_Tnext);
  EXPECT_EQ(Global->CoachFigure, 1);
  EXPECT_FALSE(s.BB_Tnext->Enabled());
  EXPECT_FALSE(s.BB_Tprev->Enabled());
}

TEST_F(AuswahlTest, NewGameKeepsNothingOfTheLastOne) {
  TGlobal& g = *Global;
  // What an earlier game of this run leaves behind.
  g.Cheerleaders.Hired = 1;
  g.Cheerleaders.Wage = 20000;
  g.AssistantCoach.Hired = 1;
  g.FriesStaff[2].Hired = 1;
  g.TicketStaff[1].Wage = 900;
  g.CupKind = 3;
  g.Cup.RoundPlayed = 1;
  g.Cup.Kind = 3;
  g.PlayerStats[5].RedBan = 2;
  g.PlayerStats[7].CareerEnding = 1;
  g.NextCupKind = 4;
  // Slot 1 is spoiled on purpose. The name and strength checked after START must come from the
  // settings file again, not from this table.
  g.Teams[1].Name = "Old Slot";
  g.Teams[1].Strength = 1;
  g.ReplacedTeamName = "Gone";
  g.BoardSponsors[3].Amount = 5000;
  g.BetPlaced = 1;
  g.MatchDuration = 30;  // a setting: kept
  g.BallSpeed = 2;
  // Opened only now, so the screen meets the leftovers as it would after an earlier game.
  TForm_Auswahl& s = Open();
  EXPECT_EQ(s.ED_Verein->Text(), "Brackenmoor");  // the table of the settings file
  Start(s);
  EXPECT_EQ(g.Cheerleaders.Hired, 0);
  EXPECT_EQ(g.Cheerleaders.Wage, 0);
  EXPECT_EQ(g.AssistantCoach.Hired, 0);
  EXPECT_EQ(g.FriesStaff[2].Hired, 0);
  EXPECT_EQ(g.TicketStaff[1].Wage, 0);
  EXPECT_EQ(g.CupKind, 0);
  EXPECT_EQ(g.Cup.RoundPlayed, 0);
  EXPECT_EQ(g.NextCupKind, 0);
  EXPECT_EQ(g.PlayerStats[5].RedBan, 0);
  EXPECT_EQ(g.PlayerStats[7].CareerEnding, 0);
  EXPECT_EQ(g.Teams[1].Name.str(), "Brackenmoor");
  EXPECT_EQ(g.Teams[1].Strength, 65);
  EXPECT_EQ(g.ReplacedTeamName.str(), "");
  EXPECT_EQ(g.BoardSponsors[3].Amount, 0);
  EXPECT_EQ(g.BetPlaced, 0);
  EXPECT_EQ(g.MatchDuration, 30);
  EXPECT_EQ(g.BallSpeed, 2);
  // -1 marks a season that was not loaded; after LOAD the field holds the match day instead.
  EXPECT_EQ(g.LoadedMatchDay, -1);
}

TEST_F(AuswahlTest, OpeningEventIsNotUndoneByTheStart) {
  // An opening event that stocks every fan article with 7.
  game.write("DAT/EVERUN21.DAT", "3\r\n4\r\n-1\r\n7\r\n");
  // The number picks the file: 21 runs EVERUN21.DAT.
  Global->InitEvent = 21;
  TForm_Auswahl& s = Open();
  Start(s);
  EXPECT_TRUE(messages.Texts.empty());
  // Reading the prices sets each stock to 0, so the event has to run after that or its 7 would be
  // lost. The price of 60 below shows that the price file was read as well.
  for (int i = 1; i <= 10; ++i) {
    EXPECT_EQ(Global->FanArticles[i].Stock, 7);
    EXPECT_EQ(Global->FanArticles[i].Sold, 7);
  }
  EXPECT_EQ(Global->FanArticles[1].Price, 60);
}

TEST_F(AuswahlTest, FailedStartChangesNothingAndCanBeRetried) {
  TForm_Auswahl& s = Open();
  Step(*s.BB_Vnext, 22);  // club 23 of the second division
  uitest::Type("MARZOBLU");
  std::string club = s.ED_Verein->Text();
  // With the player file out of the way START has to fail after club, level and name have been
  // chosen.
  std::filesystem::rename(game / "DAT/SPIELER.DAT", game / "DAT/SPIELER.OFF");
  // Taken after the choices and before START, so an equal result means the failed start left no
  // trace in the saved state.
  const std::string before = Global->SavedBytes();
  Start(s);
  ASSERT_EQ(messages.Texts.size(), 1u);
  EXPECT_NE(messages.Texts[0].find("SPIELER.DAT"), std::string::npos);
  EXPECT_EQ(Global->SavedBytes(), before);
  EXPECT_EQ(Form_Auswahl, &s);
  EXPECT_EQ(TFakeScreen::Created()[scSchreibtisch], 0);

  // A broken price file stops it the same way.
  std::filesystem::rename(game / "DAT/SPIELER.OFF", game / "DAT/SPIELER.DAT");
  // The file holds one price line where ten are needed. SPIELER.DAT is back in place, so this time
  // the price file is the cause.
  game.write("DAT/ESSPREIS.DAT", "Price\r\n 5,-\r\n");
  Start(s);
  ASSERT_EQ(messages.Texts.size(), 2u);
  EXPECT_NE(messages.Texts[1].find("ESSPREIS.DAT"), std::string::npos);
  EXPECT_EQ(Global->SavedBytes(), before);

  game.write("DAT/ESSPREIS.DAT", SourceFile("DAT/ESSPREIS.DAT"));
  Start(s);
  EXPECT_EQ(Global->ClubName.str(), club);
  // Club 23 has moved to slot 3, 20 places up. Had a failed attempt already swapped the teams, the
  // next one would have swapped them back.
  EXPECT_EQ(Global->TeamRankByName(club), 3);  // swapped once only
  EXPECT_EQ(StartingCash(), 102000000);        // one bonus only
  EXPECT_EQ(CurrentScreen, scSchreibtisch);
}

TEST_F(AuswahlTest, LoadTakesTheSavedGame) {
  TForm_Auswahl& s = Open();
  // Without a saved game nothing happens.
  uitest::Click(*s.SL);
  // The screen stays open and silent, since having no saved game is not an error.
  EXPECT_EQ(Form_Auswahl, &s);
  EXPECT_TRUE(messages.Texts.empty());
  // A damaged one is refused with a message.
  game.write("DAT/SAVE.DAT", "short");
  const std::string before = Global->SavedBytes();
  uitest::Click(*s.SL);
  EXPECT_EQ(messages.Texts.size(), 1u);
  EXPECT_EQ(Global->SavedBytes(), before);
  EXPECT_EQ(Form_Auswahl, &s);

  // A game saved after a START: played on, then loaded by a double click on the disk.
  Start(s);
  // These values differ from those of a new season, so they can be recognised after loading.
  Global->CoachName = "Saved Coach";
  Global->MatchDay = 2;
  Global->MatchDayIndex = 1;
  ASSERT_TRUE(Global->WriteSaveFile(Global->DatPath("SAVE.DAT")));
  // Imitates a restart of the program. The old frame is really freed before NewGameState replaces
  // the state it works on, and the new one goes into the fixture's own pointer, which the tests
  // and TearDown go on using.
  frame->Free();
  Application.FreeReleased();
  NewGameState();
  frame = new TForm_Haupt(nullptr);
  TForm_Auswahl& again = Open();
  // Shows that the restart dropped the name, so the one found after LOAD comes from the file.
  EXPECT_EQ(Global->CoachName.str(), "");
  uitest::DoubleClick(*again.I_Load);
  Settle();
  EXPECT_EQ(Global->CoachName.str(), "Saved Coach");
  EXPECT_EQ(Global->LoadedMatchDay, Global->MatchDay);
  EXPECT_EQ(CurrentScreen, scSchreibtisch);
  EXPECT_EQ(Form_Auswahl, nullptr);
}

// A save cut short after it was committed (its manifest written, SAVE.DAT
// still staged): LOAD finishes it, loads it and says so.
TEST_F(AuswahlTest, LoadFinishesASaveCutShortAndSaysSo) {
  TForm_Auswahl& s = Open();
  // A started season supplies a complete game state to save.
  Start(s);
  Global->CoachName = "Older Coach";
  // Two complete saves with different names: the older one as SAVE.DAT, the newer one still under
  // its staging name. The name found after LOAD tells which of them was taken.
  ASSERT_TRUE(Global->WriteSaveFile(Global->DatPath("SAVE.DAT")));
  Global->CoachName = "Newer Coach";
  ASSERT_TRUE(Global->WriteSaveFile(Global->DatPath("SAVE.DAT.new")));
  game.write("DAT/SAVE.SET", "DAT\\SAVE.DAT\r\n");
  plat::ForgetNames();  // written behind the resolver's back, as by another run
  frame->Free();
  Application.FreeReleased();
  NewGameState();
  frame = new TForm_Haupt(nullptr);
  TForm_Auswahl& again = Open();
  // Only what LOAD itself reports is to be counted.
  messages.Texts.clear();
  uitest::Click(*again.SL);
  Settle();
  EXPECT_EQ(Global->CoachName.str(), "Newer Coach");
  ASSERT_EQ(messages.Texts.size(), 1u);
  EXPECT_NE(messages.Texts[0].find("interrupted"), std::string::npos) << messages.Texts[0];
  // Manifest and staged file must both be gone, or the next LOAD would take the save for
  // unfinished again.
  EXPECT_FALSE(std::filesystem::exists(game / "DAT/SAVE.SET"));
  EXPECT_FALSE(std::filesystem::exists(game / "DAT/SAVE.DAT.new"));
}

TEST_F(AuswahlTest, PaletteRefreshReloadsThePictures) {
  TForm_Auswahl& s = Open();
  // Opening the screen has to set the handler; it is checked before the first call.
  ASSERT_TRUE(FrameHandlers().LoadAuswahlPictures);
  FrameHandlers().LoadAuswahlPictures();
  FrameHandlers().LoadAuswahlPictures();
  EXPECT_EQ(s.ED_Verein->Text(), "Brackenmoor");
  Start(s);
  // The handler can still be called after the form is gone, so it has to cope with there being no
  // form.
  FrameHandlers().LoadAuswahlPictures();  // no screen: nothing
}

TEST_F(AuswahlTest, RoarOnceAndTheMusicLoops) {
  plat::TFakeMediaBackend fake;
  // Set before Open, because the screen starts its sounds while opening.
  plat::SetMediaBackend(&fake);
  Global->SoundOn = 1;
  TForm_Auswahl& s = Open();
  // Counts the log lines that contain the text. The lines are put into capitals first, so the text
  // searched for must be in capitals too.
  auto count = [&](const std::string& what) {
    return std::count_if(fake.Log.begin(), fake.Log.end(), [&](const std::string& l) {
      return plat::UpperCase(l).find(what) != std::string::npos;
    });
  };
  // "PLAY " is also part of "REPLAY ", so this count of two holds only before the tune has been
  // repeated.
  EXPECT_EQ(count("PLAY "), 2);
  EXPECT_EQ(count("GROELTR7.WAV"), 2);  // open, play
  EXPECT_EQ(count("KAVOB.MID"), 2);
  // The paths as played: "play <path>".
  auto played = [&](const std::string& name) {
    for (const std::string& l : fake.Log)
      if (l.rfind("play ", 0) == 0 && plat::UpperCase(l).find(name) != std::string::npos) return l.substr(5);
    // Empty when nothing was played under that name, which is why both paths are checked before
    // use.
    return std::string();
  };
  std::string music = played("KAVOB.MID"), roar = played("GROELTR7.WAV");
  ASSERT_FALSE(music.empty());
  ASSERT_FALSE(roar.empty());
  ASSERT_TRUE(fake.EndPlay(music));
  // The end of a sound is dealt with by a posted call, so the replay shows up in the log only
  // after this.
  plat::RunPosted();
  EXPECT_EQ(count("REPLAY "), 1);  // the tune plays again
  ASSERT_TRUE(fake.EndPlay(roar));  // the roar plays once
  ASSERT_TRUE(fake.EndPlay(music, false));  // a failure leaves it silent
  plat::RunPosted();
  // Still one: neither the finished roar nor the tune that ended with a failure is played again.
  EXPECT_EQ(count("REPLAY "), 1);
  Start(s);
  // START has to stop whatever is still playing.
  EXPECT_EQ(fake.Playing(), 0);
}

TEST_F(AuswahlTest, WithoutSoundDeviceTheScreenStillWorks) {
  plat::TFakeMediaBackend fake;
  // The sound setting is on but no device answers. The screen must open without a message and
  // start the season as usual.
  fake.NoDevice = true;
  plat::SetMediaBackend(&fake);
  Global->SoundOn = 1;
  TForm_Auswahl& s = Open();
  EXPECT_TRUE(messages.Texts.empty());
  Start(s);
  EXPECT_EQ(CurrentScreen, scSchreibtisch);
}

TEST(ArticlePrices, LinesOfTheshopFiles) {
  TempDir dir;
  // Writes a complete price file with the tested line as article 1. Articles 2 to 10 get their own
  // number as price, so article 10 must read as 10.
  auto file = [&](const std::string& line1) {
    std::string text = "Price\r\n" + line1 + "\r\n";
    for (int i = 2; i <= 10; ++i) text += std::to_string(i) + ",-\r\n";
    dir.write("P.DAT", text);
    return dir / "P.DAT";
  };
  // The price is the number before the comma. Leading blanks and any text after the comma are
  // ignored, while a missing comma, a sign, a blank inside the number or no digits are refused.
  // 32767 is accepted and 40000 is too large.
  struct Case {
    const char* line;
    int price;  // -1: refused
  } cases[] = {
      {"   1250,x", 1250}, {"7,", 7}, {"0,free", 0}, {"32767,-", 32767},
      {"12", -1}, {"  abc,-", -1}, {"1 2,-", -1}, {"40000,-", -1}, {"-5,-", -1}, {",-", -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    Arr<TArticle, 1, 10> a{};
    // The 9 is a marker: a refused file must leave it alone, an accepted one resets the stock to
    // 0.
    a[1].Stock = 9;
    if (c.price < 0) {
      EXPECT_THROW(ReadArticlePrices(file(c.line), a), plat::ConvertError);
      EXPECT_EQ(a[1].Stock, 9);
    } else {
      ReadArticlePrices(file(c.line), a);
      EXPECT_EQ(a[1].Price, c.price);
      EXPECT_EQ(a[1].Stock, 0);
      EXPECT_EQ(a[10].Id, 10);
      EXPECT_EQ(a[10].Price, 10);
    }
  }
  // One good line is not enough; the remaining articles would have no price.
  dir.write("S.DAT", "Price\r\n1,-\r\n");
  Arr<TArticle, 1, 10> a{};
  EXPECT_THROW(ReadArticlePrices(dir / "S.DAT", a), plat::ConvertError);
  // A missing file must throw as well, but the kind of exception is left open.
  EXPECT_ANY_THROW(ReadArticlePrices(dir / "none.DAT", a));
}

}  // namespace
