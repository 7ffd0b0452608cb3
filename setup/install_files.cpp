// The installer's file work: folders, lists, the copy with expansion, the
// settings file and the desktop entry.
#include "setup/install_files.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <functional>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>
#include <unordered_set>
#include <vector>

#include "platform/core/error.h"
#include "platform/core/files.h"
#include "platform/core/ini.h"
#include "platform/core/paths.h"
#include "platform/core/stringtable.h"
#include "platform/core/text.h"
#include "setup/szdd.h"

namespace fs = std::filesystem;

namespace inst {

namespace {

const plat::TStringTable& installTexts() {
  static const plat::TStringTable table = [] {
    plat::TStringTable t;
    const std::pair<int, const char*> texts[] = {
        {1, "From"},
        {2, "To"},
        {3, "Error!"},
        {4, "Zalvano Installation"},
        {5, "Complete Installation"},  // the size the disc's lists add up to follows
        {6, "User-Defined Installation"},
        {7, "Cancel"},
        {8, "Next >>"},
        {9, "Main Installation finished"},
        {10, "Files copied successfully!"},
        {11, "A new Program Group will"},
        {12, "now be created."},
        {13, "OK"},
        {14, "User-Defined Installation"},
        {15, "Target Directory:"},
        {16, "Options:"},
        {17, "Create a Program Group"},
        {18, "Copy Pictures"},
        {19, "256 colours"},
        {20, "Hi-colour"},
        {21, "Copy AVI animations"},
        {22, "Copy Sound Effects"},
        {23, "Activate Sound Effects"},
        {24, "Activate AVI animations"},
        {25, "Installation path:"},
        {26, "<< Back"},
        {27, "Next >>"},
        {28, "Complete Installation"},
        {29, "The game files will now be copied to the"},
        {30, "destination directory"},
        {32, "and a new Program Group will be created."},
        {33, "Video Set-up"},
        {34, "No video set-up is needed:"},
        {35, "the game plays its films itself."},
        {36, "System files are not needed either."},
        {42, "ERROR"},
        {43, "Installation aborted!"},
        {44, "Installation cancelled!"},
        {45, "Files copied so far stay in the folder."},
        {46, "Installation finished"},
    };
    for (const auto& [n, s] : texts) t.Add(n, s);
    return t;
  }();
  return table;
}

// Extensions of the compressed names and their real forms.
constexpr std::pair<const char*, const char*> kCompressedExtensions[] = {
    {".EX_", ".EXE"}, {".IN_", ".INI"}, {".WM_", ".WMF"}, {".BM_", ".BMP"}, {".DA_", ".DAT"},
    {".TX_", ".TXT"}, {".AV_", ".AVI"}, {".WA_", ".WAV"}, {".IC_", ".ICO"}, {".MI_", ".MID"},
    {".DL_", ".DLL"}, {".38_", ".386"}, {".DR_", ".DRV"}, {".WN_", ".WND"},
};

// The extension of a name (from its last "." in the last path part), or npos.
size_t extensionAt(const std::string& name) {
  // A dot before the last slash belongs to a folder: "DAT/X.DAT" gives 5, but "A.B/KAVO" has no
  // extension.
  size_t dot = name.rfind('.');
  size_t slash = name.find_last_of("/\\");
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return std::string::npos;
  return dot;
}

// The bytes are read as unsigned, so UTF-8 bytes from 0x80 up pass; as negative chars they would
// count as below 0x20.
bool hasControl(std::string_view s) {
  for (unsigned char c : s)
    if (c < 0x20 || c == 0x7F) return true;
  return false;
}

std::string sysError(const std::string& what, const std::string& path, int err) {
  return what + " " + path + ": " + std::strerror(err);
}

// Opens a file of the CD for reading: only a regular file, opened without
// waiting (a FIFO would block the open for good) and without following a
// link, its type checked before anything is read. -1 with error set.
int openSource(const std::string& path, struct stat& st, std::string& error) {
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOFOLLOW);
  if (fd < 0) {
    if (errno == ELOOP) error = "Cannot read " + path + ": it is a link, not a file";
    else error = sysError("Cannot read", path, errno);
    return -1;
  }
  st = {};
  const bool known = ::fstat(fd, &st) == 0;
  if (!known || !S_ISREG(st.st_mode)) {
    int e = known ? 0 : errno;
    ::close(fd);
    if (S_ISDIR(st.st_mode)) error = sysError("Cannot read", path, EISDIR);
    else if (e == 0) error = "Cannot read " + path + ": it is not a regular file";
    else error = sysError("Cannot read", path, e);
    return -1;
  }
  ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  return fd;
}

// Reads up to cap bytes; 0 at the end, -1 on an error (errno set).
long readSome(int fd, char* buf, size_t cap) {
  for (;;) {
    ssize_t n = ::read(fd, buf, cap);
    if (n < 0 && errno == EINTR) continue;
    return static_cast<long>(n);
  }
}

// Reads until cap bytes or the end; the count read, -1 on an error.
long readFull(int fd, char* buf, size_t cap) {
  size_t got = 0;
  while (got < cap) {
    long n = readSome(fd, buf + got, cap - got);
    if (n < 0) return -1;
    if (n == 0) break;
    got += static_cast<size_t>(n);
  }
  return static_cast<long>(got);
}

// True when a folder or the file below `root` on the way to `path` is a link.
// Folders in known were found no link before and are not looked at again;
// the folders found now are added.
bool linkBelow(const std::string& root, const std::string& path, std::unordered_set<std::string>& known) {
  if (path.compare(0, root.size(), root) != 0) return true;
  for (size_t i = root.size(); i <= path.size(); ++i) {
    if (i != path.size() && path[i] != '/') continue;
    std::string part = path.substr(0, i);
    if (known.count(part)) continue;
    struct stat st {};
    if (::lstat(part.c_str(), &st) != 0) continue;
    if (S_ISLNK(st.st_mode)) return true;
    if (S_ISDIR(st.st_mode)) known.insert(std::move(part));
  }
  return false;
}

// A write may take only part of the bytes, so the view shrinks by what was taken until it is
// empty; an interrupted call is repeated.
bool writeAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      // A write of nothing sets no errno, so one is supplied for the caller's message.
      if (n == 0) errno = ENOSPC;
      return false;
    }
    bytes.remove_prefix(static_cast<size_t>(n));
  }
  return true;
}

