// The outcome pictures on the cover, the season button through the end of a
// season and the end-of-season screen, driven by clicks and virtual time.
#include "fixture.h"

#include <cstdlib>
#include <set>

#include "frame/ende.h"
#include "frame/outcome.h"
#include "platform/core/files.h"
#include "state/season_end.h"

namespace {

// A colour per outcome picture, to tell them apart on the cover.
struct TPic {
  const char* name;
  TColor colour;
};
// The colours must differ from one another, as CoverPicture names a picture by a single pixel.
constexpr TPic kPictures[] = {
    {"SIEG", RgbColor(0, 200, 0)},        {"GLEICH", RgbColor(200, 200, 0)},
    {"LOSER", RgbColor(200, 0, 0)},       {"CHAMPION", RgbColor(250, 210, 0)},
    {"GEIER", RgbColor(90, 60, 20)},      {"GEFEUERT", RgbColor(40, 40, 40)},
    {"EAGLEFINAL", RgbColor(0, 0, 220)},
};

// Fixture for a season's last days: SetUp starts a season with the real end-of-season form
// registered, FinishSeason jumps to the last league day, and the click helpers walk on from there
// as a player would. The usual path is one cover click to the final place, a second to clear the
// cover, then the season button.
class SeasonEndFlow : public FrameTest {
 protected:
  void SetUp() override {
    FrameTest::SetUp();
    // Registered before the frame is shown, so that opening scEnde builds the real form and sets
    // Form_Ende.
    RegisterScreen(scEnde, "TForm_Ende", [](TForm_Haupt&) -> TForm* { return new TForm_Ende(nullptr); });
    for (const TPic& p : kPictures) WritePicture(p.name, p.colour);
    ShowFrame();
    // Set before StartSeason, which books this sum as the opening balance and adds the ticket
    // money.
    Global->Cash = 5000000;
    frame->StartSeason(1);  // the desk is open, the season button reads "End of Season"
    Settle();
  }

  void WritePicture(const std::string& name, TColor colour) {
    TBitmap bmp(8, 8);
    for (int y = 0; y < 8; ++y)
      for (int x = 0; x < 8; ++x) bmp.SetPixel(x, y, colour);
    std::filesystem::create_directories(game / "PIC/HI");
    // A failed assertion leaves just this helper; the test itself runs on.
    ASSERT_TRUE(bmp.SaveToBmp(game / ("PIC/HI/" + name + ".BMP")));
  }

  // The picture on the cover by its colour, "" when the image is empty.
  std::string CoverPicture() const {
    // A null bitmap means an empty image, which the tests keep apart from "?", a picture in none
    // of the known colours.
    const TBitmap* b = frame->I_Deckblatt->Picture.BitmapOrNull();
    if (!b) return "";
    for (const TPic& p : kPictures)
      if (b->Pixel(0, 0) == p.colour) return p.name;
    return "?";
  }
  bool CoverUp() const { return frame->Deckblatt->Visible(); }
  // Both checks are needed, because a text message shows the cover with the image hidden.
  bool PictureUp() const { return CoverUp() && frame->I_Deckblatt->Visible(); }

