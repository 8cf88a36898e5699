#pragma once
// Golden-image checks: a frame is compared with a committed PNG within a small tolerance. Set
// GW_UPDATE_GOLDEN=1 to rewrite the committed image after an intended change of the looks.
#include <filesystem>
#include <string>

#include "engine/render/png_io.h"

namespace gw::testing {

// Empty when the frame matches; otherwise what differs (the actual frame is written beside
// the test binary as NAME.actual.png for a look).
std::string compareWithGolden(const Image8& frame, const std::string& name);

}  // namespace gw::testing
