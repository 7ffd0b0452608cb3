// The main frame's glyphs and outcome pictures, the backgrounds, and the
// choice of painter by name.
#include <cctype>
#include <cmath>
#include <stdexcept>

#include "assets/paint_internal.h"

namespace art {

std::optional<int> Numbered(const std::string& name, const std::string& prefix) {
  if (name.size() <= prefix.size() || name.compare(0, prefix.size(), prefix) != 0) return std::nullopt;
  size_t i = prefix.size();
  if (!std::isdigit(static_cast<unsigned char>(name[i]))) return std::nullopt;
  int v = 0;
  while (i < name.size() && std::isdigit(static_cast<unsigned char>(name[i]))) v = v * 10 + (name[i++] - '0');
  return v;
}

std::string ReadableTitle(const std::string& title, int kind, bool roundless) {
  std::string up;
  for (char c : title) up += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  if (up.find(' ') != std::string::npos) return up;  // already in words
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

bool EndsWithM(const std::string& name) { return !name.empty() && (name.back() == 'M' || name.back() == 'm'); }

namespace {

// DISK is a glyph on the save button and a picture of its own on the new-game
// screen, so its background is the button face rather than the glyph key.
constexpr Rgb kButtonFace{192, 192, 192};

Image Disk(int w, int h) {
  Image img(w, h, kButtonFace);
  img.RoundRect(1, 1, w - 2, h - 2, 2, Rgb{30, 40, 120});
  img.Rect(w / 4, 1, w / 2, h * 3 / 8, Rgb{205, 205, 212});
  img.Rect(w / 2 + 2, 3, w / 8, h / 4, Rgb{30, 40, 120});
  img.Rect(w / 6, h / 2, w * 2 / 3, h / 2 - 3, col::White);
  for (int y = h / 2 + 3; y < h - 4; y += 3) img.Rect(w / 6 + 2, y, w * 2 / 3 - 4, 1, Rgb{170, 180, 200});
  return img;
}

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
  img.Rect(w / 2, h / 2 - 2, w / 2 - 6, 4, col::Red);
  img.Polygon({{w - 8.0, h / 2.0 - 6}, {w - 1.0, h / 2.0}, {w - 8.0, h / 2.0 + 6}}, col::Red);
  return img;
}

void Confetti(Image& img, int count, Rng& rng) {
  for (int i = 0; i < count; ++i)
    img.Rect(rng.Below(img.W()), rng.Below(img.H() * 2 / 3), 3, 2, Hsv(rng.Below(360), 0.8, 1));
}

void NightStadium(Image& img, Rng& rng, Rgb sky) {
  int w = img.W(), h = img.H();
  Sky(img, h / 2, Shade(sky, 0.5), sky);
  Crowd(img, 0, h / 5, w, h / 2 - h / 5, col::Red, static_cast<int>(rng.Next() % 1000), 1.0);
  img.Darken(0, h / 5, w, h / 2 - h / 5, 0.8);
  for (int x : {30, w - 50}) {
    img.Rect(x + 8, 20, 4, h / 5, col::Grey);
    img.Rect(x, 10, 20, 12, Rgb{255, 250, 210});
  }
  Grass(img, h / 2, h - h / 2, col::Grass, 40, rng);
  img.Rect(0, h / 2 + 2, w, 2, col::White);
}

Image Outcome(const std::string& name, int w, int h) {
  Image img(w, h);
  Rng rng(1200 + static_cast<uint32_t>(name.size()));
  Kit home = TeamKit(1), away = TeamKit(12);
  if (name == "SIEG") {
    NightStadium(img, rng, Rgb{60, 90, 170});
    for (int i = 0; i < 4; ++i) {
      Pose p;
      p.armL = 160, p.armR = -160, p.legL = 20, p.legR = -25, p.kneeL = -40;
      DrawPerson(img, 120 + i * 130, h * 0.9 - (i % 2) * 30, h * 0.45, home, p);
    }
    Confetti(img, 300, rng);
    Banner(img, w / 2, 20, w - 80, "VICTORY!", col::Yellow, col::Green, 8);
  } else if (name == "GLEICH") {
    NightStadium(img, rng, Rgb{90, 100, 130});
    Pose a, b;
    a.armL = 80, a.foreL = 10;
    b.armR = -80, b.foreR = -10;
    DrawPerson(img, w / 2.0 - 55, h * 0.92, h * 0.5, home, a);
    DrawPerson(img, w / 2.0 + 55, h * 0.92, h * 0.5, away, b);
    img.Rect(w / 2 - 110, 80, 220, 60, col::Dark);
    img.Frame(w / 2 - 110, 80, 220, 60, col::Grey, 3);
    DrawTextCentred(img, w / 2, 92, "1 : 1", {Rgb{250, 180, 40}, 5, true});
    Banner(img, w / 2, 10, w - 200, "A DRAW", col::White, col::Olive, 5);
  } else if (name == "LOSER") {
    Sky(img, h / 2, Rgb{70, 75, 85}, Rgb{120, 125, 135});
    Grass(img, h / 2, h - h / 2, Rgb{70, 100, 60}, 0, rng);
    Pose p;
    p.legL = 80, p.legR = -80, p.kneeL = -80, p.kneeR = 80, p.armL = 12, p.armR = -12, p.foreL = 30, p.foreR = -30;
    DrawPerson(img, w / 2.0, h * 0.88, h * 0.45, home, p);
    for (int i = 0; i < 500; ++i) {
      int x = rng.Below(w), y = rng.Below(h);
      img.Line(x, y, x - 3, y + 10, Rgb{170, 180, 200}, 1);
    }
    Banner(img, w / 2, 30, w - 160, "DEFEAT", col::White, col::Maroon, 8);
  } else if (name == "CHAMPION") {
    NightStadium(img, rng, Rgb{40, 30, 90});
    for (int f = 0; f < 6; ++f) {  // fireworks
      double cx = rng.Range(60, w - 60), cy = rng.Range(30, h / 4);
      Rgb c = Hsv(rng.Below(360), 0.7, 1);
      for (int k = 0; k < 16; ++k) img.Line(cx, cy, cx + std::cos(k * 0.39) * 30, cy + std::sin(k * 0.39) * 30, c, 1);
    }
    DrawTrophy(img, w / 2.0, h * 0.92, h * 0.6, col::Gold);
    Confetti(img, 400, rng);
    Banner(img, w / 2, h / 2 - 40, w - 60, "CHAMPIONS!", col::Yellow, col::Maroon, 8);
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
    // a dead branch and the vulture hunched on it, side on
    img.Line(60, h * 0.62, 420, h * 0.56, Rgb{70, 40, 20}, 9);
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
  } else {  // GEFEUERT: the coach leaves the ground with his box
    Sky(img, h * 2 / 3, Rgb{110, 120, 140}, Rgb{180, 185, 195});
    img.Rect(0, h * 2 / 3, w, h / 3, Rgb{120, 120, 125});
    img.Rect(w - 240, h / 6, 220, h / 2, Rgb{150, 140, 130});
    img.Rect(w - 170, h / 3, 70, h / 3, Rgb{90, 60, 40});
    DrawText(img, w - 220, h / 6 + 14, "CLUB OFFICE", {col::Dark, 2, true});
    Kit k;
    k.shirt = col::Navy, k.shorts = col::Navy, k.socks = col::Dark;
    Pose p;
    p.armL = 60, p.armR = -60, p.foreL = 60, p.foreR = -60, p.legL = 20, p.legR = -20;
    PersonPoints pts = DrawPerson(img, w * 0.35, h * 0.95, h * 0.5, k, p);
    img.Rect(static_cast<int>(pts.handR.x - 6), static_cast<int>(pts.handR.y - 40), 90, 50, Rgb{190, 150, 100});
    img.Rect(static_cast<int>(pts.handR.x + 10), static_cast<int>(pts.handR.y - 56), 12, 18, col::Gold);
    Banner(img, w / 2, 20, w - 100, "YOU'RE FIRED!", col::White, col::Red, 7);
  }
  return img;
}

Image Final(const std::string& title, int kind, int w, int h) {
  Image img(w, h);
  Rng rng(1300);
  NightStadium(img, rng, Rgb{30, 40, 100});
  DrawTrophy(img, w / 2.0, h * 0.9, h * 0.55, kind % 2 ? col::Gold : col::Silver);
  Confetti(img, 300, rng);
  Banner(img, w / 2, 24, w - 60, ReadableTitle(title, kind, false), col::Yellow, col::Navy, 6);
  Banner(img, w / 2, h - 60, w - 200, "CUP WINNERS!", col::White, col::Maroon, 4);
  return img;
}

Image TitleArt(int w, int h) {
  Image img(w, h);
  Rng rng(1400);
  NightStadium(img, rng, Rgb{30, 50, 130});
  DrawFootball(img, w / 2.0, h * 0.72, h * 0.1);
  Banner(img, w / 2, h / 10, w - 60, "ZALVANO", col::Yellow, col::Navy, 10);
  Banner(img, w / 2, h / 10 + 124, w - 140, "FOOTBALL CLUB MANAGER", col::White, col::Maroon, 2);
  return img;
}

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

Image WoodTile(int w, int h) {
  Image img(w, h);
  Rng rng(1600);
  for (int y = 0; y < h; ++y) {
    int plank = y / (h / 4);
    for (int x = 0; x < w; ++x) {
      double grain = std::sin((x + plank * 17) * 0.19 + std::sin(y * 0.3 + plank) * 1.5) * 0.06;
      img.Set(x, y, Shade(Rgb{170, 120, 75}, 1 + grain + rng.Range(-0.03, 0.03) - plank % 2 * 0.06));
    }
    if (y % (h / 4) == 0) img.Rect(0, y, w, 1, Rgb{100, 65, 35});
  }
  return img;
}

Image Icon(int w, int h) {
  Image img(w, h, kKey);
  DrawFootball(img, w / 2.0, h / 2.0, w / 2.0 - 1);
  return img;
}

}  // namespace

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
  if (w == 632 && h == 453) return Final(e.title.empty() ? n : e.title, e.calendarKind ? e.calendarKind : 1, w, h);
  return std::nullopt;
}

std::vector<Image> PaintFilm(const Entry& e, const World&) {
  auto group = Numbered(e.name, "CHEER");
  if (!group) throw std::runtime_error("no painter for film " + e.name);
  constexpr int kFrames = 30;
  std::vector<Image> frames;
  for (int f = 0; f < kFrames; ++f) frames.push_back(CheerScene(e.width, e.height, *group, DancePhase(f, kFrames)));
  return frames;
}

}  // namespace art
