#include "engine/physics/physics_world.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <typeinfo>

#include "engine/core/component.h"
#include "engine/core/reflection.h"
#include "engine/core/same_bits.h"
#include "engine/physics/broadphase_grid.h"
#include "engine/physics/collider.h"
#include "engine/core/pointer_table.h"
#include "engine/physics/rigid_body.h"
#include "engine/physics/shape_tests.h"

namespace gw {

namespace {
// Solid pairs stay in contact while within this distance, so a body pushed out to touching
// does not leave and re-enter every step.
constexpr float kSkin = 0.01f;
// A fast body takes sub-steps so that it moves at most this share of its thinnest extent in
// one: the overlap tests then meet a thin wall before the body's middle is past it.
constexpr float kTravelShare = 0.25f;
constexpr int kMaxSubsteps = 16;

uint64_t pairKey(int a, int b) {
  if (a > b) std::swap(a, b);
  return (static_cast<uint64_t>(static_cast<uint32_t>(a)) << 32) | static_cast<uint32_t>(b);
}
int pairLo(uint64_t k) { return static_cast<int>(k >> 32); }
int pairHi(uint64_t k) { return static_cast<int>(k & 0xffffffffu); }
// Drawn from by every world, so a version is never seen twice, even by a new world at an old
// one's address.
std::atomic<uint64_t> nextStillVersion{1};
uint64_t newStillVersion() { return nextStillVersion.fetch_add(1, std::memory_order_relaxed); }
}  // namespace

struct PhysicsWorld::Impl {
  struct ColliderSlot {
    Collider* c = nullptr;
    const SceneObject* object = nullptr;  // c's, kept here so pair tests need not read c
    Ref<Collider> ref;
    uint64_t version = 0;
    bool trigger = false;
    Vec3 center, size;
    float radius = 0;
    bool fresh = true;  // not yet seen by overlap detection
    uint64_t movedStep = 0;
    uint64_t visitStep = 0;  // last step a moved object above it was looked at
    uint64_t queryRound = 0;  // the last grid query that listed it
    int body = -1;
    // No body of this world above body's object: while body is kinematic, nothing inside a
    // step moves this collider.
    bool bodyOnTop = false;
    uint32_t bodyEpoch = 0;
    uint64_t placeEpoch = 0;  // the world's placeEpoch when body was last looked for
    WorldShape shape;
    ShapeTurn turn;  // what shape takes from the collider's turn, scale and size
    BroadphaseGrid::Cells cells;
  };
  struct BodySlot {
    RigidBody* b = nullptr;
    std::vector<int> colliders;  // solid ones, in slot order
    bool stillAllStep = false;   // asleep from the start of this step on: nothing moved it
    // No other body of this world above or below its object: no read inside the step sees
    // its pose but its own, so its moves are kept here and written to the object once.
    bool alone = false;
    bool pending = false;  // moved since its object was last written
    // While pending, once a second move asks: the parent is at a plain pose (or none).
    enum class Parent : uint8_t { Unknown, Plain, Other } parent = Parent::Unknown;
    Vec3 written;              // what the last move set its position to
  };
  // What the response saw of a solid contact, for the collision event.
  struct ContactRecord {
    uint64_t key;
    Vec3 point;
    Vec3 normalToLo;  // towards the collider of the lower slot
    Vec3 relVelLo;    // the lower slot's velocity minus the other's
  };
  struct Event {
    Ref<Collider> a, b;
    int slotA, slotB;
    bool trigger;
    Vec3 point, normalToA, relVelA;
  };

  std::vector<ColliderSlot> cs;
  std::vector<int> freeC;
  std::vector<BodySlot> bs;
  std::vector<int> freeB;
  BroadphaseGrid grid;
  std::vector<uint64_t> pairs;  // colliders in contact, sorted
  std::vector<ContactRecord> records;
  std::vector<int> scratch;
  uint64_t queryRound = 0;  // counts the queries read into scratch, to take each entry once
  std::vector<int> withBody;    // slots of colliders that move with a body
  std::vector<int> pendingBodies;  // bodies whose moves wait to be written
  std::vector<int> movedSlots;  // slots whose shape changed this step
  std::vector<int> freshSlots;  // slots added since the last overlap detection
  uint64_t stepNo = 1;
  uint32_t bodyEpoch = 1;
  bool listsDirty = true;
  uint64_t listedPlaceEpoch = 0;  // placeEpoch when the lists were made
  // Every collider is looked at only when something may have changed them all: the first step,
  // a body added or removed (colliders change bodies), a shape setting written.
  bool lookAtAll = true;
  uint32_t lookedEpoch = 0;
  uint64_t lookedShapeWrites = 0;
  // What lies below each object moved from outside, so that a move costs its colliders, not a
  // walk of its subtree: every object walked keeps its parent then (a different one later means
  // the hierarchy changed), and a walked moved object keeps its slots in walk order. All of it
  // is forgotten when a collider or body comes or goes, or a moved object's parent is not the
  // one kept (re-parented, or new here).
  struct Placed {
    const SceneObject* parent = nullptr;
    int32_t below = -1;  // into belows, once walked as a moved object
  };
  struct Below {
    std::vector<int> colliders, bodies;
  };
  PointerTable<Placed> placed;
  std::vector<Below> belows;
  size_t belowsUsed = 0;  // belows past it keep their lists' memory for reuse
  // Counts the times all that was forgotten. While it and bodyEpoch stand, no collider has
  // changed parents, so a collider that only moved still has the body it had.
  uint64_t placeEpoch = 1;
  std::vector<SceneObject*> movedObjects;  // taken from the engine, its memory kept
  std::vector<int> stillFound;         // forEachStillSolid's list, its memory kept
  bool stillFoundBusy = false;         // a visitor casting again gets a list of its own
  size_t liveColliders = 0, liveBodies = 0;
  // Changes whenever what forEachStillSolid could answer changes.
  uint64_t stillVersion = newStillVersion();

