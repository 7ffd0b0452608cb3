#pragma once
// The main frame on a small season (the frame tests' calendar, the shipped
// fixture and opponent files) with the real match screen registered: the
// club plays at home on match day 1, with 11 players in the line-up and 3
// reserves. Time is virtual; the loop runs in 10 ms steps.
#include <filesystem>
#include <string>
#include <vector>

#include "frame/fixture.h"
#include "match/screen/spiel.h"
#include "platform/sprites/sprites.h"

class MatchScreenTest : public FrameTest {
 protected:
  void SetUp() override {
    FrameTest::SetUp();
    namespace fs = std::filesystem;
    for (const auto& e : fs::directory_iterator(std::string(ZAL_SOURCE_DIR) + "/data/DAT")) {
      std::string name = e.path().filename().string();
      if (name.rfind("SPIELT", 0) == 0 || name.rfind("TEAMGG", 0) == 0 || name.rfind("EVERUN0", 0) == 0)
        fs::copy_file(e.path(), game / ("DAT/" + name), fs::copy_options::overwrite_existing);
    }
    game.write("DAT/1997/.keep", "");
    RegisterScreen(scSpiel, "TForm_Spiel", [](TForm_Haupt&) -> TForm* { return new TForm_Spiel(nullptr); });
    ResetMatchDayCalls();
    TGlobal& g = *Global;
    g.YearDir = "1997\\";
    BuildNewGame(1);  // plays Teams[2] at home on day 1
    g.MatchDuration = 10;
    g.SoundOn = 0;
    g.Difficulty = 2;
    g.PlayStyle = 1;
    g.PlayerCount = 11;
    g.StadiumLevel[1] = g.StadiumLevel[2] = g.StadiumLevel[3] = g.StadiumLevel[4] = 1;
    for (int i = 1; i <= 106; ++i) {  // the squad is the 14 below
      g.Players[i] = TPlayerInfo{};
      g.PlayerStats[i] = TPlayerStatus{};
    }
    const char* positions = "TVVVVMMMMSSTMS";
    for (int i = 1; i <= 14; ++i) {
      g.Players[i].Name = "Player" + std::to_string(i);
      g.Players[i].Position = positions[i - 1];
      g.Players[i].InSquad = 1;
      g.Players[i].InLineup = i <= 11 ? 1 : 0;
      g.Players[i].QualityClass = 5;
      g.PlayerStats[i].Motivation = 60;
      g.PlayerStats[i].Technique = 60;
      g.PlayerStats[i].Condition = 60;
    }
    g.MatchDayIndex = 0;
    g.LoadNextFixture();
    ShowFrame();
  }
  void TearDown() override {
    ResetMatchDayCalls();
    FrameTest::TearDown();
  }

  // The other side of the club's fixture of the current line.
  std::string Opponent() {
    TFixture f;
    EXPECT_TRUE(Global->FindFixture(f));
    return f.Home == Global->ClubName.str() ? f.Away.str() : f.Home.str();
  }
  // The opponent's player file, below the game folder.
  std::string OpponentFile() {
    int c = Global->CrestNumberByName(Opponent());
    return std::string("DAT/TEAMGG") + (c < 10 ? "0" : "") + std::to_string(c) + ".DAT";
  }

  // The match screen opened by the frame's button, as the player does.
  TForm_Spiel* Open() {
    frame->SB_SpielBallClick(frame->SB_Spiel);
    Application.PaintSurface();
    return Form_Spiel;
  }
  // Lets time pass in frames of 10 ms: timers, the pitch's frame event, posted work.
  void Run(uint64_t ms) {
    for (uint64_t t = 0; t < ms; t += 10) {
      clock.Advance(10);
      plat::StepSpriteSurfaces();
    }
  }
  // Runs until done holds or ms have passed; true when it held.
  bool RunUntil(const std::function<bool()>& done, uint64_t ms) {
    for (uint64_t t = 0; t < ms; t += 10) {
      if (done()) return true;
      clock.Advance(10);
      plat::StepSpriteSurfaces();
    }
    return done();
  }
  // Plays the open screen's match from the first kick-off to full time.
  void PlayWholeMatch(TForm_Spiel& s) {
    uitest::Click(*s.SB_Spiel);
    ASSERT_TRUE(RunUntil([&] { return s.P_Spiel->Visible(); }, 120000)) << "no half time";
    ASSERT_EQ(s.SB_Spiel->Caption(), "2" + s.HalfCaptionTail);
    uitest::Click(*s.SB_Spiel);
    ASSERT_TRUE(RunUntil([&] { return s.P_Spiel->Visible(); }, 120000)) << "no full time";
  }

  uitest::TClockScope clock{100000};
};
