/*
 * Shows the progress of an address book update as a small state machine. setLoadingResult()
 * switches between idle, loading and failed by showing and hiding parts that build() created
 * hidden, so nothing is visible until a state is set. The buttons only tell the delegate to start
 * or cancel; the state changes when setLoadingResult() is called. While loading, a repeating timer
 * changes the title, and stopTimer() ends it on leaving that state and on destruction.
 */
#include "contacts/AddressBookLoadingView.h"

#include "contacts/AddressBookLook.h"
#include "helpers/BaseHelperTheme.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Screen.h"

namespace quv {

namespace ui = platform::ui;
using ui::Rect;

namespace {

constexpr platform::Duration kPanelTitleStep{5000};
constexpr platform::Duration kPanelAnimationCycle{1500};

double panelDefaultY() {
    const double h = ui::Screen::main().bounds.height();
    // Exactly 480 counts as a short screen: a height of 480 gives 210, a height of 568 gives 268.
    return h > 480 ? h - 300 : h - 270;
}

}  // namespace

const std::array<std::string, 4>& AddressBookLoadingView::arrayTitle() {
    static const std::array<std::string, 4> titles = {"正在专心致志地为您更新通讯录", "正在埋头苦干地为您更新通讯录",
                                                      "正在拼尽全力地为您更新通讯录", "正在歇斯底里地为您更新通讯录"};
    return titles;
}

AddressBookLoadingView::AddressBookLoadingView(double y)
    : ui::View(Rect(0, y, ui::Screen::main().bounds.width(), kHeight)) {
    // build() takes its width from frame(), which the base constructor has set by now.
    build();
}

AddressBookLoadingView::AddressBookLoadingView() : AddressBookLoadingView(panelDefaultY()) {}

AddressBookLoadingView::~AddressBookLoadingView() {
    stopTimer();
}

namespace {

// "<format><n>" for n = 1 ... count.
std::vector<std::string> refreshNumbered(const std::string& format, int count) {
    // Numbering starts at 1: "p" with count 3 gives "p1", "p2", "p3". A count of 0 gives an empty
    // list.
    std::vector<std::string> names;
    for (int i = 1; i <= count; ++i) names.push_back(format + std::to_string(i));
    return names;
}

std::vector<std::string> refreshPictureNames() {
    const AddressBookLook& look = AddressBookLook::current();
    return refreshNumbered(look.refreshPictures, look.refreshFrames);
}

}  // namespace

std::vector<std::shared_ptr<ui::Image>> AddressBookLoadingView::getRefreshImages() {
    std::vector<std::shared_ptr<ui::Image>> frames;
    // A picture the theme lacks is skipped, so the animation gets fewer frames and no null one.
    for (const auto& name : refreshPictureNames())
        if (auto image = BaseHelperTheme::themeImageWithImageName(name)) frames.push_back(image);
    return frames;
}

void AddressBookLoadingView::build() {
    const double w = frame().width();
    imageLogo_ = ui::View::make<ui::ImageView>(Rect((w - 30) / 2, 30, 30, 30));
    imageLogo_->animationImages = getRefreshImages();
    imageLogo_->animationDuration = kPanelAnimationCycle;
    imageLogo_->setHidden(true);
    lblTitle_ = ui::View::make<ui::Label>(Rect(0, imageLogo_->frame().maxY() + 5, w, 20));
    lblTitle_->setFont(ui::Font::system(15));
    lblTitle_->setTextAlignment(ui::TextAlignment::Center);
    lblTitle_->setHidden(true);
    lblTips_ = ui::View::make<ui::Label>(Rect(0, lblTitle_->frame().maxY() + 2, w, 16));
    lblTips_->setFont(ui::Font::system(14));
    lblTips_->setTextColor(ui::Color::gray());
    lblTips_->setTextAlignment(ui::TextAlignment::Center);
    lblTips_->setText(kTips);
    lblTips_->setHidden(true);
    // One maker for all three buttons; the member pointer says which method a tap runs. Each
    // button starts hidden and is added to the panel here.
    auto makeButton = [this](const Rect& f, const char* title, void (AddressBookLoadingView::*action)()) {
        auto button = ui::View::make<ui::Button>(f);
        button->setBackgroundColor(BaseHelperTheme::currentThemeColor());
        button->setTitle(std::string(title));
        button->setTitleColor(ui::Color::white());
        button->titleLabel()->setFont(ui::Font::system(16));
        button->layer().setCornerRadius(4);
        button->setHidden(true);
        // The panel owns its buttons: a button still inside it reaches the panel.
        button->addAction(ui::TouchUpInside, [this, action](ui::Control& sender) {
            if (sender.superview() == this) (this->*action)();
        });
        addSubview(button);
        return button;
    };
    addSubview(imageLogo_);
    addSubview(lblTitle_);
    addSubview(lblTips_);
    // This button spans y 90 to 120 and overlaps the tips at 87 to 103. That works because no
    // state shows both: loading hides the button, failure hides the tips.
    btnAgain_ = makeButton(Rect((w - 100) / 2, lblTitle_->frame().maxY() + 5, 100, 30), "再试一次",
                           &AddressBookLoadingView::startLoading);
    btnCancel_ = makeButton(Rect((w - 60) / 2, lblTips_->frame().maxY() + 5, 60, 30), "取消",
                            &AddressBookLoadingView::cancelLoading);
    btnUpdate_ = makeButton(Rect(0.05 * w, 40, 0.9 * w, 43), "更新通讯录", &AddressBookLoadingView::startLoading);
}

bool AddressBookLoadingView::hasTimer() const {
    // A timer that exists but was invalidated counts as none.
    return timerAnimation_ && timerAnimation_->isValid();
}

void AddressBookLoadingView::stopTimer() {
    if (timerAnimation_) timerAnimation_->invalidate();
    timerAnimation_.reset();
}

void AddressBookLoadingView::placeLogo() {
    // Undoes the larger frame that the failed state gives the logo, so idle and loading both call
    // it.
    imageLogo_->setFrame(Rect((frame().width() - 30) / 2, 30, 30, 30));
}

void AddressBookLoadingView::setLoadingResult(int64_t state) {
    if (state == kIdle) {
        imageLogo_->stopAnimating();
        stopTimer();
        placeLogo();
        imageLogo_->setHidden(true);
        for (const auto& v : std::vector<std::shared_ptr<ui::View>>{lblTitle_, lblTips_, btnCancel_, btnAgain_})
            v->setHidden(true);
        // The update button is touched only when showRefreshButton is set; otherwise it stays
        // hidden as built.
        if (showRefreshButton) btnUpdate_->setHidden(false);
    } else if (state == kLoading) {
        // A repeated loading state changes nothing, so the title and the timer do not start over.
        if (loadingType_ == kLoading) return;
        if (showRefreshButton) btnUpdate_->setHidden(true);
        btnAgain_->setHidden(true);
        placeLogo();
        // Clears the still picture that a failure put into the same image view.
        imageLogo_->setImage(nullptr);
        for (const auto& v : std::vector<std::shared_ptr<ui::View>>{imageLogo_, lblTitle_, lblTips_, btnCancel_})
            v->setHidden(false);
        lblTitle_->setText(arrayTitle()[0]);
        // Ends an earlier timer before its pointer is replaced, so at most one keeps changing the
        // title.
        stopTimer();
        // The timer holds the panel weakly. A strong hold would keep the panel alive, and the
        // destructor that stops the timer would not run.
        timerAnimation_ =
            platform::Timer::scheduled(kPanelTitleStep, true, weakly(&AddressBookLoadingView::startRefreshTips));
        imageLogo_->startAnimating();
    } else if (state == kFailed) {
        imageLogo_->stopAnimating();
        stopTimer();
        lblTips_->setHidden(true);
        btnCancel_->setHidden(true);
        if (showRefreshButton) btnUpdate_->setHidden(true);
        // The larger picture ends at y 60 (5 + 55), just like the small logo (30 + 30), so the
        // title below need not move.
        imageLogo_->setFrame(Rect((frame().width() - 55) / 2, 5, 55, 55));
        imageLogo_->setImage(BaseHelperTheme::themeImageWithImageName("wifi"));
        lblTitle_->setText(kFailedTitle);
        for (const auto& v : std::vector<std::shared_ptr<ui::View>>{imageLogo_, lblTitle_, btnAgain_})
            v->setHidden(false);
    }
    // Set last, because the loading branch compares with the previous state. A value that matches
    // no branch is stored without any visible change.
    loadingType_ = state;
}

void AddressBookLoadingView::startRefreshTips() {
    // Wraps before reading: index 3 shows the fourth title and becomes 4, and the next tick turns
    // 4 into 0 and shows the first.
    if (selectIndex_ == static_cast<int64_t>(arrayTitle().size())) selectIndex_ = 0;
    lblTitle_->setText(arrayTitle()[selectIndex_]);
    ++selectIndex_;
}

void AddressBookLoadingView::startLoading() {
    // The delegate is held weakly; once it is gone a tap does nothing.
    if (auto d = delegate.lock()) d->loadingAddressBookStart();
}

void AddressBookLoadingView::cancelLoading() {
    if (auto d = delegate.lock()) d->loadingAddressBookCancel();
}

}  // namespace quv
