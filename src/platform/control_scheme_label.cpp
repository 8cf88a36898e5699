/*
 * Copies the name of the current control scheme into a text label, on start and again each frame,
 * using the scheme number as an index into `names`. The validator holds that list to one entry per
 * scheme.
 */
#include "platform/control_scheme_label.h"

#include "engine/core/reflection.h"
#include "engine/ui/text.h"
#include "platform/mobile_controls.h"

namespace gw {
namespace {
void check(const ControlSchemeLabel& c) {
  if (c.names.size() != MobileControls::kSchemeCount)
    throw FieldError("names: expected one per control scheme (3), got " +
                     std::to_string(c.names.size()));
}
}  // namespace

void ControlSchemeLabel::describe(TypeBuilder& t) {
  t.field("controls", &ControlSchemeLabel::controls)
      .field("label", &ControlSchemeLabel::label)
      .field("names", &ControlSchemeLabel::names)
      .validate(&check);
}
GW_COMPONENT(ControlSchemeLabel);

void ControlSchemeLabel::show() {
  const MobileControls* c = controls.get();
  Text* t = label.get();
  if (!c || !t) return;
  const int scheme = c->currentScheme();
  // Before any scheme is chosen (authored panels) the label keeps its own text.
  if (scheme < 0 || static_cast<size_t>(scheme) >= names.size()) return;
  // Written only on a difference, so an unchanged scheme leaves the Text alone.
  if (t->text != names[scheme]) t->text = names[scheme];
}

}  // namespace gw
