#pragma once
// Class-wide state ("shared" fields) survives scene loads for the whole run. Every such value
// is a Shared<T>, which registers itself so that resetClassState() returns the whole run to a
// fresh start (tests rely on it).
#include <functional>
#include <utility>

namespace gw {

namespace detail {
void registerClassStateReset(std::function<void()> reset);
}

// Returns every Shared value of every class to its initial value.
void resetClassState();

template <class T>
class Shared {
 public:
  Shared() : Shared(T{}) {}
  explicit Shared(T initial) : value_(initial), initial_(std::move(initial)) {
    detail::registerClassStateReset([this] { value_ = initial_; });
  }
  Shared(const Shared&) = delete;
  Shared& operator=(const Shared&) = delete;
  Shared& operator=(const T& v) {
    value_ = v;
    return *this;
  }
  operator const T&() const { return value_; }
  T& get() { return value_; }
  const T& get() const { return value_; }
  T* operator->() { return &value_; }
  const T* operator->() const { return &value_; }

 private:
  T value_;
  T initial_;
};

}  // namespace gw
