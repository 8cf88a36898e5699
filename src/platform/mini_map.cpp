/*
 * Turns stored selections into object references once at scene start, then re-places the view, the
 * marker and the two moving HUD dots each frame through follow(). The route dots stand apart from
 * that: only placeRoute() lays them, at start and from setRoute(). Every HUD mark goes through
 * rectOffset(), which reads the centre, the span and the map size at the moment of the call. The
 * selections therefore have to be settled before anything is placed, as onStart() does.
 */
#include "platform/mini_map.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/reflection.h"
#include "engine/persist/prefs.h"
#include "engine/ui/ui_rect.h"
#include "platform/route_path.h"

namespace gw {
namespace {
void check(const MiniMap& m) {
  if (!m.targetIndexKey.empty() && m.targets.empty())
    throw FieldError("targets: targetIndexKey is set but the list is empty");
  if (!m.worldTargetIndexKey.empty() && m.worldTargets.empty())
    throw FieldError("worldTargets: worldTargetIndexKey is set but the list is empty");
  if (!m.worldCentreIndexKey.empty() && m.worldCentres.empty())
    throw FieldError("worldCentres: worldCentreIndexKey is set but the list is empty");
  if (!m.routeIndexKey.empty() && m.routes.empty())
    throw FieldError("routes: routeIndexKey is set but the list is empty");
  // Written as a negated comparison so that NaN is refused as well; rectOffset() divides by this
  // value.
  if (!(m.worldSpan > 0)) throw FieldError("worldSpan: must be above 0");
  if (m.mapSize.x < 0 || m.mapSize.y < 0) throw FieldError("mapSize: must not be negative");
}

// The entry the stored selection names; a bad index leaves the target unchanged, with a line.
// An empty entry is taken as it is when `emptyMeansNone` (a level without one).
void pick(const ObjectRefs& list, const std::string& key, ObjectRef& out,
          bool emptyMeansNone = false) {
  // Without a key the reference set in the scene stays as it is.
  if (key.empty()) return;
  int i = prefs().getInt(key);
  // This has to come before the general test below, which counts an empty entry as a bad one. With
  // three routes of which entry 1 is empty, a stored 1 clears the route and so hides its dots,
  // while a stored 5 logs a line and keeps the route already set.
  if (emptyMeansNone && i >= 0 && static_cast<size_t>(i) < list.size() && !list[i]) {
    out = ObjectRef();
    return;
  }
  if (i < 0 || static_cast<size_t>(i) >= list.size() || !list[i]) {
    logLine("MiniMap: no entry of MiniMap." + std::string(list.name()) + " for " + key + " = " +
            std::to_string(i));
    return;
  }
  out = list[i];
}
}  // namespace

void MiniMap::describe(TypeBuilder& t) {
  t.field("target", &MiniMap::target)
      .field("height", &MiniMap::height)
      .field("rotateWithTarget", &MiniMap::rotateWithTarget)
      .field("fixedRotation", &MiniMap::fixedRotation)
      .field("worldTarget", &MiniMap::worldTarget)
      .field("marker", &MiniMap::marker)
      .field("markerHeight", &MiniMap::markerHeight)
      .field("targets", &MiniMap::targets)
      .field("targetIndexKey", &MiniMap::targetIndexKey)
      .field("worldTargets", &MiniMap::worldTargets)
      .field("worldTargetIndexKey", &MiniMap::worldTargetIndexKey)
      .field("dot", &MiniMap::dot)
      .field("mapSize", &MiniMap::mapSize)
      .field("worldSpan", &MiniMap::worldSpan)
      .field("worldCentre", &MiniMap::worldCentre)
      .field("worldCentrePoint", &MiniMap::worldCentrePoint)
      .field("worldCentres", &MiniMap::worldCentres)
      .field("worldCentreIndexKey", &MiniMap::worldCentreIndexKey)
      .field("route", &MiniMap::route)
      .field("routes", &MiniMap::routes)
      .field("routeIndexKey", &MiniMap::routeIndexKey)
      .field("routeDots", &MiniMap::routeDots)
      .field("targetDot", &MiniMap::targetDot)
      .op("SetTarget", &MiniMap::setTarget)
      .op("SetWorldTarget", &MiniMap::setWorldTarget)
      .op("SetRoute", &MiniMap::setRoute)
      .validate(&check);
}

void MiniMap::setTarget(SceneObject* t) {
  target = t ? t->ref() : ObjectRef();
  follow();
}

void MiniMap::setWorldTarget(SceneObject* t) {
  worldTarget = t ? t->ref() : ObjectRef();
  // Following at once moves or hides the marker and the target dot within this call instead of at
  // the next frame.
  follow();
}

void MiniMap::setRoute(SceneObject* r) {
  route = r ? r->ref() : ObjectRef();
  placeRoute();
}

void MiniMap::onStart() {
  // All four picks come before any placing, because the route dots and the target dots are
  // measured from the picked worldCentre.
  pick(targets, targetIndexKey, target);
  pick(worldTargets, worldTargetIndexKey, worldTarget);
  pick(worldCentres, worldCentreIndexKey, worldCentre);
  pick(routes, routeIndexKey, route, true);
  if (SceneObject* d = dot.get(); d && !d->getComponent<UiRect>())
    logLine("MiniMap: dot " + d->name() + " has no UiRect; the map dot stays still");
  placeRoute();
  follow();
}

void MiniMap::onFrame() { follow(); }

// Each part copes with its own missing reference: without a target the view keeps its last place
// and turn, while the marker and the world target's dot are still updated.
void MiniMap::follow() {
  if (SceneObject* t = target.get()) {
    Vec3 p = t->position();
    object().setPosition({p.x, height, p.z});
    // A target that does not turn the map contributes a constant here, so its steering does not
    // change the key of the kept turn.
    const Quat targetTurn = rotateWithTarget ? t->rotation() : Quat{};
    const TurnFrom from{targetTurn, fixedRotation, rotateWithTarget ? 1.0f : 0.0f};
    object().setRotation(turn_.get(from, [&] {
      Vec3 rot = fixedRotation;
      // Only the heading is taken over; the target's pitch and roll never tilt the map, and x and
      // z stay those of fixedRotation.
      if (rotateWithTarget) rot.y = targetTurn.yawDegrees();
      return Quat::euler(rot);
    }));
  }
  SceneObject* m = marker.get();
  SceneObject* w = worldTarget.get();
  if (m) {
    m->setActive(w != nullptr);
    if (w) {
      Vec3 p = w->position();
      m->setPosition({p.x, markerHeight, p.z});
    }
  }
  placeDot();
  placeTargetDot();
}

Vec2 MiniMap::dotOffset(Vec3 world) const { return markOffset(world, dot.get()); }

// With no mark, or a mark without a UiRect, the offset may reach the very edge of the map.
Vec2 MiniMap::markOffset(Vec3 world, const SceneObject* mark) const {
  return rectOffset(world, mark ? mark->getComponent<UiRect>() : nullptr);
}

Vec2 MiniMap::rectOffset(Vec3 world, const UiRect* r) const {
  const SceneObject* c = worldCentre.get();
  const Vec3 centre = c ? c->position() : worldCentrePoint;
  // The scale comes from the width alone and serves both axes; mapSize.y only limits how far a
  // mark may go up or down. At 200 wide and a span of 100, one world unit is 2 canvas units, so a
  // target 30 along +x and 10 along +z from the centre lands at (60, -20). One 80 along +x would
  // give 160 and is held at 100, or at 90 for a mark 20 wide.
  const float s = mapSize.x / worldSpan;
  // A mark stays whole inside the map: its centre keeps half its own size from the edges.
  Vec2 half = mapSize * 0.5f;
  // A mark larger than the map gets a range of zero and stays centred; a negative half would hand
  // clamp a lower bound above its upper one.
  if (r)
    half = {std::max(0.0f, half.x - r->size.x * 0.5f), std::max(0.0f, half.y - r->size.y * 0.5f)};
  // UI y grows downwards, so world +z is up (and level with the centre reads 0, not -0).
  return {std::clamp((world.x - centre.x) * s, -half.x, half.x),
          std::clamp((centre.z - world.z) * s, -half.y, half.y)};
}

void MiniMap::placeDot() {
  SceneObject* d = dot.get();
  const SceneObject* t = target.get();
  // With no target the dot keeps its last offset and stays visible, unlike the world target's dot,
  // which is hidden.
  if (!d || !t) return;
  if (auto* r = dotRect_.on(*d)) r->offset = rectOffset(t->position(), r);
}

// The dots stand evenly from the route's start to its end; a route of fewer than two points,
// or none, hides them. The route does not move, so this runs at start and on SetRoute.
void MiniMap::placeRoute() {
  // The offsets use the centre and span as they are now, so a later change to either shows on
  // these dots only after another setRoute().
  const SceneObject* r = route.get();
  RoutePath path = r ? RoutePath::ofChildren(*r) : RoutePath();
  const size_t n = routeDots.size();
  for (size_t i = 0; i < n; ++i) {
    SceneObject* d = routeDots[i].get();
    if (!d) continue;
    d->setActive(path.usable());
    if (!path.usable()) continue;
    // There are n - 1 gaps between n dots: five dots on a route 80 long stand at 0, 20, 40, 60 and
    // 80. A lone dot stands at the start, which also avoids dividing by zero.
    float along = n > 1 ? path.length() * static_cast<float>(i) / static_cast<float>(n - 1) : 0;
    Vec2 p = path.pointAt(along);
    if (auto* rect = d->getComponent<UiRect>()) rect->offset = markOffset({p.x, 0, p.y}, d);
  }
}

void MiniMap::placeTargetDot() {
  SceneObject* d = targetDot.get();
  if (!d) return;
  const SceneObject* w = worldTarget.get();
  d->setActive(w != nullptr);
  if (!w) return;
  if (auto* rect = targetDotRect_.on(*d)) rect->offset = rectOffset(w->position(), rect);
}

GW_COMPONENT(MiniMap);

}  // namespace gw
