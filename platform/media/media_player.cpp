/*
 * Keeps one media device per player and turns its plays into notices. Open resolves the path, gets
 * a device from the current backend and routes film frames to a display; Play hands the device a
 * callback that posts the play's end to the loop, where DeviceEnded and EndPlay turn it into
 * OnNotify. A play number tells a current end from a stale one, and a weak reference to the player
 * drops what arrives after its destruction. Open players sit in a shared list that StepMedia
 * walks, and the first open film installs the idle handler that the last one removes.
 */
#include "platform/media/media_player.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <vector>

#include "platform/core/paths.h"
#include "platform/core/posted.h"
#include "platform/core/random.h"
#include "platform/media/media_backend.h"
#include "platform/ui/application.h"
#include "platform/ui/formfile.h"

namespace plat {
namespace {

// Null selects RealMediaBackend. The pointer is not owned: nothing here deletes it, so whoever
// sets a backend keeps it alive until it is replaced.
TMediaBackend* backend = nullptr;
// Players with an open device, for StepMedia (loop thread only), and how
// many of them hold a film: the loop's idle step runs while there is one.
std::vector<TMediaPlayer*> openPlayers;
int openFilms = 0;
int idleId = 0;

// Only the change from 0 to 1 adds the handler and only the change from 1 to 0 removes it, so
// every FilmOpened needs exactly one FilmClosed; film_ keeps the two paired for each player.
void FilmOpened() {
  if (openFilms++ == 0) idleId = Application.AddIdleHandler(StepMedia);
}

void FilmClosed() {
  if (--openFilms == 0) Application.RemoveIdleHandler(idleId);
}

// Only the name's tail is lowered, so ext must be given in lower case: for "Song.MID" and ".mid"
// the last 4 characters ".MID" become ".mid" and match. The unsigned char parameter matters
// because tolower is undefined for negative values.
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

// The control a film shows in: it covers its panel's client area while the
// player is open, and lets mouse presses through to the panel.
class TFilmView : public TGraphicControl, public TFilmDisplay {
 public:
  explicit TFilmView(TMediaPlayer* player) : player_(player) {
    SetEnabled(false);
    SetVisible(false);
  }
  // The panel frees its children: the player then has no display any more.
  ~TFilmView() override {
    // SetDisplay clears player_ before it deletes the view itself, so the steps below run only
    // when something else, such as the panel, destroys it.
    if (!player_) return;
    player_->view_ = nullptr;
    player_->panel_ = nullptr;
    if (player_->device_) player_->device_->SetDisplay(player_->Target());
  }
  const char* ClassName() const override { return "TFilmView"; }
  void ShowFilmFrame(const TVideoFrame& f) override {
    // The bitmap is made anew only when the frame size changes.
    if (bitmap_.Width() != f.Width || bitmap_.Height() != f.Height) bitmap_ = TBitmap(f.Width, f.Height);
    SDL_Surface* s = bitmap_.Surface();
    if (!s) return;
    // Copied row by row because the frame's rows are packed while the surface's rows lie pitch
    // bytes apart, which can be more than Width * 4.
    for (int y = 0; y < f.Height; ++y)
      std::memcpy(static_cast<uint8_t*>(s->pixels) + y * s->pitch, f.Pixels.data() + y * f.Width, f.Width * 4u);
    Invalidate();
  }
  void Paint(TCanvas& canvas) override {
    if (!bitmap_.Empty()) canvas.StretchDraw(ClientRect(), bitmap_);
  }
  void Clear() { bitmap_.Clear(); }

