/*
 * Shows a grid of functions and apps that can be ticked, and saves the ticks when the user
 * finishes. Either answer to the app request is stored in the pool first, and showPool then reads
 * the pool back into functionArray_, so the grid is filled from storage and not from the answer
 * itself. Taps flip flags on the model objects that array holds, and finishing saves the same
 * array.
 */
#include "desk/DeskMoreFunctionVC.h"

#include "core-session/QuvGlobal.h"
#include "desk/DeskMainViewController.h"
#include "desk/MainIndexModuleData.h"
#include "helpers/BaseHelperPrompts.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "shell/base/ScreenClass.h"
#include "study/CPModuleData.h"

namespace quv {

QUV_REGISTER_SCREEN(DeskMoreFunctionVC)

void DeskMoreFunctionVC::createViews() {
    setTitle(kTitle);
    navItemIsLeft(false, std::string(kDoneTitle), weakly(&DeskMoreFunctionVC::doFinishItemAction));
    view()->addSubview(collectionView());
}

void DeskMoreFunctionVC::createEvents() {
    getCPData();
}

std::shared_ptr<DCollectionView> DeskMoreFunctionVC::collectionView() {
    if (!collectionView_) {
        const double width = platform::ui::Screen::main().bounds.width();
        collectionView_ = platform::ui::View::make<DCollectionView>(platform::ui::Rect{0, 0, width, 200}, 5,
                                                                    DeskMainViewController::deskItemSize(), 10, true);
        collectionView_->delegate = asDelegate<DCollectionViewDelegate>();
    }
    return collectionView_;
}

void DeskMoreFunctionVC::getCPData() {
    if (!QuvGlobal::sharedQuvGlobal()->getIsLogin()) return;
    auto params = std::make_shared<CPListParams>();
    CPModuleData::requestCPList(params, whileShown([this] { BaseHelperPrompts::showProgressLoadingInView(*view()); }),
                                nullptr, whileShown([this](const CPListResult& result) {
                                    BaseHelperPrompts::hideProgressHudInView(*view());
                                    std::vector<std::shared_ptr<CPModel>> paid;
                                    for (const auto& app : result.cpList) {
                                        // Null entries are passed over before payStatus is read;
                                        // with statuses 1, 0 and 1, the first and third apps are
                                        // kept, in that order.
                                        if (app && app->payStatus == 1) paid.push_back(app);
                                    }
                                    // Must come before showPool, which loads from the pool; the
                                    // other way round the grid would show the list as it stood
                                    // before this answer.
                                    MainIndexModuleData::tl_saveCpModelArrayToMoreFunctionDisk(paid);
                                    showPool();
                                }),
                                whileShown([this](const std::string&, int64_t) {
                                    BaseHelperPrompts::hideProgressHudInView(*view());
                                    // No value means the list is not known, unlike the empty
                                    // vector stored when an answer holds no paid app.
                                    MainIndexModuleData::tl_saveCpModelArrayToMoreFunctionDisk(std::nullopt);
                                    showPool();
                                }));
}

void DeskMoreFunctionVC::showPool() {
    functionArray_ = MainIndexModuleData::tl_loadMoreFunctionList();
    collectionView()->setDateSource(functionArray_);
}

void DeskMoreFunctionVC::collectionViewDidClicked(platform::ui::CollectionView&, long clickedIndex) {
    // With 3 entries, 0 to 2 pass. The negative test is needed because the cast to size_t below
    // would turn -1 into a huge index.
    if (clickedIndex < 0 || clickedIndex >= static_cast<long>(functionArray_.size())) return;
    const auto& element = functionArray_[static_cast<size_t>(clickedIndex)];
    // The array mixes two model types, each with its own isSelected; a null element fails both
    // casts and changes nothing.
    if (auto tile = std::dynamic_pointer_cast<DCollectionModel>(element)) {
        tile->isSelected = !tile->isSelected;
    } else if (auto app = std::dynamic_pointer_cast<CPModel>(element)) {
        app->isSelected = !app->isSelected;
    } else {
        return;
    }
    collectionView()->setDateSource(functionArray_);
}

void DeskMoreFunctionVC::doFinishItemAction() {
    // Saved before the post, so that an observer which loads the list on being told finds the new
    // choice.
    MainIndexModuleData::tl_saveMoreFunctionListToDisk(functionArray_);
    platform::NotificationCenter::defaultCenter()->post(MainIndexModuleData::kMoreFunctionChangeNotification);
    platform::performAfterDelay(platform::Duration(static_cast<int64_t>(kBackDelaySeconds * 1000)), whileShown([this] {
                                    if (auto* nav = navigationController()) nav->popViewController(true);
                                }));
}

}  // namespace quv
