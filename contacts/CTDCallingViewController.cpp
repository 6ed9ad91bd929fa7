// The call-back overlay: its parts, the edition's request, the three states,
// redial, and going away.
#include "contacts/CTDCallingViewController.h"

#include "contacts/CTDCallingLook.h"
#include "contacts/ContactModels.h"
#include "contacts/ContactModuleData.h"
#include "core-session/QuvGlobal.h"
#include "core-session/RoleModel.h"
#include "helpers/AlertHelperView.h"
#include "helpers/BaseHelperPrompts.h"
#include "helpers/BaseHelperTheme.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "views/buttons/Buttons.h"

namespace quv {

namespace ui = platform::ui;
using ui::Color;
using ui::Rect;

namespace {

// The durations count milliseconds, so the lit dot moves on once per 1000, and the sizes are
// shared by makeButton and statAnimation, which must agree on the button width.
constexpr platform::Duration kOverlayDotStep{1000};
constexpr platform::Duration kOverlaySlideIn{500};
constexpr platform::Duration kOverlaySpread{1000};
constexpr platform::Duration kOverlayFadeOut{500};
constexpr double kOverlayButtonWidth = 150;
constexpr double kOverlayButtonHeight = 80;

}  // namespace

// ---- The dots ----------------------------------------------------------------------------

PointMovingView::PointMovingView(const Rect& frame) : ui::View(frame) {
    // Dots sit 15 apart and are tagged 0 to 5 from the left, so dot 3 starts at x 45. The tag is
    // what selectedIndex reports.
    for (int i = 0; i < 6; ++i) {
        auto dot = ui::View::make<ui::Button>(Rect(i * 15.0, 0, 10, 10));
        dot->setTag(i);
        // Both pictures are set once. Moving the light then only flips the selected flag, and
        // exactly one dot starts selected, which animationTimerDidFired relies on to find its
        // place.
        dot->setImage(BaseHelperTheme::themeImageWithImageName("feature_point"), ui::StateNormal);
        dot->setImage(BaseHelperTheme::themeImageWithImageName("feature_point_cur"), ui::StateSelected);
        dot->setSelected(i == 0);
        dot->setUserInteractionEnabled(false);
        addSubview(dot);
    }
    // The dots are this view's own: the timer stops with it (removeTimer or the destructor).
    animationTimer_ =
        platform::Timer::scheduled(kOverlayDotStep, true, [this](platform::Timer&) { animationTimerDidFired(); });
}

PointMovingView::~PointMovingView() {
    removeTimer();
}

// Reads the state from the dots themselves, as no index is kept beside them; -1 means that no dot
// is lit.
long PointMovingView::selectedIndex() const {
    for (const auto& sub : subviews())
        if (auto dot = std::dynamic_pointer_cast<ui::Button>(sub); dot && dot->isSelected()) return dot->tag();
    return -1;
}

void PointMovingView::animationTimerDidFired() {
    const auto& dots = subviews();
    for (size_t i = 0; i < dots.size(); ++i) {
        auto dot = std::dynamic_pointer_cast<ui::Button>(dots[i]);
        if (!dot || !dot->isSelected()) continue;
        dot->setSelected(false);
        // The remainder wraps the light round: after dot 5 comes (5 + 1) % 6 = 0.
        if (auto next = std::dynamic_pointer_cast<ui::Button>(dots[(i + 1) % dots.size()])) next->setSelected(true);
        // Stop after one move. Going on would meet the dot just lit and push the light further
        // along the row in the same tick.
        return;
    }
}

// May be called twice, as happens when removeSelf stops the dots and the destructor follows: the
// pointer is reset, so the second call does nothing.
void PointMovingView::removeTimer() {
    if (animationTimer_) animationTimer_->invalidate();
    animationTimer_.reset();
}

bool PointMovingView::hasTimer() const {
    return animationTimer_ && animationTimer_->isValid();
}

// ---- The overlay ------------------------------------------------------------------------

std::string CTDCallingViewController::branded(const char* format) {
    std::string text = format;
    // The format must contain "%@": without it find returns npos and replace throws
    // std::out_of_range. Only the first one is replaced.
    text.replace(text.find("%@"), 2, AlertHelperView::brandTitle());
    return text;
}

// Centres the button across the overlay and adds it at once, so the caller only chooses the height
// and attaches the action. In a frame 375 wide, x is (375 - 150) / 2 = 112.5.
std::shared_ptr<ui::Button> CTDCallingViewController::makeButton(const std::shared_ptr<ui::Image>& picture,
                                                                 const char* title, double y) {
    auto button = ui::View::make<UIButtonVertical>(
        Rect((frame().width() - kOverlayButtonWidth) / 2, y, kOverlayButtonWidth, kOverlayButtonHeight));
    button->setImage(picture);
    button->setTitle(std::string(title));
    button->setTitleColor(Color::white(), ui::StateNormal);
    button->setTitleColor(Color::gray(), ui::StateDisabled);
    button->titleLabel()->setFont(ui::Font::boldSystem(16));
    addSubview(button);
    return button;
}

CTDCallingViewController::CTDCallingViewController(const Rect& frame) : ui::View(frame) {
    const double w = frame.width();
    const double h = frame.height();
    // The observation is this overlay's own and ends with it.
    platform::NotificationCenter::defaultCenter()->addObserver(
        this, ui::Application::kDidBecomeActiveNotification,
        [this](const platform::Notification&) { enterBackgroundNotification(); });
    setBackgroundColor(Color::withRGBA(0.129, 0.133, 0.129));

    titleLabel_ = ui::View::make<ui::Label>(Rect(0, 80, w, 22));
    titleLabel_->setFont(ui::Font::boldSystem(16));
    titleLabel_->setTextColor(Color::white());
    titleLabel_->setTextAlignment(ui::TextAlignment::Center);
    addSubview(titleLabel_);
    // The upper parts are stacked from the title down: it ends at 80 + 22 = 102, the state starts
    // at 117 and ends at 161, and the dots start at 181.
    callStateLabel_ = ui::View::make<ui::Label>(Rect(0, titleLabel_->frame().maxY() + 15, w, 44));
    callStateLabel_->setFont(ui::Font::boldSystem(30));
    callStateLabel_->setTextColor(Color::white());
    callStateLabel_->setTextAlignment(ui::TextAlignment::Center);
    addSubview(callStateLabel_);
    points_ = ui::View::make<PointMovingView>(Rect((w - 80) / 2, callStateLabel_->frame().maxY() + 20, 80, 10));
    addSubview(points_);
    hintLabel_ = ui::View::make<ui::Label>(Rect(0, h - 200, w, 44));
    hintLabel_->setNumberOfLines(2);
    hintLabel_->setFont(ui::Font::boldSystem(16));
    hintLabel_->setTextColor(Color::withRGBA(0.251, 0.255, 0.255));
    hintLabel_->setTextAlignment(ui::TextAlignment::Center);
    hintLabel_->setText("部分用户可能因手机资费套餐类型，\n由运营商收取接听或漫游费用。");
    addSubview(hintLabel_);
    // Starts at y = h, just below the visible area, so that the animation at the end of the
    // constructor can slide it up to h - 120.
    backBtn_ = makeButton(BaseHelperTheme::themeImageWithImageName("ctdCalling_back"), kBackTitle, h);
    // The overlay owns its buttons: a button still inside it reaches the overlay.
    backBtn_->addAction(ui::TouchUpInside, [this](ui::Control& sender) {
        if (sender.superview() == this) backBtnClicked();
    });
    // Has to follow the creation of all the parts, since it writes to the labels, the dots and the
    // back button without checking them.
    showCalling();
    ui::View::animate(kOverlaySlideIn, [this, h] {
        Rect back = backBtn_->frame();
        back.origin.y = h - 120;
        backBtn_->setFrame(back);
    });
}

CTDCallingViewController::~CTDCallingViewController() {
    platform::NotificationCenter::defaultCenter()->removeObserver(this);
}

// Serves both the first call and a redial, so it also undoes what setCallFail changed: the back
// button's title and the hidden hint and dots. The redial button is left to its callers.
void CTDCallingViewController::showCalling() {
    titleLabel_->setText(branded("%@将为您免费接通对方"));
    callStateLabel_->setText(kCallingText);
    backBtn_->setTitle(std::string(kBackTitle));
    hintLabel_->setHidden(false);
    points_->setHidden(false);
}

// Keeps its own copy of the list, because a redial runs doRequest again with the same persons.
void CTDCallingViewController::setPersonModelDataSource(const std::vector<std::shared_ptr<PersonModel>>& persons) {
    persons_ = persons;
    doRequest();
}

// Chooses the request by the edition's road and leads each answer to setCallSuccess or
// setCallFail. With Road::None nothing is sent, so no answer comes and the overlay keeps showing
// the calling state until it is closed.
void CTDCallingViewController::doRequest() {
    auto succeeded = weakly(&CTDCallingViewController::setCallSuccess);
    auto failed = whileShown([this](const std::string& text, int64_t code) {
        showProgressHudWithFailText(text, code);
        setCallFail();
    });

    const CTDCallingLook::Road road = CTDCallingLook::current().road;
    if (road == CTDCallingLook::Road::ShortNumber) {
        auto role = QuvGlobal::sharedQuvGlobal()->currentRole();
        // Without a current role the caller's number goes out as an empty string.
        ContactModuleData::requestKmCTD(
            role ? role->phone : std::string(), persons_, [] {}, [succeeded](bool) { succeeded(); }, failed);
    } else if (road == CTDCallingLook::Road::PersonAddress) {
        // Only the first person counts on this road. An empty list, a null first entry or a person
        // without ctd all give an empty address, which is still passed on.
        const std::string address =
            !persons_.empty() && persons_.front() ? persons_.front()->ctd.value_or("") : std::string();
        ContactModuleData::requestWdCTD(
            address,
            [succeeded, failed](const WdCallBackAnswer& answer) {
                // A reply that arrives is not yet a success: when placed is false it takes the
                // failure path with the reply's own message, or an empty one, and code 0.
                if (answer.placed) {
                    succeeded();
                    return;
                }
                failed(answer.message.value_or(""), 0);
            },
            [failed] { failed("网络请求失败", 0); });
    }
}

void CTDCallingViewController::setCallSuccess() {
    titleLabel_->setText(branded("%@专线正在回拨"));
    callStateLabel_->setText(kCalledBackText);
    // The button exists only after a first failure. If this success answers a redial, it was
    // disabled by repeatBtnClicked and is released here.
    if (repeatBtn_) repeatBtn_->setEnabled(true);
}

void CTDCallingViewController::setCallFail() {
    titleLabel_->setText(branded("%@专线线路繁忙"));
    callStateLabel_->setText(kFailedText);
    backBtn_->setTitle(std::string(kExitTitle));
    hintLabel_->setHidden(true);
    points_->setHidden(true);
    // Must come before the two lines below, which use repeatBtn_ unchecked: on the first failure
    // this call creates it.
    statAnimation();
    repeatBtn_->setEnabled(true);
    repeatBtn_->setHidden(false);
}

void CTDCallingViewController::statAnimation() {
    if (!repeatBtn_) {
        // Created at the resting height of the back button and centred like it, so that the two
        // seem to part from one spot when the animation runs.
        repeatBtn_ = makeButton(BaseHelperTheme::themeImageWithImageName("ctdCalling_repeat"), kRedialTitle,
                                frame().height() - 120);
        repeatBtn_->addAction(ui::TouchUpInside, [this](ui::Control& sender) {
            if (sender.superview() == this) repeatBtnClicked();
        });
    }
    if (repeatBtn_->superview() != this) addSubview(repeatBtn_);
    const double w = frame().width();
    // Moves the redial button to the right and the back button to the left. At a width of 375 they
    // end at x = 375 - 150 - 20 = 205 and x = 20. On later calls both are already there, so
    // nothing moves.
    ui::View::animate(kOverlaySpread, [this, w] {
        Rect redial = repeatBtn_->frame();
        redial.origin.x = w - kOverlayButtonWidth - 20;
        repeatBtn_->setFrame(redial);
        Rect back = backBtn_->frame();
        back.origin.x = 20;
        backBtn_->setFrame(back);
    });
}

void CTDCallingViewController::repeatBtnClicked() {
    // Disabled until the redial's answer: a second tap sends nothing.
    if (!repeatBtn_ || !repeatBtn_->isEnabled()) return;
    repeatBtn_->setEnabled(false);
    // The calling state is restored before the request goes out; in the other order, an answer
    // delivered at once would be overwritten by it.
    showCalling();
    statAnimation();
    doRequest();
}

void CTDCallingViewController::backBtnClicked() {
    removeSelf(true);
}

// Runs when the application becomes active, despite its name: that is the notification the
// constructor observes.
void CTDCallingViewController::enterBackgroundNotification() {
    removeSelf(false);
}

void CTDCallingViewController::removeSelf(bool fade) {
    // The flag is never cleared, so an overlay leaves once. A second tap, or the application
    // becoming active during the fade, changes nothing and the delegate is told a single time.
    if (leaving_) return;
    leaving_ = true;
    // Holds the overlay until finish is done. The delegate may drop its reference when told, and
    // removeFromSuperview gives up the parent's, yet members are still used in between.
    auto keep = sharedView();
    auto finish = [this, keep] {
        platform::NotificationCenter::defaultCenter()->removeObserver(this);
        // The delegate is held weakly; if it is already gone, the overlay still stops its timer
        // and removes itself.
        if (auto d = delegate.lock()) d->removeCTDCallingViewAfterRequestKesmarCTD();
        points_->removeTimer();
        removeFromSuperview();
    };
    if (!fade) {
        finish();
        return;
    }
    // The completion's flag is ignored, so an interrupted fade also ends in finish.
    ui::View::animate(
        kOverlayFadeOut, [this] { setAlpha(0); }, [finish](bool) { finish(); });
}

}  // namespace quv
