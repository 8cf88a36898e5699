#pragma once
// A scene object: name, tag, active flag, hierarchy, transform and components.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/core/same_bits.h"
#include "engine/core/small_list.h"

namespace gw {

class Component;
class Engine;
struct TypeInfo;

class SceneObject : public std::enable_shared_from_this<SceneObject> {
 public:
  using ChildList = SmallList<SceneObject*, 3>;
  using ComponentList = SmallList<std::shared_ptr<Component>, 2>;

  SceneObject(Engine& engine, std::string name);
  ~SceneObject();
  SceneObject(const SceneObject&) = delete;
  SceneObject& operator=(const SceneObject&) = delete;

  Engine& engine() const { return *engine_; }
  ObjectRef ref() { return ObjectRef(shared_from_this(), this); }

  const std::string& name() const { return name_; }
  void setName(std::string n) { name_ = std::move(n); }
  const std::string& tag() const { return tag_; }
  void setTag(std::string t) { tag_ = std::move(t); }
  bool compareTag(std::string_view t) const { return tag_ == t; }
  // The id the object had in its scene file ("" for objects made in code).
  const std::string& fileId() const { return fileId_; }
  void setFileId(std::string id) { fileId_ = std::move(id); }

  // Activation: live means this and every parent is active.
  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return live_; }
  void setActive(bool active);

  // Hierarchy.
  SceneObject* parent() const { return parent_; }
  const ChildList& children() const { return children_; }
  // Re-parents; with keepWorldPose the world pose stays where it is (the local pose changes).
  void setParent(SceneObject* parent, bool keepWorldPose = true);
  SceneObject* findChild(std::string_view name) const;
  // Name path below this object: "Panel/Button".
  SceneObject* findPath(std::string_view path) const;
  std::string path() const;

  // Transform.
  Vec3 localPosition() const { return localPos_; }
  Quat localRotation() const { return localRot_; }
  Vec3 localScale() const { return localScale_; }
  void setLocalPosition(Vec3 p) { setLocal(localPos_, p); }
  void setLocalRotation(Quat q) { setLocal(localRot_, q.normalized()); }
  void setLocalScale(Vec3 s) { setLocal(localScale_, s); }
  Vec3 localEulerAngles() const { return localRot_.eulerAngles(); }
  void setLocalEulerAngles(Vec3 deg) { setLocalRotation(Quat::euler(deg)); }

  Vec3 position() const { return worldPose().position; }
  Quat rotation() const { return worldPose().rotation; }
  Vec3 lossyScale() const { return worldPose().scale; }
  void setPosition(Vec3 p);
  void setRotation(Quat q);
  Vec3 eulerAngles() const { return rotation().eulerAngles(); }
  void setEulerAngles(Vec3 deg) { setRotation(Quat::euler(deg)); }
  Mat4 worldMatrix() const;
  Vec3 transformPoint(Vec3 local) const;
  Vec3 inverseTransformPoint(Vec3 world) const;
  // The world position, rotation and scale from one look at the kept pose (the physics reads
  // all three of every collider that moved).
  void readWorldPose(Vec3& position, Quat& rotation, Vec3& scale) const {
    const WorldPose& w = worldPose();
    position = w.position;
    rotation = w.rotation;
    scale = w.scale;
  }
  // A pose as world poses are kept: composed from the parent's, the scale taken axis by axis.
  struct WorldPose {
    Vec3 position;
    Quat rotation;
    Vec3 scale;
  };
  // This object's pose from `frame`, one of its parents (null: the world): from its position
  // and turned with it, scaled as in the world (the world pose without `frame`'s position and
  // rotation).
  WorldPose poseIn(const SceneObject* frame) const;
  // This object's pose below a parent posed `parent` (the world pose, from the parent's).
  WorldPose poseBelow(const WorldPose& parent) const {
    return {parent.position + parent.rotation.rotate(mul(parent.scale, localPos_)),
            (parent.rotation * localRot_).normalized(), mul(parent.scale, localScale_)};
  }
  // Parts on this object or below that must hear when it moves (the physics world's colliders
  // and bodies): only an object with some is listed in the engine's moved objects.
  void addMoveListeners(int delta);
  bool hasMoveListeners() const { return moveListeners_ > 0; }
  // Bumped whenever this object's or a parent's transform changes (physics uses it to see a
  // collider moved by setting its pose).
  uint64_t transformVersion() const {
    return stale_ & kVersionStale ? refreshVersion() : chainVersion_;
  }
  // Bumped whenever this object's own transform changes or it gets another parent.
  uint64_t localVersion() const { return version_; }

  // Components.
  const ComponentList& components() const { return components_; }
  Component* addComponent(const TypeInfo& type);
  template <class T>
  T* addComponent();
  template <class T>
  T* getComponent() const;
  template <class T>
  T* getComponentInChildren() const;
  Component* getComponent(std::string_view typeName) const;

  // Destroys this object and its children at the end of the frame; handles read empty at once.
  void destroy();
  bool destroyed() const { return destroyed_; }

  // Survive scene loads (roots only; children come along).
  void keepAcrossLoads();
  bool keptAcrossLoads() const { return keep_; }

 private:
  friend class Engine;
  friend class SceneLoader;
  // The world pose is kept until this object or one above it moves (a moving machine's parts
  // and the wheels that each ask for its pose then compute it once a frame, not once a
  // question, and never walk the chain more than once).
  // A move marks the kept poses below it stale, so a read is one test while nothing above the
  // object moved, however much moved elsewhere.
  const WorldPose& worldPose() const { return stale_ & kPoseStale ? refreshPose() : pose_; }
  const WorldPose& refreshPose() const;
  uint64_t refreshVersion() const;
  void touch();
  // Sets a part of the local pose. The same bits again change nothing where no part listens
  // for moves (a camera or a marker put where it stood): what is kept below stays right, and
  // the physics still hears every set of what it moves.
  template <class T>
  void setLocal(T& part, const T& value) {
    if (moveListeners_ == 0 && sameBits(part, value)) return;
    part = value;
    touch();
  }
  void markStale();
  void refreshLive();
  void refreshFrameSlots();
  void adopt(std::shared_ptr<Component> c);

  // Ticks at every transform change anywhere, so versions only grow.
  static inline uint64_t transformClock_ = 0;
  Engine* engine_;
  // The transform and what is kept of it come first, side by side: the physics and the
  // machines' parts read them on many objects a frame.
  SceneObject* parent_ = nullptr;
  uint64_t version_ = 0;
  // What must be made again before it is read. An object's descendants are stale in all it is
  // stale in, so marking stops at the first object already stale in both.
  static constexpr std::uint8_t kPoseStale = 1, kVersionStale = 2, kAllStale = 3;
  mutable std::uint8_t stale_ = kAllStale;
  mutable WorldPose pose_;
  mutable uint64_t chainVersion_ = 0;  // the largest version_ up the chain
  Vec3 localPos_;
  Quat localRot_;
  Vec3 localScale_{1, 1, 1};
  static constexpr std::size_t kNotMoved = static_cast<std::size_t>(-1);
  std::size_t movedSlot_ = kNotMoved;  // place in the engine's list of moved objects
  std::int64_t moveListeners_ = 0;     // on this object and below
  bool activeSelf_ = true;
  bool live_ = false;
  bool destroyed_ = false;
  bool keep_ = false;
  bool attached_ = false;  // part of the running scene (false while a scene file is staged)
  std::string name_;
  std::string tag_ = "Untagged";
  std::string fileId_;
  ChildList children_;
  ComponentList components_;
};

}  // namespace gw
