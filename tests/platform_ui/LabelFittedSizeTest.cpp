#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/Label.h"
#include "platform/ui/Text.h"
#include "platform/ui/View.h"

using namespace platform::ui;

namespace {

// A label set up step by step, measured before each step so that it holds
// a size from before the change.
struct FittedLabelStep {
    const char* name;
    std::function<void(Label&)> change;
};

// What a label that was never measured fits: the same label made afresh.
Size fittedLabelAfresh(const std::vector<const FittedLabelStep*>& steps, Size limit) {
    auto fresh = View::make<Label>(Rect{0, 0, 120, 40});
    fresh->setText("家校通讯");
    for (const auto* step : steps) step->change(*fresh);
    return fresh->sizeThatFits(limit);
}

}  // namespace

TEST(LabelFittedSize, FollowsEveryChangeOfWhatTheLabelShows) {
    const std::string longText = "老师您好，孩子今天身体不舒服，想请假一天，明天按时到校，谢谢您的理解与支持。";
    AttributedString bigger(longText);
    bigger.addFont(Font::boldSystem(24), {0, 6});
    const FittedLabelStep steps[] = {
        {"text", [&](Label& l) { l.setText(longText); }},
        {"lines", [](Label& l) { l.setNumberOfLines(0); }},
        {"font", [](Label& l) { l.setFont(Font::system(19)); }},
        {"line spacing", [](Label& l) { l.setLineSpacing(6); }},
        {"line breaks", [](Label& l) { l.setLineBreakMode(LineBreakMode::CharWrap); }},
        {"attributed text", [&](Label& l) { l.setAttributedText(bigger); }},
        {"one line again", [](Label& l) { l.setNumberOfLines(1); }},
        {"shorter text", [](Label& l) { l.setText("请假"); }},
        {"same text again", [](Label& l) { l.setText("请假"); }},
    };
    const Size limits[] = {{0, 0}, {120, 0}, {200, 400}};
    auto label = View::make<Label>(Rect{0, 0, 120, 40});
    label->setText("家校通讯");
    std::vector<const FittedLabelStep*> done;
    for (const auto& step : steps) {
        for (const Size& limit : limits) label->sizeThatFits(limit);
        step.change(*label);
        done.push_back(&step);
        for (const Size& limit : limits) {
            EXPECT_EQ(label->sizeThatFits(limit), fittedLabelAfresh(done, limit))
                << "after " << step.name << " in " << limit.width << " x " << limit.height;
        }
    }
    // Widths asked in turn each get their own size.
    label->setNumberOfLines(0);
    label->setText(longText);
    const Size narrow = label->sizeThatFits({100, 0});
    const Size wide = label->sizeThatFits({250, 0});
    EXPECT_GT(narrow.height, wide.height);
    EXPECT_EQ(label->sizeThatFits({100, 0}), narrow);
}

TEST(LabelFittedSize, ANewLabelNeverTakesTheSizeOfOneThatWent) {
    // Labels made and dropped in turn often take the same place in memory; a
    // label measured before anything was set on it must not find the size
    // of the one that was there before.
    const Size bare = View::make<Label>()->sizeThatFits({});
    auto worded = View::make<Label>();
    worded->setText("家长会通知：本周五下午三点在学校礼堂召开");
    const Size wordedSize = worded->sizeThatFits({});
    worded.reset();
    ASSERT_LT(bare.width, wordedSize.width);
    for (int round = 0; round < 40; ++round) {
        auto label = View::make<Label>();
        if (round % 2 == 0) {
            label->setText("家长会通知：本周五下午三点在学校礼堂召开");
            EXPECT_EQ(label->sizeThatFits({}), wordedSize) << "round " << round;
        } else {
            EXPECT_EQ(label->sizeThatFits({}), bare) << "round " << round;
        }
    }
}
