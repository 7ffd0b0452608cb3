// Wave sounds through SDL2_mixer, MIDI tunes through one fluidsynth
// synthesiser rendered into the mixer; films go to the film device.
#include <SDL.h>
#include <SDL_mixer.h>
#include <fluidsynth.h>

#include <malloc.h>
#include <sys/mman.h>
#include <sys/stat.h>

#include <cctype>
#include <condition_variable>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <thread>
#include <vector>

#include "platform/core/posted.h"

#include "platform/media/film_device.h"
#include "platform/media/loaded_library.h"
#include "platform/media/media_backend.h"
#include "platform/media/worker_threads.h"

namespace plat {
namespace {

std::string soundFontSetting;

// The mixer library is loaded when the first sound or tune opens, so a
// program starts without it and the libraries it brings (the synthesiser
// among them, whose worker threads are told to wait quietly first).
#define ZAL_MIXER_FUNCTIONS(X) \
  X(Mix_OpenAudio) \
  X(Mix_AllocateChannels) \
  X(Mix_ChannelFinished) \
  X(Mix_HookMusic) \
  X(Mix_QuerySpec) \
  X(Mix_LoadWAV) \
  X(Mix_QuickLoad_RAW) \
  X(Mix_FreeChunk) \
  X(Mix_Playing) \
  X(Mix_PlayChannel) \
  X(Mix_HaltChannel)

struct TMixerLibrary {
#define X(name) decltype(&::name) name = nullptr;
  ZAL_MIXER_FUNCTIONS(X)
#undef X
  std::string Error;
};

const TMixerLibrary& Mx() {
  static const TMixerLibrary lib = [] {
    TMixerLibrary l;
    QuietWorkerThreads();
    const std::string name = "libSDL2_mixer-2.0.so.0";
    void* h = LoadLibraryNoting(name, "the mixer library", l.Error);
    if (!h) return l;
#define X(name) FindFunction(h, #name, l.name, "the mixer library lacks", l.Error);
    ZAL_MIXER_FUNCTIONS(X)
#undef X
    return l;
  }();
  if (!lib.Error.empty()) throw MediaError("No audio device: " + lib.Error);
  return lib;
}

// The synthesiser library, loaded the same way at the first tune (the mixer
// has brought it in already, so this costs nothing more).
#define ZAL_SYNTH_FUNCTIONS(X) \
  X(new_fluid_settings) \
  X(delete_fluid_settings) \
  X(fluid_settings_setnum) \
  X(fluid_settings_setint) \
  X(new_fluid_synth) \
  X(fluid_synth_sfload) \
  X(fluid_synth_sfunload) \
  X(fluid_synth_write_s16) \
  X(fluid_synth_system_reset) \
  X(new_fluid_player) \
  X(delete_fluid_player) \
  X(fluid_player_add_mem) \
  X(fluid_player_play) \
  X(fluid_player_get_status)

struct TSynthLibrary {
#define X(name) decltype(&::name) name = nullptr;
  ZAL_SYNTH_FUNCTIONS(X)
#undef X
  std::string Error;
};

const TSynthLibrary& Fs() {
  static const TSynthLibrary lib = [] {
    TSynthLibrary l;
    QuietWorkerThreads();
    const std::string name = "libfluidsynth.so.3";
    void* h = LoadLibraryNoting(name, "the synthesiser library", l.Error);
    if (!h) return l;
#define X(name) FindFunction(h, #name, l.name, "the synthesiser library lacks", l.Error);
    ZAL_SYNTH_FUNCTIONS(X)
#undef X
    return l;
  }();
  if (!lib.Error.empty()) throw MediaError(lib.Error);
  return lib;
}


// The mixer's finished callbacks run on the audio thread, also for a halt.
// A play is entered here when it starts and taken out before it is halted,
// so a callback finds only plays that ended by themselves.
std::mutex endedMutex;
struct ChannelPlay {
  const void* owner;
  TPlayEnded ended;
};
std::map<int, ChannelPlay> channelEnded;
// The tune's play: its device, its number and how it reports its end.
const void* musicOwner = nullptr;
unsigned long long musicPlay = 0;
unsigned long long musicPlays = 0;
TPlayEnded musicEnded;

void ChannelDone(int channel) {
  TPlayEnded ended;
  {
    std::lock_guard<std::mutex> lock(endedMutex);
    auto it = channelEnded.find(channel);
    if (it == channelEnded.end()) return;
    ended = std::move(it->second.ended);
    channelEnded.erase(it);
  }
  if (ended) ended(true);
}

// Opens the audio device once; later calls give the same answer.
void RequireAudio() {
  static int state = 0;  // 0 not tried, 1 open, -1 failed
  static std::string why;
  if (state == 0) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
      why = SDL_GetError();
      state = -1;
    } else if (Mx().Mix_OpenAudio(kMixerRate, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
      why = Mix_GetError();
      state = -1;
    } else {
      Mx().Mix_AllocateChannels(8);
      Mx().Mix_ChannelFinished(ChannelDone);
      state = 1;
    }
  }
  if (state < 0) throw MediaError("No audio device: " + why);
}

void TuneOver();

// Sounds and tunes load on one thread kept for the program run, in the
// order asked for (a sound a play waits for goes first). The thread also
// reports the end of a tune, which the audio thread signals. It ends with
// the program; a load under way then finishes first.
class TLoader {
 public:
  static TLoader& Get() {
    static TLoader* loader = new TLoader;  // its thread may outlive static objects
    return *loader;
  }
  void Post(std::function<void()> job, bool first = false) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (!thread_.joinable()) {
      thread_ = std::thread([this] { Run(); });
      std::atexit([] { Get().Finish(); });
    }
    if (first) {
      jobs_.push_front(std::move(job));
    } else {
      jobs_.push_back(std::move(job));
    }
    wake_.notify_one();
  }
  // From the audio thread: a tune has ended. Allocates nothing.
  void Signal() {
    std::lock_guard<std::mutex> lock(mutex_);
    signalled_ = true;
    wake_.notify_one();
  }

