#pragma once
// Load counters: each counts a load towards the level's goal on its manager's fill bar and
// number, and shows the level's finish point once the goal is reached. RocksHitTrigger and
// RocksHitTrigger1 count rocks that hit their object (a rock counts once: it is re-tagged);
// SandDown counts the sand piles the vehicle drives into.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace gw {

class TypeBuilder;

// The goal of the rock counters, in points.
constexpr int kRocksGoal = 100;

// Rock picking: 5 points a rock.
class RocksHitTrigger : public Component {
 public:
  int RockAmount = 0;
  ObjectRef Lev2Finish;

  static void describe(TypeBuilder& t);
  void onCollision(Collision& c) override;
};

// Loader levels: 30 points a rock at level index 1, 15 at level index 4, none elsewhere.
class RocksHitTrigger1 : public Component {
 public:
  int RockAmount = 0;
  ObjectRefs vehicles;
  ObjectRef FinishPoint;

  static void describe(TypeBuilder& t);
  void onStart() override;
  void onCollision(Collision& c) override;

  void WinPanelShow();
};

// Road-roller levels: a pile the vehicle drives into flattens and counts 20 points on the
// level manager (level indices 1 and 3); the goal is 80.
class SandDown : public Component {
 public:
  ObjectRef Sand;  // the pile, with its flattening animator
  ObjectRef OBJ;   // hidden a second after the hit

  static void describe(TypeBuilder& t);
  void onTriggerEnter(Collider& other) override;

  void SandObjDestroy();
};

}  // namespace gw