  static bool still(const ColliderSlot& s) {
    return s.c && !s.trigger && s.body == -1 && s.version != 0;
  }
  void stillChanged() { stillVersion = newStillVersion(); }
  float cellSize = -1;  // the grid's, as last set
  void setCellSize(float size) {
    if (size == cellSize) return;
    stillChanged();  // the grid's answers may differ
    cellSize = size;
    grid.setCellSize(size);
  }

  RigidBody* bodyAt(int slot) const { return slot >= 0 ? bs[slot].b : nullptr; }
  bool dynamicBody(int slot) const {
    RigidBody* b = bodyAt(slot);
    return b && !b->isKinematic();
  }
  Vec3 velocityOf(const ColliderSlot& s) const {
    RigidBody* b = bodyAt(s.body);
    return b && !b->isKinematic() ? b->velocity_ : Vec3{};
  }
  // The slot of c.attachedBody() if it is in this world: the same walk up the chain, with each
  // component's class looked up by index instead of cast.
  int bodySlotOf(const Collider& c, PhysicsWorld* self) {
    for (const SceneObject* o = &c.object(); o; o = o->parent())
      for (const auto& comp : o->components()) {
        if (roleOf(*comp) != Role::Body || comp->destroyed()) continue;
        const auto& b = static_cast<const RigidBody&>(*comp);
        if (!b.isActiveAndEnabled()) break;  // the first one rules: on to the parent
        return b.world_ == self ? b.slot_ : -1;
      }
    return -1;
  }

  // What game code changed between steps: every collider when the shape settings or the
  // bodies changed, else only the new colliders and those under objects moved from outside.
  void refreshChanged(PhysicsWorld* self) {
    // A moved object whose parent is not the one kept was re-parented (or is new here): first,
    // so that every collider looked at below sees the hierarchy as changed.
    for (SceneObject* o : movedObjects) {
      if (!o || !o->hasMoveListeners()) continue;
      const Placed* p = placed.find(o);
      if (!p || p->parent != o->parent()) {
        forgetBelow();
        break;
      }
    }
    const uint64_t writes = shape_fields::writes();
    if (lookAtAll || lookedEpoch != bodyEpoch || lookedShapeWrites != writes) {
      lookAtAll = false;
      lookedEpoch = bodyEpoch;
      lookedShapeWrites = writes;
      for (int i = 0; i < static_cast<int>(cs.size()); ++i) refreshSlot(i, self);
    } else {
      for (int i : freshSlots) refreshSlot(i, self);
    }
    // A pose set from outside moves the colliders below it and wakes the bodies there.
    for (SceneObject* o : movedObjects)
      if (o) visitMoved(*o, self);
    refreshLists(self);
  }

  void forgetBelow() {
    placed.clear();
    belowsUsed = 0;
    ++placeEpoch;
  }

  // What a component class is to the world, found once per class: every component of a class
  // is of that very class, so the walk of moved objects casts nothing per component.
  enum class Role : uint8_t { Unknown, Collider, Body, Other };
  std::vector<Role> roles;  // by TypeInfo::index
  Role roleOf(Component& comp) {
    const uint32_t i = comp.type().index;
    if (i >= roles.size()) roles.resize(i + 1, Role::Unknown);
    Role& r = roles[i];
    if (r == Role::Unknown)
      r = dynamic_cast<Collider*>(&comp)    ? Role::Collider
          : dynamic_cast<RigidBody*>(&comp) ? Role::Body
                                            : Role::Other;
    return r;
  }

