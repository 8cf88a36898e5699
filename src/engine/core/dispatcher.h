#pragma once
// Work handed to the main thread by other threads (ad networks, analytics start-up), run at
// the dispatcher step of the next frame.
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
};

// The process-wide dispatcher; it outlives every engine so late posts are never lost.
MainThreadDispatcher& mainThread();

}  // namespace gw