  // The club in the division at that place, a squad of `players` under
  // contract into next season, the last league day just played (its
  // earnings file written) and its outcome picture up.
  void FinishSeason(int division, int position, int players) {
    TGlobal& g = *Global;
    g.Division = static_cast<uint8_t>(division);
    // The place in the table is the index in Teams, so the club is moved by taking over the name
    // found there.
    g.ClubName = g.Teams[position].Name;
    // All 106 players are rewritten, so a squad from an earlier case in the same test cannot leak
    // into this one.
    for (int i = 1; i <= 106; ++i) {
      g.Players[i].InSquad = i <= players;
      g.Players[i].InLineup = i <= std::min(players, 11);
      g.Players[i].QualityClass = 2;
      // Contract ends count league days from season 0, with 38 to a season. In season 0 this gives
      // 48, ten days into the next season, so nobody leaves by contract.
      g.PlayerStats[i].ContractEnd = static_cast<int16_t>(38 * g.Season + 38 + 10);
      g.PlayerStats[i].Age = 25;
      g.PlayerStats[i].CareerEnding = 0;
    }
    // This is the lineup's size, 11 for a squad of 16. The 14 or 16 expected after a new season
    // must therefore come from a fresh count.
    g.PlayerCount = static_cast<int16_t>(std::min(players, 11));
    // Picks BILANZ_E.4 as the day's earnings file, the one a season bonus is later added to.
    g.MatchDay = 4;
    game.write("DAT/1996/BILANZ_E.4", "Fan Shop,1200\r\n");
    // The day's lines are already in the file; with the list emptied, whatever appears in it later
    // was booked afterwards.
    Bilanzen->Earnings.Clear();
    g.LastResult = 1;
    frame->ShowMatchOutcome();  // full time of the last league day
    // The index moves to the last calendar line after the outcome is shown. The picture is thus
    // that of an ordinary match, and the next cover click finds the season over.
    g.MatchDayIndex = static_cast<uint8_t>(g.MatchDayList.Count() - 1);
  }
  void ClickCover() {
    Application.PaintSurface();
    uitest::Click(*frame->Deckblatt);
    Settle();
  }
  void ClickSeasonButton() {
    Application.PaintSurface();
    // These stop the helper before a click that a hidden or disabled button would swallow, which
    // would make later failures hard to read.
    ASSERT_TRUE(frame->P_Buttons->Visible());
    ASSERT_TRUE(frame->SB_Neustart->Enabled());
    uitest::Click(*frame->SB_Neustart);
    Settle();
  }
  std::string SeasonButton() const { return frame->SB_Neustart->Caption(); }
  std::vector<std::string> Lines(const std::string& rel) { return plat::ReadLines(game / rel); }

  // Virtual time, so the cover's five seconds pass without waiting.
  uitest::TClockScope clock;
};

TEST_F(SeasonEndFlow, MatchOutcomePictureStaysFiveSecondsOrUntilClicked) {
  struct Case {
    int result;
    const char* picture;
    int won;
  } cases[] = {{1, "SIEG", 1}, {0, "GLEICH", 0}, {-1, "LOSER", 0}};
  TGlobal& g = *Global;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.picture);
    g.LastResult = static_cast<int16_t>(c.result);
    // 7 is neither of the expected values, so a flag left untouched would show.
    g.LastMatchWon = 7;
    frame->Deckblatt->SetCaption("left over");
    frame->ShowMatchOutcome();
    EXPECT_EQ(CoverPicture(), c.picture);
    EXPECT_TRUE(PictureUp());
    EXPECT_EQ(frame->Deckblatt->Caption(), "");
    EXPECT_FALSE(frame->P_Buttons->Visible());
    EXPECT_EQ(g.LastMatchWon, c.won);
    // 4900 and then 200 more milliseconds put the checks on either side of the 5000 limit.
    clock.Advance(4900);
    EXPECT_TRUE(PictureUp());
    clock.Advance(200);
    EXPECT_FALSE(CoverUp());
    EXPECT_TRUE(frame->P_Buttons->Visible());
    EXPECT_FALSE(frame->Timer1->Enabled());
  }
  // A click takes the picture away before the timer, which then stays off.
  frame->ShowMatchOutcome();
  ClickCover();
  EXPECT_FALSE(CoverUp());
  EXPECT_FALSE(frame->Timer1->Enabled());
  EXPECT_EQ(g.Cash, 5000000 + g.CategoryTotals[CatSeasonTickets]);  // no bonus for league wins
  EXPECT_FALSE(frame->SB_Neustart->Enabled());  // the season goes on
}

TEST_F(SeasonEndFlow, AMissingPictureLeavesTheCoverEmptyNotTheLastOne) {
  Global->LastResult = 1;
  frame->ShowMatchOutcome();
  ASSERT_EQ(CoverPicture(), "SIEG");
  ClickCover();
  // Removed after the win picture was loaded: a failed load must empty the image, or a draw would
  // show the old victory.
  std::filesystem::remove(game / "PIC/HI/GLEICH.BMP");
  Global->LastResult = 0;
  frame->ShowMatchOutcome();
  EXPECT_EQ(CoverPicture(), "");
  EXPECT_TRUE(CoverUp());
}

