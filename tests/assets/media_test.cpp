// The generated media: the built game folder against the manifest, the file
// formats the game's loaders rely on, and the manifest and calendar rules.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "assets/bitmap_io.h"
#include "assets/film.h"
#include "assets/manifest.h"
#include "assets/paint.h"
#include "assets/paint_internal.h"
#include "assets/sound.h"
#include "platform/core/random.h"
#include "platform/media/media_backend.h"
#include "tests/tempdir.h"

using namespace art;

namespace {

const std::string kGame = ZAL_GAME_DIR;

std::vector<uint8_t> GameFile(const std::string& rel) { return ReadFileBytes(kGame + "/" + rel); }

// Rows in the file are padded to a multiple of four bytes and the last picture row comes first;
// Get32 at 10 reads where the pixels start. In a 5 by 3 picture the stride is 8, so (1, 0) lies 2
// * 8 + 1 = 17 bytes past that start. The header result is dereferenced unchecked, so callers
// assert ReadBmpInfo first.
uint8_t PixelIndex(const std::vector<uint8_t>& bmp, int x, int y) {  // 8-bit, bottom-up
  auto info = ReadBmpInfo(bmp);
  int stride = (info->width + 3) & ~3;
  return bmp[Get32(bmp, 10) + static_cast<size_t>(info->height - 1 - y) * stride + x];
}

Entry Make(const std::string& kind, const std::string& name, int w = 0, int h = 0) {
  Entry e;
  e.kind = kind, e.name = name, e.width = w, e.height = h;
  return e;
}

// A film played through the game's film device to its end.
struct PlayedFilm {
  // For 9 by 4 pixels the index is 18 + 4 = 22, which is column 4 of row 2.
  std::vector<uint32_t> middles;  // middle pixel of each frame shown
  int width = 0, height = 0;
  bool endedWell = false;
};

// Time comes from a virtual clock, so a film of some seconds is played without waiting. The loop
// ends on the film's own callback or after 2000 steps (100 virtual seconds); a film that never
// reports its end therefore returns with endedWell still false instead of hanging the test.
PlayedFilm PlayFilm(const std::string& path) {
  struct Panel : plat::TFilmDisplay {
    void ShowFilmFrame(const plat::TVideoFrame& f) override {
      played->middles.push_back(f.Pixels[f.Pixels.size() / 2 + static_cast<size_t>(f.Width) / 2]);
      played->width = f.Width, played->height = f.Height;
    }
    PlayedFilm* played = nullptr;
  };
  PlayedFilm played;
  Panel panel;
  panel.played = &played;
  // The clock and the panel are declared before the film, so the film, which is handed the panel,
  // is destroyed first.
  plat::TVirtualClock clock(1000);
  plat::SetClock(&clock);
  auto film = plat::RealMediaBackend().Open(path, plat::TMPDeviceTypes::AVIVideo);
  film->SetDisplay(&panel);
  bool ended = false;
  film->Play(true, [&](bool ok) { ended = true, played.endedWell = ok; });
  for (int t = 0; t < 2000 && !ended; ++t) {  // 50 ms steps; the films run at 10 frames a second
    film->Step(clock.Milliseconds());
    clock.Advance(50);
  }
  // The clock is a local, so the global pointer has to be cleared before it goes out of scope.
  plat::SetClock(nullptr);
  return played;
}

}  // namespace

TEST(GameFolder, HoldsEveryManifestEntryInItsSize) {
  // Stops here when nothing was built, so one clear message appears instead of a list of missing
  // files.
  ASSERT_TRUE(std::filesystem::exists(kGame + "/PIC/LO")) << "the media generator has not run";
  auto entries = ExpandCalendar(ReadManifest(ZAL_MANIFEST), kGame + "/DAT/SPIELE.DAT");
  // Guards the check below, which would find no problems in an empty list.
  EXPECT_GT(entries.size(), 300u);
  auto problems = CheckGameFolder(kGame, entries);
  for (const auto& p : problems) ADD_FAILURE() << p;
}

