#pragma once
// Handles to scene objects and components that know when their target is gone: a destroyed
// target reads as empty, never as a dangling pointer.
#include <memory>
#include <type_traits>

namespace gw {

class SceneObject;
class Component;

namespace detail {
bool isDestroyed(const SceneObject& o);
bool isDestroyed(const Component& c);
}  // namespace detail

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Ref(const Ref<U>& o) : weak_(o.weak_), raw_(o.raw_) {}
  // Builds a handle from an owned target; T's owner keeps a shared_ptr of Base.
  template <class Base>
  Ref(const std::shared_ptr<Base>& owner, T* raw) : weak_(owner), raw_(raw) {}

  T* get() const {
    if (!raw_ || weak_.expired() || detail::isDestroyed(*raw_)) return nullptr;
    return raw_;
  }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  bool operator==(const Ref& o) const { return get() == o.get(); }
  bool operator==(const T* p) const { return get() == p; }
  void reset() {
    weak_.reset();
    raw_ = nullptr;
  }
  // Same target, even if that target is already gone.
  bool sameTarget(const Ref& o) const { return raw_ == o.raw_; }

  template <class U>
  friend class Ref;

 private:
  using Owner =
      std::conditional_t<std::is_same_v<std::remove_cv_t<T>, SceneObject>, SceneObject, Component>;
  std::weak_ptr<Owner> weak_;
  T* raw_ = nullptr;
};

using ObjectRef = Ref<SceneObject>;

}  // namespace gw
