// The options screen against KAVO.INI, the credits screen's tune and the
// question dialog, each reached through the frame's buttons.
#include "fixture.h"

#include "frame/config.h"
#include "frame/frage.h"
#include "frame/info.h"
#include "frame/save.h"
#include "platform/core/ini.h"
#include "platform/core/posted.h"
#include "platform/media/media_backend.h"

namespace {

namespace fs = std::filesystem;

// Checks the options screen, the credits screen and the question dialog as a player meets them: a
// click on a real control, then a look at the game state, at KAVO.INI on disk or at a fake media
// backend's log. SetUp puts the two real forms in place of the fixture's fakes and then shows the
// frame. Tests write the INI first and open the screen afterwards, because the screen takes its
// ticks from the file as it opens. Going to another screen frees the current one, so a form
// pointer is good until OpenOther.
class Options : public FrameTest {
 protected:
  void SetUp() override {
    FrameTest::SetUp();
    // Has to follow FrameTest::SetUp, which registers a fake under every screen number; these two
    // calls replace the fakes for their numbers.
    RegisterScreen(scConfig, "TForm_Config", [](TForm_Haupt&) -> TForm* { return new TForm_Config(nullptr); });
    RegisterScreen(scInfo, "TForm_Info", [](TForm_Haupt&) -> TForm* { return new TForm_Info(nullptr); });
    ShowFrame();
  }
  // A settings file with these [MORVANDE] lines and a team table after them.
  void WriteIni(const std::string& lines) {
    // Replaces the whole file the fixture copied in. Global is not loaded again from it, so a test
    // that depends on a starting state sets those fields itself.
    game.write("KAVO.INI", "[MORVANDE]\r\nduration=90\r\n" + lines + "[TeamInfo]\r\nW1=Dunmarrow,Hal Berrow,50,1\r\n");
  }
  // A key that is not in the section reads as "(none)", which lets a test tell "never written"
  // from a written value.
  std::string Ini(const char* key) const {
    return plat::TIniFile(game / "KAVO.INI").ReadString("MORVANDE", key, "(none)");
  }
  // Returns the form's global pointer, which callers check for null before using it.
  TForm_Config* OpenOptions() {
    uitest::Click(*frame->SB_Config);
    plat::RunPosted();
    return Form_Config;
  }
  // The overview's number still holds a fake screen here, so this is just a way to leave the
  // current one. Without Settle the closed form would still be waiting for its deferred free.
  void OpenOther() {
    uitest::Click(*frame->SB_Main);
    Settle();
  }
};

// Switches are written back in a normal form, the speed word is not: Samples=7 ticks the box and
// becomes 1, while Ablauf=medium gives speed 2 and "Fast" but stays "medium" in the file. A
// missing BMPPath leaves the colour box clear and adds no key.
TEST_F(Options, OpeningTicksWhatTheIniHasOnAndWritesItBack) {
  struct Case {
    const char* what;
    std::string lines;
    bool sound, color, avi, endbild;
    int speed;
    const char* caption;
    // samples, BMPPath, AVI, ShowPic, Ablauf afterwards
    std::vector<std::string> ini;
  } cases[] = {
      {"nothing set", "", true, false, true, true, 1, "Medium", {"1", "(none)", "1", "1", "(none)"}},
      {"all off", "samples=0\r\nBMPPath=LO\r\nAVI=0\r\nShowPic=0\r\nAblauf=Slow\r\n", false, false, false,
       false, 0, "Slow", {"0", "LO", "0", "0", "Slow"}},
      {"small letters", "Samples=7\r\nBMPPath=hi\r\nAblauf=medium\r\n", true, true, true, true, 2, "Fast",
       {"1", "HI", "1", "1", "medium"}},
      {"lo is not LO", "BMPPath=lo\r\nAblauf=Medium\r\n", true, true, true, true, 1, "Medium",
       {"1", "HI", "1", "1", "Medium"}},
      {"another word", "Ablauf=Schnell\r\nAVI=2\r\n", true, false, true, true, 2, "Fast",
       {"1", "(none)", "1", "1", "Schnell"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WriteIni(c.lines);
    TGlobal& g = *Global;
    // Options that read as off leave the game state alone.
    g.SoundOn = g.AviOn = g.ShowPic = 1;
    g.BmpPath = "LO";
    g.BallSpeed = 1;
    TForm_Config* cfg = OpenOptions();
    ASSERT_NE(cfg, nullptr);
    EXPECT_EQ(CurrentScreen, scConfig);
    EXPECT_EQ(cfg->CB_Sound->Checked(), c.sound);
    EXPECT_EQ(cfg->CB_Color->Checked(), c.color);
    EXPECT_EQ(cfg->CB_AVI->Checked(), c.avi);
    EXPECT_EQ(cfg->CB_Endbild->Checked(), c.endbild);
    // Holds in the "all off" case too: the box is clear, yet SoundOn keeps the 1 set before
    // opening.
    EXPECT_EQ(g.SoundOn, 1);
    EXPECT_EQ(g.BmpPath.str(), c.color ? "HI" : "LO");
    EXPECT_EQ(g.BallSpeed, c.speed);
    EXPECT_EQ(cfg->sb->Caption(), c.caption);
    EXPECT_EQ((std::vector<std::string>{Ini("samples"), Ini("BMPPath"), Ini("AVI"), Ini("ShowPic"), Ini("Ablauf")}),
              c.ini);
    // Keys are updated where they stand, whatever their case; the team table stays.
    std::string text = game.read("KAVO.INI");
    // Leaving out the first letter matches both "samples=" and "Samples="; a second hit would mean
    // the key was added again instead of updated.
    size_t key = text.find("amples=");
    EXPECT_EQ(text.find("amples=", key + 1), std::string::npos) << text;
    EXPECT_NE(text.find("[TeamInfo]\r\nW1=Dunmarrow,Hal Berrow,50,1\r\n"), std::string::npos);
    OpenOther();
  }
}

TEST_F(Options, ClicksChangeTheGameAndTheIniAtOnce) {
  WriteIni("samples=1\r\nBMPPath=LO\r\nAVI=1\r\nShowPic=1\r\nAblauf=Medium\r\n");
  TForm_Config* cfg = OpenOptions();
  ASSERT_NE(cfg, nullptr);
  TGlobal& g = *Global;
  struct Box {
    TCheckBox* box;
    const char* key;
    std::function<std::string()> state;
    const char* on;
    const char* off;
  } boxes[] = {
      {cfg->CB_Sound, "samples", [&] { return std::to_string(g.SoundOn); }, "1", "0"},
      {cfg->CB_Color, "BMPPath", [&] { return g.BmpPath.str(); }, "HI", "LO"},
      {cfg->CB_AVI, "AVI", [&] { return std::to_string(g.AviOn); }, "1", "0"},
      {cfg->CB_Endbild, "ShowPic", [&] { return std::to_string(g.ShowPic); }, "1", "0"},
  };
  for (const Box& b : boxes) {
    SCOPED_TRACE(b.key);
    // Two clicks take each box through both values and back to its start. The expected value comes
    // from the box after the click, so colour may start at LO while the others start on.
    for (int i = 0; i < 2; ++i) {
      uitest::Click(*b.box);
      const char* want = b.box->Checked() ? b.on : b.off;
      EXPECT_EQ(b.state(), want);
      EXPECT_EQ(Ini(b.key), want);
    }
  }
  // The ball speed cycles; a speed that is none of the three goes to Slow.
  const std::pair<const char*, int> cycle[] = {{"Fast", 2}, {"Slow", 0}, {"Medium", 1}, {"Fast", 2}};
  for (auto [caption, speed] : cycle) {
    uitest::Click(*cfg->sb);
    EXPECT_EQ(cfg->sb->Caption(), caption);
    EXPECT_EQ(g.BallSpeed, speed);
    EXPECT_EQ(Ini("Ablauf"), caption);
  }
  // 7 tells a reset from plain modulo arithmetic: (7 + 1) % 3 would be 2, "Fast", but the screen
  // must land on 0, "Slow".
  g.BallSpeed = 7;
  uitest::Click(*cfg->sb);
  EXPECT_EQ(cfg->sb->Caption(), "Slow");
  EXPECT_EQ(g.BallSpeed, 0);
  OpenOther();
  EXPECT_EQ(Form_Config, nullptr);
}

TEST_F(Options, AnIniThatCannotBeWrittenIsReportedOnceAndTheScreenStillWorks) {
  WriteIni("samples=1\r\nAblauf=Medium\r\n");
  const std::string before = game.read("KAVO.INI");
  // A folder where the INI's temporary copy should go makes every write fail.
  fs::create_directories(game / "KAVO.INI.tmp/x");
  // Must exist before the screen opens, since the single report comes during opening; the two
  // later clicks fail to write without adding another.
  uitest::TMessageCatcher messages;
  TForm_Config* cfg = OpenOptions();
  ASSERT_NE(cfg, nullptr);
  EXPECT_EQ(CurrentScreen, scConfig);
  EXPECT_EQ(messages.Texts.size(), 1u);
  uitest::Click(*cfg->CB_Sound);
  uitest::Click(*cfg->sb);
  plat::RunPosted();
  EXPECT_EQ(Global->SoundOn, 0);
  EXPECT_EQ(Global->BallSpeed, 2);
  EXPECT_EQ(messages.Texts.size(), 1u);
  EXPECT_EQ(game.read("KAVO.INI"), before);
}

TEST_F(Options, CreditsLoopTheirTuneWhileOpenAndOnlyWithSound) {
  plat::TFakeMediaBackend fake;
  plat::SetMediaBackend(&fake);
  // Declared after the fake, so it is destroyed first and the backend pointer is cleared while the
  // fake still exists.
  struct Restore {
    ~Restore() { plat::SetMediaBackend(nullptr); }
  } restore;
  // Matches at the start of the line, so "play" does not also count "replay" and the two counts
  // can be added.
  auto count = [&](const std::string& what) {
    int n = 0;
    for (const std::string& line : fake.Log)
      if (line.rfind(what, 0) == 0 && line.find("KAVO.MID") != std::string::npos) ++n;
    return n;
  };
  Global->SoundOn = 1;
  uitest::Click(*frame->SB_Info);
  ASSERT_NE(Form_Info, nullptr);
  EXPECT_EQ(CurrentScreen, scInfo);
  EXPECT_EQ(count("play"), 1);
  fake.EndPlay();  // the end of the tune: it starts again
  plat::RunPosted();
  EXPECT_EQ(count("play") + count("replay"), 2);
  EXPECT_EQ(fake.Playing(), 1);
  OpenOther();  // closing the screen stops it for good
  EXPECT_EQ(Form_Info, nullptr);
  EXPECT_EQ(fake.Playing(), 0);
  // Gives a restart that was still queued at closing the chance to show up as a third start.
  plat::RunPosted();
  EXPECT_EQ(count("play") + count("replay"), 2);

  // Without sound the player is never touched; without a device the screen is silent.
  fake.Log.clear();
  Global->SoundOn = 0;
  uitest::Click(*frame->SB_Info);
  EXPECT_NE(Form_Info, nullptr);
  EXPECT_TRUE(fake.Log.empty());
  OpenOther();
  Global->SoundOn = 1;
  fake.NoDevice = true;
  uitest::TMessageCatcher messages;
  uitest::Click(*frame->SB_Info);
  plat::RunPosted();
  EXPECT_NE(Form_Info, nullptr);
  EXPECT_TRUE(messages.Texts.empty());
  EXPECT_EQ(fake.Playing(), 0);
  OpenOther();
}

TEST_F(Options, TheQuestionDialogActsOnlyOnOk) {
  InstallSaveHandlers();
  struct Case {
    const char* what;
    void (*answer)();
    bool yes;
  } cases[] = {
      {"OK", [] { uitest::Click(*Form_Frage->SBOK); }, true},
      {"Cancel", [] { uitest::Click(*Form_Frage->SBCancel); }, false},
      {"Enter", [] { uitest::Key(VK_RETURN); }, true},
      {"Esc", [] { uitest::Key(VK_ESCAPE); }, false},
      {"closed otherwise", [] { Form_Frage->Close(); }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::string question;
    bool onTop = false;
    int width = 0, height = 0;
    // AskQuestion does not return until the dialog is answered, so the checks and the answer are
    // queued beforehand and run while it is open. The answer comes last because it closes the form
    // being read.
    plat::PostToLoop([&] {
      ASSERT_NE(Form_Frage, nullptr);
      question = Form_Frage->PS->Caption();
      onTop = Form_Frage->FormStyle == fsStayOnTop && Form_Frage->Modal() && !Form_Frage->BorderIconClose;
      width = Form_Frage->ClientWidth();
      height = Form_Frage->ClientHeight();
      EXPECT_EQ(Form_Frage->SBOK->Caption(), "OK");
      EXPECT_EQ(Form_Frage->SBCancel->Caption(), "Cancel");
      c.answer();
    });
    EXPECT_EQ(AskQuestion(41), c.yes);
    EXPECT_EQ(question, "Save?");
    EXPECT_TRUE(onTop);
    EXPECT_EQ(width, 290);
    EXPECT_EQ(height, 192);
    // The form pointer is checked after the deferred frees have run, and the next case then starts
    // without a dialog.
    Settle();
    EXPECT_EQ(Form_Frage, nullptr) << "the dialog frees itself";
  }
}

}  // namespace
