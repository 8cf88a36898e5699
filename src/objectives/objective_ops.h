#pragma once
// Steps the objective triggers share: locking buttons, switching animators and counting
// texts, the selection's indices, and the counters' bar-and-number display. Every target comes
// through a handle that may be empty; an empty one is a logged no-op, as in ops, and the log
// names the handle's own field (an `unnamed` text serves only a handle that is no field).
#include <string>
#include <string_view>

#include "engine/core/ref.h"

namespace gw {

class Slider;
class Text;

namespace objective_ops {

int vehicleIndex();
int levelIndex();

// Locking makes a button non-interactable and switches its press and release bindings off;
// a button held at that moment is released first, so what it moves stops.
void setLocked(const ObjectRef& button, bool locked, std::string_view unnamed = "button");
void setLocked(const ObjectRefs& buttons, size_t i, bool locked, std::string_view unnamed = "list");
void setAllLocked(const ObjectRefs& buttons, bool locked, std::string_view unnamed = "list");

// The animator on the object: enabled or not. A raw object says what it is.
void setAnimator(SceneObject* o, bool on, std::string_view what);
void setAnimator(const ObjectRef& o, bool on, std::string_view unnamed = "object");
void setAnimator(const Ref<Slider>& s, bool on, std::string_view unnamed = "bar");
// The component of that type on the object: enabled or not.
void setComponentEnabled(const ObjectRef& o, const char* type, bool on,
                         std::string_view unnamed = "object");

// Sets the bar to `value`, then the number text to the bar's value (so a value beyond the
// bar's range reads as its limit).
void showCount(const Ref<Slider>& bar, const Ref<Text>& number, float value);
// A bar's value as the number text shows it: whole values without a fraction.
std::string countText(float value);

}  // namespace objective_ops
}  // namespace gw
