#pragma once
// The sprite kit: a surface control that composes a background picture and
// sprites into one 32-bit frame, one frame per frame interval, stepped from
// the loop's idle step (and by a virtual clock in tests).
//
// A sprite's image is a strip of frames side by side, each W wide and H high:
// frame f covers columns f*W .. f*W+W-1 of rows 0 .. H-1 (README.md).
// Transparency: on an 8-bit image the pixels of the transparent index are
// left out; on a high-colour image the colour that index stands for (index 0
// black, 255 white; the twenty fixed colours of the classic system palette
// for the others). Sprites draw in creation order unless brought to front.
//
// In form descriptions a TSprite names its surface: `Surface = I_F`.
#include <cstdint>
#include <vector>

#include "platform/draw/bitmap.h"
#include "platform/ui/control.h"

namespace plat {

class TSpriteSurface;

class TSprite : public TComponent {
 public:
  explicit TSprite(TComponent* owner = nullptr);
  // A sprite on the surface, drawn above those before it.
  explicit TSprite(TSpriteSurface& surface, TComponent* owner = nullptr);
  ~TSprite() override;
  const char* ClassName() const override { return "TSprite"; }

  TSpriteSurface* Surface() const { return surface_; }
  void SetSurface(TSpriteSurface* surface);
  // Loading a picture sets W to its width / frame count and H to its height.
  TBitmap& Image() { return image_; }

  // Position on the surface; any value, the part outside is clipped.
  int X() const { return x_; }
  int Y() const { return y_; }
  void SetX(int x) { SetPos(x, y_); }
  void SetY(int y) { SetPos(x_, y); }
  void SetPos(int x, int y);
  int W() const { return w_; }
  int H() const { return h_; }
  void SetW(int w);
  void SetH(int h);
  bool Visible() const { return visible_; }
  void SetVisible(bool v);

  // Palette index that is not drawn; -1 draws every pixel.
  int TransparentIndex() const { return transparent_; }
  void SetTransparentIndex(int index);

  // Frames in the strip (0 counts as 1); sets W to the image's width / count.
  int AnimFrames() const { return frames_; }
  void SetAnimFrames(int count);
  // The frames the animation runs through (limited to 0 .. count - 1); setting
  // either shows the start frame. Equal start and stop show one frame.
  int StartFrame() const { return start_; }
  int StopFrame() const { return stop_; }
  void SetStartFrame(int f);
  void SetStopFrame(int f);
  // Milliseconds per animation frame (200 when not set).
  int FrameInterval() const { return interval_; }
  void SetFrameInterval(int ms) { interval_ = ms; }
  // Back and forth between start and stop instead of starting over.
  bool Bounce() const { return bounce_; }
  void SetBounce(bool b) { bounce_ = b; }
  // The frame shown now.
  int Frame() const;

  void BringToFront();
  void SendToBack();

  bool SetProperty(const std::string& name, const TValue& value) override;
  void Loaded() override;

 private:
  friend class TSpriteSurface;
  int Count() const { return frames_ < 1 ? 1 : frames_; }
  int Clamp(int f) const;
  void Changed();
  void Animate(uint64_t now);
  // The part of a target of that size the sprite covers (empty when none).
  TRect Area(int targetW, int targetH) const;
  // Whether every pixel it covers is drawn (no transparent index or colour).
  bool Opaque() const;
  // Draws the sprite; the part of the target it covers.
  TRect Draw(SDL_Surface* target);

  TSpriteSurface* surface_ = nullptr;
  std::string surfaceName_;  // from a form description, found when loaded
  TBitmap image_;
  int x_ = 0, y_ = 0, w_ = 0, h_ = 0;
  bool visible_ = true;
  int transparent_ = 0;
  int frames_ = 1;
  int start_ = 0, stop_ = 0;
  int interval_ = 200;
  bool bounce_ = false;
  int frame_ = 0;
  int step_ = 1;
  uint64_t nextFrameAt_ = 0;
  // 32-bit colours of an 8-bit image's palette, made when drawn.
  const SDL_Surface* lutFor_ = nullptr;
  uint32_t lutVersion_ = 0;
  uint32_t lut_[256] = {};
  int imageW_ = 0, imageH_ = 0;  // the picture's size when last seen
};

class TSpriteSurface : public TGraphicControl {
 public:
  explicit TSpriteSurface(TComponent* owner = nullptr);
  ~TSpriteSurface() override;
  const char* ClassName() const override { return "TSpriteSurface"; }

  // Drawn at the top left; the rest of the frame is black.
  TBitmap& Background() { return background_; }
  // The frame's size: the control's, or the background's while it has none.
  int FrameWidth() const;
  int FrameHeight() const;

  // The sprite whose palette the surface shows. Frames are true colour, so
  // each picture keeps its own palette; kept for the forms that set it.
  TSprite* PaletteSource = nullptr;

  // Milliseconds between frames (20 when not set; the match uses 10).
  int FrameInterval = 20;
  // Whether the frame loop runs.
  bool Active = true;
  // Runs at each frame before it is drawn.
  TNotifyEvent OnNextFrame;

  // One frame when its time has come (at most one per call): the frame
  // event, the sprites' animation, and a new picture when anything changed.
  void Step(uint64_t nowMs);
  // Draws the frame now, without the frame event.
  void DrawFrame();
  // The last frame drawn: 32-bit, FrameWidth() x FrameHeight(); empty before the first.
  const TBitmap& Picture() const { return frame_; }
  // How many pictures were drawn (a changed frame draws one).
  int FramesDrawn() const { return drawn_; }

  const std::vector<TSprite*>& Sprites() const { return sprites_; }

  void Paint(TCanvas& canvas) override;
  bool SetProperty(const std::string& name, const TValue& value) override;
  bool SetEvent(const std::string& name, const THandler& handler) override;
  void Loaded() override;

 private:
  friend class TSprite;
  std::vector<TSprite*> sprites_;
  TBitmap background_;
  TBitmap back32_;  // an 8-bit background as 32-bit
  uint32_t backVersion_ = 0;
  TBitmap frame_;
  // Where the sprites lay in the last frame: the next one restores the
  // background there only, unless the whole background is due.
  std::vector<TRect> drawnRects_;
  bool wholeFrame_ = true;
  std::string paletteName_;
  bool changed_ = true;
  int drawn_ = 0;
  uint64_t nextAt_ = 0;
  bool started_ = false;
};

// Steps every surface by the program's clock. The loop's idle step calls it
// (registered with the first surface); tests call it with a virtual clock.
void StepSpriteSurfaces();
// Makes TSpriteSurface and TSprite known to form descriptions.
void RegisterSpriteClasses();

}  // namespace plat
