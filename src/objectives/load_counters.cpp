/*
 * Turns arriving loads into points and opens the level's finish once the points reach the goal.
 * The collision handlers check what touched them, add points and hand the total to showCount,
 * which moves the manager's bar and number. The rock counters keep the total in their own
 * component, while the sand piles share one on the level manager, so separate piles add up.
 */
#include "objectives/load_counters.h"

#include "engine/core/log.h"
#include "engine/core/reflection.h"
#include "engine/media/audio_source.h"
#include "engine/physics/collider.h"
#include "level/object_ops.h"
#include "objectives/objective_ops.h"
#include "objectives/work_level_managers.h"
#include "store/level_table.h"

namespace gw {
namespace {

using objective_ops::levelIndex;

// At 20 points a pile, four piles reach it: 20, 40, 60, 80.
constexpr int kPilesGoal = 80;

bool isRock(const Collision& c) { return c.other && c.other->object().compareTag("Rocks"); }
// A counted rock is re-tagged so that it never counts again; it is heard landing.
void retireRock(Collision& c) {
  c.other->object().setTag("Untagged");
  AudioSource::playEffect("rock_land");
}

// Returns null, after a log line, while no manager of class M is published. Callers must test the
// result; the rock counters keep counting without one.
template <class M>
M* managerOf(const char* what) {
  M* m = M::instance.get().get();
  if (!m) logLine(std::string(what) + ": no level manager to show the count on; skipped");
  return m;
}

}  // namespace

// --- RocksHitTrigger ---
void RocksHitTrigger::describe(TypeBuilder& t) {
  t.field("RockAmount", &RocksHitTrigger::RockAmount)
      .field("Lev2Finish", &RocksHitTrigger::Lev2Finish);
}

void RocksHitTrigger::onCollision(Collision& c) {
  if (!isRock(c)) return;
  RockAmount += 5;
  if (auto* m = managerOf<G_ManagerMode3Lev2>("RocksHitTrigger"))
    objective_ops::showCount(m->RocksFillSlider, m->RocksAmount, static_cast<float>(RockAmount));
  retireRock(c);
  // Counting from 0 at 5 points a rock, the twentieth rock makes 100 and shows the finish.
  if (RockAmount >= kRocksGoal) ops::setActive(Lev2Finish, true);
}

// --- RocksHitTrigger1 ---
void RocksHitTrigger1::describe(TypeBuilder& t) {
  t.field("RockAmount", &RocksHitTrigger1::RockAmount)
      .field("vehicles", &RocksHitTrigger1::vehicles)
      .field("FinishPoint", &RocksHitTrigger1::FinishPoint);
  t.op("WinPanelShow", &RocksHitTrigger1::WinPanelShow);
}

void RocksHitTrigger1::onStart() {
  const int level = levelIndex();
  if (level != 3 && level != 4)
    ops::setActive(vehicles, static_cast<size_t>(objective_ops::vehicleIndex()), true);
}

void RocksHitTrigger1::onCollision(Collision& c) {
  if (!isRock(c)) return;
  const int level = levelIndex();
  if (level == 1) {
    RockAmount += 30;
  } else if (level == 4) {
    RockAmount += 15;
    logLine("RockHitttt");
  }
  if (auto* m = managerOf<G_ManagerMode4Lev2>("RocksHitTrigger1"))
    objective_ops::showCount(m->RocksFillSlider, m->RocksAmount, static_cast<float>(RockAmount));
  // Also runs at level indices that score nothing, so a rock that hits there loses its tag too.
  retireRock(c);
  // At 30 points the fourth rock gets here with 120, at 15 the seventh with 105; the finish point
  // shows two seconds later.
  if (RockAmount >= kRocksGoal) schedule("WinPanelShow", 2);
}

void RocksHitTrigger1::WinPanelShow() { ops::setActive(FinishPoint, true); }

// --- SandDown ---
void SandDown::describe(TypeBuilder& t) {
  t.field("Sand", &SandDown::Sand).field("OBJ", &SandDown::OBJ);
  t.op("SandObjDestroy", &SandDown::SandObjDestroy);
}

void SandDown::onTriggerEnter(Collider& other) {
  auto* m = managerOf<G_ManagerMode5Lev2>("SandDown");
  if (other.object().compareTag("Player")) {
    const int level = levelIndex();
    // Points depend on the level table's work-level mark; the flattening and hiding below do not.
    if (m && levelRow(Mode::RoadRoller, level).workLevel) m->RockAmount += 20;
    objective_ops::setAnimator(Sand, true);
    logLine("hityuyyy");
    schedule("SandObjDestroy", 1);
  }
  // Any collider refreshes the bar and the number.
  if (!m) return;
  objective_ops::showCount(m->RocksFillSlider, m->RocksAmount, static_cast<float>(m->RockAmount));
  if (m->RockAmount >= kPilesGoal) m->WinPanelShow();
}

void SandDown::SandObjDestroy() { ops::setActive(OBJ, false); }

GW_COMPONENT(RocksHitTrigger);
GW_COMPONENT(RocksHitTrigger1);
GW_COMPONENT(SandDown);

}  // namespace gw
