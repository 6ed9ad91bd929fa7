/*
 * Turns a list of texts into pictures and lays them out again after each one is obtained.
 * CreateImageWithGroup collects theme, cached and downloaded pictures in one shared list and hands
 * it to updateUI, which picks the arrangement by the number gathered so far. Pictures stand in the
 * order they arrive: a download can end up behind a later text that was at hand. generation_ ties
 * a download to the list that started it. The four pieces are made on first use, and must be
 * dropped before a new list, because updateUI adds and moves pieces but takes none away.
 */
#include "images/BaseGroupImageView.h"

#include <algorithm>
#include <cctype>

#include "helpers/BaseHelperTheme.h"
#include "helpers/UIImageCategory.h"
#include "platform/devices/ImageCache.h"
#include "platform/devices/ImageDownloader.h"
#include "platform/ui/Color.h"
#include "platform/ui/Image.h"
#include "views/shapes/ArcRoundView.h"

namespace quv {

namespace ui = platform::ui;

namespace {

std::string lowerCased(std::string text) {
    // The character goes through unsigned char because std::tolower is undefined for negative
    // values, which bytes of non-ASCII text can be.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

}  // namespace

BaseGroupImageView::BaseGroupImageView(const ui::Rect& frame) : ui::View(frame) {
    CreateImageWithGroup(std::nullopt);
}

std::shared_ptr<BaseGroupImageView> BaseGroupImageView::create(const ui::Rect& frame, const Texts& groupString) {
    // Made without the placeholder pass, as a view given its list at once.
    auto view = std::make_shared<BaseGroupImageView>(frame);
    // The constructor has already put up the placeholder circle; it is removed here, so an empty
    // list leaves a bare, clear view.
    view->dropPieces();
    view->setBackgroundColor(ui::Color::clear());
    view->CreateImageWithGroup(groupString);
    return view;
}

BaseGroupImageView::ImagePtr BaseGroupImageView::placeholderImage() {
    return BaseHelperTheme::themeImageWithImageName(kPlaceholderName);
}

// "head_1" is looked up in the theme, while "a/head_1" or "x..y" goes straight to the placeholder,
// as does a name the theme has no picture for.
BaseGroupImageView::ImagePtr BaseGroupImageView::themeImageForMember(const std::string& name) {
    // A member's picture name is a plain name of the theme folder.
    const bool plain = name.find('/') == std::string::npos && name.find('\\') == std::string::npos &&
                       name.find("..") == std::string::npos;
    ImagePtr image = plain ? BaseHelperTheme::themeImageWithImageName(name) : nullptr;
    return image ? image : placeholderImage();
}

// Fills the caller's slot on first use and returns the same piece until dropPieces empties it. The
// piece is not yet on screen; updateUI adds it.
std::shared_ptr<ArcRoundView> BaseGroupImageView::piece(std::shared_ptr<ArcRoundView>& slot) {
    if (!slot) slot = View::make<ArcRoundView>(ui::Rect{0, 0, kPieceSide, kPieceSide});
    return slot;
}

std::shared_ptr<ArcRoundView> BaseGroupImageView::left_top_imgView() {
    return piece(leftTop_);
}
std::shared_ptr<ArcRoundView> BaseGroupImageView::right_top_imgView() {
    return piece(rightTop_);
}
std::shared_ptr<ArcRoundView> BaseGroupImageView::right_bottom_imgView() {
    return piece(rightBottom_);
}
std::shared_ptr<ArcRoundView> BaseGroupImageView::left_bottom_imgView() {
    return piece(leftBottom_);
}

void BaseGroupImageView::dropPieces() {
    for (auto* slot : {&leftTop_, &rightTop_, &rightBottom_, &leftBottom_}) {
        // The piece must leave the view before its slot is emptied, or the view would keep showing
        // it while a new one is made.
        if (*slot) (*slot)->removeFromSuperview();
        slot->reset();
    }
}

// Going from four pictures to two without the drop would leave the right-top and left-bottom
// circles of the old list on screen.
void BaseGroupImageView::setGroupImages(const std::optional<Texts>& images) {
    dropPieces();
    groupImages_ = images;
    CreateImageWithGroup(images);
}

void BaseGroupImageView::CreateImageWithGroup(const std::optional<Texts>& images) {
    // Counted up before any early return, so that even an empty list or none makes the running
    // downloads of the previous list stale.
    const unsigned long generation = ++generation_;
    if (!images) {
        updateUI({placeholderImage()});
        return;
    }
    if (images->empty()) return;
    // Shared by the download callbacks, which may add to it long after this call has returned.
    auto gathered = std::make_shared<std::vector<ImagePtr>>();
    for (const std::string& text : *images) {
        const std::string t = lowerCased(text);
        // True unless the text begins with "http"; the search is tied to position 0, so a name
        // with "http" further in is still a theme name.
        if (t.rfind("http", 0) != 0) {
            gathered->push_back(themeImageForMember(t));
            updateUI(*gathered);
            continue;
        }
        if (auto cached = platform::ImageCache::sharedImageCache()->imageFromDiskCacheForKey(t)) {
            gathered->push_back(cached);
            updateUI(*gathered);
            continue;
        }
        platform::ImageDownloader::sharedDownloader()->downloadImageWithURL(
            t, whileShown([this, gathered, generation](std::shared_ptr<ui::Image> image) {
                if (generation_ != generation) return;
                // A failed download still counts as a picture, so three texts end as three circles
                // even if one of them has no image.
                gathered->push_back(image ? image : placeholderImage());
                updateUI(*gathered);
            }));
    }
}

void BaseGroupImageView::updateUI(const std::vector<ImagePtr>& images) {
    const size_t n = images.size();
    auto place = [this](const std::shared_ptr<ArcRoundView>& p, const ImagePtr& image, int64_t direction,
                        ui::Point centre) {
        addSubview(p);
        p->setImage(image);
        p->setDirection(direction);
        p->setCenter(centre);
    };
    // Undoes the full-view frame of the one-picture case, since setCenter moves a piece without
    // resizing it. In a 40 x 40 view the first circle would otherwise stay 40 wide when the second
    // arrives.
    left_top_imgView()->setFrame({0, 0, kPieceSide, kPieceSide});
    switch (n) {
        case 0:
            break;
        case 1: {
            auto p = left_top_imgView();
            addSubview(p);
            p->setImage(images[0]);
            p->setDirection(-1);
            p->setFrame({0, 0, bounds().width(), bounds().height()});
            break;
        }
        case 2:
            place(left_top_imgView(), images[0], 1, {12.5, 12.5});
            place(right_bottom_imgView(), images[1], -1, {27.5, 27.5});
            break;
        case 3:
            // The slot names don't tell the place here: right_bottom sits at the lower left and
            // left_bottom at the lower right, under the first picture.
            place(left_top_imgView(), images[0], 3, {20, 15});
            place(right_bottom_imgView(), images[1], 0, {10, 30});
            place(left_bottom_imgView(), images[2], 5, {30, 30});
            break;
        case 4:
            // Clockwise from the left top, each piece filling a quarter of a 40 x 40 view. These
            // centres are fixed and don't follow bounds, unlike the single picture.
            place(left_top_imgView(), images[0], 2, {10, 10});
            place(right_top_imgView(), images[1], 4, {30, 10});
            place(right_bottom_imgView(), images[2], 6, {30, 30});
            place(left_bottom_imgView(), images[3], 0, {10, 30});
            break;
        default: {
            auto person = placeholderImage();
            if (!person) break;
            // A quarter of the picture's width, cut to whole points: 50 wide gives 12. The four
            // circles already placed stay in front of this background.
            const int border = static_cast<int>(person->size().width / 4);
            setBackgroundColor(
                ui::Color::withPatternImage(UIImageCategory::imageWithImage(person, border, ui::Color::white())));
            break;
        }
    }
}

}  // namespace quv
