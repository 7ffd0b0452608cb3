#pragma once
// Internal to the drawing layer: decoded pictures kept by file, so a screen
// opened again does not read and decode its pictures again while their files
// stay the same.
#include <sys/types.h>

#include <cstdint>
#include <string>

struct SDL_Surface;

namespace drawimpl {

// What tells one state of a file from another.
struct TFileStamp {
  dev_t device = 0;
  ino_t inode = 0;
  int64_t size = 0;
  int64_t modified = 0, changed = 0;  // nanoseconds
  bool settled = false;  // written long enough ago for the stamp to tell
  bool operator==(const TFileStamp& o) const {
    return device == o.device && inode == o.inode && size == o.size && modified == o.modified &&
           changed == o.changed;
  }
};

// The stamp of a regular file; false when there is none.
bool StampOf(const std::string& path, TFileStamp& stamp);

// A new copy of the picture kept for path when it was kept with this stamp
// (the caller owns it); null otherwise.
SDL_Surface* KeptPictureCopy(const std::string& path, const TFileStamp& stamp);

// Keeps a copy of surface as what path with this stamp holds. A file changed
// too recently to be told apart by its stamp is not kept.
void KeepPicture(const std::string& path, const TFileStamp& stamp, const SDL_Surface* surface);

// Forgets every kept picture.
void ForgetKeptPictures();

}  // namespace drawimpl
