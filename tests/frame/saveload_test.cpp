// Saving through the frame's save button and the question dialog, and
// loading through ReadSaveFile and StartSeason(2), as the new-game screen's
// LOAD does.
#include "fixture.h"

#include <algorithm>
#include <cstring>

#include "frame/frage.h"
#include "frame/save.h"
#include "platform/core/files.h"
#include "platform/core/ini.h"
#include "platform/core/posted.h"

namespace {

namespace fs = std::filesystem;

const char* const kSaveFiles[] = {"DAT/SAVE.DAT", "DAT/1996/BILANZ_E.SAV", "DAT/1996/BILANZ_A.SAV",
                                  "DAT/1996/EVENTS.SAV"};

class SaveLoad : public FrameTest {
 protected:
  // A season under way: started, three days on, money and lists of its own.
  void SetUp() override {
    FrameTest::SetUp();
    InstallSaveHandlers();
    ShowFrame();
    TGlobal& g = *Global;
    StartNewGame(3);
    ASSERT_EQ(g.Division, 1);
    g.MatchDayIndex = 3;
    g.LoadNextFixture();
    g.Cash = 1234567;
    Bilanzen->Earnings.Lines = {"Fan Shop,1200", "VIP LOUNGE,300"};
    Bilanzen->Costs.Lines = {"Team Expenses,900"};
    game.write("DAT/1996/EVENTS.DAT", "A letter from the board\r\nThe fans are happy\r\n");
  }

