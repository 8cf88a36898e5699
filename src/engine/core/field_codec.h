#pragma once
// How a field's C++ type is read from scene data and read back for scripts. Other modules add
// specialisations for their own field types (bindings, curves).
#include <cstdint>
#include <functional>
#include "engine/core/json_value.h"
#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/core/value.h"

namespace gw {

class SceneObject;
class Component;

// A bad value in scene data; the loader adds the file, object and field.
struct FieldError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// What a field loader may ask of the scene being loaded.
class LoadContext {
 public:
  virtual ~LoadContext() = default;
  // Resolves an id (relative to the current prefab scope) once every object exists.
  virtual void resolveLater(const std::string& id, std::function<void(SceneObject*)> done) = 0;
  // Runs after every reference is resolved (bindings resolve their operation here).
  virtual void afterResolve(std::function<void()> fn) = 0;
};

// Where the handles of a copied field must point: a scene copied from a built one maps each of
// the built scene's objects and components to its own. Handles to anything else read empty.
class HandleMap {
 public:
  virtual ~HandleMap() = default;
  virtual SceneObject* object(const SceneObject* from) const = 0;
  virtual Component* component(const Component* from) const = 0;
};

template <class T, class Enable = void>
struct FieldCodec;  // undefined: a field of an unsupported type fails to compile

// A codec of a type that holds no handles: a copy is the value itself. Every codec either
// derives from this or says how its handles move (`remap`) and compare (`same`), so a type
// with handles cannot be copied by plain assignment by mistake.
struct ValueCodec {
  template <class M>
  static void remap(M&, const HandleMap&) {}
  template <class M>
  static bool same(const M& a, const M& b, const HandleMap&) {
    return a == b;
  }
};

namespace detail {
// A value quoted in an error, cut short: the value may be a whole list of lists.
std::string excerptOf(const JsonValue& j);
inline const JsonValue& expect(const JsonValue& j, bool ok, const char* what) {
  if (!ok) throw FieldError(std::string("expected ") + what + ", got " + excerptOf(j));
  return j;
}
std::string refId(const JsonValue& j);  // {"ref": "id"} or null -> "" ; else throws
// A finite number a float can hold, and an integer an int can hold; anything else throws.
float floatFrom(const JsonValue& j);
int intFrom(const JsonValue& j);
}  // namespace detail

template <>
struct FieldCodec<bool> : ValueCodec {
  static const char* typeName() { return "bool"; }
  static void load(bool& out, const JsonValue& j, LoadContext&) {
    out = detail::expect(j, j.is_boolean(), "true or false").get<bool>();
  }
  static Value read(bool v) { return v; }
  static SceneObject* objectAt(bool, size_t) { return nullptr; }
};

template <>
struct FieldCodec<int> : ValueCodec {
  static const char* typeName() { return "int"; }
  static void load(int& out, const JsonValue& j, LoadContext&) { out = detail::intFrom(j); }
  static Value read(int v) { return v; }
  static SceneObject* objectAt(int, size_t) { return nullptr; }
};

template <>
struct FieldCodec<float> : ValueCodec {
  static const char* typeName() { return "float"; }
  static void load(float& out, const JsonValue& j, LoadContext&) {
    out = detail::floatFrom(j);
  }
  static Value read(float v) { return v; }
  static SceneObject* objectAt(float, size_t) { return nullptr; }
};

template <>
struct FieldCodec<std::string> : ValueCodec {
  static const char* typeName() { return "string"; }
  static void load(std::string& out, const JsonValue& j, LoadContext&) {
    out = detail::expect(j, j.is_string(), "a string").get<std::string>();
  }
  static Value read(const std::string& v) { return v; }
  static SceneObject* objectAt(const std::string&, size_t) { return nullptr; }
};

Vec2 vec2FromJson(const JsonValue& j);  // [x, y]
Vec3 vec3FromJson(const JsonValue& j);
Quat rotationFromJson(const JsonValue& j);  // [pitch, yaw, roll] in degrees
Color colorFromJson(const JsonValue& j);    // [r, g, b(, a)] or "#rrggbb(aa)"

template <>
struct FieldCodec<Vec2> : ValueCodec {
  static const char* typeName() { return "vec2"; }
  static void load(Vec2& out, const JsonValue& j, LoadContext&) { out = vec2FromJson(j); }
  static Value read(Vec2 v);
  static SceneObject* objectAt(Vec2, size_t) { return nullptr; }
};

template <>
struct FieldCodec<Vec3> : ValueCodec {
  static const char* typeName() { return "vec3"; }
  static void load(Vec3& out, const JsonValue& j, LoadContext&) { out = vec3FromJson(j); }
  static Value read(Vec3 v);
  static SceneObject* objectAt(Vec3, size_t) { return nullptr; }
};

template <>
struct FieldCodec<Quat> : ValueCodec {
  static const char* typeName() { return "rotation"; }
  static void load(Quat& out, const JsonValue& j, LoadContext&) { out = rotationFromJson(j); }
  static Value read(Quat v);
  static SceneObject* objectAt(Quat, size_t) { return nullptr; }
};

template <>
struct FieldCodec<Color> : ValueCodec {
  static const char* typeName() { return "color"; }
  static void load(Color& out, const JsonValue& j, LoadContext&) { out = colorFromJson(j); }
  static Value read(Color v);
  static SceneObject* objectAt(Color, size_t) { return nullptr; }
};

// A pose: {"position": [..], "rotation": [..]}, or a reference to an object whose world pose
// is taken once the scene has loaded.
template <>
struct FieldCodec<Pose> : ValueCodec {
  static const char* typeName() { return "pose"; }
  static void load(Pose& out, const JsonValue& j, LoadContext& ctx);
  static Value read(const Pose& v);
  static SceneObject* objectAt(const Pose&, size_t) { return nullptr; }
};

template <>
struct FieldCodec<ObjectRef> {
  static const char* typeName() { return "object"; }
  static void load(ObjectRef& out, const JsonValue& j, LoadContext& ctx);
  static Value read(const ObjectRef& v) { return v; }
  static SceneObject* objectAt(const ObjectRef& v, size_t i) { return i == 0 ? v.get() : nullptr; }
  static void remap(ObjectRef& v, const HandleMap& map);
  static bool same(const ObjectRef& a, const ObjectRef& b, const HandleMap& map) {
    return (a.get() ? map.object(a.get()) : nullptr) == b.get();
  }
};

namespace detail {
// Finds the component of type T on an object; used by Ref<T> fields.
Component* findComponentOn(SceneObject* o, const std::function<Component*(SceneObject*)>& pick);
SceneObject* objectOf(Component* c);
ObjectRef objectRefOf(Component* c);
[[noreturn]] void throwNoComponent(const std::string& id, const char* type);
// Deferred to instantiation, where SceneObject and Component are complete.
template <class T, class O>
Ref<T> componentRefOn(O* o) {
  T* c = o->template getComponent<T>();
  return c ? c->template refAs<T>() : Ref<T>();
}
// The same component, as a handle of the field's class (a map hands back components only as
// the class they were mapped from).
template <class T, class C>
Ref<T> componentRefAs(C* c) {
  return static_cast<T*>(c)->template refAs<T>();
}
}  // namespace detail

// A reference to a component: {"ref": "id"} takes the first component of that type on the object.
template <class T>
struct FieldCodec<Ref<T>, std::enable_if_t<!std::is_same_v<T, SceneObject>>> {
  static const char* typeName() { return "component"; }
  static void load(Ref<T>& out, const JsonValue& j, LoadContext& ctx) {
    std::string id = detail::refId(j);
    out.reset();
    if (id.empty()) return;
    ctx.resolveLater(id, [&out, id](SceneObject* o) {
      out = detail::componentRefOn<T>(o);
      if (!out) detail::throwNoComponent(id, typeid(T).name());
    });
  }
  static Value read(const Ref<T>& v) { return v ? detail::objectRefOf(v.get()) : ObjectRef(); }
  static SceneObject* objectAt(const Ref<T>& v, size_t i) {
    return i == 0 && v ? detail::objectOf(v.get()) : nullptr;
  }
  static void remap(Ref<T>& v, const HandleMap& map) {
    Component* to = v ? map.component(v.get()) : nullptr;
    if (to)
      v = detail::componentRefAs<T>(to);
    else
      v.reset();
  }
  static bool same(const Ref<T>& a, const Ref<T>& b, const HandleMap& map) {
    return (a ? map.component(a.get()) : nullptr) == static_cast<const Component*>(b.get());
  }
};

template <class E>
struct FieldCodec<std::vector<E>> {
  static std::string typeNameStr() { return std::string("list of ") + FieldCodec<E>::typeName(); }
  static const char* typeName() { return "list"; }
  static void load(std::vector<E>& out, const JsonValue& j, LoadContext& ctx) {
    detail::expect(j, j.is_array(), "a list");
    out.clear();
    out.resize(j.size());
    for (size_t i = 0; i < j.size(); ++i) {
      try {
        FieldCodec<E>::load(out[i], j[i], ctx);
      } catch (const FieldError& e) {
        throw FieldError("[" + std::to_string(i) + "]: " + e.what());
      }
    }
  }
  static Value read(const std::vector<E>& v) { return static_cast<int>(v.size()); }
  static SceneObject* objectAt(const std::vector<E>& v, size_t i) {
    return i < v.size() ? FieldCodec<E>::objectAt(v[i], 0) : nullptr;
  }
  static void remap(std::vector<E>& v, const HandleMap& map) {
    for (E& e : v) FieldCodec<E>::remap(e, map);
  }
  static bool same(const std::vector<E>& a, const std::vector<E>& b, const HandleMap& map) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
      if (!FieldCodec<E>::same(a[i], b[i], map)) return false;
    return true;
  }
};

// A named list loads as its vector; the loader then names the entries after the list.
template <class T>
struct FieldCodec<RefList<T>> {
  static const char* typeName() { return "list"; }
  static void load(RefList<T>& out, const JsonValue& j, LoadContext& ctx) {
    FieldCodec<std::vector<Ref<T>>>::load(out, j, ctx);
  }
  static Value read(const RefList<T>& v) { return FieldCodec<std::vector<Ref<T>>>::read(v); }
  static SceneObject* objectAt(const RefList<T>& v, size_t i) {
    return FieldCodec<std::vector<Ref<T>>>::objectAt(v, i);
  }
  static void remap(RefList<T>& v, const HandleMap& map) {
    FieldCodec<std::vector<Ref<T>>>::remap(v, map);
  }
  static bool same(const RefList<T>& a, const RefList<T>& b, const HandleMap& map) {
    return FieldCodec<std::vector<Ref<T>>>::same(a, b, map);
  }
};

namespace detail {
// Field types that carry their own name: single handles and named lists.
template <class M>
struct SelfNaming : std::false_type {};
template <class T>
struct SelfNaming<Ref<T>> : std::true_type {};
template <class T>
struct SelfNaming<RefList<T>> : std::true_type {};
}  // namespace detail

}  // namespace gw
