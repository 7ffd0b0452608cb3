#pragma once
// The base controls: label, panel, image, shape.
#include <string>

#include "platform/draw/picture.h"
#include "platform/ui/control.h"
#include "platform/ui/paint.h"

class TCustomLabel : public TGraphicControl {
 public:
  explicit TCustomLabel(TComponent* owner = nullptr);
  const char* ClassName() const override { return "TLabel"; }

  TAlignment Alignment() const { return alignment_; }
  void SetAlignment(TAlignment a);
  bool AutoSize() const { return autoSize_; }
  void SetAutoSize(bool v);
  bool WordWrap() const { return wordWrap_; }
  void SetWordWrap(bool v);
  // No background fill: the parent shows through.
  bool Transparent() const { return transparent_; }
  void SetTransparent(bool v);
  // "&" marks the accelerator and "&&" shows one "&".
  bool ShowAccelChar() const { return showAccelChar_; }
  void SetShowAccelChar(bool v);
  // The caption is UTF-8 rather than Windows-1252 (a path): drawn as it stands.
  bool Utf8Text() const { return utf8_; }
  void SetUtf8Text(bool v);
  // The control the accelerator focuses.
  TWinControl* FocusControl = nullptr;

  // Sizes the label to its text (with AutoSize).
  void AdjustBounds();
  void Paint(TCanvas& canvas) override;
  bool DialogChar(char ch) override;
  void Notify(TMessage& m) override;
  void Loaded() override;
  bool SetProperty(const std::string& name, const TValue& value) override;

 protected:
  // The caption in r with the label's rules (accelerator, disabled look).
  void DoDrawText(TCanvas& canvas, TRect& r, unsigned flags);
  unsigned TextFlags() const;

 private:
  TAlignment alignment_ = taLeftJustify;
  bool autoSize_ = true;
  bool wordWrap_ = false;
  bool transparent_ = false;
  bool showAccelChar_ = true;
  bool utf8_ = false;
  std::string focusName_;
};

class TLabel : public TCustomLabel {
 public:
  using TCustomLabel::TCustomLabel;
};


class TCustomPanel : public TWinControl {
 public:
  explicit TCustomPanel(TComponent* owner = nullptr);
  const char* ClassName() const override { return "TPanel"; }

  TBevelCut BevelInner() const { return bevelInner_; }
  TBevelCut BevelOuter() const { return bevelOuter_; }
  int BevelWidth() const { return bevelWidth_; }
  int BorderWidth() const { return borderWidth_; }
  bool SingleBorder() const { return single_; }
  TAlignment Alignment() const { return alignment_; }
  void SetBevelInner(TBevelCut v);
  void SetBevelOuter(TBevelCut v);
  void SetBevelWidth(int v);
  void SetBorderWidth(int v);
  void SetSingleBorder(bool v);
  void SetAlignment(TAlignment a);

  TRect ClientRect() const override;
  TPoint ClientOffset() const override;
  // Aligned children stay inside the bevels and the border.
  TRect AlignControls(TRect r) override;
  void Paint(TCanvas& canvas) override;
  void PaintNonClient(TCanvas& canvas) override;
  // All but a spacing bevel's ring, which shows what lies below.
  bool PaintsWholeBounds() const override;
  bool SetProperty(const std::string& name, const TValue& value) override;

 protected:
  // Draws the bevels and border; r shrinks inside them.
  void PaintFrames(TCanvas& canvas, TRect& r);

 private:
  TBevelCut bevelInner_ = bvNone;
  TBevelCut bevelOuter_ = bvRaised;
  int bevelWidth_ = 1;
  int borderWidth_ = 0;
  bool single_ = false;
  TAlignment alignment_ = taCenter;
};

class TPanel : public TCustomPanel {
 public:
  using TCustomPanel::TCustomPanel;
};

class TImage : public TGraphicControl {
 public:
  explicit TImage(TComponent* owner = nullptr);
  const char* ClassName() const override { return "TImage"; }

  TPicture Picture;
  bool Stretch() const { return stretch_; }
  void SetStretch(bool v);
  bool Center() const { return center_; }
  void SetCenter(bool v);
  bool AutoSize() const { return autoSize_; }
  void SetAutoSize(bool v);
  // A bitmap's pixels of the colour of its bottom-left pixel let what lies
  // below show (not when stretched).
  bool Transparent() const { return transparent_; }
  void SetTransparent(bool v);
  // Draws into the picture's bitmap (made at the image's size when the
  // picture is not a bitmap); what is drawn stays in the picture.
  TCanvas& Canvas();

  void Paint(TCanvas& canvas) override;
  // An opaque bitmap over all of it.
  bool PaintsWholeBounds() const override;
  bool SetProperty(const std::string& name, const TValue& value) override;

 private:
  void PictureChanged();
  bool stretch_ = false;
  bool center_ = false;
  bool autoSize_ = false;
  bool transparent_ = false;
};

enum TShapeType { stRectangle, stSquare, stRoundRect, stRoundSquare, stEllipse, stCircle };

class TShape : public TGraphicControl {
 public:
  explicit TShape(TComponent* owner = nullptr);
  const char* ClassName() const override { return "TShape"; }

  TShapeType Shape() const { return shape_; }
  void SetShape(TShapeType s);
  const TPen& Pen() const { return pen_; }
  const TBrush& Brush() const { return brush_; }
  void SetPen(const TPen& p);
  void SetBrush(const TBrush& b);

  void Paint(TCanvas& canvas) override;
  bool SetProperty(const std::string& name, const TValue& value) override;

 private:
  TShapeType shape_ = stRectangle;
  TPen pen_;
  TBrush brush_;
};

// A control that others draw: OnPaint runs with PaintCanvas set to the
// canvas, clipped to the box, in its coordinates (film and sprite displays).
class TPaintBox : public TGraphicControl {
 public:
  explicit TPaintBox(TComponent* owner = nullptr);
  const char* ClassName() const override { return "TPaintBox"; }
  TPaintEvent OnPaint;
  TCanvas* PaintCanvas = nullptr;
  void Paint(TCanvas& canvas) override;
  bool SetEvent(const std::string& name, const THandler& handler) override;
};

// A canvas for measuring text outside painting.
TCanvas& MeasureCanvas();
