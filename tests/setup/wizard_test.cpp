// The installer driven by clicks: complete and user-defined installations
// from the CD folder, the installed game started headless, and the error
// pages of bad discs, bad folders and a cancelled copy.
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sys/wait.h>
#include <thread>

#include "assets/manifest.h"
#include "platform/core/files.h"
#include "platform/core/ini.h"
#include "platform/core/paths.h"
#include "platform/ui/testing.h"
#include "setup/instmain.h"
#include "setup/spawn.h"
#include "setup/szdd.h"
#include "state/global.h"
#include "tempdir.h"

namespace fs = std::filesystem;
using inst::TForm_Install;

namespace {

// The slash at the end matters: the settings file is expected to hold the CD folder in exactly
// this form.
const std::string kCd = std::string(ZAL_CD_DIR) + "/";
const std::string kGame = std::string(ZAL_GAME_DIR) + "/";

// Opening at the end makes tellg() give the size. A file that cannot be opened gives an empty
// string, not an error.
std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary | std::ios::ate);
  std::string bytes(in ? static_cast<size_t>(in.tellg()) : 0, '\0');
  in.seekg(0);
  in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  return bytes;
}

// Relative paths below a folder of every regular file.
std::vector<std::string> filesBelow(const std::string& root) {
  std::vector<std::string> out;
  for (const auto& e : fs::recursive_directory_iterator(root))
    if (e.is_regular_file()) out.push_back(fs::relative(e.path(), root).generic_string());
  // Directory iteration has no fixed order; sorting makes the result repeatable.
  std::sort(out.begin(), out.end());
  return out;
}

// Gives every test a home and a data folder of its own through the environment, then drives the
// form by clicks. A test calls open() after preparing its folders and variables, and TearDown
// frees whatever form is left.
class WizardTest : public ::testing::Test {
 protected:
  TempDir home;
  // The values from before the test. An empty savedData stands for a variable that was not set.
  std::string savedHome, savedData;
  // Owned by the fixture. A test that frees it must set it to nullptr or call open() again, or
  // TearDown would free it twice.
  TForm_Install* form = nullptr;
  uitest::TMessageCatcher messages;

  void SetUp() override {
    uitest::EnsureApplication();
    if (const char* h = std::getenv("HOME")) savedHome = h;
    if (const char* d = std::getenv("XDG_DATA_HOME")) savedData = d;
    // Just the home folder is made here; the data folder is left for the installer to create.
    fs::create_directories(home / "coach");
    setenv("HOME", (home / "coach").c_str(), 1);
    setenv("XDG_DATA_HOME", (home / "data").c_str(), 1);
  }
  void TearDown() override {
    if (form) {
      // The application must let go of the form before it is freed, or it would keep a pointer to
      // a dead main form.
      if (Application.MainForm() == form) Application.SetMainForm(nullptr);
      form->Free();
    }
    // Tests that end the installer leave the application terminated, which would carry over to the
    // next test in this process.
    Application.ResetTerminated();
    setenv("HOME", savedHome.c_str(), 1);
    if (savedData.empty()) unsetenv("XDG_DATA_HOME");
    else setenv("XDG_DATA_HOME", savedData.c_str(), 1);
  }
  void open(const std::string& cd = kCd) {
    form = new TForm_Install(nullptr, cd);
    form->Show();
  }
  void click(TControl* c) { uitest::Click(*c); }
  // The folder the installer proposes below HOME. It holds for the home set in SetUp, not for
  // tests that change HOME.
  std::string target() const { return home / "coach/BELMOSAT/KAVO"; }
  std::string entry() const { return home / "data/applications/belmosat-zalvano.desktop"; }
  // No unfinished copy is left anywhere below the home folder.
  bool partFilesNone() const {
    for (const std::string& f : filesBelow(home.path()))
      if (f.find(".part-") != std::string::npos) return false;
    return true;
  }

  // Every line of a list of the CD.
  static std::vector<std::string> listLines(const std::string& list) {
    std::vector<std::string> out;
    for (const std::string& l : plat::ReadLines(kCd + list))
      if (!l.empty()) out.push_back(l);
    return out;
  }

