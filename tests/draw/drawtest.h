#pragma once
// Helpers for drawing tests: BMP files built in memory, pixel counting.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/draw/bitmap.h"
#include "platform/draw/canvas.h"

namespace drawtest {

inline void Put32(std::string& b, uint32_t v) {
  for (int i = 0; i < 4; ++i) b += static_cast<char>((v >> (8 * i)) & 0xFF);
}
inline void Put16(std::string& b, uint16_t v) {
  b += static_cast<char>(v & 0xFF);
  b += static_cast<char>(v >> 8);
}

// A BMP file. For 1/4/8 bits `values` are palette indices, for 24 and 32
// bits TColor values (for 32 bits the top byte goes into the fourth byte);
// row by row from the top.
inline std::string MakeBmp(int bits, int w, int h, const std::vector<TColor>& palette,
                           const std::vector<uint32_t>& values, bool topDown = false) {
  int stride = ((w * bits + 31) / 32) * 4;
  std::string pixels;
  for (int row = 0; row < h; ++row) {
    int y = topDown ? row : h - 1 - row;
    std::string line(static_cast<size_t>(stride), '\0');
    for (int x = 0; x < w; ++x) {
      uint32_t v = values[static_cast<size_t>(y * w + x)];
      if (bits >= 24) {
        int at = x * bits / 8;
        line[at] = static_cast<char>(BlueOf(v));
        line[at + 1] = static_cast<char>(GreenOf(v));
        line[at + 2] = static_cast<char>(RedOf(v));
        if (bits == 32) line[at + 3] = static_cast<char>(v >> 24);  // the fourth byte
      } else {
        int bit = x * bits;
        int shift = 8 - bits - (bit % 8);
        line[bit / 8] = static_cast<char>(static_cast<uint8_t>(line[bit / 8]) | (v << shift));
      }
    }
    pixels += line;
  }
  std::string info;
  Put32(info, 40);
  Put32(info, static_cast<uint32_t>(w));
  Put32(info, static_cast<uint32_t>(topDown ? -h : h));
  Put16(info, 1);
  Put16(info, static_cast<uint16_t>(bits));
  Put32(info, 0);
  Put32(info, static_cast<uint32_t>(pixels.size()));
  Put32(info, 2835);
  Put32(info, 2835);
  Put32(info, static_cast<uint32_t>(palette.size()));
  Put32(info, 0);
  for (TColor c : palette) {
    info += static_cast<char>(BlueOf(c));
    info += static_cast<char>(GreenOf(c));
    info += static_cast<char>(RedOf(c));
    info += '\0';
  }
  std::string file = "BM";
  Put32(file, static_cast<uint32_t>(14 + info.size() + pixels.size()));
  Put32(file, 0);
  Put32(file, static_cast<uint32_t>(14 + info.size()));
  return file + info + pixels;
}

// Pixels of the bitmap with the colour, inside r (the whole bitmap when r is empty).
inline int Count(const TBitmap& b, TColor c, TRect r = {}) {
  if (r.IsEmpty()) r = {0, 0, b.Width(), b.Height()};
  int n = 0;
  for (int y = r.Top; y < r.Bottom; ++y)
    for (int x = r.Left; x < r.Right; ++x) n += b.Pixel(x, y) == c;
  return n;
}

// The smallest rectangle holding every pixel that satisfies pred; empty if none.
inline TRect Extent(const TBitmap& b, const std::function<bool(TColor)>& pred) {
  TRect r{b.Width(), b.Height(), 0, 0};
  for (int y = 0; y < b.Height(); ++y)
    for (int x = 0; x < b.Width(); ++x)
      if (pred(b.Pixel(x, y))) {
        r.Left = std::min(r.Left, x);
        r.Top = std::min(r.Top, y);
        r.Right = std::max(r.Right, x + 1);
        r.Bottom = std::max(r.Bottom, y + 1);
      }
  return r.IsEmpty() ? TRect{} : r;
}

// A canvas-sized picture of which pixels have colour c: '#' yes, '.' no.
inline std::string Map(const TBitmap& b, TColor c, TRect r) {
  std::string s;
  for (int y = r.Top; y < r.Bottom; ++y) {
    for (int x = r.Left; x < r.Right; ++x) s += b.Pixel(x, y) == c ? '#' : '.';
    s += '\n';
  }
  return s;
}

// A white 32-bit bitmap.
inline TBitmap White(int w, int h) {
  TBitmap b(w, h);
  b.Canvas().Brush.Color = clWhite;
  b.Canvas().FillRect({0, 0, w, h});
  return b;
}

}  // namespace drawtest
