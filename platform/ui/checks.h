#pragma once
// Check boxes and radio buttons. Setting the state from code runs OnClick
// whenever the state changes, as a click does; a radio button that becomes
// ticked unticks the radio buttons of the same parent silently, and
// unticking a radio button from code runs nothing.
#include <string>

#include "platform/ui/control.h"

enum TCheckBoxState { cbUnchecked, cbChecked, cbGrayed };

// What both share: the box or circle beside the caption, focus, accelerator.
class TButtonControl : public TWinControl {
 public:
  explicit TButtonControl(TComponent* owner = nullptr);

  // taRightJustify: the caption right of the box (the usual); taLeftJustify: left of it.
  TAlignment Alignment() const { return alignment_; }
  void SetAlignment(TAlignment a);
  bool Checked() const { return checked_; }
  virtual void SetChecked(bool v) = 0;

  void Paint(TCanvas& canvas) override;
  void KeyDown(int& key, TShiftState shift) override;
  bool DialogChar(char ch) override;
  bool SetProperty(const std::string& name, const TValue& value) override;
  // The box's place in client coordinates.
  TRect MarkRect() const;

 protected:
  virtual void DrawMark(TCanvas& canvas, const TRect& r) = 0;
  virtual void Toggle() = 0;
  void Click() override;
  // Runs the click handler (the echo of a state change).
  void Clicked_();
  bool checked_ = false;

 private:
  TAlignment alignment_ = taRightJustify;
};

class TCheckBox : public TButtonControl {
 public:
  explicit TCheckBox(TComponent* owner = nullptr);
  const char* ClassName() const override { return "TCheckBox"; }

  TCheckBoxState State() const { return state_; }
  void SetState(TCheckBoxState s);
  void SetChecked(bool v) override { SetState(v ? cbChecked : cbUnchecked); }
  bool AllowGrayed = false;

  bool SetProperty(const std::string& name, const TValue& value) override;

 protected:
  void DrawMark(TCanvas& canvas, const TRect& r) override;
  void Toggle() override;

 private:
  TCheckBoxState state_ = cbUnchecked;
};

class TRadioButton : public TButtonControl {
 public:
  explicit TRadioButton(TComponent* owner = nullptr);
  const char* ClassName() const override { return "TRadioButton"; }

  void SetChecked(bool v) override;

 protected:
  void DrawMark(TCanvas& canvas, const TRect& r) override;
  void Toggle() override { SetChecked(true); }
};
