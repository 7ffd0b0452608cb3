#include "platform/draw/keptpictures.h"

#include <SDL2/SDL.h>
#include <sys/stat.h>

#include <cstring>
#include <ctime>
#include <mutex>
#include <unordered_map>

namespace drawimpl {

namespace {

// A change within this many seconds of reading may share its time stamp with
// the state read (coarse file system clocks): a file written that recently
// is read every time.
constexpr int64_t kSettleSeconds = 2;
// A season's screens show about 13 MB of pictures; those of a match day's
// round fit in 6 MB, and a picture of up to 1 MB (the whole-window results
// among them) is kept: a round that does not fit reads every picture again.
constexpr size_t kMaxBytes = 6u << 20, kMaxPictureBytes = 1u << 20;

struct Kept {
  TFileStamp stamp;
  SDL_Surface* surface = nullptr;
  size_t bytes = 0;
  uint64_t used = 0;
};

struct Store {
  std::mutex lock;
  std::unordered_map<std::string, Kept> byPath;
  size_t bytes = 0;
  uint64_t clock = 0;

  void Drop(std::unordered_map<std::string, Kept>::iterator it) {
    bytes -= it->second.bytes;
    SDL_FreeSurface(it->second.surface);
    byPath.erase(it);
  }
  void Clear() {
    for (auto& [path, kept] : byPath) SDL_FreeSurface(kept.surface);
    byPath.clear();
    bytes = 0;
  }
  ~Store() { Clear(); }
};

Store& TheStore() {
  static Store s;
  return s;
}

int64_t Nanoseconds(const timespec& t) { return static_cast<int64_t>(t.tv_sec) * 1000000000 + t.tv_nsec; }

// The same pixels and palette in a new surface, copied as one block.
SDL_Surface* CopyOf(const SDL_Surface* s) {
  SDL_Surface* copy = SDL_CreateRGBSurfaceWithFormat(0, s->w, s->h, s->format->BitsPerPixel, s->format->format);
  if (!copy) return nullptr;
  if (copy->pitch != s->pitch || SDL_MUSTLOCK(s) || SDL_MUSTLOCK(copy)) {
    SDL_FreeSurface(copy);
    copy = SDL_ConvertSurface(const_cast<SDL_Surface*>(s), s->format, 0);
    if (copy) SDL_SetSurfaceBlendMode(copy, SDL_BLENDMODE_NONE);
    return copy;
  }
  std::memcpy(copy->pixels, s->pixels, static_cast<size_t>(s->pitch) * static_cast<size_t>(s->h));
  if (s->format->palette && copy->format->palette)
    SDL_SetPaletteColors(copy->format->palette, s->format->palette->colors, 0, s->format->palette->ncolors);
  SDL_SetSurfaceBlendMode(copy, SDL_BLENDMODE_NONE);
  return copy;
}

}  // namespace

bool StampOf(const std::string& path, TFileStamp& stamp) {
  struct stat st;
  if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
  stamp.device = st.st_dev;
  stamp.inode = st.st_ino;
  stamp.size = st.st_size;
  stamp.modified = Nanoseconds(st.st_mtim);
  stamp.changed = Nanoseconds(st.st_ctim);
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  // Only the content's time counts: a copy given an old time (as archives
  // and copies do) is told apart by its status change time and inode.
  stamp.settled = stamp.modified < Nanoseconds(now) - kSettleSeconds * 1000000000;
  return true;
}

SDL_Surface* KeptPictureCopy(const std::string& path, const TFileStamp& stamp) {
  if (!stamp.settled) return nullptr;
  Store& s = TheStore();
  std::lock_guard<std::mutex> hold(s.lock);
  auto it = s.byPath.find(path);
  if (it == s.byPath.end()) return nullptr;
  if (!(it->second.stamp == stamp)) {
    s.Drop(it);
    return nullptr;
  }
  it->second.used = ++s.clock;
  return CopyOf(it->second.surface);
}

void KeepPicture(const std::string& path, const TFileStamp& stamp, const SDL_Surface* surface) {
  if (!stamp.settled || !surface) return;
  const size_t bytes = static_cast<size_t>(surface->pitch) * static_cast<size_t>(surface->h);
  if (bytes > kMaxPictureBytes) return;
  SDL_Surface* copy = CopyOf(surface);
  if (!copy) return;
  Store& s = TheStore();
  std::lock_guard<std::mutex> hold(s.lock);
  if (auto old = s.byPath.find(path); old != s.byPath.end()) s.Drop(old);
  // The least recently used go first.
  while (s.bytes + bytes > kMaxBytes && !s.byPath.empty()) {
    auto oldest = s.byPath.begin();
    for (auto it = s.byPath.begin(); it != s.byPath.end(); ++it)
      if (it->second.used < oldest->second.used) oldest = it;
    s.Drop(oldest);
  }
  s.byPath[path] = Kept{stamp, copy, bytes, ++s.clock};
  s.bytes += bytes;
}

void ForgetKeptPictures() {
  Store& s = TheStore();
  std::lock_guard<std::mutex> hold(s.lock);
  s.Clear();
}

}  // namespace drawimpl
