// The reader of the game's own films (MJPEG in an AVI, no FFmpeg): what it
// finds in a film as written, in a damaged one, in one of another codec, and
// the frames it shows against the source and against FFmpeg's decoding.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "platform/core/random.h"
#include "platform/media/avi_film.h"
#include "platform/media/film_device.h"
#include "platform/media/media_backend.h"
#include "tempdir.h"

namespace {

namespace fs = std::filesystem;

// The expected counts and times in the tests rest on these sizes and on the 10 frames a second the
// film is written with: three frames of 100 ms each.
constexpr int kW = 48, kH = 32, kFrames = 3;

// Smooth colours, different in every frame (JPEG keeps them close).
std::vector<plat::TVideoFrame> SourceFrames() {
  std::vector<plat::TVideoFrame> frames;
  for (int i = 0; i < kFrames; ++i) {
    plat::TVideoFrame f{kW, kH, i, {}};
    // Red runs across from 0 to 47 * 255 / 48 = 249, green runs down from 0 to 31 * 255 / 32 =
    // 247, and blue is flat: 40, 120 and 200 for the three frames. A frame shown out of its turn
    // is thus at least 80 off in blue, far beyond the tolerance of 12.
    for (int y = 0; y < kH; ++y)
      for (int x = 0; x < kW; ++x)
        f.Pixels.push_back(0xFF000000u | uint32_t(x * 255 / kW) << 16 | uint32_t(y * 255 / kH) << 8 |
                           uint32_t(40 + 80 * i));
    frames.push_back(std::move(f));
  }
  return frames;
}

// Reads up to the end of the stream without asking for a size, so it also works on /proc files,
// which report a size of zero. A file that cannot be opened gives an empty string.
std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Least significant byte first, as RIFF stores its numbers: the bytes 10 02 00 00 give 0x210 =
// 528. The cast to uint8_t keeps a byte of 0x80 or more from being sign-extended over the higher
// bits. The caller makes sure that four bytes follow.
uint32_t Get32(const std::string& s, size_t at) {
  uint32_t v = 0;
  for (int i = 3; i >= 0; --i) v = v << 8 | uint8_t(s[at + i]);
  return v;
}
// Overwrites in place, so the string keeps its length and offsets taken earlier stay right.
void Put32(std::string& s, size_t at, uint32_t v) {
  for (int i = 0; i < 4; ++i) s[at + i] = char((v >> (8 * i)) & 0xFF);
}

// Offsets of the film's frame chunks (their ids), in order.
std::vector<size_t> FrameChunks(const std::string& avi) {
  std::vector<size_t> out;
  // Steps over the list's type to the first chunk in it. The walk ends at the first id other than
  // 00dc or when fewer than the 8 bytes of a chunk header are left.
  size_t pos = avi.find("movi") + 4;
  while (pos + 8 <= avi.size() && avi.compare(pos, 4, "00dc") == 0) {
    out.push_back(pos);
    pos += 8 + Get32(avi, pos + 4);
    // RIFF chunks start at even offsets and the stored size leaves out the padding byte: a chunk
    // at 300 with 531 bytes of data ends at 839, and the next one starts at 840.
    pos += pos & 1;
  }
  return out;
}

// All zero means the colours are identical; max and mean are on the 0 to 255 scale of a channel.
struct Difference {
  int max = 0;
  double mean = 0;
  double over8 = 0;  // share of channels more than 8 apart
};
// Over the three colour channels of every pixel; a pixel not opaque in
// either counts as the largest difference.
Difference Compare(const plat::TVideoFrame& a, const plat::TVideoFrame& b) {
  Difference d;
  // Frames of unequal size get the worst value in each field, which also keeps the loop below from
  // indexing past the shorter one.
  if (a.Width != b.Width || a.Height != b.Height || a.Pixels.size() != b.Pixels.size()) return {255, 255, 1};
  double sum = 0;
  for (size_t i = 0; i < a.Pixels.size(); ++i) {
    // The alpha shows in max alone; mean and over8 are taken over the three colour channels.
    if ((a.Pixels[i] >> 24) != 0xFF || (b.Pixels[i] >> 24) != 0xFF) d.max = 255;
    for (int shift : {0, 8, 16}) {
      // Both sides become int before the subtraction, as an unsigned 10 - 12 would wrap round to a
      // huge number.
      int v = std::abs(int((a.Pixels[i] >> shift) & 0xFF) - int((b.Pixels[i] >> shift) & 0xFF));
      d.max = std::max(d.max, v);
      sum += v;
      // The comparison adds 1 or 0, so this is a count until the division below; a difference of
      // exactly 8 is not counted.
      d.over8 += v > 8;
    }
  }
  // A 48 by 32 frame has 1536 pixels, so the sum is divided by 4608 channels.
  d.mean = sum / (a.Pixels.size() * 3.0);
  d.over8 /= a.Pixels.size() * 3.0;
  return d;
}

// Plays the device from the start on a virtual clock: every frame shown and
// how the play ended (1 ok, 0 failure, -1 not ended).
struct Played {
  std::vector<plat::TVideoFrame> frames;
  // The virtual time at which the frame of the same index was shown.
  std::vector<uint64_t> times;
  int ended = -1;
};
// Drives the device by hand and runs no posted work, so the end has to be reported from within
// Play or Step to be seen here.
Played PlayThrough(plat::TMediaDevice& film) {
  struct Display : plat::TFilmDisplay {
    void ShowFilmFrame(const plat::TVideoFrame& f) override {
      // Stores a copy, which the tests compare after the play is over.
      played->frames.push_back(f);
      played->times.push_back(clock->Milliseconds());
    }
    // A local struct cannot use the variables of the function around it, so it is handed pointers
    // to them.
    Played* played = nullptr;
    plat::TVirtualClock* clock = nullptr;
  };
  Played played;
  plat::TVirtualClock clock(5000);
  plat::SetClock(&clock);
  Display display;
  display.played = &played;
  display.clock = &clock;
  film.SetDisplay(&display);
  // The bool becomes 1 or 0, which leaves -1 to mean that the callback never came.
  film.Play(true, [&](bool ok) { played.ended = ok; });
  // Each step gets the time before the clock moves on, so the first comes at 5000. The limit of
  // 60000 ms stops a film that never reports its end, and such a film returns with ended still -1.
  for (int t = 0; t < 60000 && played.ended < 0; t += 10) {
    film.Step(clock.Milliseconds());
    clock.Advance(10);
  }
  // The display and the clock are locals, while the device lives on with the caller, so both
  // pointers are withdrawn before the return.
  film.SetDisplay(nullptr);
  plat::SetClock(nullptr);
  return played;
}

// Writes one good film before each test and keeps its bytes and the offsets of its frame chunks;
// the tests damage copies of those bytes. The members are public because the damage functions
// reach them through a FilmReaderTest reference, which protected access would not allow from a
// derived test class.
class FilmReaderTest : public ::testing::Test {
 public:
  void SetUp() override {
    plat::WriteAviFilm(dir / "F.AVI", SourceFrames(), 10);
    film = ReadAll(dir / "F.AVI");
    frames = FrameChunks(film);
    // A fatal failure in SetUp keeps the test body from running, so the tests may index frames[0]
    // to frames[2] without a check.
    ASSERT_EQ(frames.size(), size_t{kFrames});
  }
  // Every call takes a new name, D1.AVI, D2.AVI and so on, so a film written earlier in the same
  // test is not overwritten.
  std::string Write(const std::string& bytes) {
    const std::string path = dir / ("D" + std::to_string(++written) + ".AVI");
    dir.write(fs::path(path).filename().string(), bytes);
    return path;
  }
  static std::optional<plat::TAviLayout> Layout(const std::string& bytes) {
    // The temporary byte source lives until the end of this full expression, which covers the
    // whole of the call.
    return plat::ReadAviLayout(*plat::FilmMemoryBytes(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()));
  }
  // Offset of a chunk id in the headers.
  size_t Header(const char* id) const { return film.find(id); }

