/*
 * Looks the operation up by name in the target's type, so a wrong name shows up when binding; the
 * result carries the target's ref, not the reference passed in.
 */
#include "engine/ui/ui_binding.h"

#include "engine/core/component.h"
#include "engine/core/log.h"
#include "engine/core/reflection.h"

namespace gw {

Binding bindOperation(Component& target, std::string_view op, Value arg) {
  const OpInfo* info = target.type().op(op);
  if (!info) {
    logError("binding: '" + target.object().name() + "' " + target.type().name +
             " has no operation '" + std::string(op) + "'");
    return Binding();
  }
  return Binding(target.ref(), info, std::move(arg));
}

}  // namespace gw
