/*
 * Checks a frame against the stored PNG of its name, or stores the frame there when
 * GW_UPDATE_GOLDEN is exactly 1. In that mode nothing is compared, and an empty result means only
 * that the write worked.
 */
#include "golden.h"

#include <cstdlib>
#include <sstream>

namespace gw::testing {

std::string compareWithGolden(const Image8& frame, const std::string& name) {
  const std::filesystem::path golden =
      std::filesystem::path(GW_TEST_DATA) / "engine" / "render" / "golden" / (name + ".png");
  std::string error;
  if (const char* u = std::getenv("GW_UPDATE_GOLDEN"); u && std::string(u) == "1") {
    std::filesystem::create_directories(golden.parent_path());
    return writePng(frame, golden, error) ? "" : error;
  }
  Image8 expected;
  if (!readPng(golden, expected, error)) return error + " (run with GW_UPDATE_GOLDEN=1 once)";
  // Software GL is deterministic here; the tolerance absorbs driver and compiler rounding.
  ImageDifference d = compareImages(frame, expected, 24);
  // Both limits must hold. In a 320 by 180 frame, 0.002 of 57600 pixels lets 115 be off.
  if (d.meanAbs <= 1.0 && d.badFraction <= 0.002) return "";
  std::string ignored;
  // A failed write is ignored so the difference itself still gets reported.
  writePng(frame, name + ".actual.png", ignored);
  std::ostringstream msg;
  msg << name << " differs from " << golden << ": mean channel difference " << d.meanAbs << ", "
      << d.badFraction * 100 << "% of pixels off by more than 24 (largest " << d.maxAbs << "); see "
      << name << ".actual.png";
  return msg.str();
}

}  // namespace gw::testing
