/*
 * Checks two ways of styling parts of a text: a label that takes attributes by range and a
 * table-backed view that marks a substring in each line. The range tests set the text first, then
 * apply colour, font and style, and read the result back through attributesAt. One test renders
 * the label in the fixture's window, because leftover layers show up in a picture and not in the
 * attributes. The last test follows line models from the data source through the table's layout to
 * the cell's label.
 */
#include <gtest/gtest.h>

#include "platform/ui/Layer.h"
#include "platform/ui/TableView.h"
#include "tests/widgets/WidgetFixture.h"
#include "views/labels/AttributedLabel.h"

using platform::ui::AttributedString;
using platform::ui::Color;
using platform::ui::Font;
using platform::ui::Rect;
using platform::ui::View;
using quv::AttributedLabel;

namespace {

class AttributedLabels : public quv::test::WidgetTest {};

TEST(AttributedLabelRanges, OnlyRangesInsideTheTextTakeEffect) {
    struct Case {
        const char* what;
        std::string text;
        // Both count UTF-16 units. In "a😀bcd" the emoji takes two, so the text has 6 units and 1 +
        // 5 = 6 just fits; counted in code points (5) the range would be refused. "今日发帖" has 4
        // units, so 3 + 2 = 5 is too long, although it would fit in the 12 UTF-8 bytes.
        long from, length;
        bool applies;
    } cases[] = {
        {.what = "last three", .text = "abcdef", .from = 3, .length = 3, .applies = true},
        {.what = "past the end", .text = "abcdef", .from = 4, .length = 3, .applies = false},
        {.what = "at the end", .text = "abcdef", .from = 6, .length = 0, .applies = false},
        {.what = "negative start", .text = "abcdef", .from = -1, .length = 2, .applies = false},
        {.what = "negative length", .text = "abcdef", .from = 2, .length = -1, .applies = false},
        {.what = "UTF-16 units", .text = "a😀bcd", .from = 1, .length = 5, .applies = true},
        {.what = "CJK", .text = "今日发帖人数", .from = 3, .length = 3, .applies = true},
        {.what = "CJK beyond", .text = "今日发帖", .from = 3, .length = 2, .applies = false},
    };
    for (const auto& c : cases) {
        AttributedLabel label({0, 0, 200, 30});
        label.setText(c.text);
        label.setColor(Color::red(), c.from, c.length);
        label.setFont(Font::system(22), c.from, c.length);
        label.setStyle(1, c.from, c.length);
        ASSERT_TRUE(label.attString().has_value()) << c.what;
        const AttributedString& s = *label.attString();
        // A refused range may start at -1 or past the end, which is no valid index, so those cases
        // look at index 0 instead. For -1 with length 2 that also shows the range is not clipped
        // to its part inside the text.
        const size_t probe = c.applies ? static_cast<size_t>(c.from) : 0;
        const auto attributes = s.attributesAt(probe);
        EXPECT_EQ(attributes.color.has_value(), c.applies) << c.what;
        EXPECT_EQ(attributes.font.has_value(), c.applies) << c.what;
        EXPECT_EQ(attributes.underline == platform::ui::UnderlineStyle::Single, c.applies) << c.what;
        // The unit before the range must stay plain, which catches a range that starts too early.
        if (c.applies && c.from > 0) {
            EXPECT_FALSE(s.attributesAt(static_cast<size_t>(c.from - 1)).color.has_value()) << c.what;
        }
    }
}

TEST(AttributedLabelRanges, ANewTextDropsTheRanges) {
    AttributedLabel label({0, 0, 200, 30});
    label.setText("今日发帖人数12");
    label.setColor(Color::red(), 6, 2);
    // The new text is as long as the old one, so the range 6 to 8 would still fit. The colour goes
    // because the text was set, not because the range fell outside.
    label.setText("今日发帖人数34");
    EXPECT_FALSE(label.attString()->attributesAt(6).color.has_value());
    EXPECT_EQ(label.text(), "今日发帖人数34");
}

TEST_F(AttributedLabels, OneTextLayerShowsOnlyTheLatestText) {
    auto label = View::make<AttributedLabel>(Rect{10, 10, 300, 40});
    label->setFont(Font::system(30));
    window->addSubview(label);
    label->setText("████████");
    // Covers all eight characters, so the whole text is drawn in blue and the count of blue pixels
    // is high.
    label->setColor(Color::blue(), 0, 8);
    auto shot = shoot("attributed-first");
    EXPECT_GT(ink(*shot, {10, 10, 300, 40}, Color::blue(), 0.1), 500);

    // Sets no colour afterwards, so blue in the next picture could only come from the first text.
    label->setText("x");
    shot = shoot("attributed-second");
    // The earlier text is gone from the screen: one layer, with the new text.
    EXPECT_EQ(ink(*shot, {10, 10, 300, 40}, Color::blue(), 0.1), 0);
    int textLayers = 0;
    for (const auto& sub : label->layer().sublayers()) {
        if (auto text = std::dynamic_pointer_cast<platform::ui::TextLayer>(sub)) {
            ++textLayers;
            EXPECT_EQ(text->string.string(), "x");
            // The layer's frame is in the label's own coordinates: it starts at 0, 0 although the
            // label sits at 10, 10.
            EXPECT_EQ(text->frame(), (Rect{0, 0, 300, 40}));
        }
    }
    EXPECT_EQ(textLayers, 1);
}

TEST(AttributedTextLabel, LinesAreCentredAndTheirFirstOccurrenceStandsOut) {
    using quv::AttributedTextLabel;
    using quv::AttributedTextLabelModel;
    auto view = View::make<AttributedTextLabel>(Rect{0, 0, 300, 200});
    // Without lines the table keeps a margin of 10 above and below: 200 - 2 x 10 = 180.
    EXPECT_EQ(view->tableView()->frame(), (Rect{0, 10, 300, 180}));
    auto twice = std::make_shared<AttributedTextLabelModel>();
    twice->text = "共3人3份";
    twice->subStr = "3";
    twice->font = Font::boldSystem(20);
    twice->forColor = Color::green();
    auto absent = std::make_shared<AttributedTextLabelModel>();
    absent->text = "no number";
    absent->subStr = "7";
    auto none = std::make_shared<AttributedTextLabelModel>();
    none->text = "plain";
    view->setDataSource({twice, absent, none});
    // Three rows of 40 make 120, and (200 - 120) / 2 = 40 puts the table in the vertical middle.
    EXPECT_EQ(view->tableView()->frame(), (Rect{0, 40, 300, 120}));
    view->tableView()->layoutIfNeeded();
    EXPECT_EQ(view->tableView()->numberOfRowsInSection(0), 3);
    EXPECT_EQ(view->tableView()->rectForRowAtIndexPath({0, 1}).height(), 40);

    auto line = AttributedTextLabel::getAttributedStringWithViewModel(*twice);
    EXPECT_EQ(line.attributesAt(0).color, Color::black());
    EXPECT_EQ(line.attributesAt(0).font, Font::system(17));
    // The match starts at index 1, right after "共". Its colour and font come from the model and
    // replace the black system font of 17 that the rest of the line gets.
    EXPECT_EQ(line.attributesAt(1).color, Color::green());
    EXPECT_EQ(line.attributesAt(1).font, Font::boldSystem(20));
    EXPECT_EQ(line.attributesAt(4).color, Color::black());  // the second "3" stays plain
    EXPECT_EQ(line.attributesAt(4).font, Font::system(17));
    // A substring that is not found and one that was never set give the same result: no runs at
    // all, not even the black base attributes.
    EXPECT_TRUE(AttributedTextLabel::getAttributedStringWithViewModel(*absent).runs().empty());
    EXPECT_TRUE(AttributedTextLabel::getAttributedStringWithViewModel(*none).runs().empty());

    auto cell = view->tableView()->cellForRowAtIndexPath({0, 0});
    ASSERT_NE(cell, nullptr);
    auto label = std::dynamic_pointer_cast<platform::ui::Label>(cell->viewWithTag(AttributedTextLabel::kLineLabelTag));
    ASSERT_NE(label, nullptr);
    // The label's height of 44 does not follow the row height of 40.
    EXPECT_EQ(label->frame(), (Rect{0, 0, 300, 44}));
    ASSERT_TRUE(label->attributedText().has_value());
    EXPECT_EQ(label->attributedText()->string(), "共3人3份");
    EXPECT_EQ(label->textAlignment(), platform::ui::TextAlignment::Center);
}

}  // namespace