  void visitMoved(SceneObject& o, PhysicsWorld* self) {
    if (!o.hasMoveListeners()) return;
    auto [p, isNew] = placed.insert(&o);
    if (isNew) p->parent = o.parent();
    int32_t below = p->below;
    if (below < 0) {
      below = static_cast<int32_t>(belowsUsed++);
      if (belows.size() < belowsUsed) belows.emplace_back();
      Below& b = belows[below];
      b.colliders.clear();
      b.bodies.clear();
      walkBelow(o, self, b);
      placed.find(&o)->below = below;  // the walk may have moved the entry
    }
    // A collider below two moved objects is looked at once.
    for (int i : belows[below].colliders)
      if (cs[i].visitStep != stepNo) {
        cs[i].visitStep = stepNo;
        refreshSlot(i, self);
      }
    for (int i : belows[below].bodies)
      if (RigidBody* b = bs[i].b; b && b->sleeping_) b->wakeUp();
  }

  void walkBelow(const SceneObject& o, PhysicsWorld* self, Below& into) {
    if (!o.hasMoveListeners()) return;
    if (auto [p, isNew] = placed.insert(&o); isNew) p->parent = o.parent();
    for (const auto& comp : o.components()) {
      const Role role = roleOf(*comp);
      if (role == Role::Collider) {
        auto& c = static_cast<const Collider&>(*comp);
        if (c.world_ == self) into.colliders.push_back(c.slot_);
      } else if (role == Role::Body) {
        auto& b = static_cast<const RigidBody&>(*comp);
        if (b.world_ == self) into.bodies.push_back(b.slot_);
      }
    }
    for (const SceneObject* child : o.children()) walkBelow(*child, self, into);
  }

  // Inside the step only dynamic bodies move, and what lies below them: so of the colliders
  // that move with a body, not those whose body has slept all along, nor those of a kinematic
  // body with no body above it.
  void refreshWithBodies(PhysicsWorld* self) {
    for (int i : withBody) {
      const ColliderSlot& s = cs[i];
      if (s.c && s.body >= 0) {
        const BodySlot& b = bs[s.body];
        if (b.stillAllStep && b.b->sleeping_) continue;
        if (s.bodyOnTop && b.b->isKinematic_) continue;
      }
      refreshSlot(i, self);
    }
    refreshLists(self);
  }

  // The body lists, again when colliders or bodies came or went or the hierarchy changed.
  void refreshLists(PhysicsWorld* self) {
    if (!listsDirty && listedPlaceEpoch == placeEpoch) return;
    listsDirty = false;
    listedPlaceEpoch = placeEpoch;
    for (auto& b : bs) {
      b.colliders.clear();
      b.alone = b.b != nullptr;
    }
    for (auto& b : bs)
      if (b.b) markNested(b, self);
    withBody.clear();
    for (int i = 0; i < static_cast<int>(cs.size()); ++i) {
      ColliderSlot& s = cs[i];
      if (!s.c || s.body < 0) continue;
      withBody.push_back(i);
      if (!s.trigger) bs[s.body].colliders.push_back(i);
      s.bodyOnTop = !bodyAbove(bs[s.body].b->object(), self);
    }
  }

  // A body with another one above it, and every body above it, are not alone.
  void markNested(BodySlot& b, PhysicsWorld* self) {
    for (const SceneObject* p = b.b->object().parent(); p; p = p->parent())
      for (const auto& comp : p->components())
        if (roleOf(*comp) == Role::Body) {
          const auto& above = static_cast<const RigidBody&>(*comp);
          if (above.world_ != self) continue;
          b.alone = false;
          bs[above.slot_].alone = false;
        }
  }

  bool bodyAbove(const SceneObject& o, PhysicsWorld* self) {
    for (const SceneObject* p = o.parent(); p; p = p->parent())
      for (const auto& comp : p->components())
        if (roleOf(*comp) == Role::Body && static_cast<const RigidBody&>(*comp).world_ == self)
          return true;
    return false;
  }

  void refreshSlot(int i, PhysicsWorld* self) {
    ColliderSlot& s = cs[i];
    if (!s.c) return;
    const bool wasStill = still(s);  // a body found above it stops it being one
    const Collider& c = *s.c;
    uint64_t v = c.object().transformVersion();
    bool isBox = c.shape() == ShapeKind::Box;
    Vec3 size = isBox ? static_cast<const BoxCollider&>(c).size.get() : Vec3{};
    float radius = isBox ? 0 : static_cast<const SphereCollider&>(c).radius.get();
    const bool trigger = c.isTrigger;
    const Vec3 center = c.center;
    bool changed = v != s.version || trigger != s.trigger || !(center == s.center) ||
                   !(size == s.size) || radius != s.radius;
    if (s.bodyEpoch != bodyEpoch || s.placeEpoch != placeEpoch) {
      int body = bodySlotOf(c, self);
      if (body != s.body) {
        s.body = body;
        changed = true;
        listsDirty = true;
      }
      s.bodyEpoch = bodyEpoch;
      s.placeEpoch = placeEpoch;
    }
    if (!changed) return;
    if (trigger != s.trigger) listsDirty = true;
    s.version = v;
    s.trigger = trigger;
    s.center = center;
    s.size = size;
    s.radius = radius;
    worldShape(c, s.shape, s.turn);
    if (s.movedStep != stepNo) movedSlots.push_back(i);
    s.movedStep = stepNo;
    grid.update(i, s.cells, s.shape.lo, s.shape.hi);
    if (wasStill || still(s)) stillChanged();
  }

