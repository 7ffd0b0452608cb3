#include "platform/core/posted.h"

#include <mutex>
#include <vector>

namespace plat {
namespace {

std::mutex mutex;
std::vector<std::function<void()>> queue;

}  // namespace

void PostToLoop(std::function<void()> fn) {
  std::lock_guard<std::mutex> lock(mutex);
  queue.push_back(std::move(fn));
}

int RunPosted() {
  std::vector<std::function<void()>> batch;
  {
    std::lock_guard<std::mutex> lock(mutex);
    batch.swap(queue);
  }
  for (size_t i = 0; i < batch.size(); ++i) {
    try {
      batch[i]();
    } catch (...) {
      // What has not run yet stays first in line for the next call.
      std::lock_guard<std::mutex> lock(mutex);
      queue.insert(queue.begin(), std::make_move_iterator(batch.begin() + i + 1),
                   std::make_move_iterator(batch.end()));
      throw;
    }
  }
  return static_cast<int>(batch.size());
}

}  // namespace plat
