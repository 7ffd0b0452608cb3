#pragma once
// The match engine: one clock tick per match minute moves the ball between
// zones and lanes and checks for a shot or a foul; every event stops the clock
// and runs a small state machine whose steps are released by the game-step
// timer and run on the pitch surface's next frame. Back in the rest state the
// clock runs again.
#include <array>
#include <string>
#include <utility>
#include <vector>

#include "match/flight.h"
#include "match/host.h"
#include "match/timer.h"
#include "platform/core/error.h"
#include "state/global.h"

namespace match {

// States of the event machine.
enum : int {
  StRest = 0,
  StClearance = 1,
  StRebound = 2,
  StPenalty = 3,
  StClubFoul = 4,
  StGoal = 9,
  StPenaltySaved = 10,
  StOpponentFoul = 11,
  StSubstitution = 12,
  StSubstitutionClosed = 13,
  StGlide = 14,
  StKickOff = 15,
  StClearanceStart = 17,
  StFinalWhistle = 18,
  StPenaltyMissed = 19,
};

// A match that cannot start (no opponent, too few opponent names).
struct TMatchSetupError : plat::Error {
  using plat::Error::Error;
};

struct TOpponentSlot {
  bool OnPitch = true;
  int Booked = 0;  // 5 after a yellow card
};

// The chosen player: Index 1..106 for a club player, 0 for an opponent, -1
// when nobody could be chosen.
struct TChosenPlayer {
  int Index = -1;
  std::string Name;
  bool found() const { return Index >= 0; }
};

// Kinds of card.
enum class TCard { None, Yellow, YellowRed, Red };

class TMatchEngine {
 public:
  TMatchEngine(TGlobal& game, TMatchHost& host);

  // ---- Entry points the host calls ----
  // The match clock timer fired.
  void ClockTick();
  // The game-step timer fired: only sets StepFlag.
  void StepTimerTick();
  // The pitch surface's frame event: runs one step while StepFlag is set.
  void Frame();
  // Throws TMatchSetupError when the match cannot start: fewer than eleven
  // opponent names loaded (no fixture, or a short player file). The screen
  // asks first, before its own kick-off work, so a refusal changes nothing.
  void CheckOpponent() const;
  // The engine's part of the kick-off button, after the screen and the season
  // engine did theirs (powers and budgets set). Starts the first or the second
  // half; the first runs CheckOpponent before it changes anything.
  void KickOff();
  // The substitute button during play; the back-to-match button of the page.
  void SubstituteClicked();
  void BackToMatchClicked();

  // The opponent's players: line j is player j of the opponent slots.
  void SetOpponentNames(std::vector<std::string> names);
  // Loads them from TEAMGG<nn>.DAT of the data folder. Throws
  // TMatchSetupError for a missing file or one with fewer than 11 names.
  void LoadOpponentNames(int crestNumber);
  static std::string TeamFileName(int crestNumber);  // "TEAMGG07.DAT"
  const std::vector<std::string>& OpponentNames() const { return opponentNames_; }

  // ---- Routines the screen shares ----
  void MatchDispatch();
  void T1Timer();
  void MatchMove();
  void ShotOutcome();
  void FoulCheck();
  void FoulEvent(char kind);
  TChosenPlayer ChooseScorer(const std::string& team);
  char DrawScorerPosition();
  void SendOffOpponent(int j);
  void LowerOpponentPower();
  void SendOffOwnPlayer(int i);
  void RecomputeTeamStrength();
  void ShowScore();
  std::string ScoreText() const;  // home side's goals first, not cut
  std::string MinuteLine() const;
  void AddReportLine(const std::string& text) { host_.AddReportLine(text); }
  void ResetOpponentSlots();
  void ComputeHomeBonus();
  void SnapBallToLane();
  // Plays a sound; both timers keep the enabled state they had.
  void PlaySound(const std::string& name);
  void PlaceBall(int x, int y);
  const TBallPos& Ball() const { return ball_; }

  // ---- Match-screen values ----
  int MatchState = 0;
  int ReturnState = 0;
  int BallZone = 5;
  int BallLane = 0;
  int GoalSide = 1;
  int HomeBonus = 0;
  int ClubGoals = 0;
  int OpponentGoals = 0;
  int HalfNumber = 0;
  int HalfTicks = 0;
  int MinuteOffset = 0;
  int ExtraMinutes = 0;
  bool StepFlag = false;
  bool MatchRunning = false;
  int HalfClock = 0;  // the minute pie, 0..60
  std::array<TOpponentSlot, 12> OpponentSlots{};
  TBallFlight Flight;

  TMatchTimer TZ;        // the match clock
  TMatchTimer GameRuns;  // the game-step delay

 private:
  template <class F>
  void guarded(F&& f);
  void stepDelay(int ms);
  void clockOff() { TZ.SetEnabled(false); }
  void enterGlide();
  void enterClearance();
  void enterPenalty();
  void enterGoal();
  void enterPenaltyOutcome(int text);
  void enterFoul(char kind);
  void enterFinalWhistle();
  void enterKickOff();
  void openSubstitutionPage();
  void stepPenaltyOutcome();
  void stepClubFoul();
  void stepOpponentFoul();
  void halfTime();
  void fullTime();
  int drawOpponentOnPitch();
  bool refereeGate();
  void clampZone();
  TCard clubCards(int i);
  TCard opponentCards(int j);
  void foulLines(const std::string& fouler, TCard card, const std::string& victim, bool hasVictim);

  TGlobal& g_;
  TMatchHost& host_;
  TBallPos ball_;
  std::vector<std::string> opponentNames_;
  bool delayArmed_ = false;
};

// The English ordinal suffix of n (texts 256..259).
std::string OrdinalSuffix(int n);
// The report's minute text for minute m: "23rd Minute", or text 148 past 100.
std::string MinuteText(int m);

}  // namespace match
