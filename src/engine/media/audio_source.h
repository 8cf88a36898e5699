#pragma once
// A sound source: what the mixer plays. The component's enabled flag is the source's; a disabled
// source, or one whose object is not live, is silent. Main thread only: the mixer's bridge reads
// the sources once a frame and hands copies of their parameters to the audio thread.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/component.h"

namespace gw {

class TypeBuilder;

class AudioSource : public Component {
 public:
  static void describe(TypeBuilder& t);

  AudioSource();
  ~AudioSource() override;
  AudioSource(const AudioSource&) = delete;
  AudioSource& operator=(const AudioSource&) = delete;

  std::string clip;
  float volume = 1;
  float pitch = 1;  // playback rate: 2 is an octave up
  bool loop = false;
  bool playOnStart = false;
  // Seconds; a non-looping source stops by itself after this long. 0: plays until stopped.
  float length = 0;

  void play();  // from the start
  void stop();
  bool isPlaying() const;
  float time() const { return time_; }  // seconds into the clip
  void setVolume(float v);              // clamped to 0..1
  void setPitch(float p);               // clamped to kMinPitch..kMaxPitch
  static constexpr float kMinPitch = 0.25f, kMaxPitch = 4;
  // Counts play() calls: the mixer restarts the clip when it changes.
  uint32_t playCount() const { return plays_; }
  // A number no other source of this run has, for the mixer's voice of this source.
  uint64_t serial() const { return serial_; }
  // A short effect on top of the source's own clip; the mixer counts them.
  void playOneShot(std::string clipName);
  const std::string& lastOneShot() const { return lastOneShot_; }
  int oneShotCount() const { return oneShots_; }
  // The one-shots since the last call, oldest first (at most kMaxPendingOneShots are kept).
  std::vector<std::string> takeOneShots();
  static constexpr size_t kMaxPendingOneShots = 8;

  // A one-shot that belongs to no source (a load landing in a truck): heard at `volume` on
  // the effects bus. Class-wide; taken by the mixer once a frame.
  struct Effect {
    std::string clip;
    float volume = 1;
  };
  static void playEffect(std::string clip, float volume = 1);
  static std::vector<Effect> takeEffects();
  // Volume as heard: the source's volume times the global volume.
  float effectiveVolume() const;

  // Class-wide: every source is scaled by it.
  static float globalVolume();
  static void setGlobalVolume(float v);  // clamped to 0..1
  // Class-wide effects switch: while off, every source not on the music bus is silent.
  static bool effectsOn();
  static void setEffectsOn(bool on);

  // Every source that exists now (live or not), in creation order.
  static const std::vector<AudioSource*>& all();

  void onActivate() override;
  void onDeactivate() override;
  void onFrame() override;

 private:
  bool playing_ = false;
  float time_ = 0;
  std::string lastOneShot_;
  int oneShots_ = 0;
  std::vector<std::string> pendingOneShots_;
  uint32_t plays_ = 0;
  uint64_t serial_;
};

}  // namespace gw
