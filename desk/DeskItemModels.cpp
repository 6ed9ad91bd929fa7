/*
 * Binds the members of the two item types to named fields, each required unless marked optional.
 */
#include "desk/DeskItemModels.h"

#include "data/ModelFields.h"

namespace quv {

QUV_MODEL_FIELDS(EducationAidModel) {
    // The member's name differs from the JSON key, which is plain "id".
    m.field("aidId", &EducationAidModel::aidId).json("id");
    m.field("title", &EducationAidModel::title).optional();
    m.field("thumb", &EducationAidModel::thumb).optional();
    m.field("desc", &EducationAidModel::desc).optional();
    m.field("dt", &EducationAidModel::dt).optional();
    m.field("url", &EducationAidModel::url);
}

// In the order of the columns of "campusNews".
QUV_MODEL_FIELDS(CampusNewsModel) {
    m.field("newsId", &CampusNewsModel::newsId).json("id");
    m.field("title", &CampusNewsModel::title).optional();
    m.field("summary", &CampusNewsModel::summary).optional();
    // Required although the member is a std::optional; in EducationAidModel the same field may be
    // missing.
    m.field("dt", &CampusNewsModel::dt);
    m.field("image", &CampusNewsModel::image).optional();
    m.field("comments", &CampusNewsModel::comments).optional();
    m.field("url", &CampusNewsModel::url).optional();
}

}  // namespace quv
