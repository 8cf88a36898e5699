/*
 * Runs timed sequences over lists of scene objects, and cycles through animation clips. The three
 * list components start a coroutine from onStart that waits between entries; where objects move,
 * an anchor list is walked with the same index. Object references are checked again after waits,
 * as an object may go away meanwhile. The clip cycler has no coroutine: it checks each frame
 * whether the current clip has ended.
 */
#include "vehicles/sequences.h"

#include <algorithm>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/reflection.h"
#include "engine/media/animation.h"

namespace gw {
namespace {

// The routines index both lists with one counter, so a shorter anchor list would be read past its
// end.
void checkParallel(size_t objects, size_t anchors, const char* field) {
  if (objects != anchors)
    throw FieldError(std::string("anchorPositions: one per ") + field + " (" +
                     std::to_string(objects) + "), has " + std::to_string(anchors));
}

Vec3 lerp(Vec3 a, Vec3 b, float t) { return a + (b - a) * std::clamp(t, 0.0f, 1.0f); }

}  // namespace

void MoveObjectsSequentially::describe(TypeBuilder& t) {
  t.field("objectsToMove", &MoveObjectsSequentially::objectsToMove)
      .field("anchorPositions", &MoveObjectsSequentially::anchorPositions)
      .field("moveSpeed", &MoveObjectsSequentially::moveSpeed)
      .field("delayBetweenMoves", &MoveObjectsSequentially::delayBetweenMoves)
      .validate(+[](const MoveObjectsSequentially& c) {
        checkParallel(c.objectsToMove.size(), c.anchorPositions.size(), "object to move");
      });
}

void MoveObjectsSequentially::onStart() { startRoutine(run()); }

Routine MoveObjectsSequentially::run() {
  for (size_t k = 0; k < objectsToMove.size(); ++k) {
    SceneObject* o = objectsToMove[k].get();
    SceneObject* anchor = anchorPositions[k].get();
    if (!o || !anchor) continue;
    // Both ends are read once, so an anchor that moves meanwhile is not followed.
    const Vec3 start = o->position(), end = anchor->position();
    const double t0 = engine().gameTime();
    // moveSpeed is the duration: with 2, half a second in gives t = 0.25. With 0 the loop is never
    // entered, so nothing is divided by zero and the object goes straight to its anchor.
    while (engine().gameTime() < t0 + moveSpeed) {
      o->setPosition(lerp(start, end, static_cast<float>((engine().gameTime() - t0) / moveSpeed)));
      co_await nextFrame();
      // o must not be used once its reference has become empty during the wait; this ends the
      // whole sequence, not just this move.
      if (!objectsToMove[k]) co_return;
    }
    // The last step in the loop falls short of the end, so the exact position is set here.
    o->setPosition(end);
    co_await waitSeconds(delayBetweenMoves);
  }
}

void ObjectActivationWithDelay::describe(TypeBuilder& t) {
  t.field("objectsToActivate", &ObjectActivationWithDelay::objectsToActivate)
      .field("currentIndex", &ObjectActivationWithDelay::currentIndex)
      .field("activating", &ObjectActivationWithDelay::activating);
}

void ObjectActivationWithDelay::onStart() {
  if (objectsToActivate.empty()) {
    logLine("warning: ObjectActivationWithDelay on '" + object().path() +
            "': no objects assigned to activate");
    return;
  }
  startRoutine(run());
}

Routine ObjectActivationWithDelay::run() {
  activating = true;
  while (currentIndex < static_cast<int>(objectsToActivate.size())) {
    co_await waitSeconds(kStep);
    // A missing object still uses up its half second; the index moves on either way.
    if (SceneObject* o = objectsToActivate[static_cast<size_t>(currentIndex)].get())
      o->setActive(true);
    ++currentIndex;
    co_await nextFrame();
  }
  activating = false;
}

void AnimationController::describe(TypeBuilder& t) {
  t.field("objectsToEnable", &AnimationController::objectsToEnable)
      .field("anchorPositions", &AnimationController::anchorPositions)
      .field("delayBetweenObjects", &AnimationController::delayBetweenObjects)
      .field("moveSpeed", &AnimationController::moveSpeed)
      .field("isAnimating", &AnimationController::isAnimating)
      .op("TogglePanel", &AnimationController::TogglePanel)
      .validate(+[](const AnimationController& c) {
        checkParallel(c.objectsToEnable.size(), c.anchorPositions.size(), "object to enable");
        // The speed divides the distance in sequence(); written as a negation, the test turns away
        // NaN as well.
        if (!(c.moveSpeed > 0)) throw FieldError("moveSpeed: must be above 0");
      });
}

void AnimationController::onStart() { startRoutine(sequence()); }

Routine AnimationController::sequence() {
  for (size_t k = 0; k < objectsToEnable.size(); ++k) {
    co_await waitSeconds(delayBetweenObjects);
    SceneObject* o = objectsToEnable[k].get();
    SceneObject* anchor = anchorPositions[k].get();
    if (!o || !anchor) continue;
    o->setActive(true);
    const Vec3 initial = o->position(), target = anchor->position();
    // 10 units at a speed of 2 take 5 seconds; an object already at its anchor gives 0 and skips
    // the loop.
    const float duration = (target - initial).length() / moveSpeed;
    float elapsed = 0;
    while (elapsed < duration) {
      o->setPosition(lerp(initial, target, elapsed / duration));
      elapsed += static_cast<float>(engine().deltaTime());
      co_await nextFrame();
      if (!objectsToEnable[k]) co_return;
    }
    o->setPosition(target);
  }
  isAnimating = false;
}

void AnimationController::TogglePanel() {
  if (!isAnimating) {
    startRoutine(sequence());
    isAnimating = true;
    return;
  }
  // Stopping the routine first keeps it from moving objects on after they are sent back. A stopped
  // routine does not reach its own clearing of isAnimating, so that is done here.
  stopRoutines();
  isAnimating = false;
  // All objects gather at the first anchor, not each at its own; without one they are only
  // switched off.
  SceneObject* home = anchorPositions.empty() ? nullptr : anchorPositions[0].get();
  for (const ObjectRef& r : objectsToEnable) {
    if (SceneObject* o = r.get()) {
      o->setActive(false);
      if (home) o->setPosition(home->position());
    }
  }
}

void AnimationChanger::describe(TypeBuilder& t) {
  t.field("animationInterval", &AnimationChanger::animationInterval)
      .field("currentAnimationIndex", &AnimationChanger::currentAnimationIndex);
}

void AnimationChanger::onStart() {
  Animation* a = getComponent<Animation>();
  if (!a) {
    logError("Animation component not found on the player!");
    return;
  }
  animation_ = a->refAs<Animation>();
  if (a->clips.empty())
    logLine("warning: No animations assigned to the Animation Controller!");
  else
    playNext();
}

void AnimationChanger::playNext() {
  Animation* a = animation_.get();
  if (!a) return;
  a->stop();
  if (a->clips.empty()) {
    logLine("warning: No animations assigned to the Animation Controller!");
    return;
  }
  const int n = static_cast<int>(a->clips.size());
  if (currentAnimationIndex < 0 || currentAnimationIndex >= n) currentAnimationIndex = 0;
  a->play(a->clips[static_cast<size_t>(currentAnimationIndex)].name);
  currentAnimationIndex = (currentAnimationIndex + 1) % n;
}

void AnimationChanger::onFrame() {
  Animation* a = animation_.get();
  if (!a || a->isPlaying() || a->clips.empty()) return;
  // With a 3 second default clip and an interval of 15, nothing follows before 18 seconds of game
  // time; after that, a clip that ends is followed at once. A default clip not found counts as
  // length 0.
  const AnimationClip* def = a->clip(a->defaultClip);
  // Absolute game time, as the cycler always measured it: the first wait is longer.
  if (engine().gameTime() - (def ? def->length : 0.0f) >= animationInterval) playNext();
}

GW_COMPONENT(MoveObjectsSequentially);
GW_COMPONENT(ObjectActivationWithDelay);
GW_COMPONENT(AnimationController);
GW_COMPONENT(AnimationChanger);

}  // namespace gw
