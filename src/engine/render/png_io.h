#pragma once
// PNG files of frames: captures, screenshots and the golden images of tests.
#include <filesystem>
#include <string>

#include "engine/render/render_target.h"

namespace gw {

// Writes the image; false with a message naming the file when it cannot be written.
bool writePng(const Image8& img, const std::filesystem::path& file, std::string& error);
// Reads a PNG as RGBA; false with a message naming the file when it is missing or not a PNG.
bool readPng(const std::filesystem::path& file, Image8& out, std::string& error);

struct ImageDifference {
  double meanAbs = 0;      // mean absolute channel difference, 0..255
  int maxAbs = 0;          // largest channel difference
  double badFraction = 0;  // share of pixels with a channel off by more than the threshold
};
// Compares two images of the same size (a size mismatch reads as completely different).
ImageDifference compareImages(const Image8& a, const Image8& b, int threshold);

}  // namespace gw
