/*
 * Builds a full-screen guide on the key window and takes it down again when a button is tapped.
 * The constructor loads the pictures, puts the enter button on the last one and connects the cover
 * flow to the guide through a small data source object. Covers are not requested until
 * reloadIntroduceView, which the show method calls once the guide is in the window. From then on
 * the flow asks for covers by index, and handing one over also moves the page dots. Both buttons
 * end in dismissView, with or without a usage event before it.
 */
#include "login/IntroduceView.h"

#include <algorithm>
#include <numbers>

#include "helpers/BaseHelperTheme.h"
#include "login/GuideLook.h"
#include "login/GuideSupport.h"
#include "login/SLCoverFlowView.h"
#include "platform/foundation/Console.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/PageControl.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Window.h"
#include "statistics/StatisticsService.h"

using platform::ui::Button;
using platform::ui::Color;
using platform::ui::Rect;

namespace quv {

// The cover flow's data source: lives as long as the guide and answers
// from its pictures.
class IntroduceView::Covers : public SLCoverFlowViewDataSource {
public:
    explicit Covers(IntroduceView& owner) : owner_(owner) {}
    int64_t numberOfCovers(SLCoverFlowView& flow) override { return owner_.numberOfCovers(flow); }
    std::shared_ptr<SLCoverView> coverFlowView(SLCoverFlowView& flow, int64_t index) override {
        return owner_.coverFlowView(flow, index);
    }
    void showCoverAtIndex(int64_t index) override { owner_.showCoverAtIndex(index); }

private:
    // A plain reference that keeps nothing alive. The guide owns this object, and its destructor
    // detaches the flow, so calls should not arrive after the guide is gone.
    IntroduceView& owner_;
};

IntroduceView::IntroduceView(const Rect& frame) : IntroduceView(frame, kDefaultImageCount) {}

IntroduceView::IntroduceView(const Rect& frame, int64_t imageCount) : View(frame), imageCount_(imageCount) {
    // Has to exist before initLayoutView, which passes it to the cover flow as its delegate.
    covers_ = std::make_shared<Covers>(*this);
    initLayoutView();
}

IntroduceView::~IntroduceView() {
    // coverFlowView() hands out shared ownership, so the flow can outlive the guide. Without this
    // step it could still ask a data source whose owner is destroyed.
    if (coverFlowView_) coverFlowView_->setDelegate({});
}

void IntroduceView::initLayoutView() {
    const Rect screen = platform::ui::Screen::main().bounds;
    const double sw = screen.width(), sh = screen.height();
    for (auto& view :
         guide::makePictureViews(guide::loadPictures(imageCount_), [&](size_t) { return Rect(0, 0, sw, sh); })) {
        pictureViews_.push_back(std::move(view));
    }
    // The button goes on the last picture actually found, not on number imageCount_. If none is
    // found there is no enter button and jumpButton() stays null.
    if (!pictureViews_.empty()) addEnterButton(*pictureViews_.back());

    coverFlowView_ = View::make<SLCoverFlowView>(Rect(0, 0, sw, sh));
    coverFlowView_->setBackgroundColor(Color::white());
    coverFlowView_->setDelegate(covers_);
    coverFlowView_->setAutoresizingMask(platform::ui::FlexibleWidth | platform::ui::FlexibleHeight);
    coverFlowView_->setCoverSize({sw, sh});
    coverFlowView_->setCoverSpace(0);
    coverFlowView_->setCoverAngle(std::numbers::pi / 4);
    coverFlowView_->setCoverScale(1);
    addSubview(coverFlowView_);

    if (GuideLook::current().pageDots) addSubview(pageControl());

    crossIntrButton_ =
        guide::makeSkipButton(kSkipButtonTag, [this](platform::ui::Control& sender) { jumpAction(sender); });
    addSubview(crossIntrButton_);
}

void IntroduceView::addEnterButton(platform::ui::ImageView& lastPicture) {
    const Rect screen = platform::ui::Screen::main().bounds;
    const double sh = screen.height();
    const double gw = frame().width();
    auto button = View::make<Button>();
    button->setTag(kEnterButtonTag);
    const GuideLook& look = GuideLook::current();
    switch (look.enter) {
        case GuideLook::Enter::Veltra:
            button->setBackgroundImage(platform::ui::Image::named("goto_veltra_icon.png"));
            button->setBackgroundImage(platform::ui::Image::named("goto_veltra_icon_over.png"),
                                       platform::ui::StateHighlighted);
            // The page offset is 0 because the button is a child of the picture and is placed in
            // the picture's own coordinates.
            button->setFrame(guide::veltraEnterButtonFrame(0));
            break;
        case GuideLook::Enter::Large:
            button->setFrame({(gw - 120) / 2, sh - 105, 140, 100});
            break;
        case GuideLook::Enter::WelcomeGo: {
            button->setBackgroundImage(platform::ui::Image::named("welcome_go"));
            // Taking the longer side makes the choice independent of the screen's orientation. A
            // 320 x 480 screen gets lift 60 and y 420; a 320 x 568 screen is not below the limit,
            // so it gets lift 105 and y 463.
            const double longerSide = std::max(screen.width(), sh);
            const double lift = longerSide < 568 ? 60 : 105;
            button->setFrame({(gw - 160) / 2, sh - lift, 160, 40});
            break;
        }
        case GuideLook::Enter::CrossHome:
            button->setBackgroundImage(BaseHelperTheme::themeImageWithImageName("cross_home_page"));
            button->setFrame({(gw - 175) / 2, sh - 105, 175, 42});
            break;
        case GuideLook::Enter::Small:
            button->setFrame({(gw - 102) / 2, sh - 58, 102, 35});
            break;
    }
    // jumpAction reports the enter event, since this button's tag is not the skip tag, and then
    // leaves. The other branch leaves without reporting anything.
    if (look.enterReported) {
        button->addAction(platform::ui::TouchUpInside, [this](platform::ui::Control& sender) { jumpAction(sender); });
    } else {
        button->addAction(platform::ui::TouchUpInside, [this](platform::ui::Control&) { dismissView(); });
    }
    lastPicture.addSubview(button);
    // The button sits inside the image view, so the image view has to accept touches for the
    // button to receive them.
    lastPicture.setUserInteractionEnabled(true);
    jumpButton_ = std::move(button);
}

std::shared_ptr<platform::ui::PageControl> IntroduceView::pageControl() {
    // Made once and then reused, so initLayoutView and coverFlowView work on the same dots.
    if (!pageControl_) {
        pageControl_ = View::make<platform::ui::PageControl>(frameOfPageControl());
        pageControl_->setNumberOfPages(static_cast<int>(imageCount_));
        pageControl_->currentPageIndicatorTintColor = guide::currentDotColor();
        pageControl_->pageIndicatorTintColor = guide::otherDotColor();
    }
    return pageControl_;
}

Rect IntroduceView::frameOfPageControl() const {
    const Rect f = frame();
    return {0, f.height() - 30, f.width(), 30};
}

void IntroduceView::setIsCanJumpIntroduceView(bool canJump) {
    canJump_ = canJump;
    // The button is used without a null check because the constructor has already made it through
    // initLayoutView.
    crossIntrButton_->setHidden(!canJump);
}

void IntroduceView::reloadIntroduceView() {
    coverFlowView_->reloadData();
}

int64_t IntroduceView::numberOfCovers(SLCoverFlowView&) const {
    return static_cast<int64_t>(pictureViews_.size());
}

std::shared_ptr<SLCoverView> IntroduceView::coverFlowView(SLCoverFlowView&, int64_t index) {
    // An index outside the pictures gives no cover. With three pictures, 0 to 2 are valid and 3
    // gives nullptr.
    if (index < 0 || index >= static_cast<int64_t>(pictureViews_.size())) return nullptr;
    auto cover = View::make<SLCoverView>(Rect());
    // The cover is new on each call but the picture view is the stored one, so the last page keeps
    // its enter button however often its cover is requested.
    cover->setImageView(pictureViews_[static_cast<size_t>(index)]);
    if (GuideLook::current().pageDots) pageControl()->setCurrentPage(static_cast<int>(index));
    return cover;
}

// Does nothing, because the dots already move in coverFlowView when a cover is handed over.
void IntroduceView::showCoverAtIndex(int64_t) {}

void IntroduceView::jumpAction(platform::ui::Control& sender) {
    auto statistics = StatisticsService::sharedStatisticsService();
    // One action serves both buttons, so their tags must stay different: 101 reports a skip, 102
    // reports an enter.
    if (sender.tag() == kSkipButtonTag) {
        statistics->jumpIntroducePyxlin();
    } else {
        statistics->accessAppPyxlin();
    }
    dismissView();
}

void IntroduceView::jumpVeltraAction(platform::ui::Control&) {
    platform::console::log("IntroduceView: the sibling application's install link is not opened from the guide");
}

void IntroduceView::dismissView() {
    guide::refreshTeacherCallContact();
    // Removal from the window can release the last other reference to the guide. This one keeps it
    // alive until the function returns, so that setAlpha does not run on a destroyed view.
    auto keep = sharedView();
    View::animate(platform::Duration(300), [this] {
        removeFromSuperview();
        setAlpha(0.02);
    });
}

std::shared_ptr<IntroduceView> IntroduceView::ShowIntroduceViewIsStart(bool isStart) {
    // The offer is taken at start-up only. A guide opened on request skips the call and leaves
    // both user defaults as they are.
    if (isStart && !guide::takeStartOffer()) return nullptr;
    auto window = platform::ui::Window::keyWindow();
    if (!window) return nullptr;
    const Rect f = window->frame();
    const int64_t count = GuideLook::current().pictureCount;
    auto guideView = View::make<IntroduceView>(Rect(0, 0, f.width(), f.height()), count);
    guideView->isNew = false;
    if (!isStart) guideView->setIsCanJumpIntroduceView(true);
    window->addSubview(guideView);
    // The constructor loads no covers, so without this call the flow would not be told to fetch
    // any.
    guideView->reloadIntroduceView();
    return guideView;
}

}  // namespace quv
