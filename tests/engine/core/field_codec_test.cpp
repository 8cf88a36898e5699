// Colours from scene text: hex strings with exactly two hex digits a channel, or lists.
#include "engine/core/field_codec.h"

#include <gtest/gtest.h>

#include "engine/core/json_reader.h"

namespace gw {
namespace {

Color colorOf(const std::string& text) {
  JsonTree tree;
  JsonReadResult r = readJson(text, 8, tree);
  EXPECT_TRUE(r.ok) << text << ": " << r.error;
  return colorFromJson(tree.root());
}

TEST(ColorField, ReadsHexAndLists) {
  struct Case {
    const char* text;
    Color expect;
  } cases[] = {
      {R"("#ff0000")", {1, 0, 0, 1}},
      {R"("#00FF0080")", {0, 1, 0, 128 / 255.0f}},
      {"[0.5, 0.25, 0]", {0.5f, 0.25f, 0, 1}},
      {"[0, 0, 1, 0.5]", {0, 0, 1, 0.5f}},
  };
  for (const auto& c : cases) {
    Color got = colorOf(c.text);
    EXPECT_FLOAT_EQ(got.r, c.expect.r) << c.text;
    EXPECT_FLOAT_EQ(got.g, c.expect.g) << c.text;
    EXPECT_FLOAT_EQ(got.b, c.expect.b) << c.text;
    EXPECT_FLOAT_EQ(got.a, c.expect.a) << c.text;
  }
}

TEST(ColorField, RefusesWhatIsNotTwoHexDigitsAChannel) {
  // A scanf-style reader took signs, spaces and "0x", and ignored a bad alpha pair.
  for (const char* text : {R"("#ffffffzz")", R"("# 1 2 3")", R"("#-1-1-1")", R"("#0x1234")",
                           R"("#12345")", R"("ff0000")", "[1, 0]", "[1, 0, 0, 1, 1]", "true"}) {
    EXPECT_THROW(colorOf(text), FieldError) << text;
  }
}

}  // namespace
}  // namespace gw
