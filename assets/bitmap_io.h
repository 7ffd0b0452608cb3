#pragma once
// Picture files of the game folder: 8-bit palettised and 24-bit BMP, icons and
// placeable metafiles holding one bitmap; and reading BMP back for the tools.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "assets/raster.h"

namespace art {

// How key pixels (kKey) of a picture are written.
enum class Transparency {
  None,      // the picture has no transparent pixels
  Index0,    // palette index 0 (black in the high-colour set)
  Index255,  // palette index 255 (white in the high-colour set)
  Corner,    // a glyph: its bottom-left colour, magenta (index 254)
};

// The low-colour palette: index 0 black, 255 white and 254 magenta are kept for
// transparency; the rest is a colour cube, a grey ramp and grass and skin tones.
const std::vector<Rgb>& LowPalette();

// The colour a key pixel gets in the high-colour set.
Rgb KeyColour(Transparency t);

std::vector<uint8_t> EncodeBmp8(const Image& img, Transparency t);
std::vector<uint8_t> EncodeBmp24(const Image& img, Transparency t);
// Palette indices of a picture in the low-colour set (rows top-down).
std::vector<uint8_t> Quantise(const Image& img, Transparency t);
std::vector<uint8_t> EncodeIcon(const Image& img);       // 32-bit icon, key pixels clear
std::vector<uint8_t> EncodeMetafile(const Image& img);   // placeable metafile with one bitmap

struct BmpInfo {
  int width = 0, height = 0, bits = 0;
};
std::optional<BmpInfo> ReadBmpInfo(const std::vector<uint8_t>& data);
// Decodes an uncompressed 8-bit or 24-bit BMP; nullopt for anything else.
std::optional<Image> DecodeBmp(const std::vector<uint8_t>& data);

std::vector<uint8_t> ReadFileBytes(const std::string& path);
void WriteFileBytes(const std::string& path, const std::vector<uint8_t>& data);

// Little-endian helpers for the writers.
void Put16(std::vector<uint8_t>& v, uint32_t x);
void Put32(std::vector<uint8_t>& v, uint32_t x);
void PutTag(std::vector<uint8_t>& v, const char* tag);
uint32_t Get16(const std::vector<uint8_t>& v, size_t at);
uint32_t Get32(const std::vector<uint8_t>& v, size_t at);

}  // namespace art
