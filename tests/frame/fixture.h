#pragma once
// A game folder in a temporary directory, a game state read from it, and the
// main frame with stand-in screens that count their creations.
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "frame/haupt.h"
#include "frame/status.h"
#include "platform/core/paths.h"
#include "platform/core/text.h"
#include "platform/ui/application.h"
#include "platform/ui/testing.h"
#include "state/balance.h"
#include "state/global.h"
#include "state/turn.h"
#include "tempdir.h"

// Four league days and the closing line the season never plays.
inline const char* kCalendar =
    "9,1,0,LEAGUE,0,0,0\r\n"
    "9,2,0,LEAGUE,0,0,0\r\n"
    "3,2,0,EAGLECUP1,1,0,8\r\n"
    "9,3,0,LEAGUE,0,0,0\r\n"
    "9,4,0,LEAGUE,0,0,0\r\n"
    "0,4,0,SEASONEND,0,0,0\r\n";

// A child screen standing in for a real one.
class TFakeScreen : public TForm {
 public:
  explicit TFakeScreen(int number) : TForm(nullptr), number_(number) {
    FormStyle = fsMDIChild;
    SetBorderStyle(bsNone);
    OnClose = [](TObject*, TCloseAction& a) { a = caFree; };
    OnDestroy = [this](TObject*) { ++Destroyed()[number_]; };
    ++Created()[number_];
  }
  static std::array<int, 11>& Created() {
    static std::array<int, 11> n{};
    return n;
  }
  static std::array<int, 11>& Destroyed() {
    static std::array<int, 11> n{};
    return n;
  }

 private:
  int number_;
};

class FrameTest : public ::testing::Test {
 protected:
  void SetUp() override {
    uitest::EnsureApplication();
    plat::SetThousandsSeparator(",");
    std::ifstream ini(std::string(ZAL_SOURCE_DIR) + "/data/KAVO.INI", std::ios::binary);
    std::stringstream text;
    text << ini.rdbuf();
    game.write("KAVO.INI", text.str());
    game.write("DAT/SPIELE.DAT", kCalendar);
    game.write("DAT/STAT.DAT", "Match Day:\r\nPosition:\r\nCash:\r\nFormation:\r\nPlayers:\r\nTraining:\r\n");
    // The opening event 5 and the after-load event 16 only file a message.
    game.write("DAT/EVERUN5.DAT", "3\r\n16\r\n");
    game.write("DAT/EVENT3.DAT", "Welcome to the new season.\r\n");
    game.write("DAT/EVERUN16.DAT", "4\r\n16\r\n");
    game.write("DAT/EVENT4.DAT", "Welcome back.\r\n");
    FrameHandlers() = TFrameHandlers{};
    FrameHandlers().Ask = [this](int text) {
      asked.push_back(text);
      return answer;
    };
    for (int n = 1; n <= kScreenCount; ++n) RegisterFakeScreen(n);
    TFakeScreen::Created() = {};
    TFakeScreen::Destroyed() = {};
    CurrentScreen = 0;
    CoverMessage.clear();
    FirstActivationDone = 0;
    Application.SetMainForm(nullptr);
    Application.ResetTerminated();
    NewGameState();
    frame = new TForm_Haupt(nullptr);
  }

  // A game state and balance book read from the test's folder.
  void NewGameState() {
    plat::SetAllowedRoots({});
    Global = new TGlobal;
    Bilanzen = new TBilanzen(*Global);
    Global->LoadSettings(game.path() + "KAVO");
  }

  // A new game as START on the new-game screen builds it: the data folder's
  // players and shop prices (files the test wrote stay), the state's NewGame
  // with these choices. The season is not started yet.
  void BuildNewGame(int club, int difficulty = 2, const std::string& coach = "Coach Own") {
    namespace fs = std::filesystem;
    for (const auto& e : fs::directory_iterator(std::string(ZAL_SOURCE_DIR) + "/data/DAT"))
      if (e.is_regular_file())
        fs::copy_file(e.path(), game / ("DAT/" + e.path().filename().string()), fs::copy_options::skip_existing);
    TGlobal& g = *Global;
    g.ClubNumber = static_cast<int16_t>(club);
    g.Difficulty = static_cast<int16_t>(difficulty);
    g.CoachFigure = 1;
    SetDifficulty(g);
    const TSavedPart fresh = g.NewGamePart();
    ::NewGame(g, fresh, fresh.Teams[club].Name.str(), coach);
  }
  // The new game above, then the season's start as START runs it.
  void StartNewGame(int club, int difficulty = 2, const std::string& coach = "Coach Own") {
    BuildNewGame(club, difficulty, coach);
    frame->StartSeason(1);
    Settle();
  }

  void TearDown() override {
    if (Form_Haupt) {
      Application.SetMainForm(nullptr);
      Form_Haupt->Free();  // frees the game state and the balance book
    }
    Application.FreeReleased();
    Application.ResetTerminated();
    FrameHandlers() = TFrameHandlers{};
    for (int n = 1; n <= kScreenCount; ++n) UnregisterScreen(n);
    plat::SetAllowedRoots({});
  }

  static void RegisterFakeScreen(int n) {
    RegisterScreen(n, "TFakeScreen" + std::to_string(n), [n](TForm_Haupt&) { return new TFakeScreen(n); });
  }

  // The frame on screen with its first activation done (the new-game screen
  // open) and the button column shown.
  void ShowFrame() {
    frame->Show();
    frame->P_Buttons->Show();
    Application.PaintSurface();
  }
  // Runs the deferred frees.
  void Settle() { Application.FreeReleased(); }

  TSpeedButton3D* Button(int screen) const {
    switch (screen) {
      case scMain: return frame->SB_Main;
      case scEreignis: return frame->SB_Ereignis;
      case scSpiel: return frame->SB_Spiel;
      case scInfo: return frame->SB_Info;
      case scTraining: return frame->SB_Training;
      case scSchreibtisch: return frame->SB_Schreibtisch;
      case scStadion: return frame->SB_Stadion;
      case scConfig: return frame->SB_Config;
      default: return nullptr;
    }
  }

  TempDir game;
  TForm_Haupt* frame = nullptr;
  std::vector<int> asked;
  bool answer = false;
};
