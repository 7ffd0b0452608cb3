// The program start: one running copy, a failed start reports and ends
// non-zero; formshot writes a form headless.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include <SDL_image.h>

#include "../tempdir.h"
#include "platform/ui/instance.h"

namespace {

namespace fs = std::filesystem;

// Tests the lock class directly, then runs the built programs through a shell and judges them by
// exit code, output and written file. Each test works in its own temporary folder, and the start
// tests copy the bare program there, so it finds no game data beside it. The tests that run
// programs are compiled only when KAVO_PATH is defined.
TEST(InstanceLock, SecondHolderIsRefusedUntilTheFirstEnds) {
  TempDir dir;
  std::string path = dir / ".KAVO.lock";
  {
    // The inner block ends the life of first, which must give up the lock before third asks for
    // it.
    plat::TInstanceLock first;
    ASSERT_TRUE(first.Acquire(path));
    EXPECT_TRUE(first.Held());
    plat::TInstanceLock second;
    EXPECT_FALSE(second.Acquire(path));
    EXPECT_FALSE(second.Held());
  }
  plat::TInstanceLock third;
  EXPECT_TRUE(third.Acquire(path));
}

TEST(InstanceLock, LockFileBesideTheProgram) {
  TempDir dir;
  EXPECT_EQ(plat::InstanceLockPath(dir / "KAVO"), dir / ".KAVO.lock");
}

#ifdef KAVO_PATH
// Runs a command; returns its exit code, its output in *out.
int RunCommand(const std::string& command, std::string* out) {
  // Error output is folded into the pipe, so a caller finds messages from both streams in out.
  FILE* p = popen((command + " 2>&1").c_str(), "r");
  if (!p) return -1;
  char buf[512];
  out->clear();
  while (size_t n = fread(buf, 1, sizeof buf, p)) out->append(buf, n);
  // pclose returns a wait status, not the exit code. A program ended by a signal has no code and
  // gives -1.
  int status = pclose(p);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(ProgramStart, MissingTeamTableEndsNonZeroWithMessage) {
  TempDir dir;
  fs::copy_file(KAVO_PATH, dir / "KAVO");
  std::string out;
  int code = RunCommand("SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy " + dir / "KAVO", &out);
  EXPECT_NE(code, 0);
  EXPECT_NE(out.find("Zalvano:"), std::string::npos) << out;  // the product names the message
}

TEST(ProgramStart, SecondCopyEndsAtOnceWithoutMessage) {
  TempDir dir;
  fs::copy_file(KAVO_PATH, dir / "KAVO");
  // The test itself plays the running copy by holding the lock the program will ask for.
  plat::TInstanceLock running;
  ASSERT_TRUE(running.Acquire(plat::InstanceLockPath(dir / "KAVO")));
  std::string out;
  int code = RunCommand("SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy " + dir / "KAVO", &out);
  EXPECT_EQ(code, 0);
  EXPECT_EQ(out, "");
}

TEST(Formshot, WritesTheGalleryAsPng) {
  TempDir dir;
  std::string png = dir / "gallery.png";
  std::string out;
  ASSERT_EQ(RunCommand(std::string(FORMSHOT_PATH) + " TForm_Gallery " + png, &out), 0) << out;
  std::ifstream f(png, std::ios::binary);
  unsigned char head[24] = {};
  f.read(reinterpret_cast<char*>(head), 24);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(head) + 1, 3), "PNG");
  // The header's size: the gallery is a borderless 632 x 453 form.
  auto be32 = [&](int at) { return head[at] << 24 | head[at + 1] << 16 | head[at + 2] << 8 | head[at + 3]; };
  EXPECT_EQ(be32(16), 632);
  EXPECT_EQ(be32(20), 453);
  EXPECT_NE(RunCommand(std::string(FORMSHOT_PATH) + " TForm_Nothing " + png, &out), 0);
  EXPECT_NE(out.find("TForm_Gallery"), std::string::npos);  // the known forms are listed
}

// A screen in the frame stands left of the button column, as the game shows
// it: the column's bottom (the End button) is the same beside any screen,
// and a bare frame has the screen there instead.
TEST(Formshot, InFrameDrawsTheScreenBesideTheButtonColumn) {
  TempDir dir;
  std::string out;
  auto shoot = [&](const std::string& mode, const std::string& form) -> SDL_Surface* {
    std::string png = dir / (form + mode + ".png");
    EXPECT_EQ(RunCommand("ZAL_SEED=7 " + std::string(FORMSHOT_PATH) + " " + mode + " " + form + " " + png, &out), 0)
        << out;
    SDL_Surface* s = IMG_Load(png.c_str());
    SDL_Surface* rgba = s ? SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0) : nullptr;
    SDL_FreeSurface(s);
    return rgba;
  };
  SDL_Surface* config = shoot("--in-frame", "TForm_Config");
  SDL_Surface* stadium = shoot("--in-frame", "TForm_Stadion");
  SDL_Surface* bare = shoot("--surface", "TForm_Config");
  ASSERT_TRUE(config && stadium && bare);
  EXPECT_EQ(config->w, 632);
  EXPECT_EQ(config->h, 453);
  auto px = [](SDL_Surface* s, int x, int y) { return static_cast<uint32_t*>(s->pixels)[y * s->pitch / 4 + x]; };
  int sameBeside = 0, sameBare = 0, n = 0;
  for (int y = 411; y < 453; ++y)
    for (int x = 531; x < 632; ++x, ++n) {
      sameBeside += px(config, x, y) == px(stadium, x, y);
      sameBare += px(config, x, y) == px(bare, x, y);
    }
  EXPECT_EQ(sameBeside, n);
  EXPECT_LT(sameBare, n / 2);
  SDL_FreeSurface(config);
  SDL_FreeSurface(stadium);
  SDL_FreeSurface(bare);
}
#endif

}  // namespace
