#pragma once
// The game's turn: a new game, the start of a season or of a loaded game, and
// the season's bonuses. The screens call these and show what they return.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "state/events.h"
#include "state/records.h"
#include "state/training.h"

class TGlobal;
class TBilanzen;

// The coach's name when none is typed, and the hidden names.
inline constexpr const char* kPhantomName = "Phantom";
inline constexpr const char* kGiveUpName = "UVA";
inline constexpr const char* kGiveUpCoach = "Gib`s auf, UVA";
inline constexpr const char* kRichName = "MARZOBLU";
inline constexpr int32_t kRichBonus = 100000000;

// The ten articles of a price file (FANPREIS.DAT, ESSPREIS.DAT): line 0 is a
// header, line i the price of article i as blanks, the whole number, "," and
// any text. Ids become 1..10, stock and sales 0. Throws plat::FileError for a
// missing file and plat::ConvertError (naming file and line) for fewer than
// eleven lines, a line without "," or a price that is not a number of 0..32767;
// the articles are then unchanged.
void ReadArticlePrices(const std::string& path, Arr<TArticle, 1, 10>& articles);

// ---- a new game ----------------------------------------------------------------------

// Starting money and squad factor of g.Difficulty: 1 = 5,000,000 at 0.65,
// 2 = 2,000,000 at 0.45, 3 = nothing at 0.3; another level changes nothing.
void SetDifficulty(TGlobal& g);

// The new game, built on a copy of fresh (the settings' blank game, see
// TGlobal::NewGamePart) with the choices already in g (CoachFigure,
// ClubNumber, Difficulty and its money, OffersResetDay, MatchDayIndex), the
// club's name and the coach's name as typed (kGiveUpName and kRichName
// upper-cased are the hidden names). Takes the copy only when the shop prices
// and the players could be read; otherwise throws and g stays as it was.
void NewGame(TGlobal& g, const TSavedPart& fresh, std::string_view clubName, std::string_view coachTyped);

// ---- the start of a season -------------------------------------------------------------

// The season's records start again: no referee drawn, the players' season
// counters, every team's table record, the day's transfers, the sponsor
// offers' reset day.
void ResetSeasonRecords(TGlobal& g);
// The season's days start again: no fixtures, no units or effects, the
// calendar at its first line, no shirt sponsor offers.
void ClearSeasonDays(TGlobal& g);

// A new season's files before the frame opens the desk: the season folder
// (YearDir "<1996 + Season>\"), its results files deleted, the balance book
// and the cup files reset, the first fixture, no prediction, no dismissal
// points. At a season change with mail still waiting (mailWaiting) the last
// season's last memo entry already opens the new memo, for the desk that
// shows it.
void BeginSeason(TGlobal& g, TBilanzen& book, bool mailWaiting = false);

struct TSeasonOpening {
  long long SeasonTickets = 0;  // the money the season tickets brought
  std::string ListsError;       // "" when day 0's balance lists were written
};
// The rest of the start once the desk is open: season tickets booked, the
// advertising total set to the cash they do not explain, the stadium's
// building weeks cleared, the event memo (at a season change with mail still
// waiting at the change (mailWaiting), the last season's last entry opens
// it; without it the frame's mail flag is cleared; then the status), day 0's balance lists, the
// practice match allowed, the opening event run, the season's outcome not
// shown yet.
TSeasonOpening OpenSeason(TGlobal& g, TBilanzen& book, const TFrameHooks& hooks, bool mailWaiting);

// A loaded game goes on: the settings read again from the INI, the season
// folder, the next fixture, the saved balance lists and event memo (a missing
// copy ends the restore quietly), event 16, LoadedMatchDay. A game saved after
// its final place was shown counts it as shown, so its bonus is never paid
// twice.
void ResumeGame(TGlobal& g, TBilanzen& book, const TFrameHooks& hooks);

// ---- a match day ------------------------------------------------------------------------

// The opponent of the club's fixture: OpponentName := the side that is not the
// club (the away side when neither is); unchanged when both are.
void TakeOpponent(TGlobal& g, const TFixture& fixture);

