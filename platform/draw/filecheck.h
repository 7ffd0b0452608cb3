#pragma once
// Internal to the drawing layer: checks of picture files before they reach
// SDL's loaders, which size their surfaces from the header alone.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace drawimpl {

constexpr int kMaxPictureSide = 8192;

// Reads a whole file of at most 64 MB.
bool ReadSmallFile(const std::string& path, std::vector<uint8_t>& out);

// A BMP file whose size fields are in range and whose uncompressed pixel
// data lies inside the file.
bool PlausibleBmp(const uint8_t* data, size_t size);

// An icon file whose images lie inside the file with sane sizes.
bool PlausibleIco(const uint8_t* data, size_t size);

}  // namespace drawimpl