  TMediaPlayer* player_;
  TBitmap bitmap_;
};

TMediaPlayer::TMediaPlayer(TComponent* owner) : TComponent(owner), alive_(std::make_shared<Alive>(Alive{this})) {}

TMediaPlayer::~TMediaPlayer() {
  // Has to come before Close: with alive_ empty PostNotice returns at once, and notices already
  // posted fail to lock their weak reference.
  alive_.reset();  // drops every notice on its way, including Close's
  try {
    Close();
  } catch (...) {
  }
  SetDisplay(nullptr);
}

// A display set by SetFilmDisplay wins over the panel's view. The view counts only while visible,
// so call ShowView before asking for the target, as Open does.
TFilmDisplay* TMediaPlayer::Target() const {
  if (display_) return display_;
  return view_ && view_->Visible() ? view_ : nullptr;
}

void TMediaPlayer::ShowView(bool show) {
  if (!view_) return;
  // Without this the last picture of the closed film would show when the next film opens, until
  // its first frame arrives.
  if (!show) view_->Clear();
  view_->SetVisible(show);
  if (show) view_->BringToFront();
  view_->Invalidate();
}

// Reads the setting for the command now running and uses it up. Stop and Close ignore the answer
// but still call this, so a SetNotify meant for them does not leak into a later Play.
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
  if (OnNotify) OnNotify(this);
}

// The current play ends for the reason; its notice goes out when it asked
// for one: posted when a command cut it off, at once when the loop learns
// that it ended by itself.
void TMediaPlayer::EndPlay(TMPNotifyValue reason, bool onLoop) {
  if (!playing_) return;
  // All state is settled before the notice goes out, so an OnNotify handler that calls Play starts
  // a fresh play. The raised number makes a late callback stale: a play started as 5 and stopped
  // leaves play_ at 6, and its end, still carrying 5, is ignored.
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
  // Only a successful end makes the next Play start from the beginning.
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
  // When this throws, nothing has been counted or listed yet and the player stays closed. The
  // bookkeeping below must stay after it.
  device_ = MediaBackend().Open(path, kind);
  film_ = kind == TMPDeviceTypes::AVIVideo;
  if (film_) FilmOpened();
  ShowView(film_);
  device_->SetDisplay(Target());
  atEnd_ = false;
  openPlayers.push_back(this);
}

void TMediaPlayer::Play() {
  bool notify = TakeNotify();
  if (!device_) throw MediaError("The media player is not open");
  // The device is left alone and the play number is kept, so the running play's own end still
  // counts. If both plays asked for a notice, two arrive: Superseded now and the real outcome
  // later.
  if (playing_) {
    // The running play goes on; its notice is taken over by this command.
    if (playNotifies_) PostNotice(TMPNotifyValue::Superseded);
    playNotifies_ = notify;
    return;
  }
  unsigned long long play = ++play_;
  std::weak_ptr<Alive> weak = alive_;
  // The device may call this from another thread, so it touches no player state and only posts.
  // The weak reference is locked on the loop, just before use.
  TPlayEnded ended = [weak, play](bool ok) {
    PostToLoop([weak, play, ok] {
      if (auto alive = weak.lock()) alive->player->DeviceEnded(play, ok);
    });
  };
  // If the device refuses and throws, playing_ stays false and atEnd_ keeps its value, so a retry
  // starts from the same place.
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
  if (film_) FilmClosed();
  film_ = false;
  ShowView(false);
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

void TMediaPlayer::SetFilmDisplay(TFilmDisplay* display) {
  display_ = display;
  if (device_) device_->SetDisplay(Target());
}

void TMediaPlayer::SetDisplay(TWinControl* panel) {
  // After the panel has destroyed the view both pointers are null, so setting a panel again builds
  // a new view.
  if (panel == panel_ && (view_ || !panel)) return;
  if (view_) {
    TFilmView* v = view_;
    view_ = nullptr;
    v->player_ = nullptr;
    delete v;
  }
  panel_ = panel;
  if (panel_) {
    view_ = new TFilmView(this);
    view_->SetParent(panel_);
    view_->SetAlign(alClient);
    ShowView(device_ && film_);
  }
  if (device_) device_->SetDisplay(Target());
}

bool TMediaPlayer::SetProperty(const std::string& name, const TValue& value) {
  if (name == "FileName") {
    FileName = value.AsString();
  } else if (name == "DeviceType") {
    const std::string& t = value.AsIdent();
    DeviceType = t == "dtAVIVideo"    ? TMPDeviceTypes::AVIVideo
                 : t == "dtWaveAudio" ? TMPDeviceTypes::WaveAudio
                 : t == "dtSequencer" ? TMPDeviceTypes::Sequencer
                                      : TMPDeviceTypes::AutoSelect;
  } else if (name == "Display") {
    // Only the name is kept here; Loaded looks the panel up among the owner's components.
    displayName_ = value.AsIdent();
  } else if (name == "Notify") {
    SetNotify(value.AsBool());
  } else if (name == "Visible" || name == "VisibleButtons" || name == "EnabledButtons" ||
             name == "AutoEnable" || name == "AutoOpen" || name == "AutoRewind" || name == "Shareable" ||
             name == "Wait" || name == "Left" || name == "Top" || name == "Width" || name == "Height") {
    // The player has no buttons and shows nothing itself.
  } else {
    return TComponent::SetProperty(name, value);
  }
  return true;
}

bool TMediaPlayer::SetEvent(const std::string& name, const THandler& handler) {
  if (name != "OnNotify") return TComponent::SetEvent(name, handler);
  OnNotify = handler.As<TNotifyEvent>();
  return true;
}

void TMediaPlayer::Loaded() {
  if (displayName_.empty() || !Owner()) return;
  auto* panel = Owner()->Find<TWinControl>(displayName_);
  if (!panel) throw TFormError("media player " + Name + ": no display panel " + displayName_);
  SetDisplay(panel);
}

void RegisterMediaClasses() {
  RegisterComponentClass("TMediaPlayer", [](TComponent* o) { return new TMediaPlayer(o); });
}

namespace {
// Registers the class during static initialisation, so form descriptions can name it without an
// explicit call.
const bool registered = (RegisterMediaClasses(), true);
}  // namespace

const TVideoFrame* TMediaPlayer::Frame() const { return device_ ? device_->Frame() : nullptr; }

// Walks a copy and looks each player up in the live list before touching it, so one closed or
// freed during an earlier step is skipped. All players step with the same time.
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