  void integrate(const PhysicsSettings& set, float h) {
    for (auto& slot : bs) {
      RigidBody* b = slot.b;
      if (!b || b->isKinematic_ || b->sleeping_) continue;
      Vec3 a = b->force_;
      if (b->useGravity_) a += set.gravity;
      b->velocity_ += a * h;
      b->velocity_ *= 1.0f / (1.0f + b->drag_ * h);
      b->angularVelocity_ *= 1.0f / (1.0f + b->angularDrag_ * h);
      if (b->velocity_.lengthSq() > 0) shift(slot, b->velocity_ * h);
      SceneObject& o = b->object();
      Vec3 w = b->angularVelocity_;
      if (w.lengthSq() > 0) {
        Quat q = o.rotation();
        Quat dq = Quat{w.x, w.y, w.z, 0} * q;
        float k = 0.5f * h;
        o.setRotation(Quat{q.x + dq.x * k, q.y + dq.y * k, q.z + dq.z * k, q.w + dq.w * k});
      }
    }
  }

  int fastSubsteps(const PhysicsSettings& set, float dt) const {
    int n = 1;
    for (const auto& slot : bs) {
      RigidBody* b = slot.b;
      if (!b || b->isKinematic_ || b->sleeping_ || slot.colliders.empty()) continue;
      float thin = -1;
      for (int ci : slot.colliders) {
        Vec3 e = cs[ci].shape.hi - cs[ci].shape.lo;
        float m = std::min(e.x, std::min(e.y, e.z));
        if (thin < 0 || m < thin) thin = m;
      }
      const float travel = (b->velocity_.length() + set.gravity.length() * dt) * dt;
      if (thin > 0) n = std::max(n, static_cast<int>(std::ceil(travel / (kTravelShare * thin))));
    }
    return std::min(n, kMaxSubsteps);
  }

  // A kinematic body moved by its pose wakes the sleeping bodies it now overlaps, so that they
  // are pushed out this step rather than the next.
  void wakeTouchedByKinematic() {
    bool anyAsleep = false;
    for (const auto& slot : bs)
      if (slot.b && slot.b->sleeping_ && !slot.b->isKinematic_) anyAsleep = true;
    if (!anyAsleep) return;  // nothing to wake: no look around the moved ones
    for (auto& slot : bs) {
      RigidBody* k = slot.b;
      if (!k || !k->isKinematic_ || k->seenVersion_ == k->object().transformVersion()) continue;
      for (int ci : slot.colliders)
        grid.forEachNear(cs[ci].shape.lo, cs[ci].shape.hi, [&](int oi) {
          RigidBody* o = bodyAt(cs[oi].body);
          if (o && o->sleeping_ && !o->isKinematic_ && !cs[oi].trigger &&
              boundsOverlap(cs[ci].shape, cs[oi].shape, kSkin))
            o->wakeUp();
        });
    }
  }

  void moveBody(int bodySlot, Vec3 d) {
    shift(bs[bodySlot], d);
    for (int ci : bs[bodySlot].colliders) cs[ci].shape.translate(d);
  }

  // setPosition(position() + d) on the body's object, to the bit. A body alone keeps its
  // moves and writes its object once (writeBack), so a chain of pushes costs one write.
  void shift(BodySlot& s, Vec3 d) {
    SceneObject& o = s.b->object();
    if (!s.alone) {
      o.setPosition(o.position() + d);
      return;
    }
    if (!s.pending) {
      s.pending = true;
      s.parent = BodySlot::Parent::Unknown;
      s.written = o.position() + d;
      pendingBodies.push_back(static_cast<int>(&s - bs.data()));
      return;
    }
    // Nothing inside the step moves the parent of a body alone.
    if (s.parent == BodySlot::Parent::Unknown)
      s.parent = !o.parent() || plainPose(*o.parent()) ? BodySlot::Parent::Plain
                                                       : BodySlot::Parent::Other;
    s.written = readBack(o, s.parent == BodySlot::Parent::Plain, s.written) + d;
  }

  // What o.position() gives after o.setPosition(p): p taken into the parent's space and back.
  static Vec3 readBack(const SceneObject& o, bool plainParent, Vec3 p) {
    const SceneObject* parent = o.parent();
    if (!parent) return p;
    if (plainParent && std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z))
      return p + Vec3{};  // the round trip through a plain pose only turns -0 into +0
    return parent->transformPoint(parent->inverseTransformPoint(p));
  }
  // At the origin (+0 to the bit), unturned and unscaled.
  static bool plainPose(const SceneObject& o) {
    const Vec3 at = o.position(), scale = o.lossyScale();
    const Quat turn = o.rotation();
    return sameBits(at, Vec3{}) && turn.x == 0 && turn.y == 0 && turn.z == 0 &&
           turn.w == 1 && scale.x == 1 && scale.y == 1 && scale.z == 1;
  }

