#pragma once
// Colliders: boxes and spheres, solid or trigger, placed by their object's world pose. The
// component's enabled flag switches the collider; a live, enabled collider is known to the
// physics world of its engine.
#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/reflection.h"  // addComponent<T>() for users of these classes
#include "engine/physics/shape_field.h"

namespace gw {

class PhysicsWorld;
class RigidBody;

// What a collision-enter event tells each side (delivered to both, each about the other).
struct Collision {
  Collider* other = nullptr;       // the other side's collider
  RigidBody* otherBody = nullptr;  // the body the other collider belongs to, if any
  Vec3 point;                      // a point of the contact, world space
  Vec3 normal;                     // pointing from the other collider towards this one
  Vec3 relativeVelocity;           // this side's velocity minus the other's, before the response
};

enum class ShapeKind { Box, Sphere };

class Collider : public Component {
 public:
  ShapeField<bool> isTrigger;
  ShapeField<Vec3> center;  // offset from the object's origin, local space

  static void describe(TypeBuilder& t);

  virtual ShapeKind shape() const = 0;
  // The body this collider moves with: on its own object or on the nearest parent (a compound).
  RigidBody* attachedBody() const;
  // The world this collider is registered with (null while not live or disabled).
  PhysicsWorld* world() const { return world_; }

  void onActivate() override;
  void onDeactivate() override;
  void onDestroy() override;

 private:
  friend class PhysicsWorld;
  PhysicsWorld* world_ = nullptr;
  int slot_ = -1;
};

class BoxCollider : public Collider {
 public:
  ShapeField<Vec3> size{Vec3{1, 1, 1}};  // full extents, local space (scaled by the object's scale)
  static void describe(TypeBuilder& t);
  ShapeKind shape() const override { return ShapeKind::Box; }

 private:
  static void check(const BoxCollider& c);
};

// A mesh is approximated by its box.
class MeshCollider : public BoxCollider {
 public:
  static void describe(TypeBuilder& t);
};

class SphereCollider : public Collider {
 public:
  ShapeField<float> radius{0.5f};  // scaled by the largest axis of the object's scale
  static void describe(TypeBuilder& t);
  ShapeKind shape() const override { return ShapeKind::Sphere; }

 private:
  static void check(const SphereCollider& c);
};

}  // namespace gw
