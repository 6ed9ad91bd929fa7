/*
 * Describes, key by key, how the service models are read from JSON, and lets fillFromItem lay a
 * partial item over a model that already has values. In most blocks allOptional() sets the default
 * and required() then takes single keys out of it, so the order of these calls matters. The key
 * "price" is read in several ways, through yuanPrice, fenPrice, readyPrice or as a plain field,
 * and the choice belongs to the model.
 */
#include "session/BusinessModels.h"

#include "data/ModelFields.h"

namespace quv {

// Overwrites just the fields for which the item has a usable value and does not check for required
// keys. Items can thus be applied one after another: if the first gives a name and a price and the
// second only a price, the name stays and the second price wins. An item that is not an object
// changes nothing.
void fillFromItem(Model& model, const nlohmann::json& item) {
    if (!item.is_object()) return;
    const ModelInfo& info = model.modelInfo();
    for (const FieldInfo& field : info.fields()) {
        // Keeps fields such as ProjectModel's isGroupBusiness under the control of the code that
        // sets them, even if the item has a key of that name.
        if (field.ignored) continue;
        // The lookup uses the JSON key, which may differ from the field name: the phone of
        // BusinessStudentListModel is found under "telePhone".
        auto found = item.find(info.jsonKeyFor(field));
        if (found == item.end() || found->is_null()) continue;
        // A value that does not convert leaves the field as it was.
        std::string error;
        field.ops->fromJson(model, *found, error);
    }
}

QUV_MODEL_FIELDS(OpenBusinessViewModel) {
    m.allOptional();
    m.yuanPrice("price", &OpenBusinessViewModel::price);
    m.field("introUrl", &OpenBusinessViewModel::introUrl);
}

// No field is marked optional here, in contrast to most models below.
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

// Only the id of the service has to be present; a missing name, date, icon or price does not
// reject the entry.
QUV_MODEL_FIELDS(OpennedBusinessModel) {
    m.allOptional();
    m.field("businessId", &OpennedBusinessModel::businessId).required();
    m.field("businessName", &OpennedBusinessModel::businessName);
    m.field("dt", &OpennedBusinessModel::dt);
    m.field("icon", &OpennedBusinessModel::icon);
    m.readyPrice("price", &OpennedBusinessModel::price);
}

// An entry needs its code, status and belongTo; the rest may be missing, so screens must cope with
// absent dates and prices.
QUV_MODEL_FIELDS(BusinessDetailModel) {
    m.allOptional();
    m.field("businessCode", &BusinessDetailModel::businessCode).required();
    m.field("icon", &BusinessDetailModel::icon);
    m.field("name", &BusinessDetailModel::name);
    m.field("openedDate", &BusinessDetailModel::openedDate);
    m.field("expiredDate", &BusinessDetailModel::expiredDate);
    m.field("serverDate", &BusinessDetailModel::serverDate);
    m.yuanPrice("price", &BusinessDetailModel::price);
    m.field("usedMonth", &BusinessDetailModel::usedMonth);
    m.field("desc", &BusinessDetailModel::desc);
    m.field("status", &BusinessDetailModel::status).required();
    m.field("belongTo", &BusinessDetailModel::belongTo).required();
    m.field("isPackage", &BusinessDetailModel::isPackage);
    m.field("isGroupBusiness", &BusinessDetailModel::isGroupBusiness);
}

// Restates the rules for the thirteen names that BusinessDetailModel declares. Compared with a
// single service, businessCode becomes optional, while openedDate, price, usedMonth and isPackage
// become required. A field added to BusinessDetailModel keeps its own rule unless it is listed
// here too.
QUV_MODEL_FIELDS(BusinessDetailGroupModel) {
    for (const char* name : {"openedDate", "price", "usedMonth", "status", "belongTo", "isPackage"})
        m.inherited(name).required();
    for (const char* name : {"icon", "name", "desc", "isGroupBusiness", "businessCode", "expiredDate", "serverDate"})
        m.inherited(name).optional();
    m.field("subBusinessDetailModels", &BusinessDetailGroupModel::subBusinessDetailModels).optional();
}

QUV_MODEL_FIELDS(ProjectModel) {
    m.allOptional();
    m.field("businessCode", &ProjectModel::businessCode);
    m.field("icon", &ProjectModel::icon);
    m.field("name", &ProjectModel::name);
    m.field("payType", &ProjectModel::payType);
    m.field("openedDate", &ProjectModel::openedDate);
    m.field("expiredDate", &ProjectModel::expiredDate);
    m.field("serverDate", &ProjectModel::serverDate);
    // Read through fenPrice, whereas BusinessDetailModel reads the same key through yuanPrice;
    // copying the line between the two blocks would change the amount.
    m.fenPrice("price", &ProjectModel::price);
    m.field("usedMonth", &ProjectModel::usedMonth);
    m.field("desc", &ProjectModel::desc);
    m.field("status", &ProjectModel::status);
    m.field("state", &ProjectModel::state);
    m.field("belongTo", &ProjectModel::belongTo);
    m.field("isPackage", &ProjectModel::isPackage);
    // Set by the grouping of the service-detail request only.
    m.field("isGroupBusiness", &ProjectModel::isGroupBusiness).ignored();
    m.field("subBusinessDetailModels", &ProjectModel::subBusinessDetailModels).ignored();
}

QUV_MODEL_FIELDS(BusinessListModel) {
    m.allOptional();
    m.field("userId", &BusinessListModel::userId);
    m.field("userName", &BusinessListModel::userName);
    m.field("userThumb", &BusinessListModel::userThumb);
    m.field("phone", &BusinessListModel::phone);
    m.field("openedCount", &BusinessListModel::openedCount);
    m.field("openCount", &BusinessListModel::openCount);
    m.field("businessType", &BusinessListModel::businessType);
}

// Four of the five keys differ from the field names, and none of the five is optional.
QUV_MODEL_FIELDS(BusinessStudentListModel) {
    m.field("studentId", &BusinessStudentListModel::studentId).json("id");
    m.field("studentName", &BusinessStudentListModel::studentName).json("name");
    m.field("studentThumb", &BusinessStudentListModel::studentThumb).json("avatarThumb");
    m.field("phone", &BusinessStudentListModel::phone).json("telePhone");
    m.field("isInvitedClass", &BusinessStudentListModel::isInvitedClass);
}

// Nothing is required, not even the period, which BusinessOrderModel below insists on.
QUV_MODEL_FIELDS(PayRecordModel) {
    m.allOptional();
    m.field("period", &PayRecordModel::period);
    m.field("openedDate", &PayRecordModel::openedDate);
    m.field("expiredDate", &PayRecordModel::expiredDate);
    m.yuanPrice("price", &PayRecordModel::price);
    m.field("state", &PayRecordModel::state);
    m.field("type", &PayRecordModel::type);
    m.field("orderID", &PayRecordModel::orderID);
}

QUV_MODEL_FIELDS(BusinessOrderModel) {
    m.allOptional();
    m.field("openedDate", &BusinessOrderModel::openedDate);
    m.field("expiredDate", &BusinessOrderModel::expiredDate);
    m.field("orderID", &BusinessOrderModel::orderID);
    m.field("period", &BusinessOrderModel::period).required();
    // A plain field, without the price conversion that PayRecordModel applies to the same key.
    m.field("price", &BusinessOrderModel::price);
    m.field("type", &BusinessOrderModel::type);
}

QUV_MODEL_FIELDS(ServiceCheck4UserModel) {
    m.allOptional();
    // The only required key; it is read from "id", so an entry without it is not accepted while
    // all other details may be absent.
    m.field("checkId", &ServiceCheck4UserModel::checkId).json("id").required();
    m.field("userName", &ServiceCheck4UserModel::userName);
    m.field("userThumb", &ServiceCheck4UserModel::userThumb);
    m.field("phone", &ServiceCheck4UserModel::phone);
    m.field("schoolName", &ServiceCheck4UserModel::schoolName);
    m.field("className", &ServiceCheck4UserModel::className);
    m.field("dt", &ServiceCheck4UserModel::dt);
}

}  // namespace quv
