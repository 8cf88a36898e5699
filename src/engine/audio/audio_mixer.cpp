#include "engine/audio/audio_mixer.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace gw {
namespace {

double rmsOf(double sumSquares, double frames) {
  return frames > 0 ? std::sqrt(sumSquares / frames) : 0.0;
}

float busGain(AudioBus bus, float music, float effects) {
  return bus == AudioBus::Music ? music : effects;
}

float finite01(float v) { return std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : 0.0f; }
float finitePitch(float p) { return std::isfinite(p) && p > 0 ? std::min(p, 8.0f) : 1.0f; }

}  // namespace

double ClipLevel::rms() const { return rmsOf(sumSquares, frames); }
double MixLevels::mixRms() const { return rmsOf(mixSumSquares, frames); }

double MixLevels::clipRms(const std::string& name) const {
  for (const ClipLevel& c : clips)
    if (c.clip == name) return rmsOf(c.sumSquares, frames);
  return 0;
}

double MixLevels::busRms(AudioBus bus) const {
  double sum = 0;
  for (const ClipLevel& c : clips)
    if (c.bus == bus) sum += c.sumSquares;
  return rmsOf(sum, frames);
}

void MixLevels::add(const MixLevels& other) {
  for (const ClipLevel& o : other.clips) {
    auto it = std::find_if(clips.begin(), clips.end(),
                           [&](const ClipLevel& c) { return c.clip == o.clip; });
    if (it == clips.end()) {
      clips.push_back(o);
      clips.back().frames = 0;
    } else {
      it->sumSquares += o.sumSquares;
    }
  }
  mixSumSquares += other.mixSumSquares;
  frames += other.frames;
  // A clip's mean runs over all frames of the window, sounding or not.
  for (ClipLevel& c : clips) c.frames = frames;
}

void AudioMixer::submit(MixDescription d) {
  std::lock_guard<std::mutex> lock(mutex_);
  // One-shots not yet rendered still sound; the newest description wins for the rest.
  if (havePending_) {
    d.oneShots.insert(d.oneShots.begin(), std::make_move_iterator(pending_.oneShots.begin()),
                      std::make_move_iterator(pending_.oneShots.end()));
  }
  if (d.oneShots.size() > kMaxOneShots)
    d.oneShots.erase(d.oneShots.begin(), d.oneShots.end() - kMaxOneShots);
  pending_ = std::move(d);
  havePending_ = true;
}

MixLevels AudioMixer::takeLevels() {
  std::lock_guard<std::mutex> lock(mutex_);
  return std::exchange(levels_, {});
}

size_t AudioMixer::voiceCount() const { return lastVoiceCount_.load(); }

AudioMixer::Voice* AudioMixer::findVoice(uint64_t id) {
  for (Voice& v : voices_)
    if (v.id == id) return &v;
  return nullptr;
}

void AudioMixer::apply(MixDescription& d) {
  master_ = finite01(d.master);
  music_ = finite01(d.music);
  effects_ = finite01(d.effects);
  for (Voice& v : voices_) v.listed = v.id == 0;
  for (VoiceParams& p : d.voices) {
    if (!p.clip || p.id == 0) continue;
    float target = finite01(p.gain) * master_ * busGain(p.clip->bus, music_, effects_);
    Voice* v = findVoice(p.id);
    if (!v) {
      if (voices_.size() >= kMaxVoices) continue;
      Voice fresh;
      fresh.id = p.id;
      fresh.gain = target;  // clips start from silence themselves; keep their attack
      fresh.playCount = p.playCount;
      voices_.push_back(std::move(fresh));
      v = &voices_.back();
      v->clip = p.clip;
    } else if (v->playCount != p.playCount || v->clip != p.clip) {
      v->pos = 0;
      v->ended = false;
      v->playCount = p.playCount;
      v->clip = p.clip;
    }
    v->listed = true;
    v->target = target;
    v->pitch = finitePitch(p.pitch);
    v->loop = p.loop;
  }
  for (Voice& v : voices_)
    if (!v.listed) v.target = 0;  // fades out over the next block, then goes
  for (OneShotParams& s : d.oneShots) {
    if (!s.clip || voices_.size() >= kMaxVoices) continue;
    Voice shot;
    shot.clip = std::move(s.clip);
    shot.gain = shot.target = finite01(s.gain) * master_ * busGain(shot.clip->bus, music_, effects_);
    shot.pitch = finitePitch(s.pitch);
    voices_.push_back(std::move(shot));
  }
}

void AudioMixer::addLevel(const Voice& v, double sumSquares) {
  for (ClipLevel& c : blockLevels_.clips)
    if (c.clip == v.clip->name) {
      c.sumSquares += sumSquares;
      return;
    }
  blockLevels_.clips.push_back({v.clip->name, v.clip->bus, sumSquares, 0});
}

void AudioMixer::render(float* out, size_t frames) {
  {
    MixDescription d;
    bool have = false;
    {
      std::lock_guard<std::mutex> lock(mutex_);
      if (havePending_) {
        d = std::move(pending_);
        pending_ = {};
        havePending_ = false;
        have = true;
      }
    }
    if (have) apply(d);
  }
  std::fill(out, out + 2 * frames, 0.0f);
  for (ClipLevel& c : blockLevels_.clips) c.sumSquares = 0;
  blockLevels_.mixSumSquares = 0;
  if (frames == 0) return;

  for (Voice& v : voices_) {
    const std::vector<float>& s = v.clip->samples;
    const size_t n = s.size();
    if (v.ended || n == 0) {
      v.ended = true;
      v.gain = v.target;
      continue;
    }
    const float from = v.gain, step = (v.target - v.gain) / float(frames);
    double sumSquares = 0;
    for (size_t i = 0; i < frames; ++i) {
      if (v.pos >= double(n)) {
        if (!v.loop) {
          v.ended = true;
          break;
        }
        v.pos = std::fmod(v.pos, double(n));
      }
      const size_t i0 = size_t(v.pos);
      const size_t i1 = i0 + 1 < n ? i0 + 1 : (v.loop ? 0 : i0);
      const float frac = float(v.pos - double(i0));
      const float x = s[i0] + (s[i1] - s[i0]) * frac;
      const float y = x * (from + step * float(i + 1));
      out[2 * i] += y;
      out[2 * i + 1] += y;
      sumSquares += double(y) * y;
      v.pos += v.pitch;
    }
    v.gain = v.target;
    addLevel(v, sumSquares);
  }
  // One-shots that ran out go; so do sources the game no longer lists, once faded.
  std::erase_if(voices_, [](const Voice& v) {
    return (v.id == 0 && v.ended) || (!v.listed && v.gain <= 0);
  });
  lastVoiceCount_.store(voices_.size());

  double mix = 0;
  for (size_t i = 0; i < 2 * frames; ++i) {
    out[i] = std::clamp(out[i], -1.0f, 1.0f);
    mix += double(out[i]) * out[i];
  }
  blockLevels_.mixSumSquares = mix / 2;
  blockLevels_.frames = double(frames);
  for (ClipLevel& c : blockLevels_.clips) c.frames = double(frames);
  std::lock_guard<std::mutex> lock(mutex_);
  levels_.add(blockLevels_);
}

void AudioMixer::render(int16_t* out, size_t frames) {
  scratch_.resize(2 * frames);
  render(scratch_.data(), frames);
  for (size_t i = 0; i < 2 * frames; ++i)
    out[i] = static_cast<int16_t>(std::lround(scratch_[i] * 32767.0f));
}

}  // namespace gw
