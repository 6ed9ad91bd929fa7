#include "circles/CircleModel.h"

#include "data/ModelFields.h"

namespace quv {

QUV_MODEL_FIELDS(CircleModel) {
    m.field("id", &CircleModel::circleId);
    m.field("name", &CircleModel::name);
    m.field("desc", &CircleModel::desc);
    m.field("thumb", &CircleModel::thumb);
    m.field("users", &CircleModel::users);
    m.field("following", &CircleModel::following);
}

}  // namespace quv
