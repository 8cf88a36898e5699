/*
 * Converts component field values between scene JSON, typed values and display text. The read
 * functions and valueToText turn a value into short text, while the FromJson functions and the
 * load functions parse JSON and throw FieldError with an excerpt of the offending value when its
 * shape or range is wrong. Vector, rotation and colour parsing all go through num, so each number
 * gets the same range check and its index in the message. References are resolved in two stages:
 * load hands the id to the LoadContext with a callback, which fills the field once the object is
 * known.
 */
#include "engine/core/field_codec.h"

#include <cfloat>
#include <cmath>
#include <cstdio>

#include "engine/core/component.h"
#include "engine/core/excerpt.h"
#include "engine/core/scene_object.h"

namespace gw {

std::string valueToText(const Value& v) {
  struct V {
    std::string operator()(std::monostate) const { return ""; }
    std::string operator()(bool b) const { return b ? "true" : "false"; }
    std::string operator()(int i) const { return std::to_string(i); }
    // %g keeps six significant digits, so the text is for reading: 0.1f gives "0.1", but 1234567
    // gives "1.23457e+06" and does not convert back exactly.
    std::string operator()(float f) const {
      char buf[32];
      std::snprintf(buf, sizeof buf, "%g", static_cast<double>(f));
      return buf;
    }
    std::string operator()(const std::string& s) const { return s; }
    std::string operator()(const ObjectRef& r) const { return r ? r->name() : "null"; }
  };
  return std::visit(V{}, v);
}

namespace {
std::string vecText(float a, float b, float c) {
  char buf[96];
  std::snprintf(buf, sizeof buf, "%g %g %g", static_cast<double>(a), static_cast<double>(b),
                static_cast<double>(c));
  return buf;
}
// Callers check that j is an array longer than i first. The error from floatFrom is rethrown with
// the index in front, so a bad y in a vector is reported under [1].
float num(const JsonValue& j, size_t i) {
  if (!j[i].is_number()) throw FieldError("expected a number at [" + std::to_string(i) + "]");
  try {
    return detail::floatFrom(j[i]);
  } catch (const FieldError& e) {
    throw FieldError("[" + std::to_string(i) + "]: " + e.what());
  }
}
}  // namespace

Value FieldCodec<Vec2>::read(Vec2 v) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%g %g", static_cast<double>(v.x), static_cast<double>(v.y));
  return std::string(buf);
}
Value FieldCodec<Vec3>::read(Vec3 v) { return vecText(v.x, v.y, v.z); }
Value FieldCodec<Quat>::read(Quat q) {
  Vec3 e = q.eulerAngles();
  return vecText(e.x, e.y, e.z);
}
Value FieldCodec<Color>::read(Color c) {
  char buf[96];
  std::snprintf(buf, sizeof buf, "%g %g %g %g", static_cast<double>(c.r), static_cast<double>(c.g),
                static_cast<double>(c.b), static_cast<double>(c.a));
  return std::string(buf);
}
Value FieldCodec<Pose>::read(const Pose& p) {
  Vec3 e = p.rotation.eulerAngles();
  return vecText(p.position.x, p.position.y, p.position.z) + " / " + vecText(e.x, e.y, e.z);
}

Vec2 vec2FromJson(const JsonValue& j) {
  if (!j.is_array() || j.size() != 2) throw FieldError("expected [x, y], got " + detail::excerptOf(j));
  return {num(j, 0), num(j, 1)};
}

Vec3 vec3FromJson(const JsonValue& j) {
  if (!j.is_array() || j.size() != 3) throw FieldError("expected [x, y, z], got " + detail::excerptOf(j));
  return {num(j, 0), num(j, 1), num(j, 2)};
}

Quat rotationFromJson(const JsonValue& j) {
  if (!j.is_array() || j.size() != 3)
    throw FieldError("expected [pitch, yaw, roll] in degrees, got " + detail::excerptOf(j));
  return Quat::euler(num(j, 0), num(j, 1), num(j, 2));
}

namespace {
// "#rrggbb" or "#rrggbbaa", two hex digits a channel.
bool hexColor(std::string_view s, Color& out) {
  // With a length of 7 or 9 the loop below takes three or four pairs. "#ff8000" gives 255, 128 and
  // 0, so 1, about 0.502 and 0, and alpha keeps its preset 1. On failure out is left untouched.
  if ((s.size() != 7 && s.size() != 9) || s[0] != '#') return false;
  float channel[4] = {0, 0, 0, 1};
  for (std::size_t i = 0; 1 + 2 * i < s.size(); ++i) {
    int v = 0;
    for (char c : s.substr(1 + 2 * i, 2)) {
      int d = c >= '0' && c <= '9'   ? c - '0'
              : c >= 'a' && c <= 'f' ? c - 'a' + 10
              : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                     : -1;
      if (d < 0) return false;
      v = v * 16 + d;
    }
    channel[i] = static_cast<float>(v) / 255.0f;
  }
  out = {channel[0], channel[1], channel[2], channel[3]};
  return true;
}
}  // namespace

