#pragma once
// What the media player drives: one opened file on a device. The real
// backend plays through SDL2_mixer, the film reader (SDL_image) and FFmpeg;
// tests put in a fake.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/media/media_player.h"

namespace plat {

// The rate the mixer plays at (16-bit stereo); sounds made at this rate load
// without resampling.
inline constexpr int kMixerRate = 44100;

// Sounds are kept converted, for plays to come, up to this many bytes
// together; past it the least recently played that no player holds is
// dropped (and read again, off the loop, when it plays again).
inline constexpr size_t kSoundBudget = size_t{4} << 20;
// Another budget (tests); the kept sounds are trimmed to it.
void SetSoundBudget(size_t bytes);
// The bytes of the sounds kept now; whether the sound of a (real) path is.
size_t SoundBytesKept();
bool SoundKept(const std::string& path);

// A film frame: 32-bit pixels 0xAARRGGBB, row after row, no padding.
struct TVideoFrame {
  int Width = 0;
  int Height = 0;
  int Index = -1;  // frame number in the film
  std::vector<uint32_t> Pixels;
};

class TFilmDisplay {
 public:
  virtual ~TFilmDisplay() = default;
  // A new frame is due on the display.
  virtual void ShowFilmFrame(const TVideoFrame& frame) = 0;
};

// Called once when a play ends by itself: true at the end of the file, false
// on a failure. May be called from any thread.
using TPlayEnded = std::function<void(bool ok)>;

class TMediaDevice {
 public:
  virtual ~TMediaDevice() = default;
  // Starts at the beginning (fromStart) or where it stopped. Throws MediaError.
  virtual void Play(bool fromStart, TPlayEnded ended) = 0;
  // Stops; the ended callback of the play must not be called any more.
  virtual void Stop() = 0;
  virtual void SetDisplay(TFilmDisplay*) {}
  virtual const TVideoFrame* Frame() const { return nullptr; }
  // Films advance here (on the loop).
  virtual void Step(uint64_t /*nowMs*/) {}
};

class TMediaBackend {
 public:
  virtual ~TMediaBackend() = default;
  // Opens a real path as the given kind (never AutoSelect). Throws MediaError.
  virtual std::unique_ptr<TMediaDevice> Open(const std::string& path, TMPDeviceTypes kind) = 0;
};

TMediaBackend& MediaBackend();
// Replaces the backend (nullptr restores the real one). The caller keeps ownership.
void SetMediaBackend(TMediaBackend* backend);
TMediaBackend& RealMediaBackend();

// The kind AutoSelect takes for a file name.
TMPDeviceTypes DeviceTypeFor(const std::string& fileName);

// A fake backend for tests: records commands and lets the test end plays.
class TFakeMediaBackend : public TMediaBackend {
 public:
  TFakeMediaBackend();
  ~TFakeMediaBackend() override;
  std::unique_ptr<TMediaDevice> Open(const std::string& path, TMPDeviceTypes kind) override;

  // "open <path>", "play <path>", "stop <path>", "close <path>".
  std::vector<std::string> Log;
  // Paths whose open fails (the file is missing).
  std::vector<std::string> Missing;
  // Every open fails (no audio device).
  bool NoDevice = false;

  // Ends the play of the device that plays path (any when empty): reports
  // the end as the device would. False when nothing plays there.
  bool EndPlay(const std::string& path = "", bool ok = true);
  int Playing() const;

 private:
  class Device;
  friend class Device;
  std::vector<Device*> devices_;
};

// Writes an AVI film of MJPEG frames (32-bit 0xAARRGGBB pixels), all of one
// size, at fps frames per second. Throws MediaError.
void WriteAviFilm(const std::string& path, const std::vector<TVideoFrame>& frames, int fps);

}  // namespace plat
