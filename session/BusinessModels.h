#pragma once
// The records of the operator's service packages ("business" in the names)
// that the user module and the learning-app module send and parse, and that
// the service screens pass to each other. Plain property bags.
//
// Three ways of filling exist, each record says which:
// - reply mapping: the model mechanism (data/Model.h), required keys and all;
// - dictionary filling (fillFromItem): every field whose key the item holds
//   takes the value as it was sent, read by value (a number stays the number
//   sent, a text the text sent; prices, units and dates are not converted);
//   a value of another kind (a list, an object) leaves the field as it was,
//   and nothing is required;
// - built by a screen.
// Integer dates are milliseconds since 1970 as the reply gives them. A
// price is read into whole fen by its field's codec, in the unit the reply
// counts in (yuan unless a field says otherwise), whichever way the record
// is filled; it is empty where the reply gives none, or gives it in a form
// that is no price (a text that is no decimal number, a boolean, a negative
// or absurd amount): no price is known then, which a price of 0 is not.
#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/RootModel.h"
#include "platform/foundation/Date.h"
#include "session/UserModuleModels.h"
#include "utilities/Fen.h"

namespace quv {

// Dictionary filling: the model's fields that the item holds, each on its own.
void fillFromItem(Model& model, const nlohmann::json& item);

// An orderable service of a city, the entry of the service pickers (reply
// mapping of the name-value list, every field optional; "id" is `modelId`).
class OpenBusinessViewModel : public NameValueModel {
public:
    std::optional<Fen> price;
    std::optional<std::string> introUrl;
    QUV_MODEL(OpenBusinessViewModel, NameValueModel)
};

// The parameter record of the service requests, built by the screens. No
// field is optional: the opening-SMS request sends a text without a value
// as JSON null (its "classId" then replaces the role's with null).
class BusinessMsnParams : public Model {
public:
    std::optional<std::string> student;
    std::optional<std::string> classId;
    std::optional<std::string> businessCode;
    int64_t familyId = 0;
    bool open = false;  // YES orders, NO cancels
    int64_t size = 0;
    int64_t pullType = 0;
    QUV_MODEL(BusinessMsnParams, Model)
};

// The SMS text that orders a service and the number to send it to (the
// whole reply; "msn" and "phone" are required).
class BusinessMsnModel : public RootModel {
public:
    std::string msn;
    std::string phone;
    QUV_MODEL(BusinessMsnModel, RootModel)
};

// A service the signed-in user has ordered ("businessId" required). Its
// price comes ready to show: a monthly price in yuan, or the server's own
// words ("5元/月").
class OpennedBusinessModel : public BaseModel {
public:
    std::string businessId;
    std::optional<std::string> businessName;
    std::optional<platform::Date> dt;
    std::optional<std::string> icon;
    ReadyPrice price;
    QUV_MODEL(OpennedBusinessModel, BaseModel)
};

// A service package as the learning-app module describes it to a family
// (reply mapping): "businessCode", "status" and "belongTo" are required.
// `belongTo` is the code of the package it belongs to, "0" for none.
class BusinessDetailModel : public BaseModel {
public:
    std::string businessCode;
    std::string icon;
    std::string name;
    int64_t openedDate = 0;
    int64_t expiredDate = 0;
    int64_t serverDate = 0;
    std::optional<Fen> price;
    int64_t usedMonth = 0;
    std::string desc;
    bool status = false;  // opened for the family
    std::string belongTo;
    bool isPackage = false;
    bool isGroupBusiness = false;
    QUV_MODEL(BusinessDetailModel, BaseModel)
};

// A package with its member packages (command 10090). Its own optional
// fields replace the base's: "openedDate", "price", "usedMonth", "status",
// "belongTo" and "isPackage" are required here, "businessCode" is not.
class BusinessDetailGroupModel : public BusinessDetailModel {
public:
    std::vector<std::shared_ptr<BusinessDetailGroupModel>> subBusinessDetailModels;
    QUV_MODEL(BusinessDetailGroupModel, BusinessDetailModel)
};

// A family's service record (command 10086), filled from the item's
// dictionary. The reply counts `price` in fen. `isGroupBusiness` and the members are set
// by the grouping, never read from the reply.
class ProjectModel : public BaseModel {
public:
    std::optional<std::string> businessCode;
    std::optional<std::string> icon;
    std::optional<std::string> name;
    std::optional<std::string> payType;  // a number written as text
    int64_t openedDate = 0;
    int64_t expiredDate = 0;
    int64_t serverDate = 0;
    std::optional<Fen> price;
    int64_t usedMonth = 0;
    std::optional<std::string> desc;
    std::optional<int64_t> status;  // 1: opened; absent when the reply has none
    int64_t state = 0;
    std::optional<std::string> belongTo;
    int64_t isPackage = 0;
    bool isGroupBusiness = false;
    std::vector<std::shared_ptr<ProjectModel>> subBusinessDetailModels;
    QUV_MODEL(ProjectModel, BaseModel)
};

// A student of a teacher's class with the class's service counts (reply
// mapping, every field optional). `userId` goes out as `familyId`.
class BusinessListModel : public BaseModel {
public:
    std::string userId;
    std::string userName;
    std::string userThumb;
    std::string phone;
    int64_t openedCount = 0;
    int64_t openCount = 0;
    uint64_t businessType = 0;
    QUV_MODEL(BusinessListModel, BaseModel)
};

// A student of the class service list of one edition (reply mapping, every
// field required): "id", "name", "avatarThumb", "telePhone",
// "isInvitedClass" (0 joined, 1 invited, 2 not invited).
class BusinessStudentListModel : public BaseModel {
public:
    std::string studentId;
    std::string studentName;
    std::string studentThumb;
    std::string phone;
    int64_t isInvitedClass = 0;
    QUV_MODEL(BusinessStudentListModel, BaseModel)
};

// One payment record of a service (command 100861), filled from the item's
// dictionary.
class PayRecordModel : public BaseModel {
public:
    std::optional<int64_t> period;  // months paid for
    std::optional<int64_t> openedDate;
    std::optional<int64_t> expiredDate;
    std::optional<Fen> price;
    int64_t state = 0;
    int64_t type = 0;
    std::optional<std::string> orderID;
    QUV_MODEL(PayRecordModel, BaseModel)
};

// An order record (reply mapping; only "period" is required).
class BusinessOrderModel : public BaseModel {
public:
    int64_t openedDate = 0;
    int64_t expiredDate = 0;
    std::optional<std::string> orderID;
    int64_t period = 0;
    int64_t price = 0;
    int64_t type = 0;
    QUV_MODEL(BusinessOrderModel, BaseModel)
};

// A parent's request concerning the user's service, awaiting or past review
// (reply mapping; "id" is `checkId`, the only required key).
class ServiceCheck4UserModel : public BaseModel {
public:
    int64_t checkId = 0;
    std::optional<std::string> userName;
    std::optional<std::string> userThumb;
    std::optional<std::string> phone;
    std::optional<std::string> schoolName;
    std::optional<std::string> className;
    std::optional<platform::Date> dt;
    QUV_MODEL(ServiceCheck4UserModel, BaseModel)
};

}  // namespace quv
