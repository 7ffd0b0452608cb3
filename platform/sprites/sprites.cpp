/*
 * Composes a background and sprites into a 32-bit frame, drawing again only after a change. The
 * idle step calls Step for the live surfaces; Step fires the frame event, advances the animations
 * and, when changed_ is set, calls DrawFrame and asks for a repaint, in which Paint copies the
 * frame to the canvas. Sprites and surfaces hold plain pointers to each other, so either
 * destructor has to unlink the other side. DrawFrame first puts the background back where sprites
 * lay before, then draws the sprites in list order, back to front.
 */
#include "platform/sprites/sprites.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cstring>
#include <optional>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "platform/core/random.h"
#include "platform/ui/application.h"
#include "platform/ui/formfile.h"

namespace plat {
namespace {

// Pointers only, not owned: the constructor adds a surface and the destructor removes it.
std::vector<TSpriteSurface*> surfaces;
int idleId = 0;  // the loop's idle step runs the frames while surfaces exist

constexpr uint32_t kOpaque = 0xFF000000;

// The colour a transparent index stands for on a high-colour picture: the
// twenty fixed colours of the classic system palette; -1 for the others.
int64_t KeyColour(int index) {
  static const uint32_t low[10] = {0x000000, 0x800000, 0x008000, 0x808000, 0x000080,
                                   0x800080, 0x008080, 0xC0C0C0, 0xC0DCC0, 0xA6CAF0};
  static const uint32_t high[10] = {0xFFFBF0, 0xA0A0A4, 0x808080, 0xFF0000, 0x00FF00,
                                    0xFFFF00, 0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF};
  if (index >= 0 && index < 10) return low[index];
  // Index 246 maps to high[0] and 255 to high[9], white; 10 to 245 have no fixed colour.
  if (index >= 246 && index <= 255) return high[index - 246];
  return -1;
}

// One row of an 8-bit frame onto 32-bit pixels: runs of opaque pixels are
// found sixteen at a time and written through the colour table.
void IndexedRow(const uint8_t* src, uint32_t* dst, int n, uint8_t transparent, const uint32_t* lut) {
  int i = 0;
#if defined(__SSE2__)
  const __m128i key = _mm_set1_epi8(static_cast<char>(transparent));
  for (; i + 16 <= n; i += 16) {
    // Bit k is set when pixel i + k has the transparent index, so 0xFFFF skips the block and 0
    // needs no test per pixel.
    const int clear = _mm_movemask_epi8(_mm_cmpeq_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i)), key));
    if (clear == 0xFFFF) continue;
    if (clear == 0) {
      for (int k = 0; k < 16; ++k) dst[i + k] = lut[src[i + k]];
      continue;
    }
    for (int k = 0; k < 16; ++k)
      if (!(clear & (1 << k))) dst[i + k] = lut[src[i + k]];
  }
#endif
  // The tail: of 35 pixels the blocks take 32 and this loop the last 3. Without SSE2 it does the
  // whole row.
  for (; i < n; ++i)
    if (src[i] != transparent) dst[i] = lut[src[i]];
}

// One row of a 32-bit frame: every pixel but those of the key colour (none
// when key is -1), made opaque; four at a time.
void KeyedRow(const uint32_t* src, uint32_t* dst, int n, int64_t key) {
  int i = 0;
#if defined(__SSE2__)
  const __m128i rgbMask = _mm_set1_epi32(0xFFFFFF), opaque = _mm_set1_epi32(static_cast<int>(kOpaque));
  const __m128i keys = _mm_set1_epi32(key < 0 ? -1 : static_cast<int>(key));  // -1 matches no 24-bit colour
  if (key < 0) {
    // Leaves fewer than four pixels, so the keyed loop below does not run when there is no key.
    for (; i + 4 <= n; i += 4)
      _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i),
                       _mm_or_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i)), opaque));
  }
  for (; i + 4 <= n; i += 4) {
    // The top byte is masked off so that it cannot spoil the comparison with a 24-bit key.
    const __m128i rgb = _mm_and_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i)), rgbMask);
    const __m128i clear = _mm_cmpeq_epi32(rgb, keys);
    const int bits = _mm_movemask_epi8(clear);
    if (bits == 0xFFFF) continue;
    __m128i* at = reinterpret_cast<__m128i*>(dst + i);
    __m128i out = _mm_or_si128(rgb, opaque);
    // A mixed block keeps the target's pixels where clear is set and takes the new ones elsewhere.
    if (bits) out = _mm_or_si128(_mm_and_si128(clear, _mm_loadu_si128(at)), _mm_andnot_si128(clear, out));
    _mm_storeu_si128(at, out);
  }
