/*
 * Fills a scroll view with one fixed sample picture and builds the header and cell of a grid. The
 * screen creates its views once from the main screen's bounds. The header only needs its text,
 * while a cell lays itself out on request: its item data and index path must be set first, because
 * creatDiscoveryListView reads both at that moment and later changes show only after another call.
 */
#include "homework/DiscoveryHomeTableViewController.h"

#include <nlohmann/json.hpp>

#include "helpers/BaseHelperTheme.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScrollView.h"
#include "shell/base/ScreenClass.h"

using platform::ui::Color;
using platform::ui::Rect;
using platform::ui::View;

namespace quv {

QUV_REGISTER_SCREEN(DiscoveryHomeTableViewController)

DiscoveryHomeTableViewController::DiscoveryHomeTableViewController() {
    hideLeftNav = true;
}

void DiscoveryHomeTableViewController::createViews() {
    const platform::ui::Rect screen = platform::ui::Screen::main().bounds;
    const double frameHeight = screen.height() - 20;
    // The bounds are read once. On a 320 x 568 screen frameHeight is 548 and the scroll view is
    // 455 high, so the 1378 high picture scrolls vertically, while equal widths leave nothing to
    // scroll sideways.
    mainScrollView = View::make<platform::ui::ScrollView>(Rect(0, 0, screen.width(), frameHeight - 44 - 49));
    auto picture = View::make<platform::ui::ImageView>(Rect(0, 0, screen.width(), kPictureHeight));
    picture->setImage(platform::ui::Image::named(kPicture));
    mainScrollView->addSubview(picture);
    mainScrollView->setContentSize(picture->frame().size);
    view()->addSubview(mainScrollView);
}

// ---- DiscoveryCollectionHeadView ----

DiscoveryCollectionHeadView::DiscoveryCollectionHeadView(const Rect& frame) : CollectionReusableView(frame) {
    // The label is always 25 high and takes its width from the frame passed in here; this class
    // does not resize it later.
    headTitleLabel = View::make<platform::ui::Label>(Rect(0, 0, frame.width(), 25));
    headTitleLabel->setFont(platform::ui::Font::boldSystem(16));
    headTitleLabel->setTextColor(Color::lightGray());
    headTitleLabel->layer().setBorderWidth(1);
    headTitleLabel->layer().setBorderColor(Color::withWhite(0.87));
    headTitleLabel->setBackgroundColor(Color::withWhite(0.952));
    addSubview(headTitleLabel);
}

void DiscoveryCollectionHeadView::setHeadTitleString(const std::string& title) {
    headTitleLabel->setText(title);
}

// ---- DiscoveryConllectionViewCell ----

DiscoveryConllectionViewCell::DiscoveryConllectionViewCell(const Rect& frame)
    : CollectionViewCell(frame), dataSource_(std::make_unique<nlohmann::json>(nlohmann::json::object())) {}

// Defined here because the header only forward-declares the json type, and the unique_ptr needs
// the complete type to delete it.
DiscoveryConllectionViewCell::~DiscoveryConllectionViewCell() = default;

void DiscoveryConllectionViewCell::creatDiscoveryListView() {
    // Iterates over a copy, since removing a child changes the list of subviews.
    for (const auto& child : std::vector<std::shared_ptr<View>>(contentView()->subviews()))
        child->removeFromSuperview();
    // Cleared so that a cell moved to another section keeps no pointers to its removed views.
    dicoveryIconImageView.reset();
    dicoveryTitleLabel.reset();
    auto container = View::make<View>(Rect(2, 5, 60, 85));
    container->setBackgroundColor(Color::clear());
    contentView()->addSubview(container);
    // Other sections end up with just the empty container.
    if (aIndexPath.section != 0) return;
    const nlohmann::json& item = *dataSource_;
    auto textOf = [&item](const char* key) {
        // A missing key or a value that is not a string gives empty text instead of an exception.
        auto found = item.find(key);
        return found != item.end() && found->is_string() ? found->get<std::string>() : std::string();
    };
    dicoveryIconImageView = View::make<platform::ui::ImageView>(Rect(9, 0, 36, 41));
    dicoveryIconImageView->setBackgroundColor(Color::clear());
    const std::string picture = textOf("image");
    dicoveryIconImageView->setImage(BaseHelperTheme::themeImageWithImageName(picture));
    container->addSubview(dicoveryIconImageView);
    dicoveryTitleLabel = View::make<platform::ui::Label>(Rect(0, dicoveryIconImageView->frame().maxY() + 5, 60, 20));
    dicoveryTitleLabel->setTextAlignment(platform::ui::TextAlignment::Center);
    dicoveryTitleLabel->setTextColor(Color::black());
    dicoveryTitleLabel->setFont(platform::ui::Font::system(13));
    dicoveryTitleLabel->setBackgroundColor(Color::clear());
    dicoveryTitleLabel->setText(textOf("title"));
    container->addSubview(dicoveryTitleLabel);
}

}  // namespace quv
