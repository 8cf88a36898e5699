#pragma once
// A particle emitter's state: playing, colour and rate; the renderer draws the particles.
#include "engine/core/component.h"
#include "engine/core/math.h"

namespace gw {

class TypeBuilder;

class ParticleSystem : public Component {
 public:
  static void describe(TypeBuilder& t);

  Color startColor;
  bool playOnStart = true;
  float rate = 10;     // particles per second
  float lifetime = 1;  // seconds each particle lives
  float speed = 1;     // units per second
  float duration = 0;  // seconds of emission after play(); 0 emits until stopped (a burst is short)

  void play();
  void stop();
  bool isPlaying() const;
  void setStartColor(Color c) { startColor = c; }
  // Seconds since play() (game time), for the renderer's motion.
  float playTime() const { return playTime_; }

  void onActivate() override;
  void onDeactivate() override;
  void onFrame() override;

 private:
  bool playing_ = false;
  float playTime_ = 0;
};

}  // namespace gw
