#include "platform/core/paths.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "platform/core/error.h"
#include "platform/core/files.h"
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

TEST_F(PathsTest, DotsNulsAndLinks) {
  EXPECT_EQ(plat::ResolvePath("./"), "./");  // the working folder, never the root
  EXPECT_EQ(plat::ResolvePath("."), ".");
  EXPECT_THROW(plat::ResolvePath(dir.path() + std::string("DAT\\..\0x", 9)), plat::PathError);
  EXPECT_THROW(plat::ResolvePath(dir.path() + std::string("DAT\\a\0b", 8)), plat::PathError);

  TempDir outside;
  outside.write("secret.txt", "s");
  ASSERT_EQ(::symlink((outside / "secret.txt").c_str(), (dir / "DAT/link.txt").c_str()), 0);
  ASSERT_EQ(::symlink(outside.path().c_str(), (dir / "OUT").c_str()), 0);
  ASSERT_EQ(::symlink((outside / "none.txt").c_str(), (dir / "DAT/dangling").c_str()), 0);
  ASSERT_EQ(::symlink((dir / "DAT/1997").c_str(), (dir / "DAT/year").c_str()), 0);
  plat::SetAllowedRoots({dir.path()});
  EXPECT_THROW(plat::ResolvePath(dir.path() + "DAT\\link.txt"), plat::PathError);
  EXPECT_THROW(plat::ResolvePath(dir.path() + "OUT\\secret.txt"), plat::PathError);
  EXPECT_THROW(plat::ResolvePath(dir.path() + "OUT\\new.txt"), plat::PathError);
  EXPECT_THROW(plat::ResolvePath(dir.path() + "DAT\\dangling"), plat::PathError);
  // A link that stays inside is fine.
  EXPECT_NO_THROW(plat::ResolvePath(dir.path() + "DAT\\year\\ERGEB.3"));

  // Writes only below the writable roots; reads anywhere allowed.
  TempDir media;
  media.write("PIC/x.bmp", "x");
  plat::SetAllowedRoots({dir.path(), media.path()});
  plat::SetWritableRoots({dir.path()});
  EXPECT_NO_THROW(plat::ResolvePath(media / "PIC/x.bmp"));
  EXPECT_THROW(plat::ResolvePathForWrite(media / "PIC/x.bmp"), plat::PathError);
  EXPECT_NO_THROW(plat::ResolvePathForWrite(dir / "DAT/new.dat"));
}

