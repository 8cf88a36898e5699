/*
 * Keeps a slider's value inside its range and tells its bindings when it changes. A screen x
 * becomes a raw value in sliderValueAt, and both setters pass their input through constrain, which
 * clamps and rounds it. Only setValue then runs onValueChanged.
 */
#include "engine/ui/slider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/reflection.h"
#include "engine/ui/ui_rect.h"

namespace gw {
namespace {
void checkSlider(const Slider& s) {
  // Written as a negation so that a NaN bound, for which no comparison holds, is rejected too.
  if (!(s.minValue <= s.maxValue))
    throw FieldError("maxValue: minValue " + std::to_string(s.minValue) + " is above maxValue " +
                     std::to_string(s.maxValue));
  if (s.value < s.minValue || s.value > s.maxValue)
    throw FieldError("value: " + std::to_string(s.value) + " is outside [minValue, maxValue]");
  for (size_t i = 0; i < s.onValueChanged.size(); ++i) {
    const OpInfo* op = s.onValueChanged[i].op();
    if (op && op->arg != ArgKind::Float && op->arg != ArgKind::None)
      throw FieldError("onValueChanged[" + std::to_string(i) + "]: operation '" + op->name +
                       "' takes " + argKindName(op->arg) + "; a slider passes a float");
  }
}
}  // namespace

void Slider::describe(TypeBuilder& t) {
  t.field("value", &Slider::value)
      .field("minValue", &Slider::minValue)
      .field("maxValue", &Slider::maxValue)
      .field("wholeNumbers", &Slider::wholeNumbers)
      .field("interactable", &Slider::interactable)
      .field("onValueChanged", &Slider::onValueChanged)
      .field("fillColor", &Slider::fillColor)
      .field("backgroundColor", &Slider::backgroundColor)
      .op("SetValue", &Slider::setValue)
      .validate(&checkSlider);
}

float Slider::constrain(float v) const {
  if (v != v) v = minValue;  // NaN
  // std::clamp requires lo <= hi, and code can set the public bounds in either order.
  float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
  v = std::clamp(v, lo, hi);
  if (wholeNumbers) {
    // Clamping to the whole numbers inside the range keeps rounding from leaving it: in 0.5..3.5,
    // 3.5 rounds to 4 and comes back to 3.
    float wlo = std::ceil(lo), whi = std::floor(hi);
    // A range holding no whole number keeps the plain clamp.
    if (wlo <= whi) v = std::clamp(std::round(v), wlo, whi);
  }
  return v;
}

void Slider::setValue(float v) {
  float next = constrain(v);
  if (next == value) return;
  // Stored before the handlers run, so one that reads the slider sees the new value.
  value = next;
  std::vector<Binding> copy = onValueChanged;  // a handler may add listeners
  for (const Binding& b : copy) b.invoke(Value(next));
}

void Slider::setValueWithoutNotify(float v) { value = constrain(v); }

float Slider::normalizedValue() const {
  float span = maxValue - minValue;
  return span > 0 ? std::clamp((value - minValue) / span, 0.0f, 1.0f) : 0.0f;
}

float sliderValueAt(const Slider& s, float x, float, int screenW, int screenH) {
  auto r = screenRectOf(s.object(), screenW, screenH);
  if (!r || r->w <= 0) return s.value;
  float t = std::clamp((x - r->x) / r->w, 0.0f, 1.0f);
  // Not rounded here. With x 100, w 200 and a range of 0..10, a pointer at 150 gives t = 0.25 and
  // 2.5.
  return s.minValue + t * (s.maxValue - s.minValue);
}

GW_COMPONENT(Slider);

}  // namespace gw
