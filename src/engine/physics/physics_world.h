#pragma once
// The physics world: moves bodies, keeps them out of solids and the ground, and delivers
// trigger-enter and collision-enter events at step 2 of the frame.
//
//   PhysicsWorld world(engine);   // installs itself as the engine's physics system
//
// A world handed to engine.setPhysicsSystem() directly installs itself at its first step.
//
// Colliders and bodies register when they become live and enabled and leave when deactivated,
// disabled or destroyed. Everything runs in registration order, so a run is reproducible.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/function_ref.h"
#include "engine/core/math.h"

namespace gw {

class Collider;
class RigidBody;
struct WorldShape;

struct PhysicsSettings {
  Vec3 gravity{0, -9.81f, 0};
  bool ground = true;  // an endless plane
  float groundHeight = 0;
  float sleepSpeed = 0.05f;     // linear and angular speed under which a body starts to settle
  float sleepDelay = 0.5f;      // seconds below it before the body sleeps
  float maxStep = 1.0f / 30;    // longer frames are split into equal sub-steps
  float cellSize = 8;           // broadphase grid cell, metres
  float groundFriction = 0.5f;  // slows bodies sliding on the ground
};

class PhysicsWorld : public FrameSystem {
 public:
  PhysicsWorld();
  // Installs itself into the engine (see install).
  explicit PhysicsWorld(Engine& engine, PhysicsSettings settings = {});
  ~PhysicsWorld() override;
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  // Becomes the engine's physics system and registers the colliders and bodies already live.
  void install(Engine& engine);
  // The engine's physics world, if its physics system is one.
  static PhysicsWorld* of(Engine& engine);

  PhysicsSettings& settings() { return settings_; }
  const PhysicsSettings& settings() const { return settings_; }

  void step(Engine& engine, double dt) override;
  void sceneUnloading(Engine& engine) override;

  // Registration (the components call these from their hooks).
  void add(Collider& c);
  void remove(Collider& c);
  void add(RigidBody& b);
  void remove(RigidBody& b);

  size_t colliderCount() const;
  size_t bodyCount() const;
  // Whether the two colliders are in contact now (as of the last step).
  bool inContact(const Collider& a, const Collider& b) const;
  // Whether the two colliders' shapes overlap at their current poses.
  static bool overlaps(const Collider& a, const Collider& b);
  // The solid colliders that move with no body (walls, buildings) whose bounds meet lo..hi,
  // each once, in registration order, with their world shapes as of the last step: what a
  // cast between steps needs without looking at every object. A collider added or moved since
  // the last step is seen as it was then.
  void forEachStillSolid(Vec3 lo, Vec3 hi,
                         FunctionRef<void(const Collider&, const WorldShape&)> visit) const;
  // Changes whenever forEachStillSolid's answers may change (a still solid added, removed,
  // switched off, moved or reshaped), and never comes back to an old value, so an answer kept
  // with it holds while it stands. The ground settings are not covered: they are read as is.
  uint64_t stillSolidsVersion() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
  PhysicsSettings settings_;
  Engine* engine_ = nullptr;
};

}  // namespace gw
