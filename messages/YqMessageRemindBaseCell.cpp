/*
 * Builds, fills and measures a table row that shows one message as a white card. The constructor
 * makes the fixed parts, awakeFromNib adds the text label and the picture grid, and setMessageInfo
 * fills them, so a row has to pass through them in that order. Two calculations must agree: the
 * static height method works from the message alone, while setMessageInfo stacks text and pictures
 * from the top and layoutSubviews pins the remaining parts to the bottom. The file-local helpers
 * for text height and picture count serve both sides. A tap hands the stored message to the weakly
 * held delegate.
 */
#include "messages/YqMessageRemindBaseCell.h"

#include <algorithm>

#include "data/AttachmentModels.h"
#include "helpers/BaseHelperDates.h"
#include "helpers/BaseHelperTheme.h"
#include "images/PhotosGridView.h"
#include "input/QuvMLEmojiLabel.h"
#include "messages/ChatLayout.h"
#include "messages/MessageConstants.h"
#include "messages/MessageModels.h"
#include "platform/ui/Label.h"
#include "views/buttons/CellButton.h"

namespace quv {

namespace ui = platform::ui;
using ui::Rect;

namespace {

constexpr double kContentTop = 10;
constexpr double kOneLine = 19;

// The 40 is 10 points on either side of the card plus 10 inside it on either side. awakeFromNib
// gives the label this same width, so text wraps as it was measured: on a 320-point screen both
// use 280.
double contentWidth() {
    return ChatLayout::screenWidth() - 40;
}

// Measures with the label's own font size. The one-line floor also applies to missing text, so the
// result is at least 19 even when hasContent is false.
double contentHeightOf(const MessageInfo& message) {
    const ui::Size size = QuvMLEmojiLabel::sizeForLabelWidth(
        contentWidth(), message.content.value_or(""), ui::Font::system(YqMessageRemindBaseCell::kFontSize), 0, {});
    return std::max(size.height, kOneLine);
}

// Six images give 4 and two give 2. The result never exceeds images.size(), which lets
// setMessageInfo use it as an iterator offset.
size_t shownPictures(const MessageInfo& message) {
    return std::min(message.images.size(), YqMessageRemindBaseCell::kMostPictures);
}

bool hasContent(const MessageInfo& message) {
    return message.content && !message.content->empty();
}

}  // namespace

std::string YqMessageRemindBaseCell::interfaceFileName(const std::string& bundleName) {
    return bundleName + ".bundle/YqMessageRemindBaseCell";
}

std::shared_ptr<YqMessageRemindBaseCell> YqMessageRemindBaseCell::loadFromInterfaceFile(const std::string&) {
    auto cell = ui::View::make<YqMessageRemindBaseCell>(kReuseIdentifier);
    cell->awakeFromNib();
    return cell;
}

std::shared_ptr<YqMessageRemindBaseCell> YqMessageRemindBaseCell::initWithMessageInfo(
    const std::shared_ptr<MessageInfo>& message, const std::string&) {
    auto cell = loadFromInterfaceFile(kBundleName);
    // The label and grid already exist here, because loadFromInterfaceFile ran awakeFromNib;
    // without them setMessageInfo would store the message and show nothing.
    cell->setMessageInfo(message);
    return cell;
}

YqMessageRemindBaseCell::YqMessageRemindBaseCell(const std::string& reuseIdentifier)
    : TableViewCell(ui::TableViewCellStyle::Default, reuseIdentifier) {
    buildInterface();
}

// What the interface file holds: the card, its kind, source and time, and the button.
void YqMessageRemindBaseCell::buildInterface() {
    setBackgroundColor(ui::Color::clear());
    contentView()->setBackgroundColor(ui::Color::clear());
    const double width = ChatLayout::screenWidth();
    // The height of 109 is provisional; layoutSubviews fits the card to the row's real height.
    auto back = View::make<CellButton>(Rect{10, 5, width - 20, 109});
    back->setBackgroundColor(ui::Color::white());
    back->setMaskCornerRadius(6);
    back->setUserInteractionEnabled(true);
    contentView()->addSubview(back);
    // The member is a weak pointer, so it does not keep the card alive itself; users lock it
    // through backView() and check for null.
    backView_ = back;
    remindLabel_ = View::make<ui::Label>(Rect{10, 10, width - 40, 20});
    remindLabel_->setFont(ui::Font::boldSystem(15));
    remindLabel_->setTextColor(ui::Color::withRGB255(51, 51, 51));
    back->addSubview(remindLabel_);
    // This label and the time label get no frame here, since their place depends on the row height
    // known in layoutSubviews.
    sourceLabel_ = View::make<ui::Label>();
    sourceLabel_->setFont(ui::Font::system(12));
    sourceLabel_->setTextColor(ui::Color::gray());
    back->addSubview(sourceLabel_);
    timeLabel_ = View::make<ui::Label>();
    timeLabel_->setFont(ui::Font::system(12));
    timeLabel_->setTextColor(ui::Color::gray());
    back->addSubview(timeLabel_);
    actionBtn_ = View::make<CellButton>(Rect{0, 0, 64, 28});
    actionBtn_->setTitleColor(BaseHelperTheme::currentThemeColor());
    actionBtn_->titleLabel()->setFont(ui::Font::system(14));
    back->addSubview(actionBtn_);
}

void YqMessageRemindBaseCell::awakeFromNib() {
    auto back = backView();
    // A second call stops at the contentLabel_ check, so the views are not added twice and one tap
    // does not fire the action twice.
    if (!back || contentLabel_) return;
    const double width = contentWidth();
    contentLabel_ = View::make<QuvMLEmojiLabel>(Rect{10, remindLabel_->frame().maxY() + kContentTop, width, 20});
    contentLabel_->setDisableThreeCommon(false);
    contentLabel_->setFont(ui::Font::system(kFontSize));
    contentLabel_->setNumberOfLines(0);
    back->addSubview(contentLabel_);
    photoGridView_ = View::make<PhotosGridView>(Rect{10, contentLabel_->frame().maxY() + kContentTop, width, 90},
                                                std::vector<PhotoItem>{}, kMostPictures, false, true);
    back->addSubview(photoGridView_);
    actionBtn_->setBorderColor(BaseHelperTheme::currentThemeColor());
    actionBtn_->setBorderWidth(1);
    actionBtn_->setUserInteractionEnabled(true);
    actionBtn_->addAction(ui::TouchUpInside, weakly(&YqMessageRemindBaseCell::actionBtn));
}

std::optional<std::string> YqMessageRemindBaseCell::remindTextForMessage(const MessageInfo& message) {
    switch (message.messageType) {
        case 13:
            return std::string("活动");
        case 14:
            return std::string("共享资料");
        case 15:
            return std::string("班级动态");
        case 16:
            return std::string("投票");
        case 17:
            return std::string("食谱");
        // The count is the full number of images, not the number shown: six images read "新照片(6)"
        // above a grid of four.
        case 18:
            return "新照片(" + std::to_string(message.images.size()) + ")";
        default:
            return std::nullopt;
    }
}

void YqMessageRemindBaseCell::setMessageInfo(const std::shared_ptr<MessageInfo>& message) {
    messageInfo_ = message;
    if (!message || !contentLabel_) return;
    // With the heading ending at 30, content starts at 40. One line of text 19 high ends at 59 and
    // moves the grid to 69; without text the grid takes 40 itself.
    double y = remindLabel_->frame().maxY() + kContentTop;
    if (hasContent(*message)) {
        contentLabel_->setText(*message->content);
        Rect frame = contentLabel_->frame();
        frame.size.height = contentHeightOf(*message);
        contentLabel_->setFrame(frame);
        y = frame.maxY() + kContentTop;
        contentLabel_->setHidden(false);
    } else {
        contentLabel_->setHidden(true);
    }
    const size_t pictures = shownPictures(*message);
    if (pictures > 0) {
        const ui::Size size = PhotosGridView::getGridViewSizeForCount(pictures, kMostPictures);
        photoGridView_->setFrame({photoGridView_->frame().x(), y, size.width, size.height});
        photoGridView_->setArray(std::vector<PhotoItem>(message->images.begin(), message->images.begin() + pictures));
        photoGridView_->setHidden(false);
    } else {
        photoGridView_->setHidden(true);
    }
    if (auto text = remindTextForMessage(*message)) {
        remindLabel_->setText(*text);
        actionBtn_->setTitle(std::string(kViewTitle));
    }
    sourceLabel_->setText("来自" + message->senderNameAndRoleName());
    timeLabel_->setText(BaseHelperDates::pastDateFormat(message->dt));
    // The bottom labels and the button are placed from the row's bounds, which may differ for the
    // new message, so a layout pass is requested.
    setNeedsLayout();
}

// Places the bottom parts by distance from the card's lower edge, so they follow any content
// height. In a row of 320 by 129 the card is 300 by 119, the source sits at y 67, the time at 89,
// and the button at x 226, y 75, ending 10 short of the card's right edge.
void YqMessageRemindBaseCell::layoutSubviews() {
    TableViewCell::layoutSubviews();
    auto back = backView();
    if (!back) return;
    const double width = ChatLayout::screenWidth();
    const double height = std::max(bounds().height() - 10, 0.0);
    back->setFrame({10, 5, width - 20, height});
    const double inner = width - 20;
    sourceLabel_->setFrame({10, height - 52, inner - 100, 18});
    timeLabel_->setFrame({10, height - 30, inner - 100, 18});
    actionBtn_->setFrame({inner - 74, height - 44, 64, 28});
}

double YqMessageRemindBaseCell::tableCellHeightForMessageInfo(const MessageInfo& message) {
    // A stored height is used only when it is both confirmed and non-zero; otherwise the height is
    // computed anew. Nothing is written back to the message.
    if (message.confirmHeight && message.height != 0) return message.height;
    // The minimum line is counted even without text. Before the grid's height is added, one line
    // of text gives 19 + 10 + 100 = 129, and no text gives 119.
    double height = contentHeightOf(message);
    if (hasContent(message)) height += kContentTop;
    height += kFixedHeight;
    height += PhotosGridView::getGridViewSizeForCount(shownPictures(message), kMostPictures).height;
    return height;
}

std::string YqMessageRemindBaseCell::cellIdentifierForMessageModel(const MessageInfo& message) {
    const bool text = hasContent(message);
    const bool pictures = !message.images.empty();
    if (text && pictures) return "RemindCellTextAndImage";
    if (text) return "RemindCellText";
    if (pictures) return "RemindCellImage";
    return "";
}

void YqMessageRemindBaseCell::actionBtn() {
    // The delegate receives a reference to this local copy, so the message stays alive and
    // unchanged as an argument even if the delegate gives the cell another message during the
    // call.
    auto keep = messageInfo_;
    if (auto target = delegate.lock()) target->routeRemindCell(*this, keep);
}

}  // namespace quv
