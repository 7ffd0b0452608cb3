/*
 * Checks the lookups and loaders behind the global state: game texts by number, pictures by name,
 * players by name, and fields cut from a separated line. The picture tests run against a small
 * folder tree in a temporary directory and a holder that notes the path it is given, so no real
 * image is decoded. The last test reads the settings file from the source tree, first entry by
 * entry and then through LoadSettings.
 */
#include <gtest/gtest.h>

#include <set>

#include "platform/core/ini.h"
#include "platform/core/paths.h"
#include "platform/core/text.h"
#include "state/global.h"
#include "platform/core/pictures.h"
#include "state/texts.h"
#include "tests/tempdir.h"

namespace {

TEST(StringTable, HoldsTheGamesTexts) {
  EXPECT_EQ(GameStrings().Size(), 260u);
  // Numbers without a text give an empty string instead of an error. The gaps 2, 187 and 188 also
  // explain the size: 263 numbers less 3 make 260.
  for (int n : {2, 187, 188, 0, 264}) EXPECT_EQ(LoadText(n), "") << n;
  EXPECT_EQ(LoadText(1), "Loading and initialising...");
  EXPECT_EQ(LoadText(14), "Cash && Carry");
  EXPECT_EQ(LoadText(151), " card for");
  EXPECT_EQ(LoadText(219), "Contract ");
  EXPECT_EQ(LoadText(260), "You've managed to reach position ");
  // The umlaut is a single byte, not UTF-8. The escape ends before the n because n is not a hex
  // digit.
  EXPECT_EQ(LoadText(232), "L\xE4nderspiele");
  EXPECT_EQ(LoadText(263), "You've been promoted!");
  for (int n = 1; n <= 263; ++n) EXPECT_LE(LoadText(n).size(), 64u);
  plat::TStringTable t;
  t.Add(1, std::string(70, 'x'));
  EXPECT_EQ(t.Load(1).size(), 64u);
}

// Records what it was asked to load.
class FakePicture : public TPictureHolder, public TBitmapHolder {
 public:
  // Both load calls write here, so an unchanged value shows that neither was reached.
  std::string loaded;
  int kind = 0;
  bool LoadPictureFile(const std::string& path, int k) override {
    loaded = path;
    kind = k;
    return true;
  }
  bool LoadBitmapFile(const std::string& path) override {
    loaded = path;
    return true;
  }
};

class PictureTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir.write("PIC/HI/SIEG.BMP", "BM");
    // Lower case on purpose: the test asks for LO and BOONG and must still find this file.
    dir.write("PIC/lo/boong.ico", "x");
    g.RootDir = dir.path();
    g.PicDir = dir.path() + "PIC\\";
    g.BmpPath = "HI";
  }
  void TearDown() override { plat::SetAllowedRoots({}); }
  TempDir dir;
  TGlobal g;
  FakePicture pic;
};

TEST_F(PictureTest, LoadsByNameKindAndColourSet) {
  EXPECT_TRUE(g.LoadPicture(pic, "SIEG", 1));
  EXPECT_EQ(pic.loaded, dir / "PIC/HI/SIEG.BMP");
  g.BmpPath = "LO";
  EXPECT_TRUE(g.LoadPicture(pic, "BOONG", 3));
  EXPECT_EQ(pic.loaded, dir / "PIC/lo/boong.ico");
  EXPECT_EQ(pic.kind, 3);
}

TEST_F(PictureTest, FailuresLeaveTheHolderAlone) {
  // A marker value: each failed load below must leave it standing.
  pic.loaded = "old";
  EXPECT_FALSE(g.LoadPicture(pic, "GLEICH", 1));  // missing
  EXPECT_FALSE(g.LoadPicture(pic, "SIEG", 2));    // no such metafile
  EXPECT_FALSE(g.LoadPicture(pic, "..\\..\\SIEG", 1));
  EXPECT_FALSE(g.LoadPicture(pic, "HI/SIEG", 1));
  EXPECT_FALSE(g.LoadPicture(pic, "SIEG", 4));
  // No result is checked here, so the marker is the only evidence that nothing was loaded.
  g.LoadBitmap(pic, "NOTHERE");
  EXPECT_EQ(pic.loaded, "old");
  g.LoadGlyph(pic, "SIEG");
  EXPECT_EQ(pic.loaded, dir / "PIC/HI/SIEG.BMP");
}

