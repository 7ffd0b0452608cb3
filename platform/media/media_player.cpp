#include "platform/media/media_player.h"

#include <algorithm>
#include <vector>

#include "platform/core/paths.h"
#include "platform/core/posted.h"
#include "platform/core/random.h"
#include "platform/media/media_backend.h"

namespace plat {
namespace {

TMediaBackend* backend = nullptr;
// Players with an open device, for StepMedia (loop thread only).
std::vector<TMediaPlayer*> openPlayers;

bool EndsWith(const std::string& name, const char* ext) {
  std::string n = name;
  std::string e = ext;
  if (n.size() < e.size()) return false;
  n = n.substr(n.size() - e.size());
  std::transform(n.begin(), n.end(), n.begin(), [](unsigned char c) { return std::tolower(c); });
  return n == e;
}

}  // namespace

TMediaBackend& MediaBackend() { return backend ? *backend : RealMediaBackend(); }
void SetMediaBackend(TMediaBackend* b) { backend = b; }

TMPDeviceTypes DeviceTypeFor(const std::string& fileName) {
  if (EndsWith(fileName, ".mid") || EndsWith(fileName, ".midi") || EndsWith(fileName, ".rmi"))
    return TMPDeviceTypes::Sequencer;
  if (EndsWith(fileName, ".avi")) return TMPDeviceTypes::AVIVideo;
  return TMPDeviceTypes::WaveAudio;
}

TMediaPlayer::TMediaPlayer() : alive_(std::make_shared<Alive>(Alive{this})) {}

TMediaPlayer::~TMediaPlayer() {
  alive_.reset();  // drops every notice on its way, including Close's
  try {
    Close();
  } catch (...) {
  }
}

bool TMediaPlayer::TakeNotify() {
  bool n = Notify();
  notifyExplicit_ = false;
  return n;
}

void TMediaPlayer::PostNotice(TMPNotifyValue reason) {
  if (!alive_) return;
  std::weak_ptr<Alive> weak = alive_;
  PostToLoop([weak, reason] {
    if (auto alive = weak.lock()) alive->player->Deliver(reason);
  });
}

void TMediaPlayer::Deliver(TMPNotifyValue reason) {
  notifyValue_ = reason;
  if (OnNotify) OnNotify(*this);
}

// The current play ends for the reason; its notice goes out when it asked
// for one: posted when a command cut it off, at once when the loop learns
// that it ended by itself.
void TMediaPlayer::EndPlay(TMPNotifyValue reason, bool onLoop) {
  if (!playing_) return;
  playing_ = false;
  ++play_;
  bool notify = playNotifies_;
  playNotifies_ = false;
  if (!notify) return;
  if (onLoop) {
    Deliver(reason);
  } else {
    PostNotice(reason);
  }
}

void TMediaPlayer::DeviceEnded(unsigned long long play, bool ok) {
  if (play != play_ || !playing_) return;  // a play that was cut off already
  atEnd_ = ok;
  EndPlay(ok ? TMPNotifyValue::Successful : TMPNotifyValue::Failure, true);
}

void TMediaPlayer::Open() {
  Close();
  TakeNotify();
  TMPDeviceTypes kind = DeviceType == TMPDeviceTypes::AutoSelect ? DeviceTypeFor(FileName) : DeviceType;
  std::string path;
  try {
    path = ResolvePath(FileName);
  } catch (const Error& e) {
    throw MediaError(std::string("Cannot open media file ") + FileName + ": " + e.what());
  }
  device_ = MediaBackend().Open(path, kind);
  device_->SetDisplay(display_);
  atEnd_ = false;
  openPlayers.push_back(this);
}

void TMediaPlayer::Play() {
  bool notify = TakeNotify();
  if (!device_) throw MediaError("The media player is not open");
  if (playing_) {
    // The running play goes on; its notice is taken over by this command.
    if (playNotifies_) PostNotice(TMPNotifyValue::Superseded);
    playNotifies_ = notify;
    return;
  }
  unsigned long long play = ++play_;
  std::weak_ptr<Alive> weak = alive_;
  TPlayEnded ended = [weak, play](bool ok) {
    PostToLoop([weak, play, ok] {
      if (auto alive = weak.lock()) alive->player->DeviceEnded(play, ok);
    });
  };
  device_->Play(atEnd_, std::move(ended));
  atEnd_ = false;
  playing_ = true;
  playNotifies_ = notify;
}

void TMediaPlayer::Stop() {
  TakeNotify();
  if (!device_ || !playing_) return;
  device_->Stop();
  EndPlay(TMPNotifyValue::Aborted, false);
}

void TMediaPlayer::Close() {
  TakeNotify();
  if (!device_) return;
  if (playing_) {
    device_->Stop();
    EndPlay(TMPNotifyValue::Aborted, false);
  }
  device_.reset();
  atEnd_ = false;
  openPlayers.erase(std::remove(openPlayers.begin(), openPlayers.end(), this), openPlayers.end());
}

TMPModes TMediaPlayer::Mode() const {
  if (!device_) return TMPModes::NotReady;
  return playing_ ? TMPModes::Playing : TMPModes::Stopped;
}

void TMediaPlayer::SetNotify(bool notify) {
  notifyExplicit_ = true;
  notifyNext_ = notify;
}

void TMediaPlayer::SetDisplay(TFilmDisplay* display) {
  display_ = display;
  if (device_) device_->SetDisplay(display);
}

const TVideoFrame* TMediaPlayer::Frame() const { return device_ ? device_->Frame() : nullptr; }

void StepMedia() {
  if (openPlayers.empty()) return;
  uint64_t now = Clock().Milliseconds();
  std::vector<TMediaPlayer*> players = openPlayers;
  for (TMediaPlayer* p : players) {
    if (std::find(openPlayers.begin(), openPlayers.end(), p) == openPlayers.end()) continue;
    if (p->device_ && p->playing_) p->device_->Step(now);
  }
}

}  // namespace plat
