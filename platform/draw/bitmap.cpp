/*
 * Keeps a picture as one SDL surface, owned by its TBitmap and drawn on through a canvas that
 * lives as long as the bitmap. New surfaces go in through SetSurface, which frees the old one and
 * points the canvas at the new one; operations that replace the picture then call Changed, while
 * edits of single pixels or the palette do not. Pictures from outside first pass through
 * Normalize, so the other methods meet only indexed 8-bit, XRGB8888 or ARGB8888 pixels. Loading a
 * file tries the kept pictures before it reads and decodes the file.
 */
#include "platform/draw/bitmap.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cstring>

#include "platform/draw/canvas.h"
#include "platform/draw/pixels.h"
#include "platform/draw/filecheck.h"
#include "platform/draw/image_library.h"
#include "platform/draw/keptpictures.h"

using drawimpl::ReadPixel;

// Sizes below 1 are raised to 1, so null means that SDL failed. The caller owns the surface.
SDL_Surface* CreateSurface32(int width, int height) {
  return SDL_CreateRGBSurfaceWithFormat(0, std::max(width, 1), std::max(height, 1), 32,
                                        SDL_PIXELFORMAT_XRGB8888);
}

bool SaveSurfacePng(SDL_Surface* surface, const std::string& path) {
  const drawimpl::TImageLibrary* img = drawimpl::ImageLibrary();
  // Without a surface or the image library the answer is false; SavePNG itself reports success as
  // 0.
  return surface && img && img->SavePNG(surface, path.c_str()) == 0;
}

namespace {

SDL_Surface* NewSurface(int w, int h, TPixelFormat format) {
  if (format == TPixelFormat::Rgb32) return CreateSurface32(w, h);
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, std::max(w, 1), std::max(h, 1), 8,
                                                  SDL_PIXELFORMAT_INDEX8);
  if (s) {
    // A 3-3-2 colour cube until a palette is set.
    SDL_Color colors[256];
    // The index bits are read as rrrgggbb and each part is stretched to 0..255: index 146 (100 100
    // 10) gives red 145, green 145, blue 170.
    for (int i = 0; i < 256; ++i) {
      colors[i].r = static_cast<Uint8>(((i >> 5) & 7) * 255 / 7);
      colors[i].g = static_cast<Uint8>(((i >> 2) & 7) * 255 / 7);
      colors[i].b = static_cast<Uint8>((i & 3) * 255 / 3);
      colors[i].a = 255;
    }
    SDL_SetPaletteColors(s->format->palette, colors, 0, 256);
  }
  return s;
}

// The surface in one of the formats bitmaps use (indexed 8-bit, 32-bit
// without alpha, or 32-bit with alpha when the source has an alpha channel).
// An indexed picture whose pixels name colours past its palette gets a full
// palette, the extra colours black: every pixel then names a colour (and the
// picture written again reads back).
void CoverPixels(SDL_Surface* s) {
  SDL_Palette* palette = s->format->palette;
  // 256 entries cover every value a byte can hold, so only shorter palettes need the scan.
  if (!palette || palette->ncolors >= 256) return;
  bool beyond = false;
  for (int y = 0; y < s->h && !beyond; ++y) {
    // Rows are pitch bytes apart, which can be more than the width.
    const Uint8* row = static_cast<const Uint8*>(s->pixels) + static_cast<size_t>(y) * s->pitch;
    for (int x = 0; x < s->w; ++x)
      if (row[x] >= palette->ncolors) {
        beyond = true;
        break;
      }
  }
  if (!beyond) return;
  SDL_Palette* full = SDL_AllocPalette(256);
  if (!full) return;
  for (int i = 0; i < 256; ++i) full->colors[i] = SDL_Color{0, 0, 0, 255};
  SDL_SetPaletteColors(full, palette->colors, 0, palette->ncolors);
  SDL_SetSurfacePalette(s, full);
  // The surface holds its own reference to the palette; this drops only ours.
  SDL_FreePalette(full);
}

// Takes over s and returns either s itself or a converted surface with s freed, so callers go on
// with the result only. Null means there was no picture or the conversion failed, and s is gone
// then too.
SDL_Surface* Normalize(SDL_Surface* s) {
  if (!s) return nullptr;
  Uint32 f = s->format->format;
  if (f == SDL_PIXELFORMAT_INDEX8) CoverPixels(s);
  if (f == SDL_PIXELFORMAT_INDEX8 || f == SDL_PIXELFORMAT_XRGB8888 ||
      f == SDL_PIXELFORMAT_ARGB8888)
    return s;
  SDL_Surface* out;
  // Indexed pictures of fewer than 8 bits a pixel lose their palette and become 32-bit, so Format
  // reports Rgb32 for them.
  if (s->format->BitsPerPixel < 8 || SDL_ISPIXELFORMAT_INDEXED(f)) {
    out = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_XRGB8888, 0);
  } else if (s->format->Amask != 0) {
    out = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
  } else {
    out = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_XRGB8888, 0);
  }
  SDL_FreeSurface(s);
  return out;
}