  // The installed files against the game folder, byte for byte (the
  // program as the CD carries it, without debug information); the settings
  // file line by line apart from the installer's keys.
  void expectInstalledLikeTheGame(const std::vector<std::string>& lists) {
    // The count catches files that are missing from the installation, the loop below catches extra
    // or altered ones. Together they show that the installed set is the listed one.
    size_t expected = 0;
    for (const std::string& list : lists) expected += listLines(list).size();
    std::vector<std::string> installed = filesBelow(target());
    EXPECT_EQ(installed.size(), expected);
    for (const std::string& rel : installed) {
      if (rel == "KAVO.INI") continue;
      ASSERT_TRUE(fs::exists(kGame + rel)) << rel;
      // Compared inside EXPECT_TRUE so that a mismatch names the file and does not print its
      // binary content.
      EXPECT_TRUE(readFile(target() + "/" + rel) == readFile(rel == "KAVO" ? ZAL_CD_PROGRAM : kGame + rel)) << rel;
    }
    // The program must keep its execute permission, or the installed game could not be started.
    EXPECT_TRUE(fs::status(target() + "/KAVO").permissions() == fs::status(kGame + "KAVO").permissions());
    // Written in small letters because the keys of the file are lowered before the search:
    // "CD-BIL=" is looked up as "cd-bil".
    const char* keys[] = {"samples", "avi", "cd-bil", "cd-fil", "cd-kra", "bmppath"};
    auto others = [&](const std::string& path) {
      std::vector<std::string> out;
      for (const std::string& l : plat::ReadLines(path)) {
        // A line without '=' becomes its own key whole, so section lines such as "[MORVANDE]" are
        // kept and compared.
        std::string key = l.substr(0, l.find('='));
        // The cast is needed because tolower is undefined for negative char values.
        for (char& ch : key) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
        if (std::find(std::begin(keys), std::end(keys), key) == std::end(keys)) out.push_back(l);
      }
      return out;
    };
    EXPECT_EQ(others(target() + "/KAVO.INI"), others(kGame + "KAVO.INI"));
  }

  // The installed game as it starts: its settings give folders in which every
  // picture of its set, sound, tune and film is found, the same bytes as the
  // game folder's; and the program itself starts headless and keeps running.
  void expectGameStarts() {
    {
      TGlobal g;
      g.LoadSettings(target() + "/KAVO");
      // The calendar is read from the installed copy, so the list of expected files follows what
      // was really installed.
      auto entries = art::ExpandCalendar(art::ReadManifest(ZAL_MANIFEST_PATH), target() + "/DAT/SPIELE.DAT");
      const std::string set = g.BmpPath.str();
      int checked = 0;
      for (const art::Entry& e : entries)
        for (const std::string& folder : art::FoldersOf(e)) {
          std::string dir;
          // Pictures of the set not named in the settings are passed over. The folders come from
          // the settings, so they may lie on the CD as well as in the target.
          if (folder == "PIC/" + set) dir = g.PicDir + set + "\\";
          else if (folder == "SND") dir = g.SndDir;
          else if (folder == "AVI") dir = g.AviDir;
          else continue;
          std::string path = plat::ResolvePath(dir + art::FileNameOf(e));
          ASSERT_TRUE(fs::exists(path)) << path;
          EXPECT_TRUE(readFile(path) == readFile(kGame + folder + "/" + art::FileNameOf(e))) << path;
          ++checked;
        }
      // Guards against a pass by default: if the folders matched nothing, the loop would compare
      // nothing and report no error.
      EXPECT_GT(checked, 300);
      // The roots are held outside g and would outlive it, so they are emptied for the tests that
      // follow.
      plat::SetAllowedRoots({});
    }
    std::string error;
    pid_t pid = inst::StartProgram(target() + "/KAVO", target(), error);
    ASSERT_GT(pid, 0) << error;
    int status = 0;
    pid_t done = 0;
    // Watches for at most 15 * 50 = 750 ms. With WNOHANG waitpid returns 0 while the program runs,
    // so the loop ends early just when it has exited or the wait fails.
    for (int i = 0; i < 15 && done == 0; ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
      done = waitpid(pid, &status, WNOHANG);
    }
    EXPECT_EQ(done, 0) << "the installed game ended at once, status " << status;
    if (done == 0) {
      // Reached when the child has not been collected yet, so the pid still belongs to it. The
      // second waitpid collects it and leaves no zombie behind.
      kill(pid, SIGTERM);
      waitpid(pid, &status, 0);
    }
  }
};