TEST_F(SeasonEndFlow, AWonCupFinalShowsItsTitleAndPaysOnceIntoTheCupTotal) {
  TGlobal& g = *Global;
  struct Case {
    const char* title;
    const char* picture;
  } cases[] = {{"EAGLEFINAL", "EAGLEFINAL"}, {"..\\..\\EAGLEFINAL", ""}, {"PIC/HI/EAGLEFINAL", ""}};
  int32_t cash = g.Cash;
  int paid = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title);
    // The fourth comma field of the calendar line holds the title.
    g.MatchDayList[1] = std::string("3,1,0,") + c.title + ",132,0,8";
    g.MatchDayIndex = 1;
    g.Cup.CupDay = 1;
    g.Cup.IsFinal = 1;
    g.LastResult = 1;
    // Reset for each case, so the 3 expected below must have been set by this final.
    g.NextCupKind = 0;
    frame->ShowMatchOutcome();
    ++paid;
    EXPECT_EQ(CoverPicture(), c.picture);
    EXPECT_EQ(g.NextCupKind, 3);
    // The sum grows by one prize per final, up to 6000000 after three, which also shows that the
    // cover click in between pays nothing.
    EXPECT_EQ(g.Cash, cash + paid * 2000000);
    EXPECT_EQ(g.CategoryTotals[CatCupIncome], paid * 2000000);
    EXPECT_EQ(Bilanzen->Earnings.Lines.back(), "CUP Bonus,2000000");
    ClickCover();
  }
  // A won cup match that is not the final is an ordinary win.
  g.Cup.IsFinal = 0;
  frame->ShowMatchOutcome();
  EXPECT_EQ(CoverPicture(), "SIEG");
  // The cash is unchanged here because the prize hangs on IsFinal, not on the win alone.
  EXPECT_EQ(g.Cash, cash + paid * 2000000);
  // The status line shows the money at once.
  EXPECT_NE(frame->SB_Info->Hint.find(plat::FormatNumber(g.Cash)), std::string::npos);
}

TEST_F(SeasonEndFlow, SeasonEndOutcomeByPlaceOnceWithItsBonus) {
  struct Case {
    int division, position;
    const char* caption;
    const char* picture;
    int bonus, nextCup;
    const char* line;
  } cases[] = {
      {1, 1, "", "CHAMPION", 3000000, 4, "Championship Bonus,3000000"},
      {1, 3, "You've managed to reach position  3", "", 1000000, 2, "UEFO-CUP BONUS,1000000"},
      {1, 5, "You've managed to reach position  5", "", 1000000, 2, "UEFO-CUP BONUS,1000000"},
      {1, 6, "Result 6", "", 0, 0, nullptr},
      {1, 15, "Result 15", "", 0, 0, nullptr},
      {1, 16, "Result 16 - You are fired!!", "", 0, 0, nullptr},
      {1, 17, " - You are fired!!", "", 0, 0, nullptr},
      {1, 20, " - You are fired!!", "", 0, 0, nullptr},
      {2, 1, "", "CHAMPION", 3000000, 4, "Championship Bonus,3000000"},
      {2, 4, "You've managed to reach position  4", "", 1000000, 2, "UEFO-CUP BONUS,1000000"},
      {2, 5, "Result 5 - You are fired!!", "", 1000000, 2, "UEFO-CUP BONUS,1000000"},
      {2, 12, "Result 12 - You are fired!!", "", 0, 0, nullptr},
  };
  TGlobal& g = *Global;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.division) + "/" + std::to_string(c.position));
    Global->Run.SeasonOutcomeShown = false;
    frame->SB_Neustart->SetEnabled(false);
    SetSeasonButton(*frame, TSeasonButton::NewSeason);  // as a game loaded at another season's end left it
    g.NextCupKind = 0;
    for (auto& t : g.CategoryTotals) t = 0;
    FinishSeason(c.division, c.position, 16);
    int32_t cash = g.Cash;
    ClickCover();  // the last day's picture goes, the final place comes
    EXPECT_TRUE(CoverUp());
    EXPECT_EQ(frame->Deckblatt->Caption(), c.caption);
    EXPECT_EQ(frame->I_Deckblatt->Visible(), *c.picture != 0);
    if (*c.picture) {
      EXPECT_EQ(CoverPicture(), c.picture);
    }
    EXPECT_FALSE(frame->P_Buttons->Visible());
    EXPECT_EQ(g.Cash, cash + c.bonus);
    EXPECT_EQ(g.NextCupKind, c.nextCup);
    EXPECT_EQ(g.CategoryTotals[CatMedia], c.bonus);
    std::vector<std::string> day = {"Fan Shop,1200"};
    if (c.line) day.push_back(c.line);
    EXPECT_EQ(Lines("DAT/1996/BILANZ_E.4"), day);
    EXPECT_EQ(Bilanzen->Earnings.Lines, std::vector<std::string>(day.begin() + 1, day.end()));
    EXPECT_TRUE(frame->SB_Neustart->Enabled());
    EXPECT_EQ(SeasonButton(), "End of Season");
    EXPECT_FALSE(frame->Timer1->Enabled());  // the final place stays until clicked
    clock.Advance(6000);
    EXPECT_TRUE(CoverUp());

    ClickCover();  // once a season: now the cover goes
    EXPECT_FALSE(CoverUp());
    EXPECT_TRUE(frame->P_Buttons->Visible());
    EXPECT_EQ(g.Cash, cash + c.bonus);
  }
}

