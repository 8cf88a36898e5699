#pragma once
// Particles in sequence: `ParticleController` switches a list of particle objects off one by
// one once its own box collider has been switched off; `ColorChangingParticle` plays a burst in
// the next colour of a list shuffled once when it is created.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace gw {

class TypeBuilder;
class BoxCollider;
class ParticleSystem;

class ParticleController : public Component {
 public:
  static constexpr double kStep = 0.2;  // seconds between two switch-offs
  static void describe(TypeBuilder& t);
  ObjectRefs ali_particles;
  int i = 0;  // next to switch off; never reset

  void onStart() override;
  void onFrame() override;

 private:
  Routine switchOff();
  Ref<BoxCollider> collider_;
  bool lastEnabled_ = true;
};

class ColorChangingParticle : public Component {
 public:
  static void describe(TypeBuilder& t);
  std::vector<Color> colorSequence;
  int currentIndex = 0;

  void onCreate() override;
  void PlayParticleWithColorChange();

 private:
  Ref<ParticleSystem> particles_;
};

}  // namespace gw