TEST_F(WizardTest, CompleteInstallationFromTheCd) {
  open();
  EXPECT_EQ(form->Page(), form->P_Main);
  // Kept until the copy is done, when the size it promises is checked against the files on disk.
  const std::string offered = form->RB_Auto->Caption();
  click(form->SB_Start);
  ASSERT_EQ(form->Page(), form->P_InstAuto);
  EXPECT_NE(form->l2->Caption().find(target()), std::string::npos) << form->l2->Caption();
  click(form->SB_Go);
  // The copy runs inside the click, so the page can be checked right after it, without waiting.
  ASSERT_EQ(form->Page(), form->P_Ende) << form->LErrM->Caption();
  EXPECT_FALSE(form->SB_Go->Visible());
  EXPECT_EQ(form->GA->Progress(), form->GA->MaxValue());
  // This click makes the menu entry and finishes the settings file, so both are checked after it.
  click(form->SB_OK);
  ASSERT_EQ(form->Page(), form->P_VFW);
  EXPECT_TRUE(messages.Texts.empty());

  expectInstalledLikeTheGame({"KAVO.DST", "BMPLO.DAT", "BMPHI.DAT", "SND.DAT", "AVI.DAT"});
  // The size offered is the space the installed files take.
  long long used = 0;
  // Rounds each file up to whole blocks of 4096 bytes: 1 byte counts 4096, 4097 bytes count 8192.
  for (const std::string& f : filesBelow(target())) used += (fs::file_size(target() + "/" + f) + 4095) / 4096 * 4096;
  EXPECT_EQ(offered, "Complete Installation (" + inst::MegabyteText(used) + ")");
  // The default "?" tells a missing key from an empty one. The CD keys must be present but empty,
  // as everything was copied; with both picture sets installed, HI is chosen.
  plat::TIniFile ini(target() + "/KAVO.INI");
  EXPECT_EQ(ini.ReadString("MORVANDE", "samples", "?"), "1");
  EXPECT_EQ(ini.ReadString("MORVANDE", "AVI", "?"), "1");
  EXPECT_EQ(ini.ReadString("MORVANDE", "CD-BIL", "?"), "");
  EXPECT_EQ(ini.ReadString("MORVANDE", "CD-FIL", "?"), "");
  EXPECT_EQ(ini.ReadString("MORVANDE", "CD-KRA", "?"), "");
  EXPECT_EQ(ini.ReadString("MORVANDE", "BMPPath", "?"), "HI");
  ASSERT_EQ(form->EntryPath(), entry());
  std::string desktop = readFile(entry());
  // The line breaks on both sides make this match the whole Exec line, and the quotes keep a path
  // with spaces together.
  EXPECT_NE(desktop.find("\nExec=\"" + target() + "/KAVO\"\n"), std::string::npos) << desktop;
  EXPECT_TRUE(partFilesNone());

  click(form->SB_StartVFW);
  EXPECT_TRUE(Application.Terminated());
  expectGameStarts();
}

