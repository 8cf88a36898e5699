// Script words for the device: network reachability.
#include "app/script.h"
#include "platform/device.h"

namespace gw {
namespace {

const bool registered = [] {
  ScriptRunner::addWord("net", 1, 1, [](ScriptRunner&, const ScriptLine& l) {
    auto r = parseReachability(l.words[1]);
    if (!r) throw ScriptError("net takes offline, carrier or wifi, not '" + l.words[1] + "'");
    Device::setReachability(*r);
  });
  return true;
}();

}  // namespace
}  // namespace gw
