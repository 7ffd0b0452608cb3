// The compressed file format: round trips, hand-made streams, damaged files.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

#include "setup/szdd.h"

namespace {

// Builds the 14-byte header by hand, so the reader is tested against bytes that Compress did not
// make. The length goes lowest byte first: header(20) ends in 14 00 00 00.
std::string header(uint32_t length) {
  std::string h = "SZDD\x88\xF0\x27\x33";
  h += 'A';
  h += '\0';
  for (int i = 0; i < 4; ++i) h += static_cast<char>((length >> (8 * i)) & 0xFF);
  return h;
}

// Turns a failure into a text that starts with "<failed", so a comparison with the expected bytes
// fails and shows the reason. The reason is handed out on success as well.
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
  // The numbers repeat after 97 entries, which is 10 * 14 + 87 * 15 = 1445 bytes, near enough for
  // references to reach back; hence the shrink check below.
  for (int i = 0; i < 3000; ++i) text += "Brackenmoor " + std::to_string(i % 97) + ",";
  // Repeats farther apart than the window can reach.
  std::string far = random.substr(0, 5000) + random.substr(0, 5000);
  // Lengths 0 to 2 lie below the shortest reference of three bytes. The blanks can match the blank
  // window from the first byte, while the x run has to refer to its own output.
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
  // Flag bits are used from the lowest up, 0 for a reference and 1 for a literal, so 0x02 reads as
  // reference, literal, reference.
  data += '\x02';
  // The explicit length keeps the zero bytes, at which a plain literal would end.
  data += std::string("\x00\x00", 2);  // position 0, length 3
  data += 'a';
  // Output enters the window at 0xFF0, so the three blanks fill 0xFF0 to 0xFF2 and 'a' lands at
  // 0xFF3.
  data += '\xF3';                      // position 0xFF3, where 'a' went ...
  data += '\xF7';                      // ... high nibble F, length 7 + 3
  EXPECT_EQ(expand(data), "   aaaaaaaaaaa");
}

TEST(Szdd, RefusesDamagedFiles) {
  // The letters of "tail" occur nowhere earlier, so they are stored as literals, and cutting two
  // bytes loses output without splitting a reference. The length 3004 is 0x0BBC; adding 5 to its
  // low byte gives 3009 without a carry.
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

// Expanding in blocks gives what expanding whole gives, bytes or reason,
// whatever the sizes of the blocks read; damaged and cut files included.
TEST(Szdd, ExpandingInBlocksMatchesExpandingWhole) {
  std::mt19937 random(36);
  std::vector<std::string> files;
  for (int len : {0, 1, 17, 300, 5000, 70000, 200000}) {
    std::string data(static_cast<size_t>(len), '\0');
    for (char& c : data) c = static_cast<char>("ab  cde\n"[random() % 8]);
    std::string packed = lz::Compress(data);
    files.push_back(packed);
    files.push_back(packed + "x");
    if (packed.size() > 15) files.push_back(packed.substr(0, packed.size() - 1));
    std::string flipped = packed;
    // Damage starts at byte 14, so the header stays whole. The size test also keeps the modulo
    // from dividing by zero when nothing follows the header.
    for (int k = 0; k < 5 && flipped.size() > 14; ++k) flipped[14 + random() % (flipped.size() - 14)] ^= 0x5A;
    files.push_back(flipped);
  }
  files.push_back(header(20) + '\x00' + '\x01');
  files.push_back(header(5).substr(0, 12));
  for (const std::string& file : files) {
    // Blocks of one byte split every reference and flag group; the largest leaves the limit to the
    // reader's own buffer.
    for (size_t block : {size_t{1}, size_t{7}, size_t{4096}, size_t{1} << 20}) {
      std::string whole, wholeWhy;
      const bool wholeOk = lz::Expand(file, whole, wholeWhy);
      std::string streamed, why;
      // A file shorter than the header hands over just what it has, so the cut header is reported
      // by the stream reader too.
      size_t at = std::min(file.size(), lz::kHeaderSize);
      const bool ok = lz::ExpandStream(
          std::string_view(file).substr(0, at), file.size(),
          [&](char* buf, size_t cap) {
            size_t n = std::min({cap, block, file.size() - at});
            std::copy_n(file.data() + at, n, buf);
            at += n;
            return static_cast<long>(n);
          },
          [&](const char* data, size_t n) {
            streamed.append(data, n);
            return true;
          },
          why);
      ASSERT_EQ(ok, wholeOk) << file.size() << " by " << block << ": " << why << " / " << wholeWhy;
      // After a failure just the reasons are compared, since some bytes may already have been
      // passed on before the damage was met.
      if (ok) EXPECT_EQ(streamed, whole);
      else EXPECT_EQ(why, wholeWhy);
    }
  }
}

}  // namespace
