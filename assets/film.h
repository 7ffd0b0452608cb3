#pragma once
// Films: painted frames written as an MJPEG AVI through the media layer.
#include <string>
#include <vector>

#include "assets/raster.h"
#include "platform/media/media_backend.h"

namespace art {

// An opaque 32-bit film frame of the picture.
plat::TVideoFrame ToVideoFrame(const Image& img);

// Writes the frames to path as an AVI film. Throws plat::MediaError.
void WriteFilm(const std::string& path, const std::vector<Image>& frames, int framesPerSecond);

}  // namespace art
