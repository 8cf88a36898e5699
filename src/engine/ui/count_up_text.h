#pragma once
// A number that counts up on screen: its own Text shows the whole number that the source Text
// holds, reached over `seconds` of unscaled time (it runs behind a panel that stops time), so a
// reward is seen being paid. Code and tests keep reading the source, which always holds the
// exact figure; a source that is not a whole number is shown as it is.
#include <cstdint>
#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace gw {

class Text;
class TypeBuilder;

class CountUpText : public Component {
 public:
  static void describe(TypeBuilder& t);

  Ref<Text> source;      // holds the figure; usually not drawn
  float seconds = 1.0f;  // time to reach a new figure, unscaled; 0 shows it at once

  void onActivate() override;
  void onFrame() override;

  // The figure on screen now (for tests and the layout check's width estimate).
  int64_t shown() const { return shown_; }

 private:
  void follow(double dt);

  std::string seen_;  // the source text last taken up
  int64_t from_ = 0, target_ = 0, shown_ = 0;
  double elapsed_ = 0;
  bool counting_ = false;
};

}  // namespace gw
