// The CD launcher: START! runs the installer of its own folder by its path,
// without a shell; a start that fails leaves the launcher open with the reason.
#include <gtest/gtest.h>

#include <chrono>
#include <fcntl.h>
#include <filesystem>
#include <unistd.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>

#include "platform/ui/testing.h"
#include "setup/foyer.h"
#include "setup/spawn.h"
#include "tempdir.h"

namespace fs = std::filesystem;

namespace {

class FoyerTest : public ::testing::Test {
 protected:
  TempDir cd;
  TLobby* lobby = nullptr;
  uitest::TMessageCatcher messages;
  void SetUp() override { uitest::EnsureApplication(); }
  void TearDown() override {
    if (lobby) {
      if (Application.MainForm() == lobby) Application.SetMainForm(nullptr);
      lobby->Free();
    }
    Application.ResetTerminated();
  }
  void open() {
    lobby = new TLobby(nullptr, cd.path());
    lobby->Show();
  }
};

TEST_F(FoyerTest, StartRunsTheInstallerOfItsOwnFolderAndCloses) {
  // The stand-in installer notes the folder it was started in; the test runs
  // from another working folder.
  cd.write("Setup_UK", "#!/bin/sh\npwd > \"$0.ran\"\n");
  chmod((cd / "Setup_UK").c_str(), 0755);
  open();
  EXPECT_EQ(lobby->p2->Caption(), "Zalvano");
  uitest::Click(*lobby->sd);
  EXPECT_TRUE(messages.Texts.empty());
  ASSERT_GT(lobby->StartedPid, 0);
  int status = 0;
  waitpid(lobby->StartedPid, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  EXPECT_EQ(cd.read("Setup_UK.ran"), fs::canonical(cd.path()).string() + "\n");
  EXPECT_TRUE(Application.Terminated());
}

TEST_F(FoyerTest, AStartThatFailsKeepsTheLauncherOpen) {
  cd.write("NotSetup", "x");
  for (int pass = 0; pass < 2; ++pass) {
    // First no installer at all, then one that is not executable.
    if (pass == 1) cd.write("Setup_UK", "not a program");
    messages.Texts.clear();
    open();
    uitest::Click(*lobby->sd);
    ASSERT_EQ(messages.Texts.size(), 1u);
    EXPECT_NE(messages.Texts[0].find(cd / "Setup_UK"), std::string::npos) << messages.Texts[0];
    EXPECT_FALSE(Application.Terminated());
    EXPECT_EQ(lobby->StartedPid, -1);
    uitest::Click(*lobby->EXIT);
    EXPECT_TRUE(Application.Terminated());
    Application.SetMainForm(nullptr);
    lobby->Free();
    lobby = nullptr;
    Application.ResetTerminated();
  }
}

TEST(StartProgram, TheProgramGetsNoneOfTheStartersFiles) {
  TempDir dir;
  dir.write("PROG", "#!/bin/sh\nls /proc/$$/fd > \"$0.fds\"\n");
  chmod((dir / "PROG").c_str(), 0755);
  int fd = ::open("/dev/null", O_RDONLY);  // inherited unless the start closes it
  ASSERT_GE(fd, 3);
  std::string error;
  pid_t pid = inst::StartProgram(dir / "PROG", dir.path(), error);
  ::close(fd);
  ASSERT_GT(pid, 0) << error;
  waitpid(pid, nullptr, 0);
  std::string fds = "\n" + dir.read("PROG.fds");
  EXPECT_NE(fds.find("\n2\n"), std::string::npos) << fds;
  EXPECT_EQ(fds.find("\n" + std::to_string(fd) + "\n"), std::string::npos) << fds;
}

TEST(StartProgram, NeedsAnAbsolutePathAndNoShell) {
  std::string error;
  EXPECT_EQ(inst::StartProgram("Setup_UK", "/", error), -1);
  EXPECT_NE(error.find("absolute"), std::string::npos);
  // A name with shell syntax is only a file name.
  EXPECT_EQ(inst::StartProgram("/bin/true; touch /tmp/zalvano-no", "/", error), -1);
  EXPECT_FALSE(fs::exists("/tmp/zalvano-no"));
  pid_t pid = inst::StartProgram("/bin/true", "/nonexistent-folder", error);
  EXPECT_EQ(pid, -1);
  EXPECT_NE(error.find("No such file"), std::string::npos) << error;
}

}  // namespace
