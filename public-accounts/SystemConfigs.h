#pragma once
// Demonstration records of the client: two discussion groups of one parent
// each, for the screens that show groups before any are loaded, and the
// demonstration entries of the public-account grid, which no working
// screen shows.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace platform::ui {
class Image;
}

namespace quv {

class GroupInfo;

// A demonstration entry of the public-account grid.
class PublicAccount {
public:
    std::shared_ptr<platform::ui::Image> headImage;
    std::shared_ptr<platform::ui::Image> backImage;
    std::string name;
    std::string bodyTitle;
    std::string bodyContent;
    // 1 in every entry; 2 would ask the grid to remove it.
    int64_t focusMode = 1;
    // The section it belongs to.
    int64_t funcType = 0;
};

class SystemConfigs {
public:
    // Two new groups ("1" and "2"), each with a name and one parent.
    static std::vector<std::shared_ptr<GroupInfo>> createGroupTestData();
    // Five entries of type 0, four of type 1, three of type 2, none of any
    // other type; the entries of one type are alike.
    static std::vector<std::shared_ptr<PublicAccount>> thePublicConfigs(int64_t type);
};

}  // namespace quv
