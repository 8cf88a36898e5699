/*
 * Types a message into a text one character at a time: onStart copies `obj` into message_ and
 * starts a routine that adds a character, plays the sound and waits.
 */
#include "vehicles/autotype.h"

#include "engine/core/log.h"
#include "engine/core/reflection.h"
#include "engine/media/audio_source.h"
#include "engine/ui/text.h"

namespace gw {

void Autotype::describe(TypeBuilder& t) {
  t.field("p1", &Autotype::p1)
      .field("letterPause", &Autotype::letterPause)
      .field("sound", &Autotype::sound)
      .field("obj", &Autotype::obj)
      .op("ShowText", &Autotype::ShowText);
}

void Autotype::onStart() {
  message_ = obj;
  ShowText();
}

void Autotype::ShowText() { startRoutine(type()); }

Routine Autotype::type() {
  for (char c : message_) {
    // p1 is resolved again for each character, so losing the text mid-message skips the output but
    // not the waits.
    if (Text* t = p1.get()) t->text.push_back(c);
    if (!sound.empty()) {
      if (auto* s = getComponent<AudioSource>())
        s->playOneShot(sound);
      else
        logLine("Autotype on '" + object().path() + "': no audio source for its sound");
    }
    co_await nextFrame();
    co_await waitSeconds(letterPause);
  }
}

GW_COMPONENT(Autotype);

}  // namespace gw
