/*
 * Puts a picture from a web address, a local file or a grey square into an image view, either
 * plain or with rounded corners. The plain overloads lead to the fullest one, which sends local
 * paths to the file reader and the rest to the web loader. Loads under way for the view are
 * cancelled before a new picture or load is set, so an older reply does not replace newer content.
 * The completion blocks written here hold the view weakly. Downloaded pictures get their address
 * recorded before rounding, which lets the rounded copy be stored on disk and found by a later
 * call.
 */
#include "helpers/UIImageViewCategory.h"

#include <cmath>
#include <cstdio>
#include <system_error>

#include "helpers/UIImageCategory.h"
#include "platform/devices/ImageCache.h"
#include "platform/devices/ImageViewLoading.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/Console.h"
#include "platform/foundation/Sandbox.h"
#include "platform/foundation/Text.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Screen.h"
#include "platform/ui/View.h"

namespace quv::UIImageViewCategory {

namespace fs = std::filesystem;
using platform::ui::EdgeInsets;
using platform::ui::Size;

namespace {

// Slot on the view for a load started directly with the downloader, so that cancelLoads can find
// it.
constexpr const char* kCornerLoadSlot = "quv.cornerImageLoad";

bool isRemote(const std::string& url) {
    return platform::text::toLower(url.substr(0, 4)) == "http";
}

std::optional<fs::path> localPicturePath(const std::string& path, bool forWriting) {
    return platform::sandbox::localFile(
        path, forWriting ? platform::sandbox::LocalFileUse::Writing : platform::sandbox::LocalFileUse::Reading);
}

// Null when the path is not accepted, the file cannot be read or the data yields no image; callers
// choose what to show instead.
ImagePtr readLocalPicture(const std::string& path) {
    auto file = localPicturePath(path, false);
    if (!file) return nullptr;
    auto bytes = platform::sandbox::readFile(*file);
    if (!bytes) return nullptr;
    return platform::ui::Image::fromData(*bytes, platform::ui::Screen::main().scale);
}

double screenScale() {
    return platform::ui::Screen::main().scale;
}

// Follows the real screen scale, while doubledSizeOf uses a fixed factor of 2: at scale 3 a 50
// point side gives 150 here and 100 there.
Size pixelSizeOf(const platform::ui::View& view) {
    const double scale = screenScale();
    return {view.frame().width() * scale, view.frame().height() * scale};
}

Size doubledSizeOf(const platform::ui::View& view) {
    return {view.frame().width() * 2, view.frame().height() * 2};
}

// A number as its shortest text: "100", "0.5".
std::string numberText(double value) {
    char buffer[40];
    // The finite test and the bound come before the cast, which would be undefined for values
    // outside the range of long long.
    if (std::isfinite(value) && value == std::floor(value) && std::fabs(value) < 1e15) {
        std::snprintf(buffer, sizeof buffer, "%lld", static_cast<long long>(value));
    } else {
        std::snprintf(buffer, sizeof buffer, "%.15g", value);
    }
    return buffer;
}

bool isZero(const EdgeInsets& insets) {
    return insets == EdgeInsets{};
}

// Forgets the loads under way into the view: the next one replaces them.
void cancelLoads(platform::ui::ImageView& view) {
    // Two kinds of load can be under way: one started through the web image helpers, and one kept
    // in the corner slot. Both have to be stopped.
    platform::webimage::cancelCurrentImageLoad(view);
    if (auto* load = view.slotAs<std::shared_ptr<platform::ImageLoad>>(kCornerLoadSlot)) {
        if (*load) (*load)->cancel();
        view.removeSlot(kCornerLoadSlot);
    }
}

}  // namespace

ImagePtr greyPlaceholder() {
    // Pictures never change once made, so one grey square serves every view
    // of the thread.
    thread_local const ImagePtr grey = UIImageCategory::imageWithColor(platform::ui::Color::withRGB255(227, 227, 227));
    // This file records no resource path for the square, so its rounded copies are made anew and
    // do not reach the disk cache.
    return grey;
}

void setImageWithURLStr(const ImageViewPtr& view, const Url& url) {
    setImageWithURLStr(view, url, greyPlaceholder());
}

void setImageWithURLStr(const ImageViewPtr& view, const Url& url, ImagePtr placeholder) {
    setImageWithURLStr(view, url, std::move(placeholder), EdgeInsets{});
}

void setImageWithURLStr(const ImageViewPtr& view, const Url& url, ImagePtr placeholder, const EdgeInsets& edgeInset) {
    // An empty size stands for the view's own frame size.
    setImageWithURLStr(view, url, Size{}, std::move(placeholder), edgeInset, {});
}

void setImageWithURLStr(const ImageViewPtr& view, const Url& url, Size imgViewSize, ImagePtr placeholder,
                        const EdgeInsets& edgeInset) {
    setImageWithURLStr(view, url, imgViewSize, std::move(placeholder), edgeInset, {});
}

void setImageWithURLStr(const ImageViewPtr& view, const Url& url, Size imgViewSize, ImagePtr placeholder,
                        const EdgeInsets& edgeInset, platform::ImageCompletedBlock completed) {
    if (!view) return;
    // Read at the time of the call, so the view should already have its final frame.
    if (imgViewSize == Size{}) imgViewSize = view->frame().size;
    if (placeholder && !isZero(edgeInset)) {
        // Size and all four insets are part of the key because each changes the fitted picture. A
        // path "icon" in 80 x 60 with insets of 10 gives "icon_80_60_10_10_10_10".
        const std::string key = UIImageCategory::pathForResource(placeholder) + "_" + numberText(imgViewSize.width) +
                                "_" + numberText(imgViewSize.height) + "_" + numberText(edgeInset.top) + "_" +
                                numberText(edgeInset.left) + "_" + numberText(edgeInset.bottom) + "_" +
                                numberText(edgeInset.right);
        auto cache = platform::ImageCache::sharedImageCache();
        if (auto fitted = cache->imageFromDiskCacheForKey(key)) {
            placeholder = fitted;
        } else {
            // scaleImg takes its size from a view, and the requested size may differ from the real
            // view's frame, so a temporary view carries it.
            auto sized = std::make_shared<platform::ui::View>(platform::ui::Rect{{0, 0}, imgViewSize});
            if (auto made = UIImageCategory::scaleImg(placeholder, *sized, edgeInset)) {
                // When the insets leave 20 points or less, scaleImg returns the placeholder
                // itself, which is then stored under this key as well.
                placeholder = made;
                cache->storeImage(placeholder, key, true);
            }
        }
    }
    const std::string address = url.value_or(std::string());
    if (!address.empty() && !isRemote(address)) {
        // A local picture is set at once, without the placeholder, and `completed` is not called.
        // Callers that need to know must check the view afterwards, as the overload with a
        // SuccessBlock does.
        setLocalImageWithFullFile(view, address);
        return;
    }
    cancelLoads(*view);
    platform::webimage::setImageWithURL(view, address, placeholder, 0, std::move(completed));
}

void setLocalImageWithFullFile(const ImageViewPtr& view, const std::string& path) {
    if (!view) return;
    cancelLoads(*view);
    // An empty path shows the grey square, but a file that cannot be read sets a null image.
    view->setImage(path.empty() ? greyPlaceholder() : readLocalPicture(path));
}

void setImageWithLocalOrRemoteURLStr(const ImageViewPtr& view, const Url& url) {
    const std::string address = url.value_or(std::string());
    if (isRemote(address)) {
        setImageWithURLStr(view, address);
    } else if (!address.empty()) {
        setLocalImageWithFullFile(view, address);
    } else {
        if (view) cancelLoads(*view);
        platform::webimage::setImageWithURL(view, std::nullopt, greyPlaceholder());
    }
}

void setImageWithLocalOrRemoteURLStr(const ImageViewPtr& view, const Url& url, SuccessBlock shown) {
    const std::string address = url.value_or(std::string());
    if (!view || !isRemote(address)) {
        setImageWithLocalOrRemoteURLStr(view, url);
        // The local picture has been set by the time the call above returns, so the view can be
        // asked directly. For an empty address the grey square is shown without telling the
        // caller.
        if (view && !address.empty() && view->image() && shown) shown(view->image());
        return;
    }
    setImageWithURLStr(
        view, address, Size{}, greyPlaceholder(), EdgeInsets{},
        [shown = std::move(shown)](ImagePtr image, const std::string&, platform::ImageCacheType, const std::string&) {
            // A failed load is not reported through this block.
            if (image && shown) shown(std::move(image));
        });
}

void setCornerLocalImageWithFullFile(const ImageViewPtr& view, const std::string& path) {
    if (!view) return;
    setCornerLocalImageWithFullFile(view, path, pixelSizeOf(*view));
}

void setCornerLocalImageWithFullFile(const ImageViewPtr& view, const std::string& path, Size imgViewShowSize) {
    if (!view) return;
    cancelLoads(*view);
    ImagePtr image = path.empty() ? nullptr : readLocalPicture(path);
    // Unlike the plain version, an unreadable file also falls back to the grey square.
    if (!image) image = greyPlaceholder();
    view->setImage(
        UIImageCategory::createRoundedRectImage(image, imgViewShowSize, static_cast<int>(imgViewShowSize.width / 2)));
}

// Both the grey square and the later picture are rounded to a circle for a square view; the
// overload with a placeholder does the loading.
void setCornerImageWithURLStr(const ImageViewPtr& view, const Url& url) {
    if (!view) return;
    const Size pixels = pixelSizeOf(*view);
    setCornerImageWithURLStr(
        view, url,
        UIImageCategory::createRoundedRectImage(greyPlaceholder(), pixels, static_cast<int>(pixels.width / 2)));
}

void setCornerImageWithURLStr(const ImageViewPtr& view, const Url& url, int radius) {
    if (!view) return;
    setCornerImageWithURLStr(
        view, url, UIImageCategory::createRoundedRectImage(greyPlaceholder(), pixelSizeOf(*view), radius), radius);
}

// The radius counts pixels of a bitmap twice the view's size in points, not points of the view.
void setCornerImageWithURLStr(const ImageViewPtr& view, const Url& url, ImagePtr placeholder, int radius) {
    if (!view) return;
    const Size size = doubledSizeOf(*view);
    const std::string address = url.value_or(std::string());
    if (address.empty()) {
        cancelLoads(*view);
        view->setImage(UIImageCategory::createRoundedRectImage(placeholder, size, radius));
        return;
    }
    if (!isRemote(address)) {
        setCornerLocalImageWithFullFile(view, address);
        return;
    }
    cancelLoads(*view);
    // A strong reference in the block would keep the view alive until the request ends.
    std::weak_ptr<platform::ui::ImageView> weakView = view;
    platform::webimage::setImageWithURLRequest(
        view, address, {}, UIImageCategory::createRoundedRectImage(placeholder, size, radius),
        [weakView, address, size, radius](ImagePtr image) {
            auto strong = weakView.lock();
            if (!strong) return;
            // Must come before the rounding: the path becomes the cache key, and without it the
            // rounded copy would not be stored.
            UIImageCategory::setPathForResource(image, address);
            strong->setImage(UIImageCategory::createRoundedRectImage(image, size, radius));
        },
        [](const std::string&) {});
}

void setCornerImageWithURLStr(const ImageViewPtr& view, const Url& url, ImagePtr placeholder) {
    if (!view) return;
    const double scale = screenScale();
    const double p = view->frame().width() * scale;
    const std::string address = url.value_or(std::string());
    if (address.empty()) {
        cancelLoads(*view);
        view->setImage(UIImageCategory::createRoundedRectImage(placeholder, {p, view->frame().height() * scale},
                                                               static_cast<int>(p / 2)));
        return;
    }
    if (!isRemote(address)) {
        setCornerLocalImageWithFullFile(view, address);
        return;
    }
    cancelLoads(*view);
    // Shown at once, so the view has a picture during the lookup and the download.
    view->setImage(UIImageCategory::createRoundedRectImage(placeholder, {p, view->frame().height() * scale},
                                                           static_cast<int>(p / 2)));
    // The key must stay equal to the one createRoundedRectImage builds from the recorded address
    // and its suffix; if one changes, this lookup stops finding the copies.
    if (auto cached =
            platform::ImageCache::sharedImageCache()->imageFromDiskCacheForKey(address + "_RoundedRectImage")) {
        view->setImage(cached);
        return;
    }
    const Size size = doubledSizeOf(*view);
    // The bitmap is twice the view's width, so the plain width is half of it: a 50 point view
    // gives 100 pixels and radius 50.
    const int radius = static_cast<int>(view->frame().width());
    std::weak_ptr<platform::ui::ImageView> weakView = view;
    auto load = platform::ImageDownloader::sharedDownloader()->downloadImage(
        address, platform::ImageRetryFailed, {},
        [weakView, size, radius](ImagePtr image, const std::string& error, platform::ImageCacheType,
                                 const std::string& u) {
            auto strong = weakView.lock();
            // On an error the rounded placeholder stays in the view.
            if (!strong || !image || !error.empty()) return;
            // The load is finished, so a later cancelLoads must not find it.
            strong->removeSlot(kCornerLoadSlot);
            UIImageCategory::setPathForResource(image, u);
            strong->setImage(UIImageCategory::createRoundedRectImage(image, size, radius));
        });
    // Replaces no running load, as cancelLoads emptied the slot above.
    view->setSlot(kCornerLoadSlot, load);
}

void setImageWithDefaultImg(const ImageViewPtr& view, ImagePtr defaultImg, const std::string& imgUrlString,
                            const std::string& savePath, SuccessBlock success, FailureBlock failure) {
    // An empty address ends the call before anything changes: the default image is not set and
    // neither block runs.
    if (!view || imgUrlString.empty()) return;
    std::error_code ec;
    // A saved copy spares the download. The path is resolved for the same use as the write target
    // below, so both name the same file. A copy that cannot be read or decoded falls through to
    // the download.
    if (auto saved = localPicturePath(savePath, true); saved && fs::is_regular_file(*saved, ec)) {
        if (auto bytes = platform::sandbox::readFile(*saved)) {
            if (auto image = platform::ui::Image::fromData(*bytes, screenScale())) {
                cancelLoads(*view);
                view->setImage(image);
                if (success) success(image);
                return;
            }
        }
    }
    cancelLoads(*view);
    std::weak_ptr<platform::ui::ImageView> weakView = view;
    platform::webimage::setImageWithURLRequest(
        view, imgUrlString, {{"Accept", "image/*"}}, defaultImg,
        [weakView, savePath, success](ImagePtr image) {
            // The caller is told and the copy is saved even when the view is gone; just the
            // display needs it. The block runs before the write, so the file may not exist yet at
            // that point.
            if (success) success(image);
            if (auto strong = weakView.lock()) strong->setImage(image);
            // An empty path means that no copy is wanted.
            if (savePath.empty()) return;
            auto target = localPicturePath(savePath, true);
            std::error_code dirError;
            // The error code keeps this from throwing; if the folder is missing, the write below
            // fails and is logged.
            if (target) fs::create_directories(target->parent_path(), dirError);
            // The decoded picture is encoded again as JPEG, so the file does not hold the bytes
            // that were received.
            if (!target || !platform::sandbox::writeFileAtomically(*target, image->jpegData(1.0))) {
                platform::console::log("picture copy not written: the path is outside the sandbox or not writable");
            }
        },
        [failure](const std::string& error) {
            if (failure) failure(error);
        });
}

}  // namespace quv::UIImageViewCategory