 private:
  void Run() {
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
      wake_.wait(lock, [this] { return done_ || signalled_ || !jobs_.empty(); });
      if (done_) break;
      if (signalled_) {
        signalled_ = false;
        lock.unlock();
        TuneOver();
        lock.lock();
        continue;
      }
      std::function<void()> job = std::move(jobs_.front());
      jobs_.pop_front();
      lock.unlock();
      job();
      lock.lock();
    }
    // The thread is not SDL's own: its error text goes with it.
    SDL_TLSCleanup();
  }
  void Finish() {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      done_ = true;
      jobs_.clear();
      wake_.notify_one();
    }
    if (thread_.joinable()) thread_.join();
  }
  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<std::function<void()>> jobs_;
  std::thread thread_;
  bool done_ = false;
  bool signalled_ = false;
};

// Wave sounds are decoded and converted to the mixer's format on first use
// and kept, by path, while the file stays the same and they fit the budget:
// past it the least recently played sound that no player holds is dropped.
// The first sound opened from a folder has the loader read the folder's
// other sounds into the room left (and check the rest), so that plays later
// on (a match's whistles and crowds) find them ready; a dropped sound is
// read again on the loader and its play starts when it is there.
using TChunk = std::shared_ptr<Mix_Chunk>;

struct TFileId {
  dev_t Dev = 0;
  ino_t Ino = 0;
  off_t Size = -1;
  timespec Changed{};
  bool operator==(const TFileId& o) const {
    return Dev == o.Dev && Ino == o.Ino && Size == o.Size && Changed.tv_sec == o.Changed.tv_sec &&
           Changed.tv_nsec == o.Changed.tv_nsec;
  }
};

// The file's identity, or false when it is no regular file.
bool FileIdOf(const std::string& path, TFileId& id) {
  struct stat st;
  if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
  id = TFileId{st.st_dev, st.st_ino, st.st_size, st.st_mtim};
  return true;
}

struct TSound {
  // Dropped: known (read once, or looked at while reading ahead) but not
  // kept; Reloading: being read on the loader for a play that waits.
  enum { Queued, Loading, Done, Dropped, Reloading } State = Queued;
  TFileId Id;
  TChunk Chunk;
  std::string Error;
  unsigned long long Used = 0;  // when last opened (0: read ahead only)
};

