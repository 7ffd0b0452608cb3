#pragma once
// The stadium screen (screen 8): a notebook of eight pages. Page 0 builds the
// four stadium parts, 1 is the magazine with the day's prediction and quote,
// 2 the ticket office, 3 the cheerleaders, 4 and 5 the fish and chips stand
// and the fan shop with their stock purchases, 6 the VIP lounge and 7 the
// radio and TV studio. The screen plays its own tune while it is open.
#include <cstdint>
#include <string>

#include "controls3d/lab3d.h"
#include "platform/media/media_player.h"
#include "platform/ui/buttons.h"
#include "platform/ui/edit.h"
#include "platform/ui/forms.h"
#include "platform/ui/gauge.h"
#include "platform/ui/lists.h"
#include "platform/ui/notebook.h"
#include "platform/ui/stdctrls.h"
#include "state/records.h"

// The notebook's pages.
enum TStadionPage : int {
  pgStadion = 0,
  pgZeitung = 1,
  pgTickets = 2,
  pgCheer = 3,
  pgPommes = 4,
  pgFanshop = 5,
  pgVip = 6,
  pgMedien = 7,
};

// The four buildable parts, in the order of StadiumOrdered (1..4).
enum TStadiumPart : int { spLight = 1, spScoreBoard = 2, spStands = 3, spGround = 4 };

// Build weeks of a part; the price of the build from ordered level 1 or 2
// (0 for any other level: not buildable).
int BuildWeeks(int part);
int32_t BuildPrice(int part, int orderedLevel);

// Staff number of a picture: 1 for slot 1 hired, + 2 for slot 2, + 4 for slot 3.
int StaffNumber(const Arr<TStaffSlot, 1, 3>& slots);

// The comment file of a match day: 1..18, 19..36 again, 37 the first.
int PresidentFileNumber(int matchDay);

class TForm_Stadion : public TForm {
 public:
  TTabbedNotebook* TN_Stadion = nullptr;
  // Page 0.
  TLabel3D* L_Stadion = nullptr;
  TPanel* po = nullptr;
  TImage* I_LL = nullptr;
  TImage* I_A = nullptr;
  TImage* I_LR = nullptr;
  TImage* I_T = nullptr;
  TImage* I_Werbung1 = nullptr;
  TImage* I_Werbung2 = nullptr;
  TImage* I_Werbung3 = nullptr;
  TImage* I_Werbung4 = nullptr;
  TImage* I_F = nullptr;
  TLabel* L_Lampe = nullptr;
  TLabel* L_Anz = nullptr;
  TLabel* L_Trib = nullptr;
  TLabel* L_Feld = nullptr;
  TBitBtn* BB_LampeN = nullptr;
  TBitBtn* BB_AnzN = nullptr;
  TBitBtn* BB_TribN = nullptr;
  TBitBtn* BB_FeldN = nullptr;
  TPanel* PLA = nullptr;
  TPanel* PAA = nullptr;
  TPanel* PTA = nullptr;
  TPanel* PFA = nullptr;
  TGauge* GLA = nullptr;
  TGauge* GAA = nullptr;
  TGauge* GTA = nullptr;
  TGauge* GFA = nullptr;
  // Page 1.
  TShape* Shape1 = nullptr;
  TPanel* P3 = nullptr;
  TImage* I_Zeitung = nullptr;
  TLabel* L8 = nullptr;
  TMemo* Memo_Begegnung = nullptr;
  TImage* I_Max = nullptr;
  TImage* I_President = nullptr;
  TImage* I_Wette = nullptr;
  TPanel* Pq = nullptr;
  TPanel* Pr = nullptr;
  TPanel* Pm = nullptr;
  TImage* I_Socke = nullptr;
  TImage* I_Experte = nullptr;
  TImage* I_Hecke = nullptr;
  TMemo* Memo_President = nullptr;
  TImage* I_curl = nullptr;
  // Page 2.
  TLabel3D* L_Tickets = nullptr;
  TImage* I_Tickethaeuschen = nullptr;
  TPanel* Pt = nullptr;
  TPanel* Pz = nullptr;
  TListBox* Me1 = nullptr;
  TListBox* Me2 = nullptr;
  TPanel* pdv = nullptr;
  TPanel* pp = nullptr;
  TListBox* M2 = nullptr;
  // Page 3.
  TPanel* PN = nullptr;
  TPanel* Pw = nullptr;
  TImage* I_Cheer = nullptr;
  plat::TMediaPlayer* MP_Cheer = nullptr;
  // Page 4.
  TLabel3D* L_Pommes = nullptr;
  TPanel* P5 = nullptr;
  TPanel* P6 = nullptr;
  TPanel* P7 = nullptr;
  TPanel* P8 = nullptr;
  TPanel* P9 = nullptr;
  TEdit* EP = nullptr;
  TSpeedButton3D* SB_PProduz = nullptr;
  TLabel3D* L_PErloes = nullptr;
  TImage* I_Pommes = nullptr;
  TListBox* LB_Essen = nullptr;
  TListBox* LB_PBestand = nullptr;
  TListBox* LB_PPreis = nullptr;
  TListBox* LB_PStueck = nullptr;
  TListBox* LB_PVerkauf = nullptr;
  // Page 5.
  TLabel3D* L_Fanshop = nullptr;
  TPanel* Pf = nullptr;
  TPanel* Pg = nullptr;
  TPanel* Ph = nullptr;
  TPanel* Pd = nullptr;
  TPanel* Pe = nullptr;
  TEdit* EF = nullptr;
  TSpeedButton3D* SB_Produz = nullptr;
  TLabel3D* L_Erloes = nullptr;
  TImage* I_Fanartikel = nullptr;
  TListBox* LB_Fanartikel = nullptr;
  TListBox* LB_Bestand = nullptr;
  TListBox* LB_Preis = nullptr;
  TListBox* LB_Stueck = nullptr;
  TListBox* LB_Verkauf = nullptr;
  // Page 6.
  TLabel3D* L_Vip = nullptr;
  TImage* I_Vip = nullptr;
  TLabel3D* LV = nullptr;
  TBitBtn* BB_NVIP = nullptr;
  // Page 7.
  TLabel3D* L_Medien = nullptr;
  TImage* Im = nullptr;
  TLabel3D* ls = nullptr;
  TSpeedButton3D* SBS = nullptr;
  // Outside the notebook.
  plat::TMediaPlayer* MP_Start = nullptr;
  TFormSizer* fs = nullptr;

