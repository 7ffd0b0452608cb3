// The installer's file work: names, folders, list lines, the copy and its
// failures, the settings file and the desktop entry.
#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <tuple>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/core/ini.h"
#include "setup/install_files.h"
#include "setup/szdd.h"
#include "tempdir.h"

namespace fs = std::filesystem;
using namespace inst;

namespace {

// Names of files below a folder that look like an unfinished copy.
std::vector<std::string> partFiles(const std::string& dir) {
  std::vector<std::string> out;
  // The iterator does not enter folders that are links, so only the tree itself is searched.
  for (const auto& e : fs::recursive_directory_iterator(dir))
    if (e.path().filename().string().find(".part-") != std::string::npos) out.push_back(e.path());
  return out;
}

TEST(InstallNames, CompressedExtensionsGetTheirRealOnes) {
  // Only the extension of the last path part counts, so the dot in "DAT.DA_/NAME" changes nothing.
  // A known extension comes back in capitals while the rest of the name keeps its case; an unknown
  // one such as ".XY_" leaves the name alone.
  const std::pair<const char*, const char*> cases[] = {
      {"PIC/LO/OFFICE.BM_", "PIC/LO/OFFICE.BMP"}, {"readme.tx_", "readme.TXT"},
      {"A.XY_", "A.XY_"},                         {"A.ABCD_", "A.ABCD_"},
      {"KAVO.IN_", "KAVO.INI"},                   {"SETUP.38_", "SETUP.386"},
      {"DAT.DA_/NAME", "DAT.DA_/NAME"},           {"NOEXT_", "NOEXT_"},
      {"PLAIN.DAT", "PLAIN.DAT"},                 {"", ""},
      // The extension is compared cut to four characters with its dot.
      {"FILE.BM__", "FILE.BMP"},                  {"clip.av_x_", "clip.AVI"},
      {"A.XY__", "A.XY__"},
  };
  for (const auto& [in, out] : cases) EXPECT_EQ(UncompressedName(in), out) << in;
  // The way back is taken only where it would return the same name: ".DAT" becomes ".DA_", but an
  // extension of four letters, one like ".1", or none at all stays.
  EXPECT_EQ(CompressedName("DAT/SPIELE.DAT"), "DAT/SPIELE.DA_");
  EXPECT_EQ(CompressedName("KAVO"), "KAVO");
  EXPECT_EQ(CompressedName("DAT/NOTES.DATA"), "DAT/NOTES.DATA");
  EXPECT_EQ(CompressedName("DAT/TEAMEI.1"), "DAT/TEAMEI.1");
  EXPECT_EQ(CompressedName("lower.dat"), "lower.dat");  // its real name would come back in capitals
}

TEST(InstallNames, TargetFolderIsCheckedAndNormalised) {
  // A "~" means the home folder only when it stands alone or before a slash, so "~coach/x" is
  // refused. Any ".." is refused rather than worked out, and so are relative paths, control
  // characters, "%" and the root itself.
  struct Case {
    const char* text;
    const char* target;  // "" when refused
  } cases[] = {
      {"/opt/games/KAVO", "/opt/games/KAVO"},
      {"  /opt//games/./KAVO/  ", "/opt/games/KAVO"},
      {"~/BELMOSAT/KAVO", "/home/coach/BELMOSAT/KAVO"},
      {"~", "/home/coach"},
      {"/GAMES/K", "/GAMES/K"},
      {"/with blank/and,comma)]", "/with blank/and,comma)]"},
      {"", ""},
      {"   ", ""},
      {"/", ""},
      {"//./", ""},
      {"games/KAVO", ""},
      {"C:\\BELMOSAT\\KAVO", ""},
      {"/opt/../etc", ""},
      {"/opt/new\nline", ""},
      {"~coach/x", ""},
      {"/opt/100%/KAVO", ""},
      {"/opt/%u", ""},
  };
  for (const Case& c : cases) {
    // A fresh error text for each case, so that a refusal has to give its own reason.
    std::string target = "unchanged", error;
    bool ok = NormaliseTarget(c.text, "/home/coach", target, error);
    EXPECT_EQ(ok, *c.target != 0) << c.text;
    if (ok) EXPECT_EQ(target, c.target) << c.text;
    else EXPECT_FALSE(error.empty()) << c.text;
  }
  std::string target, error;
  // The slash counts: 1 + 254 = 255 bytes pass, and one more is refused.
  EXPECT_TRUE(NormaliseTarget("/" + std::string(254, 'a'), "", target, error));
  EXPECT_FALSE(NormaliseTarget("/" + std::string(255, 'a'), "", target, error));
  EXPECT_NE(error.find("too long"), std::string::npos);
  // Without a known home folder "~" cannot be replaced, so the path is refused.
  EXPECT_FALSE(NormaliseTarget("~/x", "", target, error));
  // The desktop's launchers refuse an entry whose folder holds "%".
  EXPECT_FALSE(NormaliseTarget("~/KAVO", "/home/50%", target, error));
  EXPECT_NE(error.find("\"%\""), std::string::npos) << error;
  // The slash at the end of the home folder is not doubled.
  EXPECT_EQ(DefaultTarget("/home/coach/"), "/home/coach/BELMOSAT/KAVO");
}

TEST(InstallNames, ListLinesStayBelowTheirFolder) {
  // Blanks around the line, "." parts and doubled separators are dropped. A path from the root, a
  // drive letter, a ".." or a control character makes the line invalid, and so does a line that
  // names nothing, such as ".".
  const std::pair<const char*, const char*> cases[] = {
      {"PIC\\LO\\OFFICE.BMP", "PIC/LO/OFFICE.BMP"}, {".\\DAT\\\\X.DA_", "DAT/X.DA_"},
      {"  KAVO  ", "KAVO"},                         {"..\\KAVO", ""},
      {"DAT\\..\\..\\x", ""},                       {"\\etc\\passwd", ""},
      {"/etc/passwd", ""},                          {"C:\\WINDOWS\\X.DLL", ""},
      {"", ""},                                     {".", ""},
      {"A\tB", ""},
  };
  for (const auto& [line, path] : cases) {
    std::string out;
    EXPECT_EQ(RelativeLine(line, out), *path != 0) << line;
    // The result is compared only for accepted lines; what a refused line leaves in it is not
    // fixed here.
    if (*path) {
      EXPECT_EQ(out, path);
    }
  }
}

// The folder field shows a path as UTF-8, a byte that is no UTF-8 as "?";
// what comes back from it keeps the path's own bytes where the player left
// it as it was.
TEST(InstallNames, AFolderFieldKeepsThePathsOwnBytes) {
  const std::string dima = "/home/\xD0\x94\xD0\xB8\xD0\xBC\xD0\xB0/KAVO";  // shown as it is
  const std::string latin = "/home/caf\xE9/KAVO";                                 // "caf?" in the field
  // Each byte that is not part of a valid character gives its own "?": the overlong pair C0 AF
  // shows as two, the lone D0 at the end as one. Valid characters pass unchanged.
  const std::pair<std::string, std::string> shownCases[] = {
      {dima, dima},
      {latin, "/home/caf?/KAVO"},
      {"/a/\xD0", "/a/?"},                   // cut short
      {"/a/\xC0\xAF", "/a/??"},              // overlong
      {"/a/\xE2\x82\xAC!", "/a/\xE2\x82\xAC!"},
  };
  for (const auto& [real, shown] : shownCases) EXPECT_EQ(ShownPath(real), shown) << real;
  // Each entry holds the real path, the field's text and the path wanted. A "?" the field showed
  // for byte E9 turns back into that byte even when text before or after it was edited:
  // "/opt/caf?/KAVO" gives "/opt/caf\xE9/KAVO". With no real path the text is taken as typed.
  const std::tuple<std::string, std::string, std::string> cases[] = {
      {dima, dima, dima},
      {dima, dima + "2", dima + "2"},
      {dima, "/home/\xD0\x94\xD0\xB8\xD0\xBC/KAVO", "/home/\xD0\x94\xD0\xB8\xD0\xBC/KAVO"},
      {latin, "/home/caf?/KAVO", latin},
      {latin, "/home/caf?/KAVO2", "/home/caf\xE9/KAVO2"},
      {latin, "/opt/caf?/KAVO", "/opt/caf\xE9/KAVO"},
      {latin, "/home/caf?\xD0\x94/KAVO", "/home/caf\xE9\xD0\x94/KAVO"},
      {latin, "/srv/games", "/srv/games"},
      {"", "/home/\xD0\x94", "/home/\xD0\x94"},
  };
  for (const auto& [real, shown, path] : cases) EXPECT_EQ(EditedPath(real, shown), path) << shown;
}

TEST(InstallNames, DesktopExecArgumentIsQuotedAndEscaped) {
  // Two rules of desktop files apply one after the other. Inside the quotes a "$" gets a
  // backslash, and as a backslash is itself escaped in the file's strings, two appear; a backslash
  // in the path therefore becomes four. "%" is doubled because it would otherwise start a field
  // code.
  const std::pair<const char*, const char*> cases[] = {
      {"/opt/KAVO/KAVO", R"("/opt/KAVO/KAVO")"},
      {"/my games/KAVO", R"("/my games/KAVO")"},
      {"/a\"b/KAVO", R"("/a\\"b/KAVO")"},
      {"/a$HOME`x`/KAVO", R"("/a\\$HOME\\`x\\`/KAVO")"},
      {"/a\\b/KAVO", R"("/a\\\\b/KAVO")"},
      {"/100%/KAVO", R"("/100%%/KAVO")"},
      {"/x)],[CreateGroup(y)]/KAVO", R"("/x)],[CreateGroup(y)]/KAVO")"},
  };
  for (const auto& [path, arg] : cases) EXPECT_EQ(DesktopExecArg(path), arg) << path;
}

