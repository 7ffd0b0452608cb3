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

// Each numeric field the game bounds, with the values it can write there: a
// loaded game holds nothing the game itself could not have saved, so no value
// wraps later in play. Fields not named take any value of their type.
struct TRange {
  const char* field;
  int count;  // 1, or the elements of an array field (from 1)
  long long (*get)(const TSavedPart&, int);
  long long lo, hi;
};
#define ONE(f) 1, [](const TSavedPart& s, int) -> long long { return s.f; }
#define EACH(n, f) n, [](const TSavedPart& s, int i) -> long long { return s.f; }
const TRange kRanges[] = {
    {"Difficulty", ONE(Difficulty), 1, 3},
    {"ClubNumber", ONE(ClubNumber), 1, 40},
    {"Division", ONE(Division), 1, 2},
    {"HomeAway", ONE(HomeAway), 0, 2},
    {"Cup.PairCount", ONE(Cup.PairCount), 0, 16},
    {"Cup.Kind", ONE(Cup.Kind), 0, 8},
    {"CupKind", ONE(CupKind), 0, 8},
    {"NextCupKind", ONE(NextCupKind), 0, 8},
    {"Cheerleaders.Choice", ONE(Cheerleaders.Choice), 0, 3},
    {"AssistantCoach.Choice", ONE(AssistantCoach.Choice), 0, 4},
    {"VipLevel", ONE(VipLevel), 0, 3},
    {"StadiumLevel", EACH(4, StadiumLevel[i]), 0, 3},
    {"StadiumOrdered", EACH(4, StadiumOrdered[i]), 0, 3},
    {"RefereeType", ONE(RefereeType), 0, 5},
    {"PlayStyle", ONE(PlayStyle), 0, 3},
    {"CoachMood", ONE(CoachMood), 0, 3},
    {"Tendency", ONE(Tendency), 0, 3},
    {"BallSpeed", ONE(BallSpeed), 0, 2},
    {"PlayerCount", ONE(PlayerCount), 0, 106},
    // The calendar's match day (checked when the calendar is read, 1 again at
    // a season's end), and the day of each team's last league match, set from it.
    {"MatchDay", ONE(MatchDay), 0, kLastMatchDay},
    {"Teams.Games", EACH(56, Teams[i].Games), 0, kLastMatchDay},
    // 0 at a new game, one more at each season's end, stopping at the type's end.
    {"Season", ONE(Season), 0, INT16_MAX},
    {"Players.QualityClass", EACH(106, Players[i].QualityClass), 0, 9},
    // Squad players per position: counted from the squad, one more or less
    // per transfer.
    {"PositionCount", EACH(4, PositionCount[i]), 0, 106},
    // The week's training: units of each kind and those left, of ten a week;
    // the effects from the units' tables (and -4 at each match day's reset).
    {"FreeUnits", ONE(FreeUnits), 0, kWeekUnits},
    {"UnitsCondition", ONE(UnitsCondition), 0, kWeekUnits},
    {"UnitsRecovery", ONE(UnitsRecovery), 0, kWeekUnits},
    {"UnitsTechnique", ONE(UnitsTechnique), 0, kWeekUnits},
    {"SavedPlan", EACH(3, SavedPlan[i]), 0, kWeekUnits},
    {"EffectMotivation", ONE(EffectMotivation), -2, 2},
    {"EffectTechnique", ONE(EffectTechnique), -4, 4},
    {"EffectCondition", ONE(EffectCondition), -4, 4},
    // The overview's page: a calendar line's index, or -1 for a calendar of
    // one line.
    {"OverviewPage", ONE(OverviewPage), -1, UINT8_MAX},
    // The bet quote; -1 on the left while the magazine is asked for it.
    {"QuoteHome", ONE(QuoteHome), -1, kQuoteBase},
    {"QuoteAway", ONE(QuoteAway), kQuoteBase - 2 * kMostResultGoals, kQuoteBase + 3 * kMostResultGoals},
    // Skills and form: set from the class's cap (at most 100) or a percentage,
    // raised by training and events only up to the cap.
    // The team's values and strength: the line-up's averages (then moved
    // within 0..100 by training); the strength weighs the three.
    {"Motivation", ONE(Motivation), 0, kMostTeamValue},
    {"Technique", ONE(Technique), 0, kMostTeamValue},
    {"Condition", ONE(Condition), 0, kMostTeamValue},
    {"TeamStrength", ONE(TeamStrength), 0, kMostTeamValue},
    {"PlayerStats.Motivation", EACH(106, PlayerStats[i].Motivation), 0, kMostSkill},
    {"PlayerStats.Technique", EACH(106, PlayerStats[i].Technique), 0, kMostSkill},
    {"PlayerStats.Condition", EACH(106, PlayerStats[i].Condition), 0, kMostSkill},
    {"PlayerStats.Form", EACH(106, PlayerStats[i].Form), 0, kMostForm},
    // The value: the class's base value times the form in percent.
    {"PlayerStats.Value", EACH(106, PlayerStats[i].Value), 0, kMostPlayerValue},
    // Days out or banned, set to their lengths and counted down to 0.
    {"PlayerStats.InjuryWeeks", EACH(106, PlayerStats[i].InjuryWeeks), 0, kMostInjuryDays},
    {"PlayerStats.RedBan", EACH(106, PlayerStats[i].RedBan), 0, kRedBanDays},
    {"PlayerStats.Suspension", EACH(106, PlayerStats[i].Suspension), 0, kSuspensionDays},
    {"PlayerStats.KnockCounter", EACH(106, PlayerStats[i].KnockCounter), 0, kKnockDays},
    // Cards and knocks counted up by one, stopping at the type's end.
    {"PlayerStats.Yellows", EACH(106, PlayerStats[i].Yellows), 0, INT8_MAX},
    {"PlayerStats.Knock", EACH(106, PlayerStats[i].Knock), 0, INT16_MAX},
    // Switches the game sets to 0 or 1 only.
    {"SoundOn", ONE(SoundOn), 0, 1},
    {"AviOn", ONE(AviOn), 0, 1},
    {"ShowPic", ONE(ShowPic), 0, 1},
    {"CoachOut", ONE(CoachOut), 0, 1},
    {"FiredForDebt", ONE(FiredForDebt), 0, 1},
    {"RefereeDrawn", ONE(RefereeDrawn), 0, 1},
    {"RefereeBribed", ONE(RefereeBribed), 0, 1},
    {"LastMatchWon", ONE(LastMatchWon), 0, 1},
    {"BetPlaced", ONE(BetPlaced), 0, 1},
    {"AttendanceFlag", ONE(AttendanceFlag), 0, 1},
    {"StudioBuilt", ONE(StudioBuilt), 0, 1},
    {"PracticeMatchAllowed", ONE(PracticeMatchAllowed), 0, 1},
    {"Players.InLineup", EACH(106, Players[i].InLineup), 0, 1},
    {"Players.InSquad", EACH(106, Players[i].InSquad), 0, 1},
    {"PlayerStats.MatchYellow", EACH(106, PlayerStats[i].MatchYellow), 0, 1},
    {"PlayerStats.SubstitutedOut", EACH(106, PlayerStats[i].SubstitutedOut), 0, 1},
    {"PlayerStats.CareerEnding", EACH(106, PlayerStats[i].CareerEnding), 0, 1},
    {"LastResult", ONE(LastResult), -1, 1},
    // The day's transfers and transfer lists opened, counted up to their limits.
    {"TransfersToday", ONE(TransfersToday), 0, kMostTransfersPerDay},
    {"TransferPanelsOpened", ONE(TransferPanelsOpened), 0, kMostListOpeningsPerDay},
    // Dismissal points grow by at most 8 a day and stop at the type's end.
    {"DismissalPoints", ONE(DismissalPoints), 0, INT16_MAX},
    // The bet: a stake of five digits.
    {"Stake", ONE(Stake), 0, kMostStake},
    // The stands' staff: a slot is hired or not and earns its slot's wage.
    {"FriesStaff.Hired", EACH(3, FriesStaff[i].Hired), 0, 1},
    {"FriesStaff.Wage", EACH(3, FriesStaff[i].Wage), 0, kMostSlotWage},
    {"FanShopStaff.Hired", EACH(3, FanShopStaff[i].Hired), 0, 1},
    {"FanShopStaff.Wage", EACH(3, FanShopStaff[i].Wage), 0, kMostSlotWage},
    {"TicketStaff.Hired", EACH(3, TicketStaff[i].Hired), 0, 1},
    {"TicketStaff.Wage", EACH(3, TicketStaff[i].Wage), 0, kMostSlotWage},
    // The crowd of the last home match (DrawCrowd) and what the home day's
    // bookings leave of it (BookVipLounge, BookTickets).
    {"AttendanceFactor", ONE(AttendanceFactor), 0, 9},
    {"AttendanceBase", ONE(AttendanceBase), 0, 27500},
    {"TicketPrice", ONE(TicketPrice), 0, 5500 + 998},
    {"Attendance", ONE(Attendance), kLeastAttendance, kFullGround},
    {"FoodCustomers", ONE(FoodCustomers), 0, kFullGround + kMostFoodStandExtra},
    {"SeasonTicketBuyers", ONE(SeasonTicketBuyers), 0, kMostSeasonTicketBuyers},
    {"SeasonTickets", EACH(3, SeasonTickets[i]), 0, kMostSeasonTicketBuyers},
    {"VipGuests", ONE(VipGuests), 0, kMostVipGuests},
    {"SpectatorsByClass", EACH(3, SpectatorsByClass[i]), 0, kFullGround},
};
#undef ONE
#undef EACH

}  // namespace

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
    if (c.error.empty() && p != 0 && p != 'T' && p != 'V' && p != 'M' && p != 'S')
      c.error = "field " + at("Players", i) + ".Position holds an unknown position";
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
  for (const TRange& r : kRanges)
    for (int i = 1; i <= r.count; ++i)
      c.range(r.get(s, i), r.lo, r.hi, r.count == 1 ? std::string(r.field) : at(r.field, i));
  if (s.MaxManager > 0) c.range(s.CoachFigure, 1, s.MaxManager, "CoachFigure");
  // A plan and the week's units never give more than the week holds.
  c.range(s.SavedPlan[1] + s.SavedPlan[2] + s.SavedPlan[3], 0, kWeekUnits, "SavedPlan's sum");
  c.range(s.FreeUnits + s.UnitsCondition + s.UnitsRecovery + s.UnitsTechnique, 0, kWeekUnits,
          "the week's units");
  return c.error;
}
