#pragma once
// The painters of the game's pictures and films, and the shared figures they
// are made of (people, faces, crests, shirts, balls, banners).
#include <algorithm>
#include <string>
#include <vector>

#include "assets/font.h"
#include "assets/manifest.h"
#include "assets/raster.h"

namespace art {

// What the pictures need to know of the game's data.
struct World {
  std::vector<std::string> teams;  // team name by crest number (index 0 unused)
};

Image PaintPicture(const Entry& e, const World& world);
std::vector<Image> PaintFilm(const Entry& e, const World& world);

// ---- shared figures ----

struct Kit {
  Rgb shirt = col::Red, shorts = col::White, socks = col::Red, skin = col::Skin, hair = col::Brown;
  Rgb trim = col::White;
  int pattern = 0;  // 0 plain, 1 stripes, 2 hoops, 3 halves
  bool skirt = false;
  bool trousers = false;  // long legs in the shorts colour, socks as shoes (a suit)
};

// Angles in degrees from straight down; positive swings to the figure's right.
struct Pose {
  double armL = 20, armR = -20, foreL = 0, foreR = 0, legL = 8, legR = -8, kneeL = 0, kneeR = 0;
  double lean = 0;
};

struct PersonPoints {
  Pt handL, handR, head;
  double headR;
};
// A standing person of the given height with feet at (x, footY).
PersonPoints DrawPerson(Image& img, double x, double footY, double height, const Kit& kit, const Pose& pose);

struct Face {
  Rgb skin = col::Skin, hair = col::Brown, suit = col::Navy, shirt = col::White, tie = col::Red;
  int hairStyle = 0;  // 0 short, 1 bald, 2 long, 3 curly, 4 bun, 5 cap
  int mood = 2;       // 1 happy, 2 neutral, 3 unhappy
  bool glasses = false, moustache = false, beard = false, female = false;
};

// Geometry of a bust, so that animation strips can find the eyes again.
struct BustGeometry {
  double cx, headY, headR;
  double eyeY() const { return headY - headR * 0.05; }
  double eyeDx() const { return headR * 0.38; }
  double eyeR() const { return std::max(1.5, headR * 0.12); }
};
// Head and shoulders, the head's centre at (cx, headY).
BustGeometry DrawBust(Image& img, double cx, double headY, double headR, const Face& f);
void DrawEyes(Image& img, const BustGeometry& g, const Face& f, double open);

Kit TeamKit(int crest);
// A kit of no club: slate with silver trim (side 0) or stone with brown trim
// (side 1), worn in pictures that follow every club's results. The person
// number picks skin and hair, so a group is not one face.
Kit NeutralKit(int side, int person);
void DrawCrest(Image& img, int x, int y, int size, int crest, const std::string& teamName);
void DrawShirt(Image& img, double cx, double top, double w, double h, const Kit& kit,
               const std::string& sponsor, Rgb sponsorColour);
void DrawFootball(Image& img, double cx, double cy, double r);
void DrawTrophy(Image& img, double cx, double baseY, double h, Rgb metal);
// A banner of text fitted into width, centred at cx.
void Banner(Image& img, int cx, int y, int width, const std::string& text, Rgb fg, Rgb bg, int maxScale);
void Sky(Image& img, int h, Rgb top, Rgb bottom);
void Grass(Image& img, int y, int h, Rgb base, int stripe, Rng& rng);
void Crowd(Image& img, int x, int y, int w, int h, Rgb home, int seed, double wave);
Image Greyed(const Image& img);

// Invented sponsors: shirt sponsors 1..5, board sponsors 1..11.
const std::vector<std::string>& ShirtSponsors();
const std::vector<std::string>& BoardSponsors();
Rgb SponsorColour(int n);

}  // namespace art
