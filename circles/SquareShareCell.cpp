#include "circles/SquareShareCell.h"

namespace quv {

SquareShareCell::SquareShareCell(platform::ui::TableViewCellStyle style, const std::string& reuseIdentifier)
    : CampusShareCell(style, reuseIdentifier) {}

double SquareShareCell::heightWithJXQItem(const std::shared_ptr<JXQItemInfo>& post) {
    return CampusShareCell::heightWithJXQItem(post);
}

bool SquareShareCell::confirmHeightWithObject(const std::shared_ptr<JXQItemInfo>& post) {
    return CampusShareCell::confirmHeightWithObject(post);
}

void SquareShareCell::configWithJXQItem(const std::shared_ptr<JXQItemInfo>& post) {
    CampusShareCell::configWithJXQItem(post);
}

}  // namespace quv
