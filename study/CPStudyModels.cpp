/*
 * Maps the study models to the JSON keys they are read from and written under, and makes a
 * learning-path line from a record. The keys matter beyond the server: the study tables turn these
 * models into rows by the same names.
 */
#include "study/CPStudyModels.h"

#include <nlohmann/json.hpp>

#include "data/ModelFields.h"

namespace quv {

QUV_MODEL_FIELDS(CPBannerImageModel) {
    m.allOptional();
    m.field("large", &CPBannerImageModel::large);
    m.field("medium", &CPBannerImageModel::medium);
    m.field("small", &CPBannerImageModel::small);
    m.field("less", &CPBannerImageModel::less);
}

QUV_MODEL_FIELDS(CPBannerModel) {
    // The order matters: everything is made optional first, then "id" alone is made required
    // again.
    m.allOptional();
    m.field("bannerId", &CPBannerModel::bannerId).json("id").required();
    m.field("appId", &CPBannerModel::appId);
    m.field("url", &CPBannerModel::url);
    m.field("title", &CPBannerModel::title);
    m.field("des", &CPBannerModel::des).json("description");
    m.field("images", &CPBannerModel::images);
}

QUV_MODEL_FIELDS(CPScoreModel) {
    // Without `allOptional` a field is required, so only `appId` needs a mark here.
    m.field("scoreId", &CPScoreModel::scoreId).json("id");
    m.field("appId", &CPScoreModel::appId).optional();
    m.field("thumb", &CPScoreModel::thumb);
    m.field("score", &CPScoreModel::score);
    m.field("des", &CPScoreModel::des).json("description");
    m.field("datetime", &CPScoreModel::datetime);
    m.field("dt", &CPScoreModel::dt);
}

StudyRecordRow StudyRecordRow::of(const CPScoreModel& record) {
    return StudyRecordRow{.content = record.des, .date = record.datetime, .thumURL = record.thumb};
}

}  // namespace quv
