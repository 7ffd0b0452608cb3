// Thick pens far outside the clip: 500 lines of a 2, 60 and 2,000-pixel pen whose ends lie
// thousands of pixels off a 96 x 72 target, drawn on the canvas and played
// from a metafile (500 triangles of the same pen). Prints the time of each.
#include <chrono>
#include <cstdio>
#include <vector>

#include "platform/draw/bitmap.h"
#include "platform/draw/canvas.h"
#include "platform/draw/metafile.h"

namespace {

double Ms(std::chrono::steady_clock::time_point since) {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - since).count();
}

// Ends spread around the target, up to 4,000 pixels out.
TPoint End(int i) { return {(i * 7919) % 8000 - 4000, (i * 104729) % 8000 - 4000}; }

void Run(int kPen) {
  const int kLines = 500;
  TBitmap target(96, 72);
  TCanvas& canvas = target.Canvas();
  canvas.Pen.Width = kPen;
  auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < kLines; ++i) {
    canvas.MoveTo(End(2 * i).X, End(2 * i).Y);
    canvas.LineTo(End(2 * i + 1).X, End(2 * i + 1).Y);
  }
  std::printf("canvas    %d lines of a %d-pixel pen: %.1f ms\n", kLines, kPen, Ms(start));

  TMetafileWriter writer(96, 72);
  writer.SetPen(clBlack, kPen);
  writer.SetBrush(clWhite, true);
  for (int i = 0; i < kLines; ++i) writer.Polygon({End(3 * i), End(3 * i + 1), End(3 * i + 2)});
  std::vector<uint8_t> bytes = writer.Bytes();
  TMetafile metafile;
  if (!metafile.LoadFromMemory(bytes.data(), bytes.size())) {
    std::printf("the metafile did not load\n");
    return;
  }
  start = std::chrono::steady_clock::now();
  metafile.Draw(canvas, {0, 0, 96, 72});
  std::printf("metafile  %d triangles of a %d-pixel pen: %.1f ms\n", kLines, kPen, Ms(start));
}

}  // namespace

int main() {
  for (int pen : {2, 60, 2000}) Run(pen);
  return 0;
}
