#pragma once
// A white main form for the 3D controls and pixel helpers.
#include <gtest/gtest.h>

#include "tests/mainform.h"

#include "controls3d/lab3d.h"
#include "platform/ui/testing.h"

struct TBox {
  int left = 1 << 30, top = 1 << 30, right = -1, bottom = -1;  // inclusive, right/bottom = last pixel
  bool Empty() const { return right < 0; }
};

// The box of all pixels of one colour in a bitmap.
inline TBox BoxOf(const TBitmap& b, TColor c) {
  TBox box;
  for (int y = 0; y < b.Height(); ++y)
    for (int x = 0; x < b.Width(); ++x)
      if (b.Pixel(x, y) == c) {
        box.left = std::min(box.left, x);
        box.top = std::min(box.top, y);
        box.right = std::max(box.right, x);
        box.bottom = std::max(box.bottom, y);
      }
  return box;
}

inline int CountOf(const TBitmap& b, TColor c, const TRect& r) {
  int n = 0;
  for (int y = r.Top; y < r.Bottom; ++y)
    for (int x = r.Left; x < r.Right; ++x) n += b.Pixel(x, y) == c;
  return n;
}

class Controls3DTest : public MainFormTest {
 protected:
  template <class T>
  T* Add(int left, int top, int width, int height) {
    auto* c = new T(main);
    c->SetParent(main);
    c->SetBounds(left, top, width, height);
    return c;
  }
};
