/*
 * Builds a dialog of check rows with two buttons and runs it from fade-in to the delegate's
 * answer. The first show() creates the grey layer and the controls, then places both on the key
 * window. A row press stores its position in currentIndex_, which the confirm button later turns
 * into a category number. Both buttons end in dismiss(), whose fade takes the two views off the
 * window.
 */
#include "views/popups/FavoriteGrowingTreeView.h"

#include <string>

#include "helpers/BaseHelperTheme.h"
#include "platform/foundation/Text.h"
#include "platform/ui/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/Color.h"
#include "platform/ui/Control.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Window.h"
#include "session/UserModuleModels.h"
#include "views/alerts/TzAlertView.h"

namespace quv {

using platform::ui::Color;
using platform::ui::Rect;
using platform::ui::View;

namespace {

constexpr double kTreeRowHeight = 24;
// Rows are 24 high and start 30 apart, which leaves a gap of 6.
constexpr double kTreeRowPitch = 30;
const Color kTreeGrey = Color::withWhite(0.33);

}  // namespace

FavoriteGrowingTreeView::FavoriteGrowingTreeView(const Rect& frame,
                                                 std::weak_ptr<FavoriteGrowingTreeViewDelegate> delegate_)
    : View(frame), delegate(std::move(delegate_)) {
    setBackgroundColor(Color::white());
    layer().setCornerRadius(3);
}

std::vector<std::shared_ptr<NameValueModel>> FavoriteGrowingTreeView::getDataSource() {
    std::vector<std::shared_ptr<NameValueModel>> list;
    for (size_t i = 0; i < std::size(kCategories); ++i)
        list.push_back(NameValueModel::createWithModelId(std::to_string(i + 1), kCategories[i], std::string()));
    return list;
}

// Runs its body once, so showing the dialog again keeps the rows and the choice and adds no second
// set. show() calls it first because fadeIn() needs overlay_.
void FavoriteGrowingTreeView::initUI() {
    if (built_) return;
    built_ = true;
    const double width = frame().size.width;
    overlay_ = View::make<platform::ui::Control>(platform::ui::Screen::main().bounds);
    overlay_->setBackgroundColor(Color::withWhite(0.423, 0.7));
    titleLabel_ = View::make<platform::ui::Label>(Rect{10, 10, width - 20, 25});
    titleLabel_->setText(kTitle);
    titleLabel_->setFont(platform::ui::Font::boldSystem(20));
    titleLabel_->setTextColor(kTreeGrey);
    titleLabel_->setTextAlignment(platform::ui::TextAlignment::Center);
    addSubview(titleLabel_);
    titleList_ = getDataSource();
    createCheckBoxView(titleList_);

    const double screenWidth = platform::ui::Screen::main().bounds.width();
    // createCheckBoxView() must have run, as it leaves the bottom of the last row in multiHeight_.
    // With four rows the title ends at 35, the rows start at 40, 70, 100 and 130, the last ends at
    // 154 and the buttons start at 164.
    const double top = multiHeight_ + 10;
    // The two buttons are placed evenly about the centre of a dialog 50 points narrower than the
    // screen. On a screen 320 wide the centre is 135, so this one covers 45 to 105 and the other
    // 165 to 225.
    auto cancel = getBtn(Rect{(screenWidth - 50) / 2 - 90, top, 60, 35}, kCancelTitle, Color::withRGB255(177, 181, 87));
    cancel->setTag(0);
    cancel->addAction(platform::ui::TouchUpInside, weakly(&FavoriteGrowingTreeView::cancelBtnClicked));
    auto confirm =
        getBtn(Rect{(screenWidth - 50) / 2 + 30, top, 60, 35}, kConfirmTitle, Color::withRGB255(24, 177, 130));
    confirm->setTag(1);
    confirm->addAction(platform::ui::TouchUpInside, weakly(&FavoriteGrowingTreeView::selectedIndexAction));
}

// Reads the title's frame for the first row's top, so titleLabel_ must exist. Each button's tag is
// its list position, which checkBoxButtonClick() stores as the choice.
void FavoriteGrowingTreeView::createCheckBoxView(const std::vector<std::shared_ptr<NameValueModel>>& list) {
    double y = titleLabel_->frame().maxY() + 5;
    for (size_t i = 0; i < list.size(); ++i) {
        const std::string name = list[i] ? list[i]->name : std::string();
        auto button = View::make<platform::ui::Button>(Rect{10, y, 120, kTreeRowHeight});
        button->setTag(static_cast<int64_t>(i));
        button->setBackgroundColor(Color::clear());
        button->setTitle(name);
        button->setTitleColor(kTreeGrey);
        button->titleLabel()->setFont(platform::ui::Font::system(14));
        button->setContentHorizontalAlignment(platform::ui::ContentHorizontalAlignment::Left);
        button->setImage(BaseHelperTheme::themeImageWithImageName("cell_no_select_icon"));
        button->setImage(BaseHelperTheme::themeImageWithImageName("cell_select_icon"), platform::ui::StateSelected);
        button->setImage(BaseHelperTheme::themeImageWithImageName("pane_select_icon"), platform::ui::StateHighlighted);
        // Longer names sit closer to their check mark.
        if (platform::text::codePoints(name).size() >= 5) {
            button->setImageEdgeInsets({0, -23, 0, 0});
            button->setTitleEdgeInsets({0, 0, 0, -17});
        } else {
            button->setImageEdgeInsets({0, -35, 0, 0});
        }
        button->addAction(platform::ui::TouchUpInside, weakly(&FavoriteGrowingTreeView::checkBoxButtonClick));
        boxButtons_.push_back(button);
        addSubview(button);
        multiHeight_ = button->frame().maxY();
        y += kTreeRowPitch;
    }
}

// Also adds the button to the dialog, so the caller only has to set its tag and action.
std::shared_ptr<platform::ui::Button> FavoriteGrowingTreeView::getBtn(const Rect& frame, const char* title,
                                                                      const Color& colour) {
    auto button = View::make<platform::ui::Button>(frame);
    button->setTitle(std::string(title));
    button->setTitleColor(Color::white());
    button->setTitleColor(Color::blue(), platform::ui::StateHighlighted);
    button->setBackgroundColor(colour);
    button->titleLabel()->setFont(platform::ui::Font::system(13));
    button->layer().setCornerRadius(4);
    button->setClipsToBounds(true);
    addSubview(button);
    return button;
}

void FavoriteGrowingTreeView::show() {
    initUI();
    auto window = platform::ui::Application::shared()->keyWindow();
    // Without a key window the controls are built but nothing is shown.
    if (!window) return;
    // The grey layer goes in first, so that the dialog lies above it.
    window->addSubview(overlay_);
    window->addSubview(sharedView());
    fadeIn();
}

void FavoriteGrowingTreeView::dismiss() {
    fadeOut();
}

void FavoriteGrowingTreeView::fadeIn() {
    // The starting values are set outside the animation, so the fade has something to move away
    // from: half size and fully transparent.
    setTransform(platform::ui::AffineTransform::makeScale(0.5, 0.5));
    setAlpha(0);
    overlay_->setAlpha(0);
    View::animate(kFadeDuration, [this] {
        // This alpha multiplies the colour's own 0.7, so the layer ends at about 0.42 opacity.
        overlay_->setAlpha(0.6);
        setAlpha(1);
        setTransform(platform::ui::AffineTransform::identity());
    });
}

void FavoriteGrowingTreeView::fadeOut() {
    // The completion holds the dialog and its layer, so both outlive the fade even if the caller
    // drops the dialog in the meantime.
    auto keep = sharedView();
    View::animate(
        kFadeDuration,
        [this] {
            overlay_->setAlpha(0);
            setTransform(platform::ui::AffineTransform::makeScale(0.5, 0.5));
            setAlpha(0);
        },
        [keep, overlay = overlay_](bool) {
            overlay->removeFromSuperview();
            keep->removeFromSuperview();
        });
}

void FavoriteGrowingTreeView::checkBoxButtonClick(platform::ui::Control& button) {
    currentIndex_ = button.tag();
    // Exactly the pressed row ends up selected, and pressing it again does not clear it.
    for (const auto& each : boxButtons_) each->setSelected(each.get() == &button);
}

void FavoriteGrowingTreeView::selectedIndexAction() {
    // -1 means no row was pressed. The alert gets an empty delegate, so closing it reports nothing
    // here, and the dialog stays open for a choice.
    if (currentIndex_ < 0) {
        auto alert =
            View::make<TzAlertView>(std::nullopt, std::string(kNoChoiceText), std::weak_ptr<TzAlertViewDelegate>(),
                                    std::vector<ButtonDescription>{{"确定", Color::withRGBA(0.252, 0.628, 0.372)}});
        alert->show();
        return;
    }
    auto listener = delegate.lock();
    if (!listener) return;
    // The delegate may drop its last reference to the dialog during the call, and dismiss() still
    // needs the object afterwards.
    auto keep = sharedView();
    // Positions count from 0 and categories from 1, so the third row, position 2, is sent as 3.
    listener->favoriteGrowingTreeMutipleBoxData(currentIndex_ + 1);
    dismiss();
}

void FavoriteGrowingTreeView::cancelBtnClicked() {
    // Held for the same reason as in selectedIndexAction(): the dialog must survive the delegate's
    // call.
    auto keep = sharedView();
    if (auto listener = delegate.lock()) listener->favoriteGrowingTreeMutipleBoxCancelBtnClicked();
    dismiss();
}

}  // namespace quv
