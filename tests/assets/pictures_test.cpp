// What the painted pictures must show, beyond their sizes and formats.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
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

TEST(Pictures, EachPlayerVariantIsADifferentPerson) {
  // A squad of one class showed one face thirteen times: the variants of a
  // position differed only in a star. Every two pictures must differ in the
  // head (skin, hair, style), within a position and across positions.
  World world;
  const char* stems[] = {"TORWART", "VERTEI", "MITTELF", "STURM"};
  std::vector<Image> heads;
  std::vector<std::string> names;
  for (const char* stem : stems)
    for (int v = 1; v <= 4; ++v) {
      Entry e;
      e.kind = "bmp", e.name = stem + std::to_string(v), e.width = 70, e.height = 70;
      Image img = PaintPicture(e, world);
      Image head = img.Crop(17, 8, 36, 38);  // the head, above the shirt and clear of the marks
      for (int y = 0; y < head.H(); ++y)  // the position's background is not part of the person
        for (int x = 0; x < head.W(); ++x)
          if (head.Get(x, y) == img.Get(1, 8 + y)) head.Set(x, y, Rgb{});
      heads.push_back(head);
      names.push_back(e.name);
    }
  for (size_t a = 0; a < heads.size(); ++a)
    for (size_t b = a + 1; b < heads.size(); ++b)
      EXPECT_GT(ShareApart(heads[a], heads[b]), 0.12) << names[a] << " looks like " << names[b];
}
