/*
 * Measures and fills the card that shows a post in a list. heightWithJXQItem and configWithJXQItem
 * use the same text and picture helpers, one for the row height and one for the frames, so the
 * rules for cutting, folding and fitting have to change together. A single picture whose thumbnail
 * is not on disk gets a provisional square; showPictures starts the download, and reloadCellWith
 * tells the delegate when the row can be measured again. The button strip is placed in
 * layoutSubviews from the row's bounds, and taps pass the stored info to the weakly held delegate.
 */
#include "circles/CampusShareCell.h"

#include <algorithm>
#include <cmath>

#include "circles/CircleModel.h"
#include "circles/CirclesLook.h"
#include "circles/JXQModels.h"
#include "circles/PostCardParts.h"
#include "core-session/QuvGlobal.h"
#include "helpers/BaseHelperImages.h"
#include "helpers/BaseHelperShortTexts.h"
#include "helpers/BaseHelperTheme.h"
#include "helpers/ListRowText.h"
#include "helpers/UIImageViewCategory.h"
#include "input/QuvMLEmojiLabel.h"
#include "platform/devices/ImageCache.h"
#include "platform/devices/ImageDownloader.h"
#include "platform/ui/Button.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Text.h"
#include "utilities/NSStringCategory.h"

using platform::ui::Button;
using platform::ui::Color;
using platform::ui::Font;
using platform::ui::ImageView;
using platform::ui::Label;
using platform::ui::Rect;
using platform::ui::Size;
using platform::ui::View;

