#pragma once
// A table cell that shows one lenient model (helpers/SSObjectBase.h) with its
// row and section index. Subclasses fill their views in setModel and give
// their row height in heightWithModel.
#include <memory>
#include <string>

#include "platform/ui/TableViewCell.h"

namespace quv {

class JZBaseModle;

class JZModelCell : public platform::ui::TableViewCell {
public:
    explicit JZModelCell(platform::ui::TableViewCellStyle style = platform::ui::TableViewCellStyle::Default,
                         std::string reuseIdentifier = {});

    const std::shared_ptr<JZBaseModle>& model() const { return model_; }
    // Stores the model; subclasses override it to fill their views.
    virtual void setModel(std::shared_ptr<JZBaseModle> model);
    // The row height for a model: 60 points here; subclasses declare their own.
    static double heightWithModel(const std::shared_ptr<JZBaseModle>& model);

    unsigned long idx() const { return idx_; }
    void setIdx(unsigned long idx) { idx_ = idx; }
    unsigned long sectionIdx() const { return sectionIdx_; }
    void setSectionIdx(unsigned long sectionIdx) { sectionIdx_ = sectionIdx; }

private:
    std::shared_ptr<JZBaseModle> model_;
    unsigned long idx_ = 0;
    unsigned long sectionIdx_ = 0;
};

}  // namespace quv
