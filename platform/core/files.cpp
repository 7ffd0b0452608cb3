/*
 * Gives the program its file access, resolving names through separate calls for reading and for
 * writing. WriteLines and WriteWholeRecord both end in writeAtomic, which fills a temporary
 * neighbour and renames it over the target, while TRecordFile writes straight into the opened
 * file. Calls that create, rename or remove something report it through NoteEntryChanged or
 * NoteFolderChanged, and SeenMissing is asked before some work is done, so new code that changes
 * the disk should report it too. Most failures come back as false, -1 or an IOResult code;
 * ReadLines and WriteLines throw.
 */
#include "platform/core/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/core/error.h"
#include "platform/core/paths.h"

namespace plat {
namespace {

// There is a single slot: setting a watcher replaces the one before.
TWriteWatcher writeWatcher = nullptr;

// A refused path becomes an empty string, which callers must test for before any system call.
// Other exceptions pass through.
std::string resolveOrEmpty(std::string_view path) {
  try {
    return ResolvePath(path);
  } catch (const PathError&) {
    return {};
  }
}

std::string resolveForWriteOrEmpty(std::string_view path) {
  try {
    return ResolvePathForWrite(path);
  } catch (const PathError&) {
    return {};
  }
}

// A new temporary file, never opened through a link or over an existing file;
// a stale one (or anything planted there) is removed first.
int createTemporary(const std::string& tmp) {
  const int flags = O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC;
  int fd = ::open(tmp.c_str(), flags, 0644);
  // There is one retry only. If the name is taken again between the unlink and the second open,
  // the caller gets a negative descriptor.
  if (fd < 0 && errno == EEXIST && ::unlink(tmp.c_str()) == 0) fd = ::open(tmp.c_str(), flags, 0644);
  return fd;
}

// True when the regular file (not a link) at real holds exactly data. A file
// of another size is told by one stat, without opening it.
bool holdsAlready(const std::string& real, const char* data, size_t size) {
  struct stat first;
  if (::lstat(real.c_str(), &first) != 0 || !S_ISREG(first.st_mode) || static_cast<size_t>(first.st_size) != size)
    return false;
  int fd = ::open(real.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat st;
  // The file is checked again through the descriptor, as it may have been replaced between the
  // lstat and the open.
  bool same = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && static_cast<size_t>(st.st_size) == size;
  // The spare byte reveals a file that has grown meanwhile: for 10 expected bytes, an 11th makes
  // done 11 and ends the loop as different. It also keeps the last read from asking for zero
  // bytes, so a return of 0 means the end.
  std::vector<char> buf(same ? size + 1 : 0);
  size_t done = 0;
  while (same) {
    ssize_t n = ::read(fd, buf.data() + done, buf.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    done += static_cast<size_t>(n);
    same = done <= size;
  }
  ::close(fd);
  return same && done == size && std::memcmp(buf.data(), data, size) == 0;
}

// All of data to fd; a durable file reaches the disk.
bool writeAll(int fd, const char* data, size_t size, bool durable) {
  bool ok = true;
  // A write may take only part of the data, so the loop goes on from done. A return of 0 counts as
  // failure, which keeps it from spinning for ever.
  for (size_t done = 0; ok && done < size;) {
    ssize_t n = ::write(fd, data + done, size - done);
    if (n < 0 && errno == EINTR) continue;
    ok = n > 0;
    if (ok) done += static_cast<size_t>(n);
  }
  return ok && (!durable || ::fsync(fd) == 0);
}

// Writes data to path through path.tmp and a rename, new files as well, so
// that a file is there whole or not at all; durable files reach the disk
// before the rename. Other files that hold the data already are left alone.
bool writeAtomic(const std::string& real, const char* data, size_t size, bool durable) {
  // Durable writes skip this shortcut because equal contents do not prove that they have reached
  // the disk. When it is taken, the watcher is not called either.
  if (!durable && !SeenMissing(real) && holdsAlready(real, data, size)) return true;
  std::string tmp = real + ".tmp";
  // The temporary name is noted as absent from the start, since it ends up renamed or unlinked.
  NoteEntryChanged(tmp, false);
  int fd = createTemporary(tmp);
  if (fd < 0) return false;
  bool ok = writeAll(fd, data, size, durable);
  // The close stands first so that it runs even after a failed write. Its result counts, as some
  // file systems report a write error only then.
  ok = (::close(fd) == 0) && ok;
  if (ok) ok = std::rename(tmp.c_str(), real.c_str()) == 0;
  if (!ok) ::unlink(tmp.c_str());
  // After a failure the former file may well still be there, so its presence is looked up and not
  // assumed.
  NoteEntryChanged(real, ok || ::access(real.c_str(), F_OK) == 0);
  if (ok && writeWatcher) writeWatcher(real, std::string_view(data, size), durable);
  return ok;
}

}  // namespace

void WatchWrites(TWriteWatcher watcher) { writeWatcher = watcher; }

bool FileExists(std::string_view path) {
  if (path.empty()) return false;
  std::string real = resolveOrEmpty(path);
  if (real.empty()) return false;
  struct stat st;
  if (::stat(real.c_str(), &st) != 0 || S_ISDIR(st.st_mode)) return false;
  return ::access(real.c_str(), R_OK) == 0;  // readable, without opening it
}

void DeleteFileSafe(std::string_view path) {
  std::string real = resolveForWriteOrEmpty(path);
  if (!real.empty() && !SeenMissing(real) && ::unlink(real.c_str()) == 0) NoteEntryChanged(real, false);
}

bool RenameFile(std::string_view from, std::string_view to) {
  std::string a = resolveForWriteOrEmpty(from), b = resolveForWriteOrEmpty(to);
  if (a.empty() || b.empty() || std::rename(a.c_str(), b.c_str()) != 0) return false;
  NoteEntryChanged(a, false);
  NoteFolderChanged(b);
  return true;
}

bool LinkFile(std::string_view from, std::string_view to) {
  std::string a = resolveForWriteOrEmpty(from), b = resolveForWriteOrEmpty(to);
  if (a.empty() || b.empty()) {
    // No system call has run at this point, so errno is set by hand for callers that read it.
    errno = ENOENT;
    return false;
  }
  if (::link(a.c_str(), b.c_str()) != 0) return false;
  NoteEntryChanged(b, true);
  return true;
}

bool FolderExists(std::string_view path) {
  std::string real = resolveOrEmpty(path);
  struct stat st;
  return !real.empty() && ::stat(real.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool CreateFolder(std::string_view path, bool* made) {
  if (made) *made = false;
  std::string real = resolveForWriteOrEmpty(path);
  if (real.empty()) return false;
  bool any = false;  // a part made here: the folder is new, whatever part it was
  // Starting at 1 skips a leading slash: "/a/b" tries "/a", then "/a/b". Parts that exist already
  // are passed over.
  for (size_t i = 1; i <= real.size(); ++i) {
    if (i == real.size() || real[i] == '/') {
      std::string part = real.substr(0, i);
      if (::mkdir(part.c_str(), 0755) == 0) {
        NoteFolderChanged(part);
        any = true;
      } else if (errno != EEXIST) {
        return false;
      }
    }
  }
  // EEXIST also comes back when a plain file has the name, so the result is checked to be a
  // folder.
  if (!FolderExists(path)) return false;
  if (made) *made = any;
  return true;
}

std::vector<std::string> SplitLines(std::string_view text) {
  std::vector<std::string> lines;
  size_t start = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '\r' || c == '\n') {
      lines.emplace_back(text.substr(start, i - start));
      // CR LF is skipped as one end, while two equal ends leave an empty line between them:
      // "a\r\nb\n\nc" gives a, b, an empty line and c.
      if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
      start = i + 1;
    }
  }
  // Text after the last line end is a line of its own, but a final line end adds no empty one:
  // "a\n" gives one line.
  if (start < text.size()) lines.emplace_back(text.substr(start));
  return lines;
}

std::vector<std::string> ReadLines(std::string_view path) {
  std::string real = ResolvePath(path);
  int fd = ::open(real.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) throw FileError("cannot open file " + std::string(path));
  std::string text;
  char buf[8192];
  for (;;) {
    ssize_t n = ::read(fd, buf, sizeof buf);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && errno == EISDIR && text.empty()) break;  // a folder reads as no lines
    if (n < 0) {
      ::close(fd);
      throw FileError("cannot read file " + std::string(path));
    }
    if (n == 0) break;
    text.append(buf, static_cast<size_t>(n));
  }
  ::close(fd);
  return SplitLines(text);
}

void WriteLines(std::string_view path, const std::vector<std::string>& lines, bool durable) {
  std::string real = ResolvePathForWrite(path);
  std::string text;
  for (const auto& l : lines) {
    text += l;
    text += "\r\n";
  }
  if (!writeAtomic(real, text.data(), text.size(), durable))
    throw FileError("cannot write file " + std::string(path));
}

std::string TStringList::Text() const {
  std::string t;
  for (const auto& l : Lines) {
    t += l;
    t += "\r\n";
  }
  return t;
}

bool ReadRecord(std::string_view path, void* buf, size_t size, size_t index) {
  TRecordFile f;
  if (!f.Reset(path)) return false;
  std::vector<char> tmp(size);
  // Records are read in turn up to the wanted one, so index 3 takes four reads. The caller's
  // buffer is filled only after the last succeeds.
  for (size_t i = 0; i <= index; ++i)
    if (!f.Read(tmp.data(), size)) return false;
  std::memcpy(buf, tmp.data(), size);
  return true;
}

bool ReadWholeRecord(std::string_view path, void* buf, size_t size) {
  if (FileSize(path) != static_cast<long long>(size)) return false;
  return ReadRecord(path, buf, size, 0);
}

bool WriteWholeRecord(std::string_view path, const void* buf, size_t size, bool durable) {
  std::string real = resolveForWriteOrEmpty(path);
  if (real.empty()) return false;
  return writeAtomic(real, static_cast<const char*>(buf), size, durable);
}

long long FileSize(std::string_view path) {
  std::string real = resolveOrEmpty(path);
  struct stat st;
  if (real.empty() || ::stat(real.c_str(), &st) != 0 || S_ISDIR(st.st_mode)) return -1;
  return st.st_size;
}

bool ResolvedFileStampOf(const std::string& resolved, TFileStamp& stamp) {
  stamp = {};
  struct stat st;
  if (resolved.empty() || ::stat(resolved.c_str(), &st) != 0 || S_ISDIR(st.st_mode)) return false;
  // The inode is part of the stamp because writeAtomic puts a new file in place, which can show a
  // rewrite of equal size even when the times match.
  stamp = {static_cast<unsigned long long>(st.st_dev), static_cast<unsigned long long>(st.st_ino),
           static_cast<long long>(st.st_size), static_cast<long long>(st.st_mtim.tv_sec),
           static_cast<long long>(st.st_mtim.tv_nsec)};
  return true;
}

bool FileStampOf(std::string_view path, TFileStamp& stamp) {
  return ResolvedFileStampOf(resolveOrEmpty(path), stamp);
}

bool TRecordFile::Reset(std::string_view path) {
  Close();
  std::string real = resolveOrEmpty(path);
  f_ = real.empty() ? nullptr : std::fopen(real.c_str(), "rb");
  // The code stays until IOResult collects it; a later success does not clear it.
  if (!f_) result_ = 2;
  return f_ != nullptr;
}

bool TRecordFile::Rewrite(std::string_view path) {
  Close();
  std::string real = resolveForWriteOrEmpty(path);
  // Opening empties an existing file at once, before any Write, so the old contents are not kept
  // as they are with writeAtomic.
  f_ = real.empty() ? nullptr : std::fopen(real.c_str(), "wb");
  if (f_) NoteEntryChanged(real, true);
  if (!f_) result_ = 5;
  return f_ != nullptr;
}

bool TRecordFile::Read(void* buf, size_t size) {
  if (!f_) {
    result_ = 103;
    return false;
  }
  std::vector<char> tmp(size);
  // A short read leaves buf alone, but the file position has still moved.
  if (std::fread(tmp.data(), 1, size, f_) != size) {
    result_ = 100;
    return false;
  }
  std::memcpy(buf, tmp.data(), size);
  return true;
}

bool TRecordFile::Write(const void* buf, size_t size) {
  if (!f_ || std::fwrite(buf, 1, size, f_) != size) {
    result_ = f_ ? 101 : 103;
    return false;
  }
  return true;
}

bool TRecordFile::Eof() {
  if (!f_) return true;
  // The end shows only on trying to read, so one byte is taken and put back for the next Read. A
  // read error counts as the end too.
  int c = std::fgetc(f_);
  if (c == EOF) return true;
  std::ungetc(c, f_);
  return false;
}

void TRecordFile::Close() {
  if (f_) {
    // Buffered data may be written only now, so a full disk can first show here. The pointer is
    // dropped even on failure, as the stream may not be used after fclose.
    if (std::fclose(f_) != 0) result_ = 101;
    f_ = nullptr;
  }
}

int TRecordFile::IOResult() {
  int r = result_;
  result_ = 0;
  return r;
}

}  // namespace plat
