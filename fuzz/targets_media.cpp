// Target of the film reader: an AVI's frames found, checked against the
// bytes, and the film played through and from the start again.
#include <cstdlib>

#include "fuzz/fuzz.h"
#include "fuzz/support.h"
#include "platform/media/avi_film.h"

namespace fuzz {

int AviFilm(const uint8_t* data, size_t size) {
  TRun run;
  std::optional<plat::TAviLayout> layout = plat::ReadAviLayout(*plat::FilmMemoryBytes(data, size));
  if (!layout) return 0;
  const int w = layout->Width, h = layout->Height;
  if (w < 1 || w > plat::kMaxFilmSide || h < 1 || h > plat::kMaxFilmSide || layout->Frames.empty() ||
      layout->Frames.size() > plat::kMaxFilmFrames || layout->FrameMs < 1)
    std::abort();
  int64_t last = 0;
  for (const plat::TAviFrame& f : layout->Frames) {
    if (f.Offset > size || f.Size > size - f.Offset || f.Size > plat::kMaxFilmFrameBytes || f.TimeMs < last)
      std::abort();
    last = f.TimeMs;
  }
  if (layout->Frames.front().TimeMs != 0) std::abort();
  // A few bytes may claim a large picture: the reading is what counts here,
  // not decoding megapixels per input.
  if (static_cast<long long>(w) * h > (1 << 20)) return 0;
  std::unique_ptr<plat::TMediaDevice> film = plat::OpenAviJpegFilm(plat::FilmMemoryBytes(data, size));
  if (!film) return 0;
  struct Display : plat::TFilmDisplay {
    void ShowFilmFrame(const plat::TVideoFrame& f) override {
      if (f.Width != w || f.Height != h || f.Pixels.size() != static_cast<size_t>(w) * h) std::abort();
    }
    int w = 0, h = 0;
  } display;
  display.w = w;
  display.h = h;
  film->SetDisplay(&display);
  for (int round = 0; round < 2; ++round) {
    bool ended = false;
    film->Play(true, [&](bool) { ended = true; });
    uint64_t now = plat::Clock().Milliseconds();
    for (int64_t steps = last / layout->FrameMs + 3; steps > 0 && !ended; --steps) {
      film->Step(now);
      now += static_cast<uint64_t>(layout->FrameMs);
    }
    if (!ended) std::abort();
  }
  return 0;
}

}  // namespace fuzz
