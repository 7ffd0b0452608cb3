#pragma once
// The media player: wave sounds, MIDI tunes and AVI films.
//
// Play never waits. How a play ended comes later as a notice on the loop
// (plat::RunPosted): OnNotify runs with NotifyValue() telling a successful
// end from a play cut off by Stop, Close or a new Play, or a failure. A
// notice for a player that no longer exists is dropped; freeing the player
// (with its form) stops and closes it.
#include <memory>
#include <string>

#include "platform/core/error.h"
#include "platform/ui/control.h"

namespace plat {

// Raised by Open and Play when the file or the device cannot be used.
struct MediaError : Error {
  using Error::Error;
};

enum class TMPNotifyValue { Successful, Superseded, Aborted, Failure };
enum class TMPModes { NotReady, Stopped, Playing };
// AutoSelect picks by the file's extension: .MID/.MIDI/.RMI a tune, .AVI a
// film, anything else a wave sound.
enum class TMPDeviceTypes { AutoSelect, WaveAudio, Sequencer, AVIVideo };

class TFilmDisplay;
class TFilmView;
class TMediaDevice;
struct TVideoFrame;

class TMediaPlayer : public TComponent {
 public:
  explicit TMediaPlayer(TComponent* owner = nullptr);
  // Stops and closes; notices still on their way are dropped.
  ~TMediaPlayer() override;
  const char* ClassName() const override { return "TMediaPlayer"; }

  // A Windows-style path, resolved at Open.
  std::string FileName;
  TMPDeviceTypes DeviceType = TMPDeviceTypes::AutoSelect;
  // Sender is the player.
  TNotifyEvent OnNotify;

  // Opens FileName (closing what was open). Throws MediaError; the player
  // then stays closed.
  void Open();
  // Starts from the beginning after an end, else from where it stopped.
  // Throws MediaError when closed or when the device refuses.
  void Play();
  // Stops where it is; nothing when not playing.
  void Stop();
  // Closes; nothing when closed.
  void Close();

  TMPModes Mode() const;
  bool IsOpen() const { return device_ != nullptr; }

  // Whether the next command asks for a notice. It holds for that one
  // command only; without it, a Play notifies and other commands do not.
  // Only plays send notices (how the play ended).
  void SetNotify(bool notify);
  bool Notify() const { return notifyExplicit_ ? notifyNext_ : true; }
  // The reason of the notice being delivered (or of the last one).
  TMPNotifyValue NotifyValue() const { return notifyValue_; }

  // The panel (or any windowed control) a film shows in, stretched over its
  // client area while the player is open; null for none.
  void SetDisplay(TWinControl* panel);
  TWinControl* Display() const { return panel_; }
  // Where film frames go instead of a panel (tests, tools); may be null.
  void SetFilmDisplay(TFilmDisplay* display);
  // The film frame shown last (null for sounds and before the first frame).
  const TVideoFrame* Frame() const;

  bool SetProperty(const std::string& name, const TValue& value) override;
  bool SetEvent(const std::string& name, const THandler& handler) override;
  void Loaded() override;

 private:
  friend void StepMedia();
  friend class TFilmView;
  void ShowView(bool show);
  TFilmDisplay* Target() const;
  struct Alive {
    TMediaPlayer* player;
  };
  bool TakeNotify();
  void EndPlay(TMPNotifyValue reason, bool onLoop);
  void PostNotice(TMPNotifyValue reason);
  void Deliver(TMPNotifyValue reason);
  void DeviceEnded(unsigned long long play, bool ok);

  std::shared_ptr<Alive> alive_;
  std::unique_ptr<TMediaDevice> device_;
  TFilmDisplay* display_ = nullptr;
  TWinControl* panel_ = nullptr;
  TFilmView* view_ = nullptr;  // lies on panel_ while open
  std::string displayName_;    // from a form description, found when loaded
  bool playing_ = false;
  bool film_ = false;
  bool atEnd_ = false;
  bool playNotifies_ = false;
  bool notifyExplicit_ = false;
  bool notifyNext_ = true;
  unsigned long long play_ = 0;
  TMPNotifyValue notifyValue_ = TMPNotifyValue::Successful;
};

// Advances the films that play; the loop calls it on every turn (tests call
// it themselves with a virtual clock).
void StepMedia();

// The MIDI soundfont: the file ZAL_SOUNDFONT (or the mixer's own
// SDL_SOUNDFONTS) names, else the one set here, else Debian's timgm6mb (or
// another General MIDI font) under /usr/share/sounds/sf2/. Empty when none
// is found or the named file does not exist.
std::string FindSoundFont();
void SetSoundFont(const std::string& path);
// Makes TMediaPlayer known to form descriptions.
void RegisterMediaClasses();

}  // namespace plat
