#pragma once
// A whole game played through the real screens, headless, on a virtual
// clock: a new game on the new-game screen, every match day of each season,
// one visit per season to each screen as a player would make it, one save
// and load, and the season's end into the next season.
//
// The game runs in a scratch copy of the game folder's data (its pictures,
// sounds and films are read from the game folder as from a CD). Every step
// is checked: a message box, a screen that does not open or a file the
// season should have written ends the run with the reason.
#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>

struct TAutoplayOptions {
  int Seasons = 1;
  bool Seeded = false;
  uint32_t Seed = 0;
  std::string Shots;    // folder for a PNG of every screen visited; "" none
  std::string Club;     // "" the new-game screen's first club
  int Difficulty = 0;   // 1..3; 0 the screen's default
  std::string GameDir;  // the assembled game folder
  std::string Keep;     // folder that receives the scratch folder's DAT at the end; "" none
  std::string Coach = "Autoplay";
  bool Quiet = false;  // no line per match day
  // The first player of this tool: rough style, the index-order eleven,
  // one sponsor, stock once, a practice match whenever offered.
  bool Classic = false;
};

// Parses the command line; throws std::invalid_argument with the reason.
TAutoplayOptions ParseAutoplayOptions(int argc, char** argv, const std::string& defaultGameDir);

// What a step did, for observers (the test checks the game after each).
struct TAutoplayStep {
  enum TKind { NewGame, Screen, MatchDay, SaveLoad, SeasonEnd } Kind = Screen;
  int Season = 0;    // 1-based season of this run
  int Day = 0;       // the match day the step belongs to
  std::string What;  // the screen's name, or the day's line
};

struct TAutoplayFailure : std::runtime_error {
  using std::runtime_error::runtime_error;
};

class TAutoplay {
 public:
  explicit TAutoplay(TAutoplayOptions options);
  ~TAutoplay();

  // Plays the run; throws TAutoplayFailure on the first failure.
  void Run();

  // Called after every step while the game is in the state it left.
  std::function<void(const TAutoplayStep&)> OnStep;
  // One line per match day and the notes of the run.
  std::function<void(const std::string&)> Print;

  // The scratch game folder (with trailing slash), valid while this lives.
  std::string GameFolder() const;

  int Seasons = 0, Days = 0, Matches = 0;

 private:
  struct TImpl;
  std::unique_ptr<TImpl> impl_;
};