  // Before anything reads the bodies' poses.
  void writeBack() {
    for (int i : pendingBodies) {
      BodySlot& s = bs[i];
      s.pending = false;
      if (s.b) s.b->object().setPosition(s.written);
    }
    pendingBodies.clear();
  }

  void record(int self, int other, const ContactPoint& cp, Vec3 relVel) {
    uint64_t k = pairKey(self, other);
    for (auto& r : records)
      if (r.key == k) return;
    bool selfLo = self < other;
    records.push_back({k, cp.point, selfLo ? cp.normal : -cp.normal, selfLo ? relVel : -relVel});
  }

  void resolve(const PhysicsSettings& set, float h) {
    for (int bi = 0; bi < static_cast<int>(bs.size()); ++bi) {
      RigidBody* b = bs[bi].b;
      if (!b || b->isKinematic_ || b->sleeping_) continue;
      for (size_t k = 0; k < bs[bi].colliders.size(); ++k) {
        int ci = bs[bi].colliders[k];
        if (set.ground) groundContact(set, bi, cs[ci].shape, h);
        // Each solid of another body once, in slot order (each push moves what the next sees).
        scratch.clear();
        ++queryRound;
        grid.forEachNear(cs[ci].shape.lo, cs[ci].shape.hi, [&](int oi) {
          ColliderSlot& o = cs[oi];
          if (o.queryRound == queryRound) return;
          o.queryRound = queryRound;
          if (o.c && !o.trigger && o.body != bi && oi != ci) scratch.push_back(oi);
        });
        std::sort(scratch.begin(), scratch.end());
        for (int oi : scratch) {
          ColliderSlot& o = cs[oi];
          if (!boundsOverlap(cs[ci].shape, o.shape, 0)) continue;
          ContactPoint cp;
          if (!shapeContact(cs[ci].shape, o.shape, 0, cp)) continue;
          if (dynamicBody(o.body)) {
            bodyContact(bi, o.body, ci, oi, cp);
          } else {
            Vec3 v = b->velocity_;
            record(ci, oi, cp, v);
            moveBody(bi, cp.normal * cp.depth);
            float vn = dot(v, cp.normal);
            if (vn < 0) b->velocity_ = v - cp.normal * vn;
          }
        }
      }
    }
  }

  void groundContact(const PhysicsSettings& set, int bi, const WorldShape& s, float h) {
    float depth = set.groundHeight - s.lowestY();
    if (depth <= 0) return;
    RigidBody* b = bs[bi].b;
    moveBody(bi, {0, depth, 0});
    Vec3& v = b->velocity_;
    if (v.y < 0) v.y = 0;
    // Ground friction slows sliding, and rolling stops, so bodies come to rest.
    Vec3 t{v.x, 0, v.z};
    float len = t.length();
    if (len > 0) {
      float dec = std::min(len, set.groundFriction * std::fabs(set.gravity.y) * h);
      v.x *= (len - dec) / len;
      v.z *= (len - dec) / len;
    }
    b->angularVelocity_ *= 1.0f / (1.0f + set.groundFriction * 10 * h);
  }

  void bodyContact(int bi, int bj, int ci, int cj, const ContactPoint& cp) {
    RigidBody* a = bs[bi].b;
    RigidBody* o = bs[bj].b;
    Vec3 rel = a->velocity_ - o->velocity_;
    float vn = dot(rel, cp.normal);
    if (o->sleeping_ && vn >= 0) {
      // Resting against a sleeping body: it is a wall for now.
      record(ci, cj, cp, rel);
      moveBody(bi, cp.normal * cp.depth);
      return;
    }
    o->wakeUp();
    record(ci, cj, cp, rel);
    float ia = 1 / a->mass_, ib = 1 / o->mass_;
    float share = ia / (ia + ib);
    moveBody(bi, cp.normal * (cp.depth * share));
    moveBody(bj, cp.normal * (-cp.depth * (1 - share)));
    if (vn < 0) {
      float j = -vn / (ia + ib);
      a->velocity_ += cp.normal * (j * ia);
      o->velocity_ -= cp.normal * (j * ib);
    }
  }

  void settle(const PhysicsSettings& set, float dt) {
    for (auto& slot : bs) {
      RigidBody* b = slot.b;
      if (!b) continue;
      if (!b->sleeping_) slot.stillAllStep = false;
      if (!b->isKinematic_ && !b->sleeping_) {
        b->force_ = {};
        if (b->velocity_.length() < set.sleepSpeed &&
            b->angularVelocity_.length() < set.sleepSpeed) {
          b->stillTime_ += dt;
          if (b->stillTime_ >= set.sleepDelay) b->sleep();
        } else {
          b->stillTime_ = 0;
        }
      }
      // Only a kinematic body's own moves are looked for (the next step's wake of what it
      // touches); any body's pose set from outside reaches the world as a moved object.
      if (b->isKinematic_) b->seenVersion_ = b->object().transformVersion();
    }
  }

