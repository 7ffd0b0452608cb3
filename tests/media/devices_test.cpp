// The real devices: SDL2_mixer on the dummy audio driver, and films.
#include <dlfcn.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstdint>
#include <functional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "platform/core/posted.h"
#include "platform/core/random.h"
#include "platform/media/avi_film.h"
#include "platform/media/film_device.h"
#include "platform/media/media_backend.h"
#include "platform/media/media_player.h"
#include "tempdir.h"

namespace {

using plat::TMPModes;
using plat::TMPNotifyValue;

// Takes the low bytes of v, least significant first, as RIFF number fields are stored: Le(22050,
// 4), with 22050 = 0x5622, gives the bytes 22 56 00 00. The count must not exceed 4, because a
// shift by 32 or more is undefined for a uint32_t.
std::string Le(uint32_t v, int bytes) {
  std::string s;
  for (int i = 0; i < bytes; ++i) s += static_cast<char>((v >> (8 * i)) & 0xFF);
  return s;
}

// A mono 16-bit wave of a square tone.
std::string Wave(int ms, int rate) {
  const int samples = rate * ms / 1000;
  std::string data;
  for (int i = 0; i < samples; ++i) data += Le((i / 25) % 2 ? 0x2000 : 0xE000, 2);
  return "RIFF" + Le(36 + data.size(), 4) + "WAVEfmt " + Le(16, 4) + Le(1, 2) + Le(1, 2) + Le(rate, 4) +
         Le(rate * 2, 4) + Le(2, 2) + Le(16, 2) + "data" + Le(data.size(), 4) + data;
}

// A one-note tune of about an eighth of a second.
std::string Tune() {
  // The explicit lengths matter: the bytes include zeros, and a string built from the bare literal
  // would stop at the first one.
  std::string track = std::string("\x00\x90\x3C\x60", 4) + std::string("\x18\x80\x3C\x00", 4) +
                      std::string("\x00\xFF\x2F\x00", 4);
  // Chunk lengths in a MIDI file are stored most significant byte first, the reverse of Le(),
  // hence the loop running down from 3. The 12-byte track gives 00 00 00 0C.
  std::string big;
  for (int i = 3; i >= 0; --i) big += static_cast<char>((track.size() >> (8 * i)) & 0xFF);
  return std::string("MThd\0\0\0\x06\0\0\0\x01\0\x60", 14) + "MTrk" + big + track;
}

// Runs the loop's posted work until done() or about ms milliseconds.
bool RunUntil(const std::function<bool()>& done, int ms = 300) {
  // Waits in real time, because the mixer runs on its own. The default 300 ms makes 60 rounds of 5
  // ms, and done() is asked before each round and once more at the end. A done() that stays false
  // makes this a plain wait that still delivers whatever is posted.
  for (int i = 0; i < ms / 5 && !done(); ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    plat::RunPosted();
  }
  return done();
}

// Collects a player's notices in order of arrival. The value is read inside the handler, while it
// still belongs to the notice being delivered. The handler keeps the addresses of both objects, so
// a Listener must not be copied or moved once it is set up.
struct Listener {
  explicit Listener(plat::TMediaPlayer& p) {
    p.OnNotify = [this, &p](TObject*) { notices.push_back(p.NotifyValue()); };
  }
  std::vector<TMPNotifyValue> notices;
};

class DevicesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    plat::RunPosted();
    dir.write("SND/SHORT.WAV", Wave(60, plat::kMixerRate));  // as the game's sounds
    dir.write("SND/LONG.WAV", Wave(3000, 22050));           // converted by the mixer
    dir.write("SND/TUNE.MID", Tune());
  }
  // Opens and plays, or skips the test when the machine has no audio at all.
  bool StartOrSkip(plat::TMediaPlayer& p, const std::string& name) {
    p.FileName = dir / name;
    try {
      p.Open();
    } catch (const plat::MediaError& e) {
      if (std::string(e.what()).find("No audio device") == std::string::npos) throw;
      return false;
    }
    p.Play();
    return true;
  }
  TempDir dir;
};

