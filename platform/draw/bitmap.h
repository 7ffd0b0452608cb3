#pragma once
// Bitmaps: a software surface, either 32-bit true colour or 8-bit with a
// palette (the palette index of each pixel is kept, so sprites can be
// transparent by index).
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/draw/colors.h"
#include "platform/core/pictures.h"

struct SDL_Surface;
class TCanvas;

enum class TPixelFormat { Rgb32, Indexed8 };

class TBitmap : public TBitmapHolder {
 public:
  TBitmap();
  TBitmap(int width, int height, TPixelFormat format = TPixelFormat::Rgb32);
  TBitmap(const TBitmap& other);
  TBitmap& operator=(const TBitmap& other);
  TBitmap(TBitmap&& other) noexcept;
  TBitmap& operator=(TBitmap&& other) noexcept;
  ~TBitmap() override;

  int Width() const;
  int Height() const;
  bool Empty() const;  // no pixels
  TPixelFormat Format() const;
  bool Indexed() const { return Format() == TPixelFormat::Indexed8; }
  // True for pictures with an alpha channel (icons); drawing blends them.
  bool HasAlpha() const;

  // New size; the old pixels are kept where they fit, new ones are black
  // (index 0 for an indexed bitmap). Runs OnChange.
  void SetSize(int width, int height);
  // Converts to the given format (to indexed: the nearest colour of the
  // 3-3-2 colour cube that new indexed bitmaps start with). Runs OnChange.
  void SetFormat(TPixelFormat format);

  // Palette of an indexed bitmap (as many entries as the file has; 256 for
  // a new indexed bitmap, which starts with a 3-3-2 colour cube); empty for
  // true colour.
  std::vector<TColor> Palette() const;
  void SetPalette(const std::vector<TColor>& colors);

  TColor Pixel(int x, int y) const;  // clNone outside
  void SetPixel(int x, int y, TColor c);
  // Palette index of an indexed bitmap; -1 outside or for true colour.
  int PixelIndex(int x, int y) const;
  void SetPixelIndex(int x, int y, uint8_t index);

  // Drawing on the bitmap persists in it.
  TCanvas& Canvas();

  // BMP files of 1, 4, 8, 24 and 32 bits per pixel. 1/4/8-bit files stay
  // indexed with their palette, the others become opaque 32-bit. On failure the
  // bitmap keeps its content and false is returned. Runs OnChange.
  bool LoadFromFile(const std::string& path);
  bool LoadFromMemory(const void* data, size_t size);
  bool LoadBitmapFile(const std::string& path) override { return LoadFromFile(path); }
  // Takes over a surface (the bitmap frees it); indexed surfaces stay indexed,
  // others become 32-bit. Null clears the bitmap.
  void TakeSurface(SDL_Surface* surface);

  bool SaveToPng(const std::string& path) const;
  bool SaveToBmp(const std::string& path) const;

  void Assign(const TBitmap& other) { *this = other; }
  void Clear();

  SDL_Surface* Surface() const;  // null when empty

  // Runs after load, size, format or assign changes (not after drawing).
  std::function<void()> OnChange;
  void Changed();

 private:
  void SetSurface(SDL_Surface* s);
  SDL_Surface* surface_ = nullptr;
  std::unique_ptr<TCanvas> canvas_;
};

// A new 32-bit software surface (black), the kind forms and bitmaps draw on.
SDL_Surface* CreateSurface32(int width, int height);
// Writes any surface as a PNG file; false on failure.
bool SaveSurfacePng(SDL_Surface* surface, const std::string& path);
