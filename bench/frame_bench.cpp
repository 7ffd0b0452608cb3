// Composes a full 632 x 453 frame (a background panel with a tiled picture,
// 20 labels, 10 speed buttons) and compares it with one plain full-surface copy.
#include <SDL.h>

#include <cstdio>
#include <cstdlib>

#include "bench/timing.h"
#include "controls3d/lab3d.h"
#include "platform/ui/application.h"
#include "platform/ui/forms.h"

int main() {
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
  const int runs = 200;
  double frameMs = MillisecondsPer(runs, [] { Application.PaintSurface(); });
  SDL_Surface* target = CreateSurface32(632, 453);
  double copyMs = MillisecondsPer(runs, [&] { SDL_BlitSurface(Application.Surface(), nullptr, target, nullptr); });
  std::printf("frame: %.3f ms per full frame (%d runs)\n", frameMs, runs);
  std::printf("copy:  %.3f ms per plain full-surface copy\n", copyMs);
  std::printf("ratio: %.1f\n", copyMs > 0 ? frameMs / copyMs : 0.0);
  SDL_FreeSurface(target);
  return 0;
}
