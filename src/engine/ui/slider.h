#pragma once
// A horizontal slider with a value in [minValue, maxValue]; bindings hear each change.
//
//   { "type": "Slider", "minValue": 0, "maxValue": 1, "value": 0.5,
//     "onValueChanged": [ {"target": {"ref": "music"}, "op": "OnMusicVolumeSliderValueChanged"} ] }
#include <vector>

#include "engine/core/binding.h"
#include "engine/core/component.h"
#include "engine/core/math.h"

namespace gw {

class TypeBuilder;

class Slider : public Component {
 public:
  static void describe(TypeBuilder& t);

  float value = 0;
  float minValue = 0;
  float maxValue = 1;
  bool wholeNumbers = false;
  bool interactable = true;
  // Called with the new value as a float argument.
  std::vector<Binding> onValueChanged;
  Color fillColor{0.2f, 0.6f, 1.0f, 1};
  Color backgroundColor{0.25f, 0.25f, 0.25f, 1};

  // Clamps to the range (and rounds for whole numbers); notifies only on a change.
  void setValue(float v);
  void setValueWithoutNotify(float v);
  // Where the value sits in the range, 0..1.
  float normalizedValue() const;
  void addListener(Binding b) { onValueChanged.push_back(std::move(b)); }

 private:
  float constrain(float v) const;
};

// The value a pointer at screen x picks on the slider's rect (its object must have a UiRect).
float sliderValueAt(const Slider& s, float x, float y, int screenW, int screenH);

}  // namespace gw
