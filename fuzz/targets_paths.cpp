// The path resolver: any name below a game folder with links inside and out.
// A resolved path must stay inside the allowed folder, a written one below
// the writable folder, and neither may hold a NUL.
#include <filesystem>
#include <string>
#include <system_error>

#include "fuzz/fuzz.h"
#include "fuzz/support.h"
#include "platform/core/error.h"
#include "platform/core/paths.h"

namespace fuzz {

namespace fs = std::filesystem;

namespace {

// Scratch()/paths/Game with DAT/SPIELE.DAT, a link to DAT, a link out of the
// game folder and a broken link.
const std::string& GameRoot() {
  static const std::string root = [] {
    std::string r = Scratch() + "paths/Game/";
    fs::create_directories(r + "DAT/1996");
    fs::create_directories(Scratch() + "paths/Outside");
    WriteFile(r + "DAT/SPIELE.DAT", "9,1,0,x,0,0,0\r\n");
    WriteFile(Scratch() + "paths/Outside/secret.txt", "x");
    std::error_code ec;
    fs::create_directory_symlink("DAT", r + "Data", ec);
    fs::create_directory_symlink("../Outside", r + "Out", ec);
    fs::create_symlink("nowhere", r + "DAT/broken", ec);
    return r;
  }();
  return root;
}

// The path with its longest existing part resolved by the system (a name
// too long for the system stays as written).
fs::path Real(const fs::path& path) {
  std::error_code ec;
  fs::path head = path, tail;
  for (;;) {
    fs::path real = fs::canonical(head, ec);
    if (!ec) return tail.empty() ? real : real / tail;
    if (head == head.root_path() || head.empty()) return path;
    tail = tail.empty() ? head.filename() : head.filename() / tail;
    head = head.parent_path();
  }
}

bool Below(const std::string& path, const std::string& folder) {
  std::string r = Real(path).lexically_normal().string();
  std::string b = Real(folder).string();
  while (r.size() > 1 && r.back() == '/') r.pop_back();
  return r == b || (r.size() > b.size() && r.compare(0, b.size(), b) == 0 && r[b.size()] == '/');
}

}  // namespace

int Paths(const uint8_t* data, size_t size) {
  TRun run;
  const std::string& root = GameRoot();
  const std::string name = Text(data, size);
  const std::string normal = plat::NormalizePath(name);
  if (normal.find('\\') != std::string::npos) std::abort();

  plat::SetAllowedRoots({root});
  plat::SetWritableRoots({root + "DAT/"});
  for (const std::string& path : {root + name, name}) {
    try {
      std::string real = plat::ResolvePath(path);
      if (real.find('\0') != std::string::npos || !Below(real, root)) std::abort();
    } catch (const plat::Error&) {
    }
    try {
      std::string real = plat::ResolvePathForWrite(path);
      if (real.find('\0') != std::string::npos || !Below(real, root + "DAT/")) std::abort();
    } catch (const plat::Error&) {
    }
  }
  plat::FolderOf(name);
  plat::FileNameOf(name);
  return 0;
}

}  // namespace fuzz
