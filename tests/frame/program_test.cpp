// The game program without its calendar: no frame, a message, a failing exit.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/wait.h>

#include "tempdir.h"

#ifdef KAVO_PATH
namespace {

// Runs the built program in a temporary directory that holds its INI and DAT/STAT.DAT, with SDL's
// dummy drivers and stderr merged into the pipe. It must exit nonzero and name SPIELE.DAT.
TEST(Program, MissingCalendarStopsTheStart) {
  TempDir dir;
  std::filesystem::copy_file(KAVO_PATH, dir / "KAVO");
  std::filesystem::copy_file(std::string(ZAL_SOURCE_DIR) + "/data/KAVO.INI", dir / "KAVO.INI");
  dir.write("DAT/STAT.DAT", "Match Day:\r\n");
  FILE* p = popen(("SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy " + dir / "KAVO" + " 2>&1").c_str(), "r");
  ASSERT_NE(p, nullptr);
  std::string out;
  char buf[512];
  while (size_t n = fread(buf, 1, sizeof buf, p)) out.append(buf, n);
  int status = pclose(p);
  // WEXITSTATUS means something only after a normal exit, so that is asserted first.
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_NE(WEXITSTATUS(status), 0);
  EXPECT_NE(out.find("SPIELE.DAT"), std::string::npos) << out;
}

// Without a display and without a chosen video driver the game does not run
// unseen: it names the reason and ends with a failing status.
TEST(Program, NoDisplayStopsTheStartWithAMessage) {
  TempDir dir;
  std::filesystem::copy_file(KAVO_PATH, dir / "KAVO");
  // timeout: a game that does not stop by itself fails the test, not the run.
  FILE* p = popen(("env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER SDL_AUDIODRIVER=dummy timeout 10 " +
                   dir / "KAVO" + " 2>&1")
                      .c_str(),
                  "r");
  ASSERT_NE(p, nullptr);
  std::string out;
  char buf[512];
  while (size_t n = fread(buf, 1, sizeof buf, p)) out.append(buf, n);
  int status = pclose(p);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 1) << out;
  EXPECT_NE(out.find("No display"), std::string::npos) << out;
}

}  // namespace
#endif
