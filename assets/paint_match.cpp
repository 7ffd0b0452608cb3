// The match screen's pictures: referees, the stadium by building level, the
// pitch, ball, boards, crowd, match titles and the half-time cheerleaders.
#include <cmath>

#include "assets/paint_internal.h"

namespace art {

namespace {

// n counts from 1 and picks skin and hair by (n - 1) % 5, so referees 1 to 5 each have their own
// pair and 6 starts again at the first. The two tables are read with the same index and must stay
// the same length.
Kit RefereeKit(int n) {
  Kit k;
  k.shirt = n == 4 ? Rgb{240, 200, 20} : col::Dark;
  k.shorts = col::Dark;
  k.socks = col::Dark;
  k.trim = col::White;
  static const Rgb skins[] = {col::Skin, {200, 150, 110}, {150, 100, 70}, {240, 200, 170}, {110, 75, 50}};
  static const Rgb hair[] = {col::Brown, col::Dark, col::Dark, {200, 190, 170}, col::Dark};
  k.skin = skins[(n - 1) % 5];
  k.hair = hair[(n - 1) % 5];
  return k;
}

// The bands are stacked from the horizon: with h = 200 it lies at row 90, the crowd fills rows 0
// to 83, the boards 82 to 89 and the grass starts at 90. The boards cover the crowd's last two
// rows, so they have to be drawn after it.
void PitchSide(Image& img, int seed) {
  Rng rng(static_cast<uint32_t>(seed));
  int horizon = img.H() * 45 / 100;
  Crowd(img, 0, 0, img.W(), horizon - 6, col::Red, seed, 0);
  img.Darken(0, 0, img.W(), horizon - 6, 0.75);
  img.Rect(0, horizon - 8, img.W(), 8, Rgb{30, 60, 150});
  Grass(img, horizon, img.H() - horizon, col::Grass, 0, rng);
  img.Rect(0, img.H() * 85 / 100, img.W(), 2, col::White);
}

// Draws the backdrop first, then the figure in the pose for n, then the props on top. Numbers
// outside 1 to 4 take the default pose and hold nothing.
Image Referee(int n, int w, int h) {
  Image img(w, h);
  PitchSide(img, 100 + n);
  Kit k = RefereeKit(n);
  Pose p;
  switch (n) {
    case 1: p.armL = 160, p.foreL = 40; break;                     // whistle
    case 2: p.armR = -170, p.foreR = 0; break;                     // yellow card
    case 3: p.armR = -165, p.foreR = 5, p.armL = 30; break;        // red card
    case 4: p.armL = 100, p.foreL = 0, p.legL = 14; break;         // pointing
    default: p.armL = 40, p.armR = -40, p.foreL = -80, p.foreR = 80; break;  // hands on hips
  }
  // The pose must be complete before this call. The points it returns say where head and right
  // hand ended up, and the whistle and the cards are placed by them, so a changed arm angle
  // carries its card along.
  PersonPoints pts = DrawPerson(img, w / 2.0, h - 6, h * 0.88, k, p);
  if (n == 1) img.Rect(static_cast<int>(pts.head.x - 2), static_cast<int>(pts.head.y + pts.headR * 0.5), 5, 3, col::Silver);
  if (n == 2 || n == 3) {
    Rgb card = n == 2 ? col::Yellow : col::Red;
    // The dark plate is 9 by 13 and the coloured card 7 by 11 inside it, which leaves a one-pixel
    // outline that keeps the card visible against the crowd.
    img.Rect(static_cast<int>(pts.handR.x - 4), static_cast<int>(pts.handR.y - 14), 9, 13, col::Dark);
    img.Rect(static_cast<int>(pts.handR.x - 3), static_cast<int>(pts.handR.y - 13), 7, 11, card);
  }
  // badge and collar of the kit
  img.Rect(static_cast<int>(w / 2.0 + 3), static_cast<int>(h * 0.32), 4, 4, col::Gold);
  return img;
}

// Floodlights: a pole with lamps, grander with each level.
Image Floodlight(int level, bool building, bool mirror, int w, int h) {
  Image img(w, h);
  Sky(img, h, Rgb{20, 30, 70}, Rgb{70, 90, 140});
  Rng rng(7 + level);
  for (int i = 0; i < 12; ++i) img.Set(rng.Below(w), rng.Below(h / 2), col::White);
  int mastX = w / 2;
  Rgb steel = level == 1 ? col::Wood : Rgb{150, 155, 165};
  // Level 1 has 1 row of 2 lamps, level 2 has 2 of 3, any other level 3 of 4. A lamp is 7 by 6
  // pixels on a 9 by 8 grid, and the extra 4 pixels in headW and headH give an even margin of 3:
  // four lamps need 3 + 27 + 7 + 3 = 40.
  int lampRows = level == 1 ? 1 : level == 2 ? 2 : 3, lampCols = level == 1 ? 2 : level == 2 ? 3 : 4;
  int headW = lampCols * 9 + 4, headH = lampRows * 8 + 4;
  int headY = level == 3 ? 4 : 10;
  if (level == 3) {
    // The tower narrows from 14 pixels at the ground to 4 under the lamps, unlike the straight
    // poles of the lower levels.
    img.Polygon({{mastX - 7.0, double(h)}, {mastX + 7.0, double(h)}, {mastX + 2.0, double(headY + headH)}, {mastX - 2.0, double(headY + headH)}}, steel);
    for (int y = headY + headH + 6; y < h; y += 8) img.Line(mastX - 6, y, mastX + 6, y - 6, Shade(steel, 0.7), 1);
  } else {
    img.Rect(mastX - (level == 1 ? 2 : 3), headY + headH, level == 1 ? 4 : 6, h - headY - headH, steel);
  }
  int hx = mastX - headW / 2;
  img.Rect(hx, headY, headW, headH, col::Dark);
  for (int r = 0; r < lampRows; ++r)
    for (int c = 0; c < lampCols; ++c) {
      int lx = hx + 3 + c * 9, ly = headY + 3 + r * 8;
      img.Rect(lx, ly, 7, 6, building ? col::Grey : Rgb{255, 250, 200});
    }
  if (!building) {  // light cone
    for (int y = headY + headH; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        // Half the cone's width: it starts as wide as the lamp head and grows half a pixel per
        // row. At level 2 with h = 100 the head ends at row 30 and is 31 wide, so row 50 is lit
        // 25.5 pixels to either side, at strength 0.24 * 0.5 = 0.12. The light fades out towards
        // the bottom edge.
        double spread = (y - headY - headH) * 0.5 + headW / 2.0;
        if (std::abs(x - mastX) < spread) img.Blend(x, y, Rgb{255, 250, 210}, 0.12 * level * (1 - double(y) / h));
      }
  }
  // The flip has to come before the construction overlay, or the overlay's lettering would read
  // backwards. It goes through a second image because writing into the source would overwrite
  // pixels still to be read.
  if (mirror) {
    Image m(w, h);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) m.Set(w - 1 - x, y, img.Get(x, y));
    img = m;
  }
  if (building) ConstructionOverlay(img);
  return img;
}

// Score boards: painted plates, a dot display, a video wall.
Image ScoreBoard(int level, bool building, int w, int h) {
  Image img(w, h);
  Sky(img, h, Rgb{20, 30, 70}, Rgb{70, 90, 140});
  // The board ends 16 rows above the bottom edge, and the two posts fill just that gap. The
  // layouts below are all measured from these four values.
  int bx = 20, by = 6, bw = w - 40, bh = h - 22;
  img.Rect(bx + 20, by + bh, 6, h - by - bh, col::Grey);
  img.Rect(bx + bw - 26, by + bh, 6, h - by - bh, col::Grey);
  // The game writes the score in white across the board's middle; the boards
  // carry only the sides' words, no readouts of their own.
  if (level == 1) {  // a painted board in a wooden frame
    Rng grain(3);
    img.Rect(bx, by, bw, bh, col::Wood);
    img.Noise(bx, by, bw, bh, 0.08, grain);
    img.Frame(bx, by, bw, bh, Shade(col::Wood, 0.6), 2);
    img.Rect(bx + 6, by + 6, bw - 12, bh - 12, Rgb{28, 44, 36});
    img.Noise(bx + 6, by + 6, bw - 12, bh - 12, 0.05, grain);
    for (int px : {bx + 14, bx + bw - 18}) img.Disc(px, by + 3, 1.5, col::Silver);  // the nails it hangs from
    DrawTextCentred(img, bx + 34, by + bh / 2 - 4, "HOME", {Rgb{235, 235, 220}, 1, true});
    DrawTextCentred(img, bx + bw - 34, by + bh / 2 - 4, "AWAY", {Rgb{235, 235, 220}, 1, true});
  } else if (level == 2) {  // a dot display, its lamps dark where nothing shows
    img.Rect(bx, by, bw, bh, Rgb{20, 20, 24});
    img.Frame(bx, by, bw, bh, col::Grey, 2);
    // Dots of 2 by 2 on a grid of 4, starting 5 pixels in so that they stay clear of the frame.
    // The words are drawn afterwards, over the dots.
    for (int y = by + 5; y < by + bh - 4; y += 4)
      for (int x = bx + 5; x < bx + bw - 4; x += 4) img.Rect(x, y, 2, 2, Rgb{50, 40, 20});
    DrawTextCentred(img, bx + 34, by + bh / 2 - 4, "HOME", {Rgb{250, 180, 40}, 1, true});
    DrawTextCentred(img, bx + bw - 34, by + bh / 2 - 4, "AWAY", {Rgb{250, 180, 40}, 1, true});
  } else {
    // The casing is larger than the screen by 6 pixels at the sides and 2 above and below. Drawn
    // first, it remains as a border once the screen is painted over it.
    img.Rect(bx - 6, by - 2, bw + 12, bh + 4, Rgb{60, 60, 70});
    img.VGradient(bx, by, bw, bh, Rgb{20, 40, 110}, Rgb{10, 10, 40});
    img.Rect(bx, by, 44, bh, Rgb{200, 30, 30});
    img.Rect(bx + bw - 44, by, 44, bh, Rgb{30, 60, 170});
    DrawTextCentred(img, bx + 22, by + bh / 2 - 4, "HOME", {col::White, 1, true});
    DrawTextCentred(img, bx + bw - 22, by + bh / 2 - 4, "AWAY", {col::White, 1, true});
    for (int i = 0; i < bw; i += 3) img.Blend(bx + i, by + 2, col::White, 0.3);
    // The bar starts 60 pixels in from either side, 16 clear of the 44-pixel side panels; on a
    // picture 240 wide it is 80 long.
    img.Rect(bx + 60, by + bh - 8, bw - 120, 4, Rgb{250, 200, 40});
  }
  if (building) ConstructionOverlay(img);
  return img;
}

// Stands: a terrace, a covered stand, a two-tier arena stand.
Image Stand(int level, bool building, int w, int h) {
  Image img(w, h);
  Sky(img, h, Rgb{45, 60, 110}, Rgb{90, 110, 160});  // the evening sky of the floodlights and board
  // The level is also the number of tiers and divides the height below, so it must be at least 1.
  // With h = 120, level 2 starts at row 30 and has two tiers of 45 rows; level 3 starts at row 4
  // and has three of 38.
  int tiers = level, top = level == 1 ? h / 2 : level == 2 ? h / 4 : 4;
  int standH = h - top;
  img.Rect(0, top, w, standH, Rgb{110, 110, 120});
  int tierH = standH / tiers;
  for (int t = 0; t < tiers; ++t) {
    int ty = top + t * tierH + (level == 3 ? 8 : 4);
    // The seed differs for every level and tier (67 for level 1; 74 and 75 for level 2; 81 to 83
    // for level 3), so stacked tiers don't get the same seed. The ledge is drawn after the crowd
    // because at level 3 the crowd reaches two rows into it.
    Crowd(img, 4, ty, w - 8, tierH - 10, col::Red, 60 + level * 7 + t, 0);
    img.Rect(0, top + (t + 1) * tierH - 4, w, 4, Rgb{200, 200, 205});
  }
  if (level >= 2) {  // roof
    img.Polygon({{0, double(top)}, {double(w), double(top)}, {double(w) - 10, double(top) - 10}, {10, double(top) - 10}}, Rgb{220, 220, 225});
    for (int x = 20; x < w; x += 60) img.Rect(x, top - 10, 3, 14, col::Grey);
  }
  if (level == 3) {
    // This ribbon lies over the foot of the first tier and covers part of its ledge, so it must
    // follow the tier loop.
    img.Rect(0, top + tierH - 8, w, 6, col::Navy);
    for (int x = 10; x < w; x += 80) DrawText(img, x, top + tierH - 8, "WELCOME", {col::White, 1});
  }
  if (level == 1) {
    for (int x = 0; x < w; x += 16) img.Rect(x, top - 6, 2, 8, col::Grey);
    img.Rect(0, top - 6, w, 2, col::Grey);
  }
  if (building) ConstructionOverlay(img);
  return img;
}

// h is the height of the playing area below top, not of the picture. The lines keep 4 pixels from
// the left and right edges, and the goals stand in that margin. Sizes are shares of the area: 320
// by 200 gives penalty boxes of 40 by 120, goal areas of 14 by 60 and goals 40 high.
void PitchLines(Image& img, int top, int w, int h, Rgb line) {
  int l = 4, r = w - 5, t = top + 2, b = top + h - 3;
  img.Frame(l, t, r - l + 1, b - t + 1, line);
  img.Rect(w / 2, t, 1, b - t, line);
  double cy = (t + b) / 2.0;
  // The half pixel puts the circle's centre in the middle of the one-pixel halfway line.
  img.EllipseRing(w / 2.0 + 0.5, cy, h * 0.2, h * 0.2, line, 1.2);
  img.Disc(w / 2.0 + 0.5, cy, 1.5, line);
  for (int side = 0; side < 2; ++side) {
    int bw = w / 8, bh = h * 6 / 10, gw = w / 22, gh = h * 3 / 10;
    // Side 0 measures from the left line and side 1 backwards from the right one, so both halves
    // come out as mirror images.
    int x = side ? r - bw : l;
    img.Frame(x, static_cast<int>(cy - bh / 2), bw + 1, bh, line);
    img.Frame(side ? r - gw : l, static_cast<int>(cy - gh / 2), gw + 1, gh, line);
    img.Disc(side ? r - bw * 0.7 : l + bw * 0.7, cy, 1.2, line);
    // the goal itself
    int gx = side ? r : 0, goalH = h / 5;
    img.Rect(gx, static_cast<int>(cy - goalH / 2), 5, goalH, Rgb{230, 230, 230});
    for (int y = static_cast<int>(cy - goalH / 2) + 2; y < cy + goalH / 2; y += 3) img.Rect(gx + 1, y, 3, 1, col::Grey);
  }
}

// The pitch in three qualities; top rows leave room for the boards.
Image Pitch(int level, int w, int h, int top, bool building) {
  Image img(w, h);
  Rng rng(200 + level);
  Rgb base = level == 1 ? Rgb{90, 130, 50} : level == 2 ? Rgb{60, 145, 55} : Rgb{45, 150, 60};
  img.Rect(0, 0, w, top, Rgb{60, 110, 50});
  Grass(img, top, h - top, base, level == 1 ? 0 : (level == 2 ? 40 : 25), rng);
  // Bare patches for the poorest pitch. They go on after the grass and before the lines, so the
  // markings stay visible across them.
  if (level == 1)
    for (int i = 0; i < 14; ++i)
      img.Ellipse(rng.Range(10, w - 10), rng.Range(top + 6, h - 6), rng.Range(6, 20), rng.Range(3, 8), Rgb{130, 110, 60});
  PitchLines(img, top, w, h - top, level == 1 ? Rgb{220, 220, 200} : col::White);
  if (building) {
    // Eight patches of dug earth, 45 pixels apart and stepping through three rows, the last ending
    // at column 364. They are drawn before the overlay so that it fades them with the rest.
    for (int i = 0; i < 8; ++i) img.Rect(20 + i * 45, top + 10 + (i % 3) * 20, 30, 12, Rgb{120, 90, 50});
    ConstructionOverlay(img);
  }
  return img;
}

Image Ball(int w, int h) {
  // The picture starts out filled with kKey, and what the ball leaves uncovered keeps that value.
  // The radius follows the width, so h should be no smaller than w.
  Image img(w, h, kKey);
  DrawFootball(img, w / 2.0, h / 2.0, w / 2.0 - 0.5);
  return img;
}

// n indexes the sponsor list directly: it counts from 0, unlike the referees, and must be below
// the list's size.
Image BoardSmall(int n, int w, int h) {
  Image img(w, h);
  Rgb c = SponsorColour(n);
  img.VGradient(0, 0, w, h, Shade(c, 1.3), Shade(c, 0.8));
  img.Frame(0, 0, w, h, col::Dark);
  const std::string& s = BoardSponsors()[static_cast<size_t>(n)];
  DrawTextCentred(img, w / 2, (h - 7) / 2, s, {col::White, 1, true, true, Shade(c, 0.4)});
  // The four corner pixels get kKey to round the board off; this has to follow the frame, which
  // would paint over them.
  img.Set(0, 0, kKey), img.Set(w - 1, 0, kKey), img.Set(0, h - 1, kKey), img.Set(w - 1, h - 1, kKey);
  return img;
}

// Lays the frames side by side, each w / frames wide, so w should be a multiple of frames. The
// phase moves by an equal share of a full turn, about 1.047 for six frames, so the step from the
// last frame back to the first is as large as the others and the strip loops evenly.
Image CrowdStrip(int w, int h, int frames) {
  int fw = w / frames;
  Image img(w, h);
  for (int f = 0; f < frames; ++f) {
    Image frame(fw, h, Rgb{80, 80, 90});
    // The seed is the same in each frame and just the phase changes; a seed per frame would
    // replace the crowd instead of moving it.
    Crowd(frame, 0, 2, fw, h - 2, col::Red, 77, f * 6.2831853 / frames);
    img.Blit(frame, f * fw, 0);
  }
  return img;
}

// The title picture of a calendar step: cup dates show a cup, league days a
// pennant, with the title on two lines at most.
Image TitlePicture(const Entry& e) {
  int w = e.width, h = e.height;
  // Without a title the name serves, less its first letter: KFINAL would be shown from FINAL.
  std::string title = e.title.empty() ? e.name.substr(1) : e.title;
  uint32_t hash = 2166136261u;
  // An FNV-1a hash, which relies on unsigned overflow wrapping round. The cast keeps letters above
  // 127 from being sign-extended, so a title gets the same hue wherever char is signed or not.
  for (char c : title) hash = (hash ^ static_cast<unsigned char>(c)) * 16777619u;
  Image img(w, h);
  Rgb base = Hsv(hash % 360, 0.65, 0.6);
  img.VGradient(0, 0, w, h, Shade(base, 1.3), Shade(base, 0.6));
  img.Frame(0, 0, w, h, col::Gold, 2);
  // The round is left out of the text but the hash above has used the full title, so two rounds of
  // one cup can share their wording and still differ in colour.
  std::string up = ReadableTitle(title, e.calendarKind, true);
  // Kinds 0 and 9 get the pennant, all others a trophy.
  bool cup = e.calendarKind != 9 && e.calendarKind != 0;
  if (cup) {
    CupTrophy(img, e.calendarKind, w / 2.0, h * 0.66, h * 0.54);
  } else {
    img.Polygon({{w * 0.3, h * 0.1}, {w * 0.78, h * 0.24}, {w * 0.3, h * 0.38}}, col::White);
    img.Rect(static_cast<int>(w * 0.28), static_cast<int>(h * 0.08), 3, static_cast<int>(h * 0.52), col::Silver);
    DrawFootball(img, w * 0.62, h * 0.48, h * 0.11);
  }
  // split at the blank nearest the middle when one line is too wide
  std::string a = up, b;
  if (TextWidth(up, 1, true) > w - 8) {
    size_t best = std::string::npos;
    // Distances are taken as int because unsigned subtraction would wrap left of the middle. In
    // "CORONET CUP FINAL" the middle is 8 and the blanks are at 7 and 11, so it splits into
    // "CORONET" and "CUP FINAL". On a tie the earlier blank stays; without a blank the title
    // remains on one line.
    for (size_t i = 0; i < up.size(); ++i)
      if (up[i] == ' ' && (best == std::string::npos || std::abs(int(i) - int(up.size() / 2)) < std::abs(int(best) - int(up.size() / 2))))
        best = i;
    if (best != std::string::npos) a = up.substr(0, best), b = up.substr(best + 1);
  }
  // The panel ends three rows above the bottom edge with one line or two; a second line makes it 9
  // rows taller, the distance between the lines.
  img.Rect(3, h - (b.empty() ? 14 : 23), w - 6, b.empty() ? 11 : 20, col::Navy);
  DrawTextCentred(img, w / 2, h - (b.empty() ? 12 : 21), a, {col::White, 1, false});
  if (!b.empty()) DrawTextCentred(img, w / 2, h - 12, b, {col::White, 1, false});
  return img;
}

}  // namespace

