/*
 * Prepares a fresh game with a small known squad for each test and offers helpers to line players
 * up and open the training screen. SetUp fills the shared Global state. A test then adjusts
 * Global, usually calls LineUp, and calls Open last, because opening the screen reads that state
 * and may trim the line-up. TearDown drops the clock scope before the frame goes.
 */
#pragma once
// The main frame with the training screen registered, pictures from the built
// game folder, and a squad written straight into the game state.
#include <memory>
#include <string>

#include "club/training.h"
#include "frame/fixture.h"
#include "platform/core/ini.h"
#include "platform/core/random.h"
#include "state/training.h"

class TrainingTest : public FrameTest {
 protected:
  // Squad indices: keepers 1..2, defenders 10..14, midfielders 20..24,
  // attackers 30..34.
  static constexpr int kKeepers[] = {1, 2};
  static constexpr int kField[] = {10, 11, 12, 13, 14, 20, 21, 22, 23, 24, 30, 31, 32, 33, 34};

  void SetUp() override {
    FrameTest::SetUp();
    plat::TIniFile(game / "KAVO.INI").WriteString("MORVANDE", "CD-BIL", ZAL_GAME_DIR);
    Global->LoadSettings(game.path() + "KAVO");
    RegisterTrainingScreen();
    // These are static and outlive a form, so a keeper chosen in one test would otherwise carry
    // over into the next.
    TForm_Training::SelectedKeeper = 0;
    TForm_Training::SelectedKeeperTag = 0;
    TForm_Training::IgnoreNextClick = false;
    Global->Run.PracticeMatchIncomeDay = -1;
    TGlobal& g = *Global;
    g.LoadCalendar();
    ShowFrame();
    StartNewGame(3);
    g.MatchDay = 2;
    g.Season = 0;
    g.Cup.CupDay = 0;
    g.Difficulty = 2;
    g.PlayStyle = 1;
    g.AssistantCoach.Choice = 0;
    // Wipes what StartNewGame put in all 106 places, leaving only the players added below.
    for (int i = 1; i <= 106; ++i) {
      g.Players[i] = TPlayerInfo{};
      g.PlayerStats[i] = TPlayerStatus{};
    }
    for (int i : kKeepers) AddPlayer(i, 'T', 60 + i);
    // k walks the indices and the position letters together: k = 5 gives player 20, 'M', skill 55.
    for (int k = 0; k < 15; ++k) AddPlayer(kField[k], "VVVVVMMMMMSSSSS"[k], 40 + 3 * k);
    clock = std::make_unique<uitest::TClockScope>();
  }
  void TearDown() override {
    clock.reset();
    FrameTest::TearDown();
  }

  void AddPlayer(int i, char position, int skill) {
    TGlobal& g = *Global;
    TPlayerInfo& p = g.Players[i];
    p.Name = std::string(1, position) + "layer" + std::to_string(i);
    p.Position = position;
    p.QualityClass = 5;
    p.InSquad = 1;
    TPlayerStatus& s = g.PlayerStats[i];
    s.Motivation = s.Technique = s.Condition = static_cast<uint8_t>(skill);
    s.ContractEnd = 38;
    s.Age = 24;
    s.Value = 30000;
  }
  // Lines up these players (and no other).
  void LineUp(std::initializer_list<int> players) {
    // Sets the flags only; PlayerCount is not updated here.
    TGlobal& g = *Global;
    for (int i = 1; i <= 106; ++i) g.Players[i].InLineup = 0;
    for (int i : players) g.Players[i].InLineup = 1;
  }
  int LinedUp() const {
    int n = 0;
    for (int i = 1; i <= 106; ++i) n += Global->Players[i].InLineup;
    return n;
  }
  // The screen as the training button opens it.
  TForm_Training& Open() {
    uitest::Click(*frame->SB_Training);
    Settle();
    auto* form = dynamic_cast<TForm_Training*>(frame->ScreenForm(scTraining));
    // A cast of null also ends here, so a screen that failed to open stops the test.
    if (!form) throw std::runtime_error("the training screen did not open");
    Application.PaintSurface();
    return *form;
  }
  // The selector showing a player's name.
  static TButtonControl* SelectorOf(TForm_Training& f, const std::string& name) {
    // Slots count from 1. With duplicate names the lowest slot wins.
    for (int t = 1; t <= 18; ++t)
      if (f.Selectors[static_cast<size_t>(t)]->Caption() == name) return f.Selectors[static_cast<size_t>(t)];
    return nullptr;
  }
  static std::string Name(int i) { return Global->Players[i].Name.str(); }

  std::unique_ptr<uitest::TClockScope> clock;
};
