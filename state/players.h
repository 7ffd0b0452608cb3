#pragma once
// Player files: SPIELER.DAT (the 106 players of a new game) and the TEAMEI
// files (a club's own 18 players), both of five-line blocks.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// One five-line block: name, position letter, quality class, picture variant, age.
struct TPlayerBlock {
  std::string Name;     // cut to 12 characters
  char Position = 0;    // 'T', 'V', 'M' or 'S'; 0 when the block's position is not read
  int QualityClass = 0; // 0..9
  uint8_t PictureVariant = 0;
  uint8_t Age = 0;
};

inline constexpr int kPoolPlayers = 106;  // blocks of SPIELER.DAT
inline constexpr int kClubPlayers = 18;   // blocks of a TEAMEI file
inline constexpr int kNameLength = 12;    // characters of a player's name kept

// Reads count blocks from the text file at path (lines after them are ignored).
// Throws plat::FileError for a missing or short file and plat::ConvertError for
// an empty name, a position other than T/V/M/S (only when readPosition) or a
// number line that is not a whole number (class also within 0..9); the message
// names the file and the line (from 1).
std::vector<TPlayerBlock> ReadPlayerBlocks(std::string_view path, int count, bool readPosition);

// Index (0..3) of a position letter in PositionCount order T, V, M, S; -1 for others.
int PositionIndex(char position);

// TEAMEI slot ranges by position index: first slot and number of slots.
inline constexpr int kSlotFirst[4] = {0, 3, 8, 13};
inline constexpr int kSlotCount[4] = {3, 5, 5, 5};
