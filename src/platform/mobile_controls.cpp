/*
 * Switches between on-screen control panels by activating one and deactivating the rest. Both the
 * default applied at creation and the SetControlScheme operation go through setControlScheme(),
 * which also records the choice.
 */
#include "platform/mobile_controls.h"

#include "engine/core/log.h"
#include "engine/core/reflection.h"

namespace gw {
namespace {
void check(const MobileControls& m) {
  if (m.schemes.size() != MobileControls::kSchemeCount)
    throw FieldError("schemes: expected 3 panels, got " + std::to_string(m.schemes.size()));
  if (m.defaultScheme < -1 || m.defaultScheme >= MobileControls::kSchemeCount)
    throw FieldError("defaultScheme: expected -1, 0, 1 or 2, got " +
                     std::to_string(m.defaultScheme));
}
}  // namespace

void MobileControls::describe(TypeBuilder& t) {
  t.field("schemes", &MobileControls::schemes)
      .field("defaultScheme", &MobileControls::defaultScheme)
      .op("SetControlScheme", &MobileControls::setControlScheme)
      .validate(&check);
}

void MobileControls::onCreate() {
  // With -1 no panel is touched and currentScheme() keeps reporting -1 until a scheme is set.
  if (defaultScheme >= 0) setControlScheme(defaultScheme);
}

void MobileControls::setControlScheme(int scheme) {
  if (scheme < 0 || scheme >= kSchemeCount) {
    logLine("MobileControls: no control scheme " + std::to_string(scheme) + " (0, 1 or 2)");
    return;
  }
  // Hide first, then show, so the two panels never overlap for a frame's worth of hooks.
  for (size_t i = 0; i < schemes.size(); ++i)
    if (static_cast<int>(i) != scheme)
      if (auto* o = schemes[i].get()) o->setActive(false);
  // The range check above is against kSchemeCount, not the list, so a shorter list needs its own
  // bound here.
  if (static_cast<size_t>(scheme) < schemes.size())
    if (auto* o = schemes[scheme].get()) o->setActive(true);
  // Recorded even when the panel's reference is empty.
  current_ = scheme;
}

GW_COMPONENT(MobileControls);

}  // namespace gw
