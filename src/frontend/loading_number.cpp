/*
 * Feeds the frame time into the shared timed bar each frame. Once `duration` is reached the bar
 * stays at 100 while elapsedTime keeps growing, so showing it again from zero means resetting
 * elapsedTime.
 */
#include "frontend/loading_number.h"

#include "engine/core/engine.h"
#include "engine/core/reflection.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "frontend/loading_bar.h"

namespace gw {

void LoadingNumber::describe(TypeBuilder& t) {
  t.field("percentage", &LoadingNumber::percentage)
      .field("filler_Amount", &LoadingNumber::filler_Amount)
      .field("bar", &LoadingNumber::bar)
      .field("elapsedTime", &LoadingNumber::elapsedTime)
      .field("duration", &LoadingNumber::duration);
}

void LoadingNumber::onFrame() {
  advanceTimedBar(elapsedTime, duration, static_cast<float>(engine().deltaTime()), bar, percentage,
                  filler_Amount);
}

GW_COMPONENT(LoadingNumber);

}  // namespace gw
