/*
 * Gives each level test recording ad doubles behind the game's ad singletons, then stores a
 * selection and loads the gameplay scene on request.
 */
#include "level_fixture.h"

#include "engine/core/reflection.h"

namespace gw::test {

GW_COMPONENT(AdsDouble);
GW_COMPONENT(BannerDouble);
GW_COMPONENT(RectBannerDouble);

void LevelTest::SetUp() {
  GameSceneTest::SetUp();
  SceneObject* adsObject = engine.createObject("Ads");
  // start() loads a scene, possibly several times in one test, and the doubles must survive that.
  adsObject->keepAcrossLoads();
  ads = adsObject->addComponent<AdsDouble>();
  banner = adsObject->addComponent<BannerDouble>();
  rect = adsObject->addComponent<RectBannerDouble>();
  All_AdsManager::Instance = ads->refAs<All_AdsManager>();
  Banner_AdManager::Instance = banner->refAs<Banner_AdManager>();
  RectBanner_AdManager::Instance = rect->refAs<RectBanner_AdManager>();
}

void LevelTest::start(int modeGlow, int level, int vehicle) {
  selectLevel(modeGlow, level, vehicle);
  load();
}

// Looked up on each call, since a new load brings a new manager.
GameManager& LevelTest::gm() const {
  GameManager* g = GameManager::instance.get().get();
  if (!g) throw std::runtime_error("no GameManager instance");
  return *g;
}

}  // namespace gw::test
