#include "engine/core/engine.h"

#include <algorithm>
#include <bit>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/core/component.h"
#include "engine/core/content_name.h"
#include "engine/core/dispatcher.h"
#include "engine/core/log.h"
#include "engine/core/reflection.h"
#include "engine/core/kept_placement.h"
#include "engine/core/scene_loader.h"

namespace gw {
namespace {
Engine* g_current = nullptr;
}

namespace detail {
double routineNow() { return g_current ? g_current->gameTime() : 0.0; }
uint64_t routineFrame() { return g_current ? g_current->time().frame : 0; }
}  // namespace detail

Engine::Engine() : contentRoot_(GW_SOURCE_ROOT), previous_(g_current) { g_current = this; }

Engine::~Engine() {
  clear();
  g_current = previous_;
}

Engine& Engine::current() {
  if (!g_current) throw std::logic_error("no engine running");
  return *g_current;
}
Engine* Engine::currentOrNull() { return g_current; }

void Engine::setContentRoot(std::filesystem::path root) { contentRoot_ = std::move(root); }

SceneObject* Engine::createObject(std::string name, SceneObject* parent) {
  auto o = std::make_shared<SceneObject>(*this, std::move(name));
  objects_.push_back(o);
  o->attached_ = true;
  if (parent) o->setParent(parent, false);
  o->refreshLive();
  return o.get();
}

std::vector<SceneObject*> Engine::roots() const {
  std::vector<SceneObject*> r;
  for (auto& o : objects_)
    if (!o->parent_ && !o->destroyed_) r.push_back(o.get());
  return r;
}

SceneObject* Engine::findPath(std::string_view path) const {
  auto slash = path.find('/');
  std::string_view root = path.substr(0, slash);
  for (auto& o : objects_) {
    if (o->parent_ || o->destroyed_ || o->name_ != root) continue;
    if (slash == std::string_view::npos) return o.get();
    if (auto* f = o->findPath(path.substr(slash + 1))) return f;
  }
  return nullptr;
}

uint32_t Engine::frameRankOf(const TypeInfo& type) {
  if (type.index >= frameRanks_.size()) frameRanks_.resize(type.index + 1, 0);
  uint32_t& rank = frameRanks_[type.index];
  if (rank == 0) rank = ++ranksGiven_;
  return rank;
}

void Engine::registerComponent(Component& c) {
  if (!c.type_ || !c.type_->frameHook || c.frameSlot_ != Component::kNoFrameSlot) return;
  c.frameSlot_ = static_cast<uint32_t>(frameList_.size());
  frameList_.push_back({&c, c.type_->frameHook, frameRankOf(*c.type_)});
  if (frameRuns_.size() * 64 < frameList_.size()) frameRuns_.push_back(0);
  refreshFrameSlot(c);
}

void Engine::placeNewFrameSlots() {
  if (framesInOrder_ == frameList_.size()) return;
  auto before = [](const FrameSlot& a, const FrameSlot& b) {
    if (a.classRank != b.classRank) return a.classRank < b.classRank;
    return a.component->poolPlace_ < b.component->poolPlace_;
  };
  auto mid = frameList_.begin() + static_cast<std::ptrdiff_t>(framesInOrder_);
  std::sort(mid, frameList_.end(), before);
  // Only what lies behind the first newcomer's place moves.
  auto first = std::upper_bound(frameList_.begin(), mid, *mid, before);
  std::inplace_merge(first, mid, frameList_.end(), before);
  for (auto it = first; it != frameList_.end(); ++it) {
    it->component->frameSlot_ = static_cast<uint32_t>(it - frameList_.begin());
    refreshFrameSlot(*it->component);
  }
  framesInOrder_ = frameList_.size();
}

void Engine::refreshFrameSlot(const Component& c) {
  if (c.frameSlot_ == Component::kNoFrameSlot) return;
  const bool runs =
      c.enabled_ && c.started_ && !c.destroyed_ && !c.object_->destroyed_ && c.object_->live_;
  const uint64_t bit = uint64_t{1} << (c.frameSlot_ % 64);
  uint64_t& word = frameRuns_[c.frameSlot_ / 64];
  word = runs ? word | bit : word & ~bit;
}

void Engine::runFrameHooks() {
  // Only the running hooks are visited, a word of the run bits at a time. The word is read
  // again before each place, as a hook may stop a later one or start one whose turn is still to
  // come. Hooks added during the walk lie behind n and run from the next frame.
  const size_t n = frameList_.size();
  for (size_t w = 0, first = 0; first < n; ++w, first += 64) {
    const size_t count = std::min<size_t>(64, n - first);
    const uint64_t inList = count == 64 ? ~uint64_t{0} : (uint64_t{1} << count) - 1;
    if ((frameRuns_[w] & inList) == inList) {
      // All awake: place by place, the cheapest walk when nothing is skipped.
      for (size_t b = 0; b < count; ++b)
        if (frameRuns_[w] >> b & 1) runFrameHook(first + b);
      continue;
    }
    // From running hook to running hook, over the sleeping ones.
    uint64_t ahead = inList;  // the places of this word not yet passed
    while (const uint64_t due = frameRuns_[w] & ahead) {
      ahead = ~(due ^ (due - 1)) & inList;  // past the lowest place due
      runFrameHook(first + static_cast<size_t>(std::countr_zero(due)));
    }
  }
}

void Engine::queueStart(Component& c) {
  if (c.started_ || c.startQueued_) return;
  c.startQueued_ = true;
  startQueue_.push_back(c.ref());
}

void Engine::attach(const std::vector<std::shared_ptr<SceneObject>>& staged) {
  ++loadDepth_;
  hierarchyChanged();
  // One growth for a whole scene, still doubling so that many small attaches stay linear.
  if (const size_t need = objects_.size() + staged.size(); need > objects_.capacity())
    objects_.reserve(std::max(need, 2 * objects_.capacity()));
  for (auto& o : staged) {
    objects_.push_back(o);
    o->attached_ = true;
    for (auto& c : o->components_) registerComponent(*c);
  }
  // Creation steps of everything live, in file order, then activation, then the start steps.
  std::vector<SceneObject*> nowLive = std::move(attachScratch_);
  nowLive.clear();
  nowLive.reserve(staged.size());
  for (auto& o : staged) {
    bool live = o->activeSelf_ && (!o->parent_ || o->parent_->live_);
    if (!live) continue;
    o->live_ = true;
    o->refreshFrameSlots();
    nowLive.push_back(o.get());
  }
  for (auto* o : nowLive)
    for (size_t i = 0; i < o->components_.size(); ++i) {
      // Nothing reads the component after its create step, so no handle need keep it.
      Component* c = o->components_[i].get();
      if (!c->created_ && !o->destroyed_) {
        c->created_ = true;
        c->onCreate();
      }
    }
  // A handle keeps each one while its activation runs, which may load another scene.
  for (auto* o : nowLive)
    for (size_t i = 0; i < o->components_.size() && o->live_; ++i) {
      auto c = o->components_[i];
      if (c->enabled_ && !c->destroyed_) c->onActivate();
      if (o->live_) queueStart(*c);
    }
  --loadDepth_;
  if (nowLive.capacity() > attachScratch_.capacity()) {
    nowLive.clear();
    attachScratch_ = std::move(nowLive);
  }
  runPendingStarts();
}

void Engine::runPendingStarts() {
  // Start steps may activate further objects; their starts join this pass.
  for (size_t i = 0; i < startQueue_.size(); ++i) {
    Component* c = startQueue_[i].get();
    if (!c) continue;
    c->startQueued_ = false;
    if (c->started_ || !c->isActiveAndEnabled()) continue;
    c->started_ = true;
    refreshFrameSlot(*c);
    c->onStart();
  }
  startQueue_.clear();
}

void Engine::queueInput(std::function<void()> event) { inputQueue_.push_back(std::move(event)); }

void Engine::step(double frameTime) {
  time_.frameTime = frameTime;
  time_.deltaTime = frameTime * time_.timeScale;
  time_.gameTime += time_.deltaTime;
  time_.realTime += frameTime;
  ++time_.frame;

  // Start steps of what became live since the last frame come first, so a component never
  // hears a trigger or a tap before its own start step.
  runPendingStarts();
  // 1. input
  auto events = std::move(inputQueue_);
  inputQueue_.clear();
  for (auto& e : events) e();
  if (input_) input_->step(*this, frameTime);
  // 2. physics
  if (physics_)
    physics_->step(*this, time_.deltaTime);
  else
    takeMovedObjects();
  // 3. frame hooks, after the start steps of anything that became live during input or physics
  runPendingStarts();
  placeNewFrameSlots();
  runFrameHooks();
  // 4. scheduled operations
  scheduler_.runDue(time_.gameTime);
  // 5. routines
  runRoutines();
  // 6. work from other threads
  mainThread().drain();
  collectDestroyed();
  // 7. a requested scene load
  if (pendingLoad_) {
    std::string name = std::move(*pendingLoad_);
    pendingLoad_.reset();
    performLoad(name);
  }
  for (auto& hook : frameEndHooks_) hook();
}

void Engine::addRoutine(Component& owner, Routine::Handle h) {
  ++owner.routineCount_;
  // Runs up to its first wait now, as a routine does when started.
  h.resume();
  if (h.done() || owner.destroyed() || !owner.isActiveAndEnabled()) {
    --owner.routineCount_;
    h.destroy();
    return;
  }
  routines_.push_back(RoutineSlot{&owner, owner.ref(), h});
}

void Engine::stopRoutines(Component& owner) {
  for (auto& r : routines_)
    if (r.owner == &owner && r.handle) {
      // A routine that stops itself is destroyed once it has suspended.
      if (r.handle == running_)
        killRunning_ = true;
      else
        r.handle.destroy();
      r.handle = {};
      --owner.routineCount_;
    }
}

void Engine::runRoutines() {
  const size_t n = routines_.size();
  for (size_t i = 0; i < n; ++i) {
    auto h = routines_[i].handle;
    if (!h) continue;
    Component* owner = routines_[i].ownerRef.get();
    if (!owner) {
      h.destroy();
      routines_[i].handle = {};
      continue;
    }
    auto& p = h.promise();
    if (time_.frame < p.resumeFrame || time_.gameTime + kTimeEpsilon < p.due) continue;
    running_ = h;
    h.resume();
    running_ = {};
    if (killRunning_) {
      killRunning_ = false;
      h.destroy();
      continue;
    }
    if (routines_[i].handle && h.done()) {
      h.destroy();
      routines_[i].handle = {};
      --owner->routineCount_;
    }
  }
  routines_.erase(std::remove_if(routines_.begin(), routines_.end(),
                                 [](const RoutineSlot& r) { return !r.handle; }),
                  routines_.end());
}

void Engine::collectDestroyed() {
  if (!dirty_) return;
  dirty_ = false;
  hierarchyChanged();
  size_t kept = 0;
  size_t keptInOrder = 0;
  for (size_t i = 0; i < frameList_.size(); ++i) {
    FrameSlot& s = frameList_[i];
    if (s.component->destroyed()) {
      s.component->frameSlot_ = Component::kNoFrameSlot;
      continue;
    }
    s.component->frameSlot_ = static_cast<uint32_t>(kept);
    frameList_[kept++] = s;
    if (i < framesInOrder_) keptInOrder = kept;
  }
  frameList_.resize(kept);
  framesInOrder_ = keptInOrder;
  frameRuns_.assign((kept + 63) / 64, 0);
  for (const FrameSlot& s : frameList_) refreshFrameSlot(*s.component);
  for (auto& o : objects_) {
    // A destroyed object's components go with it: a scene's teardown need not read them here.
    if (!o->destroyed_) {
      auto& cs = o->components_;
      cs.erase(std::remove_if(cs.begin(), cs.end(),
                              [](const std::shared_ptr<Component>& c) { return c->destroyed_; }),
               cs.end());
      continue;
    }
    if (o->parent_ && !o->parent_->destroyed_) {
      auto& sib = o->parent_->children_;
      sib.erase(std::remove(sib.begin(), sib.end(), o.get()), sib.end());
    }
  }
  objects_.erase(
      std::remove_if(objects_.begin(), objects_.end(),
                     [](const std::shared_ptr<SceneObject>& o) { return o->destroyed_; }),
      objects_.end());
}

void Engine::requestLoad(std::string sceneName) { pendingLoad_ = std::move(sceneName); }

void Engine::requestLoad(int buildIndex) {
  auto list = buildList();
  if (buildIndex < 0 || buildIndex >= static_cast<int>(list.size())) {
    logError("no scene at build index " + std::to_string(buildIndex));
    return;
  }
  requestLoad(list[static_cast<size_t>(buildIndex)]);
}

std::vector<std::string> Engine::buildList() const {
  std::vector<std::string> out;
  std::ifstream in(contentRoot_ / "scenes" / "build_list.json");
  if (!in) return out;
  try {
    auto j = nlohmann::json::parse(in, nullptr, true, true);
    for (auto& s : j.at("scenes")) out.push_back(s.get<std::string>());
  } catch (const std::exception& e) {
    logError(std::string("scenes/build_list.json: ") + e.what());
  }
  return out;
}

int Engine::sceneIndex() const {
  auto list = buildList();
  auto it = std::find(list.begin(), list.end(), sceneName_);
  return it == list.end() ? -1 : static_cast<int>(it - list.begin());
}

void Engine::destroySceneObjects(bool all) {
  // The roots are walked from a list of their own: a hook may load another scene, which
  // collects what is destroyed and attaches more.
  std::vector<std::shared_ptr<SceneObject>> roots;
  for (auto& o : objects_)
    if (!o->parent_ && (all || !o->keep_)) roots.push_back(o);
  for (auto& o : roots) o->destroy();
  collectDestroyed();
}

void Engine::performLoad(const std::string& sceneName) {
  for (auto& h : loadHooks_) h();
  SceneLoader loader(*this);
  std::vector<std::shared_ptr<SceneObject>> staged;
  bool unloaded = false;
  auto unload = [&] {
    unloaded = true;
    lastLoadError_.clear();
    if (physics_) physics_->sceneUnloading(*this);
    destroySceneObjects(false);
  };
  try {
    if (std::string why = contentNameError(sceneName); !why.empty())
      throw SceneError("bad scene " + why);
    staged = loader.loadFile(contentRoot_ / "scenes" / (sceneName + ".json"), unload);
  } catch (const SceneError& e) {
    lastLoadError_ = e.what();
    logError(lastLoadError_);
    return;
  }
  // A build from the text replaces the running scene only once it has loaded without error.
  if (!unloaded) unload();
  sceneName_ = sceneName;
  attach(staged);
  logLine("scene loaded: " + sceneName);
  for (auto& h : startedHooks_) h(sceneName_);
}

bool Engine::loadNow(const std::string& sceneName) {
  performLoad(sceneName);
  return lastLoadError_.empty();
}

std::vector<SceneObject*> Engine::takeMovedObjects() {
  std::vector<SceneObject*> taken;
  takeMovedObjects(taken);
  return taken;
}

void Engine::takeMovedObjects(std::vector<SceneObject*>& into) {
  into.clear();
  into.swap(moved_);
  std::erase(into, nullptr);
  for (SceneObject* o : into) o->movedSlot_ = SceneObject::kNotMoved;
}

void Engine::noteMoved(SceneObject& o) {
  o.movedSlot_ = moved_.size();
  moved_.push_back(&o);
}

void Engine::forgetMoved(SceneObject& o) {
  moved_[o.movedSlot_] = nullptr;
  o.movedSlot_ = SceneObject::kNotMoved;
}

void Engine::dropSceneTemplate() { sceneTemplate_.reset(); }

void Engine::dropPrefabBuilds() { prefabBuilds_.clear(); }

bool Engine::keepsPrefabBuild(const std::string& prefab) const {
  auto it = prefabBuilds_.find(prefab);
  return it != prefabBuilds_.end() && it->second && it->second->recorded;
}

void Engine::keepPrefabBuilds(bool on) {
  keepsPrefabBuilds_ = on;
  if (!on) dropPrefabBuilds();
}

void Engine::clear() {
  destroySceneObjects(true);
  for (auto& r : routines_)
    if (r.handle) r.handle.destroy();
  routines_.clear();
  scheduler_.clear();
  startQueue_.clear();
  for (FrameSlot& s : frameList_) s.component->frameSlot_ = Component::kNoFrameSlot;
  frameList_.clear();
  frameRuns_.clear();
  framesInOrder_ = 0;
  objects_.clear();
  takeMovedObjects();
}

}  // namespace gw
