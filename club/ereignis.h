#pragma once
// The events screen (screen 3): the shirt sponsor, the advertising boards
// and the player transfers on the three pages of its notebook.
#include <cstdint>
#include <vector>

#include "controls3d/lab3d.h"
#include "platform/ui/buttons.h"
#include "platform/ui/edit.h"
#include "platform/ui/forms.h"
#include "platform/ui/grid.h"
#include "platform/ui/notebook.h"
#include "platform/ui/stdctrls.h"

// What the screen keeps from one opening to the next while the program runs
// (not saved).
struct TEreignisModule {
  int OfferedSponsor = 0;     // the sponsor whose offer is on show (shirt or board)
  int ShirtOnShow = 0;        // the sponsor on the shirt picture, 0 the plain shirt
  int RunningBoards = 0;      // board contracts as last counted
  int RankFactor = 0;         // factor of the offer amounts
  int32_t TransferValue = 0;  // value of the player listed or selected last
  int32_t TransferFee = 0;    // fee of the player selected last
};
extern TEreignisModule EreignisModule;

class TForm_Ereignis : public TForm {
 public:
  TPanel* Panel1 = nullptr;
  TTabbedNotebook* TN_Ereignis = nullptr;
  TFormSizer* fs = nullptr;
  // Shirt.
  TPanel* P_Trikotwerbung = nullptr;
  TImage* I_Trikotwerbung = nullptr;
  TPanel* P_Spielergebnis = nullptr;
  TPanel3D* P_Trikot = nullptr;
  TBitBtn* BB_Tyes = nullptr;
  TBitBtn* BB_Tno = nullptr;
  TMemo* Memo_TrikotWerbung = nullptr;
  // Boards.
  TImage* I_Bandenwerbung = nullptr;
  TImage* I_Bande[9] = {};  // positions 1..8
  TPanel3D* P_BandenDeckblatt = nullptr;
  TBitBtn* BB_Byes = nullptr;
  TBitBtn* BB_Bno = nullptr;
  TMemo* Memo_BandenWerbung = nullptr;
  // Transfers.
  TPanel3D* PU = nullptr;
  TStringGrid* SG_KaufSpieler = nullptr;
  TBitBtn* BB_Kauf = nullptr;
  TPanel3D* P_Kauf = nullptr;
  TImage* I_verpflichten = nullptr;
  TLabel3D* L1 = nullptr;
  TLabel3D* L2 = nullptr;
  TStringGrid* SG_VerkaufSpieler = nullptr;
  TBitBtn* BB_Verkaufen = nullptr;
  TPanel3D* P_Verkauf = nullptr;
  TImage* I_abgeben = nullptr;
  TLabel3D* L3 = nullptr;
  TLabel3D* L4 = nullptr;
  TImage* I_Subjekt = nullptr;
  TLabel* L_Status = nullptr;
  TLabel3D* L3D_1 = nullptr;
  TLabel3D* L3D_2 = nullptr;
  TSpinEdit* SE_Jahr = nullptr;
  TLabel3D* L3D_Jahr = nullptr;
  TPanel* P_Transfer = nullptr;

  explicit TForm_Ereignis(TComponent* owner = nullptr);

  void FormCreate(TObject* sender);
  void FormClose(TObject* sender, TCloseAction& action);
  void TN_EreignisChange(TObject* sender, int newTab, bool& allowChange);
  void SetEventCaptions();
  // Renews the day's sponsor offers once per match day.
  void Update_Panels();

  // Shirt sponsor.
  void P_TrikotClick(TObject* sender);
  void BB_TyesClick(TObject* sender);
  void BB_TnoClick(TObject* sender);
  void ShowShirtCover();
  void ShowShirtOffer();
  void ShowShirt();

  // Advertising boards.
  void P_BandenDeckblattClick(TObject* sender);
  void BB_ByesClick(TObject* sender);
  void BB_BnoClick(TObject* sender);
  void I_BandeClick(TObject* sender);
  void ShowBoardCover();
  void ShowBoardOffer();
  void ShowBoards();
  void SetBoardHints();
  // The board image whose Tag holds the position (1..8) in its low bits.
  TImage* BoardAt(int position) const;

  // Player transfers.
  void P_KaufClick(TObject* sender);
  void P_VerkaufClick(TObject* sender);
  void SG_KaufSpielerClick(TObject* sender);
  void SG_VerkaufSpielerClick(TObject* sender);
  void SE_JahrChange(TObject* sender);
  void BB_KaufClick(TObject* sender);
  void BB_VerkaufenClick(TObject* sender);
  void SetUpTransferPage();
  void EnterTransferPage();
  void FillTransferLists();
  // The player's picture with his marks and his fitness; 0 for none.
  void ShowTransferSubject(int player);
  void ShowContractChoice(bool visible);
  // Extra contract seasons chosen, 0..2.
  int ExtraSeasons() const;
  // The player listed in a row of the buy or sell list, 0 for none.
  int RowPlayer(const TStringGrid& grid, int row) const;

 private:
  // The players of the buy and sell lists' rows below the header.
  std::vector<int> buyRows_, sellRows_;
  // Loads the sponsor's letter into the memo and fills in amount and days.
  void OfferText(TMemo& memo, const char* stem, int32_t amount, int days);
  void ShowFee(int player);
  void CoverBuyList();
  void CoverSellList();
};