std::mutex soundMutex;
std::condition_variable soundLoaded;
std::map<std::string, TSound>& sounds() {
  static auto* s = new std::map<std::string, TSound>;  // used by the loader up to the end
  return *s;
}
size_t soundBytes = 0;            // of the chunks kept
size_t soundBudget = kSoundBudget;
unsigned long long soundUses = 0;
std::set<std::string> foldersRead;  // loop thread only

size_t BytesOf(const TChunk& chunk) { return chunk ? chunk->alen : 0; }

// Drops the least recently used sounds that no player holds until the kept
// ones and room more bytes fit the budget; keep stays. Under soundMutex; the
// caller frees the dropped chunks into gone after the lock (freeing takes
// the mixer's lock, which the audio thread holds while it mixes).
void TrimSounds(std::vector<TChunk>& gone, const std::string& keep, size_t room = 0) {
  while (soundBytes + room > soundBudget) {
    TSound* oldest = nullptr;
    for (auto& [path, s] : sounds()) {
      if (path == keep || s.State != TSound::Done || !s.Chunk || s.Chunk.use_count() > 1) continue;
      if (!oldest || s.Used < oldest->Used) oldest = &s;
    }
    if (!oldest) return;
    soundBytes -= BytesOf(oldest->Chunk);
    gone.push_back(std::move(oldest->Chunk));
    oldest->Chunk = nullptr;
    oldest->State = TSound::Dropped;
  }
}

// A chunk's samples are mapped pages of their own when they were doubled
// into both channels (allocated = 0), so that a dropped sound gives its
// memory back at once rather than leaving holes in the loader's heap.
void FreeChunk(Mix_Chunk* chunk) {
  Uint8* mapped = chunk->allocated ? nullptr : chunk->abuf;
  const size_t bytes = chunk->alen;
  Mx().Mix_FreeChunk(chunk);
  if (mapped) ::munmap(mapped, bytes);
}

// A wave in the mixer's own format, or a 16-bit mono one at its rate (the
// game's sounds), is taken as it is or with its samples doubled into both
// channels: no larger buffer for a general conversion. Anything else goes
// through the mixer's conversion.
Mix_Chunk* LoadWave(const std::string& path) {
  int rate = 0, channels = 0;
  Uint16 format = 0;
  SDL_AudioSpec wav;
  Uint8* data = nullptr;
  Uint32 size = 0;
  if (Mx().Mix_QuerySpec(&rate, &format, &channels) == 0 || !SDL_LoadWAV(path.c_str(), &wav, &data, &size))
    return Mx().Mix_LoadWAV(path.c_str());
  const bool same = wav.freq == rate && wav.format == format;
  if (same && wav.channels == channels) {
    // as it is
  } else if (same && format == AUDIO_S16SYS && wav.channels == 1 && channels == 2) {
    const Uint32 frames = size / 2;
    void* pages = frames ? ::mmap(nullptr, size_t{frames} * 4, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0)
                         : MAP_FAILED;
    if (pages != MAP_FAILED) {
      auto* both = static_cast<Sint16*>(pages);
      const auto* mono = reinterpret_cast<const Sint16*>(data);
      for (Uint32 i = 0; i < frames; ++i) both[2 * i] = both[2 * i + 1] = mono[i];
    }
    SDL_FreeWAV(data);
    if (pages == MAP_FAILED) return nullptr;
    Mix_Chunk* chunk = Mx().Mix_QuickLoad_RAW(static_cast<Uint8*>(pages), frames * 4);
    if (!chunk) ::munmap(pages, size_t{frames} * 4);
    return chunk;  // allocated = 0: FreeChunk unmaps the samples
  } else {
    SDL_FreeWAV(data);
    return Mx().Mix_LoadWAV(path.c_str());
  }
  Mix_Chunk* chunk = Mx().Mix_QuickLoad_RAW(data, size);
  if (!chunk) {
    SDL_free(data);
    return nullptr;
  }
  chunk->allocated = 1;  // Mix_FreeChunk frees the samples too
  return chunk;
}

// The bytes a sound's file takes converted, about: the game's are mono at
// the mixer's rate, doubled into both channels.
size_t ConvertedBytes(const TFileId& id) { return id.Size > 0 ? size_t(id.Size) * 2 : 0; }

