/*
 * Checks a saved part field by field before the game uses it and describes the first field that
 * breaks its limits. CheckSavedPart walks the strings, player records and numeric choices in a
 * fixed order and passes each to one Checker. That object keeps the first error and ignores later
 * ones, so the checks need no early return. The limits match what other code indexes or switches
 * on, so a wider table or a new choice needs its limit changed here too.
 */
#include "state/records.h"

#include <string>

#include "state/global.h"

namespace {

// Holds the first error found; an empty text means that nothing has failed so far.
struct Checker {
  std::string error;

  // Tests the stored length against the string's capacity N, since a length byte read from a file
  // can claim more characters than there is room for.
  template <size_t N>
  void str(const PStr<N>& s, const std::string& field) {
    if (error.empty() && !s.valid())
      error = "field " + field + " has length " + std::to_string(s.Len) + ", more than " +
              std::to_string(N);
  }
  // Both limits are allowed values. The long long parameters take the narrower fields without
  // loss.
  void range(long long v, long long lo, long long hi, const std::string& field) {
    if (error.empty() && (v < lo || v > hi))
      error = "field " + field + " holds " + std::to_string(v) + ", outside " +
              std::to_string(lo) + ".." + std::to_string(hi);
  }
};

std::string at(const char* name, int i) { return std::string(name) + "[" + std::to_string(i) + "]"; }

}  // namespace

// The range checks of a saved part read from a file; "" when it is sound.
std::string CheckSavedPart(const TSavedPart& s) {
  Checker c;
  for (int i = 1; i <= 56; ++i) c.str(s.Teams[i].Name, at("Teams", i) + ".Name");
  for (int i = 1; i <= 10; ++i) {
    c.str(s.Fixtures[i].Home, at("Fixtures", i) + ".Home");
    c.str(s.Fixtures[i].Away, at("Fixtures", i) + ".Away");
    c.str(s.Fixtures[i].Result, at("Fixtures", i) + ".Result");
  }
  c.str(s.ClubName, "ClubName");
  c.str(s.OpponentName, "OpponentName");
  c.str(s.ResultText, "ResultText");
  c.str(s.CoachName, "CoachName");
  for (int i = 1; i <= 106; ++i) {
    c.str(s.Players[i].Name, at("Players", i) + ".Name");
    char p = s.Players[i].Position;
    // Position 0 passes as a record without a position.
    if (c.error.empty() && p != 0 && p != 'T' && p != 'V' && p != 'M' && p != 'S')
      c.error = "field " + at("Players", i) + ".Position holds an unknown position";
    // Classes outside 0..9 have no band, skill or base value in the player tables.
    c.range(s.Players[i].QualityClass, 0, 9, at("Players", i) + ".QualityClass");
  }
  c.str(s.BmpPath, "BmpPath");
  c.str(s.ReplacedTeamName, "ReplacedTeamName");
  c.str(s.PredictedResult, "PredictedResult");
  for (int i = 1; i <= 16; ++i) {
    c.str(s.Cup.Pairings[i].Home, at("Cup.Pairings", i) + ".Home");
    c.str(s.Cup.Pairings[i].Away, at("Cup.Pairings", i) + ".Away");
    c.str(s.Cup.Pairings[i].Result, at("Cup.Pairings", i) + ".Result");
    c.str(s.Cup.Winners[i], at("Cup.Winners", i));
  }
  c.range(s.Difficulty, 1, 3, "Difficulty");
  c.range(s.ClubNumber, 1, 40, "ClubNumber");
  c.range(s.Division, 1, 2, "Division");
  // CoachFigure can be checked only when the part holds a MaxManager to measure it against.
  if (s.MaxManager > 0) c.range(s.CoachFigure, 1, s.MaxManager, "CoachFigure");
  c.range(s.Cup.PairCount, 0, 16, "Cup.PairCount");
  c.range(s.Cup.Kind, 0, 8, "Cup.Kind");
  c.range(s.CupKind, 0, 8, "CupKind");
  c.range(s.NextCupKind, 0, 8, "NextCupKind");
  c.range(s.Cheerleaders.Choice, 0, 3, "Cheerleaders.Choice");
  c.range(s.AssistantCoach.Choice, 0, 4, "AssistantCoach.Choice");
  // BookVipLounge has figures for levels 1..3; 0 stands for no lounge income.
  c.range(s.VipLevel, 0, 3, "VipLevel");
  for (int i = 1; i <= 4; ++i) {
    c.range(s.StadiumLevel[i], 0, 3, at("StadiumLevel", i));
    c.range(s.StadiumOrdered[i], 0, 3, at("StadiumOrdered", i));
  }
  c.range(s.RefereeType, 0, 5, "RefereeType");
  c.range(s.PlayStyle, 0, 3, "PlayStyle");
  c.range(s.CoachMood, 0, 3, "CoachMood");
  c.range(s.Tendency, 0, 3, "Tendency");
  c.range(s.BallSpeed, 0, 2, "BallSpeed");
  c.range(s.PlayerCount, 0, 106, "PlayerCount");
  // A crowd is at most a full ground; the food stand adds up to 6,000.
  c.range(s.Attendance, INT32_MIN, 32000, "Attendance");
  c.range(s.FoodCustomers, 0, 38000, "FoodCustomers");
  return c.error;
}
