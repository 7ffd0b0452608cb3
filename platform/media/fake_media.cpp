/*
 * Simulates media devices without playing anything: opens, plays, stops and closes go into a
 * shared log. Each device registers itself with its backend, which finds it there to end a play on
 * request. Either side may be destroyed first, because the backend clears owner_ in the devices
 * that outlive it.
 */
#include <algorithm>

#include "platform/media/media_backend.h"

namespace plat {

class TFakeMediaBackend::Device : public TMediaDevice {
 public:
  Device(TFakeMediaBackend* owner, std::string path) : owner_(owner), path_(std::move(path)) {
    owner_->devices_.push_back(this);
  }
  ~Device() override {
    if (!owner_) return;
    owner_->Log.push_back("close " + path_);
    auto& d = owner_->devices_;
    d.erase(std::remove(d.begin(), d.end(), this), d.end());
  }
  void Play(bool fromStart, TPlayEnded ended) override {
    if (owner_) owner_->Log.push_back((fromStart ? "replay " : "play ") + path_);
    ended_ = std::move(ended);
  }
  void Stop() override {
    if (owner_) owner_->Log.push_back("stop " + path_);
    ended_ = nullptr;
  }

  // Null once the backend is gone; the device then logs nothing.
  TFakeMediaBackend* owner_;
  std::string path_;
  // A non-empty callback is what marks the device as playing.
  TPlayEnded ended_;
};

TFakeMediaBackend::TFakeMediaBackend() = default;

TFakeMediaBackend::~TFakeMediaBackend() {
  for (Device* d : devices_) d->owner_ = nullptr;
}

std::unique_ptr<TMediaDevice> TFakeMediaBackend::Open(const std::string& path, TMPDeviceTypes) {
  // Failed opens throw before the log entry, so they leave no trace in Log.
  if (NoDevice) throw MediaError("No audio device");
  if (std::find(Missing.begin(), Missing.end(), path) != Missing.end())
    throw MediaError("Cannot open media file " + path);
  Log.push_back("open " + path);
  return std::make_unique<Device>(this, path);
}

bool TFakeMediaBackend::EndPlay(const std::string& path, bool ok) {
  for (Device* d : devices_) {
    if (d->ended_ && (path.empty() || d->path_ == path)) {
      // The callback is moved out first, so it may start a new play, and the loop is left right
      // after it because it may also change devices_.
      TPlayEnded ended = std::move(d->ended_);
      d->ended_ = nullptr;
      ended(ok);
      return true;
    }
  }
  return false;
}

int TFakeMediaBackend::Playing() const {
  return static_cast<int>(std::count_if(devices_.begin(), devices_.end(),
                                        [](const Device* d) { return d->ended_ != nullptr; }));
}

}  // namespace plat
