// Cup draws, cup files and the advance from round to round.
#include "state/cup.h"

#include <algorithm>
#include <cstring>

#include "platform/core/error.h"
#include "platform/core/files.h"
#include "platform/core/random.h"
#include "platform/core/text.h"
#include "platform/core/paths.h"
#include "state/global.h"

namespace {

// Draws a cup's first round, stores rounds as whole records in files, and turns a round's winners
// into the next round's pairings. The current round lives in g.Cup, and each drawn or advanced
// round is written under its kind and round digit. The calendar walk triggers the draw through
// StartCupHook, so InstallCupRounds must have run before a first round is reached. Reading and
// writing go through local copies, which keeps g.Cup intact when a file is unusable.
constexpr const char* kUnplayed = "  :  ";
constexpr int kMaxPairings = 16;
constexpr int kTeamRecords = 56;

// Clears the bytes behind the text so that no leftovers of longer names reach the file. The length
// test keeps the unsigned subtraction from wrapping when Len exceeds the field.
template <size_t N>
void zeroSpare(PStr<N>& s) {
  if (s.Len <= N) std::memset(s.Chars + s.Len, 0, N - s.Len);
}

template <size_t N>
void empty(PStr<N>& s) {
  s.Len = 0;
  zeroSpare(s);
}

// A draw uses records base + 1 to base + 2 x pairings: base 24 with 16 pairings ends exactly at
// 56.
void checkDraw(int base, int pairings) {
  if (pairings < 1 || pairings > kMaxPairings || base < 0 || base + 2 * pairings > kTeamRecords)
    throw plat::Error("a cup draw of " + std::to_string(pairings) + " pairings from record " +
                      std::to_string(base + 1) + " does not fit the team records");
}

}  // namespace

std::string CupFileName(int kind, int digit, std::string_view extension) {
  return "CUP" + std::to_string(kind) + std::to_string(digit) + std::string(extension);
}

std::string CupFilePath(const TGlobal& g, int kind, int digit, std::string_view extension) {
  return g.YearPath(CupFileName(kind, digit, extension));
}

std::string CheckCupRecord(const TCupRecord& cup) {
  if (cup.PairCount > kMaxPairings)
    return "the cup round has " + std::to_string(cup.PairCount) + " pairings (at most 16)";
  if (cup.Kind < 1 || cup.Kind > 8)
    return "the cup kind " + std::to_string(cup.Kind) + " is not 1..8";
  for (const TFixture& f : cup.Pairings)
    if (!f.Home.valid() || !f.Away.valid() || !f.Result.valid())
      return "a pairing's name or result is longer than its field";
  for (const PStr<15>& w : cup.Winners)
    if (!w.valid()) return "a winner's name is longer than its field";
  return "";
}

bool ReadCupFile(std::string_view path, TCupRecord& cup) {
  // Read and checked in a local record first, so a short or invalid file leaves the caller's cup
  // as it was.
  TCupRecord read;
  if (!plat::ReadWholeRecord(path, &read, sizeof read)) return false;
  if (!CheckCupRecord(read).empty()) return false;
  cup = read;
  return true;
}

bool WriteCupFile(std::string_view path, const TCupRecord& cup) {
  TCupRecord out = cup;
  for (TFixture& f : out.Pairings) {
    zeroSpare(f.Home);
    zeroSpare(f.Away);
    zeroSpare(f.Result);
  }
  for (PStr<15>& w : out.Winners) zeroSpare(w);
  return plat::WriteWholeRecord(path, &out, sizeof out);
}

bool StartCup(TGlobal& g, int kind, int listIndex, int base, int pairings) {
  if (kind < 1 || kind > 8) throw plat::Error("there is no cup of kind " + std::to_string(kind));
  const std::string path = CupFilePath(g, kind, 1, ".DAT");
  // An existing file counts as success and is not drawn again, so meeting the same calendar line
  // twice keeps the pairings. g.Cup is not loaded here; the caller reads the file itself.
  if (FileExists(path)) return true;
  // Checked before g.Cup changes, so a draw that does not fit throws with the current record
  // intact.
  checkDraw(base, pairings);
  TCupRecord& c = g.Cup;
  // Must be set before DrawCup, which fills no more pairings than PairCount allows.
  c.PairCount = plat::Low8(pairings);
  DrawCup(g, base, pairings);
  c.Valid = 1;
  c.RoundPlayed = 0;
  c.Kind = plat::Low8(kind);
  c.Round = 1;
  c.FirstListIndex = plat::Low8(listIndex);
  c.IsFinal = 0;
  return WriteCupFile(path, c);
}