// Loads the sound whose entry the caller has marked Loading or Reloading;
// called without the lock. A sound asked for by a play makes room for
// itself first; a sound read ahead is read only into the room the budget has
// left, else it is only looked at (and read when a play asks for it).
void LoadSound(const std::string& path, bool ahead) {
  std::vector<TChunk> gone;  // freed last, without the lock
  TSound loaded;
  loaded.State = TSound::Done;
  const bool exists = FileIdOf(path, loaded.Id);
  {
    std::lock_guard<std::mutex> lock(soundMutex);
    TSound& s = sounds()[path];
    const size_t room = ConvertedBytes(loaded.Id);
    if (ahead && exists && soundBytes + room > soundBudget) {
      s.Id = loaded.Id;
      s.State = TSound::Dropped;
      soundLoaded.notify_all();
      return;
    }
    if (!ahead) TrimSounds(gone, path, room);
  }
  if (!exists) {
    loaded.Error = "Media file not found: " + path;
  } else if (Mix_Chunk* c = LoadWave(path)) {
    loaded.Chunk = TChunk(c, FreeChunk);
  } else {
    loaded.Error = "Cannot open sound " + path + ": " + Mix_GetError();
  }
  std::lock_guard<std::mutex> lock(soundMutex);
  TSound& s = sounds()[path];
  soundBytes -= BytesOf(s.Chunk);
  if (s.Chunk) gone.push_back(std::move(s.Chunk));
  if (ahead && soundBytes + BytesOf(loaded.Chunk) > soundBudget) {
    gone.push_back(std::move(loaded.Chunk));  // larger than thought, or the room went meanwhile
    loaded.Chunk = nullptr;
    loaded.State = TSound::Dropped;
  }
  loaded.Used = ahead ? 0 : ++soundUses;
  soundBytes += BytesOf(loaded.Chunk);
  s = std::move(loaded);
  TrimSounds(gone, path);
  soundLoaded.notify_all();
}

void StartWaitingSounds();

// Has the loader read a dropped sound again for a play; under soundMutex.
void ReloadSound(const std::string& path, TSound& s) {
  s.State = TSound::Reloading;
  TLoader::Get().Post(
      [path] {
        LoadSound(path, false);
        PostToLoop(StartWaitingSounds);
      },
      true);
}

// The converted sound when it is there (and marked as used); null while the
// loader reads it again. Throws MediaError when its load failed.
TChunk ReadySound(const std::string& path) {
  std::lock_guard<std::mutex> lock(soundMutex);
  TSound& s = sounds()[path];
  if (s.State == TSound::Dropped) ReloadSound(path, s);
  if (s.State != TSound::Done) return nullptr;
  if (!s.Chunk) throw MediaError(s.Error);
  s.Used = ++soundUses;
  return s.Chunk;
}