// What a fill writes through: the writer, or the file itself for a copy
// done by the kernel.
struct TSink {
  const lz::TWrite& Write;
  int Fd;
};

// Copies the rest of in to out inside the kernel, without the bytes passing
// through this process. False when it stops short (the kernel cannot copy
// between these two files, or an error): both files then stand after the
// last byte copied, for a copy in blocks to go on and tell the error.
bool kernelCopy(int in, int out) {
  for (;;) {
    ssize_t n = ::copy_file_range(in, nullptr, out, nullptr, size_t{1} << 30, 0);
    if (n > 0) continue;
    if (n == 0) return true;
    if (errno != EINTR) return false;
  }
}

// True when an unnamed file can be given a name through /proc/self/fd.
bool canNameUnnamed() {
  static const bool can = ::access("/proc/self/fd", X_OK) == 0;
  return can;
}

// Gives the unnamed file fd the name path; false with errno set. The
// descriptor itself is named where the system lets this process (newer
// systems, or with the right to look into any folder), else its link in
// /proc, which costs a path lookup more.
bool nameUnnamed(int fd, const std::string& path) {
  static bool byDescriptor = true;
  if (byDescriptor) {
    if (::linkat(fd, "", AT_FDCWD, path.c_str(), AT_EMPTY_PATH) == 0) return true;
    if (errno != ENOENT && errno != EPERM) return false;
  }
  const std::string proc = "/proc/self/fd/" + std::to_string(fd);
  if (::linkat(AT_FDCWD, proc.c_str(), AT_FDCWD, path.c_str(), AT_SYMLINK_FOLLOW) != 0) return false;
  byDescriptor = false;  // refused, while the link in /proc did it
  return true;
}

