// The overview screen, opened from the frame's table button and driven by its
// page buttons, against a season in a temporary game folder.
#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <map>

#include "fixture.h"
#include "frame/overview.h"
#include "platform/core/files.h"
#include "platform/core/ini.h"
#include "platform/core/random.h"
#include "state/cup.h"

namespace {

std::string Bytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Line: 0 day 1, 1 day 2, 2 a cup the club is not in, 3 round 1 of the cup of
// every club, 4 day 3, 5 its round 2, 6 day 4, 7 the closing line.
const char* kSeason =
    "9,1,0,LEAGUE,0,0,0\r\n"
    "9,2,0,LEAGUE,0,0,0\r\n"
    "3,2,250000,EAGLE CUP ROUND 1,1,40,8\r\n"
    "1,2,150000,LANTERN CUP ROUND 1,1,0,16\r\n"
    "9,3,0,LEAGUE,0,0,0\r\n"
    "1,3,200000,LANTERN CUP ROUND 2,2,0,16\r\n"
    "9,4,0,LEAGUE,0,0,0\r\n"
    "0,4,0,SEASONEND,0,0,0\r\n";

class Overview : public FrameTest {
 protected:
  void SetUp() override {
    FrameTest::SetUp();
    for (int n = 1; n <= 4; ++n) {
      const std::string name = "SPIELT" + std::to_string(n) + ".DAT";
      game.write("DAT/" + name, Bytes(std::string(ZAL_SOURCE_DIR) + "/data/DAT/" + name));
    }
    game.write("ANIM.INI", Bytes(std::string(ZAL_SOURCE_DIR) + "/data/ANIM.INI"));
    game.write("DAT/SPIELE.DAT", kSeason);
    // Pictures from the built game folder, as from a CD.
    plat::TIniFile(game / "KAVO.INI").WriteString("MORVANDE", "CD-BIL", ZAL_GAME_DIR);
    Global->LoadSettings(game.path() + "KAVO");
    RegisterOverviewScreen();
    TGlobal& g = *Global;
    g.LoadCalendar();
    ShowFrame();
    BuildNewGame(3, 2, "Ada Brennick");
    g.CoachFigure = 2;
    g.CoachMood = 1;
    frame->StartSeason(1);
    Settle();
    g.Cash = 1234567;
    clock = std::make_unique<uitest::TClockScope>();
  }
  void TearDown() override {
    clock.reset();
    FrameTest::TearDown();
  }