// A BMP file's pixels are opaque whatever the fourth byte of 32-bit pixels holds.
SDL_Surface* Opaque(SDL_Surface* s) {
  // Takes over s as Normalize does. ARGB8888 is the one format with alpha that Normalize lets out,
  // so no other needs a test; left as it is, HasAlpha would be true for such a BMP.
  if (!s || s->format->format != SDL_PIXELFORMAT_ARGB8888) return s;
  SDL_Surface* out = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_XRGB8888, 0);
  SDL_FreeSurface(s);
  return out;
}

}  // namespace

// The other constructors start here, so canvas_ is set before SetSurface uses it without a test.
TBitmap::TBitmap() : canvas_(std::make_unique<TCanvas>()) {}

TBitmap::TBitmap(int width, int height, TPixelFormat format) : TBitmap() {
  // A width or height of 0 or less leaves the bitmap empty; NewSurface would have made it at least
  // 1.
  if (width > 0 && height > 0) SetSurface(NewSurface(width, height, format));
}

TBitmap::TBitmap(const TBitmap& other) : TBitmap() { *this = other; }

TBitmap& TBitmap::operator=(const TBitmap& other) {
  if (this == &other) return *this;
  SDL_Surface* copy = nullptr;
  if (other.surface_) {
    // A full copy with its own pixels, so drawing on one bitmap leaves the other alone. OnChange
    // is not taken over. If SDL cannot make the copy, this bitmap ends up empty.
    copy = SDL_ConvertSurface(other.surface_, other.surface_->format, 0);
    if (copy) SDL_SetSurfaceBlendMode(copy, SDL_BLENDMODE_NONE);
  }
  SetSurface(copy);
  Changed();
  return *this;
}

TBitmap::TBitmap(TBitmap&& other) noexcept : TBitmap() { *this = std::move(other); }

TBitmap& TBitmap::operator=(TBitmap&& other) noexcept {
  if (this == &other) return *this;
  SDL_Surface* s = other.surface_;
  other.surface_ = nullptr;
  // The source's canvas lets go of the surface before it changes hands, or it would go on drawing
  // on a picture it no longer owns. The source is left empty and its OnChange is not called.
  other.canvas_->SetTarget(nullptr);
  SetSurface(s);
  // The operator is noexcept, so an exception leaving OnChange here ends the program.
  Changed();
  return *this;
}

TBitmap::~TBitmap() {
  if (surface_) SDL_FreeSurface(surface_);
}

// Takes ownership of s, which must not be the current surface, as that is freed first. Blending is
// off so that blits from it copy pixels, alpha included, instead of mixing them.
void TBitmap::SetSurface(SDL_Surface* s) {
  if (surface_) SDL_FreeSurface(surface_);
  surface_ = s;
  if (s) SDL_SetSurfaceBlendMode(s, SDL_BLENDMODE_NONE);
  canvas_->SetTarget(s);
}

int TBitmap::Width() const { return surface_ ? surface_->w : 0; }
int TBitmap::Height() const { return surface_ ? surface_->h : 0; }
bool TBitmap::Empty() const { return surface_ == nullptr; }

TPixelFormat TBitmap::Format() const {
  // An empty bitmap and one with alpha both count as Rgb32.
  return surface_ && surface_->format->format == SDL_PIXELFORMAT_INDEX8 ? TPixelFormat::Indexed8
                                                                        : TPixelFormat::Rgb32;
}

bool TBitmap::HasAlpha() const {
  return surface_ && surface_->format->format == SDL_PIXELFORMAT_ARGB8888;
}

// Keeps the top left part of the picture without scaling. A size of 0 or less empties the bitmap;
// an unchanged size returns without calling Changed.
void TBitmap::SetSize(int width, int height) {
  if (width <= 0 || height <= 0) {
    SetSurface(nullptr);
    Changed();
    return;
  }
  if (surface_ && surface_->w == width && surface_->h == height) return;
  SDL_Surface* s;
  // NewSurface has no format with alpha, so an ARGB8888 picture gets its successor here.
  if (surface_ && HasAlpha()) {
    s = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
  } else {
    s = NewSurface(width, height, Format());
  }
  if (!s) return;
  if (surface_) {
    // The palette has to be in place before the blit: SDL matches colours between differing
    // palettes, which would alter the indexes.
    if (Indexed()) SDL_SetPaletteColors(s->format->palette, surface_->format->palette->colors, 0,
                                        surface_->format->palette->ncolors);
    // Only the common part is copied: from 100x50 to 80x60 that is 80x50. The added rows stay
    // zero, as SDL clears new surfaces.
    SDL_Rect r{0, 0, std::min(width, surface_->w), std::min(height, surface_->h)};
    SDL_SetSurfaceBlendMode(surface_, SDL_BLENDMODE_NONE);
    SDL_BlitSurface(surface_, &r, s, &r);
  }
  SetSurface(s);
  Changed();
}

