// Font, PNG and text decoding: bad input gives a message that names the file, never a crash.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/render/font_atlas.h"
#include "engine/render/png_io.h"
#include "engine/render/ui_batch.h"

namespace gw {
namespace {

// Gives an empty directory under the system's temporary one. It is removed before it is created,
// because a process id can come round again and leave old files under the same name.
std::filesystem::path scratchDir(const char* name) {
  // Per process: runs from other checkouts on this machine must not share it.
  auto d = std::filesystem::temp_directory_path() /
           ("gw_render_" + std::string(name) + "_" + std::to_string(getpid()));
  std::filesystem::remove_all(d);
  std::filesystem::create_directories(d);
  return d;
}

TEST(Fonts, MissingOrBrokenFontIsReportedAndTextIsSkipped) {
  auto dir = scratchDir("fonts");
  const auto junk = dir / "junk.ttf";
  { std::ofstream(junk) << "this is not a font at all"; }
  // Each message must hold both the path and the reason, so that a missing file can be told from
  // an unusable one.
  struct Case {
    std::filesystem::path file;
    const char* says;
  } cases[] = {{dir / "absent.ttf", "not found"}, {junk, "not a usable TrueType font"}};
  for (const Case& c : cases) {
    FontAtlas f;
    std::string error;
    EXPECT_FALSE(f.load(c.file, c.file, error));
    EXPECT_NE(error.find(c.file.string()), std::string::npos) << error;
    EXPECT_NE(error.find(c.says), std::string::npos) << error;
    // A font that failed to load can still be handed to text(), which then adds no vertices.
    UiBatch b;
    b.text(f, "Play", {0, 0, 100, 40}, 20, {1, 1, 1, 1}, false, TextAlign::Center);
    EXPECT_EQ(b.vertexCount(), 0u);
  }
}

TEST(Fonts, LongTextShrinksToItsRect) {
  FontAtlas f;
  std::string error;
  // The default fonts may be absent on a machine, which skips the test instead of failing it.
  if (!f.load(FontAtlas::defaultRegular(), FontAtlas::defaultBold(), error)) GTEST_SKIP() << error;
  UiBatch b;
  b.text(f, "A rather long label for a small button", {10, 0, 80, 30}, 24, {1, 1, 1, 1}, true,
         TextAlign::Left);
  ASSERT_GT(b.vertexCount(), 0u);
  float maxX = 0, minX = 1e9f;
  for (size_t i = 0; i < b.vertexCount(); ++i) {
    // x is the first float of each vertex, so the index steps by whole vertices.
    float x = b.vertices()[i * UiBatch::kFloatsPerVertex];
    maxX = std::max(maxX, x);
    minX = std::min(minX, x);
  }
  // The rect spans x from 10 to 90 (10 + 80); one unit of slack on either side gives the limits 9
  // and 91.
  EXPECT_GE(minX, 9.0f);
  EXPECT_LE(maxX, 91.0f);
}

// A malformed byte becomes one question mark and decoding goes on with the next byte: in the last
// case the bracket after the broken lead byte is kept, not swallowed with it.
TEST(Utf8, DecodesAndReplacesMalformedBytes) {
  struct Case {
    std::string in;
    std::u32string out;
  } cases[] = {
      {"Play", U"Play"},
      {"Caf\xc3\xa9", U"Caf\u00e9"},
      {"\xe2\x82\xac", U"\u20ac"},
      {"a\xc3", U"a?"},  // cut short
      {"\xff"
       "b",
       U"?b"},           // not a lead byte
      {"\xc3(", U"?("},  // bad continuation
  };
  for (const Case& c : cases) {
    auto got = decodeUtf8(c.in);
    EXPECT_EQ(std::u32string(got.begin(), got.end()), c.out) << c.in;
  }
}

TEST(Png, WritesReadsAndReportsUnwritablePlaces) {
  auto dir = scratchDir("png");
  // Two pixels, red then blue, so swapped channels or swapped pixels would show when read back.
  Image8 img{2, 1, {255, 0, 0, 255, 0, 0, 255, 255}};
  std::string error;
  ASSERT_TRUE(writePng(img, dir / "a.png", error)) << error;
  Image8 back;
  ASSERT_TRUE(readPng(dir / "a.png", back, error)) << error;
  EXPECT_EQ(back.rgba, img.rgba);
  // No partial file may be left beside the finished one.
  EXPECT_FALSE(std::filesystem::exists(dir / "a.png.part"));

  // The first path lies in directories that do not exist; the second ends in a separator and so
  // names a directory, not a file.
  for (auto bad : {dir / "no" / "such" / "dir" / "b.png", dir.parent_path() / ""}) {
    EXPECT_FALSE(writePng(img, bad, error));
    EXPECT_NE(error.find(bad.string()), std::string::npos) << error;
  }
  { std::ofstream(dir / "fake.png") << "nope"; }
  EXPECT_FALSE(readPng(dir / "fake.png", back, error));
  EXPECT_NE(error.find("fake.png"), std::string::npos) << error;
}

TEST(Png, ComparisonSeesSizeAndColourChanges) {
  Image8 a{2, 1, {10, 10, 10, 255, 10, 10, 10, 255}};
  Image8 b = a;
  b.rgba[0] = 60;
  // Only the first pixel's red differs, by 60 - 10 = 50. That is over the threshold of 24, so one
  // pixel of two is bad: 0.5.
  ImageDifference d = compareImages(a, b, 24);
  EXPECT_EQ(d.maxAbs, 50);
  EXPECT_DOUBLE_EQ(d.badFraction, 0.5);
  Image8 c{1, 1, {10, 10, 10, 255}};
  // Images of different sizes count as wholly different, even though the pixels they share are
  // equal.
  EXPECT_DOUBLE_EQ(compareImages(a, c, 24).badFraction, 1.0);
}

}  // namespace
}  // namespace gw
