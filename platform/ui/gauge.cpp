/*
 * Keeps an integer progress inside a range and paints it as a percentage, a bar or a pie. The
 * setters check and store a value and ask for a repaint, and Paint works out the done share from
 * the stored fields. Working out the pie pixel by pixel is costly, so Paint keeps it as coloured
 * runs and rebuilds them when the key they were made from changes. SetProperty feeds values from a
 * form description through the same setters.
 */
#include "platform/ui/gauge.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/ui/formfile.h"

TGauge::TGauge(TComponent* owner) : TGraphicControl(owner) {
  SetBoundsRaw(0, 0, 100, 100);
  SetFontStyle(fsBold);
}

void TGauge::SetProgress(int v) {
  if (v == progress_ || v < min_ || v > max_) return;
  progress_ = v;
  Invalidate();
}

// Only while Loading may the start pass the end, as MinValue can arrive before its MaxValue: 200
// is taken over the default end of 100, Progress moves to 200, and a MaxValue of 500 then
// completes the range.
void TGauge::SetMinValue(int v) {
  if (v == min_ || (v > max_ && !Loading)) return;
  min_ = v;
  if (progress_ < min_) progress_ = min_;
  Invalidate();
}

void TGauge::SetMaxValue(int v) {
  if (v == max_ || (v < min_ && !Loading)) return;
  max_ = v;
  if (progress_ > max_) progress_ = max_;
  Invalidate();
}

int TGauge::PercentDone() const {
  if (max_ <= min_) return 0;
  // Widened before the multiplication, since the difference times 100 can pass the range of int; 2
  // of 0..3 gives 200 / 3 = 66.
  return static_cast<int>(static_cast<long long>(progress_ - min_) * 100 / (max_ - min_));
}

void TGauge::SetKind(TGaugeKind k) {
  kind_ = k;
  Invalidate();
}

void TGauge::SetForeColor(TColor c) {
  fore_ = c;
  Invalidate();
}

void TGauge::SetBackColor(TColor c) {
  back_ = c;
  Invalidate();
}

void TGauge::SetShowText(bool v) {
  showText_ = v;
  Invalidate();
}

void TGauge::SetBorder(bool v) {
  border_ = v;
  Invalidate();
}

void TGauge::Paint(TCanvas& canvas) {
  TRect r = ClientRect();
  if (border_ && kind_ != gkPie) {
    canvas.Brush.Color = clBlack;
    canvas.Brush.Style = bsSolid;
    canvas.FrameRect(r);
    r = r.Inflate(-1, -1);
  }
  // At least 1, so an empty range divides by 1 and shows nothing done.
  long long span = std::max(1, max_ - min_);
  long long done = max_ > min_ ? progress_ - min_ : 0;
  canvas.Brush.Style = bsSolid;
  switch (kind_) {
    case gkText:
    case gkNeedle:
    case gkHorizontalBar: {
      canvas.Brush.Color = back_;
      canvas.FillRect(r);
      if (kind_ == gkText) break;
      int w = static_cast<int>(r.Width() * done / span);
      canvas.Brush.Color = fore_;
      canvas.FillRect(Rect(r.Left, r.Top, r.Left + w, r.Bottom));
      break;
    }
    case gkVerticalBar: {
      canvas.Brush.Color = back_;
      canvas.FillRect(r);
      int h = static_cast<int>(r.Height() * done / span);
      canvas.Brush.Color = fore_;
      canvas.FillRect(Rect(r.Left, r.Bottom - h, r.Right, r.Bottom));
      break;
    }
    case gkPie: {
      // The ellipse in BackColor, the done share clockwise from twelve o'clock
      // in ForeColor, the outline in black.
      double cx = (r.Left + r.Right - 1) / 2.0, cy = (r.Top + r.Bottom - 1) / 2.0;
      double rx = (r.Width() - 1) / 2.0, ry = (r.Height() - 1) / 2.0;
      if (rx <= 0 || ry <= 0) break;
      TPieKey key{r.Width(), r.Height(), done, span, fore_, back_, border_};
      if (!(key == pieKey_)) {
        pieKey_ = key;
        pie_.clear();
        double share = static_cast<double>(done) / span;
        constexpr double kPi = 3.14159265358979323846;
        for (int y = r.Top; y < r.Bottom; ++y)
          for (int x = r.Left; x < r.Right; ++x) {
            // The extra half pixel makes the radius half the full width, so the centres of the
            // edge pixels count as inside: at width 100, x = 0 gives -49.5 / 50 = -0.99.
            double dx = (x - cx) / (rx + 0.5), dy = (y - cy) / (ry + 0.5);
            double d = dx * dx + dy * dy;
            if (d > 1.0) continue;
            double inner = (1.0 - 1.0 / std::max(rx, ry));
            TColor c;
            if (border_ && d > inner * inner) {
              c = clBlack;
            } else {
              double angle = std::atan2(dx, -dy);  // 0 at the top, growing clockwise
              if (angle < 0) angle += 2 * kPi;
              c = angle < share * 2 * kPi ? fore_ : back_;
            }
            if (!pie_.empty() && pie_.back().y == y - r.Top && pie_.back().x1 == x - r.Left && pie_.back().color == c)
              ++pie_.back().x1;
            else
              pie_.push_back({y - r.Top, x - r.Left, x - r.Left + 1, c});
          }
      }
      for (const TPieRun& run : pie_) {
        canvas.Brush.Color = run.color;
        canvas.FillRect(Rect(r.Left + run.x0, r.Top + run.y, r.Left + run.x1, r.Top + run.y + 1));
      }
      break;
    }
  }
  // Laid over the whole client area with a clear brush, so the fill stays visible behind the
  // digits.
  if (showText_) {
    canvas.Font = Font();
    canvas.Brush.Style = bsClear;
    TRect t = ClientRect();
    canvas.DrawText(std::to_string(PercentDone()) + "%", t, dtCenter | dtVCenter | dtSingleLine);
  }
}

// The position in the Kind list is cast to TGaugeKind, so the list must keep the order of the
// enum. Progress is tested against the range set so far.
bool TGauge::SetProperty(const std::string& name, const TValue& value) {
  if (name == "Progress") SetProgress(value.AsInt());
  else if (name == "MinValue") SetMinValue(value.AsInt());
  else if (name == "MaxValue") SetMaxValue(value.AsInt());
  else if (name == "Kind")
    SetKind(static_cast<TGaugeKind>(
        value.AsEnum({"gkText", "gkHorizontalBar", "gkVerticalBar", "gkPie", "gkNeedle"})));
  else if (name == "ForeColor") SetForeColor(value.AsColor());
  else if (name == "BackColor") SetBackColor(value.AsColor());
  else if (name == "ShowText") SetShowText(value.AsBool());
  else if (name == "BorderStyle") SetBorder(value.AsEnum({"bsNone", "bsSingle"}) == 1);
  else return TGraphicControl::SetProperty(name, value);
  return true;
}