TEST_F(DevicesTest, AWaveAndATuneEndTogetherSuccessfully) {
  if (plat::FindSoundFont().empty()) GTEST_SKIP() << "no soundfont installed";
  plat::TMediaPlayer wave, tune;
  Listener w(wave), t(tune);
  if (!StartOrSkip(wave, "SND/SHORT.WAV")) GTEST_SKIP() << "no audio device";
  ASSERT_TRUE(StartOrSkip(tune, "snd/tune.mid"));  // names match without case
  EXPECT_EQ(wave.Mode(), TMPModes::Playing);
  EXPECT_EQ(tune.Mode(), TMPModes::Playing);
  // The synthesiser lets the last note die away for a few seconds.
  ASSERT_TRUE(RunUntil([&] { return !w.notices.empty() && !t.notices.empty(); }, 8000))
      << w.notices.size() << " " << t.notices.size();
  // Comparing the whole list also proves that there was exactly one notice.
  EXPECT_EQ(w.notices, std::vector<TMPNotifyValue>{TMPNotifyValue::Successful});
  EXPECT_EQ(t.notices, std::vector<TMPNotifyValue>{TMPNotifyValue::Successful});
  EXPECT_EQ(wave.Mode(), TMPModes::Stopped);
}

TEST_F(DevicesTest, AStoppedSoundReportsAbortedAndNothingLater) {
  plat::TMediaPlayer p;
  Listener l(p);
  if (!StartOrSkip(p, "SND/LONG.WAV")) GTEST_SKIP() << "no audio device";
  std::this_thread::sleep_for(std::chrono::milliseconds(30));
  p.Stop();  // the mixer's finished callback fires for the halt as well
  // Waits the full 300 ms on purpose: a second notice from the mixer's callback would arrive in
  // this time and break the comparison below.
  RunUntil([] { return false; });
  EXPECT_EQ(l.notices, std::vector<TMPNotifyValue>{TMPNotifyValue::Aborted});
}

TEST_F(DevicesTest, ClosingAnEndedSoundLeavesTheNextSoundOnItsChannelAlone) {
  plat::TMediaPlayer first, second;
  Listener a(first), b(second);
  if (!StartOrSkip(first, "SND/SHORT.WAV")) GTEST_SKIP() << "no audio device";
  // The first sound has ended but its player is still open, so it may still remember the channel
  // that the second sound now gets. If Close() halted that channel, the second player would not
  // report Successful.
  ASSERT_TRUE(RunUntil([&] { return !a.notices.empty(); }));
  ASSERT_TRUE(StartOrSkip(second, "SND/SHORT.WAV"));  // takes the free channel
  first.Close();
  ASSERT_TRUE(RunUntil([&] { return !b.notices.empty(); }));
  EXPECT_EQ(b.notices, std::vector<TMPNotifyValue>{TMPNotifyValue::Successful});
}

// A sound is decoded once and kept while its file stays the same: bytes
// changed behind an unchanged identity are not read, a new time of change
// has the file read again.
TEST_F(DevicesTest, ASoundIsReadOnceAndAgainWhenItsFileChanges) {
  plat::TMediaPlayer p;
  if (!StartOrSkip(p, "SND/SHORT.WAV")) GTEST_SKIP() << "no audio device";
  p.Close();
  const std::string path = dir / "SND/SHORT.WAV";
  struct stat before;
  ASSERT_EQ(::stat(path.c_str(), &before), 0);
  dir.write("SND/SHORT.WAV", std::string(static_cast<size_t>(before.st_size), 'X'));
  timespec times[2] = {before.st_atim, before.st_mtim};
  ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
  EXPECT_NO_THROW(p.Open());
  p.Close();
  times[1].tv_sec += 1;
  ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
  EXPECT_THROW(p.Open(), plat::MediaError);
}