bool IsWaveName(const std::string& name) {
  if (name.size() < 4) return false;
  std::string ext = name.substr(name.size() - 4);
  for (char& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return ext == ".wav";
}

// Queues the folder's other sounds for the loader (once per folder).
void ReadFolderAhead(const std::string& path) {
  namespace fs = std::filesystem;
  std::string folder = fs::path(path).parent_path().string();
  if (!foldersRead.insert(folder).second) return;
  std::vector<std::string> queued;
  std::error_code ec;
  {
    std::lock_guard<std::mutex> lock(soundMutex);
    for (fs::directory_iterator it(folder.empty() ? "." : folder, ec), end; !ec && it != end; it.increment(ec)) {
      std::string name = it->path().filename().string();
      if (!IsWaveName(name)) continue;
      std::string other = (fs::path(folder) / name).string();
      if (sounds().count(other)) continue;
      sounds()[other];  // queued
      queued.push_back(other);
    }
  }
  for (const std::string& other : queued) {
    TLoader::Get().Post([other] {
      {
        std::lock_guard<std::mutex> lock(soundMutex);
        TSound& s = sounds()[other];
        if (s.State != TSound::Queued) return;  // taken by the loop meanwhile
        s.State = TSound::Loading;
      }
      LoadSound(other, true);
    });
  }
}

// The converted sound of the file as it is now (now: its identity); waits
// for a load under way and loads on the spot what was never read (or has
// changed). Null when it was dropped: the loader reads it again. Throws
// MediaError.
TChunk SoundOf(const std::string& path, const TFileId& now) {
  {
    std::unique_lock<std::mutex> lock(soundMutex);
    TSound& s = sounds()[path];
    soundLoaded.wait(lock, [&] { return s.State != TSound::Loading; });
    if ((s.State == TSound::Done || s.State == TSound::Dropped) && !(s.Id == now))
      s.State = TSound::Queued;  // the file changed
    if (s.State == TSound::Queued) {
      s.State = TSound::Loading;
      lock.unlock();
      LoadSound(path, false);
    }
  }
  return ReadySound(path);
}

class WaveDevice;
std::set<WaveDevice*> waitingSounds;  // loop thread only

class WaveDevice : public TMediaDevice {
 public:
  WaveDevice(const std::string& path, TChunk chunk) : path_(path), chunk_(std::move(chunk)) {}
  ~WaveDevice() override { Stop(); }
  void Play(bool, TPlayEnded ended) override {
    Stop();
    if (!chunk_) chunk_ = ReadySound(path_);
    if (!chunk_) {
      waiting_ = std::move(ended);
      waitingSounds.insert(this);
      return;
    }
    Start(std::move(ended));
  }
  // Halted, not paused: a later play starts from the beginning. A channel
  // whose play has ended may carry another device's sound by now.
  void Stop() override {
    if (waitingSounds.erase(this)) waiting_ = nullptr;
    if (channel_ < 0) return;
    const int channel = channel_;
    channel_ = -1;
    {
      std::lock_guard<std::mutex> lock(endedMutex);
      auto it = channelEnded.find(channel);
      if (it == channelEnded.end() || it->second.owner != this) return;
      channelEnded.erase(it);
    }
    Mx().Mix_HaltChannel(channel);
  }
  // The waited-for sound is there (or failed to load): its play starts.
  bool StartWaiting() {
    TPlayEnded ended;
    try {
      chunk_ = ReadySound(path_);
      if (!chunk_) return false;
      ended = std::move(waiting_);
      waiting_ = nullptr;
      Start(ended);
    } catch (const MediaError&) {
      if (!ended) ended = std::move(waiting_);
      waiting_ = nullptr;
      if (ended) ended(false);
    }
    return true;
  }

 private:
  void Start(TPlayEnded ended) {
    // The mixer's lock is never taken while endedMutex is held: its
    // callbacks take endedMutex under the mixer's lock.
    int channel = -1;
    for (int c = 0; c < Mx().Mix_AllocateChannels(-1) && channel < 0; ++c) {
      if (Mx().Mix_Playing(c)) continue;
      std::lock_guard<std::mutex> lock(endedMutex);
      if (!channelEnded.count(c)) {
        channel = c;
        channelEnded[c] = ChannelPlay{this, std::move(ended)};
      }
    }
    if (channel < 0) throw MediaError("No free sound channel");
    if (Mx().Mix_PlayChannel(channel, chunk_.get(), 0) < 0) {
      std::lock_guard<std::mutex> lock(endedMutex);
      channelEnded.erase(channel);
      throw MediaError(std::string("Cannot play sound: ") + Mix_GetError());
    }
    channel_ = channel;
  }
  std::string path_;
  TChunk chunk_;
  TPlayEnded waiting_;
  int channel_ = -1;
};

void StartWaitingSounds() {
  std::vector<WaveDevice*> waiting(waitingSounds.begin(), waitingSounds.end());
  for (WaveDevice* d : waiting) {
    if (!waitingSounds.count(d)) continue;  // stopped by another's start
    waitingSounds.erase(d);
    if (!d->StartWaiting()) waitingSounds.insert(d);
  }
}

// Tunes play on one synthesiser kept for the program run: it is made, and
// its soundfont loaded (samples read when an instrument is first chosen), at
// the first tune on the loader thread; the mixer's music hook renders it on
// the audio thread. A tune's file is read on the loader too, and a play
// asked for before it is there starts from the loop as soon as it is
// (unless it was stopped or displaced meanwhile).

// Voices: our tunes sound at most 43 at once.
constexpr int kPolyphony = 64;
// The mixer's own MIDI music renders at this gain at full volume.
constexpr double kTuneGain = 1.2;

// What the hook renders, under synthMutex: the synthesiser once it is made,
// and the tune that plays (its player, its play's number and whether it has
// played to its end).
std::mutex synthMutex;
fluid_synth_t* liveSynth = nullptr;
int liveChannels = 2;
fluid_player_t* livePlayer = nullptr;
unsigned long long livePlay = 0;
bool liveOver = false;
bool liveRendered = false;  // since the last reset
const TSynthLibrary* synthLib = nullptr;  // set before the hook is

// On the audio thread; allocates nothing itself.
void SDLCALL RenderTune(void*, Uint8* stream, int len) {
  std::lock_guard<std::mutex> lock(synthMutex);
  if (!livePlayer || liveOver) return;
  const int frames = len / (2 * liveChannels);
  auto* out = reinterpret_cast<Sint16*>(stream);
  synthLib->fluid_synth_write_s16(liveSynth, frames, out, 0, liveChannels, out, liveChannels > 1 ? 1 : 0,
                                  liveChannels);
  liveRendered = true;
  if (synthLib->fluid_player_get_status(livePlayer) != FLUID_PLAYER_PLAYING) {
    liveOver = true;
    TLoader::Get().Signal();
  }
}

// Takes the tune off the synthesiser and silences it; under synthMutex.
// The reset's work is queued for the next rendering, so a synthesiser that
// has not rendered since its last reset needs none.
void DetachTune() {
  if (!livePlayer) return;
  synthLib->delete_fluid_player(livePlayer);
  livePlayer = nullptr;
  liveOver = false;
  if (liveRendered) synthLib->fluid_synth_system_reset(liveSynth);
  liveRendered = false;
}

// On the loader: the synthesiser with the soundfont loaded; the reason when
// there is none.
std::string PrepareSynth(const std::string& font) {
  static std::string loadedFont;
  static int fontId = -1;
  static std::string failed;  // the synthesiser cannot be made
  if (!failed.empty()) return failed;
  if (!liveSynth) {
    const TSynthLibrary* lib = nullptr;
    try {
      lib = &Fs();
    } catch (const MediaError& e) {
      return failed = e.what();
    }
    int rate = 0, channels = 0;
    Uint16 format = 0;
    if (Mx().Mix_QuerySpec(&rate, &format, &channels) == 0) return "the audio device is closed";
    if (format != AUDIO_S16SYS || channels < 1) return failed = "the audio device's format is not 16-bit";
    fluid_settings_t* settings = lib->new_fluid_settings();
    if (!settings) return failed = "the synthesiser's settings cannot be made";
    lib->fluid_settings_setnum(settings, "synth.sample-rate", rate);
    lib->fluid_settings_setint(settings, "synth.polyphony", kPolyphony);
    lib->fluid_settings_setint(settings, "synth.cpu-cores", 1);
    lib->fluid_settings_setint(settings, "synth.dynamic-sample-loading", 1);
    lib->fluid_settings_setnum(settings, "synth.gain", kTuneGain);
    fluid_synth_t* synth = lib->new_fluid_synth(settings);
    if (!synth) {
      lib->delete_fluid_settings(settings);
      return failed = "the synthesiser cannot be made";
    }
    // Loaded before the hook renders, so that the audio thread never waits
    // for it.
    fontId = lib->fluid_synth_sfload(synth, font.c_str(), 1);
    if (fontId != FLUID_FAILED) loadedFont = font;
    synthLib = lib;
    {
      std::lock_guard<std::mutex> lock(synthMutex);
      liveSynth = synth;
      liveChannels = channels;
    }
    Mx().Mix_HookMusic(RenderTune, nullptr);
#ifdef __GLIBC__
    // Reading the soundfont leaves some 2 MB of freed buffers in this
    // thread's heap: their pages go back now rather than count for the run.
    malloc_trim(0);
#endif
  } else if (font != loadedFont) {
    std::lock_guard<std::mutex> lock(synthMutex);
    DetachTune();
    if (fontId != FLUID_FAILED) synthLib->fluid_synth_sfunload(liveSynth, fontId, 1);
    loadedFont.clear();
    fontId = synthLib->fluid_synth_sfload(liveSynth, font.c_str(), 1);
    if (fontId != FLUID_FAILED) loadedFont = font;
  }
  if (fontId == FLUID_FAILED) return "the soundfont " + font + " cannot be loaded";
  return "";
}

// A tune's file, read whole; the reason when it is no MIDI file.
std::string ReadTune(const std::string& path, std::string& bytes) {
  std::ifstream in(path, std::ios::binary);
  bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  if (!in.eof() && in.fail()) return "the file cannot be read";
  if (bytes.compare(0, 4, "RIFF") == 0 && bytes.compare(8, 4, "RMID") == 0) {
    // The tune is the standard file in the data chunk.
    for (size_t at = 12; at + 8 <= bytes.size();) {
      const auto* p = reinterpret_cast<const unsigned char*>(bytes.data() + at + 4);
      const size_t size = p[0] | p[1] << 8 | p[2] << 16 | size_t{p[3]} << 24;
      if (bytes.compare(at, 4, "data") == 0) {
        bytes = bytes.substr(at + 8, size);
        break;
      }
      at += 8 + size + (size & 1);
    }
  }
  if (bytes.compare(0, 4, "MThd") != 0) return "not a MIDI file";
  return "";
}

struct TTune {
  std::string Bytes;
  std::string Error;
};

class MusicDevice;
std::set<MusicDevice*> waitingTunes;  // loop thread only
void StartWaitingTunes();

// One tune plays at a time: a tune started by another player ends this one's
// play as a failure.
class MusicDevice : public TMediaDevice {
 public:
  MusicDevice(const std::string& path, const std::string& font) : path_(path) {
    auto loaded = std::make_shared<std::promise<TTune>>();
    tune_ = loaded->get_future().share();
    TLoader::Get().Post([path, font, loaded] {
      TTune t;
      t.Error = PrepareSynth(font);
      if (t.Error.empty()) t.Error = ReadTune(path, t.Bytes);
      loaded->set_value(std::move(t));
      PostToLoop(StartWaitingTunes);
    });
  }
  ~MusicDevice() override {
    Stop();
    waitingTunes.erase(this);
  }
  void Play(bool, TPlayEnded ended) override {
    Stop();
    waitingTunes.erase(this);
    TPlayEnded displaced;
    {
      std::lock_guard<std::mutex> lock(endedMutex);
      displaced = std::move(musicEnded);
      musicEnded = nullptr;
      musicOwner = nullptr;
    }
    {
      std::lock_guard<std::mutex> lock(synthMutex);
      DetachTune();
    }
    if (displaced) displaced(false);
    {
      std::lock_guard<std::mutex> lock(endedMutex);
      musicEnded = std::move(ended);
      musicOwner = this;
      musicPlay = ++musicPlays;
    }
    if (!Loaded()) {
      waitingTunes.insert(this);
      return;
    }
    std::string why = Start();
    if (!why.empty()) {
      Release();
      throw MediaError(why);
    }
  }
  void Stop() override {
    if (!Release()) return;
    std::lock_guard<std::mutex> lock(synthMutex);
    DetachTune();
  }
  bool Loaded() const { return tune_.wait_for(std::chrono::seconds(0)) == std::future_status::ready; }
  // The waited-for play, when it is still this device's.
  void StartWaiting() {
    {
      std::lock_guard<std::mutex> lock(endedMutex);
      if (musicOwner != this) return;
    }
    std::string why = Start();
    if (why.empty()) return;
    TPlayEnded ended;
    {
      std::lock_guard<std::mutex> lock(endedMutex);
      if (musicOwner != this) return;
      ended = std::move(musicEnded);
      musicEnded = nullptr;
      musicOwner = nullptr;
    }
    if (ended) ended(false);
  }

 private:
  // Starts the loaded tune on the synthesiser; the reason when it cannot.
  std::string Start() {
    const TTune& t = tune_.get();
    if (!t.Error.empty()) return "Cannot open tune " + path_ + ": " + t.Error;
    unsigned long long play;
    {
      std::lock_guard<std::mutex> lock(endedMutex);
      play = musicPlay;
    }
    std::lock_guard<std::mutex> lock(synthMutex);
    DetachTune();
    fluid_player_t* p = synthLib->new_fluid_player(liveSynth);
    if (!p) return "Cannot play music: no player";
    if (synthLib->fluid_player_add_mem(p, t.Bytes.data(), t.Bytes.size()) != FLUID_OK ||
        synthLib->fluid_player_play(p) != FLUID_OK) {
      synthLib->delete_fluid_player(p);
      return "Cannot play music " + path_;
    }
    livePlayer = p;
    livePlay = play;
    liveOver = false;
    return "";
  }
  // Takes this device's play out of the slot; true when it was there.
  bool Release() {
    std::lock_guard<std::mutex> lock(endedMutex);
    if (musicOwner != this) return false;
    musicOwner = nullptr;
    musicEnded = nullptr;
    return true;
  }
  std::string path_;
  std::shared_future<TTune> tune_;
};

void StartWaitingTunes() {
  std::vector<MusicDevice*> ready;
  for (MusicDevice* d : waitingTunes)
    if (d->Loaded()) ready.push_back(d);
  for (MusicDevice* d : ready) {
    waitingTunes.erase(d);
    d->StartWaiting();
  }
}

// On the loader, when the audio thread has found the tune at its end: the
// player goes, and the play reports its end unless it was stopped or
// displaced meanwhile.
void TuneOver() {
  unsigned long long play = 0;
  {
    std::lock_guard<std::mutex> lock(synthMutex);
    if (!livePlayer || !liveOver) return;
    synthLib->delete_fluid_player(livePlayer);
    livePlayer = nullptr;
    liveOver = false;
    play = livePlay;
  }
  TPlayEnded ended;
  {
    std::lock_guard<std::mutex> lock(endedMutex);
    if (!musicOwner || musicPlay != play) return;
    ended = std::move(musicEnded);
    musicEnded = nullptr;
    musicOwner = nullptr;
  }
  if (ended) ended(true);
}

class RealBackend : public TMediaBackend {
 public:
  std::unique_ptr<TMediaDevice> Open(const std::string& path, TMPDeviceTypes kind) override {
    if (kind == TMPDeviceTypes::AVIVideo) return OpenFilm(path);
    if (kind == TMPDeviceTypes::Sequencer) {
      if (!std::filesystem::is_regular_file(path)) throw MediaError("Media file not found: " + path);
      RequireAudio();
      std::string font = FindSoundFont();
      if (font.empty()) throw MediaError("No soundfont for MIDI music");
      return std::make_unique<MusicDevice>(path, font);
    }
    TFileId id;
    if (!FileIdOf(path, id)) throw MediaError("Media file not found: " + path);
    RequireAudio();
    TChunk chunk = SoundOf(path, id);
    ReadFolderAhead(path);
    return std::make_unique<WaveDevice>(path, std::move(chunk));
  }
};

}  // namespace

