// contactsheet OUT.png [LO|HI] [GAMEDIR] [PREFIX...]: every picture of one
// colour set of the manifest (or those whose names start with a prefix) on one
// sheet, each scaled into a cell with its name below.
#include <png.h>

#include <algorithm>
#include <cstdio>
#include <optional>
#include <string>

#include "assets/font.h"
#include "assets/manifest.h"

using namespace art;

namespace {

// Writes the picture as an 8-bit RGB PNG, one row at a time, and returns false if the file can't
// be opened, libpng reports an error or the final close fails.
bool WritePng(const std::string& path, const Image& img) {
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  // libpng reports errors by jumping back here, so this has to be set before the first call that
  // writes. The branch then releases both structs and the file.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    std::fclose(f);
    return false;
  }
  png_init_io(png, f);
  png_set_IHDR(png, info, static_cast<png_uint_32>(img.W()), static_cast<png_uint_32>(img.H()), 8, PNG_COLOR_TYPE_RGB,
               PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  std::vector<png_byte> row(static_cast<size_t>(img.W()) * 3);
  for (int y = 0; y < img.H(); ++y) {
    for (int x = 0; x < img.W(); ++x) {
      Rgb c = img.Get(x, y);
      row[x * 3] = c.r, row[x * 3 + 1] = c.g, row[x * 3 + 2] = c.b;
    }
    png_write_row(png, row.data());
  }
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  // Buffered bytes may reach the disk only at the close, so a full disk can still show up here as
  // a failure.
  return std::fclose(f) == 0;
}

// A 24-bit or 32-bit device-independent bitmap (info header first), bottom-up.
std::optional<Image> DecodeDib(const std::vector<uint8_t>& d, size_t at, int height) {
  // The caller must have checked that 40 header bytes exist at this offset. Height is passed in
  // because icons store a different value from the one to be drawn.
  int w = static_cast<int32_t>(Get32(d, at + 4)), bits = static_cast<int>(Get16(d, at + 14));
  if (w <= 0 || height <= 0 || (bits != 24 && bits != 32)) return std::nullopt;
  // Rows are padded to a multiple of four bytes: 5 pixels at 24 bits take 15 bytes, so the stride
  // is 16.
  int stride = ((w * bits / 8) + 3) & ~3;
  size_t bitsAt = at + Get32(d, at);
  if (bitsAt + static_cast<size_t>(stride) * height > d.size()) return std::nullopt;
  Image img(w, height);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < w; ++x) {
      size_t p = bitsAt + static_cast<size_t>(height - 1 - y) * stride + x * (bits / 8);
      // Fully transparent pixels take the sheet's background grey, so they vanish into the cell.
      // Partial alpha is ignored.
      bool clear = bits == 32 && d[p + 3] == 0;
      img.Set(x, y, clear ? Rgb{60, 60, 64} : Rgb{d[p + 2], d[p + 1], d[p]});
    }
  return img;
}

