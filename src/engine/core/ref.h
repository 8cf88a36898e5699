#pragma once
// Handles to scene objects and components that know when their target is gone: a destroyed
// target reads as empty, never as a dangling pointer.
//
// A handle that is a reflected field (or a list of them) knows its own name, "Class.field", set
// when the component is made, so a log line about an empty handle names the field it came from
// without the caller spelling it again. The name belongs to the place that holds the handle: a
// copy made from a named handle takes its name, and assigning a new target to a named handle
// keeps the name it has.
#include <initializer_list>
#include <memory>
#include <string_view>
#include <type_traits>
#include <vector>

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
  Ref(const Ref<U>& o) : weak_(o.weak_), raw_(o.raw_), name_(o.name_) {}
  // Builds a handle from an owned target; T's owner keeps a shared_ptr of Base.
  template <class Base>
  Ref(const std::shared_ptr<Base>& owner, T* raw) : weak_(owner), raw_(raw) {}
  Ref(const Ref&) = default;
  Ref(Ref&&) noexcept = default;
  Ref& operator=(const Ref& o) {
    weak_ = o.weak_;
    raw_ = o.raw_;
    if (!name_) name_ = o.name_;
    return *this;
  }
  Ref& operator=(Ref&& o) noexcept {
    weak_ = std::move(o.weak_);
    raw_ = o.raw_;
    if (!name_) name_ = o.name_;
    return *this;
  }

  T* get() const {
    if (!raw_ || weak_.expired() || detail::isDestroyed(*raw_)) return nullptr;
    return raw_;
  }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  bool operator==(const Ref& o) const { return get() == o.get(); }
  bool operator==(const T* p) const { return get() == p; }
  // Empties the handle; its name stays.
  void reset() {
    weak_.reset();
    raw_ = nullptr;
  }
  // "Class.field" for a reflected field, else empty. `name` must outlive every copy: the
  // reflection keeps its names for the whole run.
  std::string_view name() const { return name_ ? std::string_view(name_) : std::string_view(); }
  void setName(const char* name) { name_ = name; }
  // Same target, even if that target is already gone.
  bool sameTarget(const Ref& o) const { return raw_ == o.raw_; }

  template <class U>
  friend class Ref;

 private:
  using Owner =
      std::conditional_t<std::is_same_v<std::remove_cv_t<T>, SceneObject>, SceneObject, Component>;
  std::weak_ptr<Owner> weak_;
  T* raw_ = nullptr;
  const char* name_ = nullptr;
};

using ObjectRef = Ref<SceneObject>;

// A list of handles that is a reflected field: a vector that also knows its field's name, so an
// empty list or a missing entry is still named in the log. Its entries carry the same name.
template <class T>
class RefList : public std::vector<Ref<T>> {
 public:
  using std::vector<Ref<T>>::vector;
  RefList() = default;
  RefList(std::vector<Ref<T>> v) : std::vector<Ref<T>>(std::move(v)) {}
  RefList(const RefList&) = default;
  RefList& operator=(const RefList& o) {
    std::vector<Ref<T>>::operator=(o);
    if (!name_) name_ = o.name_;
    nameEntries();
    return *this;
  }

  std::string_view name() const { return name_ ? std::string_view(name_) : std::string_view(); }
  // Names the list and every entry it holds now.
  void setName(const char* name) {
    name_ = name;
    nameEntries();
  }
  void nameEntries() {
    if (name_)
      for (auto& r : *this) r.setName(name_);
  }

 private:
  const char* name_ = nullptr;
};

using ObjectRefs = RefList<SceneObject>;

}  // namespace gw
