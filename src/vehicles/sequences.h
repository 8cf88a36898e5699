#pragma once
// Objects brought in one after another: moved to their anchors in turn
// (`MoveObjectsSequentially`), switched on in turn (`ObjectActivationWithDelay`), or switched on
// and moved at a speed with a toggle that sends them all back (`AnimationController`); and an
// animation cycler (`AnimationChanger`).
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace gw {

class TypeBuilder;
class Animation;

class MoveObjectsSequentially : public Component {
 public:
  static void describe(TypeBuilder& t);
  ObjectRefs objectsToMove;
  ObjectRefs anchorPositions;   // one per object
  float moveSpeed = 2;          // seconds per move, despite the name
  float delayBetweenMoves = 1;  // seconds
  void onStart() override;

 private:
  Routine run();
};

class ObjectActivationWithDelay : public Component {
 public:
  static constexpr double kStep = 0.5;  // seconds before each activation
  static void describe(TypeBuilder& t);
  ObjectRefs objectsToActivate;
  int currentIndex = 0;
  bool activating = false;
  void onStart() override;

 private:
  Routine run();
};

class AnimationController : public Component {
 public:
  static void describe(TypeBuilder& t);
  ObjectRefs objectsToEnable;
  ObjectRefs anchorPositions;        // one per object
  float delayBetweenObjects = 2.5f;  // seconds
  float moveSpeed = 2;               // units per second
  bool isAnimating = false;
  void onStart() override;
  void TogglePanel();

 private:
  Routine sequence();
};

class AnimationChanger : public Component {
 public:
  static void describe(TypeBuilder& t);
  float animationInterval = 15;  // seconds
  int currentAnimationIndex = 0;
  void onStart() override;
  void onFrame() override;

 private:
  void playNext();
  Ref<Animation> animation_;
};

}  // namespace gw
