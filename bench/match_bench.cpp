// The real match screen frame after frame on the virtual clock: a match is
// kicked off and runs (ball, clock, crowd, report), and each 10 ms frame is
// composed and presented; compared with one plain copy of the 632 x 453
// surface in the same run.
#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <functional>

#include "bench/timing.h"
#include "match/screen/spiel.h"
#include "platform/core/random.h"
#include "platform/sprites/sprites.h"
#include "platform/ui/application.h"
#include "state/balance.h"
#include "state/global.h"

int main() {
  setenv("SDL_VIDEODRIVER", "dummy", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  plat::TVirtualClock clock(1000);
  plat::SetClock(&clock);
  Application.Initialize();
  Global = new TGlobal;
  Bilanzen = new TBilanzen(*Global);
  TGlobal& g = *Global;
  g.LoadSettings(std::string(ZAL_GAME_DIR) + "/KAVO");
  g.LoadCalendar();
  g.TeamNameByNumber(1, g.ClubName);
  g.LoadPlayers();
  g.PlayerCount = 11;
  g.MatchDuration = 90;
  g.PlayStyle = 1;
  g.SoundOn = 0;
  g.OwnPower = 60;
  g.OpponentPower = 60;
  g.OwnFouls = g.OpponentFouls = 3;
  g.LoadNextFixture();
  auto* frame = new TForm(nullptr);
  frame->FormStyle = fsMDIForm;
  frame->SetClientSize(632, 453);
  Application.SetMainForm(frame);
  frame->Show();
  auto* screen = new TForm_Spiel(nullptr);
  screen->Show();
  screen->SB_SpielClick(screen->SB_Spiel);
  // One 10 ms frame as the loop runs it: timers, the sprite surfaces'
  // frames, then the surface composed (and, with a window, presented) when
  // anything changed; headless the composing is done here.
  int composed = 0;
  auto frameStep = [&] {
    clock.Advance(10);
    Application.ProcessMessages();
    if (Application.NeedsPaint()) {
      Application.PaintSurface();
      ++composed;
    }
  };
  // The same frames, each one composed whole.
  auto forcedStep = [&] {
    clock.Advance(10);
    Application.ProcessMessages();
    Application.PaintSurface();
  };
  for (int i = 0; i < 100; ++i) frameStep();  // warm the caches
  const int runs = 2000;
  int before = screen->I_F->FramesDrawn();
  double frameMs = MillisecondsPer(runs, frameStep);
  int pitchFrames = screen->I_F->FramesDrawn() - before;
  double forcedMs = MillisecondsPer(runs, forcedStep);
  SDL_Surface* target = CreateSurface32(632, 453);
  double copyMs = MillisecondsPer(runs, [&] { SDL_BlitSurface(Application.Surface(), nullptr, target, nullptr); });
  std::printf("match frame: %.3f ms per 10 ms frame of the loop (%d frames, %d composed, %d pitch pictures)\n",
              frameMs, runs, composed, pitchFrames);
  std::printf("full frame:  %.3f ms per frame composed whole every time (minute %d)\n", forcedMs,
              screen->Engine().MinuteOffset + screen->Engine().HalfClock);
  std::printf("copy:        %.3f ms per plain 632 x 453 copy\n", copyMs);
  std::printf("ratio:       %.1f loop, %.1f whole (goal: below 0.5 ms and within 3x)\n",
              copyMs > 0 ? frameMs / copyMs : 0.0, copyMs > 0 ? forcedMs / copyMs : 0.0);
  SDL_FreeSurface(target);
  return 0;
}
