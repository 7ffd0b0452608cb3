#pragma once
#include <functional>
// Knock-out cups: the first round drawn from a stretch of the team records,
// each later round pairing the winners, every round stored in a cup file of
// the season folder (one TCupRecord, 874 bytes).
#include <cstdint>
#include <string>
#include <string_view>

#include "state/binary.h"
#include "state/records.h"

class TGlobal;

// "CUP<kind><digit><extension>", numbers in decimal ("CUP31.DAT").
std::string CupFileName(int kind, int digit, std::string_view extension);
// The cup file in the season folder.
std::string CupFilePath(const TGlobal& g, int kind, int digit, std::string_view extension);

// What makes a cup record unusable ("" when nothing): a pair count above 16, a
// kind outside 1..8 or a string longer than its field.
std::string CheckCupRecord(const TCupRecord& cup);
// Reads a cup file into cup. A missing file, one of another size or a record
// that CheckCupRecord refuses returns false and leaves cup unchanged.
bool ReadCupFile(std::string_view path, TCupRecord& cup);
// Writes the record (spare string bytes as zeros) through a temporary file;
// false when it could not be written.
bool WriteCupFile(std::string_view path, const TCupRecord& cup);

// Draws round 1 of cup kind from Teams[base + 1 .. base + 2 x pairings] into
// Cup and stores it as CUP<kind>1.DAT, unless that file exists. False only when
// the file could not be written (the callers go on as if the round were lost).
// A kind outside 1..8 or a draw that DrawCup refuses throws, nothing changed.
bool StartCup(TGlobal& g, int kind, int listIndex, int base, int pairings);

// One draw entry: a random key 0..254 and a team record index.
struct TDrawEntry {
  uint8_t Key;
  uint8_t Index;
};
using TDrawEntries = Arr<TDrawEntry, 1, 32>;

// Cup.Pairings[1..Cup.PairCount] from the records base + 1 .. base + 2 x
// pairings, ordered by keys drawn after a reseed from the clock; when the club
// is in no pairing it takes the home place of a random one. Throws plat::Error
// (nothing changed) unless 1 <= pairings <= 16, base >= 0 and
// base + 2 x pairings <= 56.
void DrawCup(TGlobal& g, int base, int pairings);
// Quicksort of entries[first..last] by key, largest first (key and index move together).
void SortDrawKeys(TDrawEntries& entries, int first, int last);

// When Cup.RoundPlayed is 1: clears it and advances the cup. False only when the
// next round's file could not be written.
bool AdvanceCupIfFinished(TGlobal& g);
// The next round from Cup.Winners (winner i meets winner i + n, n = half the
// pairings), stored as CUP<Kind><(RoundCode and 15) + 1>.DAT. After the final
// the played final stays as pairing 1 (the season's end reads the cup win from
// it), with no pairing left to play. False when the file could not be written.
bool AdvanceCupRound(TGlobal& g);

// Deletes CUP<1..4><1..6>.DAT and .SAV of the season folder and empties the Cup
// record, so no round of an earlier game or season is advanced into the folder.
// A season folder made just now (folderNew) holds no such file to delete.
void DeleteCupFiles(TGlobal& g, bool folderNew = false);
// A new game: no cup kind and no cup record of the earlier game.
void ClearCupsForNewGame(TGlobal& g);

// Lets the calendar walk of g draw first rounds through StartCup on g (a copy
// of g would still draw into g).
// A first round that cannot be written is reported.
void InstallCupRounds(TGlobal& g, std::function<void(const std::string&)> reportError = {});