  // Presses the save button; the question dialog, when it comes, is answered.
  void PressSave(bool ok) {
    plat::PostToLoop([ok] {
      if (!Form_Frage) return;
      uitest::Click(ok ? *Form_Frage->SBOK : *Form_Frage->SBCancel);
    });
    uitest::Click(*frame->SB_Save);
    plat::RunPosted();  // a post the refused button left unused
    Settle();
  }
  bool Exists(const std::string& rel) const { return fs::exists(game / rel); }
  std::vector<std::string> Contents() const {
    std::vector<std::string> v;
    for (const char* f : kSaveFiles) v.push_back(Exists(f) ? game.read(f) : "(none)");
    return v;
  }
  // Files the save left behind besides its own.
  std::vector<std::string> Leftovers() const {
    std::vector<std::string> v;
    for (const auto& e : fs::recursive_directory_iterator(game.path()))
      if (e.path().extension() == ".new" || e.path().extension() == ".tmp") v.push_back(e.path());
    return v;
  }
  int Memo(const std::string& line) const {
    std::vector<std::string> memo = plat::ReadLines(game / "DAT/1996/EVENTS.DAT");
    return static_cast<int>(std::count(memo.begin(), memo.end(), line));
  }
  // LOAD as the new-game screen does it.
  bool Load() {
    if (!Global->ReadSaveFile(Global->DatPath("SAVE.DAT"))) return false;
    frame->StartSeason(2);
    Settle();
    return true;
  }
};

TEST_F(SaveLoad, RefusedSavesAskNothingAndWriteNothing) {
  struct Case {
    const char* what;
    int matchDay;
    int points;
    bool answer;
    std::vector<int> asked;
  } cases[] = {
      {"match day 38", 38, 0, true, {}},
      {"match day 38 and 20 points", 38, 25, true, {}},
      {"20 points", 10, 20, true, {}},
      {"cancel", 10, 19, false, {41}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FrameHandlers().Ask = [this](int text) {
      asked.push_back(text);
      return answer;
    };
    asked.clear();
    answer = c.answer;
    Global->MatchDay = c.matchDay;
    Global->DismissalPoints = c.points;
    frame->SB_Schreibtisch->SetDown(true);
    frame->SB_SaveClick(frame->SB_Schreibtisch);  // the desk's save picture passes its sender
    EXPECT_EQ(asked, c.asked);
    for (const char* f : kSaveFiles) EXPECT_FALSE(Exists(f)) << f;
    // Only the points refusal puts a 3D button sender back up.
    EXPECT_EQ(frame->SB_Schreibtisch->Down(), c.matchDay == 38 || c.points < 20);
  }
}

TEST_F(SaveLoad, OkWritesTheFourFilesAndLoadBringsTheGameBack) {
  TGlobal& g = *Global;
  PressSave(true);
  ASSERT_EQ(Form_Frage, nullptr) << "the dialog frees itself";
  EXPECT_EQ(game.read("DAT/SAVE.DAT"), g.SavedBytes());
  EXPECT_EQ(game.read("DAT/1996/BILANZ_E.SAV"), "Fan Shop,1200\r\nVIP LOUNGE,300\r\n");
  EXPECT_EQ(game.read("DAT/1996/BILANZ_A.SAV"), "Team Expenses,900\r\n");
  EXPECT_EQ(game.read("DAT/1996/EVENTS.SAV"), "A letter from the board\r\nThe fans are happy\r\n");
  EXPECT_TRUE(Leftovers().empty());

  // The game goes on, the settings change; then the save is loaded.
  g.Cash = 5;
  g.MatchDayIndex = 5;
  g.LoadNextFixture();
  Bilanzen->Earnings.Lines = {"Later,1"};
  Bilanzen->Costs.Clear();
  game.write("DAT/1996/EVENTS.DAT", "Something later\r\n");
  {
    plat::TIniFile ini(g.RootDir + g.IniName);
    ini.WriteInteger("MORVANDE", "samples", 0);
    ini.WriteString("MORVANDE", "Ablauf", "Slow");
    ini.WriteString("MORVANDE", "BMPPath", "HI");
  }
  frame->SB_Neustart->SetEnabled(true);
  ASSERT_TRUE(Load());

  EXPECT_EQ(g.Cash, 1234567);
  EXPECT_EQ(g.MatchDayIndex, 3);
  EXPECT_EQ(g.MatchDay, 3);
  EXPECT_EQ(g.YearDir, "1996\\");
  EXPECT_FALSE(frame->SB_Neustart->Enabled());
  EXPECT_EQ(Bilanzen->Earnings.Lines, (std::vector<std::string>{"Fan Shop,1200", "VIP LOUNGE,300"}));
  EXPECT_EQ(Bilanzen->Costs.Lines, std::vector<std::string>{"Team Expenses,900"});
  // The memo as saved, then the after-load event's message.
  std::vector<std::string> memo = plat::ReadLines(game / "DAT/1996/EVENTS.DAT");
  ASSERT_GE(memo.size(), 3u);
  EXPECT_EQ(memo[0], "A letter from the board");
  EXPECT_EQ(memo[1], "The fans are happy");
  EXPECT_EQ(Memo("Something later"), 0);
  EXPECT_EQ(Memo("Welcome back."), 1);
  EXPECT_EQ(CurrentScreen, scSchreibtisch);
  // The settings come from the INI, not from the saved record.
  EXPECT_EQ(g.SoundOn, 0);
  EXPECT_EQ(g.BallSpeed, 0);
  EXPECT_EQ(g.BmpPath.str(), "HI");
  EXPECT_EQ(g.LoadedMatchDay, 3);
  EXPECT_NE(frame->Caption().find("Cash: 1,234,567"), std::string::npos);
}

TEST_F(SaveLoad, SavingTwiceKeepsTheSecondAndAMissingMemoSavesAnEmptyOne) {
  PressSave(true);
  Global->Cash = 777;
  Bilanzen->Earnings.Lines = {"Fan Shop,5"};
  game.write("DAT/1996/EVENTS.DAT", "Other memo\r\n");
  PressSave(true);
  fs::remove(game / "DAT/1996/EVENTS.DAT");
  PressSave(true);
  EXPECT_EQ(game.read("DAT/SAVE.DAT"), Global->SavedBytes());
  EXPECT_EQ(game.read("DAT/1996/BILANZ_E.SAV"), "Fan Shop,5\r\n");
  EXPECT_EQ(game.read("DAT/1996/EVENTS.SAV"), "");

  Global->Cash = 1;
  ASSERT_TRUE(Load());
  EXPECT_EQ(Global->Cash, 777);
  EXPECT_EQ(Memo("Other memo"), 0);
  EXPECT_EQ(Memo("Welcome back."), 1);
}

TEST_F(SaveLoad, AFailedSaveIsReportedAndKeepsTheLastSave) {
  PressSave(true);
  const std::vector<std::string> good = Contents();
  // A folder where a file's temporary copy should go makes that write fail.
  for (const char* blocked : {"DAT/SAVE.DAT.new.tmp", "DAT/1996/BILANZ_A.SAV.new.tmp",
                              "DAT/1996/EVENTS.SAV.new.tmp"}) {
    SCOPED_TRACE(blocked);
    fs::create_directories(game / (std::string(blocked) + "/x"));
    Global->Cash = 99;
    Bilanzen->Earnings.Lines = {"Other,1"};
    game.write("DAT/1996/EVENTS.DAT", "Other memo\r\n");
    uitest::TMessageCatcher messages;
    PressSave(true);
    ASSERT_EQ(messages.Texts.size(), 1u);
    EXPECT_NE(messages.Texts[0].find("could not be saved"), std::string::npos);
    // Why, in the system's words, and the file with the folder's own slashes.
    const std::string staged = std::string(blocked).substr(0, std::string(blocked).size() - 4);
    EXPECT_NE(messages.Texts[0].find(staged + ": " + std::strerror(EISDIR)), std::string::npos) << messages.Texts[0];
    EXPECT_EQ(messages.Texts[0].find('\\'), std::string::npos) << messages.Texts[0];
    EXPECT_EQ(Contents(), good);
    fs::remove_all(game / blocked);
    EXPECT_TRUE(Leftovers().empty());
  }
  // The last good save still loads whole.
  ASSERT_TRUE(Load());
  EXPECT_EQ(Global->Cash, 1234567);
  EXPECT_EQ(Bilanzen->Earnings.Lines, (std::vector<std::string>{"Fan Shop,1200", "VIP LOUNGE,300"}));
}

TEST_F(SaveLoad, ADamagedOrShortSaveLoadsNothing) {
  PressSave(true);
  std::string bytes = game.read("DAT/SAVE.DAT");
  Global->Cash = 42;
  CurrentScreen = scAuswahl;
  for (const std::string& image : {bytes.substr(0, 7929), std::string(bytes).replace(1896, 1, "\x7f")}) {
    game.write("DAT/SAVE.DAT", image);
    EXPECT_FALSE(Load());
    EXPECT_EQ(Global->Cash, 42);
    EXPECT_EQ(CurrentScreen, scAuswahl);
  }
  fs::remove(game / "DAT/SAVE.DAT");
  EXPECT_FALSE(Load());
}

}  // namespace
