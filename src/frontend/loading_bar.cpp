/*
 * Turns counts and elapsed time into what the loading widgets show, and the stored mode into a
 * gameplay scene name. Nothing is kept between calls, so the caller owns the elapsed time and the
 * percent and must pass the same variables each frame.
 */
#include "frontend/loading_bar.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/ui/image.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "store/keys.h"
#include "store/level_table.h"

namespace gw {

void showCount(const Ref<Text>& text, const Ref<Slider>& bar, int n) {
  if (Text* t = text.get()) t->setText(std::to_string(n) + "%");
  if (Slider* s = bar.get()) s->setValue(static_cast<float>(n));
}

// With "modeIs" at 3 this gives "_GamePlayMode3"; a number that is no mode gives an empty string,
// which callers must check before loading.
std::string gamePlaySceneNameQuiet() {
  const std::optional<Mode> mode = modeFromNumber(store::modeIs.get());
  if (!mode) return {};
  return "_GamePlayMode" + std::to_string(modeNumber(*mode));
}

std::string gamePlaySceneName() {
  std::string name = gamePlaySceneNameQuiet();
  // An unset mode would name a scene that does not exist; stay rather than fail the load.
  if (name.empty())
    logError("stored \"modeIs\" is " + std::to_string(store::modeIs.get()) +
             ", not a mode number 1..5; no gameplay scene to load");
  return name;
}

void advanceTimedBar(float& elapsedTime, float duration, float dt, int& bar, const Ref<Text>& text,
                     const Ref<Image>& filler) {
  elapsedTime += dt;
  float t = 1;
  // A zero duration counts as finished, so it is not divided by.
  if (elapsedTime < duration) {
    t = std::clamp(elapsedTime / duration, 0.0f, 1.0f);
    // The cast drops the fraction: 2.1 s of 4.2 gives t 0.5 and bar 50.
    bar = static_cast<int>(100 * t);
  } else {
    bar = 100;
  }
  if (Text* p = text.get()) p->setText(std::to_string(bar) + "%");
  if (Image* f = filler.get()) f->setFillAmount(t);
}

}  // namespace gw
