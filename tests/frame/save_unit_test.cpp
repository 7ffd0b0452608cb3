// A saved game's four files as one unit: a child process saving again and
// again is killed at random moments, and every time the files hold one whole
// save; a rename failing part way leaves the last save.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <random>
#include <string>

#include "frame/save.h"
#include "platform/core/files.h"
#include "platform/core/paths.h"
#include "state/balance.h"
#include "state/global.h"
#include "tempdir.h"

namespace {

namespace fs = std::filesystem;

class SaveUnit : public ::testing::Test {
 protected:
  void SetUp() override {
    g.RootDir = dir.path();
    g.DatDir = "DAT\\";
    g.YearDir = "1996\\";
    dir.write("DAT/1996/.keep", "");
    g.Difficulty = 1;
    g.ClubNumber = 1;
    g.Division = 1;
  }

  // Save number n: each of the four files says n.
  std::string Save(int n) {
    g.Cash = n;
    book.Earnings.Lines = {"Fan Shop," + std::to_string(n)};
    book.Costs.Lines = {"Team Expenses," + std::to_string(n)};
    dir.write("DAT/1996/EVENTS.DAT", "Memo " + std::to_string(n) + "\r\n");
    return WriteSavedGame(g, book);
  }

  // The number each file holds, or -1 for a file missing or not of a save.
  std::vector<long> Numbers() const {
    auto tail = [&](const std::string& rel, const std::string& head) -> long {
      std::string text = dir.read(rel);
      if (text.rfind(head, 0) != 0) return -1;
      return std::strtol(text.c_str() + head.size(), nullptr, 10);
    };
    std::vector<long> v = {tail("DAT/1996/BILANZ_E.SAV", "Fan Shop,"),
                           tail("DAT/1996/BILANZ_A.SAV", "Team Expenses,"),
                           tail("DAT/1996/EVENTS.SAV", "Memo ")};
    TGlobal loaded;
    v.push_back(loaded.ReadSaveFile(g.DatPath("SAVE.DAT")) ? static_cast<long>(loaded.Cash) : -1);
    return v;
  }

  TempDir dir;
  TGlobal g;
  TBilanzen book{g};
};

TEST_F(SaveUnit, AKilledSaveLeavesOneWholeSave) {
  const auto first = std::chrono::steady_clock::now();
  ASSERT_EQ(Save(1), "");
  // Kills fall anywhere in the first few saves of each child.
  const int saveUs = static_cast<int>(std::chrono::duration_cast<std::chrono::microseconds>(
                                          std::chrono::steady_clock::now() - first).count());
  std::mt19937 random(36);
  const int kKills = 100;
  int mixed = 0, finished = 0, last = 1;
  const auto start = std::chrono::steady_clock::now();
  for (int kill = 0; kill < kKills; ++kill) {
    const int base = (kill + 1) * 100000;
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      for (int n = base;; ++n) Save(n);
    }
    ::usleep(std::uniform_int_distribution<int>(0, 2000 + 2 * saveUs)(random));
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    // What LOAD does: finish a committed save, then read the four.
    plat::ForgetNames();
    std::string error;
    if (RecoverSavedGame(g, &error)) ++finished;
    ASSERT_EQ(error, "");
    std::vector<long> n = Numbers();
    if (n[0] != n[1] || n[1] != n[2] || n[2] != n[3] || n[0] < last) {
      ++mixed;
      ADD_FAILURE() << "kill " << kill << ": " << n[0] << " " << n[1] << " " << n[2] << " " << n[3];
    } else {
      last = static_cast<int>(n[0]);
    }
  }
  const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
  RecordProperty("kills", kKills);
  RecordProperty("finished", finished);
  std::printf("%d kills, %d saves finished at load, %d mixed, %lld ms (a save %d us)\n", kKills, finished, mixed,
              static_cast<long long>(ms.count()), saveUs);
  EXPECT_EQ(mixed, 0);
  EXPECT_GT(last, 1);  // the children did save
  // A later save still goes through and leaves nothing beside the four.
  plat::ForgetNames();
  ASSERT_EQ(Save(7), "");
  EXPECT_EQ(Numbers(), (std::vector<long>{7, 7, 7, 7}));
  for (const auto& e : fs::recursive_directory_iterator(dir.path())) {
    const std::string ext = e.path().extension().string();
    EXPECT_TRUE(ext != ".new" && ext != ".old" && ext != ".tmp" && ext != ".SET") << e.path();
  }
}

TEST_F(SaveUnit, ARenameFailingPartWayLeavesTheLastSaveAndSaysWhy) {
  ASSERT_EQ(Save(1), "");
  // SAVE.DAT, renamed last, cannot be replaced: a folder with a file in it.
  fs::remove(dir / "DAT/SAVE.DAT");
  dir.write("DAT/SAVE.DAT/x", "");
  plat::ForgetNames();
  const std::string failed = Save(2);
  EXPECT_NE(failed.find("cannot replace file " + dir.path() + "DAT/SAVE.DAT: "), std::string::npos) << failed;
  EXPECT_NE(failed.find(std::strerror(EISDIR)) == std::string::npos ? failed.find(std::strerror(ENOTEMPTY))
                                                                    : failed.find(std::strerror(EISDIR)),
            std::string::npos)
      << failed;
  // The three renamed before it hold the last save again; nothing rolls forward.
  std::vector<long> n = Numbers();
  EXPECT_EQ(n[0], 1);
  EXPECT_EQ(n[1], 1);
  EXPECT_EQ(n[2], 1);
  EXPECT_FALSE(plat::FileExists(SaveManifestPath(g)));
  EXPECT_FALSE(RecoverSavedGame(g));
}

TEST_F(SaveUnit, ACommittedSaveCutShortIsFinishedAtLoad) {
  ASSERT_EQ(Save(1), "");
  ASSERT_EQ(Save(2), "");
  // Save 3 staged and committed, only its first file in place.
  dir.write("DAT/1996/BILANZ_E.SAV", "Fan Shop,3\r\n");
  dir.write("DAT/1996/BILANZ_A.SAV.new", "Team Expenses,3\r\n");
  dir.write("DAT/1996/EVENTS.SAV.new", "Memo 3\r\n");
  TGlobal three = g;
  three.Cash = 3;
  ASSERT_TRUE(three.WriteSaveFile(g.DatPath("SAVE.DAT.new")));
  dir.write("DAT/SAVE.SET", "DAT\\1996\\BILANZ_E.SAV\r\nDAT\\1996\\BILANZ_A.SAV\r\nDAT\\1996\\EVENTS.SAV\r\nDAT\\SAVE.DAT\r\n");
  plat::ForgetNames();
  EXPECT_EQ(Numbers(), (std::vector<long>{3, 2, 2, 2}));
  EXPECT_TRUE(RecoverSavedGame(g));
  EXPECT_EQ(Numbers(), (std::vector<long>{3, 3, 3, 3}));
  EXPECT_FALSE(plat::FileExists(SaveManifestPath(g)));
}

}  // namespace
