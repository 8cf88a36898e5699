#pragma once
// Routines: coroutines owned by a component. `co_await waitSeconds(s)` waits game time,
// `co_await nextFrame()` waits one frame. The engine resumes them once per frame.
#include <cstdint>
#include <exception>
#include <utility>

#include "engine/core/coro_compat.h"

namespace gw {

class Routine {
 public:
  struct promise_type {
    double due = 0;            // game time at which the wait is over
    uint64_t resumeFrame = 0;  // frame number from which it may resume
    Routine get_return_object() {
      return Routine(coro::coroutine_handle<promise_type>::from_promise(*this));
    }
    coro::suspend_always initial_suspend() noexcept { return {}; }
    coro::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { std::terminate(); }
  };
  using Handle = coro::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : h_(h) {}
  Routine(Routine&& o) noexcept : h_(std::exchange(o.h_, {})) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      if (h_) h_.destroy();
      h_ = std::exchange(o.h_, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  ~Routine() {
    if (h_) h_.destroy();
  }
  Handle release() { return std::exchange(h_, {}); }

 private:
  Handle h_{};
};

namespace detail {
double routineNow();      // game time
uint64_t routineFrame();  // current frame number
}  // namespace detail

struct WaitSeconds {
  double seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const noexcept {
    h.promise().due = detail::routineNow() + seconds;
    h.promise().resumeFrame = detail::routineFrame() + 1;
  }
  void await_resume() const noexcept {}
};
struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const noexcept {
    h.promise().due = 0;
    h.promise().resumeFrame = detail::routineFrame() + 1;
  }
  void await_resume() const noexcept {}
};
inline WaitSeconds waitSeconds(double s) { return {s}; }
inline NextFrame nextFrame() { return {}; }

}  // namespace gw