  TempDir dir;
  std::string film;
  // Positions in film. They hold for a copy only as long as nothing before them has been inserted
  // or removed.
  std::vector<size_t> frames;
  int written = 0;
};

TEST_F(FilmReaderTest, ReadsTheFramesOfAFilmAsWrittenAndKeepsWholeFramesOfADamagedOne) {
  struct Case {
    const char* what;
    std::function<void(std::string&, const FilmReaderTest&)> damage;
    int frames;  // -1: refused
  };
  // Field offsets count from the chunk's id, so 8 bytes of id and size come first: in strf the
  // width is at 8 + 4 = 12, the height at 16 and the codec at 24. The RIFF size counts from byte
  // 8, so setting it to frames[1] puts the end 8 bytes into the second chunk, just after its
  // header, and one whole frame is left.
  const Case cases[] = {
      {"as written", [](std::string&, const FilmReaderTest&) {}, 3},
      {"cut inside the third frame", [](std::string& s, const FilmReaderTest& t) { s.resize(t.frames[2] + 40); }, 2},
      {"cut after the third frame's header",
       [](std::string& s, const FilmReaderTest& t) { s.resize(t.frames[2] + 8); }, 2},
      {"cut inside the headers", [](std::string& s, const FilmReaderTest&) { s.resize(150); }, -1},
      {"cut before the first frame", [](std::string& s, const FilmReaderTest& t) { s.resize(t.frames[0] + 4); }, -1},
      {"a frame's size past the end",
       [](std::string& s, const FilmReaderTest& t) { Put32(s, t.frames[1] + 4, 0xFFFFFFF0u); }, 1},
      {"the first frame's size past the end",
       [](std::string& s, const FilmReaderTest& t) { Put32(s, t.frames[0] + 4, 0x7FFFFFFFu); }, -1},
      {"the stream format's size past the end",
       [](std::string& s, const FilmReaderTest& t) { Put32(s, t.Header("strf") + 4, 0xFFFFFF00u); }, -1},
      {"the header list's size past the end",
       [](std::string& s, const FilmReaderTest& t) { Put32(s, t.Header("LIST") + 4, 0xFFFFFF00u); }, -1},
      {"the file's size past the end", [](std::string& s, const FilmReaderTest&) { Put32(s, 4, 0xFFFFFFFFu); }, 3},
      {"the file's size short of its frames", [](std::string& s, const FilmReaderTest& t) { Put32(s, 4, uint32_t(t.frames[1])); }, 1},
      {"no frames",
       [](std::string& s, const FilmReaderTest& t) {
         // The new id has the same length and the sizes stay, so the chunks can still be walked;
         // what is missing is a frame among them.
         for (size_t at : t.frames) s.replace(at, 4, "JUNK");
       },
       -1},
      {"an empty frame holds the picture before",
       [](std::string& s, const FilmReaderTest& t) {
         const size_t at = t.frames[1];
         const uint32_t size = Get32(s, at + 4);
         // Takes out header, data and padding, so the third chunk follows the empty one directly.
         // The length 8 is given because the literal holds zero bytes, at which the string would
         // otherwise end.
         s.replace(at, 8 + size + (size & 1), std::string("00dc\0\0\0\0", 8));
       },
       2},
      {"frames of another stream", [](std::string& s, const FilmReaderTest& t) {
         // The first two characters of a chunk id are the stream's number, so the chunks now
         // belong to stream 1.
         for (size_t at : t.frames) s.replace(at, 2, "01");
       },
       -1},
      {"an absurd width", [](std::string& s, const FilmReaderTest& t) { Put32(s, t.Header("strf") + 12, 100000); }, -1},
      {"a zero width", [](std::string& s, const FilmReaderTest& t) { Put32(s, t.Header("strf") + 12, 0); }, -1},
      {"an absurd height", [](std::string& s, const FilmReaderTest& t) { Put32(s, t.Header("strf") + 16, 0x80000000u); }, -1},
      {"no frame rate",
       [](std::string& s, const FilmReaderTest& t) {
         // The frame time is stored in two places, and both are cleared so that neither can stand
         // in for the other.
         Put32(s, t.Header("strh") + 28, 0);  // scale
         Put32(s, t.Header("avih") + 8, 0);   // microseconds per frame
       },
       -1},
      {"another codec", [](std::string& s, const FilmReaderTest& t) { s.replace(t.Header("strf") + 24, 4, "dmb1"); }, -1},
      {"not a film", [](std::string& s, const FilmReaderTest&) { s.replace(8, 4, "WAVE"); }, -1},
      {"eight bytes", [](std::string& s, const FilmReaderTest&) { s.resize(8); }, -1},
  };
  for (const Case& c : cases) {
    // Each case starts from a fresh copy, so the damage does not add up.
    std::string bytes = film;
    c.damage(bytes, *this);
    std::optional<plat::TAviLayout> layout = Layout(bytes);
    if (c.frames < 0) {
      EXPECT_FALSE(layout) << c.what;
      continue;
    }
    ASSERT_TRUE(layout) << c.what;
    EXPECT_EQ(layout->Frames.size(), size_t(c.frames)) << c.what;
    EXPECT_EQ(layout->Width, kW) << c.what;
    EXPECT_EQ(layout->Height, kH) << c.what;
    EXPECT_EQ(layout->FrameMs, 100) << c.what;
    for (const plat::TAviFrame& f : layout->Frames) {
      // Holds for the damaged films too: a frame that is listed lies wholly within the bytes there
      // are.
      EXPECT_LE(f.Offset + f.Size, bytes.size()) << c.what;
      EXPECT_EQ(bytes.compare(f.Offset, 2, "\xFF\xD8"), 0) << c.what << ": a frame starts with its JPEG";
    }
  }
}

TEST_F(FilmReaderTest, AWrittenFilmShowsItsFramesAtTheirTimesCloseToTheSource) {
  std::optional<plat::TAviLayout> layout = Layout(film);
  ASSERT_TRUE(layout);
  ASSERT_EQ(layout->Frames.size(), size_t{kFrames});
  for (int i = 0; i < kFrames; ++i) EXPECT_EQ(layout->Frames[i].TimeMs, 100 * i);

  auto device = plat::OpenAviJpegFilm(plat::FilmFileBytes(dir / "F.AVI"));
  ASSERT_NE(device, nullptr) << "the game's own film form needs no FFmpeg";
  Played played = PlayThrough(*device);
  EXPECT_EQ(played.ended, 1);
  ASSERT_EQ(played.frames.size(), size_t{kFrames});
  const std::vector<plat::TVideoFrame> source = SourceFrames();
  for (int i = 0; i < kFrames; ++i) {
    EXPECT_EQ(played.frames[i].Index, i);
    // The play starts at 5000 and moves in steps of 10 ms, which meet every multiple of 100
    // exactly: frame 1 shows at 5100 and frame 2 at 5200.
    EXPECT_EQ(played.times[i], 5000u + 100 * i);
    Difference d = Compare(played.frames[i], source[i]);
    // JPEG is lossy, so the frames are compared within a tolerance.
    EXPECT_LE(d.max, 12) << "frame " << i;
    EXPECT_LT(d.mean, 2.0) << "frame " << i;
  }
}

TEST_F(FilmReaderTest, AFilmOfAnotherCodecGoesTheFfmpegWay) {
  std::string other = film;
  // Frames FFmpeg reads as MJPEG under another name; the reader takes MJPG only.
  other.replace(Header("strh") + 12, 4, "dmb1");
  other.replace(Header("strf") + 24, 4, "dmb1");
  const std::string path = Write(other);
  // Null, not an exception, is how the reader turns down a film of another kind; OpenFilm below
  // then has to find the other way.
  EXPECT_EQ(plat::OpenAviJpegFilm(plat::FilmFileBytes(path)), nullptr);
  auto device = plat::OpenFilm(path);
  ASSERT_NE(device, nullptr);
  Played played = PlayThrough(*device);
  ASSERT_EQ(played.frames.size(), size_t{kFrames});
  EXPECT_LE(Compare(played.frames[2], SourceFrames()[2]).max, 12);
}

TEST_F(FilmReaderTest, AFilmWithoutFramesOrFileDoesNotOpen) {
  std::string none = film;
  for (size_t at : frames) none.replace(at, 4, "JUNK");
  EXPECT_THROW(plat::OpenFilm(Write(none)), plat::MediaError);
  EXPECT_THROW(plat::OpenFilm(dir / "NONE.AVI"), plat::MediaError);
  EXPECT_THROW(plat::OpenFilm(dir.path()), plat::MediaError) << "a folder";
}

TEST_F(FilmReaderTest, AFrameThatDoesNotDecodeEndsThePlayAsAFailure) {
  std::string broken = film;
  // The data starts 8 bytes after the chunk's id. The second frame is the broken one, so the film
  // still opens and shows its first frame before the play fails.
  broken.replace(frames[1] + 8, 2, "XX");  // no JPEG start
  auto device = plat::OpenAviJpegFilm(plat::FilmFileBytes(Write(broken)));
  ASSERT_NE(device, nullptr);
  Played played = PlayThrough(*device);
  EXPECT_EQ(played.frames.size(), 1u);
  EXPECT_EQ(played.ended, 0);

  // Frames of another size than the stream's are not taken: the first one
  // not decoding, the film is left to FFmpeg.
  std::string other = film;
  // The stream now claims a width of 32 while its JPEGs are still 48 wide.
  Put32(other, Header("strf") + 12, kW - 16);
  EXPECT_EQ(plat::OpenAviJpegFilm(plat::FilmFileBytes(Write(other))), nullptr);
}

TEST(JpegSize, ReadsTheFrameHeaderAndNothingPastTheBytes) {
  // The length is passed because the bytes include zeros, at which the string would otherwise end.
  const std::string jpeg("\xFF\xD8\xFF\xE0\x00\x04\x00\x00\xFF\xFF\xC0\x00\x0B\x08\x00\x20\x00\x30\x01\x01\x11\x00",
                         22);
  int w = 0, h = 0;
  ASSERT_TRUE(plat::JpegSize(reinterpret_cast<const uint8_t*>(jpeg.data()), jpeg.size(), w, h));
  EXPECT_EQ(w, 48);
  EXPECT_EQ(h, 32);
  // The whole buffer stays in memory and just the length passed gets shorter, so a size found here
  // would mean that bytes past n were read.
  for (size_t n = 0; n < 19; ++n)  // every cut before the size ends
    EXPECT_FALSE(plat::JpegSize(reinterpret_cast<const uint8_t*>(jpeg.data()), n, w, h)) << n;
  std::string scanFirst = jpeg;
  scanFirst[9] = '\xDA';
  EXPECT_FALSE(plat::JpegSize(reinterpret_cast<const uint8_t*>(scanFirst.data()), scanFirst.size(), w, h));
  std::string longSegment = jpeg;
  longSegment[4] = '\x7F';
  EXPECT_FALSE(plat::JpegSize(reinterpret_cast<const uint8_t*>(longSegment.data()), longSegment.size(), w, h));
}

std::vector<std::string> GameFilms() {
  std::vector<std::string> out;
  const fs::path folder = fs::path(ZAL_GAME_DIR) / "AVI";
  // Without the folder the list is empty, and the tests fail on that instead of passing with
  // nothing compared. The extension has to match in upper case.
  if (fs::is_directory(folder))
    for (const auto& e : fs::directory_iterator(folder))
      if (e.path().extension() == ".AVI") out.push_back(e.path().string());
  // A directory is listed in no particular order; sorting keeps the runs and their printed lines
  // comparable.
  std::sort(out.begin(), out.end());
  return out;
}

// Both are decodings of the same JPEG data: the same frames at the same
// times; the colours differ by rounding and, at colour edges, by how each
// spreads the quarter-size colour planes over the pixels (SDL_image's JPEG
// loader interpolates, FFmpeg's scaler repeats).
TEST(GameFilms, DecodeAsFfmpegDoesUpToColourRounding) {
  const std::vector<std::string> films = GameFilms();
  ASSERT_FALSE(films.empty());
  for (const std::string& path : films) {
    auto ours = plat::OpenAviJpegFilm(plat::FilmFileBytes(path));
    ASSERT_NE(ours, nullptr) << path;
    // Asks for FFmpeg by name, since OpenFilm would use the reader for these films and compare it
    // with itself.
    auto theirs = plat::OpenFfmpegFilm(path);
    // Each play has its own clock starting at 5000, so the times of the two can be compared
    // directly.
    Played a = PlayThrough(*ours), b = PlayThrough(*theirs);
    // Has to be fatal, as the loop below indexes both lists by the length of the first.
    ASSERT_EQ(a.frames.size(), b.frames.size()) << path;
    EXPECT_EQ(a.times, b.times) << path;
    EXPECT_EQ(a.ended, 1);
    Difference worst;
    double mean = 0, over8 = 0;
    for (size_t i = 0; i < a.frames.size(); ++i) {
      Difference d = Compare(a.frames[i], b.frames[i]);
      worst.max = std::max(worst.max, d.max);
      // Builds the average over the film frame by frame: in a film of 100 frames, one with a mean
      // of 2.0 adds 0.02.
      mean += d.mean / a.frames.size();
      over8 += d.over8 / a.frames.size();
    }
    std::printf("%s: %zu frames, channel difference max %d mean %.3f, over 8: %.2f %%\n",
                fs::path(path).filename().c_str(), a.frames.size(), worst.max, mean, 100 * over8);
    EXPECT_LT(mean, 8.0) << path;  // a swapped channel: tens (frame order: the test above)
    // A share and not a percentage: fewer than a quarter of the channels may be more than 8 apart.
    EXPECT_LT(over8, 0.25) << path;
  }
}

// The point of the reader: a game film plays without the FFmpeg libraries
// (tens of megabytes resident once loaded). In a child, as the process may
// have loaded them already.
TEST(GameFilms, PlayWithoutTheFfmpegLibraries) {
  auto mapped = [] { return ReadAll("/proc/self/maps").find("libavcodec") != std::string::npos; };
  // A forked child inherits the parent's mappings, so the check in the child would tell nothing in
  // this case.
  if (mapped()) GTEST_SKIP() << "FFmpeg is loaded already";
  const std::vector<std::string> films = GameFilms();
  ASSERT_FALSE(films.empty());
  pid_t pid = ::fork();
  if (pid == 0) {
    for (const std::string& path : films) {
      auto film = plat::OpenFilm(path);
      // Counts a failure (0) and a play that never ended (-1) alike. The child leaves through
      // _exit, which skips the exit handlers and the buffered output it shares with the test
      // process.
      if (PlayThrough(*film).ended != 1) ::_exit(2);
    }
    ::_exit(mapped() ? 1 : 0);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(pid, &status, 0), pid);
  // The exit status has a meaning only for a child that exited; one killed by a signal fails here.
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "1: FFmpeg was loaded, 2: a film did not play through";
}

}  // namespace
