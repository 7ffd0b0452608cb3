#pragma once
// The ball's movement on the pitch: the glide along a straight line to the
// table position of a zone and lane, and the clearance flight, an arc out of
// the goal area. Positions are kept as reals between frames; the sprite gets
// them rounded to the nearest pixel, halves to even.

namespace match {

// Sprite X of the ball by lane (-1, 0, 1) and zone (1..9).
int LaneX(int lane, int zone);
// Sprite Y of a lane: 37, 51 or 73.
int LaneY(int lane);
// Nearest integer, halves to the even neighbour (2.5 -> 2, 3.5 -> 4, -0.5 -> 0).
int RoundHalfEven(double v);

// The ball sprite's position on the 401 x 106 pitch surface.
struct TBallPos {
  int X = 194;
  int Y = 51;
  bool operator==(const TBallPos&) const = default;
};

struct TBallFlight {
  int FlightStartX = 0, FlightTargetX = 0;
  int FlightStartY = 0, FlightTargetY = 0;
  double BallXReal = 0, BallYReal = 0;
  double FlightSlope = 0, FlightIntercept = 0;  // flight: half distance A, height H
  int FlightRemaining = 0;
  int FlightBaseY = 0;
  int FlightStepSize = 0;  // -1: the flight jumps to its target
  bool FlightDone = false;

  // Glide from the ball's position to (targetX, targetY).
  void GlideSetup(const TBallPos& ball, int targetX, int targetY);
  // One frame; true when the sprite moved (ball holds the new position).
  bool GlideStep(TBallPos& ball);
  // Clearance from the ball's spot (goalSide 1: (34, 63), 2: (330, 45)) to
  // the middle lane of zone. Reseeds the generator and draws once.
  void FlightSetup(const TBallPos& ball, int goalSide, int zone, int ballSpeed);
  bool FlightStep(TBallPos& ball);
};

}  // namespace match
