#include "platform/core/paths.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <climits>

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

}  // namespace

std::string NormalizePath(std::string_view path) {
  std::string out;
  out.reserve(path.size());
  for (char c : path) {
    if (c == '\\') c = '/';
    if (c == '/' && !out.empty() && out.back() == '/') continue;
    out += c;
  }
  return out;
}

std::string ResolvePath(std::string_view path) {
  if (path.find('\0') != std::string_view::npos)
    throw PathError("path holds a NUL character: " + std::string(path.substr(0, path.find('\0'))));
  std::string norm = NormalizePath(path);
  std::string result;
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

  if (!roots().empty() || !writeRoots().empty()) {
    std::string abs = result;
    if (!absolute) {
      char cwd[PATH_MAX];
      if (::getcwd(cwd, sizeof cwd)) abs = std::string(cwd) + "/" + result;
    }
    std::string real = realPathOf(stripTrailingSlash(abs), path);
    if (!roots().empty() && !insideAny(real, roots()))
      throw PathError("path outside the game's folders: " + std::string(path));
  }
  return result;
}

std::string ResolvePathForWrite(std::string_view path) {
  std::string result = ResolvePath(path);
  if (!writeRoots().empty()) {
    std::string abs = result;
    if (abs.empty() || abs[0] != '/') {
      char cwd[PATH_MAX];
      if (::getcwd(cwd, sizeof cwd)) abs = std::string(cwd) + "/" + result;
    }
    if (!insideAny(realPathOf(stripTrailingSlash(abs), path), writeRoots()))
      throw PathError("no writing outside the game's folder: " + std::string(path));
  }
  return result;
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
