#pragma once
// The post card of the circle squares: the feed's card with its own height
// and configuration hooks, which the interest-circle screens complete. Until
// then it measures and shows a post exactly as the feed's card does.
#include <memory>
#include <string>

#include "circles/CampusShareCell.h"

namespace quv {

class SquareShareCell : public CampusShareCell {
public:
    SquareShareCell(platform::ui::TableViewCellStyle style, const std::string& reuseIdentifier);

    static double heightWithJXQItem(const std::shared_ptr<JXQItemInfo>& post);
    static bool confirmHeightWithObject(const std::shared_ptr<JXQItemInfo>& post);
    void configWithJXQItem(const std::shared_ptr<JXQItemInfo>& post) override;
};

}  // namespace quv
