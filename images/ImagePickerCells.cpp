/*
 * Builds the fixed parts of the picker's reusable rows, tiles, headers and pages; the screens fill
 * in images, texts and actions for each item. Widths come from the main screen when a view is
 * made, so a view keeps the layout of that moment. Tiles and preview pages share one tick button,
 * so their ticks look alike.
 */
#include "images/ImagePickerCells.h"

#include "images/UIImageAsset.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"

using namespace platform::ui;

namespace quv {
namespace {

double cellScreenWidth() {
    return Screen::main().bounds.size.width;
}

// The tick of a tile or page: its number shows in the selected state.
std::shared_ptr<Button> tickButton(const Rect& frame) {
    auto button = View::make<Button>(frame);
    button->setBackgroundImage(UIImageAsset::loadImageFromBundleWithName("imagepicker_normal"), StateNormal);
    button->setBackgroundImage(UIImageAsset::loadImageFromBundleWithName("imagepicker_selected"), StateSelected);
    button->setTitleColor(Color::white(), StateSelected);
    button->titleLabel()->setFont(Font::boldSystem(14));
    return button;
}

}  // namespace

GroupListCell::GroupListCell() : TableViewCell(TableViewCellStyle::Default, kReuseIdentifier) {
    const double w = cellScreenWidth();
    setAccessoryType(TableViewCellAccessoryType::DisclosureIndicator);
    imgView = View::make<ImageView>(Rect{0, 0, 75, 75});
    imgView->setContentMode(ContentMode::ScaleAspectFill);
    imgView->setClipsToBounds(true);
    nameLabel = View::make<Label>(Rect{85, 0, 50, 75});
    countLabel = View::make<Label>(Rect{145, 0, 50, 75});
    countLabel->setTextColor(Color::withWhite(0.498));
    // Placed for a one-digit count; the album list sets the frame again for each row that has a
    // count.
    selectedCountButton = View::make<Button>(Rect{w - 80, 25, 50, 25});
    // Taps on the badge belong to the row beneath it, which opens the album.
    selectedCountButton->setUserInteractionEnabled(false);
    selectedCountButton->titleLabel()->setFont(Font::system(15));
    selectedCountButton->setTitleEdgeInsets({0, 20, 0, 0});
    if (auto badge = UIImageAsset::loadImageFromBundleWithName("imagepickerGroup_selectedamount")) {
        // Stretching between fixed edges lets the badge grow wider without distorting its ends.
        selectedCountButton->setBackgroundImage(badge->resizable({0, 30, 10, 30}));
    }
    for (const auto& v :
         std::initializer_list<std::shared_ptr<View>>{imgView, nameLabel, countLabel, selectedCountButton}) {
        contentView()->addSubview(v);
    }
}

SelectImageViewCell::SelectImageViewCell() {
    // Must match the grid layout's item size: on a 375-point screen, (375 - 25) / 4 = 87.5.
    const double s = (cellScreenWidth() - 25) / 4;
    imgView = View::make<ImageView>(Rect{0, 0, s, s});
    imgView->setContentMode(ContentMode::ScaleAspectFill);
    imgView->setClipsToBounds(true);
    layerView = View::make<View>(Rect{0, 0, s, s});
    layerView->setBackgroundColor(Color::withWhite(1, 0.405));
    // Starts hidden, as the grid reveals this pale veil just for selected photos. With interaction
    // off, the veil leaves taps to the tile.
    layerView->setHidden(true);
    layerView->setUserInteractionEnabled(false);
    selectedButton = tickButton({s - 35, 5, 30, 30});
    contentView()->addSubview(imgView);
    contentView()->addSubview(layerView);
    // Added last so that the tick lies above both the image and the veil.
    contentView()->addSubview(selectedButton);
}

HeaderReusableView::HeaderReusableView() {
    const double w = cellScreenWidth();
    label = View::make<Label>(Rect{5, 0, w * 0.5, 50});
    label->setTag(kLabelTag);
    label->setTextColor(Color::black());
    button = View::make<Button>(Rect{w - 60, 0, 50, 50});
    button->setTitle("全选");
    button->setTitleColor(Color::withRGBA(0.169, 0.32, 0.561));
    button->titleLabel()->setFont(Font::system(14));
    addSubview(label);
    addSubview(button);
}

BrowseViewCell::BrowseViewCell() {
    // Made without a frame, unlike the tile's image view, so its size has to be set from outside
    // this constructor.
    imgView = View::make<ImageView>();
    imgView->setContentMode(ContentMode::ScaleAspectFill);
    selectedButton = tickButton({cellScreenWidth() - 35, 7, 30, 30});
    contentView()->addSubview(imgView);
    contentView()->addSubview(selectedButton);
}

}  // namespace quv
