/*
 * Reads and rewrites a small settings file to check two promises: names are found without regard
 * to case, with a default where no usable value exists, and a write leaves the other lines byte
 * for byte as they were. The writing tests compare the whole file and then read a value back
 * through a new object.
 */
#include "platform/core/ini.h"

#include <gtest/gtest.h>

#include "tests/tempdir.h"

namespace {

// Holds the awkward cases on purpose: a comment, blanks around a value, a value that is no number,
// and an empty line between the sections.
const char* kIni =
    "; settings\r\n"
    "[MORVANDE]\r\n"
    "Samples=0\r\n"
    "duration = 45 \r\n"
    "BMPPath=HI\r\n"
    "maxEvents=abc\r\n"
    "\r\n"
    "[TeamInfo]\r\n"
    "W1=Brackenmoor,J. Brannick,95,1\r\n";

TEST(IniFile, ReadsWithoutCaseAndWithDefaults) {
  TempDir dir;
  dir.write("KAVO.INI", kIni);
  plat::TIniFile ini(dir / "KAVO.INI");
  struct Case {
    const char* section;
    const char* key;
    int def;
    int want;
  } cases[] = {
      {"MORVANDE", "samples", 1, 0},   // key without case
      {"morvande", "DURATION", 90, 45},  // section without case, value trimmed
      {"MORVANDE", "maxEvents", 20, 20},  // not a number: the default
      {"MORVANDE", "maxTeams", 3, 3},     // missing key
      {"Other", "samples", 7, 7},         // missing section
  };
  // A default differs from the stored value wherever one is expected to be read, so a lookup that
  // fails cannot pass by chance.
  for (const Case& c : cases)
    EXPECT_EQ(ini.ReadInteger(c.section, c.key, c.def), c.want) << c.section << "/" << c.key;
  EXPECT_EQ(ini.ReadString("TeamInfo", "w1", ""), "Brackenmoor,J. Brannick,95,1");
  EXPECT_EQ(ini.ReadString("MORVANDE", "CD-BIL", "none"), "none");
  EXPECT_TRUE(ini.SectionExists("teaminfo"));
}

TEST(IniFile, MissingFileGivesDefaults) {
  TempDir dir;
  plat::TIniFile ini(dir / "none.ini");
  EXPECT_EQ(ini.ReadString("MORVANDE", "BMPPath", "LO"), "LO");
  EXPECT_EQ(ini.ReadInteger("MORVANDE", "duration", 90), 90);
}

TEST(IniFile, WritesChangeOnlyTheirLine) {
  TempDir dir;
  dir.write("KAVO.INI", kIni);
  {
    plat::TIniFile ini(dir / "KAVO.INI");
    // Only the value changes: "Samples=0" becomes "Samples=1", although the call spells both names
    // differently.
    ini.WriteInteger("morvande", "SAMPLES", 1);   // update in place, key keeps its spelling
    // The new key goes after the section's last key, before the empty line that parts it from the
    // next section.
    ini.WriteString("MORVANDE", "Ablauf", "Fast");  // new key at the section's end
    ini.WriteString("Extra", "k", "v");            // new section
  }
  EXPECT_EQ(dir.read("KAVO.INI"),
            "; settings\r\n"
            "[MORVANDE]\r\n"
            "Samples=1\r\n"
            "duration = 45 \r\n"
            "BMPPath=HI\r\n"
            "maxEvents=abc\r\n"
            "Ablauf=Fast\r\n"
            "\r\n"
            "[TeamInfo]\r\n"
            "W1=Brackenmoor,J. Brannick,95,1\r\n"
            "\r\n"
            "[Extra]\r\n"
            "k=v\r\n");
  plat::TIniFile again(dir / "KAVO.INI");
  EXPECT_EQ(again.ReadString("MORVANDE", "ablauf", ""), "Fast");
}

// Several keys written at once give the file the single writes would give,
// also when the first of them opens a new section.
TEST(IniFile, SeveralKeysInOneWriteAsSingleWrites) {
  // In MORVANDE two of the keys exist and two are new, while in Neu all four are new. AVI has an
  // empty value, which must still be written.
  const std::vector<std::pair<std::string, std::string>> values = {
      {"samples", "1"}, {"CD-BIL", "/media/cd"}, {"BMPPath", "LO"}, {"AVI", ""}};
  for (const char* section : {"MORVANDE", "Neu"}) {
    TempDir dir;
    dir.write("ONE.INI", kIni);
    dir.write("MANY.INI", kIni);
    plat::TIniFile(dir / "ONE.INI").WriteStrings(section, values);
    plat::TIniFile many(dir / "MANY.INI");
    // The object is still alive when the file is compared, so each single write has to reach the
    // disk by itself.
    for (const auto& [key, value] : values) many.WriteString(section, key, value);
    EXPECT_EQ(dir.read("ONE.INI"), dir.read("MANY.INI")) << section;
    EXPECT_EQ(plat::TIniFile(dir / "ONE.INI").ReadString(section, "cd-bil", ""), "/media/cd");
  }
}

}  // namespace