// The outcome flag is not saved: a game saved after its final place was shown
// pays no bonus again when loaded, one saved before still gets it once.
TEST_F(SeasonEndFlow, ALoadedGamePaysTheFinalPlacesBonusOnce) {
  struct Case {
    int position;
    bool savedAfterShown;
    int32_t bonus;
  } cases[] = {{1, true, 3000000}, {3, true, 1000000}, {1, false, 3000000}, {4, false, 1000000}};
  TGlobal& g = *Global;
  g.Difficulty = 2;  // a game the loader takes
  g.CoachFigure = 1;
  g.ClubNumber = 1;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.position) + (c.savedAfterShown ? " after" : " before"));
    g.Run.SeasonOutcomeShown = false;
    g.NextCupKind = 0;
    for (auto& t : g.CategoryTotals) t = 0;
    FinishSeason(1, c.position, 16);
    const int32_t before = g.Cash;
    if (c.savedAfterShown) {
      ClickCover();  // the final place and its bonus
      ClickCover();
      ASSERT_EQ(g.Cash, before + c.bonus);
    }
    ASSERT_TRUE(g.WriteSaveFile(g.DatPath("SAVE.DAT")));
    Bilanzen->SaveLists("SAV");

    g.Run = TRunState{};  // a later run of the program
    std::string error;
    ASSERT_TRUE(g.ReadSaveFile(g.DatPath("SAVE.DAT"), &error)) << error;
    frame->StartSeason(2);
    Settle();
    frame->I_DeckblattClick(frame->Deckblatt);
    Settle();
    frame->I_DeckblattClick(frame->Deckblatt);
    Settle();
    EXPECT_EQ(g.Cash, before + c.bonus);
    EXPECT_EQ(g.CategoryTotals[CatMedia], c.bonus);
    EXPECT_TRUE(g.Run.SeasonOutcomeShown);
  }
}

