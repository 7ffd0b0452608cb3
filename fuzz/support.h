#pragma once
// What the targets share: a scratch folder of the process with a copy of the
// shipped data as a game folder, inputs written as files, and a run scope
// that fixes the clock and the allowed folders and restores both.
#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>

#include "platform/core/random.h"

class TGlobal;
class TBilanzen;

namespace fuzz {

// A folder of this process below the temporary folder (trailing slash),
// removed at exit.
const std::string& Scratch();
// Scratch() + "game/": the shipped data (data/) copied once, with KAVO.EXE's
// settings beside it.
const std::string& GameFolder();
// Scratch() + name + "/": another copy of the shipped data, for a target
// that overwrites shipped files.
const std::string& OwnGameFolder(const std::string& name);
// A fresh game state of the game folder: settings and calendar read.
const TGlobal& BaseGame();

std::string Text(const uint8_t* data, size_t size);
// The input split at its first NUL byte (the second part empty without one).
std::pair<std::string, std::string> SplitAtNul(const uint8_t* data, size_t size);
// Writes bytes to a file, creating its folders.
void WriteFile(const std::string& path, const std::string& bytes);
// Removes a file or a folder with everything in it; errors are ignored.
void Remove(const std::string& path);

// One input's scope: a virtual clock, the scratch folder as the only allowed
// and writable root. Restores the system clock and no roots at the end.
class TRun {
 public:
  TRun();
  ~TRun();
  TRun(const TRun&) = delete;
  TRun& operator=(const TRun&) = delete;

 private:
  plat::TVirtualClock clock_{1000};
};

// A new game of the base game's settings through the game's own NewGame and
// BeginSeason: club 5 of the top division at level 2, the 1996 season folder
// and the first fixture. Throws when a shipped file is broken.
void NewGame(TGlobal& g, TBilanzen& book);
// Makes the season folder of g.Season (YearDir "1996\" for season 0).
void MakeSeasonFolder(TGlobal& g);
// Plays on: up to days calendar lines as the match screen plays them (the
// day's offers, KickOff, FullTime with a drawn score, CloseMatchDay); at the
// calendar's end the final place, the season's end and the verdict.
void PlayOn(TGlobal& g, TBilanzen& book, int days);

}  // namespace fuzz
