#include "level_fixture.h"

#include "engine/core/reflection.h"
#include "store/keys.h"
#include "store/progress.h"

namespace gw::test {

GW_COMPONENT(AdsDouble);
GW_COMPONENT(BannerDouble);
GW_COMPONENT(RectBannerDouble);

void LevelTest::SetUp() {
  resetClassState();
  log::setQuiet(true);
  setPrefs(&store_);
  engine.setContentRoot(std::string(GW_TEST_DATA) + "/level/fixtures");
  SceneObject* adsObject = engine.createObject("Ads");
  adsObject->keepAcrossLoads();
  ads = adsObject->addComponent<AdsDouble>();
  banner = adsObject->addComponent<BannerDouble>();
  rect = adsObject->addComponent<RectBannerDouble>();
  All_AdsManager::Instance = ads->refAs<All_AdsManager>();
  Banner_AdManager::Instance = banner->refAs<Banner_AdManager>();
  RectBanner_AdManager::Instance = rect->refAs<RectBanner_AdManager>();
}

void LevelTest::TearDown() {
  engine.clear();
  resetClassState();
  setPrefs(nullptr);
  log::setQuiet(false);
}

void LevelTest::start(int modeGlow, int level, int vehicle) {
  store::ModeGlowNo.set(modeGlow);
  store::modeIs.set(modeGlow + 1);
  store::selectModeFlags(modeGlow);
  store::CurrentLevels.set(level);
  store::Truck_No.set(vehicle);
  load();
}

void LevelTest::load(const std::string& scene) {
  ASSERT_TRUE(engine.loadNow(scene)) << engine.lastLoadError();
}

void LevelTest::seconds(double s, double dt) {
  for (int i = 0, n = static_cast<int>(s / dt + 0.5); i < n; ++i) engine.step(dt);
}

SceneObject* LevelTest::obj(const std::string& path) const {
  SceneObject* o = engine.findPath(path);
  if (!o) ADD_FAILURE() << "no object " << path;
  return o;
}

GameManager& LevelTest::gm() const {
  GameManager* g = GameManager::instance.get().get();
  if (!g) throw std::runtime_error("no GameManager instance");
  return *g;
}

}  // namespace gw::test
