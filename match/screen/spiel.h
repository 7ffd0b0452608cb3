#pragma once
// The match screen (screen 4): the stadium with the pitch and crowd surfaces,
// the boards, the referee, both teams with their crests and power gauges,
// the report list, the substitution page with the play-style slider, and the
// sounds and the half-time film. It is the match engine's view: the engine
// runs on the screen's two timers and the pitch surface's frame event, and
// calls back through TMatchHost.
#include <functional>
#include <string>
#include <string_view>

#include "controls3d/lab3d.h"
#include "match/engine.h"
#include "platform/media/media_player.h"
#include "platform/sprites/sprites.h"
#include "platform/ui/forms.h"
#include "platform/ui/gauge.h"
#include "platform/ui/grid.h"
#include "platform/ui/lists.h"
#include "platform/ui/stdctrls.h"
#include "platform/ui/timer.h"
#include "state/matchday.h"
#include "state/turn.h"

class TGlobal;
class TBilanzen;

// The routines in use; reset with ResetMatchDayCalls.
TMatchDayCalls& MatchDayCalls();
void ResetMatchDayCalls();


class TForm_Spiel : public TForm, public match::TMatchHost {
 public:
  // Stadium
  TPanel* P_Stadion = nullptr;
  TLabel* LW = nullptr;
  TImage* ISL = nullptr;
  TImage* IA = nullptr;
  TImage* ISR = nullptr;
  TLabel* L_E = nullptr;
  TLabel3D* LHZ = nullptr;
  TLabel3D* L_Halbzeit = nullptr;  // "Half" before LHZ while a half is played
  plat::TSpriteSurface* IZ = nullptr;
  plat::TSpriteSurface* I_F = nullptr;
  // Substitution page
  TPanel* PS = nullptr;
  THeader* HW = nullptr;
  TStringGrid* SK = nullptr;
  TStringGrid* SR = nullptr;
  TPanel* PA = nullptr;
  TSpeedButton* SA = nullptr;
  TLabel* L_noch = nullptr;
  TGauge* G_Mot = nullptr;
  TGauge* G_Tec = nullptr;
  TGauge* G_Kon = nullptr;
  TGauge* G_Ges = nullptr;
  TLabel* L_Ges = nullptr;
  TGauge* GT = nullptr;
  TLabel* LA = nullptr;
  TGauge* GG = nullptr;
  TLabel* LR = nullptr;
  TSpeedButton* SBL = nullptr;
  TSpeedButton* SBR = nullptr;
  TPanel* P_S = nullptr;
  TPanel* P_W = nullptr;
  TLabel* L_W = nullptr;
  // Right column
  TPanel* PV = nullptr;
  TImage* IP = nullptr;
  TGauge* GS = nullptr;
  TPanel* P_Spiel = nullptr;
  TSpeedButton3D* SB_Spiel = nullptr;
  TPanel* P_R = nullptr;
  TImage* IR = nullptr;
  TPanel* P_C = nullptr;
  TSpeedButton* SB = nullptr;
  TPanel* PW = nullptr;
  TSpeedButton* SB_W = nullptr;
  TSpeedButton* SB_S = nullptr;
  // Teams and report
  TPanel* P_Info = nullptr;
  TPanel* P_H = nullptr;
  TImage* IH = nullptr;
  TLabel* LH = nullptr;
  TLabel* LHT = nullptr;
  TLabel* LHP = nullptr;
  TPanel* PSH = nullptr;
  TGauge* G_E = nullptr;
  TPanel* PDH = nullptr;
  TListBox* LE = nullptr;
  TLabel* LZ = nullptr;
  TPanel* PSG = nullptr;
  TGauge* G_G = nullptr;
  TPanel* PDG = nullptr;
  TPanel* P_G = nullptr;
  TImage* IG = nullptr;
  TLabel* LG = nullptr;
  TLabel* LGT = nullptr;
  TLabel* LGP = nullptr;
  // Sprites, players, timers
  plat::TSprite* IW1 = nullptr;
  plat::TSprite* IW2 = nullptr;
  plat::TSprite* IW3 = nullptr;
  plat::TSprite* IW4 = nullptr;
  plat::TSprite* I_Ball = nullptr;
  plat::TSprite* SZ = nullptr;
  plat::TMediaPlayer* ME = nullptr;
  plat::TMediaPlayer* MP_Cheer = nullptr;
  TTimer* TZ = nullptr;
  TTimer* GameRuns = nullptr;

