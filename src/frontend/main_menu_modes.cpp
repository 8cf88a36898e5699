// MainMenu: the mode picker, the day-or-night step, the level panels and the locking of modes
// and levels from the stored progress.
#include <array>
#include <string>

#include "ads/ad_managers.h"
#include "engine/core/scene_object.h"
#include "engine/ui/button.h"
#include "frontend/main_menu.h"
#include "frontend/main_menu_garage.h"
#include "store/keys.h"
#include "store/level_table.h"
#include "store/progress.h"

namespace gw {
namespace {

using PanelField = ObjectRef MainMenu::*;
using ListField = ObjectRefs MainMenu::*;

// The four tables here are indexed by mode glow index, so their rows must keep one order: Fork,
// Excavator, Rockpicking, Loader, RoadRoller. Swapping two rows in one table would pair a mode
// with another mode's panel or buttons.
constexpr std::array<PanelField, kModeCount> kLevelPanels = {
    &MainMenu::ForkLevelSelection, &MainMenu::ExcavatorLevelSelection,
    &MainMenu::RockpickingLevelSelection, &MainMenu::LoaderLevelSelection,
    &MainMenu::RoadRollerLevelSelection};
constexpr std::array<PanelField, kModeCount> kVehiclePanels = {
    &MainMenu::Mode1VehicleSelectionPanel, &MainMenu::Mode2VehicleSelectionPanel,
    &MainMenu::Mode3VehicleSelectionPanel, &MainMenu::Mode4VehicleSelectionPanel,
    &MainMenu::Mode5VehicleSelectionPanel};
constexpr std::array<ListField, kModeCount> kLevelButtons = {
    &MainMenu::Mode01MenuLevels, &MainMenu::Mode02MenuLevels, &MainMenu::Mode03MenuLevels,
    &MainMenu::Mode04MenuLevels, &MainMenu::Mode05MenuLevels};
constexpr std::array<ListField, kModeCount> kLevelLabels = {
    &MainMenu::Mode01LevelText, &MainMenu::Mode02LevelText, &MainMenu::Mode03LevelText,
    &MainMenu::Mode04LevelText, &MainMenu::Mode05LevelText};

// Guards every table lookup below: an index that passes is cast to size_t, and a negative one
// would otherwise become a huge offset.
bool validMode(int mode) { return modeFromGlow(mode).has_value(); }

// The modes whose level panel is reached through the day-or-night step go back to it.
bool backToDayNight(int mode) {
  // An invalid index gives an empty optional, which equals no mode, so the answer is false and the
  // caller falls back to the mode picker.
  const std::optional<Mode> m = modeFromGlow(mode);
  return m == Mode::Fork || m == Mode::Excavator || m == Mode::Rockpicking;
}

// The list getters return references, so an invalid mode needs an empty list that outlives the
// call; a temporary would dangle.
const ObjectRefs& noList() {
  static const ObjectRefs empty;
  return empty;
}

// An empty slot is passed over silently, while an object that lacks a Button is logged. Callers
// must handle null in both cases.
Button* buttonOn(SceneObject* o, std::string_view what) {
  if (!o) return nullptr;
  Button* b = o->getComponent<Button>();
  if (!b) logLine("menu: " + std::string(what) + " has no button; skipped");
  return b;
}

}  // namespace

ObjectRef MainMenu::levelPanel(int mode) const {
  return validMode(mode) ? this->*kLevelPanels[static_cast<size_t>(mode)] : ObjectRef();
}

ObjectRef MainMenu::vehiclePanel(int mode) const {
  return validMode(mode) ? this->*kVehiclePanels[static_cast<size_t>(mode)] : ObjectRef();
}

const ObjectRefs& MainMenu::levelButtons(int mode) const {
  return validMode(mode) ? this->*kLevelButtons[static_cast<size_t>(mode)] : noList();
}

const ObjectRefs& MainMenu::levelLabels(int mode) const {
  return validMode(mode) ? this->*kLevelLabels[static_cast<size_t>(mode)] : noList();
}

// Works on the showroom entry of the stored mode, not of a mode passed in, so ModeGlowNo must be
// stored before this is called.
void MainMenu::setStoredShowroomActive(bool active) {
  ops::setActive(mode_Vehicles, static_cast<size_t>(store::ModeGlowNo.get()), active);
}

// Stores the mode in two forms, the glow index and the number one above it: glow index 2 is stored
// as mode number 3. day_night_select later reads the number, while the showroom steps read the
// index.
void MainMenu::SetGlowMode(int ModeGlowNo) {
  store::modeIs.set(ModeGlowNo + 1);
  store::ModeGlowNo.set(ModeGlowNo);
  int stored = store::ModeGlowNo.get();
  // Only an index within ModesGlow shows a machine. No other entry is hidden here; the back steps
  // do that through setStoredShowroomActive(false).
  for (size_t i = 0; i < ModesGlow.size(); ++i)
    if (static_cast<int>(i) == stored) ops::setActive(mode_Vehicles, i, true);
  ops::setActive(ModeSelection, false);
  ops::setActive(day_night_mode, true);
  adBreak(false, true);
}

// Returns false, with nothing stored or opened, when the number belongs to no mode;
// day_night_select relies on that to bring its own step back.
bool MainMenu::openStoredMode(int modeNumber) {
  const std::optional<Mode> m = modeFromNumber(modeNumber);
  if (!m) {
    logLine("menu: stored mode number " + std::to_string(modeNumber) + " opens no level panel");
    return false;
  }
  storeModeFlags(glowIndex(*m));
  openLevelPanel(glowIndex(*m));
  return true;
}

void MainMenu::day_night_select() {
  ops::setActive(day_night_mode, false);
  int modeNumber = store::modeIs.get();
  // No level panel to go to: stay on the step rather than leave an empty screen.
  if (!openStoredMode(modeNumber)) ops::setActive(day_night_mode, true);
  // Also false for an invalid number, since an empty optional never equals Fork.
  if (modeFromNumber(modeNumber) == Mode::Fork)
    garageCall("disableanimtion", [](MenuGarage& g) { g.disableanimtion(); });
  adBreak(false, true);
}

void MainMenu::day_night_back() {
  ops::setActive(ModeSelection, true);
  ops::setActive(day_night_mode, false);
  adBreak(false, true);
}

void MainMenu::storeModeFlags(int mode) { store::selectModeFlags(mode); }

void MainMenu::openLevelPanel(int mode) {
  ops::setActive(levelPanel(mode), true);
  ops::setActive(ModeSelection, false);
}

// The showroom is switched off on both ways back. Glow index 0 (Fork) then returns to the
// day-or-night step with an ad break, while 3 (Loader) returns to the mode picker without one.
void MainMenu::levelPanelBack(int mode) {
  ops::setActive(levelPanel(mode), false);
  setStoredShowroomActive(false);
  if (backToDayNight(mode)) {
    ops::setActive(day_night_mode, true);
    adBreak(false, true);
  } else {
    ops::setActive(ModeSelection, true);
  }
}

void MainMenu::play_mode() {
  ops::setActive(day_night_mode, false);
  // Closes the panels of all modes, so the step works whichever one is open and needs no mode
  // argument.
  for (Mode m : kAllModes) ops::setActive(levelPanel(glowIndex(m)), false);
  ops::setActive(ModeSelection, true);
  setStoredShowroomActive(false);
  adBreak(false, true);
}

void MainMenu::ModeSelectionBackFn() {
  ops::setActive(ModeSelection, false);
  ops::setActive(mainmenupanel, true);
  garageCall("Garage_Items", [](MenuGarage& g) { g.setGarageItemsActive(true); });
  ops::setActive(day_night_mode, false);
  adCall(&AdaptiveBanner_AdManager::HideAdaptiveBannerAd);
  adBreak(false, false);
}

// LevelNo is an index within the stored mode, so SetGlowMode has to come first. The garage scenery
// is hidden while the showroom machine stands in view; ModeSelectionBackFn shows it again.
void MainMenu::SetLevels(int LevelNo) {
  store::CurrentLevels.set(LevelNo);
  // The showroom already shows the machine of the chosen level behind the level panel.
  showRoleGroups(store::ModeGlowNo.get(), LevelNo);
  setStoredShowroomActive(true);
  garageCall("Garage_Items", [](MenuGarage& g) { g.setGarageItemsActive(false); });
}

// Reads the stored counters and can be run again at any time. PopUps takes a hidden label together
// with a non-interactable button as a locked level, so both must follow the same condition here.
void MainMenu::UnlockLevelsMethod() {
  // Mode buttons only ever open; the scene starts modes 2 to 5 locked.
  for (size_t k = 1; k < kAllModes.size(); ++k) {
    // A mode opens once the counter of the mode before it passes that mode's last level.
    const Mode before = kAllModes[k - 1];
    // For a mode with ten levels, indexes 0 to 9, a counter of 9 still leaves the next mode closed
    // and 10 opens it.
    if (store::unlockedLevels(modeNumber(before)) < levelCount(before)) continue;
    if (Button* b = buttonOn(ops::at(ModesButton, glowIndex(kAllModes[k])), ModesButton.name()))
      b->setInteractable(true);
  }
  // Level buttons are set both ways on every run.
  for (Mode m : kAllModes) {
    int counter = store::unlockedLevels(modeNumber(m));
    const auto& buttons = levelButtons(glowIndex(m));
    const auto& labels = levelLabels(glowIndex(m));
    for (size_t j = 0; j < buttons.size(); ++j) {
      // The counter is the highest open index, not a count: 0 opens just the first button and 3
      // opens the four buttons 0 to 3.
      bool open = static_cast<int>(j) <= counter;
      if (Button* b = buttonOn(buttons[j].get(), ops::nameOf(buttons, "level button")))
        b->setInteractable(open);
      // Runs even when the button is missing, so the label still follows the counter.
      ops::setActive(labels, j, open);
    }
  }
}

}  // namespace gw
