// What the painted pictures must show, beyond their sizes and formats.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "assets/paint.h"

using namespace art;

namespace {

// The share of pixels two pictures of one size paint clearly apart.
double ShareApart(const Image& a, const Image& b) {
  int apart = 0;
  for (int y = 0; y < a.H(); ++y)
    for (int x = 0; x < a.W(); ++x) {
      Rgb p = a.Get(x, y), q = b.Get(x, y);
      int d = std::max({std::abs(p.r - q.r), std::abs(p.g - q.g), std::abs(p.b - q.b)});
      apart += d > 51;
    }
  return double(apart) / (a.W() * a.H());
}

}  // namespace

TEST(Pictures, EachCupFinalIsASceneOfItsOwn) {
  // Two finals that shared a stadium and a trophy and differed in the title
  // and the metal had about a tenth of their pixels apart.
  World world;
  const char* titles[] = {"LANTERNFINAL", "MERIDIANFINAL", "CORONETFINAL", "PINNACLEFINAL"};
  std::vector<Image> finals;
  for (int kind = 1; kind <= 4; ++kind) {
    Entry e;
    e.kind = "bmp", e.name = titles[kind - 1], e.width = 632, e.height = 453;
    e.title = titles[kind - 1], e.calendarKind = kind;
    finals.push_back(PaintPicture(e, world));
  }
  for (size_t a = 0; a < finals.size(); ++a)
    for (size_t b = a + 1; b < finals.size(); ++b)
      EXPECT_GT(ShareApart(finals[a], finals[b]), 0.35) << titles[a] << " looks like " << titles[b];
}
