#pragma once
// The new-game screen: coach name and figure, club and level of difficulty,
// then START for a new game, LOAD for the saved one or EXIT.
//
// START builds the new game on a copy of a blank game state (only the
// settings kept, the team table read again from the settings file) and takes
// it only when the players and the shop prices could be read; a failure
// leaves the game state as it was and the screen open for another try.
#include <cstdint>
#include <string>

#include "controls3d/lab3d.h"
#include "frame/coachanim.h"
#include "platform/media/media_player.h"
#include "platform/sprites/sprites.h"
#include "platform/ui/buttons.h"
#include "platform/ui/edit.h"
#include "platform/ui/forms.h"
#include "platform/ui/stdctrls.h"
#include "platform/ui/timer.h"
#include "state/records.h"
#include "state/turn.h"

// A 16-bit switch of the settings: 0 false, anything else true.
inline bool IntToBool(int16_t value) { return value != 0; }

class TForm_Auswahl : public TForm {
 public:
  TPanel3D* P3D_Grass = nullptr;
  TPanel3D* p1 = nullptr;
  plat::TSpriteSurface* I_Trainer = nullptr;
  plat::TSprite* I_Anim = nullptr;
  TPanel* P_Trainer_Ue = nullptr;
  TBitBtn* BB_Tprev = nullptr;
  TBitBtn* BT = nullptr;
  TBitBtn* BB_Tnext = nullptr;
  TEdit* ED_Trainer = nullptr;
  TPanel* p3 = nullptr;
  TImage* I_Verein = nullptr;
  TPanel* P_Verein_Ue = nullptr;
  TBitBtn* BB_Vprev = nullptr;
  TBitBtn* BV = nullptr;
  TBitBtn* BB_Vnext = nullptr;
  TPanel* P_Verein_ED = nullptr;
  TEdit* ED_Verein = nullptr;
  TPanel* p2 = nullptr;
  TImage* I_Mannschaft = nullptr;
  TPanel* P_Schw_Ue = nullptr;
  TBitBtn* BB_Mprev = nullptr;
  TBitBtn* BS = nullptr;
  TBitBtn* BB_Mnext = nullptr;
  TPanel* PT = nullptr;
  TPanel* P_Start = nullptr;
  TSpeedButton3D* ST = nullptr;
  TPanel* P_Load = nullptr;
  TSpeedButton3D* SL = nullptr;
  TImage* I_Load = nullptr;
  TPanel* P_Stop = nullptr;
  TSpeedButton3D* SS = nullptr;
  plat::TMediaPlayer* MP_Start = nullptr;
  plat::TMediaPlayer* MP_Musi = nullptr;
  plat::TMediaPlayer* MP_Auswahl = nullptr;
  TTimer* RepeatTimer = nullptr;
  TTimer* Timer_Blink = nullptr;
  TFormSizer* fs = nullptr;

  // The Tag (1..6) of the arrow last pressed; the repeat timer repeats its step.
  int16_t ArrowTag = 0;
  // The coach animation of the chosen figure (variant 1).
  TCoachAnimation CoachAnimation;

  explicit TForm_Auswahl(TComponent* owner);
  ~TForm_Auswahl() override;

  void FormCreate(TObject* sender);
  void FormClose(TObject* sender, TCloseAction& action);
  void STClick(TObject* sender);
  void SLClick(TObject* sender);
  void SSClick(TObject* sender);
  void BB_VMouseDown(TObject* sender, TMouseButton button, TShiftState shift, int x, int y);
  void BB_VMouseUp(TObject* sender, TMouseButton button, TShiftState shift, int x, int y);
  void TimerExpired(TObject* sender);
  void Timer_BlinkTimer(TObject* sender);
  void MP_MusiNotify(TObject* sender);
  void BB_VprevClick(TObject* sender);
  void BB_VnextClick(TObject* sender);
  void BB_TprevClick(TObject* sender);
  void BB_TnextClick(TObject* sender);
  void BB_MprevClick(TObject* sender);
  void BB_MnextClick(TObject* sender);

  // Also the frame's palette refresh: harmless to call again.
  void LoadAuswahlPictures();

  // The team table the clubs are chosen from (fresh from the settings).
  const TSavedPart& NewGame() const { return fresh_; }
  // Highest level offered: the settings' maxTeams, at most 3 (the squads by level).
  int LevelBound() const;

 private:
  void SetAuswahlCaptions();
  void ShowCoachPicture();
  void ShowClub();
  void ShowDifficulty();
  void UpdateClubArrows();
  void SetDifficultyMoney();
  void StepArrow();
  bool ShowCoachAnimation();
  void PlaySound(plat::TMediaPlayer& player, const std::string& file);
  void StopRepeat();
  // Applies the choices and START's steps before the season to the game
  // state; throws on a file that cannot be read.
  void BuildNewGame();

  TSavedPart fresh_;  // blank game with the fresh team table
};

// The open new-game screen or null.
extern TForm_Auswahl* Form_Auswahl;
