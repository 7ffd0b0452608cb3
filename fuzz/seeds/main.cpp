// Writes the seeds that have no shipped file: saved games of a new game and
// of one played on, cup and results files of those days, and metafiles of
// every record kind the player draws. Usage: fuzz_seeds FOLDER
#include <cstdio>
#include <filesystem>
#include <string>

#include "fuzz/support.h"
#include "platform/core/text.h"
#include "platform/draw/bitmap.h"
#include "platform/draw/metafile.h"
#include "platform/media/media_backend.h"
#include "state/balance.h"
#include "state/global.h"

namespace fs = std::filesystem;

namespace {

// Puts one seed at out/target/name. The target has to be spelled as in Targets(), since that name
// is the seed folder. A seed already there under the same name is overwritten.
void Keep(const std::string& out, const std::string& target, const std::string& name,
          const std::string& bytes) {
  fuzz::WriteFile(out + "/" + target + "/" + name, bytes);
}

// Every cup and results file of the season folder.
void KeepSeasonFiles(const std::string& out, const TGlobal& g, const std::string& tag) {
  // YearDir ends in a backslash, which is not a separator on this platform, so the last character
  // is cut: "1996\" leads to the folder DAT/1996.
  fs::path folder = fs::path(g.RootDir) / "DAT" / g.YearDir.substr(0, g.YearDir.size() - 1);
  for (const auto& e : fs::directory_iterator(folder)) {
    const std::string name = e.path().filename().string();
    std::string bytes;
    // A file that cannot be opened leaves bytes empty; the name tests below still run and keep it
    // as an empty seed.
    if (FILE* f = std::fopen(e.path().c_str(), "rb")) {
      char buf[4096];
      size_t n;
      while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) bytes.append(buf, n);
      std::fclose(f);
    }
    // rfind from position 0 can match only at the start, so CUP21.DAT passes and a name with CUP
    // further in does not.
    if (name.rfind("CUP", 0) == 0) Keep(out, "cup_file", tag + name, bytes);
    if (name.rfind("ERGEB", 0) == 0) Keep(out, "results_file", tag + name, bytes);
    if (name.rfind("BILANZ", 0) == 0) Keep(out, "text_list", tag + name, bytes);
    // The event_message target splits its input at the first NUL: the lone line break becomes the
    // message and EVENTS.DAT the memo. The NUL is built as its own string because a plain literal
    // would end at it.
    if (name == "EVENTS.DAT") Keep(out, "event_message", tag + name, "\n" + std::string(1, '\0') + bytes);
  }
}

void Metafiles(const std::string& out) {
  TMetafileWriter w(120, 80);
  w.SetPen(clNavy, 2);
  w.SetBrush(clYellow);
  w.Rectangle(Rect(4, 4, 60, 40));
  w.Ellipse(Rect(30, 20, 110, 70));
  w.SetBrush(clRed, true);
  w.Polygon({{5, 70}, {40, 50}, {80, 78}});
  w.SetFont("Arial", -12, 0);
  w.SetTextColor(clBlack);
  w.SetTransparentText(true);
  w.TextOut(8, 8, "Cash \xE9");
  w.ExtTextOut(8, 30, "Fans");
  TBitmap b(8, 6);
  b.SetPixel(1, 1, clRed);
  w.StretchBitmap(Rect(70, 4, 110, 30), b);
  auto bytes = w.Bytes();
  Keep(out, "metafile", "all-records.wmf", std::string(bytes.begin(), bytes.end()));
  TMetafileWriter small(16, 16);
  small.Rectangle(Rect(0, 0, 16, 16));
  bytes = small.Bytes();
  Keep(out, "metafile", "rectangle.wmf", std::string(bytes.begin(), bytes.end()));
}

// A small film of the game's own form: three frames of three colours.
void Films(const std::string& out) {
  std::vector<plat::TVideoFrame> frames;
  // A frame of 16 by 12 needs exactly 192 pixels; the film target aborts on a shown frame whose
  // pixel count is not width times height.
  for (uint32_t c : {0xFFE02020u, 0xFF20C040u, 0xFF2040E0u}) frames.push_back({16, 12, 0, std::vector<uint32_t>(16 * 12, c)});
  // WriteAviFilm takes a path, so the film passes through the scratch folder and is read back as
  // bytes for Keep.
  const std::string path = fuzz::Scratch() + "seed.avi";
  plat::WriteAviFilm(path, frames, 10);
  std::string bytes;
  if (FILE* f = std::fopen(path.c_str(), "rb")) {
    char buf[4096];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) bytes.append(buf, n);
    std::fclose(f);
  }
  Keep(out, "avi_film", "three-frames.avi", bytes);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: fuzz_seeds FOLDER\n");
    return 2;
  }
  const std::string out = argv[1];
  // Has to precede NewGame and PlayOn: it sets the clock, the roots and the random seed that the
  // drawn scores start from.
  fuzz::TRun run;
  TGlobal g;
  TBilanzen book(g);
  fuzz::NewGame(g, book);
  Keep(out, "save_load", "new-game.dat", g.SavedBytes());
  Keep(out, "save_play", "new-game.dat", g.SavedBytes());
  for (int round = 1; round <= 4; ++round) {
    fuzz::PlayOn(g, book, 5);
    // The match day in the tag keeps the seeds of different days from overwriting each other.
    const std::string tag = "day" + plat::IntToStr(g.MatchDay) + "-";
    Keep(out, "save_load", tag + "save.dat", g.SavedBytes());
    Keep(out, "save_play", tag + "save.dat", g.SavedBytes());
    KeepSeasonFiles(out, g, tag);
  }
  Metafiles(out);
  Films(out);
  return 0;
}