// Works on the finished picture in place, so painters call it last. From 200 pixels of width it
// leaves the left two fifths untouched: a picture 400 wide is covered from column 160, one 100
// wide completely.
void ConstructionOverlay(Image& img) {
  int w = img.W(), h = img.H();
  // wide pictures show the new level half built: the right part still in scaffolding
  int from = w >= 200 ? w * 2 / 5 : 0;
  // Fading comes before the pipes and stripes, which therefore keep their full colours.
  for (int y = 0; y < h; ++y)
    for (int x = from; x < w; ++x) img.Set(x, y, Mix(img.Get(x, y), Rgb{170, 170, 160}, 0.45));
  Rgb pipe{200, 170, 60};
  for (int x = from + 4; x < w; x += 22) img.Rect(x, h / 6, 2, h, pipe);
  for (int y = h / 6; y < h; y += 14) img.Rect(from, y, w - from, 2, pipe);
  // A brace in every second bay: 44 is two pole distances, and the rise of 14 is one storey of the
  // scaffolding.
  for (int x = from + 4; x + 22 < w; x += 44) img.Line(x, h / 6.0 + 14, x + 22, h / 6.0, pipe, 1);
  if (from > 0) {  // a crane over the site
    int cx = from + (w - from) / 2;
    img.Rect(cx, 2, 3, h - 2, col::Orange);
    // The jib reaches 10 pixels left of the site. That stays inside the picture because from is at
    // least 80 whenever there is a crane.
    img.Rect(from - 10, 4, w - from, 3, col::Orange);
    img.Line(cx + 1, 2, from - 10, 5, col::Dark, 1);
    img.Line(from + 6, 7, from + 6, h / 2, col::Dark, 1);
    img.Rect(from + 1, h / 2, 11, 7, col::Grey);
    img.Rect(w - 22, 7, 14, 10, col::Dark);
  }
  int sy = h - 9;
  // The stripes change every 6 columns, counted from the picture's left edge and not from the
  // start of the site.
  for (int x = from; x < w; ++x) img.Rect(x, sy, 1, 8, ((x / 6) % 2) ? col::Yellow : col::Dark);
  if (w >= 60) {
    int cx = from + (w - from) / 2;
    // The caption goes by the width of the site, not of the picture: 400 leaves 240 and gets the
    // long text, 240 leaves 144 and gets the short one.
    Banner(img, cx, h / 3, w - from - 8, w - from > 150 ? "UNDER CONSTRUCTION" : "BUILDING", col::Dark, col::Yellow, 2);
  }
}