// The folder cd plays the CD and target the disk. The install goes into KAVO one level below, so
// that the tests can also see what lands beside it.
class ListCopyTest : public ::testing::Test {
 protected:
  TempDir cd, target;
  TListCopy copy;
  std::string error;
  void SetUp() override {
    copy.SourceDir = cd.path();
    copy.Target = target / "KAVO";
    fs::create_directories(copy.Target);
  }
  // Both list names are taken relative to the CD folder. The error text is shared by the runs of a
  // test, so tests that look at it after several runs clear it first.
  bool run(const std::string& src, const std::string& dst) {
    return copy.Run(cd / src, cd / dst, error);
  }
};

TEST_F(ListCopyTest, CopiesPairsByLineNumberAndExpands) {
  cd.write("GAME/DAT/A.DA_", lz::Compress("alpha data", 'T'));
  cd.write("GAME/B", "plain bytes");
  cd.write("GAME/X.XY_", lz::Compress("kept name"));
  // The empty source line keeps the pairing: line 3 goes to line 3.
  cd.write("L.SRC", "GAME\\DAT\\A.DA_\r\n\r\ngame\\b\nGAME\\X.XY_\r");
  cd.write("L.DST", "DAT\\A.DA_\r\nunused\r\nB\r\nX.XY_\r\n");
  fs::create_directories(copy.Target + "/DAT");
  // Starts at -1, so that a start call that never comes cannot be mistaken for an empty list.
  int lines = -1, steps = 0;
  copy.OnStart = [&](int n) { lines = n; };
  copy.OnStep = [&](const std::string&, const std::string&) { return ++steps > 0; };
  ASSERT_TRUE(run("L.SRC", "L.DST")) << error;
  // The start call counts the empty line too, while a step is reported only for the three lines
  // that name a file.
  EXPECT_EQ(lines, 4);
  EXPECT_EQ(steps, 3);
  EXPECT_EQ(target.read("KAVO/DAT/A.DAT"), "alpha data");
  EXPECT_EQ(target.read("KAVO/B"), "plain bytes");
  // The content was expanded although the extension is not a known one, and the name stays as
  // listed.
  EXPECT_EQ(target.read("KAVO/X.XY_"), "kept name");
  EXPECT_FALSE(fs::exists(target / "KAVO/unused"));
  EXPECT_TRUE(partFiles(target.path()).empty());
  // An empty list copies nothing and succeeds.
  cd.write("EMPTY.DAT", "");
  EXPECT_TRUE(run("EMPTY.DAT", "EMPTY.DAT")) << error;
}

