#include "frontend/tex_update.h"

#include <string>

#include "engine/core/reflection.h"
#include "engine/ui/text.h"
#include "level/object_ops.h"

namespace gw {

void CountingText::describe(TypeBuilder& t) {
  t.field("P1", &CountingText::P1).field("T1", &CountingText::T1);
}

void CountingText::onStart() { startRoutine(count()); }

Routine CountingText::count() {
  while (T1 < limit_) {
    ++T1;
    if (Text* p = P1.get()) p->setText(std::to_string(T1));
    co_await waitSeconds(step_);
  }
}

void TexUpdate1::describe(TypeBuilder& t) {
  CountingText::describe(t);
  t.field("TextOld", &TexUpdate1::TextOld);
}

void TexUpdate1::onStart() {
  ops::setActive(TextOld, false, "TextOld");
  CountingText::onStart();
}

GW_COMPONENT(TexUpdate);
GW_COMPONENT(TexUpdate1);
GW_COMPONENT(TexUpdateLoading);

}  // namespace gw