// group must lie between 0 and 3, the size of the colour tables. Movement comes from t alone and
// the seeds are fixed, so frames drawn with different t share one setting. The motion repeats
// after a full turn of t, which lets a film made with DancePhase loop.
Image CheerScene(int w, int h, int group, double t) {
  Image img(w, h);
  Rng rng(400);
  int horizon = h * 40 / 100;
  Crowd(img, 0, 0, w, horizon - 4, col::Red, 401, t);
  img.Darken(0, 0, w, horizon - 4, 0.8);
  img.Rect(0, horizon - 6, w, 6, Rgb{30, 60, 150});
  Grass(img, horizon, h - horizon, col::Grass, w / 6, rng);
  static const Rgb tops[] = {col::Gold, col::Red, col::Blue, col::Purple};
  static const Rgb skirts[] = {col::Gold, col::White, col::Gold, col::Silver};
  double figH = h * 0.62;
  if (group == 0) {  // the club's mascot, a costumed chick, dancing alone
    // One sway from side to side per turn, with four hops in it, since the absolute value turns
    // both halves of the doubled sine into upward movement.
    double bx = w / 2.0 + std::sin(t) * w * 0.12, by = h * 0.6 - std::fabs(std::sin(t * 2)) * h * 0.06;
    double r = h * 0.2, flap = std::sin(t * 2);
    Rgb down{250, 214, 60}, shade = Shade(down, 0.8), beak{240, 140, 30}, leg{230, 120, 30};
    img.Ellipse(bx, h * 0.93, r * 0.9, r * 0.12, Shade(col::Grass, 0.6));  // its shadow
    for (int s = -1; s <= 1; s += 2) {  // legs with three-toed feet
      // The feet stay at a fixed height while the body hops, so the legs stretch; just the right
      // foot slides along the ground.
      double fx = bx + s * r * 0.4 + (s > 0 ? std::sin(t) * r * 0.15 : 0), fy = h * 0.92;
      img.Line(bx + s * r * 0.3, by + r * 0.8, fx, fy, leg, std::max(2.0, r * 0.09));
      for (int k = -1; k <= 1; ++k) img.Line(fx, fy, fx + k * r * 0.2 + s * r * 0.1, fy + r * 0.05, leg, std::max(2.0, r * 0.07));
    }
    // wings out to the sides, their feathers fanned, beating with the dance
    for (int s = -1; s <= 1; s += 2) {
      // The sign of s sets the wings against each other: as one tip rises the other sinks. They
      // are drawn before the body, which hides their roots.
      double wy = by - r * 0.05 - s * flap * r * 0.25;
      img.Polygon({{bx + s * r * 0.75, by - r * 0.3}, {bx + s * r * 1.55, wy - r * 0.25}, {bx + s * r * 1.45, wy + r * 0.05},
                   {bx + s * r * 1.3, wy + r * 0.2}, {bx + s * r * 1.1, wy + r * 0.3}, {bx + s * r * 0.8, by + r * 0.25}}, shade);
    }
    img.Ellipse(bx, by, r * 0.95, r * 1.05, down);  // the body, pear-shaped with the head
    img.Ellipse(bx + r * 0.2, by + r * 0.25, r * 0.55, r * 0.6, Shade(down, 1.08));
    img.Disc(bx, by - r * 1.05, r * 0.62, down);
    for (int k = -1; k <= 1; ++k)  // a tuft on top
      img.Ellipse(bx + k * r * 0.14, by - r * 1.68 - (k == 0) * r * 0.08, r * 0.07, r * 0.2, shade);
    for (int s = -1; s <= 1; s += 2) {  // big eyes, a blush
      img.Ellipse(bx + s * r * 0.24, by - r * 1.15, r * 0.16, r * 0.2, col::White);
      img.Disc(bx + s * r * 0.22, by - r * 1.12, r * 0.09, col::Dark);
      img.Disc(bx + s * r * 0.19, by - r * 1.16, std::max(1.0, r * 0.03), col::White);
      img.Ellipse(bx + s * r * 0.42, by - r * 0.88, r * 0.1, r * 0.06, Rgb{245, 150, 120});
    }
    img.Polygon({{bx - r * 0.16, by - r * 0.95}, {bx + r * 0.16, by - r * 0.95}, {bx, by - r * 0.7}}, beak);  // open beak
    img.Polygon({{bx - r * 0.13, by - r * 0.92}, {bx + r * 0.13, by - r * 0.92}, {bx, by - r * 0.82}}, Rgb{150, 50, 30});
    Banner(img, w / 2, 4, w - 10, w >= 200 ? "NO CHEERLEADERS HIRED" : "MASCOT", col::White, col::Maroon, w >= 400 ? 2 : 1);
    return img;
  }
  int dancers = group + 2;
  for (int d = 0; d < dancers; ++d) {
    double x = w * (d + 0.5) / dancers;
    // Group 2 moves as a wave, each dancer 0.8 ahead of the one to the left. In the other groups
    // neighbours are half a turn apart, so one has an arm up where the next has it down.
    double ph = t + (group == 2 ? d * 0.8 : (d % 2) * 3.14159);
    Kit k;
    k.shirt = tops[group];
    k.shorts = skirts[group];
    k.socks = col::White;
    k.skirt = true;
    k.skin = d % 3 == 1 ? Rgb{190, 140, 100} : col::Skin;
    k.hair = d % 2 ? col::Gold : Rgb{90, 50, 30};
    Pose p;
    double s = std::sin(ph);
    // Both arms swing by the same amount in the same direction: at s = 1 they stand at 170 and
    // -30, at s = -1 at 30 and -170, so one is raised while the other is low.
    p.armL = 100 + 70 * s, p.armR = -100 + 70 * s;
    p.foreL = 20, p.foreR = -20;
    bool kick = std::cos(ph) > 0.3;
    // The leg snaps between rest at 8 and a kick of 79 to 100; there is no slow lift in between.
    p.legL = kick ? 70 + 30 * std::cos(ph) : 8;
    p.legR = -8;
    double jump = std::max(0.0, std::sin(ph * 2)) * h * 0.03;
    PersonPoints pts = DrawPerson(img, x, h * 0.93 - jump, figH, k, p);
    // The size stays at 4 up to a height of 180 and then grows with it, to 10 at 450, so pompoms
    // don't vanish in small pictures.
    const double pom = std::max(4.0, h / 45.0);  // pompoms in proportion to the dancers
    for (Pt hand : {pts.handL, pts.handR})
      for (int i = 0; i < 9; ++i)
        img.Disc(hand.x + std::sin(i * 0.7 + ph) * pom, hand.y + std::cos(i * 0.7 + ph) * pom, pom * 0.75, i % 2 ? skirts[group] : tops[group]);
  }
  return img;
}

