// The market library's feedback panel, driven through the event layer: typed
// text is posted without its line feeds, and either button closes the panel.
#include <thread>

#include "platform/ui/Button.h"
#include "platform/ui/EventInjector.h"
#include "platform/ui/Label.h"
#include "platform/ui/Window.h"
#include "statistics/market/GxUserFeedBackView.h"
#include "statistics/market/MobileAgent.h"
#include "statistics/market/MobileUtils.h"
#include "tests/statistics_libs/LibraryFixture.h"
#include "tests/support/Waiting.h"

namespace quv::test {
namespace {

using platform::ui::EventInjector;
using platform::ui::Rect;

class FeedbackPanel : public LibraryTest {
protected:
    void SetUp() override {
        LibraryTest::SetUp();
        window = platform::ui::View::make<platform::ui::Window>();
        window->makeKeyAndVisible();
    }

    // Opens the panel and lets it come down.
    std::shared_ptr<GxUserFeedBackView> open() {
        MobileAgent::openFeedbackDialog();
        std::shared_ptr<GxUserFeedBackView> panel;
        for (const auto& view : window->subviews()) {
            if (auto found = std::dynamic_pointer_cast<GxUserFeedBackView>(view)) panel = found;
        }
        advance(GxUserFeedBackView::kOpenDuration);
        return panel;
    }
    void tapButton(const char* title) {
        auto button = EventInjector::findByText(title);
        ASSERT_TRUE(button) << title;
        EXPECT_TRUE(input.tap(*button)) << title;
    }
    bool closedAfterAnimation(const std::shared_ptr<GxUserFeedBackView>& panel) {
        advance(GxUserFeedBackView::kCloseDuration);
        return panel->superview() == nullptr;
    }

    std::shared_ptr<platform::ui::Window> window;
    EventInjector input;
};

TEST_F(FeedbackPanel, TypedTextIsPostedWithoutLineFeedsAndThePanelCloses) {
    auto panel = open();
    ASSERT_TRUE(panel);
    EXPECT_EQ(panel->frame(), (Rect{0, 0, 320, 568}));
    EXPECT_EQ(panel->textView()->frame(), (Rect{20, 40, 280, 140}));
    EXPECT_EQ(panel->placeHolderLabel()->frame(), (Rect{30, 43, 260, 30}));
    EXPECT_EQ(panel->placeHolderLabel()->text(), "请输入您的反馈意见");
    EXPECT_EQ(EventInjector::findByText("提交")->frame(), (Rect{52, 202, 50, 30}));
    EXPECT_EQ(EventInjector::findByText("取消")->frame(), (Rect{215, 202, 50, 30}));
    EXPECT_TRUE(EventInjector::isVisible(*panel->placeHolderLabel()));

    ASSERT_TRUE(input.type("很好"));
    ASSERT_TRUE(input.pressReturn());
    ASSERT_TRUE(input.type("bye & 100%"));
    EXPECT_EQ(panel->textView()->text(), "很好\nbye & 100%");
    EXPECT_FALSE(EventInjector::isVisible(*panel->placeHolderLabel()));
    tapButton("提交");

    ASSERT_TRUE(backend.waitForRequests(1));
    WAIT_FOR(nothingUnderWay());
    auto posts = marketRequests("gxsdk:feedback");
    ASSERT_EQ(posts.size(), 1u);
    auto body = bodyOf(posts[0]);
    EXPECT_EQ(body["userFeedback"], urlEncode("很好bye & 100%"));
    EXPECT_FALSE(body.contains("userSex"));
    EXPECT_FALSE(body.contains("userAge"));
    EXPECT_FALSE(body.contains("sid")) << "no session has started";
    EXPECT_EQ(body["deviceId"], kLibraryDeviceId);
    EXPECT_TRUE(closedAfterAnimation(panel));
}

TEST_F(FeedbackPanel, EmptyTextAndCancelSendNothingAndTheHintStaysHidden) {
    auto panel = open();
    ASSERT_TRUE(input.type("x"));
    ASSERT_TRUE(input.pressBackspace());
    EXPECT_EQ(panel->textView()->text(), "");
    EXPECT_FALSE(EventInjector::isVisible(*panel->placeHolderLabel())) << "the hint does not come back";
    tapButton("提交");
    EXPECT_TRUE(closedAfterAnimation(panel));

    panel = open();
    ASSERT_TRUE(input.type("never sent"));
    tapButton("取消");
    EXPECT_TRUE(closedAfterAnimation(panel));
    WAIT_FOR(nothingUnderWay());
    EXPECT_TRUE(backend.requests().empty());
}

TEST_F(FeedbackPanel, WithoutAnAppKeyNoPanelAndOffTheMainThreadNone) {
    platform::Bundle::main().overrideInfo("MOBILE_APPKEY", "");
    MobileAgent::openFeedbackDialog();
    EXPECT_TRUE(window->subviews().empty());

    EXPECT_TRUE(GxUserFeedBackView::initWithFrame({0, 0, 320, 568}));
    bool builtOffMain = true;
    std::thread([&] { builtOffMain = GxUserFeedBackView::initWithFrame({0, 0, 320, 568}) != nullptr; }).join();
    EXPECT_FALSE(builtOffMain);
}

}  // namespace
}  // namespace quv::test
