#pragma once
// Picture helpers of the toolbox: scaling and cropping photos before upload,
// one-colour and circular images, screen images and snapshots, thumbnails,
// pictures from resource bundles, and a remote picture's pixel size learnt
// from its first bytes.
//
// Contexts without an explicit scale draw at scale 1. A missing image, or a
// size that gives no picture (zero, negative or too large), gives nullptr.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/ui/Color.h"
#include "platform/ui/Geometry.h"

namespace platform {
enum class MediaSourceType;
}

namespace platform::ui {
class Image;
class View;
}  // namespace platform::ui

namespace quv {

class HttpOperation;

class TzImageHelper : public std::enable_shared_from_this<TzImageHelper> {
public:
    using ImagePtr = std::shared_ptr<platform::ui::Image>;
    using SizeBlock = std::function<void(platform::ui::Size pixelSize)>;

    // Picture types of the remote size reader.
    enum class PictureType { None = 0, PNG = 1, JPEG = 2, GIF = 3 };

    // Unchanged below 640 points wide; otherwise scaled so that the shorter
    // side is 640 (aspect-fill crop).
    static ImagePtr imageByScalingToMaxSize(const ImagePtr& image);
    // Aspect-fill into the target size, centred and cropped.
    static ImagePtr imageByScalingAndCroppingForSourceImage(const ImagePtr& image, platform::ui::Size targetSize);
    // A 1 x 1 image of the colour (UIImageCategory::imageWithColor).
    static ImagePtr imageWithColor(const platform::ui::Color& color);
    // An image of the frame's size (screen scale, transparent) with a
    // centred filled circle of diameter width - 2.
    static ImagePtr circularImageWithFrame(const platform::ui::Rect& frame, const platform::ui::Color& color);
    // A blank image the size of the screen.
    static ImagePtr getScreenImage();
    // The view's layer tree drawn into an image of its bounds' size.
    static ImagePtr uisnapshot(platform::ui::View& view);
    // The image stretched to the size.
    static ImagePtr thumbnailWithImage(const ImagePtr& image, platform::ui::Size size);
    // The image scaled to fit the size with its aspect kept; the result has the fitted size.
    static ImagePtr thumbnailWithImageWithoutScale(const ImagePtr& image, platform::ui::Size size);
    // An image of exactly the size with the aspect-fitted picture centred.
    static ImagePtr thumbnailWithImageWithoutScaleWithWithBgColor(const ImagePtr& image, platform::ui::Size size);

    // ---- What the picture pickers ask before they open ----------------------
    // Access: false only when the person or a restriction refused it (true
    // when granted and when not asked yet).
    static bool isOpenAlbumPermissions();
    static bool isOpenCameraPermissions();
    static bool isCameraAvailable();
    static bool isPhotoLibraryAvailable();
    static bool isFrontCameraAvailable();
    static bool isRearCameraAvailable();
    // Whether the source offers the media type ("public.image",
    // "public.movie"); an empty type is logged and answers false.
    static bool cameraSupportsMedia(const std::string& mediaType, platform::MediaSourceType sourceType);
    static bool doesCameraSupportShootingVideos();
    static bool doesCameraSupportTakingPhotos();
    static bool canUserPickVideosFromPhotoLibrary();
    static bool canUserPickPhotosFromPhotoLibrary();

    // The main bundle's path of "<bundle>.bundle/<name>@2x.png", or nullopt.
    static std::optional<std::string> getPngImgPathWithBundle(const std::string& bundle, const std::string& name);
    // That file read at the screen's scale.
    static ImagePtr imageFromBundle(const std::string& bundle, const std::string& name);

    // Reports a remote picture's pixel size: calls `startBlock` at once, then
    // `complete` on the main queue with the size read from the picture's
    // first bytes (fetched with a GET and a "Range" header), or at once from
    // the image cache when it holds the picture. A URL without a known
    // extension sends nothing and calls nothing; so does a failed request.
    // A later call replaces the completion of an earlier one still waiting.
    // The helper must be held by a std::shared_ptr (std::make_shared).
    void sizeForImageWithURLString(const std::string& url, std::function<void()> startBlock, SizeBlock complete);

    // The picture type and the byte range to ask for, by the URL's text.
    static PictureType pictureTypeForUrl(std::string_view url);
    static std::string rangeForType(PictureType type);
    // The pixel size read from the first bytes of a picture as the range of
    // its type delivers them (PNG: bytes 16-23, JPEG: 0-209, GIF: 6-9);
    // zero when the bytes are too few or not understood.
    static platform::ui::Size sizeFromChunk(PictureType type, std::string_view chunk);

private:
    SizeBlock completion_;
    PictureType type_ = PictureType::None;
};

}  // namespace quv
