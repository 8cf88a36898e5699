/*
 * Drives a loading count as a repeating call, then hands over to a routine that loads the next
 * scene. Activation picks the target and tick rate, loadingnum advances and draws the count, and
 * loadscene waits before asking nextScene where to go, so a flag set during the wait still counts.
 */
#include "frontend/splash.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/reflection.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "frontend/loading_bar.h"
#include "level/game_manager.h"
#include "platform/random.h"
#include "store/keys.h"

namespace gw {

void Splash::describe(TypeBuilder& t) {
  t.field("number", &Splash::number)
      .field("loadbar", &Splash::loadbar)
      .field("num", &Splash::num)
      .field("load", &Splash::load)
      .op("loadingnum", &Splash::loadingnum);
}

void Splash::onActivate() {
  load = random::range(96, 100);  // the game's generator: a headless run seeds it
  // A second activation restarts the count's clock rather than doubling its speed.
  cancelScheduled("loadingnum");
  if (engine().sceneName() == "Splash") {
    scheduleRepeating("loadingnum", 0.08, 0.08);
    store::fromnext.set(0);  // a return left pending by an earlier run is dropped
  } else {
    scheduleRepeating("loadingnum", 0.06, 0.06);
  }
}

void Splash::onFrame() {
  if (engine().timeScale() != 0) return;
  engine().setTimeScale(1);
  logLine("loading: time was stopped behind the loading panel; running it again");
}

void Splash::loadingnum() {
  ++num;
  // The tick that passes the target draws nothing. With load 97, ticks 1 to 97 are shown and the
  // 98th cancels the repeat, so only one loadscene starts per count.
  if (num > load) {
    cancelScheduled("loadingnum");
    logLine("loading: bar stopped at " + std::to_string(load) + "%");
    startRoutine(loadscene());
    return;
  }
  showCount(number, loadbar, num);
}

std::string Splash::nextScene(const std::string& scene) {
  if (scene == "Splash") return "MainMenu";
  if (scene == "MainMenu") return gamePlaySceneName();
  // Home is tested first: with both flags set it wins, and loadingnext stays set for a later call.
  if (GameManager::loadingHome) {
    GameManager::loadingHome = false;
    return "MainMenu";
  }
  if (GameManager::loadingnext) {
    GameManager::loadingnext = false;
    return gamePlaySceneName();
  }
  logLine("Splash: no hand-over flag set; the loading panel stays");
  return {};
}

Routine Splash::loadscene() {
  co_await waitSeconds(4);
  std::string next = nextScene(engine().sceneName());
  if (!next.empty()) engine().requestLoad(next);
}

GW_COMPONENT(Splash);

}  // namespace gw
