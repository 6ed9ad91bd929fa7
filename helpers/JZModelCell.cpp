/*
 * Sets up a row that clips its drawing and shares ownership of its model; storing a model here
 * triggers no redraw.
 */
#include "helpers/JZModelCell.h"

#include "helpers/SSObjectBase.h"

namespace quv {

JZModelCell::JZModelCell(platform::ui::TableViewCellStyle style, std::string reuseIdentifier)
    : TableViewCell(style, std::move(reuseIdentifier)) {
    // Content drawn past the row stays inside it.
    setClipsToBounds(true);
    contentView()->setClipsToBounds(true);
}

void JZModelCell::setModel(std::shared_ptr<JZBaseModle> model) {
    model_ = std::move(model);
}

// Static, so the class named at the call decides the height, not the cell's runtime type.
double JZModelCell::heightWithModel(const std::shared_ptr<JZBaseModle>&) {
    return 60;
}

}  // namespace quv
