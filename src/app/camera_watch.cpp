#include "app/camera_watch.h"

#include <cmath>
#include <cstdio>

#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/media/camera.h"
#include "engine/media/camera_view.h"
#include "platform/car_controller.h"

namespace gw {
namespace {

// A machine counts as driven while the player's pedals move it.
constexpr float kMovingSpeed = 0.5f;
// Its centre: machines stand on their origin; the middle of the body is about this high.
constexpr float kCentreHeight = 1.0f;

const CarController* drivenMachine(const Engine& engine) {
  const CarController* best = nullptr;
  for (const auto& obj : engine.objects()) {
    if (!obj->activeInHierarchy()) continue;
    const auto* c = obj->getComponent<CarController>();
    if (!c || !c->enabled() || !c->acceptInput) continue;
    if (std::fabs(c->throttle()) < 0.01f && std::fabs(c->speed()) < kMovingSpeed) continue;
    if (!best || std::fabs(c->speed()) > std::fabs(best->speed())) best = c;
  }
  return best;
}

}  // namespace

void CameraWatch::frame(Engine& engine) {
  if (engine.timeScale() <= 0) return;  // paused or on the win panel: nobody drives
  const CarController* machine = drivenMachine(engine);
  if (!machine) return;
  ++driving_;
  const Camera* cam = activeCamera(engine);
  if (!cam) return;
  Vec3 centre = machine->object().position() + Vec3{0, kCentreHeight, 0};
  auto p = viewPoint(*cam, centre, kAspect);
  if (p && p->x >= kMargin && p->x <= 1 - kMargin && p->y >= kMargin && p->y <= 1 - kMargin)
    ++framed_;
}

std::string CameraWatch::summary() const {
  char buf[160];
  double share =
      driving_ ? 100.0 * static_cast<double>(framed_) / static_cast<double>(driving_) : 100.0;
  std::snprintf(buf, sizeof buf,
                "camera: the driven machine in the middle 60 %% in %lld of %lld driving frames "
                "(%.1f %%)",
                static_cast<long long>(framed_), static_cast<long long>(driving_), share);
  return buf;
}

}  // namespace gw
