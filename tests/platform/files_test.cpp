/*
 * Runs the file layer against real files in a fresh temporary folder per test: text lines,
 * fixed-size records, the streamed record file, and the calls for files and folders. What a call
 * wrote is mostly judged from outside the layer, by raw bytes or by inode, so that an error in
 * reading cannot hide one in writing. The write watcher and the allowed roots outlive the call
 * that sets them, so the tests that set them clear them again.
 */
#include "platform/core/files.h"
#include "platform/core/paths.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/core/error.h"
#include "tests/tempdir.h"

namespace {

TEST(TextFiles, LinesEndAtCrLfOrCrLf) {
  TempDir dir;
  // A lone CR ends "three". After "four" the first CR LF ends that line and the second makes the
  // empty one, and "six" counts although nothing ends it.
  dir.write("a.txt", "one\r\ntwo\nthree\rfour\r\n\r\nsix");
  EXPECT_EQ(plat::ReadLines(dir / "a.txt"),
            (std::vector<std::string>{"one", "two", "three", "four", "", "six"}));
}

TEST(TextFiles, WrittenWithCrLfAndReadBack) {
  TempDir dir;
  // The byte E4 is no valid UTF-8 here, and it must reach the file unchanged: lines are written as
  // bytes, without conversion.
  plat::WriteLines(dir / "b.txt", {"F,100", "", "L\xE4nder"});
  EXPECT_EQ(dir.read("b.txt"), "F,100\r\n\r\nL\xE4nder\r\n");
  EXPECT_EQ(plat::ReadLines(dir / "b.txt").size(), 3u);
}

TEST(TextFiles, AFolderReadsAsNoLines) {
  TempDir dir;
  // The file is there only to make DAT exist as a folder.
  dir.write("DAT/x", "");
  EXPECT_TRUE(plat::ReadLines(dir / "DAT").empty());
}

TEST(TextFiles, MissingFileRaises) {
  TempDir dir;
  plat::TStringList list;
  // The entry is added before the failing load, so the count of 1 shows that a load that raises
  // leaves the list as it was.
  list.Add("kept");
  EXPECT_THROW(list.LoadFromFile(dir / "none.txt"), plat::FileError);
  EXPECT_EQ(list.Count(), 1);
}

TEST(RecordFiles, ShortReadChangesNothing) {
  TempDir dir;
  // Five bytes hold one whole record of four. Record 0 is bytes 0 to 3; record 1 would start at
  // byte 4, where only one byte is left, so that read fails and the buffer keeps "abcd".
  dir.write("r.dat", std::string("\x01\x02\x03\x04\x05", 5));
  char buf[4] = {'a', 'b', 'c', 'd'};
  EXPECT_TRUE(plat::ReadRecord(dir / "r.dat", buf, 4, 0));
  EXPECT_EQ(buf[3], 4);
  char second[4] = {'a', 'b', 'c', 'd'};
  EXPECT_FALSE(plat::ReadRecord(dir / "r.dat", second, 4, 1));
  EXPECT_EQ(std::string(second, 4), "abcd");
  EXPECT_FALSE(plat::ReadWholeRecord(dir / "r.dat", second, 4));  // size differs
  EXPECT_FALSE(plat::ReadRecord(dir / "missing.dat", second, 4));
}

TEST(RecordFiles, SequentialRecordsAndIoResult) {
  TempDir dir;
  plat::TRecordFile f;
  ASSERT_TRUE(f.Rewrite(dir / "cup.dat"));
  EXPECT_TRUE(f.Write("abcd", 4));
  EXPECT_TRUE(f.Write("efgh", 4));
  f.Close();
  EXPECT_EQ(f.IOResult(), 0);
  ASSERT_TRUE(f.Reset(dir / "cup.dat"));
  char b[4];
  EXPECT_TRUE(f.Read(b, 4));
  EXPECT_TRUE(f.Read(b, 4));
  EXPECT_EQ(std::string(b, 4), "efgh");
  // The end is reported straight after the last record, before a read has failed.
  EXPECT_TRUE(f.Eof());
  // A failed call leaves its code behind until IOResult is asked, so a caller must keep the value
  // if it needs it twice.
  EXPECT_FALSE(f.Read(b, 4));
  EXPECT_NE(f.IOResult(), 0);
  EXPECT_EQ(f.IOResult(), 0);  // reading the result clears it
  EXPECT_FALSE(f.Reset(dir / "nothing.dat"));
  EXPECT_NE(f.IOResult(), 0);
}

TEST(RecordFiles, WholeRecordReplacesFileAtOnce) {
  TempDir dir;
  ASSERT_TRUE(plat::WriteWholeRecord(dir / "SAVE.DAT", "12345678", 8));
  ASSERT_TRUE(plat::WriteWholeRecord(dir / "SAVE.DAT", "abcdefgh", 8));
  EXPECT_EQ(dir.read("SAVE.DAT"), "abcdefgh");
  EXPECT_FALSE(plat::FileExists(dir / "SAVE.DAT.tmp"));
  // a folder that does not exist fails and leaves nothing behind
  EXPECT_FALSE(plat::WriteWholeRecord(dir / "no/such/SAVE.DAT", "x", 1));
}

// A file that holds the new content already is not written again; any other
// content (longer, shorter, or the same length) replaces it whole, and so does
// a link of the name, and a durable file is always written.
TEST(RecordFiles, OnlyChangedContentIsWritten) {
  TempDir dir;
  // The inode tells whether a name still holds the same file: a file put in its place has another
  // number, even with equal bytes. lstat looks at the name itself and not at what a link leads to.
  auto inode = [&](const std::string& rel) {
    struct stat st {};
    return ::lstat((dir / rel).c_str(), &st) == 0 ? st.st_ino : 0;
  };
  plat::WriteLines(dir / "MEMO.TXT", {"one", "two"});
  ino_t first = inode("MEMO.TXT");
  // The name in small letters resolves to MEMO.TXT, so the comparison is made with the existing
  // file and its inode stays.
  plat::WriteLines(dir / "memo.txt", {"one", "two"});
  EXPECT_EQ(inode("MEMO.TXT"), first);
  // "twO" has the same length as the old content, so comparing sizes alone would miss the change.
  for (std::vector<std::string> lines : {std::vector<std::string>{"one", "twO"}, {"one"}, {"one", "two", "3"}}) {
    plat::WriteLines(dir / "MEMO.TXT", lines);
    EXPECT_EQ(plat::ReadLines(dir / "MEMO.TXT"), lines);
  }
  ASSERT_TRUE(plat::WriteWholeRecord(dir / "R.DAT", "abc", 3));
  first = inode("R.DAT");
  ASSERT_TRUE(plat::WriteWholeRecord(dir / "R.DAT", "abc", 3, true));
  EXPECT_NE(inode("R.DAT"), first);
  // The link's target holds the very bytes to be written. A comparison that followed the link
  // would find nothing to do and leave the link in place.
  dir.write("target", "abc");
  ASSERT_EQ(::symlink((dir / "target").c_str(), (dir / "L.DAT").c_str()), 0);
  ASSERT_TRUE(plat::WriteWholeRecord(dir / "L.DAT", "abc", 3));
  struct stat st {};
  ASSERT_EQ(::lstat((dir / "L.DAT").c_str(), &st), 0);
  EXPECT_TRUE(S_ISREG(st.st_mode));
}

// The watcher sees each write that reached the file system, by resolved
// path, and no write left out because the file held the bytes already.
TEST(RecordFiles, WatcherSeesWritesThatReachTheFileSystem) {
  // Static, because the watcher is a lambda without captures and can reach only such a variable.
  // It is cleared because it keeps its content when the test runs again in the same process.
  static std::vector<std::string> seen;
  seen.clear();
  TempDir dir;
  dir.write("DAT/x", "");
  plat::WatchWrites([](const std::string& resolved, std::string_view bytes, bool durable) {
    seen.push_back(resolved + "=" + std::string(bytes) + (durable ? " durable" : ""));
  });
  // Of the five writes two are reported: the second finds equal bytes, the one into "none" fails,
  // and the last comes after the watcher is taken away.
  ASSERT_TRUE(plat::WriteWholeRecord(dir.path() + "dat\\R.DAT", "abc", 3));
  ASSERT_TRUE(plat::WriteWholeRecord(dir / "DAT/R.DAT", "abc", 3));
  plat::WriteLines(dir / "DAT/M.TXT", {"one"}, true);
  EXPECT_FALSE(plat::WriteWholeRecord(dir / "none/R.DAT", "abc", 3));
  plat::WatchWrites(nullptr);
  ASSERT_TRUE(plat::WriteWholeRecord(dir / "DAT/R.DAT", "def", 3));
  EXPECT_EQ(seen, (std::vector<std::string>{dir / "DAT/R.DAT=abc", dir / "DAT/M.TXT=one\r\n durable"}));
}

TEST(RecordFiles, APlantedTemporaryLinkIsNotFollowed) {
  TempDir dir, outside;
  outside.write("victim.txt", "keep");
  // The link sits at the name the write uses for its temporary file. Opening that name through the
  // link would overwrite victim.txt.
  ASSERT_EQ(::symlink((outside / "victim.txt").c_str(), (dir / "SAVE.DAT.tmp").c_str()), 0);
  ASSERT_TRUE(plat::WriteWholeRecord(dir / "SAVE.DAT", "12345678", 8, true));
  EXPECT_EQ(dir.read("SAVE.DAT"), "12345678");
  EXPECT_EQ(outside.read("victim.txt"), "keep");
  ASSERT_EQ(::symlink((outside / "victim.txt").c_str(), (dir / "KAVO.INI.tmp").c_str()), 0);
  plat::WriteLines(dir / "KAVO.INI", {"[MORVANDE]"}, true);
  EXPECT_EQ(dir.read("KAVO.INI"), "[MORVANDE]\r\n");
  EXPECT_EQ(outside.read("victim.txt"), "keep");
  // Media folders are read only.
  plat::SetAllowedRoots({dir.path(), outside.path()});
  // The outside folder stays allowed for reading but not for writing, so the write reports failure
  // and the delete does nothing, without raising.
  plat::SetWritableRoots({dir.path()});
  EXPECT_FALSE(plat::WriteWholeRecord(outside / "victim.txt", "x", 1));
  plat::DeleteFileSafe(outside / "victim.txt");
  EXPECT_EQ(outside.read("victim.txt"), "keep");
  plat::SetAllowedRoots({});
}

TEST(FileServices, ExistsDeleteAndFolders) {
  TempDir dir;
  dir.write("DAT/x.dat", "1");
  EXPECT_TRUE(plat::FileExists(dir.path() + "dat\\X.DAT"));
  EXPECT_FALSE(plat::FileExists(""));
  EXPECT_FALSE(plat::FileExists(dir / "DAT"));  // a folder is no file
  plat::DeleteFileSafe(dir.path() + "DAT\\X.DAT");
  EXPECT_FALSE(plat::FileExists(dir / "DAT/x.dat"));
  plat::DeleteFileSafe(dir / "DAT/x.dat");  // missing: ignored
  EXPECT_TRUE(plat::CreateFolder(dir.path() + "DAT\\1997\\"));
  EXPECT_TRUE(plat::FolderExists(dir / "DAT/1997"));
}

// CreateFolder tells whether it made the folder.
TEST(FileServices, CreateFolderTellsWhetherItMadeTheFolder) {
  TempDir dir;
  dir.write("DAT/x.dat", "1");
  struct Case {
    const char* path;
    bool ok, made;
  } cases[] = {
      {"DAT\\1997", true, true},      {"dat\\1997", true, false},  // there now, in any case
      {"DAT\\1998\\", true, true},  {"A\\B\\C", true, true},    // with its parents
      {"DAT", true, false},          {"DAT\\x.dat", false, false},  // a file is no folder
  };
  for (const Case& c : cases) {
    // Starts as the opposite of the wanted value, so a call that never sets it fails the check.
    // The cases run in order: the second finds the folder the first one made.
    bool made = !c.made;
    EXPECT_EQ(plat::CreateFolder(dir.path() + c.path, &made), c.ok) << c.path;
    EXPECT_EQ(made, c.made) << c.path;
  }
}

}  // namespace
