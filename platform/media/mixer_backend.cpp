// Wave sounds and MIDI tunes through SDL2_mixer; films go to the FFmpeg device.
#include <SDL.h>
#include <SDL_mixer.h>
#include <dlfcn.h>

#include <sys/stat.h>

#include <cctype>
#include <condition_variable>
#include <cstdlib>
#include <deque>
#include <filesystem>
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
  X(Mix_Init) \
  X(Mix_AllocateChannels) \
  X(Mix_ChannelFinished) \
  X(Mix_HookMusicFinished) \
  X(Mix_QuerySpec) \
  X(Mix_LoadWAV) \
  X(Mix_QuickLoad_RAW) \
  X(Mix_FreeChunk) \
  X(Mix_Playing) \
  X(Mix_PlayChannel) \
  X(Mix_HaltChannel) \
  X(Mix_LoadMUS) \
  X(Mix_FreeMusic) \
  X(Mix_PlayMusic) \
  X(Mix_PlayingMusic) \
  X(Mix_HaltMusic) \
  X(Mix_SetSoundFonts)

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
    void* h = ::dlopen(name.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!h) {
      l.Error = "the mixer library " + name + " cannot be loaded";
      return l;
    }
#define X(name)                                                           \
  l.name = reinterpret_cast<decltype(&::name)>(::dlsym(h, #name));        \
  if (!l.name && l.Error.empty()) l.Error = "the mixer library lacks " #name;
    ZAL_MIXER_FUNCTIONS(X)
#undef X
    return l;
  }();
  if (!lib.Error.empty()) throw MediaError("No audio device: " + lib.Error);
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
const void* musicOwner = nullptr;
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

void MusicDone() {
  TPlayEnded ended;
  {
    std::lock_guard<std::mutex> lock(endedMutex);
    ended = std::move(musicEnded);
    musicEnded = nullptr;
    musicOwner = nullptr;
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
      Mx().Mix_Init(MIX_INIT_MID);
      Mx().Mix_AllocateChannels(8);
      Mx().Mix_ChannelFinished(ChannelDone);
      Mx().Mix_HookMusicFinished(MusicDone);
      state = 1;
    }
  }
  if (state < 0) throw MediaError("No audio device: " + why);
}

// Sounds and tunes load on one thread kept for the program run, in the
// order asked for. It ends with the program; a load under way then finishes
// first.
class TLoader {
 public:
  static TLoader& Get() {
    static TLoader* loader = new TLoader;  // its thread may outlive static objects
    return *loader;
  }
  void Post(std::function<void()> job) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (!thread_.joinable()) {
      thread_ = std::thread([this] { Run(); });
      std::atexit([] { Get().Finish(); });
    }
    jobs_.push_back(std::move(job));
    wake_.notify_one();
  }

 private:
  void Run() {
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
      wake_.wait(lock, [this] { return done_ || !jobs_.empty(); });
      if (done_) break;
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
};

// Wave sounds are decoded and converted to the mixer's format once and kept
// for the program run, by path, while the file stays the same. The first
// sound opened from a folder has the loader read the folder's other sounds,
// so that plays later on (a match's whistles and crowds) find them ready.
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
  enum { Queued, Loading, Done } State = Queued;
  TFileId Id;
  TChunk Chunk;
  std::string Error;
};

std::mutex soundMutex;
std::condition_variable soundLoaded;
std::map<std::string, TSound>& sounds() {
  static auto* s = new std::map<std::string, TSound>;  // used by the loader up to the end
  return *s;
}
std::set<std::string> foldersRead;  // loop thread only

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
    auto* both = static_cast<Sint16*>(SDL_malloc(size_t{frames} * 4));
    if (both) {
      const auto* mono = reinterpret_cast<const Sint16*>(data);
      for (Uint32 i = 0; i < frames; ++i) both[2 * i] = both[2 * i + 1] = mono[i];
    }
    SDL_FreeWAV(data);
    if (!both) return nullptr;
    data = reinterpret_cast<Uint8*>(both);
    size = frames * 4;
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

// Loads the sound whose entry the caller has marked Loading; called without
// the lock.
void LoadSound(const std::string& path) {
  TSound loaded;
  loaded.State = TSound::Done;
  if (!FileIdOf(path, loaded.Id)) {
    loaded.Error = "Media file not found: " + path;
  } else if (Mix_Chunk* c = LoadWave(path)) {
    loaded.Chunk = TChunk(c, Mx().Mix_FreeChunk);
  } else {
    loaded.Error = "Cannot open sound " + path + ": " + Mix_GetError();
  }
  std::lock_guard<std::mutex> lock(soundMutex);
  sounds()[path] = std::move(loaded);
  soundLoaded.notify_all();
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
      LoadSound(other);
    });
  }
}

