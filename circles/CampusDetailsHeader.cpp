/*
 * Measures and fills the header that shows one whole post. heightWithJXQItem and configWithJXQItem
 * take the same decisions from the post, first markup or emoji text, then one picture, a grid or
 * none, so a change to one side needs the other. Configuration stores the post in info, places the
 * text and passes the y below it to showPictures, which may start a download and later ask the
 * delegate for a reload. Set circleType and delegate before configuring, because the text label
 * receives its own delegate at that moment.
 */
#include "circles/CampusDetailsHeader.h"

#include <algorithm>
#include <cmath>

#include "circles/CampusShareCell.h"
#include "circles/CirclesLook.h"
#include "circles/JXQModels.h"
#include "circles/PostCardParts.h"
#include "core-session/QuvGlobal.h"
#include "helpers/BaseHelperImages.h"
#include "helpers/BaseHelperTheme.h"
#include "helpers/UIImageViewCategory.h"
#include "helpers/UserLevelHelper.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Button.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Text.h"
#include "utilities/NSDateCategory.h"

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

constexpr const char* kHeaderDeleteLevel = "LevelFor_LimiteDoperate";
// A date code outside the numbered table: "yyyy-MM-dd HH:mm".
constexpr int64_t kHeaderDateCode = 100;

double headerWidth() {
    return platform::ui::Screen::main().bounds.width();
}

// Margins of 10 on both sides, so a 375 wide screen gives 355. The row height of the picture grid
// is derived from this width too.
double headerTextWidth() {
    return headerWidth() - 20;
}

Font headerFont() {
    return Font::system(CampusDetailsHeader::kFontSize);
}

// Serves both the row height and the label's frame, so the two agree. The text is converted or
// trimmed here just as configWithJXQItem does before setText; measuring the raw content could give
// another height.
double headerTextHeight(const JXQItemInfo& post) {
    if (CampusShareCell::isMarkupPost(post)) {
        return std::ceil(platform::ui::measureText(CampusShareCell::markupShownText(post.content), headerFont(),
                                                   {headerTextWidth(), platform::ui::kUnlimited})
                             .height);
    }
    return QuvMLEmojiLabel::sizeForLabelWidth(headerTextWidth(), PostCardParts::trimmedText(post.content), headerFont(),
                                              CampusDetailsHeader::kLineSpacing, {})
        .height;
}

// The height of the grid's rows for the pictures, and the gap after them.
double headerGridHeight(size_t pictures) {
    // Rounds up to whole rows and stops at three: 4 pictures give (4 - 1) / 3 + 1 = 2 rows, 10 or
    // more give 3. The count must not be 0, because the unsigned subtraction would wrap around;
    // heightWithJXQItem calls this from 2 pictures on.
    const size_t rows = pictures >= 10 ? 3 : (pictures - 1) / 3 + 1;
    // A third of the text width is one cell of (w - 35) / 3 plus 5 of spacing. On a 375 wide
    // screen two rows take 2 * 118.33 + 8, about 244.7.
    return static_cast<double>(rows) * (headerTextWidth() / 3) + 8;
}

Size headerFittedSize(const std::shared_ptr<platform::ui::Image>& image) {
    return BaseHelperImages::setImage(
        image, {CampusDetailsHeader::kSinglePictureSide, CampusDetailsHeader::kSinglePictureSide});
}

double headerLabelWidth(const Label& label, const std::string& text) {
    // Rounded up so that a fractional width does not cut the end of the text.
    return std::ceil(platform::ui::singleLineSize(text, label.font()).width);
}

}  // namespace

