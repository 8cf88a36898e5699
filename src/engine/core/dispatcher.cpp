#include "engine/core/dispatcher.h"

namespace gw {

void MainThreadDispatcher::post(std::function<void()> work) {
  std::lock_guard lock(mutex_);
  queue_.push_back(std::move(work));
  hasWork_.store(true, std::memory_order_release);
}

size_t MainThreadDispatcher::drain() {
  // A post that lands just after this look runs at the next drain, as one just after the swap.
  if (!hasWork_.load(std::memory_order_acquire)) return 0;
  std::vector<std::function<void()>> batch;
  {
    std::lock_guard lock(mutex_);
    batch.swap(queue_);
    hasWork_.store(false, std::memory_order_relaxed);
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
  hasWork_.store(false, std::memory_order_relaxed);
}

MainThreadDispatcher& mainThread() {
  static MainThreadDispatcher d;
  return d;
}

}  // namespace gw
