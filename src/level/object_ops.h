#pragma once
// Safe operations on scene objects reached through handles that may be empty (a target that
// was never set in the scene data, or was destroyed). An empty handle is a logged no-op; the
// log names the handle's field ("GameManager.RaceBtn"), which the handle knows itself. Raw
// objects have no field, so their calls say what they are.
//
// A handle's `unnamed` argument is only for handles that are no field (a handle made in code);
// a field's own name always wins. Pass nothing for a field: spelling its name again is how a
// log line comes to name the wrong one.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/core/reflection.h"

namespace gw {

class SceneObject;
class Text;
class AudioSource;
class Camera;

namespace ops {

// The handle's field name for a log line; `fallback` for a handle that is no field.
template <class H>
std::string_view nameOf(const H& handle, std::string_view fallback) {
  return handle.name().empty() ? fallback : handle.name();
}

// Activates or deactivates the object.
void setActive(const ObjectRef& o, bool active, std::string_view unnamed = "object");
// Entry i of a list; out of range or empty is logged.
void setActive(const ObjectRefs& list, size_t i, bool active, std::string_view unnamed = "list");
// Every entry of a list.
void setAllActive(const ObjectRefs& list, bool active, std::string_view unnamed = "list");
// Entry i of a list, or nullptr (logged) when out of range or empty.
SceneObject* at(const ObjectRefs& list, int i, std::string_view unnamed = "list");
// Whether the object exists and its own active flag is set.
bool isActive(const ObjectRef& o);
// Destroys the object if it is still there.
void destroy(const ObjectRef& o, std::string_view unnamed = "object");

// The rigid body on the object: kinematic or not. No body is logged.
void setKinematic(SceneObject* o, bool kinematic, std::string_view what = "object");
void setKinematic(const ObjectRef& o, bool kinematic, std::string_view unnamed = "object");
// Every collider on the object: enabled or not. No collider is logged.
void setColliderEnabled(SceneObject* o, bool enabled, std::string_view what = "object");
void setColliderEnabled(const ObjectRef& o, bool enabled, std::string_view unnamed = "object");

// Sets world position, then rotation, to the pose's.
void placeAt(SceneObject* o, const Pose& pose, std::string_view what = "object");

// UI and media through handles: a text's string, an audio source's enabled flag and playing,
// a camera's object shown or hidden.
void setText(const Ref<Text>& t, std::string text, std::string_view unnamed = "text");
void setEnabled(const Ref<AudioSource>& s, bool enabled, std::string_view unnamed = "audio source");
void play(const Ref<AudioSource>& s, std::string_view unnamed = "audio source");
void setActive(const Ref<Camera>& c, bool active, std::string_view unnamed = "camera");

}  // namespace ops

// An operation that shows or hides one object field (a panel's open and close buttons).
template <class C>
struct PanelSwitch {
  const char* op;
  ObjectRef C::*panel;
  bool show;
};
template <class C, size_t N>
void describePanelSwitches(TypeBuilder& t, const std::array<PanelSwitch<C>, N>& rows) {
  for (const PanelSwitch<C>& r : rows)
    t.step<C>(r.op, [panel = r.panel, show = r.show](C& c) { ops::setActive(c.*panel, show); });
}

}  // namespace gw
