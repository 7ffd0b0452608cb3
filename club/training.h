#pragma once
// The training screen (screen 6): the line-up on the pitch with the squad list
// and the play style (page "Team"), the week's training units with the
// practice match (page "Training"), the squad statistics and the team photo.
//
// The routines below take the game state and the screen, or nil for the
// screen: with nil they change the game state only. The rules themselves are
// in state/coach.h.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "club/ereignis_transfer.h"  // ContractWeeksLeft, PlayerPictureName
#include "controls3d/lab3d.h"
#include "platform/ui/forms.h"
#include "platform/ui/gauge.h"
#include "platform/ui/grid.h"
#include "platform/ui/checks.h"
#include "platform/ui/edit.h"
#include "platform/ui/menus.h"
#include "platform/ui/notebook.h"
#include "platform/ui/stdctrls.h"
#include "platform/ui/timer.h"
#include "state/coach.h"

class TGlobal;
class TBilanzen;
class TForm_Training;

// The open training screen, or nil.
extern TForm_Training* Form_Training;

// The frame's status line (when the frame is there).
void RefreshTrainingStatus();

// ---- line-up --------------------------------------------------------------------

// InLineup of player 1..106, then the team averages, the gauges of the screen
// and the status line; nothing for any other index.
void SetPlayerInLineup(TGlobal& g, TForm_Training* form, int player, bool flag);
// Windows-1252 letters in upper case (a-z and the accented ones).
std::string UpperCaseAnsi(std::string_view s);
// Why a new name for player is refused ("" when it is taken): empty after
// trimming, longer than 12 characters, or the name of any player in any case.
std::string RenameRefusal(const TGlobal& g, std::string_view name);

// ---- training units -------------------------------------------------------------

// One unit more (+1) or less (-1) of a kind; false when the units would leave
// 0..10 or no unit is free. Stores the plan and that kind's effect (the other
// two effects stay), and shows it.
bool StepUnits(TGlobal& g, TForm_Training* form, int kind, int delta);
// The stored plan applied (see the state's ApplySavedPlan), and shown.
void ApplySavedPlan(TGlobal& g, TForm_Training* form);

// ---- assistant coach ------------------------------------------------------------

// The coach type's training plan (state/coach.h), shown.
void CoachTrainingPlan(TGlobal& g, TForm_Training* form);
// The coach type's line-up (state/coach.h); a practice match it booked is
// shown as played.
void AutoLineup(TGlobal& g, TForm_Training* form);

// ---- practice match, contracts ----------------------------------------------------

// The income of a practice match today (draws from the generator); with a
// form it is the day's offer, shown on the screen's button.
int32_t ComputePracticeMatchIncome(TGlobal& g, TForm_Training* form);
// The state's BookPracticeMatch with the screen's offer when there is a form,
// which then shows the match as played.
bool BookPracticeMatch(TGlobal& g, TBilanzen& book, TForm_Training* form);
void ShowPracticeMatchPlayed(TForm_Training& form);
// The hint of a player's picture.
std::string ContractHint(const TGlobal& g, int player);
// Whether a contract may run on by 1 or 2 more seasons.
bool ContractExtensionOffered(const TGlobal& g, int player, int years);
// The price of an extension (the player's Form is recomputed on the way).
int32_t ContractExtensionCost(TGlobal& g, int player, int years);
// Extends by years seasons at its price: contract end, total, cash, costs
// line. False (nothing changed) when the extension is not offered.
bool ExtendContract(TGlobal& g, TBilanzen& book, int player, int years);

// ---- the screen -----------------------------------------------------------------

class TForm_Training : public TForm {
 public:
  // Unit state of the program run.
  static int16_t LineupCount;
  static bool KeeperUncounted;
  static bool IgnoreNextClick;
  static int16_t SelectedKeeper;  // the keeper last chosen (0 none)
  static int16_t SelectedKeeperTag;
  static std::array<int16_t, 3> ShownUnitBands;
  static int16_t RepeatButtonTag;