void TBitmap::SetFormat(TPixelFormat format) {
  // A picture with alpha asked for Rgb32 also returns here and keeps its alpha.
  if (!surface_ || format == Format()) return;
  SDL_Surface* s = NewSurface(surface_->w, surface_->h, format);
  if (!s) return;
  for (int y = 0; y < s->h; ++y)
    for (int x = 0; x < s->w; ++x) drawimpl::WritePixel(s, x, y, ReadPixel(surface_, x, y));
  SetSurface(s);
  Changed();
}

std::vector<TColor> TBitmap::Palette() const {
  std::vector<TColor> out;
  if (!surface_ || !Indexed()) return out;
  const SDL_Palette* p = surface_->format->palette;
  for (int i = 0; i < p->ncolors; ++i)
    out.push_back(RgbColor(p->colors[i].r, p->colors[i].g, p->colors[i].b));
  return out;
}

void TBitmap::SetPalette(const std::vector<TColor>& colors) {
  if (!surface_ || !Indexed() || colors.empty()) return;
  std::vector<SDL_Color> c;
  for (TColor t : colors)
    c.push_back({static_cast<Uint8>(RedOf(t)), static_cast<Uint8>(GreenOf(t)),
                 static_cast<Uint8>(BlueOf(t)), 255});
  // Colours beyond the surface's palette are dropped, and entries past a shorter list keep their
  // old colour. The pixels keep their indexes, so the picture takes on the new colours.
  int n = std::min<int>(static_cast<int>(c.size()), surface_->format->palette->ncolors);
  SDL_SetPaletteColors(surface_->format->palette, c.data(), 0, n);
}

TColor TBitmap::Pixel(int x, int y) const {
  if (!surface_ || x < 0 || y < 0 || x >= surface_->w || y >= surface_->h) return clNone;
  return ReadPixel(surface_, x, y);
}

void TBitmap::SetPixel(int x, int y, TColor c) {
  if (!surface_ || x < 0 || y < 0 || x >= surface_->w || y >= surface_->h) return;
  drawimpl::WritePixel(surface_, x, y, c);
}

int TBitmap::PixelIndex(int x, int y) const {
  // -1 cannot be mistaken for an index, as those are 0..255.
  if (!surface_ || !Indexed() || x < 0 || y < 0 || x >= surface_->w || y >= surface_->h) return -1;
  return static_cast<const Uint8*>(surface_->pixels)[y * surface_->pitch + x];
}

void TBitmap::SetPixelIndex(int x, int y, uint8_t index) {
  if (!surface_ || !Indexed() || x < 0 || y < 0 || x >= surface_->w || y >= surface_->h) return;
  static_cast<Uint8*>(surface_->pixels)[y * surface_->pitch + x] = index;
}

TCanvas& TBitmap::Canvas() { return *canvas_; }

bool TBitmap::LoadFromFile(const std::string& path) {
  // The file's stamp is taken before it is read: a change while reading
  // gives it another stamp, so the next load reads it again.
  drawimpl::TFileStamp stamp;
  // Without a stamp the kept pictures are neither asked nor added to, and the file is simply read.
  const bool stamped = drawimpl::StampOf(path, stamp);
  if (stamped) {
    if (SDL_Surface* kept = drawimpl::KeptPictureCopy(path, stamp)) {
      TakeSurface(kept);
      return true;
    }
  }
  std::vector<uint8_t> data;
  // The old picture stays when this fails, since LoadFromMemory replaces it only once decoding has
  // succeeded.
  if (!drawimpl::ReadSmallFile(path, data) || !LoadFromMemory(data.data(), data.size())) return false;
  if (stamped) drawimpl::KeepPicture(path, stamp, surface_);
  return true;
}

bool TBitmap::LoadFromMemory(const void* data, size_t size) {
  if (!drawimpl::PlausibleBmp(static_cast<const uint8_t*>(data), size)) return false;
  SDL_RWops* rw = SDL_RWFromConstMem(data, static_cast<int>(size));
  if (!rw) return false;
  // The 1 has SDL close rw even when loading fails. Normalize and Opaque both pass null through,
  // so the one test below covers every step.
  SDL_Surface* s = Opaque(Normalize(SDL_LoadBMP_RW(rw, 1)));
  if (!s) return false;
  TakeSurface(s);
  return true;
}

// Takes ownership of surface and may free it while converting, so a caller that needs the picture
// afterwards asks Surface(). Null empties the bitmap.
void TBitmap::TakeSurface(SDL_Surface* surface) {
  SetSurface(Normalize(surface));
  Changed();
}

bool TBitmap::SaveToPng(const std::string& path) const { return SaveSurfacePng(surface_, path); }

bool TBitmap::SaveToBmp(const std::string& path) const {
  return surface_ && SDL_SaveBMP(surface_, path.c_str()) == 0;
}

void TBitmap::Clear() {
  SetSurface(nullptr);
  Changed();
}

// Still owned by the bitmap: the pointer is good until the surface is next replaced or the bitmap
// goes.
SDL_Surface* TBitmap::Surface() const { return surface_; }

void TBitmap::Changed() {
  // Callers get here after SetSurface, so a handler already sees the new picture.
  if (OnChange) OnChange();
}
