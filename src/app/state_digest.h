#pragma once
// A fingerprint of where a run ended: the scene, every object (path, active flag, world pose,
// scale, components and whether each is enabled) and every stored entry. A headless run prints
// it at its end; the same script at the same frame time must give the same one.
#include <string>

namespace gw {

class Engine;
class Prefs;

struct StateDigest {
  std::string hex;  // 16 hex digits
  std::size_t objects = 0;
  std::size_t stored = 0;
};

StateDigest stateDigest(const Engine& engine, const Prefs& store);

}  // namespace gw