// A plain file is copied byte for byte however large, from the same file
// system as the target (copied by the kernel) or another one (in blocks);
// an older file, a read-only one or a link in a file's place is replaced
// whole, and what the link led to is left alone.
TEST_F(ListCopyTest, PlainFilesAreCopiedWholeAndReplaceWhatWasThere) {
  // The seven odd bytes make the last block a short one.
  std::string big(300 * 1024 + 7, '\0');
  // The bytes vary with their position, so a block that is lost, repeated or out of place shows in
  // the comparison.
  for (size_t i = 0; i < big.size(); ++i) big[i] = static_cast<char>((i * 2654435761u) >> 13);
  TempDir outside;
  outside.write("secret", "not from the cd");
  target.write("KAVO/OLD", "the old file, longer than the new one");
  // An ordinary user cannot open this file for writing. Replacing it works all the same, since
  // that needs rights on the folder and not on the file.
  ASSERT_EQ(::chmod((target / "KAVO/OLD").c_str(), 0444), 0);
  fs::create_symlink(outside / "secret", target / "KAVO/LINK");
  std::vector<std::string> sources = {cd.path()};
  // Another file system, where the kernel may not copy between the two.
  struct TShm {
    // The process number keeps test runs at the same time out of each other's folder.
    std::string Dir = "/dev/shm/zalvano-cd-" + std::to_string(::getpid()) + "/";
    // Cleans up also when an ASSERT leaves the test early; the error code keeps a failed removal
    // from throwing in a destructor.
    ~TShm() {
      std::error_code ec;
      fs::remove_all(Dir, ec);
    }
  } shm;
  std::error_code ec;
  // Where the folder cannot be made, the second source is left out and the test still runs with
  // the first.
  if (fs::create_directories(shm.Dir, ec)) sources.push_back(shm.Dir);
  for (const std::string& source : sources) {
    SCOPED_TRACE(source);
    TempDir into;
    TListCopy c;
    c.SourceDir = source;
    c.Target = into / "KAVO";
    // Each source starts from its own copy of the prepared target. Links are copied as links;
    // otherwise LINK would arrive as a plain file and the case would test nothing.
    fs::copy(target / "KAVO", c.Target, fs::copy_options::recursive | fs::copy_options::copy_symlinks);
    auto put = [&](const std::string& name, const std::string& bytes) {
      // The stream is a temporary, so the file is closed and complete when the statement ends.
      std::ofstream(source + name, std::ios::binary) << bytes;
    };
    put("BIG", big);
    put("OLD", "new");
    put("LINK", "a file now");
    put("L.DAT", "BIG\r\nOLD\r\nLINK\r\n");
    ASSERT_TRUE(c.Run(source + "L.DAT", source + "L.DAT", error)) << error;
    EXPECT_EQ(into.read("KAVO/BIG"), big);
    EXPECT_EQ(into.read("KAVO/OLD"), "new");
    EXPECT_FALSE(fs::is_symlink(into / "KAVO/LINK"));
    EXPECT_EQ(into.read("KAVO/LINK"), "a file now");
    EXPECT_EQ(outside.read("secret"), "not from the cd");
    // The new file has mode 0644 although the old one was 0444: the mode is not taken over from
    // the file replaced.
    EXPECT_EQ(fs::status(into / "KAVO/OLD").permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read | fs::perms::others_read);
    EXPECT_TRUE(partFiles(into.path()).empty());
  }
}

