#pragma once
// The row of the notification lists. Made empty here: the notification list
// screens fill it with a notification (its sender, time, text and marks).
#include <string>

#include "platform/ui/TableViewCell.h"

namespace quv {

class MsgNotifyListCell : public platform::ui::TableViewCell {
public:
    static constexpr const char* kReuseIdentifier = "MsgNotifyListCell";

    explicit MsgNotifyListCell(platform::ui::TableViewCellStyle style = platform::ui::TableViewCellStyle::Default,
                               const std::string& reuseIdentifier = kReuseIdentifier)
        : TableViewCell(style, reuseIdentifier) {}
};

}  // namespace quv
