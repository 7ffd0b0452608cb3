#pragma once
// Films: frames written as an uncompressed 8-bit AVI with the low-colour palette.
#include <cstdint>
#include <vector>

#include "assets/raster.h"

namespace art {

std::vector<uint8_t> EncodeAvi(const std::vector<Image>& frames, int framesPerSecond);

}  // namespace art
