// The scene text reader: what it accepts and how it reads it (the same values, member order and
// duplicate-key winner as a map-based JSON library), and where it says a bad text goes wrong.
#include "engine/core/json_reader.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>

namespace gw {
namespace {

// The values field counts what was read, not what is kept: containers count too, and so does a
// value that a later duplicate key replaces. For {"k": 1, "m": {}, "k": [2]} that is the outer
// object, 1, {}, [2] and 2, making 5, though the 1 is gone from the dump.
struct Good {
  const char* text;
  const char* dump;
  std::size_t values;
};

// The dump writes members sorted by key and without blanks, so comparing it checks values, order
// and the winning duplicate in one go.
TEST(JsonReader, ReadsValuesInKeyOrderWithTheLastDuplicateWinning) {
  const Good cases[] = {
      {R"({"b": 1, "a": [true, null, -2, 3.5, "x"]})", R"({"a":[true,null,-2,3.5,"x"],"b":1})", 8},
      {"// heading\n{\"a\": /* inline */ 1} // trailing", R"({"a":1})", 2},
      {R"({"k": 1, "m": {}, "k": [2]})", R"({"k":[2],"m":{}})", 5},
      {"\xEF\xBB\xBF[]", "[]", 1},
      {"18446744073709551615", "18446744073709551615", 1},
      // Too large for 64 bits: read as a float, as the library does.
      {"18446744073709551616", "18446744073709551616.0", 1},
      {"[-9223372036854775808, 1e-999, 2.0]", "[-9223372036854775808,0.0,2.0]", 4},
      // Indentation read eight bytes at a time, mixed with tabs and line breaks, up to the end.
      {"{\n                 \"a\":\t \t         [1,\r\n          2]}          \n       ",
       R"({"a":[1,2]})", 4},
      {"[\"a string longer than a word, with é\"]", R"(["a string longer than a word, with é"])", 2},
  };
  for (const auto& c : cases) {
    JsonTree tree;
    JsonReadResult r = readJson(c.text, 10, tree);
    // ASSERT, because the root of a failed read is null and the checks below would only add noise.
    ASSERT_TRUE(r.ok) << c.text << ": " << r.error;
    EXPECT_EQ(tree.root().dump(), c.dump) << c.text;
    EXPECT_EQ(r.values, c.values) << c.text;
  }
}

// The first list must come out as floats and the second as integers. A fraction or an exponent
// makes a number a float even when its value is whole, as in 0.1e1.
TEST(JsonReader, NumbersReadAsTheCLibraryReadsThem) {
  // Short decimals and integers take a quicker way; every one must still be the nearest double.
  const char* floats[] = {"0.1", "-0.0", "0.35", "2.675", "-12.5", "0.3", "9007199254740.993",
                          "0.123456789012345", "1.000000000000001", "123456789.0123456789",
                          "0.1e1", "5e-324", "1.7976931348623157e308", "89.99999999999999"};
  for (const char* f : floats) {
    JsonTree tree;
    ASSERT_TRUE(readJson(f, 4, tree).ok) << f;
    ASSERT_TRUE(tree.root().is_number_float()) << f;
    const double want = std::strtod(f, nullptr), got = tree.root().get<double>();
    // Compares the bytes because == would take -0.0 and 0.0 for equal and so miss a lost sign.
    EXPECT_EQ(std::memcmp(&want, &got, sizeof want), 0) << f << ": " << got << " != " << want;
  }
  const char* ints[] = {"0", "-0", "7", "-42", "999999999999999999", "-999999999999999999",
                        "1000000000000000000", "-9223372036854775807", "18446744073709551615"};
  for (const char* i : ints) {
    JsonTree tree;
    ASSERT_TRUE(readJson(i, 4, tree).ok) << i;
    // An integer has no negative zero, so "-0" dumps as "0"; the other integers must come back
    // digit for digit.
    EXPECT_EQ(tree.root().dump(), i[0] == '-' && i[1] == '0' ? "0" : i) << i;
  }
}

TEST(JsonReader, DecodesEscapesAndKeepsUtf8) {
  JsonTree tree;
  std::string text = R"(["plain", "a\"\\\/\b\f\n\r\t", "\u00e9\ud83d\ude00", "\u0000", "é😀"])";
  ASSERT_TRUE(readJson(text, 10, tree).ok);
  const JsonValue& a = tree.root();
  EXPECT_EQ(a[0].text(), "plain");
  EXPECT_EQ(a[1].text(), "a\"\\/\b\f\n\r\t");
  EXPECT_EQ(a[2].text(), "\xC3\xA9\xF0\x9F\x98\x80");
  // The view is given its length, since a C string would end at the zero byte and compare as
  // empty.
  EXPECT_EQ(a[3].text(), std::string_view("\0", 1));
  EXPECT_EQ(a[4].text(), "\xC3\xA9\xF0\x9F\x98\x80");
  EXPECT_EQ(a[1].dump(), R"("a\"\\/\u0008\u000c\n\r\t")");
}

