/*
 * Shows a panel in which the user picks one category and confirms or cancels. show() builds the
 * controls on first use and lays the panel on a dimming view over the key window. Category taps go
 * through pick(), which keeps the choice in selectedTag_; confirm() and cancel() both close the
 * panel before they tell the delegate, which is held weakly and may already be gone.
 */
#include "homework/FavoriteGrowingTreeView.h"

#include "helpers/BaseHelperPrompts.h"
#include "platform/ui/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/Color.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Window.h"

namespace quv {

namespace {

constexpr double kGrowTreeTitleHeight = 44;
constexpr double kGrowTreeBarHeight = 44;
constexpr double kGrowTreeCategoryHeight = 36;
constexpr double kGrowTreeCategoryGap = 10;
const platform::ui::Color kGrowTreeGreen = platform::ui::Color::withRGB255(24, 177, 130);

}  // namespace

FavoriteGrowingTreeView::FavoriteGrowingTreeView(const platform::ui::Rect& frame,
                                                 std::weak_ptr<FavoriteGrowingTreeViewDelegate> delegate_)
    : View(frame), delegate(std::move(delegate_)) {
    setBackgroundColor(platform::ui::Color::white());
    layer().setCornerRadius(6);
}

// Runs its body once, so a repeated show() adds no second set of buttons. The layout uses the
// frame of that first call and does not follow later size changes.
void FavoriteGrowingTreeView::buildViews() {
    if (built_) return;
    built_ = true;
    const double width = frame().size.width;
    const double height = frame().size.height;
    auto title = std::make_shared<platform::ui::Label>(platform::ui::Rect{0, 0, width, kGrowTreeTitleHeight});
    title->setText(kTitle);
    title->setFont(platform::ui::Font::boldSystem(16));
    title->setTextAlignment(platform::ui::TextAlignment::Center);
    addSubview(title);

    // Two rows of two categories between the title and the buttons.
    const double columnWidth = (width - 3 * kGrowTreeCategoryGap) / 2;
    // The view owns the buttons and they own their handlers, so a strong pointer in a handler
    // would form a cycle and keep the panel alive.
    std::weak_ptr<FavoriteGrowingTreeView> weak = std::static_pointer_cast<FavoriteGrowingTreeView>(sharedView());
    // With a width of 280, columnWidth is (280 - 30) / 2 = 125, and the button at i = 3 lands at x
    // = 10 + 135 = 145, y = 54 + 46 = 100.
    for (size_t i = 0; i < std::size(kCategories); ++i) {
        const double x = kGrowTreeCategoryGap + static_cast<double>(i % 2) * (columnWidth + kGrowTreeCategoryGap);
        const double y = kGrowTreeTitleHeight + kGrowTreeCategoryGap +
                         static_cast<double>(i / 2) * (kGrowTreeCategoryHeight + kGrowTreeCategoryGap);
        auto button =
            std::make_shared<platform::ui::Button>(platform::ui::Rect{x, y, columnWidth, kGrowTreeCategoryHeight});
        button->setTitle(std::string(kCategories[i]));
        button->setTitleColor(platform::ui::Color::withWhite(0.33));
        button->setTitleColor(platform::ui::Color::white(), platform::ui::StateSelected);
        button->layer().setCornerRadius(4);
        button->layer().setBorderWidth(1);
        button->layer().setBorderColor(kGrowTreeGreen);
        // Tags start at 1 because confirm() reads 0 as no choice; pick() relies on the same index
        // + 1 rule.
        const int64_t tag = static_cast<int64_t>(i) + 1;
        button->addAction(platform::ui::TouchUpInside, [weak, tag](platform::ui::Control&) {
            if (auto self = weak.lock()) self->pick(tag);
        });
        categoryButtons_.push_back(button);
        addSubview(button);
    }

    // Measured from the bottom edge. The categories end at y = 136, so the frame must be at least
    // 180 high to keep the bar clear of them.
    const double barY = height - kGrowTreeBarHeight;
    auto cancelButton =
        std::make_shared<platform::ui::Button>(platform::ui::Rect{0, barY, width / 2, kGrowTreeBarHeight});
    cancelButton->setTitle(std::string(kCancelTitle));
    cancelButton->setTitleColor(platform::ui::Color::withWhite(0.33));
    cancelButton->addAction(platform::ui::TouchUpInside, [weak](platform::ui::Control&) {
        if (auto self = weak.lock()) self->cancel();
    });
    addSubview(cancelButton);
    auto confirmButton =
        std::make_shared<platform::ui::Button>(platform::ui::Rect{width / 2, barY, width / 2, kGrowTreeBarHeight});
    confirmButton->setTitle(std::string(kConfirmTitle));
    confirmButton->setTitleColor(kGrowTreeGreen);
    confirmButton->addAction(platform::ui::TouchUpInside, [weak](platform::ui::Control&) {
        if (auto self = weak.lock()) self->confirm();
    });
    addSubview(confirmButton);
}

void FavoriteGrowingTreeView::show() {
    buildViews();
    auto window = platform::ui::Application::shared()->keyWindow();
    // Without a key window nothing appears, but the built controls stay ready for a later call.
    if (!window) return;
    dimming_ = std::make_shared<platform::ui::View>(platform::ui::Screen::main().bounds);
    dimming_->setBackgroundColor(platform::ui::Color::withWhite(0, 0.4));
    window->addSubview(dimming_);
    // The panel sits inside the dimming view, so its frame is relative to that view's origin.
    dimming_->addSubview(sharedView());
}

void FavoriteGrowingTreeView::pick(int64_t tag) {
    selectedTag_ = tag;
    // Updates every button, which leaves one selected at most; tapping the chosen one again does
    // not clear it.
    for (size_t i = 0; i < categoryButtons_.size(); ++i) {
        const bool chosen = static_cast<int64_t>(i) + 1 == tag;
        categoryButtons_[i]->setSelected(chosen);
        categoryButtons_[i]->setBackgroundColor(chosen ? std::optional(kGrowTreeGreen) : std::nullopt);
    }
}

void FavoriteGrowingTreeView::confirm() {
    // The panel stays open here, so the user can still choose.
    if (selectedTag_ == 0) {
        BaseHelperPrompts::showProgressHudWithText(kNoChoiceText);
        return;
    }
    // Closing drops the superview's reference to the panel; keep holds it alive while the members
    // are read afterwards.
    auto keep = sharedView();
    close();
    // selectedTag_ is not cleared, so showing the same panel again starts with the last choice
    // still marked.
    if (auto d = delegate.lock()) d->favoriteGrowingTreeMutipleBoxData(selectedTag_);
}

void FavoriteGrowingTreeView::cancel() {
    auto keep = sharedView();
    close();
    if (auto d = delegate.lock()) d->favoriteGrowingTreeMutipleBoxCancelBtnClicked();
}

// The dimming view holds the panel as a subview and the panel holds it in dimming_; both links are
// undone here. Calling it before anything was shown is harmless to dimming_, which is tested
// first.
void FavoriteGrowingTreeView::close() {
    removeFromSuperview();
    if (dimming_) dimming_->removeFromSuperview();
    dimming_.reset();
}

}  // namespace quv