#endif
  for (; i < n; ++i) {
    const uint32_t rgb = src[i] & 0xFFFFFF;
    // Compared in 64 bits, so a key of -1 differs from every 24-bit colour and all pixels are
    // drawn.
    if (static_cast<int64_t>(rgb) != key) dst[i] = kOpaque | rgb;
  }
}

// Holds a surface's pixels accessible for a scope, where SDL requires locking. The surface is
// borrowed and must outlive the lock.
struct Lock {
  explicit Lock(SDL_Surface* s) : s_(s) {
    if (SDL_MUSTLOCK(s_)) SDL_LockSurface(s_);
  }
  ~Lock() {
    if (SDL_MUSTLOCK(s_)) SDL_UnlockSurface(s_);
  }
  SDL_Surface* s_;
};

}  // namespace

// ---- TSprite

TSprite::TSprite(TComponent* owner) : TComponent(owner) {
  image_.OnChange = [this] {
    // Drops the colour table, as a new surface may get the old one's address and look unchanged to
    // Draw.
    lutFor_ = nullptr;
    // A picture of a new size sets the frame size again; drawing on it does not.
    if (image_.Width() != imageW_ || image_.Height() != imageH_) {
      imageW_ = image_.Width();
      imageH_ = image_.Height();
      SetAnimFrames(frames_);
    }
    Changed();
  };
}

TSprite::TSprite(TSpriteSurface& surface, TComponent* owner) : TSprite(owner) { SetSurface(&surface); }

// Leaves the surface, so that neither its list nor its PaletteSource keeps a pointer to a dead
// sprite.
TSprite::~TSprite() { SetSurface(nullptr); }

// Changed runs before and after the switch, so the old surface redraws without the sprite and the
// new one with it. Passing the current surface again moves the sprite to the front.
void TSprite::SetSurface(TSpriteSurface* surface) {
  if (surface_) {
    Changed();
    auto& s = surface_->sprites_;
    s.erase(std::remove(s.begin(), s.end(), this), s.end());
    if (surface_->PaletteSource == this) surface_->PaletteSource = nullptr;
  }
  surface_ = surface;
  if (surface_) surface_->sprites_.push_back(this);
  Changed();
}

void TSprite::Changed() {
  if (surface_) surface_->changed_ = true;
}

void TSprite::SetPos(int x, int y) {
  if (x == x_ && y == y_) return;
  x_ = x;
  y_ = y;
  Changed();
}

// W is also the distance between frames in the strip, so a new value moves the source column of
// every frame after frame 0.
void TSprite::SetW(int w) {
  w_ = w;
  Changed();
}

void TSprite::SetH(int h) {
  h_ = h;
  Changed();
}

void TSprite::SetVisible(bool v) {
  if (v == visible_) return;
  visible_ = v;
  Changed();
}

void TSprite::SetTransparentIndex(int index) {
  transparent_ = index;
  Changed();
}

void TSprite::SetAnimFrames(int count) {
  frames_ = count;
  if (!image_.Empty()) {
    // Replaces any W and H set earlier. The division drops the remainder: 100 columns in 3 frames
    // give 33, and column 99 belongs to no frame.
    w_ = image_.Width() / Count();
    h_ = image_.Height();
  }
  Changed();
}

// Count() is at least 1, so the upper limit is never below the lower one, which std::clamp
// requires.
int TSprite::Clamp(int f) const { return std::clamp(f, 0, Count() - 1); }

void TSprite::SetStartFrame(int f) {
  // Kept as given and limited at each use, so a larger frame count set later can bring it into
  // range.
  start_ = f;
  frame_ = Clamp(f);
  step_ = 1;
  Changed();
}

