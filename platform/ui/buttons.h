#pragma once
// Buttons with a glyph: the speed button (windowless, grouped up/down) and
// the bit button (a push button with a kind and a modal result).
#include <string>

#include "platform/draw/bitmap.h"
#include "platform/ui/control.h"

enum TButtonLayout { blGlyphLeft, blGlyphRight, blGlyphTop, blGlyphBottom };
// Button states: up, disabled, down (pressed while the mouse is held),
// exclusive (down in a group).
enum TButtonState { bsUp = 0, bsDisabled = 1, bsDown = 2, bsExclusive = 3 };

// The glyph of a button: a strip of 1..4 images (up, disabled, down,
// exclusive), its transparent colour taken from the bottom-left pixel.
class TButtonGlyph {
 public:
  TButtonGlyph();
  TBitmap& Bitmap() { return bitmap_; }
  const TBitmap& Bitmap() const { return bitmap_; }
  // Copies bmp; a width that is a whole multiple of the height sets the
  // number of images (width / height when 4 or less, else 1).
  void Assign(const TBitmap& bmp);
  int NumGlyphs() const { return numGlyphs_; }
  // Above 4 becomes 4, below 0 becomes 1, 0 is ignored.
  void SetNumGlyphs(int n);
  TColor TransparentColor() const { return transparent_; }
  TSize ImageSize() const;
  // Draws the image of a state at (x, y); without a disabled image one is
  // made from the up image (white one pixel right and down, then shadow).
  void Draw(TCanvas& canvas, int x, int y, TButtonState state) const;
  // Runs after the bitmap or the number of images changed.
  std::function<void()> OnChange;

 private:
  void BitmapChanged();
  TBitmap bitmap_;
  int numGlyphs_ = 1;
  TColor transparent_ = clWhite;
};

// Where glyph and caption go in the content rectangle of a button.
struct TButtonLayoutResult {
  TPoint glyph;
  TRect text;
};
TButtonLayoutResult CalcButtonLayout(const TRect& client, TSize glyph, TSize caption,
                                     TButtonLayout layout, int margin, int spacing);
// The caption's extent (lines break only at line breaks; "&" handled).
TSize ButtonCaptionSize(TCanvas& canvas, const std::string& caption, int clientWidth);

class TCustomSpeedButton : public TGraphicControl {
 public:
  explicit TCustomSpeedButton(TComponent* owner = nullptr);
  const char* ClassName() const override { return "TSpeedButton"; }

  // The glyph bitmap itself: loading into it keeps NumGlyphs, takes the new
  // transparent colour and repaints.
  TBitmap& GetGlyph() { return glyph_.Bitmap(); }
  void SetGlyph(const TBitmap& bmp);
  int NumGlyphs() const { return glyph_.NumGlyphs(); }
  void SetNumGlyphs(int n);
  TButtonLayout Layout() const { return layout_; }
  void SetLayout(TButtonLayout l);
  int Margin() const { return margin_; }
  void SetMargin(int m);  // -1 or more
  int Spacing() const { return spacing_; }
  void SetSpacing(int s);

  int GroupIndex() const { return groupIndex_; }
  void SetGroupIndex(int g);
  bool AllowAllUp() const { return allowAllUp_; }
  void SetAllowAllUp(bool v);
  bool Down() const { return down_; }
  // Without a group the value is taken as false; a down button of a group
  // that does not allow all up is raised only by another one of the group.
  void SetDown(bool v);
  // Puts the button up whatever its group allows.
  void ForceUp();

  TButtonState State() const { return state_; }
  bool Dragging() const { return dragging_; }

  void Paint(TCanvas& canvas) override;
  void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
  void MouseMove(TShiftState shift, int x, int y) override;
  void MouseUp(TMouseButton button, TShiftState shift, int x, int y) override;
  void DoubleClickPress(TShiftState shift, int x, int y) override;
  bool DialogChar(char ch) override;
  void Notify(TMessage& m) override;
  bool SetProperty(const std::string& name, const TValue& value) override;

 protected:
  // Glyph and caption of a state in the face's content rectangle.
  void DrawContent(TCanvas& canvas, const TRect& client, TButtonState state);
  // The caption: disabled in white (moved 1, 1) then gray, left and top;
  // enabled centred on one line, first in white moved 1, 1 when Caption3D.
  void DrawButtonText(TCanvas& canvas, const TRect& r, TButtonState state);
  virtual bool Caption3D() const { return false; }
  // Buttons of one kind form groups with each other only.
  virtual bool SameKind(const TCustomSpeedButton& other) const;
  void TellGroup();
  void FillPattern(TCanvas& canvas, TRect r);

  TButtonGlyph glyph_;
  TButtonState state_ = bsUp;
  bool dragging_ = false;
  bool down_ = false;
  bool allowAllUp_ = false;
  int groupIndex_ = 0;
  TButtonLayout layout_ = blGlyphLeft;
  int margin_ = -1;
  int spacing_ = 4;
};

class TSpeedButton : public TCustomSpeedButton {
 public:
  using TCustomSpeedButton::TCustomSpeedButton;
  // A flat button shows its face only while the pointer is over it or it is down.
  bool Flat = false;
  void Paint(TCanvas& canvas) override;
  void MouseEnter() override;
  void MouseLeave() override;
  bool SetProperty(const std::string& name, const TValue& value) override;

 private:
  bool over_ = false;
};

// The shared 8 x 8 pattern of an exclusive button: button face with white
// where row and column are both even or both odd.
const TBitmap& ExclusivePattern();

enum TBitBtnKind {
  bkCustom,
  bkOK,
  bkCancel,
  bkHelp,
  bkYes,
  bkNo,
  bkClose,
  bkAbort,
  bkRetry,
  bkIgnore,
  bkAll
};

class TBitBtn : public TWinControl {
 public:
  explicit TBitBtn(TComponent* owner = nullptr);
  const char* ClassName() const override { return "TBitBtn"; }

  TBitBtnKind Kind() const { return kind_; }
  // A kind sets the caption and modal result (bkClose closes the form).
  void SetKind(TBitBtnKind k);
  int ModalResult = 0;
  bool Default = false;  // Enter clicks it
  bool Cancel = false;   // Escape clicks it
  TBitmap& GetGlyph() { return glyph_.Bitmap(); }
  void SetGlyph(const TBitmap& bmp) { glyph_.Assign(bmp); }
  int NumGlyphs() const { return glyph_.NumGlyphs(); }
  void SetNumGlyphs(int n) { glyph_.SetNumGlyphs(n); }
  TButtonLayout Layout = blGlyphLeft;
  int Margin = -1;
  int Spacing = 4;
  bool Pressed() const { return pressed_; }

  void Click() override;
  void Paint(TCanvas& canvas) override;
  void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
  void MouseMove(TShiftState shift, int x, int y) override;
  void MouseUp(TMouseButton button, TShiftState shift, int x, int y) override;
  void KeyDown(int& key, TShiftState shift) override;
  bool DialogChar(char ch) override;
  bool SetProperty(const std::string& name, const TValue& value) override;

 private:
  TButtonGlyph glyph_;
  TBitBtnKind kind_ = bkCustom;
  bool pressed_ = false;
  bool held_ = false;
};