struct TKickOff {
  bool Home = false;       // the fixture's home side is the club
  int32_t Attendance = 0;  // a home league match's crowd; 0 otherwise
  int32_t Gate = 0;        // a cup date's gate money, booked
};
// The kick-off of the club's match. fixture is the pairing the match screen
// shows (null when the day has none): home and away come from it. A cup date
// books the calendar's gate money; a league date draws the home crowd (none
// away). Every player's substitution and form flags are cleared, then the
// match day is set up (StartMatchDay), a bribed referee keeps the opponent at
// five fouls, and the day's ticket and media takings start from zero.
TKickOff KickOff(TGlobal& g, TBilanzen* book, const TFixture* fixture, const TMatchDayHooks& hooks);
// A league match's crowd (DrawCrowd by both table positions, a first match
// day at 5 and 3) when the fixture's home side is the club; 0 away or
// without a fixture. Sets Attendance and returns it.
int32_t DrawMatchCrowd(TGlobal& g, const TFixture* fixture);
// The match day's set-up at the kick-off: on a league date the stadium's
// building weeks run down (a finished level is taken), PlayMatchDay, and the
// day's transfer counters start again.
void StartMatchDay(TGlobal& g, const TMatchDayHooks& hooks);

// The season-engine routines full time runs, in their order; an unset one is
// the engine's own. The match screen passes its set (tests replace entries to
// watch the order).
struct TMatchDayCalls {
  std::function<void(TGlobal&, std::string_view team, int goalsFor, int goalsAgainst)> UpdateTeamAfterMatch;
  std::function<bool(TGlobal&, TBilanzen&)> FinishMatchDay;
  std::function<void(TGlobal&)> ExpireBoardContracts;
  std::function<void(TGlobal&)> AdvancePlayerWeek;
  std::function<bool(TGlobal&)> AdvanceCupIfFinished;
  std::function<void(TGlobal&)> LoadNextFixture;
};

// The stored form of a result: "h : a" while it fits five characters, else
// without the blanks ("10:2"), cut to five.
std::string StoredResult(int homeGoals, int awayGoals);
// The club's result into the day's fixture (or cup pairing and winners), the
// team's motivation, LastResult, LastMatchWon and ResultText.
void RecordMatchResult(TGlobal& g, int clubGoals, int opponentGoals);

struct TFullTime {
  std::string Failure;      // the first error on the way; "" none
  bool CoachOut = false;    // 20 dismissal points: the cover shows the dismissal
  bool OutcomeDue = false;  // the result's picture is due (the option, a won cup match, day 38)
};
// Full time up to what the cover shows: the cup round played, the result,
// both teams' records, a home league day's sold-out flag spent, the day's
// close (FinishMatchDay, when there is a book), the board contracts that end,
// the fifth yellow card's two-match ban, the players' week; then the
// dismissal (debt of more than 2,000,000 fires for debt). An error stops the
// first part and is returned; the dismissal check runs all the same.
TFullTime FullTime(TGlobal& g, TBilanzen* book, int clubGoals, int opponentGoals, const TFrameHooks& hooks,
                   const TMatchDayCalls& calls = {});
struct TDayClosed {
  std::string Failure;        // the first error; "" none
  bool SeasonPlayed = false;  // the day played was the calendar's last: no kick-off is left
};
// The rest once the cover showed the day: when the day goes on (no dismissal,
// the outcome shown) a finished cup round goes on and the referee is drawn
// again; then the calendar moves to the next line with its fixture and a
// practice match is allowed.
TDayClosed CloseMatchDay(TGlobal& g, bool dayGoesOn, const TMatchDayCalls& calls = {});

// ---- the season's bonuses --------------------------------------------------------------

inline constexpr int32_t kCupBonus = 2000000;
inline constexpr int32_t kChampionBonus = 3000000;
inline constexpr int32_t kPlaceBonus = 1000000;

// The calendar has reached its last line.
bool CalendarAtEnd(const TGlobal& g);
// The season's final place has been shown and booked: the run's flag, or for
// a loaded game at the calendar's end the next season's cup place the final
// place gave (4 for the champion, 2 for places 2..5).
bool SeasonOutcomeBooked(const TGlobal& g);

struct TSeasonPlace {
  int Position = 0;   // 1..20; 0 when the club is not in the table
  int32_t Bonus = 0;  // booked into the media total, 0 none
  bool Champion = false;
};
// The season's final place, once: marks the outcome shown, sets the next
// season's cup place (champion 4, places 2..5: 2) and books its bonus, which
// also joins the last league day's earnings file so the weekly accounts show
// it.
TSeasonPlace BookSeasonPlace(TGlobal& g, TBilanzen* book);
// A won cup final: the next season's cup place 3 and the cup bonus.
void BookCupWin(TGlobal& g, TBilanzen* book);
// The match's outcome when its picture is due: a won cup final books the cup
// win (true), anything else nothing.
bool BookCupFinal(TGlobal& g, TBilanzen* book);
