#pragma once
// One-line placement and motion components: a spinning wheel, two start-up placements, an
// object that keeps facing a target and one that keeps moving forward.
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace gw {

class TypeBuilder;

// Turns its object about the local X axis.
class WheelRotation : public Component {
 public:
  static void describe(TypeBuilder& t);
  float turnSpeed = 150;  // degrees per second
  void onFrame() override;
};

// At scene start, puts its object at the world position (1.138, 0, 0).
class WheelPosition_Reset : public Component {
 public:
  static void describe(TypeBuilder&) {}
  void onStart() override;
};

// At scene start, sets its object's world x to -0.85.
class changeposition : public Component {
 public:
  static void describe(TypeBuilder&) {}
  void onStart() override;
};

// Every frame, turns its object to face `Player` (world up).
class LookAt : public Component {
 public:
  static void describe(TypeBuilder& t);
  ObjectRef Player;
  void onFrame() override;
};

// Moves its object along its own forward axis.
class Playermove : public Component {
 public:
  static constexpr float kSpeed = 20;  // units per second
  static void describe(TypeBuilder&) {}
  void onFrame() override;
};

}  // namespace gw
