#pragma once
// The first-start guide of every edition: full-screen pictures in a cover
// flow over the whole key window. It is left by the enter button on the last
// picture or, when opened from the settings, by the skip button in the top
// left corner; leaving it refreshes the teacher-call contact in the device's
// address book.
//
// The pictures are "<size prefix>_1", "_2", ... (see GuideSupport.h), as
// many as are found in a row. Its look (GuideLook) tells how many, whether
// page dots follow the cover last handed to the cover flow, and which enter
// button it has and whether that reports the enter event before leaving.
#include <cstdint>
#include <memory>
#include <vector>

#include "login/GuideSupport.h"
#include "platform/ui/View.h"

namespace platform::ui {
class Button;
class Control;
class ImageView;
class PageControl;
}  // namespace platform::ui

namespace quv {

class SLCoverFlowView;
class SLCoverView;

class IntroduceView : public platform::ui::View {
public:
    static constexpr int64_t kSkipButtonTag = 101;
    static constexpr int64_t kEnterButtonTag = 102;
    static constexpr int64_t kDefaultImageCount = 4;
    static constexpr const char* kShowGuidanceKey = guide::kShowGuidanceKey;
    static constexpr const char* kAccountFirstLoginKey = guide::kAccountFirstLoginKey;

    // At start-up (isStart): only on the installation's first offer, and
    // only when no first-login mark was stored before, without the skip
    // button. On request: every time, with the skip button. Answers the
    // guide shown on the key window, or nullptr.
    static std::shared_ptr<IntroduceView> ShowIntroduceViewIsStart(bool isStart);

    explicit IntroduceView(const platform::ui::Rect& frame);
    IntroduceView(const platform::ui::Rect& frame, int64_t imageCount);
    ~IntroduceView() override;

    int64_t imageCount() const { return imageCount_; }
    bool isNew = true;
    bool isCanJumpIntroduceView() const { return canJump_; }
    // Shows the skip button when true, hides it when false.
    void setIsCanJumpIntroduceView(bool canJump);

    std::shared_ptr<SLCoverFlowView> coverFlowView() const { return coverFlowView_; }
    // The page dots (where the look has them), made on first access.
    std::shared_ptr<platform::ui::PageControl> pageControl();
    std::shared_ptr<platform::ui::Button> jumpButton() const { return jumpButton_; }
    std::shared_ptr<platform::ui::Button> crossIntrButton() const { return crossIntrButton_; }
    std::shared_ptr<platform::ui::PageControl> intrPageControl;
    // One image view per picture found, in order.
    const std::vector<std::shared_ptr<platform::ui::ImageView>>& pictureViews() const { return pictureViews_; }

    // (0, height - 30, width, 30) of the guide.
    platform::ui::Rect frameOfPageControl() const;

    // Makes the cover flow load its covers.
    void reloadIntroduceView();
    // The cover flow's data source.
    int64_t numberOfCovers(SLCoverFlowView& coverFlowView) const;
    std::shared_ptr<SLCoverView> coverFlowView(SLCoverFlowView& coverFlowView, int64_t index);
    void showCoverAtIndex(int64_t index);

    // Reports the skip event (the skip button's tag) or the enter event (any
    // other), then leaves.
    void jumpAction(platform::ui::Control& sender);
    // The sibling application's install link is never opened from here:
    // this writes one console line and nothing else.
    void jumpVeltraAction(platform::ui::Control& sender);
    // Refreshes the teacher-call contact in the background and takes the
    // guide off the window at once (inside a 0.3 s animation).
    void dismissView();
    void successCrossMainView() {}

private:
    class Covers;
    void initLayoutView();
    void addEnterButton(platform::ui::ImageView& lastPicture);

    int64_t imageCount_;
    bool canJump_ = false;
    std::shared_ptr<Covers> covers_;
    std::vector<std::shared_ptr<platform::ui::ImageView>> pictureViews_;
    std::shared_ptr<SLCoverFlowView> coverFlowView_;
    std::shared_ptr<platform::ui::PageControl> pageControl_;
    std::shared_ptr<platform::ui::Button> jumpButton_;
    std::shared_ptr<platform::ui::Button> crossIntrButton_;
};

}  // namespace quv