void DrawCup(TGlobal& g, int base, int pairings) {
  checkDraw(base, pairings);
  plat::Randomize();
  const int m = 2 * pairings;
  TDrawEntries entries{};
  for (int i = 1; i <= m; ++i)
    entries[i] = {plat::Low8(plat::Random(255)), plat::Low8(base + i)};
  // Sorting by the random keys shuffles the team records; equal keys are harmless because every
  // entry keeps its own index.
  SortDrawKeys(entries, 1, m);

  TCupRecord& c = g.Cup;
  const int count = std::min<int>(c.PairCount, pairings);
  bool clubIn = false;
  for (int p = 1; p <= count; ++p) {
    TFixture& f = c.Pairings[p];
    // Neighbours in the shuffled order meet: pairing 3 takes entries 5 and 6, so no record is
    // drawn twice.
    f.Home = g.Teams[entries[2 * p - 1].Index].Name;
    f.Away = g.Teams[entries[2 * p].Index].Name;
    f.Result = kUnplayed;
    if (f.Home == g.ClubName || f.Away == g.ClubName) clubIn = true;
  }
  // The club takes the place of a drawn home team, which is out of the cup.
  if (!clubIn) c.Pairings[plat::Random(count) + 1].Home = g.ClubName;
}

// Strongest key first. The opening test also covers an empty or single range, where there is
// nothing to sort.
void SortDrawKeys(TDrawEntries& entries, int first, int last) {
  if (first >= last) return;
  int i = first, j = last;
  const int pivot = entries[(first + last) / 2].Key;
  do {
    while (entries[i].Key > pivot) ++i;
    while (entries[j].Key < pivot) --j;
    if (i <= j) {
      std::swap(entries[i], entries[j]);
      ++i;
      --j;
    }
  } while (i <= j);
  if (first < j) SortDrawKeys(entries, first, j);
  if (i < last) SortDrawKeys(entries, i, last);
}

// Returns true when no round is waiting, so false means that the advanced round could not be
// written.
bool AdvanceCupIfFinished(TGlobal& g) {
  if (g.Cup.RoundPlayed != 1) return true;
  // Reset before the advance so that the new round is stored as unplayed and a second call does
  // not advance again.
  g.Cup.RoundPlayed = 0;
  return AdvanceCupRound(g);
}

bool AdvanceCupRound(TGlobal& g) {
  TCupRecord& c = g.Cup;
  const int played = std::min<int>(c.PairCount, kMaxPairings);
  const int n = played / 2;
  // Winners of the first half meet those of the second: after 8 pairings n is 4, so winner 1 plays
  // winner 5 and winner 4 plays winner 8.
  for (int i = 1; i <= n; ++i) {
    c.Pairings[i].Home = c.Winners[i];
    c.Pairings[i].Away = c.Winners[i + n];
    c.Pairings[i].Result = kUnplayed;
  }
  // A played final stays where the season's end looks for the cup win.
  const int firstEmptied = played == 1 ? 2 : n + 1;
  // After 8 pairings this empties 5 to 16, so no old fixtures remain behind the new round.
  for (int i = firstEmptied; i <= kMaxPairings; ++i) {
    empty(c.Pairings[i].Home);
    empty(c.Pairings[i].Away);
    empty(c.Pairings[i].Result);
  }
  c.PairCount = plat::Low8(n);
  c.Round = plat::Low8(c.Round + 1);
  c.CupDay = 0;
  // The file name follows the calendar's round code, not Round: a code with digit 2 writes digit
  // 3, which the walk looks for at the next cup date.
  return WriteCupFile(CupFilePath(g, c.Kind, (c.RoundCode & 15) + 1, ".DAT"), c);
}

void DeleteCupFiles(TGlobal& g, bool folderNew) {
  plat::TFolderRound round;
  // A new folder skips the deletions, but the record in memory is cleared either way.
  for (int kind = 1; kind <= 4 && !folderNew; ++kind)
    for (int digit = 1; digit <= 6; ++digit)
      for (const char* ext : {".DAT", ".SAV"}) DeleteFileSafe(CupFilePath(g, kind, digit, ext));
  std::memset(&g.Cup, 0, sizeof g.Cup);
}

void ClearCupsForNewGame(TGlobal& g) {
  g.CupKind = 0;
  std::memset(&g.Cup, 0, sizeof g.Cup);
}

void InstallCupRounds(TGlobal& g, std::function<void(const std::string&)> reportError) {
  // The hook refers to g itself, so it acts on this object even if the hook is copied elsewhere.
  // The error callback is held by value and may be empty, in which case a failed save goes
  // unreported.
  g.StartCupHook = [&g, reportError](int kind, int listIndex, int base, int pairings) {
    if (!StartCup(g, kind, listIndex, base, pairings) && reportError)
      reportError("The cup round could not be saved: " + CupFilePath(g, kind, 1, ".DAT"));
  };
}
