// The club screens' pictures: crests, coaches, the office, staff, the stadium's
// shops and pages, the magazine, shirts and adverts, players and training.
#include <cmath>

#include "assets/paint_internal.h"

namespace art {

namespace {

// The shield on a badge that fills the whole picture: a dark edge and a gold
// frame read as a frame on any panel (navy, black, green, grey), so no
// background of the picture shows as a box.
Image Crest(int n, int w, int h, const World& world) {
  // The layers go from the outside in, each painted over the last: a dark edge one pixel wide, the
  // bevel, a gold ring, then the dark field behind the shield. Changing the order would bury the
  // inner ones.
  Image img(w, h, col::Dark);
  // The frame grows with the smaller side but keeps at least 2 pixels. At 112 x 112 it is 4: the
  // bevel takes pixels 1 to 4, gold 5 to 9, and the field starts at 10. Sides below 84 get the
  // minimum of 2.
  int frame = std::max(2, std::min(w, h) / 28);
  img.Bevel(1, 1, w - 2, h - 2, Rgb{250, 220, 120}, Rgb{150, 110, 30}, frame);
  img.Rect(1 + frame, 1 + frame, w - 2 - 2 * frame, h - 2 - 2 * frame, col::Gold);
  img.VGradient(2 + 2 * frame, 2 + 2 * frame, w - 4 - 4 * frame, h - 4 - 4 * frame, Rgb{46, 52, 70}, Rgb{22, 24, 34});
  // A crest number past the end of the team list gets an empty name instead of an index outside
  // the vector.
  std::string name = n < static_cast<int>(world.teams.size()) ? world.teams[static_cast<size_t>(n)] : "";
  // The shield is a square taken from the smaller side, so it keeps its shape in an oblong
  // picture. At 112 x 112 the inset is 12 and the size 88. It is centred across, but hangs from
  // the top inset rather than being centred in the height.
  int inset = 3 * frame, size = std::min(w, h) - 2 * inset;
  DrawCrest(img, (w - size) / 2, inset, size, n, name);
  return img;
}

// Maps a figure number to a fixed look. Coach and BlinkStrip both take the face from here, which
// is what keeps the eyes of a strip in keeping with the portrait beneath it. Numbers outside 1 to
// 5 share the last look. The commas chain the assignments into one statement, so the break after
// them ends the whole case.
Face CoachFace(int figure, int mood) {
  Face f;
  f.mood = mood;
  switch (figure) {
    case 1: f.hair = Rgb{90, 55, 30}, f.suit = col::Navy, f.tie = col::Red; break;
    case 2: f.hairStyle = 1, f.hair = Rgb{150, 140, 130}, f.suit = Rgb{90, 90, 95}, f.glasses = true, f.moustache = true, f.tie = col::Blue; break;
    case 3: f.female = true, f.hairStyle = 2, f.hair = Rgb{230, 190, 90}, f.suit = col::Maroon, f.shirt = col::Cream; break;
    case 4: f.hairStyle = 3, f.hair = col::Dark, f.skin = Rgb{140, 95, 65}, f.suit = Rgb{30, 110, 50}, f.tie = Rgb{30, 110, 50}, f.shirt = col::White; break;
    case 5: f.hairStyle = 5, f.hair = Rgb{110, 70, 40}, f.beard = true, f.suit = col::Blue, f.tie = col::Red, f.shirt = col::Blue; break;
    default: f.female = true, f.hairStyle = 4, f.hair = Rgb{160, 160, 165}, f.glasses = true, f.suit = col::Teal, f.shirt = col::White; break;
  }
  return f;
}

// The coach pictures all share one head position, so the blink strip fits.
constexpr double kCoachCx = 65, kCoachHeadY = 62, kCoachHeadR = 26;
constexpr int kBlinkX = 45, kBlinkY = 54, kBlinkW = 40, kBlinkH = 14;

// Paints the portrait for a mood: 1 has a blue wall and a trophy, 2 a grey-blue wall, anything
// else a reddish one. The head stands at fixed pixels whatever w and h are, because the blink
// strip is laid over it by position; only the wall, trophy and frame follow the size.
Image Coach(int figure, int mood, int w, int h) {
  Image img(w, h);
  Rgb wall = mood == 1 ? Rgb{80, 130, 200} : mood == 2 ? Rgb{90, 110, 140} : Rgb{110, 80, 80};
  img.VGradient(0, 0, w, h, Shade(wall, 1.2), Shade(wall, 0.6));
  for (int x = 0; x < w; x += 26) img.Rect(x, 0, 1, h, Shade(wall, 0.8));
  Face f = CoachFace(figure, mood);
  DrawBust(img, kCoachCx, kCoachHeadY, kCoachHeadR, f);
  if (mood == 3) {  // sweat drop
    // The drop is a disc with a triangle on top. Its disc begins near x 86.7, to the right of the
    // blink window that ends at 85, so the eye animation and the drop do not meet.
    img.Disc(kCoachCx + kCoachHeadR * 0.95, kCoachHeadY - kCoachHeadR * 0.3, 3, Rgb{150, 200, 250});
    img.Polygon({{kCoachCx + kCoachHeadR * 0.95 - 3, kCoachHeadY - kCoachHeadR * 0.3},
                 {kCoachCx + kCoachHeadR * 0.95 + 3, kCoachHeadY - kCoachHeadR * 0.3},
                 {kCoachCx + kCoachHeadR * 0.95, kCoachHeadY - kCoachHeadR * 0.3 - 7}}, Rgb{150, 200, 250});
  }
  if (mood == 1) DrawTrophy(img, w - 20, h - 6, 34, col::Gold);
  // The frame comes last so that it cuts cleanly across the shoulders, the wall lines and the
  // trophy where they reach the border.
  img.Frame(0, 0, w, h, col::Dark, 2);
  return img;
}

// Eye frames over the coach's face: open, half, closed, half (or a look
// left and right for the worried variant).
Image BlinkStrip(int figure, bool worried, int w, int h) {
  // The strip starts out filled with the key colour, and so does each frame, so whatever DrawEyes
  // leaves untouched lets the portrait show through.
  Image img(w, h, kKey);
  // Whole frames only: a strip 160 wide holds four, and a remainder narrower than 40 keeps the key
  // colour.
  int frames = w / kBlinkW;
  Face f = CoachFace(figure, worried ? 3 : 1);
  for (int i = 0; i < frames; ++i) {
    Image frame(kBlinkW, kBlinkH, kKey);
    // The same head as in Coach, moved into the frame's own coordinates by subtracting the
    // window's corner: the centre becomes (20, 8). The radius stays as it is, since eye spacing
    // and size are derived from it.
    BustGeometry g{kCoachCx - kBlinkX, kCoachHeadY - kBlinkY, kCoachHeadR};
    static const double open[] = {1, 0.5, 0, 0.5};
    // In the worried strip frames 1 and 3 become sideways looks, while 0 and 2 still take the
    // table: wide open and shut. Frames from 4 on repeat the ordinary cycle through i % 4.
    if (worried && (i == 1 || i == 3)) {
      // The shift of 2 pixels moves just the dark pupils drawn below. DrawEyes gets the unshifted
      // centre, otherwise the whole eye would slide across the face instead of glancing aside.
      g.cx += i == 1 ? -2 : 2;
      DrawEyes(frame, {kCoachCx - kBlinkX, g.headY, g.headR}, f, 1);
      for (int s = -1; s <= 1; s += 2)
        frame.Disc(g.cx + s * g.eyeDx(), g.eyeY(), g.eyeR() * 0.75, col::Dark);
    } else {
      DrawEyes(frame, g, f, open[i % 4]);
    }
    img.Blit(frame, i * kBlinkW, 0);
  }
  return img;
}

// ---- team photos: rows of players, each with a face, arms kept below the chin ----

struct Sitter {
  // Skin and hair colours travel in the kit; the fields below hold the shape. The hair numbers
  // here are PhotoHead's own and differ from Face::hairStyle, where 1 is bald and 3 curly.
  Kit kit;
  int hair = 0;  // 0 short, 1 curly, 2 shaved, 3 long with a headband
  bool beard = false, keeper = false;
};

// Draws a head centred at (cx, hy), r being half its height, with every measure a fraction of r so
// that it scales with the photo. Painting runs from back to front: neck, long hair, ears, face,
// hair, beard, then the features. TeamPhoto calls it after PhotoBody so that the neck lies over
// the collar.
void PhotoHead(Image& img, double cx, double hy, double r, const Sitter& p) {
  const Kit& k = p.kit;
  // The neck reaches down to hy + 1.4 r, just past the shoulder line that TeamPhoto sets at hy +
  // 1.25 r, so no gap opens between head and shirt. The added pixel makes up for the fractions
  // lost in the casts.
  img.Rect(static_cast<int>(cx - r * 0.32), static_cast<int>(hy + r * 0.5), static_cast<int>(r * 0.64) + 1,
           static_cast<int>(r * 0.9), Shade(k.skin, 0.85));
  if (p.hair == 3) img.Ellipse(cx, hy + r * 0.15, r * 0.98, r * 1.05, k.hair);  // long hair behind
  // The ears are centred on the edge of the face ellipse, 0.84 r from the middle. The face drawn
  // next covers their inner halves.
  for (int s = -1; s <= 1; s += 2) img.Disc(cx + s * r * 0.84, hy + r * 0.08, r * 0.18, Shade(k.skin, 0.9));
  img.Ellipse(cx, hy, r * 0.84, r, k.skin);
  switch (p.hair) {
    case 1:
      // Seven overlapping discs span 0.78 r to either side of the centre; every second one sits
      // 0.1 r higher, which gives the curls an uneven outline.
      for (int i = 0; i < 7; ++i) img.Disc(cx + (i - 3) * r * 0.26, hy - r * 0.72 - (i % 2) * r * 0.1, r * 0.3, k.hair);
      break;
    // Hair mixed with the skin colour reads as stubble rather than as a cap of hair.
    case 2: img.Ellipse(cx, hy - r * 0.62, r * 0.8, r * 0.4, Mix(k.skin, k.hair, 0.55)); break;
    case 3:
      img.Ellipse(cx, hy - r * 0.55, r * 0.9, r * 0.5, k.hair);
      // The band goes on after the hair so that it lies across it, and is at least 2 pixels high
      // so that it survives in small photos.
      img.Rect(static_cast<int>(cx - r * 0.86), static_cast<int>(hy - r * 0.5), static_cast<int>(r * 1.72) + 1,
               std::max(2, static_cast<int>(r * 0.18)), col::White);
      break;
    default:
      img.Ellipse(cx, hy - r * 0.55, r * 0.88, r * 0.5, k.hair);
      // Short strips of hair in front of the ears join the cap of hair to the sides of the face.
      for (int s = -1; s <= 1; s += 2)
        img.Rect(static_cast<int>(cx + s * r * 0.72 - r * 0.1), static_cast<int>(hy - r * 0.6), std::max(2, static_cast<int>(r * 0.2)),
                 static_cast<int>(r * 0.6), k.hair);
      break;
  }
  // A hair-coloured ellipse covers the lower face, then a smaller skin-coloured one higher up
  // clears its middle, leaving a fringe along cheeks and chin. This must come before the nose and
  // mouth, which the two ellipses would otherwise paint over.
  if (p.beard) img.Ellipse(cx, hy + r * 0.55, r * 0.7, r * 0.45, k.hair), img.Ellipse(cx, hy + r * 0.3, r * 0.55, r * 0.25, k.skin);
  // The mouth takes a dark shade of the player's own skin, so it suits light and dark faces alike.
  Rgb ink = Shade(k.skin, 0.35);
  for (int s = -1; s <= 1; s += 2) {
    // The lower limit of one pixel keeps the eyes, and the brows below, from vanishing when r is
    // small.
    img.Disc(cx + s * r * 0.33, hy + r * 0.02, std::max(1.0, r * 0.11), col::Dark);
    img.Line(cx + s * r * 0.18, hy - r * 0.25, cx + s * r * 0.48, hy - r * 0.28, Shade(k.hair, 0.8), std::max(1.0, r * 0.08));
  }
  img.Line(cx, hy + r * 0.1, cx + r * 0.06, hy + r * 0.34, Shade(k.skin, 0.75), 1);
  // The mouth is five single pixels. The three in the middle sit 0.07 r lower than the two ends,
  // about one pixel at r = 14.5, and since y grows downwards this makes a slight smile.
  for (int i = -2; i <= 2; ++i) img.Set(static_cast<int>(cx + i * r * 0.13), static_cast<int>(hy + r * 0.58 + (std::abs(i) < 2 ? r * 0.07 : 0)), ink);
}

// Shoulders at sy. Standing players fold their arms below the chest; crouching
// ones rest their hands on their knees. Legs are left off when a bench hides them.
void PhotoBody(Image& img, double cx, double sy, double r, const Sitter& p, bool crouch, bool legs) {
  const Kit& k = p.kit;
  // Half the width at the shoulders and at the waist. Like the head, the body is measured in
  // multiples of r, with heights counted down from sy.
  double sw = r * 1.4, ww = r * 1.1;
  // The sleeves use a darker shirt colour so that the arms stand out from the chest. A keeper's
  // yellow gloves replace the skin colour for the hands; in the standing pose they colour the
  // whole folded forearms.
  Rgb edge = Shade(k.shirt, 0.8), hands = p.keeper ? col::Yellow : k.skin;
  if (!crouch) {
    // The legs come first and begin at 4.3 r, above the hem of the shorts at 4.5 r, so the shorts
    // painted afterwards hide the upper ends. A crouching player's legs are drawn whatever this
    // flag says.
    if (legs)
      for (int s = -1; s <= 1; s += 2) {
        double lx = cx + s * r * 0.52;
        img.Line(lx, sy + r * 4.3, lx, sy + r * 5.4, k.skin, r * 0.6);
        img.Line(lx, sy + r * 5.4, lx, sy + r * 7.2, k.socks, r * 0.58);
        img.Rect(static_cast<int>(lx - r * 0.3), static_cast<int>(sy + r * 5.4), static_cast<int>(r * 0.6) + 1, std::max(1, static_cast<int>(r * 0.2)), k.trim);
        img.Ellipse(lx + s * r * 0.12, sy + r * 7.35, r * 0.42, r * 0.22, col::Dark);
      }
    // The two points near the centre and the one between them cut a notch up to 4.0 r, which
    // splits the lower part into two trouser legs. The shirt then overlaps the waistband by 0.1 r.
    img.Polygon({{cx - ww * 1.05, sy + r * 3.0}, {cx + ww * 1.05, sy + r * 3.0}, {cx + ww * 1.1, sy + r * 4.5}, {cx + r * 0.08, sy + r * 4.5},
                 {cx, sy + r * 4.0}, {cx - r * 0.08, sy + r * 4.5}, {cx - ww * 1.1, sy + r * 4.5}}, k.shorts);
    img.Polygon({{cx - sw, sy + r * 0.2}, {cx + sw, sy + r * 0.2}, {cx + ww, sy + r * 3.1}, {cx - ww, sy + r * 3.1}}, k.shirt);
    for (int s = -1; s <= 1; s += 2) {
      // A disc rounds off the corner of the shirt, and the upper arm hangs from it on the outside.
      // The factor s mirrors the same points for the other side.
      img.Disc(cx + s * (sw - r * 0.3), sy + r * 0.5, r * 0.45, k.shirt);
      img.Polygon({{cx + s * (sw - r * 0.05), sy + r * 0.4}, {cx + s * (sw + r * 0.35), sy + r * 0.6}, {cx + s * (sw + r * 0.25), sy + r * 2.1},
                   {cx + s * (sw - r * 0.4), sy + r * 2.1}}, edge);  // upper arms at the sides
    }
    // the forearms crossed below the chest, well under the chin
    img.Line(cx - sw, sy + r * 2.0, cx + sw * 0.7, sy + r * 1.6, Shade(hands, 0.9), r * 0.5);
    // This forearm is drawn second and in the full colour, so it lies over the first, which is a
    // tenth darker. The difference in shade keeps the crossing visible.
    img.Line(cx + sw, sy + r * 2.0, cx - sw * 0.7, sy + r * 1.6, hands, r * 0.5);
  } else {
    // For the crouching pose the shins and shoes go first, then shorts and shirt, and at last the
    // knees and arms, because these come towards the viewer and must cover the clothes.
    for (int s = -1; s <= 1; s += 2) {
      double kx = cx + s * r * 0.95;
      img.Line(kx, sy + r * 2.9, kx + s * r * 0.1, sy + r * 4.5, k.socks, r * 0.58);
      img.Rect(static_cast<int>(kx - r * 0.3), static_cast<int>(sy + r * 3.3), static_cast<int>(r * 0.6) + 1, std::max(1, static_cast<int>(r * 0.2)), k.trim);
      img.Ellipse(kx + s * r * 0.25, sy + r * 4.6, r * 0.45, r * 0.22, col::Dark);
    }
    img.Polygon({{cx - r * 1.35, sy + r * 2.2}, {cx + r * 1.35, sy + r * 2.2}, {cx + r * 1.2, sy + r * 3.1}, {cx - r * 1.2, sy + r * 3.1}}, k.shorts);
    img.Polygon({{cx - sw, sy + r * 0.2}, {cx + sw, sy + r * 0.2}, {cx + ww * 0.95, sy + r * 2.4}, {cx - ww * 0.95, sy + r * 2.4}}, k.shirt);
    for (int s = -1; s <= 1; s += 2) {
      double kx = cx + s * r * 0.95;
      img.Disc(kx, sy + r * 2.85, r * 0.4, k.skin);  // knees
      img.Disc(cx + s * (sw - r * 0.3), sy + r * 0.5, r * 0.45, k.shirt);
      // The arm bends at this point outside the shoulder: the sleeve runs from the shoulder to it,
      // the bare forearm from it to the knee. The hand, at 2.65 r, rests on the upper part of the
      // knee disc centred at 2.85 r.
      Pt elbow{cx + s * (sw + r * 0.2), sy + r * 1.6};
      img.Line(cx + s * (sw - r * 0.2), sy + r * 0.5, elbow.x, elbow.y, edge, r * 0.55);
      img.Line(elbow.x, elbow.y, kx + s * r * 0.2, sy + r * 2.6, k.skin, r * 0.45);
      img.Disc(kx + s * r * 0.15, sy + r * 2.65, r * 0.3, hands);
    }
  }
  // A skin-coloured triangle inside a larger one in the trim colour leaves a V-shaped collar. It
  // is the last step for both poses, so no arm or shirt covers it.
  img.Polygon({{cx - r * 0.45, sy + r * 0.12}, {cx + r * 0.45, sy + r * 0.12}, {cx, sy + r * 0.7}}, k.trim);  // collar
  img.Polygon({{cx - r * 0.3, sy + r * 0.12}, {cx + r * 0.3, sy + r * 0.12}, {cx, sy + r * 0.5}}, Shade(k.skin, 0.85));
}

// Builds the photo from the back: sky, stand, boards and grass, then the rows of players, then
// trophy or ball, rain and banner. Level 1 is sunny, 2 pale, 3 grey and wet with fewer players.
// The national photo has its own rows and sizes and is requested with level 2.
Image TeamPhoto(int level, int w, int h, bool national) {
  Image img(w, h);
  // The seed depends on the level alone, so a level's grass and rain come from the same sequence
  // at each painting.
  Rng rng(500 + level);
  Rgb sky = level == 1 ? Rgb{110, 170, 240} : level == 2 ? Rgb{150, 170, 200} : Rgb{110, 115, 125};
  int pitch = national ? h * 2 / 5 : h / 2;
  Sky(img, pitch, Shade(sky, 0.9), Shade(sky, 1.2));
  int standTop = national ? 34 : h / 5;
  Crowd(img, 0, standTop, w, pitch - standTop - 6, national ? col::Red : Rgb{105, 105, 115}, 510, 0);
  // The crowd is toned down before the players go in front of it, so that the faces in the photo
  // stand out from those in the stand.
  img.Darken(0, standTop, w, pitch - standTop, 0.75);
  img.Rect(0, pitch - 8, w, 8, Rgb{30, 60, 150});
  Grass(img, pitch, h - pitch, level == 3 ? Rgb{90, 120, 60} : col::Grass, 24, rng);
  // The squad photos show whichever club the player took: a kit of no club.
  Kit k = national ? Kit{col::White, col::Dark, col::White, col::Skin, col::Brown, col::Red, 0, false} : NeutralKit(0, 0);
  k.pattern = 0;
  // back rows stand (the top one on a bench), the front row crouches; each row sits in the gaps of the one behind
  std::vector<int> rows = national ? std::vector<int>{4, 3, 4} : level == 3 ? std::vector<int>{5, 4} : std::vector<int>{6, 5};
  const double scale = national ? 1.0 : w / 320.0;  // drawn for 320 wide, painted at the size shown
  // r is the head size that PhotoHead and PhotoBody build on, and hy the head height of the back
  // row. A club photo 320 wide uses 11.5 and 30; at 640 both double. The national photo keeps its
  // values at any size.
  double r = (national ? 14.5 : 11.5) * scale;
  double hy = (national ? 62 : 30) * scale;
  int n = 0;
  // Rows are painted from back to front so that nearer players cover those behind. n runs on
  // across the rows and picks the looks, so a player's appearance depends on his place in the
  // whole group.
  for (size_t row = 0; row < rows.size(); ++row) {
    bool front = row + 1 == rows.size();
    int count = rows[row];
    // The spacing is the same for all rows, and each row is centred by itself. At width 320 with
    // rows of 6 and 5 it is 53.3: the back row starts at 26.7 and the front row at 53.3, halfway
    // between the first two heads behind it.
    double gap = static_cast<double>(w) / (national ? 4 : rows[0]);
    double first = w / 2.0 - gap * (count - 1) / 2;
    for (int i = 0; i < count; ++i, ++n) {
      Sitter p;
      p.kit = k;
      // The remainders run 0, 2, 0, 2, 1, 3, 1 and repeat after seven players, giving shares of 0
      // to 0.75 of the darker tone.
      p.kit.skin = Mix(col::Skin, Rgb{105, 70, 45}, ((n * 37) % 7 % 4) / 4.0);
      static const Rgb hairs[] = {{70, 45, 25}, col::Dark, {170, 120, 60}, {40, 30, 25}, {210, 180, 110}};
      // Stepping by 3 through five colours visits them all before any repeats: 0, 3, 1, 4, 2.
      p.kit.hair = hairs[(n * 3) % 5];
      // Out of each seven players four have short hair; numbers 4, 5 and 6 get the headband, the
      // shaved head and the curls. The cycles for skin, hair colour, style and beard differ in
      // length, so the combinations do not fall into an obvious pattern.
      p.hair = (n * 5 + 1) % 7 == 0 ? 3 : (n * 5 + 1) % 7 == 3 ? 1 : (n * 5 + 1) % 7 == 5 ? 2 : 0;
      p.beard = n % 6 == 4;
      // The keeper stands in the middle of the back row, at index 3 of six. His colours are
      // changed in this player's copy of the kit, so the others keep theirs.
      p.keeper = row == 0 && i == count / 2;
      if (p.keeper) p.kit.shirt = col::Green, p.kit.trim = col::Dark;
      double cx = first + gap * i;
      // The front row crouches and the back row's legs are left off. Full standing legs therefore
      // appear just in a middle row, which the national photo alone has.
      PhotoBody(img, cx, hy + r * 1.25, r, p, front, row > 0);
      PhotoHead(img, cx, hy, r, p);
    }
    // The step down to the front row is a little larger than between standing rows. In the
    // national photo the heads lie at 62, 120 and 182.35. The front row adds nothing, so after the
    // loop hy is still its head height, which the football below relies on.
    hy += r * (front ? 0 : row + 2 == rows.size() ? 4.3 : 4.0);
  }
  // The front row's shoes lie about 5.85 r below the heads, so 6.6 r sets the ball on the grass
  // just in front of them.
  if (national) DrawFootball(img, w / 2.0, hy + r * 6.6, r * 0.9);
  if (level == 1 && !national) DrawTrophy(img, w / 2.0, h * 0.99, h * 0.22, col::Gold);
  if (level == 3)
    for (int i = 0; i < 140; ++i) {
      // The strokes are scattered over the whole picture after the players, so the rain falls in
      // front of them as well.
      int x = rng.Below(w), y = rng.Below(h);
      img.Line(x, y, x - 2, y + 6, Rgb{190, 200, 220}, 1);
    }
  if (national) Banner(img, w / 2, 4, w - 10, "THE MAKERS' ELEVEN", col::White, col::Navy, 2);
  return img;
}

// Paints the trophy on a plinth under a spotlight. The light goes on before the plinth and cup,
// which therefore keep their full colours.
Image CupStand(int w, int h) {
  Image img(w, h);
  img.VGradient(0, 0, w, h, Rgb{30, 20, 60}, Rgb{90, 40, 60});
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      // The distance from the centre line, reduced as y grows, makes the beam a cone: it reaches
      // 20 pixels to either side at the top and 55 at y = 100. The blend is a quarter of the light
      // colour, so the backdrop still shows through.
      double d = std::abs(x - w / 2.0) - y * 0.35;
      if (d < 20) img.Blend(x, y, Rgb{255, 240, 200}, 0.25);
    }
  img.Rect(w / 2 - 40, h - 40, 80, 40, Rgb{120, 20, 30});
  img.Frame(w / 2 - 40, h - 40, 80, 40, col::Gold, 2);
  // The trophy's base is given the same height as the top of the plinth, h - 40; the two values
  // have to change together.
  DrawTrophy(img, w / 2.0, h - 40, h * 0.5, col::Gold);
  Banner(img, w / 2, 6, w - 20, "THE CUP", col::Gold, col::Maroon, 3);
  return img;
}

// Fills the entire rectangle and not just its border, so whatever belongs inside the frame must be
// painted after this call.
void Frame3D(Image& img, int x, int y, int w, int h, Rgb wood) {
  img.Rect(x, y, w, h, wood);
  img.Bevel(x, y, w, h, Shade(wood, 1.4), Shade(wood, 0.5), 3);
}

// Paints the office as one fixed scene. Wall and floor stretch with w and h, but the objects stand
// at set pixels, in the rectangles that the comments below give for them. Moving an object means
// changing its numbers and the rectangle in its comment alike.
Image Office(int w, int h, const World& world) {
  Image img(w, h);
  Rng rng(600);
  // wall with wallpaper stripes, floor, desk
  img.VGradient(0, 0, w, 230, Rgb{200, 190, 160}, Rgb{170, 160, 130});
  for (int x = 0; x < w; x += 18) img.Rect(x, 0, 6, 230, Rgb{190, 178, 148});
  // The floor starts at 222, then a strip from 216 to 230 is laid across the seam as a skirting
  // board. The noise begins at 230, below the strip, so the grain stays on the floor.
  img.Rect(0, 222, w, h - 222, Rgb{110, 70, 40});
  img.VGradient(0, 216, w, 14, Rgb{150, 100, 60}, Rgb{110, 70, 40});
  img.Noise(0, 230, w, h - 230, 0.06, rng);
  for (int y = 250; y < h; y += 34) img.Rect(0, y, w, 1, Rgb{90, 55, 30});
  // window with the stadium outside
  Frame3D(img, 425, 20, 95, 150, col::Wood);
  // The glass leaves 6 pixels of wood on each side. The view is built up from sky to stand, crowd
  // and floodlights, and the window bars come last so that they cross in front of it.
  img.VGradient(431, 26, 83, 138, Rgb{90, 150, 230}, Rgb{180, 210, 240});
  img.Rect(431, 120, 83, 44, Rgb{120, 120, 130});
  Crowd(img, 431, 124, 83, 36, col::Red, 601, 0);
  img.Rect(440, 60, 3, 60, col::Grey), img.Rect(434, 52, 16, 10, col::Dark);
  img.Rect(500, 60, 3, 60, col::Grey), img.Rect(494, 52, 16, 10, col::Dark);
  img.Rect(471, 26, 3, 138, col::Wood), img.Rect(431, 92, 83, 3, col::Wood);
  // IST 118,48 163x63: the stadium picture
  Frame3D(img, 118, 48, 163, 63, Rgb{180, 140, 60});
  {
    // The picture is painted on an image of its own, 151 x 51, which is the frame less 6 pixels on
    // each side, then set in at (124, 54). Nothing in it can spill over the frame, and its
    // coordinates start at zero.
    Image st(151, 51);
    Sky(st, 51, Rgb{80, 130, 210}, Rgb{170, 200, 240});
    st.Rect(0, 20, 151, 31, Rgb{120, 120, 130});
    Crowd(st, 2, 22, 147, 16, col::Red, 602, 0);
    st.Rect(0, 40, 151, 11, col::Grass);
    st.Rect(10, 4, 3, 18, col::Grey), st.Rect(6, 2, 11, 5, col::Dark);
    st.Rect(138, 4, 3, 18, col::Grey), st.Rect(134, 2, 11, 5, col::Dark);
    DrawTextCentred(st, 75, 4, "STADIUM", {col::White, 1, true, true});
    img.Blit(st, 124, 54);
  }
  // IW 122,114 159x41: the Cash & Carry sign
  Frame3D(img, 122, 114, 159, 41, col::Olive);
  img.Rect(127, 119, 149, 31, Rgb{240, 230, 170});
  DrawTextCentred(img, 201, 124, "CASH & CARRY", {col::Maroon, 2, true});
  DrawTextCentred(img, 201, 141, "SPONSORS  TRANSFERS", {col::Dark, 1});
  // I_F 122,156 159x51: the tactics board
  Frame3D(img, 122, 156, 159, 51, Rgb{60, 60, 70});
  img.Rect(127, 161, 149, 41, col::Grass);
  img.Frame(129, 163, 145, 37, col::White);
  img.Rect(201, 163, 1, 37, col::White);
  img.Ring(201.5, 181.5, 7, col::White, 1);
  // The players of both sides are placed in a zigzag: every second one is lowered, by 18 pixels
  // for red and 14 for blue, so each side forms two lines.
  for (int i = 0; i < 5; ++i) img.Disc(150 + i * 9, 170 + (i % 2) * 18, 2.5, col::Red);
  for (int i = 0; i < 5; ++i) img.Disc(220 + i * 9, 172 + (i % 2) * 14, 2.5, col::Blue);
  img.Line(155, 175, 190, 180, col::Yellow, 1);
  DrawText(img, 246, 191, "MATCH", {col::White, 1});
  // IM 362,144 43x35: the cash box on a shelf
  img.Rect(350, 180, 70, 6, col::Wood);
  img.Rect(364, 150, 39, 29, Rgb{40, 90, 50});
  img.Bevel(364, 150, 39, 29, Rgb{80, 150, 90}, Rgb{20, 50, 30}, 2);
  img.Rect(378, 146, 11, 5, col::Silver);
  DrawTextCentred(img, 384, 158, "$$", {col::Gold, 2, true});
  // II 306,244 107x75: the computer
  img.Rect(306, 244, 107, 64, Rgb{210, 205, 190});
  img.Bevel(306, 244, 107, 64, col::White, col::Grey, 2);
  // The screen is laid into the bevelled case before its two lines of text. The stand and foot
  // below complete the object down to y = 319, the lower edge of its rectangle.
  img.VGradient(314, 250, 91, 48, Rgb{20, 40, 120}, Rgb{40, 90, 180});
  DrawTextCentred(img, 359, 262, "ZALVANO", {col::Yellow, 2, true});
  DrawTextCentred(img, 359, 282, "CREDITS", {col::White, 1});
  img.Rect(344, 308, 31, 6, Rgb{180, 175, 160});
  img.Rect(326, 313, 67, 6, Rgb{200, 195, 180});
  // ISA 70,226 51x45: the floppy disk
  img.Rect(70, 226, 51, 45, Rgb{30, 40, 110});
  img.Rect(82, 226, 27, 15, col::Silver);
  img.Rect(100, 229, 5, 9, Rgb{30, 40, 110});
  img.Rect(78, 250, 35, 19, col::White);
  DrawTextCentred(img, 96, 256, "SAVE", {col::Navy, 1, true});
  // ic 60,294 77x93: the league table on a clipboard
  img.Rect(60, 298, 77, 89, Rgb{150, 100, 50});
  img.Rect(64, 306, 69, 77, col::White);
  img.Rect(84, 294, 29, 9, col::Silver);
  DrawTextCentred(img, 98, 309, "TABLE", {col::Navy, 1, true});
  // Eight lines, 7 pixels apart, each with a rule, its place number and a bar standing for the
  // team's name. The bar lengths vary as 30, 37, 44, 31, 38, 45, 32, 39, so the longest ends at x
  // 120, inside the paper. First place is printed in red.
  for (int i = 0; i < 8; ++i) {
    img.Rect(66, 320 + i * 7, 65, 1, col::Silver);
    DrawText(img, 67, 321 + i * 7, std::to_string(i + 1), {i == 0 ? col::Red : col::Dark, 1});
    img.Rect(75, 323 + i * 7, 30 + (i * 7) % 20, 2, col::Grey);
  }
  // ip 194,324 55x69: the telephone and address cards (personnel)
  {
    // the base with its keypad, the handset resting in the cradle, a coiled cord between
    const Rgb body{140, 20, 24}, dark{60, 10, 12}, hand{40, 40, 46};
    // The body is drawn twice, first darker and then 2 pixels smaller, which leaves an outline.
    // The whistle further down is made the same way.
    img.Polygon({{194, 391}, {249, 391}, {244, 344}, {199, 344}}, Shade(body, 0.6));
    img.Polygon({{196, 389}, {247, 389}, {242, 346}, {201, 346}}, body);
    img.Line(201, 346, 242, 346, Shade(body, 1.5), 1);
    for (int r = 0; r < 3; ++r)
      for (int c = 0; c < 3; ++c) {
        // A grey key 9 x 7 lies under a silver one 8 x 6 at the same corner, so one pixel of
        // shadow remains to the right and below.
        img.Rect(206 + c * 12, 356 + r * 10, 9, 7, Rgb{90, 90, 96});
        img.Rect(206 + c * 12, 356 + r * 10, 8, 6, col::Silver);
      }
    for (int x : {204, 235}) img.Rect(x, 339, 5, 8, dark);  // the cradle's prongs
    img.Line(205, 335, 238, 335, hand, 5);                   // the handset over them
    img.Ellipse(203, 338, 8, 5.5, hand), img.Ellipse(240, 338, 8, 5.5, hand);
    img.Line(203, 333, 238, 333, Rgb{90, 90, 100}, 1);
    for (int i = 0; i <= 16; ++i) {  // the coiled cord from the handset down the side of the base
      double t = i / 16.0;
      // The angle runs to 18.85, about six times pi, so the cord swings through three full waves
      // on its way down 34 pixels, drifting 2 pixels to the left.
      img.Disc(196 - std::sin(t * 18.85) * 2.5 - t * 2, 341 + t * 34, 1.2, hand);
    }
  }
  // IBR 254,274 47x33: letters (memo)
  img.Rect(258, 278, 43, 29, col::Cream);
  img.Rect(254, 274, 43, 29, col::White);
  img.Frame(254, 274, 43, 29, col::Grey);
  img.Line(254, 274, 275, 290, col::Grey, 1);
  img.Line(296, 274, 275, 290, col::Grey, 1);
  img.Rect(286, 277, 8, 9, col::Red);
  // IB 220,392 51x31: whistle and stopwatch (training)
  img.Disc(236, 408, 13, col::Silver);
  img.Ring(236, 408, 13, col::Grey, 2);
  img.Line(236, 408, 236, 399, col::Dark, 1);
  img.Line(236, 408, 243, 410, col::Dark, 1);
  img.Rect(233, 392, 6, 4, col::Grey);
  {
    // the whistle: a round chamber, the mouthpiece, the slot on top and a ring for its red cord
    const Rgb metal{200, 202, 208}, edge{90, 92, 100};
    // The mouthpiece is drawn before the chamber, so the round chamber covers its left end and the
    // two read as one piece.
    img.Polygon({{258, 403}, {272, 405}, {272, 410}, {258, 412}}, edge);
    img.Polygon({{258, 404}, {271, 406}, {271, 409}, {258, 411}}, metal);
    img.Disc(258, 410, 7, edge);
    img.ShadedBall(258, 410, 6, metal);
    img.Rect(256, 404, 6, 2, col::Dark);
    img.Ring(249.5, 410, 2.5, edge, 1.2);
    img.Line(247, 410, 244, 416, col::Red, 1.5), img.Line(244, 416, 250, 421, col::Red, 1.5), img.Line(250, 421, 262, 419, col::Red, 1.5);
  }
  // I_W 2,324 47x83: the betting jar
  img.RoundRect(4, 336, 43, 70, 8, Rgb{190, 220, 230});
  img.Rect(10, 326, 31, 12, col::Gold);
  // i / 4 is a whole-number division, so the coins pile up four to a layer, 7 pixels per layer,
  // with two left for the top one. The factor 7 within 27 scatters them sideways inside the glass.
  for (int i = 0; i < 14; ++i) img.Disc(12 + (i * 7) % 27, 398 - (i / 4) * 7, 5, col::Gold);
  img.Rect(8, 350, 35, 12, col::White);
  DrawTextCentred(img, 25, 353, "BETS", {col::Red, 1, true});
  // a coffee cup and a pen for life
  img.Disc(170, 262, 10, col::White), img.Disc(170, 262, 7, Rgb{90, 50, 20});
  img.Line(150, 300, 185, 290, col::Navy, 3);
  (void)world;
  return img;
}

// The common base of the staff buttons: a rounded plate on the key colour, so the corners outside
// the curve count as transparent. The darker plate is one pixel larger all round and remains as a
// border.
Image RoundGlyph(int w, int h, Rgb back) {
  Image img(w, h, kKey);
  img.RoundRect(1, 1, w - 2, h - 2, std::max(3, w / 8), Shade(back, 0.6));
  img.RoundRect(2, 2, w - 4, h - 4, std::max(3, w / 8), back);
  return img;
}

// Paints one staff member on a button plate. The stem picks the trade and the plate's colour, n
// the person. Cheerleaders come from CheerScene, the assistants from a small table, and the three
// sales trades share one face that n varies and the stem dresses.
Image StaffButton(const std::string& stem, int n, bool vacant, int w, int h) {
  Rgb back = stem == "POMM_B" ? Rgb{250, 220, 150} : stem == "FAN_B" ? Rgb{200, 220, 250}
           : stem == "TICK_B" ? Rgb{220, 240, 200} : stem == "CHEE_B" ? Rgb{250, 200, 230} : Rgb{210, 210, 220};
  Image img = RoundGlyph(w, h, back);
  if (stem == "CHEE_B") {
    // The scene is 8 pixels smaller than the button both ways and set in by 4, so the plate's
    // border stays visible around it.
    Image scene = CheerScene(w - 8, h - 8, n, n * 0.9);
    img.Blit(scene, 4, 4);
  } else if (stem == "COTRAI") {
    // Turns the number in the picture's name into a figure: 3 gives 7, 4 gives 9, 5 gives 8, 6
    // gives 10. The table has seven entries, so n has to lie within 0 to 6. Figures without a case
    // of their own, 10 among them, take the default look.
    static const int figureOf[] = {0, 0, 0, 7, 9, 8, 10};
    Face f;
    switch (figureOf[n]) {
      case 7: f.hair = Rgb{160, 120, 70}, f.suit = Rgb{40, 80, 160}, f.tie = col::White; break;                 // Ted
      case 8: f.female = true, f.hairStyle = 2, f.hair = Rgb{200, 80, 40}, f.suit = col::Purple; break;        // Lola
      case 9: f.hairStyle = 1, f.hair = Rgb{80, 80, 80}, f.moustache = true, f.suit = col::Dark, f.tie = col::Red; break;  // Hank
      default: f.female = true, f.hairStyle = 4, f.hair = col::Dark, f.glasses = true, f.suit = col::Teal; break;  // Vera
    }
    f.mood = 1;
    DrawBust(img, w / 2.0, h * 0.4, w * 0.2, f);
  } else {
    Face f;
    f.mood = 1;
    f.suit = stem == "POMM_B" ? col::White : stem == "FAN_B" ? col::Red : col::Green;
    // With the tie in the suit's colour the bust looks like a plain work shirt. DrawBust has no
    // separate option for that.
    f.tie = f.suit;
    if (n == 2) f.female = true, f.hairStyle = 2, f.hair = Rgb{120, 60, 30};
    if (n == 3) f.hairStyle = 3, f.hair = col::Dark, f.skin = Rgb{150, 105, 75};
    // The third cook goes back to short hair, because a white hat is set on his head below and
    // curls would stick out from under it.
    if (stem == "POMM_B" && n == 3) f.hairStyle = 0;
    // The geometry that comes back tells where the head ended up, so the hat is placed by it and
    // follows when the bust is moved.
    BustGeometry g = DrawBust(img, w / 2.0, h * 0.38, w * 0.18, f);
    if (stem == "POMM_B") {
      if (n == 3) img.Rect(static_cast<int>(g.cx - 14), static_cast<int>(g.headY - 30), 28, 16, col::White);
      img.Polygon({{w * 0.62, h * 0.62}, {w * 0.86, h * 0.62}, {w * 0.74, h * 0.92}}, col::White);
      for (int i = 0; i < 6; ++i) img.Rect(static_cast<int>(w * 0.64 + i * 3), static_cast<int>(h * 0.54 - (i % 2) * 3), 2, 9, col::Yellow);
    } else if (stem == "FAN_B") {
      for (int i = 0; i < 6; ++i) img.Rect(static_cast<int>(w * 0.15), static_cast<int>(h * 0.6 + i * 5), static_cast<int>(w * 0.7), 5, i % 2 ? col::White : col::Red);
    } else {
      img.Rect(static_cast<int>(w * 0.6), static_cast<int>(h * 0.6), 24, 14, col::Yellow);
      DrawText(img, static_cast<int>(w * 0.6) + 2, static_cast<int>(h * 0.6) + 4, "TKT", {col::Dark, 1});
    }
    img.RoundRect(w / 2 - 6, h - 14, 12, 11, 2, col::White);  // a name tag, readable on any shirt
    DrawTextCentred(img, w / 2, h - 12, std::to_string(n), {col::Dark, 1, true});
  }
  if (vacant) {
    // Greying comes before the banner; the other way round the word would lose its colours along
    // with the face.
    img = Greyed(img);
    Banner(img, w / 2, h * 3 / 4 - 6, w - 10, "VACANT", col::White, col::Maroon, 1);  // below the face
  }
  return img;
}

// A bystander in everyday clothes; seen from behind the head shows only hair.
void Person(Image& img, double x, double foot, double h, Rgb shirt, int seed, bool fromBehind = false) {
  // The seed settles skin and hair, so the same bystander looks alike at each painting. The two
  // draws are taken in a fixed order, skin first; swapping them would change the looks of the
  // bystanders.
  Kit k;
  Rng r(static_cast<uint32_t>(seed));
  k.shirt = shirt;
  k.shorts = Rgb{60, 60, 110};
  k.socks = col::Dark;
  k.trousers = true;
  k.skin = Mix(col::Skin, Rgb{110, 75, 50}, r.Below(4) / 4.0);
  k.hair = r.Below(2) ? col::Dark : Rgb{150, 100, 50};
  Pose p;
  p.armL = 15, p.armR = -25;
  PersonPoints pts = DrawPerson(img, x, foot, h, k, p);
  // The hair disc is slightly larger than the head and painted over it, which hides the face that
  // DrawPerson has drawn. It is placed by the head position that DrawPerson returns.
  if (fromBehind) img.Disc(pts.head.x, pts.head.y - pts.headR * 0.05, pts.headR * 1.02, k.hair);
}

// A selling front with three counters: the stand, the fan shop, the ticket office.
Image Outlet(const std::string& kind, int staff, int w, int h) {
  // staff is a set of bits, one for each window from the left: 5, binary 101, opens the first and
  // third and leaves the middle one closed. The painting goes from the building to its sign, then
  // the windows with sellers and goods, and last the customers in front.
  Image img(w, h);
  Rng rng(700 + staff);
  Sky(img, h * 2 / 3, Rgb{90, 140, 220}, Rgb{180, 210, 240});
  img.Rect(0, h * 2 / 3, w, h / 3, Rgb{150, 150, 145});
  img.Noise(0, h * 2 / 3, w, h / 3, 0.05, rng);
  Rgb wall = kind == "POMMES" ? Rgb{40, 110, 170} : kind == "FANBUDE" ? Rgb{170, 40, 40} : Rgb{60, 120, 60};
  // The wall's rectangle. The roofs, sign, windows and queues below are all placed from it, so a
  // building moves as a whole.
  int bx = 30, by = 30, bw = w - 60, bh = h - 50;
  // Three buildings of their own: a kiosk under a striped awning with a
  // smoking chimney, a shop with flags and shirts in the window, a brick
  // ticket office with a gable and a clock.
  if (kind == "POMMES") {
    img.Rect(bx, by, bw, bh, wall);
    for (int x = bx; x < bx + bw; x += 12) img.Rect(x, by, 1, bh, Shade(wall, 0.9));  // planks
    img.Rect(bx + bw - 40, by - 20, 14, 20, Rgb{110, 110, 115});                        // the chimney, steam rising
    for (int i = 0; i < 4; ++i) img.Disc(bx + bw - 33 + i * 7, by - 22 - i * 2, 3 + i, Rgb{235, 238, 242});
    // The strips are 20 wide and end in a disc of radius 10 in the same colour, which makes the
    // scalloped edge. The awning starts 10 pixels outside the wall and runs past its other side.
    for (int x = bx - 10, i = 0; x < bx + bw + 10; x += 20, ++i) {  // the awning, scalloped
      img.Rect(x, by - 6, 20, 14, i % 2 ? col::White : col::Red);
      img.Disc(x + 10, by + 8, 10, i % 2 ? col::White : col::Red);
    }
  } else if (kind == "FANBUDE") {
    img.Rect(bx, by - 6, bw, bh + 6, wall);
    img.Rect(bx - 6, by - 12, bw + 12, 8, Shade(wall, 0.6));
    img.Rect(bx + 8, by - 29, 3, 18, col::Silver);  // a flag on its pole
    img.Polygon({{bx + 11.0, by - 29.0}, {bx + 45.0, by - 23.0}, {bx + 11.0, by - 15.0}}, col::White);
    img.Polygon({{bx + 11.0, by - 25.0}, {bx + 33.0, by - 22.0}, {bx + 11.0, by - 19.0}}, col::Red);
    for (int i = 0; i < 13; ++i) {  // pennants along the roof
      // Thirteen pennants need twelve gaps, hence the division by 12: the first hangs at bx + 60,
      // clear of the flag, and the last at bx + bw - 20.
      double x = bx + 60 + i * (bw - 80) / 12.0;
      img.Polygon({{x - 6, by - 12.0}, {x + 6, by - 12.0}, {x, by + 0.0}}, i % 2 ? col::White : Rgb{240, 200, 40});
    }
  } else {
    img.Rect(bx, by, bw, bh, Rgb{150, 70, 50});
    for (int y = by + 4, row = 0; y < by + bh; y += 6, ++row) {  // brickwork
      img.Rect(bx, y, bw, 1, Rgb{120, 55, 40});
      // The upright joints are 16 apart, and every second row is shifted by 8, half a brick, as in
      // a real wall.
      for (int x = bx + (row % 2) * 8; x < bx + bw; x += 16) img.Rect(x, y - 5, 1, 5, Rgb{120, 55, 40});
    }
    img.Polygon({{bx - 10.0, by + 2.0}, {bx + bw + 10.0, by + 2.0}, {w / 2.0, by - 26.0}}, Rgb{70, 80, 90});  // the gable
    img.Disc(w / 2.0, by - 9, 8, col::White);
    img.Ring(w / 2.0, by - 9, 8, col::Dark, 1.5);
    img.Line(w / 2.0, by - 9, w / 2.0, by - 14, col::Dark, 1), img.Line(w / 2.0, by - 9, w / 2.0 + 4, by - 9, col::Dark, 1);
  }
  std::string sign = kind == "POMMES" ? "FISH & CHIPS" : kind == "FANBUDE" ? "FAN SHOP" : "TICKETS";
  Banner(img, w / 2, by + 10, bw - 40, sign, col::Yellow, Shade(wall, 0.5), 3);
  // The 40 pixels are four gaps of 10: left, right and between the three windows. At w = 320 the
  // wall is 260 wide, each window 73, and they start at x 40, 123 and 206.
  int winW = (bw - 40) / 3, winY = by + 44, winH = bh - 70;
  for (int i = 0; i < 3; ++i) {
    int wx = bx + 10 + i * (winW + 10);
    bool open = staff & (1 << i);
    if (kind == "TICKET") {  // arched windows in a stone surround
      // The arch is the upper half of an ellipse; the rectangle that follows covers the lower
      // half. First the stone surround is drawn 3 pixels larger, then the opening, whose straight
      // part is filled by the shared window rectangle below.
      img.Ellipse(wx + winW / 2.0, winY, winW / 2.0 + 3, 15, Rgb{210, 205, 190});
      img.Rect(wx - 3, winY, winW + 6, winH + 2, Rgb{210, 205, 190});
      img.Ellipse(wx + winW / 2.0, winY + 1, winW / 2.0, 12, open ? Rgb{250, 240, 210} : Rgb{90, 90, 95});
    }
    img.Rect(wx, winY, winW, winH, open ? Rgb{250, 240, 210} : Rgb{90, 90, 95});
    if (kind != "TICKET") img.Frame(wx, winY, winW, winH, Shade(wall, 0.5), 2);
    if (open) {
      Face f;
      f.mood = 1;
      f.suit = kind == "POMMES" ? col::White : kind == "FANBUDE" ? col::Red : col::Green;
      f.tie = f.suit;
      // each counter of each building has its own seller
      int who = i + (kind == "POMMES" ? 0 : kind == "FANBUDE" ? 3 : 6);
      // who counts through the nine sellers of the three buildings, 0 to 8, and indexes the styles
      // table below. Just the skin and hair of this kit are used; the clothes were set above by
      // the building.
      Kit person = NeutralKit(who % 2, who);
      f.skin = person.skin, f.hair = person.hair;
      static const int styles[9] = {0, 2, 3, 5, 1, 4, 3, 0, 2};
      f.hairStyle = styles[who];
      f.female = f.hairStyle == 2 || f.hairStyle == 4;
      f.moustache = who == 4, f.glasses = who == 7;
      if (f.hairStyle == 5) f.tie = col::Red;  // the cap's colour
      // The seller is painted on an image of the window's inner size and then set in, so shoulders
      // wider than the window are cut off instead of spreading over the wall.
      Image booth(winW - 4, winH - 4, Rgb{250, 240, 210});
      DrawBust(booth, booth.W() / 2.0, booth.H() * 0.42, booth.H() * 0.2, f);
      img.Blit(booth, wx + 2, winY + 2);
    } else {
      // A closed window gets a shutter: slats 2 pixels high, one in every 5, with the word laid
      // over them.
      for (int y = winY + 3; y < winY + winH; y += 5) img.Rect(wx + 2, y, winW - 4, 2, Rgb{130, 130, 135});
      DrawTextCentred(img, wx + winW / 2, winY + winH / 2 - 3, "CLOSED", {col::White, 1, true});
    }
    // counter with the goods
    int cy = winY + winH - 14;
    // The counter covers the lowest 14 pixels of the window and so hides the cut edge of the bust.
    // It has to come after the seller.
    img.Rect(wx - 2, cy, winW + 4, 14, col::Wood);
    if (kind == "POMMES")
      for (int k = 0; k < 3; ++k) {
        // Three paper cones, 20 pixels apart, with the chips showing above the counter's edge.
        // They stand there whether the window is open or closed.
        img.Polygon({{wx + 8.0 + k * 20, double(cy)}, {wx + 20.0 + k * 20, double(cy)}, {wx + 14.0 + k * 20, cy + 12.0}}, col::White);
        img.Rect(wx + 10 + k * 20, cy - 4, 8, 4, col::Yellow);
      }
    if (kind == "FANBUDE" && open)  // scarves hang at the sides of an open window only
      for (int k = 0; k < 4; ++k)
        img.Rect(k < 2 ? wx + 4 + k * 7 : wx + winW - 8 - (3 - k) * 7, winY + 4, 4, 30, k % 2 ? col::White : col::Red);
    if (kind == "TICKET") img.Rect(wx + winW / 2 - 8, cy + 3, 16, 8, col::Yellow);
  }
  // customers at every open counter, their backs to us; two more wait at the sides
  int n = 0;
  // n counts the customers actually placed, so their colours and seeds follow on from one another
  // without a gap for a closed window. With staff = 5 there are four, seeded 710 to 713. The
  // second of each pair stands 3 pixels higher, as if a step further on.
  for (int i = 0; i < 3; ++i)
    if (staff & (1 << i))
      for (int k = 0; k < 2; ++k, ++n)
        Person(img, bx + 10 + i * (winW + 10) + winW * (k ? 0.72 : 0.28), h - 2 - k * 3, h * 0.42, Hsv(n * 70, 0.6, 0.8), 710 + n, true);
  // These two are there whatever staff says, so even a closed outlet is not deserted. They face
  // the viewer, since the last argument is left at its default.
  Person(img, 14, h - 2, h * 0.42, Hsv(300, 0.5, 0.8), 790);
  Person(img, w - 14, h - 2, h * 0.42, Hsv(200, 0.5, 0.8), 791);
  return img;
}

// The view through a lounge's glass: the far stand full of fans over the
// pitch, painted apart and set in, so that nothing leaves the window.
Image PitchView(int w, int h, int seed) {
  Image view(w, h);
  Rng rng(static_cast<uint32_t>(seed));
  // The far stand takes the upper two fifths and the pitch the rest. The halfway line, centre
  // circle and players are placed as shares of that rest, so the view works for all three window
  // sizes.
  int stand = h * 2 / 5;
  view.VGradient(0, 0, w, 6, Rgb{150, 190, 235}, Rgb{190, 215, 240});
  view.Rect(0, 6, w, stand - 6, Rgb{90, 90, 100});
  Crowd(view, 0, 8, w, stand - 14, Rgb{105, 105, 115}, seed, 0.5);
  view.Rect(0, stand - 4, w, 4, Rgb{30, 60, 150});
  Grass(view, stand, h - stand, col::Grass, std::max(8, w / 10), rng);
  view.Rect(0, stand + (h - stand) / 2, w, 1, col::White);
  view.Rect(w / 2, stand, 1, h - stand, col::White);
  view.Ring(w / 2.0, stand + (h - stand) / 2.0, (h - stand) * 0.3, col::White, 1);
  for (int i = 0; i < 6; ++i) view.Disc(w * (0.2 + i * 0.12), stand + (h - stand) * (0.3 + (i % 3) * 0.2), 1.5, i % 2 ? col::Red : col::Blue);
  // Each band is 12 pixels wide and moves sideways by 3 pixels for every 5 rows. At width 200 the
  // bands repeat every 73 pixels. h - y is at least 1 here, so the sum is not negative and the
  // remainder picks the bands evenly.
  const int period = w / 3 + 7;  // the glass catches the light in slanting bands
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      if ((x + (h - y) * 3 / 5) % period < 12) view.Blend(x, y, Rgb{235, 242, 255}, 0.18);
  return view;
}

// A guest seen from behind, looking out of the window: only the back shows.
void GuestFromBehind(Image& img, double x, double foot, double h, Rgb coat, Rgb hair) {
  // The figure is eight units tall: legs up to 3.8, the coat from 3.4 to 6.6 and the head centred
  // at 7.3. The coat overlaps the legs and is drawn after them.
  double u = h / 8;
  img.Rect(static_cast<int>(x - u * 0.9), static_cast<int>(foot - u * 3.8), static_cast<int>(u * 1.8), static_cast<int>(u * 3.8), Rgb{45, 45, 55});
  img.RoundRect(static_cast<int>(x - u * 1.2), static_cast<int>(foot - u * 6.6), static_cast<int>(u * 2.4), static_cast<int>(u * 3.2), static_cast<int>(u * 0.6), coat);
  img.Disc(x, foot - u * 7.3, u * 0.75, hair);
}

// Paints the lounge for levels 1 to 3. Level decides colours, panelling, window width and
// furniture: a plain buffet at 1, sofas and a lamp from 2, chandeliers and a bar added at 3. Back
// wall and view come first, furniture and guests next, and the banner last.
Image Lounge(int level, int w, int h) {
  Image img(w, h);
  Rng rng(800 + level);
  Rgb wall = level == 1 ? Rgb{196, 200, 196} : level == 2 ? Rgb{176, 152, 118} : Rgb{92, 40, 52};
  Rgb floor = level == 1 ? Rgb{140, 140, 145} : level == 2 ? Rgb{120, 44, 44} : Rgb{58, 20, 30};
  int floorY = h * 2 / 3;
  img.VGradient(0, 0, w, floorY, Shade(wall, 1.08), Shade(wall, 0.9));
  if (level >= 2)
    for (int x = 0; x < w; x += level == 2 ? 40 : 24) img.Rect(x, 0, level == 2 ? 2 : 6, floorY, Shade(wall, 0.92));  // panelling
  img.Rect(0, floorY, w, h - floorY, floor);
  img.Noise(0, floorY, w, h - floorY, 0.05, rng);
  img.Rect(0, floorY - 4, w, 4, Shade(wall, 0.6));  // the skirting
  // the window to the pitch, wider with each level
  int ww = level == 1 ? 200 : level == 2 ? 280 : w - 40, wx = (w - ww) / 2, wy = 16, wh = floorY - 40;
  // The frame is a filled rectangle 5 pixels larger than the view on each side; setting in the
  // view leaves just its border. The bars and the sill then go over the glass.
  img.Rect(wx - 5, wy - 5, ww + 10, wh + 10, level == 3 ? col::Gold : Rgb{150, 150, 155});
  img.Blit(PitchView(ww, wh, 801 + level), wx, wy);
  // Level 1 has one upright bar, level 2 two and level 3 three, which makes two, three and four
  // panes of equal width.
  for (int i = 1; i < (level == 3 ? 4 : level == 2 ? 3 : 2); ++i) img.Rect(wx + ww * i / (level == 3 ? 4 : level == 2 ? 3 : 2) - 1, wy, 3, wh, level == 3 ? col::Gold : Rgb{150, 150, 155});
  img.Rect(wx - 8, wy + wh + 2, ww + 16, 6, Shade(wall, 0.7));  // the sill
  if (level == 1) {  // a plain box: a buffet table, a coffee urn, stools and a plant
    int tx = 36, ty = floorY + 8;
    img.Rect(tx, ty, 120, 8, col::White);
    img.Rect(tx, ty + 8, 120, 20, Rgb{230, 230, 235});
    for (int i = 0; i < 4; ++i) img.Rect(tx + 8 + i * 28, ty - 6, 16, 6, i % 2 ? Rgb{230, 200, 120} : Rgb{200, 110, 80});  // plates of snacks
    img.RoundRect(tx + 92, ty - 26, 20, 26, 4, col::Silver);
    img.Rect(tx + 98, ty - 30, 8, 4, col::Grey);
    // Three stools, 44 pixels apart and counted from the right edge: seat, post and foot.
    for (int i = 0; i < 3; ++i) {
      int sx = w - 150 + i * 44;
      img.Ellipse(sx, floorY + 14, 12, 4, col::Dark);
      img.Rect(sx - 1, floorY + 14, 3, 30, col::Grey);
      img.Rect(sx - 8, floorY + 43, 17, 2, col::Grey);
    }
    img.Rect(w - 26, floorY - 20, 18, 22, Rgb{150, 90, 50});
    for (int i = 0; i < 6; ++i) img.Ellipse(w - 17 + (i - 3) * 4, floorY - 30 - (i % 3) * 9, 6, 3, Rgb{60, 140, 60});
    GuestFromBehind(img, w / 2.0 + 30, h - 6, h * 0.42, Rgb{70, 80, 110}, Rgb{90, 60, 40});
  } else {
    Rgb sofa = level == 2 ? col::Navy : Rgb{140, 20, 40};
    // Both sofas have the same shape and margin: 32 from the left, or 132 from the right for a
    // back 100 wide. Back, seat and cushions are painted in that order, each over the lower part
    // of the one before.
    for (int s = 0; s < 2; ++s) {  // sofas either side, a low table between
      int sx = s ? w - 132 : 32;
      img.RoundRect(sx, floorY - 14, 100, 26, 8, Shade(sofa, 1.3));
      img.RoundRect(sx - 6, floorY + 4, 112, 30, 8, sofa);
      img.RoundRect(sx + 4, floorY + 2, 44, 12, 5, Shade(sofa, 1.5));
      img.RoundRect(sx + 52, floorY + 2, 44, 12, 5, Shade(sofa, 1.5));
      img.Rect(sx, floorY + 34, 6, 6, col::Dark), img.Rect(sx + 94, floorY + 34, 6, 6, col::Dark);
    }
    img.Ellipse(w / 2.0, floorY + 30, 40, 7, col::Wood);
    img.Rect(w / 2 - 3, floorY + 30, 6, 16, Shade(col::Wood, 0.6));
    for (int i = 0; i < 2; ++i) img.RoundRect(w / 2 - 16 + i * 22, floorY + 16, 8, 12, 2, Rgb{220, 230, 240});  // glasses
    // a standing lamp and guests at the glass
    img.Rect(18, floorY - 60, 3, 100, col::Gold);
    img.Polygon({{8, floorY - 60.0}, {31, floorY - 60.0}, {25, floorY - 80.0}, {14, floorY - 80.0}}, Rgb{250, 235, 190});
    GuestFromBehind(img, w / 2.0 - 40, h - 8, h * 0.42, col::Dark, Rgb{40, 30, 25});
    GuestFromBehind(img, w / 2.0 + 34, h - 4, h * 0.45, Rgb{110, 30, 50}, Rgb{200, 170, 100});
  }
  if (level == 3) {
    // The lights hang at the quarter points of the width. They reach down to about y 17, just over
    // the top edge of the window, which is why they are painted after it.
    for (int c = 0; c < 3; ++c) {  // chandeliers
      int cx = w / 4 * (c + 1);
      img.Line(cx, 0, cx, 8, col::Gold, 1);
      img.Ellipse(cx, 10, 14, 4, col::Gold);
      for (int k = -2; k <= 2; ++k) img.Disc(cx + k * 5, 15, 2, Rgb{255, 250, 200});
    }
    img.Rect(w - 100, floorY + 14, 76, 40, Rgb{90, 50, 30});  // the bar and its bottles
    img.Rect(w - 104, floorY + 10, 84, 5, col::Gold);
    for (int b = 0; b < 5; ++b) img.Rect(w - 94 + b * 13, floorY, 5, 10, Hsv(b * 60, 0.7, 0.8));
    GuestFromBehind(img, 80, h - 6, h * 0.42, col::Navy, col::Dark);
  }
  // The banner is half the picture wide and comes last, so it crosses in front of the feet of
  // guests standing near the middle.
  Banner(img, w / 2, h - 24, w / 2, level == 1 ? "VIP LOUNGE" : level == 2 ? "VIP LOUNGE - COMFORT" : "VIP LOUNGE - DELUXE", col::Gold, col::Dark, 2);
  return img;
}

// Paints either the finished studio or, when built is false, the room with ladder, paint pot and
// plan. The unfinished room covers the dark background completely and returns early, so none of
// the equipment below appears in it.
Image Studio(bool built, int w, int h) {
  Image img(w, h);
  Rng rng(900);
  img.VGradient(0, 0, w, h, Rgb{50, 50, 70}, Rgb{20, 20, 30});
  if (!built) {
    img.Rect(0, 0, w, h, Rgb{170, 165, 150});
    img.Rect(0, h * 3 / 4, w, h / 4, Rgb{120, 110, 100});
    img.Line(60, h * 3.0 / 4, 90, 30, col::Wood, 4);
    img.Line(110, h * 3.0 / 4, 90, 30, col::Wood, 4);
    for (int y = 50; y < h * 3 / 4; y += 20) img.Line(68, y + 10, 104, y + 10, col::Wood, 2);
    img.Rect(250, h * 3 / 4 - 30, 30, 30, col::White), img.Rect(250, h * 3 / 4 - 36, 30, 8, col::Blue);
    img.Rect(w - 150, 70, 110, 70, col::White);  // the architect's drawing on the wall
    img.Frame(w - 150, 70, 110, 70, col::Blue);
    for (int i = 0; i < 4; ++i) img.Frame(w - 140 + i * 24, 84, 18, 14, col::Blue);
    img.Rect(w - 140, 110, 90, 20, Rgb{200, 210, 240});
    DrawText(img, w - 132, 116, "STUDIO", {col::Blue, 1, true});
    Banner(img, w / 2, 20, w - 100, "STUDIO PLANNED", col::Dark, col::Yellow, 3);
    return img;
  }
  img.Rect(0, h * 3 / 4, w, h / 4, Rgb{60, 50, 50});
  for (int i = 0; i < 3; ++i) {  // screens on the wall
    img.Rect(40 + i * 120, 20, 90, 56, col::Dark);
    // Each screen shows an image of 84 x 50 set 3 pixels inside its dark case. The ball lies 20
    // pixels further right on each one, as if the three showed moments of the same move.
    Image tv(84, 50);
    Grass(tv, 0, 50, col::Grass, 12, rng);
    tv.Disc(20 + i * 20, 25, 3, col::White);
    img.Blit(tv, 43 + i * 120, 23);
  }
  img.Rect(w / 2 - 90, h * 3 / 4 - 30, 180, 30, col::Navy);
  img.Bevel(w / 2 - 90, h * 3 / 4 - 30, 180, 30, col::Blue, col::Dark, 2);
  for (int m = 0; m < 2; ++m) {
    // The two microphones stand 40 pixels either side of the middle, on the desk's upper edge at
    // three quarters of the height less 30.
    int mx = w / 2 - 40 + m * 80;
    img.Line(mx, h * 3.0 / 4 - 30, mx, h * 3.0 / 4 - 50, col::Grey, 2);
    img.Ellipse(mx, h * 3.0 / 4 - 54, 5, 7, col::Dark);
  }
  // a camera on a tripod
  img.Rect(w - 110, 110, 60, 30, col::Dark);
  img.Rect(w - 50, 116, 20, 18, col::Grey);
  img.Line(w - 80, 140, w - 100, h - 4, col::Grey, 3), img.Line(w - 80, 140, w - 60, h - 4, col::Grey, 3);
  img.RoundRect(20, 100, 70, 24, 5, col::Red);
  DrawTextCentred(img, 55, 108, "ON AIR", {col::White, 1, true});
  Banner(img, w / 2, h - 26, w / 2, "RADIO AND TV", col::White, col::Maroon, 2);
  return img;
}

// The magazine page is white: its pictures are printed on the same paper, so
// none stands on a rectangle of its own.
constexpr Rgb kPaper{255, 255, 255};

// The newspaper's head. The two rules near the bottom enclose a line of small print, with the
// edition at the left and the price at the right.
Image Masthead(int w, int h) {
  Image img(w, h, kPaper);
  DrawTextCentred(img, w / 2, 6, "THE DAILY WHISTLE", {col::Dark, 3, true});
  img.Rect(8, h - 14, w - 16, 1, col::Dark);
  img.Rect(8, h - 4, w - 16, 1, col::Dark);
  DrawText(img, 10, h - 12, "SPORTS EDITION", {col::Dark, 1});
  // Right-aligned by measuring the text first, so the text and scale given to TextWidth must match
  // those drawn.
  DrawText(img, w - 10 - TextWidth("PRICE 1", 1), h - 12, "PRICE 1", {col::Dark, 1});
  return img;
}

// Paints the turned-up corner of the page. The fold runs from 0.3 of the width at the bottom edge
// to 0.3 of the height at the right edge; beyond it the dark page below shows, and on this side
// lies the flap.
Image Curl(int w, int h) {
  Image img(w, h, kPaper);
  // the page underneath shows where the corner is folded back
  img.Polygon({{double(w), h * 0.3}, {double(w), double(h)}, {w * 0.3, double(h)}}, Rgb{90, 90, 95});
  // The flap has its two fold ends in common with the dark triangle, so both meet along the fold
  // without a gap. The third point, at 0.42 of width and height, is the paper's corner folded
  // inwards.
  std::vector<Pt> flap = {{w * 0.3, double(h)}, {double(w), h * 0.3}, {w * 0.42, h * 0.42}};
  img.Polygon(flap, Rgb{215, 212, 200});
  // Six lines side by side, each a little darker than the last, make the fold look rounded rather
  // than sharp.
  for (int i = 0; i < 6; ++i)
    img.Line(w * 0.3 + i * 0.9, h - i * 0.2, w - i * 0.2, h * 0.3 + i * 0.9, Mix(Rgb{250, 250, 245}, Rgb{170, 168, 160}, i / 6.0), 1);
  img.Line(w * 0.3, h, w * 0.42, h * 0.42, Rgb{150, 148, 140}, 1);
  img.Line(w, h * 0.3, w * 0.42, h * 0.42, Rgb{150, 148, 140}, 1);
  return img;
}

// A framed portrait for the magazine. n chooses one of four looks and any other number keeps the
// plain default face; mood is passed through to the expression unchanged.
Image Pundit(int n, int mood, int w, int h) {
  Image img(w, h, kPaper);
  Face f;
  f.mood = mood;
  if (n == 1) f.hair = Rgb{60, 40, 20}, f.glasses = true, f.suit = Rgb{90, 90, 100};
  if (n == 3) f.hairStyle = 3, f.hair = col::Dark, f.skin = Rgb{150, 105, 75}, f.suit = col::Blue;
  if (n == 2) f.hairStyle = 1, f.hair = col::Silver, f.suit = col::Dark, f.tie = col::Gold, f.moustache = true;
  if (n == 4) f.female = true, f.hairStyle = 4, f.hair = col::Silver, f.suit = col::Maroon, f.glasses = true;
  img.Rect(2, 2, w - 4, h - 4, Rgb{225, 222, 212});
  DrawBust(img, w / 2.0, h * 0.42, w * 0.24, f);
  img.Frame(0, 0, w, h, col::Dark);
  return img;
}

// An expert beside a chart. The bars share the base line y = 34 and grow from 6 to 24 pixels, and
// the pointer is drawn last so that it passes in front of both the body and the chart.
Image Expert(int w, int h) {
  Image img(w, h, kPaper);
  img.Rect(4, 8, 40, 30, col::White);
  img.Frame(4, 8, 40, 30, col::Dark);
  for (int i = 0; i < 4; ++i) img.Rect(9 + i * 9, 34 - (i + 1) * 6, 6, (i + 1) * 6, Hsv(i * 90, 0.7, 0.8));
  Face f;
  f.glasses = true, f.hairStyle = 1, f.hair = Rgb{120, 110, 100}, f.mood = 2, f.suit = col::Olive;
  DrawBust(img, w * 0.65, h * 0.5, w * 0.2, f);
  img.Line(w * 0.45, h * 0.7, 30, 20, col::Wood, 2);
  return img;
}

// Sixty overlapping discs in varying greens, their centres kept to the lower two thirds or so of
// the picture, form the leaves. The strip of earth is laid over them last and gives the hedge a
// level foot.
Image Hedge(int w, int h) {
  Image img(w, h, kPaper);
  Rng rng(910);
  for (int i = 0; i < 60; ++i)
    img.Disc(rng.Range(8, w - 8), rng.Range(h * 0.35, h - 6), rng.Range(5, 10), Shade(Rgb{50, 120, 50}, rng.Range(0.7, 1.2)));
  img.Rect(0, h - 5, w, 5, Rgb{110, 80, 50});
  return img;
}

// The slip is built from its edges: header and small print from the top, the odds and the ball
// from the bottom, so extra height goes into the space between.
Image BetSlip(int w, int h) {
  Image img(w, h, kPaper);
  img.Polygon({{6, 4}, {double(w) - 8, 8}, {double(w) - 4, double(h) - 4}, {4, double(h) - 8}}, col::White);
  img.Rect(10, 10, w - 22, 10, col::Red);
  DrawTextCentred(img, w / 2, 12, "BET", {col::White, 1, true});
  for (int i = 0; i < 2; ++i) img.Rect(12, 26 + i * 9, w - 28, 2, col::Grey);  // small print above the odds
  DrawText(img, 14, h - 20, "1 : 2", {col::Dark, 1, true});
  DrawFootball(img, w - 16, h - 14, 8);
  return img;
}

// Painted at the 200 x 80 the magazine shows it: the sock full of notes in
// the middle, more notes spilling out beside it.
Image SockOfCash(int w, int h) {
  Image img(w, h, kPaper);
  // The sock is laid out on a strip 100 wide, and ox centres that strip: at w = 200 it is 50. The
  // loose notes at the sides are placed from the picture's edges instead.
  const int ox = (w - 100) / 2;
  for (int i = 0; i < 4; ++i) {
    img.Rect(ox + 28 + i * 8, 4 + i * 2, 28, 16, Rgb{120, 180, 110});
    img.Frame(ox + 28 + i * 8, 4 + i * 2, 28, 16, Rgb{60, 110, 60});
    DrawText(img, ox + 34 + i * 8, 9 + i * 2, "$", {Rgb{40, 90, 40}, 1});
  }
  for (int i = 0; i < 3; ++i) {  // notes on the table either side
    int x = i < 2 ? 6 + i * 20 : w - 44, y = h - 22 - (i % 2) * 6;
    img.Rect(x, y, 30, 16, Rgb{120, 180, 110});
    img.Frame(x, y, 30, 16, Rgb{60, 110, 60});
    DrawText(img, x + 12, y + 5, "$", {Rgb{40, 90, 40}, 1});
  }
  // The sock is painted after the notes that stick out of it and so hides their lower parts. Its
  // leg runs from ox + 24 to ox + 66, the same 42 pixels that the white hoops span; the cuff,
  // drawn last, overhangs by 2 on each side.
  img.Polygon({{ox + 24.0, 16}, {ox + 66.0, 16}, {ox + 66.0, 56}, {ox + 86.0, 62}, {ox + 86.0, 76}, {ox + 40.0, 76}, {ox + 24.0, 60}}, col::Red);
  for (int y = 24; y < 56; y += 8) img.Rect(ox + 24, y, 42, 3, col::White);
  img.Rect(ox + 22, 14, 46, 6, col::White);
  return img;
}

// Shows a neutral white shirt with the sponsor's name. Number 0 means no sponsor: the name stays
// empty, the list is not consulted, and a note is written across the shirt instead.
Image ShirtPicture(int sponsor, int w, int h) {
  Image img(w, h);
  img.VGradient(0, 0, w, h, Rgb{210, 215, 225}, Rgb{150, 155, 170});
  Kit k;
  k.shirt = col::White;
  k.trim = col::Navy;
  k.pattern = 0;
  // The number is used as the index without a shift, so the list has to keep its first sponsor at
  // position 1.
  std::string s = sponsor > 0 ? ShirtSponsors()[static_cast<size_t>(sponsor)] : "";
  DrawShirt(img, w / 2.0, 14, w * 0.9, h * 0.86, k, s, SponsorColour(sponsor));
  if (sponsor == 0) DrawTextCentred(img, w / 2, h / 2, "NO SPONSOR", {col::Grey, 1});
  return img;
}

// Paints an advert in one of two forms. As a board it carries just the name, centred; otherwise it
// has a round badge, the name and a slogan. Number 0 is a vacant space and returns before any
// sponsor is looked up.
Image Advert(int n, int w, int h, bool board) {
  Image img(w, h);
  if (n == 0) {
    img.Rect(0, 0, w, h, col::White);
    img.Frame(0, 0, w, h, col::Grey, 2);
    DrawTextCentred(img, w / 2, h / 2 - 7, "ADVERTISE HERE", {col::Grey, 2, true});
    return img;
  }
  Rgb c = SponsorColour(n);
  const std::string& s = BoardSponsors()[static_cast<size_t>(n)];
  // The slogans are matched to the sponsors by number alone, with an empty entry for 0. Adding or
  // reordering board sponsors means changing this table in step, and n must not go beyond 11.
  static const char* slogans[] = {"",
                                  "BISCUITS FOR HALF TIME",
                                  "POWER TO THE STRIKERS",
                                  "SNAP THE WINNING GOAL",
                                  "INSURED FOR EXTRA TIME",
                                  "TYRES THAT GRIP",
                                  "FLY AWAY FOR THE WEEKEND",
                                  "PIES FOR EVERY FAN",
                                  "CRISPS WITH CRUNCH",
                                  "PAINT YOUR STAND",
                                  "CLEAN AFTER THE MUD",
                                  "TIMBER FOR THE TERRACE"};
  img.HGradient(0, 0, w, h, Shade(c, 1.3), Shade(c, 0.7));
  img.Frame(0, 0, w, h, col::Dark, 2);
  if (board) {
    // The largest scale up to 3 that leaves 8 pixels free at either side; the text height for that
    // scale then centres the name vertically.
    int scale = FitScale(s, w - 16, 3, true);
    DrawTextCentred(img, w / 2, (h - TextHeight(scale)) / 2, s, {col::White, scale, true, true, Shade(c, 0.4)});
    return img;
  }
  // The badge occupies a square as wide as the picture is high. A white disc under a smaller one
  // in the sponsor's colour leaves a ring, and the name's first letter goes in the middle.
  img.Disc(h / 2.0 + 4, h / 2.0, h * 0.36, col::White);
  img.Disc(h / 2.0 + 4, h / 2.0, h * 0.26, c);
  DrawTextCentred(img, h / 2 + 4, h / 2 - 7, s.substr(0, 1), {col::White, 2, true});
  // The name gets what remains to the right of the square, hence w - h - 16.
  int scale = FitScale(s, w - h - 16, 4, true);
  DrawText(img, h + 6, 12, s, {col::White, scale, true, true, Shade(c, 0.4)});
  // A weighted brightness in which green counts most. A colour of 250, 160, 30 gives about 173 and
  // takes the dark slogan; 40, 80, 160 gives about 77 and takes the yellow one.
  bool light = c.r * 0.3 + c.g * 0.59 + c.b * 0.11 > 140;  // gold and orange boards take a dark slogan
  DrawText(img, h + 6, h - 20, slogans[n], {light ? Shade(c, 0.3) : col::Yellow, 1, true});
  return img;
}

Image Transfer(bool buy, int w, int h) {
  Image img(w, h);
  img.VGradient(0, 0, w, h, buy ? Rgb{60, 140, 70} : Rgb{150, 50, 50}, buy ? Rgb{20, 70, 30} : Rgb{80, 20, 20});
  if (buy) {  // contract and pen
    img.Rect(20, 24, 60, 76, col::White);
    for (int i = 0; i < 6; ++i) img.Rect(26, 36 + i * 8, 48, 2, col::Silver);
    DrawText(img, 26, 28, "CONTRACT", {col::Dark, 1});
    img.Line(40, 92, 70, 86, col::Navy, 1);
    img.Line(70, 100, 104, 40, col::Gold, 4);
    img.Line(70, 100, 74, 94, col::Dark, 2);
  } else {  // a player leaving with a bag of money
    Kit k;
    k.shirt = col::Red;
    Pose p;
    p.legL = 20, p.legR = -20, p.armR = -40;
    PersonPoints pts = DrawPerson(img, w * 0.4, h - 12, h * 0.72, k, p);
    // The money bag is placed from the hand position that DrawPerson returns, and the sign on it
    // likewise, so both follow if the pose or size is changed.
    img.Disc(pts.handR.x - 8, pts.handR.y + 6, 12, Rgb{200, 180, 120});
    DrawTextCentred(img, static_cast<int>(pts.handR.x - 8), static_cast<int>(pts.handR.y + 2), "$", {col::Dark, 1, true});
    img.Polygon({{w * 0.75, h * 0.4}, {w * 0.95, h * 0.5}, {w * 0.75, h * 0.6}}, col::Yellow);
  }
  DrawTextCentred(img, w / 2, 6, buy ? "BUY" : "SELL", {col::White, 2, true, true});
  return img;
}

// Paints a player by position and variant. The stem sets background, clothes, extras and letter,
// the variant the person and mood. SPIELER is the empty place; it ignores the variant and returns
// early.
Image PlayerPicture(const std::string& stem, int variant, int w, int h) {
  Image img(w, h);
  if (stem == "SPIELER") {
    // an empty place: the outline of a head and shoulders, as the player pictures stand
    img.VGradient(0, 0, w, h, Rgb{70, 120, 70}, Rgb{40, 80, 45});
    Rgb ghost{96, 146, 96};
    // The shoulders are the top of an ellipse centred just below the lower edge. The head has its
    // centre at 0.42 of the height, as in the real portraits, so a player appears where the
    // outline was.
    img.Ellipse(w / 2.0, h * 1.02, w * 0.42, h * 0.3, ghost);
    img.Ellipse(w / 2.0, h * 0.42, w * 0.19, w * 0.21, ghost);
    // Dashes of 3 pixels with gaps of 3, drawn for two opposite sides in each pass.
    for (int x = 3; x < w - 3; x += 6) img.Rect(x, 3, 3, 1, ghost), img.Rect(x, h - 4, 3, 1, ghost);  // a dashed frame
    for (int y = 3; y < h - 3; y += 6) img.Rect(3, y, 1, 3, ghost), img.Rect(w - 4, y, 1, 3, ghost);
    DrawTextCentred(img, w / 2, h - 16, "EMPTY", {col::White, 1, true, true, Rgb{30, 60, 35}});
    return img;
  }
  Rgb back = stem == "TORWART" ? Rgb{230, 200, 80} : stem == "VERTEI" ? Rgb{90, 130, 210} : stem == "MITTELF" ? Rgb{90, 180, 100} : Rgb{220, 90, 80};
  img.VGradient(0, 0, w, h, Shade(back, 1.2), Shade(back, 0.8));
  Face f;
  f.suit = stem == "TORWART" ? col::Green : col::Red;
  f.tie = f.suit;
  f.shirt = stem == "TORWART" ? Shade(col::Green, 1.3) : col::White;
  // From variant 3 on the player smiles. The gold star further down is for variant 3 alone.
  f.mood = variant >= 3 ? 1 : 2;
  // Sixteen people: each position's four variants differ in skin, hair and
  // hair style, and no two pictures share all three.
  struct Look {
    Rgb skin, hair;
    int style;  // DrawBust's hair styles; 6 is a headband over short hair
    bool beard, moustache;
  };
  static const Rgb kSkin[] = {{240, 200, 165}, {205, 150, 110}, {150, 100, 70}, {110, 72, 48}, {228, 178, 140}};
  static const Rgb kBlond{225, 195, 115}, kBrown{120, 72, 36}, kBlack{30, 26, 24}, kRed{175, 80, 35}, kGrey{150, 145, 140};
  // The rows stand for the positions in the order pos gives them, goalkeeper, defence, midfield,
  // attack, and the columns for variants 1 to 4. Reordering the rows means changing pos as well.
  static const Look kLooks[4][4] = {
      {{kSkin[0], kRed, 0, false, false}, {kSkin[3], kBlack, 1, false, true}, {kSkin[2], kRed, 2, false, false}, {kSkin[1], kBlack, 6, true, false}},
      {{kSkin[2], kBlack, 3, false, false}, {kSkin[0], kBlond, 0, false, true}, {kSkin[1], kBrown, 6, false, false}, {kSkin[4], kGrey, 1, true, false}},
      {{kSkin[1], kBrown, 2, true, false}, {kSkin[4], kBlack, 0, false, false}, {kSkin[1], kBlond, 3, false, false}, {kSkin[3], kBlack, 6, false, true}},
      {{kSkin[0], kGrey, 6, false, false}, {kSkin[2], kBrown, 0, true, false}, {kSkin[3], kGrey, 0, true, false}, {kSkin[0], kRed, 3, false, true}},
  };
  int pos = stem == "TORWART" ? 0 : stem == "VERTEI" ? 1 : stem == "MITTELF" ? 2 : 3;
  // Variants outside 1 to 4 take the nearest column, so 0 shows the first person and 6 the fourth,
  // and the index stays inside the table.
  const Look& look = kLooks[pos][std::clamp(variant, 1, 4) - 1];
  f.skin = look.skin, f.hair = look.hair, f.beard = look.beard, f.moustache = look.moustache;
  // DrawBust has no style 6, so it is given short hair here, and the headband is painted on
  // afterwards from the head geometry it returns.
  f.hairStyle = look.style == 6 ? 0 : look.style;
  BustGeometry g = DrawBust(img, w / 2.0, h * 0.42, w * 0.2, f);
  if (look.style == 6) img.Rect(static_cast<int>(g.cx - g.headR), static_cast<int>(g.headY - g.headR * 0.6), static_cast<int>(g.headR * 2), 3, col::White);
  if (stem == "TORWART")
    for (int s = -1; s <= 1; s += 2) img.Disc(w / 2.0 + s * w * 0.36, h * 0.85, 7, col::Yellow);
  if (stem == "STURM") DrawFootball(img, w * 0.82, h * 0.82, 8);
  // The corners belong to the screens' marks (fitness, cards, knock, injury):
  // star and position letter sit beside the head.
  if (variant == 3) {
    std::vector<Pt> star;
    const double cy = h * 0.42;
    // Ten points at steps of 0.6283, a fifth of pi, with the radius alternating between 7 and 3,
    // make a five-pointed star. The first point lies straight above the centre, because the cosine
    // is subtracted and y grows downwards.
    for (int i = 0; i < 10; ++i) star.push_back({9 + std::sin(i * 0.6283) * (i % 2 ? 3 : 7), cy - std::cos(i * 0.6283) * (i % 2 ? 3 : 7)});
    img.Polygon(star, col::Gold);
  }
  std::string letter = stem == "TORWART" ? "G" : stem == "VERTEI" ? "D" : stem == "MITTELF" ? "M" : "A";
  DrawText(img, w - 10, static_cast<int>(h * 0.36), letter, {col::White, 1, true, true});
  return img;
}

// Paints a training session of strength 1 to 3. Massage shows as many beds as the band, TECHNIK a
// ball drill and the remaining stem runners. The banner at the end names the session and its
// strength, so band must be an index of the labels table, 0 to 3.
Image TrainingPicture(const std::string& stem, int band, int w, int h) {
  Image img(w, h);
  Rng rng(1000 + band);
  Kit k;
  k.shirt = col::Red;
  if (stem == "MASSAGE") {
    img.Rect(0, 0, w, h, Rgb{220, 230, 235});
    img.Rect(0, h * 2 / 3, w, h / 3, Rgb{170, 190, 200});
    for (int x = 0; x < w; x += 20) img.Rect(x, h * 2 / 3, 1, h / 3, Rgb{150, 170, 180});
    int beds = band;
    for (int b = 0; b < beds; ++b) {
      // The beds share the width between margins of 10, with 10 pixels after each. At w = 200
      // three beds start at 10, 70 and 130 and are 50 wide. The division sits inside the loop, so
      // it does not happen when there are no beds.
      int bx = 10 + b * (w - 20) / beds, bw = (w - 20) / beds - 10;
      // the physio behind the bed, leaning over it, hands on the player's back
      Kit physio;
      physio.shirt = col::White, physio.shorts = Rgb{40, 60, 110}, physio.socks = col::Dark, physio.trousers = true;
      // Different offsets to the person number are used for skin and hair, here and for the player
      // below, so that the people around one bed are not copies of each other.
      physio.skin = NeutralKit(0, b + 1).skin, physio.hair = NeutralKit(0, b + 3).hair;
      Pose lean;
      lean.armL = 28, lean.foreL = 12, lean.armR = -4, lean.foreR = 18, lean.legL = 4, lean.legR = -4;
      const double physioH = h * 0.5, foot = h * 2 / 3.0 + 4;
      PersonPoints pp = DrawPerson(img, bx + bw * 0.58, foot, physioH, physio, lean);
      // The bed's height comes from the physio's proportions. At h = 120 he is 60 tall with his
      // feet at 84, so the top lies at 56 and the legs reach the floor at 102. He is painted
      // before the bed, which therefore hides his legs.
      int top = static_cast<int>(foot - physioH / 8 * 3.9) + 2;  // a bed at the physio's hips
      int floor = h * 2 / 3 + 22;
      img.Rect(bx, top, bw, 8, col::White);  // the bed, its pad and its legs
      img.Rect(bx, top + 6, bw, 2, Rgb{200, 205, 210});
      img.Rect(bx + 2, top + 8, 3, floor - top - 8, col::Grey), img.Rect(bx + bw - 5, top + 8, 3, floor - top - 8, col::Grey);
      img.Rect(bx + 2, top + 22, bw - 4, 2, col::Grey);
      // the player lies face down: head on a towel, back, shorts, legs, feet up
      Rgb skin = NeutralKit(1, b + 2).skin, hair = NeutralKit(1, b + 4).hair;
      double y = top;
      img.RoundRect(bx + 1, top - 4, 14, 5, 2, Rgb{120, 180, 220});                              // towel
      img.Ellipse(bx + 8, y - 6, 6, 5, skin);                                                    // head
      img.Ellipse(bx + 7, y - 8, 6, 3.5, hair);
      // The body is put together from left to right, each part measured as a share of the bed's
      // width: 0.46 for the back, 0.16 for the shorts and 0.3 for the legs. Everything lies above
      // top, the upper face of the bed.
      img.RoundRect(bx + 12, top - 10, static_cast<int>(bw * 0.46), 10, 4, skin);               // back
      img.Line(bx + 16, y - 9, bx + bw * 0.5, y - 8, Shade(skin, 0.85), 1);                      // the spine's shadow
      img.RoundRect(static_cast<int>(bx + 10 + bw * 0.46), top - 9, static_cast<int>(bw * 0.16), 9, 2, col::Red);  // shorts
      img.Rect(static_cast<int>(bx + 10 + bw * 0.62), top - 7, static_cast<int>(bw * 0.3), 7, skin);  // legs
      img.Rect(static_cast<int>(bx + 10 + bw * 0.62), top - 4, static_cast<int>(bw * 0.3), 1, Shade(skin, 0.8));
      img.Ellipse(bx + bw - 6, y - 8, 2.5, 4, Shade(skin, 0.9));                                 // soles up
      // The hands are painted again over the player's back, which covered them. Taking the smaller
      // y keeps them at least 9 pixels above the bed, on the back, even when the pose lets them
      // hang lower.
      for (const Pt& hand : {pp.handL, pp.handR}) img.Disc(hand.x, std::min(hand.y, y - 9), 2.5, physio.skin);
    }
    if (band == 3) {  // an ice bath with cubes floating in it
      img.RoundRect(w - 52, h - 30, 46, 26, 5, col::White);
      img.Rect(w - 48, h - 27, 38, 9, Rgb{120, 190, 230});
      for (int i = 0; i < 4; ++i) img.Rect(w - 45 + i * 9, h - 27 + (i % 2) * 3, 5, 4, Rgb{235, 245, 250});
    }
  } else {
    Sky(img, h / 3, Rgb{90, 140, 220}, Rgb{170, 200, 240});
    Grass(img, h / 3, h - h / 3, col::Grass, 20, rng);
    if (stem == "TECHNIK") {
      if (band == 3) {  // a goal at the back of the pitch, behind the drill
        // The goal is drawn before the cones and players so that it stands behind them.
        img.Frame(w / 2 - 40, h / 3 - 14, 80, 30, col::White, 2);
        for (int y = h / 3 - 12; y < h / 3 + 14; y += 4) img.Rect(w / 2 - 38, y, 76, 1, col::Silver);
      }
      for (int c = 0; c < 5; ++c) img.Polygon({{30.0 + c * 35, h * 0.8}, {38.0 + c * 35, h * 0.8}, {34.0 + c * 35, h * 0.7}}, col::Orange);
      int players = band + 1;
      // The spacing is at most 50 and shrinks when the group would not fit. At w = 200 two players
      // stand 50 apart and four 40 apart. The row is centred, and groups of more than three are
      // drawn smaller.
      double gap = std::min(50.0, (w - 40.0) / players);
      for (int p = 0; p < players; ++p) {
        Pose ps;
        ps.legL = 40, ps.kneeL = -30;
        PersonPoints pts = DrawPerson(img, w / 2.0 - gap * (players - 1) / 2 + p * gap - 4, h * 0.92, h * (players > 3 ? 0.46 : 0.55), k, ps);
        // The ball's place across is taken from the player's left hand, so it stays beside him
        // wherever the row puts him.
        DrawFootball(img, pts.handL.x + 10, h * 0.9, 4);
      }
    } else {  // KONDI: laps, sprints, weights
      if (band == 3) {  // a barbell waiting on the grass behind the runners
        img.Line(16, h * 0.4, 44, h * 0.4, col::Dark, 2);
        img.Disc(16, h * 0.4, 5, col::Dark), img.Disc(44, h * 0.4, 5, col::Dark);
      }
      // more runners the harder the session; from four on a second, smaller row runs behind
      int runners = 2 + band, back = runners > 3 ? runners / 2 : 0;
      // Row 0 is the smaller one at the back and is painted first. Band 1 has three runners, all
      // in front; band 2 has two and two; band 3 has two behind and three in front.
      for (int row = 0; row < 2; ++row) {
        int inRow = row == 0 ? back : runners - back;
        // An empty back row would make the divisor zero, so it is held at 1; the loop below then
        // draws nobody.
        double gap = (w - 40.0) / std::max(1, inRow);
        for (int p = 0; p < inRow; ++p) {
          Pose ps;
          // Neighbours run in opposite step, and the row number shifts the pattern so that the two
          // rows differ. The arms swing against the legs through the opposite signs, and the lean
          // grows by 2 degrees per band.
          double s = ((p + row) % 2) ? 1 : -1;
          ps.legL = 35 * s, ps.legR = -35 * s, ps.armL = -40 * s, ps.armR = 40 * s, ps.kneeL = 30, ps.kneeR = 30;
          ps.lean = band * 2.0;
          DrawPerson(img, 20 + gap * (p + (row ? 0.5 : 0.9)), h * (row ? 0.95 : 0.6), h * (row ? 0.5 : 0.26), k, ps);
        }
      }
    }
  }
  static const char* labels[] = {"", "LIGHT", "MEDIUM", "HARD"};
  Banner(img, w / 2, 4, w - 20, std::string(stem == "MASSAGE" ? "MASSAGE " : stem == "TECHNIK" ? "SKILLS " : "SHAPE ") + labels[band], col::White, col::Navy, 2);
  return img;
}

// Shows the squad's mood as a face, from band 1, low, to band 4, top. Background, expression and
// word all follow the band, which has to lie within 0 to 4 for both tables. Bands 3 and 4 share
// the smile; the rays set 4 apart.
Image Motivation(int band, int w, int h) {
  Image img(w, h);
  static const Rgb backs[] = {{}, {120, 80, 80}, {150, 130, 100}, {100, 150, 110}, {80, 170, 80}};
  img.VGradient(0, 0, w, h, Shade(backs[band], 1.2), Shade(backs[band], 0.7));
  Face f;
  f.mood = band <= 1 ? 3 : band == 2 ? 2 : 1;
  f.suit = col::Red, f.tie = col::Red, f.shirt = col::White;
  DrawBust(img, w / 2.0, h * 0.42, w * 0.22, f);
  if (band == 4)
    for (int i = 0; i < 8; ++i) {
      // Eight rays at steps of 0.785, about 45 degrees, run from 0.36 to 0.44 of the width. The
      // width is used for both axes so that the ring of rays is round in an oblong picture too.
      double a = i * 0.785;
      img.Line(w / 2.0 + std::cos(a) * w * 0.36, h * 0.42 + std::sin(a) * w * 0.36, w / 2.0 + std::cos(a) * w * 0.44,
               h * 0.42 + std::sin(a) * w * 0.44, col::Yellow, 2);
    }
  static const char* words[] = {"", "LOW", "FAIR", "GOOD", "TOP"};
  Banner(img, w / 2, h - 20, w - 10, words[band], col::White, col::Dark, 2);
  return img;
}

Image FriendlyGlyph(int w, int h) {
  Image img(w, h, kKey);
  Kit a = TeamKit(1), b = TeamKit(2);
  // The shirts are each half the picture wide and centred at 0.3 and 0.7, so they overlap by a
  // tenth in the middle with the second on top. The ball covers the place where they meet. The
  // kits are those of crests 1 and 2.
  DrawShirt(img, w * 0.3, 6, w * 0.5, h * 0.6, a, "", col::White);
  DrawShirt(img, w * 0.7, 6, w * 0.5, h * 0.6, b, "", col::White);
  DrawFootball(img, w / 2.0, h * 0.8, h * 0.14);
  return img;
}

Image RepeatGlyph(int w, int h) {
  Image img(w, h, kKey);
  // A clipboard built up in layers: board, paper, clip, then the green ring. The triangle on the
  // ring's right side points downwards and turns it into a circular arrow.
  img.Rect(5, 3, w - 10, h - 5, Rgb{150, 100, 50});
  img.Rect(8, 7, w - 16, h - 12, col::White);
  img.Rect(w / 2 - 5, 1, 10, 5, col::Silver);
  img.Ring(w / 2.0, h / 2.0 + 2, w * 0.22, col::Green, 3);
  img.Polygon({{w / 2.0 + w * 0.22 - 5, h / 2.0}, {w / 2.0 + w * 0.22 + 5, h / 2.0}, {w / 2.0 + w * 0.22, h / 2.0 + 6}}, col::Green);
  return img;
}

}  // namespace

