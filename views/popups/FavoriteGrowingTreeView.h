#pragma once
// The dialog in which the user picks the growth-tree category an item is
// kept under: 1 "教育心得", 2 "成长历程碑", 3 "难忘瞬间", 4 "学习轨迹", one
// check row each, with "取消" and "确定". "确定" without a category alerts
// "请选择收藏到的类别" and stays; with one it tells the delegate the category
// and closes (while no delegate listens it stays open). "取消" tells the
// delegate when it listens and closes. Shown on the key window over a grey
// layer that takes every touch and changes nothing; both fade in and out in
// 0.25 s. The same dialog may be shown again: it keeps its last choice.
// Main thread.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/ui/View.h"

namespace platform::ui {
class Button;
class Control;
class Label;
}  // namespace platform::ui

namespace quv {

class NameValueModel;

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
    static constexpr platform::Duration kFadeDuration{250};

    FavoriteGrowingTreeView(const platform::ui::Rect& frame, std::weak_ptr<FavoriteGrowingTreeViewDelegate> delegate);

    // The four categories as new models ("1" to "4" with their names, no value).
    static std::vector<std::shared_ptr<NameValueModel>> getDataSource();

    std::weak_ptr<FavoriteGrowingTreeViewDelegate> delegate;
    void setDelegate(std::weak_ptr<FavoriteGrowingTreeViewDelegate> d) { delegate = std::move(d); }

    // Puts the grey layer and the dialog on the key window and fades them in.
    void show();
    // Fades out; both leave the window when the fade has ended.
    void dismiss();
    // The position of the chosen row; -1 before a choice.
    int64_t currentIndex() const { return currentIndex_; }
    // The category picked so far; 0 before a pick.
    int64_t selectedTag() const { return currentIndex_ + 1; }
    const std::shared_ptr<platform::ui::Control>& overlayView() const { return overlay_; }
    const std::shared_ptr<platform::ui::Label>& titleLabel() const { return titleLabel_; }
    const std::vector<std::shared_ptr<platform::ui::Button>>& allBoxButtonList() const { return boxButtons_; }

    void checkBoxButtonClick(platform::ui::Control& button);
    void selectedIndexAction();
    void cancelBtnClicked();

private:
    void initUI();
    void createCheckBoxView(const std::vector<std::shared_ptr<NameValueModel>>& list);
    std::shared_ptr<platform::ui::Button> getBtn(const platform::ui::Rect& frame, const char* title,
                                                 const platform::ui::Color& colour);
    void fadeIn();
    void fadeOut();

    int64_t currentIndex_ = -1;
    double multiHeight_ = 0;
    bool built_ = false;
    std::vector<std::shared_ptr<NameValueModel>> titleList_;
    std::vector<std::shared_ptr<platform::ui::Button>> boxButtons_;
    std::shared_ptr<platform::ui::Control> overlay_;
    std::shared_ptr<platform::ui::Label> titleLabel_;
};

}  // namespace quv
