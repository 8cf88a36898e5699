/*
 * Exposes the animator's speed and controller as reflected fields and registers the component.
 */
#include "engine/media/animator.h"

#include "engine/core/reflection.h"

namespace gw {

void Animator::describe(TypeBuilder& t) {
  t.field("speed", &Animator::speed).field("controller", &Animator::controller);
}

GW_COMPONENT(Animator);

}  // namespace gw
