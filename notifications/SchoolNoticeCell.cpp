/*
 * Draws the rows of the school-notice list in two steps: a constructor builds the views once with
 * provisional positions, and updateAnnouncementModel then fills them and stacks them from top to
 * bottom for each notice the recycled cell shows. Text heights come from shared measuring helpers,
 * which the static row-height methods also use, so the list can size a row without building a
 * cell. The file cell runs the base layout first and then moves the bottom part of the card down
 * to fit its box. Touches end in the delegate, the photo pager, the pasteboard or the two file
 * blocks, and they act on the notice stored by the last update.
 */
#include "notifications/SchoolNoticeCell.h"

#include <algorithm>

#include "core-session/QuvGlobal.h"
#include "core-session/RoleModel.h"
#include "data/AttachmentModels.h"
#include "helpers/BaseHelperText.h"
#include "helpers/BaseHelperTheme.h"
#include "helpers/DownLoadHelper.h"
#include "helpers/UIImageCategory.h"
#include "helpers/UIImageViewCategory.h"
#include "images/PhotoPagerOpener.h"
#include "notifications/NotificationModels.h"
#include "platform/devices/ImageCache.h"
#include "platform/devices/ImageDownloader.h"
#include "platform/devices/ImageViewLoading.h"
#include "platform/ui/Button.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Pasteboard.h"
#include "platform/ui/Screen.h"
#include "utilities/NSDateCategory.h"

