#pragma once
// The engine: the running scene, time, the frame loop and scene loading.
//
// One frame, in order: input, physics step, onFrame of live components (class by class, see
// frameList_), scheduled operations due, routines whose wait is over, the main-thread
// dispatcher, a requested scene load.
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/core/scene_object.h"
#include "engine/core/scheduler.h"

namespace gw {

class Component;
class SceneTemplate;
struct KeptPlacement;

struct Time {
  double frameTime = 1.0 / 60.0;  // unscaled length of the current frame
  double deltaTime = 1.0 / 60.0;  // scaled
  double gameTime = 0;            // sum of scaled frame times
  double realTime = 0;            // sum of unscaled frame times
  double timeScale = 1;
  uint64_t frame = 0;
};

// A system that runs at a fixed step of the frame (physics at step 2, input at step 1).
class FrameSystem {
 public:
  virtual ~FrameSystem() = default;
  virtual void step(Engine& engine, double dt) = 0;
  // The scene is about to be unloaded (objects are still there).
  virtual void sceneUnloading(Engine&) {}
};

class Engine {
 public:
  Engine();
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  // The engine of this run (the last one constructed and still alive).
  static Engine& current();
  static Engine* currentOrNull();

  // Where scenes/ and the build list live.
  void setContentRoot(std::filesystem::path root);
  const std::filesystem::path& contentRoot() const { return contentRoot_; }

  // --- objects ---
  SceneObject* createObject(std::string name, SceneObject* parent = nullptr);
  const std::vector<std::shared_ptr<SceneObject>>& objects() const { return objects_; }
  std::vector<SceneObject*> roots() const;
  // Name path from a scene root: "Canvas/MainMenu/PlayBtn".
  SceneObject* findPath(std::string_view path) const;
  template <class T>
  T* findFirst() const;  // first live object carrying a T

  // --- time ---
  const Time& time() const { return time_; }
  double timeScale() const { return time_.timeScale; }
  void setTimeScale(double s) { time_.timeScale = s < 0 ? 0 : s; }
  double gameTime() const { return time_.gameTime; }
  double deltaTime() const { return time_.deltaTime; }

  // --- frame ---
  void step(double frameTime);
  void setInputSystem(FrameSystem* s) { input_ = s; }
  void setPhysicsSystem(FrameSystem* s) { physics_ = s; }
  FrameSystem* physicsSystem() const { return physics_; }
  // The objects of the running scene whose own pose was set, or that were re-parented, since
  // the physics system last took them, of those with move listeners on or below them (see
  // SceneObject::addMoveListeners): each listed once, a child that moves with its parent not
  // listed, a destroyed one taken out. Without a physics system the list is dropped at
  // every frame's physics step.
  std::vector<SceneObject*> takeMovedObjects();
  // The same into `into` (its old contents dropped), whose memory the engine keeps for the
  // next list, so a caller taking them every frame allocates nothing.
  void takeMovedObjects(std::vector<SceneObject*>& into);
  // Input events (UI presses) queued for step 1 of the next frame.
  void queueInput(std::function<void()> event);

  // --- scenes ---
  // Loads at the end of the frame, as the game does.
  void requestLoad(std::string sceneName);
  void requestLoad(int buildIndex);
  bool loadPending() const { return pendingLoad_.has_value(); }
  // Loads now (outside a frame: start-up and tests). Returns false and logs on error; the
  // previous scene stays in place then.
  bool loadNow(const std::string& sceneName);
  const std::string& sceneName() const { return sceneName_; }
  int sceneIndex() const;
  const std::string& lastLoadError() const { return lastLoadError_; }
  std::vector<std::string> buildList() const;
  // Called before each scene load (the store flushes here).
  void onSceneLoad(std::function<void()> hook) { loadHooks_.push_back(std::move(hook)); }
  // Called after each scene has loaded and started.
  void onSceneStarted(std::function<void(const std::string&)> hook) {
    startedHooks_.push_back(std::move(hook));
  }

  // Called at the very end of every frame (the mixer reads the sources here).
  void onFrameEnd(std::function<void()> hook) { frameEndHooks_.push_back(std::move(hook)); }

