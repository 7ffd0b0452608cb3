// The installer's inputs: the list files of the disc and its compressed
// files. Nothing may be written outside the install folder, and what the
// compressor packs the expander gives back.
#include <filesystem>
#include <string>
#include <system_error>

#include "fuzz/fuzz.h"
#include "fuzz/support.h"
#include "platform/core/paths.h"
#include "setup/install_files.h"
#include "setup/szdd.h"

namespace fuzz {

namespace fs = std::filesystem;

namespace {

// A small disc: two compressed game files and a plain picture; an empty
// folder beside the install folder that must stay empty.
const std::string& Disc() {
  static const std::string disc = [] {
    std::string d = Scratch() + "setup/cd/";
    WriteFile(d + "GAME/KAVO.IN_", lz::Compress("[MORVANDE]\r\nduration=90\r\n", 'I'));
    WriteFile(d + "GAME/DAT/SPIELE.DA_", lz::Compress("9,1,0,x,0,0,0\r\n", 'T'));
    WriteFile(d + "PIC/LO/BALL.BMP", "BM");
    fs::create_directories(Scratch() + "setup/beside");
    return d;
  }();
  return disc;
}

// Nothing below the folder but folders and regular files.
bool OnlyPlainEntries(const std::string& folder) {
  std::error_code ec;
  for (auto it = fs::recursive_directory_iterator(folder, ec); !ec && it != fs::end(it);
       it.increment(ec)) {
    fs::file_status s = it->symlink_status();
    if (!fs::is_directory(s) && !fs::is_regular_file(s)) return false;
  }
  return true;
}

}  // namespace

int InstallList(const uint8_t* data, size_t size) {
  TRun run;
  plat::SetAllowedRoots({});  // the installer reads and writes without roots
  const std::string& disc = Disc();
  const std::string target = Scratch() + "setup/target";
  const std::string beside = Scratch() + "setup/beside";
  Remove(target);
  auto [sources, destinations] = SplitAtNul(data, size);
  WriteFile(disc + "KAVO.SRC", sources);
  WriteFile(disc + "KAVO.DST", destinations);
  std::string error;
  if (inst::MakeTargetDirs(target, disc + "KAVO.SRC", error)) {
    inst::TListCopy copy;
    copy.SourceDir = disc;
    copy.Target = target;
    const std::string dst = destinations.empty() ? "KAVO.SRC" : "KAVO.DST";
    copy.Run(disc + "KAVO.SRC", disc + dst, error);
  }
  if (!fs::is_empty(beside) || !OnlyPlainEntries(target)) std::abort();
  std::string typed;
  inst::NormaliseTarget(sources, "/home/player", typed, error);
  Remove(target);
  return 0;
}

int Szdd(const uint8_t* data, size_t size) {
  TRun run;
  const std::string bytes = Text(data, size);
  std::string out, error;
  if (lz::Expand(bytes, out, error) && out.size() != *lz::ExpandedLength(bytes)) std::abort();
  // Any bytes packed come back as they were.
  std::string packed = lz::Compress(bytes, 'A'), back;
  if (!lz::Expand(packed, back, error) || back != bytes) std::abort();
  // The installer's copy of the file.
  const std::string folder = Scratch() + "szdd/";
  WriteFile(folder + "IN.DA_", bytes);
  inst::LzCopyFile(folder + "IN.DA_", folder + "out/IN.DAT", error);
  Remove(folder + "out");
  return 0;
}

}  // namespace fuzz
