#pragma once
// The motion watcher on the player's vehicle: every frame it stores whether the vehicle moves
// ("Check_Race", which the track scrollers read), and it marks the first contact with each
// checkpoint ("CHECK_POINT_COMPLETED", which the respawn reads).
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "store/store_key.h"

namespace gw {

class TypeBuilder;
class RigidBody;

class player : public Component {
 public:
  static constexpr float kRestThreshold = 0.01f;  // m/s and rad/s

  static void describe(TypeBuilder& t);

  void onStart() override;
  void onFrame() override;
  void onTriggerEnter(Collider& other) override;

 private:
  Ref<RigidBody> body_;
  store::RepeatedWrite<int> moving_;
};

}  // namespace gw