TEST(GameFolder, SpritesKeepTheirTransparentIndex) {
  // ball: index 0 around the ball; boards: index 255 in the corners; glyphs: magenta bottom-left
  auto ball = GameFile("PIC/LO/BALL.BMP");
  ASSERT_TRUE(ReadBmpInfo(ball));
  EXPECT_EQ(PixelIndex(ball, 0, 0), 0);
  EXPECT_NE(PixelIndex(ball, 8, 8), 0);
  auto board = GameFile("PIC/LO/BANDEK3.BMP");
  ASSERT_TRUE(ReadBmpInfo(board));
  EXPECT_EQ(PixelIndex(board, 0, 0), 255);
  EXPECT_NE(PixelIndex(board, 50, 7), 255);
  for (const char* set : {"LO", "HI"}) {
    for (const char* glyph : {"INFO", "EXIT", "FREUND", "POMM_B1M"}) {
      auto g = DecodeBmp(GameFile(std::string("PIC/") + set + "/" + glyph + ".BMP"));
      ASSERT_TRUE(g) << set << glyph;
      // Get counts rows from the top, so H() - 1 is the bottom row.
      EXPECT_EQ(g->Get(0, g->H() - 1), kKey) << set << glyph;
      int drawn = 0;
      for (int y = 0; y < g->H(); ++y)
        for (int x = 0; x < g->W(); ++x) drawn += !(g->Get(x, y) == kKey);
      // More than a quarter of the area must differ from the key, which a blank or nearly blank
      // glyph fails; a 20 by 20 glyph needs at least 101 drawn pixels.
      EXPECT_GT(drawn, g->W() * g->H() / 4) << set << glyph;
    }
    // DISK doubles as a plain picture: its key is the button face, used nowhere inside
    auto disk = DecodeBmp(GameFile(std::string("PIC/") + set + "/DISK.BMP"));
    ASSERT_TRUE(disk) << set;
    Rgb corner = disk->Get(0, disk->H() - 1);
    EXPECT_EQ(corner, (Rgb{192, 192, 192})) << set;
    int inside = 0;
    // The two outermost pixels on each side are not counted, so the frame may use the key colour
    // while the drawing within may not.
    for (int y = 2; y < disk->H() - 2; ++y)
      for (int x = 2; x < disk->W() - 2; ++x) inside += disk->Get(x, y) == corner;
    EXPECT_EQ(inside, 0) << set;
  }
}

TEST(GameFolder, CrestsDifferByNumber) {
  auto a = DecodeBmp(GameFile("PIC/HI/WAPPEN01.BMP"));
  auto b = DecodeBmp(GameFile("PIC/HI/WAPPEN02.BMP"));
  ASSERT_TRUE(a && b);
  EXPECT_NE(a->Pixels(), b->Pixels());
}

TEST(Bitmaps, EightBitKeepsKeyAndTwentyFourBitKeepsColours) {
  Image img(5, 3, Rgb{200, 40, 40});
  // One key pixel among plain ones shows both sides of the rule: the key must map to the reserved
  // index and the colour beside it must not.
  img.Set(0, 0, kKey);
  auto lo = EncodeBmp8(img, Transparency::Index255);
  auto info = ReadBmpInfo(lo);
  ASSERT_TRUE(info);
  EXPECT_EQ(info->bits, 8);
  EXPECT_EQ(PixelIndex(lo, 0, 0), 255);
  EXPECT_LT(PixelIndex(lo, 1, 0), 254);  // content never takes a reserved index
  EXPECT_GT(PixelIndex(lo, 1, 0), 0);
  // A 24-bit picture has no palette index to reserve, so with Index0 the key comes back as black.
  auto hi = DecodeBmp(EncodeBmp24(img, Transparency::Index0));
  ASSERT_TRUE(hi);
  EXPECT_EQ(hi->Get(0, 0), (Rgb{0, 0, 0}));
  // The last pixel of the last row also proves the row padding: 5 pixels take 15 bytes, stored as
  // 16.
  EXPECT_EQ(hi->Get(4, 2), (Rgb{200, 40, 40}));
  EXPECT_EQ(hi->W(), 5);
}

