#pragma once
// Downloads pictures with plain GETs and keeps them in the shared image cache
// under their URL: a picture already in the cache is answered at once. The
// completion runs on the main queue with the picture, or nullptr when the
// download failed or the bytes are no picture.
#include <functional>
#include <memory>
#include <string>

namespace platform::ui {
class Image;
}

namespace quv {

class ImageDownloader {
public:
    using Completion = std::function<void(std::shared_ptr<platform::ui::Image> image)>;

    static std::shared_ptr<ImageDownloader> sharedDownloader();

    void downloadImageWithURL(const std::string& url, Completion completion);
};

}  // namespace quv
