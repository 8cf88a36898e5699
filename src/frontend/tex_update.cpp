#include "frontend/tex_update.h"

#include <string>

#include "engine/core/engine.h"
#include "engine/core/reflection.h"
#include "engine/ui/text.h"
#include "level/object_ops.h"

namespace gw {

void CountingText::describe(TypeBuilder& t) {
  t.field("P1", &CountingText::P1).field("T1", &CountingText::T1);
}

void CountingText::onStart() { startRoutine(count()); }

Routine CountingText::count() {
  // Steps are kept on a fixed grid from the start, so frame rounding never adds up.
  double next = engine().gameTime();
  while (T1 < limit_) {
    ++T1;
    if (Text* p = P1.get()) p->setText(std::to_string(T1));
    next += step_;
    co_await waitSeconds(next - engine().gameTime());
  }
}

void TexUpdate1::describe(TypeBuilder& t) {
  CountingText::describe(t);
  t.field("TextOld", &TexUpdate1::TextOld);
}

void TexUpdate1::onStart() {
  ops::setActive(TextOld, false);
  CountingText::onStart();
}

GW_COMPONENT(TexUpdate);
GW_COMPONENT(TexUpdate1);
GW_COMPONENT(TexUpdateLoading);

}  // namespace gw
