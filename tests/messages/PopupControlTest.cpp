// The full-screen pop-up: its countdown, its closing tick, taps and "跳过",
// on virtual time through the event layer.
#include <memory>
#include <vector>

#include "messages/PopupControl.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "tests/platform_ui/UiFixture.h"

namespace quv::test {
namespace {

namespace ui = platform::ui;

class PopupControlTest : public UiTest {
protected:
    std::shared_ptr<PopupControl> show(double seconds, size_t pictures) {
        auto control = ui::View::make<PopupControl>(ui::Rect(10, 10, 100, 100));
        EXPECT_EQ(control->frame(), ui::Rect()) << "whatever frame is given";
        control->setAnimationDuration(seconds);
        std::vector<std::shared_ptr<ui::Image>> images;
        for (size_t i = 0; i < pictures; ++i) images.push_back(ui::Image::named("popup", {32, 48}));
        control->setAnimationImages(images);
        EXPECT_EQ(control->second()->isHidden(), pictures > 0) << "an empty series prepares nothing";
        window->addSubview(control);
        control->popup();
        control->imageTapped = [this](int64_t index) { taps.push_back(index); };
        input.wait(platform::Duration(500));  // fully shown
        return control;
    }
    // One second of virtual time; the countdown's text then.
    std::string second(PopupControl& control) {
        input.wait(platform::Duration(1000));
        return control.superview() ? control.second()->text() : "closed";
    }

    std::vector<int64_t> taps;
};

TEST_F(PopupControlTest, CountsDownEachPictureAndClosesOnTheLastTick) {
    auto control = show(3, 2);
    EXPECT_EQ(control->frame(), window->bounds());
    EXPECT_FALSE(control->jump()->isHidden());
    EXPECT_EQ(control->second()->text(), "3");
    EXPECT_EQ(control->jump()->frame().maxX(), control->frame().width() - 10);
    EXPECT_EQ(control->second()->frame().maxX(), control->frame().width() - 100);
    std::vector<std::string> shown;
    for (int i = 0; i < 4; ++i) shown.push_back(second(*control));
    EXPECT_EQ(shown, (std::vector<std::string>{"2", "1", "3", "2"}));
    // The fourth second shows the second picture.
    ASSERT_TRUE(input.tap(*control->imageContainer()));
    EXPECT_EQ(taps, std::vector<int64_t>{1});
    // The fifth tick closes it: 0.5 s later it is gone.
    input.wait(platform::Duration(1000));
    EXPECT_TRUE(control->second()->isHidden());
    input.wait(platform::Duration(600));
    EXPECT_FALSE(control->superview());
    EXPECT_EQ(control->ticks(), 5);
    input.wait(platform::Duration(5000));
    EXPECT_EQ(control->ticks(), 5) << "no tick after it went";
}

TEST_F(PopupControlTest, AnUnevenOrEmptySeriesStaysUntilSkip) {
    struct Case {
        double seconds;
        size_t pictures;
    };
    for (const Case c : {Case{.seconds = 2.5, .pictures = 3}, Case{.seconds = 3, .pictures = 0}}) {
        SCOPED_TRACE(c.pictures);
        auto control = show(c.seconds, c.pictures);
        input.wait(platform::Duration(30'000));
        ASSERT_TRUE(control->superview()) << "no tick matches the total";
        const int64_t ticks = control->ticks();
        EXPECT_EQ(ticks, 30);
        ASSERT_TRUE(input.tap(*control->jump()));
        input.wait(platform::Duration(600));
        EXPECT_FALSE(control->superview());
        input.wait(platform::Duration(3000));
        EXPECT_EQ(control->ticks(), ticks);
    }
}

}  // namespace
}  // namespace quv::test