TEST_F(WizardTest, UserDefinedWithoutGroupKeepsPicturesAndFilmsOnTheCd) {
  open();
  click(form->RB_Benu);
  click(form->SB_Start);
  ASSERT_EQ(form->Page(), form->P_Benu);
  EXPECT_EQ(form->Edit1->Text(), target());
  // Choosing a folder in the list proposes KAVO below it.
  form->DLB1->SetDirectory(home / "coach");
  EXPECT_EQ(form->Edit1->Text(), home / "coach/KAVO");
  // Blanks in front, a double slash, a "." part and a slash at the end must all be cleaned away;
  // the field shows the plain target afterwards.
  form->Edit1->SetText("  " + home / "coach//BELMOSAT/./KAVO/");
  click(form->CB_Gru);
  click(form->CB_Bilder);
  click(form->CB_AVI);
  EXPECT_FALSE(form->CB_LO->Checked());
  EXPECT_FALSE(form->CB_HI->Enabled());
  click(form->SB_Go_Benu);
  // Without a menu entry the P_Ende page is skipped and the copy leads straight to P_VFW.
  ASSERT_EQ(form->Page(), form->P_VFW) << form->LErrM->Caption();
  EXPECT_EQ(form->Edit1->Text(), target());
  // Once the files are copied the folder can no longer be changed.
  EXPECT_FALSE(form->Edit1->Enabled());
  EXPECT_TRUE(form->EntryPath().empty());
  EXPECT_FALSE(fs::exists(entry()));

  expectInstalledLikeTheGame({"KAVO.DST", "SND.DAT"});
  EXPECT_FALSE(fs::exists(target() + "/PIC/LO/DISK.BMP"));
  // The choices reached the settings file without a menu entry.
  plat::TIniFile ini(target() + "/KAVO.INI");
  // Pictures and films were left out, so their keys point to the CD. Sounds were copied and CD-KRA
  // stays empty; the picture set falls back to LO.
  EXPECT_EQ(ini.ReadString("MORVANDE", "CD-BIL", "?"), kCd);
  EXPECT_EQ(ini.ReadString("MORVANDE", "CD-FIL", "?"), kCd);
  EXPECT_EQ(ini.ReadString("MORVANDE", "CD-KRA", "?"), "");
  EXPECT_EQ(ini.ReadString("MORVANDE", "BMPPath", "?"), "LO");
  expectGameStarts();
}

// A home folder named in letters outside Windows-1252: the field and the
// labels show it, the player types such letters too, and the game goes to
// the real folder, the menu entry pointing there.
TEST_F(WizardTest, AHomeFolderOutsideWindows1252KeepsItsName) {
  const std::string cyrillic = home / "\xD0\x94\xD0\xB8\xD0\xBC\xD0\xB0";
  const std::string game = "\xD0\x98\xD0\x93\xD0\xA0\xD0\x90";  // four letters
  fs::create_directories(cyrillic);
  // Set before open(), so the form works from this home folder from the start.
  setenv("HOME", cyrillic.c_str(), 1);
  open();
  click(form->SB_Start);
  EXPECT_NE(form->l2->Caption().find(cyrillic + "/BELMOSAT/KAVO"), std::string::npos) << form->l2->Caption();
  click(form->SB_Zurueck);
  click(form->RB_Benu);
  click(form->SB_Start);
  ASSERT_EQ(form->Page(), form->P_Benu);
  EXPECT_EQ(form->Edit1->Text(), cyrillic + "/BELMOSAT/KAVO");
  // The player puts a name of such letters in place of KAVO.
  form->Edit1->SetFocus();
  uitest::Key(VK_END);
  // Removes the four letters of KAVO and leaves the slash before them.
  for (int i = 0; i < 4; ++i) uitest::Key(VK_BACK);
  // The extra X and the backspace after it show that deleting takes off one letter and leaves the
  // two-byte letters before it whole.
  uitest::TypeUtf8(game + "X");
  uitest::Key(VK_BACK);
  EXPECT_EQ(form->Edit1->Text(), cyrillic + "/BELMOSAT/" + game);
  click(form->SB_Go_Benu);
  ASSERT_EQ(form->Page(), form->P_Ende) << form->LErrM->Caption();
  EXPECT_EQ(form->TargetDir, cyrillic + "/BELMOSAT/" + game);
  EXPECT_EQ(form->Edit1->Text(), form->TargetDir);
  EXPECT_TRUE(fs::exists(cyrillic + "/BELMOSAT/" + game + "/KAVO.INI"));
  if (!form->EntryPath().empty()) {
    std::ifstream in(form->EntryPath());
    std::string desktop((std::istreambuf_iterator<char>(in)), {});
    EXPECT_NE(desktop.find(cyrillic + "/BELMOSAT/" + game + "/KAVO"), std::string::npos) << desktop;
  }
}

