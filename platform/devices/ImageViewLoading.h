#pragma once
// Putting a web picture into an image view: the placeholder at once, then
// the picture when it has come (from the cache or the network). A later
// load into the same view replaces an earlier one, whose picture then never
// shows. The view is held weakly: a view that is gone by the time the
// picture comes is not touched. Called on the main thread.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/devices/ImageDownloader.h"

namespace platform {

namespace ui {
class Image;
class ImageView;
}  // namespace ui

namespace webimage {

// Through the shared downloader and its cache. A missing or empty address
// leaves the placeholder and reports a failure to `completed`.
void setImageWithURL(const std::shared_ptr<ui::ImageView>& view, const std::optional<std::string>& url,
                     std::shared_ptr<ui::Image> placeholder, unsigned options = 0, ImageCompletedBlock completed = {});

using ImageSuccessBlock = std::function<void(std::shared_ptr<ui::Image> image)>;
using ImageFailureBlock = std::function<void(const std::string& error)>;

// One GET with headers, outside the cache. With a success block the caller
// puts the picture into the view itself; without one the view shows it.
void setImageWithURLRequest(const std::shared_ptr<ui::ImageView>& view, const std::string& url,
                            const HttpHeaders& headers, std::shared_ptr<ui::Image> placeholder,
                            ImageSuccessBlock success, ImageFailureBlock failure);

// Stops the view's load under way, if any.
void cancelCurrentImageLoad(ui::ImageView& view);

}  // namespace webimage
}  // namespace platform
