/*
 * Moves pooled cars along lanes of waypoints and decides each frame which cars are in the scene at
 * all. Starting traffic adopts new pool entries, copies the waypoint positions into paths_ and
 * places the first cars; the per-frame work does nothing before that. Each frame then drops
 * expired holds, parks distant cars, places parked ones near the player, records positions and
 * lights, and drives. The driving step relies on those records being fresh, so that order matters.
 * A car's driving flag decides whether it takes part; parking clears it and placing sets it.
 */
#include "platform/traffic_system.h"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/reflection.h"
#include "engine/core/same_bits.h"
#include "engine/physics/rigid_body.h"
#include "platform/car_camera.h"

namespace gw {
namespace {

// Moves v toward target by at most step and never past it: 8 toward 0 with step 0.2 gives 7.8, and
// 0.1 gives 0.
float approach(float v, float target, float step) {
  return v < target ? std::min(v + step, target) : std::max(v - step, target);
}

// Drops the height, so distances and directions are measured on the ground and slopes do not
// count.
Vec3 flat(Vec3 v) { return {v.x, 0, v.z}; }

// How long a cleared area refuses new cars, in game time.
constexpr float kHoldSeconds = 3;
// How far to the side of the driving line another car may be and still count as ahead in the lane.
constexpr float kLaneHalfWidth = 1.6f;

}  // namespace

void TrafficSystem::check(const TrafficSystem& t) {
  if (t.vehicleCount < 0) throw FieldError("vehicleCount: must not be negative");
  // A car placed between the two distances would be parked again by removeFar on the next frame.
  if (t.removeDistance < t.addDistance)
    throw FieldError("removeDistance: must be at least addDistance (cars would flicker)");
  if (t.minSpawnDistance > t.addDistance)
    throw FieldError("minSpawnDistance: greater than addDistance, no car could be added");
  if (t.greenLightTime < 0 || t.yellowLightTime < 0)
    throw FieldError("greenLightTime: light times must not be negative");
  // Written as a negated test so that NaN is refused too.
  if (!(t.carSpeed > 0)) throw FieldError("carSpeed: must be positive");
  if (!(t.carAcceleration > 0) || !(t.carBraking > 0))
    throw FieldError("carAcceleration: acceleration and braking must be positive");
  // An unset lane passes: buildLanes turns it into an empty path, which addNear steps over.
  for (size_t i = 0; i < t.lanes.size(); ++i)
    if (t.lanes[i] && t.lanes[i]->children().size() < 2)
      throw FieldError("lanes[" + std::to_string(i) + "]: a lane needs at least two waypoints");
}

void TrafficSystem::describe(TypeBuilder& t) {
  t.field("vehicleCount", &TrafficSystem::vehicleCount)
      .field("pool", &TrafficSystem::pool)
      .field("lanes", &TrafficSystem::lanes)
      .field("loopLanes", &TrafficSystem::loopLanes)
      .field("junctions", &TrafficSystem::junctions)
      .field("junctionRadius", &TrafficSystem::junctionRadius)
      .field("addDistance", &TrafficSystem::addDistance)
      .field("removeDistance", &TrafficSystem::removeDistance)
      .field("minSpawnDistance", &TrafficSystem::minSpawnDistance)
      .field("greenLightTime", &TrafficSystem::greenLightTime)
      .field("yellowLightTime", &TrafficSystem::yellowLightTime)
      .field("carSpeed", &TrafficSystem::carSpeed)
      .field("carAcceleration", &TrafficSystem::carAcceleration)
      .field("carBraking", &TrafficSystem::carBraking)
      .field("followGap", &TrafficSystem::followGap)
      .field("stopDistance", &TrafficSystem::stopDistance)
      .field("player", &TrafficSystem::player)
      .field("autoStart", &TrafficSystem::autoStart)
      .op("StartTraffic", &TrafficSystem::startTraffic)
      .op("StopTraffic", &TrafficSystem::stopTraffic)
      .op("SetTargetDensity", &TrafficSystem::setTargetDensity)
      .op("SetPlayer", &TrafficSystem::setPlayer)
      .op("ClearAroundPlayer", &TrafficSystem::clearAroundPlayer)
      .validate(&TrafficSystem::check);
}

void TrafficSystem::onCreate() {
  // The wish is kept apart from density_, which syncPool limits to the cars there are.
  requested_ = vehicleCount;
  syncPool();
}

// Takes in pool entries added since the last look (the pool may be filled after creation).
void TrafficSystem::syncPool() {
  for (auto& p : pool) {
    bool known = false;
    // Cars are matched by target, so calling this again adds only what is new. Growing cars_ can
    // move its elements, so no Car pointer may be held across this call.
    for (auto& c : cars_) known = known || c.object.sameTarget(p);
    if (known || !p) continue;
    Car c;
    c.object = p;
    cars_.push_back(c);
    park(cars_.back());  // pool cars wait out of the scene until they are given a lane
  }
  // With 8 requested and 5 cars the density is 5; once the pool has 10 it becomes 8 at the next
  // sync.
  density_ = std::clamp(requested_, 0, static_cast<int>(cars_.size()));
}

void TrafficSystem::onStart() {
  if (autoStart) startTraffic();
}

void TrafficSystem::buildLanes() {
  // World positions are copied once per start, so a waypoint moved while traffic runs has no
  // effect until the next start.
  paths_.clear();
  for (auto& lane : lanes) {
    std::vector<Vec3> pts;
    if (SceneObject* l = lane.get())
      for (SceneObject* wp : l->children()) pts.push_back(wp->position());
    // Pushed even when empty, so that an index into paths_ is also the index into lanes.
    paths_.push_back(std::move(pts));
  }
}

Vec3 TrafficSystem::centre() const {
  if (SceneObject* p = player.get()) return p->position();
  return object().position();
}

void TrafficSystem::startTraffic() {
  if (running_) return;
  syncPool();
  if (!player) logLine("TrafficSystem: no player reference; traffic runs around its own object");
  buildLanes();
  running_ = true;
  // The light cycle counts from here, so each start begins with north-south on green.
  startTime_ = engine().gameTime();
  addNear(centre());
}

void TrafficSystem::stopTraffic() {
  running_ = false;
  for (auto& c : cars_) park(c);
}

void TrafficSystem::park(Car& c) {
  // Cleared before the object is looked up, so a car whose object is gone also stops counting as
  // driving.
  c.driving = false;
  c.speed = 0;
  SceneObject* o = c.object.get();
  if (!o) return;
  if (auto* b = o->getComponent<RigidBody>()) b->setKinematic(true);
  o->setActive(false);
}

int TrafficSystem::activeCount() const {
  int n = 0;
  for (auto& c : cars_)
    if (c.driving && c.object) ++n;
  return n;
}

// Lowering the target parks cars now; raising it only changes density_, and addNear fills the gap
// on later frames. With 8 driving and a target of 3, the five farthest are parked.
void TrafficSystem::setTargetDensity(int n) {
  requested_ = n;
  syncPool();
  int extra = activeCount() - density_;
  if (extra <= 0) return;
  Vec3 at = centre();
  std::vector<Car*> driving;
  for (auto& c : cars_)
    if (c.driving && c.object) driving.push_back(&c);
  std::sort(driving.begin(), driving.end(), [&](Car* a, Car* b) {
    return distance(a->object->position(), at) > distance(b->object->position(), at);
  });
  // extra cannot exceed the list: activeCount uses the same test as the loop above, and density_
  // is never negative.
  for (int i = 0; i < extra; ++i) park(*driving[i]);
}

void TrafficSystem::clearTrafficInArea(Vec3 c, float radius) {
  for (auto& car : cars_)
    if (car.driving && car.object && distance(flat(car.object->position()), flat(c)) <= radius)
      park(car);
  // Only running traffic would refill the area at once; before the start there is no one to
  // keep out, and the first cars should not wait.
  if (running_) holds_.push_back(Hold{c, radius, engine().gameTime() + kHoldSeconds});
}

void TrafficSystem::clearAroundPlayer(float radius) { clearTrafficInArea(centre(), radius); }

bool TrafficSystem::held(Vec3 p) const {
  double now = engine().gameTime();
  // Expiry is tested here as well because holds are erased only in onFrame, while startTraffic can
  // place cars before that runs.
  for (auto& h : holds_)
    if (h.until > now && distance(flat(p), flat(h.centre)) <= h.radius) return true;
  return false;
}

TrafficSystem::Light TrafficSystem::lightFor(Vec3 dir) const {
  // An exact diagonal counts as north-south; blocked uses the same test to pick its light.
  return lightFor(std::fabs(dir.x) > std::fabs(dir.z));
}

// With 8 s green and 2 s yellow the cycle lasts 20 s. At t = 3 north-south is green, while
// east-west has phase 13 and is red; at t = 12 east-west has phase 2 and is green.
TrafficSystem::Light TrafficSystem::lightFor(bool eastWest) const {
  float half = greenLightTime + yellowLightTime;
  // With both times zero there is no cycle, and fmod would divide by zero.
  if (half <= 0) return Light::Green;
  double t = std::fmod(engine().gameTime() - startTime_, 2.0 * half);
  // North-south runs in the first half of the cycle, east-west in the second.
  double phase = eastWest ? std::fmod(t + half, 2.0 * half) : t;
  if (phase < greenLightTime) return Light::Green;
  if (phase < half) return Light::Yellow;
  return Light::Red;
}

void TrafficSystem::onFrame() {
  if (!running_) return;
  float dt = static_cast<float>(engine().deltaTime());
  double now = engine().gameTime();
  holds_.erase(
      std::remove_if(holds_.begin(), holds_.end(), [now](const Hold& h) { return h.until <= now; }),
      holds_.end());
  Vec3 at = centre();
  // Far cars go first, so they can be placed again near the player in the same frame.
  removeFar(at);
  addNear(at);
  // With no time passed, cars are still added and removed but none moves.
  if (dt <= 0) return;
  // Every car checks the others and the junctions ahead: read their world positions once.
  for (auto& c : cars_)
    if (c.driving)
      if (SceneObject* o = c.object.get()) c.at = o->position();
  junctionsAt_.clear();
  for (auto& j : junctions)
    if (j) junctionsAt_.push_back(j->position());
  // Index 0 is north-south and 1 east-west, matching the bool that blocked uses as index.
  lightsNow_ = {lightFor(false), lightFor(true)};
  for (auto& c : cars_)
    if (c.driving) drive(c, dt);
}

void TrafficSystem::removeFar(Vec3 at) {
  for (auto& c : cars_) {
    if (!c.driving) continue;
    if (!c.object || distance(flat(c.object->position()), flat(at)) > removeDistance) park(c);
  }
}

void TrafficSystem::addNear(Vec3 at) {
  // Waypoints are tried in turn from a moving cursor, so cars spread over the lanes.
  size_t total = 0;
  for (auto& p : paths_) total += p.size();
  if (total == 0) return;
  for (auto& c : cars_) {
    if (activeCount() >= density_) return;
    if (c.driving || !c.object) continue;
    bool placed = false;
    for (size_t tries = 0; tries < total && !placed; ++tries) {
      // Turns a running number into a lane and waypoint: with lanes of 4 and 6 points, 5 becomes
      // lane 1, point 1. Since k is below total, the walk ends inside a lane and passes over empty
      // ones.
      size_t k = spawnCursor_++ % total;
      int lane = 0;
      while (k >= paths_[lane].size()) k -= paths_[lane++].size();
      placed = spawnAt(c, lane, static_cast<int>(k), at);
    }
    // Every waypoint was just refused, so trying the remaining cars would be wasted work.
    if (!placed) return;  // no free place near the player this frame
  }
}

bool TrafficSystem::spawnAt(Car& c, int lane, int wp, Vec3 at) {
  const auto& path = paths_[lane];
  Vec3 p = path[wp];
  float d = distance(flat(p), flat(at));
  if (d > addDistance || d < minSpawnDistance || held(p)) return false;
  int next = wp + 1;
  if (next >= static_cast<int>(path.size())) {
    // The last waypoint of an open lane leads nowhere, so no car starts there.
    if (!loopLanes) return false;
    next = 0;
  }
  // Reads live positions, since the stored ones are from the previous frame or not yet set.
  for (auto& other : cars_)
    if (other.driving && other.object && distance(other.object->position(), p) < followGap)
      return false;
  SceneObject* o = c.object.get();
  Vec3 dir = flat(path[next] - p);
  o->setPosition(p);
  o->setRotation(lookRotation(dir));
  // Kinematic because drive sets the position itself. Pose and body are set before activation, so
  // the car does not appear at its old place.
  if (auto* b = o->getComponent<RigidBody>()) b->setKinematic(true);
  o->setActive(true);
  c.driving = true;
  c.lane = lane;
  c.next = next;
  c.speed = carSpeed;
  return true;
}

// Splits the offset to each obstacle into a part along dir and a sideways rest, so dir must have
// unit length. Heading +z, a car 5 ahead and 1 aside blocks; one 5 ahead and 3 aside does not.
bool TrafficSystem::blocked(const Car& c, Vec3 pos, Vec3 dir) const {
  for (auto& other : cars_) {
    if (&other == &c || !other.driving) continue;
    Vec3 d = flat(other.at - pos);
    float along = dot(d, dir);
    // Its handle is asked last: most cars are not just ahead in the lane.
    if (along > 0 && along < followGap && (d - dir * along).length() < kLaneHalfWidth &&
        other.object)
      return true;
  }
  const Light light = lightsNow_[std::fabs(dir.x) > std::fabs(dir.z)];
  if (light == Light::Green) return false;
  // With radius 6 and stop distance 8, a car waits while the junction centre is between 6 and 14
  // ahead. Yellow holds it just as red does.
  for (Vec3 junction : junctionsAt_) {
    Vec3 d = flat(junction - pos);
    float along = dot(d, dir);
    // Waiting at the stop line; a car already on the junction drives on.
    if (along > junctionRadius && along < junctionRadius + stopDistance &&
        (d - dir * along).length() < junctionRadius)
      return true;
  }
  return false;
}

void TrafficSystem::drive(Car& c, float dt) {
  SceneObject* o = c.object.get();
  if (!o) {
    c.driving = false;
    return;
  }
  const auto& path = paths_[c.lane];
  Vec3 pos = c.at;
  Vec3 target = path[c.next];
  Vec3 dir = flat(target - pos).normalized();
  // Standing exactly on its target a car has no direction to it, so it keeps the way it faces.
  if (dir.lengthSq() == 0) dir = o->rotation().forward();
  float want = blocked(c, pos, dir) ? 0 : carSpeed;
  // Braking and speeding up have their own rates: over 0.05 s at the defaults, 8 drops to 7.4 but
  // 0 rises only to 0.2.
  c.speed = approach(c.speed, want, (want < c.speed ? carBraking : carAcceleration) * dt);
  float step = c.speed * dt;
  // Walk along the lane, turning the corner at each waypoint reached.
  while (step > 0) {
    float left = flat(target - pos).length();
    if (left > step) {
      pos = pos + dir * step;
      break;
    }
    // Lands exactly on the waypoint and takes its height; between waypoints the height stays
    // constant because dir is flat. With a step of 5 and the waypoint 2 away, the remaining 3 are
    // driven on the next leg.
    pos = {target.x, target.y, target.z};
    step -= left;
    int next = c.next + 1;
    if (next >= static_cast<int>(path.size())) {
      if (!loopLanes) {
        // The end of an open lane returns the car to the pool, where addNear can pick it up again.
        park(c);
        return;
      }
      next = 0;
    }
    c.next = next;
    target = path[next];
    Vec3 nd = flat(target - pos).normalized();
    // Two waypoints at the same ground position give no direction, so the previous one is kept.
    if (nd.lengthSq() > 0) dir = nd;
  }
  o->setPosition(pos);
  turn(c, *o, dir);
  c.at = o->position();  // as the others will see it: set through the parent, read back
}

// Between waypoints a car's direction comes out the same to the bit frame after frame: the
// turn is made again only when it changed, and set again only when it would come out different
// (another direction, the parent turned, or the car's own turn set by something else).
void TrafficSystem::turn(Car& c, SceneObject& o, Vec3 dir) {
  const Quat parentTurn = o.parent() ? o.parent()->rotation() : Quat{};
  if (c.turned && sameBits(dir, c.heading)) {
    if (sameBits(parentTurn, c.parentTurn) && sameBits(o.localRotation(), c.localTurn)) return;
  } else {
    c.turn = lookRotation(dir);
    c.heading = dir;
    c.turned = true;
  }
  o.setRotation(c.turn);
  c.parentTurn = parentTurn;
  // Read back after the world rotation is set, so next frame's comparison notices a turn made
  // elsewhere, such as by spawnAt.
  c.localTurn = o.localRotation();
}

GW_COMPONENT(TrafficSystem);

}  // namespace gw