  // --- internals used by objects, components and the loader ---
  Scheduler& scheduler() { return scheduler_; }
  void addRoutine(Component& owner, Routine::Handle h);
  void stopRoutines(Component& owner);
  void attach(const std::vector<std::shared_ptr<SceneObject>>& staged);
  void registerComponent(Component& c);
  // A component's frame hook may have started or stopped running (enabled, started, destroyed
  // or its object's live flag changed).
  void refreshFrameSlot(const Component& c);
  void noteMoved(SceneObject& o);
  void forgetMoved(SceneObject& o);
  void queueStart(Component& c);
  void markDirty() { dirty_ = true; }
  // Bumped whenever a component is added or destroyed, an object is re-parented or destroyed,
  // or a scene is attached: a component found on an object or below it stays the answer
  // while this is unchanged (see KeptLookup).
  uint64_t hierarchyVersion() const { return hierarchyVersion_; }
  void hierarchyChanged() { ++hierarchyVersion_; }
  bool inLoad() const { return loadDepth_ > 0; }
  // Removes every object (used by tests and shutdown).
  void clear();
  // Forgets the kept build of the latest scene: its next load builds from the text again.
  void dropSceneTemplate();
  bool keepsSceneTemplate() const { return sceneTemplate_ != nullptr; }
  // Forgets what the prefabs' first placements built: their next placements build again.
  void dropPrefabBuilds();
  // Off: every placement is built from its prefab's text (plain builds to compare against).
  void keepPrefabBuilds(bool on);
  bool keepsPrefabBuild(const std::string& prefab) const;

 private:
  void runPendingStarts();
  void runRoutines();
  void collectDestroyed();
  void performLoad(const std::string& sceneName);
  void destroySceneObjects(bool all);

  std::filesystem::path contentRoot_;
  std::vector<std::shared_ptr<SceneObject>> objects_;  // scene order
  // Components with a frame hook, each with its class's hook: the frame loop reads this array
  // and the run bits alone and touches only the components that run. The list is kept in walk
  // order, class by class and within a class in storage order, so that the walk reads each
  // class's storage front to back; what was added since the last walk waits at the end.
  struct FrameSlot {
    Component* component;
    void (*hook)(Component&);
    uint32_t classRank;  // the class's place in the walk: the order classes first got a hook
  };
  void placeNewFrameSlots();
  void runFrameHooks();
  void runFrameHook(size_t place) {
    const FrameSlot& s = frameList_[place];
    s.hook(*s.component);
  }
  uint32_t frameRankOf(const TypeInfo& type);
  std::vector<FrameSlot> frameList_;
  // Bit i of word i / 64: frameList_[i] runs now (enabled, started, live, not destroyed). Most
  // hooks of a level sleep on parked machines and hidden panels; the walk skips them by the word.
  std::vector<uint64_t> frameRuns_;
  size_t framesInOrder_ = 0;          // the front of frameList_ that is in walk order
  std::vector<uint32_t> frameRanks_;  // by TypeInfo::index; 0: no rank yet
  uint32_t ranksGiven_ = 0;
  std::vector<Ref<Component>> startQueue_;
  Time time_;
  Scheduler scheduler_;
  struct RoutineSlot {
    Component* owner;
    Ref<Component> ownerRef;
    Routine::Handle handle;
  };
  std::vector<RoutineSlot> routines_;
  Routine::Handle running_{};
  bool killRunning_ = false;
  std::vector<std::function<void()>> inputQueue_;
  FrameSystem* input_ = nullptr;
  FrameSystem* physics_ = nullptr;
  std::vector<SceneObject*> moved_;  // null where a listed object was freed
  std::optional<std::string> pendingLoad_;
  std::string sceneName_;
  std::string lastLoadError_;
  std::vector<std::function<void()>> loadHooks_;
  std::vector<std::function<void(const std::string&)>> startedHooks_;
  std::vector<std::function<void()>> frameEndHooks_;
  bool dirty_ = false;
  uint64_t hierarchyVersion_ = 1;
  int loadDepth_ = 0;
  // What an attach makes live, kept between loads so a level start asks for no fresh list; a
  // nested attach finds it taken and uses its own.
  std::vector<SceneObject*> attachScratch_;
  Engine* previous_ = nullptr;
  friend class SceneLoader;
  // The latest scene as its files built it, never attached: a later load of the same bytes
  // copies it instead of building it again.
  std::shared_ptr<const SceneTemplate> sceneTemplate_;
  // Each prefab as one of its placements in the run built it, by name, for the placements after
  // (a prefab placed only once so far is just noted).
  std::unordered_map<std::string, std::shared_ptr<KeptPlacement>> prefabBuilds_;
  bool keepsPrefabBuilds_ = true;
};

template <class T>
T* Engine::findFirst() const {
  for (auto& o : objects_)
    if (o->activeInHierarchy() && !o->destroyed())
      if (auto* c = o->getComponent<T>()) return c;
  return nullptr;
}

}  // namespace gw
