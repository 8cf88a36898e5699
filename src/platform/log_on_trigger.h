#pragma once
// A trigger volume that writes a log line when something enters it (optionally only things of
// one tag): a simple way to see a route driven in scripted runs.
#include <string>

#include "engine/core/component.h"

namespace gw {

class TypeBuilder;

class LogOnTrigger : public Component {
 public:
  std::string message = "trigger entered";
  std::string tag;  // empty: anything
  int count = 0;    // entries so far

  static void describe(TypeBuilder& t);
  void onTriggerEnter(Collider& other) override;
};

}  // namespace gw
