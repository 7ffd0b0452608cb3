#pragma once
// SDL_image, loaded when the first icon is read, the first PNG written or the
// first film of the game's own form opened, so a program starts without it
// and the libraries it brings.
#include <SDL2/SDL_image.h>

namespace drawimpl {

struct TImageLibrary {
  decltype(&::IMG_LoadTyped_RW) LoadTypedRW = nullptr;
  decltype(&::IMG_SavePNG) SavePNG = nullptr;
  decltype(&::IMG_LoadJPG_RW) LoadJpgRW = nullptr;  // null when the library has no JPEG loader
};

// Null when the library cannot be loaded.
const TImageLibrary* ImageLibrary();

}  // namespace drawimpl
