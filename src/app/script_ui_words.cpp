// Script words for the on-screen UI: presses reach a button at the input step of the next
// frame, as a tap does; texts are read back.
#include "app/script.h"
#include "app/script_args.h"
#include "engine/core/component.h"
#include "engine/core/engine.h"
#include "engine/ui/button.h"
#include "engine/ui/layout_check.h"
#include "engine/ui/text.h"

namespace gw {
namespace {

// A hidden button cannot be tapped: a script that tries has lost track of the screen, so it
// stops. A shown but locked button takes the tap (and ignores it), as the game would.
Button& buttonAt(ScriptRunner& r, const std::string& path) {
  SceneObject* o = r.resolve(path);
  auto* b = o->getComponent<Button>();
  if (!b) throw ScriptError("'" + o->path() + "' is not a button");
  if (!o->activeInHierarchy()) throw ScriptError("'" + o->path() + "' is hidden: nothing to tap");
  return *b;
}

template <void (Button::*Action)()>
ScriptRunner::Handler pressWord() {
  return [](ScriptRunner& r, const ScriptLine& l) {
    Ref<Button> b = buttonAt(r, l.words[1]).refAs<Button>();
    r.engine().queueInput([b] {
      if (Button* button = b.get()) (button->*Action)();
    });
    r.stepFrames(1);
  };
}

// Phones in landscape at 16:9, 19.5:9 and 20:9, and a 4:3 tablet.
constexpr int kLayoutScreens[][2] = {{1280, 720}, {1560, 720}, {1600, 720}, {960, 720}};

void expectLayout(ScriptRunner& r, const ScriptLine&) {
  std::string found;
  size_t count = 0;
  for (const auto& s : kLayoutScreens)
    for (const LayoutFinding& f : checkLayout(r.engine(), s[0], s[1])) {
      if (++count <= 12) found += "\n  " + f.message;
    }
  if (count > 12) found += "\n  ... and " + std::to_string(count - 12) + " more";
  if (count) throw ScriptFailure("the screen's layout has " + std::to_string(count) +
                                 " finding(s):" + found);
}

const bool registered = [] {
  auto pathCheck = [](const ScriptRunner&, const ScriptLine& l) {
    script_args::pathArg(l.words[1]);
  };
  ScriptRunner::addWord("press", 1, 1, pressWord<&Button::click>(), pathCheck);
  ScriptRunner::addWord("down", 1, 1, pressWord<&Button::pointerDown>(), pathCheck);
  ScriptRunner::addWord("up", 1, 1, pressWord<&Button::pointerUp>(), pathCheck);
  ScriptRunner::addExpect("text", 1, -1, [](ScriptRunner& r, const ScriptLine& l) {
    SceneObject* o = r.resolve(l.words[2]);
    auto* t = o->getComponent<Text>();
    if (!t) throw ScriptError("'" + o->path() + "' has no text");
    std::string expected = l.rest(3);
    if (t->text != expected) throw ScriptFailure("the text reads '" + t->text + "'");
  }, [](const ScriptRunner&, const ScriptLine& l) { script_args::pathArg(l.words[2]); });
  ScriptRunner::addExpect("layout", 0, 0, expectLayout);
  return true;
}();

}  // namespace
}  // namespace gw