namespace quv {

namespace {

double cardScreenWidth() {
    return platform::ui::Screen::main().bounds.width();
}

// Width of the text column and of the picture grid.
double cardTextWidth() {
    // A 375 wide screen gives 302 here and 293 for the grid below, so the two widths are not
    // interchangeable.
    return cardScreenWidth() - 73;
}
double cardGridWidth() {
    return cardScreenWidth() - 82;
}

Font cardContentFont() {
    return Font::system(CampusShareCell::kFontSize);
}

// The markup text as the markup label shows it: line breaks for <br> and
// the ends of paragraphs and blocks, every other tag left out.
std::string cardMarkupShown(const std::string& markup) {
    // These tags become line breaks before the conversion, which leaves tags out and would lose
    // the breaks with them. The match is exact and case-sensitive. No entry is the beginning of
    // another, so their order does not matter.
    static const std::vector<std::string> kBreaks = {"<br>", "<br/>", "<br />", "</p>", "</div>", "</li>"};
    std::string text;
    text.reserve(markup.size());
    for (size_t at = 0; at < markup.size();) {
        bool replaced = false;
        for (const auto& tag : kBreaks) {
            // compare stops at the end of the string, so a tag cut off there does not match and is
            // copied byte by byte like ordinary text.
            if (markup.compare(at, tag.size(), tag) == 0) {
                text += '\n';
                at += tag.size();
                replaced = true;
                break;
            }
        }
        if (!replaced) text += markup[at++];
    }
    return NSStringCategory::stringByConvertingHTMLToPlain(text, true);
}

// What a card reads of a post's text: two screens of it at most are shown,
// and the first 128 KB hold more than two screens at any font (a reply may
// carry a text of megabytes, which the post's detail shows whole).
std::string cardShownText(const std::string& text) {
    constexpr size_t kCardTextBytes = 128 * 1024;
    if (text.size() <= kCardTextBytes) return text;
    // end is the index of the first byte left out. While that byte is a UTF-8 continuation byte
    // the cut would split a character, so end moves back to the character's lead byte and the
    // whole character is dropped. A three-byte character at bytes 131070 to 131072 moves end from
    // 131072 to 131070.
    size_t end = kCardTextBytes;
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
    return text.substr(0, end);
}

// Takes the markup, not the converted text, because it converts by itself; callers shorten it with
// cardShownText first. The height is limited to ListRowText::maxHeight() and rounded up.
double cardMarkupHeight(const std::string& markup) {
    return std::ceil(platform::ui::measureText(cardMarkupShown(markup), cardContentFont(),
                                               {cardTextWidth(), ListRowText::maxHeight()})
                         .height);
}

double cardEmojiHeight(const std::string& text) {
    // A card shows two screens of a post's text at most.
    return QuvMLEmojiLabel::sizeForLabelWidth(cardTextWidth(), PostCardParts::trimmedText(text), cardContentFont(),
                                              CampusShareCell::kLineSpacing, {}, ListRowText::maxHeight())
        .height;
}

double cardLineHeight() {
    return QuvMLEmojiLabel::heightOfRowForLabelWithTextFont(cardContentFont(), CampusShareCell::kLineSpacing, {});
}

// The text of a post folds at five lines in "QuvKesmar" only.
bool cardFoldsLongText() {
    return CirclesLook::current().foldsLongText;
}

// The thumbnail of a single picture model as the disk cache holds it.
std::shared_ptr<platform::ui::Image> cardThumbnailOnDisk(const JXQItemInfo& post) {
    // Loaded images make the file on disk unnecessary, and the index below needs exactly one
    // picture model that is not null. In the other cases, as with an empty address or no cached
    // file, the result is null and callers fall back to the square size.
    if (!post.loadedImages.empty() || post.images.size() != 1 || !post.images[0]) return nullptr;
    const std::string& thumb = post.images[0]->thumb;
    if (thumb.empty()) return nullptr;
    auto cache = platform::ImageCache::sharedImageCache();
    // The key comes from the downloader's own function, so the lookup follows its naming and not
    // the bare address.
    const std::string key = platform::ImageDownloader::cacheKeyForURL(thumb);
    if (!cache->diskImageExistsWithKey(key)) return nullptr;
    return cache->imageFromDiskCacheForKey(key);
}

Size cardFittedSingleSize(const std::shared_ptr<platform::ui::Image>& image) {
    return BaseHelperImages::setImage(image,
                                      {CampusShareCell::kSinglePictureSide, CampusShareCell::kSinglePictureSide});
}

// The height of r grid rows and the gap after them.
double cardGridHeight(size_t pictures) {
    // Pictures beyond kGridCells take no extra rows. The count must be at least 1, because the
    // unsigned subtraction below would wrap around at 0; both callers pass 2 or more. Four shown
    // pictures give (4 - 1) / 3 + 1 = 2 rows.
    const size_t shown = std::min<size_t>(pictures, CampusShareCell::kGridCells);
    const double rows = static_cast<double>((shown - 1) / 3 + 1);
    // A third of the grid width is one cell plus 5 of spacing. On a 375 wide screen two rows take
    // 2 * 97.67 + 5, about 200.3.
    return rows * (cardGridWidth() / 3) + 5;
}

std::shared_ptr<Button> cardStripButton(std::shared_ptr<platform::ui::Image> image, double fontSize) {
    auto button = View::make<Button>();
    // The delete button passes null and stays a plain text button.
    if (image) button->setImage(std::move(image));
    button->titleLabel()->setFont(Font::system(fontSize));
    button->setTitleColor(Color::withWhite(0.4));
    button->setImageEdgeInsets({-2, 0, 0, 0});
    button->setTitleEdgeInsets({0, 0, 0, -10});
    return button;
}

}  // namespace

CampusShareCell::CampusShareCell(platform::ui::TableViewCellStyle style, const std::string& reuseIdentifier)
    : TableViewCell(style, reuseIdentifier) {
    const double w = cardScreenWidth();
    setFrame({0, 0, w, 100});
    setBackgroundColor(Color::clear());
    auto content = contentView();
    content->setBackgroundColor(Color::clear());

    // Added first so that it lies beneath the content view's other children. The line and the
    // strip buttons are children of this view and use its coordinates, while the avatar, the texts
    // and the pictures use those of the content view, whose origin lies 10 to the left of the
    // card.
    bgView = View::make<View>();
    bgView->setBackgroundColor(Color::white());
    bgView->layer().setCornerRadius(5);
    bgView->setClipsToBounds(true);
    content->addSubview(bgView);

    imvPhoto = View::make<ImageView>(Rect{10, 10, 40, 40});
    imvPhoto->setUserInteractionEnabled(false);
    imvPhoto->setHidden(true);
    content->addSubview(imvPhoto);

    lblName = View::make<Label>(Rect{kTextX, 10, w - 130, 20});
    lblName->setFont(Font::boldSystem(15));
    lblName->setTextColor(Color::black());
    lblName->setAdjustsFontSizeToFitWidth(true);
    lblName->setHidden(true);
    content->addSubview(lblName);

    lblTime = View::make<Label>(Rect{w - 60, 20, 60, 16});
    lblTime->setFont(Font::system(12));
    lblTime->setTextColor(Color::withWhite(0.33));
    lblTime->setHidden(true);
    content->addSubview(lblTime);

    lblContent = View::make<QuvMLEmojiLabel>(Rect{kTextX, kTextTop, cardTextWidth(), 0});
    lblContent->setFont(cardContentFont());
    lblContent->setLineSpacing(kLineSpacing);
    lblContent->setVerticalAlignment(QuvMLEmojiLabel::Top);
    lblContent->setDisableThreeCommon(true);
    // The limit of five matches the folded label height of 5 * line in configWithJXQItem; 0 means
    // no limit.
    lblContent->setNumberOfLines(cardFoldsLongText() ? 5 : 0);
    lblContent->setLineBreakMode(platform::ui::LineBreakMode::WordWrap);
    lblContent->setHidden(true);
    content->addSubview(lblContent);

    jxLblContent = PostCardParts::markupTextLabel(Rect{60, kTextTop, cardTextWidth(), 0}, cardContentFont());
    content->addSubview(jxLblContent);

    imvBigImage =
        PostCardParts::singlePictureView(Rect{kTextX, 0, kSinglePictureSide, kSinglePictureSide}, kPictureTag);
    content->addSubview(imvBigImage);

    smallImageContainer = View::make<View>(Rect{kTextX, 0, cardGridWidth(), w - 77});
    smallImageContainer->setBackgroundColor(Color::clear());
    content->addSubview(smallImageContainer);
    // Three cells and 15 of spacing make up cardGridWidth: at 375 that is 3 * 92.67 + 15 = 293.
    const double side = (w - 97) / 3;
    smallImages = PostCardParts::addPictureGrid(*smallImageContainer, kGridCells, side, 0.8, kPictureTag);

    lineView = View::make<View>();
    lineView->setBackgroundColor(Color::withRGB255(244, 244, 244));
    bgView->addSubview(lineView);

    btnComment = cardStripButton(BaseHelperTheme::themeImageWithImageName("comment_image"), 11);
    // With interaction off the button just shows the count; the action wired to it in
    // layoutSubviews needs interaction turned on before a tap can fire it.
    btnComment->setUserInteractionEnabled(false);
    btnComment->setHidden(true);
    bgView->addSubview(btnComment);

    btnLike = cardStripButton(BaseHelperTheme::themeImageWithImageName("love_icons"), 11);
    // The states are inverted: the normal image is the liked one and the selected image the one
    // for a post not liked. configWithJXQItem therefore selects the button when isLike is false.
    btnLike->setImage(BaseHelperTheme::themeImageWithImageName("un_love_icons"), platform::ui::StateSelected);
    btnLike->setHidden(true);
    bgView->addSubview(btnLike);

    btnDelete = cardStripButton(nullptr, 13);
    btnDelete->setTitle(std::string("删除"));
    btnDelete->setContentHorizontalAlignment(platform::ui::ContentHorizontalAlignment::Left);
    btnDelete->setHidden(true);
    bgView->addSubview(btnDelete);
}

// Actions hold the cell weakly: they are wired on the first layout, once the
// cell is owned.
void CampusShareCell::layoutSubviews() {
    TableViewCell::layoutSubviews();
    // One button is enough to test, as these actions are added together. Without the check each
    // layout would add them again and one tap would be reported several times.
    if (btnLike->actionCount(platform::ui::TouchUpInside) == 0) {
        auto self = std::static_pointer_cast<CampusShareCell>(shared_from_this());
        btnLike->addTarget(self, &CampusShareCell::onBtnLike, platform::ui::TouchUpInside);
        btnDelete->addTarget(self, &CampusShareCell::onBtnDelete, platform::ui::TouchUpInside);
        btnComment->addTarget(self, &CampusShareCell::onBtnComment, platform::ui::TouchUpInside);
        PostCardParts::addPictureTaps(smallImages, imvBigImage, weakly(&CampusShareCell::showImage));
    }
    const Rect bounds = contentView()->bounds();
    // The card leaves 10 on both sides and 8 below, which forms the gap between rows: bounds of
    // 375 x 200 give a card of 355 x 192. The lower limit of 0 avoids negative sizes while the row
    // is still smaller than its margins.
    const Rect card{10, 0, std::max(0.0, bounds.width() - 20), std::max(0.0, bounds.height() - 8)};
    bgView->setFrame(card);
    // The strip is filled from right to left with comment, like and delete, 2 above the card's
    // lower edge. These are card coordinates, so in a card 192 high the line further down lies at
    // 192 - 20 - 1 = 171.
    const double bottom = card.height() - 2 - kStripButtonHeight;
    const double commentX = card.width() - 10 - kStripButtonWidth;
    btnComment->setFrame({commentX, bottom, kStripButtonWidth, kStripButtonHeight});
    btnLike->setFrame({commentX - kStripButtonWidth, bottom, kStripButtonWidth, kStripButtonHeight});
    btnDelete->setFrame({commentX - 2 * kStripButtonWidth, bottom, kStripButtonWidth, kStripButtonHeight});
    lineView->setFrame({0, card.height() - 20 - 1, card.width(), 1});
}

std::shared_ptr<Label> CampusShareCell::countLabel() {
    // Created on the first request, so a cell that is not asked for it does not carry it. Once
    // made it stays through reuse, since prepareForReuse leaves it alone. It is added to the cell
    // itself and not to the content view.
    if (!countLabel_) {
        countLabel_ = View::make<Label>(Rect{cardScreenWidth() - 100, 12, 90, 16});
        countLabel_->setFont(Font::system(14));
        countLabel_->setTextColor(Color::withRGB255(149, 149, 149));
        countLabel_->setTextAlignment(platform::ui::TextAlignment::Right);
        addSubview(countLabel_);
    }
    return countLabel_;
}

std::shared_ptr<Label> CampusShareCell::timeLabel() {
    if (!timeLabel_) {
        // x is read from lblName when the label is created; moving lblName later does not move
        // this label.
        timeLabel_ = View::make<Label>(Rect{lblName->frame().x(), 73, 100, 16});
        timeLabel_->setFont(Font::system(12));
        timeLabel_->setTextColor(Color::withRGB255(149, 149, 149));
        addSubview(timeLabel_);
    }
    return timeLabel_;
}

std::shared_ptr<Label> CampusShareCell::markLable() {
    if (!markLable_) {
        // Starts with an empty frame, so whoever asks for this label has to size and place it.
        markLable_ = View::make<Label>(Rect{});
        markLable_->setFont(Font::boldSystem(13));
        markLable_->setTextColor(Color::withRGB255(133, 172, 212));
        markLable_->setText("查看全文");
        contentView()->addSubview(markLable_);
    }
    return markLable_;
}

void CampusShareCell::prepareForReuse() {
    TableViewCell::prepareForReuse();
    // Neither picture view may keep showing the former post's pictures; showPictures turns the
    // right one on again.
    imvBigImage->setHidden(true);
    smallImageContainer->setHidden(true);
}

bool CampusShareCell::isMarkupPost(const JXQItemInfo& post) {
    // Both conditions count: in an edition without markupReports a report post is measured and
    // shown as ordinary text. The height and the configuration both ask here, which keeps them on
    // the same branch.
    return post.type == kHomeworkReportPostType && CirclesLook::current().markupReports;
}

double CampusShareCell::heightWithJXQItem(const std::shared_ptr<JXQItemInfo>& post) {
    if (!post) return 0;
    double text = 0;
    if (isMarkupPost(*post)) {
        text = cardMarkupHeight(cardShownText(post->content)) + 40;
    } else {
        const double h = cardEmojiHeight(cardShownText(post->content));
        const double line = cardLineHeight();
        // Folding starts above five lines plus 10, so a text just over five lines stays whole.
        // With a line of 20, a text 110 high gives 110 + 40 = 150, while 111 folds to 100 + 60 =
        // 160. The additional 20 of the folded case matches the gap of 25 instead of 5 that
        // configWithJXQItem leaves below the text.
        text = cardFoldsLongText() && h > 5 * line + 10 ? 5 * line + 60 : h + 40;
    }
    const size_t n = post->pictureCount();
    double pictures = 0;
    // Tells whether the height may be kept in the post. It turns false for a single picture
    // without a thumbnail on disk, whose fitted height is not known yet, and for a post without
    // pictures, which is kept just when it is bare.
    bool settled = true;
    if (n == 1) {
        if (!post->loadedImages.empty()) {
            pictures = kSinglePictureSide + 10;
        } else if (auto cached = cardThumbnailOnDisk(*post)) {
            pictures = cardFittedSingleSize(cached).height + 10;
        } else {
            pictures = kSinglePictureSide + 10;
            settled = false;
        }
    } else if (n >= 2) {
        pictures = cardGridHeight(n);
    } else {
        settled = false;
    }
    // A post with neither text nor pictures gets 10 more, so that its card does not shrink to the
    // fixed parts alone.
    const bool bare = post->content.empty() && n == 0;
    const double height = bare ? text + 10 + 26 : text + pictures + 26;
    // cellHeight is written here but not read, so each call measures again. A provisional height
    // is returned without being stored, since it would otherwise remain after the thumbnail has
    // arrived.
    if (settled || bare) post->cellHeight = height;
    return height;
}

bool CampusShareCell::confirmHeightWithObject(const std::shared_ptr<JXQItemInfo>& post) {
    // Answers whether the height is final. The one open case is a single picture that is not
    // loaded in memory; a null post, no pictures or several pictures count as final.
    if (!post || post->pictureCount() != 1 || !post->loadedImages.empty()) return true;
    // The index relies on pictureCount() counting images when loadedImages is empty. A null entry
    // answers false.
    return post->images[0] && BaseHelperImages::hasDownLoadImageWithUrl(post->images[0]->thumb);
}

std::string CampusShareCell::markupShownText(const std::string& markup) {
    return cardMarkupShown(markup);
}

std::shared_ptr<platform::ui::Image> CampusShareCell::singleThumbnailOnDisk(const JXQItemInfo& post) {
    return cardThumbnailOnDisk(post);
}

std::string CampusShareCell::rangeString(const std::string& text) {
    // The two brackets are searched for independently, first occurrence each: "ab(cd)ef" gives
    // "abef". A text without brackets comes back unchanged, and one with just "(" loses what
    // follows it.
    const size_t open = text.find('(');
    const size_t close = text.find(')');
    const std::string before = open == std::string::npos ? text : text.substr(0, open);
    const std::string after = close == std::string::npos ? std::string() : text.substr(close + 1);
    return before + after;
}

void CampusShareCell::configWithJXQItem(const std::shared_ptr<JXQItemInfo>& post) {
    info = post;
    // Fetched on the first configuration and kept for the later ones of this cell.
    if (!placeImg) placeImg = BaseHelperTheme::themeImageWithImageName("person_chat");
    if (!post) {
        // Without a post the content views are hidden and the empty card stays. The labels created
        // on request are not in this list and keep their state.
        for (const auto& view :
             std::vector<std::shared_ptr<View>>{imvPhoto, lblName, lblTime, lblContent, jxLblContent, imvBigImage,
                                                smallImageContainer, btnDelete, btnLike, btnComment}) {
            view->setHidden(true);
        }
        return;
    }
    UIImageViewCategory::setCornerImageWithURLStr(
        imvPhoto, post->userThumb.empty() ? std::nullopt : std::optional<std::string>(post->userThumb), placeImg);
    imvPhoto->setHidden(false);
    lblName->setText(post->userName);
    lblName->setHidden(false);
    lblTime->setText(post->dateString);
    lblTime->setHidden(false);

    double y = 0;
    if (isMarkupPost(*post)) {
        jxLblContent->setText(cardMarkupShown(cardShownText(post->content)));
        // The frame height comes from the same helper and the same shortened text as the row
        // height, so the text ends where heightWithJXQItem expects it.
        Rect frame = jxLblContent->frame();
        frame.size.height = cardMarkupHeight(cardShownText(post->content));
        jxLblContent->setFrame(frame);
        jxLblContent->setHidden(false);
        lblContent->setHidden(true);
        y = frame.maxY() + 5;
    } else if (placesItsOwnText()) {
        // The cell takes care of the label's frame itself here: the text is set, the frame stays
        // untouched, and the pictures follow wherever the label ends. The text is also passed on
        // without the cut of cardShownText.
        lblContent->setText(post->content);
        lblContent->setHidden(false);
        jxLblContent->setHidden(true);
        y = lblContent->frame().maxY() + 5;
    } else {
        const std::string shown = cardShownText(post->content);
        lblContent->setText(shown);
        const double h = cardEmojiHeight(shown);
        const double line = cardLineHeight();
        Rect frame = lblContent->frame();
        // The same test as in heightWithJXQItem; if they differed, the pictures would not fit the
        // row. With a line of 20, a text 300 high gets a label 100 high and the pictures start 25
        // below it.
        const bool folded = cardFoldsLongText() && h > 5 * line + 10;
        frame.size.height = folded ? 5 * line : h;
        lblContent->setFrame(frame);
        lblContent->setHidden(false);
        jxLblContent->setHidden(true);
        y = frame.maxY() + (folded ? 25 : 5);
    }

    // Reads the post from info, which is why info is set at the start. y is passed by reference
    // and moves past the pictures.
    showPictures(y);
    if (post->content.empty() && post->pictureCount() == 0) y += 10;

    btnComment->setTitle(BaseHelperShortTexts::numberString(post->commentCount));
    btnComment->setHidden(false);
    btnLike->setTitle(BaseHelperShortTexts::numberString(post->likeCount));
    btnLike->setSelected(!post->isLike);
    btnLike->setHidden(false);

    Rect time = lblTime->frame();
    // The date keeps its left edge and takes the width of its text, rounded up so that the last
    // character is not cut.
    time.size.width = std::ceil(platform::ui::singleLineSize(post->dateString, lblTime->font()).width);
    lblTime->setFrame(time);

    auto global = QuvGlobal::sharedQuvGlobal();
    // Needs both a login and a matching user id. It is set in both directions, as a reused cell
    // may still show the button of another post.
    btnDelete->setHidden(!(global->getIsLogin() && global->loginIdIsEqualToUserId(post->userId)));
    setNeedsLayout();
}

void CampusShareCell::showPictures(double& y) {
    // On entry y is where the pictures start; on return it lies below them, 10 after a single
    // picture or past the 5 that cardGridHeight includes. Without pictures it is unchanged.
    const size_t n = info->pictureCount();
    if (n == 1) {
        smallImageContainer->setHidden(true);
        imvBigImage->setHidden(false);
        UIImageViewCategory::setImageWithURLStr(imvBigImage, std::nullopt);
        if (!info->loadedImages.empty()) {
            imvBigImage->setFrame({kTextX, y, kSinglePictureSide, kSinglePictureSide});
            imvBigImage->setImage(info->loadedImages[0]);
        } else if (auto cached = cardThumbnailOnDisk(*info)) {
            // Fitted by the same helper that heightWithJXQItem uses, so the picture and the
            // counted height agree.
            const Size fitted = cardFittedSingleSize(cached);
            imvBigImage->setFrame({kTextX, y, fitted.width, fitted.height});
            imvBigImage->setImage(cached);
        } else {
            imvBigImage->setFrame({kTextX, y, kSinglePictureSide, kSinglePictureSide});
            // The callback holds its own pointer to the post, so it names the post whose download
            // was started, even if the cell has been configured with another by then. The square
            // set above stays in place until the delegate reacts.
            auto post = info;
            PostCardParts::downloadSingleThumbnail(*info, whileShown([this, post] {
                if (auto owner = delegate.lock()) owner->reloadCellWith(post);
            }));
        }
        y = imvBigImage->frame().maxY() + 10;
    } else if (n >= 2) {
        imvBigImage->setHidden(true);
        smallImageContainer->setHidden(false);
        Rect grid = smallImageContainer->frame();
        // The grid moves vertically and keeps its full size; the row height counts just the rows
        // in use.
        grid.origin.y = y;
        smallImageContainer->setFrame(grid);
        PostCardParts::showGridPictures(smallImages, *info, false);
        y += cardGridHeight(n);
    } else {
        imvBigImage->setHidden(true);
        smallImageContainer->setHidden(true);
    }
}

void CampusShareCell::configWithCircleModel(const CircleModel& circle) {
    // The circle is copied into a new post so that it takes the same path as other posts. Missing
    // content becomes an empty text and missing counts become 0, while fields not set here, such
    // as the date, keep their defaults. Taps report this new post, which info keeps alive, and not
    // the circle.
    auto post = std::make_shared<JXQItemInfo>();
    post->jxqId = std::to_string(static_cast<int>(circle.circleId));
    post->userName = circle.name;
    post->content = circle.content.value_or("");
    post->likeCount = circle.likeCount.value_or(0);
    post->commentCount = circle.commentCount.value_or(0);
    post->userThumb = circle.thumb;
    configWithJXQItem(post);
}

void CampusShareCell::onBtnLike() {
    if (auto owner = delegate.lock()) owner->onBtnLike(*btnLike, info);
}

void CampusShareCell::onBtnDelete() {
    if (auto owner = delegate.lock()) owner->onBtnDelete(info);
}

void CampusShareCell::onBtnComment() {
    if (auto owner = delegate.lock()) owner->onBtnComment(info);
}

void CampusShareCell::showImage(platform::ui::GestureRecognizer& tap) {
    // A tap can come when no post is set or without a view; both are ignored, as there is no
    // picture to open.
    if (!info || !tap.view()) return;
    // The picture's index is the distance of the view's tag from kPictureTag: a tag 2 above it
    // opens index 2. The single picture view is created with kPictureTag itself and gives 0.
    PostCardParts::openPictures(*info, tap.view()->tag() - kPictureTag);
}

}  // namespace quv
