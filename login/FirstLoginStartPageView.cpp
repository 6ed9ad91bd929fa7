/*
 * Lays the guide pictures out as pages of one wide scroll view and keeps the page dots in step
 * with it. The static entry point builds the guide and puts it on the key window; the constructor
 * then creates the subviews through accessors that make each one on first use. Scroll events reach
 * the guide through a small relay object that the guide owns. The enter and skip buttons report
 * different statistics events, then meet in the same dismissal.
 */
#include "login/FirstLoginStartPageView.h"

#include "helpers/BaseHelperTheme.h"
#include "login/GuideSupport.h"
#include "login/PageControlView.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Window.h"
#include "statistics/StatisticsService.h"

using platform::ui::Button;
using platform::ui::Color;
using platform::ui::Rect;

namespace quv {

// The scroll view's delegate: lives as long as the guide.
class FirstLoginStartPageView::Relay : public platform::ui::ScrollViewDelegate {
public:
    explicit Relay(FirstLoginStartPageView& owner) : owner_(owner) {}
    void scrollViewDidScroll(platform::ui::ScrollView& scrollView) override { owner_.scrollViewDidScroll(scrollView); }

private:
    // A plain reference that does not keep the guide alive, so the relay must not be called once
    // the guide is gone; the destructor clears the delegate for that reason.
    FirstLoginStartPageView& owner_;
};

FirstLoginStartPageView::FirstLoginStartPageView(const Rect& frame)
    : FirstLoginStartPageView(frame, kDefaultImageCount) {}

FirstLoginStartPageView::FirstLoginStartPageView(const Rect& frame, int64_t imageCount)
    : View(frame), imageCount_(imageCount) {
    // Must exist before the first call of mainScrollView(), which hands relay_ to the new scroll
    // view as its delegate. Made later, the scroll view would be left with an empty delegate and
    // the dots would not follow.
    relay_ = std::make_shared<Relay>(*this);
    addSubview(mainScrollView());
    addSubview(pageConteolView());
    loadImageData();
}

FirstLoginStartPageView::~FirstLoginStartPageView() {
    // The accessor hands out shared pointers, so the scroll view may outlive the guide. The member
    // is tested directly because calling mainScrollView() here could create a new view during
    // destruction.
    if (mainScrollView_) mainScrollView_->setDelegate({});
}

std::shared_ptr<platform::ui::ScrollView> FirstLoginStartPageView::mainScrollView() {
    if (!mainScrollView_) {
        const Rect f = frame();
        mainScrollView_ = View::make<platform::ui::ScrollView>(Rect(0, 0, f.width(), f.height()));
        mainScrollView_->pagingEnabled = true;
        mainScrollView_->setDelegate(relay_);
        mainScrollView_->directionalLockEnabled = true;
        mainScrollView_->showsHorizontalScrollIndicator = false;
        mainScrollView_->showsVerticalScrollIndicator = false;
        mainScrollView_->bounces = false;
        // One page width for each picture asked for: five pictures on a 320-point guide give a
        // range of 1600 points.
        mainScrollView_->setContentSize({f.width() * static_cast<double>(imageCount_), f.height()});
    }
    return mainScrollView_;
}

std::shared_ptr<PageControlView> FirstLoginStartPageView::pageConteolView() {
    if (!pageConteolView_) {
        pageConteolView_ = View::make<PageControlView>(frameOfPageControl());
        pageConteolView_->dotColorCurrentPage = guide::currentDotColor();
        pageConteolView_->dotColorOtherPage = guide::otherDotColor();
        pageConteolView_->setNumberOfPages(imageCount_);
    }
    return pageConteolView_;
}

std::shared_ptr<Button> FirstLoginStartPageView::crossIntrButton() {
    if (!crossIntrButton_) {
        crossIntrButton_ =
            guide::makeSkipButton(kSkipButtonTag, [this](platform::ui::Control& sender) { jumpAction(sender); });
    }
    return crossIntrButton_;
}

Rect FirstLoginStartPageView::frameOfPageControl() const {
    const Rect f = frame();
    return {0, f.height() - 30, f.width(), 30};
}

void FirstLoginStartPageView::loadImageData() {
    const double gw = frame().width(), gh = frame().height();
    const auto pictures = guide::loadPictures(imageCount_);
    auto scroll = mainScrollView();
    // Picture i starts at i times the guide's width, so on a 320-point guide index 2 lies at x =
    // 640, exactly one paging stop.
    for (const auto& view :
         guide::makePictureViews(pictures, [&](size_t i) { return Rect(static_cast<double>(i) * gw, 0, gw, gh); })) {
        scroll->addSubview(view);
    }
    // With no pictures n - 1 would be -1 and the button would land left of the scroll range. With
    // three pictures on a 320-point guide the frame is built from 640, the left edge of the third
    // page.
    if (!pictures.empty()) {
        const double n = static_cast<double>(pictures.size());
        buttonPhoto("goto_veltra_icon.png", "goto_veltra_icon_over.png", guide::veltraEnterButtonFrame(gw * (n - 1)),
                    "", &FirstLoginStartPageView::hiddenScroller, kEnterButtonTag, *scroll, Color::white());
    }
    // Added after the scroll view and the dots, so it lies above both and does not scroll away
    // with the pictures.
    addSubview(crossIntrButton());
}

void FirstLoginStartPageView::setIsCanJumpIntroduceView(bool canJump) {
    canJump_ = canJump;
    crossIntrButton()->setHidden(!canJump);
}

void FirstLoginStartPageView::scrollViewDidScroll(platform::ui::ScrollView& scrollView) {
    const double width = scrollView.frame().width();
    // Keeps the division below from running on a zero width, as before layout.
    if (width <= 0) return;
    // The cast cuts off the fraction: at width 320 an offset of 480 gives 1.5 and so page 1, and
    // page 2 is reached only at 640.
    pageConteolView()->setCurrentPage(static_cast<int64_t>(scrollView.contentOffset().x / width));
}

void FirstLoginStartPageView::hiddenScroller(platform::ui::Control&) {
    StatisticsService::sharedStatisticsService()->accessAppPyxlin();
    dismissView();
}

void FirstLoginStartPageView::jumpAction(platform::ui::Control&) {
    StatisticsService::sharedStatisticsService()->jumpIntroducePyxlin();
    dismissView();
}

void FirstLoginStartPageView::dismissView() {
    guide::refreshTeacherCallContact();
    // Removing the guide from the window drops the window's reference to it. This one keeps the
    // object alive until the function returns, so the block and the members it uses stay valid.
    auto keep = sharedView();
    View::animate(platform::Duration(2000), [this] {
        mainScrollView()->setAlpha(0);
        pageConteolView()->setAlpha(0);
        setAlpha(0);
        removeFromSuperview();
    });
}

std::shared_ptr<Button> FirstLoginStartPageView::buttonPhoto(const std::string& photo, const std::string& hilPhoto,
                                                             const Rect& rect, const std::string& title, Action select,
                                                             int64_t tag, View& parent, const Color& textColor) {
    auto button = View::make<Button>(rect);
    if (!photo.empty()) button->setBackgroundImage(platform::ui::Image::named(photo));
    if (!hilPhoto.empty()) {
        button->setBackgroundImage(platform::ui::Image::named(hilPhoto), platform::ui::StateHighlighted);
    }
    button->setTitle(title);
    button->setTitleColor(textColor);
    button->setTag(tag);
    // A null action leaves the button without a handler. Otherwise the handler calls through a
    // plain this, so the parent should not outlive the guide.
    if (select) {
        button->addAction(platform::ui::TouchUpInside,
                          [this, select](platform::ui::Control& sender) { (this->*select)(sender); });
    }
    parent.addSubview(button);
    return button;
}

// Despite the name, nothing is added to a parent: the caller gets a loose view and has to place
// it.
std::shared_ptr<platform::ui::ImageView> FirstLoginStartPageView::addSubviewImage(
    std::shared_ptr<platform::ui::Image> image, const Rect& rect) {
    auto view = View::make<platform::ui::ImageView>(rect);
    view->setImage(std::move(image));
    return view;
}

std::string FirstLoginStartPageView::imageNamedForAdaptation(const std::string& name, bool iphone5, bool iphone6,
                                                             bool iphone6p) {
    using platform::ui::Size;
    const auto mode = BaseHelperTheme::currentScreenMode();
    // Both the exact pixel size and the matching flag are needed. On 750 x 1334 the name "page1"
    // becomes "page1-667h" with iphone6 set and stays "page1" without it; an unknown screen mode
    // also gives the plain name.
    if (mode && *mode == Size{640, 1136} && iphone5) return name + "-568h";
    if (mode && *mode == Size{750, 1334} && iphone6) return name + "-667h";
    if (mode && *mode == Size{1242, 2208} && iphone6p) return name + "-736h";
    return name;
}

std::shared_ptr<FirstLoginStartPageView> FirstLoginStartPageView::ShowIntroduceViewIsStart(bool isStart) {
    // The short circuit means that opening the guide on request does not touch the start offer.
    // Callers must expect nullptr, both here and when there is no key window.
    if (isStart && !guide::takeStartOffer()) return nullptr;
    auto window = platform::ui::Window::keyWindow();
    if (!window) return nullptr;
    const Rect f = window->frame();
    auto guideView = View::make<FirstLoginStartPageView>(Rect(0, 0, f.width(), f.height()), kShownImageCount);
    guideView->isNew = false;
    if (!isStart) guideView->setIsCanJumpIntroduceView(true);
    window->addSubview(guideView);
    return guideView;
}

}  // namespace quv
