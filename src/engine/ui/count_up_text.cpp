#include "engine/ui/count_up_text.h"

#include <charconv>
#include <cmath>
#include <limits>

#include "engine/core/engine.h"
#include "engine/core/reflection.h"
#include "engine/core/scene_object.h"
#include "engine/ui/text.h"

namespace gw {
namespace {

// A whole number in 32 bits (coins are): larger ones are shown as they are, so the count's
// arithmetic never overflows.
bool parseWhole(const std::string& s, int64_t& out) {
  if (s.empty()) return false;
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return ec == std::errc() && end == s.data() + s.size() &&
         out >= std::numeric_limits<int32_t>::min() && out <= std::numeric_limits<int32_t>::max();
}

void checkFields(const CountUpText& c) {
  if (!(c.seconds >= 0) || !std::isfinite(c.seconds))
    throw FieldError("seconds: must be 0 or more, got " + std::to_string(c.seconds));
}

}  // namespace

void CountUpText::describe(TypeBuilder& t) {
  t.field("source", &CountUpText::source)
      .field("seconds", &CountUpText::seconds)
      .validate(&checkFields);
}
GW_COMPONENT(CountUpText);

// Each time the object shows again (a win panel opened anew) the count starts from 0.
void CountUpText::onActivate() {
  seen_.clear();
  shown_ = 0;
  follow(0);
}

void CountUpText::onFrame() { follow(engine().time().frameTime); }

void CountUpText::follow(double dt) {
  Text* own = object().getComponent<Text>();
  const Text* src = source.get();
  if (!own || !src) return;
  if (src->text != seen_) {
    seen_ = src->text;
    int64_t figure = 0;
    if (!parseWhole(seen_, figure)) {
      counting_ = false;
      own->text = seen_;
      return;
    }
    from_ = shown_;
    target_ = figure;
    elapsed_ = 0;
    counting_ = true;
  } else if (counting_) {
    elapsed_ += dt;
  }
  if (!counting_) return;
  const double t = seconds > 0 ? std::min(1.0, elapsed_ / seconds) : 1.0;
  // Eases out: quick at first, settling on the figure.
  const double eased = 1 - (1 - t) * (1 - t);
  shown_ = t >= 1 ? target_
                  : from_ + static_cast<int64_t>(
                                std::llround(static_cast<double>(target_ - from_) * eased));
  own->text = std::to_string(shown_);
  if (t >= 1) counting_ = false;
}

}  // namespace gw
