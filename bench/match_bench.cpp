// The real match screen frame after frame on the virtual clock: a match is
// kicked off and runs (ball, clock, crowd, report), and each 10 ms frame is
// composed and presented; compared in turns in the same run with a memcpy of
// the 632 x 453 surface (and SDL's blit of it).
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
  const int runs = 2000, turns = 10;
  SDL_Surface* target = CreateSurface32(632, 453);
  const CopyReference copy{Application.Surface(), target};
  std::vector<double> loops, wholes, memcpys, blits, loopRatios, wholeRatios;
  int before = screen->I_F->FramesDrawn();
  int composedBefore = composed;
  for (int t = 0; t < turns; ++t) {
    loops.push_back(MillisecondsPer(runs / turns, frameStep));
    wholes.push_back(MillisecondsPer(runs / turns / 4, forcedStep));
    memcpys.push_back(MillisecondsPer(runs / turns, [&] { copy.Memcpy(); }));
    blits.push_back(MillisecondsPer(runs / turns, [&] { copy.Blit(); }));
    loopRatios.push_back(memcpys.back() > 0 ? loops.back() / memcpys.back() : 0.0);
    wholeRatios.push_back(memcpys.back() > 0 ? wholes.back() / memcpys.back() : 0.0);
  }
  int pitchFrames = screen->I_F->FramesDrawn() - before;
  std::printf("match frame: %.4f ms per 10 ms frame of the loop (%d frames, %d composed, %d pitch pictures)\n",
              Median(loops), runs, composed - composedBefore, pitchFrames);
  std::printf("full frame:  %.4f ms per frame composed whole every time (minute %d)\n", Median(wholes),
              screen->Engine().MinuteOffset + screen->Engine().HalfClock);
  std::printf("memcpy:      %.4f ms per memcpy of the 632 x 453 surface\n", Median(memcpys));
  std::printf("blit:        %.4f ms per SDL_BlitSurface of it\n", Median(blits));
  std::printf("ratio:       %.2f loop (goal <= 1), %.2f whole (goal <= 4) x memcpy; %.2f, %.2f x blit\n",
              Median(loopRatios), Median(wholeRatios), Median(blits) > 0 ? Median(loops) / Median(blits) : 0.0,
              Median(blits) > 0 ? Median(wholes) / Median(blits) : 0.0);
  SDL_FreeSurface(target);
  return 0;
}