  TTabbedNotebook* TT = nullptr;
  TPanel3D* PT = nullptr;
  // Slot panels, pictures, fitness labels and selectors by slot Tag 1..18.
  std::array<TPanel*, 19> Slots{};
  std::array<TImage*, 19> SlotPictures{};
  std::array<TLabel*, 19> SlotLabels{};
  std::array<TButtonControl*, 19> Selectors{};
  // The player shown in each slot (0 none).
  std::array<int16_t, 19> SlotPlayers{};
  TPanel* PW = nullptr;
  TLabel *LSU = nullptr, *LSW = nullptr;
  TSpeedButton3D *SSL = nullptr, *SSR = nullptr;
  TPanel *P_S = nullptr, *PS = nullptr;
  TLabel *LG = nullptr, *L_Ges = nullptr;
  TLabel *L1 = nullptr;
  TLabel3D* LSA = nullptr;
  TGauge *G_Mot = nullptr, *G_Tec = nullptr, *G_Kon = nullptr, *G_Ges = nullptr;
  TPanel3D* p1 = nullptr;
  TStringGrid* SGT = nullptr;
  // The player in each row of SGT (0 none).
  std::vector<int16_t> RowPlayers;
  TSpeedButton3D *SE = nullptr, *SS = nullptr;
  TEdit* ES = nullptr;
  TPopupMenu* PM_Vertrag = nullptr;
  TMenuItem *Abbruch1 = nullptr, *Vertragverlngern1 = nullptr, *PM_J1 = nullptr, *PM_J2 = nullptr;
  TTimer* RepeatTimer = nullptr;
  TFormSizer* fs = nullptr;
  // Page "Training".
  TTabbedNotebook* TN_TrainMTK = nullptr;
  TImage *I_Erholung = nullptr, *I_Technik = nullptr, *I_Kondition = nullptr;
  TLabel *L_MasErh = nullptr, *L_TecSchuss = nullptr, *L_Kondi = nullptr;
  std::array<TPanel*, 3> Tracks{};   // P_M, P_T, P_K
  std::array<TPanel*, 3> Sliders{};  // P_SliderErholung, P_SliderTechnik, P_SliderKondition
  std::array<TLabel*, 3> UnitLabels{};  // L_ZE, L_ZT, L_ZK
  TSpeedButton3D* su = nullptr;
  TPanel* pc = nullptr;
  TImage* ic = nullptr;
  TPanel* PF = nullptr;
  TSpeedButton3D* SB_Freund = nullptr;
  TLabel3D* lf = nullptr;
  TGauge *G_Motivation = nullptr, *G_Technik = nullptr, *G_Kondition = nullptr, *G_Gesamt = nullptr;
  TLabel *L_Motivation = nullptr, *L_Technik = nullptr, *L_Kondition = nullptr, *L_Gesamt = nullptr;
  TLabel *LC_Motivation = nullptr, *LC_Technik = nullptr, *LC_Kondition = nullptr, *LC_Gesamt = nullptr;
  TPanel3D* P_EinheitUe = nullptr;
  TImage* I_Spieler = nullptr;
  // Pages "Statistics" and "Team Photo".
  TStringGrid* ST = nullptr;
  TImage* I_Mannschaft = nullptr;

  explicit TForm_Training(TComponent* owner = nullptr);
  ~TForm_Training() override;

  void FormCreate(TObject* sender);
  void FormClose(TObject* sender, TCloseAction& action);
  void TTChange(TObject* sender, int newTab, bool& allowChange);
  void Spieler_Click(TObject* sender);
  void RB_TorwartClick(TObject* sender);
  void I_TorwartClick(TObject* sender);
  void I_VMSClick(TObject* sender);
  void SSLClick(TObject* sender);
  void SSRClick(TObject* sender);
  void P_SMouseDown(TObject* sender, TMouseButton button, TShiftState shift, int x, int y);
  void SEClick(TObject* sender);
  void SSClick(TObject* sender);
  // Enter in the name editor saves.
  void ESKeyDown(TObject* sender, int& key, TShiftState shift);
  void SB_MouseDown(TObject* sender, TMouseButton button, TShiftState shift, int x, int y);
  void SB_MouseUp(TObject* sender, TMouseButton button, TShiftState shift, int x, int y);
  void TimerExpired(TObject* sender);
  void P_TrackMouseDown(TObject* sender, TMouseButton button, TShiftState shift, int x, int y);
  void SUClick(TObject* sender);
  void SB_FreundClick(TObject* sender);
  void PM_VertragPopup(TObject* sender);
  void PMJClick(TObject* sender);
  void STDrawCell(TObject* sender, int col, int row, TRect rect, TGridDrawState state);

  void SetTrainingCaptions();
  void ShowTeam();
  void FillSlot(int player, int slot);
  void ShowPlayStyle();
  void ShowUnits();
  void ShowUnitPictures();
  // The club's values on the gauges of both pages; 0 when no one is lined up.
  void RefreshTeamGauges(bool lineupEmpty = false);
  void ShowOverallPicture();
  void FillStatistics();
  void SetContractHint(TImage& picture, int player);
  // The unit step of a slider button tag 1..6 (odd down, even up).
  void StepButton(int tag);
  // The player whose slot the contract menu was opened on (0 none).
  int PopupPlayer() const { return popupPlayer_; }

 private:
  void DrawSlot(int slot, bool pressed);
  TButtonControl* SelectorByTag(int tag) const;
  // The player shown by a slot's selector, or in a row of SGT (0 none).
  int SlotPlayerOf(const TButtonControl& selector) const;
  int RowPlayer(int row) const;
  int popupPlayer_ = 0;
};

// Registers the training screen as screen 6 (done at program start; tests
// that replace the screens call it again).
void RegisterTrainingScreen();
// Gives the frame's kick-off the assistant coach (done at program start).
