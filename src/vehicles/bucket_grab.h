#pragma once
// An excavator bucket that picks up loose bodies: a body with the grab tag that touches the
// bucket's grab volume while the bucket is open rides in the bucket (kinematic, a child of
// the volume); once the bucket is turned past the release pose the bodies drop, dynamic again,
// under their old parent. A grabbed body settles into the middle of the volume. The pose is the
// bucket joint's (the x of its local rotation).
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace gw {

class ExcavatorBucket;
class TypeBuilder;

class BucketGrab : public Component {
 public:
  Ref<ExcavatorBucket> bucket;
  std::string grabTag = "Rocks";
  float openBelow = 0.3f;     // grabs while the bucket pose is under this (about 35 degrees)
  float releaseAbove = 0.5f;  // drops once it is over this (about 60 degrees)

  static void describe(TypeBuilder& t);
  void onTriggerEnter(Collider& other) override;
  void onFrame() override;

  size_t heldCount() const { return held_.size(); }

 private:
  Vec3 grabCentre() const;  // of the grab volume, local
  struct Held {
    ObjectRef body;
    ObjectRef formerParent;
  };
  std::vector<Held> held_;
};

}  // namespace gw