// A new hidden ".NAME.part-XXXXXX" name beside path for the open file fd;
// false with errno set and part empty.
bool linkPartName(int fd, const std::string& path, std::string& part) {
  static constexpr char kChars[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  for (int attempt = 0; attempt < 100; ++attempt) {
    unsigned char bytes[6];
    if (::getrandom(bytes, sizeof bytes, 0) != static_cast<ssize_t>(sizeof bytes)) break;
    part = plat::FolderOf(path) + "." + plat::FileNameOf(path) + ".part-";
    for (unsigned char b : bytes) part += kChars[b % (sizeof kChars - 1)];
    if (nameUnnamed(fd, part)) return true;
    if (errno != EEXIST) break;
  }
  part.clear();
  return false;
}

// Writes what fill gives to path through a temporary file that takes the
// name only when it is whole. The temporary file has no name of its own
// where the file system allows one (nothing is left if the program dies),
// else it is a hidden ".NAME.part-XXXXXX" beside path; a file that replaces
// an older one takes such a name too and is renamed over it. A fill that
// fails leaves no file and error as fill's caller sets it; a failed write
// sets error here.
bool writeStreamed(const std::string& path, mode_t mode, std::string& error,
                   const std::function<bool(const TSink&)>& fill) {
  const std::string dir = plat::FolderOf(path);
  std::string part;
  int fd = canNameUnnamed() ? ::open(dir.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600) : -1;
  const bool unnamed = fd >= 0;
  if (!unnamed) {
    part = dir + "." + plat::FileNameOf(path) + ".part-XXXXXX";
    fd = ::mkostemp(part.data(), O_CLOEXEC);
  }
  if (fd < 0) {
    error = sysError("Cannot write", path, errno);
    return false;
  }
  int writeErr = 0;
  const lz::TWrite write = [&](const char* data, size_t n) {
    if (writeAll(fd, std::string_view(data, n))) return true;
    writeErr = errno;
    return false;
  };
  bool ok = fill(TSink{write, fd});
  int err = writeErr;
  if (ok && ::fchmod(fd, mode) != 0) ok = false, err = errno;
  bool named = false;  // the whole file holds path already
  if (ok && unnamed) {
    if (nameUnnamed(fd, path)) named = true;
    else if (errno != EEXIST || !linkPartName(fd, path, part)) ok = false, err = errno;
  }
  if (::close(fd) != 0 && ok) ok = false, err = errno;
  if (named && !ok) ::unlink(path.c_str());
  if (ok && !named && ::rename(part.c_str(), path.c_str()) != 0) ok = false, err = errno;
  if (!ok) {
    if (!part.empty()) ::unlink(part.c_str());
    if (err != 0) error = sysError("Cannot write", path, err);
  }
  return ok;
}

// Writes the bytes to path through a temporary file beside it that replaces
// path only when it is whole.
bool writeWhole(const std::string& path, std::string_view bytes, mode_t mode, std::string& error) {
  return writeStreamed(path, mode, error,
                       [bytes](const TSink& sink) { return sink.Write(bytes.data(), bytes.size()); });
}

// Both slashes separate, and empty parts vanish: "/a//b\c/" gives a, b and c. Whether the path was
// absolute is lost, so callers check that first.
std::vector<std::string> splitParts(std::string_view path) {
  std::vector<std::string> parts;
  std::string cur;
  for (char c : path) {
    if (c == '/' || c == '\\') {
      if (!cur.empty()) parts.push_back(cur);
      cur.clear();
    } else {
      cur += c;
    }
  }
  if (!cur.empty()) parts.push_back(cur);
  return parts;
}

}  // namespace

std::string LoadInstallText(int number) { return installTexts().Load(number); }

std::string UncompressedName(const std::string& name) {
  if (name.empty() || name.back() != '_') return name;
  size_t dot = extensionAt(name);
  if (dot == std::string::npos) return name;
  // Compared cut to four characters with the dot: "FILE.BM__" gives "FILE.BMP".
  std::string ext = name.substr(dot, 4);
  for (const auto& [packed, real] : kCompressedExtensions)
    if (plat::SameText(ext, packed)) return name.substr(0, dot) + real;
  return name;
}

// Unlike the way back, this compares case exactly: "A.DAT" becomes "A.DA_", while "a.dat" stays as
// it is and keeps its spelling.
std::string CompressedName(const std::string& name) {
  size_t dot = extensionAt(name);
  if (dot == std::string::npos) return name;
  std::string ext = name.substr(dot);
  for (const auto& [packed, real] : kCompressedExtensions)
    if (ext == real) return name.substr(0, dot) + packed;
  return name;
}

std::string HomeFolder() {
  const char* home = std::getenv("HOME");
  // A relative HOME counts as not set, and callers get an empty string.
  return home && *home == '/' ? std::string(home) : std::string();
}

