#include "services/PaymentModels.h"

#include "data/ModelFields.h"

namespace quv {

QUV_MODEL_FIELDS(PaySelectionListModel) {
    m.allOptional();
    m.field("icon", &PaySelectionListModel::icon);
    m.field("paySelectionName", &PaySelectionListModel::paySelectionName);
    m.field("paySelectionDescription", &PaySelectionListModel::paySelectionDescription);
}

QUV_MODEL_FIELDS(OnlinePayModel) {
    m.allOptional();
    m.field("name", &OnlinePayModel::name);
    m.field("value", &OnlinePayModel::value);
    m.field("sectionName", &OnlinePayModel::sectionName);
    m.field("order", &OnlinePayModel::order);
    m.field("count", &OnlinePayModel::count);
}

}  // namespace quv
