/*
 * Declares the stored and transmitted fields of picture and voice attachments, and splits a joined
 * address list into picture models.
 */
#include "data/AttachmentModels.h"

#include "data/ModelFields.h"
#include "utilities/NSStringCategory.h"

namespace quv {

QUV_MODEL_FIELDS(ImageModel) {
    m.field("thumb", &ImageModel::thumb).optional();
    m.field("original", &ImageModel::original).optional();
}

QUV_MODEL_FIELDS(AudioModel) {
    m.field("url", &AudioModel::url).optional();
    m.field("duration", &AudioModel::duration);
    m.field("isReaded", &AudioModel::isReaded).optional();
}

QUV_MODEL_FIELDS(AudioParams) {
    // Raw bytes go through dataField instead of field, which gives them their Base64 form in
    // dictionaries.
    m.dataField("data", &AudioParams::data);
    m.field("duration", &AudioParams::duration);
    m.field("isMp3", &AudioParams::isMp3);
}

QUV_MODEL_FIELDS(AttachmentOwnerRow) {
    m.field("masterId", &AttachmentOwnerRow::masterId);
    m.field("masterType", &AttachmentOwnerRow::masterType);
}

// Empty parts are kept: "a,,b" gives three models, the middle one with empty addresses, and an
// empty list gives one model with empty addresses.
std::vector<std::shared_ptr<ImageModel>> ImageModel::createImageModelsWithImgUrls(
    const std::string& imgUrls, const std::optional<std::string>& separatorChar) {
    // The fallback also keeps the loop finite: an empty separator would be found at start each
    // time and never move it forward.
    std::string separator = NSStringCategory::isNullOrEmpty(separatorChar) ? std::string(",") : *separatorChar;
    std::vector<std::shared_ptr<ImageModel>> models;
    size_t start = 0;
    while (true) {
        size_t at = imgUrls.find(separator, start);
        auto model = std::make_shared<ImageModel>();
        model->thumb = imgUrls.substr(start, at == std::string::npos ? std::string::npos : at - start);
        model->original = model->thumb;
        models.push_back(std::move(model));
        if (at == std::string::npos) break;
        start = at + separator.size();
    }
    return models;
}

}  // namespace quv
