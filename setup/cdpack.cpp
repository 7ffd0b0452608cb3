// Assembles the installation disc folder: the game's own files compressed
// below GAME/, and the list files that name what the installer copies. The
// pictures, sounds, tunes and films stay as they are (the game can read them
// from the disc).
//
//   cdpack --game DIR [--program FILE] --data DIR --cd DIR
//
// The program is the game folder's KAVO unless --program names another
// build of it (the one without debug information).
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "setup/install_files.h"
#include "setup/szdd.h"

namespace fs = std::filesystem;

namespace {

std::string readBytes(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Writes the file only when its bytes change, so the disc is not rewritten
// on every build.
bool writeIfChanged(const fs::path& p, const std::string& bytes) {
  std::error_code ec;
  if (fs::exists(p, ec) && fs::file_size(p, ec) == bytes.size() && readBytes(p) == bytes) return true;
  fs::create_directories(p.parent_path(), ec);
  fs::path tmp = p;
  tmp += ".tmp";
  {
    std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
    out << bytes;
    if (!out.flush()) return false;
  }
  fs::rename(tmp, p, ec);
  return !ec;
}

std::string backslashed(std::string s) {
  std::replace(s.begin(), s.end(), '/', '\\');
  return s;
}

std::string joinLines(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& l : lines) text += l + "\r\n";
  return text;
}

// Regular files below root, as sorted relative paths with "/".
std::vector<std::string> filesBelow(const fs::path& root) {
  std::vector<std::string> out;
  std::error_code ec;
  if (!fs::is_directory(root, ec)) return out;
  for (const auto& e : fs::recursive_directory_iterator(root))
    if (e.is_regular_file()) out.push_back(fs::relative(e.path(), root).generic_string());
  std::sort(out.begin(), out.end());
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  fs::path game, data, cd, program;
  for (int i = 1; i + 1 < argc; i += 2) {
    std::string a = argv[i];
    if (a == "--game") game = argv[i + 1];
    else if (a == "--data") data = argv[i + 1];
    else if (a == "--cd") cd = argv[i + 1];
    else if (a == "--program") program = argv[i + 1];
  }
  if (game.empty() || data.empty() || cd.empty()) {
    std::fprintf(stderr, "usage: cdpack --game DIR [--program FILE] --data DIR --cd DIR\n");
    return 2;
  }

  // The game's own files: the program and the fixed data, as the game folder has them.
  std::vector<std::string> own{"KAVO"};
  for (const std::string& f : filesBelow(data)) own.push_back(f);
  std::set<std::string> folders;
  std::vector<std::string> src, dst;
  std::set<std::string> packed;
  for (const std::string& rel : own) {
    fs::path from = rel == "KAVO" && !program.empty() ? program : game / rel;
    std::error_code ec;
    if (!fs::is_regular_file(from, ec)) {
      std::fprintf(stderr, "cdpack: %s is missing\n", from.c_str());
      return 1;
    }
    std::string name = inst::CompressedName(rel);
    // The installer gives a name ending in "_" its real extension back; a
    // game file must come out under its own name.
    if (inst::UncompressedName(name) != rel) {
      std::fprintf(stderr, "cdpack: %s would be installed as %s\n", rel.c_str(),
                   inst::UncompressedName(name).c_str());
      return 1;
    }
    fs::path to = cd / "GAME" / name;
    packed.insert(to.string());
    // A compressed file newer than its source is up to date.
    if (!fs::exists(to, ec) || fs::last_write_time(to, ec) < fs::last_write_time(from, ec)) {
      std::string bytes = readBytes(from);
      char missing = name != rel ? rel.back() : 0;
      if (!writeIfChanged(to, lz::Compress(bytes, missing))) {
        std::fprintf(stderr, "cdpack: cannot write %s\n", to.c_str());
        return 1;
      }
      fs::last_write_time(to, fs::file_time_type::clock::now(), ec);
    }
    fs::permissions(to, fs::status(from).permissions(), ec);
    src.push_back("GAME\\" + backslashed(name));
    dst.push_back(backslashed(name));
    for (fs::path p = fs::path(rel).parent_path(); !p.empty(); p = p.parent_path()) folders.insert(p.generic_string());
  }
  // Compressed files of names the game no longer has.
  for (const std::string& f : filesBelow(cd / "GAME"))
    if (!packed.count((cd / "GAME" / f).string())) fs::remove(cd / "GAME" / f);

  bool ok = writeIfChanged(cd / "KAVO.SRC", joinLines(src)) && writeIfChanged(cd / "KAVO.DST", joinLines(dst));
  // The media sets: one list each, the same path on the disc and below the target.
  const std::pair<const char*, const char*> sets[] = {
      {"BMPLO.DAT", "PIC/LO"}, {"BMPHI.DAT", "PIC/HI"}, {"SND.DAT", "SND"}, {"AVI.DAT", "AVI"}};
  for (const auto& [list, folder] : sets) {
    std::vector<std::string> lines;
    for (const std::string& f : filesBelow(cd / folder)) lines.push_back(backslashed(std::string(folder) + "/" + f));
    for (fs::path p = folder; !p.empty(); p = p.parent_path()) folders.insert(p.generic_string());
    ok = ok && writeIfChanged(cd / list, joinLines(lines));
  }
  // The game writes its seasons below DAT even where the data brings none.
  folders.insert("DAT");
  // Parents sort before their children.
  std::vector<std::string> dirs;
  for (const std::string& f : folders) dirs.push_back(backslashed(f));
  ok = ok && writeIfChanged(cd / "INSTALL.DIR", joinLines(dirs));
  if (!ok) {
    std::fprintf(stderr, "cdpack: cannot write the lists in %s\n", cd.c_str());
    return 1;
  }
  return 0;
}
