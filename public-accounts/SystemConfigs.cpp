/*
 * Makes sample groups and sample public-account entries from small tables in the code, without
 * asking a server or a store. Each call builds new objects, so a caller may change its records
 * without affecting those of another call.
 */
#include "public-accounts/SystemConfigs.h"

#include "contacts/ContactModels.h"
#include "helpers/BaseHelperTheme.h"

namespace quv {

std::vector<std::shared_ptr<GroupInfo>> SystemConfigs::createGroupTestData() {
    std::vector<std::shared_ptr<GroupInfo>> groups;
    const struct {
        const char* id;
        const char* name;
        int64_t personId;
        const char* person;
    } demo[] = {{"1", "示例群一", 1, "示例家长一"}, {"2", "示例群二", 2, "示例家长二"}};
    // The person is linked to the group just by being in its list; the numbers 1 and 2 serve as
    // both group and person ids, one as text and one as an integer.
    for (const auto& each : demo) {
        auto group = std::make_shared<GroupInfo>();
        group->groupId = each.id;
        group->name = each.name;
        group->type = groupType::kDiscussion;
        auto person = std::make_shared<PersonModel>();
        person->personId = each.personId;
        person->type = personType::kParent;
        person->name = each.person;
        group->persons.push_back(person);
        groups.push_back(group);
    }
    return groups;
}

// The type is the index into the table of kinds and is also stored as the entry's section, so the
// order of the rows matters.
std::vector<std::shared_ptr<PublicAccount>> SystemConfigs::thePublicConfigs(int64_t type) {
    const struct {
        int count;
        const char* name;
        const char* title;
    } kinds[] = {{5, "分享好友", "团队介绍"}, {4, "QQ好友", "学校介绍"}, {3, "分享微信", "学校介绍"}};
    std::vector<std::shared_ptr<PublicAccount>> entries;
    // Checked before the table is indexed: type 3 or -1 gives an empty list instead of a read
    // outside the array.
    if (type < 0 || type > 2) return entries;
    const auto& kind = kinds[type];
    for (int i = 0; i < kind.count; ++i) {
        auto entry = std::make_shared<PublicAccount>();
        // The icon is chosen here, apart from the table, so a new kind needs a row above, a wider
        // range check and a branch here.
        if (type == 0) {
            entry->headImage = BaseHelperTheme::imageFromBundle(std::string("Settings"), "share_friends_normal");
        } else if (type == 1) {
            entry->headImage = BaseHelperTheme::imageFromBundle(std::string("Settings"), "share_qq_friend_normal");
        } else {
            entry->headImage = BaseHelperTheme::imageFromBundle(std::string("Settings"), "share_weixin_normal");
        }
        entry->backImage = BaseHelperTheme::imageFromBundle(std::string("Settings"), "user_detail_back");
        entry->name = kind.name;
        entry->bodyTitle = kind.title;
        entry->bodyContent =
            "青禾实验小学创办于一九五六年，现有二十四个教学班。学校重视阅读和体育，"
            "每学期举办读书节和运动会，欢迎家长走进校园，与孩子一起成长。";
        entry->funcType = type;
        entries.push_back(entry);
    }
    return entries;
}

}  // namespace quv