TEST(PlayerIndexByName, FirstExactMatch) {
  // Two players share the name and the lower index wins. Case counts, and -1 means no match.
  TGlobal g;
  g.Players[4].Name = "R. Fenwood";
  g.Players[9].Name = "R. Fenwood";
  EXPECT_EQ(g.PlayerIndexByName("R. Fenwood"), 4);
  EXPECT_EQ(g.PlayerIndexByName("r. fenwood"), -1);
  EXPECT_EQ(g.PlayerIndexByName("Nobody"), -1);
}

// Fields as the game has always cut them: past the last separator the last
// field again, and without a separator the text from the separator's length.
TEST(CommaField, FieldsAsTheGameHasAlwaysCutThem) {
  struct Case {
    const char* text;
    int n;
    const char* separator;
    const char* field;
  } cases[] = {
      {"Harrow,Smith,61,4", 1, ",", "Harrow"}, {"Harrow,Smith,61,4", 3, ",", "61"},
      {"Harrow,Smith,61,4", 4, ",", "4"},      {"Harrow,Smith,61,4", 5, ",", "4"},
      {"Harrow,Smith,61,4", 0, ",", "Harrow"}, {"a,,b", 2, ",", ""},
      {"3 : 1", 1, " : ", "3"},                {"3 : 1", 2, " : ", "1"},
      {"3:1", 2, " : ", "1"},                  {"12:3", 1, ":", "12"},
      {"abc", 2, "", "abc"},                   {"", 3, ",", ""},
  };
  // With "3:1" and the separator " : " nothing is found, so the text is taken from its third
  // character, the separator's length, which leaves "1".
  for (const Case& c : cases)
    EXPECT_EQ(CommaField(c.text, c.n, c.separator), c.field) << c.text << " " << c.n << " '" << c.separator << "'";
}

// The shipped settings file: a team table the game can start with.
TEST(ShippedSettings, TeamTableIsSound) {
  plat::TIniFile ini(std::string(ZAL_SOURCE_DIR) + "/data/KAVO.INI");
  std::set<std::string> names;
  std::set<int> crests;
  for (int i = 1; i <= 56; ++i) {
    std::string v = ini.ReadString("TeamInfo", "W" + std::to_string(i), "");
    std::string name = CommaField(v, 1, ",");
    EXPECT_FALSE(name.empty()) << i;
    // Team names are cut to 15 characters on loading, so a longer one would not survive whole.
    EXPECT_LE(name.size(), 15u) << name;
    EXPECT_TRUE(names.insert(name).second) << "twice: " << name;
    EXPECT_FALSE(CommaField(v, 2, ",").empty()) << i;
    int strength = plat::StrToInt(CommaField(v, 3, ","));
    EXPECT_GE(strength, 50) << name;
    EXPECT_LE(strength, 100) << name;
    // With the fourth field missing, CommaField would return the strength again rather than an
    // empty text.
    int crest = plat::StrToInt(CommaField(v, 4, ","));
    EXPECT_GE(crest, 1) << name;
    EXPECT_LE(crest, 99) << name;
    EXPECT_TRUE(crests.insert(crest).second) << "crest twice: " << crest;
  }
  TempDir dir;
  // This creates the target first, which is why the copy has to be allowed to overwrite.
  dir.write("KAVO.INI", "");
  std::filesystem::copy_file(std::string(ZAL_SOURCE_DIR) + "/data/KAVO.INI", dir / "KAVO.INI",
                             std::filesystem::copy_options::overwrite_existing);
  TGlobal g;
  EXPECT_NO_THROW(g.LoadSettings(dir / "KAVO"));
  EXPECT_EQ(g.BallSpeed, 1);
  // There is no fixture here to clear the allowed folders, so the test does it itself.
  plat::SetAllowedRoots({});
}

}  // namespace
