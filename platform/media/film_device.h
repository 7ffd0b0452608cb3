#pragma once
// Films (internal to the media library).
#include <memory>
#include <string>

#include "platform/media/media_backend.h"

namespace plat {

// Opens an AVI (or any film FFmpeg reads): one of MJPEG frames without
// FFmpeg, any other through it. Throws MediaError.
std::unique_ptr<TMediaDevice> OpenFilm(const std::string& path);
// Always through FFmpeg. Throws MediaError.
std::unique_ptr<TMediaDevice> OpenFfmpegFilm(const std::string& path);

}  // namespace plat