// A home folder whose name is no UTF-8 shows "?" for the odd byte and still
// takes the game in its real folder.
TEST_F(WizardTest, AHomeFolderThatIsNoUtf8KeepsItsBytes) {
  // The byte E9 at the end starts a UTF-8 sequence that never continues, so the name is valid for
  // the file system but not as text.
  const std::string latin = home / "caf\xE9";
  fs::create_directories(latin);
  setenv("HOME", latin.c_str(), 1);
  open();
  click(form->RB_Benu);
  click(form->SB_Start);
  EXPECT_EQ(form->Edit1->Text(), home / "caf?/BELMOSAT/KAVO");
  click(form->CB_Gru);
  click(form->SB_Go_Benu);
  ASSERT_EQ(form->Page(), form->P_VFW) << form->LErrM->Caption();
  // The field shows "?", yet the target keeps the real byte. Taking the shown text as a path would
  // have made a second folder named "caf?", which is ruled out below.
  EXPECT_EQ(form->TargetDir, latin + "/BELMOSAT/KAVO");
  EXPECT_TRUE(fs::exists(latin + "/BELMOSAT/KAVO/KAVO.INI"));
  EXPECT_FALSE(fs::exists(home / "caf?"));
  EXPECT_NE(form->LStart->Caption().find(home / "caf?/BELMOSAT/KAVO;"), std::string::npos) << form->LStart->Caption();
}

TEST_F(WizardTest, ALongHomeFolderStillFitsTheLine) {
  // 120 letters are allowed in a folder name but make the whole path too long for the label.
  std::string deep = home / ("coach/" + std::string(120, 'd'));
  fs::create_directories(deep);
  setenv("HOME", deep.c_str(), 1);
  open();
  click(form->SB_Start);
  EXPECT_LE(form->l2->Width(), form->P_InstAuto->Width() - 16);
  EXPECT_GE(form->l2->Left(), 0);
  // The path is shortened at the front, so its end, which names the game folder, stays readable.
  EXPECT_NE(form->l2->Caption().find("...dddd"), std::string::npos);
  EXPECT_NE(form->l2->Caption().find("/BELMOSAT/KAVO"), std::string::npos);
}

TEST_F(WizardTest, PictureBoxesFollowCopyPictures) {
  open();
  click(form->RB_Benu);
  click(form->SB_Start);
  // The first click clears and locks both sets, the second brings both back checked.
  click(form->CB_Bilder);
  EXPECT_FALSE(form->CB_LO->Checked() || form->CB_HI->Checked());
  EXPECT_FALSE(form->CB_LO->Enabled() || form->CB_HI->Enabled());
  click(form->CB_Bilder);
  EXPECT_TRUE(form->CB_LO->Checked() && form->CB_HI->Checked());
  EXPECT_TRUE(form->CB_LO->Enabled() && form->CB_HI->Enabled());
  click(form->CB_LO);
  EXPECT_FALSE(form->CB_LO->Checked());
  // The only colour set left cannot be cleared.
  click(form->CB_HI);
  EXPECT_TRUE(form->CB_HI->Checked());
  click(form->SB_Back_Benu);
  EXPECT_EQ(form->Page(), form->P_Main);
}

TEST_F(WizardTest, UnusableFoldersGiveAMessageAndChangeNothing) {
  TempDir other;
  other.write("FILE", "x");
  // In order: empty, relative, with a ".." part, the root, below a plain file, inside the CD
  // folder and the CD folder itself.
  std::vector<std::string> texts = {"", "relative/KAVO", other / "a/../b", "/", other / "FILE/KAVO",
                                    kCd + "KAVO", std::string(ZAL_CD_DIR)};
  // A place nobody may make folders in, the super-user neither.
  if (fs::exists("/sys/kernel")) texts.push_back("/sys/zalvano-install-test/KAVO");
  open();
  click(form->RB_Benu);
  click(form->SB_Start);
  for (const std::string& text : texts) {
    // Emptied for each text, so the count of one belongs to this attempt and not to an earlier
    // one.
    messages.Texts.clear();
    form->Edit1->SetText(text);
    click(form->SB_Go_Benu);
    EXPECT_EQ(messages.Texts.size(), 1u) << text;
    EXPECT_EQ(form->Page(), form->P_Benu) << text;
    EXPECT_TRUE(form->SB_Go_Benu->Visible() && form->Edit1->Enabled()) << text;
  }
  // The path "a/../b" must be refused as written, not resolved to b and created.
  EXPECT_FALSE(fs::exists(other / "b"));
  EXPECT_FALSE(fs::exists(kCd + "KAVO/KAVO"));
}

