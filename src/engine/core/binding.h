#pragma once
// A call bound in scene data: a target component and one of its operations by name, with an
// optional argument. Resolved once at load; invoking an emptied target is a logged no-op.
//
//   {"target": {"ref": "gm"}, "component": "GameManager", "op": "PauseFn"}
//   {"target": {"ref": "gm"}, "op": "SetControl", "arg": 2}      (first component with that op)
#include <string>

#include "engine/core/field_codec.h"
#include "engine/core/ref.h"
#include "engine/core/value.h"

namespace gw {

struct OpInfo;

class Binding {
 public:
  Binding() = default;
  Binding(Ref<Component> target, const OpInfo* op, Value arg = {});
  // Runs the operation; with a value argument kind the bound argument, else `dynamicArg`.
  void invoke(const Value& dynamicArg = {}) const;
  bool valid() const { return op_ != nullptr; }
  Component* target() const { return target_.get(); }
  const OpInfo* op() const { return op_; }
  std::string describe() const;

 private:
  friend struct FieldCodec<Binding>;
  Ref<Component> target_;
  const OpInfo* op_ = nullptr;
  Value arg_;
  bool hasArg_ = false;
};

template <>
struct FieldCodec<Binding> {
  static const char* typeName() { return "binding"; }
  static void load(Binding& out, const JsonValue& j, LoadContext& ctx);
  static Value read(const Binding& b) { return b.describe(); }
  static SceneObject* objectAt(const Binding& b, size_t i);
  static void remap(Binding& b, const HandleMap& map);
  static bool same(const Binding& a, const Binding& b, const HandleMap& map);
};

}  // namespace gw
