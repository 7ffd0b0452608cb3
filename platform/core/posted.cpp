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
  for (auto& fn : batch) fn();
  return static_cast<int>(batch.size());
}

}  // namespace plat