// Picks the painter from the entry's name and hands it the size from the manifest. The first match
// wins; a name that fits none gives nullopt, so the caller can tell that this is not a club
// picture. A new picture needs its line here as well as its painter.
std::optional<Image> PaintClubPicture(const Entry& e, const World& world) {
  const std::string& n = e.name;
  int w = e.width, h = e.height;
  // The condition asks whether a number was found, not whether it is other than zero. That matters
  // below, where number 0 is a valid picture: the shirt without sponsor and the vacant advert.
  if (auto k = Numbered(n, "WAPPEN")) return Crest(*k, w, h, world);
  // The last character of the name is the mood digit, so a name ending in 2 gives the neutral
  // face. The MANAK portraits below read their mood in the same way.
  if (auto k = Numbered(n, "MANAG")) return Coach(*k, n.back() - '0', w, h);
  // A final S selects the worried strip with its sideways glances; other endings give the plain
  // blink.
  if (auto k = Numbered(n, "BLINK")) return BlinkStrip(*k, n.back() == 'S', w, h);
  if (auto k = Numbered(n, "MANNSCH")) return TeamPhoto(*k, w, h, false);
  if (n == "DEUTSCHL") return TeamPhoto(2, w, h, true);
  if (n == "POKALSTA") return CupStand(w, h);
  if (n == "OFFICE") return Office(w, h, world);
  for (const char* stem : {"POMM_B", "FAN_B", "TICK_B", "CHEE_B", "COTRAI"})
    if (auto k = Numbered(n, stem)) return StaffButton(stem, *k, EndsWithM(n), w, h);
  for (const char* stem : {"POMMES", "FANBUDE", "TICKET"})
    if (auto k = Numbered(n, stem)) return Outlet(stem, *k, w, h);
  if (auto k = Numbered(n, "VIP")) return Lounge(*k, w, h);
  // The plain name is the finished studio and the one with the added M the planned one. Staff
  // buttons follow the same rule, where a final M marks the vacant post.
  if (n == "MEDIEN" || n == "MEDIENM") return Studio(n == "MEDIEN", w, h);
  if (n == "ZEI_00") return Masthead(w, h);
  if (n == "CURL") return Curl(w, h);
  if (n == "EXPERTE") return Expert(w, h);
  if (n == "HECKE") return Hedge(w, h);
  if (n == "WETTE") return BetSlip(w, h);
  if (n == "SOCKCASH") return SockOfCash(w, h);
  if (auto k = Numbered(n, "MANAK")) return Pundit(*k, n.back() - '0', w, h);
  if (auto k = Numbered(n, "SUPERM")) return ShirtPicture(*k, w, h);
  if (auto k = Numbered(n, "BANDEN")) return Advert(*k, w, h, false);
  if (auto k = Numbered(n, "BANDEG")) return Advert(*k, w, h, true);
  if (n == "KAUF" || n == "VERKAUF") return Transfer(n == "KAUF", w, h);
  for (const char* stem : {"TORWART", "VERTEI", "MITTELF", "STURM", "SPIELER"})
    if (auto k = Numbered(n, stem)) return PlayerPicture(stem, *k, w, h);
  for (const char* stem : {"MASSAGE", "TECHNIK", "KONDI"})
    if (auto k = Numbered(n, stem)) return TrainingPicture(stem, *k, w, h);
  if (auto k = Numbered(n, "MOTIVA")) return Motivation(*k, w, h);
  if (n == "FREUND") return FriendlyGlyph(w, h);
  if (n == "LETZTRAI") return RepeatGlyph(w, h);
  return std::nullopt;
}

}  // namespace art
