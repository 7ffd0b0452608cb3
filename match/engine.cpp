/*
 * Plays a football match by alternating between two timers: TZ ticks move the ball and may raise
 * an event, and GameRuns then releases the steps of that event until the rest state starts TZ
 * again. MatchState links the two: MatchDispatch does what entering a state requires, T1Timer does
 * what follows in that state, and both can move on to a further state. ReturnState names the state
 * that follows an event, so a substitution requested in the middle of one waits its turn. Player
 * data, card and foul budgets and team powers are changed in the caller's TGlobal, while display,
 * sound and report lines go through TMatchHost. Opponent names must be set before the first
 * KickOff.
 */
#include "match/engine.h"

#include <algorithm>
#include <cstdint>
#include <exception>

#include "platform/core/files.h"
#include "platform/core/random.h"
#include "state/training.h"

namespace match {
namespace {

// Numbers passed to LoadText, so changing a value selects a different text.
enum Text : int {
  TxtYellowRed = 145,
  TxtYellow = 146,
  TxtRed = 147,
  TxtExtraTime = 148,
  TxtMinute = 149,
  TxtFoulBy = 150,
  TxtCardFor = 151,
  TxtSentOff = 152,
  TxtInjured = 153,
  TxtGoalBy = 154,
  TxtFor = 155,
  TxtFreeKickFor = 156,
  TxtPenaltySaved = 157,
  TxtPenaltyMissed = 158,
  TxtPenaltyFor = 159,
  TxtSt = 256,
  TxtNd = 257,
  TxtRd = 258,
  TxtTh = 259,
};

// Zones must stay within 1 to 9, because FoulEvent indexes a nine-letter table with zone - 1.
int clampZone(int z) { return std::clamp(z, 1, 9); }

// The 0 for None is only a fallback: foulLines asks for a text only when a card was given.
int cardText(TCard c) {
  switch (c) {
    case TCard::YellowRed: return TxtYellowRed;
    case TCard::Yellow: return TxtYellow;
    case TCard::Red: return TxtRed;
    case TCard::None: break;
  }
  return 0;
}

}  // namespace

std::string OrdinalSuffix(int n) {
  // The teens are tested first, on the last two digits: 12 and 112 take the "th" text, while 22
  // falls through to the switch and takes the "nd" text.
  if (n % 100 >= 11 && n % 100 <= 13) return LoadText(TxtTh);
  switch (n % 10) {
    case 1: return LoadText(TxtSt);
    case 2: return LoadText(TxtNd);
    case 3: return LoadText(TxtRd);
    default: return LoadText(TxtTh);
  }
}

std::string MinuteText(int m) {
  if (m > 100) return LoadText(TxtExtraTime);
  return std::to_string(m) + OrdinalSuffix(m) + " " + LoadText(TxtMinute);
}

TMatchEngine::TMatchEngine(TGlobal& game, TMatchHost& host) : g_(game), host_(host) {}

// ---------------------------------------------------------------- entry points

template <class F>
void TMatchEngine::guarded(F&& f) {
  // An exception leaves the match halted rather than half running: with both timers off and
  // StepFlag clear, neither a tick nor a step follows until something starts them again. The state
  // values are not rolled back.
  try {
    f();
  } catch (const std::exception& e) {
    TZ.SetEnabled(false);
    GameRuns.SetEnabled(false);
    StepFlag = false;
    host_.MatchFailed(e.what());
  }
}

void TMatchEngine::ClockTick() {
  guarded([this] {
    // After the final whistle the ball no longer moves; that tick serves only to reach fullTime
    // below.
    if (MatchState != StFinalWhistle) MatchMove();
    if (HalfClock + 1 <= 60) {
      ++HalfClock;
      host_.ShowHalfClock(HalfClock);
    }
    ++HalfTicks;
    // A half does not end on top of an unfinished penalty, goal, rebound or foul. The event plays
    // out, and the next tick tests the time again.
    bool pending = MatchState == StPenalty || MatchState == StGoal || MatchState == StRebound ||
                   MatchState == StClubFoul || MatchState == StOpponentFoul;
    // Penalties and fouls each add one to ExtraMinutes, so a MatchDuration of 90 with two of them
    // ends the half at 45 + 2 = 47 ticks.
    if (HalfTicks < g_.MatchDuration / 2 + ExtraMinutes || pending) return;
    // A level cup match is not ended here: ticks go on past the normal time until one finds the
    // goals unequal.
    if (HalfNumber == 2 && g_.Cup.CupDay != 0 && ClubGoals == OpponentGoals) return;
    if (HalfNumber == 1) {
      halfTime();
    } else if (HalfNumber == 2) {
      // The second half ends in two ticks: the first enters the final whistle, which sets TZ to
      // 1,500 ms, and the second calls fullTime.
      if (MatchState != StFinalWhistle) {
        MatchState = StFinalWhistle;
        MatchDispatch();
      } else {
        fullTime();
      }
    }
  });
}

void TMatchEngine::StepTimerTick() { StepFlag = true; }

// StepFlag is not cleared here. A glide or flight therefore advances on every frame, while states
// that need a pause clear the flag themselves through stepDelay.
void TMatchEngine::Frame() {
  if (StepFlag) guarded([this] { T1Timer(); });
}

void TMatchEngine::CheckOpponent() const {
  if (opponentNames_.empty())
    throw TMatchSetupError("No opponent is set for this match: its players are not loaded.");
  if (opponentNames_.size() < 11)
    throw TMatchSetupError("The opponent's player file holds only " +
                           std::to_string(opponentNames_.size()) + " names; eleven are needed.");
}

void TMatchEngine::KickOff() {
  // This runs outside guarded, so the setup error reaches the caller instead of MatchFailed, and
  // nothing has been changed yet.
  if (HalfNumber == 0) CheckOpponent();
  ComputeHomeBonus();
  BallLane = 0;
  BallZone = 5;
  plat::Randomize();
  HalfClock = 0;
  host_.ShowHalfClock(0);
  ReturnState = StRest;
  ExtraMinutes = 0;
  if (HalfNumber == 0) {
    ResetOpponentSlots();
    HalfTicks = 0;
    MinuteOffset = 0;
    HalfNumber = 1;
    MatchRunning = true;
    ClubGoals = 0;
    OpponentGoals = 0;
  } else if (HalfNumber == 1) {
    HalfTicks = 0;
    MinuteOffset = 45;
    HalfNumber = 2;
  }
  MatchState = StKickOff;
  guarded([this] { MatchDispatch(); });
}

// At rest, or with both timers stopped, the page opens at once. Otherwise only ReturnState is set,
// and the running event opens the page when it hands over to that state.
void TMatchEngine::SubstituteClicked() {
  ReturnState = StSubstitution;
  if (MatchState == StRest || (!GameRuns.Enabled && !TZ.Enabled)) {
    MatchState = StSubstitution;
    guarded([this] { MatchDispatch(); });
  }
}

void TMatchEngine::BackToMatchClicked() {
  // The page is closed by the next step, not here. That step then takes ReturnState, which is
  // rest, and so lets the clock start again.
  MatchState = StSubstitutionClosed;
  ReturnState = StRest;
  StepFlag = false;
  GameRuns.SetEnabled(true);
}

// ---------------------------------------------------------------- opponents

std::string TMatchEngine::TeamFileName(int crestNumber) {
  std::string nn = std::to_string(crestNumber);
  if (nn.size() < 2) nn = "0" + nn;
  return "TEAMGG" + nn + ".DAT";
}

void TMatchEngine::SetOpponentNames(std::vector<std::string> names) {
  opponentNames_ = std::move(names);
}

// The names are replaced only after the file has been read and its length checked, so a failure
// leaves the earlier ones in place.
void TMatchEngine::LoadOpponentNames(int crestNumber) {
  std::string name = TeamFileName(crestNumber);
  std::vector<std::string> lines;
  try {
    lines = plat::ReadLines(g_.DatPath(name));
  } catch (const plat::Error&) {
    throw TMatchSetupError("The opponent's player file " + name + " cannot be read.");
  }
  if (lines.size() < 11)
    throw TMatchSetupError("The opponent's player file " + name + " holds only " +
                           std::to_string(lines.size()) + " names; eleven are needed.");
  opponentNames_ = std::move(lines);
}

void TMatchEngine::ResetOpponentSlots() { OpponentSlots.fill(TOpponentSlot{}); }

// Draws among slots 0 to 10, which match the eleven required names. The first pass is needed
// because the redraw loop would never end with nobody on the pitch; -1 reports that case.
int TMatchEngine::drawOpponentOnPitch() {
  bool any = false;
  for (int j = 0; j <= 10; ++j) any = any || OpponentSlots[j].OnPitch;
  if (!any) return -1;
  int j;
  do j = plat::Random(11);
  while (!OpponentSlots[j].OnPitch);
  return j;
}

// ---------------------------------------------------------------- helpers

void TMatchEngine::ComputeHomeBonus() {
  HomeBonus = 0;
  if (g_.RefereeBribed) HomeBonus += 10;
  if (g_.Difficulty == 1) HomeBonus += 5;
  if (g_.Difficulty == 3) HomeBonus -= 5;
}

void TMatchEngine::PlaceBall(int x, int y) {
  ball_ = {x, y};
  host_.MoveBall(x, y);
}

void TMatchEngine::SnapBallToLane() { PlaceBall(LaneX(BallLane, BallZone), LaneY(BallLane)); }

void TMatchEngine::PlaySound(const std::string& name) {
  // The states are saved because callers often arm a delay before playing a sound, and that delay
  // must still be armed afterwards. The inner catch also keeps a sound error from reaching
  // guarded, which would stop the match.
  bool steps = GameRuns.Enabled, clock = TZ.Enabled;
  GameRuns.SetEnabled(false);
  TZ.SetEnabled(false);
  if (g_.SoundOn) {
    try {
      host_.PlaySound(name);
    } catch (const std::exception&) {
      // a sound that fails to start is ignored
    }
  }
  GameRuns.SetEnabled(steps);
  TZ.SetEnabled(clock);
}

// Clears StepFlag so that no step runs before the delay has passed. delayArmed_ tells T1Timer that
// the pause is deliberate, so it does not start the clock early when the state is already rest.
void TMatchEngine::stepDelay(int ms) {
  StepFlag = false;
  GameRuns.SetEnabled(false);
  GameRuns.SetInterval(ms);
  GameRuns.SetEnabled(true);
  delayArmed_ = true;
}

void TMatchEngine::clampZone() { BallZone = match::clampZone(BallZone); }

// The + 1 is there because ClockTick raises HalfClock only after MatchMove: an event in the first
// tick sees 0 and reports minute 1, and one at HalfClock 22 in the second half reports 45 + 22 + 1
// = 68.
std::string TMatchEngine::MinuteLine() const { return MinuteText(MinuteOffset + HalfClock + 1); }

// An away club with 2 goals against 1 is shown as "1 : 2".
std::string TMatchEngine::ScoreText() const {
  bool home = g_.HomeAway == 1;
  return std::to_string(home ? ClubGoals : OpponentGoals) + " : " +
         std::to_string(home ? OpponentGoals : ClubGoals);
}

void TMatchEngine::ShowScore() { host_.ShowScore(ScoreText()); }

// ---------------------------------------------------------------- clock and moves

void TMatchEngine::MatchMove() {
  int own = g_.OwnPower, opp = g_.OpponentPower, b = HomeBonus;
  int a = plat::Random(own + opp + b + 1);  // a sum below 1 draws 0: the opponent's
  // Both branches give the club own + b winning draws. With own 50, opp 60 and b 5 the draw is 0
  // to 115 and 1 to 55 win; with own 60 and opp 50, 51 to 115 win, which is 65 values.
  bool club = a != 0 && (own < opp ? a <= own + b : a > opp);
  int towardsClubAttack = g_.HomeAway == 1 ? 1 : -1;
  BallZone = match::clampZone(BallZone + (club ? towardsClubAttack : -towardsClubAttack));
  int r = plat::Random(10);
  // From an outer lane both halves of the draw lead back to the middle; from the middle they split
  // evenly between the two sides.
  if (r <= 4)
    BallLane = BallLane == -1 ? 0 : BallLane - 1;
  else
    BallLane = BallLane == 1 ? 0 : BallLane + 1;
  MatchState = StGlide;
  MatchDispatch();
  // The dispatch above only sets up the glide, so ball_ still holds the position from before this
  // move. A shot therefore comes one tick after the ball has reached X 22 or 368, and the new
  // state replaces the glide.
  if (ball_.X == 22) {
    GoalSide = 1;
    ShotOutcome();
  } else if (ball_.X == 368) {
    GoalSide = 2;
    ShotOutcome();
  } else {
    FoulCheck();
  }
}

// Of the 101 equally likely draws, 0 to 8 give a penalty, 9 to 50 a clearance, 51 to 70 a rebound
// and 71 to 100 a goal.
void TMatchEngine::ShotOutcome() {
  int r = plat::Random(101);
  if (r <= 8) {
    bool clubTakes = (GoalSide == 1) != (g_.HomeAway == 1);
    int type = g_.RefereeType;
    // A refused penalty returns with MatchState still StGlide, so the glide already set up simply
    // carries on.
    if (type == 1 || (type == 2 && clubTakes && !g_.RefereeBribed) ||
        (type == 2 && !clubTakes && g_.RefereeBribed))
      return;
    AddReportLine(MinuteLine());
    AddReportLine(LoadText(TxtPenaltyFor) + " " +
                  (clubTakes ? g_.ClubName.str() : g_.OpponentName.str()));
    MatchState = StPenalty;
  } else if (r <= 50) {
    MatchState = StClearance;
  } else if (r <= 70) {
    MatchState = StRebound;
  } else {
    MatchState = StGoal;
  }
  MatchDispatch();
}

// The gate's draw is taken only for a foul draw in range.
bool TMatchEngine::refereeGate() {
  switch (g_.RefereeType) {
    case 1:
    case 2:
    case 4: return true;
    case 3: return plat::Random(10) > 4;
    case 5: return plat::Random(10) > 2;
    default: return false;
  }
}

// A draw of 1 to 6 out of 0 to 100 is a foul, if refereeGate lets it through. The opponent is
// tried only when the club has not fouled, so one tick yields at most one foul.
void TMatchEngine::FoulCheck() {
  bool foul = false;
  if (g_.OwnFouls > 0) {
    int r = plat::Random(101);
    if (r >= 1 && r <= 6 && refereeGate()) {
      MatchState = StClubFoul;
      foul = true;
    }
  }
  if (!foul && g_.OpponentFouls > 0) {
    int r = plat::Random(101);
    if (r >= 1 && r <= 6 && refereeGate()) {
      MatchState = StOpponentFoul;
      foul = true;
    }
  }
  if (foul) {
    MatchDispatch();
    // PlaySound restores the timer states, so the 400 ms delay armed by enterFoul survives it.
    if (!(g_.RefereeType == 1 && g_.RefereeBribed)) PlaySound("MTRILLER");
  }
}

void TMatchEngine::halfTime() {
  TZ.SetEnabled(false);
  StepFlag = false;
  GameRuns.SetEnabled(false);
  PlaceBall(194, 51);
  BallLane = 0;
  host_.HalfTime();
}

// HalfNumber goes back to 0 so that the next KickOff starts a new match with fresh goals and
// opponent slots.
void TMatchEngine::fullTime() {
  HalfNumber = 0;
  TZ.SetEnabled(false);
  StepFlag = false;
  GameRuns.SetEnabled(false);
  MatchRunning = false;
  host_.FullTime();
}

// ---------------------------------------------------------------- entry actions

void TMatchEngine::MatchDispatch() {
  switch (MatchState) {
    case StKickOff: enterKickOff(); break;
    case StGlide: enterGlide(); break;
    case StClearance: enterClearance(); break;
    // The ball stays on the goal line because the glide is dropped, so the next tick finds the
    // same X and MatchMove shoots again.
    case StRebound:
      clockOff();
      BallLane = plat::Random(2) == 1 ? -1 : 1;
      GameRuns.SetEnabled(true);
      break;
    case StPenalty: enterPenalty(); break;
    case StGoal: enterGoal(); break;
    case StPenaltySaved: enterPenaltyOutcome(TxtPenaltySaved); break;
    case StPenaltyMissed: enterPenaltyOutcome(TxtPenaltyMissed); break;
    case StClubFoul: enterFoul('E'); break;
    case StOpponentFoul: enterFoul('G'); break;
    case StSubstitution: openSubstitutionPage(); break;
    case StFinalWhistle: enterFinalWhistle(); break;
    default: break;  // rest, 13, 17 and the unused values have no entry
  }
}

void TMatchEngine::enterKickOff() {
  clockOff();
  TZ.SetInterval(10);
  GameRuns.SetEnabled(false);
  PlaceBall(194, 51);
  BallZone = 5;
  BallLane = 0;
  // The state becomes ReturnState at once, usually rest, and only the armed delay holds the clock
  // back for the 1,000 ms.
  MatchState = ReturnState;
  stepDelay(1000);
  PlaySound("TRILLER");
}

void TMatchEngine::enterGlide() {
  clockOff();
  // Must be cleared, or T1Timer could take the end of an earlier flight for the end of this one.
  Flight.FlightDone = false;
  Flight.GlideSetup(ball_, LaneX(BallLane, BallZone), LaneY(BallLane));
  GameRuns.SetInterval(1);
  GameRuns.SetEnabled(true);
}

// Moves the zone four away from the goal, so zone 1 on side 1 becomes 5, and places the ball at
// the flight's starting spot. The state is then switched to StClearanceStart so that 500 ms pass
// before the flight begins.
void TMatchEngine::enterClearance() {
  clockOff();
  Flight.FlightDone = false;
  if (GoalSide == 1) {
    BallZone += 4;
    PlaceBall(34, 63);
  } else {
    BallZone -= 4;
    PlaceBall(330, 45);
  }
  clampZone();
  Flight.FlightSetup(ball_, GoalSide, BallZone, g_.BallSpeed);
  MatchState = StClearanceStart;
  stepDelay(500);
}

void TMatchEngine::enterPenalty() {
  clockOff();
  bool home = g_.HomeAway == 1;
  if (GoalSide == 1) {
    PlaySound(home ? "GROELCH1" : "MGROELCH");
    PlaceBall(58, 51);
  } else {
    PlaySound(home ? "MGROELCH" : "GROELCH1");
    PlaceBall(332, 51);
  }
  ++ExtraMinutes;
  stepDelay(3000);
}

void TMatchEngine::enterGoal() {
  clockOff();
  // A home club defends side 1 and an away club side 2, so the opponent scores when both tests
  // agree.
  bool opponentScores = (GoalSide == 1) == (g_.HomeAway == 1);
  std::string team;
  if (opponentScores) {
    PlaySound("GROELTR4");
    ++OpponentGoals;
    team = g_.OpponentName.str();
  } else {
    PlaySound("GROELTR7");
    ++ClubGoals;
    team = g_.ClubName.str();
  }
  PlaceBall(GoalSide == 1 ? 22 : 368, 51);
  TChosenPlayer scorer = ChooseScorer(team);
  // The season's goals stop at the byte's end rather than start again at 0.
  if (scorer.Index > 0 && g_.PlayerStats[scorer.Index].Goals < UINT8_MAX) g_.PlayerStats[scorer.Index].Goals++;
  ShowScore();
  AddReportLine(MinuteLine());
  AddReportLine(LoadText(TxtGoalBy) + " " + scorer.Name + " " + LoadText(TxtFor) + " " + team);
  AddReportLine(" ");
  stepDelay(3000);
}

// Arms no delay of its own: the following step moves the ball out two zones and starts a
// clearance.
void TMatchEngine::enterPenaltyOutcome(int text) {
  PlaySound("MTOOR");
  PlaceBall(GoalSide == 1 ? 22 : 368, 51);
  AddReportLine(LoadText(text));
  AddReportLine(" ");
}

void TMatchEngine::enterFoul(char kind) {
  clockOff();
  FoulEvent(kind);
  if (g_.RefereeType != 1) {
    // The free kick goes to the club after an opponent's foul, and after any foul when the referee
    // is bribed.
    std::string side = kind == 'G' || g_.RefereeBribed ? g_.ClubName.str() : g_.OpponentName.str();
    AddReportLine(LoadText(TxtFreeKickFor) + " " + side);
  }
  AddReportLine(" ");
  ++ExtraMinutes;
  stepDelay(400);
}

void TMatchEngine::openSubstitutionPage() {
  GameRuns.SetEnabled(false);
  StepFlag = false;
  TZ.SetEnabled(false);
  host_.OpenSubstitutionPage();
}

void TMatchEngine::enterFinalWhistle() {
  StepFlag = false;
  GameRuns.SetEnabled(false);
  TZ.SetEnabled(false);
  // Both timers are off at this point, so PlaySound leaves them off; TZ is started afterwards for
  // the one tick that calls fullTime.
  PlaySound("TRILLER3");
  TZ.SetInterval(1500);
  TZ.SetEnabled(true);
}

// ---------------------------------------------------------------- steps

// One step of the current state, then the rest-state check. A pause armed by
// this step (the 500 ms after a glide, the 1,000 ms after the kick-off
// whistle that follows a goal) is kept: the machine rests with the step
// armed, and the step after it starts the clock.
void TMatchEngine::T1Timer() {
  delayArmed_ = false;
  switch (MatchState) {
    case StGlide:
      if (Flight.FlightDone) {
        StepFlag = false;
        GameRuns.SetEnabled(false);
        GameRuns.SetInterval(500);
        MatchState = ReturnState;
        GameRuns.SetEnabled(true);
        delayArmed_ = true;
        // Puts the ball exactly on its table position, because MatchMove compares X for equality
        // with 22 and 368.
        SnapBallToLane();
      } else if (Flight.GlideStep(ball_)) {
        host_.MoveBall(ball_.X, ball_.Y);
      }
      break;
    case StClearance:
      if (Flight.FlightDone) {
        StepFlag = false;
        GameRuns.SetEnabled(false);
        // The flight is followed by a glide, which brings the ball to the table position of the
        // current lane and zone.
        MatchState = StGlide;
        MatchDispatch();
      } else if (Flight.FlightStep(ball_)) {
        host_.MoveBall(ball_.X, ball_.Y);
      }
      break;
    case StClearanceStart:
      StepFlag = false;
      GameRuns.SetEnabled(false);
      GameRuns.SetInterval(1);
      // Set without a dispatch on purpose: dispatching StClearance would run enterClearance again,
      // shifting the zone and restarting the pause.
      MatchState = StClearance;
      GameRuns.SetEnabled(true);
      break;
    case StRebound: MatchState = ReturnState; break;
    case StPenalty: stepPenaltyOutcome(); break;
    case StGoal:
      MatchState = StKickOff;
      MatchDispatch();
      break;
    case StPenaltySaved:
    case StPenaltyMissed:
      if (GoalSide == 1) {
        BallZone += 2;
        PlaceBall(34, 63);
      } else {
        BallZone -= 2;
        PlaceBall(330, 45);
      }
      clampZone();
      MatchState = StClearance;
      MatchDispatch();
      break;
    case StClubFoul: stepClubFoul(); break;
    case StOpponentFoul: stepOpponentFoul(); break;
    case StSubstitution: openSubstitutionPage(); break;
    case StSubstitutionClosed:
      host_.CloseSubstitutionPage();
      MatchState = ReturnState;
      break;
    default: break;
  }
  // The clock restarts only from true rest. If this step armed a delay, the check is put off until
  // the step after it, and a visible kick-off panel keeps the clock stopped.
  if (MatchState == StRest && !(delayArmed_ && GameRuns.Enabled)) {
    GameRuns.SetEnabled(false);
    StepFlag = false;
    if (!host_.KickOffPanelVisible()) TZ.SetEnabled(true);
  }
}

// Draws 0 to 75 of 0 to 100 score. Of the remainder, 0 to 15 of 0 to 29 miss and 16 to 29 are
// saved.
void TMatchEngine::stepPenaltyOutcome() {
  int r = plat::Random(101);
  if (r <= 75) {
    MatchState = StGoal;
  } else {
    int b = plat::Random(30);
    MatchState = b <= 15 ? StPenaltyMissed : StPenaltySaved;
  }
  MatchDispatch();
}

// A foul that counts uses up one of OwnFouls and moves play two zones towards the club's own goal,
// for instance from 5 to 3 at home. The sprite follows only with the next glide.
void TMatchEngine::stepClubFoul() {
  if (g_.RefereeType != 1 && !g_.RefereeBribed) {
    g_.OwnFouls -= 1;
    BallZone = match::clampZone(BallZone + (g_.HomeAway == 1 ? -2 : 2));
  }
  MatchState = ReturnState;
}

void TMatchEngine::stepOpponentFoul() {
  if (g_.RefereeType != 1) {
    g_.OpponentFouls -= 1;
    BallZone = match::clampZone(BallZone + (g_.HomeAway == 1 ? 2 : -2));
  }
  MatchState = ReturnState;
}

// ---------------------------------------------------------------- fouls and players

char TMatchEngine::DrawScorerPosition() {
  int r = plat::Random(100);
  return r <= 19 ? 'V' : r <= 49 ? 'M' : 'S';
}

// A club scorer is found by drawing random players until one is in the lineup with the drawn
// position. An opponent is drawn evenly from those still on the pitch.
TChosenPlayer TMatchEngine::ChooseScorer(const std::string& team) {
  if (team == g_.ClubName.str()) {
    // This check guarantees that the loop below can end: at least one player fits one of the three
    // positions.
    bool any = false;
    for (int i = 1; i <= 106 && !any; ++i) {
      char p = g_.Players[i].Position;
      any = g_.Players[i].InLineup && (p == 'V' || p == 'M' || p == 'S');
    }
    if (!any) return {};  // no field player left: nobody
    char pos = DrawScorerPosition();
    int tries = 1000;
    int i;
    while (true) {
      i = plat::Random(106) + 1;
      // The drawn position may have nobody left in the lineup, so after 1,000 failed draws another
      // position is tried.
      if (--tries < 1) {
        pos = DrawScorerPosition();
        tries = 1000;
      }
      if (g_.Players[i].Position == pos && g_.Players[i].InLineup) break;
    }
    return {i, g_.Players[i].Name.str()};
  }
  int j = drawOpponentOnPitch();
  if (j < 0) return {};
  return {0, opponentNames_.at(static_cast<size_t>(j))};
}

void TMatchEngine::LowerOpponentPower() {
  g_.OpponentPower -= 10;
  host_.ShowOpponentPower(g_.OpponentPower);
}

void TMatchEngine::SendOffOpponent(int j) {
  OpponentSlots.at(static_cast<size_t>(j)).OnPitch = false;
  LowerOpponentPower();
}

// The lineup flag and the player count are updated first, so that the strength is recomputed from
// the reduced team.
void TMatchEngine::SendOffOwnPlayer(int i) {
  g_.Players[i].InLineup = 0;
  g_.PlayerCount -= 1;
  RecomputeTeamStrength();
  host_.RefreshStatus();
}

void TMatchEngine::RecomputeTeamStrength() {
  g_.RecalcTeamAverages();
  g_.ClampTeamValues();
  // Motivation weighs 4 and the other two 3 each: values of 80, 60 and 70 give (320 + 180 + 210) /
  // 10 = 71.
  g_.TeamStrength = (4 * g_.Motivation + 3 * g_.Technique + 3 * g_.Condition) / 10;
  ComputeOwnPower(g_);
  host_.ShowOwnPower(g_.OwnPower);
}

// Applies the card's consequences as well as choosing it. Draws 0 to 45 ask for a yellow and 46 to
// 56 for a red; when that budget is used up there is no card at all, not the other kind.
TCard TMatchEngine::clubCards(int i) {
  if (g_.RefereeType == 1 || g_.RefereeBribed) return TCard::None;
  int r = plat::Random(101);
  TPlayerStatus& st = g_.PlayerStats[i];
  if (r <= 45) {
    if (g_.OwnYellows <= 0) return TCard::None;
    g_.OwnYellows -= 1;
    // A second yellow in the same match sends the player off. It still uses the yellow budget but
    // adds nothing to the season's Yellows.
    if (st.MatchYellow) {
      st.RedBan = kRedBanDays;
      SendOffOwnPlayer(i);
      return TCard::YellowRed;
    }
    st.MatchYellow = 1;
    if (st.Yellows < INT8_MAX) st.Yellows = static_cast<int8_t>(st.Yellows + 1);
    return TCard::Yellow;
  }
  if (r <= 56) {
    if (g_.OwnReds <= 0) return TCard::None;
    g_.OwnReds -= 1;
    st.InjuryWeeks = static_cast<int8_t>(plat::Random(kMostInjuryDays - kLeastInjuryDays + 1) + kLeastInjuryDays);
    SendOffOwnPlayer(i);
    return TCard::Red;
  }
  return TCard::None;
}

// Works like clubCards with narrower odds, 0 to 40 for a yellow and 41 to 45 for a red. A booking
// is kept in the slot, so it lasts until ResetOpponentSlots.
TCard TMatchEngine::opponentCards(int j) {
  if (g_.RefereeType == 1 && !g_.RefereeBribed) return TCard::None;
  int r = plat::Random(101);
  TOpponentSlot& slot = OpponentSlots.at(static_cast<size_t>(j));
  if (r <= 40) {
    if (g_.OpponentYellows <= 0) return TCard::None;
    g_.OpponentYellows -= 1;
    if (slot.Booked == 5) {
      SendOffOpponent(j);
      return TCard::YellowRed;
    }
    slot.Booked = 5;
    return TCard::Yellow;
  }
  if (r <= 45) {
    if (g_.OpponentReds <= 0) return TCard::None;
    SendOffOpponent(j);
    g_.OpponentReds -= 1;
    return TCard::Red;
  }
  return TCard::None;
}

// Kind 'E' is a foul by the club and any other kind one by the opponent. Cards, injuries and power
// losses are applied first, and the report lines are written last from the result.
void TMatchEngine::FoulEvent(char kind) {
  static constexpr char kHome[10] = "TVVVMMSSS";
  static constexpr char kAway[10] = "SSSMMVVVT";
  std::string fouler, victim;
  bool hasVictim = false;
  TCard card = TCard::None;
  if (kind == 'E') {
    int zone = match::clampZone(BallZone);
    // The zone decides which position commits the foul, and the away table is the home one
    // reversed: zone 2 gives V at home and S away.
    char pos = (g_.HomeAway == 1 ? kHome : kAway)[zone - 1];
    int count = 0;
    for (int i = 1; i <= 106; ++i)
      if (g_.Players[i].InLineup && g_.Players[i].Position == pos) ++count;
    if (count == 0) return;
    // One draw picks evenly among the matches: with players 4, 9 and 17 fitting and k = 2, the
    // second loop stops at 9. k drops only on a match because it is tested last.
    int k = plat::Random(count) + 1, i = 0;
    for (i = 1; i <= 106; ++i)
      if (g_.Players[i].InLineup && g_.Players[i].Position == pos && --k == 0) break;
    fouler = g_.Players[i].Name.str();
    card = clubCards(i);
    if (card != TCard::None || g_.RefereeType == 1 || g_.RefereeBribed) {
      int j = drawOpponentOnPitch();
      if (j >= 0) {
        victim = opponentNames_.at(static_cast<size_t>(j));
        hasVictim = true;
        // Costs the opponent 3 to 6 points of power.
        g_.OpponentPower -= plat::Random(4) + 3;
      }
    }
    host_.ShowOpponentPower(g_.OpponentPower);
  } else {
    int j = drawOpponentOnPitch();
    if (j < 0) return;
    fouler = opponentNames_.at(static_cast<size_t>(j));
    card = opponentCards(j);
    if (card != TCard::None || g_.RefereeType == 1 || !g_.RefereeBribed) {
      TChosenPlayer hurt = ChooseScorer(g_.ClubName.str());
      if (hurt.found()) {
        victim = hurt.Name;
        hasVictim = true;
        int k = hurt.Index;
        if (plat::Random(101) > 30) {
          TPlayerStatus& st = g_.PlayerStats[k];
          if (st.Knock < INT16_MAX) st.Knock += 1;
          st.KnockCounter = kKnockDays;
          int s = g_.Difficulty == 3 ? 35 : g_.Difficulty == 2 ? 25 : 15;
          // A straight red costs s or 2 * s, so 35 or 70 on difficulty 3. Otherwise the loss is 0,
          // 1 or 2 times s - 15, which is 0, 20 or 40 on difficulty 3 and always 0 on difficulty
          // 1.
          int loss = card == TCard::Red ? (plat::Random(2) + 1) * s : plat::Random(3) * (s - 15);
          // The floor at 0 matters because the field is an unsigned byte: 30 - 35 would otherwise
          // be stored as 251.
          st.Technique = static_cast<uint8_t>(std::max(0, st.Technique - loss));
          st.Condition = static_cast<uint8_t>(std::max(0, st.Condition - loss));
          RecomputeTeamStrength();
        }
      }
    }
  }
  foulLines(fouler, card, victim, hasVictim);
}

void TMatchEngine::foulLines(const std::string& fouler, TCard card, const std::string& victim,
                             bool hasVictim) {
  AddReportLine(MinuteLine());
  // The foul line is left out for referee type 1 or a bribed referee, though card and injury lines
  // can still follow.
  if (g_.RefereeType != 1 && !g_.RefereeBribed) AddReportLine(LoadText(TxtFoulBy) + " " + fouler);
  if (card != TCard::None) {
    AddReportLine(LoadText(cardText(card)) + LoadText(TxtCardFor) + " " + fouler);
    if (card == TCard::Red || card == TCard::YellowRed)
      AddReportLine(fouler + " " + LoadText(TxtSentOff));
  }
  if (hasVictim) AddReportLine(victim + " " + LoadText(TxtInjured));
}

}  // namespace match