TEST_F(SeasonEndFlow, TheChampionHearsTheCrowdWhenSoundIsOn) {
  std::filesystem::create_directories(game / "SND");
  std::filesystem::copy_file(std::string(ZAL_GAME_DIR) + "/SND/GROELTR7.WAV", game / "SND/GROELTR7.WAV");
  for (bool sound : {true, false}) {
    SCOPED_TRACE(sound);
    Global->SoundOn = sound;
    Global->Run.SeasonOutcomeShown = false;
    FinishSeason(1, 1, 16);
    ClickCover();
    EXPECT_EQ(CoverPicture(), "CHAMPION");
    EXPECT_EQ(frame->MP_SON->IsOpen(), sound);
    if (sound) {
      EXPECT_EQ(frame->MP_SON->Mode(), plat::TMPModes::Playing);
    }
    ClickCover();  // the click ends the sound
    EXPECT_FALSE(frame->MP_SON->IsOpen());
  }
  // Without the file the picture comes all the same.
  std::filesystem::remove(game / "SND/GROELTR7.WAV");
  Global->SoundOn = 1;
  Global->Run.SeasonOutcomeShown = false;
  FinishSeason(1, 1, 16);
  ClickCover();
  EXPECT_EQ(CoverPicture(), "CHAMPION");
  EXPECT_FALSE(frame->MP_SON->IsOpen());
}

TEST_F(SeasonEndFlow, WithoutOutcomePicturesTheLastDayStillEndsTheSeason) {
  Global->ShowPic = 0;
  FinishSeason(1, 8, 16);  // the match screen shows the last day's picture all the same
  // Here the timer, not a click, takes the day's picture away, and that must lead to the final
  // place just the same.
  clock.Advance(5000);
  EXPECT_TRUE(CoverUp());
  EXPECT_EQ(frame->Deckblatt->Caption(), "Result 8");
  EXPECT_TRUE(frame->SB_Neustart->Enabled());
}

TEST(SeasonCalendar, TheLastPlayableLineIsLeagueDay38) {
  // The outcome picture of day 38 is what brings the season's end on the
  // cover when the pictures are switched off.
  std::vector<std::string> lines = plat::ReadLines(std::string(ZAL_SOURCE_DIR) + "/data/DAT/SPIELE.DAT");
  ASSERT_GE(lines.size(), 2u);
  EXPECT_EQ(CommaField(lines[lines.size() - 2], 1, ","), "9");
  EXPECT_EQ(CommaField(lines[lines.size() - 2], 2, ","), "38");
  EXPECT_EQ(CommaField(lines.back(), 4, ","), "SEASONEND");
  for (const std::string& line : lines) {
    std::string kind = CommaField(line, 1, ",");
    if (kind != "9" && kind != "0" && (std::atoi(CommaField(line, 5, ",").c_str()) & 128)) {
      EXPECT_TRUE(IsPictureStem(CommaField(line, 4, ","))) << line;  // a final's title names its picture
    }
  }
}

TEST_F(SeasonEndFlow, ASeasonThatIsNotOverDoesNotEnd) {
  TGlobal& g = *Global;
  g.ClubName = g.Teams[3].Name;
  g.MatchDayIndex = 2;
  // Place 17 changes hands when teams go up and down, so its name tells whether the season's end
  // ran.
  const std::string team17 = g.Teams[17].Name.str();
  frame->SB_Neustart->SetEnabled(true);  // as a frame without its new-game screen leaves it
  ClickSeasonButton();
  EXPECT_EQ(Form_Ende, nullptr);
  EXPECT_EQ(SeasonButton(), "End of Season");
  EXPECT_EQ(g.Teams[17].Name.str(), team17);
  EXPECT_EQ(CurrentScreen, scSchreibtisch);
}

