#pragma once
// A button: bindings for click, pointer-down and pointer-up, called by operation name.
//
// Locking a button makes it non-interactable and switches its bindings off; `onClickAlways`
// still fires on a click then, which is what a tap on a locked button needs.
//
//   { "type": "Button", "interactable": false,
//     "onClick": [ {"target": {"ref": "gm"}, "op": "PlayFn"} ],
//     "onClickAlways": [ {"target": {"ref": "shop"}, "op": "ShowLockedFn"} ] }
#include <functional>
#include <vector>

#include "engine/core/binding.h"
#include "engine/core/component.h"

namespace gw {

class Engine;
class TypeBuilder;

class Button : public Component {
 public:
  static void describe(TypeBuilder& t);

  bool interactable = true;
  bool bindingsEnabled = true;
  std::vector<Binding> onClick;
  std::vector<Binding> onPointerDown;
  std::vector<Binding> onPointerUp;
  std::vector<Binding> onClickAlways;

  // Presses as the input system delivers them. A button whose object is not live, or whose
  // component is disabled, ignores all of them; a locked or non-interactable one runs only
  // `onClickAlways`.
  void click();
  void pointerDown();
  void pointerUp();

  void lock();
  void unlock();
  void setInteractable(bool on) { interactable = on; }
  bool locked() const { return !interactable && !bindingsEnabled; }
  // Whether the normal bindings would run now.
  bool responsive() const;
  // Held down (for drawing); cleared by pointerUp, deactivation and locking.
  bool pressed() const { return pressed_; }

  void onCreate() override;
  void onDeactivate() override;

  // Every button of `engine`'s running scenes whose object is live, in no set order: what must
  // reach all buttons each frame finds them without walking the scene. Main thread.
  static void forEachLive(const Engine& engine, const std::function<void(Button&)>& fn);

 private:
  bool live() const;
  bool pressed_ = false;
};

}  // namespace gw
