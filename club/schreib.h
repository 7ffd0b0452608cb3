#pragma once
// The desk (screen 7): the office picture whose objects open other screens or
// turn the desk's pages, personnel, the season's and the week's accounts,
// bets on the next match and the memo of event messages.
#include <cstdint>
#include <string>

#include "controls3d/lab3d.h"
#include "platform/media/media_player.h"
#include "platform/ui/forms.h"
#include "platform/ui/standard.h"
#include "platform/ui/stdctrls.h"
#include "state/records.h"

// The match day the weekly accounts show; the day of the lists in progress
// for every new desk.
extern int16_t ShownMatchDay;
// The match day the balance book's lists belong to: MatchDay on a league
// date; on another date (a cup date carries the last league day's number,
// whose accounts are filed already) the next one, up to 38.
int ListsMatchDay();
// The last match day the weekly accounts can show.
int LastAccountsDay();

// The office picture's size; the click areas are given on it.
inline constexpr int kOfficeWidth = 530;
inline constexpr int kOfficeHeight = 430;

class TForm_Schreibtisch : public TForm {
 public:
  // Pages of TS.
  enum : int { pgDesk = 0, pgPersonnel, pgSeason, pgWeek, pgBets, pgMemo };
  // Pages of TP.
  enum : int { tpFries = 0, tpFanShop, tpTickets, tpCheer, tpCoach };

  TTabbedNotebook* TS = nullptr;
  // Office picture and its click areas.
  TImage* I_S = nullptr;
  TImage* IB = nullptr;
  TImage* I_F = nullptr;
  TImage* IW = nullptr;
  TImage* ISA = nullptr;
  TImage* II = nullptr;
  TImage* IST = nullptr;
  TImage* ic = nullptr;
  TImage* IM = nullptr;
  TImage* ip = nullptr;
  TImage* IBR = nullptr;
  TImage* I_W = nullptr;
  plat::TMediaPlayer* MP_Start = nullptr;
  // Personnel.
  TPanel3D* pp = nullptr;
  TLabel3D* l6 = nullptr;
  TShape* s1 = nullptr;
  TPanel* P3 = nullptr;
  TPanel3D* P1 = nullptr;
  TMemo* mo = nullptr;
  TMemo* ml = nullptr;
  TMemo* mr = nullptr;
  TTabbedNotebook* TP = nullptr;
  TSpeedButton3D* SB_PB1 = nullptr;
  TSpeedButton3D* SB_PB2 = nullptr;
  TSpeedButton3D* SB_PB3 = nullptr;
  TSpeedButton3D* SB_FA1 = nullptr;
  TSpeedButton3D* SB_FA2 = nullptr;
  TSpeedButton3D* SB_FA3 = nullptr;
  TSpeedButton3D* SB_TI1 = nullptr;
  TSpeedButton3D* SB_TI2 = nullptr;
  TSpeedButton3D* SB_TI3 = nullptr;
  TLabel* l9 = nullptr;
  TLabel* l10 = nullptr;
  TLabel* l11 = nullptr;
  TLabel* l14 = nullptr;
  TLabel* l15 = nullptr;
  TLabel* l16 = nullptr;
  TLabel* l19 = nullptr;
  TLabel* l20 = nullptr;
  TLabel* l21 = nullptr;
  TLabel* LP = nullptr;
  TLabel* LF = nullptr;
  TLabel* LT = nullptr;
  TPanel* PCE = nullptr;
  TSpeedButton3D* SBC1 = nullptr;
  TSpeedButton3D* SBC2 = nullptr;
  TSpeedButton3D* SBC3 = nullptr;
  TLabel* l1 = nullptr;
  TLabel* l2 = nullptr;
  TLabel* l3 = nullptr;
  TLabel* LC = nullptr;
  TPanel3D* pc = nullptr;
  TSpeedButton3D* SBT1 = nullptr;
  TSpeedButton3D* SBT2 = nullptr;
  TSpeedButton3D* SBT3 = nullptr;
  TSpeedButton3D* SBT4 = nullptr;
  TLabel* Lw = nullptr;
  TLabel* Lx = nullptr;
  TLabel* Ly = nullptr;
  TLabel* Lz = nullptr;
  // Season accounts.
  TPanel* P_B = nullptr;
  THeader* H_B = nullptr;
  TMemo* ME1 = nullptr;
  TMemo* ME2 = nullptr;
  TMemo* MA1 = nullptr;
  TMemo* MA2 = nullptr;
  // Weekly accounts.
  TPanel* P2 = nullptr;
  THeader* HS = nullptr;
  TMemo* MEa = nullptr;
  TMemo* MEb = nullptr;
  TMemo* MAa = nullptr;
  TMemo* MAb = nullptr;
  TBitBtn* BBz = nullptr;
  TBitBtn* BBv = nullptr;
  TLabel* L_Day = nullptr;
  // Bets.
  TPanel* PW = nullptr;
  TPanel* Pa2 = nullptr;
  TPanel3D* pq = nullptr;
  TMemo* MQ = nullptr;
  TPanel* p4 = nullptr;
  TPanel3D* PE = nullptr;
  TMemo* ME = nullptr;
  TPanel* PM = nullptr;
  TPanel3D* PT = nullptr;
  TMemo* MTO = nullptr;
  TPanel* Pa4 = nullptr;
  TPanel3D* PG = nullptr;
  TMemo* MG = nullptr;
  TBitBtn* SOK = nullptr;
  // Memo.
  TPanel* PUM = nullptr;
  TPanel3D* PME = nullptr;
  TListBox* LBE = nullptr;

