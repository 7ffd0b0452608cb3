// The calendar walk and the club's current fixture.
#include "state/calendar.h"
#include "state/cup.h"

#include <algorithm>

#include "platform/core/error.h"
#include "platform/core/files.h"
#include "platform/core/paths.h"
#include "platform/core/text.h"
#include "state/global.h"

namespace {

// Checks the calendar, walks it to the next entry that matters to the club, and finds the club's
// pairing for that day. LoadCalendar accepts the lines only as a whole; LoadNextFixture then
// starts at MatchDayIndex and passes over cup dates without a valid round for the club. It leaves
// MatchDay, EntryKind and the Cup record behind, and FindFixture relies on these to choose between
// the cup pairings and a league fixture file. League files come through a cache that compares file
// stamps.
int field(std::string_view line, int n, const char* what) {
  std::string f = CommaField(line, n, ",");
  int32_t v;
  if (!plat::TryStrToInt(f, v))
    throw plat::ConvertError(std::string(what) + " (field " + std::to_string(n) +
                             ") must be a whole number, not \"" + f + "\"");
  return v;
}

}  // namespace

TMatchDayEntry ParseMatchDayEntry(std::string_view line) {
  // Six commas make seven fields; counting them first rejects lines with extra fields, which the
  // reads by field number would not notice.
  if (std::count(line.begin(), line.end(), ',') != 6)
    throw plat::ConvertError("a calendar line has seven fields: \"" + std::string(line) + "\"");
  TMatchDayEntry e;
  e.Kind = field(line, 1, "the kind");
  e.MatchDay = field(line, 2, "the match day");
  e.GateMoney = field(line, 3, "the gate money");
  e.Title = CommaField(line, 4, ",");
  e.RoundCode = field(line, 5, "the round code");
  e.DrawBase = field(line, 6, "the draw base");
  e.Pairings = field(line, 7, "the pairings");
  return e;
}

std::string CheckCalendarLine(std::string_view line) {
  TMatchDayEntry e;
  try {
    e = ParseMatchDayEntry(line);
  } catch (const plat::ConvertError& err) {
    return err.what();
  }
  if (e.Kind < 0 || e.Kind > 9) return "kind " + std::to_string(e.Kind) + " is not 0..9";
  if (e.MatchDay < 0 || e.MatchDay > kLastMatchDay)
    return "match day " + std::to_string(e.MatchDay) + " is not 0.." + std::to_string(kLastMatchDay);
  if (e.GateMoney < 0) return "the gate money is negative";
  if (!e.IsCup()) return "";
  // The digit is the low four bits, so 129 passes as round 1 with the final bit, while 16 fails
  // because its digit is 0.
  if (e.RoundCode < 0 || e.RoundCode > 255 || e.RoundDigit() < 1)
    return "round code " + std::to_string(e.RoundCode) + " has no round digit 1..15";
  // Only a first round is drawn from the team records, so later rounds may hold any whole numbers
  // in the draw base and pairings.
  if (e.RoundDigit() != 1) return "";
  int p = e.Pairings;
  if (p != 1 && p != 2 && p != 4 && p != 8 && p != 16)
    return std::to_string(p) + " first-round pairings (1, 2, 4, 8 or 16)";
  // With 16 pairings a base of 24 just fits, as it takes teams 25..56; a base of 25 would reach
  // team 57.
  if (e.DrawBase < 0 || e.DrawBase + 2 * p > 56)
    return "the draw takes teams " + std::to_string(e.DrawBase + 1) + ".." +
           std::to_string(e.DrawBase + 2 * p) + " (1..56)";
  return "";
}

std::array<TFixturePair, 10> ReadFixtureFile(std::string_view path) {
  return ParseFixtureFile(path, plat::ReadLines(path));
}

std::array<TFixturePair, 10> ParseFixtureFile(std::string_view path, const std::vector<std::string>& lines) {
  std::array<TFixturePair, 10> pairs;
  for (size_t i = 1; i <= 10; ++i) {
    auto where = [&] { return std::string(path) + " line " + std::to_string(i + 1); };
    if (i >= lines.size()) throw plat::FileError(where() + ": missing (ten fixtures follow line 1)");
    const std::string& l = lines[i];
    const std::string_view v(l);
    size_t colon = v.find(':');
    int32_t h, a;
    if (colon == std::string::npos || !plat::TryStrToInt(v.substr(0, colon), h) ||
        !plat::TryStrToInt(v.substr(colon + 1), a))
      throw plat::ConvertError(where() + ": a fixture reads home:away, not \"" + l + "\"");
    pairs[i - 1] = {h, a};
  }
  return pairs;
}

