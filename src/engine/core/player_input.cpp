/*
 * Keeps two tables by name: axis values, held as state until set again or released, and action
 * handlers, run at once inside triggerAction(). Reading an unknown axis adds no entry.
 */
#include "engine/core/player_input.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "engine/core/class_state.h"
#include "engine/core/log.h"

namespace gw {
namespace {

using AxisMap = std::map<std::string, float, std::less<>>;
Shared<AxisMap> axes;

std::map<std::string, PlayerInput::Action, std::less<>>& actions() {
  static std::map<std::string, PlayerInput::Action, std::less<>> a;
  return a;
}

}  // namespace

void PlayerInput::setAxis(std::string_view name, float value) {
  // NaN is tested first because std::clamp would let it through: its comparisons with NaN are both
  // false.
  const float v = std::isnan(value) ? 0.0f : std::clamp(value, -1.0f, 1.0f);
  auto it = axes->find(name);
  if (it == axes->end())
    axes->emplace(std::string(name), v);
  else
    it->second = v;
}

float PlayerInput::axis(std::string_view name) {
  auto it = axes->find(name);
  return it == axes->end() ? 0.0f : it->second;
}

void PlayerInput::releaseAxes() {
  for (auto& [name, v] : axes.get()) v = 0;
}

void PlayerInput::bindAction(std::string_view name, Action action) {
  actions()[std::string(name)] = std::move(action);
}

void PlayerInput::unbindAction(std::string_view name) {
  auto it = actions().find(name);
  if (it != actions().end()) actions().erase(it);
}

bool PlayerInput::triggerAction(std::string_view name) {
  auto it = actions().find(name);
  // An empty std::function counts as unbound, since calling one throws std::bad_function_call.
  if (it == actions().end() || !it->second) {
    logLine("input: nothing is bound to " + std::string(name));
    return false;
  }
  // A copy: the handler may rebind its own action.
  Action a = it->second;
  a();
  return true;
}

}  // namespace gw
