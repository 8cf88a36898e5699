#include "platform/adnet/net_worker.h"

#include <algorithm>
#include <atomic>
#include <vector>

#include "engine/core/class_state.h"

namespace gw::adnet {
namespace {

struct Registry {
  std::atomic<double> now{0};
  std::mutex mutex;
  std::vector<NetWorker*> workers;  // by mutex
  Registry() {
    detail::registerClassStateReset([] { resetWorkers(); });
  }
};

Registry& registry() {
  static Registry r;
  return r;
}

}  // namespace

double now() { return registry().now.load(); }

void advanceTo(double t) {
  Registry& r = registry();
  r.now = t;
  // Workers live for the whole process; the list is copied so that a task may start another
  // network while this waits.
  std::vector<NetWorker*> ws;
  {
    std::lock_guard lock(r.mutex);
    ws = r.workers;
  }
  for (NetWorker* w : ws) w->wake();
  for (NetWorker* w : ws) w->waitDue();
}

void resetWorkers() {
  Registry& r = registry();
  std::lock_guard lock(r.mutex);
  for (NetWorker* w : r.workers) w->clear();
  r.now = 0;
}

NetWorker::NetWorker(std::string name) : name_(std::move(name)) {
  thread_ = std::thread([this] { run(); });
  std::lock_guard lock(registry().mutex);
  registry().workers.push_back(this);
}

NetWorker::~NetWorker() {
  {
    std::lock_guard lock(registry().mutex);
    auto& ws = registry().workers;
    ws.erase(std::remove(ws.begin(), ws.end(), this), ws.end());
  }
  {
    std::lock_guard lock(mutex_);
    stop_ = true;
  }
  wake_.notify_all();
  thread_.join();
}

void NetWorker::after(double seconds, std::function<void()> task) {
  {
    std::lock_guard lock(mutex_);
    queue_.emplace(std::make_pair(now() + std::max(0.0, seconds), seq_++), std::move(task));
  }
  wake_.notify_all();
}

bool NetWorker::dueLocked() const {
  return !queue_.empty() && queue_.begin()->first.first <= now();
}

void NetWorker::wake() {
  // Taking the lock orders the time change before the worker's next look at the queue.
  { std::lock_guard lock(mutex_); }
  wake_.notify_all();
}

void NetWorker::waitDue() {
  std::unique_lock lock(mutex_);
  idle_.wait(lock, [this] { return stop_ || (!busy_ && !dueLocked()); });
}

void NetWorker::clear() {
  std::unique_lock lock(mutex_);
  queue_.clear();
  // A task already running finishes first, so nothing of the old run lands afterwards.
  idle_.wait(lock, [this] { return !busy_; });
}

void NetWorker::run() {
  std::unique_lock lock(mutex_);
  for (;;) {
    wake_.wait(lock, [this] { return stop_ || dueLocked(); });
    if (stop_) break;
    auto it = queue_.begin();
    std::function<void()> task = std::move(it->second);
    queue_.erase(it);
    busy_ = true;
    lock.unlock();
    task();
    lock.lock();
    busy_ = false;
    idle_.notify_all();
  }
  busy_ = false;
  idle_.notify_all();
}

}  // namespace gw::adnet
