#pragma once
// The status window: the labels of STAT.DAT beside six values of the game
// (match day, position, cash, formation, players, training units) and a MAIL
// button while an event message waits. The right button on SB_Info opens
// and closes it; RefreshStatus refills it.
#include <string>
#include <vector>

#include "controls3d/lab3d.h"
#include "platform/ui/forms.h"
#include "platform/ui/stdctrls.h"

// A borderless column of text lines on a coloured ground, left or right
// justified; takes no input.
class TStatusColumn : public TGraphicControl {
 public:
  explicit TStatusColumn(TComponent* owner = nullptr);
  const char* ClassName() const override { return "TStatusColumn"; }

  const std::vector<std::string>& Lines() const { return lines_; }
  void Clear();
  void Add(const std::string& line);
  void SetLines(std::vector<std::string> lines);
  TAlignment Alignment() const { return alignment_; }
  void SetAlignment(TAlignment a);

  void Paint(TCanvas& canvas) override;
  bool SetProperty(const std::string& name, const TValue& value) override;

 private:
  std::vector<std::string> lines_;
  TAlignment alignment_ = taLeftJustify;
};

class TForm_Status : public TForm {
 public:
  TSpeedButton3D* sb = nullptr;
  TPanel* P = nullptr;
  TStatusColumn* M1 = nullptr;
  TStatusColumn* M2 = nullptr;
  TFormSizer* fs = nullptr;

  // Builds the window from its description; FormCreate fills it.
  explicit TForm_Status(TComponent* owner = nullptr);

  void FormCreate(TObject* sender);
  void FormClose(TObject* sender, TCloseAction& action);
  void sbClick(TObject* sender);
  // Labels from STAT.DAT, the six values, the MAIL button and the height.
  void Fill();
};
