#pragma once
// What the two discovery hubs ("发现", DiscoveryMainViewController and its
// edition's three-section form Lv_DisCoveryMainViewController) share: their
// rows, their table and cells with the red "NEW" mark, the rows that open a
// screen or a web function, and the post that tells the shell whether a
// mark is set. A row's title is its key: the role-private boolean under it
// shows the mark. Main thread only.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace platform::ui {
class TableView;
class TableViewCell;
}  // namespace platform::ui

namespace quv {

class BaseLogicViewController;
class TzIconTextCellModel;

class DiscoveryHubKit {
public:
    using Row = std::shared_ptr<TzIconTextCellModel>;
    using Rows = std::vector<Row>;

    static constexpr const char* kCellIdentifier = "DiscoveryCell";
    static constexpr double kRowHeight = 64;

    // A row with the title and the icon (a picture path or an address).
    static Row row(const std::string& title, const std::string& icon);
    // The hub's plain table below the bar and above the tab bar, the screen
    // its delegate and data source, separators inset by 10, no lines below
    // the last row; added to the screen's view.
    static std::shared_ptr<platform::ui::TableView> addTable(BaseLogicViewController& screen);
    // The cell of the row: a free "DiscoveryCell" or a new icon-text cell with
    // the "NEW" label (tagged markTag), showing the row, its mark hidden
    // unless the row's boolean is YES.
    static std::shared_ptr<platform::ui::TableViewCell> cell(platform::ui::TableView& table, int64_t markTag,
                                                             const Row& row);
    // Opens what a tool row of the title leads to: the attendance of the
    // role, the app market (the row marketTitle), or the web functions 2, 3
    // and 5 of "查课程", "查成绩" and "教育局专区" (without an address the
    // overlay "服务器没有提供功能地址"). Whether the title was one of them.
    static bool openTool(BaseLogicViewController& screen, const std::string& title, const std::string& marketTitle);
    // Posts "cn.nerbo.quv.unreadMessage" with {"isShow": whether a row's
    // boolean is YES, "index": the stored tab count less one}.
    static void postUnread(const Rows& rows);
};

}  // namespace quv
