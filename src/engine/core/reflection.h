#pragma once
// Reflection: each component class lists its fields and operations once, in a static
// describe(TypeBuilder&), and GW_COMPONENT(Class) puts it into the registry by its name.
// Scene files fill fields by name; bindings and scheduling call operations by name.
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/field_codec.h"
#include "engine/core/slot_pool.h"
#include "engine/core/value.h"

namespace gw {

enum class ArgKind { None, Int, Float, String, Object };
const char* argKindName(ArgKind k);

struct OpInfo {
  std::string name;
  ArgKind arg = ArgKind::None;
  std::function<void(Component&, const Value&)> invoke;
};

struct FieldInfo {
  std::string name;
  std::string typeName;
  // Fills the field from scene data; throws FieldError on a bad value.
  std::function<void(Component&, const JsonValue&, LoadContext&)> load;
  // Reads the field for scripts and tests.
  std::function<Value(const Component&)> read;
  // The object referred to by this field (index into a list, 0 for a single reference).
  std::function<SceneObject*(const Component&, size_t)> objectAt;
  // Copies the field from another component of the class, its handles taken through `map`.
  std::function<void(Component&, const Component&, const HandleMap&)> copy;
  // Whether the first component's value, its handles taken through `map`, is the second's.
  std::function<bool(const Component&, const Component&, const HandleMap&)> same;
};

struct TypeInfo {
  std::string name;
  std::type_index cppType = typeid(void);
  std::function<std::shared_ptr<Component>()> create;
  std::vector<FieldInfo> fields;
  std::vector<OpInfo> ops;
  // Give each handle field of a new component its "Class.field" name.
  std::vector<std::function<void(Component&)>> nameFields;
  bool hasFrameHook = false;
  // Calls the class's own onFrame without going through the component's vtable, so the frame
  // walk reads no more of a component than its hook does.
  void (*frameHook)(Component&) = nullptr;
  // Dense number in the registry (0, 1, 2, ...), for per-class tables.
  uint32_t index = 0;
  // Runs after every field of a component is loaded: range checks that need several fields.
  std::function<void(Component&)> validate;

  const FieldInfo* field(std::string_view n) const;
  const OpInfo* op(std::string_view n) const;
};

namespace detail {
// Keeps a field's name for the whole run; handles point at it.
const char* keepName(std::string name);
}  // namespace detail

class TypeBuilder {
 public:
  explicit TypeBuilder(TypeInfo& t) : t_(t) {}

  template <class C, class M>
  TypeBuilder& field(const char* name, M C::*member) {
    FieldInfo f;
    f.name = name;
    f.typeName = FieldCodec<M>::typeName();
    f.load = [member](Component& c, const JsonValue& j, LoadContext& ctx) {
      M& m = static_cast<C&>(c).*member;
      FieldCodec<M>::load(m, j, ctx);
      // A loaded list has new entries: they take the list's name.
      if constexpr (requires { m.nameEntries(); }) m.nameEntries();
    };
    f.read = [member](const Component& c) -> Value {
      return FieldCodec<M>::read(static_cast<const C&>(c).*member);
    };
    f.objectAt = [member](const Component& c, size_t i) -> SceneObject* {
      return FieldCodec<M>::objectAt(static_cast<const C&>(c).*member, i);
    };
    f.copy = [member](Component& to, const Component& from, const HandleMap& map) {
      M& m = static_cast<C&>(to).*member;
      m = static_cast<const C&>(from).*member;
      FieldCodec<M>::remap(m, map);
      if constexpr (requires { m.nameEntries(); }) m.nameEntries();
    };
    f.same = [member](const Component& a, const Component& b, const HandleMap& map) {
      return FieldCodec<M>::same(static_cast<const C&>(a).*member, static_cast<const C&>(b).*member,
                                 map);
    };
    if constexpr (detail::SelfNaming<M>::value) {
      const char* label = detail::keepName(t_.name + "." + name);
      t_.nameFields.push_back(
          [member, label](Component& c) { (static_cast<C&>(c).*member).setName(label); });
    }
    t_.fields.push_back(std::move(f));
    return *this;
  }

