// Script words for the device: network reachability.
#include "app/script.h"
#include "platform/device.h"

namespace gw {
namespace {

// Shared by handler and checker: the handler uses the value, while the checker calls it only for
// the throw, so an unknown state stops the script at load rather than mid-run.
Reachability reachabilityArg(const ScriptLine& l) {
  auto r = parseReachability(l.words[1]);
  if (!r) throw ScriptError("net takes offline, carrier or wifi, not '" + l.words[1] + "'");
  return *r;
}

const bool registered = [] {
  ScriptRunner::addWord(
      "net", 1, 1,
      [](ScriptRunner&, const ScriptLine& l) { Device::setReachability(reachabilityArg(l)); },
      [](const ScriptRunner&, const ScriptLine& l) { reachabilityArg(l); });
  return true;
}();

}  // namespace
}  // namespace gw