TEST(Bitmaps, MetafileHoldsOneStretchedBitmapInAWellFormedRecordChain) {
  Image img(7, 5, col::Green);
  auto wmf = EncodeMetafile(img);
  ASSERT_EQ(Get32(wmf, 0), 0x9AC6CDD7u);
  // The checksum is the exclusive or of the header's first ten 16-bit words, despite the
  // variable's name, and is stored right after them at byte 20.
  uint32_t sum = 0;
  for (size_t i = 0; i < 20; i += 2) sum ^= Get16(wmf, i);
  EXPECT_EQ(Get16(wmf, 20), sum);  // checksum of the placeable header
  // The placeable header takes 22 bytes and is not part of the size stored in the standard header,
  // hence the - 22 below. The standard header's 9 words are the 18 bytes skipped before the
  // records.
  size_t at = 22;
  EXPECT_EQ(Get16(wmf, at + 2), 9u);                  // header words
  EXPECT_EQ(Get32(wmf, at + 6) * 2, wmf.size() - 22);  // total size in words
  at += 18;
  bool stretch = false, end = false;
  while (at + 6 <= wmf.size() && !end) {
    uint32_t words = Get32(wmf, at), fn = Get16(wmf, at + 4);
    // A record holds at least its size (two words) and its function (one word). Asserting this
    // also keeps the walk moving, since a size of 0 would leave it on the same record for good.
    ASSERT_GE(words, 3u);
    if (fn == 0x0F43) {
      stretch = true;
      size_t dib = at + 6 + 4 + 2 + 16;  // rop, colour use, eight words
      EXPECT_EQ(Get32(wmf, dib + 4), 7u);
      EXPECT_EQ(Get32(wmf, dib + 8), 5u);
    }
    end = fn == 0;
    at += words * 2;
  }
  EXPECT_TRUE(stretch);
  EXPECT_TRUE(end);
  // The end record's own length has been added by now, so equality means that it closes the file
  // with nothing behind it.
  EXPECT_EQ(at, wmf.size());
}

TEST(Manifest, RejectsMalformedLines) {
  TempDir dir;
  // In turn: a bitmap without a size, an unknown kind, an unknown transparency word, and a sound
  // without a name.
  for (const char* bad : {"bmp DISK\n", "png DISK 3 3\n", "bmp DISK 3 3 glow\n", "wav\n"}) {
    dir.write("m.txt", bad);
    EXPECT_THROW(ReadManifest(dir / "m.txt"), std::runtime_error) << bad;
  }
  // The good file mixes what the reader has to tolerate: a comment line, an empty line, a comment
  // after an entry, and both LF and CR LF endings.
  dir.write("m.txt", "# comment\n\nwav TRILLER\nbmp BALL 16 16 index0  # sprite\r\n");
  auto e = ReadManifest(dir / "m.txt");
  ASSERT_EQ(e.size(), 2u);
  EXPECT_EQ(e[1].transparency, Transparency::Index0);
  EXPECT_EQ(FileNameOf(e[0]), "TRILLER.WAV");
  EXPECT_EQ(FoldersOf(e[1]), (std::vector<std::string>{"PIC/LO", "PIC/HI"}));
}

TEST(Manifest, CalendarTitlesNameTitleAndFinalPictures) {
  TempDir dir;
  dir.write("SPIELE.DAT",
            "9,1,0,League Day,0,0,0\r\n1,1,50000,Country Cup,1,0,16\r\n9,2,0,League Day,0,0,0\r\n"
            "1,9,90000,Country Cup Final,129,0,1\r\n0,38,0,,0,0,0\r\n");
  // a picture listed already learns its title; the others are added
  std::vector<Entry> in = {Make("calendar", "K", 84, 84), Make("bmp", "KCOUNTRY", 84, 84),
                           Make("calendar", "FINAL", 632, 453)};
  auto out = ExpandCalendar(in, dir / "SPIELE.DAT");
  std::vector<std::string> names;
  for (auto& e : out) names.push_back(e.name);
  // A title's picture is named K plus its first seven characters, so "League Day" gives "KLeague "
  // with the blank kept, once for its two lines. "Country Cup" matches the listed KCOUNTRY without
  // regard to case. The final adds a picture under its whole title, sized by the FINAL entry. The
  // calendar entries themselves and the line with an empty title leave nothing in the result.
  EXPECT_EQ(names, (std::vector<std::string>{"KCOUNTRY", "KLeague ", "Country Cup Final"}));
  // The final's line shares the same first seven letters, yet the title of the earlier line stays.
  EXPECT_EQ(out[0].title, "Country Cup");
  EXPECT_EQ(out[0].calendarKind, 1);
  EXPECT_EQ(out[2].width, 632);
  EXPECT_EQ(out[2].calendarKind, 1);
}

