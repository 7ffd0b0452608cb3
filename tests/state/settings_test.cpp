/*
 * Writes settings files into a temporary folder, loads them with LoadSettings and checks the
 * resulting fields of the global state, or the error when the file or its team table is unusable.
 * Most cases put a few keys in front of a generated team table, because a load without all 56
 * entries throws. The allowed folders live outside the fixture and are cleared after each test.
 * CommaField and the team lookups are checked on their own.
 */
#include <gtest/gtest.h>

#include "platform/core/error.h"
#include "platform/core/paths.h"
#include "state/global.h"
#include "tests/tempdir.h"

namespace {

TEST(CommaField, FollowsItsFieldRule) {
  struct Case {
    const char* text;
    int n;
    const char* sep;
    const char* want;
  } cases[] = {
      {"a,b,c", 1, ",", "a"},   {"a,b,c", 2, ",", "b"},  {"a,b,c", 3, ",", "c"},
      {"a,b,c", 5, ",", "c"},   // past the last field: the last one
      {"abc", 1, ",", "abc"},   {"abc", 3, ",", "abc"},  {"a,b,c", 0, ",", "a"},
      {"a,b,c", -2, ",", "a"},  {"a,,c", 2, ",", ""},    {"a,,c", 3, ",", "c"},
      {"", 1, ",", ""},         {"9,12,LEAGUE", 2, ",", "12"},
      {"2 : 1", 1, " : ", "2"}, {"2 : 1", 2, " : ", "1"},
      {"2 : 1", 3, " : ", ""},  // a longer separator drops characters past the end
      {"10 : 12", 2, " : ", "12"}, {"  :  ", 1, " : ", " "},
  };
  // In "2 : 1" field 3 lies past the end: the remaining "1" is read from its third character, the
  // separator's length, and comes out empty. A one-character separator loses nothing that way, so
  // "a,b,c" gives "c" for field 5.
  for (const Case& c : cases)
    EXPECT_EQ(CommaField(c.text, c.n, c.sep), c.want) << c.text << " field " << c.n;
}

// Builds one entry per team as name, coach, strength and crest, so entry 7 is "W7=Club 7,Coach
// 7,57,7". It brings its own section header and can therefore follow other keys. A count below 56
// makes an incomplete table.
std::string teamTable(int count = 56) {
  std::string t = "[TeamInfo]\n";
  for (int i = 1; i <= count; ++i)
    t += "W" + std::to_string(i) + "=Club " + std::to_string(i) + ",Coach " + std::to_string(i) +
         "," + std::to_string(50 + i) + "," + std::to_string(i) + "\n";
  return t;
}

class SettingsTest : public ::testing::Test {
 protected:
  void TearDown() override { plat::SetAllowedRoots({}); }
  // Replaces the file and loads into the same g, so repeated calls also show that a later value
  // overrides an earlier one. The path is passed without its extension.
  void load(const std::string& ini) {
    dir.write("KAVO.INI", ini);
    g.LoadSettings(dir / "KAVO");
  }
  TempDir dir;
  TGlobal g;
};

TEST_F(SettingsTest, OnlyTheTeamTableGivesTheDefaults) {
  load(teamTable());
  EXPECT_EQ(g.RootDir, dir.path());
  EXPECT_EQ(g.ExeName, "KAVO");
  EXPECT_EQ(g.IniName, "KAVO.INI");
  EXPECT_EQ(g.PicDir, dir.path() + "PIC\\");
  EXPECT_EQ(g.SndDir, dir.path() + "SND\\");
  EXPECT_EQ(g.AviDir, dir.path() + "AVI\\");
  EXPECT_EQ(g.DatDir, "DAT\\");
  EXPECT_EQ(g.AdvDir, "ADV\\");
  EXPECT_EQ(g.BmpPath.str(), "LO");
  // This is the value for an absent key. A key that is present but not recognised gives 2, as the
  // speed table below shows.
  EXPECT_EQ(g.BallSpeed, 1);
  EXPECT_EQ(g.MatchDuration, 90);
  EXPECT_EQ(g.MaxManager, 6);
  EXPECT_EQ(g.MaxTeams, 3);
  EXPECT_EQ(g.MaxEvents, 20);
  EXPECT_EQ(g.InitEvent, 0);
  EXPECT_EQ(g.SoundOn, 1);
  EXPECT_EQ(g.AviOn, 1);
  EXPECT_EQ(g.ShowPic, 1);
  EXPECT_EQ(g.PlayStyle, 1);
  EXPECT_EQ(g.Teams[7].Name.str(), "Club 7");
  EXPECT_EQ(g.Teams[7].Strength, 57);
  EXPECT_EQ(g.Teams[56].CrestNumber, 56);
}

TEST_F(SettingsTest, ReadsTheGameKeys) {
  load("[morvande]\nSamples=0\nAVI=5\nShowPic=0\nduration=45\nmaxEvents=300\nInitEvent=16\n"
       "BMPPath=hi\nAblauf=Slow\n" + teamTable());
  EXPECT_EQ(g.SoundOn, 0);
  // The file says 5: a nonzero value is stored as 1.
  EXPECT_EQ(g.AviOn, 1);
  EXPECT_EQ(g.ShowPic, 0);
  EXPECT_EQ(g.MatchDuration, 45);
  // Only the low 8 bits are kept, so 300 becomes 44.
  EXPECT_EQ(g.MaxEvents, 300 & 0xFF);
  EXPECT_EQ(g.InitEvent, 16);
  EXPECT_EQ(g.BmpPath.str(), "HI");
  EXPECT_EQ(g.BallSpeed, 0);
}

TEST_F(SettingsTest, SpeedAndPictureSetTables) {
  struct Case {
    const char* ablauf;
    int speed;
  } speeds[] = {{"Slow", 0}, {"Medium", 1}, {"Fast", 2}, {"medium", 2}, {"", 2}};
  // The words are compared with their exact case: "medium" is not "Medium" and falls to 2, as does
  // an empty value.
  for (const Case& c : speeds) {
    load(std::string("[MORVANDE]\nAblauf=") + c.ablauf + "\n" + teamTable());
    EXPECT_EQ(g.BallSpeed, c.speed) << c.ablauf;
  }
  struct Set {
    const char* value;
    const char* want;
  } sets[] = {{"HI", "HI"}, {"LO", "LO"}, {"Hi", "HI"}, {"HIGH", "HI"}, {"..", "LO"}, {"X", "LO"}};
  // Case is ignored and "HIGH" still counts as HI. Everything else, "..": included, becomes LO, so
  // the text from the file does not end up in a picture path.
  for (const Set& s : sets) {
    load(std::string("[MORVANDE]\nBMPPath=") + s.value + "\n" + teamTable());
    EXPECT_EQ(g.BmpPath.str(), s.want) << s.value;
  }
}

TEST_F(SettingsTest, DriveValuesNameMediaFolders) {
  TempDir cd;
  // Three forms of value: an existing folder, a bare drive letter and a drive root. Only the first
  // moves its media folder; the other two leave the default below the program folder.
  load("[MORVANDE]\nCD-BIL=" + cd.path() + "\nCD-KRA=E\nCD-FIL=E:\\\n" + teamTable());
  EXPECT_EQ(g.PicDir, cd.path() + "PIC\\");
  EXPECT_EQ(g.SndDir, dir.path() + "SND\\");  // a drive letter means nothing here
  EXPECT_EQ(g.AviDir, dir.path() + "AVI\\");
  cd.write("PIC/LO/SIEG.BMP", "x");
  EXPECT_TRUE(FileExists(g.PicDir + "LO\\SIEG.BMP"));  // the CD folder is allowed
  EXPECT_THROW(plat::ResolvePath("/etc/passwd"), plat::PathError);
  EXPECT_THROW(plat::ResolvePathForWrite(g.PicDir + "LO\\SIEG.BMP"), plat::PathError);  // read only

  // A relative folder is taken from the program folder, whatever the working folder.
  load("[MORVANDE]\nCD-BIL=CD\\\n" + teamTable());
  // The folder is accepted although no CD folder was created in the program folder.
  EXPECT_EQ(g.PicDir, dir.path() + "CD\\PIC\\");
}

// Without a settings file (an install that stopped early) the start stops with
// a message that names the missing file and where it belongs.
TEST_F(SettingsTest, AMissingSettingsFileIsNamed) {
  std::remove((dir / "KAVO.INI").c_str());
  TGlobal fresh;
  try {
    fresh.LoadSettings(dir / "KAVO");
    // Reached only if the load did not throw, which would otherwise let the test pass unnoticed.
    ADD_FAILURE() << "started without KAVO.INI";
  } catch (const plat::FileError& e) {
    const std::string what = e.what();
    EXPECT_NE(what.find("settings file"), std::string::npos) << what;
    EXPECT_NE(what.find(dir / "KAVO.INI"), std::string::npos) << what;
    EXPECT_NE(what.find("missing"), std::string::npos) << what;
  }
}

TEST_F(SettingsTest, TeamTableFaultsStopTheStart) {
  std::string broken = teamTable();
  // The 20 characters replaced are exactly the entry up to and including its strength, so the
  // crest behind it stays intact.
  broken.replace(broken.find("W5=Club 5,Coach 5,55"), 20, "W5=Club 5,Coach 5,xx");
  const std::string cases[] = {
      "[MORVANDE]\nduration=90\n",           // no team table
      teamTable(55),                         // W56 missing
      broken,                                // strength not a number
      "[TeamInfo]\nW1=Only,A name\n",        // too few fields
  };
  for (const std::string& ini : cases) {
    // A new state for each case, so no teams from an earlier load can fill the gaps.
    TGlobal fresh;
    dir.write("KAVO.INI", ini);
    EXPECT_THROW(fresh.LoadSettings(dir / "KAVO"), plat::ConvertError) << ini;
  }
  // The loop has already required the throw. This second load is there to read the message, which
  // must name both the entry and the file.
  try {
    TGlobal fresh;
    dir.write("KAVO.INI", broken);
    fresh.LoadSettings(dir / "KAVO");
  } catch (const plat::ConvertError& e) {
    EXPECT_NE(std::string(e.what()).find("W5"), std::string::npos) << e.what();
    EXPECT_NE(std::string(e.what()).find("KAVO.INI"), std::string::npos) << e.what();
  }
}

TEST_F(SettingsTest, TeamEntriesAreCutAndNumbered) {
  std::string t = teamTable();
  t.replace(t.find("W3=Club 3,"), 10, "W3=A Name Of Twenty Chars,");
  t.replace(t.find("W4=Club 4,Coach 4,54,4"), 22, "W4=Club 4,Coach 4,54,260");
  load(t);
  EXPECT_EQ(g.Teams[3].Name.str(), "A Name Of Twent");
  // The number comes from the key W3, as the entry itself holds none.
  EXPECT_EQ(g.Teams[3].TeamNumber, 3);
  EXPECT_EQ(g.Teams[4].CrestNumber, 4);  // low 8 bits of 260
}

TEST_F(SettingsTest, Lookups) {
  load(teamTable());
  std::string name = "kept";
  g.TeamNameByNumber(99, name);
  // An unknown number leaves the caller's string as it was, so the caller must preset it if it
  // needs a fallback.
  EXPECT_EQ(name, "kept");
  g.TeamNameByNumber(12, name);
  EXPECT_EQ(name, "Club 12");
  g.Teams[12].TeamNumber = 40;  // renumbered at a season end
  // Record 40 still carries the number 40 from loading, so two records match now and the lower
  // one, 12, wins.
  g.TeamNameByNumber(40, g.OpponentName);
  EXPECT_EQ(g.OpponentName.str(), "Club 12");
  EXPECT_EQ(g.CrestNumberByName("Club 9"), 9);
  // 0 stands for no such team.
  EXPECT_EQ(g.CrestNumberByName("Nobody"), 0);
  EXPECT_EQ(g.TeamInfoLookup("Club 9", 15), "Coach 9");
  // The second argument limits the length of the result: 3 cuts "Coach 9" to "Coa".
  EXPECT_EQ(g.TeamInfoLookup("Club 9", 3), "Coa");
  EXPECT_EQ(g.TeamInfoLookup("Nobody", 15), "");  // never another team's coach
}

}  // namespace
