#pragma once
// The overview (screen 2): the league table of the club's division, the
// fixtures and results of one match day or the pairings of one cup round, the
// crest, the coach with his mood picture and animation, season, cash and the
// dismissal gauge. The page buttons walk the season's calendar one line at a
// time, skipping cup dates that cannot be shown.
//
// Looking changes nothing but OverviewPage: the fixtures of the day shown are
// read into the screen's own copy, and a first cup round not drawn yet is
// drawn into a scratch record for display only.
#include <array>
#include <cstdint>
#include <string>

#include "controls3d/lab3d.h"
#include "frame/coachanim.h"
#include "platform/sprites/sprites.h"
#include "platform/ui/forms.h"
#include "platform/ui/gauge.h"
#include "platform/ui/grid.h"
#include "platform/ui/stdctrls.h"
#include "platform/ui/timer.h"
#include "state/records.h"

class TGlobal;

// What a cup page of the calendar shows, and whether it can be shown.
struct TCupPage {
  bool Showable = false;
  TCupRecord Cup{};
};
// The cup round of calendar line `index` as the overview shows it: a past line
// (before MatchDayIndex) from its played round file (.SAV), a current or
// future one from its round file (.DAT) when that holds the club (Valid 1). A
// first round whose file does not exist yet is drawn and stored first
// (StartCup), so the round shown is the one played; the game state and the
// random generator stay as they were.
TCupPage ReadCupPage(TGlobal& g, int index);

class TForm_Main : public TForm {
 public:
  TPanel3D* P3D_Grass = nullptr;
  TLabel3D *L1 = nullptr, *L2 = nullptr, *L3 = nullptr;
  TLabel3D* LV = nullptr;
  TLabel3D *LK = nullptr, *LM = nullptr;
  TPanel* P_Trainer = nullptr;
  TLabel3D* LT = nullptr;
  plat::TSpriteSurface* I_Trainer = nullptr;
  plat::TSprite* I_Anim = nullptr;
  TPanel* P_Verein = nullptr;
  TImage* I_Verein = nullptr;
  TPanel* P_TabelleListe = nullptr;
  TStringGrid* SG_Tabelle = nullptr;
  TStringGrid* SG_Cup = nullptr;
  TPanel* PD = nullptr;
  TPanel* P_Spielergebnis = nullptr;
  TImage* I_POK = nullptr;
  TStringGrid* SG_Spieltag = nullptr;
  TPanel* Pu = nullptr;
  TSpeedButton3D *BF = nullptr, *BP = nullptr, *su = nullptr, *BN = nullptr, *BL = nullptr;
  TPanel* PM = nullptr;
  TGauge* GM = nullptr;
  TTimer* RepeatTimer = nullptr;
  TTimer* Timer_Blink = nullptr;
  TFormSizer* fs = nullptr;

  // Screen state of the program run (one overview exists at a time).
  static int16_t LastPageIndex;   // calendar line count - 1
  static int16_t PageDirection;   // +1 or -1: the way unshowable pages are skipped
  static int16_t PageButtonTag;   // the page button held: 1 next, 2 previous
  static std::string HighlightClub, HighlightOpponent;  // the pairing of the club on the day shown
  static TCoachAnimation CoachAnimation;

  explicit TForm_Main(TComponent* owner = nullptr);

  void FormCreate(TObject* sender);
  void FormClose(TObject* sender, TCloseAction& action);
  void SG_TabelleDrawCell(TObject* sender, int col, int row, TRect rect, TGridDrawState state);
  void SG_SpieltagDrawCell(TObject* sender, int col, int row, TRect rect, TGridDrawState state);
  void SG_CupDrawCell(TObject* sender, int col, int row, TRect rect, TGridDrawState state);
  void nextClick(TObject* sender);
  void prevClick(TObject* sender);
  void PDClick(TObject* sender);
  void B_MouseDown(TObject* sender, TMouseButton button, TShiftState shift, int x, int y);
  void B_MouseUp(TObject* sender, TMouseButton button, TShiftState shift, int x, int y);
  void TimerExpired(TObject* sender);
  void Timer_BlinkTimer(TObject* sender);
  void BFClick(TObject* sender);
  void suClick(TObject* sender);
  void BLClick(TObject* sender);

  // The page at OverviewPage (or the next showable one in PageDirection).
  void ShowOverviewPage();
  void ShowSeasonAndCash();
  void FillLeagueTable();
  void FillMatchDayGrid(int matchDay, int kind);
  void FillCupGrid(const TCupRecord& cup, const std::string& title);
  void StepPage();
  void ShowCoachAnimation();
  void SetOverviewCaptions();

  // The fixtures of the match day shown (the game's own stay untouched).
  const std::array<TFixture, 10>& ShownFixtures() const { return fixtures_; }

 private:
  // One page: false when it cannot be shown (skip it).
  bool ShowPage(int index);
  void ReadFixtures(int matchDay);
  void PaintRow(TStringGrid& grid, int col, int row, TRect rect, TColor colour);
  std::array<TFixture, 10> fixtures_{};
};

// Registers the overview as screen 2 (done at program start; tests that
// replace the screens call it again).
void RegisterOverviewScreen();
