// The shipped text files of the shop, tickets, magazine, sponsors, assistant
// coaches, status window and coach animation, read by the rules of their screens.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>

#include "assets/manifest.h"
#include "platform/core/ini.h"

namespace {

const std::string kData = std::string(ZAL_SOURCE_DIR) + "/data/";

std::string Raw(const std::string& rel) {
  std::ifstream in(kData + rel, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// The file's lines; every line must end in CR LF, as the game writes text files.
std::vector<std::string> Lines(const std::string& rel) {
  std::string raw = Raw(rel);
  std::vector<std::string> out;
  EXPECT_FALSE(raw.empty()) << rel;
  size_t at = 0;
  while (at < raw.size()) {
    size_t end = raw.find("\r\n", at);
    EXPECT_NE(end, std::string::npos) << rel << ": last line without CR LF";
    if (end == std::string::npos) break;
    std::string line = raw.substr(at, end - at);
    EXPECT_EQ(line.find_first_of("\r\n"), std::string::npos) << rel << ": stray line break";
    out.push_back(line);
    at = end + 2;
  }
  return out;
}

// The text as the memo joins it: lines with CR LF between them.
std::string Joined(const std::vector<std::string>& lines) {
  std::string t;
  for (size_t i = 0; i < lines.size(); ++i) t += (i ? "\r\n" : "") + lines[i];
  return t;
}

size_t Count(const std::string& s, char c) { return static_cast<size_t>(std::count(s.begin(), s.end(), c)); }

}  // namespace

TEST(ShippedData, ShopNamesAndPricesHaveAHeadingAndTenArticles) {
  for (const char* names : {"DAT/FANART.DAT", "DAT/ESSEN.DAT"}) {
    auto l = Lines(names);
    ASSERT_GE(l.size(), 11u) << names;
    for (size_t k = 1; k <= 10; ++k) EXPECT_FALSE(l[k].empty()) << names << " line " << k;
  }
  for (const char* prices : {"DAT/FANPREIS.DAT", "DAT/ESSPREIS.DAT"}) {
    auto l = Lines(prices);
    ASSERT_GE(l.size(), 11u) << prices;
    for (size_t k = 1; k <= 10; ++k) {
      size_t comma = l[k].find(',');
      ASSERT_NE(comma, std::string::npos) << prices << " line " << k;
      std::string number = l[k].substr(l[k].find_first_not_of(' '), std::string::npos);
      number = number.substr(0, number.find(','));
      ASSERT_FALSE(number.empty()) << prices << " line " << k;
      EXPECT_TRUE(std::all_of(number.begin(), number.end(), ::isdigit)) << prices << " line " << k;
      EXPECT_GT(std::stoi(number), 0);
    }
  }
}

TEST(ShippedData, TicketListsStandBesideTheNineAmountRows) {
  // Amount, four classes, three kinds of season ticket, VIP guests
  EXPECT_EQ(Lines("DAT/TICKET1.DAT").size(), 9u);
  EXPECT_EQ(Lines("DAT/TICKET2.DAT").size(), 9u);
}

TEST(ShippedData, PlaceholderTextsKeepWholeAndFillOnlyTheirPlaceholders) {
  struct Case {
    std::string file;
    size_t xs, ys;  // capital X and Y each text must hold
  };
  std::vector<Case> cases;
  for (int n = 1; n <= 18; ++n) cases.push_back({"DAT/PRESI" + std::to_string(n) + ".DAT", 1, 0});
  for (int n = 1; n <= 5; ++n) cases.push_back({"ADV/TRIKOT" + std::to_string(n) + ".TXT", 1, 0});
  for (int n = 1; n <= 11; ++n) cases.push_back({"ADV/BANDEN" + std::to_string(n) + ".TXT", 1, 1});
  for (const Case& c : cases) {
    std::string t = Joined(Lines(c.file));
    EXPECT_LE(t.size(), 255u) << c.file << " would lose its tail when filled";
    EXPECT_EQ(Count(t, 'X'), c.xs) << c.file;
    // a shirt sponsor has no contract length, so a Y there would show a wrong number
    if (c.ys == 0) EXPECT_EQ(Count(t, 'Y'), 0u) << c.file;
    else EXPECT_GE(Count(t, 'Y'), c.ys) << c.file;
  }
}

TEST(ShippedData, AssistantCoachesAndStatusLabelsExist) {
  for (const char* f : {"DAT/COTRL.DAT", "DAT/Amsel.DAT", "DAT/Meise.DAT", "DAT/Fink.DAT", "DAT/Lerche.DAT"})
    EXPECT_FALSE(Lines(f).empty()) << f;
  EXPECT_GE(Lines("DAT/STAT.DAT").size(), 6u);
}

TEST(ShippedData, CoachAnimationsFitTheirStripsAndPictures) {
  Lines("ANIM.INI");
  plat::TIniFile ini(kData + "ANIM.INI");
  auto entries = art::ReadManifest(ZAL_MANIFEST);
  auto size = [&](const std::string& name) {
    for (const auto& e : entries)
      if (e.name == name) return std::pair{e.width, e.height};
    return std::pair{0, 0};
  };
  auto [coachW, coachH] = size("MANAG1_1");
  std::vector<std::string> sections;
  for (int n = 1; n <= 6; ++n) sections.push_back("ANIM" + std::to_string(n) + "_1");
  sections.push_back("ANIM1_3");
  for (const auto& s : sections) {
    std::string name = ini.ReadString(s, "Name", "");
    ASSERT_FALSE(name.empty()) << s;
    EXPECT_LE(name.size(), 8u) << s;
    int frames = ini.ReadInteger(s, "max", 0), w = ini.ReadInteger(s, "W", 0), h = ini.ReadInteger(s, "H", 0);
    int x = ini.ReadInteger(s, "X", 0), y = ini.ReadInteger(s, "Y", 0);
    EXPECT_GE(frames, 2) << s;
    EXPECT_EQ(size(name), (std::pair{frames * w, h})) << s << ": strip " << name;
    EXPECT_LE(x + w, coachW) << s;
    EXPECT_LE(y + h, coachH) << s;
  }
}
