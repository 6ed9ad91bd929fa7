/*
 * Fills a grid of buttons from the public item list, highlights the current choice and reports
 * taps. A button finds its item through its tag, which is rewritten whenever a cell is filled, so
 * the list must be in place before the grid draws. The wanted height is kept in a field of its own
 * and applied to the view and the grid together, at each change and each appearance.
 */
#include "study/PopuDetailViewController.h"

#include "platform/foundation/WeakBlocks.h"
#include "platform/ui/Screen.h"
#include "session/BasicModuleData.h"
#include "shell/base/ScreenClass.h"
#include "study/PopuDetailViewControllerDelegate.h"
#include "views/buttons/Buttons.h"

using platform::ui::Color;
using platform::ui::Rect;
using platform::ui::View;

namespace quv {

QUV_REGISTER_SCREEN(PopuDetailViewController)

PopuButtonCollectionViewFlowLayout::PopuButtonCollectionViewFlowLayout() {
    // With no section margins, a grid 300 points wide takes three buttons in a row: 3 x 90 + 2 x
    // 10 = 290.
    itemSize = {90, 40};
    minimumInteritemSpacing = 10;
    minimumLineSpacing = 10;
}

PopuItemCollectionViewCell::PopuItemCollectionViewCell(const Rect& frame) : platform::ui::CollectionViewCell(frame) {
    roundBtn_ = View::make<UIRoundButton>(Rect{{0, 0}, frame.size}, Color::withWhite(0.69),
                                          Color::withRGBA(0.318, 0.651, 0.831), Color::withWhite(0.808),
                                          Color::withRGBA(0.318, 0.651, 0.831));
    contentView()->addSubview(roundBtn_);
    roundBtn_->setCenter({frame.width() / 2, frame.height() / 2});
}

// Cells are reused, so a null item must still blank the title left by the previous one.
void PopuItemCollectionViewCell::setNameModel(const std::shared_ptr<SubjectModel>& item) {
    nameModel_ = item;
    roundBtn_->setTitle(item ? item->name : std::string());
}

PopuDetailViewController::PopuDetailViewController() : viewHeight_(platform::ui::Screen::main().bounds.height() - 20) {
    dataSource.reserve(10);
}

void PopuDetailViewController::viewDidLoad() {
    ViewController::viewDidLoad();
    view()->setBackgroundColor(Color::white());
    // The height of 300 is provisional: viewWillAppear puts viewHeight_ - 20 in its place.
    collectView_ = View::make<platform::ui::CollectionView>(Rect{10, 10, view()->bounds().width() - 20, 300},
                                                            std::make_shared<PopuButtonCollectionViewFlowLayout>());
    collectView_->setBackgroundColor(Color::white());
    auto self = std::static_pointer_cast<PopuDetailViewController>(sharedController());
    collectView_->setDataSource(std::static_pointer_cast<platform::ui::CollectionViewDataSource>(self));
    collectView_->setDelegate(std::static_pointer_cast<platform::ui::CollectionViewDelegate>(self));
    collectView_->registerCell(kCellIdentifier, [] { return View::make<PopuItemCollectionViewCell>(); });
    view()->addSubview(collectView_);
}

void PopuDetailViewController::viewWillAppear(bool animated) {
    ViewController::viewWillAppear(animated);
    applyHeight();
}

void PopuDetailViewController::setViewHeight(double height) {
    viewHeight_ = height;
    applyHeight();
}

void PopuDetailViewController::applyHeight() {
    Rect frame = view()->frame();
    frame.size.height = viewHeight_;
    view()->setFrame(frame);
    // Before viewDidLoad there is no grid; viewWillAppear sizes it later from the kept height. A
    // height of 200 makes the grid 180 tall, which from y = 10 leaves 10 points free below.
    if (!collectView_) return;
    Rect grid = collectView_->frame();
    grid.size.height = viewHeight_ - 20;
    collectView_->setFrame(grid);
}

std::shared_ptr<platform::ui::CollectionViewCell> PopuDetailViewController::cellForItemAtIndexPath(
    platform::ui::CollectionView& view, const platform::ui::IndexPath& path) {
    auto cell = std::dynamic_pointer_cast<PopuItemCollectionViewCell>(
        view.dequeueReusableCellWithReuseIdentifier(kCellIdentifier, path));
    const auto item = static_cast<size_t>(path.item());
    if (!cell || item >= dataSource.size()) return cell;
    cell->setNameModel(dataSource[item]);
    auto button = cell->roundBtn();
    button->setSelected(dataSource[item] && selectTitle == dataSource[item]->name);
    button->setTag(path.item());
    // A reused button still carries the action of its last use; without this one tap would reach
    // the delegate several times. The new action holds the controller weakly, since the controller
    // owns the grid and through it the buttons.
    button->removeAllActions(platform::ui::TouchUpInside);
    button->addAction(
        platform::ui::TouchUpInside,
        platform::weak::method(std::weak_ptr<PopuDetailViewController>(
                                   std::static_pointer_cast<PopuDetailViewController>(sharedController())),
                               &PopuDetailViewController::roundBtnClicked));
    return cell;
}

void PopuDetailViewController::roundBtnClicked(platform::ui::Control& button) {
    const auto index = static_cast<size_t>(button.tag());
    // The list is public and may have shrunk since the cell was filled, so the tag is checked
    // again. The choice is recorded before the delegate is told, and stands even if the delegate
    // is gone.
    if (index >= dataSource.size() || !dataSource[index]) return;
    selectTitle = dataSource[index]->name;
    if (auto delegate = popDelegate.lock()) delegate->popviewDidSelectItem(dataSource[index]);
}

}  // namespace quv