std::string DefaultTarget(const std::string& home) {
  if (home.empty()) return "";
  std::string h = home;
  while (h.size() > 1 && h.back() == '/') h.pop_back();
  // A home of "/" is dropped here, so the result starts with one slash instead of two.
  return (h == "/" ? "" : h) + "/BELMOSAT/KAVO";
}

bool NormaliseTarget(std::string_view text, const std::string& home, std::string& target,
                     std::string& error) {
  std::string t = plat::Trim(text);
  if (t.empty()) {
    error = "Please enter the folder to install into.";
    return false;
  }
  if (hasControl(t)) {
    error = "The folder name holds a character that is not allowed.";
    return false;
  }
  if (t == "~" || t.rfind("~/", 0) == 0) {
    if (home.empty()) {
      error = "The home folder is not known; please give the full path.";
      return false;
    }
    t = home + t.substr(1);
  }
  if (t[0] != '/') {
    error = "Please give the full path of the folder, starting with \"/\".";
    return false;
  }
  if (t.find('%') != std::string::npos) {
    // The menu entry names the folder, and the desktop's launchers refuse a
    // "%" there.
    error = "The folder name may not contain \"%\": the desktop could not start the game from there.";
    return false;
  }
  std::string out;
  for (const std::string& part : splitParts(t)) {
    if (part == ".") continue;
    if (part == "..") {
      error = "The folder may not contain \"..\".";
      return false;
    }
    out += "/" + part;
  }
  if (out.empty()) {
    error = "Please choose a folder below \"/\", not the root itself.";
    return false;
  }
  if (out.size() > kMaxTargetLength) {
    error = "The folder name is too long (at most " + std::to_string(kMaxTargetLength) + " characters).";
    return false;
  }
  target = out;
  return true;
}

bool RelativeLine(std::string_view line, std::string& path) {
  // A line longer than any path is refused before it is taken apart.
  if (line.size() >= PATH_MAX) return false;
  std::string l = plat::Trim(line);
  if (l.empty() || hasControl(l) || l[0] == '/' || l[0] == '\\') return false;
  if (l.size() >= 2 && l[1] == ':') return false;
  std::string out;
  for (const std::string& part : splitParts(l)) {
    if (part == ".") continue;
    if (part == "..") return false;
    out += (out.empty() ? "" : "/") + part;
  }
  if (out.empty()) return false;
  path = out;
  return true;
}

namespace {

// The characters of a path: each a whole UTF-8 sequence, or one byte that
// does not begin one.
std::vector<std::string> PathChars(const std::string& path) {
  std::vector<std::string> chars;
  for (size_t i = 0; i < path.size();) {
    const unsigned char c = static_cast<unsigned char>(path[i]);
    size_t len = c < 0x80 ? 1 : c >= 0xC2 && c <= 0xDF ? 2 : c >= 0xE0 && c <= 0xEF ? 3 : c >= 0xF0 && c <= 0xF4 ? 4 : 0;
    if (len == 0 || i + len > path.size()) len = 1;
    for (size_t k = 1; k < len; ++k)
      if ((static_cast<unsigned char>(path[i + k]) & 0xC0) != 0x80) len = 1;
    chars.push_back(path.substr(i, len));
    i += len;
  }
  return chars;
}

// How a character shows in the field: itself, or "?" for a byte that is no
// UTF-8.
std::string ShownChar(const std::string& ch) {
  return ch.size() == 1 && static_cast<unsigned char>(ch[0]) >= 0x80 ? "?" : ch;
}

}  // namespace

std::string ShownPath(const std::string& real) {
  std::string out;
  for (const std::string& ch : PathChars(real)) out += ShownChar(ch);
  return out;
}

std::string EditedPath(const std::string& real, const std::string& shown) {
  const std::vector<std::string> chars = PathChars(real), typed = PathChars(shown);
  size_t front = 0;
  while (front < chars.size() && front < typed.size() && ShownChar(chars[front]) == typed[front]) ++front;
  size_t back = 0;
  while (back < chars.size() - front && back < typed.size() - front &&
         ShownChar(chars[chars.size() - 1 - back]) == typed[typed.size() - 1 - back])
    ++back;
  std::string out;
  for (size_t i = 0; i < front; ++i) out += chars[i];
  for (size_t i = front; i < typed.size() - back; ++i) out += typed[i];
  for (size_t i = chars.size() - back; i < chars.size(); ++i) out += chars[i];
  return out;
}

