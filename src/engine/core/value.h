#pragma once
// A loosely typed value: operation arguments and reflected field reads.
#include <string>
#include <variant>

#include "engine/core/ref.h"

namespace gw {

using Value = std::variant<std::monostate, bool, int, float, std::string, ObjectRef>;

std::string valueToText(const Value& v);

}  // namespace gw
