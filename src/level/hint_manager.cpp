/*
 * Locks the controls behind a hint at level start and releases them when a continue operation
 * runs. onStart disables the control components, then shows the current level's hint for each
 * flagged mode. The continue operations all end in dismiss, which hides that mode's hints, unlocks
 * the buttons and may show the arm panel. Mode flags and the level index are read from the store
 * both times, so nothing about the level is kept here. Check2ndLevelBool is the one state shared
 * beyond the object.
 */
#include "level/hint_manager.h"

#include <array>
#include <string>

#include "engine/core/log.h"
#include "engine/core/reflection.h"
#include "engine/media/animator.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "level/object_ops.h"
#include "store/keys.h"
#include "store/progress.h"

namespace gw {
namespace {

// Applies one change to the T component of each listed object. Null entries are passed over
// silently, and an object without a T is logged without stopping the rest. apply is a plain
// function pointer, so a lambda passed here must capture nothing.
template <class T>
void forEach(const ObjectRefs& list, void (*apply)(T&)) {
  for (size_t i = 0; i < list.size(); ++i) {
    SceneObject* o = ops::at(list, static_cast<int>(i));
    if (!o) continue;
    if (T* c = o->getComponent<T>())
      apply(*c);
    else
      logLine(std::string(ops::nameOf(list, "list")) + "[" + std::to_string(i) + "]: no " +
              o->name() + " component to switch; skipped");
  }
}

}  // namespace

void Manager::describe(TypeBuilder& t) {
  t.field("ContinueBtn", &Manager::ContinueBtn)
      .field("Controls", &Manager::Controls)
      .field("Mode01Text", &Manager::Mode01Text)
      .field("Mode02Text", &Manager::Mode02Text)
      .field("Mode03Text", &Manager::Mode03Text)
      .field("Mode04Text", &Manager::Mode04Text)
      .field("Mode05Text", &Manager::Mode05Text)
      .field("GamePlayControls", &Manager::GamePlayControls)
      .field("RacingControls", &Manager::RacingControls)
      .field("Mode2Controls", &Manager::Mode2Controls);
  // The third argument is the glow index handed to dismiss when the operation runs. Excavator has
  // its own method because it must also set Check2ndLevelBool.
  t.op("TextOFFFN", &Manager::dismiss, glowIndex(Mode::Fork))
      .op("Text2OFFFN", &Manager::dismissExcavatorHint)
      .op("Text3OFFFN", &Manager::dismiss, glowIndex(Mode::Rockpicking))
      .op("Text4OFFFN", &Manager::dismiss, glowIndex(Mode::Loader))
      .op("Text5OFFFN", &Manager::dismiss, glowIndex(Mode::RoadRoller));
}

// The order of the lists must follow the glow index: 0 gives Mode01Text and 4 gives Mode05Text.
// There is no range check, so callers must pass 0 to 4.
ObjectRefs& Manager::hints(int modeGlow) {
  std::array<ObjectRefs*, kModeCount> lists = {&Mode01Text, &Mode02Text, &Mode03Text, &Mode04Text,
                                               &Mode05Text};
  return *lists[static_cast<size_t>(modeGlow)];
}

void Manager::onStart() {
  // The flag is static and would otherwise still be true from an earlier scene, releasing the
  // tutorial before its hint is dismissed.
  Check2ndLevelBool = false;
  forEach<Animator>(GamePlayControls, [](Animator& a) { a.setEnabled(false); });
  forEach<Image>(RacingControls, [](Image& i) { i.setEnabled(false); });
  forEach<Button>(Controls, [](Button& b) { b.setInteractable(false); });
  const int level = store::CurrentLevels.get();
  for (Mode mode : store::flaggedModes()) {
    // The mode picks the list and the level picks the entry: Fork at level index 2 shows
    // Mode01Text[2].
    ops::setActive(hints(glowIndex(mode)), static_cast<size_t>(level), true);
    // The excavator and loader modes hide their arm panel while the hint shows.
    if (mode == Mode::Excavator || mode == Mode::Rockpicking || mode == Mode::Loader)
      ops::setAllActive(Mode2Controls, false);
  }
}

void Manager::dismiss(int modeGlow) {
  forEach<Button>(Controls, [](Button& b) { b.setInteractable(true); });
  // Hides the mode's whole list rather than one entry, so it works whatever the level index is by
  // now.
  ops::setAllActive(hints(modeGlow), false);
  ops::setAllActive(GamePlayControls, true);
  forEach<Image>(RacingControls, [](Image& i) { i.setEnabled(true); });
  ops::setActive(ContinueBtn, false);
  // Only while that mode is the one being played: a stray binding in another mode's scene
  // must not bring a foreign panel up.
  const std::optional<Mode> mode = modeFromGlow(modeGlow);
  // The panel returns only if the mode's flag reads 1 and the table marks the current level as a
  // work level; otherwise it is left as it is.
  if (mode && store::modeFlag(*mode).get() == 1 &&
      levelRow(*mode, store::CurrentLevels.get()).workLevel)
    ops::setAllActive(Mode2Controls, true);
}

void Manager::dismissExcavatorHint() {
  Check2ndLevelBool = true;
  dismiss(glowIndex(Mode::Excavator));
}

GW_COMPONENT(Manager);

}  // namespace gw
