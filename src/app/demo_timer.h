#pragma once
// The demo scene's clock: a countdown that schedules, repeats, cancels and waits, logging each
// step so a script can follow it.
#include <string>

#include "engine/core/component.h"

namespace gw {

class TypeBuilder;

class DemoTimer : public Component {
 public:
  float tickPeriod = 0.5f;   // seconds between ticks
  int ticksBeforeStop = 4;   // the repeating tick is cancelled after this many
  float finaleDelay = 1.0f;  // the routine's wait after the ticks stop
  int ticks = 0;
  bool finished = false;

  void onStart() override;
  void Tick();
  void Announce();
  static void describe(TypeBuilder& t);

 private:
  Routine finale();
};

}  // namespace gw