// The converted sound of the file as it is now (now: its identity); waits
// for a load under way and loads on the spot what is not there yet. Throws
// MediaError.
TChunk SoundOf(const std::string& path, const TFileId& now) {
  {
    std::unique_lock<std::mutex> lock(soundMutex);
    TSound& s = sounds()[path];
    soundLoaded.wait(lock, [&] { return s.State != TSound::Loading; });
    if (s.State == TSound::Done && !(s.Id == now)) s.State = TSound::Queued;  // the file changed
    if (s.State == TSound::Queued) {
      s.State = TSound::Loading;
      lock.unlock();
      LoadSound(path);
      lock.lock();
    }
    const TSound& done = sounds()[path];
    if (!done.Chunk) throw MediaError(done.Error);
    return done.Chunk;
  }
}

class WaveDevice : public TMediaDevice {
 public:
  explicit WaveDevice(TChunk chunk) : chunk_(std::move(chunk)) {}
  ~WaveDevice() override { Stop(); }
  void Play(bool, TPlayEnded ended) override {
    Stop();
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
  // Halted, not paused: a later play starts from the beginning. A channel
  // whose play has ended may carry another device's sound by now.
  void Stop() override {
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

 private:
  TChunk chunk_;
  int channel_ = -1;
};

// A tune's synthesiser loads its soundfont, which takes longer than the rest
// of a program's start: tunes load on the loader thread, and a play asked for
// before its tune is there starts from the loop as soon as it is (unless it
// was stopped or displaced meanwhile).
using TMusic = std::shared_ptr<Mix_Music>;

class MusicDevice;
std::set<MusicDevice*> waitingTunes;  // loop thread only
bool pollPosted = false;
void StartWaitingTunes();

// One tune plays at a time: a tune started by another player ends this one's
// play as a failure.
class MusicDevice : public TMediaDevice {
 public:
  explicit MusicDevice(const std::string& path) : path_(path) {
    auto loaded = std::make_shared<std::promise<std::pair<TMusic, std::string>>>();
    music_ = loaded->get_future().share();
    TLoader::Get().Post([path, loaded] {
      TMusic m(Mx().Mix_LoadMUS(path.c_str()), [](Mix_Music* p) {
        if (p) Mx().Mix_FreeMusic(p);
      });
      std::string error = m ? std::string() : std::string(Mix_GetError());
      loaded->set_value({m, error});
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
    if (Mx().Mix_PlayingMusic()) Mx().Mix_HaltMusic();  // its callback finds no play
    if (displaced) displaced(false);
    {
      std::lock_guard<std::mutex> lock(endedMutex);
      musicEnded = std::move(ended);
      musicOwner = this;
    }
    if (!Loaded()) {
      waitingTunes.insert(this);
      if (!pollPosted) pollPosted = true, PostToLoop(StartWaitingTunes);
      return;
    }
    std::string why = Start();
    if (!why.empty()) {
      Release();
      throw MediaError(why);
    }
  }
  void Stop() override {
    if (Release()) Mx().Mix_HaltMusic();
  }
  bool Loaded() const { return music_.wait_for(std::chrono::seconds(0)) == std::future_status::ready; }
  // The waited-for play, when it is still this device's.
  void StartWaiting() {
    std::string why;
    {
      std::lock_guard<std::mutex> lock(endedMutex);
      if (musicOwner != this) return;
    }
    why = Start();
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
  // Starts the loaded tune; the reason when it cannot.
  std::string Start() {
    const auto& [music, error] = music_.get();
    if (!music) return "Cannot open tune " + path_ + ": " + error;
    if (Mx().Mix_PlayMusic(music.get(), 1) != 0) return std::string("Cannot play music: ") + Mix_GetError();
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
  std::shared_future<std::pair<TMusic, std::string>> music_;
};

void StartWaitingTunes() {
  pollPosted = false;
  std::vector<MusicDevice*> ready;
  for (MusicDevice* d : waitingTunes)
    if (d->Loaded()) ready.push_back(d);
  for (MusicDevice* d : ready) {
    waitingTunes.erase(d);
    d->StartWaiting();
  }
  // Posted again, it runs on the loop's next round.
  if (!waitingTunes.empty() && !pollPosted) pollPosted = true, PostToLoop(StartWaitingTunes);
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
      // Set only when it changes: the loader reads it while a tune loads.
      if (font != fontSet_) {
        Mx().Mix_SetSoundFonts(font.c_str());
        fontSet_ = font;
      }
      return std::make_unique<MusicDevice>(path);
    }
    TFileId id;
    if (!FileIdOf(path, id)) throw MediaError("Media file not found: " + path);
    RequireAudio();
    TChunk chunk = SoundOf(path, id);
    ReadFolderAhead(path);
    return std::make_unique<WaveDevice>(std::move(chunk));
  }

 private:
  std::string fontSet_;
};

}  // namespace

TMediaBackend& RealMediaBackend() {
  static RealBackend real;
  return real;
}

void SetSoundFont(const std::string& path) { soundFontSetting = path; }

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