  // The overview as the table button opens it.
  TForm_Main& Open() {
    uitest::Click(*frame->SB_Main);
    Settle();
    auto* form = dynamic_cast<TForm_Main*>(frame->ScreenForm(scMain));
    if (!form) throw std::runtime_error("the overview did not open");
    Application.PaintSurface();
    return *form;
  }
  // A page arrow pressed and let go at once.
  void Tap(TControl& arrow) {
    uitest::Press(arrow);
    uitest::Release(arrow);
    Application.PaintSurface();
  }
  // Day n played: its results in the season folder, the calendar past it.
  void PlayTo(int index, int matchDay) {
    TGlobal& g = *Global;
    for (int n = 1; n < matchDay; ++n) {
      g.LoadMatchDayFixtures(n);
      for (int i = 1; i <= 10; ++i) g.Fixtures[i].Result = std::to_string(i % 4) + " : " + std::to_string(n);
      ASSERT_TRUE(g.WriteResultsFile(n));
    }
    g.MatchDayIndex = static_cast<uint8_t>(index);
    g.MatchDay = static_cast<int16_t>(matchDay);
    g.Cup.CupDay = 0;
  }
  // A cup round of kind 1 with `pairs` pairings, the club in the first; the
  // other slots hold a stale round of another cup.
  TCupRecord Round(int round, int pairs, const char* result) {
    TGlobal& g = *Global;
    TCupRecord c{};
    for (int i = 1; i <= 16; ++i) {
      c.Pairings[i].Home = "Stale" + std::to_string(i);
      c.Pairings[i].Away = "Old" + std::to_string(i);
      c.Pairings[i].Result = "9 : 9";
    }
    for (int i = 1; i <= pairs; ++i) {
      c.Pairings[i].Home = i == 1 ? g.ClubName.str() : g.Teams[2 * i + 4].Name.str();
      c.Pairings[i].Away = g.Teams[2 * i + 5].Name.str();
      c.Pairings[i].Result = result;
    }
    c.PairCount = static_cast<uint8_t>(pairs);
    c.Kind = 1;
    c.Round = static_cast<uint8_t>(round);
    c.RoundCode = static_cast<uint8_t>(round);
    c.FirstListIndex = 3;  // round 2 and later keep the first round's line
    c.Valid = 1;
    return c;
  }
  void WriteRound(const TCupRecord& c, int digit, const char* ext) {
    ASSERT_TRUE(WriteCupFile(CupFilePath(*Global, 1, digit, ext), c));
  }
  static TColor CellColour(TStringGrid& grid, int col, int row) {
    TBitmap shot = uitest::Render(grid);
    TRect r = grid.CellRect(col, row);
    return shot.Pixel(r.Left + r.Width() - 3, r.Top + r.Height() - 2);
  }
  static int RowOf(TStringGrid& grid, int col, const std::string& text) {
    for (int r = 1; r < grid.RowCount(); ++r)
      if (grid.Cell(col, r) == text) return r;
    return -1;
  }
  // Every file of the game folder with its bytes.
  std::map<std::string, std::string> Files() {
    std::map<std::string, std::string> files;
    for (auto& e : std::filesystem::recursive_directory_iterator(game.path()))
      if (e.is_regular_file()) files[e.path().string()] = Bytes(e.path().string());
    return files;
  }
  // The saved part without the page the overview shows.
  std::string StateBytes() {
    std::string bytes = Global->SavedBytes();
    bytes.replace(offsetof(TSavedPart, OverviewPage), sizeof(Int16), sizeof(Int16), '\0');
    return bytes;
  }
  // Writes a picture of the screen when OVERVIEW_SHOTS names a folder.
  void Shot(TForm& form, const std::string& name) {
    if (const char* dir = std::getenv("OVERVIEW_SHOTS"))
      uitest::Render(form).SaveToPng(std::string(dir) + "/" + name + ".png");
  }