  bool eligible(const ColliderSlot& a, const ColliderSlot& b) const {
    if (a.object == b.object) return false;
    if (a.body >= 0 && a.body == b.body) return false;
    if (a.trigger || b.trigger) return true;
    return a.body >= 0 || b.body >= 0;
  }

  // detect()'s lists, kept so a step allocates nothing for them.
  std::vector<int> detectMoved;
  std::vector<uint64_t> detectFound, detectKept, detectMerged;

  std::vector<Event> detect() {
    std::vector<int>& moved = detectMoved;
    moved.clear();
    for (int i : movedSlots)
      if (cs[i].c && cs[i].movedStep == stepNo) moved.push_back(i);
    for (int i : freshSlots)
      if (cs[i].c && cs[i].fresh) moved.push_back(i);
    movedSlots.clear();
    freshSlots.clear();
    std::sort(moved.begin(), moved.end());
    moved.erase(std::unique(moved.begin(), moved.end()), moved.end());
    std::vector<Event> events;
    if (moved.empty()) return events;
    auto isMoved = [&](int i) { return cs[i].fresh || cs[i].movedStep == stepNo; };
    std::vector<uint64_t>& found = detectFound;
    found.clear();
    for (int i : moved) {
      ColliderSlot& s = cs[i];
      // Each candidate once (the order does not matter: what is found is sorted below).
      ++queryRound;
      const Vec3 m{kSkin, kSkin, kSkin};
      grid.forEachNear(s.shape.lo - m, s.shape.hi + m, [&](int j) {
        if (cs[j].queryRound == queryRound) return;
        cs[j].queryRound = queryRound;
        if (j == i || !cs[j].c || (j < i && isMoved(j))) return;
        ColliderSlot& o = cs[j];
        if (!eligible(s, o)) return;
        float margin = s.trigger || o.trigger ? 0 : kSkin;
        if (!boundsOverlap(s.shape, o.shape, margin)) return;
        if (shapesMeet(s.shape, o.shape, margin)) found.push_back(pairKey(i, j));
      });
    }
    for (int i : moved) cs[i].fresh = false;
    std::sort(found.begin(), found.end());
    std::vector<uint64_t>& next = detectKept;
    next.clear();
    for (uint64_t k : pairs)
      if (!isMoved(pairLo(k)) && !isMoved(pairHi(k))) next.push_back(k);
    for (uint64_t k : found) {
      if (!std::binary_search(pairs.begin(), pairs.end(), k)) events.push_back(makeEvent(k));
    }
    std::vector<uint64_t>& merged = detectMerged;
    merged.clear();
    std::merge(next.begin(), next.end(), found.begin(), found.end(), std::back_inserter(merged));
    pairs.swap(merged);
    return events;
  }

  Event makeEvent(uint64_t k) {
    int lo = pairLo(k), hi = pairHi(k);
    ColliderSlot& l = cs[lo];
    ColliderSlot& h = cs[hi];
    Event e;
    e.trigger = l.trigger || h.trigger;
    // The trigger's side hears first.
    bool loFirst = !e.trigger || l.trigger;
    int a = loFirst ? lo : hi, b = loFirst ? hi : lo;
    e.a = cs[a].ref;
    e.b = cs[b].ref;
    e.slotA = a;
    e.slotB = b;
    const ContactRecord* rec = nullptr;
    for (auto& r : records)
      if (r.key == k) rec = &r;
    if (rec) {
      e.point = rec->point;
      e.normalToA = a == lo ? rec->normalToLo : -rec->normalToLo;
      e.relVelA = a == lo ? rec->relVelLo : -rec->relVelLo;
    } else {
      ContactPoint cp;
      shapeContact(cs[a].shape, cs[b].shape, kSkin, cp);
      e.point = cp.point;
      e.normalToA = cp.normal;
      e.relVelA = velocityOf(cs[a]) - velocityOf(cs[b]);
    }
    if (!e.trigger) {
      // A contact wakes a sleeping body.
      for (int s : {a, b})
        if (RigidBody* body = bodyAt(cs[s].body)) body->wakeUp();
    }
    return e;
  }
};

PhysicsWorld::PhysicsWorld() : impl_(std::make_unique<Impl>()) {}

PhysicsWorld::PhysicsWorld(Engine& engine, PhysicsSettings settings)
    : impl_(std::make_unique<Impl>()), settings_(settings) {
  install(engine);
}

PhysicsWorld::~PhysicsWorld() {
  for (auto& s : impl_->cs)
    if (s.c) {
      s.c->object().addMoveListeners(-1);
      s.c->world_ = nullptr;
      s.c->slot_ = -1;
    }
  for (auto& s : impl_->bs)
    if (s.b) {
      s.b->object().addMoveListeners(-1);
      s.b->world_ = nullptr;
      s.b->slot_ = -1;
    }
  // The engine may already be gone when the world outlives it.
  if (engine_ && Engine::currentOrNull() == engine_ && engine_->physicsSystem() == this)
    engine_->setPhysicsSystem(nullptr);
}

