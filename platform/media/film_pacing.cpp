/*
 * Paces a film against the clock: Play notes the starting time, Step shows the newest frame due,
 * and the derived class's DecodeNext keeps one frame waiting. Finish stops playing and reports the
 * result.
 */
#include "platform/media/film_pacing.h"

#include <utility>

#include "platform/core/random.h"

namespace plat {

void TPacedFilm::Play(bool fromStart, TPlayEnded ended) {
  if (fromStart) Rewind();
  ended_ = std::move(ended);
  startMs_ = Clock().Milliseconds();
  playing_ = true;
}

void TPacedFilm::Stop() {
  if (!playing_) return;
  position_ = Elapsed(Clock().Milliseconds());
  playing_ = false;
  ended_ = nullptr;
}

void TPacedFilm::Step(uint64_t nowMs) {
  if (!playing_) return;
  int64_t t = Elapsed(nowMs);
  bool fresh = false;
  // Late steps skip frames: with frames at 0, 40 and 80, a first step at 90 shows only the last.
  while (havePending_ && pendingTime_ <= t) {
    std::swap(shown_, pending_);
    shownTime_ = pendingTime_;
    fresh = true;
    if (!DecodeNext() && failed_) break;
  }
  if (fresh && display_) display_->ShowFilmFrame(shown_);
  if (failed_) return Finish(false);  // after the last frame that decoded
  if (!havePending_ && t >= shownTime_ + frameMs_) Finish(true);
}

void TPacedFilm::Finish(bool ok) {
  playing_ = false;
  // Moved out first, so a callback that calls Play keeps its new ended_.
  TPlayEnded ended = std::move(ended_);
  ended_ = nullptr;
  if (ended) ended(ok);
}

void TPacedFilm::Rewind() {
  Seek0();
  failed_ = false;
  position_ = 0;
  shownTime_ = -1;
  DecodeNext();
}

}  // namespace plat
