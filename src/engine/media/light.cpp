#include "engine/media/light.h"

#include "engine/core/engine.h"
#include "engine/core/reflection.h"

namespace gw {
namespace {
void checkLight(const Light& l) {
  if (!(l.intensity >= 0)) throw FieldError("intensity must not be negative");
}
}  // namespace

void Light::describe(TypeBuilder& t) {
  t.field("color", &Light::color)
      .field("intensity", &Light::intensity)
      .field("ambient", &Light::ambient)
      .validate(&checkLight);
}

Light* mainLight(const Engine& engine) {
  for (auto& o : engine.objects()) {
    if (o->destroyed() || !o->activeInHierarchy()) continue;
    if (auto* l = o->getComponent<Light>(); l && l->enabled()) return l;
  }
  return nullptr;
}

GW_COMPONENT(Light);

}  // namespace gw
