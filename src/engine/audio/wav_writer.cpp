/*
 * Streams sample frames to disk behind a 44-byte header whose sizes are unknown until the end.
 * open writes the header for zero frames, write appends and counts, and close seeks back to write
 * it again with the real count. A failure sets failed_, which stops further writes.
 */
#include "engine/audio/wav_writer.h"

#include <array>
#include <cerrno>
#include <cstring>

#include "engine/audio/audio_clip.h"

namespace gw {
namespace {

constexpr uint16_t kChannels = 2, kBits = 16;
// A WAV's sizes are 32-bit: stop before they overflow.
constexpr uint64_t kMaxFrames = (0xFFFFFFFFull - 36) / (kChannels * kBits / 8);

void put32(unsigned char* p, uint32_t v) {
  for (int i = 0; i < 4; ++i) p[i] = static_cast<unsigned char>(v >> (8 * i));
}
void put16(unsigned char* p, uint16_t v) {
  p[0] = static_cast<unsigned char>(v);
  p[1] = static_cast<unsigned char>(v >> 8);
}

std::array<unsigned char, 44> header(uint64_t frames) {
  std::array<unsigned char, 44> h{};
  const uint32_t data = uint32_t(frames * kChannels * kBits / 8);
  std::memcpy(h.data(), "RIFF", 4);
  // The RIFF size leaves out its own first 8 bytes, hence 44 - 8 = 36. For 1000 frames, data is
  // 4000 and this field 4036.
  put32(&h[4], 36 + data);
  std::memcpy(&h[8], "WAVEfmt ", 8);
  put32(&h[16], 16);
  put16(&h[20], 1);  // PCM
  put16(&h[22], kChannels);
  put32(&h[24], kAudioRate);
  put32(&h[28], kAudioRate * kChannels * kBits / 8);
  put16(&h[32], kChannels * kBits / 8);
  put16(&h[34], kBits);
  std::memcpy(&h[36], "data", 4);
  put32(&h[40], data);
  return h;
}

}  // namespace

WavWriter::~WavWriter() {
  std::string ignored;
  close(ignored);
}

bool WavWriter::open(const std::filesystem::path& file, std::string& error) {
  // An earlier recording is finished first, so its handle isn't leaked; its error is dropped.
  std::string ignored;
  close(ignored);
  path_ = file;
  frames_ = 0;
  failed_ = false;
  file_ = std::fopen(file.c_str(), "wb");
  if (!file_) {
    error = "cannot write " + file.string() + ": " + std::strerror(errno);
    return false;
  }
  auto h = header(0);
  if (std::fwrite(h.data(), 1, h.size(), file_) != h.size()) failed_ = true;
  return true;
}

void WavWriter::write(const int16_t* interleaved, size_t frames) {
  if (!file_ || failed_) return;
  // At the limit frames becomes 0, so further samples are dropped without counting as a failure.
  if (frames_ + frames > kMaxFrames) frames = size_t(kMaxFrames - frames_);
  // Little-endian on every target the game builds for, as the format wants.
  if (std::fwrite(interleaved, sizeof(int16_t) * kChannels, frames, file_) != frames)
    failed_ = true;
  frames_ += frames;
}

bool WavWriter::close(std::string& error) {
  if (!file_) return true;
  auto h = header(frames_);
  if (std::fseek(file_, 0, SEEK_SET) != 0 || std::fwrite(h.data(), 1, h.size(), file_) != h.size())
    failed_ = true;
  // fclose flushes buffered data, so a full disk may show up only here.
  if (std::fclose(file_) != 0) failed_ = true;
  file_ = nullptr;
  if (failed_) error = "could not finish " + path_.string() + " (disk full?)";
  return !failed_;
}

}  // namespace gw
