/*
 * Runs a scene object's life: when its components' hooks fire, how it hangs in the hierarchy, and
 * how its world pose is derived from local poses. Activation flows down from parent to child,
 * while poses and versions are pulled up the parent chain on demand and cached. A transform change
 * goes through touch(), which stamps a new version and marks the caches of the whole subtree
 * stale. Until an object is attached, its components can be added and its pose set, but no hooks
 * run.
 */
#include "engine/core/scene_object.h"

#include <algorithm>
#include <array>

#include "engine/core/component.h"
#include "engine/core/engine.h"
#include "engine/core/reflection.h"

namespace gw {

SceneObject::SceneObject(Engine& engine, std::string name)
    : engine_(&engine), name_(std::move(name)) {}

SceneObject::~SceneObject() {
  if (movedSlot_ != kNotMoved) engine_->forgetMoved(*this);
}

void SceneObject::setActive(bool active) {
  // Under an inactive parent only the flag changes; it takes effect when that parent becomes live.
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  refreshLive();
}

void SceneObject::refreshLive() {
  // Children depend on this object only through live_, so an unchanged value ends the walk here.
  bool live = attached_ && !destroyed_ && activeSelf_ && (!parent_ || parent_->live_);
  if (live == live_) return;
  live_ = live;
  refreshFrameSlots();
  // Index loops: hooks may add components or children.
  if (live) {
    // Two passes, so that onCreate has run on each component before the first onActivate. The
    // copied shared_ptr keeps a component alive even if a hook makes the list move its storage.
    for (size_t i = 0; i < components_.size(); ++i) {
      auto c = components_[i];
      if (!c->created_) {
        c->created_ = true;
        c->onCreate();
      }
    }
    // live_ is tested again on each round because a hook may deactivate this object midway.
    for (size_t i = 0; i < components_.size() && live_; ++i) {
      auto c = components_[i];
      if (c->enabled_ && !c->destroyed_) c->onActivate();
      if (!c->started_) engine_->queueStart(*c);
    }
  } else {
    for (size_t i = 0; i < components_.size(); ++i) {
      auto c = components_[i];
      if (c->created_ && c->enabled_ && !c->destroyed_) c->onDeactivate();
      c->stopRoutines();
    }
  }
  auto kids = children_;
  for (auto* ch : kids) ch->refreshLive();
}

void SceneObject::setParent(SceneObject* parent, bool keepWorldPose) {
  if (parent == parent_ || parent == this) return;
  for (auto* p = parent; p; p = p->parent_)
    if (p == this) return;  // would make a cycle
  // The world pose is only needed when it is kept (loads place children as they are).
  Vec3 wp, ws;
  Quat wr;
  // Must be read before the links change, since it is computed through the old parent.
  if (keepWorldPose) {
    wp = position();
    wr = rotation();
    ws = lossyScale();
  }
  if (parent_) {
    auto& sib = parent_->children_;
    sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
  }
  // The listeners below move with the object to its new parents.
  for (auto* p = parent_; p && moveListeners_; p = p->parent_) p->moveListeners_ -= moveListeners_;
  parent_ = parent;
  for (auto* p = parent_; p && moveListeners_; p = p->parent_) p->moveListeners_ += moveListeners_;
  if (parent_) parent_->children_.push_back(this);
  engine_->hierarchyChanged();
  if (keepWorldPose) {
    // Both setters convert through the new parent's pose and never read this object's own cached
    // pose, which still belongs to the old parent.
    setPosition(wp);
    setRotation(wr);
    Vec3 ps = parent_ ? parent_->lossyScale() : Vec3{1, 1, 1};
    auto div = [](float a, float b) { return std::fabs(b) > 1e-8f ? a / b : a; };
    // World scale 2 under a parent of scale 4 becomes local 0.5. On an axis where the parent's
    // scale is about zero, the world scale is used undivided.
    localScale_ = {div(ws.x, ps.x), div(ws.y, ps.y), div(ws.z, ps.z)};
  }
  // Needed even when the local values are unchanged, because the cached pose and version came from
  // the old parent.
  touch();
  refreshLive();
}

SceneObject* SceneObject::findChild(std::string_view name) const {
  for (auto* c : children_)
    if (!c->destroyed_ && c->name_ == name) return c;
  return nullptr;
}

SceneObject* SceneObject::findPath(std::string_view path) const {
  const SceneObject* cur = this;
  // "Panel/Button" looks up Panel, then Button below it. An empty path gives this object, and a
  // trailing slash is ignored.
  while (!path.empty() && cur) {
    auto slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    cur = cur->findChild(part);
    path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
  }
  return const_cast<SceneObject*>(cur);
}

std::string SceneObject::path() const { return parent_ ? parent_->path() + "/" + name_ : name_; }

const SceneObject::WorldPose& SceneObject::refreshPose() const {
  pose_ = parent_ ? poseBelow(parent_->worldPose()) : WorldPose{localPos_, localRot_, localScale_};
  // Clears only the pose bit; the version has its own bit and is refreshed separately.
  stale_ = static_cast<std::uint8_t>(stale_ & ~kPoseStale);
  return pose_;
}

SceneObject::WorldPose SceneObject::poseIn(const SceneObject* frame) const {
  // The frame contributes no position or rotation but keeps its world scale, so offsets below it
  // come out in world size.
  if (this == frame) return {{}, Quat{}, lossyScale()};
  if (!parent_) return {localPos_, localRot_, localScale_};
  return poseBelow(parent_->poseIn(frame));
}

void SceneObject::setPosition(Vec3 p) {
  setLocal(localPos_, parent_ ? parent_->inverseTransformPoint(p) : p);
}

void SceneObject::setRotation(Quat q) {
  setLocal(localRot_, parent_ ? (parent_->rotation().conjugate() * q).normalized() : q.normalized());
}

Mat4 SceneObject::worldMatrix() const {
  // Multiplies full matrices, so rotation under uneven scale can yield shear, which the
  // axis-by-axis scale of worldPose() cannot express.
  Mat4 local = Mat4::trs(localPos_, localRot_, localScale_);
  return parent_ ? parent_->worldMatrix() * local : local;
}

Vec3 SceneObject::transformPoint(Vec3 local) const {
  const WorldPose& w = worldPose();
  return w.position + w.rotation.rotate(mul(w.scale, local));
}

Vec3 SceneObject::inverseTransformPoint(Vec3 world) const {
  const WorldPose& w = worldPose();
  // Undoes transformPoint() in reverse order: position, rotation, scale. With an unrotated object
  // at x = 10 and scale 2, world x = 14 gives local 2.
  Vec3 d = w.rotation.conjugate().rotate(world - w.position);
  Vec3 s = w.scale;
  auto div = [](float a, float b) { return std::fabs(b) > 1e-8f ? a / b : a; };
  return {div(d.x, s.x), div(d.y, s.y), div(d.z, s.z)};
}

void SceneObject::refreshFrameSlots() {
  for (auto& c : components_) engine_->refreshFrameSlot(*c);
}

// Every change stamps the object with a fresh, larger clock value, so the largest stamp along
// the parent chain changes whenever the object or any parent moves or is re-parented.
void SceneObject::touch() {
  version_ = ++transformClock_;
  if (stale_ != kAllStale) markStale();
  // Staged objects are not in the running scene yet: what is attached counts as new anyway.
  if (moveListeners_ > 0 && attached_ && !destroyed_ && movedSlot_ == kNotMoved)
    engine_->noteMoved(*this);
}

void SceneObject::markStale() {
  stale_ = kAllStale;
  // A child stale in only one of the two is still entered, as objects below it may hold the other
  // as current.
  for (SceneObject* c : children_)
    if (c->stale_ != kAllStale) c->markStale();
}

void SceneObject::addMoveListeners(int delta) {
  for (SceneObject* o = this; o; o = o->parent_) o->moveListeners_ += delta;
}

uint64_t SceneObject::refreshVersion() const {
  // With own stamp 5 and parent stamp 9 the result is 9; moving this object at clock 12 makes it
  // 12.
  chainVersion_ = parent_ ? std::max(version_, parent_->transformVersion()) : version_;
  stale_ = static_cast<std::uint8_t>(stale_ & ~kVersionStale);
  return chainVersion_;
}

Component* SceneObject::addComponent(const TypeInfo& type) {
  auto c = type.create();
  c->type_ = &type;
  adopt(c);
  return c.get();
}

void SceneObject::adopt(std::shared_ptr<Component> c) {
  c->object_ = this;
  if (!c->type_) {
    Component& dynamic = *c;  // a plain reference keeps typeid free of side effects
    c->type_ = registry::find(std::type_index(typeid(dynamic)));
  }
  components_.push_back(c);
  engine_->hierarchyChanged();
  // On an attached object that is not live, the component is only registered; refreshLive()
  // creates it once the object goes live.
  if (attached_) {
    engine_->registerComponent(*c);
    if (live_) {
      c->created_ = true;
      c->onCreate();
      if (c->enabled_ && !c->destroyed_) c->onActivate();
      engine_->queueStart(*c);
    }
  }
}

Component* SceneObject::getComponent(std::string_view typeName) const {
  for (auto& c : components_)
    if (!c->destroyed() && c->type_ && c->type_->name == typeName) return c.get();
  return nullptr;
}

void SceneObject::destroy() {
  if (destroyed_) return;
  bool wasLive = live_;
  if (wasLive) {
    // Set directly rather than through refreshLive(), so the children stay live and run their own
    // onDeactivate when destroyed below.
    live_ = false;
    refreshFrameSlots();
    for (auto& c : components_)
      if (c->created_ && c->enabled_ && !c->destroyed_) c->onDeactivate();
  }
  for (auto& c : components_) {
    c->stopRoutines();
    // A component whose onCreate never ran gets no onDestroy either.
    if (c->created_ && !c->destroyed_) c->onDestroy();
  }
  destroyed_ = true;
  engine_->hierarchyChanged();
  refreshFrameSlots();
  // Hooks may change the list while it is walked, so a copy is walked: on the stack for the
  // few children most objects have, as a whole scene goes through here at every level start.
  constexpr std::size_t kFew = 16;
  if (children_.size() <= kFew) {
    std::array<SceneObject*, kFew> kids;
    const std::size_t n = children_.size();
    std::copy(children_.begin(), children_.end(), kids.begin());
    for (std::size_t i = 0; i < n; ++i) kids[i]->destroy();
  } else {
    auto kids = children_;
    for (auto* ch : kids) ch->destroy();
  }
  engine_->markDirty();
}

void SceneObject::keepAcrossLoads() {
  SceneObject* root = this;
  while (root->parent_) root = root->parent_;
  // The flag stays on the object that is the root now; a later setParent() does not carry it to a
  // new root.
  root->keep_ = true;
}

}  // namespace gw
