/*
 * Reads a file into memory under a size cap and checks from the headers whether bytes look like a
 * bitmap or an icon, without decoding pixels. Both picture checks validate their own container
 * first, then pass the embedded bitmap header to one shared test.
 */
#include "platform/draw/filecheck.h"

#include <cstdio>
#include <cstdlib>

namespace drawimpl {

namespace {

uint32_t U16(const uint8_t* p) { return p[0] | (p[1] << 8); }
uint32_t U32(const uint8_t* p) { return U16(p) | (U16(p + 2) << 16); }

// The device-independent bitmap header at p (with `left` bytes from there
// on); with checkPixels its uncompressed pixels must fit in pixelsAvailable
// bytes. Icons store twice the height (heightFactor 2).
bool PlausibleDib(const uint8_t* p, size_t left, size_t pixelsAvailable, bool checkPixels,
                  int heightFactor) {
  if (left < 12) return false;
  uint32_t hdr = U32(p);
  long long w, h;
  uint32_t bits, compression = 0;
  if (hdr == 12) {
    w = U16(p + 4);
    h = static_cast<int16_t>(U16(p + 6));
    bits = U16(p + 10);
  } else {
    if (hdr < 40 || left < 40) return false;
    w = static_cast<int32_t>(U32(p + 4));
    h = static_cast<int32_t>(U32(p + 8));
    bits = U16(p + 14);
    compression = U32(p + 16);
  }
  // A negative height marks rows stored top down; only its magnitude counts here. In long long
  // even the lowest 32-bit value negates without overflow.
  if (h < 0) h = -h;
  if (w <= 0 || h <= 0 || w > kMaxPictureSide || h > static_cast<long long>(kMaxPictureSide) * heightFactor)
    return false;
  if (bits != 1 && bits != 4 && bits != 8 && bits != 16 && bits != 24 && bits != 32) return false;
  bool raw = compression == 0 || compression == 3;  // plain or bit fields
  if (checkPixels && raw) {
    // Rows are padded to four bytes: 10 pixels of 24 bits take 240 bits, rounded up to 8 words, so
    // 32 bytes.
    long long stride = ((w * bits + 31) / 32) * 4;
    if (stride * h > static_cast<long long>(pixelsAvailable)) return false;
  }
  return true;
}

}  // namespace

bool ReadSmallFile(const std::string& path, std::vector<uint8_t>& out) {
  FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return false;
  out.clear();
  uint8_t buf[65536];
  size_t n;
  bool ok = true;
  while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) {
    out.insert(out.end(), buf, buf + n);
    // The cap is tested after appending, so a refused file leaves its partial content in out.
    if (out.size() > (64u << 20)) {
      ok = false;
      break;
    }
  }
  // fread returns 0 both at the end and on an error; only ferror tells them apart. An empty file
  // succeeds with out empty.
  if (std::ferror(f)) ok = false;
  std::fclose(f);
  return ok;
}

bool PlausibleBmp(const uint8_t* data, size_t size) {
  if (size < 14 + 12 || data[0] != 'B' || data[1] != 'M') return false;
  uint32_t offBits = U32(data + 10);
  // Keeps the unsigned size - offBits below from wrapping.
  if (offBits > size) return false;
  return PlausibleDib(data + 14, size - 14, size - offBits, true, 1);
}

bool PlausibleIco(const uint8_t* data, size_t size) {
  if (size < 6 || U16(data) != 0 || (U16(data + 2) != 1 && U16(data + 2) != 2)) return false;
  uint32_t count = U16(data + 4);
  if (count == 0 || 6 + 16ull * count > size) return false;
  for (uint32_t i = 0; i < count; ++i) {
    const uint8_t* e = data + 6 + 16 * i;
    uint32_t bytes = U32(e + 8), offset = U32(e + 12);
    // Testing offset first keeps size - offset from wrapping, and no 32-bit sum of the two can
    // overflow. The minimum of 8 bytes covers the signature read below.
    if (offset > size || bytes > size - offset || bytes < 8) return false;
    const uint8_t* img = data + offset;
    bool png = img[0] == 0x89 && img[1] == 'P' && img[2] == 'N' && img[3] == 'G';
    // Colour part and mask: twice the height.
    if (!png && !PlausibleDib(img, bytes, 0, false, 2)) return false;
  }
  return true;
}

}  // namespace drawimpl
