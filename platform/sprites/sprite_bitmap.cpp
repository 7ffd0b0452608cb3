/*
 * Owns one SDL surface and lets pictures be loaded, replaced or edited in place. Loading, resizing
 * and clearing all go through TakeSurface, which frees the old surface and runs OnChange. Palette
 * and pixel edits check the format and the bounds first and do nothing when these do not fit.
 */
#include "platform/sprites/sprite_bitmap.h"

#include <SDL.h>

namespace plat {

TSpriteBitmap::~TSpriteBitmap() { SDL_FreeSurface(surface_); }

int TSpriteBitmap::Width() const { return surface_ ? surface_->w : 0; }
int TSpriteBitmap::Height() const { return surface_ ? surface_->h : 0; }

bool TSpriteBitmap::Indexed() const { return surface_ && surface_->format->BytesPerPixel == 1; }

bool TSpriteBitmap::LoadFromFile(const std::string& path) {
  SDL_Surface* s = SDL_LoadBMP(path.c_str());
  if (!s) return false;
  TakeSurface(s);
  return true;
}

void TSpriteBitmap::TakeSurface(SDL_Surface* surface) {
  // Handing back the surface already held must not free it; SDL_FreeSurface accepts null.
  if (surface != surface_) SDL_FreeSurface(surface_);
  surface_ = surface;
  if (OnChange) OnChange();
}

void TSpriteBitmap::SetSize(int width, int height, bool indexed) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, width, height, indexed ? 8 : 32,
                                                  indexed ? SDL_PIXELFORMAT_INDEX8 : SDL_PIXELFORMAT_XRGB8888);
  // SDL fills a new palette with white, so black has to be set explicitly. If creation failed, s
  // is null and the picture ends up empty.
  if (s && indexed) {
    SDL_Color black[256] = {};
    for (SDL_Color& c : black) c.a = 255;
    SDL_SetPaletteColors(s->format->palette, black, 0, 256);
  }
  TakeSurface(s);
}

void TSpriteBitmap::SetPaletteColor(int index, uint32_t rgb) {
  if (!Indexed() || index < 0 || index > 255) return;
  SDL_Color c{static_cast<Uint8>(rgb >> 16), static_cast<Uint8>(rgb >> 8), static_cast<Uint8>(rgb), 255};
  SDL_SetPaletteColors(surface_->format->palette, &c, index, 1);
  if (OnChange) OnChange();
}

void TSpriteBitmap::SetPixelIndex(int x, int y, int index) {
  if (!Indexed() || x < 0 || y < 0 || x >= surface_->w || y >= surface_->h) return;
  static_cast<Uint8*>(surface_->pixels)[y * surface_->pitch + x] = static_cast<Uint8>(index);
}

void TSpriteBitmap::SetPixel(int x, int y, uint32_t rgb) {
  // The counterpart of SetPixelIndex: an indexed picture is refused here, a 32-bit one there.
  if (!surface_ || Indexed() || x < 0 || y < 0 || x >= surface_->w || y >= surface_->h) return;
  SDL_Rect r{x, y, 1, 1};
  SDL_FillRect(surface_, &r, SDL_MapRGB(surface_->format, rgb >> 16, (rgb >> 8) & 0xFF, rgb & 0xFF));
}

}  // namespace plat
