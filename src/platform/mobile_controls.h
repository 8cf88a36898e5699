#pragma once
// The three on-screen driving control schemes (for example arrows, steering wheel, tilt and
// pedals) and the three-way setter that shows one scheme's panel and hides the others.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace gw {

class TypeBuilder;

class MobileControls : public Component {
 public:
  static constexpr int kSchemeCount = 3;

  ObjectRefs schemes;  // the panels of schemes 0, 1, 2
  // Shown when the scene is created, until the game chooses; -1 leaves the panels as authored.
  int defaultScheme = 0;

  static void describe(TypeBuilder& t);

  // Shows panel `scheme` (0, 1 or 2) and hides the other two; other values are ignored.
  void setControlScheme(int scheme);
  int currentScheme() const { return current_; }

  void onCreate() override;

 private:
  int current_ = -1;
};

}  // namespace gw
