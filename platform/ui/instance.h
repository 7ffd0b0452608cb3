#pragma once
// One running copy per program folder: a lock file that the kernel releases
// when the process ends, however it ends.
#include <string>

namespace plat {

class TInstanceLock {
 public:
  TInstanceLock() = default;
  ~TInstanceLock();
  TInstanceLock(const TInstanceLock&) = delete;
  TInstanceLock& operator=(const TInstanceLock&) = delete;

  // Takes the lock file at path; false when another copy holds it. A lock
  // file that cannot be created at all is no reason to refuse the start.
  bool Acquire(const std::string& path);
  bool Held() const { return fd_ >= 0; }

 private:
  int fd_ = -1;
};

// The lock file of a program: in the program folder, or in the user's
// runtime folder when the program folder cannot be written.
std::string InstanceLockPath(const std::string& programPath);

}  // namespace plat
