/*
 * Builds a fixed row card and a grid of function buttons from the screen width. In the grid, a
 * function's place in the input becomes the tag of its button, and of its badge if it has one; a
 * tap on either reads that tag back and hands it to the weakly held delegate. Buttons are made
 * only in the constructor that takes functions, while the delegate can be set afterwards, as it is
 * looked up at each tap.
 */
#include "desk/ExpantFunctionCell.h"

#include "desk/DCollectionView.h"
#include "helpers/BaseHelperText.h"
#include "helpers/BaseHelperTheme.h"
#include "helpers/ThemeFollowing.h"
#include "helpers/UIImageCategory.h"
#include "platform/ui/Button.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "views/badges/NumberCircle.h"

using platform::ui::Color;
using platform::ui::Rect;
using platform::ui::View;

namespace quv {

namespace {

double functionScreenWidth() {
    return platform::ui::Screen::main().bounds.width();
}

// Shared by the cell's background and the card's separator, so the separator looks like a slit
// through the white card.
Color cellGround() {
    return Color::withRGBA(0.965, 0.965, 0.957);
}

}  // namespace

// ---- The row card ----

ExpantFunctionCell::ExpantFunctionCell(platform::ui::TableViewCellStyle style, std::string reuseIdentifier)
    : BaseTableViewCell(style, std::move(reuseIdentifier)) {
    contentView()->setBackgroundColor(cellGround());
    configUI();
}

void ExpantFunctionCell::configUI() {
    const double width = functionScreenWidth();
    card_ = View::make<View>(Rect{10, 10, width - 20, 70});
    card_->setBackgroundColor(Color::white());
    card_->layer().setCornerRadius(3);
    card_->setClipsToBounds(true);
    contentView()->addSubview(card_);
    iconImageView_ = View::make<platform::ui::ImageView>(Rect{10, 12, 45, 45});
    card_->addSubview(iconImageView_);
    nameLabel_ = BaseHelperText::labelWithFrame(Rect{65, 10, 80, 20}, kName, 13, Color::black(), false, nullptr);
    card_->addSubview(nameLabel_);
    // At a width of 320 the text is 155 wide and ends at 220, leaving 9 points before the
    // separator at 229.
    contentLabel_ =
        BaseHelperText::labelWithFrame(Rect{65, 30, width - 165, 30}, kContent, 13, Color::black(), true, nullptr);
    card_->addSubview(contentLabel_);
    rightBtn_ = View::make<platform::ui::Button>(Rect{width - 90, 0, 80, 70});
    rightBtn_->setTitleColor(Color::black());
    card_->addSubview(rightBtn_);
    auto separator = View::make<View>(Rect{width - 91, 10, 1, 50});
    separator->setBackgroundColor(cellGround());
    card_->addSubview(separator);
}

std::shared_ptr<NumberCircle> ExpantFunctionCell::numberView() {
    if (!numberView_) {
        // In content view coordinates the icon starts at 20, 22 (the card's 10, 10 plus its own
        // 10, 12) and ends at 65 across, so a badge from 52 to 76 and 12 to 36 covers its top
        // right corner.
        numberView_ = View::make<NumberCircle>(Rect{52, 12, 24, 24});
        contentView()->addSubview(numberView_);
    }
    return numberView_;
}

// ---- The function grid ----

FunctionContainerView::FunctionContainerView() : FunctionContainerView(Rect{}) {}

FunctionContainerView::FunctionContainerView(const Rect& frame) : View(frame) {
    setBackgroundColor(Color::withRGB255(241, 241, 241));
}

FunctionContainerView::FunctionContainerView(const std::vector<std::shared_ptr<FunctionModel>>& functions)
    : FunctionContainerView(Rect{}) {
    configUIWithFunctionArray(functions);
}

platform::ui::Size FunctionContainerView::sizeWithFunctionCount(size_t count) {
    if (count == 0) return {};
    // Rounds up to whole rows: 7 functions give 2 + 1 = 3 rows and a height of 3 x 105 + 10 = 325,
    // while 6 give 2 rows and 220.
    const size_t rows = count / 3 + (count % 3 ? 1 : 0);
    return {functionScreenWidth(), static_cast<double>(rows) * kRowHeight + 10};
}

void FunctionContainerView::configUIWithFunctionArray(const std::vector<std::shared_ptr<FunctionModel>>& functions) {
    if (functions.empty()) return;
    // Puts the view at the origin, so an owner that wants it elsewhere must move it after
    // construction.
    setFrame(Rect{{0, 0}, sizeWithFunctionCount(functions.size())});
    // The 305 is three buttons of 95 and a margin of 10 on each side; what is left is split into
    // the two gaps. At a width of 375 the gap is 35 and the step 130, so columns start at 10, 140
    // and 270 and the last ends at 365.
    const double step = kButtonSide + (functionScreenWidth() - 305) / 2;
    double x = 10, y = 10;
    for (size_t i = 0; i < functions.size(); ++i) {
        const auto& function = functions[i];
        auto button = View::make<platform::ui::Button>(Rect{x, y, kButtonSide, kButtonSide});
        button->setTag(static_cast<int64_t>(i));
        button->setBackgroundColor(Color::white());
        // A null function still gets a button, without picture or title, so that the tags of those
        // after it keep matching the input.
        if (function && function->iconImage) {
            button->setImage(
                UIImageCategory::createRoundedRectImage(function->iconImage, {kButtonSide, kButtonSide}, 47));
        }
        // Leaves a 50 by 50 area (95 - 45 each way) in the upper part, with room for the title
        // below.
        button->setImageEdgeInsets({10, 22.5, 35, 22.5});
        button->layer().setCornerRadius(4);
        button->setClipsToBounds(true);
        button->setTitle(function ? function->name : std::nullopt);
        button->titleLabel()->setFont(platform::ui::Font::system(13));
        button->setTitleColor(Color::black());
        // The desk outlives a sign-in, which may change the theme colour.
        ThemeFollowing::follow(*button, [pressed = button.get()] {
            pressed->setTitleColor(BaseHelperTheme::currentThemeColor(), platform::ui::StateHighlighted);
        });
        button->setContentVerticalAlignment(platform::ui::ContentVerticalAlignment::Bottom);
        button->setContentHorizontalAlignment(platform::ui::ContentHorizontalAlignment::Center);
        // A button sets its title to the right of its image; the negative left inset pulls it back
        // under the picture, and the -10 and 10 lift it off the bottom edge.
        button->setTitleEdgeInsets({-10, -90, 10, 0});
        // The button belongs to this view, which it does not outlive.
        button->addAction(platform::ui::TouchUpInside, [this](platform::ui::Control& sender) {
            btnAction(static_cast<platform::ui::Button&>(sender));
        });
        // Compared as optionals, so a function without a name is simply unequal and no empty value
        // is read.
        if (function && function->name == std::optional<std::string>(kNewFunction)) {
            newBadge_ = View::make<platform::ui::ImageView>(Rect{47, 0, 47, 47});
            newBadge_->setImage(BaseHelperTheme::themeImageWithImageName(kNewBadgeImage));
            newBadge_->setUserInteractionEnabled(true);
            // The badge takes its own taps in place of the button beneath it, so it carries the
            // same tag and reports the same index.
            newBadge_->setTag(static_cast<int64_t>(i));
            newBadge_->addGestureRecognizer(std::make_shared<platform::ui::TapGestureRecognizer>(
                [this](platform::ui::GestureRecognizer& recognizer) { tapAction(recognizer); }));
            button->addSubview(newBadge_);
        }
        addSubview(button);
        // Comes after addSubview because the move leaves the local pointer empty.
        buttons_.push_back(std::move(button));
        // After the third button (i = 2) the next one starts a new row at x = 10, y = 115.
        if ((i + 1) % 3 == 0) {
            x = 10;
            y += kRowHeight;
        } else {
            x += step;
        }
    }
}

void FunctionContainerView::btnAction(platform::ui::Button& button) {
    // The delegate is held weakly, so a tap after it has gone does nothing.
    if (auto target = delegate.lock()) target->didSelectedFunctionWithIndex(button.tag());
}

void FunctionContainerView::tapAction(platform::ui::GestureRecognizer& recognizer) {
    if (!recognizer.view()) return;
    if (auto target = delegate.lock()) target->didSelectedFunctionWithIndex(recognizer.view()->tag());
}

}  // namespace quv
