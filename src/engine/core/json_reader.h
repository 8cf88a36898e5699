#pragma once
// Parses JSON with comments into a JsonTree, counting its values and refusing nesting beyond a
// depth, so that neither the parse nor a later walk of the tree can exhaust the stack. Errors
// say where in the text they are (line and column) and never throw.
#include <cstddef>
#include <string>
#include <string_view>

#include "engine/core/json_value.h"

namespace gw {

struct JsonReadResult {
  bool ok = false;
  std::string error;       // with "line L, column C" when the place is known
  std::size_t values = 0;  // every value, containers included
};

// Strings of the tree may point into `text`: keep it alive as long as the tree.
JsonReadResult readJson(std::string_view text, int maxDepth, JsonTree& out);

}  // namespace gw
