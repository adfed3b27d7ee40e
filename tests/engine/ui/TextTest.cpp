/*
 * Checks how a text component parses colour tags into runs, what remains as plain text, and how an
 * alignment splits into two factors. The text is set and the derived forms are read directly,
 * without running a frame.
 */
#include <gtest/gtest.h>

#include "engine/ui/Text.h"
#include "tests/engine/ui/UiFixture.h"

using namespace engine;
using uitest::UiFixture;

namespace {

class TextTest : public UiFixture {
 protected:
  Text& text() {
    // The canvas and label are made on the first call; later calls in a test return the same
    // component.
    if (!text_) text_ = &makeElement("label", makeCanvas()).addComponent<Text>();
    return *text_;
  }
  Text* text_ = nullptr;
};

TEST_F(TextTest, ColourTagsSplitTheTextIntoRuns) {
  text().setColor({1, 1, 1, 1});
  text().setText("cash <color=#ff8000>120</color> left");
  const auto runs = text().runs();
  ASSERT_EQ(runs.size(), 3u);
  EXPECT_EQ(runs[0], (Text::Run{"cash ", {1, 1, 1, 1}}));
  EXPECT_EQ(runs[1], (Text::Run{"120", Color::fromBytes(255, 128, 0)}));
  // The closing tag brings back the component's own colour.
  EXPECT_EQ(runs[2], (Text::Run{" left", {1, 1, 1, 1}}));
  EXPECT_EQ(text().plainText(), "cash 120 left");
  EXPECT_EQ(text().text(), "cash <color=#ff8000>120</color> left");
}

TEST_F(TextTest, NestedNamedAndAlphaColours) {
  text().setText("<color=red>a<color=#00ff0080>b</color>c</color>好样的！");
  const auto runs = text().runs();
  ASSERT_EQ(runs.size(), 4u);
  EXPECT_EQ(runs[0].color, (Color{1, 0, 0, 1}));
  EXPECT_EQ(runs[1].color, Color::fromBytes(0, 255, 0, 128));
  // Closing the inner tag returns to the enclosing red, not to the base colour, so open colours
  // nest.
  EXPECT_EQ(runs[2].color, (Color{1, 0, 0, 1}));
  EXPECT_EQ(runs[3].text, "好样的！");
  EXPECT_EQ(runs[3].color, text().color());
}

TEST_F(TextTest, UnknownTagsStayAndRichTextOffKeepsEverything) {
  text().setText("a <colour=#12> b <color=#zzzzzz>c");
  // A misspelt tag and an invalid colour both stay as literal text.
  EXPECT_EQ(text().plainText(), "a <colour=#12> b <color=#zzzzzz>c");
  text().setText("<b>x</b><color=#000000>y");
  // The bold tags and the valid colour tag are removed, even though the latter is never closed.
  EXPECT_EQ(text().plainText(), "xy");
  text().setRichText(false);
  EXPECT_EQ(text().plainText(), "<b>x</b><color=#000000>y");
}

TEST_F(TextTest, AlignmentGivesHorizontalAndVerticalPlacement) {
  struct Case {
    Text::Alignment a;
    float h;
    float v;
  };
  // Horizontal runs from 0 at the left to 1 at the right, vertical from 0 at the bottom to 1 at
  // the top.
  for (const Case& c : {Case{Text::Alignment::UpperLeft, 0, 1}, Case{Text::Alignment::MiddleCenter, 0.5f, 0.5f},
                        Case{Text::Alignment::LowerRight, 1, 0}, Case{Text::Alignment::UpperRight, 1, 1},
                        Case{Text::Alignment::LowerLeft, 0, 0}}) {
    text().setAlignment(c.a);
    EXPECT_FLOAT_EQ(text().horizontalAlignment(), c.h);
    EXPECT_FLOAT_EQ(text().verticalAlignment(), c.v);
  }
}

}  // namespace
