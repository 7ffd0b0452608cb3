// Wave sounds and MIDI tunes through SDL2_mixer; films go to the FFmpeg device.
#include <SDL.h>
#include <SDL_mixer.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <mutex>
#include <future>
#include <set>
#include <vector>

#include "platform/core/posted.h"

#include "platform/media/film_device.h"
#include "platform/media/media_backend.h"

namespace plat {
namespace {

std::string soundFontSetting;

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
    } else if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
      why = Mix_GetError();
      state = -1;
    } else {
      Mix_Init(MIX_INIT_MID);
      Mix_AllocateChannels(8);
      Mix_ChannelFinished(ChannelDone);
      Mix_HookMusicFinished(MusicDone);
      state = 1;
    }
  }
  if (state < 0) throw MediaError("No audio device: " + why);
}

class WaveDevice : public TMediaDevice {
 public:
  explicit WaveDevice(Mix_Chunk* chunk) : chunk_(chunk) {}
  ~WaveDevice() override {
    Stop();
    Mix_FreeChunk(chunk_);
  }
  void Play(bool, TPlayEnded ended) override {
    Stop();
    // The mixer's lock is never taken while endedMutex is held: its
    // callbacks take endedMutex under the mixer's lock.
    int channel = -1;
    for (int c = 0; c < Mix_AllocateChannels(-1) && channel < 0; ++c) {
      if (Mix_Playing(c)) continue;
      std::lock_guard<std::mutex> lock(endedMutex);
      if (!channelEnded.count(c)) {
        channel = c;
        channelEnded[c] = ChannelPlay{this, std::move(ended)};
      }
    }
    if (channel < 0) throw MediaError("No free sound channel");
    if (Mix_PlayChannel(channel, chunk_, 0) < 0) {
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
    Mix_HaltChannel(channel);
  }

 private:
  Mix_Chunk* chunk_;
  int channel_ = -1;
};

// A tune's synthesiser loads its soundfont, which takes longer than the rest
// of a program's start: tunes load on a thread of their own, one at a time,
// and a play asked for before its tune is there starts from the loop as soon
// as it is (unless it was stopped or displaced meanwhile).
std::mutex loadMutex;

class MusicDevice;
std::set<MusicDevice*> waitingTunes;  // loop thread only
bool pollPosted = false;
void StartWaitingTunes();

// One tune plays at a time: a tune started by another player ends this one's
// play as a failure.
class MusicDevice : public TMediaDevice {
 public:
  explicit MusicDevice(const std::string& path)
      : path_(path), music_(std::async(std::launch::async, [path] {
          std::lock_guard<std::mutex> lock(loadMutex);
          Mix_Music* m = Mix_LoadMUS(path.c_str());
          auto result = std::make_pair(m, m ? std::string() : std::string(Mix_GetError()));
          // The thread is not SDL's own: its error text goes with it.
          SDL_TLSCleanup();
          return result;
        }).share()) {}
  ~MusicDevice() override {
    Stop();
    waitingTunes.erase(this);
    if (Mix_Music* m = music_.get().first) Mix_FreeMusic(m);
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
    if (Mix_PlayingMusic()) Mix_HaltMusic();  // its callback finds no play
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
    if (Release()) Mix_HaltMusic();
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
    if (Mix_PlayMusic(music, 1) != 0) return std::string("Cannot play music: ") + Mix_GetError();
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
  std::shared_future<std::pair<Mix_Music*, std::string>> music_;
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
    if (!std::filesystem::is_regular_file(path)) throw MediaError("Media file not found: " + path);
    RequireAudio();
    if (kind == TMPDeviceTypes::Sequencer) {
      std::string font = FindSoundFont();
      if (font.empty()) throw MediaError("No soundfont for MIDI music");
      Mix_SetSoundFonts(font.c_str());
      return std::make_unique<MusicDevice>(path);
    }
    Mix_Chunk* chunk = Mix_LoadWAV(path.c_str());
    if (!chunk) throw MediaError("Cannot open sound " + path + ": " + Mix_GetError());
    return std::make_unique<WaveDevice>(chunk);
  }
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