CampusDetailsHeader::CampusDetailsHeader(platform::ui::TableViewCellStyle style, const std::string& reuseIdentifier)
    : TableViewCell(style, reuseIdentifier) {
    const double w = headerWidth();
    setFrame({0, 0, w, 100});
    setBackgroundColor(Color::white());
    auto content = contentView();
    content->setBackgroundColor(Color::white());

    imvPhoto = View::make<ImageView>(Rect{10, 10, 40, 40});
    imvPhoto->setUserInteractionEnabled(false);
    content->addSubview(imvPhoto);

    // The name and the date start without width; configWithJXQItem gives them the width of their
    // text.
    lblName = View::make<Label>(Rect{63, 10, 0, 20});
    lblName->setFont(Font::boldSystem(15));
    lblName->setTextColor(BaseHelperTheme::textThemeOrViewColor());
    content->addSubview(lblName);

    lblTime = View::make<Label>(Rect{63, 35, 0, 16});
    lblTime->setFont(Font::system(12));
    lblTime->setTextColor(Color::darkGray());
    content->addSubview(lblTime);

    lblCircle = View::make<Label>(Rect{73, 34, 60, 20});
    lblCircle->setFont(Font::system(13));
    lblCircle->setText(kCircleTagText);
    lblCircle->setTextColor(BaseHelperTheme::currentThemeColor());
    lblCircle->setTextAlignment(platform::ui::TextAlignment::Center);
    lblCircle->layer().setBorderWidth(1);
    lblCircle->layer().setBorderColor(Color::lightGray());
    lblCircle->layer().setCornerRadius(3);
    lblCircle->setHidden(true);
    content->addSubview(lblCircle);

    const CirclesLook& look = CirclesLook::current();
    lblContent = View::make<QuvMLEmojiLabel>(Rect{10, kTextTop, headerTextWidth(), 0});
    lblContent->setFont(headerFont());
    lblContent->setLineSpacing(kLineSpacing);
    lblContent->setVerticalAlignment(QuvMLEmojiLabel::Top);
    lblContent->setTextColor(Color::black());
    lblContent->setNumberOfLines(0);
    lblContent->setLineBreakMode(platform::ui::LineBreakMode::CharWrap);
    // The edition picks one of these two switches when the header is built. Whether link taps
    // reach the delegate is decided later, for each post, in configWithJXQItem.
    if (look.detectsNamesAndTopics) {
        lblContent->setIsNeedAtAndPoundSign(true);
    } else {
        lblContent->setDisableThreeCommon(true);
    }
    content->addSubview(lblContent);

    jxLblContent = PostCardParts::markupTextLabel(Rect{10, kTextTop, headerTextWidth(), 0}, headerFont());
    content->addSubview(jxLblContent);

    imvBigImage = PostCardParts::singlePictureView(Rect{10, 0, kPlaceholderSide, kPlaceholderSide}, kPictureTag);
    content->addSubview(imvBigImage);

    smallImageContainer = View::make<View>(Rect{10, 0, w - 20, w - 15});
    smallImageContainer->setBackgroundColor(Color::clear());
    smallImageContainer->setHidden(true);
    content->addSubview(smallImageContainer);
    // Three cells and 15 of spacing fill the container's width of w - 20: at 375 a cell is 340 /
    // 3, about 113.3 wide.
    const double side = (w - 35) / 3;
    smallImages = PostCardParts::addPictureGrid(*smallImageContainer, kGridCells, side, 1, kPictureTag);

    btnLike = View::make<Button>(Rect{w - 60, 35, 50, 16});
    btnLike->titleLabel()->setFont(Font::system(13));
    btnLike->setTitleColor(Color::withWhite(0.4));
    btnLike->setTitleEdgeInsets({2, 10, 0, 0});
    content->addSubview(btnLike);

    btnDelete = View::make<Button>(Rect{w - 130, 35, 50, 16});
    btnDelete->setTitle(std::string("删除"));
    for (unsigned state : {platform::ui::StateNormal, platform::ui::StateHighlighted, platform::ui::StateSelected}) {
        btnDelete->setTitleColor(BaseHelperTheme::currentThemeColor(), state);
    }
    btnDelete->titleLabel()->setFont(Font::system(13));
    btnDelete->setHidden(true);
    content->addSubview(btnDelete);
}

// Actions hold the header weakly; they are wired once the header is owned.
void CampusDetailsHeader::wireActions() {
    // The like button stands for the whole set, as these actions are added together. Without the
    // check, repeated layouts and configurations would add them again and one tap would fire more
    // than once.
    if (btnLike->actionCount(platform::ui::TouchUpInside) != 0) return;
    // This needs a shared_ptr that already owns the header, so configWithJXQItem must not be
    // called on a header that none holds, nor from the constructor.
    auto self = std::static_pointer_cast<CampusDetailsHeader>(shared_from_this());
    btnLike->addTarget(self, &CampusDetailsHeader::onBtnLike, platform::ui::TouchUpInside);
    btnDelete->addTarget(self, &CampusDetailsHeader::onBtnDelete, platform::ui::TouchUpInside);
    PostCardParts::addPictureTaps(smallImages, imvBigImage, weakly(&CampusDetailsHeader::showImage));
}

