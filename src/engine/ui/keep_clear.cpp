/*
 * Registers the marker component, which has no fields to describe.
 */
#include "engine/ui/keep_clear.h"

#include "engine/core/reflection.h"

namespace gw {
GW_COMPONENT(KeepClear);
}  // namespace gw
