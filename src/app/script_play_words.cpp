// Script words that play: driving input and trigger events.
#include <cmath>
#include <cstdio>
#include <sstream>

#include "app/script.h"
#include "app/script_args.h"
#include "engine/core/component.h"
#include "engine/core/engine.h"
#include "engine/core/kept_lookup.h"
#include "engine/core/log.h"
#include "engine/core/ref.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigid_body.h"
#include "platform/car_controller.h"
#include "platform/drive_input.h"
#include "platform/route_driver.h"

namespace gw {
namespace {

using namespace script_args;

float axis(const std::string& s) {
  float v = floatArg(s);
  if (v < -1 || v > 1) throw ScriptError("a driving input is a number from -1 to 1, not '" + s + "'");
  return v;
}

// `follow X1 Z1 X2 Z2 ... [SPEED]`: the points, and the share of the machine's top speed.
struct FollowArgs {
  std::vector<Vec2> points;
  float speed = 1;
};
FollowArgs followArgs(const ScriptLine& l) {
  const size_t n = l.words.size() - 1;
  if (n < 2) throw ScriptError("follow needs at least one point: follow X Z ... [SPEED]");
  FollowArgs a;
  for (size_t i = 1; i + 1 <= n; i += 2)
    a.points.push_back({floatArg(l.words[i]), floatArg(l.words[i + 1])});
  if (n % 2 == 1) {
    a.speed = floatArg(l.words[n]);
    if (!(a.speed > 0 && a.speed <= 1))
      throw ScriptError("follow: the speed is a share of the top speed above 0 and up to 1, not '" +
                        l.words[n] + "'");
  }
  return a;
}

// The machine the player drives: the first live car controller that takes the driving input.
CarController* drivenMachine(Engine& e) {
  for (auto& o : e.objects()) {
    if (!o->activeInHierarchy() || o->destroyed()) continue;
    auto* c = o->getComponent<CarController>();
    if (c && c->enabled() && c->acceptInput) return c;
  }
  return nullptr;
}

std::string at(Vec2 p) {
  char b[64];
  std::snprintf(b, sizeof b, "(%.1f, %.1f)", static_cast<double>(p.x), static_cast<double>(p.y));
  return b;
}

// Steers the driven machine through the points. Ends when the last point is reached, or when
// the level takes the machine over (a stop or the finish holds it, or switches its controller
// off); fails when the time runs out or the machine stands stuck.
void follow(ScriptRunner& r, const ScriptLine& l) {
  FollowArgs a = followArgs(l);
  CarController* car = drivenMachine(r.engine());
  if (!car) throw ScriptFailure("follow: no machine takes the driving input");
  // Held by reference: a scene load or a destroy during the drive leaves it empty, not dangling.
  // The controller and the body are looked up once, not every frame.
  const ObjectRef machine = car->object().ref();
  const Ref<CarController> controller = car->refAs<CarController>();
  Ref<RigidBody> bodyRef;
  if (auto* b = car->object().getComponent<RigidBody>()) bodyRef = b->refAs<RigidBody>();
  KeptLookup<RigidBody> bodyLookup;
  Vec3 p = car->object().position();
  std::vector<Vec2> pts{{p.x, p.z}};
  pts.insert(pts.end(), a.points.begin(), a.points.end());
  RouteDriver driver(RoutePath(pts), car->maxSpeed * a.speed, car->turnRate);
  // Time enough at a third of the planned speed, and some to get going.
  const double budget = driver.route().length() / std::max(1.0f, car->maxSpeed * a.speed / 3) + 8;
  const double dt = r.frameTime();
  double elapsed = 0, still = 0;
  Vec3 anchor = p;
  struct Release {
    ~Release() { DriveInput::clearScripted(); }
  } release;
  auto where = [&] {
    std::size_t next = std::min(driver.nextPoint(), pts.size() - 1);
    Vec2 q = pts[next];
    std::ostringstream s;
    s << "at point " << next << " of " << pts.size() - 1 << "; the machine is at "
      << at({p.x, p.z}) << ", " << std::lround(std::hypot(p.x - q.x, p.z - q.y))
      << " units from " << at(q);
    return s.str();
  };
  while (true) {
    SceneObject* m = machine.get();
    car = m && m->activeInHierarchy() ? controller.get() : nullptr;
    // A machine without a body may be given one during the drive: looked for again only when
    // the scene's parts changed.
    if (m && !bodyRef)
      if (auto* b = bodyLookup.on(*m)) bodyRef = b->refAs<RigidBody>();
    const RigidBody* body = bodyRef.get();
    if (!car || !car->enabled() || (body && body->isKinematic())) {
      logLine("follow: the level took the machine over " + where());
      return;
    }
    p = m->position();
    RouteDriver::Command c = driver.step({{p.x, p.z}, m->rotation().yawDegrees(), car->speed()});
    if (c.arrived) return;
    if (elapsed > budget) {
      std::ostringstream s;
      s << "follow: not there after " << std::lround(budget) << " s, " << where();
      throw ScriptFailure(s.str());
    }
    // Stuck: pressing on for 3 s without getting half a unit further (a wall, a cone).
    if (c.throttle <= 0 || std::hypot(p.x - anchor.x, p.z - anchor.z) > 0.5f) {
      anchor = p;
      still = 0;
    } else if ((still += dt) > 3) {
      throw ScriptFailure("follow: stuck for 3 s " + where());
    }
    DriveInput::setScripted(c.throttle, c.steer);
    r.stepFrames(1);
    elapsed += dt;
  }
}

const bool registered = [] {
  ScriptRunner::addWord(
      "drive", 3, 3,
      [](ScriptRunner& r, const ScriptLine& l) {
        float throttle = axis(l.words[1]), steer = axis(l.words[2]);
        double seconds = secondsArg(l.words[3], r.frameTime());
        DriveInput::setScripted(throttle, steer);
        r.stepSeconds(seconds);
        DriveInput::clearScripted();
      },
      [](const ScriptRunner& r, const ScriptLine& l) {
        axis(l.words[1]);
        axis(l.words[2]);
        secondsArg(l.words[3], r.frameTime());
      });
  ScriptRunner::addWord("follow", 2, -1, follow,
                        [](const ScriptRunner&, const ScriptLine& l) { followArgs(l); });
  ScriptRunner::addWord("trigger", 2, 2, [](ScriptRunner& r, const ScriptLine& l) {
    SceneObject* target = r.resolve(l.words[1]);
    SceneObject* other = r.resolve(l.words[2]);
    Collider* c = other->getComponent<Collider>();
    if (!c) c = other->getComponentInChildren<Collider>();
    if (!c) throw ScriptError("'" + other->path() + "' has no collider");
    // Copy: a handler may add or remove components.
    auto comps = target->components();
    for (auto& comp : comps)
      if (comp->isActiveAndEnabled() && !comp->destroyed()) comp->onTriggerEnter(*c);
  }, [](const ScriptRunner&, const ScriptLine& l) {
    pathArg(l.words[1]);
    pathArg(l.words[2]);
  });
  return true;
}();

}  // namespace
}  // namespace gw