void TSprite::SetStopFrame(int f) {
  stop_ = f;
  // Keeps the frame on show if it lies in the new range, otherwise goes to the start frame.
  frame_ = Frame();
  Changed();
}

// Start and stop may come in either order: with start 6 and stop 2 the range is 2 to 6, and a
// frame_ of 1 gives 6.
int TSprite::Frame() const {
  int a = Clamp(start_), b = Clamp(stop_);
  int lo = std::min(a, b), hi = std::max(a, b);
  return frame_ < lo || frame_ > hi ? a : frame_;
}

void TSprite::Animate(uint64_t now) {
  int a = Clamp(start_), b = Clamp(stop_);
  int lo = std::min(a, b), hi = std::max(a, b);
  int f = Frame();
  // A single frame or an interval of zero or less holds the picture still.
  if (lo == hi || interval_ <= 0) {
    frame_ = f;
    return;
  }
  // Zero means not scheduled yet: the first call sets the due time and the frame moves one
  // interval later.
  if (nextFrameAt_ == 0) nextFrameAt_ = now + interval_;
  if (now < nextFrameAt_) return;
  nextFrameAt_ += interval_;
  // At most one frame per call. With interval 200, due at 200 and called at 450, the sum 400 has
  // passed, so the next is due at 650.
  if (nextFrameAt_ <= now) nextFrameAt_ = now + interval_;
  if (bounce_) {
    // Turns round at the ends: a range of 0 to 2 runs 0, 1, 2, 1, 0. As lo is below hi here, the
    // reversed step stays in range.
    if (f + step_ > hi || f + step_ < lo) step_ = -step_;
    f += step_;
  } else {
    // Runs upwards even when start is above stop: start 5 and stop 3 show 5, 3, 4, 5.
    f = f + 1 > hi ? lo : f + 1;
  }
  // A hidden sprite goes on animating but causes no redraw.
  if (f != frame_ && visible_) Changed();
  frame_ = f;
}

TRect TSprite::Area(int targetW, int targetH) const {
  const SDL_Surface* img = image_.Surface();
  if (!visible_ || !img || w_ <= 0 || h_ <= 0) return {};
  const int sx = Frame() * w_;
  // Limits the frame to what the image holds: with W set to 40 on a strip of 100 columns, frame 2
  // starts at 80 and has 20 left.
  const int sw = std::min(w_, img->w - sx), sh = std::min(h_, img->h);
  if (sw <= 0 || sh <= 0) return {};
  const int x0 = std::max(0, x_), y0 = std::max(0, y_);
  // Added in 64 bits, because a position near the int limit would overflow; the smaller of the two
  // fits an int again.
  const int x1 = static_cast<int>(std::min<int64_t>(targetW, static_cast<int64_t>(x_) + sw));
  const int y1 = static_cast<int>(std::min<int64_t>(targetH, static_cast<int64_t>(y_) + sh));
  if (x0 >= x1 || y0 >= y1) return {};
  return Rect(x0, y0, x1, y1);
}

// DrawFrame skips the background under sprites that answer true, so a wrong true would leave old
// pixels on show. On a 32-bit picture the indices 10 to 245 count as opaque, having no key colour.
bool TSprite::Opaque() const {
  const SDL_Surface* img = image_.Surface();
  if (!img) return false;
  if (img->format->BytesPerPixel == 1) return transparent_ < 0 || transparent_ > 255;
  return img->format->BytesPerPixel == 4 && KeyColour(transparent_) < 0;
}

