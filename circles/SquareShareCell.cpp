#include "circles/SquareShareCell.h"

#include <algorithm>
#include <cmath>

#include "circles/InterestCirclesLook.h"
#include "circles/JXQModels.h"
#include "circles/PostCardParts.h"
#include "helpers/BaseHelperImages.h"
#include "input/QuvMLEmojiLabel.h"
#include "platform/foundation/Text.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"

namespace quv {

namespace ui = platform::ui;

namespace {

double squareScreenWidth() {
    return ui::Screen::main().bounds.width();
}

// The text column of the card: the screen less 40.
double squareTextWidth() {
    return squareScreenWidth() - 40;
}

// Whether the edition cuts this content to its first characters.
bool squareCutsText(const std::string& content) {
    return InterestCirclesLook::current().cardCutsLongText &&
           platform::text::utf16Length(content) > SquareShareCell::kCutLength;
}

// The height of the shown text measured as faces text in the text column,
// measured once per post for the text and width (kept in the post).
double squareShownTextHeight(JXQItemInfo& post, const std::string& shown) {
    if (shown.empty()) return 0;
    const double width = squareTextWidth();
    if (const auto& kept = post.textMeasure; kept && kept->width == width && kept->text == shown) return kept->height;
    const double height = QuvMLEmojiLabel::sizeForLabelWidth(width, shown, ui::Font::system(CampusShareCell::kFontSize),
                                                             CampusShareCell::kLineSpacing, {})
                              .height;
    post.textMeasure = JXQItemInfo::TextMeasure{shown, width, height};
    return height;
}

// The text height T: the shown text measured as faces text, with the more
// label's place when the text is cut.
double squareTextHeight(JXQItemInfo& post) {
    double height = squareShownTextHeight(post, SquareShareCell::shownTextOf(post.content));
    if (squareCutsText(post.content)) height += SquareShareCell::kMoreLabelHeight;
    return height;
}

// The picture block height I and whether it is final: none 0; one its
// fitted size on disk plus 5 (a placeholder of 160 while it is not there);
// several rows of thirds plus the margin.
struct SquarePictures {
    double height = 0;
    bool settled = true;
};

SquarePictures squarePicturesOf(const JXQItemInfo& post, double margin, bool capRows) {
    const size_t n = post.pictureCount();
    if (n == 0) return {};
    if (n == 1) {
        if (!post.loadedImages.empty()) return {CampusShareCell::kSinglePictureSide + 5, true};
        if (auto cached = CampusShareCell::singleThumbnailOnDisk(post)) {
            const double side = CampusShareCell::kSinglePictureSide;
            return {BaseHelperImages::setImage(cached, {side, side}).height + 5, true};
        }
        return {SquareShareCell::kPendingPictureHeight, false};
    }
    size_t rows = (n - 1) / 3 + 1;
    if (capRows && n >= 10) rows = 3;
    return {static_cast<double>(rows) * (squareScreenWidth() - 82) / 3 + margin, true};
}

double squareSum(double text, double pictures) {
    return text + 52 + (text > 0 ? 10 : 0) + pictures + (pictures > 0 ? 5 : 0) + 26 + 5;
}

// The card's height for the post with its text height T.
double squareCardHeight(const JXQItemInfo& post, double textHeight) {
    return squareSum(textHeight, squarePicturesOf(post, 8, true).height);
}

}  // namespace

SquareShareCell::SquareShareCell(ui::TableViewCellStyle style, const std::string& reuseIdentifier)
    : CampusShareCell(style, reuseIdentifier) {
    const double w = squareScreenWidth();
    bgView->setHidden(true);
    backView = ui::View::make<ui::View>(ui::Rect{kCardInset, kCardTop, w - 2 * kCardInset, 100});
    backView->setBackgroundColor(ui::Color::white());
    contentView()->addSubview(backView);
    for (const auto& view :
         std::vector<std::shared_ptr<ui::View>>{imvPhoto, lblName, lblTime, lblContent, jxLblContent, imvBigImage,
                                                smallImageContainer, btnComment, btnLike, btnDelete}) {
        backView->addSubview(view);
    }
    imvPhoto->setFrame({10, 10, kAvatarSide, kAvatarSide});
    lblName->setFrame({10 + kAvatarSide + 10, 15, 80, 22});
    lblContent->setNumberOfLines(0);
    lblContent->setFrame({10, kTextTop, squareTextWidth(), 0});
}

std::string SquareShareCell::shownTextOf(const std::string& content) {
    if (!squareCutsText(content)) return PostCardParts::trimmedText(content);
    const auto first = platform::text::composedCharacterRangeFor(content, {0, kCutLength});
    return PostCardParts::trimmedText(platform::text::substringUtf16(content, first));
}

double SquareShareCell::heightWithJXQItem(const std::shared_ptr<JXQItemInfo>& post) {
    if (!post) return 0;
    const SquarePictures pictures = squarePicturesOf(*post, 5, false);
    const double height = squareSum(squareTextHeight(*post), pictures.height) + 10;
    post->cellHeight = height;
    if (pictures.settled) post->confirmHeight = true;
    return height;
}

bool SquareShareCell::confirmHeightWithObject(const std::shared_ptr<JXQItemInfo>& post) {
    return CampusShareCell::confirmHeightWithObject(post);
}

double SquareShareCell::cardHeightWithJXQItem(const std::shared_ptr<JXQItemInfo>& post) const {
    if (!post) return 0;
    return squareCardHeight(*post, squareTextHeight(*post));
}

void SquareShareCell::configWithJXQItem(const std::shared_ptr<JXQItemInfo>& post) {
    CampusShareCell::configWithJXQItem(post);
    if (!post) {
        cardHeight_ = 0;
        return;
    }
    const std::string shown = shownTextOf(post->content);
    double textHeight = 0;
    if (!isMarkupPost(*post)) {
        lblContent->setText(shown);
        textHeight = squareShownTextHeight(*post, shown);
        lblContent->setFrame({10, kTextTop, squareTextWidth(), textHeight});
    } else {
        ui::Rect frame = jxLblContent->frame();
        jxLblContent->setFrame({10, kTextTop, squareTextWidth(), frame.height()});
        textHeight = frame.height();
    }
    double y = kTextTop + textHeight + (textHeight > 0 ? 10 : 0);
    const bool cut = squareCutsText(post->content);
    if (cut) {
        auto more = markLable();
        backView->addSubview(more);
        more->setFrame({20, kTextTop + textHeight + 15, 100, 18});
        more->setHidden(false);
        y += kMoreLabelHeight;
    } else if (auto more = markLable(); more->superview()) {
        more->removeFromSuperview();
    }
    ui::Rect big = imvBigImage->frame();
    imvBigImage->setFrame({10, y, big.width(), big.height()});
    ui::Rect grid = smallImageContainer->frame();
    smallImageContainer->setFrame({10, y, grid.width(), grid.height()});
    // A plain text was measured above as the card measures it; markup is
    // counted as the card counts any text.
    cardHeight_ = isMarkupPost(*post) ? cardHeightWithJXQItem(post)
                                      : squareCardHeight(*post, textHeight + (cut ? kMoreLabelHeight : 0));
    setNeedsLayout();
}

void SquareShareCell::layoutSubviews() {
    CampusShareCell::layoutSubviews();
    placeInCard();
}

// The card takes its height; the bottom row sits 31 points above its bottom
// edge B and, from its right edge R, the comment, like and delete buttons.
void SquareShareCell::placeInCard() {
    const double w = squareScreenWidth();
    backView->setFrame({kCardInset, kCardTop, w - 2 * kCardInset, cardHeight_});
    lineView->setHidden(true);
    const ui::Rect card = backView->frame();
    const double right = card.maxX();
    const double bottom = card.maxY();
    ui::Rect time = lblTime->frame();
    lblTime->setFrame({10, bottom - 31, time.width(), kButtonHeight});
    btnComment->setFrame({right - 80, bottom - 31, kButtonWidth, kButtonHeight});
    btnLike->setFrame({right - 140, bottom - 31, kButtonWidth, kButtonHeight});
    btnDelete->setFrame({right - 200, bottom - 31, kButtonWidth, kButtonHeight});
}

}  // namespace quv
