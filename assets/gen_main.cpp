// Paints, synthesises and composes every media file of the manifest into the
// game folder and the CD folder. The same source gives the same files.
#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "assets/bitmap_io.h"
#include "assets/film.h"
#include "assets/manifest.h"
#include "assets/paint.h"
#include "assets/sound.h"
#include "platform/core/ini.h"

namespace fs = std::filesystem;
using namespace art;

namespace {

// Fills the team names by crest number rather than by line number. Slot 0 stays empty so that
// crest numbers can index the list directly.
World ReadWorld(const std::string& dataDir) {
  World w;
  w.teams.assign(57, "");
  plat::TIniFile ini(dataDir + "/KAVO.INI");
  for (int i = 1; i <= 56; ++i) {
    std::string line = ini.ReadString("TeamInfo", "W" + std::to_string(i), "");
    std::string name = line.substr(0, line.find(','));
    size_t c = 0;
    int crest = i;
    // Moves to the third comma, so the crest is the fourth field: "A,b,c,12" puts A in slot 12.
    // With fewer commas the line's own number is used.
    for (int f = 0; f < 3 && c != std::string::npos; ++f) c = line.find(',', c + 1);
    if (c != std::string::npos) crest = std::atoi(line.c_str() + c + 1);
    // Numbers outside 1 to 56, and text that atoi reads as 0, are dropped. If two lines name the
    // same crest, the later one wins.
    if (crest >= 1 && crest <= 56) w.teams[static_cast<size_t>(crest)] = name;
  }
  return w;
}

// The file contents of one entry for one folder; a film is written to path on the way.
std::vector<uint8_t> Render(const Entry& e, const std::string& folder, const World& world, const std::string& path) {
  if (e.kind == "wav") return EncodeWav(SynthesiseSound(e.name));
  if (e.kind == "mid") return ComposeTune(e.name);
  if (e.kind == "avi") {
    // The film writer works on a path, not in memory, so the finished file is read back to give
    // the same kind of result as the other branches.
    WriteFilm(path, PaintFilm(e, world), 10);
    return ReadFileBytes(path);
  }
  Image img = PaintPicture(e, world);
  // Stops a painter that ignores the manifest's size before a wrong picture is encoded.
  if (img.W() != e.width || img.H() != e.height) throw std::runtime_error("painter size for " + e.name);
  if (e.kind == "ico") return EncodeIcon(img);
  if (e.kind == "wmf") return EncodeMetafile(img);
  return folder == "PIC/LO" ? EncodeBmp8(img, e.transparency) : EncodeBmp24(img, e.transparency);
}

}  // namespace

int main(int argc, char** argv) {
  std::string manifest, data, stamp;
  std::vector<std::string> outs;
  // Options come in pairs of flag and value. Unknown flags are skipped with their value, and --out
  // may be repeated.
  for (int i = 1; i + 1 < argc; i += 2) {
    std::string a = argv[i];
    if (a == "--manifest") manifest = argv[i + 1];
    else if (a == "--data") data = argv[i + 1];
    else if (a == "--out") outs.push_back(argv[i + 1]);
    else if (a == "--stamp") stamp = argv[i + 1];
  }
  if (manifest.empty() || data.empty() || outs.empty()) {
    std::fprintf(stderr, "usage: assetgen --manifest FILE --data DIR --out DIR [--out DIR] [--stamp FILE]\n");
    return 2;
  }
  auto start = std::chrono::steady_clock::now();
  try {
    std::vector<Entry> entries = ExpandCalendar(ReadManifest(manifest), data + "/DAT/SPIELE.DAT");
    World world = ReadWorld(data);
    // All folders must exist before the workers start, since WriteFileBytes doesn't create them.
    for (const std::string& out : outs)
      for (const char* f : {"PIC/LO", "PIC/HI", "SND", "AVI"}) fs::create_directories(fs::path(out) / f);
    // Shared by all workers: each increment hands out one index, so no entry is rendered twice.
    std::atomic<size_t> next{0};
    std::mutex failMutex;
    std::string failure;
    auto work = [&] {
      for (size_t i; (i = next++) < entries.size();) {
        const Entry& e = entries[i];
        // Exceptions must be caught within the worker, because one leaving a thread ends the
        // program. The worker then goes on with the next entry.
        try {
          std::vector<uint8_t> last;
          std::string lastFolder;
          for (const std::string& folder : FoldersOf(e)) {
            // Both picture sets of an icon or metafile, and sounds, are the same bytes.
            auto target = [&](const std::string& out) { return (fs::path(out) / folder / FileNameOf(e)).string(); };
            std::vector<uint8_t> bytes =
                (!lastFolder.empty() && e.kind != "bmp") ? last : Render(e, folder, world, target(outs[0]));
            for (const std::string& out : outs) WriteFileBytes(target(out), bytes);
            last = std::move(bytes);
            lastFolder = folder;
          }
        } catch (const std::exception& ex) {
          std::lock_guard<std::mutex> lock(failMutex);
          // Each failure replaces the one before, so a single message is reported at the end.
          failure = ex.what();
        }
      }
    };
    // hardware_concurrency may return 0 when the count is unknown; at least one worker runs, and
    // at most eight.
    unsigned n = std::max(1u, std::min(8u, std::thread::hardware_concurrency()));
    std::vector<std::thread> pool;
    // Each thread gets a copy of the lambda, but its captures are references, so the counter and
    // failure text are shared.
    for (unsigned t = 0; t < n; ++t) pool.emplace_back(work);
    for (auto& t : pool) t.join();
    // Read without the lock because all workers have been joined.
    if (!failure.empty()) throw std::runtime_error(failure);
    double secs = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("assetgen: %zu media files in %.1f s\n", entries.size(), secs);
    // Written last, so a run that failed leaves no new stamp.
    if (!stamp.empty()) WriteFileBytes(stamp, {'o', 'k', '\n'});
  } catch (const std::exception& ex) {
    std::fprintf(stderr, "assetgen: %s\n", ex.what());
    return 1;
  }
  return 0;
}
