#pragma once
// A sound source: what the mixer plays. The component's enabled flag is the source's; a disabled
// source, or one whose object is not live, is silent.
#include <string>

#include "engine/core/component.h"

namespace gw {

class TypeBuilder;

class AudioSource : public Component {
 public:
  static void describe(TypeBuilder& t);

  std::string clip;
  float volume = 1;
  bool loop = false;
  bool playOnStart = false;
  // Seconds; a non-looping source stops by itself after this long. 0: plays until stopped.
  float length = 0;

  void play();  // from the start
  void stop();
  bool isPlaying() const;
  float time() const { return time_; }  // seconds into the clip
  void setVolume(float v);              // clamped to 0..1
  // A short effect on top of the source's own clip; the mixer counts them.
  void playOneShot(std::string clipName);
  const std::string& lastOneShot() const { return lastOneShot_; }
  int oneShotCount() const { return oneShots_; }
  // Volume as heard: the source's volume times the global volume.
  float effectiveVolume() const;

  // Class-wide: every source is scaled by it.
  static float globalVolume();
  static void setGlobalVolume(float v);  // clamped to 0..1

  void onActivate() override;
  void onDeactivate() override;
  void onFrame() override;

 private:
  bool playing_ = false;
  float time_ = 0;
  std::string lastOneShot_;
  int oneShots_ = 0;
};

}  // namespace gw
