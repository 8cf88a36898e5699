/*
 * Keeps the playback state of sound sources and the queues of short effects; it plays no sound
 * itself. Each source enters a common list when made and leaves it when destroyed. A source's
 * clock runs in onFrame, while one-shots wait in queues until a take call empties them. Global
 * volume, the effects switch and the effects queue are common to all sources.
 */
#include "engine/media/audio_source.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/class_state.h"
#include "engine/core/engine.h"
#include "engine/core/reflection.h"

namespace gw {
namespace {
Shared<float> gGlobalVolume(1.0f);
Shared<bool> gEffectsOn(true);
uint64_t gNextSerial = 1;
Shared<std::vector<AudioSource::Effect>> gEffects;

// A static inside the function is built on first use, so it is ready even for a source made during
// static initialization.
std::vector<AudioSource*>& liveSources() {
  static std::vector<AudioSource*> sources;
  return sources;
}

// v == v is false only for NaN, which std::clamp would pass through; it becomes 0.
float clamp01(float v) { return v == v ? std::clamp(v, 0.0f, 1.0f) : 0.0f; }

void checkSource(const AudioSource& s) {
  // Comparisons with NaN are false, so this negated form rejects NaN too, where volume < 0 ||
  // volume > 1 would accept it.
  if (!(s.volume >= 0 && s.volume <= 1)) throw FieldError("volume must be within 0..1");
  if (!(s.pitch >= AudioSource::kMinPitch && s.pitch <= AudioSource::kMaxPitch))
    throw FieldError("pitch must be within 0.25..4");
  if (!(s.length >= 0)) throw FieldError("length must not be negative");
}
}  // namespace

void AudioSource::describe(TypeBuilder& t) {
  t.field("clip", &AudioSource::clip)
      .field("volume", &AudioSource::volume)
      .field("pitch", &AudioSource::pitch)
      .field("loop", &AudioSource::loop)
      .field("playOnStart", &AudioSource::playOnStart)
      .field("length", &AudioSource::length)
      .field("playing", &AudioSource::playing_)
      .op("Play", &AudioSource::play)
      .op("Stop", &AudioSource::stop)
      .op("PlayOneShot", &AudioSource::playOneShot)
      .validate(&checkSource);
}

AudioSource::AudioSource() : serial_(gNextSerial++) { liveSources().push_back(this); }

AudioSource::~AudioSource() {
  auto& r = liveSources();
  // Erasing in place, not swapping with the last, keeps creation order.
  r.erase(std::find(r.begin(), r.end(), this));
}

// This is the list itself, not a copy: making or destroying a source while walking it breaks the
// walk.
const std::vector<AudioSource*>& AudioSource::all() { return liveSources(); }

void AudioSource::play() {
  // An inactive source ignores the call, so its play count stays the same.
  if (!isActiveAndEnabled()) return;
  playing_ = true;
  time_ = 0;
  ++plays_;
}

void AudioSource::stop() {
  playing_ = false;
  time_ = 0;
}

bool AudioSource::isPlaying() const { return playing_ && isActiveAndEnabled(); }

void AudioSource::setVolume(float v) { volume = clamp01(v); }

// A pitch of 9 becomes 4; NaN becomes the normal rate, 1.
void AudioSource::setPitch(float p) { pitch = p == p ? std::clamp(p, kMinPitch, kMaxPitch) : 1.0f; }

void AudioSource::playOneShot(std::string clipName) {
  if (!isActiveAndEnabled()) return;
  // Copied first, because the push below moves clipName away.
  lastOneShot_ = clipName;
  ++oneShots_;
  // Nobody may be draining them (a run without sound): keep the newest few.
  if (pendingOneShots_.size() >= kMaxPendingOneShots)
    pendingOneShots_.erase(pendingOneShots_.begin());
  pendingOneShots_.push_back(std::move(clipName));
}

std::vector<std::string> AudioSource::takeOneShots() { return std::exchange(pendingOneShots_, {}); }

float AudioSource::effectiveVolume() const { return volume * globalVolume(); }

float AudioSource::globalVolume() { return gGlobalVolume; }
void AudioSource::setGlobalVolume(float v) { gGlobalVolume = clamp01(v); }
bool AudioSource::effectsOn() { return gEffectsOn; }

// Queued whatever the effects switch says. When the queue is full the oldest entry is dropped.
void AudioSource::playEffect(std::string clip, float volume) {
  auto& q = gEffects.get();
  if (q.size() >= kMaxPendingOneShots) q.erase(q.begin());
  q.push_back({std::move(clip), clamp01(volume)});
}

std::vector<AudioSource::Effect> AudioSource::takeEffects() {
  return std::exchange(gEffects.get(), {});
}
void AudioSource::setEffectsOn(bool on) { gEffectsOn = on; }

void AudioSource::onActivate() {
  if (playOnStart) play();
}

// This also rewinds, so a source switched back on stays silent unless playOnStart is set or play()
// is called.
void AudioSource::onDeactivate() { stop(); }

void AudioSource::onFrame() {
  if (!playing_) return;
  time_ += float(engine().deltaTime());
  // Length 0 skips both branches and the clock runs on. With length 2, a looping source at 2.05 s
  // goes to 0.05; a non-looping one stops and returns to 0.
  if (length > 0 && time_ >= length) {
    if (loop)
      time_ = std::fmod(time_, length);
    else
      stop();
  }
}

GW_COMPONENT(AudioSource);

}  // namespace gw