TEST_F(ListCopyTest, BadListsAndFilesStopWithAReason) {
  cd.write("GAME/A", "a");
  // The compressed data is cut after 17 bytes, so it ends before the whole text can be expanded.
  cd.write("BAD.DA_", lz::Compress("nine byte").substr(0, 17));
  cd.write("ONE.SRC", "GAME\\A\r\nGAME\\A\r\n");
  cd.write("ONE.DST", "A\r\n");
  cd.write("UP.SRC", "GAME\\A\r\n");
  cd.write("UP.DST", "..\\..\\escaped\r\n");
  cd.write("ABS.DAT", "/etc/hostname\r\n");
  cd.write("MISSING.DAT", "GAME\\NOTHERE\r\n");
  cd.write("DAMAGED.SRC", "BAD.DA_\r\n");
  std::string longLine;
  // 200000 times two bytes gives a line of about 400 KB, far beyond the length of a path on Linux.
  // It must end in a message and not in an attempt to open it.
  for (int i = 0; i < 200000; ++i) longLine += "A\\";
  cd.write("LONG.DAT", longLine + "B\r\n");
  cd.write("DAMAGED.DST", "BAD.DA_\r\n");
  const std::tuple<const char*, const char*, const char*> cases[] = {
      {"NOLIST.SRC", "NOLIST.DST", "Cannot read the file list"},
      {"ONE.SRC", "ONE.DST", "fewer lines"},
      {"UP.SRC", "UP.DST", "outside its folder"},
      {"ABS.DAT", "ABS.DAT", "outside its folder"},
      {"MISSING.DAT", "MISSING.DAT", "Cannot read"},
      {"DAMAGED.SRC", "DAMAGED.DST", "Cannot expand"},
      {"LONG.DAT", "LONG.DAT", "longer than a path can be"},
  };
  for (const auto& [src, dst, reason] : cases) {
    error.clear();
    EXPECT_FALSE(run(src, dst)) << src;
    EXPECT_NE(error.find(reason), std::string::npos) << src << ": " << error;
  }
  EXPECT_FALSE(fs::exists(target / "escaped"));
  // A file that fails while it is expanded appears neither under its final name nor as a part
  // file.
  EXPECT_FALSE(fs::exists(target / "KAVO/BAD.DAT"));
  EXPECT_TRUE(partFiles(target.path()).empty());
}

