#include "contacts/ContactModels.h"

#include <algorithm>

#include "contacts/MessageDataForContacts.h"
#include "data/ModelFields.h"
#include "utilities/NSStringCategory.h"

namespace quv {

QUV_MODEL_FIELDS(PersonModel) {
    m.field("personId", &PersonModel::personId).json("id");
    m.field("name", &PersonModel::name).optional();
    m.field("groupIds", &PersonModel::groupIds).optional();
    m.field("type", &PersonModel::type);
    m.field("avatar", &PersonModel::avatar).optional();
    m.field("avatarThumb", &PersonModel::avatarThumb).optional();
    m.field("phone", &PersonModel::phone).optional();
    m.field("relation", &PersonModel::relation).optional();
    m.field("stuNumber", &PersonModel::stuNumber).optional();
    m.field("stuName", &PersonModel::stuName).optional();
    m.field("remarks", &PersonModel::remarks).optional();
    m.field("quvEnable", &PersonModel::quvEnable).optional();
    m.field("signature", &PersonModel::signature).optional();
    m.field("following", &PersonModel::following).optional();
    m.field("follows", &PersonModel::follows).optional();
    m.field("ctd", &PersonModel::ctd).optional();
    m.field("studentId", &PersonModel::studentId).optional();
    m.field("jid", &PersonModel::jid).optional();
    m.field("shortPhone", &PersonModel::shortPhone).optional();
}

QUV_MODEL_FIELDS(GroupModel) {
    m.field("groupId", &GroupModel::groupId).json("id");
    m.field("name", &GroupModel::name).optional();
    m.field("desc", &GroupModel::desc).optional();
    m.field("belong", &GroupModel::belong);
    m.field("type", &GroupModel::type);
    m.field("creater", &GroupModel::creater);
    m.field("createrType", &GroupModel::createrType);
    m.field("thumb", &GroupModel::thumb).optional();
    m.field("count", &GroupModel::count);
    m.field("status", &GroupModel::status).optional();
    m.field("jid", &GroupModel::jid).optional();
    m.field("classId", &GroupModel::classId).optional();
}

QUV_MODEL_FIELDS(GroupInfo) {}

QUV_MODEL_FIELDS(GroupNRecentMsgModel) {}

QUV_MODEL_FIELDS(GroupStatusModel) {
    m.field("type", &GroupStatusModel::type);
    m.field("status", &GroupStatusModel::status);
}

QUV_MODEL_FIELDS(ContactModel) {
    m.field("groups", &ContactModel::groups);
    m.field("contacts", &ContactModel::contacts).optional();
    m.field("disableGroups", &ContactModel::disableGroups).optional();
}

QUV_MODEL_FIELDS(GroupIdNJidModel) {
    m.field("groupId", &GroupIdNJidModel::groupId).optional();
    m.field("jid", &GroupIdNJidModel::jid).optional();
}

QUV_MODEL_FIELDS(GroupMembersModel) {
    m.field("users", &GroupMembersModel::users).optional();
}

QUV_MODEL_FIELDS(ShortcutPersonModel) {
    m.field("userId", &ShortcutPersonModel::userId);
    m.field("userName", &ShortcutPersonModel::userName);
    m.field("userThumb", &ShortcutPersonModel::userThumb);
    m.field("userType", &ShortcutPersonModel::userType).optional();
}

QUV_MODEL_FIELDS(ContactOnLineModel) {
    m.field("userId", &ContactOnLineModel::userId);
    m.field("userType", &ContactOnLineModel::userType);
    m.field("status", &ContactOnLineModel::status);
}

QUV_MODEL_FIELDS(GroupParams) {
    m.field("groupId", &GroupParams::groupId);
    m.field("groupType", &GroupParams::groupType);
}

std::string PersonModel::getUserTypeString() const {
    switch (type) {
        case personType::kTeacher:
            return "教师";
        case personType::kParent:
            return "家长";
        case personType::kStudent:
            return "学生";
        default:
            return "其他";
    }
}

bool PersonModel::isNotExistUserType() const {
    for (int32_t known : {1, 2, 3, 20, 21, 22}) {
        if (type == known) return false;
    }
    return true;
}

std::shared_ptr<PersonModel> PersonModel::copy() const {
    auto person = std::make_shared<PersonModel>(*this);
    person->stuLocationNum.clear();
    person->studentICCardNum.clear();
    person->isLogin = 0;
    return person;
}

std::shared_ptr<GroupInfo> GroupInfo::fromGroup(const GroupModel& group) {
    auto info = std::make_shared<GroupInfo>();
    static_cast<GroupModel&>(*info) = group;
    return info;
}

namespace {

// Whether a row names a message: a "msgId" that is a non-empty text (or a number).
bool namesMessage(const nlohmann::json& row) {
    if (!row.is_object()) return false;
    auto msgId = row.find("msgId");
    if (msgId == row.end()) return false;
    return (msgId->is_string() && !msgId->get_ref<const std::string&>().empty()) || msgId->is_number();
}

}  // namespace

std::shared_ptr<GroupNRecentMsgModel> GroupNRecentMsgModel::fromRows(const nlohmann::json& groupRow,
                                                                     const nlohmann::json& messageRow) {
    auto model = std::make_shared<GroupNRecentMsgModel>();
    if (!model->fillFromDictionary(groupRow)) return nullptr;
    model->recentMessage =
        namesMessage(messageRow) ? MessageDataForContacts::current()->recentMessageFromRow(messageRow) : nullptr;
    return model;
}

bool GroupNRecentMsgModel::didFillFromDictionary(const nlohmann::json& dict, std::string* error) {
    if (!GroupInfo::didFillFromDictionary(dict, error)) return false;
    recentMessage = namesMessage(dict) ? MessageDataForContacts::current()->recentMessageFromRow(dict) : nullptr;
    return true;
}

std::vector<std::string> splitGroupIds(const std::string& text) {
    std::vector<std::string> pieces;
    size_t start = 0;
    while (true) {
        size_t comma = text.find(',', start);
        if (comma == std::string::npos) {
            pieces.push_back(text.substr(start));
            return pieces;
        }
        pieces.push_back(text.substr(start, comma - start));
        start = comma + 1;
    }
}

namespace {

template <class T>
void sortByName(std::vector<std::shared_ptr<T>>& list) {
    // One pinyin key per name rather than two conversions per comparison.
    std::vector<std::pair<std::string, std::shared_ptr<T>>> keyed;
    keyed.reserve(list.size());
    for (auto& item : list) keyed.emplace_back(NSStringPinyin::pinyinSortKey(item->name.value_or("")), std::move(item));
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (size_t i = 0; i < keyed.size(); ++i) list[i] = std::move(keyed[i].second);
}

}  // namespace

void sortPersonsByName(std::vector<std::shared_ptr<PersonModel>>& persons) {
    sortByName(persons);
}

void sortGroupsByName(std::vector<std::shared_ptr<GroupInfo>>& groups) {
    sortByName(groups);
}

}  // namespace quv
