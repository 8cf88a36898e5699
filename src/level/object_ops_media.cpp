/*
 * Applies UI, audio and camera changes through component handles, each resolved by need, which
 * logs an empty one and returns null so that the caller skips its change.
 */
#include <string>

#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/media/audio_source.h"
#include "engine/media/camera.h"
#include "engine/ui/text.h"
#include "level/object_ops.h"

namespace gw::ops {
namespace {
// The kind argument is only the fallback name for a handle that is no field; doing completes the
// log sentence.
template <class T>
T* need(const Ref<T>& r, std::string_view kind, std::string_view doing) {
  T* c = r.get();
  if (!c)
    logLine(std::string(nameOf(r, kind)) + ": nothing to " + std::string(doing) + "; skipped");
  return c;
}
}  // namespace

void setText(const Ref<Text>& t, std::string text, std::string_view unnamed) {
  if (Text* c = need(t, unnamed, "set")) c->setText(std::move(text));
}

void setEnabled(const Ref<AudioSource>& s, bool enabled, std::string_view unnamed) {
  if (AudioSource* c = need(s, unnamed, enabled ? "enable" : "disable")) c->setEnabled(enabled);
}

void play(const Ref<AudioSource>& s, std::string_view unnamed) {
  if (AudioSource* c = need(s, unnamed, "play")) c->play();
}

void setActive(const Ref<Camera>& c, bool active, std::string_view unnamed) {
  // Switches the whole object that carries the camera, so its other components are affected too.
  if (Camera* cam = need(c, unnamed, active ? "show" : "hide")) cam->object().setActive(active);
}

}  // namespace gw::ops