  // Match-screen values besides the engine's.
  int SubstitutionsLeft = 0;
  int PlayStyleAtOpen = 0;
  std::string HalfCaptionTail;

  explicit TForm_Spiel(TComponent* owner = nullptr);
  ~TForm_Spiel() override;

  match::TMatchEngine& Engine() { return engine_; }

  // ---- set-up and media ----
  void FormCreate(TObject* sender);
  void FormClose(TObject* sender, TCloseAction& action);
  void SetMatchCaptions();
  void ShowTeamPanels();
  void DrawBoards();
  void ShowMatchTitle(bool show);
  void DisableKickOffAtSeasonEnd();
  void ColourOwnGauge();
  void ColourOpponentGauge();
  void EnableMainButtons(bool flag);
  // Plays a sound through the engine (sound option, timers kept).
  void PlayScreenSound(const std::string& name);
  void MENotify(TObject* sender);
  void MP_CheerNotify(TObject* sender);
  void MANotify(TObject*) {}

  // ---- kick-off ----
  void SB_SpielClick(TObject* sender);
  void ShowAttendance(int32_t attendance);
  // The club's pairing the team panels show; null when the day has none.
  const TFixture* ShownFixture() const { return fixtureFound_ ? &fixture_ : nullptr; }

  // ---- substitutions, play style, referee, bribe ----
  void DrawReferee();
  void ShowBribeButton();
  void SBClick(TObject* sender);
  void SB_WClick(TObject* sender);
  void SB_SClick(TObject* sender);
  void SAClick(TObject* sender);
  void FillSubstitutionGrids();
  void FillSquadGrids(char position);
  void FillSquadRow(TStringGrid& grid, int row, int i);
  void ShowTeamValues();
  void SKClick(TObject* sender);
  void SRClick(TObject* sender);
  void SKDrawCell(TObject* sender, int col, int row, TRect rect, TGridDrawState state);
  void SRDrawCell(TObject* sender, int col, int row, TRect rect, TGridDrawState state);
  void ShowPlayStyle();
  void SBRClick(TObject* sender);
  void SBLClick(TObject* sender);
  void P_SMouseDown(TObject* sender, TMouseButton button, TShiftState shift, int x, int y);
  // The player shown in a row of the line-up or reserve grid, or 0.
  int PlayerInRow(const TStringGrid& grid, int row) const;

  // ---- half time and full time ----
  void HalfTimeView();
  void FullTimeSteps();
  // "<n>. Position" beside both sides from the table as it stands.
  void ShowTablePositions();
  void PlayResultSound();

  // ---- engine entry points bound to the timers and the frame event ----
  void TZTimer(TObject* sender);
  void GameRunsTimer(TObject* sender);
  void I_FNextFrame(TObject* sender);

  // ---- TMatchHost ----
  void MoveBall(int x, int y) override;
  void AddReportLine(const std::string& text) override;
  void ShowScore(const std::string& text) override;
  void ShowHalfClock(int value) override;
  void ShowOwnPower(int value) override;
  void ShowOpponentPower(int value) override;
  void PlaySound(const std::string& name) override;
  bool KickOffPanelVisible() const override;
  void RefreshStatus() override;
  void OpenSubstitutionPage() override;
  void CloseSubstitutionPage() override;
  void HalfTime() override;
  void FullTime() override;
  void MatchFailed(const std::string& message) override;

  // Takes the engine's timer state into the two screen timers.
  void SyncTimers();

 private:
  void report(const std::string& text);
  void centreScore();
  void setGauge(TGauge& gauge, int value, bool clampTop);
  void refuseKickOff(const std::string& text);
  void loadSideNames(const std::string& name, bool& loaded);
  void showHalfTimeFilm();

  match::TMatchEngine engine_;
  // Player index per grid row (names may repeat).
  int skPlayers_[11] = {};
  int srPlayers_[7] = {};
  unsigned tzStarts_ = 0, stepStarts_ = 0;
  bool opponentLoaded_ = false;
  // The club's pairing the panels show (FindFixture); home and away come from it.
  bool fixtureFound_ = false;
  TFixture fixture_{};
  int shownStyle_ = 0;  // the style whose foul budget OwnFouls holds
  int skRows_ = 0, srRows_ = 0;
  bool filmPlaying_ = false;
};

// The open match screen, or null.
extern TForm_Spiel* Form_Spiel;
