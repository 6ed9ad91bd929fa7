#include "albums/ClassAlbumListViewController.h"

#include "albums/AlbumModels.h"
#include "albums/AlbumModuleData.h"
#include "albums/AlbumViewKit.h"
#include "albums/ClassAlbumCollectionViewCell.h"
#include "albums/ClassAlbumDetailViewController.h"
#include "data/RoadTypes.h"
#include "helpers/BaseHelperPrompts.h"
#include "helpers/BundleTexts.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/Button.h"
#include "platform/ui/CollectionViewLayout.h"
#include "platform/ui/NavigationController.h"
#include "shell/PromptViews.h"
#include "shell/base/ScreenClass.h"

namespace quv {

using platform::ui::Color;
using platform::ui::Rect;
using platform::ui::View;

QUV_REGISTER_SCREEN(ClassAlbumListViewController)

std::string ClassAlbumListViewController::albumsTitle() {
    return BundleTexts::text("Albums", kTitleKey, kDefaultTitle);
}

ClassAlbumListViewController::ClassAlbumListViewController() = default;

void ClassAlbumListViewController::createFields() {
    auto layout = std::make_shared<platform::ui::CollectionViewFlowLayout>();
    grid_ = View::make<platform::ui::CollectionView>(Rect{0, 0, screenSize.width, screenSize.height}, layout);
}

void ClassAlbumListViewController::createViews() {
    setTitle(albumsTitle());
    TzUIViewHelper::showPromptViewInView(*view(), Rect{}, albumkit::themePicture("empty/km_empty_album"),
                                         "努力加载中～", nullptr);
    grid_->setBackgroundColor(Color::clear());
    grid_->registerCell(ClassAlbumCollectionViewCell::kIdentifier, [] {
        const auto screen = albumkit::screenSize();
        return View::make<ClassAlbumCollectionViewCell>(
            Rect{0, 0, (screen.width - 20) * 0.5, screen.height * 185 / 480});
    });
    view()->addSubview(grid_);
}

void ClassAlbumListViewController::createEvents() {
    grid_->setDataSource(asDelegate<platform::ui::CollectionViewDataSource>());
    grid_->setDelegate(asDelegate<platform::ui::CollectionViewDelegate>());
    sendRequestWithCalssAlbumData();
}

void ClassAlbumListViewController::viewWillAppear(bool animated) {
    BaseViewController::viewWillAppear(animated);
    // One registration, however often the screen appears: one post, one reload.
    auto center = platform::NotificationCenter::defaultCenter();
    center->removeObserver(this, kUploadedNotification);
    center->addObserver(this, kUploadedNotification,
                        [reload = weakly(&ClassAlbumListViewController::sendRequestWithCalssAlbumData)](
                            const platform::Notification&) { reload(); });
}

void ClassAlbumListViewController::requestAllClassDataList() {
    sendRequestWithCalssAlbumData();
}

void ClassAlbumListViewController::tryAgain() {
    sendRequestWithCalssAlbumData();
}

void ClassAlbumListViewController::sendRequestWithCalssAlbumData() {
    AlbumModuleData::requestAlbumList(
        0, 1, whileShown([this] { BaseHelperPrompts::showProgressLoadingInView(*view()); }),
        whileShown([this](const std::vector<std::shared_ptr<AlbumListItemModel>>& albums) {
            TzUIViewHelper::removePromptViewInView(*view());
            if (!albums.empty()) {
                albums_ = albums;
            } else {
                QuvUIDataPromptHelper::showPromptViewInView(*view(), Rect{}, "empty/km_empty_album",
                                                            "emptyDataIcon.pics/not_photo_list_03", "暂无照片～",
                                                            nullptr);
            }
            grid_->reloadData();
            BaseHelperPrompts::hideProgressHudInView(*view());
        }),
        whileShown([this](const std::string& text, int64_t code) {
            BaseHelperPrompts::hideProgressHudInView(*view());
            showProgressHudWithFailText(text, code);
            TzUIViewHelper::removePromptViewInView(*view());
            if (!albums_.empty()) return;
            auto retry = [action = weakly(&ClassAlbumListViewController::tryAgain)](platform::ui::Button& button) {
                button.addAction(platform::ui::TouchUpInside, [action](platform::ui::Control&) { action(); });
            };
            if (code == response::kNoNetwork) {
                QuvUIDataPromptHelper::NoNetworkInView(*view(), retry);
            } else {
                QuvUIDataPromptHelper::DataErrorInView(*view(), retry);
            }
        }));
}

long ClassAlbumListViewController::numberOfItemsInSection(platform::ui::CollectionView&, long) {
    return static_cast<long>(albums_.size());
}

std::shared_ptr<platform::ui::CollectionViewCell> ClassAlbumListViewController::cellForItemAtIndexPath(
    platform::ui::CollectionView& view, const platform::ui::IndexPath& ip) {
    auto cell = std::dynamic_pointer_cast<ClassAlbumCollectionViewCell>(
        view.dequeueReusableCellWithReuseIdentifier(ClassAlbumCollectionViewCell::kIdentifier, ip));
    if (cell && ip.item() < static_cast<long>(albums_.size())) {
        cell->isClassList = true;
        cell->setAlbumListModel(albums_[static_cast<size_t>(ip.item())]);
    }
    return cell;
}

std::optional<platform::ui::Size> ClassAlbumListViewController::sizeForItemAtIndexPath(platform::ui::CollectionView&,
                                                                                       const platform::ui::IndexPath&) {
    const auto screen = albumkit::screenSize();
    return platform::ui::Size{(screen.width - 20) * 0.5, screen.height * 185 / 480};
}

std::optional<platform::ui::EdgeInsets> ClassAlbumListViewController::insetForSectionAtIndex(
    platform::ui::CollectionView&, long) {
    return platform::ui::EdgeInsets{5, 5, 5, 5};
}

void ClassAlbumListViewController::didSelectItemAtIndexPath(platform::ui::CollectionView&,
                                                            const platform::ui::IndexPath& ip) {
    if (ip.item() >= static_cast<long>(albums_.size())) return;
    const auto& album = albums_[static_cast<size_t>(ip.item())];
    if (auto target = delegate.lock()) {
        target->albumListViewMoveToPhotoDetailViewConroller(album->relationId, album->name);
        return;
    }
    if (!navigationController()) return;
    auto detail = std::make_shared<ClassAlbumDetailViewController>();
    detail->requestClassId = album->relationId;
    detail->setTitle(album->name);
    detail->pusMarkViewControllerType = 0;
    navigationController()->pushViewController(detail, true);
    detail->requestTopCount();
}

}  // namespace quv
