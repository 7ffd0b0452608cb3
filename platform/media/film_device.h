#pragma once
// Films decoded with FFmpeg (internal to the media library).
#include <memory>
#include <string>

#include "platform/media/media_backend.h"

namespace plat {

// Opens an AVI (or any film FFmpeg reads). Throws MediaError.
std::unique_ptr<TMediaDevice> OpenFilm(const std::string& path);

}  // namespace plat
