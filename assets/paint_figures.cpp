/*
 * Paints the building blocks of larger pictures into an Image owned by the caller: people, busts,
 * kits, crests, balls, trophies, banners and backdrops. TeamKit and NeutralKit choose colours that
 * DrawPerson and DrawShirt then apply, while DrawCrest fetches its own from TeamKit. Shapes simply
 * cover what was painted before them, so the order of calls is part of each picture. DrawPerson
 * and DrawBust return where heads, hands and eyes ended up, so that later calls can paint at those
 * places. Scratch layers start filled with kKey, which stands for "nothing painted here" when a
 * layer is copied onto the picture.
 */
#include <algorithm>
#include <cmath>

#include "assets/paint.h"

namespace art {

namespace {
constexpr double kRad = 3.14159265358979323846 / 180;

// Turns a length and an angle in degrees into an offset. Zero points straight down, because y
// grows downwards, positive angles swing towards the right of the image and 180 points up: Rot(10,
// 90) is about (10, 0).
Pt Rot(double len, double deg) { return {std::sin(deg * kRad) * len, std::cos(deg * kRad) * len}; }
}  // namespace

const std::vector<std::string>& ShirtSponsors() {
  // Built on the first call and kept for the life of the program, so the returned reference stays
  // valid.
  static const std::vector<std::string> s = {"", "FIZZWELL", "BRINDLE BANK", "MARLOWE", "QUIBBLE", "TARNAIR"};
  return s;
}

const std::vector<std::string>& BoardSponsors() {
  static const std::vector<std::string> s = {"",        "CRUMBLY", "VOLTWICK", "SNAPPO", "FENNEL", "ORBIX",
                                             "GULLWING", "PIPKIN",  "RUSTLE",   "HEXA",   "GLIMMER", "NORDBY"};
  return s;
}

// Any number is accepted: those below 0 give the first colour and those above 11 the last. The
// table holds twelve colours, as many as BoardSponsors has entries, and the bound 11 must change
// with its length.
Rgb SponsorColour(int n) {
  static const Rgb c[] = {col::Grey,  col::Red,    col::Blue,   col::Green, col::Orange, col::Purple,
                          col::Teal,  col::Maroon, col::Navy,   col::Olive, col::Gold,   col::Brown};
  return c[std::clamp(n, 0, 11)];
}

// Stands a figure of height h with its feet at footY, everything measured in eighths of h. The hip
// sits 3.9 units up and the two leg parts measure 1.9 and 2.0, so a straight vertical leg ends
// exactly at footY; change one of these and the others must follow. A non-zero lean moves the
// shoulders fully and the hip by a fifth, while the feet follow from the leg angles.
PersonPoints DrawPerson(Image& img, double x, double footY, double h, const Kit& k, const Pose& p) {
  PersonPoints pts{};
  double u = h / 8;  // head units
  double hipY = footY - u * 3.9;
  double shoulderY = footY - u * 6.6;
  double lean = p.lean;
  Pt hip{x + lean * 0.2, hipY};
  Pt sh{x + lean, shoulderY};
  double legW = std::max(1.5, u * 0.55), armW = std::max(1.2, u * 0.42);
  // Draws a two-part limb from joint a and returns its far end. The second angle is added to the
  // first, so it is the bend at the knee or elbow: an upper arm at -95 with a forearm of -5 leaves
  // the forearm at -100.
  auto limb = [&](Pt a, double len1, double ang1, double len2, double ang2, double w, Rgb upper, Rgb lower,
                  Rgb end, double endR) {
    Pt m = {a.x + Rot(len1, ang1).x, a.y + Rot(len1, ang1).y};
    Pt e = {m.x + Rot(len2, ang1 + ang2).x, m.y + Rot(len2, ang1 + ang2).y};
    img.Line(a.x, a.y, m.x, m.y, upper, w);
    img.Line(m.x, m.y, e.x, e.y, lower, w * 0.9);
    img.Disc(e.x, e.y, endR, end);
    return e;
  };
  // legs: shorts on the thigh, socks on the shin, boots at the end
  for (int side = 0; side < 2; ++side) {
    double ang = side ? p.legR : p.legL, knee = side ? p.kneeR : p.kneeL;
    // Side 1, the R limbs, hangs on the left of the image and side 0 on the right. An outward
    // swing is therefore positive for L and negative for R, as with both arms raised by armL 160
    // and armR -160.
    Pt a{hip.x + (side ? -u * 0.35 : u * 0.35), hip.y};
    limb(a, u * 1.9, ang, u * 2.0, knee, legW, k.trousers ? k.shorts : k.skin, k.trousers ? k.shorts : k.socks,
         col::Dark, legW * 0.7);
    Pt m = {a.x + Rot(u * 0.9, ang).x, a.y + Rot(u * 0.9, ang).y};
    // Covers the first 0.9 of the 1.9 unit thigh with the shorts. It has to follow limb, which has
    // already painted the whole thigh, in skin unless the kit has trousers.
    img.Line(a.x, a.y, m.x, m.y, k.shorts, legW * 1.2);
  }
  // body
  if (k.skirt) {
    img.Polygon({{hip.x - u * 1.2, hip.y + u * 0.9}, {hip.x + u * 1.2, hip.y + u * 0.9},
                 {hip.x + u * 0.6, hip.y - u * 0.2}, {hip.x - u * 0.6, hip.y - u * 0.2}}, k.shorts);
  } else {
    img.Polygon({{hip.x - u * 0.8, hip.y + u * 0.9}, {hip.x + u * 0.8, hip.y + u * 0.9},
                 {hip.x + u * 0.75, hip.y - u * 0.2}, {hip.x - u * 0.75, hip.y - u * 0.2}}, k.shorts);
  }
  double tw = k.skirt ? u * 0.7 : u * 0.85;
  std::vector<Pt> torso = {{sh.x - tw * 1.2, sh.y}, {sh.x + tw * 1.2, sh.y}, {hip.x + tw, hip.y}, {hip.x - tw, hip.y}};
  img.Polygon(torso, k.shirt);
  // Pattern 1 is two stripes, 2 a hoop and 3 one half in the trim colour; any other value leaves
  // the shirt plain. DrawShirt reads the same numbers, so a new pattern belongs in both.
  if (k.pattern == 1)
    for (int s = -1; s <= 1; s += 2) img.Line(sh.x + s * tw * 0.5, sh.y, hip.x + s * tw * 0.45, hip.y, k.trim, u * 0.3);
  if (k.pattern == 2) img.Line(sh.x - tw, (sh.y + hip.y) / 2, sh.x + tw, (sh.y + hip.y) / 2, k.trim, u * 0.45);
  if (k.pattern == 3)
    img.Polygon({{sh.x, sh.y}, {sh.x + tw * 1.2, sh.y}, {hip.x + tw, hip.y}, {hip.x, hip.y}}, k.trim);
  // arms
  for (int side = 0; side < 2; ++side) {
    double ang = side ? p.armR : p.armL, fore = side ? p.foreR : p.foreL;
    Pt a{sh.x + (side ? -tw * 1.1 : tw * 1.1), sh.y + u * 0.2};
    Pt hand = limb(a, u * 1.35, ang, u * 1.3, fore, armW, k.shirt, k.skin, k.skin, armW * 0.75);
    (side ? pts.handR : pts.handL) = hand;
  }
  // neck and head
  img.Line(sh.x, sh.y, sh.x, sh.y - u * 0.4, k.skin, u * 0.45);
  double hr = u * 0.5;
  Pt head{sh.x + lean * 0.1, sh.y - u * 0.4 - hr * 0.9};
  img.Disc(head.x, head.y, hr, k.skin);
  img.Ellipse(head.x, head.y - hr * 0.5, hr * 1.02, hr * 0.55, k.hair);
  // The long hair is painted right across the face, then a smaller skin disc restores the face on
  // top. Swapping the two would leave the face covered.
  if (k.skirt) img.Ellipse(head.x, head.y + hr * 0.2, hr * 1.25, hr * 0.9, k.hair), img.Disc(head.x, head.y + hr * 0.1, hr * 0.8, k.skin);
  // The head radius is a sixteenth of the figure's height, so features appear from a height of 80
  // pixels. Smaller figures keep a blank face.
  if (hr >= 5 && !k.skirt) {  // a face when there is room for one
    for (int s = -1; s <= 1; s += 2) img.Disc(head.x + s * hr * 0.38, head.y + hr * 0.15, std::max(0.8, hr * 0.13), col::Dark);
    img.Line(head.x - hr * 0.3, head.y + hr * 0.5, head.x + hr * 0.3, head.y + hr * 0.5, Shade(k.skin, 0.6), std::max(1.0, hr * 0.1));
  } else if (hr >= 5) {
    for (int s = -1; s <= 1; s += 2) img.Disc(head.x + s * hr * 0.35, head.y + hr * 0.15, std::max(0.8, hr * 0.12), col::Dark);
    img.Disc(head.x, head.y + hr * 0.55, std::max(0.8, hr * 0.14), Rgb{190, 40, 60});
  }
  pts.head = head;
  pts.headR = hr;
  return pts;
}

// Paints head and shoulders from back to front, with every measure a multiple of the head radius
// r. The returned geometry is the same one DrawEyes uses here, so a caller can pass it back to
// DrawEyes with another opening.
BustGeometry DrawBust(Image& img, double cx, double headY, double r, const Face& f) {
  BustGeometry g{cx, headY, r};
  // shoulders and suit
  double sy = headY + r * 1.25;
  img.Ellipse(cx, sy + r * 1.3, r * 2.1, r * 1.1, f.suit);
  img.Rect(static_cast<int>(cx - r * 2.1), static_cast<int>(sy + r * 1.3), static_cast<int>(r * 4.2),
           static_cast<int>(r * 3), f.suit);
  img.Polygon({{cx - r * 0.55, sy + r * 0.1}, {cx + r * 0.55, sy + r * 0.1}, {cx, sy + r * 1.6}}, f.shirt);
  if (!f.female) img.Polygon({{cx - r * 0.14, sy + r * 0.25}, {cx + r * 0.14, sy + r * 0.25}, {cx + r * 0.2, sy + r * 1.4},
                              {cx, sy + r * 1.6}, {cx - r * 0.2, sy + r * 1.4}}, f.tie);
  // hair behind, neck, head, hair on top
  if (f.hairStyle == 2 || f.female) {  // long hair: a crown and two strands down to the shoulders
    // Long hair goes down before the neck and the head, which then cover its middle and leave only
    // the edges showing. Women get it whatever their hairStyle.
    img.Ellipse(cx, headY - r * 0.05, r * 1.12, r * 1.0, f.hair);
    for (int s = -1; s <= 1; s += 2)
      img.Ellipse(cx + s * r * 0.88, headY + r * 0.55, r * 0.32, r * 0.8, f.hair);
  }
  img.Rect(static_cast<int>(cx - r * 0.35), static_cast<int>(headY + r * 0.6), static_cast<int>(r * 0.7),
           static_cast<int>(r * 0.7), Shade(f.skin, 0.9));
  img.Ellipse(cx, headY, r * 0.92, r, f.skin);
  img.Disc(cx - r * 0.92, headY + r * 0.05, r * 0.18, Shade(f.skin, 0.92));
  img.Disc(cx + r * 0.92, headY + r * 0.05, r * 0.18, Shade(f.skin, 0.92));
  // Style 1 leaves the crown bare with hair at the sides, 3 is nine overlapping curls and 5 a cap
  // in the tie colour. Style 4 adds a knot and falls through to the ordinary top hair, which also
  // serves 2 and every value without a case of its own.
  switch (f.hairStyle) {
    case 1: img.Ellipse(cx - r * 0.8, headY - r * 0.2, r * 0.2, r * 0.35, f.hair), img.Ellipse(cx + r * 0.8, headY - r * 0.2, r * 0.2, r * 0.35, f.hair); break;
    case 3:
      for (int i = 0; i < 9; ++i) img.Disc(cx + (i - 4) * r * 0.22, headY - r * 0.75 - (i % 2) * r * 0.12, r * 0.3, f.hair);
      break;
    case 4: img.Disc(cx, headY - r * 1.05, r * 0.4, f.hair); [[fallthrough]];
    default:
      img.Ellipse(cx, headY - r * 0.55, r * 0.98, r * 0.5, f.hair);
      img.Rect(static_cast<int>(cx - r * 0.95), static_cast<int>(headY - r * 0.6), static_cast<int>(r * 0.2),
               static_cast<int>(r * 0.6), f.hair);
      img.Rect(static_cast<int>(cx + r * 0.75), static_cast<int>(headY - r * 0.6), static_cast<int>(r * 0.2),
               static_cast<int>(r * 0.6), f.hair);
      break;
    case 5:
      img.Ellipse(cx, headY - r * 0.6, r * 1.0, r * 0.5, f.tie);
      img.Rect(static_cast<int>(cx - r), static_cast<int>(headY - r * 0.55), static_cast<int>(r * 1.9), static_cast<int>(r * 0.2), Shade(f.tie, 0.7));
      break;
  }
  // brows by mood, eyes, nose, mouth
  double ey = g.eyeY(), ex = g.eyeDx();
  for (int s = -1; s <= 1; s += 2) {
    // The offset moves the two ends of a brow in opposite directions. With mood 3 the inner end
    // rises from 0.28r to 0.38r above the eye and the outer one drops from 0.3r to 0.2r; mood 1
    // tilts them the other way, half as far.
    double inner = f.mood == 3 ? -r * 0.1 : (f.mood == 1 ? r * 0.05 : 0);
    img.Line(cx + s * ex - s * r * 0.2, ey - r * 0.28 + inner, cx + s * ex + s * r * 0.2, ey - r * 0.3 - inner,
             Shade(f.hair, 0.8), std::max(1.0, r * 0.1));
  }
  DrawEyes(img, g, f, 1.0);
  if (f.glasses)
    for (int s = -1; s <= 1; s += 2) img.Ring(cx + s * ex, ey, r * 0.24, col::Dark, std::max(1.0, r * 0.07));
  img.Line(cx, ey + r * 0.05, cx - r * 0.08, ey + r * 0.35, Shade(f.skin, 0.75), std::max(1.0, r * 0.08));
  double my = headY + r * 0.55;
  Rgb lip = f.female ? Rgb{190, 40, 60} : Shade(f.skin, 0.6);
  if (f.moustache) img.Ellipse(cx, my - r * 0.1, r * 0.35, r * 0.09, f.hair);
  if (f.beard) {
    img.Ellipse(cx, headY + r * 0.7, r * 0.75, r * 0.4, f.hair);
    img.Ellipse(cx, my, r * 0.25, r * 0.08, Shade(f.skin, 0.9));
  }
  // Nine dots form the mouth, with t running from -1 to 1 and the bend greatest at t = 0. With r =
  // 50 and mood 1, curve is -7 in the middle, and the sign flip puts that dot 7 pixels below the
  // corners, a smile. Mood 3 bends upwards instead and sits slightly lower as a whole.
  for (int i = -4; i <= 4; ++i) {
    double t = i / 4.0;
    double curve = (f.mood == 1 ? -1 : f.mood == 3 ? 1 : 0) * (1 - t * t) * r * 0.14;
    img.Disc(cx + t * r * 0.32, my + curve * -1 + (f.mood == 3 ? r * 0.05 : 0), std::max(0.8, r * 0.06), lip);
  }
  return g;
}

// Open is a fraction: above 0.7 the eye is fully open, above 0.2 half shut and otherwise closed.
// Each branch begins with an ellipse of the same size, in white or skin, so a new state can be
// painted over an earlier one.
void DrawEyes(Image& img, const BustGeometry& g, const Face& f, double open) {
  double ey = g.eyeY(), er = g.eyeR();
  for (int s = -1; s <= 1; s += 2) {
    double x = g.cx + s * g.eyeDx();
    if (open > 0.7) {
      img.Ellipse(x, ey, er * 1.5, er, col::White);
      img.Disc(x, ey, er * 0.75, col::Dark);
    } else if (open > 0.2) {
      img.Ellipse(x, ey, er * 1.5, er, f.skin);
      img.Ellipse(x, ey + er * 0.4, er * 1.4, er * 0.5, col::White);
      img.Disc(x, ey + er * 0.4, er * 0.45, col::Dark);
      img.Line(x - er * 1.5, ey, x + er * 1.5, ey, Shade(f.skin, 0.6), 1);
    } else {
      img.Ellipse(x, ey, er * 1.5, er, f.skin);
      img.Line(x - er * 1.5, ey + er * 0.3, x + er * 1.5, ey + er * 0.3, Shade(f.skin, 0.5), std::max(1.0, er * 0.5));
    }
  }
}

// Derives colours and pattern from the crest number alone, so a team looks the same wherever it is
// painted. The number must not be negative, as it leads to a table index. Skin and hair are not
// set here.
Kit TeamKit(int crest) {
  static const std::pair<Rgb, Rgb> pairs[] = {
      {{200, 30, 30}, {248, 248, 248}}, {{30, 60, 170}, {248, 248, 248}}, {{30, 140, 60}, {248, 248, 248}},
      {{245, 200, 30}, {20, 20, 30}},  {{120, 30, 120}, {240, 200, 40}}, {{20, 20, 30}, {248, 248, 248}},
      {{230, 110, 20}, {20, 30, 90}},  {{120, 20, 40}, {90, 170, 230}},  {{248, 248, 248}, {20, 30, 120}},
      {{90, 170, 230}, {248, 248, 248}}, {{0, 120, 120}, {20, 20, 30}},   {{200, 30, 30}, {20, 20, 30}},
      {{30, 60, 170}, {245, 200, 30}},  {{30, 140, 60}, {20, 20, 30}},   {{150, 150, 160}, {200, 30, 30}},
      {{248, 248, 248}, {200, 30, 30}},
  };
  // Since 7 shares no factor with 16, any block of sixteen crests starting at a multiple of 16
  // uses all sixteen pairs, and crest / 16 shifts the order for the next block. Crest 1 takes pair
  // 7, crest 16 pair 1 and crest 17 pair 8. Resizing the table means changing both 16s and
  // checking the factor.
  const auto& pr = pairs[(crest * 7 + crest / 16) % 16];
  Kit k;
  k.shirt = pr.first;
  k.trim = pr.second;
  k.shorts = (crest % 3 == 0) ? pr.first : pr.second;
  k.socks = pr.first;
  // The tests run in order and the first match wins: crest 16 leaves 1 when divided by 5 and gets
  // pattern 1, although it also leaves 2 when divided by 7. Crest 9 gets past the first two and
  // takes pattern 3.
  k.pattern = crest % 5 == 1 ? 1 : crest % 5 == 3 ? 2 : crest % 7 == 2 ? 3 : 0;
  return k;
}

// Gives a kit tied to no crest: side 0 is the dark one and any other side the pale one. The same
// person number always yields the same person, so callers can ask again for a matching skin
// colour.
Kit NeutralKit(int side, int person) {
  static const Rgb skins[] = {col::Skin, {200, 150, 110}, {150, 100, 70}, {240, 205, 175}, {110, 75, 50}, {225, 170, 130}};
  static const Rgb hairs[] = {{90, 55, 30}, col::Dark, {40, 30, 25}, {200, 160, 90}, col::Dark, {140, 80, 40}};
  Kit k;
  if (side == 0) k.shirt = k.socks = Rgb{74, 80, 94}, k.trim = Rgb{206, 210, 216}, k.shorts = Rgb{40, 44, 54};
  else k.shirt = k.socks = Rgb{192, 184, 160}, k.trim = Rgb{100, 80, 60}, k.shorts = Rgb{120, 108, 90};
  k.pattern = 2;
  // Adding 6 before the second remainder keeps the index in range for negative numbers too: -1
  // becomes 5, and 8 becomes 2.
  int i = ((person % 6) + 6) % 6;
  k.skin = skins[i];
  // Multiplying by 5 walks the hair table in a different order from the skins, and side shifts it
  // by one, so person 2 has the same skin on both sides but hair entry 4 on side 0 and 5 on side
  // 1.
  k.hair = hairs[(i * 5 + side) % 6];
  return k;
}

namespace {
// Takes the first character after each run of spaces, in upper case, and keeps at most three. A
// single word of three or more characters adds its second one, so "Rovers" gives RO.
std::string Initials(const std::string& name) {
  std::string out;
  bool start = true;
  for (char c : name) {
    if (c == ' ') start = true;
    else if (start) out += static_cast<char>(std::toupper(static_cast<unsigned char>(c))), start = false;
  }
  if (out.size() == 1 && name.size() >= 3)
    out = std::string(1, out[0]) + static_cast<char>(std::toupper(static_cast<unsigned char>(name[1])));
  return out.substr(0, 3);
}

// Draws within roughly s of the centre. The back colour serves only the tower, whose doorway is
// painted over it, and the football ignores both colours.
void Emblem(Image& img, double cx, double cy, double s, int kind, Rgb c, Rgb back) {
  switch (kind) {
    case 0: {  // star
      std::vector<Pt> p;
      // Ten points 36 degrees apart alternate between the full radius and 0.45 of it, which makes
      // the five tips and the notches between them.
      for (int i = 0; i < 10; ++i) p.push_back({cx + std::sin(i * 36 * kRad) * s * (i % 2 ? 0.45 : 1), cy - std::cos(i * 36 * kRad) * s * (i % 2 ? 0.45 : 1)});
      img.Polygon(p, c);
      break;
    }
    case 1: DrawFootball(img, cx, cy, s); break;
    case 2:  // bird
      img.Polygon({{cx - s, cy - s * 0.3}, {cx, cy + s * 0.2}, {cx + s, cy - s * 0.3}, {cx + s * 0.2, cy + s * 0.6}, {cx - s * 0.2, cy + s * 0.6}}, c);
      img.Disc(cx, cy - s * 0.1, s * 0.28, c);
      break;
    case 3:  // tower
      img.Rect(static_cast<int>(cx - s * 0.5), static_cast<int>(cy - s * 0.6), static_cast<int>(s), static_cast<int>(s * 1.5), c);
      for (int i = 0; i < 3; ++i) img.Rect(static_cast<int>(cx - s * 0.6 + i * s * 0.45), static_cast<int>(cy - s * 0.95), static_cast<int>(s * 0.3), static_cast<int>(s * 0.4), c);
      img.Rect(static_cast<int>(cx - s * 0.15), static_cast<int>(cy + s * 0.3), static_cast<int>(s * 0.3), static_cast<int>(s * 0.6), back);
      break;
    case 4:  // crown
      img.Polygon({{cx - s, cy + s * 0.5}, {cx - s, cy - s * 0.5}, {cx - s * 0.5, cy}, {cx, cy - s * 0.7}, {cx + s * 0.5, cy}, {cx + s, cy - s * 0.5}, {cx + s, cy + s * 0.5}}, c);
      break;
    case 5:  // waves
      for (int w = 0; w < 3; ++w)
        for (int i = 0; i <= 20; ++i) {
          double t = i / 20.0;
          img.Disc(cx - s + 2 * s * t, cy - s * 0.5 + w * s * 0.5 + std::sin(t * 12) * s * 0.12, std::max(1.0, s * 0.1), c);
        }
      break;
    case 6:  // tree
      img.Rect(static_cast<int>(cx - s * 0.12), static_cast<int>(cy), static_cast<int>(s * 0.24), static_cast<int>(s * 0.9), c);
      img.Polygon({{cx, cy - s}, {cx + s * 0.8, cy + s * 0.2}, {cx - s * 0.8, cy + s * 0.2}}, c);
      break;
    default:  // key
      img.Ring(cx - s * 0.45, cy, s * 0.35, c, std::max(2.0, s * 0.18));
      img.Line(cx - s * 0.1, cy, cx + s, cy, c, std::max(2.0, s * 0.18));
      img.Line(cx + s * 0.7, cy, cx + s * 0.7, cy + s * 0.35, c, std::max(2.0, s * 0.15));
      break;
  }
}
}  // namespace

// Builds the badge from the crest number: remainders choose the outline (by 4), the use of the
// second colour (by 3) and the emblem (by 8). As these differ in length, neighbouring numbers
// differ in several features at once. The layers go from the outline inwards, with the initials
// last.
void DrawCrest(Image& img, int x, int y, int size, int crest, const std::string& teamName) {
  Kit k = TeamKit(crest);
  double s = size, cx = x + s / 2;
  Rgb gold = col::Gold, outline = col::Dark;
  int shape = crest % 4;
  // Returns the outline shrunk by inset on each side. Shape 1 is the round badge and has no points
  // here, so fill and the mask below handle it separately with a disc.
  auto shieldPts = [&](double inset) {
    double l = x + s * 0.1 + inset, r = x + s * 0.9 - inset, t = y + s * 0.06 + inset, b = y + s * 0.95 - inset;
    std::vector<Pt> p;
    if (shape == 0) {  // heater shield
      p = {{l, t}, {r, t}, {r, t + (b - t) * 0.45}};
      // The right-hand curve runs from the side (a = 0) down to the tip (a = 90 degrees). The next
      // loop counts backwards to climb the left side, which keeps the points in order round the
      // shield.
      for (int i = 0; i <= 10; ++i) {
        double a = i / 10.0 * 90 * kRad;
        p.push_back({cx + (r - cx) * std::cos(a), t + (b - t) * 0.45 + (b - t) * 0.55 * std::sin(a)});
      }
      for (int i = 10; i >= 0; --i) {
        double a = i / 10.0 * 90 * kRad;
        p.push_back({cx - (cx - l) * std::cos(a), t + (b - t) * 0.45 + (b - t) * 0.55 * std::sin(a)});
      }
      p.push_back({l, t + (b - t) * 0.45});
    } else if (shape == 2) {  // pointed with a notched top
      p = {{l, t}, {cx, t + s * 0.08}, {r, t}, {r, t + (b - t) * 0.6}, {cx, b}, {l, t + (b - t) * 0.6}};
    } else if (shape == 3) {  // house shape
      p = {{l, t + s * 0.2}, {cx, t}, {r, t + s * 0.2}, {r, b}, {l, b}};
    }
    return p;
  };
  auto fill = [&](double inset, Rgb c) {
    if (shape == 1) img.Disc(cx, y + s * 0.5, s * 0.45 - inset, c);
    else img.Polygon(shieldPts(inset), c);
  };
  // Three fills of the same shape, each smaller than the last, leave a dark edge and a gold rim,
  // each 0.03 of the size wide. Painted in any other order, the larger fill would hide the smaller
  // ones.
  fill(0, outline);
  fill(s * 0.03, gold);
  fill(s * 0.06, k.shirt);
  // the second colour as a band, stripes or a quarter
  Image layer(size, size, kKey);
  int variant = crest % 3;
  if (variant == 0) layer.Rect(0, static_cast<int>(s * 0.38), size, static_cast<int>(s * 0.2), k.trim);
  if (variant == 1)
    for (int i = 0; i < 5; i += 2) layer.Rect(static_cast<int>(s * (0.1 + i * 0.16)), 0, static_cast<int>(s * 0.16), size, k.trim);
  if (variant == 2) layer.Rect(size / 2, 0, size / 2, size / 2, k.trim), layer.Rect(0, size / 2, size / 2, size, k.trim);
  // clip the layer to the inner shape
  {
    // The mask has the size of the whole picture so that shieldPts can be used with unchanged
    // coordinates. Its inset of 0.06, or radius 0.39 = 0.45 - 0.06 for the disc, must match the
    // innermost fill, or the second colour would spill onto the gold rim or stop short of it.
    Image probe(img.W(), img.H(), kKey);
    if (shape == 1) probe.Disc(cx, y + s * 0.5, s * 0.39, col::White);
    else probe.Polygon(shieldPts(s * 0.06), col::White);
    for (int j = 0; j < size; ++j)
      for (int i = 0; i < size; ++i)
        if (probe.Get(x + i, y + j) == col::White && !(layer.Get(i, j) == kKey)) img.Set(x + i, y + j, layer.Get(i, j));
  }
  // emblem in a ring, initials on a band
  double ecy = y + s * (variant == 0 ? 0.25 : 0.36);
  // On a crest with the horizontal band the emblem is raised, so this ring ends at 0.42 of the
  // height instead of 0.53 and leaves most of the band, 0.38 to 0.58, in view. A white trim gives
  // way to the shirt colour here.
  img.Disc(cx, ecy, s * 0.17, Shade(k.trim == col::White ? k.shirt : k.trim, 0.6));
  img.Disc(cx, ecy, s * 0.145, col::White);
  Emblem(img, cx, ecy, s * 0.11, (crest * 3) % 8, Shade(k.shirt, 0.8), col::White);
  std::string ini = Initials(teamName.empty() ? "FC" : teamName);
  // Whole-number text scale: 1 for sizes below 68, 2 from 68, 3 from 102.
  int scale = std::max(1, size / 34);
  int by = static_cast<int>(y + s * 0.62);
  img.Rect(static_cast<int>(x + s * 0.18), by - scale * 2, static_cast<int>(s * 0.64), TextHeight(scale) + scale * 4, col::Dark);
  DrawTextCentred(img, static_cast<int>(cx), by, ini, {gold, scale, true});
}

void DrawShirt(Image& img, double cx, double top, double w, double h, const Kit& k, const std::string& sponsor,
               Rgb sc) {
  std::vector<Pt> body = {{cx - w * 0.22, top},           {cx - w * 0.5, top + h * 0.12}, {cx - w * 0.42, top + h * 0.36},
                          {cx - w * 0.32, top + h * 0.3}, {cx - w * 0.3, top + h},        {cx + w * 0.3, top + h},
                          {cx + w * 0.32, top + h * 0.3}, {cx + w * 0.42, top + h * 0.36}, {cx + w * 0.5, top + h * 0.12},
                          {cx + w * 0.22, top}};
  std::vector<Pt> outline = body;
  // Widens the silhouette by 3 percent about the centre line and lengthens it by 2 percent, then
  // lifts it one pixel. Painted first, it shows as a dark edge round the shirt: with w = 100 a
  // sleeve reaches 51.5 instead of 50.
  for (Pt& p : outline) p = {cx + (p.x - cx) * 1.03, top + (p.y - top) * 1.02 - 1};
  img.Polygon(outline, col::Dark);
  img.Polygon(body, k.shirt);
  if (k.pattern == 1)
    for (int i = -2; i <= 2; i += 2) img.Rect(static_cast<int>(cx + i * w * 0.1 - w * 0.05), static_cast<int>(top + h * 0.05), static_cast<int>(w * 0.1), static_cast<int>(h * 0.95), k.trim);
  // Hoops and stripes are plain rectangles, kept within 0.3w of the centre because the body
  // narrows to that width at the hem.
  if (k.pattern == 2)
    for (int i = 0; i < 3; ++i) img.Rect(static_cast<int>(cx - w * 0.3), static_cast<int>(top + h * (0.35 + i * 0.22)), static_cast<int>(w * 0.6), static_cast<int>(h * 0.1), k.trim);
  if (k.pattern == 3) img.Rect(static_cast<int>(cx), static_cast<int>(top + h * 0.02), static_cast<int>(w * 0.3), static_cast<int>(h * 0.98), k.trim);
  // collar and cuffs
  img.Polygon({{cx - w * 0.14, top}, {cx + w * 0.14, top}, {cx, top + h * 0.12}}, k.trim);
  img.Polygon({{cx - w * 0.09, top}, {cx + w * 0.09, top}, {cx, top + h * 0.07}}, Shade(k.shirt, 0.6));
  img.Line(cx - w * 0.5, top + h * 0.12, cx - w * 0.42, top + h * 0.36, k.trim, std::max(2.0, w * 0.03));
  img.Line(cx + w * 0.5, top + h * 0.12, cx + w * 0.42, top + h * 0.36, k.trim, std::max(2.0, w * 0.03));
  // small shading on the folds
  img.Line(cx - w * 0.3, top + h * 0.3, cx - w * 0.28, top + h, Shade(k.shirt, 0.8), 2);
  img.Line(cx + w * 0.3, top + h * 0.3, cx + w * 0.28, top + h, Shade(k.shirt, 0.8), 2);
  if (!sponsor.empty()) {
    // The text is fitted to 0.56 of the width while its white panel takes 0.6, which leaves a
    // margin at the sides.
    int scale = FitScale(sponsor, static_cast<int>(w * 0.56), std::max(1, static_cast<int>(w / 40)), true);
    int ty = static_cast<int>(top + h * 0.45);
    img.Rect(static_cast<int>(cx - w * 0.3), ty - scale * 2, static_cast<int>(w * 0.6), TextHeight(scale) + scale * 4, col::White);
    DrawTextCentred(img, static_cast<int>(cx), ty, sponsor, {sc, scale, true});
  }
}

// A leather ball: a black pentagon in the middle, five more cut by the rim,
// seams running out between them; the patches follow the ball's outline.
void DrawFootball(Image& img, double cx, double cy, double r) {
  img.Disc(cx, cy, r, col::Dark);
  // The white ball is smaller than the dark disc by at least one pixel, so even a tiny ball keeps
  // its rim. Once this radius is under 2.5, that is r below 3.5, no patches are attempted.
  double in = r - std::max(1.0, r * 0.08);
  img.ShadedBall(cx, cy, in, col::White);
  if (in < 2.5) return;
  // The layer covers the ball with a spare pixel around it. For cx = 20.5 and r = 10 it starts at
  // 9 and is 23 wide, enough for the span from 10.5 to 30.5.
  int x0 = static_cast<int>(std::floor(cx - r)) - 1, y0 = static_cast<int>(std::floor(cy - r)) - 1;
  int n = static_cast<int>(std::ceil(r * 2)) + 3;
  Image layer(n, n, kKey);
  Rgb ink{30, 30, 36};
  // Takes its centre in picture coordinates and subtracts x0 and y0 itself. The helpers corner and
  // seamTo work in layer coordinates already, so their points must not be shifted again.
  auto pentagon = [&](double px, double py, double size, double turn) {
    std::vector<Pt> p;
    for (int k = 0; k < 5; ++k) {
      double a = (turn + k * 72) * kRad;
      p.push_back({px - x0 + std::sin(a) * size, py - y0 - std::cos(a) * size});
    }
    layer.Polygon(p, ink);
  };
  const bool small = r < 10;  // a sprite's ball: the patches alone, no seams to blur them
  double pr = r * (small ? 0.34 : 0.28), d = r * 0.8, ps = r * (small ? 0.3 : 0.26), seam = std::max(1.0, r * 0.05);
  pentagon(cx, cy, pr, 0);
  // the outer patches lie beyond the middle one's corners, a corner turned inwards
  auto corner = [&](int i, int k) {
    // Corner k of outer patch i, computed with the same turn of i * 72 + 180 that the pentagon
    // call below uses; the two must agree or the seams miss the patches. Corner 0 faces the
    // middle, while 1 and 4 face the neighbouring patches.
    double a = i * 72 * kRad, t = (i * 72 + 180 + k * 72) * kRad;
    return Pt{cx - x0 + std::sin(a) * d + std::sin(t) * ps, cy - y0 - std::cos(a) * d - std::cos(t) * ps};
  };
  auto seamTo = [&](Pt p, Pt q) { layer.Line(p.x, p.y, q.x, q.y, ink, seam); };
  for (int i = 0; i < 5; ++i) {
    double a = i * 72 * kRad;
    pentagon(cx + std::sin(a) * d, cy - std::cos(a) * d, ps, i * 72 + 180);
    if (small) continue;
    seamTo({cx - x0 + std::sin(a) * pr, cy - y0 - std::cos(a) * pr}, corner(i, 0));  // middle corner to outer patch
    seamTo(corner(i, 4), corner((i + 1) % 5, 1));                                       // the hexagon between them
    for (int k : {2, 3}) {                                                                // on towards the rim
      Pt c = corner(i, k);
      double dx = c.x - (cx - x0), dy = c.y - (cy - y0), len = std::hypot(dx, dy);
      seamTo(c, {c.x + dx / len * r, c.y + dy / len * r});
    }
  }
  // Copies the patches only where the pixel's centre lies within the white ball, which trims the
  // outer ones along the rim and keeps the dark edge whole.
  for (int y = 0; y < n; ++y)
    for (int x = 0; x < n; ++x)
      if (!(layer.Get(x, y) == kKey) && std::hypot(x0 + x + 0.5 - cx, y0 + y + 0.5 - cy) < in) {
        // keep the ball's light on the patches too
        double lit = 1 + 0.5 * std::max(0.0, -((x0 + x - cx) + (y0 + y - cy)) / (in * 1.6));
        // The factor grows towards the upper left and stays at 1 on the opposite half. A pixel
        // half the inner radius left of and above the centre gets 1 + 0.5 / 1.6, about 1.31.
        img.Set(x0 + x, y0 + y, Shade(ink, lit));
      }
}

// Stands a cup of height h on baseY. CupTrophy repeats the width factor 0.55 and the rim height
// 0.95 to seat its crown, so changes to these proportions have to be made there as well.
void DrawTrophy(Image& img, double cx, double baseY, double h, Rgb metal) {
  double w = h * 0.55;
  img.Rect(static_cast<int>(cx - w * 0.45), static_cast<int>(baseY - h * 0.12), static_cast<int>(w * 0.9), static_cast<int>(h * 0.12), col::Dark);
  img.Rect(static_cast<int>(cx - w * 0.35), static_cast<int>(baseY - h * 0.2), static_cast<int>(w * 0.7), static_cast<int>(h * 0.08), Shade(metal, 0.8));
  img.Polygon({{cx - w * 0.1, baseY - h * 0.2}, {cx + w * 0.1, baseY - h * 0.2}, {cx + w * 0.05, baseY - h * 0.45}, {cx - w * 0.05, baseY - h * 0.45}}, metal);
  // The handles are full rings painted before the bowl, which then hides their inner halves.
  img.EllipseRing(cx - w * 0.5, baseY - h * 0.75, w * 0.2, h * 0.12, Shade(metal, 0.85), std::max(2.0, h * 0.04));
  img.EllipseRing(cx + w * 0.5, baseY - h * 0.75, w * 0.2, h * 0.12, Shade(metal, 0.85), std::max(2.0, h * 0.04));
  std::vector<Pt> cup;
  // Half a sine wave shapes the bowl: it starts at the rim, 0.95h above the base, and dips by 0.5h
  // in the middle, reaching 0.45h, just where the stem ends.
  for (int i = 0; i <= 16; ++i) {
    double t = i / 16.0;
    cup.push_back({cx - w * 0.5 + w * t, baseY - h * 0.95 + std::sin(t * 3.14159) * h * 0.5});
  }
  img.Polygon(cup, metal);
  for (int i = 0; i <= 16; ++i) {
    double t = i / 16.0;
    img.Disc(cx - w * 0.45 + w * 0.3 * t, baseY - h * 0.88 + std::sin(t * 1.6) * h * 0.3, std::max(1.0, h * 0.02), Shade(metal, 1.5));
  }
  img.Ellipse(cx, baseY - h * 0.95, w * 0.5, h * 0.05, Shade(metal, 0.7));
}

// The width is a limit for fitting the text, not the size of the box. The box follows the text
// actually set, plus three scale units at either end, and is centred on cx with its top at y.
void Banner(Image& img, int cx, int y, int width, const std::string& text, Rgb fg, Rgb bg, int maxScale) {
  int scale = FitScale(text, width - 8, maxScale, true);
  int w = TextWidth(text, scale, true) + scale * 6, h = TextHeight(scale) + scale * 4;
  img.Rect(cx - w / 2 + 2, y + 2, w, h, Shade(bg, 0.4));
  img.Rect(cx - w / 2, y, w, h, bg);
  img.Frame(cx - w / 2, y, w, h, Shade(bg, 1.5), std::max(1, scale / 2));
  DrawTextCentred(img, cx, y + scale * 2, text, {fg, scale, true, true, Shade(bg, 0.4)});
}

void Sky(Image& img, int h, Rgb top, Rgb bottom) { img.VGradient(0, 0, img.W(), h, top, bottom); }

void Grass(Image& img, int y, int h, Rgb base, int stripe, Rng& rng) {
  for (int j = y; j < y + h; ++j)
    for (int i = 0; i < img.W(); ++i) {
      // A stripe of 0 or less means no mowing pattern, and testing it first also avoids dividing
      // by zero. With 40, columns 0 to 39 are light and 40 to 79 dark.
      bool light = stripe > 0 && ((i / stripe) % 2 == 0);
      // Takes one random number per pixel, so changing the painted area also changes whatever the
      // caller draws from the same rng afterwards.
      img.Set(i, j, Shade(base, (light ? 1.08 : 0.95) + rng.Range(-0.05, 0.05)));
    }
}

// The people depend on the seed and only their bobbing on wave, so calling again with the same
// seed and another wave moves the same crowd.
void Crowd(Image& img, int x, int y, int w, int h, Rgb home, int seed, double wave) {
  Rng rng(static_cast<uint32_t>(seed));
  static const Rgb shirts[] = {col::Red, col::Blue, col::White, col::Yellow, col::Green, col::Dark, col::Orange};
  int rowH = 7;
  // One row more than needed may be painted, so the crowd can run past y + h: for h = 66 the last
  // row starts at 70. Raised arms also reach up to 5 pixels above y. Paint whatever borders the
  // stand afterwards, as NightStadium does with its grass.
  for (int row = 0; row * rowH < h + rowH; ++row) {
    int ry = y + row * rowH;
    img.Rect(x, ry + 4, w, rowH - 4, Rgb{90, 90, 100});
    for (int px = x + (row % 2) * 3; px < x + w; px += 6) {
      // A single number per person supplies every choice from different bits. Drawing more numbers
      // only for those who bob would shift the sequence and change the crowd with wave.
      uint32_t r = rng.Next();
      Rgb shirt = (r % 3) ? home : shirts[(r >> 4) % 7];
      Rgb skin = Mix(col::Skin, Rgb{120, 80, 50}, ((r >> 8) % 4) / 5.0);
      double bob = std::sin(wave + px * 0.09 + row) > 0.6 ? -2 : 0;
      img.Rect(px, ry + 2 + static_cast<int>(bob), 5, 5, shirt);
      img.Disc(px + 2.5, ry + 1.5 + bob, 2, skin);
      if (bob < 0 && (r >> 12) % 3 == 0) img.Rect(px + (r >> 14) % 2 * 4, ry - 3 + static_cast<int>(bob), 1, 4, skin);
      if ((r >> 16) % 23 == 0) img.Rect(px - 2, ry - 1, 9, 2, Mix(home, col::White, 0.5));  // a scarf held up
    }
  }
}

// Works on a copy and leaves the source alone. Brightness is squeezed into a narrow, lighter
// range, with black becoming 50 and white about 228, so the result looks faded as well as
// colourless.
Image Greyed(const Image& src) {
  Image out = src;
  for (int y = 0; y < out.H(); ++y)
    for (int x = 0; x < out.W(); ++x) {
      Rgb c = out.Get(x, y);
      // Key pixels are left exactly as they are; turned grey, they would no longer match kKey and
      // would show as part of the picture.
      if (c == kKey) continue;
      auto g = static_cast<uint8_t>(std::min(255.0, (c.r * 0.3 + c.g * 0.59 + c.b * 0.11) * 0.7 + 50));
      out.Set(x, y, {g, g, g});
    }
  return out;
}

}  // namespace art
