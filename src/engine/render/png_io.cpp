/*
 * Encodes images to PNG, decodes PNG files to RGBA and measures how far two images differ, with
 * stb doing the format work. Writing encodes into memory first, then goes through a temporary file
 * and a rename; reading loads the whole file before decoding. Both return false with a message on
 * failure, while comparing works on pixels in memory alone.
 */
#include "engine/render/png_io.h"

#include <cstdlib>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STBI_WRITE_NO_STDIO
#include <stb/stb_image_write.h>

#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_NO_STDIO
#include <stb/stb_image.h>

#include <fstream>
#include <iterator>

namespace gw {
namespace {

// The encoder may deliver its output in several chunks; appending keeps them in order in the
// string that writePng passes as `context`.
void appendBytes(void* context, void* data, int size) {
  auto* out = static_cast<std::string*>(context);
  out->append(static_cast<const char*>(data), static_cast<size_t>(size));
}

}  // namespace

bool writePng(const Image8& img, const std::filesystem::path& file, std::string& error) {
  if (img.width <= 0 || img.height <= 0) {
    error = "cannot write " + file.string() + ": empty image";
    return false;
  }
  std::string bytes;
  // The stride of width * 4 means rows are tightly packed, so `rgba` must hold width * height * 4
  // bytes.
  if (!stbi_write_png_to_func(&appendBytes, &bytes, img.width, img.height, 4, img.rgba.data(),
                              img.width * 4)) {
    error = "cannot encode " + file.string();
    return false;
  }
  // Write beside the target and rename, so a reader never sees half a file.
  std::filesystem::path tmp = file;
  // The suffix goes after the full name (a.png becomes a.png.part), which keeps the temporary in
  // the target's own directory and the rename within one file system.
  tmp += ".part";
  {
    // The inner block ends the stream's life, so the file is closed before it is renamed.
    std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
    if (!out || !out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()))) {
      error = "cannot write " + file.string() + " (is the directory writable?)";
      std::error_code ec;
      std::filesystem::remove(tmp, ec);
      return false;
    }
  }
  std::error_code ec;
  std::filesystem::rename(tmp, file, ec);
  if (ec) {
    // The message is built first because the remove below overwrites `ec`.
    error = "cannot write " + file.string() + ": " + ec.message();
    std::filesystem::remove(tmp, ec);
    return false;
  }
  return true;
}

bool readPng(const std::filesystem::path& file, Image8& out, std::string& error) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    error = "cannot open " + file.string();
    return false;
  }
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  int w = 0, h = 0, n = 0;
  // Asking for 4 channels makes stb expand grey or RGB files to RGBA; `n` only receives the file's
  // own channel count.
  unsigned char* px = stbi_load_from_memory(reinterpret_cast<const unsigned char*>(bytes.data()),
                                            static_cast<int>(bytes.size()), &w, &h, &n, 4);
  if (!px) {
    error = file.string() + " is not a readable PNG: " + stbi_failure_reason();
    return false;
  }
  out.width = w;
  out.height = h;
  out.rgba.assign(px, px + static_cast<size_t>(w) * h * 4);
  stbi_image_free(px);
  return true;
}

ImageDifference compareImages(const Image8& a, const Image8& b, int threshold) {
  ImageDifference d;
  if (a.width != b.width || a.height != b.height || a.rgba.size() != b.rgba.size()) {
    d.meanAbs = 255;
    d.maxAbs = 255;
    d.badFraction = 1;
    return d;
  }
  double sum = 0;
  size_t bad = 0;
  for (size_t p = 0; p < a.rgba.size(); p += 4) {
    int worst = 0;
    // Alpha is left out. Channel differences of 3, 0 and 9 add 12 to the sum, and with a threshold
    // of 8 the pixel counts as bad once.
    for (size_t c = 0; c < 3; ++c) {
      int diff = std::abs(int(a.rgba[p + c]) - int(b.rgba[p + c]));
      sum += diff;
      worst = std::max(worst, diff);
    }
    d.maxAbs = std::max(d.maxAbs, worst);
    if (worst > threshold) ++bad;
  }
  size_t pixels = a.rgba.size() / 4;
  // The mean is per channel, hence the 3: one pixel with a sum of 12 gives 4. Two empty images
  // give 0 instead of dividing by zero.
  d.meanAbs = pixels ? sum / (pixels * 3.0) : 0;
  d.badFraction = pixels ? double(bad) / pixels : 0;
  return d;
}

}  // namespace gw