void CampusDetailsHeader::layoutSubviews() {
    TableViewCell::layoutSubviews();
    wireActions();
}

void CampusDetailsHeader::prepareForReuse() {
    TableViewCell::prepareForReuse();
    // Both picture views are hidden so that a reused header does not show the former post's
    // pictures before showPictures turns the right one on.
    imvBigImage->setHidden(true);
    smallImageContainer->setHidden(true);
}

double CampusDetailsHeader::heightWithJXQItem(const std::shared_ptr<JXQItemInfo>& post) {
    // The fixed parts of the sum at the end, 55 + 5 + 25 + 5, with no text and no pictures.
    if (!post) return 90;
    const double text = headerTextHeight(*post);
    const size_t n = post->pictureCount();
    double pictures = 0;
    if (n == 1) {
        // Loaded images take precedence over a thumbnail on disk, as they do in showPictures. A
        // thumbnail fitted to a height of 100 counts 108 with the gap after it.
        if (post->loadedImages.empty()) {
            if (auto cached = CampusShareCell::singleThumbnailOnDisk(*post)) {
                pictures = headerFittedSize(cached).height + 8;
            } else {
                // No thumbnail yet: the placeholder side of 150 plus the gap of 8. The value is
                // provisional, because reloadHeadDetailWith is sent once the download reports
                // back.
                pictures = 158;
            }
        } else {
            pictures = 158;
        }
    } else if (n >= 2) {
        pictures = headerGridHeight(n);
    }
    // On a 375 wide screen, a text 40 high with four pictures gives 40 + 55 + 5 + 244.7 + 25 + 5 =
    // 374.7.
    return text + 55 + 5 + pictures + 25 + 5;
}

void CampusDetailsHeader::configWithJXQItem(const std::shared_ptr<JXQItemInfo>& post) {
    wireActions();
    // Stored first because showPictures and the tap handlers read the post from here.
    info = post;
    if (!post) return;
    UIImageViewCategory::setCornerImageWithURLStr(
        imvPhoto, post->userThumb.empty() ? std::nullopt : std::optional<std::string>(post->userThumb),
        BaseHelperTheme::themeImageWithImageName("person_chat"));

    lblName->setText(post->userName);
    Rect name = lblName->frame();
    name.size.width = headerLabelWidth(*lblName, post->userName);
    lblName->setFrame(name);
    // dt is optional, so a post without a date gets an empty label.
    const std::string date = post->dt ? NSDateCategory::stringFromDate(*post->dt, kHeaderDateCode) : std::string();
    lblTime->setText(date);
    Rect time = lblTime->frame();
    time.size.width = headerLabelWidth(*lblTime, date);
    lblTime->setFrame(time);
    Rect tag = lblCircle->frame();
    tag.origin.x = time.maxX() + 10;
    lblCircle->setFrame(tag);
    lblCircle->setHidden(true);

    double y = 0;
    if (CampusShareCell::isMarkupPost(*post)) {
        jxLblContent->setText(CampusShareCell::markupShownText(post->content));
        Rect frame = jxLblContent->frame();
        frame.size.height = headerTextHeight(*post);
        jxLblContent->setFrame(frame);
        jxLblContent->setHidden(false);
        lblContent->setHidden(true);
        y = frame.maxY() + 5;
    } else {
        // Link taps are forwarded when the edition detects names and topics and circleType is 4;
        // otherwise the label's delegate is emptied, which also drops one left by an earlier
        // configuration. The weak pointer is copied here, so a circleType or delegate set
        // afterwards does not reach the text until the next configuration.
        const bool linked = CirclesLook::current().detectsNamesAndTopics && circleType == 4;
        lblContent->delegate =
            linked ? std::weak_ptr<MLEmojiLabelDelegate>(delegate) : std::weak_ptr<MLEmojiLabelDelegate>();
        lblContent->setText(PostCardParts::trimmedText(post->content));
        Rect frame = lblContent->frame();
        frame.size.height = headerTextHeight(*post);
        lblContent->setFrame(frame);
        lblContent->setHidden(false);
        jxLblContent->setHidden(true);
        y = frame.maxY() + 5;
    }

    showPictures(y);

    btnLike->setTitle(std::to_string(post->likeCount));
    btnLike->setImage(
        BaseHelperTheme::imageFromBundle(std::string("Circles"), post->isLike ? "love_icons" : "un_love_icons"));

    Rect remove = btnDelete->frame();
    // time already carries the fitted width, so the button follows the date: a date 100 wide ends
    // at 163 and the button starts at 173.
    remove.origin.x = time.maxX() + 10;
    btnDelete->setFrame(remove);
    auto global = QuvGlobal::sharedQuvGlobal();
    btnDelete->setHidden(!(global->getIsLogin() && global->loginIdIsEqualToUserId(post->userId)));
    setNeedsLayout();
}

