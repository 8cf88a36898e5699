#pragma once
// Crawler tracks and the roller's drum: `Offset` scrolls its renderer's main texture while the
// stored track flag ("Check_Race") says the machine moves; `Excavator` and `Buildozer` switch
// their machine's scrollers on and off a moment after the drive button is pressed or released,
// and change the machine's rolling resistance at once.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace gw {

class TypeBuilder;
class MeshRenderer;

class Offset : public Component {
 public:
  static void describe(TypeBuilder& t);

  float maxSpeed = 2;         // wrap value of the scroll offset
  float increaseRate = 0.1f;  // offset change per second, flag 1
  float decreaseRate = 0.1f;  // offset change per second, flag 2

  void onStart() override;
  void onFrame() override;
  // The stored scroll value (the applied offset is its negation in the decrease step).
  Vec2 scroll() const { return {x_, y_}; }

 private:
  void apply(Vec2 offset);
  Ref<MeshRenderer> renderer_;
  float x_ = 0;
  float y_ = 0;
};

// The shared drive switch of the tracked and drum machines.
class TrackDrive : public Component {
 public:
  static constexpr float kDriveDrag = 0.05f;  // rolling freely while the drive is held
  static constexpr float kRestDrag = 2.3f;    // braking once it is let go

  void onStart() override;
  void WheelsRotationOnFn();
  void WheelsRotationOffFn();

 protected:
  static void describeOps(TypeBuilder& t);
  virtual std::vector<ObjectRef> scrollers() const = 0;
  virtual double switchDelay() const = 0;

 private:
  void setDrag(float drag);
  void setScrolling(bool on);
};

class Excavator : public TrackDrive {
 public:
  static void describe(TypeBuilder& t);
  ObjectRef ExcavatorTrack1;
  ObjectRef ExcavatorTrack2;

 protected:
  std::vector<ObjectRef> scrollers() const override { return {ExcavatorTrack1, ExcavatorTrack2}; }
  double switchDelay() const override { return 0.5; }
};

class Buildozer : public TrackDrive {
 public:
  static void describe(TypeBuilder& t);
  ObjectRef BuildozerWheel;

 protected:
  std::vector<ObjectRef> scrollers() const override { return {BuildozerWheel}; }
  double switchDelay() const override { return 0.4; }
};

}  // namespace gw
