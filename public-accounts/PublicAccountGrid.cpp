/*
 * Shows menu items as an icon grid, making the inner collection view and the contents of a cell on
 * first use. Adding XHGridMenuView to a superview runs reloadData, which mounts the inner grid;
 * that grid then asks the view for its count and cells, and a cell takes its title and local
 * picture from one entry of menus. A touch travels back through the delegate call to the
 * didSelectedMenuCompled callback. Counting and filling both read menus, so a changed vector shows
 * after another reloadData.
 */
#include "public-accounts/PublicAccountGrid.h"

#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

namespace quv {

namespace ui = platform::ui;

XHMenuModel::XHMenuModel(std::string t, std::shared_ptr<ui::Image> picture)
    : title(std::move(t)), image(std::move(picture)) {}

XHMenuModel::XHMenuModel(std::string t, LoadImage network)
    : title(std::move(t)), networkImage(std::move(network)), imageFromNetwork(true) {}

XHGridItemCollectionViewCell::XHGridItemCollectionViewCell() {
    setBackgroundColor(ui::Color::clear());
}

// Creates the picture view on the first call and returns the same one afterwards. The layout
// request is needed because a new view has no frame until layoutSubviews gives it one.
std::shared_ptr<ui::ImageView> XHGridItemCollectionViewCell::imageView() {
    if (!imageView_) {
        imageView_ = ui::View::make<ui::ImageView>();
        imageView_->setContentMode(ui::ContentMode::ScaleAspectFit);
        contentView()->addSubview(imageView_);
        setNeedsLayout();
    }
    return imageView_;
}

std::shared_ptr<ui::Label> XHGridItemCollectionViewCell::titleLabel() {
    if (!titleLabel_) {
        titleLabel_ = ui::View::make<ui::Label>();
        titleLabel_->setTextAlignment(ui::TextAlignment::Center);
        titleLabel_->setBackgroundColor(ui::Color::clear());
        titleLabel_->setTextColor(ui::Color::withWhite(0.376));
        titleLabel_->setFont(ui::Font::boldSystem(14));
        contentView()->addSubview(titleLabel_);
        setNeedsLayout();
    }
    return titleLabel_;
}

// Reads the fields, not the accessors, so a layout pass never creates a view. In a 60 x 100 cell
// the picture gets 60 x 70 and the title runs from y 70 to 90, which leaves 10 free below it.
void XHGridItemCollectionViewCell::layoutSubviews() {
    ui::CollectionViewCell::layoutSubviews();
    const ui::Size size = bounds().size;
    if (imageView_) imageView_->setFrame(ui::Rect{0, 0, size.width, size.height - 30});
    if (titleLabel_) titleLabel_->setFrame(ui::Rect{0, size.height - 30, size.width, 20});
}

void XHGridItemCollectionViewCell::setMenuModel(std::shared_ptr<XHMenuModel> model) {
    menuModel = std::move(model);
    if (!menuModel) return;
    titleLabel()->setText(menuModel->title);
    // A network picture leaves the picture view as it is.
    if (!menuModel->imageFromNetwork) imageView()->setImage(menuModel->image);
}

// At a grid width of 320 the side insets leave 300: four items with three gaps need 255, while
// five would need 320, so a row holds four.
XHGridItemCollectionViewFlowLayout::XHGridItemCollectionViewFlowLayout() {
    itemSize = {60, 100};
    minimumInteritemSpacing = 5;
    minimumLineSpacing = 10;
    sectionInset = {5, 10, 5, 10};
}

CollectionHeadView::CollectionHeadView() {
    titleLabel = ui::View::make<ui::Label>(ui::Rect{0, 0, 320, 25});
    titleLabel->setFont(ui::Font::boldSystem(16));
    titleLabel->setTextColor(ui::Color::lightGray());
    titleLabel->layer().setBorderWidth(1);
    titleLabel->layer().setBorderColor(ui::Color::withWhite(0.87));
    titleLabel->setBackgroundColor(ui::Color::withWhite(0.952));
    addSubview(titleLabel);
}

void CollectionHeadView::setLabelText(const std::string& text) {
    titleLabel->setText(text);
}

XHGridMenuView::XHGridMenuView(const ui::Rect& frame) : ui::View(frame) {
    setBackgroundColor(ui::Color::clear());
}

std::shared_ptr<ui::CollectionView> XHGridMenuView::collectionView() {
    if (!collectionView_) {
        collectionView_ =
            ui::View::make<ui::CollectionView>(bounds(), std::make_shared<XHGridItemCollectionViewFlowLayout>());
        collectionView_->setBackgroundColor(ui::Color::white());
        collectionView_->setScrollEnabled(false);
        collectionView_->registerCell(kCellIdentifier, [] { return ui::View::make<XHGridItemCollectionViewCell>(); });
        // The grid calls back into this same view, so its answers come from menus as it is at that
        // moment.
        auto self = std::dynamic_pointer_cast<XHGridMenuView>(sharedView());
        collectionView_->setDataSource(self);
        collectionView_->setDelegate(self);
    }
    return collectionView_;
}

void XHGridMenuView::reloadData() {
    if (menus.empty()) return;
    // A copy of the list, so that removing the parts cannot disturb the loop over them.
    const auto parts = subviews();
    for (const auto& part : parts) part->removeFromSuperview();
    addSubview(collectionView());
    collectionView()->reloadData();
}

// A null superview means the view is being taken out, when there is nothing to load.
void XHGridMenuView::willMoveToSuperview(ui::View* newSuperview) {
    if (newSuperview) reloadData();
}

std::shared_ptr<ui::CollectionViewCell> XHGridMenuView::cellForItemAtIndexPath(ui::CollectionView& grid,
                                                                               const ui::IndexPath& path) {
    auto cell = std::dynamic_pointer_cast<XHGridItemCollectionViewCell>(
        grid.dequeueReusableCellWithReuseIdentifier(kCellIdentifier, path));
    // The call to at() throws on an index beyond menus instead of reading past its end.
    if (cell) cell->setMenuModel(menus.at(static_cast<size_t>(path.item())));
    return cell;
}

void XHGridMenuView::didSelectItemAtIndexPath(ui::CollectionView&, const ui::IndexPath& path) {
    if (didSelectedMenuCompled) didSelectedMenuCompled(path.item());
}

}  // namespace quv