bool PrepareTarget(const std::string& target, std::string& error) {
  std::error_code ec;
  // A folder that already exists is no error, so installing into it again works.
  fs::create_directories(target, ec);
  if (ec || !fs::is_directory(target)) {
    error = "Cannot create the folder " + target + ": " +
            (ec ? ec.message() : std::string("a file of that name is in the way"));
    return false;
  }
  // Making files in a folder takes both write and search permission, so both are asked for before
  // anything is copied.
  if (::access(target.c_str(), W_OK | X_OK) != 0) {
    error = sysError("Cannot write into the folder", target, errno);
    return false;
  }
  return true;
}

bool FolderHasEntries(const std::string& folder) {
  std::error_code ec;
  // A missing folder gives false. One that cannot be read gives true, because is_empty returns
  // false on an error.
  return fs::is_directory(folder, ec) && !fs::is_empty(folder, ec);
}

// True for the name of a part file of an earlier copy (".NAME.part-XXXXXX").
bool isPartFile(const std::string& name) {
  const size_t at = name.rfind(".part-");
  if (name.size() < 2 || name[0] != '.' || at == std::string::npos || at < 2 || name.size() - at != 12)
    return false;
  for (size_t i = at + 6; i < name.size(); ++i)
    if (!std::isalnum(static_cast<unsigned char>(name[i]))) return false;
  return true;
}

// What a copy or a settings write cut short left in the target: its part
// files and the settings' temporary file. Links are not followed.
void removeLeftovers(const std::string& target) {
  std::error_code ec;
  ::unlink((target + "/KAVO.INI.tmp").c_str());
  fs::recursive_directory_iterator it(target, fs::directory_options::skip_permission_denied, ec), end;
  for (; !ec && it != end; it.increment(ec)) {
    std::error_code sec;
    if (it->is_regular_file(sec) && !it->is_symlink(sec) && isPartFile(it->path().filename().string()))
      fs::remove(it->path(), sec);
  }
}

