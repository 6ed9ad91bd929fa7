/*
 * Builds three kinds of table cell whose views are made once, at construction, and filled again
 * when the cell gets another model. The two cells with a model setter here end that setter by
 * asking for a new layout, because layoutSubviews can measure their texts. Optional views are
 * created according to the look or the cell style and stay null otherwise, so the later steps test
 * for them. The search cell only builds and places its views here.
 */
#include "study/StudyCells.h"

#include "core-session/QuvGlobal.h"
#include "helpers/BaseHelperText.h"
#include "helpers/BaseHelperTheme.h"
#include "helpers/UIImageCategory.h"
#include "helpers/UIImageViewCategory.h"
#include "platform/foundation/Text.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Screen.h"
#include "study/CPModels.h"
#include "study/StudyLooks.h"
#include "views/buttons/CellButton.h"

using platform::ui::Color;
using platform::ui::Font;
using platform::ui::Rect;
using platform::ui::View;

namespace quv {

namespace {

double cellScreenWidth() {
    return platform::ui::Screen::main().bounds.width();
}

Color cardGround() {
    return Color::withRGBA(0.965, 0.961, 0.956);
}

std::shared_ptr<platform::ui::Label> cellLabel(const Rect& frame, double size) {
    auto label = View::make<platform::ui::Label>(frame);
    label->setFont(Font::system(size));
    return label;
}

}  // namespace

// ---- StudyCPTableViewCell ----

StudyCPTableViewCell::StudyCPTableViewCell(platform::ui::TableViewCellStyle style, std::string reuseIdentifier)
    : BaseTableViewCell(style, std::move(reuseIdentifier)) {
    setupContent();
}

void StudyCPTableViewCell::setupContent() {
    // The card is laid out from the screen's width, not the cell's, and is not resized in
    // layoutSubviews. The detail text, from 10 and width - 40 wide, ends 10 points before the
    // right edge of the card, as does the button.
    const double width = cellScreenWidth();
    contentView()->setBackgroundColor(cardGround());
    backView_ = View::make<View>(Rect{10, 0, width - 20, kCardHeight});
    backView_->setBackgroundColor(Color::white());
    contentView()->addSubview(backView_);
    iconImageView_ = View::make<platform::ui::ImageView>(Rect{10, 10, 40, 40});
    iconImageView_->setImage(BaseHelperTheme::themeImageWithImageName(kPlaceholderName));
    backView_->addSubview(iconImageView_);
    // Decided once per cell: without the mark orderedImageView_ stays null, which setupModel
    // checks. The name's wrapping, in contrast, is also read at each layout.
    if (StudyCellLook::current().ordersMark) {
        orderedImageView_ = View::make<platform::ui::ImageView>(Rect{0, 0, 30, 30});
        orderedImageView_->setImage(BaseHelperTheme::themeImageWithImageName(kOrderedName));
        // A subview of the icon, so its frame counts from the icon's top left corner and it covers
        // 30 of the icon's 40 points each way.
        iconImageView_->addSubview(orderedImageView_);
    }
    nameLabel_ = cellLabel(Rect{60, 5, 150, 30}, 15);
    nameLabel_->setTextColor(Color::withRGBA(0.2, 0.2, 0.2));
    if (StudyCellLook::current().nameWraps) nameLabel_->setNumberOfLines(0);
    backView_->addSubview(nameLabel_);
    ageLabel_ = cellLabel(Rect{60, 30, width - 80, 20}, 11);
    backView_->addSubview(ageLabel_);
    pageCountLb_ = cellLabel(Rect{120, 30, width - 80, 20}, 11);
    backView_->addSubview(pageCountLb_);
    handleBtn_ = View::make<CellButton>(Rect{backView_->frame().width() - 50, 10, 40, 22});
    handleBtn_->titleLabel()->setFont(Font::system(13));
    handleBtn_->setTitleColor(BaseHelperTheme::textThemeOrViewColor());
    handleBtn_->setTitleColor(Color::withRGBA(0, 1, 1), platform::ui::StateSelected);
    handleBtn_->setMaskCornerRadius(4);
    backView_->addSubview(handleBtn_);
    detailLabel_ = cellLabel(Rect{10, 60, width - 40, 40}, 13);
    detailLabel_->setNumberOfLines(2);
    detailLabel_->setLineBreakMode(platform::ui::LineBreakMode::TruncateTail);
    backView_->addSubview(detailLabel_);
}

void StudyCPTableViewCell::layoutSubviews() {
    BaseTableViewCell::layoutSubviews();
    // Without wrapping, the frame given in setupContent stands.
    if (!StudyCellLook::current().nameWraps) return;
    // Level with the icon's top, 10 points right of it, 150 wide; as high as the text.
    const Rect icon = iconImageView_->frame();
    // Measured at the width the label is then given, so the text breaks into the same lines when
    // drawn. The icon and the name are both in backView_, so the icon's frame can be used
    // directly.
    const double height = nameLabel_->sizeThatFits({150, 0}).height;
    nameLabel_->setFrame(Rect{icon.maxX() + 10, icon.minY(), 150, height});
}

void StudyCPTableViewCell::setupModel(const std::shared_ptr<CPModel>& model) {
    model_ = model;
    // A null model is stored, but the views keep showing the model before it.
    if (!model) return;
    UIImageViewCategory::setImageWithURLStr(iconImageView_, model->thumb,
                                            UIImageCategory::imageWithColor(cardGround()));
    if (orderedImageView_) {
        const bool marked = model->payStatus == 1 || model->payStatus == 2 || model->payStatus == 3;
        // Set in both directions on each call, so a reused cell does not keep the mark of its last
        // model. Status 2 shows the mark to a user who is not a teacher and hides it from a
        // teacher; status 0 hides it from both.
        orderedImageView_->setHidden(QuvGlobal::sharedQuvGlobal()->isTeacher() || !marked);
    }
    nameLabel_->setText(model->name);
    detailLabel_->setText(model->desc.value_or(""));
    // The fallback covers missing ages; a present but empty text leaves the prefix alone.
    ageLabel_->setText("适合:" + model->ages.value_or("所有"));
    const std::string views = "浏览量: " + std::to_string(model->pageViewsCount) + " 次";
    // Counted in UTF-16 units, in which each of these Chinese characters is one, not in the
    // string's bytes.
    const size_t length = platform::text::utf16Length(views);
    // The range starts after the four units of "浏览量:" and leaves out the two of " 次", hence length
    // - 6. For a count of 12 the text has 9 units and the range is 4 to 6: the space and the two
    // digits. Changing the wording means changing both numbers.
    pageCountLb_->setAttributedText(
        BaseHelperText::getAttributeStringWithSource(views, Font::system(13), Color::withRGB255(255, 126, 36),
                                                     platform::text::Range{4, length - 6}, Color::black()));
    // Both branches set the title and its colour, so nothing remains from the last model; the
    // theme colour from setupContent lasts until the first model arrives.
    if (model->payStatus == 1) {
        handleBtn_->setTitle(std::string(kOpenTitle));
        handleBtn_->setTitleColor(Color::withRGB255(255, 177, 19));
    } else {
        handleBtn_->setTitle(std::string(kDetailTitle));
        handleBtn_->setTitleColor(Color::gray());
    }
    // The height of a wrapping name depends on the new text, so the name has to be measured again.
    setNeedsLayout();
}

// ---- StudyAppRecordCell ----

StudyAppRecordCell::StudyAppRecordCell(platform::ui::TableViewCellStyle style, std::string reuseIdentifier)
    : BaseTableViewCell(style, std::move(reuseIdentifier)) {
    setupWithStyle(style);
}

void StudyAppRecordCell::setupWithStyle(platform::ui::TableViewCellStyle style) {
    // The views go on the cell itself rather than on its content view, which matches
    // layoutSubviews placing them by the cell's own bounds.
    headerImageView_ = View::make<platform::ui::ImageView>(Rect{10, 13, 44, 44});
    headerImageView_->layer().setCornerRadius(4);
    // Needed for the rounded corners to cut the picture as well as the background.
    headerImageView_->setClipsToBounds(true);
    addSubview(headerImageView_);
    titleLabel_ = View::make<platform::ui::Label>();
    titleLabel_->setFont(Font::boldSystem(15));
    titleLabel_->setTextColor(BaseHelperTheme::currentThemeColor());
    addSubview(titleLabel_);
    // Other styles leave descLabel_ null, and layoutSubviews then places the title lower, at 25
    // instead of 13.
    if (style == platform::ui::TableViewCellStyle::Subtitle) {
        descLabel_ = View::make<platform::ui::Label>();
        descLabel_->setFont(Font::system(12));
        descLabel_->setTextColor(Color::gray());
        addSubview(descLabel_);
    }
    rightBtn_ = View::make<platform::ui::Button>(Rect{}, platform::ui::ButtonType::Custom);
    rightBtn_->setBackgroundColor(BaseHelperTheme::currentThemeColor());
    rightBtn_->setTitle(std::string(kEnterTitle));
    rightBtn_->setTitleColor(Color::white());
    rightBtn_->titleLabel()->setFont(Font::system(14));
    rightBtn_->layer().setCornerRadius(4);
    rightBtn_->setClipsToBounds(true);
    addSubview(rightBtn_);
}

void StudyAppRecordCell::layoutSubviews() {
    BaseTableViewCell::layoutSubviews();
    const double width = bounds().width();
    // Placed first, because the texts take their right end from it. In a cell 320 wide the button
    // starts at 250, so the texts run from 10 + 44 + 5 = 59 to 255 and are 196 wide.
    rightBtn_->setFrame(Rect{width - 10 - 60, 20, 60, 30});
    // The texts reach 5 points under the button.
    const double left = headerImageView_->frame().maxX() + 5;
    const double right = rightBtn_->frame().minX() + 5;
    const double titleHeight = titleLabel_->sizeThatFits({right - left, 0}).height;
    titleLabel_->setFrame(Rect{left, descLabel_ ? 13.0 : 25.0, right - left, titleHeight});
    if (descLabel_) {
        const double descHeight = descLabel_->sizeThatFits({right - left, 0}).height;
        // Uses the title's new frame, so the title must be set before this: a title 18 high ends
        // at 31 and the description starts at 41.
        descLabel_->setFrame(Rect{left, titleLabel_->frame().maxY() + 10, right - left, descHeight});
    }
}

void StudyAppRecordCell::setCpShortcutModel(const std::shared_ptr<CPModel>& app) {
    // Unlike StudyCPTableViewCell, a null app clears the title. descLabel_ is not touched by
    // either overload and keeps its text. A bare nullptr does not compile as the argument, since
    // it fits both overloads equally.
    app_ = app;
    titleLabel_->setText(app ? app->name : std::string());
    UIImageViewCategory::setImageWithURLStr(headerImageView_,
                                            app ? std::optional<std::string>(app->thumb) : std::nullopt);
    setNeedsLayout();
}

void StudyAppRecordCell::setCpShortcutModel(const std::shared_ptr<CPShortcutModel>& app) {
    // Drops the app of an earlier call to the other overload, so the cell does not hold one app
    // while showing another.
    app_ = nullptr;
    titleLabel_->setText(app ? app->name : std::string());
    UIImageViewCategory::setImageWithURLStr(headerImageView_,
                                            app ? std::optional<std::string>(app->thumb) : std::nullopt);
    setNeedsLayout();
}

// ---- CPSearchTableViewCell ----

CPSearchTableViewCell::CPSearchTableViewCell(platform::ui::TableViewCellStyle style, std::string reuseIdentifier)
    : BaseTableViewCell(style, std::move(reuseIdentifier)) {
    iconImageView_ = View::make<platform::ui::ImageView>();
    nameLabel_ = cellLabel({}, 15);
    detailLabel_ = cellLabel({}, 12);
    detailLabel_->setTextColor(Color::gray());
    // The list names its element type because the pointers are to different classes, from which a
    // plain braced list could not deduce one.
    for (const auto& view : std::initializer_list<std::shared_ptr<View>>{iconImageView_, nameLabel_, detailLabel_})
        contentView()->addSubview(view);
}

void CPSearchTableViewCell::layoutSubviews() {
    BaseTableViewCell::layoutSubviews();
    // Follows the content view, so the texts adapt when it is narrower than the screen. They start
    // at 60 and end 10 points before its right edge: 60 to 310 when it is 320 wide.
    const double width = contentView()->bounds().width();
    iconImageView_->setFrame(Rect{10, 10, 40, 40});
    nameLabel_->setFrame(Rect{60, 10, width - 70, 20});
    // Ends at 32 + 18 = 50, level with the bottom of the icon, as the name starts level with its
    // top.
    detailLabel_->setFrame(Rect{60, 32, width - 70, 18});
}

}  // namespace quv
