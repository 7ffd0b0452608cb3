#include "platform/core/paths.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <climits>
#include <unordered_map>

#include "platform/core/error.h"
#include "platform/core/text.h"

namespace plat {
namespace {

std::vector<std::string>& roots() {
  static std::vector<std::string> r;
  return r;
}

bool exists(const std::string& p) {
  struct stat st;
  return ::lstat(p.c_str(), &st) == 0;
}

// The entry of folder dir whose name matches name without case, or "".
std::string findNoCase(const std::string& dir, const std::string& name) {
  DIR* d = ::opendir(dir.empty() ? "." : dir.c_str());
  if (!d) return {};
  std::string found;
  while (dirent* e = ::readdir(d)) {
    if (SameText(e->d_name, name)) {
      found = e->d_name;
      break;
    }
  }
  ::closedir(d);
  return found;
}

std::string stripTrailingSlash(std::string p) {
  while (p.size() > 1 && p.back() == '/') p.pop_back();
  return p;
}

bool isInside(const std::string& path, const std::string& root) {
  if (root == "/") return true;
  return path == root || (path.size() > root.size() && path.compare(0, root.size(), root) == 0 &&
                          path[root.size()] == '/');
}

std::vector<std::string>& writeRoots() {
  static std::vector<std::string> r;
  return r;
}

std::string realRoot(const std::string& root) {
  std::string r = NormalizePath(root);
  if (r.empty()) return r;
  char real[PATH_MAX];
  if (::realpath(r.c_str(), real)) r = real;
  return stripTrailingSlash(r);
}

// The path with every link resolved by the system: the real path of its
// longest existing part and the rest as written. A link that leads nowhere
// is refused, as a file created through it would land where it points.
std::string realPathOf(const std::string& abs, std::string_view asked) {
  std::string head = stripTrailingSlash(abs), tail;
  for (;;) {
    char buf[PATH_MAX];
    if (::realpath(head.c_str(), buf)) return std::string(buf) + tail;
    struct stat st;
    if (::lstat(head.c_str(), &st) == 0 && S_ISLNK(st.st_mode))
      throw PathError("path leads through a broken link: " + std::string(asked));
    size_t slash = head.rfind('/');
    if (slash == std::string::npos || slash == 0) return abs;
    tail = head.substr(slash) + tail;
    head = head.substr(0, slash);
  }
}

bool insideAny(const std::string& real, const std::vector<std::string>& rs) {
  for (const auto& r : rs)
    if (isInside(real, r)) return true;
  return false;
}

// What the resolver knows of a folder it has looked into: its names (upper
// case to the spellings in the folder, in the order the folder lists them,
// and whether each is a link), its real path, and the folder's identity and
// time of change when they were read. A change of that time (another
// program, or code outside this file layer) has the names read again; the
// file layer tells of its own creates, renames and deletes, which keeps the
// names right without a new read.
struct TFolderNames {
  dev_t Dev = 0;
  ino_t Ino = 0;
  timespec Changed{};
  bool Scanned = false;
  bool ChangedUnknown = false;  // our own change: take the next time as it comes
  unsigned CheckedInRound = 0;  // the round it was last checked in (0: none)
  std::string Real;
  struct TSpelling {
    std::string Name;
    bool Link;
  };
  std::unordered_map<std::string, std::vector<TSpelling>> Names;
};

// Maps by path text, looked up by a view into a longer path without a copy.
struct TTextHash {
  using is_transparent = void;
  size_t operator()(std::string_view s) const noexcept { return std::hash<std::string_view>{}(s); }
};
template <class V>
using TTextMap = std::unordered_map<std::string, V, TTextHash, std::equal_to<>>;

struct TNameCache {
  TTextMap<TFolderNames> Folders;     // by resolved folder path
  TTextMap<std::string> Prefixes;     // folder as written -> resolved
};

TNameCache& nameCache() {
  static TNameCache c;
  return c;
}

bool sameTime(const timespec& a, const timespec& b) { return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec; }

void scanFolder(const std::string& dir, TFolderNames& f) {
  f.Names.clear();
  f.Scanned = false;
  DIR* d = ::opendir(dir.c_str());
  if (!d) return;
  while (dirent* e = ::readdir(d)) {
    std::string name = e->d_name;
    if (name == "." || name == "..") continue;
    bool link = e->d_type == DT_LNK;
    if (e->d_type == DT_UNKNOWN) {
      struct stat st;
      link = ::lstat((dir + "/" + name).c_str(), &st) == 0 && S_ISLNK(st.st_mode);
    }
    f.Names[UpperCase(name)].push_back({std::move(name), link});
  }
  ::closedir(d);
  f.Scanned = true;
}

int roundDepth = 0;
unsigned roundNumber = 0;

// The folder's entry, checked against the folder as it is now (one stat,
// once a round within a round); null when the folder is not there or not a
// folder.
TFolderNames* folderNames(const std::string& dir) {
  if (roundDepth > 0) {
    auto known = nameCache().Folders.find(dir);
    if (known != nameCache().Folders.end() && known->second.CheckedInRound == roundNumber &&
        known->second.Scanned)
      return &known->second;
  }
  struct stat st;
  if (::stat(dir.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) {
    nameCache().Folders.erase(dir);
    return nullptr;
  }
  TFolderNames& f = nameCache().Folders[dir];
  if (f.Real.empty() || f.Dev != st.st_dev || f.Ino != st.st_ino) {
    char real[PATH_MAX];
    if (!::realpath(dir.c_str(), real)) {
      nameCache().Folders.erase(dir);
      return nullptr;
    }
    f = TFolderNames{};
    f.Real = real;
    f.Dev = st.st_dev;
    f.Ino = st.st_ino;
    f.Changed = st.st_mtim;
  } else if (f.ChangedUnknown) {
    f.Changed = st.st_mtim;
  } else if (!sameTime(f.Changed, st.st_mtim)) {
    f.Changed = st.st_mtim;
    f.Scanned = false;
  }
  f.ChangedUnknown = false;
  if (!f.Scanned) scanFolder(dir, f);
  f.CheckedInRound = roundDepth > 0 ? roundNumber : 0;
  return &f;
}

// The resolved path and its real path through the cache, for an absolute
// path of plain elements whose folder exists; false to take the long way.
bool resolveCached(const std::string& norm, bool wantReal, std::string& result, std::string& real) {
  if (norm.size() < 2 || norm[0] != '/' || norm.back() == '/') return false;
  size_t slash = norm.rfind('/');
  if (slash == 0) return false;
  const std::string_view whole(norm);
  const std::string_view folder = whole.substr(0, slash), elem = whole.substr(slash + 1);
  if (elem == "." || elem == "..") return false;
  for (size_t i = 1; i < folder.size();) {
    size_t end = folder.find('/', i);
    if (end == std::string::npos) end = folder.size();
    std::string_view e(folder.data() + i, end - i);
    if (e == "." || e == "..") return false;
    i = end + 1;
  }
  TNameCache& c = nameCache();
  auto pre = c.Prefixes.find(folder);
  if (pre == c.Prefixes.end()) return false;
  TFolderNames* f = folderNames(pre->second);
  if (!f) {
    c.Prefixes.erase(pre);
    return false;
  }
  const std::string& dir = pre->second;
  std::string_view name = elem;
  bool link = false;
  auto it = f->Names.find(UpperCase(elem));
  if (it != f->Names.end() && !it->second.empty()) {
    const TFolderNames::TSpelling* pick = &it->second.front();
    for (const auto& sp : it->second)
      if (sp.Name == elem) pick = &sp;
    name = pick->Name;
    link = pick->Link;
  }
  if (wantReal && link) return false;  // a link is followed by the system on the long way
  result.clear();
  result.reserve(dir.size() + 1 + name.size());
  result.append(dir).append(1, '/').append(name);
  if (wantReal) {
    const size_t base = f->Real == "/" ? 0 : f->Real.size();
    real.clear();
    real.reserve(base + 1 + name.size());
    real.append(f->Real, 0, base).append(1, '/').append(name);
  }
  return true;
}

void rememberPrefix(const std::string& norm, const std::string& result) {
  if (norm.size() < 2 || norm[0] != '/' || norm.back() == '/') return;
  size_t a = norm.rfind('/'), b = result.rfind('/');
  if (a == 0 || a == std::string::npos || b == std::string::npos || b == 0) return;
  std::string folder = norm.substr(0, a), resolved = result.substr(0, b);
  if (folderNames(resolved)) nameCache().Prefixes[folder] = resolved;
}

std::string_view folderOfReal(std::string_view path) {
  size_t slash = path.rfind('/');
  return slash == std::string::npos ? std::string_view(".") : slash == 0 ? std::string_view("/") : path.substr(0, slash);
}

// FileNameOf without a normalized copy: what follows the last separator.
std::string_view nameOfResolved(std::string_view path) {
  size_t i = path.size();
  while (i > 0 && path[i - 1] != '/' && path[i - 1] != '\\') --i;
  return path.substr(i);
}

}  // namespace

std::string NormalizePath(std::string_view path) {
  std::string out(path);
  for (char& c : out) c = c == '\\' ? '/' : c;
  if (out.find("//") == std::string::npos) return out;
  size_t w = 0;
  for (size_t r = 0; r < out.size(); ++r) {
    if (out[r] == '/' && w > 0 && out[w - 1] == '/') continue;
    out[w++] = out[r];
  }
  out.resize(w);
  return out;
}

namespace {

std::string absoluteOf(const std::string& result) {
  if (!result.empty() && result[0] == '/') return result;
  char cwd[PATH_MAX];
  if (::getcwd(cwd, sizeof cwd)) return std::string(cwd) + "/" + result;
  return result;
}

// The resolved path; real receives its real path when roots are set (the
// same as realPathOf would give).
std::string resolve(std::string_view path, std::string& real) {
  if (path.find('\0') != std::string_view::npos)
    throw PathError("path holds a NUL character: " + std::string(path.substr(0, path.find('\0'))));
  std::string norm = NormalizePath(path);
  const bool checked = !roots().empty() || !writeRoots().empty();
  std::string result;
  if (resolveCached(norm, checked, result, real)) {
    if (checked && !roots().empty() && !insideAny(real, roots()))
      throw PathError("path outside the game's folders: " + std::string(path));
    return result;
  }

  bool absolute = !norm.empty() && norm[0] == '/';
  if (absolute) result = "/";

  size_t start = absolute ? 1 : 0;
  bool matching = true;  // the folder so far exists, so keep matching names
  while (start <= norm.size()) {
    size_t end = norm.find('/', start);
    if (end == std::string::npos) end = norm.size();
    std::string elem = norm.substr(start, end - start);
    start = end + 1;
    if (elem.empty() || elem == ".") {
      if (end == norm.size() && !elem.empty()) break;
      continue;
    }
    if (elem == "..") throw PathError("path leaves its folder: " + std::string(path));
    std::string dir = result.empty() ? "" : result;
    std::string candidate = (dir.empty() || dir.back() == '/') ? dir + elem : dir + "/" + elem;
    if (matching && !exists(candidate)) {
      std::string other = findNoCase(dir.empty() ? "." : dir, elem);
      if (!other.empty())
        candidate = (dir.empty() || dir.back() == '/') ? dir + other : dir + "/" + other;
      else
        matching = false;
    }
    result = candidate;
  }
  // A relative path of only "." elements is the working folder, not the root.
  if (result.empty() && !absolute && !norm.empty()) result = ".";
  // keep a trailing separator: it names a folder
  if (!norm.empty() && norm.back() == '/' && (result.empty() || result.back() != '/')) result += '/';

  if (checked) {
    real = realPathOf(stripTrailingSlash(absoluteOf(result)), path);
    if (!roots().empty() && !insideAny(real, roots()))
      throw PathError("path outside the game's folders: " + std::string(path));
  }
  rememberPrefix(norm, result);
  return result;
}

}  // namespace

std::string ResolvePath(std::string_view path) {
  std::string real;
  return resolve(path, real);
}

std::string ResolvePathForWrite(std::string_view path) {
  std::string real;
  std::string result = resolve(path, real);
  if (!writeRoots().empty() && !insideAny(real, writeRoots()))
    throw PathError("no writing outside the game's folder: " + std::string(path));
  return result;
}

void NoteEntryChanged(const std::string& real, bool present) {
  TNameCache& c = nameCache();
  auto it = c.Folders.find(folderOfReal(real));
  if (it == c.Folders.end()) return;
  TFolderNames& f = it->second;
  f.ChangedUnknown = true;
  const std::string_view name = nameOfResolved(real);
  if (name.empty()) return;
  auto same = [&](const auto& sp) { return sp.Name == name; };
  if (present) {
    auto& list = f.Names[UpperCase(name)];
    if (std::find_if(list.begin(), list.end(), same) == list.end()) list.push_back({std::string(name), false});
  } else if (auto n = f.Names.find(UpperCase(name)); n != f.Names.end()) {
    auto at = std::find_if(n->second.begin(), n->second.end(), same);
    if (at != n->second.end()) n->second.erase(at);
  }
}

void NoteFolderChanged(const std::string& real) {
  NoteEntryChanged(real, true);
  // A new or moved folder can change how written folders resolve.
  nameCache().Prefixes.clear();
}

bool SeenMissing(const std::string& resolved) {
  TNameCache& c = nameCache();
  auto it = c.Folders.find(folderOfReal(resolved));
  if (it == c.Folders.end() || !it->second.Scanned) return false;
  auto n = it->second.Names.find(UpperCase(nameOfResolved(resolved)));
  return n == it->second.Names.end() || n->second.empty();
}

TFolderRound::TFolderRound() {
  if (roundDepth++ == 0 && ++roundNumber == 0) ++roundNumber;
}

TFolderRound::~TFolderRound() { --roundDepth; }

void ForgetNames() {
  nameCache().Folders.clear();
  nameCache().Prefixes.clear();
}

void SetWritableRoots(std::vector<std::string> rs) {
  writeRoots().clear();
  for (auto& r : rs)
    if (std::string real = realRoot(r); !real.empty()) writeRoots().push_back(real);
}

void SetAllowedRoots(std::vector<std::string> rs) {
  roots().clear();
  writeRoots().clear();
  for (auto& r : rs) AddAllowedRoot(r);
}

void AddAllowedRoot(const std::string& root) {
  std::string r = realRoot(root);
  if (!r.empty()) roots().push_back(r);
}

const std::vector<std::string>& AllowedRoots() { return roots(); }

std::string ProgramPath() {
  char buf[PATH_MAX];
  ssize_t n = ::readlink("/proc/self/exe", buf, sizeof buf - 1);
  if (n <= 0) return {};
  return std::string(buf, static_cast<size_t>(n));
}

std::string FolderOf(std::string_view path) {
  std::string p = NormalizePath(path);
  size_t slash = p.rfind('/');
  if (slash == std::string::npos) return "";
  return p.substr(0, slash + 1);
}

std::string FileNameOf(std::string_view path) {
  std::string p = NormalizePath(path);
  size_t slash = p.rfind('/');
  return slash == std::string::npos ? p : p.substr(slash + 1);
}

}  // namespace plat
