#pragma once
// What the match engine needs from the screen that hosts it: where the ball is
// drawn, which labels, gauges and report lines change, which sounds start, and
// the screen sequences it hands over to (the game state's operations the
// engine calls itself). The match screen binds these to its form, sprites and
// player; tests bind a fake.
#include <string>

namespace match {

class TMatchHost {
 public:
  virtual ~TMatchHost() = default;

  // The ball sprite's new position (integer pixels; X may be negative).
  virtual void MoveBall(int x, int y) = 0;
  // Appends a line to the report list and selects the last line.
  virtual void AddReportLine(const std::string& text) = 0;
  // The score board text, home side first ("2 : 1").
  virtual void ShowScore(const std::string& text) = 0;
  // The minute pie's new value (0..60).
  virtual void ShowHalfClock(int value) = 0;
  // The power gauges; a value outside the gauge's range leaves it as it was.
  virtual void ShowOwnPower(int value) = 0;
  virtual void ShowOpponentPower(int value) = 0;
  // Starts a wave by name (only called when sound is on); never waits.
  virtual void PlaySound(const std::string& name) = 0;
  // True while the kick-off button's panel shows (between halves, after full time).
  virtual bool KickOffPanelVisible() const = 0;

  // The frame's status line after the game state changed.
  virtual void RefreshStatus() = 0;

  // Screen sequences. The engine has already stopped both timers.
  virtual void OpenSubstitutionPage() = 0;   // show the page and its grids
  virtual void CloseSubstitutionPage() = 0;  // hide it, re-enable the substitute button
  virtual void HalfTime() = 0;               // kick-off button for the second half, cheerleaders
  // Result bookkeeping and the rest of full time; it puts the ball back with
  // the engine's PlaceBall, so the engine's ball and the sprite agree.
  virtual void FullTime() = 0;

  // An error left an engine entry point; both timers are off. The screen
  // unlocks its frame and reports the text.
  virtual void MatchFailed(const std::string& message) = 0;
};

}  // namespace match
