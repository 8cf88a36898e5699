/*
 * Loads and checks clips, then moves a clock through the current one. play() copies the clip's
 * name, length and loop flag into the component, so a later change to the clips list does not
 * affect what is running. onFrame adds the frame time and, at the end, wraps or stops. The clock
 * follows playing_ alone, while isPlaying also asks that the component be active and enabled.
 */
#include "engine/media/animation.h"

#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/reflection.h"

namespace gw {

void FieldCodec<AnimationClip>::load(AnimationClip& out, const JsonValue& j, LoadContext&) {
  if (!j.is_object() || !j.contains("name") || !j["name"].is_string())
    throw FieldError("a clip is {\"name\": text, \"length\": seconds, \"loop\": bool}, got " +
                     detail::excerptOf(j));
  // Starts from the defaults, so a key left out means length 1 and no loop, not what the clip held
  // before.
  out = AnimationClip{};
  for (auto& [k, v] : j.items()) {
    if (k == "name") {
      out.name = v.get<std::string>();
    } else if (k == "length") {
      if (!v.is_number() || detail::floatFrom(v) < 0)
        throw FieldError("clip '" + out.name + "': length must be a number of seconds >= 0");
      out.length = detail::floatFrom(v);
    } else if (k == "loop") {
      if (!v.is_boolean()) throw FieldError("clip loop must be true or false");
      out.loop = v.get<bool>();
    } else {
      throw FieldError("unknown clip key '" + std::string(k) + "'");
    }
  }
  if (out.name.empty()) throw FieldError("a clip needs a name");
}

namespace {
// Each clip is compared with those before it, so the error names the later of two equal names. An
// empty defaultClip is allowed.
void checkAnimation(const Animation& a) {
  for (size_t i = 0; i < a.clips.size(); ++i)
    for (size_t k = 0; k < i; ++k)
      if (a.clips[i].name == a.clips[k].name)
        throw FieldError("clips[" + std::to_string(i) + "]: clip '" + a.clips[i].name +
                         "' is listed twice");
  if (!a.defaultClip.empty() && !a.clip(a.defaultClip))
    throw FieldError("defaultClip: no clip named '" + a.defaultClip + "'");
}
}  // namespace

void Animation::describe(TypeBuilder& t) {
  t.field("clips", &Animation::clips)
      .field("defaultClip", &Animation::defaultClip)
      .field("playAutomatically", &Animation::playAutomatically)
      .field("playing", &Animation::playing_)
      .op("Play", static_cast<void (Animation::*)()>(&Animation::play))
      .op("PlayClip", &Animation::playOp)
      .op("Stop", &Animation::stop)
      .validate(&checkAnimation);
}

const AnimationClip* Animation::clip(const std::string& name) const {
  for (const AnimationClip& c : clips)
    if (c.name == name) return &c;
  return nullptr;
}

bool Animation::play(const std::string& name) {
  const AnimationClip* c = clip(name);
  if (!c) {
    logLine("Animation on '" + object().name() + "': no clip named '" + name + "'");
    return false;
  }
  current_ = c->name;
  length_ = c->length;
  loop_ = c->loop;
  time_ = 0;
  playing_ = true;
  return true;
}

void Animation::play() {
  // With no default, the first clip plays. With no clips either, the empty name goes to
  // play(name), which logs it and changes nothing.
  if (defaultClip.empty() && !clips.empty()) {
    play(clips.front().name);
    return;
  }
  play(defaultClip);
}

void Animation::stop() { playing_ = false; }

bool Animation::isPlaying() const { return playing_ && isActiveAndEnabled(); }

bool Animation::isPlaying(const std::string& name) const { return isPlaying() && current_ == name; }

float Animation::normalizedTime() const {
  if (current_.empty()) return 0;
  // A clip of zero length counts as finished, which also avoids dividing by zero. Otherwise 0.6 s
  // into a 1.5 s clip gives 0.4.
  if (length_ <= 0) return 1;
  return std::fmin(time_ / length_, 1.0f);
}

void Animation::onActivate() {
  // The test for clips keeps a component without them from logging a missing clip at every
  // activation.
  if (playAutomatically && !clips.empty()) play();
}

// The clip and its time stay, so currentClip and normalizedTime still answer.
void Animation::onDeactivate() { playing_ = false; }

void Animation::onFrame() {
  if (!playing_) return;
  time_ += float(engine().deltaTime());
  if (time_ < length_) return;
  // A zero-length clip stops here even when it loops, since fmod by zero gives NaN.
  if (loop_ && length_ > 0) {
    // Keeps the overshoot: 2.05 s in a 2 s clip becomes 0.05, so loops do not drift.
    time_ = std::fmod(time_, length_);
  } else {
    // Held at the end, so normalizedTime reads 1 once the clip is over.
    time_ = length_;
    playing_ = false;
  }
}

GW_COMPONENT(Animation);

}  // namespace gw