// Bitmaps, the first image of an icon, or the bitmap a metafile stretches.
std::optional<Image> DecodePicture(const std::vector<uint8_t>& d) {
  if (auto bmp = DecodeBmp(d)) return bmp;
  if (d.size() > 22 + 40 && Get16(d, 0) == 0 && Get16(d, 2) == 1) {
    // The first directory entry starts at byte 6 and holds its image offset 12 bytes in, hence 18.
    size_t at = Get32(d, 18);
    // An icon's header counts the colour rows and the mask rows together, so a 32-pixel icon says
    // 64 and half of it is the picture.
    return at + 40 <= d.size() ? DecodeDib(d, at, static_cast<int32_t>(Get32(d, at + 8)) / 2) : std::nullopt;
  }
  if (Get32(d, 0) == 0x9AC6CDD7) {
    for (size_t at = 22 + 18; at + 6 <= d.size();) {
      uint32_t words = Get32(d, at), fn = Get16(d, at + 4);
      // A record's size is in 16-bit words and includes its own three-word head. Stopping at
      // anything smaller also keeps a zero size from looping forever.
      if (words < 3) break;
      if (fn == 0x0F43) {
        // The bitmap follows the record head (6 bytes), the raster operation (4), the colour usage
        // (2) and eight 16-bit coordinates (16).
        size_t dib = at + 6 + 4 + 2 + 16;
        return dib + 40 <= d.size() ? DecodeDib(d, dib, static_cast<int32_t>(Get32(d, dib + 8))) : std::nullopt;
      }
      at += words * 2;
    }
  }
  return std::nullopt;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: contactsheet OUT.png [LO|HI] [GAMEDIR]\n");
    return 2;
  }
  std::string set = argc > 2 ? argv[2] : "HI";
  std::string game = argc > 3 ? argv[3] : ZAL_GAME_DIR;
  std::string dir = game + "/PIC/" + set;
  std::vector<Entry> entries;
  try {
    entries = ExpandCalendar(ReadManifest(ZAL_MANIFEST), game + "/DAT/SPIELE.DAT");
  } catch (const std::exception& e) {
    std::fprintf(stderr, "contactsheet: %s\n", e.what());
    return 2;
  }
  // Clamping the start to argc gives an empty list when fewer than four arguments are present.
  std::vector<std::string> prefixes(argv + std::min(argc, 4), argv + argc);
  auto wanted = [&](const Entry& e) {
    if (e.kind != "bmp" && e.kind != "ico" && e.kind != "wmf") return false;
    if (prefixes.empty()) return true;
    for (const auto& p : prefixes)
      if (e.name.rfind(p, 0) == 0) return true;
    return false;
  };
  entries.erase(std::remove_if(entries.begin(), entries.end(), [&](const Entry& e) { return !wanted(e); }),
                entries.end());
  // A chosen few are shown at their own size (up to 640 x 480), the whole set in small cells.
  int cellW = 160, thumbH = 112;
  if (!prefixes.empty())
    for (const Entry& e : entries)
      cellW = std::max(cellW, std::min(640, e.width) + 6), thumbH = std::max(thumbH, std::min(480, e.height) + 4);
  const int cellH = thumbH + 18;
  const int cols = prefixes.empty() ? 12 : std::max(1, 1920 / cellW);
  // Rounds up, so 25 pictures in 12 columns need 3 rows.
  int rows = static_cast<int>((entries.size() + cols - 1) / cols);
  Image sheet(cols * cellW, std::max(1, rows) * cellH, Rgb{60, 60, 64});
  int missing = 0;
  for (size_t i = 0; i < entries.size(); ++i) {
    int cx = static_cast<int>(i % cols) * cellW, cy = static_cast<int>(i / cols) * cellH;
    std::string path = FindNoCase(dir, FileNameOf(entries[i]));
    auto img = path.empty() ? std::nullopt : DecodePicture(ReadFileBytes(path));
    if (img) {
      // The tightest limit wins: in a 160 by 112 cell a 640 x 480 picture scales by 0.225 to 144 x
      // 108, while a 32 x 32 one stops at double size. With prefixes nothing is enlarged.
      double s = std::min({double(cellW - 6) / img->W(), double(thumbH - 4) / img->H(), prefixes.empty() ? 2.0 : 1.0});
      int tw = std::max(1, static_cast<int>(img->W() * s)), th = std::max(1, static_cast<int>(img->H() * s));
      sheet.Blit(img->Scaled(tw, th), cx + (cellW - tw) / 2, cy + (thumbH - th) / 2);
    } else {
      // A file that is found but can't be decoded counts as missing too. It gets a red box, keeps
      // its name below and doesn't change the exit code.
      ++missing;
      sheet.Rect(cx + 4, cy + 4, cellW - 8, thumbH - 8, Rgb{120, 30, 30});
    }
    DrawTextCentred(sheet, cx + cellW / 2, cy + thumbH + 4, entries[i].name, {Rgb{240, 240, 240}, 1});
  }
  if (!WritePng(argv[1], sheet)) {
    std::fprintf(stderr, "contactsheet: cannot write %s\n", argv[1]);
    return 1;
  }
  std::printf("contactsheet: %zu pictures, %d missing\n", entries.size(), missing);
  return 0;
}
