#pragma once
// Parses JSON with comments into a document, counting its values and refusing nesting beyond a
// depth, so that neither the parse nor a later walk of the tree can exhaust the stack. Errors
// say where in the text they are (line and column) and never throw.
#include <cstddef>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace gw {

struct JsonReadResult {
  bool ok = false;
  std::string error;       // with "line L, column C" when the place is known
  std::size_t values = 0;  // every value, containers included
};

JsonReadResult readJson(std::string_view text, int maxDepth, nlohmann::json& out);

}  // namespace gw
