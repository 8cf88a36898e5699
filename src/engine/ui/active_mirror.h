#pragma once
// Shows its targets exactly while a source object is live: controls that belong to one
// object's tree but appear with another's panel (volume sliders shown with the pause panel).
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace gw {

class TypeBuilder;

class ActiveMirror : public Component {
 public:
  static void describe(TypeBuilder& t);

  ObjectRef source;
  std::vector<ObjectRef> targets;

  void onStart() override { mirror(); }
  void onFrame() override { mirror(); }

 private:
  void mirror();
};

}  // namespace gw
