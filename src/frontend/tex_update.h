#pragma once
// Counting texts: from the start value in T1 they count up by one per step to their limit,
// showing each number on P1 (the first at once).
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"

namespace gw {

class TypeBuilder;
class Text;

class CountingText : public Component {
 public:
  static void describe(TypeBuilder& t);

  Ref<Text> P1;
  int T1 = 0;

  void onStart() override;

 protected:
  CountingText(int limit, double step) : limit_(limit), step_(step) {}

 private:
  Routine count();
  int limit_;
  double step_;
};

class TexUpdate : public CountingText {
 public:
  TexUpdate() : CountingText(50, 0.07) {}
  static void describe(TypeBuilder& t) { CountingText::describe(t); }
};

class TexUpdate1 : public CountingText {
 public:
  TexUpdate1() : CountingText(100, 0.07) { T1 = 50; }
  static void describe(TypeBuilder& t);

  ObjectRef TextOld;  // the label this counter replaces

  void onStart() override;
};

class TexUpdateLoading : public CountingText {
 public:
  TexUpdateLoading() : CountingText(100, 0.05) {}
  static void describe(TypeBuilder& t) { CountingText::describe(t); }
};

}  // namespace gw