TMediaBackend& RealMediaBackend() {
  static RealBackend real;
  return real;
}

void SetSoundFont(const std::string& path) { soundFontSetting = path; }

void SetSoundBudget(size_t bytes) {
  std::vector<TChunk> gone;
  std::lock_guard<std::mutex> lock(soundMutex);
  soundBudget = bytes;
  TrimSounds(gone, "");
}

size_t SoundBytesKept() {
  std::lock_guard<std::mutex> lock(soundMutex);
  return soundBytes;
}

bool SoundKept(const std::string& path) {
  std::lock_guard<std::mutex> lock(soundMutex);
  auto it = sounds().find(path);
  return it != sounds().end() && it->second.State == TSound::Done && it->second.Chunk;
}

std::string FindSoundFont() {
  namespace fs = std::filesystem;
  std::error_code ec;
  for (const char* var : {"ZAL_SOUNDFONT", "SDL_SOUNDFONTS"}) {
    const char* env = std::getenv(var);
    if (!env || !*env) continue;
    std::string first = env;
    first = first.substr(0, first.find(':'));  // the mixer's list form "a.sf2:b.sf2"
    return fs::is_regular_file(first, ec) ? first : std::string();
  }
  if (!soundFontSetting.empty()) return fs::is_regular_file(soundFontSetting, ec) ? soundFontSetting : "";
  const fs::path folder = "/usr/share/sounds/sf2";
  // Debian's timgm6mb first, then the distribution's default, then any other.
  for (const char* name : {"TimGM6mb.sf2", "default-GM.sf2"}) {
    if (fs::is_regular_file(folder / name, ec)) return (folder / name).string();
  }
  std::string any;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    std::string ext = it->path().extension().string();
    if ((ext == ".sf2" || ext == ".SF2") && (any.empty() || it->path().string() < any)) any = it->path().string();
  }
  return any;
}

}  // namespace plat
