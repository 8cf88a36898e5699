/*
 * Feeds the scene's sounds to the mixer at each frame end and, unless a device pulls, renders that
 * frame's samples for the WAV file and block listener.
 */
#include "app/game_audio.h"

#include <cmath>

#include "engine/audio/scene_audio.h"
#include "engine/core/engine.h"
#include "frontend/game_sounds.h"

namespace gw {
namespace {
GameAudio* gCurrent = nullptr;
}

GameAudio::GameAudio(Engine& engine) {
  defineGameSounds(clips_);
  // The engine may outlive this run's sound: the hook checks it is still the current one.
  engine.onFrameEnd([self = this, &engine] {
    // Compares the pointer before using it, so a hook left behind by a destroyed GameAudio touches
    // nothing.
    if (gCurrent == self) self->frameDone(engine.time().frameTime);
  });
  gCurrent = this;
}

GameAudio::~GameAudio() {
  if (gCurrent == this) gCurrent = nullptr;
}

GameAudio* GameAudio::current() { return gCurrent; }

bool GameAudio::writeTo(const std::filesystem::path& wav, std::string& error) {
  aboutToMix();
  return wav_.open(wav, error);
}

void GameAudio::aboutToMix() {
  // Drops only on the change from silent to mixing; a second reader joining later loses no sounds.
  if (!mixing()) dropOneShots();
}

bool GameAudio::finish(std::string& error) { return wav_.close(error); }

void GameAudio::frameDone(double frameTime) {
  if (!mixing()) return;
  updateMixer(clips_, mixer_);
  if (!devicePulls_) {
    // Render the frame's share of samples, carrying the fraction to the next frame.
    owedFrames_ += frameTime * kAudioRate;
    // If each frame owes 800.5 samples, the first renders 800 and the second 801.
    const size_t frames = size_t(std::floor(owedFrames_));
    owedFrames_ -= double(frames);
    block_.resize(2 * frames);
    mixer_.render(block_.data(), frames);
    wav_.write(block_.data(), frames);
    if (onBlock_ && frames > 0) onBlock_(block_.data(), frames);
  }
  recent_.push_back(mixer_.takeLevels());
  double frames = 0;
  for (const MixLevels& l : recent_) frames += l.frames;
  // Drops the oldest entry only while the rest still cover the window, and always keeps one.
  while (recent_.size() > 1 && frames - recent_.front().frames >= kLevelWindowSeconds * kAudioRate) {
    frames -= recent_.front().frames;
    recent_.pop_front();
  }
}

MixLevels GameAudio::levels() const {
  MixLevels all;
  for (const MixLevels& l : recent_) all.add(l);
  return all;
}

}  // namespace gw
