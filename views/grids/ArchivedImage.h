#pragma once
// A picture as a model field (include in .cpp files only, after
// data/ModelFields.h): archived as a nested object of its PNG bytes
// ("imageData") and its scale ("scale"), an explicit nil for none; never a
// dictionary value or a table column. The icon grids' items and the desk's
// tiles keep their pictures this way (a stored format).
#include <memory>
#include <string>

#include "data/ModelFields.h"
#include "platform/ui/Image.h"

namespace quv {

namespace ArchivedImage {
constexpr const char* kDataKey = "imageData";
constexpr const char* kScaleKey = "scale";

void encode(const std::shared_ptr<platform::ui::Image>& image, platform::Encoder& coder, const std::string& key);
// The picture under the key; nullptr for nil, another kind of value or bytes that are no picture.
std::shared_ptr<platform::ui::Image> decode(const platform::Decoder& coder, const std::string& key);
}  // namespace ArchivedImage

template <>
struct Codec<std::shared_ptr<platform::ui::Image>> {
    using Value = std::shared_ptr<platform::ui::Image>;
    static bool isSet(const Value& value) { return value != nullptr; }
    static bool fromJson(Value&, const nlohmann::json&, std::string& error) {
        error = "a picture has no dictionary form";
        return false;
    }
    static nlohmann::json toJson(const Value&) { return nullptr; }
    static void encode(const Value& value, platform::Encoder& coder, const std::string& key) {
        ArchivedImage::encode(value, coder, key);
    }
    static void decode(Value& value, const platform::Decoder& coder, const std::string& key) {
        value = ArchivedImage::decode(coder, key);
    }
    static bool equal(const Value& a, const Value& b) {
        if (!a || !b) return a == b;
        return a == b || a->pngData() == b->pngData();
    }
    static const char* sqlType() { return "BLOB"; }
    static nlohmann::json toColumn(const Value&) { return nullptr; }
    static bool fromColumn(Value& value, const nlohmann::json&) {
        value = nullptr;
        return true;
    }
};

}  // namespace quv
