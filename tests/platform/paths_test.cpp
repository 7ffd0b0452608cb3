#include "platform/core/paths.h"

#include <gtest/gtest.h>

#include "platform/core/error.h"
#include "tests/tempdir.h"

namespace {

class PathsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    plat::SetAllowedRoots({});
    dir.write("DAT/1997/ERGEB.3", "x");
    dir.write("PIC/hi/Sieg.bmp", "x");
  }
  void TearDown() override { plat::SetAllowedRoots({}); }
  TempDir dir;
};

TEST(NormalizePath, SeparatorsBecomeSlashesAndCollapse) {
  EXPECT_EQ(plat::NormalizePath("DAT\\1997\\ERGEB.3"), "DAT/1997/ERGEB.3");
  EXPECT_EQ(plat::NormalizePath("/game//DAT\\\\x"), "/game/DAT/x");
  EXPECT_EQ(plat::NormalizePath("/game/PIC\\LO\\"), "/game/PIC/LO/");
}

TEST_F(PathsTest, NamesMatchWithoutCase) {
  EXPECT_EQ(plat::ResolvePath(dir.path() + "dat\\1997\\ergeb.3"), dir / "DAT/1997/ERGEB.3");
  EXPECT_EQ(plat::ResolvePath(dir.path() + "PIC\\HI\\SIEG.BMP"), dir / "PIC/hi/Sieg.bmp");
  // a new file in an existing folder keeps its own spelling
  EXPECT_EQ(plat::ResolvePath(dir.path() + "dat\\1997\\BILANZ_E.1"), dir / "DAT/1997/BILANZ_E.1");
  EXPECT_EQ(plat::ResolvePath(dir.path() + "dat\\1998\\X"), dir / "DAT/1998/X");
}

TEST_F(PathsTest, EscapesAreRefused) {
  EXPECT_THROW(plat::ResolvePath(dir.path() + "DAT\\..\\..\\etc\\passwd"), plat::PathError);
  plat::SetAllowedRoots({dir.path()});
  EXPECT_NO_THROW(plat::ResolvePath(dir.path() + "DAT\\1997\\ERGEB.3"));
  EXPECT_THROW(plat::ResolvePath("/etc/passwd"), plat::PathError);
  // a root's name as a prefix of another folder is not inside it
  std::string sibling = dir.path();
  sibling.back() = 'x';
  EXPECT_THROW(plat::ResolvePath(sibling + "/f"), plat::PathError);
}

TEST(FolderOf, SplitsFolderAndName) {
  EXPECT_EQ(plat::FolderOf("/games/kavo/KAVO"), "/games/kavo/");
  EXPECT_EQ(plat::FileNameOf("/games/kavo/KAVO"), "KAVO");
  EXPECT_EQ(plat::FileNameOf("C:\\KAVO\\KAVO.EXE"), "KAVO.EXE");
}

}  // namespace