bool MakeTargetDirs(const std::string& target, const std::string& dirList, std::string& error) {
  if (!PrepareTarget(target, error)) return false;
  removeLeftovers(target);
  std::vector<std::string> lines;
  try {
    lines = plat::ReadLines(dirList);
  } catch (const plat::Error& e) {
    error = "Cannot read the folder list " + dirList + ": " + e.what();
    return false;
  }
  for (const std::string& line : lines) {
    if (plat::Trim(line).empty()) continue;
    std::string rel;
    if (!RelativeLine(line, rel)) {
      error = "The folder list " + dirList + " names a folder outside the target: " + line;
      return false;
    }
    std::string dir = target + "/" + rel;
    if (::mkdir(dir.c_str(), 0755) != 0 && errno != EEXIST) {
      error = sysError("Cannot create the folder", dir, errno);
      return false;
    }
    struct stat st {};
    if (::lstat(dir.c_str(), &st) == 0 && S_ISLNK(st.st_mode)) {
      error = "Cannot create the folder " + dir + ": a link of that name is in the way";
      return false;
    }
    if (::stat(dir.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) {
      error = "Cannot create the folder " + dir + ": a file of that name is in the way";
      return false;
    }
  }
  return true;
}

bool LzCopyFile(const std::string& source, const std::string& destination, std::string& error) {
  std::string name = UncompressedName(destination);
  if (name.size() >= PATH_MAX) {
    error = "The path is too long: " + name;
    return false;
  }
  struct stat st {};
  int in = openSource(source, st, error);
  if (in < 0) return false;
  // The file streams through in blocks: its header tells whether it is
  // expanded on the way.
  char header[lz::kHeaderSize];
  long got = readFull(in, header, sizeof header);
  if (got < 0) {
    error = sysError("Cannot read", source, errno);
    ::close(in);
    return false;
  }
  const std::string_view head(header, static_cast<size_t>(got));
  const mode_t mode = (st.st_mode & (S_IXUSR | S_IXGRP | S_IXOTH)) ? 0755 : 0644;
  int readErr = 0;
  std::string why;
  bool expandFailed = false;
  bool ok = writeStreamed(name, mode, error, [&](const TSink& sink) {
    const lz::TWrite& write = sink.Write;
    auto read = [&](char* buf, size_t cap) {
      long n = readSome(in, buf, cap);
      if (n < 0) readErr = errno;
      return n;
    };
    if (lz::IsCompressed(head)) {
      if (lz::ExpandStream(head, static_cast<uint64_t>(st.st_size), read, write, why)) return true;
      expandFailed = !why.empty();
      return false;
    }
    if (!head.empty() && !write(head.data(), head.size())) return false;
    // The rest is copied by the kernel; what it does not copy, in blocks.
    if (kernelCopy(in, sink.Fd)) return true;
    std::vector<char> buf(1 << 16);
    for (;;) {
      long n = read(buf.data(), buf.size());
      if (n < 0) return false;
      if (n == 0) return true;
      if (!write(buf.data(), static_cast<size_t>(n))) return false;
    }
  });
  ::close(in);
  if (ok) return true;
  if (expandFailed) error = "Cannot expand " + source + ": " + why;
  else if (readErr != 0) error = sysError("Cannot read", source, readErr);
  return false;
}

bool TListCopy::Run(const std::string& sourceList, const std::string& destList, std::string& error) {
  Cancelled = false;
  std::vector<std::string> src, dst;
  try {
    src = plat::ReadLines(sourceList);
    dst = sourceList == destList ? src : plat::ReadLines(destList);
  } catch (const plat::Error& e) {
    error = std::string("Cannot read the file list: ") + e.what();
    return false;
  }
  if (dst.size() < src.size()) {
    error = "The list " + destList + " has fewer lines than " + sourceList + ".";
    return false;
  }
  std::string sourceRoot;
  try {
    sourceRoot = plat::ResolvePath(SourceDir);
  } catch (const plat::Error&) {
  }
  if (!sourceRoot.empty() && sourceRoot.back() != '/') sourceRoot += '/';
  // The folders on the way are looked at once for the whole list, not once
  // per file.
  plat::TFolderRound round;
  std::unordered_set<std::string> sourceFolders, targetFolders;
  if (OnStart) OnStart(static_cast<int>(src.size()));
  for (size_t i = 0; i < src.size(); ++i) {
    if (plat::Trim(src[i]).empty()) continue;
    std::string from, to;
    if (src[i].size() >= PATH_MAX || dst[i].size() >= PATH_MAX) {
      error = "Line " + std::to_string(i + 1) + " of the file list is longer than a path can be.";
      return false;
    }
    if (!RelativeLine(src[i], from) || !RelativeLine(dst[i], to)) {
      error = "Line " + std::to_string(i + 1) + " of the file list names a file outside its folder: " +
              (RelativeLine(src[i], from) ? dst[i] : src[i]);
      return false;
    }
    std::string source = SourceDir + from;
    try {
      source = plat::ResolvePath(source);
    } catch (const plat::Error&) {
    }
    // A link anywhere below the CD's folder is refused: it may lead anywhere.
    if (!sourceRoot.empty() && linkBelow(sourceRoot, source, sourceFolders)) {
      error = "Cannot read " + SourceDir + from + ": it is a link, not a file";
      return false;
    }
    std::string destination = Target + "/" + to;
    // Nothing is written through a link inside the target.
    const size_t folderEnd = destination.rfind('/');
    if (folderEnd > Target.size() && linkBelow(Target + "/", destination.substr(0, folderEnd), targetFolders)) {
      error = "Cannot write " + destination + ": a folder on the way is a link";
      return false;
    }
    if (OnStep && !OnStep(source, destination)) {
      Cancelled = true;
      error = LoadInstallText(44);
      return false;
    }
    if (!LzCopyFile(source, destination, error)) return false;
    if (OnCopied) OnCopied();
  }
  return true;
}

long long ListInstallBytes(const std::string& sourceDir, const std::string& list) {
  constexpr long long kBlock = 4096;
  std::vector<std::string> lines;
  try {
    lines = plat::ReadLines(sourceDir + list);
  } catch (const plat::Error&) {
    return -1;
  }
  long long total = 0;
  for (const std::string& line : lines) {
    std::string rel;
    if (plat::Trim(line).empty() || !RelativeLine(line, rel)) continue;
    const std::string path = sourceDir + rel;
    std::error_code ec;
    const auto size = fs::file_size(path, ec);
    if (ec) continue;
    // A compressed file takes its expanded length, which its header gives.
    std::string head(lz::kHeaderSize, '\0');
    if (FILE* f = std::fopen(path.c_str(), "rb")) {
      head.resize(std::fread(head.data(), 1, head.size(), f));
      std::fclose(f);
    }
    const auto expanded = lz::IsCompressed(head) ? lz::ExpandedLength(head) : std::nullopt;
    const long long bytes = expanded ? static_cast<long long>(*expanded) : static_cast<long long>(size);
    total += (bytes + kBlock - 1) / kBlock * kBlock;  // the disc space it takes
  }
  return total;
}

std::string MegabyteText(long long bytes) {
  const long long mb = (std::max(bytes, 0LL) + (1LL << 20) - 1) >> 20;
  return std::to_string(std::max(mb, 1LL)) + "MB";
}

void WriteGameIni(const std::string& target, const TInstallChoices& c, const std::string& sourceDir) {
  plat::TIniFile ini(target + "/KAVO.INI");
  ini.WriteStrings("MORVANDE", {{"Samples", c.SoundOn ? "1" : "0"},
                                {"AVI", c.FilmsOn ? "1" : "0"},
                                {"CD-BIL", c.Pictures ? "" : sourceDir},
                                {"CD-FIL", c.Films ? "" : sourceDir},
                                {"CD-KRA", c.Sounds ? "" : sourceDir},
                                {"BMPPath", c.Hi ? "HI" : "LO"}});
}

std::string ApplicationsFolder() {
  const char* data = std::getenv("XDG_DATA_HOME");
  // A relative XDG_DATA_HOME is ignored, as the base directory standard asks, and the default
  // below the home folder is used.
  if (data && *data == '/') return std::string(data) + "/applications";
  std::string home = HomeFolder();
  return home.empty() ? std::string() : home + "/.local/share/applications";
}

std::string DesktopExecArg(const std::string& path) {
  // Inside double quotes the quote, backquote, dollar and backslash take a
  // backslash; a percent sign is doubled; then the value's own escapes double
  // every backslash again.
  std::string quoted = "\"";
  // First pass, for the quoted argument: "$" becomes "\$" and "50%" becomes "50%%".
  for (char ch : path) {
    if (ch == '"' || ch == '`' || ch == '$' || ch == '\\') quoted += '\\';
    if (ch == '%') quoted += '%';
    quoted += ch;
  }
  quoted += '"';
  std::string value;
  // Second pass, over the finished argument: "\$" becomes "\\$", and one backslash of the path,
  // already two, ends as four. The order matters, because this pass must also double the
  // backslashes the first one added.
  for (char ch : quoted) {
    if (ch == '\\') value += '\\';
    value += ch;
  }
  return value;
}

bool CreateProgramGroup(const std::string& group, const std::string& program, const std::string& title,
                        std::string& entryPath, std::string& error) {
  std::string dir = ApplicationsFolder();
  if (dir.empty()) {
    error = "Neither XDG_DATA_HOME nor HOME is set: no menu entry can be made.";
    return false;
  }
  if (hasControl(program)) {
    error = "The program path holds a control character: no menu entry can be made.";
    return false;
  }
  std::error_code ec;
  fs::create_directories(dir, ec);
  if (ec) {
    error = "Cannot create the folder " + dir + ": " + ec.message();
    return false;
  }
  std::string folder = plat::FolderOf(program);
  if (folder.size() > 1) folder.pop_back();
  std::string path;
  for (char ch : folder) {
    if (ch == '\\') path += '\\';
    path += ch;
  }
  std::string text = "[Desktop Entry]\n"
                     "Type=Application\n"
                     "Version=1.0\n"
                     "Name=" + title + "\n"
                     "Comment=Football club management game by " + group + "\n"
                     "Exec=" + DesktopExecArg(program) + "\n"
                     "Path=" + path + "\n"
                     "Icon=applications-games\n"
                     "Terminal=false\n"
                     "Categories=Game;SportsGame;\n";
  std::string lower;
  for (char ch : group + "-" + title) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
  entryPath = dir + "/" + lower + ".desktop";
  return writeWhole(entryPath, text, 0644, error);
}

}  // namespace inst
