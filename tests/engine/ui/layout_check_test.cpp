#include "engine/ui/layout_check.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/scene_object.h"
#include "ui_fixture.h"

namespace gw::test {
namespace {

using Kind = LayoutFinding::Kind;

struct Named {
  Kind kind;
  std::string first, second;
  bool operator==(const Named&) const = default;
};

std::vector<Named> named(const std::vector<LayoutFinding>& findings) {
  std::vector<Named> out;
  for (const auto& f : findings)
    out.push_back({f.kind, f.first->name(), f.second ? f.second->name() : ""});
  return out;
}

class LayoutCheckTest : public UiTest {};

TEST_F(LayoutCheckTest, FindsOverlappingControlsAndTextsOutOfTheirBoxes) {
  load("LayoutCheck");
  std::vector<Named> expected = {{Kind::Overlap, "Go", "Stop"},
                                 {Kind::TextOverflow, "Tall", ""},
                                 {Kind::TextOverflow, "Wide", ""},
                                 {Kind::TextOverText, "LineA", "LineB"}};
  EXPECT_EQ(named(checkLayout(engine, 1280, 720)), expected);
  // The same layout on a wider screen keeps its findings; the message says where.
  auto wide = checkLayout(engine, 1600, 720);
  ASSERT_EQ(named(wide), expected);
  EXPECT_NE(wide[0].message.find("1600x720: 'Canvas/Go'"), std::string::npos) << wide[0].message;
  EXPECT_NE(wide[0].message.find("overlaps 'Canvas/Stop'"), std::string::npos) << wide[0].message;
}

TEST_F(LayoutCheckTest, APanelOnTopHidesWhatItCovers) {
  load("LayoutCheck");
  engine.findPath("Canvas/Panel")->setActive(true);
  // Resume lies over Go and Stop, but they are under the panel; the texts are too.
  EXPECT_TRUE(checkLayout(engine, 1280, 720).empty());
  engine.findPath("Canvas/Panel")->setActive(false);
  engine.findPath("Canvas/Stop")->setActive(false);
  EXPECT_EQ(named(checkLayout(engine, 1280, 720)).size(), 3u);
}

TEST_F(LayoutCheckTest, FindsWhatSitsOnTheClearBoxOrPartlyOnAControlAndControlsOffTheScreen) {
  load("LayoutClear");
  // The strip behind the coin box, the box's own parts and the frame that holds Inside whole
  // are no findings.
  const std::vector<Named> expected = {{Kind::OffScreen, "Edge", ""},
                                       {Kind::OnKeepClear, "Title", "CoinBox"},
                                       {Kind::OnControl, "Gauge", "Pedal"},
                                       {Kind::OnControl, "Frame", "Sticking"}};
  auto findings = checkLayout(engine, 1280, 720);
  ASSERT_EQ(named(findings), expected);
  EXPECT_NE(findings[1].message.find("'Canvas/Title'"), std::string::npos) << findings[1].message;
  EXPECT_NE(findings[1].message.find("sits partly under the clear box 'Canvas/CoinBox'"),
            std::string::npos)
      << findings[1].message;
  // Moved clear, each finding goes; a shade over the whole coin box is fine.
  engine.findPath("Canvas/Title")->setActive(false);
  engine.findPath("Canvas/Gauge")->setActive(false);
  engine.findPath("Canvas/Sticking")->setActive(false);
  engine.findPath("Canvas/Edge")->setActive(false);
  EXPECT_TRUE(checkLayout(engine, 1280, 720).empty());
}

TEST(EstimatedTextWidth, GrowsWithTheTextItsSizeAndBold) {
  EXPECT_EQ(estimatedTextWidth("", 24, false), 0);
  EXPECT_GT(estimatedTextWidth("WW", 24, false), estimatedTextWidth("ii", 24, false));
  EXPECT_FLOAT_EQ(estimatedTextWidth("GO", 48, false), 2 * estimatedTextWidth("GO", 24, false));
  EXPECT_GT(estimatedTextWidth("GO", 24, true), estimatedTextWidth("GO", 24, false));
  // A two-byte UTF-8 letter is one glyph.
  EXPECT_FLOAT_EQ(estimatedTextWidth("\xc3\xa9", 24, false), estimatedTextWidth("e", 24, false));
}

}  // namespace
}  // namespace gw::test
