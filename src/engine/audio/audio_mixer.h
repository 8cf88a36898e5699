#pragma once
// Mixes voices into a stereo buffer at 48 kHz.
//
// Two threads: the game thread describes what should sound (submit), the audio thread pulls
// samples (render). submit() hands a whole description over under a mutex held only to move
// it; render() takes it under the same mutex and mixes without it, so neither thread waits on
// the other's work. Levels (what each clip contributed) go back the same way.
//
// A voice is either a source's (an id the game keeps; it plays while the game lists it, and
// restarts when its play count changes) or a one-shot (plays its clip once, then goes). Gains
// move in a short ramp per block, so a change of volume or a stop never clicks.
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"

namespace gw {

struct VoiceParams {
  uint64_t id = 0;  // the source's serial
  ClipPtr clip;
  float gain = 1;
  float pitch = 1;
  bool loop = false;
  uint32_t playCount = 0;  // a change restarts the clip
};

struct OneShotParams {
  ClipPtr clip;
  float gain = 1;
  float pitch = 1;
};

struct MixDescription {
  std::vector<VoiceParams> voices;  // every source that should sound now
  std::vector<OneShotParams> oneShots;
  float master = 1, music = 1, effects = 1;
};

// Root mean square of one clip's contribution (after gains) over the rendered frames.
struct ClipLevel {
  std::string clip;
  AudioBus bus = AudioBus::Effects;
  double sumSquares = 0;
  double frames = 0;
  double rms() const;
};

struct MixLevels {
  std::vector<ClipLevel> clips;
  double mixSumSquares = 0;  // the final mix, both channels averaged
  double frames = 0;
  double mixRms() const;
  // RMS of the named clip, or of every clip of a bus; 0 when it did not sound.
  double clipRms(const std::string& name) const;
  double busRms(AudioBus bus) const;
  void add(const MixLevels& other);
};

class AudioMixer {
 public:
  static constexpr size_t kMaxVoices = 64;    // beyond this the quietest new one-shots drop
  static constexpr size_t kMaxOneShots = 32;  // pending between two renders

  // Game thread. Replaces the last description (one-shots not yet rendered are kept).
  void submit(MixDescription d);

  // Audio thread: fills `frames` stereo frames (interleaved left, right).
  void render(float* out, size_t frames);
  void render(int16_t* out, size_t frames);

  // Any thread: the levels of everything rendered since the last call.
  MixLevels takeLevels();

  size_t voiceCount() const;  // voices sounding after the last render (audio thread's view)

 private:
  struct Voice {
    uint64_t id = 0;  // 0: a one-shot
    ClipPtr clip;
    double pos = 0;  // samples into the clip
    float gain = 0, target = 0;
    float pitch = 1;
    bool loop = false;
    uint32_t playCount = 0;
    bool ended = false;  // a source's clip ran out: silent until restarted
    bool listed = true;  // still in the game's description
  };
  void apply(MixDescription& d);
  Voice* findVoice(uint64_t id);
  void addLevel(const Voice& v, double sumSquares);

  // Handed over under mutex_.
  mutable std::mutex mutex_;
  MixDescription pending_;
  bool havePending_ = false;
  MixLevels levels_;

  // The audio thread's own.
  std::vector<Voice> voices_;
  std::vector<float> scratch_;
  MixLevels blockLevels_;
  float master_ = 1, music_ = 1, effects_ = 1;
  std::atomic<size_t> lastVoiceCount_{0};
};

}  // namespace gw