// Closing the window during the copy stops it after the file in hand; the
// window stays with the cancel page.
TEST_F(WizardTest, ClosingDuringTheCopyCancelsIt) {
  open();
  int copied = 0;
  form->OnFileCopied = [&] {
    // Close() is called from within the copy loop, as it would be if the player closed the window
    // while files are being written. The equality makes it happen once.
    if (++copied == 5) form->Close();
  };
  click(form->SB_Start);
  click(form->SB_Go);
  ASSERT_EQ(form->Page(), form->P_Error);
  EXPECT_EQ(form->LErrB->Caption(), "Installation cancelled!");
  EXPECT_FALSE(Application.Terminated());
  EXPECT_FALSE(form->Copying());
  // The five finished files stay in the target; cancelling starts no further file and removes
  // none.
  EXPECT_EQ(filesBelow(target()).size(), 5u);
  EXPECT_TRUE(partFilesNone());
  click(form->SB_ErrEnd);
  EXPECT_TRUE(Application.Terminated());
}

// A small disc of our own for the failures.
struct TFakeCd {
  TempDir dir;
  TFakeCd() {
    // Lists the folders to make below the target, parents before their children.
    dir.write("INSTALL.DIR", "DAT\r\nPIC\r\nPIC\\LO\r\nPIC\\HI\r\n");
    // The last argument is the letter that the underscore replaced: KAVO.IN_ with 'I' is installed
    // as KAVO.INI, A.DA_ with 'T' as A.DAT.
    dir.write("GAME/KAVO.IN_", lz::Compress("[MORVANDE]\r\n[TeamInfo]\r\n", 'I'));
    dir.write("GAME/DAT/A.DA_", lz::Compress("a", 'T'));
    // KAVO.SRC and KAVO.DST belong together line by line: the first names the file on the disc,
    // the second its place below the target.
    dir.write("KAVO.SRC", "GAME\\KAVO.IN_\r\nGAME\\DAT\\A.DA_\r\n");
    dir.write("KAVO.DST", "KAVO.IN_\r\nDAT\\A.DA_\r\n");
    dir.write("PIC/LO/X.BMP", "BM");
    dir.write("PIC/HI/X.BMP", "BM");
    dir.write("BMPLO.DAT", "PIC\\LO\\X.BMP\r\n");
    dir.write("BMPHI.DAT", "PIC\\HI\\X.BMP\r\n");
    // Empty lists are valid and stand for sets without files.
    dir.write("SND.DAT", "");
    dir.write("AVI.DAT", "");
  }
  std::string path() const { return dir.path(); }
};

