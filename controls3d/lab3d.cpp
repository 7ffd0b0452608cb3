#include "controls3d/lab3d.h"

#include "platform/ui/formfile.h"

namespace {

int buttonCount = 0;

unsigned AlignFlag(TAlignment a) {
  return a == taCenter ? dtCenter : a == taRightJustify ? dtRight : dtLeft;
}

}  // namespace

// ---- TLabel3D ---------------------------------------------------------------------

TLabel3D::TLabel3D(TComponent* owner) : T3DCaption(owner) { SetTransparent(true); }

void TLabel3D::Paint(TCanvas& canvas) {
  if (font3D_ && !Caption().empty()) {
    // The copy is laid out as the caption is (alignment, word wrap,
    // accelerator), Abstand right of it and below.
    TCanvasState keep(canvas);
    canvas.Font = Font();
    TRect r = ClientRect().Offset(abstand_, abstand_);
    canvas.Brush.Style = bsClear;
    const unsigned flags = TextFlags() | (ShowAccelChar() ? 0u : dtNoPrefix);
    canvas.Font.Color = farbe3D_;
    canvas.DrawText(Caption(), r, flags);
  }
  TCustomLabel::Paint(canvas);
}

// ---- TPanel3D ---------------------------------------------------------------------

TPanel3D::TPanel3D(TComponent* owner) : T3DCaption(owner) {
  Picture.OnChange = [this] { PictureChanged(); };
}

void TPanel3D::PictureChanged() {
  const TBitmap* bmp = Picture.BitmapOrNull();
  // Only a bitmap of exactly the panel's size makes it opaque. The tiled face is dropped too,
  // since it shows the old picture.
  opaque_ = bmp && bmp->Width() == Width() && bmp->Height() == Height();
  tiledValid_ = false;
  Invalidate();
}

bool TPanel3D::PaintsWholeBounds() const {
  if (Picture.IsEmpty() || Picture.Width() <= 0 || Picture.Height() <= 0)
    return TCustomPanel::PaintsWholeBounds();  // filled as a plain panel
  const bool ring = BevelWidth() == 0 || BevelOuter() == bvRaised || BevelOuter() == bvLowered;
  return ring && !Picture.IsEmpty() && Picture.BitmapOrNull() && Picture.Width() > 0 && Picture.Height() > 0;
}

void TPanel3D::Paint(TCanvas& canvas) {
  TRect r = ClientRect();
  PaintFrames(canvas, r);
  const int pw = Picture.Width(), ph = Picture.Height();
  if (!Picture.IsEmpty() && pw > 0 && ph > 0) {
    const int w = Width(), h = Height(), bw = BevelWidth();
    const TBitmap* bmp = Picture.BitmapOrNull();
    const TRect face = Rect(bw, bw, w - bw, h - bw);
    if (bmp && !face.IsEmpty() && (face.Width() > pw || face.Height() > ph)) {
      // One band of tiles across the face, copied down it: the band stays in
      // the cache where a picture of the whole face would not.
      const int bandHeight = std::min(ph, face.Height());
      if (!tiledValid_ || tiled_.Width() != face.Width() || tiled_.Height() != bandHeight) {
        tiled_ = TBitmap(face.Width(), bandHeight);
        for (int x = 0; x < face.Width(); x += pw)
          tiled_.Canvas().CopyRect(Bounds(x, 0, pw, ph), *bmp, Rect(0, 0, pw, ph));
        tiledValid_ = true;
      }
      for (int y = 0; y < face.Height(); y += ph) {
        const int rows = std::min(ph, face.Height() - y);
        canvas.CopyRect(Bounds(face.Left, face.Top + y, face.Width(), rows), tiled_, Rect(0, 0, face.Width(), rows));
      }
    } else {
    for (int i = 1; i <= (pw + w) / pw; ++i) {
      for (int j = 1; j <= (ph + h) / ph; ++j) {
        TRect tile = Rect(pw * (i - 1) + bw, ph * (j - 1) + bw, pw * i + bw, ph * j + bw);
        tile.Right = std::min(tile.Right, w - bw);
        tile.Bottom = std::min(tile.Bottom, h - bw);
        if (tile.IsEmpty()) continue;
        if (bmp)
          canvas.CopyRect(tile, *bmp, Rect(0, 0, tile.Width(), tile.Height()));
        else
          Picture.StretchDraw(canvas, tile);
      }
    }
    }
  } else {
    canvas.Brush.Color = Color();
    canvas.Brush.Style = bsSolid;
    FillUncovered(canvas, r, *this);
  }
  if (Caption().empty()) return;
  TRect text = ClientRect();
  canvas.Brush.Style = bsClear;
  canvas.Font = Font();
  int lineHeight = canvas.TextHeight("W");
  text.Top = (text.Bottom + text.Top - lineHeight) >> 1;
  text.Bottom = text.Top + lineHeight;
  const unsigned flags = AlignFlag(Alignment()) | dtExpandTabs;
  if (font3D_) {
    // Where the caption is, whatever its alignment, Abstand right and down.
    TRect copy = text.Offset(abstand_, abstand_);
    canvas.Font.Color = farbe3D_;
    canvas.DrawText(Caption(), copy, flags);
    canvas.Font.Color = Font().Color;
  }
  canvas.DrawText(Caption(), text, flags);
}

// ---- TSpeedButton3D ---------------------------------------------------------------

TSpeedButton3D::TSpeedButton3D(TComponent* owner) : TCustomSpeedButton(owner) { ++buttonCount; }

TSpeedButton3D::~TSpeedButton3D() { --buttonCount; }

int TSpeedButton3D::Count() { return buttonCount; }

void TSpeedButton3D::SetFont3D(bool v) {
  if (v == font3D_) return;
  font3D_ = v;
  Invalidate();
}

void TSpeedButton3D::Paint(TCanvas& canvas) {
  if (state_ == bsDisabled) state_ = saved_;
  // A press still held when the button was disabled is not kept: only a
  // down button comes back sunken.
  // A button on a disabled panel (the frame's column during a match, the
  // kick-off after full time) takes no input and is drawn disabled too.
  const bool enabled = IsEnabled();
  if (!enabled && state_ == bsDown) state_ = down_ ? bsExclusive : bsUp;
  canvas.Font = Font();
  TRect inner = DrawButtonFace(canvas, ClientRect(), state_ == bsDown || state_ == bsExclusive);
  if (!enabled) {
    saved_ = state_;
    state_ = bsDisabled;
    dragging_ = false;
  } else if (state_ == bsDisabled) {
    state_ = saved_;
  }
  if (state_ == bsExclusive) FillPattern(canvas, inner);
  DrawContent(canvas, inner, state_);
}

bool TSpeedButton3D::SetProperty(const std::string& name, const TValue& value) {
  if (name == "Font3D") SetFont3D(value.AsBool());
  else return TCustomSpeedButton::SetProperty(name, value);
  return true;
}

void RegisterControls3D() {
  RegisterComponentClass("TLabel3D", [](TComponent* o) { return new TLabel3D(o); });
  RegisterComponentClass("TPanel3D", [](TComponent* o) { return new TPanel3D(o); });
  RegisterComponentClass("TSpeedButton3D", [](TComponent* o) { return new TSpeedButton3D(o); });
}

namespace {
// The comma expression calls the registration while the program's static objects are set up; the
// constant exists only to carry that call.
const bool registered = (RegisterControls3D(), true);
}  // namespace
