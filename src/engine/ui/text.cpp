/*
 * Converts a label's alignment between its JSON word and the enum, and registers the label's
 * fields with a check on the font size.
 */
#include "engine/ui/text.h"

#include "engine/core/reflection.h"

namespace gw {
namespace {
// Indexed by TextAlign's numeric value in both load and read, so the order must match the enum and
// a new alignment needs its name here.
constexpr const char* kAlignNames[] = {"left", "center", "right"};
}

void FieldCodec<TextAlign>::load(TextAlign& out, const JsonValue& j, LoadContext&) {
  if (j.is_string())
    for (int i = 0; i < 3; ++i)
      if (j.text() == kAlignNames[i]) {
        out = TextAlign(i);
        return;
      }
  throw FieldError("expected \"left\", \"center\" or \"right\", got " + detail::excerptOf(j));
}

Value FieldCodec<TextAlign>::read(TextAlign a) { return std::string(kAlignNames[int(a)]); }

namespace {
void checkText(const Text& t) {
  if (t.fontSize <= 0) throw FieldError("fontSize must be above 0");
}
}  // namespace

void Text::describe(TypeBuilder& t) {
  t.field("text", &Text::text)
      .field("fontSize", &Text::fontSize)
      .field("color", &Text::color)
      .field("alignment", &Text::alignment)
      .field("bold", &Text::bold)
      .validate(&checkText);
}

GW_COMPONENT(Text);

}  // namespace gw
