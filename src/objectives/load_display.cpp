/*
 * Moves a load's progress on screen a little each frame. The two animations wait for the animator
 * on their own object to run, then change the bar or the height by rate times the frame time, so
 * the speed does not depend on the frame rate. TaskLine only reads its bar, turns the value into a
 * count and writes the text when it differs.
 */
#include "objectives/load_display.h"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/reflection.h"
#include "engine/media/animator.h"
#include "engine/ui/image.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "level/object_ops.h"

namespace gw {

void LoadFillAnimation::describe(TypeBuilder& t) {
  t.field("rate", &LoadFillAnimation::rate)
      .field("step", &LoadFillAnimation::step)
      .field("mirror", &LoadFillAnimation::mirror);
}

void LoadFillAnimation::onFrame() {
  const Animator* anim = animator_.on(object());
  Slider* bar = bar_.on(object());
  const bool on = anim && anim->running();
  if (on && !running_ && bar) {
    const float s = step > 0 ? step : 1;
    // Fixed once, on the frame the animator starts. With step 50 a bar at 0 aims for 50 and one at
    // 50 for 100; the small addend lets 49.999 pass as 50, so it aims for 100 too.
    goal_ = std::min(bar->maxValue, (std::floor(bar->value / s + 1e-4f) + 1) * s);
  }
  running_ = on;
  if (on && bar && bar->value < goal_) {
    const float dt = static_cast<float>(engine().deltaTime());
    bar->setValue(std::min(goal_, bar->value + rate * dt));
  }
  // Outside the animator test, so the image follows the bar whatever moves it.
  if (Image* m = mirror.get(); m && bar) m->fillAmount = bar->normalizedValue();
}

void FlattenAnimation::describe(TypeBuilder& t) {
  t.field("rate", &FlattenAnimation::rate).field("flatScale", &FlattenAnimation::flatScale);
}

void FlattenAnimation::onFrame() {
  const Animator* anim = animator_.on(object());
  if (!anim || !anim->running()) return;
  Vec3 s = object().localScale();
  if (s.y <= flatScale) return;
  // The max stops a long frame from shrinking past flatScale. From height 1 to 0.15 at rate 2
  // takes about 0.43 seconds.
  s.y = std::max(flatScale, s.y - rate * static_cast<float>(engine().deltaTime()));
  object().setLocalScale(s);
}

void TaskLine::describe(TypeBuilder& t) {
  t.field("bar", &TaskLine::bar)
      .field("line", &TaskLine::line)
      .field("label", &TaskLine::label)
      .field("startValue", &TaskLine::startValue)
      .field("perItem", &TaskLine::perItem)
      .field("items", &TaskLine::items);
}

int TaskLine::countFor(float value) const {
  const float per = perItem > 0 ? perItem : 1;
  // A value a hair under a whole item (float steps) still counts that item.
  int n = static_cast<int>(std::ceil((value - startValue) / per - 1e-3f));
  // With startValue 0 and perItem 50, a value of 10 gives 1 and 60 gives 2. The clamp turns a
  // value below the start into 0 and one past the end into items.
  return std::clamp(n, 0, items);
}

std::string TaskLine::lineOf(int count) const {
  return label + ": " + std::to_string(count) + " of " + std::to_string(items);
}

std::string TaskLine::lineFor(float value) const { return lineOf(countFor(value)); }

// The bar moves every frame while the count stays: the line is written again only when its
// count, total or label changed.
const std::string& TaskLine::keptLineFor(float value) {
  const int n = countFor(value);
  if (!made_ || made_->count != n || made_->items != items || made_->label != label)
    made_ = Made{n, items, label, lineOf(n)};
  return made_->line;
}

void TaskLine::onStart() { onFrame(); }

void TaskLine::onFrame() {
  Text* t = line.get();
  if (!t) return;
  const Slider* b = bar.get();
  const std::string& want = b ? keptLineFor(b->value) : label;
  if (t->text != want) ops::setText(line, want);
}

GW_COMPONENT(LoadFillAnimation);
GW_COMPONENT(TaskLine);
GW_COMPONENT(FlattenAnimation);

}  // namespace gw