// The target must have 32-bit pixels. DrawFrame keeps the returned rectangle to know what to
// restore next time.
TRect TSprite::Draw(SDL_Surface* target) {
  const TRect covered = Area(target->w, target->h);
  if (covered.IsEmpty()) return {};
  SDL_Surface* img = image_.Surface();
  const int sx = Frame() * w_;
  const int x0 = covered.Left, y0 = covered.Top, x1 = covered.Right, y1 = covered.Bottom;

  if (img->format->BytesPerPixel == 1 && img->format->palette) {
    const SDL_Palette* pal = img->format->palette;
    // SDL gives a palette a new version when its colours are set, so the table is rebuilt just for
    // a new surface or changed colours.
    if (lutFor_ != img || lutVersion_ != pal->version) {
      for (int i = 0; i < 256; ++i) {
        // Indices past the palette's end become black, so any pixel byte finds a valid entry.
        SDL_Color c = i < pal->ncolors ? pal->colors[i] : SDL_Color{0, 0, 0, 255};
        lut_[i] = kOpaque | (c.r << 16) | (c.g << 8) | c.b;
      }
      lutFor_ = img;
      lutVersion_ = pal->version;
    }
    Lock lock(img);
    for (int y = y0; y < y1; ++y) {
      // Clipped columns are skipped in the source too: at x_ = -5, x0 is 0 and reading starts 5
      // columns into the frame.
      const uint8_t* src = static_cast<const uint8_t*>(img->pixels) + (y - y_) * img->pitch + sx + (x0 - x_);
      uint32_t* dst = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(target->pixels) + y * target->pitch) + x0;
      // Needs its own loop: cast to a byte, -1 would become 255 and drop the pixels of that index.
      if (transparent_ < 0 || transparent_ > 255) {
        for (int i = 0, n = x1 - x0; i < n; ++i) dst[i] = lut_[src[i]];
      } else {
        IndexedRow(src, dst, x1 - x0, static_cast<uint8_t>(transparent_), lut_);
      }
    }
    return covered;
  }
  // High colour (the bitmaps' 32-bit formats): keyed by colour.
  if (img->format->BytesPerPixel != 4) return {};
  const int64_t key = KeyColour(transparent_);
  Lock lock(img);
  for (int y = y0; y < y1; ++y) {
    // The pitch counts bytes and is added before the cast; sx and the clipped columns count pixels
    // and come after it.
    const uint32_t* src =
        reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(img->pixels) + (y - y_) * img->pitch) + sx +
        (x0 - x_);
    uint32_t* dst = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(target->pixels) + y * target->pitch) + x0;
    KeyedRow(src, dst, x1 - x0, key);
  }
  return covered;
}

// List order is drawing order, so the last sprite lies on top.
void TSprite::BringToFront() {
  if (!surface_) return;
  auto& s = surface_->sprites_;
  s.erase(std::remove(s.begin(), s.end(), this), s.end());
  s.push_back(this);
  Changed();
}

void TSprite::SendToBack() {
  if (!surface_) return;
  auto& s = surface_->sprites_;
  s.erase(std::remove(s.begin(), s.end(), this), s.end());
  s.insert(s.begin(), this);
  Changed();
}

bool TSprite::SetProperty(const std::string& name, const TValue& value) {
  // Just the name is stored; Loaded looks the surface up once the form's components can be found.
  if (name == "Surface") surfaceName_ = value.AsIdent();
  else if (name == "X") SetX(value.AsInt());
  else if (name == "Y") SetY(value.AsInt());
  else if (name == "W") SetW(value.AsInt());
  else if (name == "H") SetH(value.AsInt());
  else if (name == "Visible") SetVisible(value.AsBool());
  else if (name == "TransparentIndex") SetTransparentIndex(value.AsInt());
  else if (name == "AnimFrames") SetAnimFrames(value.AsInt());
  else if (name == "StartFrame") SetStartFrame(value.AsInt());
  else if (name == "StopFrame") SetStopFrame(value.AsInt());
  else if (name == "FrameInterval") SetFrameInterval(value.AsInt());
  else if (name == "Bounce") SetBounce(value.AsBool());
  else return TComponent::SetProperty(name, value);
  return true;
}

// Does nothing without a name or an owner; a name that matches no surface throws.
void TSprite::Loaded() {
  if (surfaceName_.empty() || !Owner()) return;
  auto* s = Owner()->Find<TSpriteSurface>(surfaceName_);
  if (!s) throw TFormError("sprite " + Name + ": no sprite surface " + surfaceName_);
  SetSurface(s);
}

// ---- TSpriteSurface

TSpriteSurface::TSpriteSurface(TComponent* owner) : TGraphicControl(owner) {
  background_.OnChange = [this] {
    // The 32-bit copy belongs to the old picture, and the new palette might have the same version
    // number.
    back32_.Clear();
    changed_ = true;
    wholeFrame_ = true;
  };
  background_.Canvas().OnChange = [this] {  // drawn on in place
    changed_ = true;
    wholeFrame_ = true;
  };
  if (surfaces.empty()) idleId = Application.AddIdleHandler(StepSpriteSurfaces);
  surfaces.push_back(this);
}

