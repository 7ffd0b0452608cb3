// The main frame's glyphs and outcome pictures, the backgrounds, and the
// choice of painter by name.
#include <cctype>
#include <cmath>
#include <stdexcept>

#include "assets/paint_internal.h"

namespace art {

// Reads the number that directly follows a prefix: with prefix "CHEER", "CHEER12" gives 12, and so
// does "CHEER12B", because reading stops at the first non-digit and the rest is ignored. The name
// must be longer than the prefix, which also keeps name[i] inside the string; "CHEER" alone and
// "CHEERX" give nullopt. Matching is case-sensitive, and the run of digits has to fit an int.
std::optional<int> Numbered(const std::string& name, const std::string& prefix) {
  if (name.size() <= prefix.size() || name.compare(0, prefix.size(), prefix) != 0) return std::nullopt;
  size_t i = prefix.size();
  // The cast matters because isdigit is undefined for a negative char value, which a byte above
  // 127 can be where char is signed.
  if (!std::isdigit(static_cast<unsigned char>(name[i]))) return std::nullopt;
  int v = 0;
  while (i < name.size() && std::isdigit(static_cast<unsigned char>(name[i]))) v = v * 10 + (name[i++] - '0');
  return v;
}

std::string ReadableTitle(const std::string& title, int kind, bool roundless) {
  std::string up;
  for (char c : title) up += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  if (up.find(' ') != std::string::npos) {  // already in words; a roundless picture drops the round
    if (roundless)
      for (const char* tail : {" ROUND ", " SEMI-FINAL", " FINAL"})
        if (size_t at = up.rfind(tail); at != std::string::npos && at > 0) return up.substr(0, at);
    return up;
  }
  auto cut = [&](const std::string& tail) {
    if (up.size() > tail.size() && up.compare(up.size() - tail.size(), tail.size(), tail) == 0) {
      up.erase(up.size() - tail.size());
      return true;
    }
    return false;
  };
  std::string round;
  if (cut("FINAL")) round = "FINAL";
  else if (cut("SEMI")) round = "SEMI-FINAL";
  else if (cut("END")) return up + " END";
  else {
    size_t d = up.find_last_not_of("0123456789");
    if (d != std::string::npos && d + 1 < up.size()) round = "ROUND " + up.substr(d + 1), up.erase(d + 1);
  }
  bool cup = kind != 9 && kind != 0;
  std::string out = up + (cup ? " CUP" : "");
  if (!roundless && !round.empty()) out += " " + round;
  return out;
}

// The empty test comes first because back() on an empty string is undefined.
bool EndsWithM(const std::string& name) { return !name.empty() && (name.back() == 'M' || name.back() == 'm'); }

namespace {

// DISK is a glyph on the save button and a picture of its own on the new-game
// screen, so its background is the button face rather than the glyph key.
constexpr Rgb kButtonFace{192, 192, 192};

// Only the corners and the one-pixel border keep the button face. The body, shutter and label are
// laid over each other in that order, with sizes mostly in fractions of w and h so the same
// drawing serves both a small glyph and a larger picture.
Image Disk(int w, int h) {
  Image img(w, h, kButtonFace);
  img.RoundRect(1, 1, w - 2, h - 2, 2, Rgb{30, 40, 120});
  img.Rect(w / 4, 1, w / 2, h * 3 / 8, Rgb{205, 205, 212});
  img.Rect(w / 2 + 2, 3, w / 8, h / 4, Rgb{30, 40, 120});
  img.Rect(w / 6, h / 2, w * 2 / 3, h / 2 - 3, col::White);
  // Writing on the label, one line every third row: at h = 32 the rows are 19, 22 and 25, while at
  // h = 16 only row 11 fits.
  for (int y = h / 2 + 3; y < h - 4; y += 3) img.Rect(w / 6 + 2, y, w * 2 / 3 - 4, 1, Rgb{170, 180, 200});
  return img;
}

// A dark disc under a slightly smaller shaded ball leaves a rim, and the white dot and bar form
// the letter i. What the disc does not cover stays in the key colour.
Image Info(int w, int h) {
  Image img(w, h, kKey);
  img.Disc(w / 2.0, h / 2.0, w / 2.0 - 1, Rgb{20, 40, 140});
  img.ShadedBall(w / 2.0, h / 2.0, w / 2.0 - 2.5, Rgb{50, 90, 200});
  img.Disc(w / 2.0, h * 0.28, w * 0.08, col::White);
  img.Rect(w / 2 - w / 12, h * 2 / 5, w / 6, h * 2 / 5, col::White);
  return img;
}

Image Exit(int w, int h) {
  Image img(w, h, kKey);
  img.Rect(3, 2, w / 2, h - 4, col::Wood);
  img.Frame(3, 2, w / 2, h - 4, Shade(col::Wood, 0.5));
  img.Disc(3 + w / 2 - 3, h / 2.0, 1.2, col::Gold);
  // The arrow's shaft ends at w - 6 and its head starts at w - 8, so the two overlap by two pixels
  // and no gap shows. Both come after the door because the arrow starts at the door's right-hand
  // part.
  img.Rect(w / 2, h / 2 - 2, w / 2 - 6, 4, col::Red);
  img.Polygon({{w - 8.0, h / 2.0 - 6}, {w - 1.0, h / 2.0}, {w - 8.0, h / 2.0 + 6}}, col::Red);
  return img;
}

// Takes its places and hues from the caller's generator, so adding or moving a call shifts
// whatever is drawn from that generator later. The pieces start within the upper two thirds of the
// picture.
void Confetti(Image& img, int count, Rng& rng) {
  for (int i = 0; i < count; ++i)
    img.Rect(rng.Below(img.W()), rng.Below(img.H() * 2 / 3), 3, 2, Hsv(rng.Below(360), 0.8, 1));
}

void NightStadium(Image& img, Rng& rng, Rgb sky) {
  int w = img.W(), h = img.H();
  Sky(img, h / 2, Shade(sky, 0.5), sky);
  // coats and scarves of every colour: the crowd belongs to no club
  Crowd(img, 0, h / 5, w, h / 2 - h / 5, Rgb{105, 105, 115}, static_cast<int>(rng.Next() % 1000), 1.0);
  img.Darken(0, h / 5, w, h / 2 - h / 5, 0.8);
  for (int x : {30, w - 50}) {
    img.Rect(x + 8, 20, 4, h / 5, col::Grey);
    img.Rect(x, 10, 20, 12, Rgb{255, 250, 210});
  }
  Grass(img, h / 2, h - h / 2, col::Grass, 40, rng);
  img.Rect(0, h / 2 + 2, w, 2, col::White);
}

// Over the plain mouth of a painted person: a smile (mood 1) or a frown (mood 3).
void Mouth(Image& img, const PersonPoints& p, Rgb skin, int mood) {
  // The figure must already be painted, since its head position and radius come from what
  // DrawPerson returned. The skin-coloured line first wipes out the plain mouth, then the new one
  // is dotted over it.
  double r = p.headR, y = p.head.y + r * 0.5;
  img.Line(p.head.x - r * 0.36, y, p.head.x + r * 0.36, y, skin, std::max(1.5, r * 0.16));
  // Any mood other than 1 bends downwards at the corners. As y grows downwards, a positive bend
  // lowers the middle: for r = 10 a smile has its centre 1.2 pixels below y and its corners 0.8
  // above.
  double bend = (mood == 1 ? 1 : -1) * r * 0.2;
  for (int i = 0; i <= 12; ++i) {
    // t runs from -1 to 1 over 13 dots, so 1 - t * t is 0 at the corners and 1 in the middle, a
    // parabola.
    double t = i / 6.0 - 1;
    img.Disc(p.head.x + t * r * 0.36, y - bend * 0.4 + bend * (1 - t * t), std::max(0.7, r * 0.06), Shade(skin, 0.45));
  }
}

// Light falling off from a centre: floodlights, lanterns, a glowing pane.
void Glow(Image& img, double cx, double cy, double r, Rgb c, double strength) {
  // The square around the circle is not clipped to the picture, so coordinates beyond the edge do
  // reach Blend, as with the noon sun at (w - 30, 8) and radius 150.
  for (int y = static_cast<int>(cy - r); y <= cy + r; ++y)
    for (int x = static_cast<int>(cx - r); x <= cx + r; ++x) {
      // The distance is measured from the pixel's centre and scaled to the radius. Squaring the
      // fall-off makes the light drop quickly: with strength 0.5 a pixel halfway out gets 0.125,
      // and at the radius it reaches 0 without a visible edge.
      double d = std::hypot(x + 0.5 - cx, y + 0.5 - cy) / r;
      if (d < 1) img.Blend(x, y, c, strength * (1 - d) * (1 - d));
    }
}

// Each streak slants three pixels left over ten down. It falls over everything painted so far, so
// call it after the figures and before a banner that should stay clear of it.
void Rain(Image& img, int drops, Rng& rng) {
  for (int i = 0; i < drops; ++i) {
    int x = rng.Below(img.W()), y = rng.Below(img.H());
    img.Line(x, y, x - 3, y + 10, Rgb{170, 180, 200}, 1);
  }
}

// A player sitting on the grass, side on: knees drawn up, arms round them, head down on them.
void SittingSlumped(Image& img, double x, double groundY, double h, const Kit& k) {
  // Every measure below is in units of a fifth of h. The hair tops out about 3.6 units above the
  // ground, so the seated figure is roughly 70 percent of h tall; h compares with a standing
  // player's height, not with this one's.
  double u = h / 5;
  Pt hip{x, groundY - u * 0.55}, knee{x + u * 1.7, groundY - u * 2.2}, foot{x + u * 2.1, groundY - u * 0.25};
  Pt shoulder{x + u * 0.55, groundY - u * 2.9}, hand{x + u * 2.0, groundY - u * 1.5};
  img.Ellipse(x + u * 1.0, groundY, u * 1.8, u * 0.2, Shade(col::Grass, 0.6));  // his shadow on the wet grass
  img.Line(hip.x, hip.y, shoulder.x, shoulder.y, k.shirt, u * 1.05);         // back, bent forward
  img.Line(hip.x, hip.y, knee.x, knee.y, k.skin, u * 0.6);                    // thigh
  // The shorts run over the first 35 percent of the thigh and are wider than it (0.75 against 0.6
  // units), so no skin shows at their sides.
  img.Line(hip.x, hip.y, hip.x + (knee.x - hip.x) * 0.35, hip.y + (knee.y - hip.y) * 0.35, k.shorts, u * 0.75);
  img.Line(knee.x, knee.y, foot.x, foot.y, k.socks, u * 0.5);                 // shin
  // The trim band lies between 20 and 32 percent of the way down the shin, at the same width as
  // the sock.
  img.Line(knee.x + (foot.x - knee.x) * 0.2, knee.y + (foot.y - knee.y) * 0.2, knee.x + (foot.x - knee.x) * 0.32,
           knee.y + (foot.y - knee.y) * 0.32, k.trim, u * 0.5);
  img.Ellipse(foot.x + u * 0.25, foot.y + u * 0.05, u * 0.45, u * 0.22, col::Dark);  // boot
  Pt head{x + u * 1.2, groundY - u * 2.95};
  img.Disc(head.x, head.y, u * 0.58, k.skin);                                 // the face, pressed down on the knees
  // Shifted up and to the left of the face, so skin stays visible on the right and below, the side
  // turned to the knees.
  img.Ellipse(head.x - u * 0.12, head.y - u * 0.12, u * 0.56, u * 0.5, k.hair);
  Pt elbow{x + u * 1.1, groundY - u * 1.9};
  // The arm comes after legs and head because it lies in front of them, clasping the shins from
  // the viewer's side.
  img.Line(shoulder.x, shoulder.y, elbow.x, elbow.y, Shade(k.shirt, 0.85), u * 0.45);  // arm round the shins
  img.Line(elbow.x, elbow.y, hand.x, hand.y, k.skin, u * 0.36);
  img.Disc(hand.x, hand.y, u * 0.22, k.skin);
}

Image Outcome(const std::string& name, int w, int h) {
  Image img(w, h);
  Rng rng(1200 + static_cast<uint32_t>(name.size()));
  // The pictures follow every club's results: the players wear a kit of no club.
  auto home = [](int person) { return NeutralKit(0, person); };
  auto away = [](int person) { return NeutralKit(1, person); };
  if (name == "SIEG") {
    NightStadium(img, rng, Rgb{60, 90, 170});
    for (int i = 0; i < 4; ++i) {
      Pose p;
      p.armL = 160, p.armR = -160, p.legL = 20, p.legR = -25, p.kneeL = -40;
      Mouth(img, DrawPerson(img, 120 + i * 130, h * 0.9 - (i % 2) * 30, h * 0.45, home(i), p), home(i).skin, 1);
    }
    Confetti(img, 300, rng);
    Banner(img, w / 2, 20, w - 80, "VICTORY!", col::Yellow, col::Green, 8);
  } else if (name == "GLEICH") {
    // the two captains shake hands in front of the scoreboard
    NightStadium(img, rng, Rgb{90, 100, 130});
    int bx = w / 2 - 130, by = 96;
    img.Rect(bx, by, 260, 70, col::Dark);
    img.Frame(bx, by, 260, 70, col::Grey, 3);
    img.Rect(bx + 14, by + 17, 30, 36, home(0).shirt), img.Rect(bx + 22, by + 17, 14, 36, home(0).trim);
    img.Rect(bx + 216, by + 17, 30, 36, away(0).shirt), img.Rect(bx + 216, by + 39, 30, 14, away(0).trim);
    // No score of its own: the picture follows every draw.
    DrawTextCentred(img, w / 2, by + 21, "LEVEL", {Rgb{250, 180, 40}, 4, true});
    double figH = h * 0.5, foot = h * 0.94;
    Pose a, b;
    a.armL = 30, a.foreL = 40, a.armR = -12, a.foreR = 8, a.legL = 6, a.legR = -10, a.lean = 6;
    b.armR = -30, b.foreR = -40, b.armL = 12, b.foreL = -8, b.legL = 10, b.legR = -6, b.lean = -6;
    PersonPoints pa = DrawPerson(img, w / 2.0 - 86, foot, figH, home(0), a);
    PersonPoints pb = DrawPerson(img, w / 2.0 + 86, foot, figH, away(2), b);
    Mouth(img, pa, home(0).skin, 1), Mouth(img, pb, away(2).skin, 1);
    // the clasp: two hands round each other, a knuckle line between them
    Pt c{(pa.handL.x + pb.handR.x) / 2, (pa.handL.y + pb.handR.y) / 2};
    img.Ellipse(c.x, c.y, 13, 9, Shade(away(2).skin, 0.8));
    img.Ellipse(c.x - 3, c.y - 1, 8, 7, home(0).skin);
    img.Ellipse(c.x + 4, c.y, 7, 6, away(2).skin);
    img.Line(c.x - 6, c.y + 1, c.x + 6, c.y - 2, Shade(home(0).skin, 0.6), 1.5);
    Banner(img, w / 2, 16, w - 200, "A DRAW", col::White, col::Olive, 7);
  } else if (name == "LOSER") {
    // rain; one player holds his head, one sits in the wet; far off the winners dance
    Sky(img, h / 2, Rgb{60, 65, 75}, Rgb{120, 125, 135});
    Crowd(img, 0, h / 2 - 70, w, 66, Rgb{70, 75, 90}, 1210, 0);
    img.Darken(0, h / 2 - 70, w, 66, 0.6);
    Grass(img, h / 2, h - h / 2, Rgb{70, 100, 60}, 0, rng);
    img.Rect(0, h / 2, w, 2, Rgb{200, 205, 210});
    for (int i = 0; i < 7; ++i)  // puddles
      img.Ellipse(rng.Range(20, w - 20), rng.Range(h * 0.58, h * 0.98), rng.Range(20, 50), rng.Range(4, 8), Rgb{110, 130, 140});
    for (int i = 0; i < 4; ++i) {
      Pose p;
      p.armL = 165 - i * 8, p.armR = -160 + i * 6, p.legL = 15, p.legR = -20 + i * 6, p.kneeL = -30;
      DrawPerson(img, 420 + i * 56, h * 0.62 - (i % 2) * 8, h * 0.2, away(i), p);
    }
    img.Rect(24, h / 2 - 108, 120, 44, col::Dark);
    img.Frame(24, h / 2 - 108, 120, 44, col::Grey, 2);
    DrawTextCentred(img, 84, h / 2 - 93, "FULL TIME", {Rgb{250, 180, 40}, 2, true});
    SittingSlumped(img, w * 0.16, h * 0.9, h * 0.3, home(2));
    Pose p;
    p.armL = 137, p.foreL = 118, p.armR = -137, p.foreR = -118, p.legL = 6, p.legR = -6;
    PersonPoints me = DrawPerson(img, w * 0.56, h * 0.95, h * 0.5, home(1), p);
    Mouth(img, me, home(1).skin, 3);
    Rain(img, 500, rng);
    Banner(img, w / 2, 20, w - 160, "DEFEAT", col::White, col::Maroon, 8);
  } else if (name == "CHAMPION") {
    NightStadium(img, rng, Rgb{40, 30, 90});
    for (int f = 0; f < 6; ++f) {  // fireworks
      double cx = rng.Range(60, w - 60), cy = rng.Range(30, h / 4);
      Rgb c = Hsv(rng.Below(360), 0.7, 1);
      for (int k = 0; k < 16; ++k) img.Line(cx, cy, cx + std::cos(k * 0.39) * 30, cy + std::sin(k * 0.39) * 30, c, 1);
    }
    // the trophy on a draped stand below the banner, the squad cheering either side
    int sx = w / 2 - 90, sy = h - 84;
    const Rgb drape{40, 44, 60};
    img.Rect(sx + 4, sy + 4, 180, 80, Shade(drape, 0.3));
    img.Rect(sx, sy, 180, 80, drape);
    img.Rect(sx, sy, 180, 8, col::Gold);
    for (int x = sx + 20; x < sx + 180; x += 30) img.Rect(x, sy + 8, 3, 72, Shade(drape, 0.75));
    Glow(img, w / 2.0, sy - 120, 170, Rgb{255, 240, 180}, 0.35);
    DrawTrophy(img, w / 2.0, sy, 250, col::Gold);
    for (int i = 0; i < 4; ++i) {
      Pose p;
      p.armL = 160 - i * 6, p.armR = -160 + i * 4, p.legL = 18, p.legR = -22, p.kneeL = -30;
      double x = i < 2 ? 62 + i * 92 : w - 62 - (i - 2) * 92;
      PersonPoints pp = DrawPerson(img, x, h * 0.95 - (i % 2) * 24, h * 0.44, home(i + 1), p);
      Mouth(img, pp, home(i + 1).skin, 1);
    }
    Confetti(img, 400, rng);
    Banner(img, w / 2, 14, w - 60, "CHAMPIONS!", col::Yellow, col::Maroon, 8);
  } else if (name == "GEIER") {
    Sky(img, h, Rgb{150, 40, 20}, Rgb{240, 160, 60});
    img.Disc(w * 0.75, h * 0.35, 50, Rgb{255, 220, 120});
    img.Rect(0, h * 3 / 4, w, h / 4, Rgb{90, 60, 30});
    for (int i = 0; i < 40; ++i) {  // a heap of unpaid bills
      int bx = w / 2 - 140 + rng.Below(280), by = h * 3 / 4 - rng.Below(60);
      img.Rect(bx, by, 40, 26, i % 3 ? col::White : Rgb{240, 200, 200});
      img.Frame(bx, by, 40, 26, col::Silver);
      DrawText(img, bx + 3, by + 3, i % 2 ? "BILL" : "DUE", {col::Red, 1, true});
    }
    // a dead tree with a bare branch, the vulture hunched on it, side on
    const Rgb bark{70, 40, 20};
    img.Polygon({{22, h * 0.77}, {92, h * 0.77}, {70, h * 0.66}, {64, h * 0.42}, {70, h * 0.2}, {52, h * 0.2},
                 {46, h * 0.42}, {40, h * 0.66}}, bark);
    img.Line(34, h * 0.77, 10, h * 0.79, bark, 5), img.Line(80, h * 0.77, 104, h * 0.79, bark, 5);  // roots
    img.Line(58, h * 0.3, 20, h * 0.16, bark, 5), img.Line(64, h * 0.24, 96, h * 0.1, bark, 4);      // bare twigs
    img.Line(52, h * 0.5, 48, h * 0.66, Shade(bark, 0.7), 2);                                          // a crack
    img.Line(60, h * 0.62, 420, h * 0.56, bark, 9);
    img.Line(300, h * 0.57, 360, h * 0.45, Rgb{70, 40, 20}, 5);
    double bx = 230, by = h * 0.45;
    Rgb feather{45, 32, 28}, skin{215, 150, 140}, beak{210, 190, 90};
    img.Polygon({{bx - 70, by + 50}, {bx - 100, by + 95}, {bx - 40, by + 70}}, feather);  // tail
    img.Ellipse(bx, by + 20, 62, 48, feather);                                         // body
    img.Ellipse(bx - 10, by + 10, 58, 34, Shade(feather, 0.7));                          // folded wing
    for (int i = 0; i < 5; ++i) img.Line(bx - 60 + i * 12, by + 30, bx - 70 + i * 12, by + 60, Shade(feather, 0.5), 2);
    img.Ellipse(bx + 40, by - 22, 30, 16, col::White);                                  // ruff
    img.Line(bx + 45, by - 28, bx + 62, by - 62, skin, 10);                             // bare neck
    img.Disc(bx + 66, by - 70, 15, skin);                                               // head
    img.Polygon({{bx + 76, by - 78}, {bx + 104, by - 70}, {bx + 96, by - 56}, {bx + 78, by - 64}}, beak);
    img.Disc(bx + 70, by - 74, 3.5, col::Dark);
    img.Line(bx + 64, by - 80, bx + 76, by - 78, Shade(skin, 0.6), 2);                  // a mean brow
    for (int t = -1; t <= 1; t += 2) img.Line(bx + t * 14, by + 64, bx + t * 16, by + 78, beak, 4);
    Banner(img, w / 2, 20, w - 120, "BANKRUPT!", col::White, col::Dark, 7);
    Banner(img, w / 2, h - 60, w - 160, "THE BOARD HAS SACKED YOU FOR DEBTS", col::White, col::Maroon, 2);
  } else {  // GEFEUERT: the coach's things in a box outside the club office
    Sky(img, h * 2 / 3, Rgb{90, 100, 120}, Rgb{180, 185, 195});
    for (int i = 0; i < 5; ++i)  // heavy clouds
      img.Ellipse(60 + i * 120 + rng.Below(40), 110 + rng.Below(30), 80, 22, Rgb{120, 125, 138});
    img.Rect(0, h * 2 / 3, w, h / 3, Rgb{120, 120, 125});
    for (int x = 0; x < w; x += 48) img.Rect(x, h * 2 / 3 + 40, 30, 4, col::Silver);  // kerb marks
    // the office: brick front, windows, an open door with the chairman pointing the way out
    int ox = w - 250, oy = h / 4 + 10, ow = 230, oh = h * 2 / 3 - oy;
    img.Rect(ox, oy, ow, oh, Rgb{150, 80, 60});
    for (int y = oy + 6; y < oy + oh; y += 8) img.Rect(ox, y, ow, 1, Rgb{120, 60, 45});
    img.Rect(ox - 8, oy - 10, ow + 16, 12, Rgb{90, 90, 95});
    img.Rect(ox + 20, oy + 12, ow - 40, 22, col::Cream);
    DrawTextCentred(img, ox + ow / 2, oy + 16, "CLUB OFFICE", {col::Maroon, 2, true});
    for (int i = 0; i < 2; ++i) {
      img.Rect(ox + 16 + i * 158, oy + 50, 40, 40, Rgb{180, 200, 220});
      img.Frame(ox + 16 + i * 158, oy + 50, 40, 40, col::White, 3);
    }
    int dx = ox + 80, dw = 70, dy = oy + 48;
    img.Rect(dx, dy, dw, oy + oh - dy, Rgb{40, 30, 25});
    img.Rect(dx + dw, dy, 12, oy + oh - dy, Rgb{120, 80, 50});  // the door swung open
    Kit chair;
    chair.shirt = chair.shorts = Rgb{60, 60, 70}, chair.socks = col::Dark, chair.hair = col::Silver, chair.trousers = true;
    Pose cp;
    cp.armR = -95, cp.foreR = -5;
    PersonPoints chairman = DrawPerson(img, dx + dw / 2.0 + 4, oy + oh - 2, (oy + oh - dy) * 0.92, chair, cp);
    Mouth(img, chairman, chair.skin, 3);
    // Whoever the coach was: the things from the desk wait in a box on the
    // pavement, the nameplate from the door is in the bin beside it.
    double foot = h * 0.93, cx = w * 0.3, half = 78, bh = 74, top = foot - bh;
    img.Ellipse(cx + 6, foot + 2, half + 14, 7, Rgb{95, 95, 100});  // its shadow
    img.Line(cx - half * 0.55, top, cx - half * 0.62, top - 46, Rgb{50, 110, 40}, 3);  // a plant
    for (int i = 0; i < 7; ++i)
      img.Ellipse(cx - half * 0.62 + (i - 3) * 8, top - 38 - (i % 2) * 10 + std::abs(i - 3) * 4, 9, 4, Shade(Rgb{60, 150, 50}, 0.85 + (i % 3) * 0.1));
    img.Rect(static_cast<int>(cx - 12), static_cast<int>(top - 44), 34, 42, Rgb{120, 80, 40});  // a framed photo of a pitch
    img.Rect(static_cast<int>(cx - 7), static_cast<int>(top - 39), 24, 32, Rgb{150, 190, 230});
    img.Rect(static_cast<int>(cx - 7), static_cast<int>(top - 22), 24, 15, col::Grass);
    img.Rect(static_cast<int>(cx + 4), static_cast<int>(top - 22), 1, 15, col::White);
    DrawTrophy(img, cx + half * 0.6, top + 6, 44, col::Gold);
    img.Line(cx + half * 0.15, top + 4, cx + half * 0.95, top - 30, Rgb{230, 230, 225}, 7);  // a rolled tactics sheet
    img.Disc(cx + half * 0.95, top - 30, 3.5, Rgb{200, 200, 195});
    img.Rect(static_cast<int>(cx - half), static_cast<int>(top), static_cast<int>(half * 2), static_cast<int>(bh), Rgb{190, 150, 100});
    img.Rect(static_cast<int>(cx + half * 0.6), static_cast<int>(top), static_cast<int>(half * 0.4), static_cast<int>(bh), Rgb{165, 125, 80});
    img.Polygon({{cx - half, top}, {cx - half - 20, top + 16}, {cx - half, top + 6}}, Rgb{170, 130, 85});  // open flaps
    img.Polygon({{cx + half, top}, {cx + half + 22, top + 14}, {cx + half, top + 6}}, Rgb{150, 110, 70});
    img.Rect(static_cast<int>(cx - half), static_cast<int>(top), static_cast<int>(half * 2), 4, Rgb{150, 110, 70});
    img.Rect(static_cast<int>(cx - 16), static_cast<int>(top), 32, static_cast<int>(bh), Rgb{205, 185, 140});  // tape
    DrawTextCentred(img, static_cast<int>(cx - half * 0.55), static_cast<int>(top + bh / 2 - 3), "DESK", {Rgb{110, 80, 50}, 1, true});
    // the bin, and the nameplate sticking out of it
    double bx = cx + half + 70, bw = 46, bt = foot - 62;
    img.Polygon({{bx - bw / 2, bt}, {bx + bw / 2, bt}, {bx + bw / 2 - 5, foot}, {bx - bw / 2 + 5, foot}}, Rgb{70, 80, 75});
    for (int i = 1; i < 4; ++i) img.Line(bx - bw / 2 + i * bw / 4, bt + 4, bx - bw / 2 + i * bw / 4 + (i - 2) * 1.5, foot - 3, Rgb{50, 58, 54}, 2);
    img.Polygon({{bx - 40, bt - 30}, {bx + 22, bt - 44}, {bx + 28, bt - 22}, {bx - 34, bt - 8}}, col::Gold);
    img.Polygon({{bx - 36, bt - 28}, {bx + 20, bt - 40}, {bx + 24, bt - 24}, {bx - 32, bt - 12}}, Rgb{250, 225, 120});
    DrawTextCentred(img, static_cast<int>(bx - 6), static_cast<int>(bt - 31), "COACH", {Rgb{90, 60, 20}, 1, true});
    img.Rect(static_cast<int>(bx - bw / 2 - 3), static_cast<int>(bt - 2), static_cast<int>(bw + 6), 5, Rgb{90, 100, 95});
    Banner(img, w / 2, 20, w - 100, "YOU'RE FIRED!", col::White, col::Red, 7);
  }
  return img;
}

// ---- cup finals: each cup its own trophy, colours and crowd ----

struct FinalLook {
  // fansA and fansB colour the two ends of the ground and also the winners' shirts and shorts. The
  // title colours are used a second time, swapped, for the smaller banner.
  Rgb skyTop, skyBottom, fansA, fansB, titleFg, titleBg;
  // Adds stars to the sky and darkens the stands more strongly.
  bool night;
  int standTop;  // where the stands begin, in eighths of the height
};

// Maps any kind to 0 to 3, repeating every four: 1 gives 0, 4 gives 3, 5 gives 0 again. The second
// + 4 and % 4 are there for kinds below 1, where % yields a negative value; kind 0 gives 3. The
// result indexes the table of looks, so it has to stay in that range.
int CupDesign(int calendarKind) { return ((calendarKind - 1) % 4 + 4) % 4; }

}  // namespace

// The trophy of a cup: 0 a lantern, 1 a globe in meridian rings, 2 a crowned cup, 3 a spire.
void CupTrophy(Image& img, int calendarKind, double cx, double baseY, double h) {
  // baseY is the ground the trophy stands on and everything is built upwards from it in fractions
  // of h. Stars may rise above h: the one over the globe reaches about 1.13 h.
  int design = CupDesign(calendarKind);
  Rgb metal = design % 2 ? col::Silver : col::Gold;
  Rgb dark = Shade(metal, 0.6), light = Shade(metal, 1.45);
  double top = baseY;
  if (design != 2) {  // a stepped plinth (the cup has its own)
    img.Rect(static_cast<int>(cx - h * 0.2), static_cast<int>(baseY - h * 0.1), static_cast<int>(h * 0.4), static_cast<int>(h * 0.1), col::Dark);
    img.Rect(static_cast<int>(cx - h * 0.15), static_cast<int>(baseY - h * 0.16), static_cast<int>(h * 0.3), static_cast<int>(h * 0.06), dark);
    // From here top is the surface the trophy rests on. For h = 100 and baseY = 300 the two steps
    // take 10 and 6 pixels, so it is 284.
    top = baseY - h * 0.16;
  }
  switch (design) {
    case 0: {  // a lamp with a glowing pane, a pointed roof and a ring to carry it by
      double lw = h * 0.34, body = h * 0.44, y0 = top - h * 0.07 - body;
      img.Polygon({{cx - lw * 0.3, top}, {cx + lw * 0.3, top}, {cx + lw * 0.55, top - h * 0.07}, {cx - lw * 0.55, top - h * 0.07}}, metal);
      // The halo goes down before the body, which covers its middle and leaves the light showing
      // only around the lamp.
      Glow(img, cx, y0 + body / 2, h * 0.5, Rgb{255, 210, 120}, 0.5);
      img.Rect(static_cast<int>(cx - lw / 2), static_cast<int>(y0), static_cast<int>(lw), static_cast<int>(body), metal);
      img.Rect(static_cast<int>(cx - lw * 0.38), static_cast<int>(y0 + body * 0.07), static_cast<int>(lw * 0.76), static_cast<int>(body * 0.86), Rgb{255, 215, 110});
      img.Ellipse(cx, y0 + body * 0.55, lw * 0.12, body * 0.2, Rgb{255, 250, 225});
      for (int i = 1; i <= 2; ++i) img.Rect(static_cast<int>(cx - lw / 2 + lw * i / 3 - 1), static_cast<int>(y0), 3, static_cast<int>(body), dark);
      img.Polygon({{cx - lw * 0.68, y0 + 2}, {cx + lw * 0.68, y0 + 2}, {cx, y0 - h * 0.2}}, metal);
      // Repaints the right half of the roof darker, which turns the flat triangle into two faces.
      // The spire below uses the same trick.
      img.Polygon({{cx, y0 + 2}, {cx + lw * 0.68, y0 + 2}, {cx, y0 - h * 0.2}}, dark);
      img.Ring(cx, y0 - h * 0.25, h * 0.05, metal, std::max(2.0, h * 0.02));
      img.Line(cx - lw * 0.45, y0 + body * 0.1, cx - lw * 0.45, y0 + body * 0.9, light, 2);
      break;
    }
    case 1: {  // a globe on a stem in its meridian rings
      // The stem is 0.3 h long and the centre sits one radius above its end, so the ball rests on
      // it.
      double r = h * 0.24, gy = top - h * 0.3 - r;
      img.Polygon({{cx - h * 0.08, top}, {cx + h * 0.08, top}, {cx + h * 0.025, top - h * 0.3}, {cx - h * 0.025, top - h * 0.3}}, metal);
      img.ShadedBall(cx, gy, r, metal);
      img.EllipseRing(cx, gy, r * 0.4, r, dark, std::max(1.5, h * 0.012));
      img.EllipseRing(cx, gy, r, r * 0.32, dark, std::max(1.5, h * 0.012));
      img.EllipseRing(cx, gy, r * 1.22, r * 1.22, light, std::max(2.0, h * 0.02));
      img.Line(cx - r * 0.9, gy + r * 0.9, cx + r * 0.9, gy - r * 0.9, metal, std::max(2.0, h * 0.02));
      std::vector<Pt> star;
      // Ten points a tenth of a turn (0.6283) apart, alternating between outer and inner radius,
      // give a five-pointed star. Taking the cosine away from y puts point 0 straight up.
      for (int i = 0; i < 10; ++i)
        star.push_back({cx + std::sin(i * 0.6283) * (i % 2 ? r * 0.12 : r * 0.3), gy - r * 1.5 - std::cos(i * 0.6283) * (i % 2 ? r * 0.12 : r * 0.3)});
      img.Polygon(star, col::Gold);
      break;
    }
    case 2: {  // the classic cup with a crown on its lid
      // The cup takes only 0.85 of h to leave room for the crown: the rim lies at about 0.81 h and
      // the crown's points at 0.98 h.
      double ch = h * 0.85;
      DrawTrophy(img, cx, top, ch, metal);
      double rim = top - ch * 0.95, cw = ch * 0.55 * 0.42;
      img.Rect(static_cast<int>(cx - cw), static_cast<int>(rim - h * 0.05), static_cast<int>(cw * 2), static_cast<int>(h * 0.05), dark);
      std::vector<Pt> crown = {{cx - cw, rim - h * 0.05}};
      // Nine points across the lid: the even ones are the five peaks at 0.17 h, the odd ones the
      // four dips at 0.1 h. The beads below step by two so that they sit on the peaks alone.
      for (int i = 0; i <= 8; ++i) crown.push_back({cx - cw + cw * 2 * i / 8.0, rim - h * (i % 2 ? 0.1 : 0.17)});
      crown.push_back({cx + cw, rim - h * 0.05});
      img.Polygon(crown, metal);
      for (int i = 0; i <= 8; i += 2) img.Disc(cx - cw + cw * 2 * i / 8.0, rim - h * 0.17, std::max(1.5, h * 0.015), light);
      for (int i = -1; i <= 1; ++i) img.Disc(cx + i * cw * 0.6, rim - h * 0.025, std::max(1.5, h * 0.016), i ? col::Red : Rgb{40, 120, 200});
      break;
    }
    default: {  // a tall spire of faceted metal, banded, a star at the tip
      double bw = h * 0.13, tip = top - h * 0.82;
      img.Polygon({{cx - bw, top}, {cx + bw, top}, {cx, tip}}, metal);
      img.Polygon({{cx, top}, {cx + bw, top}, {cx, tip}}, dark);
      for (int i = 1; i <= 3; ++i) {
        // The spire narrows evenly, so at 22 percent of its height half its width is 78 percent of
        // bw. The same factor in both terms keeps each band on the edge of the metal, with two
        // pixels to spare on each side.
        double y = top - (top - tip) * i * 0.22, half = bw * (1 - i * 0.22);
        img.Rect(static_cast<int>(cx - half - 2), static_cast<int>(y), static_cast<int>(half * 2 + 4), std::max(2, static_cast<int>(h * 0.02)), col::Blue);
      }
      img.Line(cx - bw * 0.45, top - h * 0.05, cx - bw * 0.08, tip + h * 0.1, light, 2);
      std::vector<Pt> star;
      for (int i = 0; i < 10; ++i)
        star.push_back({cx + std::sin(i * 0.6283) * (i % 2 ? h * 0.025 : h * 0.06), tip - std::cos(i * 0.6283) * (i % 2 ? h * 0.025 : h * 0.06)});
      img.Polygon(star, light);
      break;
    }
  }
}

namespace {

// Stands full of both finalists' fans, one end each, under the final's own sky.
void FinalStadium(Image& img, Rng& rng, const FinalLook& look, int seed) {
  // The sky, the stands from top to the pitch line, and the grass share these two heights. At h =
  // 453 a standTop of 2 puts the stands at 113 and one of 3 at 169, with the pitch at 226.
  int w = img.W(), h = img.H(), top = h * look.standTop / 8, pitch = h / 2;
  Sky(img, pitch, look.skyTop, look.skyBottom);
  if (look.night)
    for (int i = 0; i < 80; ++i) img.Set(rng.Below(w), rng.Below(top), Rgb{230, 230, 250});
  // Each end gets its own seed, so the two crowds do not repeat each other. The caller must
  // therefore leave seed + 1 free as well.
  Crowd(img, 0, top, w / 2, pitch - top, look.fansA, seed, 1.0);
  Crowd(img, w / 2, top, w - w / 2, pitch - top, look.fansB, seed + 1, 2.0);
  img.Rect(w / 2 - 2, top, 4, pitch - top, Rgb{70, 70, 80});  // the fence between the ends
  img.Darken(0, top, w, pitch - top, look.night ? 0.75 : 0.95);
  img.Rect(0, top - 8, w, 8, Rgb{80, 80, 90});  // the roof's edge
  img.Rect(0, pitch - 10, w / 2, 10, look.fansA), img.Rect(w / 2, pitch - 10, w - w / 2, 10, look.fansB);
  // After the strips in the fans' colours, whose last two rows it covers.
  img.Rect(0, pitch - 2, w, 2, col::White);
  Grass(img, pitch, h - pitch, col::Grass, 40, rng);
}

// i only varies the pose: the left arm in steps of three, the right arm and left leg in steps of
// two, so six neighbours in a row all differ.
void Celebrate(Image& img, double x, double foot, double height, const Kit& kit, int i) {
  Pose p;
  p.armL = 150 + (i % 3) * 8, p.armR = -155 + (i % 2) * 10, p.legL = 15 + (i % 2) * 10, p.legR = -20, p.kneeL = -30;
  PersonPoints pp = DrawPerson(img, x, foot, height, kit, p);
  Mouth(img, pp, kit.skin, 1);
}

// The colours alternate instead of being drawn at random, so both finalists' colours appear in
// equal number.
void GoldConfetti(Image& img, int count, Rng& rng, Rgb a, Rgb b) {
  for (int i = 0; i < count; ++i) img.Rect(rng.Below(img.W()), rng.Below(img.H() * 2 / 3), 3, 2, i % 2 ? a : b);
}

Image Final(const std::string& title, int kind, int w, int h) {
  Image img(w, h);
  Rng rng(1300 + static_cast<uint32_t>(kind));
  int design = CupDesign(kind);
  static const FinalLook looks[] = {
      // a night final under strings of paper lanterns, orange against black
      {{8, 10, 40}, {50, 40, 90}, {235, 130, 30}, {30, 30, 40}, col::Yellow, Rgb{30, 25, 20}, true, 2},
      // a bright noon final, sky blue against white
      {{60, 130, 225}, {185, 215, 250}, {90, 170, 230}, col::White, col::White, col::Navy, false, 2},
      // a purple dusk, purple against gold
      {{40, 20, 70}, {170, 90, 120}, col::Purple, {240, 200, 40}, col::Gold, Rgb{80, 20, 100}, false, 2},
      // an afternoon below snowy peaks, green against white
      {{110, 150, 205}, {220, 230, 240}, col::Green, col::White, col::White, Rgb{20, 90, 40}, false, 3},
  };
  const FinalLook& look = looks[design];
  // the fans wear the cup's colours; the winners, who may be any club, a kit of none
  auto winners = [](int person) { return NeutralKit(0, person); };
  FinalStadium(img, rng, look, 1310 + design * 7);
  if (design == 3)  // snowy peaks rise behind the roof
    for (int i = 0; i < 6; ++i) {
      double px = -20 + i * 130 + (i % 2) * 40, ph = 80 + (i * 41) % 60, base = h * 3 / 8.0 - 8;
      double snow = ph * 0.3;
      img.Polygon({{px - 110, base}, {px, base - ph}, {px + 110, base}}, i % 2 ? Rgb{100, 110, 135} : Rgb{120, 130, 150});
      img.Polygon({{px - snow * 1.1, base - ph + snow}, {px, base - ph}, {px + snow * 1.1, base - ph + snow},
                   {px + snow * 0.4, base - ph + snow * 0.7}, {px - snow * 0.3, base - ph + snow * 1.1}}, col::White);
    }
  int titleY = 16;
  std::string words = ReadableTitle(title, kind, false);
  switch (design) {
    case 0: {
      for (int s = 0; s < 2; ++s)  // two strings of lanterns swinging across the sky
        for (int i = 0; i <= 12; ++i) {
          double x = i * w / 12.0, y = 118 + s * 22 + std::sin(i * 3.14159 / 12) * 26;
          if (i > 0) {
            double px = (i - 1) * w / 12.0, py = 118 + s * 22 + std::sin((i - 1) * 3.14159 / 12) * 26;
            img.Line(px, py, x, y, Rgb{60, 50, 40}, 1);
          }
          Rgb c = (i + s) % 3 == 0 ? col::Red : (i + s) % 3 == 1 ? col::Orange : col::Yellow;
          Glow(img, x, y + 8, 18, c, 0.5);
          img.Ellipse(x, y + 8, 7, 9, c);
          img.Rect(static_cast<int>(x - 3), static_cast<int>(y - 2), 6, 3, col::Dark);
        }
      CupTrophy(img, kind, w / 2.0, h * 0.95, h * 0.58);
      for (int i = 0; i < 4; ++i) Celebrate(img, i < 2 ? 70 + i * 95 : w - 70 - (i - 2) * 95, h * 0.95 - (i % 2) * 20, h * 0.4, winners(i), i);
      GoldConfetti(img, 250, rng, col::Orange, col::Yellow);
      break;
    }
    case 1: {
      Glow(img, w - 30.0, 8, 150, Rgb{255, 250, 220}, 0.6);  // the noon sun, high in the corner
      img.Disc(w - 30.0, 8, 42, Rgb{255, 245, 200});
      // the captain holds the globe up; his side round him
      for (int i = 0; i < 4; ++i) Celebrate(img, i < 2 ? 70 + i * 100 : w - 70 - (i - 2) * 100, h * 0.93 - (i % 2) * 16, h * 0.42, winners(i), i);
      Pose p;
      p.armL = 168, p.foreL = 10, p.armR = -168, p.foreR = -10, p.legL = 10, p.legR = -10;
      PersonPoints cap = DrawPerson(img, w / 2.0, h * 0.99, h * 0.4, winners(4), p);
      Mouth(img, cap, winners(4).skin, 1);
      double handY = std::min(cap.handL.y, cap.handR.y);
      Glow(img, w / 2.0, handY - h * 0.16, h * 0.22, Rgb{255, 255, 235}, 0.7);
      CupTrophy(img, kind, w / 2.0, handY + h * 0.05, h * 0.28);
      for (const Pt& hand : {cap.handL, cap.handR}) img.Disc(hand.x, hand.y, 6, winners(4).skin);
      GoldConfetti(img, 250, rng, look.fansA, col::White);
      break;
    }
    case 2: {
      for (int i = 0; i < 14; ++i) {  // pennants hung from the roof, purple and gold in turn
        double x = 12 + i * (w - 24) / 13.0;
        img.Polygon({{x - 12, h / 4.0}, {x + 12, h / 4.0}, {x, h / 4.0 + 34}}, i % 2 ? look.fansB : look.fansA);
      }
      // the cup on a cushion on a stepped podium, a carpet leading to it
      int py = static_cast<int>(h * 0.84);
      img.Polygon({{w / 2.0 - 60, py + 0.0}, {w / 2.0 + 60, py + 0.0}, {w / 2.0 + 120, h * 1.0}, {w / 2.0 - 120, h * 1.0}}, Rgb{170, 30, 40});
      img.Rect(w / 2 - 110, py, 220, 20, Rgb{90, 90, 100});
      img.Rect(w / 2 - 80, py - 18, 160, 18, Rgb{120, 120, 130});
      img.Ellipse(w / 2.0, py - 20, 70, 9, Rgb{140, 20, 40});
      CupTrophy(img, kind, w / 2.0, py - 14, h * 0.44);
      for (int i = 0; i < 4; ++i) {
        Kit k = winners(i);
        k.pattern = 1;
        Celebrate(img, i < 2 ? 60 + i * 90 : w - 60 - (i - 2) * 90, h * 0.96 - (i % 2) * 18, h * 0.4, k, i);
      }
      GoldConfetti(img, 350, rng, look.fansA, look.fansB);
      break;
    }
    default: {
      Glow(img, w * 0.28, h * 0.62, h * 0.3, Rgb{255, 255, 240}, 0.5);
      CupTrophy(img, kind, w * 0.28, h * 0.95, h * 0.56);
      for (int i = 0; i < 3; ++i) {
        Kit k = winners(i);
        k.pattern = 2;
        Celebrate(img, w * 0.55 + i * 100, h * 0.95 - (i % 2) * 26, h * 0.42, k, i);
      }
      GoldConfetti(img, 200, rng, look.fansA, col::White);
      break;
    }
  }
  Banner(img, w / 2, titleY, w - 60, words, look.titleFg, look.titleBg, 6);
  Banner(img, w / 2, titleY + 76, w - 260, "CUP WINNERS!", look.titleBg, look.titleFg, 3);
  return img;
}

// The backdrop of the options screen (its panel and title button cover the
// middle and the top) and of the question dialog (its top-left 290 x 192):
// the logo stands in the free band at the bottom, the rest is a clean night
// stadium that reads in any part.
Image TitleArt(int w, int h) {
  Image img(w, h);
  Rng rng(1400);
  NightStadium(img, rng, Rgb{30, 50, 130});
  int band = h - 88;
  img.VGradient(0, band - 6, w, 6, Shade(col::Grass, 0.9), Rgb{20, 40, 20});
  img.VGradient(0, band, w, h - band, Rgb{18, 26, 70}, Rgb{8, 12, 36});
  img.Rect(0, band, w, 2, col::Gold);
  Banner(img, w / 2 + 20, band + 10, w - 150, "ZALVANO", col::Yellow, col::Navy, 5);
  Banner(img, w / 2 + 20, band + 69, w - 150, "FOOTBALL CLUB MANAGER", col::White, col::Maroon, 1);
  DrawFootball(img, 62, band + 44, 30);
  return img;
}

// The left half is lightened by 6 percent and the right half darkened by as much, so tiles laid
// side by side form mown stripes. The noise of up to 7 percent either way breaks up the flat
// colour.
Image GrassTile(int w, int h) {
  Image img(w, h);
  Rng rng(1500);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) img.Set(x, y, Shade(Rgb{50, 130, 50}, (x < w / 2 ? 1.06 : 0.94) + rng.Range(-0.07, 0.07)));
  for (int i = 0; i < 40; ++i) {
    int x = rng.Below(w), y = rng.Below(h);
    img.Line(x, y, x + rng.Range(-1, 1), y - 3, Rgb{90, 170, 70}, 1);
  }
  return img;
}

// Oak panelling: each tile one raised panel in its frame, so that a wall of
// them reads as a panelled room rather than bare planks.
Image WoodTile(int w, int h) {
  Image img(w, h);
  Rng rng(1600);
  const Rgb oak{165, 112, 68};
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      double grain = std::sin(x * 0.9 + std::sin(y * 0.04) * 2.5) * 0.03;  // grain running upwards
      img.Set(x, y, Shade(oak, 1 + grain + rng.Range(-0.02, 0.02)));
    }
  const int m = std::max(3, w / 9);  // the frame round the panel
  img.Bevel(m, m, w - 2 * m, h - 2 * m, Shade(oak, 0.7), Shade(oak, 1.25), 2);      // a sunk moulding
  img.Bevel(m + 2, m + 2, w - 2 * m - 4, h - 2 * m - 4, Shade(oak, 1.2), Shade(oak, 0.75), 2);  // the raised field
  for (int y = m + 4; y < h - m - 4; ++y)
    for (int x = m + 4; x < w - m - 4; ++x) {
      double grain = std::sin(x * 0.7 + std::sin(y * 0.05 + x * 0.1) * 2.0) * 0.025;
      img.Set(x, y, Shade(Rgb{172, 118, 72}, 1 + grain + rng.Range(-0.015, 0.015)));
    }
  img.Rect(0, 0, w, 1, Shade(oak, 0.8)), img.Rect(0, 0, 1, h, Shade(oak, 0.8));  // the joints between tiles
  return img;
}

