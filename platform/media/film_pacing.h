#pragma once
// What every film device shares: frames shown at the film's own pace as the
// loop steps them, stop and resume, the end reported once. A film's reader
// decodes the frames (internal to the media library).
#include <cstdint>

#include "platform/media/media_backend.h"

namespace plat {

class TPacedFilm : public TMediaDevice {
 public:
  void Play(bool fromStart, TPlayEnded ended) override;
  void Stop() override;
  void SetDisplay(TFilmDisplay* display) override { display_ = display; }
  const TVideoFrame* Frame() const override { return shown_.Index < 0 ? nullptr : &shown_; }
  void Step(uint64_t nowMs) override;

 protected:
  // Decodes the next frame into pending_ with its film time in pendingTime_
  // (milliseconds, the first frame at 0) and sets havePending_; false at the
  // end, or on a failure with failed_ set.
  virtual bool DecodeNext() = 0;
  // Goes back to the film's first frame (DecodeNext follows).
  virtual void Seek0() = 0;

  int64_t frameMs_ = 66;  // how long a frame shows
  bool failed_ = false;
  TVideoFrame pending_;
  int64_t pendingTime_ = 0;
  bool havePending_ = false;

 private:
  // Film time in milliseconds.
  int64_t Elapsed(uint64_t nowMs) const { return position_ + static_cast<int64_t>(nowMs - startMs_); }
  void Finish(bool ok);
  void Rewind();

  TVideoFrame shown_;
  int64_t shownTime_ = -1;
  TFilmDisplay* display_ = nullptr;
  TPlayEnded ended_;
  bool playing_ = false;
  uint64_t startMs_ = 0;
  int64_t position_ = 0;
};

}  // namespace plat
