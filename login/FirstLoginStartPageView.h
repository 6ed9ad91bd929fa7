#pragma once
// The first-start guide of "QuvKesmar" opened from the settings: the guide
// pictures side by side in a paged scroll view over the whole key window,
// with page dots that follow the scroll position. The enter button on the
// last picture found reports the enter event, the skip button (shown when
// opened on request) the skip event; both leave the guide, which refreshes
// the teacher-call contact. The scroll range and the dots always count every
// picture asked for, found or not.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/ui/Color.h"
#include "platform/ui/View.h"

namespace platform::ui {
class Button;
class Control;
class Image;
class ImageView;
class ScrollView;
}  // namespace platform::ui

namespace quv {

class PageControlView;

class FirstLoginStartPageView : public platform::ui::View {
public:
    static constexpr int64_t kSkipButtonTag = 1001;
    static constexpr int64_t kEnterButtonTag = 1002;
    static constexpr int64_t kDefaultImageCount = 4;
    static constexpr int64_t kShownImageCount = 5;

    using Action = void (FirstLoginStartPageView::*)(platform::ui::Control&);

    // As IntroduceView's: at start-up only on the first offer and without a
    // skip button, on request every time with it; always five pictures.
    static std::shared_ptr<FirstLoginStartPageView> ShowIntroduceViewIsStart(bool isStart);

    explicit FirstLoginStartPageView(const platform::ui::Rect& frame);
    FirstLoginStartPageView(const platform::ui::Rect& frame, int64_t imageCount);
    ~FirstLoginStartPageView() override;

    int64_t imageCount() const { return imageCount_; }
    bool isNew = true;
    bool isCanJumpIntroduceView() const { return canJump_; }
    void setIsCanJumpIntroduceView(bool canJump);

    // Made on first access.
    std::shared_ptr<platform::ui::ScrollView> mainScrollView();
    std::shared_ptr<PageControlView> pageConteolView();
    std::shared_ptr<platform::ui::Button> crossIntrButton();

    // (0, height - 30, width, 30) of the guide.
    platform::ui::Rect frameOfPageControl() const;

    // The pictures in the scroll view, the enter button on the last one
    // found, then the skip button on the guide.
    void loadImageData();
    // The page dots show the whole part of offset / width.
    void scrollViewDidScroll(platform::ui::ScrollView& scrollView);
    // The enter button: reports the enter event and leaves.
    void hiddenScroller(platform::ui::Control& sender);
    // The skip button: reports the skip event and leaves.
    void jumpAction(platform::ui::Control& sender);
    // Refreshes the teacher-call contact in the background and takes the
    // guide off the window at once (inside a 2 s fade).
    void dismissView();

    // A custom button with those background images (named; no highlighted
    // image for an empty name), frame, title, tag and title colour whose
    // touch up inside calls the action on this guide; already in `parent`.
    std::shared_ptr<platform::ui::Button> buttonPhoto(const std::string& photo, const std::string& hilPhoto,
                                                      const platform::ui::Rect& rect, const std::string& title,
                                                      Action select, int64_t tag, platform::ui::View& parent,
                                                      const platform::ui::Color& textColor);
    static std::shared_ptr<platform::ui::ImageView> addSubviewImage(std::shared_ptr<platform::ui::Image> image,
                                                                    const platform::ui::Rect& rect);
    // The name with "-568h" on a 640 x 1136 screen mode when iphone5, "-667h"
    // on 750 x 1334 when iphone6, "-736h" on 1242 x 2208 when iphone6p;
    // otherwise the name itself.
    static std::string imageNamedForAdaptation(const std::string& name, bool iphone5, bool iphone6, bool iphone6p);

private:
    class Relay;

    int64_t imageCount_;
    bool canJump_ = false;
    std::shared_ptr<Relay> relay_;
    std::shared_ptr<platform::ui::ScrollView> mainScrollView_;
    std::shared_ptr<PageControlView> pageConteolView_;
    std::shared_ptr<platform::ui::Button> crossIntrButton_;
};

}  // namespace quv