// Only the CD's regular files are read: a FIFO, a device or a link in a
// file's place (or in a folder's) is refused with its name, and nothing
// waits on it.
TEST_F(ListCopyTest, OnlyRegularFilesOfTheCdAreRead) {
  cd.write("GAME/A", "a");
  cd.write("GAME/REAL/B", "b");
  TempDir outside;
  outside.write("secret", "not from the cd");
  // Opening a FIFO for reading waits until somebody writes to it. A copy that opened it without
  // precautions would hang the test here.
  ASSERT_EQ(::mkfifo((cd / "GAME/PIPE").c_str(), 0644), 0);
  fs::create_symlink(outside / "secret", cd / "GAME/LINK");
  // This link leads to a regular file of the CD itself and is refused all the same: what counts is
  // that it is a link, not where it leads.
  fs::create_symlink(cd / "GAME/A", cd / "GAME/INSIDE");
  // Here B is a regular file, but the way to it goes through a linked folder.
  fs::create_directory_symlink(cd / "GAME/REAL", cd / "GAME/DIR");
  const std::pair<const char*, const char*> cases[] = {
      {"GAME\\PIPE", "not a regular file"},
      {"GAME\\LINK", "is a link"},
      {"GAME\\INSIDE", "is a link"},
      {"GAME\\DIR\\B", "is a link"},
  };
  cd.write("DEV.DAT", "/dev/null\r\n");
  for (const auto& [line, reason] : cases) {
    cd.write("L.SRC", std::string(line) + "\r\n");
    cd.write("L.DST", "KAVO.INI\r\n");
    error.clear();
    EXPECT_FALSE(run("L.SRC", "L.DST")) << line;
    EXPECT_NE(error.find(reason), std::string::npos) << line << ": " << error;
    std::string name = line;
    // Only the first backslash is turned, and the search below then cuts at the next one.
    // "GAME\PIPE" is looked for whole as "GAME/PIPE", while "GAME\DIR\B" is looked for as
    // "GAME/DIR", the part that is the link.
    name.replace(name.find('\\'), 1, "/");
    EXPECT_NE(error.find(name.substr(0, name.find('\\'))), std::string::npos) << error;
    EXPECT_FALSE(fs::exists(target / "KAVO/KAVO.INI")) << line;
  }
  // A device named by a path of the CD's own is refused too.
  fs::create_symlink("/dev/zero", cd / "GAME/ZERO");
  // The target list is still the one from the loop's last turn. Reading /dev/zero never comes to
  // an end, so the refusal has to come before the copy.
  cd.write("L.SRC", "GAME\\ZERO\r\n");
  EXPECT_FALSE(run("L.SRC", "L.DST"));
  EXPECT_FALSE(fs::exists(target / "KAVO/KAVO.INI"));
}

