// The compressed file format: round trips, hand-made streams, damaged files.
#include <gtest/gtest.h>

#include <random>

#include "setup/szdd.h"

namespace {

std::string header(uint32_t length) {
  std::string h = "SZDD\x88\xF0\x27\x33";
  h += 'A';
  h += '\0';
  for (int i = 0; i < 4; ++i) h += static_cast<char>((length >> (8 * i)) & 0xFF);
  return h;
}

std::string expand(const std::string& bytes, std::string* error = nullptr) {
  std::string out, why;
  bool ok = lz::Expand(bytes, out, why);
  if (error) *error = why;
  return ok ? out : "<failed: " + why + ">";
}

TEST(Szdd, RoundTripsEveryKindOfData) {
  std::mt19937 rng(7);
  std::string random(70000, '\0');
  for (char& c : random) c = static_cast<char>(rng());
  std::string all;
  for (int i = 0; i < 256; ++i) all += static_cast<char>(i);
  std::string text;
  for (int i = 0; i < 3000; ++i) text += "Brackenmoor " + std::to_string(i % 97) + ",";
  // Repeats farther apart than the window can reach.
  std::string far = random.substr(0, 5000) + random.substr(0, 5000);
  const std::string cases[] = {"", "a", "ab", "abc", std::string(10000, ' '), std::string(5000, 'x'),
                               all, random, text, far};
  for (const std::string& data : cases) {
    std::string packed = lz::Compress(data, 'T');
    ASSERT_TRUE(lz::IsCompressed(packed));
    EXPECT_EQ(lz::ExpandedLength(packed), data.size());
    EXPECT_EQ(packed[9], 'T');
    EXPECT_EQ(expand(packed), data) << "length " << data.size();
  }
  // Repetitive data shrinks.
  EXPECT_LT(lz::Compress(text).size(), text.size() / 3);
}

TEST(Szdd, ExpandsReferencesIntoTheBlankWindowAndOverlappingRuns) {
  // Flags 0b10: a reference to window position 0 (still blanks), then the
  // literal 'a' written after the three blanks, then a reference to it of 10 bytes that
  // copies its own output.
  std::string data = header(3 + 1 + 10);
  data += '\x02';
  data += std::string("\x00\x00", 2);  // position 0, length 3
  data += 'a';
  data += '\xF3';                      // position 0xFF3, where 'a' went ...
  data += '\xF7';                      // ... high nibble F, length 7 + 3
  EXPECT_EQ(expand(data), "   aaaaaaaaaaa");
}

TEST(Szdd, RefusesDamagedFiles) {
  std::string good = lz::Compress(std::string(3000, 'q') + "tail");
  struct Case {
    std::string bytes;
    std::string reason;
  } cases[] = {
      {"plain text", "not a compressed file"},
      {good.substr(0, 12), "header is cut short"},
      {good.substr(0, good.size() - 2), "shorter than its length"},
      {good + "xyz", "runs past its length"},
      {[&] { std::string b = good; b[8] = 'B'; return b; }(), "unknown compression mode"},
      {[&] { std::string b = good; b[10] = static_cast<char>(b[10] + 5); return b; }(), "shorter than its length"},
      {header(20) + '\x00' + '\x01', "ends inside a reference"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_EQ(expand(c.bytes, &error).rfind("<failed", 0), 0u) << c.reason;
    EXPECT_NE(error.find(c.reason), std::string::npos) << error;
  }
}

}  // namespace
