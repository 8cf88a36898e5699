/*
 * Resolves a handle to its object or component and makes one change on it, so a level with a
 * target left out still runs. The overloads narrow down: list entries and single handles end in
 * lockOn, object and bar handles end in setAnimator on the raw object, and the name for the log
 * travels along.
 */
#include "objectives/objective_ops.h"

#include <cmath>
#include <sstream>

#include "engine/core/component.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/media/animator.h"
#include "engine/ui/button.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "level/object_ops.h"
#include "store/keys.h"

namespace gw::objective_ops {

int vehicleIndex() { return store::Truck_No.get(); }
int levelIndex() { return store::CurrentLevels.get(); }

namespace {
void lockOn(SceneObject* o, bool locked, std::string_view what) {
  if (!o) return;  // already logged by the caller's lookup
  if (auto* b = o->getComponent<Button>()) {
    // A button locked while held would swallow its release and leave its joint moving for
    // good (up wins over down, so the other button could not stop it): release it first.
    if (locked && b->pressed()) b->pointerUp();
    if (locked)
      b->lock();
    else
      b->unlock();
  } else {
    logLine(std::string(what) + ": no button on " + o->name() + "; skipped");
  }
}
}  // namespace

void setLocked(const ObjectRef& button, bool locked, std::string_view unnamed) {
  const std::string_view what = ops::nameOf(button, unnamed);
  // Logs but does not return: lockOn takes the null and ends there without a second log line.
  if (!button) logLine(std::string(what) + ": no button to lock; skipped");
  lockOn(button.get(), locked, what);
}

void setLocked(const ObjectRefs& buttons, size_t i, bool locked, std::string_view unnamed) {
  lockOn(ops::at(buttons, static_cast<int>(i), unnamed), locked, ops::nameOf(buttons, unnamed));
}

void setAllLocked(const ObjectRefs& buttons, bool locked, std::string_view unnamed) {
  for (size_t i = 0; i < buttons.size(); ++i) setLocked(buttons, i, locked, unnamed);
}

// Silent on null, because the handle overload below has logged by then. A caller that passes a raw
// null pointer gets no log line from here.
void setAnimator(SceneObject* o, bool on, std::string_view what) {
  if (!o) return;
  if (auto* a = o->getComponent<Animator>())
    a->setEnabled(on);
  else
    logLine(std::string(what) + ": no animator on " + o->name() + "; skipped");
}

void setAnimator(const ObjectRef& o, bool on, std::string_view unnamed) {
  const std::string_view what = ops::nameOf(o, unnamed);
  if (!o) logLine(std::string(what) + ": no object to animate; skipped");
  setAnimator(o.get(), on, what);
}

void setAnimator(const Ref<Slider>& s, bool on, std::string_view unnamed) {
  const std::string_view what = ops::nameOf(s, unnamed);
  // The animator is looked for on the object that carries the bar.
  if (Slider* bar = s.get())
    setAnimator(&bar->object(), on, what);
  else
    logLine(std::string(what) + ": no bar to animate; skipped");
}

void setComponentEnabled(const ObjectRef& o, const char* type, bool on, std::string_view unnamed) {
  const std::string_view what = ops::nameOf(o, unnamed);
  SceneObject* obj = o.get();
  if (!obj) {
    logLine(std::string(what) + ": no object; skipped");
    return;
  }
  if (Component* c = obj->getComponent(type))
    c->setEnabled(on);
  else
    logLine(std::string(what) + ": no " + type + " on " + obj->name() + "; skipped");
}

std::string countText(float value) {
  // The size is tested before the cast, so the value fits a long long. 45 gives "45"; 2.5 goes to
  // the stream and gives "2.5", and so does a whole 1000000000, which the stream prints as 1e+09.
  if (std::floor(value) == value && std::fabs(value) < 1e9f)
    return std::to_string(static_cast<long long>(value));
  std::ostringstream s;
  s << value;
  return s.str();
}

void showCount(const Ref<Slider>& bar, const Ref<Text>& number, float value) {
  Slider* s = bar.get();
  if (!s) {
    logLine("fill bar: none to show the count on; skipped");
    return;
  }
  s->setValue(value);
  // Reads the value back from the bar after setting it: a count of 120 on a bar that ends at 100
  // is shown as 100.
  ops::setText(number, countText(s->value), "count text");
}

}  // namespace gw::objective_ops
