/*
 * Turns pictures into BMP, icon and metafile bytes in memory, and turns BMP bytes back into
 * pictures. The encoders append fields front to back with Put16 and Put32, so the order of the
 * calls is the file layout. 8-bit output goes through Quantise, which picks entries of the fixed
 * LowPalette by exact match or by a dithered table lookup; 24-bit BMPs and metafiles share Bits24.
 * A pixel equal to kKey counts as transparent. The palette and both lookup tables are built on
 * first use and only read afterwards, so several threads can encode at once.
 */
#include "assets/bitmap_io.h"

#include <algorithm>
#include <array>
#include <fstream>
#include <stdexcept>
#include <unordered_map>

namespace art {

// Keeps the low 16 bits and drops the rest, low byte first.
void Put16(std::vector<uint8_t>& v, uint32_t x) {
  v.push_back(x & 0xFF);
  v.push_back((x >> 8) & 0xFF);
}
void Put32(std::vector<uint8_t>& v, uint32_t x) {
  Put16(v, x & 0xFFFF);
  Put16(v, x >> 16);
}
void PutTag(std::vector<uint8_t>& v, const char* tag) { v.insert(v.end(), tag, tag + 4); }
// Reading past the end gives 0 rather than an error, so a short file looks like one with zero
// fields. ReadBmpInfo checks the size first for that reason.
uint32_t Get16(const std::vector<uint8_t>& v, size_t at) {
  return at + 2 <= v.size() ? v[at] | (v[at + 1] << 8) : 0;
}
uint32_t Get32(const std::vector<uint8_t>& v, size_t at) {
  return at + 4 <= v.size() ? Get16(v, at) | (Get16(v, at + 2) << 16) : 0;
}

// The initialiser runs once, even when several threads make the first call together. The order of
// the entries is part of the result: written 8-bit files hold indices into it.
const std::vector<Rgb>& LowPalette() {
  static const std::vector<Rgb> pal = [] {
    std::vector<Rgb> p(256);
    p[0] = {0, 0, 0};
    p[255] = {255, 255, 255};
    p[254] = kKey;
    // Filling starts at 1 because 0 is reserved. The cube takes 1 to 216, the greys 217 to 236,
    // the grass 237 to 246 and the last ramp 247 to 253. A longer ramp would run into the reserved
    // entries 254 and 255.
    int i = 1;
    for (int r = 0; r < 6; ++r)
      for (int g = 0; g < 6; ++g)
        for (int b = 0; b < 6; ++b)
          p[i++] = {static_cast<uint8_t>(r * 51), static_cast<uint8_t>(g * 51),
                    static_cast<uint8_t>(b * 51)};
    for (int k = 0; k < 20; ++k) {  // greys between the cube's steps
      auto v = static_cast<uint8_t>(12 + k * 12);
      p[i++] = {v, v, v};
    }
    for (int k = 0; k < 10; ++k)  // grass
      p[i++] = Mix(Rgb{30, 90, 30}, Rgb{120, 200, 90}, k / 9.0);
    for (int k = 0; k < 7; ++k)  // skin and wood
      p[i++] = Mix(Rgb{150, 95, 60}, Rgb{250, 215, 180}, k / 6.0);
    return p;  // i is 254 here
  }();
  return pal;
}

// Corner and None both give kKey, so key pixels keep their colour in 24-bit output.
Rgb KeyColour(Transparency t) {
  switch (t) {
    case Transparency::Index0: return {0, 0, 0};
    case Transparency::Index255: return {255, 255, 255};
    case Transparency::Corner: return kKey;
    case Transparency::None: break;
  }
  return kKey;
}

namespace {

// Must agree with the entries LowPalette reserves: Corner and None give 254, where kKey is stored.
uint8_t KeyIndex(Transparency t) {
  switch (t) {
    case Transparency::Index0: return 0;
    case Transparency::Index255: return 255;
    default: return 254;
  }
}

// Nearest palette entry (1..253) for each 5-bit-per-channel colour.
const std::vector<uint8_t>& NearestTable() {
  static const std::vector<uint8_t> table = [] {
    const auto& pal = LowPalette();
    std::vector<uint8_t> t(32 * 32 * 32);
    for (int r = 0; r < 32; ++r)
      for (int g = 0; g < 32; ++g)
        for (int b = 0; b < 32; ++b) {
          // The middle of the cell stands for all eight values in it: cell 10 covers 80 to 87 and
          // is measured from 84.
          int R = r * 8 + 4, G = g * 8 + 4, B = b * 8 + 4;
          int best = 1, bestD = 1 << 30;
          // Entries 0, 254 and 255 are left out, so an opaque pixel can't be matched to an index
          // reserved for transparency. On equal distance the lower index wins.
          for (int i = 1; i <= 253; ++i) {
            int dr = R - pal[i].r, dg = G - pal[i].g, db = B - pal[i].b;
            // Squared distance weighted by channel, green most and blue least. The largest
            // possible sum, 9 * 255 * 255, stays far below the starting value of bestD.
            int d = 3 * dr * dr + 4 * dg * dg + 2 * db * db;
            if (d < bestD) bestD = d, best = i;
          }
          t[(r << 10) | (g << 5) | b] = static_cast<uint8_t>(best);
        }
    return t;
  }();
  return table;
}

constexpr int kBayer[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};

// Writes the 40-byte BITMAPINFOHEADER shared by the BMP, icon and metafile encoders. An imageSize
// of 0 is allowed for uncompressed pixels, and EncodeIcon uses it.
void PutInfoHeader(std::vector<uint8_t>& v, int w, int h, int bits, uint32_t imageSize,
                   uint32_t colours) {
  Put32(v, 40);
  Put32(v, static_cast<uint32_t>(w));
  Put32(v, static_cast<uint32_t>(h));
  Put16(v, 1);
  Put16(v, static_cast<uint32_t>(bits));
  Put32(v, 0);  // BI_RGB
  Put32(v, imageSize);
  Put32(v, 3780);
  Put32(v, 3780);
  Put32(v, colours);
  Put32(v, 0);
}

// Gives the padded pixel rows only, without headers, so that the BMP and metafile encoders can
// each put their own in front.
std::vector<uint8_t> Bits24(const Image& img, Transparency t) {
  // Rows are padded to a multiple of four bytes: a width of 5 needs 15 bytes and gets 16.
  int stride = (img.W() * 3 + 3) & ~3;
  std::vector<uint8_t> bits(static_cast<size_t>(stride) * img.H(), 0);
  Rgb key = KeyColour(t);
  for (int y = 0; y < img.H(); ++y) {
    // A positive height in the header means bottom-up rows, so the picture's last row comes first.
    uint8_t* row = &bits[static_cast<size_t>(img.H() - 1 - y) * stride];
    for (int x = 0; x < img.W(); ++x) {
      Rgb c = img.Get(x, y);
      if (c == kKey) c = key;
      else if (t != Transparency::None && c == key) c = Shade(c, c.r > 128 ? 0.97 : 1.05);
      row[x * 3] = c.b, row[x * 3 + 1] = c.g, row[x * 3 + 2] = c.r;
    }
  }
  return bits;
}

}  // namespace

namespace {
// Colours the palette holds exactly (reserved entries left out) keep their entry undithered.
const std::unordered_map<uint32_t, uint8_t>& ExactColours() {
  static const std::unordered_map<uint32_t, uint8_t> exact = [] {
    std::unordered_map<uint32_t, uint8_t> m;
    const auto& pal = LowPalette();
    // Runs downwards so that the lowest index wins when a colour occurs twice. Grey 204 is both
    // cube entry 173 and ramp entry 233, and ends up as 173.
    for (int i = 253; i >= 1; --i) m[(pal[i].r << 16) | (pal[i].g << 8) | pal[i].b] = static_cast<uint8_t>(i);
    return m;
  }();
  return exact;
}
}  // namespace

// Works per pixel in three steps: key pixels get the reserved index, exact palette colours their
// own entry, and the rest are dithered and looked up. Pure black becomes 1 and pure white 216,
// their cube copies, so neither lands on the transparent 0 or 255.
std::vector<uint8_t> Quantise(const Image& img, Transparency t) {
  const auto& table = NearestTable();
  const auto& exact = ExactColours();
  std::vector<uint8_t> out(static_cast<size_t>(img.W()) * img.H());
  for (int y = 0; y < img.H(); ++y)
    for (int x = 0; x < img.W(); ++x) {
      Rgb c = img.Get(x, y);
      if (c == kKey) {
        out[y * img.W() + x] = KeyIndex(t);
        continue;
      }
      auto hit = exact.find((c.r << 16) | (c.g << 8) | c.b);
      if (hit != exact.end()) {
        out[y * img.W() + x] = hit->second;
        continue;
      }
      // The 4 x 4 pattern gives offsets from -16 to 14 depending on the pixel's position, so the
      // same picture always dithers the same way.
      int d = (kBayer[y & 3][x & 3] - 8) * 2;
      // Clamping keeps the shifted value within 0 to 31, the range of the table. At x = 0, y = 0
      // the offset is -16, so 100 becomes 84 and then 10.
      auto q = [d](int v) { return std::clamp(v + d, 0, 255) >> 3; };
      out[y * img.W() + x] = table[(q(c.r) << 10) | (q(c.g) << 5) | q(c.b)];
    }
  // A glyph's bottom-left colour is its transparent colour: nothing else may share its entry.
  if (t == Transparency::Corner && img.W() > 0 && img.H() > 0) {
    Rgb corner = img.Get(0, img.H() - 1);
    // The index the corner pixel really got, which needn't be 254 if that pixel isn't kKey.
    uint8_t key = out[static_cast<size_t>(img.H() - 1) * img.W()];
    const auto& pal = LowPalette();
    for (int y = 0; y < img.H(); ++y)
      for (int x = 0; x < img.W(); ++x) {
        Rgb c = img.Get(x, y);
        uint8_t& o = out[y * img.W() + x];
        // Pixels of the corner's own colour stay as they are; only other colours that fell on the
        // same entry are moved.
        if (o != key || c == corner) continue;
        int best = 1, bestD = 1 << 30;
        for (int i = 1; i <= 253; ++i) {
          int dr = c.r - pal[i].r, dg = c.g - pal[i].g, db = c.b - pal[i].b, d = dr * dr + dg * dg + db * db;
          // Searches again with the key entry barred. This runs only for clashing pixels, so a
          // full scan without the table is affordable.
          if (i != key && d < bestD) bestD = d, best = i;
        }
        o = static_cast<uint8_t>(best);
      }
  }
  return out;
}

std::vector<uint8_t> EncodeBmp8(const Image& img, Transparency t) {
  int stride = (img.W() + 3) & ~3;
  uint32_t imageSize = static_cast<uint32_t>(stride) * img.H();
  // File header, info header and 256 four-byte palette entries: the pixels start at byte 1078.
  uint32_t offset = 14 + 40 + 256 * 4;
  std::vector<uint8_t> v;
  v.reserve(offset + imageSize);
  v.push_back('B'), v.push_back('M');
  Put32(v, offset + imageSize);
  Put32(v, 0);
  Put32(v, offset);
  PutInfoHeader(v, img.W(), img.H(), 8, imageSize, 256);
  for (const Rgb& c : LowPalette()) v.push_back(c.b), v.push_back(c.g), v.push_back(c.r), v.push_back(0);
  std::vector<uint8_t> idx = Quantise(img, t);
  // Quantise returns rows top-down and unpadded, so they are reversed and padded here. A width of
  // 5 gets three zero bytes after each row.
  for (int y = img.H() - 1; y >= 0; --y) {
    v.insert(v.end(), idx.begin() + static_cast<long>(y) * img.W(),
             idx.begin() + static_cast<long>(y + 1) * img.W());
    for (int p = img.W(); p < stride; ++p) v.push_back(0);
  }
  return v;
}

std::vector<uint8_t> EncodeBmp24(const Image& img, Transparency t) {
  std::vector<uint8_t> bits = Bits24(img, t);
  uint32_t offset = 14 + 40;
  std::vector<uint8_t> v;
  v.reserve(offset + bits.size());
  v.push_back('B'), v.push_back('M');
  Put32(v, offset + static_cast<uint32_t>(bits.size()));
  Put32(v, 0);
  Put32(v, offset);
  PutInfoHeader(v, img.W(), img.H(), 24, static_cast<uint32_t>(bits.size()), 0);
  v.insert(v.end(), bits.begin(), bits.end());
  return v;
}

// The image block is built first because the directory entry in front of it states its size.
std::vector<uint8_t> EncodeIcon(const Image& img) {
  int w = img.W(), h = img.H();
  // The mask has one bit per pixel with rows padded to 32 bits: width 32 gives 4 bytes, width 48
  // gives 8.
  int maskStride = ((w + 31) / 32) * 4;
  std::vector<uint8_t> image;
  // Icon headers give twice the height, since the colour rows and the mask rows are counted
  // together.
  PutInfoHeader(image, w, h * 2, 32, 0, 0);
  for (int y = h - 1; y >= 0; --y)
    for (int x = 0; x < w; ++x) {
      Rgb c = img.Get(x, y);
      bool clear = c == kKey;
      image.push_back(clear ? 0 : c.b), image.push_back(clear ? 0 : c.g);
      image.push_back(clear ? 0 : c.r), image.push_back(clear ? 0 : 255);
    }
  for (int y = h - 1; y >= 0; --y) {
    std::vector<uint8_t> row(static_cast<size_t>(maskStride), 0);
    // A set mask bit means transparent. The leftmost pixel is the highest bit of its byte.
    for (int x = 0; x < w; ++x)
      if (img.Get(x, y) == kKey) row[x / 8] |= static_cast<uint8_t>(0x80 >> (x % 8));
    image.insert(image.end(), row.begin(), row.end());
  }
  std::vector<uint8_t> v;
  Put16(v, 0), Put16(v, 1), Put16(v, 1);
  // The size fields are one byte each, and 256 is stored as 0, which SizeMatches reads back as
  // 256.
  v.push_back(static_cast<uint8_t>(w & 0xFF)), v.push_back(static_cast<uint8_t>(h & 0xFF));
  v.push_back(0), v.push_back(0);
  Put16(v, 1), Put16(v, 32);
  Put32(v, static_cast<uint32_t>(image.size()));
  // The image starts right after the 6-byte header and the single 16-byte directory entry.
  Put32(v, 22);
  v.insert(v.end(), image.begin(), image.end());
  return v;
}

// Builds the records first, because the headers in front of them need the total length and the
// size of the largest record.
std::vector<uint8_t> EncodeMetafile(const Image& img) {
  int w = img.W(), h = img.H();
  std::vector<uint8_t> dib;
  std::vector<uint8_t> bits = Bits24(img, Transparency::None);
  PutInfoHeader(dib, w, h, 24, static_cast<uint32_t>(bits.size()), 0);
  dib.insert(dib.end(), bits.begin(), bits.end());
  if (dib.size() % 2) dib.push_back(0);

  std::vector<uint8_t> recs;
  // Record sizes count 16-bit words and include the three words of size and function number, so a
  // record with two parameters has size 5.
  auto record = [&](uint32_t fn, std::initializer_list<uint32_t> words) {
    Put32(recs, 3 + static_cast<uint32_t>(words.size()));
    Put16(recs, fn);
    for (uint32_t x : words) Put16(recs, x);
  };
  record(0x020B, {0, 0});                                              // window origin y, x
  record(0x020C, {static_cast<uint32_t>(h), static_cast<uint32_t>(w)});  // window extent y, x
  uint32_t dibWords = static_cast<uint32_t>(dib.size() / 2);
  // Three words of record head, two for the raster operation, nine for colour use and the eight
  // coordinates, then the bitmap.
  uint32_t stretchWords = 3 + 2 + 9 + dibWords;
  Put32(recs, stretchWords);
  Put16(recs, 0x0F43);  // stretch DIB
  Put32(recs, 0x00CC0020);
  Put16(recs, 0);  // RGB colours
  // Metafile records store parameters in reverse: source height, width, y and x, then the same
  // four for the destination.
  for (int x : {h, w, 0, 0, h, w, 0, 0}) Put16(recs, static_cast<uint32_t>(x));
  recs.insert(recs.end(), dib.begin(), dib.end());
  record(0x0000, {});

  std::vector<uint8_t> v;
  Put32(v, 0x9AC6CDD7);
  Put16(v, 0);
  for (int x : {0, 0, w, h}) Put16(v, static_cast<uint32_t>(x));
  Put16(v, 96);
  Put32(v, 0);
  uint32_t sum = 0;
  // The checksum is the XOR of the ten words before it, so it must be computed once these 20 bytes
  // are complete.
  for (size_t i = 0; i < 20; i += 2) sum ^= Get16(v, i);
  Put16(v, sum);
  // Counts the 9-word standard header and the records, but not the 22-byte placeable header.
  uint32_t totalWords = 9 + static_cast<uint32_t>(recs.size() / 2);
  Put16(v, 1), Put16(v, 9), Put16(v, 0x0300);
  Put32(v, totalWords);
  Put16(v, 0);
  Put32(v, stretchWords);
  Put16(v, 0);
  v.insert(v.end(), recs.begin(), recs.end());
  return v;
}

std::optional<BmpInfo> ReadBmpInfo(const std::vector<uint8_t>& d) {
  // Both headers must be present in full. The older 12-byte info header is refused, as its fields
  // lie elsewhere.
  if (d.size() < 54 || d[0] != 'B' || d[1] != 'M' || Get32(d, 14) < 40) return std::nullopt;
  BmpInfo info;
  info.width = static_cast<int32_t>(Get32(d, 18));
  // Stays negative for a top-down file; callers take the absolute value.
  info.height = static_cast<int32_t>(Get32(d, 22));
  info.bits = static_cast<int>(Get16(d, 28));
  return info;
}

std::optional<Image> DecodeBmp(const std::vector<uint8_t>& d) {
  auto info = ReadBmpInfo(d);
  // Only compression 0 is accepted. The limit of 8192 on each side also keeps the stride
  // arithmetic within int.
  if (!info || Get32(d, 30) != 0 || info->width <= 0 || info->width > 8192) return std::nullopt;
  if (info->bits != 8 && info->bits != 24) return std::nullopt;
  bool topDown = info->height < 0;
  int w = info->width, h = std::abs(info->height);
  if (h == 0 || h > 8192) return std::nullopt;
  size_t offset = Get32(d, 10);
  int stride = ((w * info->bits / 8) + 3) & ~3;
  // Checked once for all rows, so the pixel loop can index d directly.
  if (offset + static_cast<size_t>(stride) * h > d.size()) return std::nullopt;
  size_t palAt = 14 + Get32(d, 14);
  Image img(w, h);
  for (int y = 0; y < h; ++y) {
    size_t row = offset + static_cast<size_t>(topDown ? y : h - 1 - y) * stride;
    for (int x = 0; x < w; ++x) {
      if (info->bits == 24) {
        img.Set(x, y, {d[row + x * 3 + 2], d[row + x * 3 + 1], d[row + x * 3]});
      } else {
        size_t p = palAt + d[row + x] * 4u;
        // Checked per pixel because the palette's length isn't read. One index pointing past the
        // data rejects the whole picture.
        if (p + 3 > d.size()) return std::nullopt;
        img.Set(x, y, {d[p + 2], d[p + 1], d[p]});
      }
    }
  }
  return img;
}

// A file that can't be opened gives the same empty vector as an empty file.
std::vector<uint8_t> ReadFileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return {};
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

// Replaces any existing content. Both a failed open and a failed write throw, with the path in the
// message.
void WriteFileBytes(const std::string& path, const std::vector<uint8_t>& data) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  if (!out) throw std::runtime_error("cannot write " + path);
  out.write(reinterpret_cast<const char*>(data.data()), static_cast<std::streamsize>(data.size()));
  if (!out) throw std::runtime_error("write failed: " + path);
}

}  // namespace art