Image Icon(int w, int h) {
  Image img(w, h, kKey);
  DrawFootball(img, w / 2.0, h / 2.0, w / 2.0 - 1);
  return img;
}

}  // namespace

// Asks the three painters in turn and takes the first picture offered; a painter declines by
// returning nullopt. The frame painter goes first and claims pictures by size as well as by name,
// so the order decides who paints an entry that two of them could handle.
Image PaintPicture(const Entry& e, const World& world) {
  if (auto img = PaintFramePicture(e, world)) return *img;
  if (auto img = PaintMatchPicture(e, world)) return *img;
  if (auto img = PaintClubPicture(e, world)) return *img;
  throw std::runtime_error("no painter for picture " + e.name);
}

std::optional<Image> PaintFramePicture(const Entry& e, const World&) {
  const std::string& n = e.name;
  int w = e.width, h = e.height;
  if (n == "DISK") return Disk(w, h);
  if (n == "INFO") return Info(w, h);
  if (n == "EXIT") return Exit(w, h);
  for (const char* o : {"SIEG", "GLEICH", "LOSER", "CHAMPION", "GEIER", "GEFEUERT"})
    if (n == o) return Outcome(n, w, h);
  if (n == "KAVO") return TitleArt(w, h);
  if (n == "mililacs") return GrassTile(w, h);
  if (n == "MOHAVEM") return WoodTile(w, h);
  if (n == "BOONG") return Icon(w, h);
  // Any picture of exactly this size that was not matched by name above counts as a cup final.
  // Without a title its name goes on the banner, and a calendar kind of 0 is treated as 1, which
  // gives the lantern design and the word "CUP".
  if (w == 632 && h == 453) return Final(e.title.empty() ? n : e.title, e.calendarKind ? e.calendarKind : 1, w, h);
  return std::nullopt;
}

// Paints all frames of a cheering film at once and returns them in playing order. The number after
// "CHEER" selects the group; a name without one throws, as no other films are known here.
std::vector<Image> PaintFilm(const Entry& e, const World&) {
  auto group = Numbered(e.name, "CHEER");
  if (!group) throw std::runtime_error("no painter for film " + e.name);
  constexpr int kFrames = 30;
  std::vector<Image> frames;
  // Each frame gets its phase from its index and the total, so changing kFrames changes how finely
  // the dance is divided as well as how many pictures are returned.
  for (int f = 0; f < kFrames; ++f) frames.push_back(CheerScene(e.width, e.height, *group, DancePhase(f, kFrames)));
  return frames;
}

}  // namespace art
