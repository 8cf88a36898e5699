/*
 * Declares recording components whose hooks append label and hook name to one journal, so tests
 * can check the order of calls across objects.
 */
#pragma once
// Components used by the engine core tests: they record every hook into one shared journal.
#include <string>
#include <vector>

#include "engine/core/class_state.h"
#include "engine/core/component.h"
#include "engine/core/reflection.h"

namespace gw::test {

std::vector<std::string>& journal();

// Has no onFrame, which tests rely on when they ask for the frame hook flag. Each entry uses the
// label at the moment of the call: with the label "a", onCreate writes "a.create".
class Recorder : public Component {
 public:
  std::string label = "r";
  int count = 0;
  float speed = 1.0f;
  ObjectRef other;
  ObjectRefs list;
  Pose pose;
  bool flag = false;
  static inline Shared<int> sharedCounter{0};

  void onCreate() override { journal().push_back(label + ".create"); }
  void onStart() override { journal().push_back(label + ".start"); }
  void onActivate() override { journal().push_back(label + ".activate"); }
  void onDeactivate() override { journal().push_back(label + ".deactivate"); }
  void onDestroy() override { journal().push_back(label + ".destroy"); }

  // The one operation that also writes to the journal; the others change only their field.
  void Tick() {
    journal().push_back(label + ".tick");
    ++count;
  }
  void Add(int n) { count += n; }
  void SetSpeed(float s) { speed = s; }
  void SetLabel(std::string s) { label = std::move(s); }
  static void describe(TypeBuilder& t);
};

// A recorder with a frame hook.
class FrameRecorder : public Recorder {
 public:
  int frames = 0;
  void onFrame() override {
    ++frames;
    journal().push_back(label + ".frame");
  }
  static void describe(TypeBuilder& t);
};

}  // namespace gw::test
