/*
 * Logs a start message, ticks at a fixed period, then cancels the ticking and runs a routine that
 * waits and sets finished.
 */
#include "app/demo_timer.h"

#include "engine/core/log.h"
#include "engine/core/reflection.h"

namespace gw {

void DemoTimer::describe(TypeBuilder& t) {
  t.field("tickPeriod", &DemoTimer::tickPeriod)
      .field("ticksBeforeStop", &DemoTimer::ticksBeforeStop)
      .field("finaleDelay", &DemoTimer::finaleDelay)
      .field("ticks", &DemoTimer::ticks)
      .field("finished", &DemoTimer::finished)
      .op("Tick", &DemoTimer::Tick)
      .op("Announce", &DemoTimer::Announce);
}
GW_COMPONENT(DemoTimer);

void DemoTimer::onStart() {
  // The scheduled names are those registered as ops in describe, so the two must change together.
  schedule("Announce", 0.25);
  scheduleRepeating("Tick", tickPeriod, tickPeriod);
}

void DemoTimer::Announce() { logLine("demo: started"); }

void DemoTimer::Tick() {
  ++ticks;
  logLine("demo: tick " + std::to_string(ticks));
  // With ticksBeforeStop at 4, the fourth tick cancels the repetition and starts the finale.
  if (ticks >= ticksBeforeStop) {
    cancelScheduled("Tick");
    startRoutine(finale());
  }
}

Routine DemoTimer::finale() {
  logLine("demo: waiting");
  co_await waitSeconds(finaleDelay);
  finished = true;
  logLine("demo: finished");
}

}  // namespace gw
