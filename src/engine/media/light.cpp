/*
 * Registers a light's fields with their check and finds the scene's main light by walking the
 * objects in order.
 */
#include "engine/media/light.h"

#include "engine/core/engine.h"
#include "engine/core/reflection.h"

namespace gw {
namespace {
void checkLight(const Light& l) {
  // directional() and spot() compare the text exactly, so a misspelt kind would match neither.
  if (l.kind != "directional" && l.kind != "point" && l.kind != "spot")
    throw FieldError("kind must be \"directional\", \"point\" or \"spot\", got \"" + l.kind +
                     "\"");
  // The tests from here on are negated so that NaN is refused as well.
  if (!(l.intensity >= 0)) throw FieldError("intensity must not be negative");
  if (!(l.range > 0)) throw FieldError("range must be more than 0 metres");
  if (!(l.spotAngle > 0 && l.spotAngle < 180))
    throw FieldError("spotAngle must be between 0 and 180 degrees");
}
}  // namespace

void Light::describe(TypeBuilder& t) {
  t.field("kind", &Light::kind)
      .field("color", &Light::color)
      .field("intensity", &Light::intensity)
      .field("ambient", &Light::ambient)
      .field("range", &Light::range)
      .field("spotAngle", &Light::spotAngle)
      .validate(&checkLight);
}

Light* mainLight(const Engine& engine) {
  for (auto& o : engine.objects()) {
    if (o->destroyed() || !o->activeInHierarchy()) continue;
    // A lamp or a switched-off light does not end the search; the walk goes on to the next object.
    if (auto* l = o->getComponent<Light>(); l && l->enabled() && l->directional()) return l;
  }
  return nullptr;
}

GW_COMPONENT(Light);

}  // namespace gw
