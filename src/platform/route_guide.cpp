/*
 * Poses the arrow from the follower's position: find the nearest spot on the route, step `lead`
 * further along it, and point from the machine towards that place. The points are read into path_
 * only by setRoute(), so assigning `route` directly or moving its children does not change the way
 * shown until that runs again.
 */
#include "platform/route_guide.h"

#include <cmath>

#include "engine/core/log.h"
#include "engine/core/reflection.h"
#include "engine/persist/prefs.h"

namespace gw {
namespace {
void check(const RouteGuide& g) {
  if (!g.routeIndexKey.empty() && g.routes.empty())
    throw FieldError("routes: routeIndexKey is set but the list is empty");
  if (!(g.lead >= 0) || !(g.ahead >= 0)) throw FieldError("lead: lead and ahead must not be negative");
}
}  // namespace

void RouteGuide::describe(TypeBuilder& t) {
  t.field("follower", &RouteGuide::follower)
      .field("arrow", &RouteGuide::arrow)
      .field("route", &RouteGuide::route)
      .field("routes", &RouteGuide::routes)
      .field("routeIndexKey", &RouteGuide::routeIndexKey)
      .field("lead", &RouteGuide::lead)
      .field("ahead", &RouteGuide::ahead)
      .field("height", &RouteGuide::height)
      .op("SetRoute", &RouteGuide::setRoute)
      .validate(&check);
}

void RouteGuide::setRoute(SceneObject* r) {
  route = r ? r->ref() : ObjectRef();
  path_ = r ? RoutePath::ofChildren(*r) : RoutePath();
  // The kept aim is keyed by position and distances, not by route, so without this a standing
  // machine would go on showing the old route's way.
  kept_.reset();
  // Only ever hides: a later usable route does not bring the arrow back by itself.
  if (SceneObject* a = arrow.get(); a && !path_.usable()) a->setActive(false);
}

void RouteGuide::onStart() {
  if (!routeIndexKey.empty()) {
    int i = prefs().getInt(routeIndexKey);
    if (i >= 0 && static_cast<size_t>(i) < routes.size())
      route = routes[i];
    else
      logLine("RouteGuide: no route entry for " + routeIndexKey + " = " + std::to_string(i));
  }
  // Runs for an authored route too, since this is what builds path_.
  setRoute(route.get());
  onFrame();
}

bool RouteGuide::aimFor(Vec3 p, Aim& out) const {
  if (!path_.usable()) return false;
  RoutePath::Spot at = path_.nearest({p.x, p.z});
  // pointAt() stops at the last point, so near the end the aim point no longer runs ahead and the
  // distance to it shrinks.
  Vec2 aim = path_.pointAt(at.along + lead);
  Vec2 d = aim - Vec2{p.x, p.z};
  float len = std::sqrt(d.x * d.x + d.y * d.y);
  // At the very end the route's last leg gives the way.
  Vec2 dir = len > 0.5f ? d * (1 / len) : [&] {
    float h = path_.legHeading(path_.points().size() - 2) * kDegToRad;
    return Vec2{std::sin(h), std::cos(h)};
  }();
  // `dir` has length 1 and its y is world z. For a machine at (0, 1, 0) with the way along +x,
  // ahead 6 and height 3 give (6, 4, 0).
  out.position = {p.x + dir.x * ahead, p.y + height, p.z + dir.y * ahead};
  out.yaw = headingOf(dir);
  return true;
}

void RouteGuide::onFrame() {
  SceneObject* a = arrow.get();
  const SceneObject* f = follower.get();
  if (!a || !f) return;
  const Vec3 p = f->position();
  const KeptAim& k = kept_.get({p, lead, ahead, height}, [&] {
    KeptAim made{};
    made.usable = aimFor(p, made.aim);
    if (made.usable) made.turn = Quat::euler(0, made.aim.yaw, 0);
    return made;
  });
  if (!k.usable) return;
  // Set each frame all the same: the arrow's parent may have moved.
  a->setPosition(k.aim.position);
  a->setRotation(k.turn);
}

GW_COMPONENT(RouteGuide);

}  // namespace gw
