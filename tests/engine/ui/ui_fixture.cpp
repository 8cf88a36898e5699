/*
 * Describes Counter to the reflection system, so that bindings can reach its operations by name.
 */
#include "ui_fixture.h"

namespace gw::test {

void Counter::describe(TypeBuilder& t) {
  t.field("hits", &Counter::hits)
      .op("Hit", &Counter::Hit)
      .op("Down", &Counter::Down)
      .op("Up", &Counter::Up)
      .op("Tapped", &Counter::Tapped)
      .op("Value", &Counter::Value)
      .op("Count", &Counter::Count);
}

GW_COMPONENT(Counter);

}  // namespace gw::test
