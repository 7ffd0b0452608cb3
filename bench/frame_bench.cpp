// Composes a full 632 x 453 frame (a background panel with a tiled picture,
// 20 labels, 10 speed buttons) and compares it with a memcpy of the whole
// surface and with SDL's blit of it, in turns in the same run.
//   frame_bench [RUNS]
#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "bench/timing.h"
#include "controls3d/lab3d.h"
#include "platform/ui/application.h"
#include "platform/ui/forms.h"

int main(int argc, char** argv) {
  setenv("SDL_VIDEODRIVER", "dummy", 0);
  Application.Initialize();
  auto* frame = new TForm;
  frame->SetClientSize(632, 453);
  Application.SetMainForm(frame);
  frame->Show();
  auto* back = new TPanel3D(frame);
  back->SetParent(frame);
  back->SetAlign(alClient);
  TBitmap tile(100, 100);
  tile.Canvas().Brush.Color = clGreen;
  tile.Canvas().FillRect(Rect(0, 0, 100, 100));
  back->Picture.SetBitmap(tile);
  for (int i = 0; i < 20; ++i) {
    auto* l = new TLabel3D(frame);
    l->SetParent(back);
    l->SetBounds(10 + (i % 2) * 250, 10 + (i / 2) * 20, 10, 10);
    l->SetCaption("Label number " + std::to_string(i + 1));
  }
  for (int i = 0; i < 10; ++i) {
    auto* b = new TSpeedButton3D(frame);
    b->SetParent(back);
    b->SetBounds(530, 10 + i * 40, 90, 30);
    b->SetCaption("Button " + std::to_string(i + 1));
    b->SetGroupIndex(1);
  }
  Application.PaintSurface();  // warm the caches
  // Frames and copies in turns, so that both see the same machine; each
  // figure is the median of the turns.
  const int runs = argc > 1 ? std::max(10, std::atoi(argv[1])) : 2000;
  const int turns = 10;
  SDL_Surface* target = CreateSurface32(632, 453);
  const CopyReference copy{Application.Surface(), target};
  std::vector<double> frames, memcpys, blits, ratios;
  for (int t = 0; t < turns; ++t) {
    frames.push_back(MillisecondsPer(runs / turns, [] {
      Application.Invalidate();
      Application.PaintSurface();
    }));
    memcpys.push_back(MillisecondsPer(runs / turns, [&] { copy.Memcpy(); }));
    blits.push_back(MillisecondsPer(runs / turns, [&] { copy.Blit(); }));
    ratios.push_back(memcpys.back() > 0 ? frames.back() / memcpys.back() : 0.0);
  }
  std::printf("frame:  %.4f ms per full frame (%d runs in %d turns)\n", Median(frames), runs, turns);
  std::printf("memcpy: %.4f ms per memcpy of the 632 x 453 surface\n", Median(memcpys));
  std::printf("blit:   %.4f ms per SDL_BlitSurface of it\n", Median(blits));
  std::printf("ratio:  %.2f x memcpy (turns from %.2f to %.2f; goal <= 2), %.2f x blit\n", Median(ratios),
              *std::min_element(ratios.begin(), ratios.end()), *std::max_element(ratios.begin(), ratios.end()),
              Median(blits) > 0 ? Median(frames) / Median(blits) : 0.0);
  SDL_FreeSurface(target);
  return 0;
}