TEST(Check, ReportsMissingAndMisSizedFiles) {
  TempDir dir;
  Image img(10, 10, col::Red);
  auto bytes = EncodeBmp8(img, Transparency::None);
  dir.write("PIC/LO/a.bmp", std::string(bytes.begin(), bytes.end()));  // found without regard to case
  auto hi = EncodeBmp24(Image(12, 10), Transparency::None);
  dir.write("PIC/HI/A.BMP", std::string(hi.begin(), hi.end()));
  std::vector<Entry> e = {Make("bmp", "A", 10, 10), Make("wav", "W", 0, 0)};
  auto problems = CheckGameFolder(dir.path(), e);
  // One bmp entry is looked up in both picture folders: the LO copy fits, the HI copy is two
  // pixels too wide. The sound was never written.
  ASSERT_EQ(problems.size(), 2u);
  EXPECT_EQ(problems[0], "wrong PIC/HI/A.BMP: 12x10, wants 10x10");
  EXPECT_EQ(problems[1], "missing SND/W.WAV");
}

TEST(Media, SoundsTunesAndFilmsHaveTheirFormats) {
  auto wav = EncodeWav(SynthesiseSound("TRILLER"));
  EXPECT_EQ(std::string(wav.begin(), wav.begin() + 4), "RIFF");
  EXPECT_EQ(Get32(wav, 24), static_cast<uint32_t>(plat::kMixerRate));  // played as it is
  EXPECT_EQ(Get16(wav, 34), 16u);
  // The plain WAV header is 44 bytes, so the data size at byte 40 must cover the whole rest of the
  // file.
  EXPECT_EQ(Get32(wav, 40), wav.size() - 44);

  auto mid = ComposeTune("KAVOA");
  EXPECT_EQ(std::string(mid.begin(), mid.begin() + 4), "MThd");
  EXPECT_EQ(mid[8], 0);  // big-endian format word: 1
  EXPECT_EQ(mid[9], 1);
  // The header chunk is 8 bytes of tag and length plus 6 of content, so the first track starts at
  // 14.
  size_t at = 14, tracks = 0;
  while (at + 8 <= mid.size()) {  // every chunk is a track ending in the end-of-track event
    ASSERT_EQ(std::string(mid.begin() + at, mid.begin() + at + 4), "MTrk");
    size_t len = (size_t(mid[at + 4]) << 24) | (mid[at + 5] << 16) | (mid[at + 6] << 8) | mid[at + 7];
    ASSERT_LE(at + 8 + len, mid.size());
    // The end-of-track event is the three bytes FF 2F 00, which puts 2F second from the end.
    EXPECT_EQ(mid[at + 8 + len - 2], 0x2F);
    at += 8 + len;
    ++tracks;
  }
  EXPECT_EQ(at, mid.size());
  EXPECT_EQ(tracks, 5u);

  TempDir dir;
  // One primary colour per frame: if red and blue were swapped on the way, frames 0 and 2 would
  // fail, and a lost or repeated frame would change the count of three.
  std::vector<Image> frames = {Image(9, 4, col::Red), Image(9, 4, {0, 200, 0}), Image(9, 4, col::Blue)};
  WriteFilm(dir / "F.AVI", frames, 10);
  auto avi = ReadFileBytes(dir / "F.AVI");
  ASSERT_GT(avi.size(), 72u);
  EXPECT_EQ(std::string(avi.begin() + 8, avi.begin() + 12), "AVI ");
  EXPECT_EQ(Get32(avi, 64), 9u);  // the header size the folder check reads
  EXPECT_EQ(Get32(avi, 68), 4u);
  PlayedFilm played = PlayFilm(dir / "F.AVI");
  EXPECT_TRUE(played.endedWell);
  EXPECT_EQ(played.width, 9);
  EXPECT_EQ(played.height, 4);
  ASSERT_EQ(played.middles.size(), 3u);
  for (size_t i = 0; i < 3; ++i) {  // the channels keep their order through the film
    uint32_t c = played.middles[i];
    int channel[3] = {int(c >> 16 & 0xFF), int(c >> 8 & 0xFF), int(c & 0xFF)};
    // Only the channel with the frame's own number may be bright. The threshold of 128 asks for
    // the right channel, not the exact value: the green frame's 200 passes as 0, 200, 0.
    for (size_t k = 0; k < 3; ++k) EXPECT_EQ(channel[k] > 128, k == i) << "frame " << i << " channel " << k;
  }
}

