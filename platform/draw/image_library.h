#pragma once
// SDL_image, loaded when the first icon is read or the first PNG written, so
// a program starts without it and the libraries it brings.
#include <SDL2/SDL_image.h>

namespace drawimpl {

struct TImageLibrary {
  decltype(&::IMG_LoadTyped_RW) LoadTypedRW = nullptr;
  decltype(&::IMG_SavePNG) SavePNG = nullptr;
};

// Null when the library cannot be loaded.
const TImageLibrary* ImageLibrary();

}  // namespace drawimpl