PhysicsWorld* PhysicsWorld::of(Engine& engine) {
  FrameSystem* system = engine.physicsSystem();
  // The usual case, asked by every cast, without a cast's walk of the class tree.
  if (system && typeid(*system) == typeid(PhysicsWorld)) return static_cast<PhysicsWorld*>(system);
  return dynamic_cast<PhysicsWorld*>(system);
}

void PhysicsWorld::install(Engine& engine) {
  engine_ = &engine;
  impl_->lookAtAll = true;
  impl_->forgetBelow();  // moves made while another system stepped were not seen
  engine.setPhysicsSystem(this);
  impl_->setCellSize(settings_.cellSize);
  for (auto& o : engine.objects()) {
    if (o->destroyed() || !o->activeInHierarchy()) continue;
    for (auto& c : o->components())
      if (auto* b = dynamic_cast<RigidBody*>(c.get()); b && b->isActiveAndEnabled()) add(*b);
  }
  for (auto& o : engine.objects()) {
    if (o->destroyed() || !o->activeInHierarchy()) continue;
    for (auto& c : o->components())
      if (auto* k = dynamic_cast<Collider*>(c.get()); k && k->isActiveAndEnabled()) add(*k);
  }
}

void PhysicsWorld::add(Collider& c) {
  if (c.world_ == this) return;
  if (c.world_) c.world_->remove(c);
  auto& im = *impl_;
  int slot;
  if (!im.freeC.empty()) {
    // Lowest free slot first, so the order does not depend on the order of removals.
    auto it = std::min_element(im.freeC.begin(), im.freeC.end());
    slot = *it;
    im.freeC.erase(it);
  } else {
    slot = static_cast<int>(im.cs.size());
    im.cs.emplace_back();
  }
  auto& s = im.cs[slot];
  s = Impl::ColliderSlot{};
  s.c = &c;
  s.object = &c.object();
  s.ref = c.refAs<Collider>();
  s.bodyEpoch = 0;  // look for the body at the next refresh
  c.world_ = this;
  c.slot_ = slot;
  c.object().addMoveListeners(1);
  im.freshSlots.push_back(slot);
  im.stillChanged();
  im.listsDirty = true;
  im.forgetBelow();
  ++im.liveColliders;
}

void PhysicsWorld::remove(Collider& c) {
  if (c.world_ != this || c.slot_ < 0) return;
  auto& im = *impl_;
  int slot = c.slot_;
  auto& s = im.cs[slot];
  im.grid.erase(slot, s.cells);
  im.stillChanged();
  im.pairs.erase(std::remove_if(im.pairs.begin(), im.pairs.end(),
                                [&](uint64_t k) { return pairLo(k) == slot || pairHi(k) == slot; }),
                 im.pairs.end());
  s = Impl::ColliderSlot{};
  im.freeC.push_back(slot);
  c.object().addMoveListeners(-1);
  c.world_ = nullptr;
  c.slot_ = -1;
  im.listsDirty = true;
  im.forgetBelow();
  --im.liveColliders;
}

void PhysicsWorld::add(RigidBody& b) {
  if (b.world_ == this) return;
  if (b.world_) b.world_->remove(b);
  auto& im = *impl_;
  int slot;
  if (!im.freeB.empty()) {
    auto it = std::min_element(im.freeB.begin(), im.freeB.end());
    slot = *it;
    im.freeB.erase(it);
  } else {
    slot = static_cast<int>(im.bs.size());
    im.bs.emplace_back();
  }
  im.bs[slot] = Impl::BodySlot{};
  im.bs[slot].b = &b;
  b.object().addMoveListeners(1);
  b.world_ = this;
  b.slot_ = slot;
  b.seenVersion_ = b.object().transformVersion();
  ++im.bodyEpoch;
  im.listsDirty = true;
  im.forgetBelow();
  ++im.liveBodies;
}

void PhysicsWorld::remove(RigidBody& b) {
  if (b.world_ != this || b.slot_ < 0) return;
  auto& im = *impl_;
  im.bs[b.slot_] = Impl::BodySlot{};
  im.freeB.push_back(b.slot_);
  b.object().addMoveListeners(-1);
  // Its colliders look for their body again (and drop it) at the next refresh.
  for (auto& s : im.cs)
    if (s.body == b.slot_) s.body = -2;
  b.world_ = nullptr;
  b.slot_ = -1;
  ++im.bodyEpoch;
  im.listsDirty = true;
  im.forgetBelow();
  --im.liveBodies;
}

uint64_t PhysicsWorld::stillSolidsVersion() const { return impl_->stillVersion; }

size_t PhysicsWorld::colliderCount() const { return impl_->liveColliders; }
size_t PhysicsWorld::bodyCount() const { return impl_->liveBodies; }

