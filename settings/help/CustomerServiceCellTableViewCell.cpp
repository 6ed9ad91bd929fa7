/*
 * Shows one customer service question with its answer, if there is one, on a white card.
 * cellHeightWithModel fills and places the views and returns the row height, while heightWithModel
 * computes the same height without touching a view. The two repeat the same distances, so a change
 * to one layout must be made in the other, or rows and their content no longer fit. Both measure
 * text through customerTextHeight and decide on the answer through customerAnswered.
 */
#include "settings/help/CustomerServiceCellTableViewCell.h"

#include <algorithm>

#include "desk/HomeModels.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "utilities/NSStringCategory.h"
#include "views/input/TzUILabel.h"

namespace quv {

namespace ui = platform::ui;

namespace {

const ui::Color kCustomerAskGreen = ui::Color::withRGB255(80, 173, 28);
const ui::Color kCustomerQuestionText = ui::Color::withRGB255(47, 44, 43);
const ui::Color kCustomerAnswerGrey = ui::Color::withRGB255(118, 118, 118);
constexpr double kCustomerTextMinHeight = 30;

double customerScreenWidth() {
    return ui::Screen::main().bounds.width();
}

// The height a question or answer text takes in its column, at least 30.
double customerTextHeight(const std::string& text, double width) {
    const double needed = NSStringCategory::getHeightWithText(text, width, ui::Font::system(14)).height;
    // The cap comes first, then the minimum: a needed height of 17 becomes 30, and 1200 becomes
    // 1000. The minimum equals the height of the labels beside the text.
    return std::max(kCustomerTextMinHeight, std::min(needed, 1000.0));
}

// Must be true before anwser is dereferenced; both height methods rely on it.
bool customerAnswered(const ServiceQnAItemModel& model) {
    return !NSStringCategory::isNullOrEmpty(model.anwser);
}

std::shared_ptr<TzUILabel> customerLabel(const ui::Font& font, const ui::Color& color) {
    auto label = ui::View::make<TzUILabel>(ui::Rect{}, ui::EdgeInsets{0, 0, 0, 0});
    label->setFont(font);
    label->setTextColor(color);
    // Zero lifts the line limit, so long texts wrap within their column.
    label->setNumberOfLines(0);
    return label;
}

}  // namespace

CustomerServiceCellTableViewCell::CustomerServiceCellTableViewCell()
    : TableViewCell(ui::TableViewCellStyle::Subtitle, kReuseIdentifier) {
    setUPUI();
}

void CustomerServiceCellTableViewCell::setUPUI() {
    setSelectionStyle(ui::TableViewCellSelectionStyle::None);
    setBackgroundColor(ui::Color::clear());
    contentView()->setBackgroundColor(ui::Color::clear());
    bgView_ = ui::View::make<ui::View>();
    bgView_->setBackgroundColor(ui::Color::white());
    askLabel_ = customerLabel(ui::Font::boldSystem(14), kCustomerAskGreen);
    askLabel_->setText("问：");
    askTitleLabel_ = customerLabel(ui::Font::system(14), kCustomerQuestionText);
    backSeparatorLine_ = ui::View::make<ui::View>();
    backSeparatorLine_->setBackgroundColor(ui::Color::withWhite(0.773));
    answerLabel_ = customerLabel(ui::Font::boldSystem(14), kCustomerAnswerGrey);
    answerLabel_->setText("答：");
    answerTitleLabel_ = customerLabel(ui::Font::system(14), kCustomerAnswerGrey);
    for (const auto& part : std::initializer_list<std::shared_ptr<ui::View>>{
             askLabel_, askTitleLabel_, backSeparatorLine_, answerLabel_, answerTitleLabel_})
        bgView_->addSubview(part);
    contentView()->addSubview(bgView_);
}

double CustomerServiceCellTableViewCell::cellHeightWithModel(const ServiceQnAItemModel& model) {
    const double width = customerScreenWidth();
    // The text starts at 48 and leaves 10 free on the right; a 320 wide screen gives a column of
    // 262.
    const double column = width - 58;
    askLabel_->setFrame({{10, 10}, {38, 30}});
    askTitleLabel_->setText(model.question);
    const double questionHeight = customerTextHeight(model.question, column);
    askTitleLabel_->setFrame({{48, 10}, {column, questionHeight}});
    double bottom = askTitleLabel_->frame().maxY();
    const bool answered = customerAnswered(model);
    // Set in both directions, so a cell that showed an answered question can go on to show an
    // unanswered one, and the reverse.
    backSeparatorLine_->setHidden(!answered);
    answerLabel_->setHidden(!answered);
    answerTitleLabel_->setHidden(!answered);
    if (answered) {
        backSeparatorLine_->setFrame({{48, bottom + 10}, {width - 68, 1}});
        const double top = backSeparatorLine_->frame().maxY() + 10;
        answerLabel_->setFrame({{10, top}, {38, 30}});
        answerTitleLabel_->setText(*model.anwser);
        answerTitleLabel_->setFrame({{48, top}, {column, customerTextHeight(*model.anwser, column)}});
        bottom = answerTitleLabel_->frame().maxY();
    } else {
        answerTitleLabel_->setText("");
    }
    // With a question 30 high and an answer 50 high, the question ends at 40, the line spans 50 to
    // 51, the answer 61 to 111, and the card is 121 high. The content view is then 131 and the row
    // 141. Without an answer the row is 70.
    const double card = bottom + 10;
    bgView_->setFrame({{0, 10}, {width, card}});
    ui::Rect content = contentView()->frame();
    content.size = {width, card + 10};
    contentView()->setFrame(content);
    ui::Rect own = frame();
    own.size = {width, card + 20};
    setFrame(own);
    return card + 20;
}

double CustomerServiceCellTableViewCell::heightWithModel(const ServiceQnAItemModel& model) {
    const double width = customerScreenWidth();
    const double column = width - 58;
    double bottom = 10 + customerTextHeight(model.question, column);
    // The gap, line and gap between question and answer, as placed in cellHeightWithModel.
    if (customerAnswered(model)) bottom += 10 + 1 + 10 + customerTextHeight(*model.anwser, column);
    // 10 closes the card below the last text; 20 is what the row has beyond the card, 10 of it
    // above.
    return bottom + 10 + 20;
}

}  // namespace quv
