#pragma once
// "更多功能": the role's optional desk functions and the learning apps the
// user has paid for, in a grid with a tick on each; a tap ticks or unticks a
// tile; "完成" stores the choice, tells the desk
// ("KNotifyMoreFunctionChange") and goes back a second later. The paid apps
// are asked for when the screen opens (signed in only) and stored in the
// role's pool at once, the ticks of the apps already there kept; when the
// list cannot be had, the pool keeps only its built-in functions. Main
// thread only.
#include <memory>
#include <vector>

#include "data/BaseModel.h"
#include "desk/DCollectionView.h"
#include "logic-bases/BaseLogicViewController.h"

namespace quv {

class DeskMoreFunctionVC : public BaseLogicViewController, public DCollectionViewDelegate {
public:
    static constexpr const char* kClassName = "DeskMoreFunctionVC";
    static constexpr const char* kTitle = "更多功能";
    static constexpr const char* kDoneTitle = "完成";
    static constexpr double kBackDelaySeconds = 1;

    void createViews() override;
    void createEvents() override;

    std::shared_ptr<DCollectionView> collectionView();
    const std::vector<std::shared_ptr<Model>>& functionArray() const { return functionArray_; }

    void getCPData();
    void collectionViewDidClicked(platform::ui::CollectionView& collectionView, long clickedIndex) override;
    void doFinishItemAction();

private:
    void showPool();
    std::vector<std::shared_ptr<Model>> functionArray_;
    std::shared_ptr<DCollectionView> collectionView_;
};

}  // namespace quv
