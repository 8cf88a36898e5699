#pragma once
// A typewriter text: the message appears in `p1` one character at a time, with an optional
// key sound per character on the object's own audio source.
#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace gw {

class TypeBuilder;
class Text;

class Autotype : public Component {
 public:
  static void describe(TypeBuilder& t);
  Ref<Text> p1;
  float letterPause = 0.1f;  // seconds, after the frame each character waits
  std::string sound;         // clip played per character; empty: silent
  std::string obj;           // the message

  void onStart() override;
  // Types the message again, after what the text already shows.
  void ShowText();

 private:
  Routine type();
  std::string message_;
};

}  // namespace gw
