/*
 * Holds a label's string and style as plain fields, with the codec that lets the alignment be
 * loaded and read as a word.
 */
#pragma once
// A text label drawn inside its UiRect.
#include <string>

#include "engine/core/component.h"
#include "engine/core/field_codec.h"
#include "engine/core/math.h"

namespace gw {

class TypeBuilder;

// The numeric values index the name table in text.cpp, so reordering these changes what each word
// loads as.
enum class TextAlign { Left, Center, Right };

template <>
struct FieldCodec<TextAlign> : ValueCodec {
  static const char* typeName() { return "alignment"; }
  // "left", "center" or "right".
  static void load(TextAlign& out, const JsonValue& j, LoadContext&);
  static Value read(TextAlign a);
  static SceneObject* objectAt(TextAlign, size_t) { return nullptr; }
};

class Text : public Component {
 public:
  static void describe(TypeBuilder& t);

  std::string text;
  float fontSize = 24;  // canvas units
  Color color{0, 0, 0, 1};
  TextAlign alignment = TextAlign::Center;
  bool bold = false;

  void setText(std::string s) { text = std::move(s); }
};

}  // namespace gw
