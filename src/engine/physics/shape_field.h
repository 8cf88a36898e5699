#pragma once
// A collider's shape setting (trigger, centre, size, radius) that game code writes like a plain
// field, but whose every write is counted, so the physics world sees a change without looking
// at every collider every step.
//
//   box->size = {2, 1, 4};          // counted
//   Vec3 s = box->size;             // reads as the value
#include <cstdint>

#include "engine/core/field_codec.h"

namespace gw {

namespace shape_fields {
// Writes to any collider's shape settings so far (main thread only, like the world).
std::uint64_t writes();
void countWrite();
}  // namespace shape_fields

template <class T>
class ShapeField {
 public:
  ShapeField() = default;
  explicit ShapeField(const T& v) : value_(v) {}
  ShapeField& operator=(const T& v) {
    value_ = v;
    shape_fields::countWrite();
    return *this;
  }
  ShapeField(const ShapeField&) = default;
  ShapeField& operator=(const ShapeField& o) { return *this = o.value_; }
  operator const T&() const { return value_; }
  const T& get() const { return value_; }

 private:
  T value_{};
};

template <class T>
struct FieldCodec<ShapeField<T>> {
  static const char* typeName() { return FieldCodec<T>::typeName(); }
  static void load(ShapeField<T>& out, const JsonValue& j, LoadContext& ctx) {
    T v = out.get();
    FieldCodec<T>::load(v, j, ctx);
    out = v;
  }
  static Value read(const ShapeField<T>& v) { return FieldCodec<T>::read(v.get()); }
  static SceneObject* objectAt(const ShapeField<T>&, size_t) { return nullptr; }
  static void remap(ShapeField<T>&, const HandleMap&) {}
  static bool same(const ShapeField<T>& a, const ShapeField<T>& b, const HandleMap& map) {
    return FieldCodec<T>::same(a.get(), b.get(), map);
  }
};

}  // namespace gw
