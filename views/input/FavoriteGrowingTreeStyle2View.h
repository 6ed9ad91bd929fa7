#pragma once
// The inline form of the growth-tree chooser that a form embeds: a header
// "收藏到成长树" and one row per category (1 "教育心得" to 4 "学习轨迹"); a tap
// on a row checks it and makes its category the choice, which the form
// reads when it submits. A form may have the first category chosen from
// the start (no row checked). Main thread only.
#include <memory>
#include <vector>

#include "platform/ui/View.h"

namespace quv {

class NameValueModel;

class FavoriteGrowingTreeStyle2View : public platform::ui::View {
public:
    static constexpr const char* kTitle = "收藏到成长树";
    static constexpr int64_t kCheckTag = 221;

    explicit FavoriteGrowingTreeStyle2View(bool firstCategoryChosen = false);

    // Builds the rows below `top` in the superview the form added it to,
    // as wide as the screen; its height follows from the rows.
    void initUIWithTop(double top);

    std::shared_ptr<NameValueModel> selectedModel;
    std::vector<std::shared_ptr<NameValueModel>> growingTreeViewDataSource;
    const std::vector<std::shared_ptr<platform::ui::View>>& rows() const { return rows_; }

    // The tapped row's category becomes the choice.
    void selectItem(size_t row);

private:
    void applyPreset();
    bool firstCategoryChosen_ = false;
    std::vector<std::shared_ptr<platform::ui::View>> rows_;
};

}  // namespace quv
