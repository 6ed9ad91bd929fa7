/*
 * Writes a picture into an archive as a nested object and rebuilds it from there. encode wraps the
 * picture in a short-lived ArchivedPicture, while decode reads the same two keys straight from the
 * nested decoder, so both sides must change together.
 */
#include "views/grids/ArchivedImage.h"

namespace quv::ArchivedImage {

namespace {

// The picture's bytes and scale, written as one nested object.
class ArchivedPicture : public platform::Archivable {
public:
    explicit ArchivedPicture(const platform::ui::Image& image) : image_(image) {}
    void encodeWithCoder(platform::Encoder& coder) const override {
        coder.encodeData(image_.pngData(), kDataKey);
        coder.encodeDouble(image_.scale(), kScaleKey);
    }
    // Empty because decode does not use this class to read.
    void initWithCoder(const platform::Decoder&) override {}

private:
    // A reference, not a copy: the wrapper must not outlive the picture.
    const platform::ui::Image& image_;
};

}  // namespace

void encode(const std::shared_ptr<platform::ui::Image>& image, platform::Encoder& coder, const std::string& key) {
    if (!image) {
        coder.encodeObject(static_cast<const platform::Archivable*>(nullptr), key);
        return;
    }
    ArchivedPicture archived(*image);
    coder.encodeObject(&archived, key);
}

std::shared_ptr<platform::ui::Image> decode(const platform::Decoder& coder, const std::string& key) {
    auto nested = coder.nestedDecoder(key);
    if (!nested) return nullptr;
    const double scale = nested->decodeDouble(kScaleKey);
    // A scale that is not above zero is replaced by 1.
    return platform::ui::Image::fromData(nested->decodeData(kDataKey), scale > 0 ? scale : 1);
}

}  // namespace quv::ArchivedImage