TSpriteSurface::~TSpriteSurface() {
  surfaces.erase(std::remove(surfaces.begin(), surfaces.end(), this), surfaces.end());
  if (surfaces.empty()) Application.RemoveIdleHandler(idleId);
  // The sprites are detached, not deleted, so their later calls do not reach a dead surface.
  for (TSprite* s : sprites_) s->surface_ = nullptr;
}

int TSpriteSurface::FrameWidth() const { return Width() > 0 ? Width() : background_.Width(); }
int TSpriteSurface::FrameHeight() const { return Height() > 0 ? Height() : background_.Height(); }

void TSpriteSurface::DrawFrame() {
  changed_ = false;
  const int w = FrameWidth(), h = FrameHeight();
  if (w <= 0 || h <= 0) return;
  // wholeFrame_ is cleared only once the background is laid, so an early return keeps the full
  // redraw pending.
  bool whole = wholeFrame_;
  if (frame_.Width() != w || frame_.Height() != h) {
    frame_ = TBitmap(w, h);
    // The new frame holds nothing of the last picture, so restoring single rectangles would not
    // do.
    whole = true;
  }
  SDL_Surface* frame = frame_.Surface();
  if (!frame) return;
  // An 8-bit background is drawn from a 32-bit copy, made again when it or
  // its palette changes; a 32-bit one is copied as it is.
  SDL_Surface* back = background_.Surface();
  if (back && back->format->BytesPerPixel == 1) {
    const uint32_t version = back->format->palette ? back->format->palette->version : 0;
    if (back32_.Empty() || version != backVersion_) {
      back32_.TakeSurface(SDL_ConvertSurfaceFormat(back, SDL_PIXELFORMAT_XRGB8888, 0));
      backVersion_ = version;
      // A palette change can alter colours anywhere, not just where sprites lay.
      whole = true;
    }
    back = back32_.Surface();
  }
  // The copy below moves four bytes per pixel, so a background of another depth is treated as
  // none, which gives black.
  if (back && back->format->BytesPerPixel != 4) back = nullptr;
  // Without a background both are 0, so the copied area is empty and back is never read.
  const int bw = back ? std::min(w, back->w) : 0, bh = back ? std::min(h, back->h) : 0;
  // The background (black past its edges) over r.
  auto restore = [&](const TRect& r) {
    if (r.IsEmpty()) return;
    const TRect on = r.Intersect(Rect(0, 0, bw, bh));
    for (int y = on.Top; y < on.Bottom; ++y)
      std::memcpy(static_cast<uint8_t*>(frame->pixels) + y * frame->pitch + on.Left * 4,
                  static_cast<const uint8_t*>(back->pixels) + y * back->pitch + on.Left * 4,
                  static_cast<size_t>(on.Width()) * 4);
    auto black = [&](const TRect& b) {
      if (b.IsEmpty()) return;
      SDL_Rect sr{b.Left, b.Top, b.Width(), b.Height()};
      SDL_FillRect(frame, &sr, kOpaque);
    };
    if (on.IsEmpty()) {
      black(r);
      return;
    }
    // The strips above and below span all of r, those at the sides just the copied rows, so
    // nothing is filled twice. With a 60 x 40 background and r from (50, 30) to (80, 50), the copy
    // ends at (60, 40), leaving a strip below and one to the right.
    black(Rect(r.Left, r.Top, r.Right, on.Top));
    black(Rect(r.Left, on.Bottom, r.Right, r.Bottom));
    black(Rect(r.Left, on.Top, on.Left, on.Bottom));
    black(Rect(on.Right, on.Top, r.Right, on.Bottom));
  };
  {
    std::optional<Lock> lock;
    if (back) lock.emplace(back);
    if (whole) {
      restore(Rect(0, 0, w, h));
    } else {
      // What an opaque sprite will cover needs no background first.
      std::vector<TRect> covers;
      // These are the present positions, whereas drawnRects_ holds those of the last frame.
      for (const TSprite* s : sprites_)
        if (s->Opaque()) covers.push_back(s->Area(w, h));
      for (const TRect& r : drawnRects_) {
        const TRect in = r.Intersect(Rect(0, 0, w, h));
        // One sprite must cover the whole rectangle; two that cover it together do not count. An
        // opaque sprite moved by one pixel therefore still gets its old place restored.
        const bool covered = std::any_of(covers.begin(), covers.end(), [&](const TRect& c) {
          return c.Left <= in.Left && c.Top <= in.Top && c.Right >= in.Right && c.Bottom >= in.Bottom;
        });
        if (!covered) restore(in);
      }
    }
  }
  wholeFrame_ = false;
  drawnRects_.clear();
  // Every sprite draws again, as restoring one rectangle may have wiped part of a neighbour.
  for (TSprite* s : sprites_) {
    const TRect r = s->Draw(frame);
    if (!r.IsEmpty()) drawnRects_.push_back(r);
  }
  ++drawn_;
}