  std::unique_ptr<uitest::TClockScope> clock;
};

TEST_F(Overview, OpensOnTheCurrentDayWithTheClubsPairingMarked) {
  TGlobal& g = *Global;
  PlayTo(1, 2);
  TForm_Main& f = Open();
  Shot(f, "current");
  EXPECT_EQ(g.OverviewPage, 1);
  EXPECT_EQ(f.su->Caption(), "2. MATCH DAY");
  EXPECT_EQ(f.SG_Spieltag->Color(), clGreen);
  EXPECT_TRUE(f.SG_Tabelle->Visible());
  EXPECT_TRUE(f.SG_Spieltag->Visible());
  EXPECT_FALSE(f.SG_Cup->Visible());
  EXPECT_FALSE(f.PD->Enabled());
  EXPECT_EQ(f.SG_Spieltag->Cell(2, 1), "  :  ");  // not played yet

  // The club's fixture row is teal; in the table the club is green, its opponent maroon.
  const std::string club = g.ClubName.str();
  int row = std::max(RowOf(*f.SG_Spieltag, 0, club), RowOf(*f.SG_Spieltag, 1, club));
  ASSERT_GT(row, 0);
  const bool home = f.SG_Spieltag->Cell(0, row) == club;
  const std::string opponent = f.SG_Spieltag->Cell(home ? 1 : 0, row);
  EXPECT_EQ(TForm_Main::HighlightClub, club);
  EXPECT_EQ(TForm_Main::HighlightOpponent, opponent);
  for (int c = 0; c < 3; ++c) EXPECT_EQ(CellColour(*f.SG_Spieltag, c, row), clTeal) << c;
  EXPECT_EQ(CellColour(*f.SG_Spieltag, 0, row == 1 ? 2 : 1), clGreen);
  int clubRow = RowOf(*f.SG_Tabelle, 1, club), opponentRow = RowOf(*f.SG_Tabelle, 1, opponent);
  EXPECT_EQ(clubRow, 3);
  for (int c = 0; c < 5; ++c) {
    EXPECT_EQ(CellColour(*f.SG_Tabelle, c, clubRow), clGreen) << c;
    EXPECT_EQ(CellColour(*f.SG_Tabelle, c, opponentRow), clMaroon) << c;
  }
  // No other row looks selected.
  int other = 1;
  while (other == clubRow || other == opponentRow) ++other;
  EXPECT_EQ(CellColour(*f.SG_Tabelle, 1, other), clNavy);

  EXPECT_EQ(f.SG_Tabelle->Cell(0, 0), "Pos");
  EXPECT_EQ(f.SG_Tabelle->Cell(1, 0), "TEAM");
  EXPECT_EQ(f.SG_Tabelle->Cell(4, 0), "Pnt");
  EXPECT_EQ(f.SG_Tabelle->Cell(0, 20), "20");
  EXPECT_EQ(f.SG_Tabelle->Cell(1, 20), g.Teams[20].Name.str());
  EXPECT_EQ(f.SG_Spieltag->Cell(1, 0), "Away");
  EXPECT_EQ(f.SG_Tabelle->ColWidth(1), 106);
  EXPECT_EQ(f.SG_Spieltag->ColWidth(0), 104);
  EXPECT_EQ(f.SG_Tabelle->DefaultRowHeight(), 15);
  EXPECT_EQ(f.LV->Caption(), club);
  EXPECT_EQ(f.LT->Caption(), "Ada Brennick");
  EXPECT_EQ(f.LK->Caption(), "Cash:");
  EXPECT_EQ(f.LM->Caption(), "1,234,567");
  EXPECT_EQ(f.L1->Caption(), "Season");
  EXPECT_EQ(f.L2->Caption(), "1996");
  EXPECT_EQ(f.L3->Caption(), "1997");
  EXPECT_FALSE(f.I_Verein->Picture.IsEmpty());
  EXPECT_GT(f.I_Trainer->Background().Width(), 0);
  EXPECT_TRUE(f.BP->Enabled());
  EXPECT_TRUE(f.BN->Enabled());
}

TEST_F(Overview, PagesBackAndForwardThroughDaysAndCupRounds) {
  TGlobal& g = *Global;
  PlayTo(1, 2);
  TForm_Main& f = Open();

  // One day back: olive, with the results of that day.
  Tap(*f.BP);
  EXPECT_EQ(g.OverviewPage, 0);
  EXPECT_EQ(f.su->Caption(), "1. MATCH DAY");
  EXPECT_EQ(f.SG_Spieltag->Color(), clOlive);
  EXPECT_EQ(f.SG_Spieltag->Cell(2, 1), "1 : 1");
  EXPECT_EQ(f.SG_Spieltag->Cell(2, 4), "0 : 1");
  EXPECT_FALSE(f.BP->Enabled());  // line 0
  EXPECT_TRUE(f.BN->Enabled());

  // Forward: day 2, then the other cup's date is skipped for the cup round.
  Tap(*f.BN);
  EXPECT_EQ(g.OverviewPage, 1);
  EXPECT_TRUE(f.BP->Enabled());
  Tap(*f.BN);
  EXPECT_EQ(g.OverviewPage, 3);
  EXPECT_TRUE(f.SG_Cup->Visible());
  EXPECT_FALSE(f.SG_Tabelle->Visible());
  EXPECT_FALSE(f.SG_Spieltag->Visible());
  EXPECT_TRUE(f.PD->Visible());
  EXPECT_TRUE(f.PD->Enabled());
  EXPECT_EQ(f.PD->Caption(), "LANTERN CUP ROUND 1");
  EXPECT_EQ(f.su->Caption(), "");
  EXPECT_FALSE(f.I_POK->Picture.IsEmpty());
  EXPECT_TRUE(FileExists(CupFilePath(g, 1, 1, ".DAT")));  // the first look drew the round
  Shot(f, "cup_first_round");

  // Forward past the current day: maroon with open results; the round 2
  // line has no file yet and is skipped.
  Tap(*f.BN);
  EXPECT_EQ(g.OverviewPage, 4);
  EXPECT_EQ(f.SG_Spieltag->Color(), clMaroon);
  EXPECT_EQ(f.SG_Spieltag->Cell(2, 1), "  :  ");
  Tap(*f.BN);
  EXPECT_EQ(g.OverviewPage, 6);
  Tap(*f.BN);  // the second-last line is the last page
  EXPECT_EQ(g.OverviewPage, 6);
  EXPECT_FALSE(f.BN->Enabled());
  Tap(*f.BP);
  EXPECT_EQ(g.OverviewPage, 4);
  Tap(*f.BP);
  EXPECT_EQ(g.OverviewPage, 3);  // the cup round again, the same draw
  Tap(*f.BP);
  EXPECT_EQ(g.OverviewPage, 1);  // the other cup's date skipped backwards
}

// The page arrows step and repeat with any mouse button.
TEST_F(Overview, TheArrowsTakeAnyMouseButton) {
  TGlobal& g = *Global;
  PlayTo(4, 3);
  for (TMouseButton button : {mbRight, mbMiddle}) {
    SCOPED_TRACE(static_cast<int>(button));
    TForm_Main& f = Open();
    ASSERT_EQ(g.OverviewPage, 4);
    uitest::Press(*f.BP, uitest::kMiddle, uitest::kMiddle, button);
    EXPECT_EQ(g.OverviewPage, 1);  // the cup lines have no played round to show
    EXPECT_TRUE(f.RepeatTimer->Enabled());
    uitest::Release(*f.BP, uitest::kMiddle, uitest::kMiddle, button);
    EXPECT_FALSE(f.RepeatTimer->Enabled());
    uitest::Press(*f.BN, uitest::kMiddle, uitest::kMiddle, button);
    EXPECT_EQ(g.OverviewPage, 4);
    clock->Advance(400);
    EXPECT_EQ(g.OverviewPage, 6);  // line 5 has no round file
    uitest::Release(*f.BN, uitest::kMiddle, uitest::kMiddle, button);
    frame->SB_ConfigClick(frame->SB_Config);
    Settle();
  }
}

TEST_F(Overview, FirstAndLastButtonsAndTheCurrentButton) {
  TGlobal& g = *Global;
  PlayTo(4, 3);
  TForm_Main& f = Open();
  EXPECT_EQ(g.OverviewPage, 4);
  uitest::Click(*f.BF);
  EXPECT_EQ(g.OverviewPage, 0);
  EXPECT_FALSE(f.BP->Enabled());
  EXPECT_TRUE(f.BN->Enabled());
  uitest::Click(*f.su);
  EXPECT_EQ(g.OverviewPage, 4);
  EXPECT_TRUE(f.BP->Enabled());
  EXPECT_TRUE(f.BN->Enabled());
  uitest::Click(*f.BL);
  EXPECT_EQ(g.OverviewPage, 6);  // the closing line is never shown
  EXPECT_FALSE(f.BN->Enabled());
  EXPECT_TRUE(f.BP->Enabled());
  EXPECT_EQ(f.su->Caption(), "4. MATCH DAY");
  // ">" on the last page keeps it.
  Tap(*f.BN);
  EXPECT_EQ(g.OverviewPage, 6);
  uitest::Click(*f.su);
  EXPECT_EQ(g.OverviewPage, 4);
  EXPECT_TRUE(f.BN->Enabled());
}

TEST_F(Overview, AHeldArrowRepeatsAfter400ThenEvery200MsAndStopsAtTheEnd) {
  TGlobal& g = *Global;
  PlayTo(0, 1);
  g.CupKind = 3;  // the club plays the cup of line 2 too, not yet drawn
  TForm_Main& f = Open();
  uitest::Press(*f.BN);
  EXPECT_EQ(g.OverviewPage, 1);  // one step at once
  EXPECT_TRUE(f.RepeatTimer->Enabled());
  clock->Advance(399);
  EXPECT_EQ(g.OverviewPage, 1);
  clock->Advance(1);
  EXPECT_EQ(g.OverviewPage, 2);
  EXPECT_EQ(f.PD->Caption(), "EAGLE CUP ROUND 1");
  clock->Advance(199);
  EXPECT_EQ(g.OverviewPage, 2);
  clock->Advance(1);
  EXPECT_EQ(g.OverviewPage, 3);
  clock->Advance(200);
  EXPECT_EQ(g.OverviewPage, 4);
  clock->Advance(200);  // line 5 has no round file: on to 6, the last page
  EXPECT_EQ(g.OverviewPage, 6);
  clock->Advance(200);
  EXPECT_EQ(g.OverviewPage, 6);
  EXPECT_FALSE(f.RepeatTimer->Enabled());
  EXPECT_FALSE(f.BN->Enabled());
  uitest::Release(*f.BN);

  // Back to line 0 with "<" held: the repeat stops there, "<" turns off.
  uitest::Press(*f.BP);
  clock->Advance(400);
  for (int i = 0; i < 6; ++i) clock->Advance(200);
  EXPECT_EQ(g.OverviewPage, 0);
  EXPECT_FALSE(f.RepeatTimer->Enabled());
  EXPECT_FALSE(f.BP->Enabled());
  EXPECT_TRUE(f.BN->Enabled());
}

TEST_F(Overview, CupRoundsFromTheirFiles) {
  TGlobal& g = *Global;
  PlayTo(6, 4);
  // Round 1 played (4 of its 16 slots real, the rest stale), round 2 drawn.
  TCupRecord played = Round(1, 4, "2 : 1");
  WriteRound(played, 1, ".SAV");
  WriteRound(Round(1, 4, "  :  "), 1, ".DAT");
  struct Case {
    const char* what;
    int index;         // MatchDayIndex
    bool writeRound2;  // CUP12.DAT / .SAV present
    uint8_t valid;
    int expectPage;    // the page shown after "<" from the last page
  };
  const Case cases[] = {
      {"round 2 ahead, the club in it", 4, true, 1, 5},
      {"round 2 ahead, the club out", 4, true, 0, 4},
      {"round 2 ahead, no file", 4, false, 1, 4},
      {"round 2 played", 6, true, 1, 5},
      {"round 2 not played", 6, false, 1, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    DeleteFileSafe(CupFilePath(g, 1, 2, ".DAT"));
    DeleteFileSafe(CupFilePath(g, 1, 2, ".SAV"));
    if (c.writeRound2) {
      TCupRecord r2 = Round(2, 2, c.index == 6 ? "3 : 0" : "  :  ");
      r2.Valid = c.valid;
      WriteRound(r2, 2, c.index == 6 ? ".SAV" : ".DAT");
    }
    g.MatchDayIndex = static_cast<uint8_t>(c.index);
    frame->SB_ConfigClick(frame->SB_Config);
    Settle();
    TForm_Main& f = Open();
    uitest::Click(*f.BL);
    Tap(*f.BP);
    ASSERT_EQ(g.OverviewPage, c.expectPage);
    if (c.expectPage != 5) continue;
    EXPECT_EQ(f.PD->Caption(), "LANTERN CUP ROUND 2");  // the round's own title, not round 1's
    EXPECT_EQ(f.SG_Cup->Cell(0, 1), g.ClubName.str());
    EXPECT_EQ(f.SG_Cup->Cell(2, 1), c.index == 6 ? "3 : 0" : "  :  ");
    EXPECT_EQ(f.SG_Cup->Cell(0, 3), "");  // only the round's two pairings
    EXPECT_EQ(CellColour(*f.SG_Cup, 1, 1), clMaroon);
    EXPECT_EQ(CellColour(*f.SG_Cup, 1, 2), clNavy);
  }

  // The played first round from its saved file: results, and no stale rows.
  frame->SB_ConfigClick(frame->SB_Config);
  Settle();
  g.MatchDayIndex = 6;
  TForm_Main& f = Open();
  uitest::Click(*f.BF);
  for (int i = 0; i < 2; ++i) Tap(*f.BN);
  ASSERT_EQ(g.OverviewPage, 3);
  Shot(f, "cup_played");
  EXPECT_EQ(f.PD->Caption(), "LANTERN CUP ROUND 1");
  for (int i = 1; i <= 4; ++i) {
    EXPECT_EQ(f.SG_Cup->Cell(0, i), played.Pairings[i].Home.str()) << i;
    EXPECT_EQ(f.SG_Cup->Cell(2, i), "2 : 1") << i;
  }
  for (int i = 5; i <= 18; ++i) EXPECT_EQ(f.SG_Cup->Cell(0, i) + f.SG_Cup->Cell(2, i), "") << i;
}

TEST_F(Overview, BrokenCupFilesAreSkippedWithoutAMessage) {
  TGlobal& g = *Global;
  PlayTo(4, 3);
  TCupRecord bad = Round(1, 4, "2 : 1");
  WriteRound(bad, 1, ".SAV");
  const std::string path = CupFilePath(g, 1, 1, ".SAV");
  struct Case {
    const char* what;
    std::function<void(std::string&)> damage;
  };
  const Case cases[] = {
      {"short file", [](std::string& b) { b.resize(600); }},
      {"pair count 200", [](std::string& b) { b[608] = static_cast<char>(200); }},
      {"name length 40", [](std::string& b) { b[0] = 40; }},
      {"kind 12", [](std::string& b) { b[609] = 12; }},
  };
  uitest::TMessageCatcher messages;
  const std::string good = Bytes(path);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::string bytes = good;
    c.damage(bytes);
    game.write("DAT/1996/CUP11.SAV", bytes);
    frame->SB_ConfigClick(frame->SB_Config);
    Settle();
    TForm_Main& f = Open();
    Tap(*f.BP);
    EXPECT_EQ(g.OverviewPage, 1);  // line 3 skipped, and line 2 is another cup's
    EXPECT_TRUE(f.SG_Tabelle->Visible());
  }
  EXPECT_TRUE(messages.Texts.empty());
}

// Looking stores a first round that was not drawn yet (so the round shown is
// the round played) and changes nothing else: no other file, no state byte,
// not the random generator.
TEST_F(Overview, LookingStoresOnlyTheFirstRoundsItShows) {
  TGlobal& g = *Global;
  PlayTo(1, 2);
  g.CupKind = 3;
  g.LoadMatchDayFixtures(2);  // the day as the season engine set it up
  g.Fixtures[1].Result = "1 : 0";
  g.Cup.Pairings[7].Home = "Kept";
  auto files = Files();
  const std::string state = StateBytes();
  TForm_Main& f = Open();  // the coach animation reseeds, as every screen's does
  plat::SetRandSeed(4242);
  uitest::Click(*f.BF);
  for (int i = 0; i < 8; ++i) Tap(*f.BN);  // every page, both first rounds drawn
  uitest::Click(*f.BL);
  for (int i = 0; i < 8; ++i) Tap(*f.BP);
  uitest::Click(*f.su);
  EXPECT_EQ(plat::RandSeed(), 4242u);
  frame->SB_ConfigClick(frame->SB_Config);
  Settle();

  EXPECT_EQ(StateBytes(), state);
  for (int kind : {1, 3}) {
    const std::string path = CupFilePath(g, kind, 1, ".DAT");
    ASSERT_TRUE(FileExists(path)) << kind;
    TCupRecord stored{};
    ASSERT_TRUE(ReadCupFile(path, stored));
    EXPECT_EQ(stored.Valid, 1);
    EXPECT_EQ(stored.Kind, kind);
    EXPECT_EQ(stored.Round, 1);
  }
  // Nothing else was written.
  auto after = Files();
  for (const char* name : {"CUP11.DAT", "CUP31.DAT"})
    for (auto it = after.begin(); it != after.end();)
      it = it->first.ends_with(name) ? after.erase(it) : std::next(it);
  EXPECT_EQ(after, files);
}

// The draw the first look shows is the one the calendar then plays, and a
// second look shows it again.
TEST_F(Overview, TheFirstLookFixesTheDrawThatIsPlayed) {
  TGlobal& g = *Global;
  PlayTo(1, 2);
  TForm_Main& f = Open();
  Tap(*f.BN);
  ASSERT_EQ(g.OverviewPage, 3);  // the other cup's date is skipped
  std::vector<std::string> shown;
  for (int i = 1; i <= 16; ++i) shown.push_back(f.SG_Cup->Cell(0, i) + " - " + f.SG_Cup->Cell(1, i));

  frame->SB_ConfigClick(frame->SB_Config);
  Settle();
  clock->Advance(1234);  // another clock, another draw if one were made
  TForm_Main& again = Open();
  Tap(*again.BN);
  ASSERT_EQ(g.OverviewPage, 3);
  for (int i = 1; i <= 16; ++i)
    EXPECT_EQ(again.SG_Cup->Cell(0, i) + " - " + again.SG_Cup->Cell(1, i), shown[i - 1]) << i;
  frame->SB_ConfigClick(frame->SB_Config);
  Settle();

  // The calendar reaches the cup date: the round played is the one shown.
  clock->Advance(777);
  g.MatchDayIndex = 2;
  g.LoadNextFixture();
  ASSERT_EQ(g.MatchDayIndex, 3);
  ASSERT_EQ(g.Cup.CupDay, 1);
  for (int i = 1; i <= 16; ++i)
    EXPECT_EQ(g.Cup.Pairings[i].Home.str() + " - " + g.Cup.Pairings[i].Away.str(), shown[i - 1]) << i;
}

TEST_F(Overview, AFirstRoundDrawHoldsTheClubAndTheStretchOfRecords) {
  TGlobal& g = *Global;
  PlayTo(0, 1);
  g.ClubName = g.Teams[40].Name;  // outside records 1..32 of the draw
  TCupPage page = ReadCupPage(g, 3);
  ASSERT_TRUE(page.Showable);
  EXPECT_EQ(page.Cup.PairCount, 16);
  EXPECT_EQ(page.Cup.Kind, 1);
  int club = 0;
  for (int i = 1; i <= 16; ++i) {
    for (const std::string& name : {page.Cup.Pairings[i].Home.str(), page.Cup.Pairings[i].Away.str()}) {
      if (name == g.ClubName.str()) {
        ++club;
        continue;
      }
      int record = 0;
      for (int j = 1; j <= 56 && !record; ++j)
        if (g.Teams[j].Name == name) record = j;
      EXPECT_TRUE(record >= 1 && record <= 32) << name;
    }
  }
  EXPECT_EQ(club, 1);
  // Another cup's line, or one of a cup the club is not in, is no page.
  EXPECT_FALSE(ReadCupPage(g, 2).Showable);
  EXPECT_FALSE(ReadCupPage(g, 0).Showable);
  g.CupKind = 3;
  EXPECT_TRUE(ReadCupPage(g, 2).Showable);
  // A stored first round is read, not drawn again.
  WriteRound(Round(1, 2, "  :  "), 1, ".DAT");
  page = ReadCupPage(g, 3);
  EXPECT_EQ(page.Cup.PairCount, 2);
}

TEST_F(Overview, DismissalGaugeIsFullFromTwentyPoints) {
  const std::pair<int, int> cases[] = {{0, 0}, {7, 7}, {19, 19}, {20, 20}, {23, 20}, {-3, 0}};
  for (auto [points, shown] : cases) {
    SCOPED_TRACE(points);
    Global->DismissalPoints = points;
    frame->SB_ConfigClick(frame->SB_Config);
    Settle();
    TForm_Main& f = Open();
    EXPECT_EQ(f.GM->Progress(), shown);
    EXPECT_EQ(f.GM->MaxValue(), 20);
  }
}

TEST_F(Overview, CoachAnimationByFigureAndMood) {
  TGlobal& g = *Global;
  struct Case {
    int figure, mood;
    int width;  // of one frame of the strip
    bool found;
  };
  const Case cases[] = {{1, 3, 40, true}, {2, 3, 40, true}, {1, 1, 40, true}, {9, 1, 0, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.figure) + "_" + std::to_string(c.mood));
    g.CoachFigure = c.figure;
    g.CoachMood = c.mood;
    frame->SB_ConfigClick(frame->SB_Config);
    Settle();
    TForm_Main& f = Open();
    EXPECT_EQ(f.Timer_Blink->Enabled(), c.found);
    EXPECT_EQ(f.I_Anim->Visible(), c.found);
    if (!c.found) continue;
    const std::string expected = c.figure == 1 && c.mood == 3 ? "BLINK1S" : "BLINK" + std::to_string(c.figure);
    EXPECT_EQ(TForm_Main::CoachAnimation.Name, expected);
    EXPECT_EQ(f.I_Anim->W(), c.width);
    EXPECT_EQ(f.Timer_Blink->Interval(), 1000);
    clock->Advance(1000);  // the first tick ends the starting second
    EXPECT_EQ(TForm_Main::CoachAnimation.Frame, 1);
    EXPECT_EQ(f.I_Anim->StartFrame(), 1);
    EXPECT_LE(f.Timer_Blink->Interval(), 100);
  }
}