Color colorFromJson(const JsonValue& j) {
  if (j.is_string()) {
    Color c;
    if (!hexColor(j.text(), c))
      throw FieldError("expected a colour \"#rrggbb\" or [r, g, b, a], got " + detail::excerptOf(j));
    return c;
  }
  if (!j.is_array() || (j.size() != 3 && j.size() != 4))
    throw FieldError("expected a colour \"#rrggbb\" or [r, g, b, a], got " + detail::excerptOf(j));
  return {num(j, 0), num(j, 1), num(j, 2), j.size() == 4 ? num(j, 3) : 1.0f};
}

namespace detail {
std::string excerptOf(const JsonValue& j) {
  return excerpt(j.dump());
}

float floatFrom(const JsonValue& j) {
  expect(j, j.is_number(), "a number");
  double v = j.get<double>();
  // Checked while still a double, because converting a value beyond float's range is undefined:
  // 1e39 is refused here. Tiny values pass and may round to zero.
  if (!std::isfinite(v) || std::fabs(v) > FLT_MAX)
    throw FieldError("number out of range for a float: " + excerptOf(j));
  return static_cast<float>(v);
}

int intFrom(const JsonValue& j) {
  expect(j, j.is_number_integer(), "an integer");
  // An unsigned value may exceed int64_t, so it is compared as uint64_t. 2147483647 fits and
  // 2147483648 throws.
  bool fits = j.is_number_unsigned() ? j.get<uint64_t>() <= INT32_MAX
                                     : j.get<int64_t>() >= INT32_MIN && j.get<int64_t>() <= INT32_MAX;
  if (!fits) throw FieldError("integer out of range: " + excerptOf(j));
  return static_cast<int>(j.get<int64_t>());
}

// Null yields an empty id, meaning no reference. An object with any key besides "ref" is refused.
std::string refId(const JsonValue& j) {
  if (j.is_null()) return "";
  if (j.is_object() && j.size() == 1 && j.contains("ref") && j["ref"].is_string())
    return j["ref"].get<std::string>();
  throw FieldError("expected a reference {\"ref\": \"id\"} or null, got " + detail::excerptOf(j));
}
SceneObject* objectOf(Component* c) { return c ? &c->object() : nullptr; }
ObjectRef objectRefOf(Component* c) { return c ? c->object().ref() : ObjectRef(); }
[[noreturn]] void throwNoComponent(const std::string& id, const char* type) {
  throw FieldError("object '" + id + "' has no component of the field's type (" + type + ")");
}
}  // namespace detail

void FieldCodec<ObjectRef>::load(ObjectRef& out, const JsonValue& j, LoadContext& ctx) {
  std::string id = detail::refId(j);
  out.reset();
  if (id.empty()) return;
  // The callback holds out by reference, so the field must stay at the same address until the
  // context has resolved its ids. Until then it is empty.
  ctx.resolveLater(id, [&out](SceneObject* o) { out = o->ref(); });
}

// Redirects a reference to the object the map pairs with its current target; a target without a
// counterpart leaves the reference empty.
void FieldCodec<ObjectRef>::remap(ObjectRef& v, const HandleMap& map) {
  if (SceneObject* to = v ? map.object(v.get()) : nullptr)
    v = to->ref();
  else
    v.reset();
}

void FieldCodec<Pose>::load(Pose& out, const JsonValue& j, LoadContext& ctx) {
  if (j.is_object() && j.contains("ref")) {
    std::string id = detail::refId(j);
    // Copies the object's position and rotation once, at resolution; later movement of that object
    // does not change the field.
    ctx.resolveLater(id, [&out](SceneObject* o) { out = Pose{o->position(), o->rotation()}; });
    return;
  }
  if (!j.is_object())
    throw FieldError("expected a pose {\"position\", \"rotation\"}, got " + detail::excerptOf(j));
  // Keys are checked before out is written, so a misspelt key fails loudly and leaves the old pose
  // intact.
  for (auto& [k, v] : j.items())
    if (k != "position" && k != "rotation") throw FieldError("unknown pose key '" + std::string(k) + "'");
  // Starting from a default pose means an omitted key gets its default, not whatever the field
  // held before.
  out = Pose{};
  if (j.contains("position")) out.position = vec3FromJson(j["position"]);
  if (j.contains("rotation")) out.rotation = rotationFromJson(j["rotation"]);
}

}  // namespace gw