TEST_F(ListCopyTest, ACancelStopsBeforeTheNextFile) {
  cd.write("GAME/A", "a");
  cd.write("GAME/B", "b");
  cd.write("L.DAT", "GAME\\A\r\nGAME\\B\r\n");
  fs::create_directories(copy.Target + "/GAME");
  int steps = 0;
  // The first call gives 1 < 2 and lets A be copied; the second gives 2 and stops the run before
  // B.
  copy.OnStep = [&](const std::string&, const std::string&) { return ++steps < 2; };
  EXPECT_FALSE(run("L.DAT", "L.DAT"));
  // The run returns false both for a cancel and for an error; this flag tells them apart.
  EXPECT_TRUE(copy.Cancelled);
  EXPECT_TRUE(fs::exists(target / "KAVO/GAME/A"));
  EXPECT_FALSE(fs::exists(target / "KAVO/GAME/B"));
}

// A target that fills up: the file being written never appears under its
// name and nothing of it is left; an older copy of it stays whole.
TEST_F(ListCopyTest, AFullTargetLeavesNoHalfFile) {
  // Expands to 256 KiB, four times the limit set below, so the write fails part of the way
  // through.
  std::string big(256 * 1024, 'z');
  cd.write("GAME/BIG.DA_", lz::Compress(big));
  cd.write("L.SRC", "GAME\\BIG.DA_\r\n");
  cd.write("L.DST", "BIG.DA_\r\n");
  target.write("KAVO/BIG.DAT", "the old whole file");
  struct rlimit old {};
  getrlimit(RLIMIT_FSIZE, &old);
  // Going over the file size limit raises SIGXFSZ, which ends the process by default. Ignored, it
  // lets the write fail with an error the copy can report.
  auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
  struct rlimit small = old;
  // Only the soft limit is lowered, so the old value can be set again without special rights.
  small.rlim_cur = 64 * 1024;
  setrlimit(RLIMIT_FSIZE, &small);
  bool ok = run("L.SRC", "L.DST");
  // Limit and signal are put back before the checks, so that a failed check does not leave them to
  // the tests that follow.
  setrlimit(RLIMIT_FSIZE, &old);
  std::signal(SIGXFSZ, oldHandler);
  EXPECT_FALSE(ok);
  EXPECT_NE(error.find("Cannot write " + copy.Target + "/BIG.DAT"), std::string::npos) << error;
  EXPECT_EQ(target.read("KAVO/BIG.DAT"), "the old whole file");
  EXPECT_TRUE(partFiles(target.path()).empty());
}

// A link inside the target is never written through: a listed folder that
// is a link is refused, and so is a file whose folder is one.
TEST_F(ListCopyTest, NothingIsWrittenThroughALinkInTheTarget) {
  TempDir elsewhere;
  // The link takes the place of a listed folder. It leads to a real folder, so a plain test for
  // "is there a folder" would accept it.
  fs::create_directory_symlink(elsewhere.path(), copy.Target + "/DAT");
  cd.write("INSTALL.DIR", "DAT\r\n");
  EXPECT_FALSE(MakeTargetDirs(copy.Target, cd / "INSTALL.DIR", error));
  EXPECT_NE(error.find(copy.Target + "/DAT: a link"), std::string::npos) << error;
  cd.write("GAME/DAT/A", "a");
  cd.write("L.SRC", "GAME\\DAT\\A\r\n");
  cd.write("L.DST", "DAT\\A\r\n");
  error.clear();
  EXPECT_FALSE(run("L.SRC", "L.DST"));
  EXPECT_NE(error.find("is a link"), std::string::npos) << error;
  // Neither the folder step nor the copy may have left anything behind the link.
  EXPECT_TRUE(fs::is_empty(elsewhere.path()));
}

