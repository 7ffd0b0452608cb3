#pragma once
// A small software raster for the asset generator: an RGB image with filled
// shapes, lines, gradients, noise and simple shading. Pixels outside the image
// are clipped silently.
#include <cstdint>
#include <string>
#include <vector>

namespace art {

struct Rgb {
  uint8_t r = 0, g = 0, b = 0;
  bool operator==(const Rgb&) const = default;
};

// Marks pixels that the output makes transparent (never drawn as content).
inline constexpr Rgb kKey{255, 0, 255};

Rgb Mix(Rgb a, Rgb b, double t);      // t 0 gives a, 1 gives b
Rgb Shade(Rgb c, double factor);      // factor < 1 darker, > 1 lighter
Rgb Hsv(double hue, double sat, double val);

// Fixed-seed generator, so every run draws the same pictures.
class Rng {
 public:
  explicit Rng(uint32_t seed) : s_(seed * 2654435761u + 12345u) {}
  uint32_t Next() {
    s_ ^= s_ << 13;
    s_ ^= s_ >> 17;
    s_ ^= s_ << 5;
    return s_;
  }
  int Below(int n) { return n <= 0 ? 0 : static_cast<int>(Next() % static_cast<uint32_t>(n)); }
  double Unit() { return (Next() & 0xFFFFFF) / double(0x1000000); }
  double Range(double lo, double hi) { return lo + (hi - lo) * Unit(); }

 private:
  uint32_t s_;
};

struct Pt {
  double x, y;
};

class Image {
 public:
  Image() = default;
  Image(int w, int h, Rgb fill = {0, 0, 0});

  int W() const { return w_; }
  int H() const { return h_; }
  bool Inside(int x, int y) const { return x >= 0 && y >= 0 && x < w_ && y < h_; }
  Rgb Get(int x, int y) const { return Inside(x, y) ? px_[y * w_ + x] : Rgb{}; }
  void Set(int x, int y, Rgb c) {
    if (Inside(x, y)) px_[y * w_ + x] = c;
  }
  void Blend(int x, int y, Rgb c, double alpha);

  void Fill(Rgb c);
  void Rect(int x, int y, int w, int h, Rgb c);
  void Frame(int x, int y, int w, int h, Rgb c, int thick = 1);
  // Raised (or sunken with the colours swapped) 3D edge.
  void Bevel(int x, int y, int w, int h, Rgb light, Rgb dark, int thick = 1);
  void Line(double x0, double y0, double x1, double y1, Rgb c, double thick = 1);
  void Disc(double cx, double cy, double r, Rgb c);
  void Ring(double cx, double cy, double r, Rgb c, double thick);
  void Ellipse(double cx, double cy, double rx, double ry, Rgb c);
  void EllipseRing(double cx, double cy, double rx, double ry, Rgb c, double thick);
  void Polygon(const std::vector<Pt>& pts, Rgb c);
  void RoundRect(int x, int y, int w, int h, int r, Rgb c);
  void VGradient(int x, int y, int w, int h, Rgb top, Rgb bottom);
  void HGradient(int x, int y, int w, int h, Rgb left, Rgb right);
  // Lightens towards the top-left and darkens towards the bottom-right of a disc.
  void ShadedBall(double cx, double cy, double r, Rgb c);
  // Random brightness variation of +-amount over a rectangle.
  void Noise(int x, int y, int w, int h, double amount, Rng& rng);
  // Darkens everything but the key by factor inside a rectangle.
  void Darken(int x, int y, int w, int h, double factor);

  void Blit(const Image& src, int x, int y);
  void BlitKeyed(const Image& src, int x, int y, Rgb key = kKey);
  Image Crop(int x, int y, int w, int h) const;
  Image Scaled(int w, int h) const;  // nearest neighbour

  const std::vector<Rgb>& Pixels() const { return px_; }

 private:
  int w_ = 0, h_ = 0;
  std::vector<Rgb> px_;
};

// Named colours used throughout the pictures.
namespace col {
inline constexpr Rgb Black{8, 8, 8}, White{248, 248, 248}, Grey{128, 128, 128},
    Silver{192, 192, 192}, Dark{48, 48, 52}, Red{200, 30, 30}, Maroon{128, 0, 0},
    Green{40, 150, 50}, Lime{110, 210, 60}, Navy{20, 30, 120}, Blue{40, 80, 200},
    Sky{120, 170, 230}, Yellow{245, 215, 40}, Gold{220, 175, 50}, Orange{235, 130, 30},
    Purple{120, 40, 140}, Teal{0, 128, 128}, Olive{128, 128, 0}, Brown{120, 75, 40},
    Wood{160, 105, 60}, Skin{236, 188, 150}, Grass{60, 140, 50}, Cream{245, 235, 205};
}

}  // namespace art
