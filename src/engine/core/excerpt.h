#pragma once
// Error messages quote outside text; a bounded excerpt keeps a huge value from flooding the log.
#include <cstddef>
#include <string>
#include <string_view>

namespace gw {

inline constexpr std::size_t kExcerptChars = 80;

inline std::string excerpt(std::string_view text, std::size_t max = kExcerptChars) {
  if (text.size() <= max) return std::string(text);
  return std::string(text.substr(0, max)) + "... (" + std::to_string(text.size()) + " bytes)";
}

}  // namespace gw
