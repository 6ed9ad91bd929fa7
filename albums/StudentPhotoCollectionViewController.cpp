/*
 * Shows one class's albums in a grid and handles loading, the empty reply, failure and retry.
 * viewDidLoad builds the grid and puts up a loading prompt, and requestAllStudentData fetches the
 * list into albums_, from which the data source methods fill the cells. The class id must be set
 * before the request, because it is read when the request is made. A selected album goes to the
 * delegate, which is held weakly.
 */
#include "albums/StudentPhotoCollectionViewController.h"

#include "albums/AlbumModels.h"
#include "albums/AlbumModuleData.h"
#include "albums/AlbumViewKit.h"
#include "albums/ClassAlbumCollectionViewCell.h"
#include "data/RoadTypes.h"
#include "helpers/BaseHelperPrompts.h"
#include "platform/ui/Button.h"
#include "platform/ui/CollectionViewLayout.h"
#include "shell/PromptViews.h"
#include "shell/base/ScreenClass.h"

namespace quv {

using platform::ui::Color;
using platform::ui::Rect;
using platform::ui::View;

QUV_REGISTER_SCREEN(StudentPhotoCollectionViewController)

StudentPhotoCollectionViewController::StudentPhotoCollectionViewController() = default;

Rect StudentPhotoCollectionViewController::promptFrame() const {
    // The prompt leaves 44 points free at the top and takes 88 off the application frame's height:
    // with a height of 460 it spans y = 44 to 416.
    return Rect{0, 44, albumkit::screenSize().width, albumkit::applicationFrameHeight() - 88};
}

void StudentPhotoCollectionViewController::viewDidLoad() {
    platform::ui::ViewController::viewDidLoad();
    auto layout = std::make_shared<platform::ui::CollectionViewFlowLayout>();
    grid_ = View::make<platform::ui::CollectionView>(Rect{0, 0, view()->bounds().width(), view()->bounds().height()},
                                                     layout);
    grid_->setAutoresizingMask(platform::ui::FlexibleWidth | platform::ui::FlexibleHeight);
    grid_->setBackgroundColor(Color::withWhite(0.946));
    grid_->registerCell(ClassAlbumCollectionViewCell::kIdentifier, [] {
        // This is the same formula as in sizeForItemAtIndexPath; change both together, or new
        // cells start with a frame that differs from their layout size.
        const auto screen = albumkit::screenSize();
        return View::make<ClassAlbumCollectionViewCell>(Rect{0, 0, (screen.width - 20) / 2, screen.height * 185 / 480});
    });
    auto me = std::dynamic_pointer_cast<StudentPhotoCollectionViewController>(sharedController());
    // The controller owns the grid, so the grid gets weak pointers back; strong ones would form a
    // cycle and keep both alive.
    grid_->setDataSource(std::weak_ptr<platform::ui::CollectionViewDataSource>(me));
    grid_->setDelegate(std::weak_ptr<platform::ui::CollectionViewDelegate>(me));
    view()->addSubview(grid_);
    // This prompt goes up before any request is made and stays until a reply, good or bad, removes
    // it.
    TzUIViewHelper::showPromptViewInView(*view(), promptFrame(), albumkit::themePicture("empty/km_empty_album"),
                                         "努力加载中～", nullptr);
}

void StudentPhotoCollectionViewController::requestAllStudentData() {
    auto screen = view();
    BaseHelperPrompts::showProgressLoadingInView(*screen);
    AlbumModuleData::requestAlbumList(
        requestClassId, 2, nullptr, whileShown([this](const std::vector<std::shared_ptr<AlbumListItemModel>>& albums) {
            BaseHelperPrompts::hideProgressHudInView(*view());
            TzUIViewHelper::removePromptViewInView(*view());
            if (!albums.empty()) {
                // albums_ is assigned here alone and just with a filled list, so once albums have
                // arrived, a later empty or failed reload leaves them in place.
                albums_ = albums;
            } else {
                QuvUIDataPromptHelper::showPromptViewInView(*view(), promptFrame(), "empty/km_empty_album",
                                                            "emptyDataIcon.pics/not_photo_list_03", "暂无照片～",
                                                            nullptr);
            }
            grid_->reloadData();
        }),
        whileShown([this](const std::string& text, int64_t code) {
            BaseHelperPrompts::hideProgressHudInView(*view());
            showProgressHudWithFailText(text, code);
            TzUIViewHelper::removePromptViewInView(*view());
            // The loading prompt is already gone at this point, so albums from an earlier load
            // stay visible under the failure text. The retry prompt below is for a grid that has
            // nothing to show.
            if (!albums_.empty()) return;
            const std::string words = code == response::kNoNetwork ? QuvUIDataPromptHelper::kNoNetworkText
                                                                   : QuvUIDataPromptHelper::kDataErrorText;
            // The setup lambda below keeps its own copy of this action, so nothing refers to the
            // handler's locals after it returns. A touch on the retry button starts the whole
            // request again.
            auto again = whileShown([this](platform::ui::Control&) { tryAllStudentDataAgain(); });
            QuvUIDataPromptHelper::NoNetworkInView(
                *view(), Rect{0, 0, albumkit::screenSize().width, albumkit::applicationFrameHeight() - 88}, words,
                nullptr, [again](platform::ui::Button& retry) { retry.addAction(platform::ui::TouchUpInside, again); });
        }));
}

void StudentPhotoCollectionViewController::tryAllStudentDataAgain() {
    requestAllStudentData();
}

long StudentPhotoCollectionViewController::numberOfItemsInSection(platform::ui::CollectionView&, long) {
    return static_cast<long>(albums_.size());
}

std::shared_ptr<platform::ui::CollectionViewCell> StudentPhotoCollectionViewController::cellForItemAtIndexPath(
    platform::ui::CollectionView& view, const platform::ui::IndexPath& ip) {
    auto cell = std::dynamic_pointer_cast<ClassAlbumCollectionViewCell>(
        view.dequeueReusableCellWithReuseIdentifier(ClassAlbumCollectionViewCell::kIdentifier, ip));
    // An index past the end gets the cell without a model set, which avoids reading outside
    // albums_.
    if (cell && ip.item() < static_cast<long>(albums_.size())) {
        cell->isClassList = false;
        cell->setAlbumListModel(albums_[static_cast<size_t>(ip.item())]);
    }
    return cell;
}

std::optional<platform::ui::Size> StudentPhotoCollectionViewController::sizeForItemAtIndexPath(
    platform::ui::CollectionView&, const platform::ui::IndexPath&) {
    // On a 320 by 480 screen a cell is 150 wide and 185 high. Two cells take 300 points; the side
    // insets of 5 take 10 more, which leaves 10 between the columns.
    const auto screen = albumkit::screenSize();
    return platform::ui::Size{(screen.width - 20) / 2, screen.height * 185 / 480};
}

std::optional<platform::ui::EdgeInsets> StudentPhotoCollectionViewController::insetForSectionAtIndex(
    platform::ui::CollectionView&, long) {
    return platform::ui::EdgeInsets{5, 5, 5, 5};
}

void StudentPhotoCollectionViewController::didSelectItemAtIndexPath(platform::ui::CollectionView&,
                                                                    const platform::ui::IndexPath& ip) {
    // The check guards the index below against a position that albums_ doesn't hold; such a tap is
    // ignored.
    if (ip.item() >= static_cast<long>(albums_.size())) return;
    // If the delegate is gone, the lock gives null and the tap has no effect.
    if (auto target = delegate.lock())
        target->didSelectCollecttionCellWithIndex(albums_[static_cast<size_t>(ip.item())]);
}

}  // namespace quv