// The program starts without the mixer and the synthesiser's thread
// runtime; the first sound loads them, with the worker threads told to wait
// quietly unless the user said otherwise. Run in a child, as the process
// itself may have loaded them already.
TEST_F(DevicesTest, TheFirstSoundLoadsTheMixerWithQuietWorkerThreads) {
  if (::dlopen("libSDL2_mixer-2.0.so.0", RTLD_NOW | RTLD_NOLOAD)) GTEST_SKIP() << "the mixer is loaded already";
  struct Case {
    const char* setting;
    const char* want;
  } cases[] = {{nullptr, "passive"}, {"active", "active"}};
  for (const Case& c : cases) {
    pid_t pid = ::fork();
    if (pid == 0) {
      if (::dlopen("libgomp.so.1", RTLD_NOW | RTLD_NOLOAD)) ::_exit(1);
      if (c.setting) ::setenv("OMP_WAIT_POLICY", c.setting, 1);
      else ::unsetenv("OMP_WAIT_POLICY");
      plat::TMediaPlayer p;
      p.FileName = dir / "SND/SHORT.WAV";
      try {
        p.Open();
      } catch (const plat::MediaError&) {
        ::_exit(77);  // no audio device
      }
      const char* policy = std::getenv("OMP_WAIT_POLICY");
      ::_exit(policy && std::string(policy) == c.want ? 0 : 2);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status));
    if (WEXITSTATUS(status) == 77) GTEST_SKIP() << "no audio device";
    EXPECT_EQ(WEXITSTATUS(status), 0) << (c.setting ? c.setting : "unset");
  }
}

TEST_F(DevicesTest, ATuneStartedByAnotherPlayerEndsTheFirstAsAFailure) {
  if (plat::FindSoundFont().empty()) GTEST_SKIP() << "no soundfont installed";
  plat::TMediaPlayer desk, stadium;
  Listener a(desk), b(stadium);
  if (!StartOrSkip(desk, "SND/TUNE.MID")) GTEST_SKIP() << "no audio device";
  ASSERT_TRUE(StartOrSkip(stadium, "SND/TUNE.MID"));
  // Starting the second tune takes the music output from the first, whose player learns of it
  // through a posted Failure, not through an exception.
  ASSERT_TRUE(RunUntil([&] { return !a.notices.empty(); }));
  EXPECT_EQ(a.notices, std::vector<TMPNotifyValue>{TMPNotifyValue::Failure});
  EXPECT_EQ(desk.Mode(), TMPModes::Stopped);
  EXPECT_EQ(stadium.Mode(), TMPModes::Playing);
  desk.Close();  // leaves the other tune alone
  stadium.Stop();
  RunUntil([] { return false; }, 100);
  EXPECT_EQ(b.notices, std::vector<TMPNotifyValue>{TMPNotifyValue::Aborted});
  // The Close() above came after the tune had already ended, so it must not add an Aborted to the
  // Failure.
  EXPECT_EQ(a.notices.size(), 1u);
}

// The tune API over the synthesiser kept for the run: a loop plays the
// tune again on its successful end, a stopped tune starts again from the
// beginning, and the same tune asked for again by a new player plays too.
TEST_F(DevicesTest, ATuneLoopsStartsAgainAfterAStopAndPlaysWhenAskedForAgain) {
  if (plat::FindSoundFont().empty()) GTEST_SKIP() << "no soundfont installed";
  {
    plat::TMediaPlayer tune;
    Listener t(tune);
    int ends = 0;
    tune.OnNotify = [&](TObject*) {
      t.notices.push_back(tune.NotifyValue());
      if (tune.NotifyValue() == TMPNotifyValue::Successful && ++ends < 2) tune.Play();
    };
    if (!StartOrSkip(tune, "SND/TUNE.MID")) GTEST_SKIP() << "no audio device";
    ASSERT_TRUE(RunUntil([&] { return ends == 2; }, 8000)) << t.notices.size();
    EXPECT_EQ(tune.Mode(), TMPModes::Stopped);
    EXPECT_EQ(t.notices, (std::vector<TMPNotifyValue>{TMPNotifyValue::Successful, TMPNotifyValue::Successful}));
  }
  plat::TMediaPlayer again;
  Listener a(again);
  ASSERT_TRUE(StartOrSkip(again, "SND/TUNE.MID"));
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  again.Stop();
  again.Play();
  ASSERT_TRUE(RunUntil([&] { return a.notices.size() == 2; }, 8000));
  EXPECT_EQ(a.notices, (std::vector<TMPNotifyValue>{TMPNotifyValue::Aborted, TMPNotifyValue::Successful}));
}

