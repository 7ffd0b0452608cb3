/*
 * Zeroes, exports, checks and replaces the saved part of the game state as one raw image of
 * sizeof(TSavedPart) bytes. On loading, ReadSaveFile tests the size and reads the first record,
 * then TakeSavedBytes has CheckSavedPart judge it before the live state is overwritten. A refused
 * file therefore leaves the running game as it was.
 */
#include "state/global.h"

#include <cstring>

#include "platform/core/files.h"

TGlobal* Global = nullptr;

TGlobal::TGlobal() { std::memset(static_cast<void*>(&Saved()), 0, sizeof(TSavedPart)); }

std::string TGlobal::SavedBytes() const {
  return std::string(reinterpret_cast<const char*>(&Saved()), sizeof(TSavedPart));
}

bool TGlobal::TakeSavedBytes(std::string_view bytes, std::string* error) {
  if (bytes.size() != sizeof(TSavedPart)) {
    if (error)
      *error = "a saved game has " + std::to_string(sizeof(TSavedPart)) + " bytes, this one " +
               std::to_string(bytes.size());
    return false;
  }
  // The image goes into a local record first, because the range checks need typed fields and the
  // live part must stay untouched until they pass.
  TSavedPart incoming;
  std::memcpy(static_cast<void*>(&incoming), bytes.data(), sizeof incoming);
  std::string why = CheckSavedPart(incoming);
  if (!why.empty()) {
    if (error) *error = "the saved game is damaged: " + why;
    return false;
  }
  Saved() = incoming;
  return true;
}

bool TGlobal::WriteSaveFile(const std::string& path) const {
  return plat::WriteWholeRecord(path, &Saved(), sizeof(TSavedPart), true);
}

bool TGlobal::ReadSaveFile(const std::string& path, std::string* error) {
  long long size = plat::FileSize(path);
  if (size < 0) {
    if (error) *error = "cannot open " + path;
    return false;
  }
  // A longer file is read as its first record.
  if (size < static_cast<long long>(sizeof(TSavedPart))) {
    if (error)
      *error = "a saved game has " + std::to_string(sizeof(TSavedPart)) + " bytes, " + path +
               " has " + std::to_string(size);
    return false;
  }
  // Reads exactly one record, so the size test in TakeSavedBytes holds for longer files too.
  std::string bytes(sizeof(TSavedPart), '\0');
  if (!plat::ReadRecord(path, bytes.data(), bytes.size())) {
    if (error) *error = "cannot read " + path;
    return false;
  }
  return TakeSavedBytes(bytes, error);
}

int TGlobal::PlayerIndexByName(std::string_view name) const {
  for (int i = 1; i <= 106; ++i)
    if (Players[i].Name == name) return i;
  return -1;
}
