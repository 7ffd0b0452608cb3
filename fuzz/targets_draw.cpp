// Targets of the picture files: BMP, ICO and metafiles, each loaded and
// drawn at its own size and stretched.
#include "fuzz/fuzz.h"
#include "fuzz/support.h"
#include "platform/draw/bitmap.h"
#include "platform/draw/canvas.h"
#include "platform/draw/metafile.h"
#include "platform/draw/picture.h"

namespace fuzz {

namespace {

// Draws the picture at its own size at two places and stretched three ways
// (shrunk, grown, mirrored sizes are not drawn: rectangles are not mirrored).
void DrawAround(const TPicture& picture) {
  TBitmap target(96, 72);
  TCanvas& canvas = target.Canvas();
  canvas.Draw(0, 0, picture);
  canvas.Draw(-picture.Width() / 2, 40, picture);
  canvas.StretchDraw(Rect(4, 4, 20, 12), picture);
  canvas.StretchDraw(Rect(-50, -30, 150, 130), picture);
  canvas.StretchDraw(Rect(10, 10, 11, 11), picture);
}

}  // namespace

int Bmp(const uint8_t* data, size_t size) {
  TRun run;
  TBitmap bitmap;
  if (!bitmap.LoadFromMemory(data, size)) return 0;
  // A few bytes may describe a large picture (run-length data ends early):
  // the loading is what counts there, not drawing megapixels per input.
  if (static_cast<long long>(bitmap.Width()) * bitmap.Height() > (1 << 20)) return 0;
  TPicture picture;
  picture.SetBitmap(bitmap);
  DrawAround(picture);
  // What the game writes of a picture it read, it reads again.
  const std::string path = Scratch() + "fuzz.bmp";
  if (!bitmap.SaveToBmp(path)) std::abort();
  TBitmap again;
  if (!again.LoadFromFile(path) || again.Width() != bitmap.Width() || again.Height() != bitmap.Height())
    std::abort();
  bitmap.SetFormat(bitmap.Indexed() ? TPixelFormat::Rgb32 : TPixelFormat::Indexed8);
  return 0;
}

int Ico(const uint8_t* data, size_t size) {
  TRun run;
  const std::string path = Scratch() + "fuzz.ico";
  WriteFile(path, Text(data, size));
  TPicture picture;
  if (!picture.LoadPictureFile(path, 3)) return 0;
  DrawAround(picture);
  return 0;
}

int Metafile(const uint8_t* data, size_t size) {
  TRun run;
  TMetafile metafile;
  if (!metafile.LoadFromMemory(data, size)) return 0;
  TPicture picture;
  picture.SetMetafile(metafile);
  DrawAround(picture);
  return 0;
}

}  // namespace fuzz