namespace quv {

using platform::ui::Color;
using platform::ui::Font;
using platform::ui::ImageView;
using platform::ui::Label;
using platform::ui::LineBreakMode;
using platform::ui::Rect;
using platform::ui::View;

namespace {

constexpr double kCardMeasureLimit = 20000;
constexpr double kCardPicture = 65;
// One 65-point picture plus a 5-point gap. It serves as the grid's step in both directions, the
// height of the picture container and the share of a picture row in the row height, so a change
// here reaches all three.
constexpr double kCardPictureRow = 70;
const Font kCardTitleFont = Font::system(15);
const Font kCardTextFont = Font::system(14);
const Font kCardLineFont = Font::system(13);

double cardScreenWidth() {
    return platform::ui::Screen::main().bounds.width();
}

// The width and the wrap mode must match those of noticeTitleLabel: the card is the screen less
// 20, and the label keeps 10 free on each side, so a 375-point screen measures at 335. With a
// different width or mode the label would break its lines elsewhere and no longer fit the height
// computed here.
double cardTitleHeightOf(const AnnouncementModel& notice) {
    return BaseHelperText::getSizeWithString(notice.title.value_or(""), kCardTitleFont, cardScreenWidth() - 40,
                                             kCardMeasureLimit, LineBreakMode::CharWrap)
        .height;
}

// Measured with word wrap, as noticeContentLabel draws it, whereas the title wraps by character.
// An absent text is measured as an empty string.
double cardTextHeightOf(const AnnouncementModel& notice) {
    return BaseHelperText::getSizeWithString(notice.content.value_or(""), kCardTextFont, cardScreenWidth() - 40,
                                             kCardMeasureLimit, LineBreakMode::WordWrap)
        .height;
}

// Without a current role no notice counts as own, so the delete button stays hidden. The role is
// read at each call, so a change of role shows in a cell only after its next update.
bool cardIsOwnNotice(const AnnouncementModel& notice) {
    auto role = QuvGlobal::sharedQuvGlobal()->currentRole();
    return role && notice.userId == role->roleId;
}

std::shared_ptr<Label> cardLineLabel(const Rect& frame, const Font& font, const Color& colour) {
    auto label = View::make<Label>(frame);
    label->setFont(font);
    label->setTextColor(colour);
    label->setBackgroundColor(Color::clear());
    return label;
}

// Changes only the vertical position. The left edge and the size set in the constructor survive,
// which is why those views are built with a y of 0 and never get their x again.
void cardPlaceAt(View& view, double y) {
    Rect frame = view.frame();
    frame.origin.y = y;
    view.setFrame(frame);
}

void cardSetHeight(View& view, double height) {
    Rect frame = view.frame();
    frame.size.height = height;
    view.setFrame(frame);
}

std::shared_ptr<platform::ui::Button> cardFileButton(const Rect& frame, const char* title) {
    auto button = View::make<platform::ui::Button>(frame);
    button->setTitle(std::string(title));
    button->setTitleColor(BaseHelperTheme::currentThemeColor());
    button->titleLabel()->setFont(Font::system(14));
    return button;
}

}  // namespace

// ---- SchoolNoticeCell ----

std::shared_ptr<SchoolNoticeCell> SchoolNoticeCell::make(const std::string& reuseIdentifier) {
    // The wiring has to wait until the cell is owned by a shared pointer, so it cannot move into
    // the constructor. A cell built without make() draws but answers no touch.
    auto cell = View::make<SchoolNoticeCell>(platform::ui::TableViewCellStyle::Default, reuseIdentifier);
    cell->wireActions();
    return cell;
}

// The heights of 280 and 259 and the y values here only last until the first
// updateAnnouncementModel, which sets the final ones. Widths are taken from the screen at
// construction, and most of them are not set again later.
SchoolNoticeCell::SchoolNoticeCell(platform::ui::TableViewCellStyle style, const std::string& reuseIdentifier)
    : TableViewCell(style, reuseIdentifier) {
    const double w = cardScreenWidth();
    setFrame({0, 0, w, 280});
    setBackgroundColor(Color::clear());
    contentView()->setBackgroundColor(Color::clear());
    setSelectionStyle(platform::ui::TableViewCellSelectionStyle::None);

    noticeBgView = View::make<View>(Rect{10, 10, w - 20, 259});
    noticeBgView->setTag(kCardTag);
    noticeBgView->setBackgroundColor(Color::white());
    contentView()->addSubview(noticeBgView);
    const double cardWidth = w - 20;

    noticeTitleLabel = cardLineLabel(Rect{10, 5, w - 40, 20}, kCardTitleFont, Color::black());
    noticeTitleLabel->setNumberOfLines(0);
    noticeTitleLabel->setLineBreakMode(LineBreakMode::CharWrap);
    noticeBgView->addSubview(noticeTitleLabel);

    sendNoticeNameLabel = cardLineLabel(Rect{10, 0, 120, 20}, kCardLineFont, Color::withWhite(0.541));
    noticeBgView->addSubview(sendNoticeNameLabel);
    // The right edge lies at cardWidth - 10, the same margin as on the left, and the right-aligned
    // text ends there.
    senderNoticeTimeLabel = cardLineLabel(Rect{cardWidth - 130, 0, 120, 20}, kCardLineFont, Color::withWhite(0.541));
    senderNoticeTimeLabel->setTextAlignment(platform::ui::TextAlignment::Right);
    noticeBgView->addSubview(senderNoticeTimeLabel);

    lineView = View::make<ImageView>(Rect{10, 0, cardWidth - 20, 0.8});
    lineView->setBackgroundColor(Color::withWhite(0.91));
    noticeBgView->addSubview(lineView);

    noticeContentLabel = cardLineLabel(Rect{10, 0, w - 40, 20}, kCardTextFont, Color::black());
    noticeContentLabel->setNumberOfLines(0);
    noticeContentLabel->setLineBreakMode(LineBreakMode::WordWrap);
    noticeBgView->addSubview(noticeContentLabel);

    noticeContentImageView = View::make<ImageView>(Rect{10, 0, kCardPicture, kCardPicture});
    noticeContentImageView->setTag(kPictureTag);
    noticeContentImageView->setContentMode(platform::ui::ContentMode::ScaleAspectFill);
    noticeContentImageView->setClipsToBounds(true);
    noticeContentImageView->setBackgroundColor(Color::withWhite(0.95));
    // The image view has to take touches for the tap added in wireActions to reach showImage; the
    // small pictures and the receivers label below need the same.
    noticeContentImageView->setUserInteractionEnabled(true);
    noticeContentImageView->setHidden(true);
    noticeBgView->addSubview(noticeContentImageView);

    smallImageContainer = View::make<View>(Rect{10, 0, w - 20, kCardPictureRow});
    smallImageContainer->setBackgroundColor(Color::clear());
    smallImageContainer->setHidden(true);
    noticeBgView->addSubview(smallImageContainer);
    for (size_t i = 0; i < kGridPictures; ++i) {
        // Three pictures to a line: index 2 gives x = 2 * 70 = 140 and y = 0. Positions are
        // relative to the container, so moving the container moves the pictures with it.
        auto picture =
            View::make<ImageView>(Rect{static_cast<double>(i % 3) * kCardPictureRow,
                                       static_cast<double>(i / 3) * kCardPictureRow, kCardPicture, kCardPicture});
        // The tag carries the picture's index, which showImage gets back by subtracting
        // kPictureTag: 2002 means index 2. The single picture has the bare kPictureTag and so
        // opens at index 0.
        picture->setTag(kPictureTag + static_cast<int64_t>(i));
        picture->setBackgroundColor(Color::withWhite(0.95));
        picture->setContentMode(platform::ui::ContentMode::ScaleAspectFill);
        picture->setClipsToBounds(true);
        picture->layer().setBorderWidth(0.8);
        picture->layer().setBorderColor(Color::withWhite(0.92));
        picture->setUserInteractionEnabled(true);
        picture->setHidden(true);
        smallImageContainer->addSubview(picture);
        smallImages.push_back(picture);
    }

    // The label ends at cardWidth - 80, that is w - 100, and the delete button starts at w - 60,
    // so a long list of classes cannot run under the button.
    senderReceiversLabel = cardLineLabel(Rect{10, 0, cardWidth - 90, 20}, kCardLineFont, Color::withWhite(0.773));
    senderReceiversLabel->setUserInteractionEnabled(true);
    noticeBgView->addSubview(senderReceiversLabel);

    deleteButton = View::make<platform::ui::Button>(Rect{w - 60, 0, 30, 15});
    deleteButton->setTitle(std::string("删除"));
    deleteButton->setTitleColor(BaseHelperTheme::currentThemeColor());
    deleteButton->titleLabel()->setFont(kCardLineFont);
    deleteButton->setHidden(true);
    noticeBgView->addSubview(deleteButton);
}

// Runs once for each cell, from make(). shared_from_this needs an owning shared pointer, and a
// second run would add every recognizer and target again. Recycling a cell needs no new wiring,
// since the actions read the current notice when they fire.
void SchoolNoticeCell::wireActions() {
    auto self = std::static_pointer_cast<SchoolNoticeCell>(shared_from_this());
    // Taking self by reference is enough because the lambda is used only within this method; what
    // outlives it is the target given to the recognizer.
    auto pictureTap = [&self](const std::shared_ptr<ImageView>& picture) {
        auto tap = std::make_shared<platform::ui::TapGestureRecognizer>();
        tap->addTarget(self, &SchoolNoticeCell::showImage);
        picture->addGestureRecognizer(tap);
    };
    pictureTap(noticeContentImageView);
    for (const auto& picture : smallImages) pictureTap(picture);

    auto receivers = std::make_shared<platform::ui::TapGestureRecognizer>();
    receivers->addTarget(weakly(&SchoolNoticeCell::showClassDetailsView));
    senderReceiversLabel->addGestureRecognizer(receivers);
    deleteButton->addTarget(self, &SchoolNoticeCell::deleteSchoolNotice, platform::ui::TouchUpInside);

    auto press = std::make_shared<platform::ui::LongPressGestureRecognizer>();
    press->addTarget(self, &SchoolNoticeCell::longTap);
    addGestureRecognizer(press);
    // The tap that closes the menu lets the taps of the cell's own views through.
    auto hide = std::make_shared<platform::ui::TapGestureRecognizer>();
    hide->cancelsTouchesInView = false;
    hide->addTarget(weakly(&SchoolNoticeCell::HideResendItemClicked));
    addGestureRecognizer(hide);
}

// Every view that depends on the notice must be set on each path here, shown or hidden, because
// the cell may still hold the state of the notice it showed before. The order matters too: each
// position is derived from the frame of the view above it.
void SchoolNoticeCell::updateAnnouncementModel(const Notice& notice) {
    announcementModel_ = notice;
    // A null notice is laid out as an empty one, which spares the code below a null check on every
    // field. The stored announcementModel_ stays null, and the actions see that.
    static const AnnouncementModel kNone;
    const AnnouncementModel& n = notice ? *notice : kNone;
    const double w = cardScreenWidth();

    const double titleHeight = cardTitleHeightOf(n);
    noticeTitleLabel->setFrame(Rect{10, 5, w - 40, titleHeight});
    noticeTitleLabel->setText(n.title.value_or(""));

    const double lineY = noticeTitleLabel->frame().maxY() + 5;
    cardPlaceAt(*sendNoticeNameLabel, lineY);
    // A publisher without a name leaves just "老师" after the prefix.
    sendNoticeNameLabel->setText("发布：" +
                                 (cardIsOwnNotice(n) ? std::string(kOwnPublisher) : n.userName.value_or("") + "老师"));
    cardPlaceAt(*lineView, sendNoticeNameLabel->frame().maxY() + 5);
    cardPlaceAt(*senderNoticeTimeLabel, lineY);
    senderNoticeTimeLabel->setText(NSDateCategory::transformDate(n.dt, "MM月dd日 HH:mm", "yyyy-MM-dd HH:mm"));

    const double textHeight = cardTextHeightOf(n);
    noticeContentLabel->setFrame(Rect{10, lineView->frame().maxY() + 5, w - 40, textHeight});
    noticeContentLabel->setText(n.content.value_or(""));

    double y = noticeContentLabel->frame().maxY() + 5;
    picturesTop_ = y;
    // y tracks where the next view goes, while card adds up the height of the white card; a change
    // of spacing has to be made in both and in the row-height method. For a title of 18, a text of
    // 34 and no pictures, card is 18 + 5 + 20 + 25 + 34 + 5 = 107, then 117, and the card becomes
    // 142 high. The row is 152, which is the card plus the 10 points above it.
    double card = titleHeight + 5 + 20 + 25 + textHeight + 5;
    if (n.images.empty()) {
        noticeContentImageView->setHidden(true);
        smallImageContainer->setHidden(true);
        // Hiding a picture does not stop its load. The loads of the notice shown before are
        // cancelled so that they do not go on filling views this notice does not use.
        for (const auto& picture : smallImages) platform::webimage::cancelCurrentImageLoad(*picture);
        y += 10;
        card += 10;
    } else if (n.images.size() == 1) {
        smallImageContainer->setHidden(true);
        for (const auto& picture : smallImages) platform::webimage::cancelCurrentImageLoad(*picture);
        noticeContentImageView->setHidden(false);
        noticeContentImageView->setFrame(Rect{10, y, kCardPicture, kCardPicture});
        // A null attachment is treated as an empty address, which shows the placeholder and starts
        // no download.
        showSinglePicture(n.images.front() ? n.images.front()->original : std::string());
        y = noticeContentImageView->frame().maxY() + 5;
        card += kCardPictureRow;
    } else {
        noticeContentImageView->setHidden(true);
        // Drops the single picture of an earlier notice, which would otherwise stay held by the
        // hidden view.
        noticeContentImageView->setImage(nullptr);
        smallImageContainer->setHidden(false);
        cardPlaceAt(*smallImageContainer, y);
        // Goes through all the picture views, not just the notice's pictures, so that those left
        // over from a longer notice are hidden and their loads stopped. With two pictures, indexes
        // 0 and 1 are loaded and 2 to 8 are hidden.
        for (size_t i = 0; i < smallImages.size(); ++i) {
            const bool shown = i < n.images.size();
            smallImages[i]->setHidden(!shown);
            if (!shown) {
                platform::webimage::cancelCurrentImageLoad(*smallImages[i]);
                continue;
            }
            UIImageViewCategory::setImageWithURLStr(smallImages[i],
                                                    n.images[i] ? n.images[i]->original : std::string());
        }
        y = smallImageContainer->frame().maxY() + 5;
        card += kCardPictureRow;
    }

    senderReceiversLabel->setText("接收: " + n.classNames);
    cardPlaceAt(*senderReceiversLabel, y + 5);
    deleteButton->setHidden(!cardIsOwnNotice(n));
    // The button is 15 high and the label 20, so placing it 3 points lower brings their middles to
    // almost the same line.
    cardPlaceAt(*deleteButton, y + 8);
    cardSetHeight(*noticeBgView, card + 25);
    Rect frame = this->frame();
    frame.size.height = getSchoolNoticeCellHeightWithNoticeInfoModel(n);
    setFrame(frame);
}

// The picture from the cache; otherwise the placeholder while it is fetched,
// and the row of whatever notice the cell shows then is reloaded.
void SchoolNoticeCell::showSinglePicture(const std::string& url) {
    const std::string key = platform::ImageDownloader::cacheKeyForURL(url);
    auto cached = url.empty() ? nullptr : platform::ImageCache::sharedImageCache()->imageFromDiskCacheForKey(key);
    if (cached) {
        noticeContentImageView->setImage(cached);
        return;
    }
    // Set before the download starts, so a recycled cell does not show the previous notice's
    // picture while it waits. It also remains if the address is empty or the download fails.
    noticeContentImageView->setImage(UIImageViewCategory::greyPlaceholder());
    if (url.empty()) return;
    platform::ImageDownloader::sharedDownloader()->downloadImage(
        url, 0, nullptr,
        whileShown([this, url](std::shared_ptr<platform::ui::Image> image, const std::string& error,
                               platform::ImageCacheType cacheType, const std::string&) {
            if (!image || !error.empty()) return;
            if (cacheType != platform::ImageCacheType::None) {
                // Answered from the cache at once: shown without another reload.
                const auto& now = announcementModel_;
                // The cell may have been given another notice since the request, so the picture is
                // set only if the notice shown now still has exactly this one picture.
                if (now && now->images.size() == 1 && now->images.front() && now->images.front()->original == url)
                    noticeContentImageView->setImage(image);
                return;
            }
            // The picture is not set here. Reloading the row runs updateAnnouncementModel again,
            // and showSinglePicture then looks in the cache first. Without a live delegate the
            // placeholder stays until the next update.
            if (auto target = delegate.lock()) target->reloadCellWith(announcementModel_);
        }));
}

// Must agree with the sums in updateAnnouncementModel. For a title of 18, a text of 34 and one or
// more pictures it gives 18 + 20 + 40 + 39 + 70 + 25 = 212: a card of 202 and the 10 points above
// it. A notice without text counts a flat 10 in place of the text and its gap.
double SchoolNoticeCell::getSchoolNoticeCellHeightWithNoticeInfoModel(const AnnouncementModel& notice) {
    const bool hasText = !notice.content.value_or("").empty();
    return cardTitleHeightOf(notice) + 20 + 40 + (hasText ? cardTextHeightOf(notice) + 5 : 10) +
           (notice.images.empty() ? 10 : kCardPictureRow) + 25;
}

// The pager gets all the pictures of the notice and the index to open at, so the user can start
// from the one touched. The index is right only while the tags follow the order of the notice's
// images.
void SchoolNoticeCell::showImage(platform::ui::GestureRecognizer& tap) {
    if (!announcementModel_ || !tap.view()) return;
    PhotoPagerOpener::shared()->showPhotos(
        std::vector<PhotoItem>(announcementModel_->images.begin(), announcementModel_->images.end()),
        tap.view()->tag() - kPictureTag);
}

void SchoolNoticeCell::showClassDetailsView() {
    if (auto target = delegate.lock()) target->showClassInfoDetailsViewWithAnnouncementModel(announcementModel_);
}

void SchoolNoticeCell::deleteSchoolNotice() {
    if (auto target = delegate.lock()) target->deleteSchoolNoticeWithAnnouncementId(announcementModel_);
}

void SchoolNoticeCell::longTap(platform::ui::GestureRecognizer& press) {
    // A long press reports several states as it goes on; acting on the first one alone opens the
    // menu once for each press.
    if (press.state() != platform::ui::GestureState::Began) return;
    // Comes before the menu is shown, since the menu's actions are meant for the first responder.
    // HideResendItemClicked also relies on this state to tell that a menu was opened from this
    // cell.
    becomeFirstResponder();
    auto menu = platform::ui::MenuController::sharedMenuController();
    menu->menuItems = {{.title = "复制", .action = kCopyAction}, {.title = "取消", .action = kCancelAction}};
    menu->setTargetRect(bounds(), this);
    menu->setMenuVisible(true, true);
}

// Limits the menu to the two items set in longTap. A new item needs its action added here and in
// performMenuAction as well.
bool SchoolNoticeCell::canPerformAction(const std::string& action) const {
    return action == kCopyAction || action == kCancelAction;
}

void SchoolNoticeCell::performMenuAction(const std::string& action) {
    if (action == kCopyAction) copyItemClicked();
    if (action == kCancelAction) resendItemClicked();
}

void SchoolNoticeCell::copyItemClicked() {
    // Copies the text without the title. A notice without text puts an empty string on the
    // pasteboard, while a cell without a notice leaves the pasteboard as it was.
    if (announcementModel_) platform::ui::Pasteboard::general()->setString(announcementModel_->content.value_or(""));
    resignFirstResponder();
}

// Backs the "取消" item: despite the name nothing is sent, and the cell just gives up the
// first-responder state taken in longTap.
void SchoolNoticeCell::resendItemClicked() {
    resignFirstResponder();
}

void SchoolNoticeCell::HideResendItemClicked() {
    // This runs on ordinary taps of the cell too, so it returns at once unless a long press has
    // made the cell first responder. That keeps it from closing a menu that belongs to another
    // view.
    if (!isFirstResponder()) return;
    resignFirstResponder();
    auto menu = platform::ui::MenuController::sharedMenuController();
    if (menu->isMenuVisible()) menu->setMenuVisible(false, true);
}

// ---- SchoolNoticeWithFileCell ----

std::shared_ptr<SchoolNoticeWithFileCell> SchoolNoticeWithFileCell::make(const std::string& reuseIdentifier) {
    auto cell = View::make<SchoolNoticeWithFileCell>(platform::ui::TableViewCellStyle::Default, reuseIdentifier);
    cell->wireActions();
    return cell;
}

SchoolNoticeWithFileCell::SchoolNoticeWithFileCell(platform::ui::TableViewCellStyle style,
                                                   const std::string& reuseIdentifier)
    : SchoolNoticeCell(style, reuseIdentifier) {
    const double w = cardScreenWidth();
    // Lies inside the card with 10 points free on each side. Its y is set on each update, and its
    // height of 70 is part of the row-height sum.
    fileContentView = View::make<View>(Rect{10, 0, w - 40, 70});
    fileContentView->layer().setBorderWidth(1);
    fileContentView->layer().setBorderColor(Color::withRGBA(0.871, 0.871, 0.871));
    fileContentView->layer().setCornerRadius(2);
    fileContentView->setBackgroundColor(Color::withRGBA(0.957, 0.957, 0.957));
    noticeBgView->addSubview(fileContentView);

    fileIcon = View::make<ImageView>(Rect{10, 10, 20, 20});
    fileContentView->addSubview(fileIcon);
    fileTitleLabel = cardLineLabel(Rect{40, 10, w - 120, 20}, Font::system(14), Color::black());
    // Cutting in the middle keeps both the start of a long file name and its ending, where the
    // extension stands.
    fileTitleLabel->setLineBreakMode(LineBreakMode::TruncateMiddle);
    fileContentView->addSubview(fileTitleLabel);
    fileSizeLabel = cardLineLabel(Rect{10, 40, 60, 20}, Font::system(14), Color::withRGBA(0.4, 0.4, 0.4));
    fileContentView->addSubview(fileSizeLabel);

    previewButton = cardFileButton(Rect{w - 170, 40, 60, 20}, "在线预览");
    fileContentView->addSubview(previewButton);
    downloadButton = cardFileButton(Rect{w - 100, 40, 60, 20}, "下载");
    fileContentView->addSubview(downloadButton);
    // Takes the same place as the download button, so the two must never be visible together;
    // downloadedFile sets them to opposite states.
    openFileButton = cardFileButton(Rect{w - 100, 40, 60, 20}, "打开文件");
    openFileButton->setHidden(true);
    fileContentView->addSubview(openFileButton);
}

void SchoolNoticeWithFileCell::wireActions() {
    SchoolNoticeCell::wireActions();
    auto self = std::static_pointer_cast<SchoolNoticeWithFileCell>(shared_from_this());
    previewButton->addTarget(self, &SchoolNoticeWithFileCell::previewButtonTouch, platform::ui::TouchUpInside);
    downloadButton->addTarget(self, &SchoolNoticeWithFileCell::downloadButtonTouch, platform::ui::TouchUpInside);
    openFileButton->addTarget(self, &SchoolNoticeWithFileCell::openFileButtonTouch, platform::ui::TouchUpInside);
}

// The base must run first: the position of the file box is taken from the text label's frame and
// from picturesTop(), both of which the base sets for this notice.
void SchoolNoticeWithFileCell::updateAnnouncementModel(const Notice& notice) {
    SchoolNoticeCell::updateAnnouncementModel(notice);
    model = notice;
    fileModel = notice ? notice->file : nullptr;
    static const NotificationFileModel kNoFile;
    const NotificationFileModel& file = fileModel ? *fileModel : kNoFile;

    const std::string iconName = DownLoadHelper::getFileTypeImageNameWithFileType(file.type.value_or(""));
    fileIcon->setImage(
        UIImageCategory::simpleRemoveBackgroundColor(BaseHelperTheme::themeImageWithImageName(iconName)));
    fileTitleLabel->setText(file.name.value_or(""));
    fileSizeLabel->setText(std::to_string(file.size) + "K");

    const bool hasPictures = notice && !notice->images.empty();
    // For a title of 18 and a text of 34 the text ends at 92.8, counting the 0.8-point line.
    // Without pictures the box starts at 102.8; with them picturesTop() is 97.8 and the box starts
    // at 97.8 + 70 + 10 = 177.8.
    contentViewY = hasPictures ? picturesTop() + 70 + 10 : noticeContentLabel->frame().maxY() + 10;
    cardPlaceAt(*fileContentView, contentViewY);
    downloadedFile();

    // Replaces the positions the base gave to the receivers line and the delete button, which
    // would otherwise lie under the file box, and then fits the card to its new last line.
    const double below = fileContentView->frame().maxY() + 10;
    cardPlaceAt(*senderReceiversLabel, below);
    cardPlaceAt(*deleteButton, below);
    cardSetHeight(*noticeBgView, senderReceiversLabel->frame().maxY() + 10);
    Rect frame = this->frame();
    // The height method is static, so the base update used its own version without the file box;
    // the frame has to be set again with this class's sum. A null notice collapses the row to 0.
    frame.size.height = notice ? getSchoolNoticeCellHeightWithNoticeInfoModel(*notice) : 0;
    setFrame(frame);
}

// Hides the base method rather than overriding it, so the caller must name the class that matches
// the cell it will use; the base version would leave no room for the file box. With a base height
// of 152 and no pictures the row is 222, and with pictures 212 becomes 297.
double SchoolNoticeWithFileCell::getSchoolNoticeCellHeightWithNoticeInfoModel(const AnnouncementModel& notice) {
    return SchoolNoticeCell::getSchoolNoticeCellHeightWithNoticeInfoModel(notice) + (notice.images.empty() ? 70 : 85);
}

// Asks the download helper for the current state, so it can be called again after a download ends
// to switch the buttons without a full update. Without a file the preview and download buttons are
// shown.
void SchoolNoticeWithFileCell::downloadedFile() {
    bool complete = false;
    if (fileModel) {
        // The callback writes to a local variable by reference and the result is read right after
        // the call, so this relies on the helper answering before it returns. The uploader id,
        // name and type are the ones openFileButtonTouch uses to get the path.
        DownLoadHelper::checkOperationsWithUrl(
            fileModel->url.value_or(""), fileModel->uploaderId, fileModel->name.value_or(""),
            fileModel->type.value_or(""), false, fileModel->size, [&complete](DownloadState state, const std::string&) {
                complete = state == DownloadState::Finished || state == DownloadState::FilePresent;
            });
    }
    previewButton->setHidden(complete);
    downloadButton->setHidden(complete);
    openFileButton->setHidden(!complete);
}

// Preview and download share one block, which receives only the file and cannot tell which of the
// two buttons was touched.
void SchoolNoticeWithFileCell::previewButtonTouch() {
    downloadButtonTouch();
}

void SchoolNoticeWithFileCell::downloadButtonTouch() {
    if (!previewOrDownloadFileBlock) return;
    // The button is disabled only while the block itself runs. Work that the block starts and
    // leaves running is not covered.
    downloadButton->setEnabled(false);
    // The block is copied before the call so that it stays alive even if it leads to
    // previewOrDownloadFileBlock being replaced while it runs. It receives fileModel as it is,
    // which is null for a notice without a file.
    auto block = previewOrDownloadFileBlock;
    block(fileModel);
    downloadButton->setEnabled(true);
}

// Does nothing without both a block and a file. The path is asked for at the moment of the touch,
// not stored in the cell, so it belongs to the file shown now.
void SchoolNoticeWithFileCell::openFileButtonTouch() {
    if (!openFileBlock || !fileModel) return;
    auto block = openFileBlock;
    block(DownLoadHelper::getFilePathWithUploadId(fileModel->uploaderId, fileModel->name.value_or(""),
                                                  fileModel->type.value_or(""), false));
}

}  // namespace quv