// Part files and the settings' temporary file an interrupted install left
// go when the next install starts; other files stay.
TEST(InstallFolders, LeftoversOfAnEarlierRunAreRemovedAtTheStart) {
  TempDir dir;
  dir.write("INSTALL.DIR", "DAT\r\n");
  const std::string target = dir / "KAVO";
  // The two part files that go have six characters after ".part-". The file that stays has only
  // one there, so the mark alone does not make a file a leftover.
  dir.write("KAVO/DAT/.SPIELE.DAT.part-Ab12Cd", "half");
  dir.write("KAVO/.KAVO.EXE.part-000000", "half");
  dir.write("KAVO/KAVO.INI.tmp", "half");
  dir.write("KAVO/DAT/.notes.part-1", "mine");
  dir.write("KAVO/DAT/SPIELE.DAT", "whole");
  std::string error;
  // The clearing is part of making the folders and reaches into the listed folder DAT as well, so
  // it happens before any file is copied.
  ASSERT_TRUE(MakeTargetDirs(target, dir / "INSTALL.DIR", error)) << error;
  EXPECT_FALSE(fs::exists(target + "/DAT/.SPIELE.DAT.part-Ab12Cd"));
  EXPECT_FALSE(fs::exists(target + "/.KAVO.EXE.part-000000"));
  EXPECT_FALSE(fs::exists(target + "/KAVO.INI.tmp"));
  EXPECT_TRUE(fs::exists(target + "/DAT/.notes.part-1"));
  EXPECT_EQ(dir.read("KAVO/DAT/SPIELE.DAT"), "whole");
}

TEST(InstallFolders, MakesTheTargetAndTheListedFolders) {
  TempDir dir;
  // The empty line is skipped, and PIC is listed before the folder inside it.
  dir.write("INSTALL.DIR", "DAT\r\n\r\nPIC\r\nPIC\\LO\r\n");
  std::string error;
  // The parents a and b do not exist yet and are made along with the target.
  ASSERT_TRUE(MakeTargetDirs(dir / "a/b/K", dir / "INSTALL.DIR", error)) << error;
  EXPECT_TRUE(fs::is_directory(dir / "a/b/K/PIC/LO"));
  EXPECT_TRUE(fs::is_directory(dir / "a/b/K/DAT"));
  // Again over the folders made: no error.
  EXPECT_TRUE(MakeTargetDirs(dir / "a/b/K", dir / "INSTALL.DIR", error)) << error;

  dir.write("ESCAPE.DIR", "..\\OUT\r\n");
  EXPECT_FALSE(MakeTargetDirs(dir / "T", dir / "ESCAPE.DIR", error));
  EXPECT_FALSE(fs::exists(dir / "OUT"));
  EXPECT_FALSE(MakeTargetDirs(dir / "T", dir / "NONE.DIR", error));
  EXPECT_NE(error.find("folder list"), std::string::npos);
  // A file in the way of the target.
  dir.write("FILE", "x");
  // FILE is a regular file, so no folder can be made below it.
  EXPECT_FALSE(PrepareTarget(dir / "FILE/KAVO", error));
  EXPECT_NE(error.find("Cannot create the folder"), std::string::npos) << error;
}

TEST(InstallFolders, AReadOnlyTargetIsRefused) {
  if (geteuid() == 0) GTEST_SKIP() << "permissions do not bind the super-user";
  TempDir dir;
  fs::create_directories(dir / "RO");
  // The folder can be entered and listed but not written to. Both ways are tried: the folder
  // itself as target, which exists already, and a new one inside it.
  chmod((dir / "RO").c_str(), 0555);
  std::string error;
  EXPECT_FALSE(PrepareTarget(dir / "RO", error));
  EXPECT_FALSE(PrepareTarget(dir / "RO/KAVO", error));
  chmod((dir / "RO").c_str(), 0755);
}

TEST(InstallSettings, WritesTheChoicesAndKeepsTheRest) {
  TempDir dir;
  dir.write("KAVO.INI", "[MORVANDE]\r\nsamples=1\r\nduration=45\r\nBMPPath=HI\r\n\r\n[TeamInfo]\r\nW1=A,B,1,2\r\n");
  TInstallChoices c;
  // Four choices are switched off and the others keep their defaults, which give the "1" for AVI
  // and the empty CD-FIL below.
  c.Pictures = false;
  c.Hi = false;
  c.SoundOn = false;
  c.Sounds = false;
  // The path is passed without its final slash, the form in which a checked target folder comes.
  WriteGameIni(dir.path().substr(0, dir.path().size() - 1), c, "/media/cd/");
  plat::TIniFile ini(dir / "KAVO.INI");
  EXPECT_EQ(ini.ReadString("MORVANDE", "samples", "?"), "0");
  EXPECT_EQ(ini.ReadString("MORVANDE", "AVI", "?"), "1");
  EXPECT_EQ(ini.ReadString("MORVANDE", "CD-BIL", "?"), "/media/cd/");
  EXPECT_EQ(ini.ReadString("MORVANDE", "CD-FIL", "?"), "");
  EXPECT_EQ(ini.ReadString("MORVANDE", "CD-KRA", "?"), "/media/cd/");
  EXPECT_EQ(ini.ReadString("MORVANDE", "BMPPath", "?"), "LO");
  // Keys the installer has no choice for, and the other section, come through unchanged.
  EXPECT_EQ(ini.ReadString("MORVANDE", "duration", "?"), "45");
  EXPECT_EQ(ini.ReadString("TeamInfo", "W1", "?"), "A,B,1,2");
}

