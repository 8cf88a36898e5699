/*
 * Turns a button's presses into entries in DriveInput, filed under the button's own address, so a
 * release takes away this button's entry and leaves those of other buttons holding the same axis.
 */
#include "platform/drive_button.h"

#include "engine/core/reflection.h"
#include "engine/persist/prefs.h"

namespace gw {
namespace {
void check(const DriveButton& b) {
  if (b.axis != "throttle" && b.axis != "steer")
    throw FieldError("axis: expected \"throttle\" or \"steer\", got \"" + b.axis + "\"");
  // Written as a negated range so that NaN, which fails both comparisons, is refused too.
  if (!(b.value >= -1 && b.value <= 1))
    throw FieldError("value: must be within -1..1, got " + std::to_string(b.value));
}
}  // namespace

void DriveButton::describe(TypeBuilder& t) {
  t.field("axis", &DriveButton::axis)
      .field("value", &DriveButton::value)
      .op("Press", &DriveButton::press)
      .op("Release", &DriveButton::release)
      .op("SetCheckRace", &DriveButton::setCheckRace)
      .validate(&check);
}

DriveAxis DriveButton::driveAxis() const {
  return axis == "steer" ? DriveAxis::Steer : DriveAxis::Throttle;
}

// A live button's address is unique among live buttons, and a button lets go before it dies.
uint64_t DriveButton::sourceId() const { return reinterpret_cast<uintptr_t>(this); }

void DriveButton::press() {
  DriveInput::press(sourceId(), driveAxis(), value);
  held_ = true;
}

void DriveButton::release() {
  // Pointer-up, deactivation and destruction can all follow one press; the first lets go and the
  // rest do nothing.
  if (!held_) return;
  DriveInput::release(sourceId());
  held_ = false;
}

void DriveButton::setCheckRace(int v) { prefs().setInt("Check_Race", v); }

GW_COMPONENT(DriveButton);

}  // namespace gw
