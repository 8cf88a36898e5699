#pragma once
// Banner hooks: put on a panel, they switch the banner formats each time the panel shows. A
// full screen shows the standard and adaptive banners, the gameplay view only the standard
// one, a dialog the rectangle and adaptive banners. The ad managers decide whether anything
// changes; without ads the calls are logged no-ops.
#include "engine/core/component.h"

namespace gw {

class TypeBuilder;

class Screens_AdManager : public Component {
 public:
  static void describe(TypeBuilder&) {}
  void onActivate() override;
};

class GamePlay_AdManager : public Component {
 public:
  static void describe(TypeBuilder&) {}
  void onActivate() override;
};

class DialogScreens_AdManager : public Component {
 public:
  static void describe(TypeBuilder&) {}
  void onActivate() override;
};

}  // namespace gw