void CampusDetailsHeader::showPictures(double y) {
    // Relies on the null check in configWithJXQItem. Each of the three branches sets the
    // visibility of both picture views, so nothing depends on what the previous post showed.
    const size_t n = info->pictureCount();
    if (n == 1) {
        smallImageContainer->setHidden(true);
        imvBigImage->setHidden(false);
        if (!info->loadedImages.empty()) {
            imvBigImage->setFrame({10, y, kSinglePictureSide, kSinglePictureSide});
            imvBigImage->setImage(info->loadedImages[0]);
        } else if (auto cached = CampusShareCell::singleThumbnailOnDisk(*info)) {
            const Size fitted = headerFittedSize(cached);
            imvBigImage->setFrame({10, y, fitted.width, fitted.height});
            imvBigImage->setImage(cached);
        } else {
            UIImageViewCategory::setImageWithURLStr(imvBigImage, std::nullopt);
            // Just y changes here and the view keeps its size. In a newly built header that is the
            // constructor's 150 x 150, the size heightWithJXQItem counts for this case.
            Rect frame = imvBigImage->frame();
            frame.origin.y = y;
            imvBigImage->setFrame(frame);
            // The copied pointer keeps the post alive and makes the callback report the post whose
            // download was started, even if info has been replaced meanwhile.
            auto post = info;
            PostCardParts::downloadSingleThumbnail(*info, whileShown([this, post] {
                if (auto owner = delegate.lock()) owner->reloadHeadDetailWith(post);
            }));
        }
    } else if (n >= 2) {
        imvBigImage->setHidden(true);
        smallImageContainer->setHidden(false);
        Rect grid = smallImageContainer->frame();
        grid.origin.y = y;
        smallImageContainer->setFrame(grid);
        PostCardParts::showGridPictures(smallImages, *info, true);
    } else {
        imvBigImage->setHidden(true);
        smallImageContainer->setHidden(true);
    }
}

void CampusDetailsHeader::onBtnLike() {
    if (auto owner = delegate.lock()) owner->onBtnLike(*btnLike, info);
}

void CampusDetailsHeader::onBtnDelete() {
    // There are two ways on from here: the callback given to the level check tells the delegate
    // without a question, while a true result opens the confirmation.
    const bool allowed = UserLevelHelper::haveLevelToDoWithFunctionName(kHeaderDeleteLevel, whileShown([this](int64_t) {
                                                                            if (auto owner = delegate.lock())
                                                                                owner->onBtnDeleteWithJXQInfo(info);
                                                                        }));
    if (allowed) confirmDeletion();
}

void CampusDetailsHeader::confirmDeletion() {
    // The cancel entry has no handler, so choosing it leaves the post alone; the delegate hears of
    // the deletion from the second entry.
    platform::ui::AlertView::showWithActions(std::nullopt, std::string(kDeleteQuestion), {"取消", nullptr},
                                             {{"删除", whileShown([this] {
                                                   if (auto owner = delegate.lock())
                                                       owner->onBtnDeleteWithJXQInfo(info);
                                               })}});
}

void CampusDetailsHeader::showImage(platform::ui::GestureRecognizer& tap) {
    if (!info || !tap.view()) return;
    // Subtracting kPictureTag = 200 turns the view's tag into the picture's index: tag 203 gives
    // 3. The single picture view is created with kPictureTag itself and so gives 0.
    PostCardParts::openPictures(*info, tap.view()->tag() - kPictureTag);
}

bool CampusDetailsHeader::gestureRecognizerShouldReceiveTouch(const View& touched) const {
    // Compares addresses: a touch on the bare content view is refused, while a touch on another
    // view, such as a picture, is accepted.
    return &touched != contentView().get();
}

std::string CampusDetailsHeader::rangeString(const std::string& text) {
    return CampusShareCell::rangeString(text);
}

}  // namespace quv