TEST_F(SeasonEndFlow, TopDivisionKeptJobThroughTheEndOfSeasonScreen) {
  TGlobal& g = *Global;
  FinishSeason(1, 3, 16);
  g.PlayerStats[5].Age = 33;
  g.PlayerStats[6].CareerEnding = 1;
  g.PlayerStats[7].ContractEnd = static_cast<int16_t>(38 * g.Season + 38);  // ends with the season
  ClickCover();
  ClickCover();
  const std::string team17 = g.Teams[17].Name.str();
  int32_t cash = g.Cash;
  frame->MailFlag = 1;
  frame->SB_InfoMouseDown(frame->SB_Info, mbRight, 0, 0, 0);  // the status window with its MAIL button
  ASSERT_NE(Form_Status, nullptr);
  ASSERT_TRUE(Form_Status->sb->Visible());
  ClickSeasonButton();
  EXPECT_FALSE(Form_Status->sb->Visible());

  ASSERT_NE(Form_Ende, nullptr);
  TForm_Ende& e = *Form_Ende;
  EXPECT_EQ(CurrentScreen, scEnde);
  EXPECT_EQ(frame->ScreenForm(scEnde), Form_Ende);
  EXPECT_EQ(SeasonButton(), "New Season");
  EXPECT_FALSE(frame->P_Buttons->Visible());
  EXPECT_FALSE(CoverUp());
  EXPECT_EQ(e.P_Ueb->Caption(), "Results of 1st. Year:");
  EXPECT_EQ(e.L_1->Caption(), "3. Position");
  EXPECT_EQ(e.L_2->Caption(), "Cash: " + plat::FormatNumber(cash));
  EXPECT_EQ(e.ab->Caption(), "Relegated");
  EXPECT_EQ(e.af->Caption(), "Promoted");
  EXPECT_EQ(e.se->Caption(), "OK");
  ASSERT_EQ(e.LB->Items.Count(), 4);
  EXPECT_EQ(e.LB->Items[0], team17);
  ASSERT_EQ(e.LA->Items.Count(), 4);
  EXPECT_EQ(std::set<std::string>(e.LA->Items.Lines().begin(), e.LA->Items.Lines().end()).size(), 4u);
  EXPECT_EQ(e.SG_Tabelle->Cell(0, 0), "Pos");
  EXPECT_EQ(e.SG_Tabelle->Cell(1, 0), "TEAM");
  for (int i = 1; i <= 20; ++i) {
    EXPECT_EQ(e.SG_Tabelle->Cell(0, i), std::to_string(i));
    EXPECT_EQ(e.SG_Tabelle->Cell(1, i), g.Teams[i].Name.str());
  }
  EXPECT_EQ(e.SG_Tabelle->Cell(1, 17), e.LA->Items[0]);
  for (int i = 1; i <= 40; ++i) EXPECT_EQ(g.Teams[i].TeamNumber, i);
  EXPECT_EQ(g.CupKind, 2);  // the place of 3rd plays that cup next season

  // The club's row is maroon, the others navy.
  Application.PaintSurface();
  TBitmap shot = uitest::Render(*e.SG_Tabelle);
  TRect club = e.SG_Tabelle->CellRect(1, 3), other = e.SG_Tabelle->CellRect(1, 8);
  EXPECT_EQ(shot.Pixel(club.Right - 4, club.Top + 1), clMaroon);
  EXPECT_EQ(shot.Pixel(other.Right - 4, other.Top + 1), clNavy);

  uitest::Click(*e.se);
  Settle();
  EXPECT_EQ(Form_Ende, nullptr);
  EXPECT_EQ(g.Season, 1);
  EXPECT_EQ(g.YearDir, "1997\\");
  EXPECT_EQ(g.MatchDay, 1);
  EXPECT_EQ(g.MatchDayIndex, 0);
  // 16 less the one whose contract ended; the one retiring was under contract.
  EXPECT_EQ(g.PlayerCount, 15);
  EXPECT_EQ(g.PlayerStats[5].Age, 34);
  EXPECT_EQ(g.PlayerStats[5].CareerEnding, 1);
  EXPECT_EQ(g.CoachOut, 0);
  EXPECT_EQ(CurrentScreen, scSchreibtisch);
  EXPECT_TRUE(frame->P_Buttons->Visible());
  EXPECT_EQ(SeasonButton(), "End of Season");
  EXPECT_FALSE(frame->SB_Neustart->Enabled());
  EXPECT_FALSE(Global->Run.SeasonOutcomeShown);
}