// The names the resolver keeps follow the file layer's own changes and
// whatever else changes a folder, with the same answers as a fresh look.
TEST_F(PathsTest, KeptNamesFollowEveryChange) {
  const std::string year = dir.path() + "dat\\1997\\";
  plat::SetAllowedRoots({dir.path()});
  EXPECT_EQ(plat::ResolvePath(year + "bilanz_e.1"), dir / "DAT/1997/bilanz_e.1");  // missing
  plat::WriteLines(year + "BILANZ_E.1", {"a"});
  EXPECT_EQ(plat::ResolvePath(year + "bilanz_e.1"), dir / "DAT/1997/BILANZ_E.1");
  plat::DeleteFileSafe(year + "bilanz_e.1");
  EXPECT_EQ(plat::ResolvePath(year + "bilanz_e.1"), dir / "DAT/1997/bilanz_e.1");
  ASSERT_TRUE(plat::WriteWholeRecord(year + "Cup.dat", "x", 1));
  ASSERT_TRUE(plat::RenameFile(year + "CUP.DAT", year + "Pokal.Dat"));
  EXPECT_EQ(plat::ResolvePath(year + "cup.dat"), dir / "DAT/1997/cup.dat");
  EXPECT_EQ(plat::ResolvePath(year + "POKAL.DAT"), dir / "DAT/1997/Pokal.Dat");
  ASSERT_TRUE(plat::CreateFolder(dir.path() + "dat\\1998"));
  EXPECT_EQ(plat::ResolvePath(dir.path() + "DAT\\1998\\X"), dir / "DAT/1998/X");

  // Changes made behind the file layer's back are seen as well.
  dir.write("DAT/1997/Other.txt", "o");
  EXPECT_EQ(plat::ResolvePath(year + "OTHER.TXT"), dir / "DAT/1997/Other.txt");
  std::filesystem::remove(dir / "DAT/1997/Other.txt");
  EXPECT_EQ(plat::ResolvePath(year + "OTHER.TXT"), dir / "DAT/1997/OTHER.TXT");
  // An exact spelling wins over another case of the same name.
  dir.write("DAT/1997/ergeb.3", "y");
  EXPECT_EQ(plat::ResolvePath(year + "ergeb.3"), dir / "DAT/1997/ergeb.3");
  EXPECT_EQ(plat::ResolvePath(year + "ERGEB.3"), dir / "DAT/1997/ERGEB.3");
  // A name that becomes a link leading out is refused at once.
  TempDir outside;
  outside.write("s.txt", "s");
  std::filesystem::remove(dir / "DAT/1997/ergeb.3");
  ASSERT_EQ(::symlink((outside / "s.txt").c_str(), (dir / "DAT/1997/ergeb.3").c_str()), 0);
  EXPECT_THROW(plat::ResolvePath(year + "ergeb.3"), plat::PathError);
  // And so is a folder swapped for a link leading out.
  std::filesystem::rename(dir / "DAT/1997", dir / "DAT/old");
  ASSERT_EQ(::symlink(outside.path().c_str(), (dir / "DAT/1997").c_str()), 0);
  EXPECT_THROW(plat::ResolvePath(year + "s.txt"), plat::PathError);
}

// Within a round a folder is checked once, at its first lookup: what others
// change later in the round shows in the next lookup outside it or in the
// next round, while the file layer's own changes show at once.
TEST_F(PathsTest, ARoundChecksEachFolderOnce) {
  const std::string year = dir.path() + "dat\\1997\\";
  plat::SetAllowedRoots({dir.path()});
  {
    plat::TFolderRound round;
    EXPECT_EQ(plat::ResolvePath(year + "ergeb.3"), dir / "DAT/1997/ERGEB.3");
    dir.write("DAT/1997/Late.txt", "l");
    EXPECT_EQ(plat::ResolvePath(year + "LATE.TXT"), dir / "DAT/1997/LATE.TXT");
    {
      plat::TFolderRound inner;  // nested: still the same round
      EXPECT_EQ(plat::ResolvePath(year + "LATE.TXT"), dir / "DAT/1997/LATE.TXT");
    }
    EXPECT_EQ(plat::ResolvePath(year + "LATE.TXT"), dir / "DAT/1997/LATE.TXT");
  }
  EXPECT_EQ(plat::ResolvePath(year + "LATE.TXT"), dir / "DAT/1997/Late.txt");
  dir.write("DAT/1997/Later.txt", "l");
  {
    plat::TFolderRound round;
    EXPECT_EQ(plat::ResolvePath(year + "LATER.TXT"), dir / "DAT/1997/Later.txt");
    plat::WriteLines(year + "Own.txt", {"o"});
    EXPECT_EQ(plat::ResolvePath(year + "OWN.TXT"), dir / "DAT/1997/Own.txt");
    plat::DeleteFileSafe(year + "OWN.TXT");
    EXPECT_EQ(plat::ResolvePath(year + "OWN.TXT"), dir / "DAT/1997/OWN.TXT");
  }
}

TEST(FolderOf, SplitsFolderAndName) {
  EXPECT_EQ(plat::FolderOf("/games/kavo/KAVO"), "/games/kavo/");
  EXPECT_EQ(plat::FileNameOf("/games/kavo/KAVO"), "KAVO");
  EXPECT_EQ(plat::FileNameOf("C:\\KAVO\\KAVO.EXE"), "KAVO.EXE");
}

}  // namespace
