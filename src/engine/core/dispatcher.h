#pragma once
// Work handed to the main thread by other threads (ad networks, analytics start-up), run at
// the dispatcher step of the next frame.
#include <atomic>
#include <functional>
#include <mutex>
#include <vector>

namespace gw {

class MainThreadDispatcher {
 public:
  void post(std::function<void()> work);
  // Runs everything posted so far (work posted while draining waits for the next drain).
  size_t drain();
  size_t pending() const;
  void clear();

 private:
  mutable std::mutex mutex_;
  std::vector<std::function<void()>> queue_;
  // Whether queue_ holds work, written under the lock: the frame's drain reads it without
  // taking the lock, as most frames nothing was posted.
  std::atomic<bool> hasWork_{false};
};

// The process-wide dispatcher; it outlives every engine so late posts are never lost.
MainThreadDispatcher& mainThread();

}  // namespace gw