TEST_F(SeasonEndFlow, TopDivisionDismissalsAtNewSeason) {
  struct Case {
    int position, players;
    bool shortOfPlayers;
  } cases[] = {{16, 16, false}, {18, 16, false}, {1, 10, false}, {3, 9, false}, {3, 8, true}};
  TGlobal& g = *Global;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.position) + " with " + std::to_string(c.players));
    Global->Run.SeasonOutcomeShown = false;
    CoverMessage.clear();
    SetSeasonButton(*frame, TSeasonButton::EndOfSeason);
    FinishSeason(1, c.position, c.players);
    ClickCover();
    ClickCover();
    ClickSeasonButton();
    ASSERT_NE(Form_Ende, nullptr);
    const int season = g.Season;
    uitest::Click(*Form_Ende->se);
    Settle();
    EXPECT_EQ(Form_Ende, nullptr);
    EXPECT_EQ(g.Season, season);
    EXPECT_EQ(SeasonButton(), "New Start");
    EXPECT_TRUE(frame->SB_Neustart->Enabled());
    EXPECT_FALSE(frame->P_Buttons->Visible());
    EXPECT_TRUE(CoverUp());
    if (c.shortOfPlayers) {
      EXPECT_EQ(frame->Deckblatt->Caption(), "Not Enough Players!");
      EXPECT_FALSE(frame->I_Deckblatt->Visible());
      // The match and events screens stay shut while it stands.
      EXPECT_TRUE(frame->ScreenRefused(scSpiel));
      ClickCover();
    }
    EXPECT_TRUE(PictureUp());
    EXPECT_EQ(CoverPicture(), "GEFEUERT");
    EXPECT_EQ(g.CoachOut, 0);
    ClickCover();  // from now on the cover click only un-covers
    EXPECT_FALSE(CoverUp());
    EXPECT_EQ(SeasonButton(), "New Start");
  }
}

TEST_F(SeasonEndFlow, NewStartOpensTheNewGameScreenAgain) {
  FinishSeason(1, 19, 16);
  ClickCover();
  ClickCover();
  ClickSeasonButton();
  uitest::Click(*Form_Ende->se);
  Settle();
  ASSERT_EQ(CoverPicture(), "GEFEUERT");
  ClickCover();
  // Counted beforehand, since the fixture's own start has already created such screens.
  int newGameScreens = TFakeScreen::Created()[scAuswahl];
  ClickSeasonButton();
  EXPECT_EQ(TFakeScreen::Created()[scAuswahl], newGameScreens + 1);
  EXPECT_EQ(CurrentScreen, scAuswahl);
  // As many desks destroyed as created means none is left alive behind the new-game screen.
  EXPECT_EQ(TFakeScreen::Destroyed()[scSchreibtisch], TFakeScreen::Created()[scSchreibtisch]);
  EXPECT_EQ(SeasonButton(), "End of Season");
  EXPECT_FALSE(frame->P_Buttons->Visible());
  EXPECT_FALSE(CoverUp());
  EXPECT_FALSE(frame->I_Deckblatt->Visible());
  EXPECT_EQ(Global->MatchDayIndex, 0);
}

TEST_F(SeasonEndFlow, LowerDivisionPromotionGoesOnInTheTopDivision) {
  TGlobal& g = *Global;
  FinishSeason(2, 2, 16);
  // Kept as a copy of the name, because the club's place changes with the promotion.
  const std::string club = g.ClubName.str();
  g.NextCupKind = 0;
  ClickCover();
  EXPECT_EQ(g.NextCupKind, 2);
  ClickCover();
  ClickSeasonButton();
  EXPECT_EQ(Form_Ende, nullptr);  // no screen in the lower division
  // The screen number changes even though no form is created for it.
  EXPECT_EQ(CurrentScreen, scEnde);
  EXPECT_TRUE(CoverUp());
  EXPECT_EQ(frame->Deckblatt->Caption(), "You've been promoted!");
  EXPECT_FALSE(frame->I_Deckblatt->Visible());
  EXPECT_EQ(g.Division, 2);  // nothing changes until "New Season"
  ClickCover();
  EXPECT_EQ(SeasonButton(), "New Season");
  ClickSeasonButton();
  EXPECT_EQ(g.Division, 1);
  EXPECT_EQ(g.Season, 1);
  EXPECT_EQ(g.CupKind, 2);
  // The four promoted teams take places 17 to 20 in order, so second place becomes 17 + 1 = 18.
  EXPECT_EQ(g.TeamRankByName(club), 18);
  for (int i = 1; i <= 40; ++i) EXPECT_EQ(g.Teams[i].TeamNumber, i);
  // All 16 stay, as their contracts run ten days into the new season.
  EXPECT_EQ(g.PlayerCount, 16);
  EXPECT_EQ(g.PlayerStats[1].Age, 26);
  EXPECT_EQ(CurrentScreen, scSchreibtisch);
  EXPECT_EQ(SeasonButton(), "End of Season");
  EXPECT_FALSE(CoverUp());
}

