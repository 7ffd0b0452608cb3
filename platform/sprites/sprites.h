#pragma once
// The sprite kit: a surface that composes a background picture and sprites
// into one 32-bit frame, one frame per frame interval, stepped from the loop.
//
// A sprite's image is a strip of frames side by side, each W wide and H high:
// frame f covers columns f*W .. f*W+W-1 of rows 0 .. H-1 (README.md).
// Transparency: on an 8-bit image the pixels of the transparent index are
// left out; on a high-colour image the colour that index stands for (index 0
// black, 255 white; the twenty fixed colours of the classic system palette
// for the others). Sprites draw in creation order unless brought to front.
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/draw/bitmap.h"

namespace plat {

class TSpriteSurface;

class TSprite {
 public:
  explicit TSprite(TSpriteSurface* surface = nullptr);
  ~TSprite();
  TSprite(const TSprite&) = delete;
  TSprite& operator=(const TSprite&) = delete;

  TSpriteSurface* Surface() const { return surface_; }
  // Loading a picture sets W to its width / frame count and H to its height.
  TBitmap& Image() { return image_; }

  // Position on the surface; any value, the part outside is clipped.
  int X() const { return x_; }
  int Y() const { return y_; }
  void SetX(int x) { x_ = x; }
  void SetY(int y) { y_ = y; }
  void SetPos(int x, int y) { x_ = x, y_ = y; }
  int W() const { return w_; }
  int H() const { return h_; }
  void SetW(int w) { w_ = w; }
  void SetH(int h) { h_ = h; }
  bool Visible() const { return visible_; }
  void SetVisible(bool v) { visible_ = v; }

  // Palette index that is not drawn; -1 draws every pixel.
  int TransparentIndex() const { return transparent_; }
  void SetTransparentIndex(int index) { transparent_ = index; }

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

 private:
  friend class TSpriteSurface;
  int Count() const { return frames_ < 1 ? 1 : frames_; }
  int Clamp(int f) const;
  void Animate(uint64_t now);
  void Draw(SDL_Surface* target);

  TSpriteSurface* surface_;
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
};

class TSpriteSurface {
 public:
  TSpriteSurface(int width = 0, int height = 0);
  ~TSpriteSurface();
  TSpriteSurface(const TSpriteSurface&) = delete;
  TSpriteSurface& operator=(const TSpriteSurface&) = delete;

  // Drawn at the top left; the rest of the surface is black.
  TBitmap& Background() { return background_; }
  // The size; 0 takes the background's.
  void SetSize(int width, int height);
  int Width() const;
  int Height() const;

  // The sprite whose palette the surface shows. Frames are true colour, so
  // each picture keeps its own palette; kept for the forms that set it.
  TSprite* PaletteSource = nullptr;

  // Milliseconds between frames (100 when not set; the match uses 10).
  int FrameInterval = 100;
  // Whether the frame loop runs.
  bool Enabled = true;
  // Runs at each frame before it is drawn.
  std::function<void(TSpriteSurface& sender)> OnNextFrame;
  // Runs after a frame was drawn (the control showing it repaints).
  std::function<void(TSpriteSurface& sender)> OnFrameDrawn;

  // One frame when its time has come (at most one per call).
  void Step(uint64_t nowMs);
  // Draws the frame now, without the frame event.
  void DrawFrame();
  // The last frame drawn: 32-bit, Width() x Height(); empty before the first.
  const TBitmap& Picture() const { return frame_; }

  const std::vector<TSprite*>& Sprites() const { return sprites_; }

 private:
  friend class TSprite;
  std::vector<TSprite*> sprites_;
  TBitmap background_;
  TBitmap back32_;  // an 8-bit background as 32-bit
  uint32_t backVersion_ = 0;
  TBitmap frame_;
  int width_ = 0, height_ = 0;
  uint64_t nextAt_ = 0;
  bool started_ = false;
};

// Steps every surface by the program's clock; the loop calls it at each idle
// step (tests call it with a virtual clock).
void StepSpriteSurfaces();

}  // namespace plat
