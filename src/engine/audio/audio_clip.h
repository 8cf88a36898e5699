#pragma once
// A clip the mixer plays: mono float samples at the mixer's rate, and the bus it belongs to.
// Immutable once made, so the game thread and the audio thread may share it freely.
#include <memory>
#include <string>
#include <vector>

namespace gw {

inline constexpr int kAudioRate = 48000;  // samples per second, every clip and the output

enum class AudioBus { Music, Effects };

struct AudioClip {
  std::string name;
  AudioBus bus = AudioBus::Effects;
  std::vector<float> samples;
  double seconds() const { return double(samples.size()) / kAudioRate; }
};

using ClipPtr = std::shared_ptr<const AudioClip>;

}  // namespace gw
