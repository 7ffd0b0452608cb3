#include "assets/film.h"

#include "assets/bitmap_io.h"

namespace art {

namespace {

// Appends a chunk header with a size placeholder; returns where the size goes.
size_t Open(std::vector<uint8_t>& v, const char* tag, const char* listType = nullptr) {
  PutTag(v, tag);
  size_t at = v.size();
  Put32(v, 0);
  if (listType) PutTag(v, listType);
  return at;
}

void Close(std::vector<uint8_t>& v, size_t at) {
  uint32_t size = static_cast<uint32_t>(v.size() - at - 4);
  for (int i = 0; i < 4; ++i) v[at + i] = static_cast<uint8_t>(size >> (8 * i));
  if (v.size() % 2) v.push_back(0);
}

}  // namespace

std::vector<uint8_t> EncodeAvi(const std::vector<Image>& frames, int fps) {
  int w = frames.empty() ? 0 : frames[0].W(), h = frames.empty() ? 0 : frames[0].H();
  int stride = (w + 3) & ~3;
  uint32_t frameSize = static_cast<uint32_t>(stride * h);
  auto n = static_cast<uint32_t>(frames.size());

  std::vector<uint8_t> v;
  size_t riff = Open(v, "RIFF", "AVI ");
  size_t hdrl = Open(v, "LIST", "hdrl");
  size_t avih = Open(v, "avih");
  for (uint32_t x : {1000000u / static_cast<uint32_t>(fps), frameSize * static_cast<uint32_t>(fps), 0u,
                     0x10u, n, 0u, 1u, frameSize, static_cast<uint32_t>(w), static_cast<uint32_t>(h),
                     0u, 0u, 0u, 0u})
    Put32(v, x);
  Close(v, avih);
  size_t strl = Open(v, "LIST", "strl");
  size_t strh = Open(v, "strh");
  PutTag(v, "vids");
  PutTag(v, "DIB ");
  for (uint32_t x : {0u, 0u, 0u, 1u, static_cast<uint32_t>(fps), 0u, n, frameSize, 0xFFFFFFFFu, 0u}) Put32(v, x);
  Put16(v, 0), Put16(v, 0), Put16(v, static_cast<uint32_t>(w)), Put16(v, static_cast<uint32_t>(h));
  Close(v, strh);
  size_t strf = Open(v, "strf");
  for (uint32_t x : {40u, static_cast<uint32_t>(w), static_cast<uint32_t>(h)}) Put32(v, x);
  Put16(v, 1), Put16(v, 8);
  for (uint32_t x : {0u, frameSize, 0u, 0u, 256u, 0u}) Put32(v, x);
  for (const Rgb& c : LowPalette()) v.push_back(c.b), v.push_back(c.g), v.push_back(c.r), v.push_back(0);
  Close(v, strf);
  Close(v, strl);
  Close(v, hdrl);

  size_t movi = Open(v, "LIST", "movi");
  size_t moviStart = movi + 4;  // offsets count from the list type
  std::vector<uint32_t> offsets;
  for (const Image& f : frames) {
    offsets.push_back(static_cast<uint32_t>(v.size() - moviStart));
    size_t chunk = Open(v, "00db");
    std::vector<uint8_t> idx = Quantise(f, Transparency::None);
    for (int y = h - 1; y >= 0; --y) {
      v.insert(v.end(), idx.begin() + static_cast<long>(y) * w, idx.begin() + static_cast<long>(y + 1) * w);
      for (int p = w; p < stride; ++p) v.push_back(0);
    }
    Close(v, chunk);
  }
  Close(v, movi);
  size_t idx1 = Open(v, "idx1");
  for (uint32_t off : offsets) {
    PutTag(v, "00db");
    Put32(v, 0x10);
    Put32(v, off);
    Put32(v, frameSize);
  }
  Close(v, idx1);
  Close(v, riff);
  return v;
}

}  // namespace art
