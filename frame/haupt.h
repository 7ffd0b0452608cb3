#pragma once
// The main frame: the button column on the right, the cover panel, one child
// screen at a time left of the column, the season start and the status line.
//
// Other parts of the game reach the frame through `Form_Haupt` and call its
// button handlers (any sender), `RefreshStatus`, `SwitchChild`,
// `StartSeason`, `ResetSeasonState` and `PrepareNewSeason`.
// Handlers of frame parts built elsewhere come in through `FrameHandlers()`;
// the season engine gets the frame through `EngineHooks()`.
#include <cstdint>
#include <functional>
#include <string>

#include "controls3d/lab3d.h"
#include "frame/screens.h"
#include "platform/media/media_player.h"
#include "platform/ui/buttons.h"
#include "platform/ui/forms.h"
#include "platform/ui/stdctrls.h"
#include "platform/ui/timer.h"
#include "state/events.h"
#include "state/training.h"

class TForm_Haupt;

// The season button's next step.
enum class TSeasonButton { EndOfSeason, NewSeason, NewStart };

// Handlers of other parts the frame calls; an unset one does nothing.
struct TFrameHandlers {
  // Stand-in for the frame's own cover click (tests of other parts); unset,
  // the frame's own run.
  std::function<void(TObject* sender)> I_DeckblattClick;
  // Handler of the save button.
  std::function<void(TObject* sender)> SB_SaveClick;
  // Stand-in for the outcome picture of the match just finished.
  std::function<void()> ShowMatchOutcome;
  // Asks a yes/no question by text number; true on OK. Unset: a small
  // built-in question box.
  std::function<bool(int textNumber)> Ask;
  // Reloads the new-game screen's pictures (the palette refresh).
  std::function<void()> LoadAuswahlPictures;
};
TFrameHandlers& FrameHandlers();

// The frame's left, top, width and height as last seen.
struct TFrameBounds {
  int Left = 0, Top = 0, Width = 0, Height = 0;
  bool operator==(const TFrameBounds&) const = default;
};

// Frame-level state.
extern TForm_Haupt* Form_Haupt;
extern uint16_t CurrentScreen;        // the open screen, 0 none
extern std::string CoverMessage;      // blocks the events and match screens while set
extern uint8_t FirstActivationDone;
extern TFrameBounds LastFrameBounds;

class TForm_Status;
extern TForm_Status* Form_Status;  // the open status window or null

class TForm_Haupt : public TForm {
 public:
  TPanel* P_Buttons = nullptr;
  TSpeedButton* SB_Ende = nullptr;
  TPanel* Deckblatt = nullptr;
  TImage* I_Deckblatt = nullptr;
  plat::TMediaPlayer* MP_SON = nullptr;
  TTimer* Timer1 = nullptr;
  TPanel* P_Mainbuttons = nullptr;
  TSpeedButton3D* SB_Main = nullptr;
  TSpeedButton3D* SB_Training = nullptr;
  TSpeedButton3D* SB_Spiel = nullptr;
  TSpeedButton3D* SB_Ereignis = nullptr;
  TSpeedButton3D* SB_Schreibtisch = nullptr;
  TSpeedButton3D* SB_Stadion = nullptr;
  TSpeedButton* SB_Neustart = nullptr;
  TSpeedButton* SB_Save = nullptr;
  TSpeedButton3D* SB_Config = nullptr;
  TSpeedButton3D* SB_Info = nullptr;
  TFormSizer* fs = nullptr;
  TTimer* Timer_Color = nullptr;

  // A new event message is waiting.
  uint8_t MailFlag = 0;
  // The season button's state (SetSeasonButton shows it on the caption).
  TSeasonButton SeasonButton = TSeasonButton::EndOfSeason;

  // Builds the frame from its description (FormCreate runs: captions, the
  // season resets, the calendar, the glyphs) and makes it Form_Haupt. Throws
  // when the calendar cannot be read.
  explicit TForm_Haupt(TComponent* owner = nullptr);
  ~TForm_Haupt() override;

  // Life cycle; FormCreate and FormActivate run again at a new start.
  void FormCreate(TObject* sender);
  void FormActivate(TObject* sender);
  void FormDestroy(TObject* sender);
  void FormCloseQuery(TObject* sender, bool& canClose);
  void FormPaint(TObject* sender);

  // Screen buttons (any sender; a refused press of events, match or stadium
  // puts a 3D speed button sender back up).
  void SB_MainClick(TObject* sender);
  void SB_TrainigClick(TObject* sender);
  void SB_SpielBallClick(TObject* sender);
  void SB_EreignisClick(TObject* sender);
  void SB_SchreibtischClick(TObject* sender);
  void SB_StadionClick(TObject* sender);
  void SB_InfoClick(TObject* sender);
  void SB_ConfigClick(TObject* sender);
  void SB_SaveClick(TObject* sender);
  void SB_NeustartClick(TObject* sender);
  void SB_EndeClick(TObject* sender);
  void I_DeckblattClick(TObject* sender);
  void ShowMatchOutcome();
  void Timer1Timer(TObject* sender);
  void Timer_ColorTimer(TObject* sender);
  // The right button toggles the status window.
  void SB_InfoMouseDown(TObject* sender, TMouseButton button, TShiftState shift, int x, int y);


  // Shows the cover and closes the open screen unless it is `number`
  // (0 closes any), then refreshes the status.
  void SwitchChild(int number);
  // Opens screen n as a button does after its guard.
  void OpenScreen(int number, TObject* sender = nullptr);
  // Whether the guard of screen n refuses it now.
  bool ScreenRefused(int number) const;
  // The open form of screen n, or null.
  TForm* ScreenForm(int number) const;

  void ResetSeasonState();
  void PrepareNewSeason();
  void SetFrameCaptions();

  // 0 leave, 1 begin a season, 2 continue a loaded game.
  void StartSeason(uint8_t mode);

  // The frame as the season engine sees it: mail flag, status refresh and
  // the error report.
  TFrameHooks EngineHooks();

  // The status hint of SB_Info, the frame caption and the status window.
  void RefreshStatus();
  // The status text: "Match Day: 7, Position: 3, Cash: 1,500,000 ".
  std::string StatusText() const;

  // The cover over the screen area.
  void ShowCover();
  void HideCover();

  // Palette refreshes done (true colour: bookkeeping only).
  int PaletteRefreshes = 0;

 private:
  // Creates and shows a registered screen's form into its reference; an
  // error leaves nothing open and the cover hidden.
  void CreateScreen(int number);
  bool exitConfirmed_ = false;
  bool asking_ = false;
  TForm* screens_[kScreenCount + 1] = {};
};

// Asks a yes/no question by text number through the hook or the built-in box.
bool AskQuestion(int textNumber);
// The built-in question box (OK and Cancel), not yet shown.
TForm* NewQuestionBox(int textNumber);

// Makes the frame's form classes known to tools that show any form.
void RegisterFrameForms();
