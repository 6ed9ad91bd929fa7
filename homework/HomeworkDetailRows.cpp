/*
 * Lays out a reason row and a stand-alone top block with fixed offsets, and works out their
 * heights without building either view. Drawing and measuring go through the same helpers for
 * text, font size and width, so a height asked for in advance matches the view built later.
 * Anything that changes an offset, a font or a width in one of the initUI methods has to be
 * carried into the matching height method. The role of the current user decides whether the top
 * block has buttons, and a tap on one goes through tell to the delegate with the stored row.
 */
#include "homework/HomeworkDetailRows.h"

#include <algorithm>

#include "core-session/QuvGlobal.h"
#include "core-session/RoleModel.h"
#include "helpers/BaseHelperText.h"
#include "homework/HomeworkModels.h"
#include "input/RecordCustomView.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"

using platform::ui::Color;
using platform::ui::Font;
using platform::ui::Rect;
using platform::ui::View;

namespace quv {

namespace {

double rowsScreenWidth() {
    return platform::ui::Screen::main().bounds.width();
}

// The width the reason wraps in.
double reasonWidth() {
    // The label starts at x 60, so on a screen 375 wide it is 215 wide, ends at 275 and leaves 100
    // free on the right.
    return rowsScreenWidth() - 160;
}

// The cell's label and the row height both use this, so font and width can't drift apart. 2000 is
// the height limit handed to the measurement.
double reasonHeight(const std::string& text) {
    return BaseHelperText::getSizeWithString(text, Font::system(NotFinishFeedbackCell::kFontSize), reasonWidth(), 2000)
        .height;
}

// With no current role the answer is false, and the block is built and sized without buttons.
bool rowsForParent() {
    auto role = QuvGlobal::sharedQuvGlobal()->currentRole();
    return role && role->roleType == 2;
}

double topTextHeight() {
    return BaseHelperText::getSizeWithString(TopHomeworkDetailedInfoView::placeholderText(), Font::system(14),
                                             rowsScreenWidth() - 20, 20000)
        .height;
}

}  // namespace

// ---- NotFinishFeedbackCell ----

NotFinishFeedbackCell::NotFinishFeedbackCell(platform::ui::TableViewCellStyle style, const std::string& reuseIdentifier)
    : BaseTableViewCell(style, reuseIdentifier) {
    initUI();
}

// The name has a single line from x 5 to 55 and never adds to the row height; only the reason
// wraps.
void NotFinishFeedbackCell::initUI() {
    feedbackUserName = View::make<platform::ui::Label>(Rect(5, 5, 50, 15));
    feedbackUserName->setFont(Font::system(kFontSize));
    feedbackUserName->setTextColor(Color::black());
    feedbackUserName->setNumberOfLines(1);
    feedbackUserName->setBackgroundColor(Color::clear());
    contentView()->addSubview(feedbackUserName);

    feedbackReasonContent = View::make<platform::ui::Label>(Rect(60, 5, reasonWidth(), 15));
    feedbackReasonContent->setFont(Font::system(kFontSize));
    feedbackReasonContent->setTextColor(Color::withWhite(0.569));
    feedbackReasonContent->setNumberOfLines(0);
    feedbackReasonContent->setLineBreakMode(platform::ui::LineBreakMode::WordWrap);
    feedbackReasonContent->setBackgroundColor(Color::clear());
    contentView()->addSubview(feedbackReasonContent);
}

std::string NotFinishFeedbackCell::reasonText(const HomeworkUndoComment& comment) {
    return std::string(kReasonFormat) + comment.comment;
}

void NotFinishFeedbackCell::setHomeworkUndoComment(std::shared_ptr<HomeworkUndoComment> comment) {
    comment_ = std::move(comment);
    // A null comment is stored, but the labels keep the text and frame they had.
    if (!comment_) return;
    feedbackUserName->setText(comment_->username);
    const std::string reason = reasonText(*comment_);
    feedbackReasonContent->setLineSpacing(1);
    feedbackReasonContent->setText(reason);
    feedbackReasonContent->setFrame(Rect(60, 5, reasonWidth(), reasonHeight(reason)));
    feedbackReasonContent->sizeToFit();
}

double NotFinishFeedbackCell::getNotFinishFeedbackCellHeightAt(const HomeworkUndoComment& comment) {
    // The 10 is the label's top offset of 5 and as much below it. A reason measuring 14 gives 24
    // and is raised to 25; one measuring 30 gives 40.
    return std::max(kMinimumHeight, reasonHeight(reasonText(comment)) + 10);
}

// ---- TopHomeworkDetailedInfoView ----

std::string TopHomeworkDetailedInfoView::placeholderText() {
    // The height methods measure this same string, so the text drawn and the space reserved for it
    // agree.
    std::string text;
    for (int i = 0; i < 5; ++i) text += "_topHomeworkDetailedInfoView";
    return text;
}

void TopHomeworkDetailedInfoView::initUI() {
    // A second call must not add the subviews again, so the first one fixes the layout, including
    // whether there are buttons.
    if (content_) return;
    const double width = rowsScreenWidth();
    const double textHeight = topTextHeight();
    content_ = View::make<View>(Rect(0, 0, width, 0));
    content_->setBackgroundColor(Color::white());
    addSubview(content_);

    text_ = View::make<platform::ui::Label>(Rect(10, 5, width - 20, textHeight + 5));
    text_->setNumberOfLines(0);
    text_->setTextColor(Color::withWhite(0.475));
    text_->setFont(Font::system(14));
    text_->setText(placeholderText());
    content_->addSubview(text_);

    grid_ = std::make_shared<PhotosGridView>(Rect(10, text_->frame().maxY() + 5, width - 20, 80),
                                             std::vector<PhotoItem>{}, 3, false, true);
    content_->addSubview(grid_);
    clip_ = View::make<RecordCustomView>(Rect(10, grid_->frame().maxY() + 5, 120, 30));
    content_->addSubview(clip_);
    content_->setFrame(Rect(0, 0, width, textHeight + 5 + 10 + 80 + 30));

    if (!rowsForParent()) return;
    // With a text height of T the content ends at T + 125, so the buttons run from T + 140 to T +
    // 170.
    const double top = content_->frame().maxY() + 15;
    finish_ = View::make<platform::ui::Button>(Rect(20, top, 90, 30));
    finish_->setTitle(std::string(kFinishTitle));
    finish_->setTitleColor(Color::white());
    finish_->setBackgroundColor(Color::withRGBA(1.0, 0.394, 0.166));
    finish_->layer().setCornerRadius(3);
    finish_->setTag(0);
    finish_->addAction(platform::ui::TouchUpInside, whileShown([this](platform::ui::Control& sender) {
                           finishHomeworkButtonAction(static_cast<platform::ui::Button&>(sender));
                       }));
    addSubview(finish_);
    notFinish_ = View::make<platform::ui::Button>(Rect(finish_->frame().maxX() + 20, top, 90, 30));
    notFinish_->setTitle(std::string(kNotFinishTitle));
    notFinish_->setTitleColor(Color::withRGBA(0.918, 0.357, 0.145));
    notFinish_->setBackgroundColor(Color::withRGBA(0.996, 0.996, 0.988));
    notFinish_->layer().setCornerRadius(3);
    notFinish_->layer().setBorderWidth(1);
    notFinish_->layer().setBorderColor(Color::withRGBA(0.965, 0.773, 0.655));
    notFinish_->setTag(1);
    notFinish_->addAction(platform::ui::TouchUpInside, whileShown([this](platform::ui::Control& sender) {
                              notfinishHomeworkButtonAction(static_cast<platform::ui::Button&>(sender));
                          }));
    addSubview(notFinish_);
}

void TopHomeworkDetailedInfoView::setHomeworkRow(std::shared_ptr<HomeworkRow> row) {
    row_ = std::move(row);
    topHomeworkDetailedInfoByDataSource();
}

double TopHomeworkDetailedInfoView::getTopHomeworkDetailedInfoViewHeightAt() {
    // Gives T + 200 with buttons, 30 below their lower edge, and T + 130 without. The role is read
    // on each call here but only once in initUI, so the two agree only while the role stays the
    // same.
    return topTextHeight() + 80 + 30 + (rowsForParent() ? 70 : 0) + 20;
}

void TopHomeworkDetailedInfoView::finishHomeworkButtonAction(platform::ui::Button& button) {
    tell(button);
}

void TopHomeworkDetailedInfoView::notfinishHomeworkButtonAction(platform::ui::Button& button) {
    tell(button);
}

void TopHomeworkDetailedInfoView::tell(platform::ui::Button& button) {
    // The delegate is held weakly: once it is gone a tap does nothing. The row passed on is null
    // until setHomeworkRow has supplied one.
    if (auto d = delegate.lock()) d->topHomeworkDetailedInfoView(*this, button, row_);
}

}  // namespace quv
