#pragma once
// The run's sound: the game's synthesised clips, the mixer, and who pulls the samples. After
// every frame the scene's sources are handed to the mixer; while no audio device pulls (a
// headless run, or a window without a sound card) the mixer renders that frame's samples here,
// so scripts and tests can check what sounds, and --audio-out can keep them as a WAV file.
// Nothing is mixed while nobody listens (no device, no WAV file, no page, no script that checks
// the sound): the clips are not even made, and a headless run costs what the game costs. The
// one-shots played meanwhile wait in their sources' short queues and are dropped when the
// mixing starts, so none sounds late.
// Game thread only, except the mixer, whose render() the device's thread calls.
#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/audio/audio_mixer.h"
#include "engine/audio/clip_bank.h"
#include "engine/audio/wav_writer.h"

namespace gw {

class Engine;

class GameAudio {
 public:
  // How far back levels() looks.
  static constexpr double kLevelWindowSeconds = 0.25;

  explicit GameAudio(Engine& engine);
  ~GameAudio();
  GameAudio(const GameAudio&) = delete;
  GameAudio& operator=(const GameAudio&) = delete;

  // Starts writing what the mixer renders to a WAV file; false with the reason.
  bool writeTo(const std::filesystem::path& wav, std::string& error);
  // Finishes the WAV file, if any; false with the reason.
  bool finish(std::string& error);

  AudioMixer& mixer() { return mixer_; }
  ClipBank& clips() { return clips_; }
  // An audio device renders from now on (true) or no longer (false).
  void setDevicePulls(bool pulls) {
    if (pulls) aboutToMix();
    devicePulls_ = pulls;
  }
  bool devicePulls() const { return devicePulls_; }

  // Something reads the mix from now on (a script's sound words): every frame is mixed.
  void listen() {
    aboutToMix();
    listening_ = true;
  }
  // Whether the frames are mixed at all.
  bool mixing() const { return listening_ || devicePulls_ || wav_.isOpen() || onBlock_ != nullptr; }

  // Called with every block rendered here (interleaved stereo, 16-bit): the browser page
  // hands them to its own audio.
  void onBlock(std::function<void(const int16_t*, size_t frames)> fn) {
    if (fn) aboutToMix();
    onBlock_ = std::move(fn);
  }

  // What the mixer put out over the last kLevelWindowSeconds.
  MixLevels levels() const;

  // The run's sound, while one exists (null in tests that build no app).
  static GameAudio* current();

 private:
  void frameDone(double frameTime);
  // Before something starts reading the mix: what was played while nobody listened is dropped.
  void aboutToMix();

  ClipBank clips_;
  AudioMixer mixer_;
  WavWriter wav_;
  bool devicePulls_ = false;
  bool listening_ = false;
  double owedFrames_ = 0;  // sample frames of game time not yet rendered
  std::vector<int16_t> block_;
  std::deque<MixLevels> recent_;
  std::function<void(const int16_t*, size_t)> onBlock_;
};

}  // namespace gw