void TSpriteSurface::Step(uint64_t now) {
  if (!Active) return;
  // Zero or a negative interval counts as one millisecond.
  const int interval = std::max(FrameInterval, 1);
  // The first step is due at once.
  if (!started_) {
    started_ = true;
    nextAt_ = now;
  }
  if (now < nextAt_) return;
  // Adding to the due time keeps the rhythm: with interval 20, due at 100 and called at 107, the
  // next is due at 120; called at 150, it is 170.
  nextAt_ += interval;
  if (nextAt_ <= now) nextAt_ = now + interval;  // late: no burst of frames
  // Runs before the loop over sprites_, so the handler may add or remove sprites and its changes
  // show in this frame. It must not destroy this surface, whose members are used afterwards.
  if (OnNextFrame) OnNextFrame(this);
  for (TSprite* s : sprites_) s->Animate(now);
  if (frame_.Width() != FrameWidth() || frame_.Height() != FrameHeight()) changed_ = true;
  if (!changed_) return;
  DrawFrame();
  Invalidate();
}

void TSpriteSurface::Paint(TCanvas& canvas) {
  // Picks up changes made since the last step, also while Active is false and Step does nothing.
  if (changed_ || frame_.Empty()) DrawFrame();
  if (!frame_.Empty()) canvas.Draw(0, 0, frame_);
}

bool TSpriteSurface::SetProperty(const std::string& name, const TValue& value) {
  if (name == "FrameInterval") FrameInterval = value.AsInt();
  else if (name == "Active") Active = value.AsBool();
  else if (name == "PaletteSource") paletteName_ = value.AsIdent();
  else return TGraphicControl::SetProperty(name, value);
  return true;
}

bool TSpriteSurface::SetEvent(const std::string& name, const THandler& handler) {
  if (name == "OnNextFrame") OnNextFrame = handler.As<TNotifyEvent>();
  else return TGraphicControl::SetEvent(name, handler);
  return true;
}

void TSpriteSurface::Loaded() {
  TGraphicControl::Loaded();
  if (paletteName_.empty() || !Owner()) return;
  // Looked up by name here, as the sprite may come later in the form than the surface.
  PaletteSource = Owner()->Find<TSprite>(paletteName_);
  if (!PaletteSource) throw TFormError("sprite surface " + Name + ": no sprite " + paletteName_);
}

void StepSpriteSurfaces() {
  if (surfaces.empty()) return;
  const uint64_t now = Clock().Milliseconds();
  // A frame handler may create or destroy surfaces, so the loop walks a copy and checks that each
  // pointer is still listed before using it. Surfaces created meanwhile wait for the next call.
  std::vector<TSpriteSurface*> all = surfaces;
  for (TSpriteSurface* s : all) {
    if (std::find(surfaces.begin(), surfaces.end(), s) != surfaces.end()) s->Step(now);
  }
}

void RegisterSpriteClasses() {
  RegisterComponentClass("TSpriteSurface", [](TComponent* o) { return new TSpriteSurface(o); });
  RegisterComponentClass("TSprite", [](TComponent* o) { return new TSprite(o); });
}

namespace {
// Runs during static initialisation, which makes both classes known without an explicit call; the
// comma operator supplies the constant's value.
const bool registered = (RegisterSpriteClasses(), true);
}  // namespace

}  // namespace plat
