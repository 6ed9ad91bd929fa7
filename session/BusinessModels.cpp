#include "session/BusinessModels.h"

#include "data/ModelFields.h"

namespace quv {

QUV_MODEL_FIELDS(OpenBusinessViewModel) {
    m.allOptional();
    m.field("price", &OpenBusinessViewModel::price);
    m.field("introUrl", &OpenBusinessViewModel::introUrl);
}

QUV_MODEL_FIELDS(BusinessMsnParams) {
    m.field("student", &BusinessMsnParams::student);
    m.field("classId", &BusinessMsnParams::classId);
    m.field("businessCode", &BusinessMsnParams::businessCode);
    m.field("familyId", &BusinessMsnParams::familyId);
    m.field("open", &BusinessMsnParams::open);
    m.field("size", &BusinessMsnParams::size);
    m.field("pullType", &BusinessMsnParams::pullType);
}

QUV_MODEL_FIELDS(BusinessMsnModel) {
    m.field("msn", &BusinessMsnModel::msn);
    m.field("phone", &BusinessMsnModel::phone);
}

QUV_MODEL_FIELDS(OpennedBusinessModel) {
    m.allOptional();
    m.field("businessId", &OpennedBusinessModel::businessId).required();
    m.field("businessName", &OpennedBusinessModel::businessName);
    m.field("dt", &OpennedBusinessModel::dt);
    m.field("icon", &OpennedBusinessModel::icon);
    m.field("price", &OpennedBusinessModel::price);
}

QUV_MODEL_FIELDS(BusinessDetailModel) {
    m.allOptional();
    m.field("businessCode", &BusinessDetailModel::businessCode);
    m.field("name", &BusinessDetailModel::name);
    m.field("desc", &BusinessDetailModel::desc);
}

QUV_MODEL_FIELDS(BusinessListModel) {
    m.allOptional();
    m.field("userId", &BusinessListModel::userId);
    m.field("userName", &BusinessListModel::userName);
    m.field("phone", &BusinessListModel::phone);
}

}  // namespace quv
