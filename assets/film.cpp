/*
 * Converts painted images to opaque video frames and hands the whole list to the media layer's AVI
 * writer in one call.
 */
#include "assets/film.h"

namespace art {

plat::TVideoFrame ToVideoFrame(const Image& img) {
  plat::TVideoFrame f;
  f.Width = img.W();
  f.Height = img.H();
  f.Pixels.reserve(static_cast<size_t>(f.Width) * f.Height);
  for (int y = 0; y < f.Height; ++y)
    for (int x = 0; x < f.Width; ++x) {
      Rgb c = img.Get(x, y);
      // Alpha fills the top byte and blue the lowest; rows run top-down.
      f.Pixels.push_back(0xFF000000u | uint32_t{c.r} << 16 | uint32_t{c.g} << 8 | c.b);
    }
  return f;
}

void WriteFilm(const std::string& path, const std::vector<Image>& frames, int fps) {
  std::vector<plat::TVideoFrame> video;
  video.reserve(frames.size());
  for (const Image& f : frames) video.push_back(ToVideoFrame(f));
  plat::WriteAviFilm(path, video, fps);
}

}  // namespace art
