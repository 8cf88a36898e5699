#pragma once
// Marks a box that must stay clear, such as the coin box: the layout check reports anything drawn
// that lies under or over part of it (a background or shade behind or over all of it is fine).
#include "engine/core/component.h"

namespace gw {

class TypeBuilder;

class KeepClear : public Component {
 public:
  static void describe(TypeBuilder&) {}
};

}  // namespace gw
