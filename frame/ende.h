#pragma once
// The end-of-season screen: the top division's new table, the relegated and
// promoted clubs, the club's final place and cash. Opening it ends the
// season in the game state; OK rolls the squad over and hands on to the
// season button.
#include "controls3d/lab3d.h"
#include "platform/ui/forms.h"
#include "platform/ui/grid.h"
#include "platform/ui/lists.h"

class TForm_Ende : public TForm {
 public:
  TPanel3D* P = nullptr;
  TPanel3D* P_Ueb = nullptr;
  TPanel* pt = nullptr;
  TStringGrid* SG_Tabelle = nullptr;
  TPanel3D* ab = nullptr;
  TPanel3D* af = nullptr;
  TPanel* P_Absteiger = nullptr;
  TListBox* LB = nullptr;
  TPanel* P_Aufsteiger = nullptr;
  TListBox* LA = nullptr;
  TPanel* PL = nullptr;
  TLabel3D* L_1 = nullptr;
  TLabel3D* L_2 = nullptr;
  TSpeedButton3D* se = nullptr;
  TFormSizer* fs = nullptr;

  explicit TForm_Ende(TComponent* owner = nullptr);

  void FormCreate(TObject* sender);
  void FormClose(TObject* sender, TCloseAction& action);
  void SG_TabelleDrawCell(TObject* sender, int col, int row, TRect rect, TGridDrawState state);
  void seClick(TObject* sender);

 private:
  bool done_ = false;
};

extern TForm_Ende* Form_Ende;  // the open end-of-season screen or null