TEST(InstallSettings, DesktopEntryGoesBelowTheDataFolder) {
  TempDir dir;
  // Copied into a string, because the pointer from getenv may no longer hold once HOME is set
  // anew.
  std::string saved = std::getenv("HOME") ? std::getenv("HOME") : "";
  setenv("XDG_DATA_HOME", (dir / "data").c_str(), 1);
  std::string entry, error;
  ASSERT_TRUE(CreateProgramGroup("Belmosat", "/opt/my games/KAVO/KAVO", "Zalvano", entry, error)) << error;
  // The file name is made of the group and the title in small letters, joined by a hyphen.
  EXPECT_EQ(entry, dir / "data/applications/belmosat-zalvano.desktop");
  std::string text = dir.read("data/applications/belmosat-zalvano.desktop");
  EXPECT_NE(text.find("\nExec=\"/opt/my games/KAVO/KAVO\"\n"), std::string::npos) << text;
  // The working folder is the program's path without its last part. It stands without quotes
  // despite the blank, as quoting belongs to the Exec line alone.
  EXPECT_NE(text.find("\nPath=/opt/my games/KAVO\n"), std::string::npos) << text;
  EXPECT_NE(text.find("\nName=Zalvano\n"), std::string::npos) << text;
  EXPECT_NE(text.find("\nComment=Football club management game by Belmosat\n"), std::string::npos) << text;
  // Without XDG_DATA_HOME: below the home folder.
  unsetenv("XDG_DATA_HOME");
  setenv("HOME", dir.path().c_str(), 1);
  ASSERT_TRUE(CreateProgramGroup("Belmosat", "/opt/K/KAVO", "Zalvano", entry, error)) << error;
  EXPECT_TRUE(fs::exists(dir / ".local/share/applications/belmosat-zalvano.desktop"));
  // A line break in the path would end the Exec line and let the rest be read as further lines of
  // the entry, so the call fails.
  EXPECT_FALSE(CreateProgramGroup("Belmosat", "/opt/K\n[Desktop Entry]/KAVO", "Zalvano", entry, error));
  setenv("HOME", saved.c_str(), 1);
}

// The installer's size figure: each listed file in whole 4 KiB blocks, a
// compressed one by its expanded length; whole megabytes rounded up.
TEST(InstallSize, ListsAddUpTheSpaceTheirFilesTake) {
  TempDir dir;
  dir.write("PLAIN.BMP", std::string(5000, 'x'));
  dir.write("PACKED.DA_", lz::Compress(std::string(10000, 'y')));
  dir.write("SET.DAT", "PLAIN.BMP\r\n\r\nPACKED.DA_\r\nGONE.BMP\r\n");
  // 5000 bytes take two blocks, 8192. The packed file counts with its expanded 10000 bytes, which
  // take three, 12288. The empty line and the file that is not there add nothing.
  EXPECT_EQ(ListInstallBytes(dir.path() + "/", "SET.DAT"), 8192 + 12288);
  // A list that cannot be read gives -1, which keeps it apart from a list whose files take no
  // space.
  EXPECT_EQ(ListInstallBytes(dir.path() + "/", "NONE.DAT"), -1);
  // Nothing at all still shows as 1MB, and a single byte over a full megabyte already shows as the
  // next one.
  EXPECT_EQ(MegabyteText(0), "1MB");
  EXPECT_EQ(MegabyteText(1 << 20), "1MB");
  EXPECT_EQ(MegabyteText((1 << 20) + 1), "2MB");
  EXPECT_EQ(MegabyteText(59LL << 20), "59MB");
}

}  // namespace
