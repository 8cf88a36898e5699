#include <string>

#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/media/audio_source.h"
#include "engine/media/camera.h"
#include "engine/ui/text.h"
#include "level/object_ops.h"

namespace gw::ops {
namespace {
template <class T>
T* need(const Ref<T>& r, std::string_view kind, std::string_view doing) {
  T* c = r.get();
  if (!c)
    logLine(std::string(nameOf(r, kind)) + ": nothing to " + std::string(doing) + "; skipped");
  return c;
}
}  // namespace

void setText(const Ref<Text>& t, std::string text) {
  if (Text* c = need(t, "text", "set")) c->setText(std::move(text));
}

void setEnabled(const Ref<AudioSource>& s, bool enabled) {
  if (AudioSource* c = need(s, "audio source", enabled ? "enable" : "disable"))
    c->setEnabled(enabled);
}

void play(const Ref<AudioSource>& s) {
  if (AudioSource* c = need(s, "audio source", "play")) c->play();
}

void setActive(const Ref<Camera>& c, bool active) {
  if (Camera* cam = need(c, "camera", active ? "show" : "hide")) cam->object().setActive(active);
}

}  // namespace gw::ops