  explicit TForm_Stadion(TComponent* owner = nullptr);
  ~TForm_Stadion() override;

  void FormCreate(TObject* sender);
  void FormClose(TObject* sender, TCloseAction& action);
  void TN_StadionChange(TObject* sender, int newTab, bool& allowChange);
  void TN_StadionClick(TObject* sender);
  void MP_StartNotify(TObject* sender);
  void MP_CheerNotify(TObject* sender);

  // Page 0 and the upgrades.
  void BB_LampeNClick(TObject* sender);
  void BB_AnzNClick(TObject* sender);
  void BB_TribNClick(TObject* sender);
  void BB_FeldNClick(TObject* sender);
  void BB_NVIPClick(TObject* sender);
  void SBSClick(TObject* sender);
  void SetStadionCaptions();
  void ShowStadiumParts();
  void ShowAdBoards();
  void UpdateBuildHints();
  // Kind 0 a stadium improvement, 1 bits and pieces; other kinds book nothing.
  void BookPayment(uint8_t kind, int32_t amount);

  // Pages 4 and 5.
  void SB_PProduzClick(TObject* sender);
  void SB_ProduzClick(TObject* sender);
  void EPKeyDown(TObject* sender, int& key, TShiftState shift);
  void EFKeyDown(TObject* sender, int& key, TShiftState shift);

  // Pages 1, 2, 3, 6 and 7.
  void ShowCheerleaders();
  void ShowVipLounge();

 private:
  // A picture by name into an image (kind 1 bitmap, 2 metafile).
  static void Load(TImage* image, const std::string& name, int kind = 1);
  // Plays a player again after a successful end (the loops of tune and film).
  static void PlayAgain(plat::TMediaPlayer* player);
  void BuildClick(int part, TBitBtn* button);
  TGauge* PartGauge(int part) const;
  // The images of a part (the light has two).
  int PartImages(int part, TImage* images[2]) const;

  bool EnterMagazine();
  void EnterTickets();
  void EnterVip();
  void EnterMedien();
  void EnterShop(bool food);
  void Purchase(bool food);

  void StartMusic();
};
