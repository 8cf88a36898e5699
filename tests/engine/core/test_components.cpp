/*
 * Registers the test components' fields and operations under the names that scene files and
 * schedules use, and holds their common journal.
 */
#include "test_components.h"

namespace gw::test {

std::vector<std::string>& journal() {
  static std::vector<std::string> j;
  return j;
}

void Recorder::describe(TypeBuilder& t) {
  t.field("label", &Recorder::label)
      .field("count", &Recorder::count)
      .field("speed", &Recorder::speed)
      .field("other", &Recorder::other)
      .field("list", &Recorder::list)
      .field("pose", &Recorder::pose)
      .field("flag", &Recorder::flag)
      .op("Tick", &Recorder::Tick)
      .op("Add", &Recorder::Add)
      .op("SetSpeed", &Recorder::SetSpeed)
      .op("SetLabel", &Recorder::SetLabel);
}
GW_COMPONENT(Recorder);

void FrameRecorder::describe(TypeBuilder& t) {
  // Uses this type's builder, so the inherited members are registered for FrameRecorder as well.
  Recorder::describe(t);
  t.field("frames", &FrameRecorder::frames);
}
GW_COMPONENT(FrameRecorder);

}  // namespace gw::test
