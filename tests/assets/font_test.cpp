// The generator's pixel font as the pictures' banners use it: every capital
// and digit keeps its own shape in every weight and scale, and neighbouring
// letters never run into each other.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "assets/font.h"

using namespace art;

namespace {

constexpr Rgb kInk{255, 255, 255};

// The ink of one text drawn on black, as a set/unset mask.
std::vector<bool> Ink(const std::string& text, int scale, bool bold, int& w, int& h) {
  w = TextWidth(text, scale, bold) + 2 * scale, h = TextHeight(scale);
  Image img(w, h);
  DrawText(img, 0, 0, text, {kInk, scale, bold});
  std::vector<bool> m(static_cast<size_t>(w) * h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) m[y * w + x] = img.Get(x, y) == kInk;
  return m;
}

const std::string kCapitals = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";

}  // namespace

TEST(PixelFont, EveryCapitalKeepsItsOwnShapeInEveryWeightAndScale) {
  for (bool bold : {false, true})
    for (int scale : {1, 2, 3, 5, 8}) {
      std::vector<std::vector<bool>> shapes;
      int w = 0, h = 0;
      for (char c : kCapitals) shapes.push_back(Ink(std::string(1, c), scale, bold, w, h));
      for (size_t a = 0; a < shapes.size(); ++a)
        for (size_t b = a + 1; b < shapes.size(); ++b) {
          // at least two whole cells apart
          int cells = 0;
          for (size_t i = 0; i < shapes[a].size(); ++i) cells += shapes[a][i] != shapes[b][i];
          EXPECT_GE(cells, 2 * scale * scale)
              << kCapitals[a] << " and " << kCapitals[b] << " look alike at scale " << scale << (bold ? " bold" : "");
        }
    }
}

TEST(PixelFont, BoldKeepsTheInnerGapsThatTellMNAndWFromH) {
  // A blank cell between two inked cells of a row (the gaps of "# # #" in M)
  // keeps a blank pixel column when bold, or M, N and W fill up into H.
  for (int scale : {1, 2, 3, 4, 8})
    for (char c : kCapitals) {
      int pw = 0, w = 0, h = 0;
      auto plain = Ink(std::string(1, c), scale, false, pw, h);
      auto bold = Ink(std::string(1, c), scale, true, w, h);
      auto at = [&](const std::vector<bool>& m, int cell, int row) { return m[(row * scale) * pw + cell * scale]; };
      for (int row = 0; row < 7; ++row)
        for (int k = 1; k < 4; ++k) {
          if (at(plain, k, row) || !at(plain, k - 1, row) || !at(plain, k + 1, row)) continue;
          bool open = false;
          for (int x = k * scale; x < (k + 1) * scale; ++x) open = open || !bold[(row * scale) * w + x];
          EXPECT_TRUE(open) << c << " closes its gap in row " << row << " at scale " << scale;
        }
    }
}

TEST(PixelFont, NeighbouringLettersNeverTouch) {
  const std::string text = "CHAMPIONS! BANKRUPT A DRAW WXYZ";
  for (bool bold : {false, true})
    for (int scale : {1, 2, 5, 8}) {
      int w = 0, h = 0;
      auto m = Ink(text, scale, bold, w, h);
      for (size_t i = 0; i + 1 < text.size(); ++i) {
        // the last pixel column before the next letter starts stays blank
        int x = static_cast<int>(i + 1) * 6 * scale - 1;
        for (int y = 0; y < h; ++y)
          ASSERT_FALSE(m[y * w + x]) << "'" << text[i] << text[i + 1] << "' touch at scale " << scale
                                     << (bold ? " bold" : "");
      }
    }
}
