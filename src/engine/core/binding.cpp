/*
 * Ties a component, one of its operations and an optional fixed argument into a call that can be
 * made later. Loading has two stages: load checks the JSON's shape at once, then leaves a callback
 * with the context that finds the component and operation when the target's id can be resolved.
 * Copying a scene build goes through remap, which points the target at its counterpart.
 */
#include "engine/core/binding.h"

#include "engine/core/component.h"
#include "engine/core/log.h"
#include "engine/core/reflection.h"

namespace gw {

Binding::Binding(Ref<Component> target, const OpInfo* op, Value arg)
    : target_(std::move(target)), op_(op), arg_(std::move(arg)) {
  // Only monostate counts as no argument, so a bound 0 or empty string still overrides the dynamic
  // argument in invoke.
  hasArg_ = !std::holds_alternative<std::monostate>(arg_);
}

void Binding::invoke(const Value& dynamicArg) const {
  if (!op_) return;
  Component* c = target_.get();
  // The target can go away after loading, while op_ still supplies the name for the log.
  if (!c) {
    logLine("binding: target of '" + op_->name + "' is gone; call ignored");
    return;
  }
  op_->invoke(*c, hasArg_ ? arg_ : dynamicArg);
}

std::string Binding::describe() const {
  if (!op_) return "";
  Component* c = target_.get();
  return (c ? c->object().name() + "." + c->type().name : std::string("<gone>")) + "." + op_->name;
}

SceneObject* FieldCodec<Binding>::objectAt(const Binding& b, size_t i) {
  return i == 0 && b.target() ? &b.target()->object() : nullptr;
}

void FieldCodec<Binding>::remap(Binding& b, const HandleMap& map) {
  FieldCodec<Ref<Component>>::remap(b.target_, map);
}

// The operation and argument must be equal, while targets are compared through the map, since a
// copy's target is a different object.
bool FieldCodec<Binding>::same(const Binding& a, const Binding& b, const HandleMap& map) {
  return a.op_ == b.op_ && a.hasArg_ == b.hasArg_ && a.arg_ == b.arg_ &&
         FieldCodec<Ref<Component>>::same(a.target_, b.target_, map);
}

void FieldCodec<Binding>::load(Binding& out, const JsonValue& j, LoadContext& ctx) {
  if (!j.is_object() || !j.contains("target") || !j.contains("op") || !j["op"].is_string())
    throw FieldError("a binding is {\"target\": {\"ref\": id}, \"op\": name}, got " + detail::excerptOf(j));
  // Unknown keys are refused, so a misspelt optional key such as "arg" fails the load instead of
  // being ignored.
  for (auto& [k, v] : j.items())
    if (k != "target" && k != "op" && k != "component" && k != "arg")
      throw FieldError("unknown binding key '" + std::string(k) + "'");
  std::string id = detail::refId(j["target"]);
  if (id.empty()) throw FieldError("a binding needs a target");
  std::string opName = j["op"].get<std::string>();
  if (j.contains("component") && !j["component"].is_string())
    throw FieldError("a binding's \"component\" is a type name");
  std::string typeName = j.value("component", std::string());
  // The tree outlives the load's resolve step, where this runs.
  const JsonValue* arg = &j["arg"];
  out = Binding();
  // The callback holds out by reference and arg by pointer, so the binding must stay at its
  // address until the resolve step has run.
  ctx.resolveLater(id, [&out, id, opName, typeName, arg](SceneObject* o) {
    Component* target = nullptr;
    const OpInfo* op = nullptr;
    for (auto& c : o->components()) {
      if (!typeName.empty() && c->type().name != typeName) continue;
      if (const OpInfo* found = c->type().op(opName)) {
        target = c.get();
        op = found;
        break;
      }
      // With a type named, only the first component of that type is tried; without one, the search
      // goes on to the next component.
      if (!typeName.empty()) break;
    }
    if (!op) {
      std::string what = typeName.empty() ? "no component" : "component '" + typeName + "'";
      throw FieldError("binding: " + what + " on '" + id + "' with operation '" + opName + "'");
    }
    Value v;
    // For "op": "SetControl" with "arg": 2, an Int operation gets v = 2, and invoke then passes 2
    // whatever the caller supplies. Without an argument, the caller's value goes through.
    if (!arg->is_null()) {
      switch (op->arg) {
        case ArgKind::Int:
          if (!arg->is_number_integer()) throw FieldError("binding '" + opName + "' takes an int");
          v = detail::intFrom(*arg);
          break;
        case ArgKind::Float:
          if (!arg->is_number()) throw FieldError("binding '" + opName + "' takes a number");
          v = detail::floatFrom(*arg);
          break;
        case ArgKind::String:
          if (!arg->is_string()) throw FieldError("binding '" + opName + "' takes a string");
          v = arg->get<std::string>();
          break;
        case ArgKind::None:
          throw FieldError("operation '" + opName + "' takes no argument");
        case ArgKind::Object:
          throw FieldError("object arguments are bound by code, not scene data");
      }
    }
    out = Binding(target->ref(), op, v);
  });
}

}  // namespace gw