TEST_F(SeasonEndFlow, LowerDivisionBelowFourthOrShortSquadIsFired) {
  struct Case {
    int position, players;
    const char* cover;
  } cases[] = {{7, 16, "Result 7 - You are fired!!"}, {3, 10, "You've been promoted!"}};
  TGlobal& g = *Global;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.position);
    Global->Run.SeasonOutcomeShown = false;
    SetSeasonButton(*frame, TSeasonButton::EndOfSeason);
    FinishSeason(2, c.position, c.players);
    ClickCover();
    ClickCover();
    ClickSeasonButton();
    EXPECT_EQ(frame->Deckblatt->Caption(), c.cover);
    ClickCover();
    ClickSeasonButton();
    EXPECT_EQ(g.Season, 0);
    EXPECT_EQ(CoverPicture(), "GEFEUERT");
    EXPECT_EQ(SeasonButton(), "New Start");
  }
}

TEST_F(SeasonEndFlow, DebtDismissalShowsTheVultureThenTheSack) {
  TGlobal& g = *Global;
  // Fired at full time of the last day, before the calendar moves on: no
  // season's bonus for a coach who is out.
  FinishSeason(1, 1, 16);
  ClickCover();  // dismissal came first: put the state back to full time
  g.Cash = -2500000;
  g.CoachOut = 1;
  g.FiredForDebt = 1;
  Global->Run.SeasonOutcomeShown = false;
  frame->SB_Neustart->SetEnabled(false);
  SetSeasonButton(*frame, TSeasonButton::EndOfSeason);
  frame->I_DeckblattClick(nullptr);
  EXPECT_EQ(CoverPicture(), "GEIER");
  EXPECT_EQ(SeasonButton(), "New Start");
  EXPECT_TRUE(frame->SB_Neustart->Enabled());
  EXPECT_EQ(g.FiredForDebt, 0);
  ClickCover();
  EXPECT_EQ(CoverPicture(), "GEFEUERT");
  EXPECT_EQ(g.Cash, -2500000);
  EXPECT_FALSE(Global->Run.SeasonOutcomeShown);
  ClickCover();
  EXPECT_FALSE(CoverUp());
}

TEST_F(SeasonEndFlow, EndOfSeasonScreenFailingLeavesTheButtonToTryAgain) {
  // Replaces the fixture's registration with one that throws while the form is being built.
  RegisterScreen(scEnde, "TForm_Ende", [](TForm_Haupt&) -> TForm* { throw std::runtime_error("broken"); });
  FinishSeason(1, 8, 16);
  ClickCover();
  ClickCover();
  uitest::TMessageCatcher messages;
  Application.PaintSurface();
  // Guard turns the exception into a message. ClickSeasonButton is not used here because it clicks
  // without that protection.
  Application.Guard([&] { uitest::Click(*frame->SB_Neustart); });
  Settle();
  EXPECT_EQ(messages.Texts, std::vector<std::string>{"broken"});
  // The caption may change to "New Season" only once the screen is open; otherwise the next click
  // would skip the season's end.
  EXPECT_EQ(SeasonButton(), "End of Season");
  EXPECT_TRUE(frame->P_Buttons->Visible());
  EXPECT_TRUE(frame->SB_Neustart->Enabled());
}

}  // namespace
