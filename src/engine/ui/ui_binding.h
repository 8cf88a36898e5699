#pragma once
// Bindings made at run time (a manager attaching its handler to a slider at creation).
#include <string_view>

#include "engine/core/binding.h"
#include "engine/core/value.h"

namespace gw {

class Component;

// Binds `target`'s operation `op`; logs and returns an invalid binding when it has none.
Binding bindOperation(Component& target, std::string_view op, Value arg = {});

}  // namespace gw