  explicit TForm_Schreibtisch(TComponent* owner);

  void FormCreate(TObject* sender);
  void FormClose(TObject* sender, TCloseAction& action);
  void TSChange(TObject* sender, int newTab, bool& allowChange);
  void MP_StartNotify(TObject* sender);

  // Office picture.
  void IBClick(TObject* sender);
  void I_FClick(TObject* sender);
  void IWClick(TObject* sender);
  void ISAClick(TObject* sender);
  void IIClick(TObject* sender);
  void ISTClick(TObject* sender);
  void icClick(TObject* sender);
  void IMClick(TObject* sender);
  void ipClick(TObject* sender);
  void IBRClick(TObject* sender);
  void I_WClick(TObject* sender);
  // Puts the click areas over the picture as it is shown now.
  void PlaceOfficeAreas();

  // Personnel (schreib_staff.cpp).
  void SetDeskCaptions();
  void ApplyStaffGates();
  void TPChange(TObject* sender, int newTab, bool& allowChange);
  void SB_PB1Click(TObject* sender);
  void SB_PB2Click(TObject* sender);
  void SB_PB3Click(TObject* sender);
  void SB_FA1Click(TObject* sender);
  void SB_FA2Click(TObject* sender);
  void SB_FA3Click(TObject* sender);
  void SB_TI1Click(TObject* sender);
  void SB_TI2Click(TObject* sender);
  void SB_TI3Click(TObject* sender);
  void SBC1Click(TObject* sender);
  void SBT3Click(TObject* sender);
  void ShowStaffCosts(TLabel* label, const Arr<TStaffSlot, 1, 3>& slots, int category);
  void ZeigeCheerGehalt();
  void ShowCoachInfo(const std::string& key);

  // Accounts (schreib_accounts.cpp).
  void ShowSeasonBalance();
  void ShowWeekBalance();
  void BBzClick(TObject* sender);
  void BBvClick(TObject* sender);

  // Bets and memo (schreib_bets.cpp).
  // Page 4's entry; false refuses the page.
  bool EnterBets();
  void ShowBet();
  // The stake box gets the focus while the bets page is open for a bet.
  void FocusStake();
  void SOKClick(TObject* sender);
  void MEKeyDown(TObject* sender, int& key, TShiftState shift);
  void EnterMemo();

 private:
  void StartMusic();
  void StopMusic();
  void SlotClick(TSpeedButton3D* button, int kind, int slot);
  TSpeedButton3D* SlotButton(int kind, int slot) const;
  TSpeedButton3D* CheerButton(int group) const;
  // The fixed wage under a slot button (kind 0..2) or a cheerleader group (kind 3).
  TLabel* WageLabel(int kind, int slot) const;
  TSpeedButton3D* CoachButton(int coach) const;
  // Places the bet from the stake box's text; a refusal tells why.
  void PlaceBet();
  void RefuseStake();
  bool busy_ = false;
};

// The assistant coaches' description files without ".DAT" ("Amsel" for
// coach 1), "" outside 1..4.
std::string CoachKey(int coach);
// Picture number of coach 1..4 (3, 5, 4, 6).
int CoachPicture(int coach);

// Registers the desk as screen 7 (again, after a test replaced it).
void RegisterDeskScreen();
