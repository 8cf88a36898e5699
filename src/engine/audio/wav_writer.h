#pragma once
// Writes 16-bit stereo PCM at the mixer's rate as a WAV file, for listening to a headless run.
// The header's sizes are filled in when the file is closed; a write error is kept and reported
// by close().
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>

namespace gw {

class WavWriter {
 public:
  WavWriter() = default;
  ~WavWriter();
  WavWriter(const WavWriter&) = delete;
  WavWriter& operator=(const WavWriter&) = delete;

  bool open(const std::filesystem::path& file, std::string& error);
  bool isOpen() const { return file_ != nullptr; }
  void write(const int16_t* interleaved, size_t frames);
  // Finishes the header; false with the reason when anything failed.
  bool close(std::string& error);

 private:
  std::FILE* file_ = nullptr;
  std::filesystem::path path_;
  uint64_t frames_ = 0;
  bool failed_ = false;
};

}  // namespace gw
