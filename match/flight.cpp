/*
 * Maps lanes and zones to pixels and moves the ball between them, one step per call. A setup
 * method fixes start, target and step size, and the matching step method then advances the ball
 * until FlightDone is set. Glides and flights share the same fields with different meanings, so a
 * setup must not be mixed with the other kind's step, and the caller clears FlightDone first.
 */
#include "match/flight.h"

#include <cmath>
#include <cstdlib>

#include "platform/core/random.h"

namespace match {
namespace {

// Rows are lanes -1, 0 and 1, columns zones 1 to 9. The engine recognises a shot by the middle
// row's end values, 22 and 368, so those must stay unique to it.
constexpr int kLaneX[3][9] = {
    {60, 88, 122, 158, 194, 228, 266, 300, 328},
    {22, 66, 106, 154, 194, 240, 284, 320, 368},
    {-4, 42, 88, 142, 194, 246, 292, 340, 392},
};

int clampInt(int v, int lo, int hi) { return v < lo ? lo : v > hi ? hi : v; }

}  // namespace

int LaneX(int lane, int zone) { return kLaneX[clampInt(lane, -1, 1) + 1][clampInt(zone, 1, 9) - 1]; }

int LaneY(int lane) { return lane < 0 ? 37 : lane > 0 ? 73 : 51; }

// A value within a hair of a half counts as the half: the line's arithmetic
// leaves such errors (47.49999999999999 for 47.5), and the pixel must be the
// one the exact value gives.
int RoundHalfEven(double v) {
  double f = std::floor(v);
  if (std::abs(v - f - 0.5) < 1e-7) {
    long long lo = static_cast<long long>(f);
    return static_cast<int>(lo % 2 == 0 ? lo : lo + 1);
  }
  return static_cast<int>(std::nearbyint(v));
}

void TBallFlight::GlideSetup(const TBallPos& ball, int targetX, int targetY) {
  FlightTargetX = targetX;
  FlightTargetY = targetY;
  FlightStartX = ball.X;
  FlightStartY = ball.Y;
  BallXReal = FlightStartX;
  // Avoids dividing by zero in the slope. The distance becomes 1, so the first step ends the glide
  // and the caller snaps the ball into place.
  if (FlightStartX == FlightTargetX) ++FlightStartX;  // only the start word moves
  FlightSlope = static_cast<double>(FlightTargetY - FlightStartY) /
                static_cast<double>(FlightTargetX - FlightStartX);
  FlightIntercept = FlightStartY - FlightSlope * FlightStartX;
  FlightRemaining = std::abs(FlightStartX - FlightTargetX);
  FlightStepSize = 6;
}

bool TBallFlight::GlideStep(TBallPos& ball) {
  if (FlightStartX > FlightTargetX)
    BallXReal -= FlightStepSize;
  else
    BallXReal += FlightStepSize;
  FlightRemaining -= FlightStepSize;
  // From 194 to 228 the distance 34 allows five moves, to 224; the sixth step ends here with the
  // ball untouched.
  if (FlightRemaining <= 0) {
    FlightDone = true;
    return false;
  }
  BallYReal = FlightSlope * BallXReal + FlightIntercept;
  ball.X = RoundHalfEven(BallXReal);
  ball.Y = RoundHalfEven(BallYReal);
  return true;
}

void TBallFlight::FlightSetup(const TBallPos& ball, int goalSide, int zone, int ballSpeed) {
  FlightStartX = goalSide == 1 ? 34 : 330;
  FlightTargetX = LaneX(0, zone);
  double a = std::abs(FlightStartX - FlightTargetX) / 2.0;
  BallXReal = goalSide == 1 ? -a : a;
  // For a flight this holds half the distance and FlightIntercept the height of the arc, not a
  // line.
  FlightSlope = a;
  plat::Randomize();
  double h = (plat::Random(1) + 3) * 10.0;
  FlightIntercept = h;
  FlightRemaining = std::abs(FlightStartX - FlightTargetX);
  FlightBaseY = ball.Y;
  BallYReal = 0;
  int tenth = RoundHalfEven(h / 10);
  if (ballSpeed == 0)
    FlightStepSize = std::abs(tenth - 6);
  else if (ballSpeed == 2)
    FlightStepSize = -1;
  else
    FlightStepSize = std::abs(tenth - 8);  // medium, also for a speed out of range
}

bool TBallFlight::FlightStep(TBallPos& ball) {
  if (FlightStepSize == -1) {
    FlightRemaining = 0;
    ball.X = FlightTargetX;
    ball.Y = FlightBaseY;
    FlightDone = true;
    return true;
  }
  FlightRemaining -= FlightStepSize;
  if (FlightRemaining <= 0) {
    FlightDone = true;
    return false;
  }
  double a = FlightSlope, h = FlightIntercept;
  bool left = FlightStartX > FlightTargetX;
  if (left)
    BallXReal -= FlightStepSize;
  else
    BallXReal += FlightStepSize;
  if (std::abs(BallXReal) >= a) {  // also keeps a zero half distance from dividing
    FlightRemaining = 0;
    return false;
  }
  // Half an ellipse, zero at both ends: over 34 to 194, a is 80 and the middle, X 114, lies the
  // full h above the base.
  BallYReal = (h / a) * std::sqrt(std::abs(a * a - BallXReal * BallXReal));
  ball.X = (left ? FlightTargetX : FlightStartX) + RoundHalfEven(BallXReal + a);
  ball.Y = FlightBaseY - RoundHalfEven(BallYReal);
  return true;
}

}  // namespace match