TEST_F(WizardTest, BadDiscsShowTheErrorPage) {
  // Each case spoils a good disc in one way and names a part of the message expected. The last one
  // keeps 17 bytes: the 14-byte header, one flag byte and two of the eight letters.
  const std::pair<std::function<void(TFakeCd&)>, const char*> cases[] = {
      {[](TFakeCd& cd) { cd.dir.write("KAVO.SRC", "GAME\\KAVO.IN_\r\nGAME\\DAT\\GONE.DA_\r\n"); }, "GONE.DA_"},
      {[](TFakeCd& cd) { fs::remove(cd.dir / "KAVO.DST"); }, "KAVO.DST"},
      {[](TFakeCd& cd) { fs::remove(cd.dir / "INSTALL.DIR"); }, "INSTALL.DIR"},
      {[](TFakeCd& cd) { cd.dir.write("KAVO.DST", "KAVO.IN_\r\n"); }, "fewer lines"},
      {[](TFakeCd& cd) { cd.dir.write("KAVO.DST", "KAVO.IN_\r\n..\\..\\A.DA_\r\n"); }, "outside"},
      {[](TFakeCd& cd) { cd.dir.write("GAME/DAT/A.DA_", lz::Compress("abcdefgh").substr(0, 17)); }, "Cannot expand"},
  };
  for (const auto& [spoil, reason] : cases) {
    TFakeCd cd;
    spoil(cd);
    // The cases share one home folder. Files left by the case before would make the target a
    // folder in use and spoil the checks on what was copied.
    fs::remove_all(target());
    open(cd.path());
    click(form->SB_Start);
    click(form->SB_Go);
    ASSERT_EQ(form->Page(), form->P_Error) << reason;
    // A failure reads "aborted", while closing the window reads "cancelled".
    EXPECT_EQ(form->LErrB->Caption(), "Installation aborted!");
    EXPECT_NE(form->LErrM->Caption().find(reason), std::string::npos) << form->LErrM->Caption();
    // No set after the failing one was copied.
    EXPECT_FALSE(fs::exists(target() + "/PIC/LO/X.BMP")) << reason;
    EXPECT_TRUE(partFilesNone());
    Application.SetMainForm(nullptr);
    form->Free();
    // Keeps TearDown from freeing the form again if a later case stops before open().
    form = nullptr;
    Application.ResetTerminated();
  }
}

TEST_F(WizardTest, AFailedSettingsFileShowsTheErrorPageOnce) {
  TFakeCd cd;
  // A folder stands where the settings file would go.
  cd.dir.write("INSTALL.DIR", "DAT\r\nPIC\r\nPIC\\LO\r\nPIC\\HI\r\nKAVO.INI\r\n");
  // The settings file is taken off both lists, so the copy itself does not run into the folder of
  // that name and the failure comes later, after P_Ende.
  cd.dir.write("KAVO.SRC", "GAME\\DAT\\A.DA_\r\n");
  cd.dir.write("KAVO.DST", "DAT\\A.DA_\r\n");
  open(cd.path());
  click(form->SB_Start);
  click(form->SB_Go);
  ASSERT_EQ(form->Page(), form->P_Ende) << form->LErrM->Caption();
  // Taken away after the copy, since the target was derived from HOME. TearDown puts the variables
  // back.
  unsetenv("XDG_DATA_HOME");
  unsetenv("HOME");
  click(form->SB_OK);
  // No home folder: the menu entry fails with a box, the settings file after it.
  ASSERT_EQ(messages.Texts.size(), 1u);
  EXPECT_EQ(messages.Texts[0].rfind("Error!", 0), 0u);
  EXPECT_EQ(form->Page(), form->P_Error);
  EXPECT_NE(form->LErrM->Caption().find("settings file"), std::string::npos);
  // A second click on OK must not run the failed steps again, so no further box appears.
  click(form->SB_OK);
  EXPECT_EQ(messages.Texts.size(), 1u);
}

}  // namespace

namespace {

TEST_F(WizardTest, AFolderWithFilesIsUsedOnlyWhenConfirmed) {
  TFakeCd cd;
  TempDir other;
  other.write("KAVO/NOTES.TXT", "mine");
  open(cd.path());
  std::vector<std::string> asked;
  bool answer = false;
  // The callback holds answer by reference, so setting it to true later changes the reply without
  // a new callback.
  form->Confirm = [&](const std::string& q) {
    asked.push_back(q);
    return answer;
  };
  click(form->RB_Benu);
  click(form->SB_Start);
  form->Edit1->SetText(other / "KAVO");
  click(form->SB_Go_Benu);
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_NE(asked[0].find(other / "KAVO"), std::string::npos);
  EXPECT_EQ(form->Page(), form->P_Benu);
  // Refusing has to leave the folder as it was, without even the sub-folders being made.
  EXPECT_FALSE(fs::exists(other / "KAVO/DAT"));
  answer = true;
  click(form->SB_Go_Benu);
  EXPECT_EQ(form->Page(), form->P_Ende) << form->LErrM->Caption();
  EXPECT_EQ(other.read("KAVO/DAT/A.DAT"), "a");
  // Confirming adds the game beside the files already there and does not clear the folder.
  EXPECT_EQ(other.read("KAVO/NOTES.TXT"), "mine");
  // An empty folder is not asked about.
  fs::create_directories(other / "EMPTY");
  Application.SetMainForm(nullptr);
  form->Free();
  open(cd.path());
  // The callback belongs to the form and must be set again on the new one. It refuses, so reaching
  // P_Ende shows that it was not asked; the count of two comes from the clicks above.
  form->Confirm = [&](const std::string& q) {
    asked.push_back(q);
    return false;
  };
  click(form->RB_Benu);
  click(form->SB_Start);
  form->Edit1->SetText(other / "EMPTY");
  click(form->SB_Go_Benu);
  EXPECT_EQ(asked.size(), 2u);
  EXPECT_EQ(form->Page(), form->P_Ende);
}

}  // namespace

