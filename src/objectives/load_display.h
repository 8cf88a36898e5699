#pragma once
// What the player sees of a load's progress: the fill bar's and a pile's animations, and the
// short task line.
#include <optional>
#include <string>

#include "engine/core/component.h"
#include "engine/core/kept_lookup.h"
#include "engine/core/ref.h"

namespace gw {

class Animator;
class Image;
class Slider;
class Text;
class TypeBuilder;

// The fill bar's animation: while the animator on the same object runs, the bar on the same
// object rises at `rate` per second, up to the next multiple of `step` above where this run
// of the animation began (one load fills one step). A `mirror` image shows the same fill.
class LoadFillAnimation : public Component {
 public:
  float rate = 10;  // bar units per second
  float step = 50;  // bar units per load
  Ref<Image> mirror;

  static void describe(TypeBuilder& t);
  void onFrame() override;

 private:
  bool running_ = false;
  float goal_ = 0;
  KeptLookup<const Animator> animator_;
  KeptLookup<Slider> bar_;
};

// A pile's flattening: while the animator on the same object runs, the object's height
// shrinks at `rate` (scale per second) down to `flatScale`.
class FlattenAnimation : public Component {
 public:
  float rate = 2;
  float flatScale = 0.15f;

  static void describe(TypeBuilder& t);
  void onFrame() override;

 private:
  KeptLookup<const Animator> animator_;
};

// A short task line that follows a bar: "<label>: N of <items>", N counting whole items
// of `perItem` bar units above `startValue` (an item that began to fill counts). Without a
// bar the line is the label alone: a level's task that has no count.
class TaskLine : public Component {
 public:
  Ref<Slider> bar;
  Ref<Text> line;
  std::string label = "Load";
  float startValue = 0;
  float perItem = 1;
  int items = 1;

  static void describe(TypeBuilder& t);
  void onStart() override;
  void onFrame() override;

  // The line for a bar value.
  std::string lineFor(float value) const;

 private:
  int countFor(float value) const;
  std::string lineOf(int count) const;
  const std::string& keptLineFor(float value);
  struct Made {
    int count, items;
    std::string label, line;
  };
  std::optional<Made> made_;  // the line last made, with what it was made from
};

}  // namespace gw
