#pragma once
// The picture of a sprite or of a surface's background: an SDL surface,
// 8-bit with its palette (the index of each pixel is kept) or 32-bit.
#include <cstdint>
#include <functional>
#include <string>

#include "state/pictures.h"

struct SDL_Surface;

namespace plat {

class TSpriteBitmap : public TBitmapHolder {
 public:
  TSpriteBitmap() = default;
  TSpriteBitmap(const TSpriteBitmap&) = delete;
  TSpriteBitmap& operator=(const TSpriteBitmap&) = delete;
  ~TSpriteBitmap() override;

  int Width() const;
  int Height() const;
  bool Empty() const { return surface_ == nullptr; }
  bool Indexed() const;

  // A BMP file; false and the old content when it cannot be read. Runs OnChange.
  bool LoadFromFile(const std::string& path);
  bool LoadBitmapFile(const std::string& path) override { return LoadFromFile(path); }
  // Takes over the surface (8-bit indexed or any other, kept as it is); null
  // clears. Runs OnChange.
  void TakeSurface(SDL_Surface* surface);
  void Clear() { TakeSurface(nullptr); }
  // A new black picture, 8-bit (palette all black) or 32-bit. Runs OnChange.
  void SetSize(int width, int height, bool indexed);
  // Pixel access for pictures made in code; colours are 0xRRGGBB.
  void SetPaletteColor(int index, uint32_t rgb);
  void SetPixelIndex(int x, int y, int index);
  void SetPixel(int x, int y, uint32_t rgb);
  SDL_Surface* Surface() const { return surface_; }

  // Runs after the picture changed.
  std::function<void()> OnChange;

 private:
  SDL_Surface* surface_ = nullptr;
};

}  // namespace plat
