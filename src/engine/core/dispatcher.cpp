#include "engine/core/dispatcher.h"

namespace gw {

void MainThreadDispatcher::post(std::function<void()> work) {
  std::lock_guard lock(mutex_);
  queue_.push_back(std::move(work));
}

size_t MainThreadDispatcher::drain() {
  std::vector<std::function<void()>> batch;
  {
    std::lock_guard lock(mutex_);
    batch.swap(queue_);
  }
  for (auto& w : batch) w();
  return batch.size();
}

size_t MainThreadDispatcher::pending() const {
  std::lock_guard lock(mutex_);
  return queue_.size();
}

void MainThreadDispatcher::clear() {
  std::lock_guard lock(mutex_);
  queue_.clear();
}

MainThreadDispatcher& mainThread() {
  static MainThreadDispatcher d;
  return d;
}

}  // namespace gw
