// The tip box on the key window through the event layer: its height by the
// number of texts on two screen heights, the grid three to a row, the empty
// box, closing by its button or the dimmed area but not from inside, and
// scrolling when the texts do not fit.
#include <memory>
#include <string>
#include <vector>

#include "notifications/ToolTipToxView.h"
#include "platform/foundation/Device.h"
#include "platform/ui/Button.h"
#include "platform/ui/Control.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Window.h"
#include "tests/support/ShellFixture.h"

using namespace quv;
using namespace quv::test;
using platform::ui::Label;
using platform::ui::Rect;

namespace {

std::vector<std::string> classes(size_t count) {
    std::vector<std::string> names;
    for (size_t i = 0; i < count; ++i) names.push_back("三年级" + std::to_string(i + 1) + "班");
    return names;
}

std::vector<std::shared_ptr<Label>> labelsOf(const ToolTipToxView& box) {
    std::vector<std::shared_ptr<Label>> labels;
    for (const auto& container : box.selectScrollView()->subviews()) {
        for (const auto& view : container->subviews())
            if (auto label = std::dynamic_pointer_cast<Label>(view)) labels.push_back(label);
    }
    return labels;
}

}  // namespace

class TipBox : public ShellTest {
protected:
    std::shared_ptr<ToolTipToxView> open(std::vector<std::string> names, double height = 0) {
        const double screenHeight = platform::ui::Screen::main().bounds.height();
        if (height == 0) height = ToolTipToxView::heightForCount(names.size(), screenHeight);
        auto box = platform::ui::View::make<ToolTipToxView>(Rect{10, 30, 310, height}, std::move(names));
        box->show();
        letTimePass();
        return box;
    }
    static bool onWindow(const ToolTipToxView& box) { return box.superview() && box.overlayView()->superview(); }
};

TEST_F(TipBox, ItsHeightCountsRowsOfThreeUpToHalfTheScreen) {
    struct Case {
        size_t count;
        double on568;
        double on480;
    };
    for (const Case c : {Case{3, 90, 90}, Case{4, 130, 130}, Case{7, 170, 170}, Case{20, 284, 240}, Case{0, 50, 50}}) {
        EXPECT_EQ(ToolTipToxView::heightForCount(c.count, 568), c.on568) << c.count;
        EXPECT_EQ(ToolTipToxView::heightForCount(c.count, 480), c.on480) << c.count;
    }
}

TEST_F(TipBox, ItShowsTheTextsThreeToARowAndClosesOnlyByItsButtonOrTheDimmedArea) {
    auto four = open(classes(4));
    EXPECT_TRUE(onWindow(*four));
    EXPECT_EQ(four->center(), window->bounds().center());
    EXPECT_DOUBLE_EQ(four->alpha(), 1);
    auto labels = labelsOf(*four);
    ASSERT_EQ(labels.size(), 4u);
    EXPECT_EQ(labels[0]->frame(), (Rect{10, 10, 90, 30}));
    EXPECT_EQ(labels[2]->frame(), (Rect{210, 10, 90, 30}));
    EXPECT_EQ(labels[3]->frame(), (Rect{10, 50, 90, 30})) << "the fourth starts a row at the left";
    EXPECT_EQ(labels[3]->text(), "三年级4班");

    // A tap inside the box, beside its labels, leaves it open; the dimmed area closes it.
    input.tap(four->convertPoint({150, 120}, nullptr));
    letTimePass();
    EXPECT_TRUE(onWindow(*four));
    input.tap({160, 20});
    letTimePass();
    EXPECT_FALSE(onWindow(*four));

    // The empty box has only its close button, which closes it.
    auto empty = open({});
    EXPECT_TRUE(labelsOf(*empty).empty());
    ASSERT_TRUE(tap(*empty->closeButton()));
    letTimePass();
    EXPECT_FALSE(onWindow(*empty));

    // A name wider than its label stays on one line; an empty name gets an empty framed label.
    auto names = open({"三年级一班（实验班）合唱队", ""});
    labels = labelsOf(*names);
    ASSERT_EQ(labels.size(), 2u);
    EXPECT_EQ(labels[0]->numberOfLines(), 1);
    EXPECT_EQ(labels[1]->text(), "");
    EXPECT_EQ(labels[1]->layer().borderWidth(), 1);
}

TEST_F(TipBox, ManyTextsScrollInsideTheBoxCappedAtHalfTheScreen) {
    platform::Device::setProviderForTesting(
        std::make_shared<platform::FixedDevice>(platform::DeviceFacts{.screenSize = {320, 480}}));
    auto box = open(classes(20));
    EXPECT_EQ(box->frame().height(), 240);
    auto scroll = box->selectScrollView();
    EXPECT_GT(scroll->contentSize().height, box->frame().height());
    const auto last = labelsOf(*box).back();
    input.pan(box->convertPoint({150, 200}, nullptr), box->convertPoint({150, 60}, nullptr));
    letTimePass();
    EXPECT_GT(scroll->contentOffset().y, 0);
    // The last row has come into the box.
    EXPECT_LE(last->convertRect(last->bounds(), box.get()).maxY(), box->bounds().height());
    EXPECT_TRUE(onWindow(*box));
}
