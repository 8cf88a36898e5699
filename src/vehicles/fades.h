#pragma once
// Fading effects: `TintColorFade` fades its material's tint to clear over `fadeDuration` from
// the scene start (and keeps its particles off); `ParticleAlphaControl` fades a checkpoint's
// particles once the checkpoint has been passed, then hides the checkpoint.
#include "engine/core/component.h"
#include "engine/core/kept_lookup.h"
#include "engine/core/ref.h"

namespace gw {

class BoxCollider;
class TypeBuilder;
class MeshRenderer;
class ParticleSystem;

class TintColorFade : public Component {
 public:
  static constexpr const char* kTint = "_TintColor";
  static void describe(TypeBuilder& t);
  float fadeDuration = 30;  // seconds

  void onStart() override;
  void onFrame() override;

 private:
  void setTintAlpha(float a);
  Ref<MeshRenderer> renderer_;
  KeptLookup<ParticleSystem> particles_;
  float startAlpha_ = 1;
  double startTime_ = 0;
  bool done_ = false;
};

class ParticleAlphaControl : public Component {
 public:
  static constexpr float kHideAlpha = 0.1f;  // at or below it the checkpoint is hidden
  static void describe(TypeBuilder& t);
  float fadeDuration = 0.6f;  // seconds
  ObjectRef parent_Checkpoint;

  void onStart() override;
  void onFrame() override;

 private:
  Ref<ParticleSystem> particles_;
  KeptLookup<const BoxCollider> checkpointBox_;
  float initialAlpha_ = 1;
  bool fading_ = false;
  double fadeStart_ = 0;
};

}  // namespace gw
