#pragma once
// The gauge: a bar (horizontal or vertical) or a pie filled in ForeColor to
// the share of Progress within MinValue..MaxValue. A progress outside the
// range is not taken; a range that would end below its start is not taken
// either, and narrowing the range moves Progress into it.
#include <vector>

#include "platform/ui/control.h"

enum TGaugeKind { gkText, gkHorizontalBar, gkVerticalBar, gkPie, gkNeedle };

class TGauge : public TGraphicControl {
 public:
  explicit TGauge(TComponent* owner = nullptr);
  const char* ClassName() const override { return "TGauge"; }

  int Progress() const { return progress_; }
  void SetProgress(int v);
  int MinValue() const { return min_; }
  int MaxValue() const { return max_; }
  void SetMinValue(int v);
  void SetMaxValue(int v);
  void AddProgress(int v) { SetProgress(progress_ + v); }
  // 0..100, rounded down (0 for an empty range).
  int PercentDone() const;

  TGaugeKind Kind() const { return kind_; }
  void SetKind(TGaugeKind k);
  TColor ForeColor() const { return fore_; }
  void SetForeColor(TColor c);
  TColor BackColor() const { return back_; }
  void SetBackColor(TColor c);
  bool ShowText() const { return showText_; }
  void SetShowText(bool v);
  bool HasBorder() const { return border_; }
  void SetBorder(bool v);

  void Paint(TCanvas& canvas) override;
  bool SetProperty(const std::string& name, const TValue& value) override;

 private:
  int progress_ = 0, min_ = 0, max_ = 100;
  // The pie as last painted, as runs of one colour in each row (the pixels
  // between are left as they were), by what they depend on; a repaint of an
  // unchanged pie only fills the runs again.
  struct TPieKey {
    int w = 0, h = 0;
    long long done = -1, span = 0;
    TColor fore = 0, back = 0;
    bool border = false;
    bool operator==(const TPieKey&) const = default;
  };
  struct TPieRun {
    int y, x0, x1;  // x1 past the end
    TColor color;
  };
  TPieKey pieKey_;
  std::vector<TPieRun> pie_;
  TGaugeKind kind_ = gkHorizontalBar;
  TColor fore_ = clBlack, back_ = clWhite;
  bool showText_ = true;
  bool border_ = true;
};