namespace {

// The installer's folder chooser shows sub-folders named outside
// Windows-1252 as they are and one whose name is no UTF-8 with "?"; a double
// click on either goes into the real folder, which the field then names.
TEST_F(WizardTest, TheFolderListShowsAnyNameAndOpensTheRealFolder) {
  const std::string dima = "\xD0\x94\xD0\xB8\xD0\xBC\xD0\xB0";
  fs::create_directories(home / ("coach/" + dima));
  fs::create_directories(home / "coach/caf\xE9");
  open();
  click(form->RB_Benu);
  click(form->SB_Start);
  TListBox* list = form->DLB1->FolderList();
  // The parent entry comes first, so the sub-folders have the indexes 1 and 2 that the cases below
  // use.
  ASSERT_EQ(list->Items.Lines(), (std::vector<std::string>{"..", "caf?", dima}));
  const struct {
    int entry;
    std::string real, shown;
  } cases[] = {{2, home / ("coach/" + dima), home / ("coach/" + dima)},
               {1, home / "coach/caf\xE9", home / "coach/caf?"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.shown);
    TRect r = list->ItemRect(c.entry);
    // Ten pixels in from the left and halfway down the row, so the click falls on this entry.
    uitest::DoubleClick(*list, r.Left + 10, (r.Top + r.Bottom) / 2);
    // Directory() keeps the real bytes for opening, Path() gives the text for showing. They differ
    // just for the name that is no UTF-8.
    EXPECT_EQ(form->DLB1->Directory(), c.real);
    EXPECT_EQ(form->DLB1->Path(), c.shown);
    EXPECT_EQ(form->Edit1->Text(), c.shown + "/KAVO");
    // Goes back up through the ".." entry, so the index of the next case refers to the same list
    // again.
    ASSERT_TRUE(form->DLB1->Open(0));
  }
}

// The message boxes that name a folder show it in its own letters.
TEST_F(WizardTest, MessagesNameAFolderInItsOwnLetters) {
  TFakeCd cd;
  const std::string dima = home / "\xD0\x94\xD0\xB8\xD0\xBC\xD0\xB0";
  fs::create_directories(dima + "/full");
  std::ofstream(dima + "/full/NOTES.TXT") << "mine";
  // A plain file stands where the game folder should go, so making the folder fails.
  std::ofstream(dima + "/KAVO") << "a file";
  open(cd.path());
  std::vector<std::string> asked;
  form->Confirm = [&](const std::string& q) {
    asked.push_back(q);
    return false;
  };
  click(form->RB_Benu);
  click(form->SB_Start);
  form->Edit1->SetText(dima + "/KAVO");
  click(form->SB_Go_Benu);
  ASSERT_EQ(messages.Texts.size(), 1u);
  EXPECT_NE(messages.Texts[0].find("Cannot create the folder " + dima + "/KAVO"), std::string::npos)
      << messages.Texts[0];
  form->Edit1->SetText(dima + "/full");
  click(form->SB_Go_Benu);
  // One question in all, so the attempt on the plain file above failed without asking.
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].rfind("The folder " + dima + "/full already holds files.", 0), 0u) << asked[0];
  EXPECT_EQ(form->Page(), form->P_Benu);
}

}  // namespace