TEST(JsonReader, FindsKeysInSmallAndLargeObjectsAndAfterTheTreeMoves) {
  const std::string text = R"({"k\u0041y": 1, "small": {"b": 2, "a": 3},
                              "large": {"m1": 1, "m2": 2, "m3": 3, "m4": 4, "m5": 5, "m6": 6,
                                        "m7": 7, "m8": 8, "m9": 9, "": 10}})";
  // Declared outside the block so that it outlives the tree that was read; a key still pointing
  // into the old tree would be caught by the lookups below.
  JsonTree moved;
  {
    JsonTree tree;
    ASSERT_TRUE(readJson(text, 10, tree).ok);
    moved = std::move(tree);  // a decoded key lives in the tree and moves with it
  }
  const JsonValue& o = moved.root();
  ASSERT_NE(o.find("kAy"), nullptr);
  EXPECT_EQ(o["kAy"].get<int>(), 1);
  EXPECT_EQ(o.items().begin()->key, "kAy");
  EXPECT_EQ(o["small"]["a"].get<int>(), 3);
  EXPECT_EQ(o["small"].find("c"), nullptr);
  for (int i = 1; i <= 9; ++i) EXPECT_EQ(o["large"]["m" + std::to_string(i)].get<int>(), i);
  // The empty string is a key like the others and must not be mistaken for a missing one.
  EXPECT_EQ(o["large"][""].get<int>(), 10);
  // Near misses: "m10" extends the stored key "m1", and "m" is the start of nine stored keys, so a
  // lookup that compared only a common prefix would find something here.
  EXPECT_EQ(o["large"].find("m10"), nullptr);
  EXPECT_EQ(o["large"].find("m"), nullptr);
}

TEST(JsonReader, LooksUpMembersAndElementsSafely) {
  JsonTree tree;
  ASSERT_TRUE(readJson(R"({"n": 3, "s": "t", "l": [1], "o": {"ref": "x"}})", 10, tree).ok);
  const JsonValue& o = tree.root();
  EXPECT_TRUE(o.contains("o"));
  EXPECT_FALSE(o.contains("missing"));
  // A missing member, an index past the end and a member of a number all read as null, so lookups
  // can be chained without a check at each step.
  EXPECT_TRUE(o["missing"].is_null());
  EXPECT_TRUE(o["l"][5].is_null());
  EXPECT_TRUE(o["n"]["deeper"].is_null());
  EXPECT_EQ(o["n"].get<int>(), 3);
  EXPECT_EQ(o["n"].get<double>(), 3.0);
  EXPECT_EQ(o.value("s", "none"), "t");
  // The fallback is also used when the member exists but is not a string: n holds 3.
  EXPECT_EQ(o.value("n", "none"), "none");
  EXPECT_EQ(o["o"].size(), 1u);
  EXPECT_EQ(o["s"].size(), 1u);
  EXPECT_EQ(o["missing"].size(), 0u);
}

// The error is a fragment to be found in the message, so a case can pin the place, the reason or
// both.
struct Bad {
  const char* text;
  const char* error;
};

TEST(JsonReader, BadTextsAreRefusedNamingThePlace) {
  const Bad cases[] = {
      {"", "line 1, column 1: unexpected end of input"},
      {"{\"a\": 1,}", "expected a key"},
      {"[1 2]", "expected ',' or ']'"},
      {"{\"a\" 1}", "expected ':'"},
      {"{\"a\": 01}", "expected ',' or '}'"},
      {"[-]", "digit after '-'"},
      {"[1.]", "digit after '.'"},
      {"[1e+]", "digit in the exponent"},
      {"[\n  1e999]", "line 2, column 3: number overflow parsing '1e999'"},
      {"[\n  tru]", "line 2, column 3: invalid literal"},
      {"\"open", "string not closed"},
      {"\"a\tb\"", "control character"},
      {"\"plain for more than a word\nthen a break\"", "control character"},
      {"[\n                 x]", "line 2, column 18: unexpected 'x'"},
      {"\"\xFF\"", "invalid UTF-8"},
      {"\"\xC0\xAF\"", "invalid UTF-8"},          // an overlong '/'
      {"\"\xED\xA0\x80\"", "invalid UTF-8"},      // an encoded surrogate
      {R"("\ud800x")", "high surrogate"},
      {R"("\udc00")", "low surrogate"},
      {R"("\u12g4")", "4 hex digits"},
      {R"("\x")", "invalid escape"},
      {"[1] /* open", "comment not closed"},
      {"[1] / 2", "expected a comment"},
      {"{} x", "line 1, column 4: unexpected 'x'; expected end of input"},
      {"[[[[[1]]]]]", "nested deeper than 4 levels"},
  };
  for (const auto& c : cases) {
    JsonTree tree;
    // The limit of 4 is what makes the five nested arrays of the last case fail.
    JsonReadResult r = readJson(c.text, 4, tree);
    EXPECT_FALSE(r.ok) << c.text;
    EXPECT_NE(r.error.find(c.error), std::string::npos) << c.text << " -> " << r.error;
    // A failed read leaves a null root, even when the fault comes after complete values, as in "{}
    // x".
    EXPECT_TRUE(tree.root().is_null()) << c.text;
  }
}

}  // namespace
}  // namespace gw