TEST_F(Overview, CupTitleClickAdvancesAPlayedRound) {
  TGlobal& g = *Global;
  PlayTo(4, 3);
  TCupRecord c = Round(1, 4, "2 : 1");
  WriteRound(c, 1, ".SAV");
  g.Cup = c;
  g.Cup.RoundPlayed = 1;
  for (int i = 1; i <= 4; ++i) g.Cup.Winners[i] = c.Pairings[i].Home;
  TForm_Main& f = Open();
  Tap(*f.BP);
  ASSERT_EQ(g.OverviewPage, 3);
  uitest::Click(*f.PD);
  EXPECT_EQ(g.Cup.RoundPlayed, 0);
  TCupRecord next{};
  ASSERT_TRUE(ReadCupFile(CupFilePath(g, 1, 2, ".DAT"), next));
  EXPECT_EQ(next.PairCount, 2);
  uitest::Click(*f.PD);  // a second click changes nothing more
  EXPECT_EQ(g.Cup.Round, 2);
}

}  // namespace

namespace {

TEST_F(Overview, OddCalendarsEndOnAShowablePageOrShowNothing) {
  struct Case {
    const char* what;
    const char* calendar;
    int current;    // MatchDayIndex
    int opened;     // the page at opening
    int afterFirst; // the page after "-" (first)
    int afterNext;  // then after ">"
  };
  const Case cases[] = {
      {"a cup of another club first", "3,1,0,EAGLE CUP ROUND 1,1,40,8\r\n9,1,0,LEAGUE,0,0,0\r\n9,2,0,LEAGUE,0,0,0\r\n0,2,0,END,0,0,0\r\n",
       1, 1, 1, 2},
      {"a line without a match inside", "9,1,0,LEAGUE,0,0,0\r\n0,1,0,REST,0,0,0\r\n9,2,0,LEAGUE,0,0,0\r\n0,2,0,END,0,0,0\r\n",
       0, 0, 0, 2},
      {"one line", "9,1,0,LEAGUE,0,0,0\r\n", 0, -1, -1, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    game.write("DAT/SPIELE.DAT", c.calendar);
    Global->LoadCalendar();
    Global->MatchDayIndex = static_cast<uint8_t>(c.current);
    Global->MatchDay = 1;
    frame->SB_ConfigClick(frame->SB_Config);
    Settle();
    TForm_Main& f = Open();
    EXPECT_EQ(Global->OverviewPage, c.opened);
    uitest::Click(*f.BF);
    EXPECT_EQ(Global->OverviewPage, c.afterFirst);
    EXPECT_FALSE(f.BP->Enabled());
    Tap(*f.BN);
    EXPECT_EQ(Global->OverviewPage, c.afterNext);
    if (c.afterNext >= 0) {
      EXPECT_EQ(f.su->Caption(), "2. MATCH DAY");
    }
  }
}

}  // namespace