bool PhysicsWorld::inContact(const Collider& a, const Collider& b) const {
  if (a.world_ != this || b.world_ != this) return false;
  return std::binary_search(impl_->pairs.begin(), impl_->pairs.end(), pairKey(a.slot_, b.slot_));
}

bool PhysicsWorld::overlaps(const Collider& a, const Collider& b) {
  WorldShape sa = worldShape(a), sb = worldShape(b);
  return boundsOverlap(sa, sb, 0) && shapesMeet(sa, sb, 0);
}

void PhysicsWorld::forEachStillSolid(
    Vec3 lo, Vec3 hi, FunctionRef<void(const Collider&, const WorldShape&)> visit) const {
  auto& im = *impl_;
  // The kept list, unless a visitor casts again while it is being read.
  const bool nested = im.stillFoundBusy;
  std::vector<int> own;
  std::vector<int>& found = nested ? own : im.stillFound;
  // The still solids near the bounds, each once, in registration order.
  found.clear();
  const uint64_t round = ++im.queryRound;
  im.grid.forEachNear(lo, hi, [&](int i) {
    auto& s = im.cs[i];
    if (s.queryRound == round) return;
    s.queryRound = round;
    if (Impl::still(s)) found.push_back(i);
  });
  std::sort(found.begin(), found.end());
  WorldShape bounds;
  bounds.lo = lo;
  bounds.hi = hi;
  im.stillFoundBusy = true;
  for (int i : found) {
    const auto& s = im.cs[i];
    // Looked at again: a visitor may have switched a collider off.
    if (!Impl::still(s)) continue;
    if (boundsOverlap(s.shape, bounds, 0)) visit(*s.c, s.shape);
  }
  im.stillFoundBusy = nested;
}

void PhysicsWorld::sceneUnloading(Engine&) { impl_->records.clear(); }

namespace {
// The objects that hear about a collider's contacts: its own, and the one carrying its body.
int recipients(Collider& c, SceneObject* out[2]) {
  out[0] = &c.object();
  RigidBody* b = c.attachedBody();
  if (b && &b->object() != out[0]) {
    out[1] = &b->object();
    return 2;
  }
  return 1;
}

template <class Fn>
void deliver(Collider& side, Fn&& call) {
  SceneObject* objs[2];
  int n = recipients(side, objs);
  for (int i = 0; i < n; ++i) {
    if (objs[i]->destroyed()) continue;
    auto comps = objs[i]->components();  // handlers may add or remove components
    for (auto& c : comps)
      if (!c->destroyed() && c->isActiveAndEnabled()) call(*c);
  }
}
}  // namespace

void PhysicsWorld::step(Engine& engine, double dt) {
  // Set as the physics system directly: pick up what is already live.
  if (engine_ != &engine) install(engine);
  if (!(dt > 0)) return;
  auto& im = *impl_;
  im.setCellSize(settings_.cellSize);
  ++im.stepNo;
  im.records.clear();
  engine.takeMovedObjects(im.movedObjects);
  im.refreshChanged(this);
  for (auto& s : im.bs) s.stillAllStep = s.b && s.b->sleeping_;
  int n = std::max(1, static_cast<int>(std::ceil(dt / std::max(1e-4f, settings_.maxStep))));
  im.wakeTouchedByKinematic();
  n = std::max(n, im.fastSubsteps(settings_, static_cast<float>(dt)));
  float h = static_cast<float>(dt / n);
  for (int i = 0; i < n; ++i) {
    im.integrate(settings_, h);
    im.writeBack();
    im.refreshWithBodies(this);
    im.resolve(settings_, h);
  }
  im.writeBack();
  im.settle(settings_, static_cast<float>(dt));
  im.refreshWithBodies(this);
  std::vector<Impl::Event> events = im.detect();
  // What the step itself moved is known already; what handlers and game code move from here
  // on is the next step's news.
  engine.takeMovedObjects(im.movedObjects);
  for (auto& e : events) {
    Collider* a = e.a.get();
    Collider* b = e.b.get();
    // A collider switched off (or gone) while earlier events were handled fires nothing more.
    if (!a || !b || a->world_ != this || b->world_ != this || a->slot_ != e.slotA ||
        b->slot_ != e.slotB)
      continue;
    if (e.trigger) {
      deliver(*a, [&](Component& c) { c.onTriggerEnter(*b); });
      // The other side still hears of the contact that began, unless a handler destroyed one.
      if (e.a.get() && (b = e.b.get())) deliver(*b, [&](Component& c) { c.onTriggerEnter(*a); });
    } else {
      Collision ca{b, b->attachedBody(), e.point, e.normalToA, e.relVelA};
      deliver(*a, [&](Component& c) { c.onCollision(ca); });
      if (e.a.get() && (b = e.b.get())) {
        Collision cb{a, a->attachedBody(), e.point, -e.normalToA, -e.relVelA};
        deliver(*b, [&](Component& c) { c.onCollision(cb); });
      }
    }
  }
}

}  // namespace gw
