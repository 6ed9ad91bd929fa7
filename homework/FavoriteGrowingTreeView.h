#pragma once
// The dialog in which the user picks the growth-tree category an item is
// kept under: 1 "教育心得", 2 "成长历程碑", 3 "难忘瞬间", 4 "学习轨迹".
// "确定" without a category says "请选择收藏到的类别"; with one it tells the
// delegate the category and closes. "取消" tells the delegate and closes.
// Shown on the key window over a dimming layer that takes every touch.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/ui/View.h"

namespace platform::ui {
class Button;
}

namespace quv {

class FavoriteGrowingTreeViewDelegate {
public:
    virtual ~FavoriteGrowingTreeViewDelegate() = default;
    // The chosen category (1 to 4).
    virtual void favoriteGrowingTreeMutipleBoxData(int64_t tagId) = 0;
    virtual void favoriteGrowingTreeMutipleBoxCancelBtnClicked() {}
};

class FavoriteGrowingTreeView : public platform::ui::View {
public:
    static constexpr const char* kTitle = "收藏到成长树";
    static constexpr const char* kConfirmTitle = "确定";
    static constexpr const char* kCancelTitle = "取消";
    static constexpr const char* kNoChoiceText = "请选择收藏到的类别";
    // The categories in the order of their numbers, from 1.
    static constexpr const char* kCategories[] = {"教育心得", "成长历程碑", "难忘瞬间", "学习轨迹"};

    FavoriteGrowingTreeView(const platform::ui::Rect& frame, std::weak_ptr<FavoriteGrowingTreeViewDelegate> delegate);

    std::weak_ptr<FavoriteGrowingTreeViewDelegate> delegate;

    // Puts the dialog on the key window; it keeps itself there until closed.
    void show();
    // The category picked so far; 0 before a pick.
    int64_t selectedTag() const { return selectedTag_; }

private:
    void buildViews();
    void pick(int64_t tag);
    void confirm();
    void cancel();
    void close();

    int64_t selectedTag_ = 0;
    bool built_ = false;
    std::vector<std::shared_ptr<platform::ui::Button>> categoryButtons_;
    std::shared_ptr<platform::ui::View> dimming_;
};

}  // namespace quv
