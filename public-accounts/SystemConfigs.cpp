#include "public-accounts/SystemConfigs.h"

#include "contacts/ContactModels.h"

namespace quv {

std::vector<std::shared_ptr<GroupInfo>> SystemConfigs::createGroupTestData() {
    std::vector<std::shared_ptr<GroupInfo>> groups;
    const struct {
        const char* id;
        const char* name;
        int64_t personId;
        const char* person;
    } demo[] = {{"1", "示例群一", 1, "示例家长一"}, {"2", "示例群二", 2, "示例家长二"}};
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

}  // namespace quv
