#pragma once
// A non-owning reference to something callable, for a callback used only during the call it
// is passed to: no allocation and no copy of the callable, unlike std::function.
#include <memory>
#include <type_traits>
#include <utility>

namespace gw {

template <class Signature>
class FunctionRef;

template <class R, class... Args>
class FunctionRef<R(Args...)> {
 public:
  template <class F>
    requires(!std::is_same_v<std::remove_cvref_t<F>, FunctionRef> &&
             std::is_invocable_r_v<R, F&, Args...>)
  FunctionRef(F&& f)  // NOLINT(google-explicit-constructor): passed like a lambda
      : target_(const_cast<void*>(static_cast<const void*>(std::addressof(f)))),
        call_([](void* t, Args... args) -> R {
          return (*static_cast<std::remove_reference_t<F>*>(t))(std::forward<Args>(args)...);
        }) {}

  R operator()(Args... args) const { return call_(target_, std::forward<Args>(args)...); }

 private:
  void* target_;
  R (*call_)(void*, Args...);
};

}  // namespace gw
