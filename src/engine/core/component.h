#pragma once
// Components: the behaviour attached to scene objects. Every hook is optional.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/core/scene_object.h"

namespace gw {

class Collider;    // engine/physics
struct Collision;  // engine/physics
struct TypeInfo;
struct OpInfo;
class Engine;
namespace detail {
template <class T>
struct Registrar;
}

class Component : public std::enable_shared_from_this<Component> {
 public:
  virtual ~Component();

  SceneObject& object() const { return *object_; }
  Engine& engine() const { return object_->engine(); }
  const TypeInfo& type() const { return *type_; }
  template <class T>
  Ref<T> refAs() {
    return Ref<T>(std::static_pointer_cast<Component>(shared_from_this()), static_cast<T*>(this));
  }
  Ref<Component> ref() { return refAs<Component>(); }

  bool enabled() const { return enabled_; }
  void setEnabled(bool e);
  // Live and enabled: the component takes part in frames and events.
  bool isActiveAndEnabled() const { return enabled_ && object_->activeInHierarchy(); }
  bool destroyed() const { return object_->destroyed() || destroyed_; }
  void destroyComponent();

  // Hooks.
  virtual void onCreate() {}
  virtual void onStart() {}
  virtual void onFrame() {}
  virtual void onTriggerEnter(Collider&) {}
  virtual void onCollision(Collision&) {}
  virtual void onActivate() {}
  virtual void onDeactivate() {}
  virtual void onDestroy() {}

  // Operations by name, resolved now; they run on game time.
  void schedule(std::string_view op, double delay);
  void scheduleRepeating(std::string_view op, double firstDelay, double period);
  // Cancels every pending call of that operation on this component.
  void cancelScheduled(std::string_view op);
  void cancelAllScheduled();
  bool isScheduled(std::string_view op) const;

  // Routines run until they finish, the object is deactivated or destroyed.
  void startRoutine(Routine routine);
  // Inline: a scene's teardown asks every component, and few have a routine running.
  void stopRoutines() {
    if (routineCount_ > 0 && object_) stopRunningRoutines();
  }

  template <class T>
  T* getComponent() const {
    return object_->getComponent<T>();
  }

 private:
  friend class SceneObject;
  friend class Engine;
  friend class Scheduler;
  friend class SceneLoader;
  template <class T>
  friend struct detail::Registrar;
  struct OpSchedule {
    const OpInfo* op;
    uint32_t epoch;
    uint32_t pending;
  };
  OpSchedule& scheduleState(const OpInfo* op);
  void stopRunningRoutines();
  const OpInfo* resolveOp(std::string_view op, const char* what) const;

  SceneObject* object_ = nullptr;
  const TypeInfo* type_ = nullptr;
  bool enabled_ = true;
  bool created_ = false;
  bool started_ = false;
  bool destroyed_ = false;
  bool startQueued_ = false;
  uint32_t routineCount_ = 0;
  static constexpr uint32_t kNoFrameSlot = UINT32_MAX;
  uint32_t frameSlot_ = kNoFrameSlot;  // index in the engine's frame list
  uint64_t poolPlace_ = 0;             // where its class's storage put it: orders the frame walk
  std::vector<OpSchedule> schedules_;
};

namespace detail {
inline bool isDestroyed(const SceneObject& o) { return o.destroyed(); }
inline bool isDestroyed(const Component& c) { return c.destroyed(); }
}  // namespace detail

template <class T>
T* SceneObject::getComponent() const {
  for (auto& c : components_)
    if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyed()) return t;
  return nullptr;
}

template <class T>
T* SceneObject::getComponentInChildren() const {
  if (auto* t = getComponent<T>()) return t;
  for (auto* ch : children_)
    if (auto* t = ch->getComponentInChildren<T>()) return t;
  return nullptr;
}

}  // namespace gw
