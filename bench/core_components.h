/*
 * Two tiny reflected components give the timing code known loads: one does a single multiply-add
 * in its frame hook, the other has no hook and only holds a number and object links.
 */
#pragma once
// Minimal components for the engine benchmarks.
#include "engine/core/component.h"
#include "engine/core/reflection.h"

namespace gw::bench {

class Spinner : public Component {
 public:
  float angle = 0;
  float speed = 1;
  // The step is a fixed 0.016, independent of the engine's step length.
  void onFrame() override { angle += speed * 0.016f; }
  void Poke() { angle = 0; }
  static void describe(TypeBuilder& t) {
    t.field("angle", &Spinner::angle).field("speed", &Spinner::speed).op("Poke", &Spinner::Poke);
  }
};

class Idle : public Component {
 public:
  int value = 0;
  std::vector<ObjectRef> links;
  void Poke() { ++value; }
  static void describe(TypeBuilder& t) {
    t.field("value", &Idle::value).field("links", &Idle::links).op("Poke", &Idle::Poke);
  }
};

}  // namespace gw::bench
