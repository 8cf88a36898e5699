#pragma once
// The simulated networks' threads. Each network answers on its own worker thread once a
// request's latency has passed on network time. Network time is the game's unscaled time,
// pushed once a frame through advanceTo(), which returns only when every worker has answered
// what is due by then: a headless run at any speed sees the same answers in the same frames.
//
// Threads: after() and advanceTo() from any thread; tasks run on the worker's own thread and
// must never wait for the main thread (they hand game work to the main-thread dispatcher).
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <utility>

namespace gw::adnet {

// Network time in seconds.
double now();
// Moves network time to `t` and waits until every worker has run its tasks due by then.
void advanceTo(double t);
// Drops every queued task of every worker and sets network time to 0 (a fresh run).
void resetWorkers();

class NetWorker {
 public:
  explicit NetWorker(std::string name);
  ~NetWorker();
  NetWorker(const NetWorker&) = delete;
  NetWorker& operator=(const NetWorker&) = delete;

  // Runs `task` on this worker once `seconds` of network time have passed (0: at the next
  // advance). Tasks due at the same time run in the order they were queued.
  void after(double seconds, std::function<void()> task);
  // Returns once nothing due by the current network time is queued or running.
  void waitDue();
  void clear();
  const std::string& name() const { return name_; }

 private:
  void run();
  bool dueLocked() const;
  void wake();

  std::string name_;
  std::mutex mutex_;
  std::condition_variable wake_;  // worker: new task or time moved; guarded by mutex_
  std::condition_variable idle_;  // waiters: a task finished; guarded by mutex_
  std::multimap<std::pair<double, uint64_t>, std::function<void()>> queue_;  // by mutex_
  uint64_t seq_ = 0;                                                         // by mutex_
  bool busy_ = false;                                                        // by mutex_
  bool stop_ = false;                                                        // by mutex_
  std::thread thread_;
  friend void advanceTo(double);
  friend void resetWorkers();
};

}  // namespace gw::adnet
