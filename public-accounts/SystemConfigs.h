#pragma once
// Demonstration records of the client: two discussion groups of one parent
// each, for the screens that show groups before any are loaded.
#include <memory>
#include <vector>

namespace quv {

class GroupInfo;

class SystemConfigs {
public:
    // Two new groups ("1" and "2"), each with a name and one parent.
    static std::vector<std::shared_ptr<GroupInfo>> createGroupTestData();
};

}  // namespace quv
