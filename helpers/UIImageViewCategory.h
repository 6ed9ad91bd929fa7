#pragma once
// Putting pictures into image views: from a web address or a local file,
// with a placeholder (the grey one by default, or the caller's fitted to the
// view with insets), as rounded-corner or circular avatars, or with a local
// copy kept for next time. Main thread only; a view that is gone when its
// picture comes is not touched, and a later load into a view replaces an
// earlier one.
//
// An address that does not start with "http" is a local file: it is read
// only when it lies inside the application's resources or the sandbox (a
// relative name is looked up there and may not contain ".."). A local copy
// is written only inside the sandbox.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/devices/ImageDownloader.h"
#include "platform/ui/Geometry.h"

namespace platform::ui {
class Image;
class ImageView;
}  // namespace platform::ui

namespace quv::UIImageViewCategory {

using ImagePtr = std::shared_ptr<platform::ui::Image>;
using ImageViewPtr = std::shared_ptr<platform::ui::ImageView>;
using Url = std::optional<std::string>;

// The grey placeholder: one point of red = green = blue = 227/255.
ImagePtr greyPlaceholder();

// With the grey placeholder.
void setImageWithURLStr(const ImageViewPtr& view, const Url& url);
// With zero insets.
void setImageWithURLStr(const ImageViewPtr& view, const Url& url, ImagePtr placeholder);
// With the view's own size and no completion.
void setImageWithURLStr(const ImageViewPtr& view, const Url& url, ImagePtr placeholder,
                        const platform::ui::EdgeInsets& edgeInset);
void setImageWithURLStr(const ImageViewPtr& view, const Url& url, platform::ui::Size imgViewSize, ImagePtr placeholder,
                        const platform::ui::EdgeInsets& edgeInset);
// The full form: a zero size means the view's size; a placeholder with insets
// is fitted to that size (and kept in the picture cache). A web address loads
// through the image downloader; another non-empty text is a local file (the
// placeholder and the completion are then not used); an empty one leaves the
// placeholder.
void setImageWithURLStr(const ImageViewPtr& view, const Url& url, platform::ui::Size imgViewSize, ImagePtr placeholder,
                        const platform::ui::EdgeInsets& edgeInset, platform::ImageCompletedBlock completed);

// A non-empty path: the file as a picture at the screen's scale (nothing when
// it cannot be read or lies outside the resources and the sandbox); an empty
// path: the grey placeholder.
void setLocalImageWithFullFile(const ImageViewPtr& view, const std::string& path);
// A web address (starting with "http" in any case) or else a local file.
void setImageWithLocalOrRemoteURLStr(const ImageViewPtr& view, const Url& url);

// The file's picture (the grey placeholder when there is none) rounded with
// half the width as radius, at the view's pixel size or the given one.
void setCornerLocalImageWithFullFile(const ImageViewPtr& view, const std::string& path);
void setCornerLocalImageWithFullFile(const ImageViewPtr& view, const std::string& path,
                                     platform::ui::Size imgViewShowSize);

// Circular, with the grey placeholder.
void setCornerImageWithURLStr(const ImageViewPtr& view, const Url& url);
// Rounded corners of `radius` pixels, with the grey placeholder.
void setCornerImageWithURLStr(const ImageViewPtr& view, const Url& url, int radius);
// Rounded corners: one GET (outside the cache); the picture is rounded at
// twice the view's size.
void setCornerImageWithURLStr(const ImageViewPtr& view, const Url& url, ImagePtr placeholder, int radius);
// Circular: the rounded picture of an address is kept in the picture cache
// and shown from there next time without a download.
void setCornerImageWithURLStr(const ImageViewPtr& view, const Url& url, ImagePtr placeholder);

using SuccessBlock = std::function<void(ImagePtr image)>;
using FailureBlock = std::function<void(const std::string& error)>;
// The copy at `savePath` when there is one; else the picture is downloaded
// ("Accept: image/*"), shown and written there as JPEG. Nothing for an empty
// address.
void setImageWithDefaultImg(const ImageViewPtr& view, ImagePtr defaultImg, const std::string& imgUrlString,
                            const std::string& savePath, SuccessBlock success, FailureBlock failure);
// As setImageWithLocalOrRemoteURLStr above; `shown` hears the picture once it
// is in the view: a local file's at once, a web picture's when it has come.
// It never hears the placeholder, nor an address that gave no picture.
void setImageWithLocalOrRemoteURLStr(const ImageViewPtr& view, const Url& url, SuccessBlock shown);

}  // namespace quv::UIImageViewCategory