// The returned reference points into the cache: reloading the same path changes its lines, and
// LoadCalendar's clear ends its life.
const std::vector<std::string>& TGlobal::DataFileLines(const std::string& path) {
  plat::TFileStamp stamp;
  auto it = DataFiles.find(path);
  // A hit needs both a stamp for the resolved path and equality with the stored one; otherwise the
  // file is read again.
  if (it != DataFiles.end() && plat::ResolvedFileStampOf(it->second.Resolved, stamp) && stamp == it->second.Stamp)
    return it->second.Lines;
  plat::TFolderRound round;  // the stamp's look at the folder serves the read
  const bool there = plat::FileStampOf(path, stamp);
  // Read before the cache entry is touched, so an exception here leaves an older entry as it was.
  std::vector<std::string> lines = plat::ReadLines(path);
  auto& entry = DataFiles[path];  // a file seen missing is read again next time
  entry = {stamp, there ? plat::ResolvePath(path) : std::string(), std::move(lines)};
  return entry.Lines;
}

void TGlobal::LoadCalendar() {
  DataFiles.clear();
  std::string path = DatPath("SPIELE.DAT");
  std::vector<std::string> lines = plat::ReadLines(path);
  if (lines.empty()) throw plat::FileError(path + " holds no calendar line");
  if (lines.size() > static_cast<size_t>(kMaxCalendarLines))
    throw plat::FileError(path + " has " + std::to_string(lines.size()) + " lines; at most " +
                          std::to_string(kMaxCalendarLines) + " are possible");
  for (size_t i = 0; i < lines.size(); ++i) {
    std::string why = CheckCalendarLine(lines[i]);
    if (!why.empty())
      throw plat::ConvertError(path + " line " + std::to_string(i + 1) + ": " + why);
  }
  // Reached only when every line has passed, so a failed load keeps the previous calendar lines,
  // though the file cache is already emptied.
  MatchDayList.Lines = std::move(lines);
}

void TGlobal::LoadNextFixture() {
  if (MatchDayList.Count() == 0) throw plat::Error("the season calendar is empty");
  // The last usable index is at most 254, so the increment at the end of the loop cannot wrap the
  // byte.
  const int last = std::min(MatchDayList.Count() - 1, kMaxCalendarLines - 1);
  for (;;) {
    if (MatchDayIndex > last) MatchDayIndex = static_cast<uint8_t>(last);
    const std::string& line = MatchDayList[MatchDayIndex];
    auto num = [&](int n, const char* what) {
      try {
        return field(line, n, what);
      } catch (const plat::ConvertError& e) {
        throw plat::ConvertError("calendar line " + std::to_string(MatchDayIndex + 1) + ": " + e.what());
      }
    };
    MatchDay = plat::Wrap16(num(2, "the match day"));
    EntryKind = plat::Low8(num(1, "the kind"));
    // The Cup record is left as it is on these days; only a cup date reads a round file into it.
    if (EntryKind == kEntryLeague || EntryKind == kEntryNone) return;

    bool concerns = EntryKind == 1 || EntryKind == CupKind;
    if (concerns) {
      int code = num(5, "the round code");
      // The hook must run before the read below, because it creates the first round's file that
      // the read expects.
      if ((code & kRoundDigitMask) == 1 && StartCupHook)
        StartCupHook(EntryKind, MatchDayIndex, num(6, "the draw base"), num(7, "the pairings"));
      // A damaged round file counts as a missing one.
      if (!ReadCupFile(CupFilePath(*this, EntryKind, code & kRoundDigitMask, ".DAT"), Cup))
        Cup.Valid = 0;
      if (Cup.Valid == 1) {
        // These fields are set after the read because ReadCupFile replaces the whole record.
        // RoundCode matters later: AdvanceCupRound builds the next file's name from it.
        Cup.CupDay = 1;
        Cup.RoundCode = plat::Low8(code);
        Cup.FirstListIndex = MatchDayIndex;
        if (Cup.RoundCode & kFinalBit) Cup.IsFinal = 1;
        return;
      }
    }
    // Not the club's cup date: on to the next line, but never past the last.
    if (MatchDayIndex >= last) return;
    ++MatchDayIndex;
  }
}

bool TGlobal::FindFixture(TFixture& destination) {
  if (Cup.CupDay == 1 && Cup.RoundPlayed == 0) {
    bool found = false;
    // The loop does not stop at a match, so the last matching pairing wins. Without a match the
    // destination stays untouched.
    for (int p = 1; p <= std::min<int>(Cup.PairCount, 16); ++p) {
      const TFixture& f = Cup.Pairings[p];
      if (f.Home == ClubName.str() || f.Away == ClubName.str()) {
        destination = f;
        found = true;
      }
    }
    return found;
  }
  std::string fixtures = DatPath("SPIELT" + std::to_string(MatchDay) + ".DAT");
  std::array<TFixturePair, 10> pairs = ParseFixtureFile(fixtures, DataFileLines(fixtures));
  for (const TFixturePair& p : pairs) {
    // A number no team has gives an empty name, never a stale one.
    std::string home, away;
    TeamNameByNumber(p.Home, home);
    TeamNameByNumber(p.Away, away);
    // Each pair is written to the destination before it is compared, so after a false result it
    // holds the last pair of the file, not its former content.
    destination.Home = home;
    destination.Away = away;
    if (destination.Home == ClubName.str() || destination.Away == ClubName.str()) return true;
  }
  return false;
}