  template <class C>
  TypeBuilder& op(const char* name, void (C::*fn)()) {
    return addOp(name, ArgKind::None,
                 [fn](Component& c, const Value&) { (static_cast<C&>(c).*fn)(); });
  }
  template <class C>
  TypeBuilder& op(const char* name, void (C::*fn)(int)) {
    return addOp(name, ArgKind::Int, [fn](Component& c, const Value& v) {
      (static_cast<C&>(c).*fn)(std::holds_alternative<int>(v) ? std::get<int>(v) : 0);
    });
  }
  template <class C>
  TypeBuilder& op(const char* name, void (C::*fn)(float)) {
    return addOp(name, ArgKind::Float, [fn](Component& c, const Value& v) {
      float f = std::holds_alternative<float>(v) ? std::get<float>(v)
                : std::holds_alternative<int>(v) ? static_cast<float>(std::get<int>(v))
                                                 : 0.0f;
      (static_cast<C&>(c).*fn)(f);
    });
  }
  template <class C>
  TypeBuilder& op(const char* name, void (C::*fn)(std::string)) {
    return addOp(name, ArgKind::String, [fn](Component& c, const Value& v) {
      (static_cast<C&>(c).*fn)(std::holds_alternative<std::string>(v) ? std::get<std::string>(v)
                                                                      : std::string());
    });
  }
  template <class C>
  TypeBuilder& op(const char* name, void (C::*fn)(SceneObject*)) {
    return addOp(name, ArgKind::Object, [fn](Component& c, const Value& v) {
      (static_cast<C&>(c).*fn)(std::holds_alternative<ObjectRef>(v) ? std::get<ObjectRef>(v).get()
                                                                    : nullptr);
    });
  }
  // An operation without argument that calls a member with a fixed argument, so one step
  // serves a row of buttons: op("Mode2SelectVehicleFn", &MainMenu::selectVehicle, 1).
  template <class C, class A>
  TypeBuilder& op(const char* name, void (C::*fn)(A), std::type_identity_t<A> arg) {
    return addOp(name, ArgKind::None,
                 [fn, arg](Component& c, const Value&) { (static_cast<C&>(c).*fn)(arg); });
  }
  // An operation without argument whose step is a callable on the component (a table row's).
  template <class C, class F>
  TypeBuilder& step(const char* name, F f) {
    return addOp(name, ArgKind::None, [f](Component& c, const Value&) { f(static_cast<C&>(c)); });
  }
  template <class C>
  TypeBuilder& validate(void (*check)(const C&)) {
    t_.validate = [check](Component& c) { check(static_cast<const C&>(c)); };
    return *this;
  }

 private:
  TypeBuilder& addOp(const char* name, ArgKind k, std::function<void(Component&, const Value&)> f) {
    t_.ops.push_back(OpInfo{name, k, std::move(f)});
    return *this;
  }
  TypeInfo& t_;
};

namespace registry {
const TypeInfo* find(std::string_view name);
const TypeInfo* find(std::type_index t);
std::vector<const TypeInfo*> all();
TypeInfo& add(std::string name, std::type_index t);
}  // namespace registry

template <class T>
const TypeInfo& typeOf() {
  const TypeInfo* t = registry::find(std::type_index(typeid(T)));
  if (!t) throw std::logic_error(std::string("component type not registered: ") + typeid(T).name());
  return *t;
}

namespace detail {
template <class T>
struct Registrar {
  explicit Registrar(const char* name) {
    TypeInfo& t = registry::add(name, std::type_index(typeid(T)));
    t.create = [&t] {
      auto c = std::allocate_shared<T>(PooledAllocator<T, T>());
      c->poolPlace_ = slotPoolOf<T>().lastPlace();
      for (const auto& nameField : t.nameFields) nameField(*c);
      return std::static_pointer_cast<Component>(std::move(c));
    };
    // A class that declares its own onFrame has a frame hook; others cost nothing per frame.
    // The qualified call is exact: create() makes a T and nothing else.
    if constexpr (!std::is_same_v<decltype(&T::onFrame), void (Component::*)()>) {
      t.hasFrameHook = true;
      t.frameHook = [](Component& c) { static_cast<T&>(c).T::onFrame(); };
    }
    TypeBuilder b(t);
    T::describe(b);
  }
};
}  // namespace detail

template <class T>
T* SceneObject::addComponent() {
  return static_cast<T*>(addComponent(typeOf<T>()));
}

}  // namespace gw

#define GW_CONCAT_INNER(a, b) a##b
#define GW_CONCAT(a, b) GW_CONCAT_INNER(a, b)
// Registers a component class under its own name. Use once, in the class's .cpp file.
#define GW_COMPONENT(T) \
  static const ::gw::detail::Registrar<T> GW_CONCAT(gw_registrar_, __LINE__)(#T)