TEST(GameFolder, FilmsPlayThroughTheFilmDeviceInTheirManifestSize) {
  auto entries = ReadManifest(ZAL_MANIFEST);
  int films = 0;
  for (const Entry& e : entries) {
    if (e.kind != "avi") continue;
    ++films;
    PlayedFilm played = PlayFilm(kGame + "/AVI/" + FileNameOf(e));
    EXPECT_TRUE(played.endedWell) << e.name;
    // A frame lasts 100 ms and PlayFilm steps by 50, so the device is stepped about twice per
    // frame and must still show each frame once.
    EXPECT_EQ(played.middles.size(), 30u) << e.name;
    EXPECT_EQ(played.width, e.width) << e.name;
    EXPECT_EQ(played.height, e.height) << e.name;
  }
  // The count is exact, so adding a film to the manifest or removing one means changing it here
  // too.
  EXPECT_EQ(films, 8);
}

TEST(Media, SameSourceGivesSameFiles) {
  World world;
  world.teams.assign(57, "Brackenmoor");
  Entry crest = Make("bmp", "WAPPEN07", 100, 100);
  // Painting twice within one run exposes state carried from one call to the next, such as a
  // random sequence that is not started again.
  EXPECT_EQ(EncodeBmp8(PaintPicture(crest, world), crest.transparency),
            EncodeBmp8(PaintPicture(crest, world), crest.transparency));
  EXPECT_EQ(EncodeWav(SynthesiseSound("ZUSCHLA1")), EncodeWav(SynthesiseSound("ZUSCHLA1")));
  TempDir dir;
  Entry film = Make("avi", "CHEER2SM", 110, 130);
  // The two films get different file names, so a path or a time written into the file would also
  // break the comparison.
  WriteFilm(dir / "A.AVI", PaintFilm(film, world), 10);
  WriteFilm(dir / "B.AVI", PaintFilm(film, world), 10);
  EXPECT_EQ(ReadFileBytes(dir / "A.AVI"), ReadFileBytes(dir / "B.AVI"));
  EXPECT_THROW(PaintPicture(Make("bmp", "NOSUCH", 10, 10), world), std::runtime_error);
}

// Kinds 1 to 3 put CUP into a run-together title, while 9 and 0 do not. MERIDIAN2 of kind 2
// becomes MERIDIAN CUP ROUND 2, or MERIDIAN CUP when roundless. A title that already holds CUP is
// only upper-cased and, when roundless, loses its round or SEMI-FINAL.
TEST(Media, CalendarTitlesReadAsWords) {
  struct Case {
    const char* title;
    int kind;
    bool roundless;
    const char* shown;
  } cases[] = {
      {"CORONETFINAL", 3, false, "CORONET CUP FINAL"}, {"LANTERNSEMI", 1, false, "LANTERN CUP SEMI-FINAL"},
      {"MERIDIAN2", 2, false, "MERIDIAN CUP ROUND 2"}, {"MERIDIAN2", 2, true, "MERIDIAN CUP"},
      {"LEAGUE", 9, true, "LEAGUE"},                   {"SEASONEND", 0, true, "SEASON END"},
      {"Country Cup", 1, true, "COUNTRY CUP"},         {"LANTERN CUP ROUND 2", 1, true, "LANTERN CUP"},
      {"LANTERN CUP ROUND 2", 1, false, "LANTERN CUP ROUND 2"}, {"CORONET CUP SEMI-FINAL", 3, true, "CORONET CUP"},
  };
  for (const Case& c : cases) EXPECT_EQ(ReadableTitle(c.title, c.kind, c.roundless), c.shown) << c.title;
}

TEST(Manifest, ListsEveryPictureOfTheShippedCalendarInFull) {
  auto listed = ReadManifest(ZAL_MANIFEST);
  size_t plain = static_cast<size_t>(std::count_if(listed.begin(), listed.end(), [](const Entry& e) { return e.kind != "calendar"; }));
  auto expanded = ExpandCalendar(listed, std::string(ZAL_SOURCE_DIR) + "/data/DAT/SPIELE.DAT");
  // Expansion drops the calendar entries and adds a picture for each title not yet listed, so the
  // size equals the plain count only when nothing had to be added.
  EXPECT_EQ(expanded.size(), plain) << "a calendar title names a picture the manifest does not list";
  // Without a title set on some entry, a calendar from which nothing was read would pass the size
  // check as well.
  EXPECT_TRUE(std::any_of(expanded.begin(), expanded.end(), [](const Entry& e) { return !e.title.empty(); }));
}