// What cannot play is reported: a missing tune or soundfont when the tune
// opens, a file that is no tune or a soundfont the synthesiser cannot load
// when it plays (an error at once, or a failure notice when the tune was
// still loading). A good tune plays again afterwards.
TEST_F(DevicesTest, MissingOrBrokenTunesAndSoundfontsAreReported) {
  const std::string font = plat::FindSoundFont();
  if (font.empty()) GTEST_SKIP() << "no soundfont installed";
  dir.write("SND/NOTUNE.MID", std::string(64, 'x'));
  dir.write("SF2/BROKEN.SF2", std::string(4096, 'x'));
  struct Case {
    const char* name;
    const char* file;
    std::string fontFile;  // ZAL_SOUNDFONT
    bool opens;
  } cases[] = {
      {"missing tune", "SND/NONE.MID", font, false},
      {"missing soundfont", "SND/TUNE.MID", dir / "SF2/NONE.SF2", false},
      {"no tune", "SND/NOTUNE.MID", font, true},
      {"broken soundfont", "SND/TUNE.MID", dir / "SF2/BROKEN.SF2", true},
      {"good again", "SND/TUNE.MID", font, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ::setenv("ZAL_SOUNDFONT", c.fontFile.c_str(), 1);
    plat::TMediaPlayer p;
    Listener l(p);
    p.FileName = dir / c.file;
    if (!c.opens) {
      EXPECT_THROW(p.Open(), plat::MediaError);
      EXPECT_EQ(p.Mode(), TMPModes::NotReady);
      continue;
    }
    try {
      p.Open();
    } catch (const plat::MediaError& e) {
      ::unsetenv("ZAL_SOUNDFONT");
      if (std::string(e.what()).find("No audio device") != std::string::npos) GTEST_SKIP() << "no audio device";
      throw;
    }
    bool thrown = false;
    try {
      p.Play();
    } catch (const plat::MediaError&) {
      thrown = true;
    }
    if (!thrown) {
      ASSERT_TRUE(RunUntil([&] { return !l.notices.empty(); }, 8000));
    }
    const bool good = std::string(c.name) == "good again";
    if (good) {
      EXPECT_FALSE(thrown);
      EXPECT_EQ(l.notices, std::vector<TMPNotifyValue>{TMPNotifyValue::Successful});
    } else {
      EXPECT_TRUE(thrown || l.notices == std::vector<TMPNotifyValue>{TMPNotifyValue::Failure});
    }
  }
  ::unsetenv("ZAL_SOUNDFONT");
}

// Converted sounds are kept within a budget, the least recently played
// dropped first: never one a player holds, and a dropped sound plays again
// (read anew on the loader, its play starting when it is there).
TEST_F(DevicesTest, SoundsAreKeptWithinTheirBudget) {
  const size_t one = plat::kMixerRate / 10 * 4;  // 100 ms doubled into both channels
  const size_t held = plat::kMixerRate * 3 / 2 * 4;
  for (const char* folder : {"BUDGET1", "BUDGET2", "BUDGET3"})
    for (const char* n : {"A", "B", "C", "D"}) dir.write(std::string(folder) + "/" + n + ".WAV", Wave(100, plat::kMixerRate));
  dir.write("BUDGET2/HELD.WAV", Wave(1500, plat::kMixerRate));
  {
    plat::TMediaPlayer probe;
    if (!StartOrSkip(probe, "SND/SHORT.WAV")) GTEST_SKIP() << "no audio device";
  }
  const std::vector<TMPNotifyValue> ended{TMPNotifyValue::Successful};
  // Plays a sound to its end and frees its player; the notices.
  auto playToEnd = [this](const std::string& name) {
    plat::TMediaPlayer p;
    Listener l(p);
    p.FileName = dir / name;
    p.Open();
    p.Play();
    RunUntil([&] { return !l.notices.empty(); }, 2000);
    return l.notices;
  };
  struct Case {
    const char* name;
    std::string folder;
    size_t budget;
    std::function<void(const std::string& folder, size_t budget)> run;
  };
  const Case cases[] = {
      {"played sounds stay under the budget", "BUDGET1/", 2 * one + one / 2,
       [&](const std::string& f, size_t budget) {
         for (const char* n : {"A", "B", "C", "D", "A", "C"}) {
           SCOPED_TRACE(n);
           EXPECT_EQ(playToEnd(f + n + ".WAV"), ended);
           EXPECT_LE(plat::SoundBytesKept(), budget);
         }
       }},
      {"a playing sound is never dropped", "BUDGET2/", one + one / 2,
       [&](const std::string& f, size_t) {
         plat::TMediaPlayer keep;
         Listener k(keep);
         keep.FileName = dir / (f + "HELD.WAV");
         keep.Open();
         keep.Play();
         for (const char* n : {"A", "B", "C"}) {
           SCOPED_TRACE(n);
           EXPECT_EQ(playToEnd(f + n + ".WAV"), ended);
           EXPECT_GE(plat::SoundBytesKept(), held);
           EXPECT_EQ(keep.Mode(), TMPModes::Playing);
         }
         ASSERT_TRUE(RunUntil([&] { return !k.notices.empty(); }, 4000));
         EXPECT_EQ(k.notices, ended);
       }},
      {"a dropped sound plays again", "BUDGET3/", one + one / 2,
       [&](const std::string& f, size_t) {
         for (const char* n : {"A", "B", "A", "B"}) {
           SCOPED_TRACE(n);
           EXPECT_EQ(playToEnd(f + n + ".WAV"), ended);
           EXPECT_EQ(plat::SoundBytesKept(), one) << "the one played last is kept, alone";
         }
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    plat::SetSoundBudget(0);  // what no player holds goes
    plat::SetSoundBudget(c.budget);
    c.run(c.folder, c.budget);
  }
  plat::SetSoundBudget(plat::kSoundBudget);
}

// The real backend with films read one way: the game's own film form without
// FFmpeg ("reader", what the real backend takes for it) or through FFmpeg.
class FilmBackend : public plat::TMediaBackend {
 public:
  explicit FilmBackend(std::string way) : way_(std::move(way)) {}
  std::unique_ptr<plat::TMediaDevice> Open(const std::string& path, plat::TMPDeviceTypes kind) override {
    if (kind != plat::TMPDeviceTypes::AVIVideo) return plat::RealMediaBackend().Open(path, kind);
    if (way_ == "ffmpeg") return plat::OpenFfmpegFilm(path);
    auto film = plat::OpenAviJpegFilm(plat::FilmFileBytes(path));
    if (!film) throw plat::MediaError("the reader refuses " + path);
    return film;
  }

 private:
  std::string way_;
};

class FilmDevicesTest : public DevicesTest, public ::testing::WithParamInterface<const char*> {
 protected:
  void SetUp() override {
    DevicesTest::SetUp();
    plat::SetMediaBackend(&backend);
  }
  void TearDown() override { plat::SetMediaBackend(nullptr); }
  FilmBackend backend{GetParam()};
};

INSTANTIATE_TEST_SUITE_P(BothWays, FilmDevicesTest, ::testing::Values("reader", "ffmpeg"));

TEST_P(FilmDevicesTest, MissingFilesFailToOpen) {
  plat::TMediaPlayer p;
  for (const char* name : {"SND/NONE.WAV", "SND/NONE.MID", "AVI/NONE.AVI"}) {
    p.FileName = dir / name;
    EXPECT_THROW(p.Open(), plat::MediaError) << name;
    EXPECT_EQ(p.Mode(), TMPModes::NotReady);
  }
  dir.write("AVI/BAD.AVI", "RIFF....AVI LIST");
  p.FileName = dir / "AVI/BAD.AVI";
  EXPECT_THROW(p.Open(), plat::MediaError);
}

// Reduces each frame to a colour number, so that a test can compare a whole showing as a short
// list. One pixel is enough because the test films use a single colour per frame; a frame without
// pixels is not allowed here.
struct FrameLog : plat::TFilmDisplay {
  void ShowFilmFrame(const plat::TVideoFrame& f) override {
    uint32_t c = f.Pixels[f.Pixels.size() / 2];
    // The channel that dominates the frame's middle pixel: 0 red, 1 green, 2 blue.
    int r = (c >> 16) & 0xFF, g = (c >> 8) & 0xFF, b = c & 0xFF;
    // The wide limits leave room for the codec's colour errors. A pixel where no channel clearly
    // dominates gives -1, which no test expects.
    shown.push_back(r > 200 && g < 60 && b < 60 ? 0 : g > 200 && r < 60 && b < 60 ? 1 : b > 200 && r < 60 && g < 60 ? 2 : -1);
    size = {f.Width, f.Height};
  }
  std::vector<int> shown;
  std::pair<int, int> size;
};

TEST_P(FilmDevicesTest, AFilmPlaysItsFramesAtItsRateAndLoopsOnASuccessfulEnd) {
  const uint32_t colours[] = {0xFFFF0000, 0xFF00FF00, 0xFF0000FF};
  std::vector<plat::TVideoFrame> frames;
  for (uint32_t c : colours) frames.push_back({32, 24, 0, std::vector<uint32_t>(32 * 24, c)});
  dir.write("AVI/README", "");
  plat::WriteAviFilm(dir / "AVI/CHEER1SM.AVI", frames, 10);

  plat::TVirtualClock clock(1000);
  plat::SetClock(&clock);
  FrameLog panel;
  {
    plat::TMediaPlayer film;
    film.OnNotify = [&film](TObject*) {
      if (film.NotifyValue() == TMPNotifyValue::Successful) film.Play();
    };
    film.SetFilmDisplay(&panel);
    film.FileName = dir.path() + "AVI\\\\CHEER1SM.AVI";
    film.Open();
    film.Play();
    for (int t = 0; t < 10; ++t) {  // 50 ms steps: each frame shows for 100 ms
      plat::StepMedia();
      plat::RunPosted();
      clock.Advance(50);
    }
    EXPECT_EQ(panel.size, std::make_pair(32, 24));
    ASSERT_NE(film.Frame(), nullptr);
    EXPECT_EQ(panel.shown, (std::vector<int>{0, 1, 2, 0, 1}));
    film.Stop();
    clock.Advance(500);
    plat::StepMedia();
    EXPECT_EQ(panel.shown.size(), 5u) << "a stopped film shows no more frames";
    film.Play();  // resumes where it stopped
    plat::StepMedia();
    EXPECT_EQ(panel.shown, (std::vector<int>{0, 1, 2, 0, 1, 2}));
    clock.Advance(100);
    plat::StepMedia();
    plat::RunPosted();
    plat::StepMedia();
    EXPECT_EQ(panel.shown.back(), 0) << "the film starts again after its end";
    film.Stop();
    film.Play();
    clock.Advance(300);
    plat::StepMedia();
    film.Stop();  // the end is under way, but the stop comes first
    plat::RunPosted();
    EXPECT_EQ(film.Mode(), TMPModes::Stopped);
    plat::StepMedia();
    EXPECT_EQ(panel.shown.back(), 2) << "no restart after a stop";
  }
  plat::StepMedia();  // the freed player is gone from the loop's films
  plat::SetClock(nullptr);
}

}  // namespace
