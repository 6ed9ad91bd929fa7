/*
 * Decides whether the start-up guide is offered, and turns numbered pictures into the pages of a
 * guide. The screen mode picks a name prefix, loadPictures looks up names with that prefix, and
 * makePictureViews links each page to the picture after it. The source of the pictures sits in one
 * slot shared by installPictureSource and loadPictures, so another source has to be installed
 * before the pictures are loaded.
 */
#include "login/GuideSupport.h"

#include <utility>

#include "helpers/BaseHelperTheme.h"
#include "login/GuideLook.h"
#include "platform/foundation/SharedInstances.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Screen.h"

using platform::ui::Size;

namespace quv::guide {

namespace {

using PictureSource = std::function<ImagePtr(const std::string&)>;

platform::InstalledSlot<PictureSource>& pictureSourceSlot() {
    static platform::InstalledSlot<PictureSource> slot;
    return slot;
}

}  // namespace

bool takeStartOffer() {
    auto defaults = platform::UserDefaults::standard();
    if (defaults->boolForKey(kShowGuidanceKey)) return false;
    defaults->setBool(true, kShowGuidanceKey);
    // The mark has to be read before "yes" overwrites it, or the first call would answer false as
    // well. With the flag unset, no mark gives true and a stored "yes" gives false; both cases
    // leave the flag set, which ends later calls above.
    auto mark = defaults->stringForKey(kAccountFirstLoginKey);
    defaults->setString("yes", kAccountFirstLoginKey);
    defaults->synchronize();
    return !mark || mark->empty();
}

std::string pictureSizePrefix(std::optional<Size> screenMode) {
    if (screenMode && *screenMode == Size{640, 960}) return "640_960";
    // The size alone is not enough: a 1125 x 2001 mode whose look has no tall pictures falls
    // through to "640_1136".
    if (screenMode && (*screenMode == Size{1125, 2001} || *screenMode == Size{1242, 2208}) &&
        GuideLook::current().tallPictures) {
        return "1242_2208";
    }
    return "640_1136";
}

std::string pictureSizePrefix() {
    return pictureSizePrefix(BaseHelperTheme::currentScreenMode());
}

bool isSmallScreenMode() {
    auto mode = BaseHelperTheme::currentScreenMode();
    return mode && *mode == Size{640, 960};
}

void installPictureSource(std::function<ImagePtr(const std::string&)> source) {
    // An empty function is stored as a null source, which sends loadPictures back to the
    // platform's named images.
    pictureSourceSlot().install(source ? std::make_shared<PictureSource>(std::move(source)) : nullptr);
}

std::vector<ImagePtr> loadPictures(int64_t count) {
    const std::string prefix = pictureSizePrefix();
    auto source = pictureSourceSlot().get();
    std::vector<ImagePtr> pictures;
    for (int64_t n = 1; n <= count; ++n) {
        const std::string name = prefix + "_" + std::to_string(n);
        ImagePtr picture = source && *source ? (*source)(name) : platform::ui::Image::namedDecodedWhenUsed(name);
        // A gap ends the series: with count 4 and no third picture, two pictures come back even if
        // a fourth exists. A count of 0 or less gives an empty list.
        if (!picture || picture->isPlaceholder()) break;
        pictures.push_back(std::move(picture));
    }
    return pictures;
}

PictureView::PictureView(const platform::ui::Rect& frame, ImagePtr picture, ImagePtr following)
    : ImageView(frame), following_(std::move(following)) {
    setImage(std::move(picture));
}

void PictureView::drawRect(cairo_t* cr, const platform::ui::Rect& rect) {
    // The page itself is drawn first. The exchange then empties following_, so the first draw
    // hands the next picture over and later draws pass nullptr.
    ImageView::drawRect(cr, rect);
    // The following page's picture is ready when it is swiped to.
    platform::ui::Image::decodeAfterThisTurn(std::exchange(following_, nullptr));
}

std::vector<std::shared_ptr<PictureView>> makePictureViews(const std::vector<ImagePtr>& pictures,
                                                           const std::function<platform::ui::Rect(size_t)>& frameOf) {
    std::vector<std::shared_ptr<PictureView>> views;
    for (size_t i = 0; i < pictures.size(); ++i) {
        // With three pictures, page 0 gets picture 1 as its follower, page 1 gets picture 2 and
        // page 2 gets none.
        ImagePtr following = i + 1 < pictures.size() ? pictures[i + 1] : nullptr;
        views.push_back(platform::ui::View::make<PictureView>(frameOf(i), pictures[i], std::move(following)));
    }
    return views;
}

platform::ui::Color currentDotColor() {
    return platform::ui::Color::withRGBA(0.8667, 0.1882, 0.3922);
}

platform::ui::Color otherDotColor() {
    return platform::ui::Color::withWhite(0.6647);
}

std::shared_ptr<platform::ui::Button> makeSkipButton(int64_t tag, std::function<void(platform::ui::Control&)> action) {
    auto button = platform::ui::View::make<platform::ui::Button>(platform::ui::Rect(20, 10, 60.5, 44));
    button->setTag(tag);
    button->setImage(BaseHelperTheme::themeImageWithImageName("tiaoguojieshao"));
    button->setHidden(true);
    button->addAction(platform::ui::TouchUpInside, std::move(action));
    return button;
}

platform::ui::Rect veltraEnterButtonFrame(double pageX) {
    const platform::ui::Rect screen = platform::ui::Screen::main().bounds;
    // The lift is in points although the mode is in pixels. On a 320 x 568 point screen with the
    // usual lift, the frame starts at x 84.5 and y 443.
    const double lift = isSmallScreenMode() ? 115 : 125;
    return {pageX + (screen.width() - 151) / 2, screen.height() - lift, 151, 36.5};
}

}  // namespace quv::guide