// The first matching name wins, and nullopt tells the caller that the picture is not one of this
// group. The number in a name is the level or variant, and a closing M asks for the version under
// construction: TRIB2M is the level 2 stand being built.
std::optional<Image> PaintMatchPicture(const Entry& e, const World&) {
  const std::string& n = e.name;
  int w = e.width, h = e.height;
  if (auto k = Numbered(n, "SCHIEDS")) return Referee(*k, w, h);
  // Both stems share one drawing, and STRE gets it flipped.
  for (auto [stem, mirror] : {std::pair{"STLI", false}, std::pair{"STRE", true}})
    if (auto k = Numbered(n, stem)) return Floodlight(*k, EndsWithM(n), mirror, w, h);
  if (auto k = Numbered(n, "ANZEIG")) return ScoreBoard(*k, EndsWithM(n), w, h);
  if (auto k = Numbered(n, "TRIB")) return Stand(*k, EndsWithM(n), w, h);
  // FELDA keeps 14 rows free at the top for the boards, while FELD fills the whole height. They
  // can't be confused, because FELD must be followed directly by a digit.
  if (auto k = Numbered(n, "FELDA")) return Pitch(*k, w, h, 14, false);
  if (auto k = Numbered(n, "FELD")) return Pitch(*k, w, h, 0, EndsWithM(n));
  if (n == "BALL") return Ball(w, h);
  if (auto k = Numbered(n, "BANDEK")) return BoardSmall(*k, w, h);
  if (n == "ZUSCHAU") return CrowdStrip(w, h, 6);
  if (n == "ZUSCHAU1") return CrowdStrip(w, h, 1);
  // A still picture, so the dance is held at one fixed phase.
  if (auto k = Numbered(n, "CHEER")) return CheerScene(w, h, *k, 0.6);
  // Comes last because it goes by the calendar kind or by a leading K and a width of 84, not by a
  // full name; the names above take precedence.
  if (e.calendarKind || (!n.empty() && n[0] == 'K' && w == 84)) return TitlePicture(e);
  return std::nullopt;
}

}  // namespace art
