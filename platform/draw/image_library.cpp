/*
 * Opens SDL_image at run time on the first call and keeps the outcome, failure included, for every
 * later call.
 */
#include "platform/draw/image_library.h"

#include <dlfcn.h>

namespace drawimpl {

const TImageLibrary* ImageLibrary() {
  static const TImageLibrary* lib = []() -> const TImageLibrary* {
    void* h = ::dlopen("libSDL2_image-2.0.so.0", RTLD_NOW | RTLD_LOCAL);
    if (!h) return nullptr;
    static TImageLibrary l;
    l.LoadTypedRW = reinterpret_cast<decltype(l.LoadTypedRW)>(::dlsym(h, "IMG_LoadTyped_RW"));
    l.SavePNG = reinterpret_cast<decltype(l.SavePNG)>(::dlsym(h, "IMG_SavePNG"));
    l.LoadJpgRW = reinterpret_cast<decltype(l.LoadJpgRW)>(::dlsym(h, "IMG_LoadJPG_RW"));
    // A missing JPEG loader is no failure here, so callers must test LoadJpgRW themselves.
    return l.LoadTypedRW && l.SavePNG ? &l : nullptr;
  }();
  return lib;
}

}  // namespace drawimpl
