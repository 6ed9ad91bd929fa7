/*
 * Draws one row of the album grid and turns touches on its tiles into questions and reports for
 * the grid. A tile knows its asset and its tick but not its place; the row cell finds the place
 * from the tile's tag, which is the index plus one, and passes the call on to its own delegate.
 * Ticks set from outside through the row change the looks and report nothing back, so the grid can
 * show its set without a loop. Tiles get their delegate in setAssets, and until then a touch
 * cannot tick them.
 */
#include "images/NLImagePickerAssetCell.h"

#include <cairo.h>

#include <cmath>
#include <cstdio>

#include "helpers/BaseHelperTheme.h"
#include "platform/devices/PhotoLibrary.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

using namespace platform::ui;

namespace quv {
namespace {

// The tick overlay and the video bar's icon; our own drawn check where the
// bundle has no artwork.
std::shared_ptr<Image> overlayImage() {
    if (auto themed = BaseHelperTheme::imageFromBundle(std::string("Base"), "image_selected_overlay")) return themed;
    // Drawn once on first use and then shared by the views that need it.
    static const auto drawn = Image::drawn({78.5, 78.5}, 2, [](cairo_t* cr) {
        cairo_set_source_rgba(cr, 1, 1, 1, 0.35);
        cairo_paint(cr);
        cairo_arc(cr, 64, 64, 10, 0, 6.2832);
        cairo_set_source_rgb(cr, 0.0, 0.49, 0.96);
        cairo_fill(cr);
        cairo_set_source_rgb(cr, 1, 1, 1);
        cairo_set_line_width(cr, 2);
        cairo_move_to(cr, 59, 64);
        cairo_line_to(cr, 63, 68);
        cairo_line_to(cr, 70, 60);
        cairo_stroke(cr);
    });
    return drawn;
}

}  // namespace

NLImagePickerVideoInfoView::NLImagePickerVideoInfoView(const Rect& frame) : View(frame) {
    setBackgroundColor(Color::withWhite(0, 0.65));
    auto icon = View::make<ImageView>(Rect{6, (frame.height() - 8) / 2, 14, 8});
    icon->setImage(overlayImage());
    addSubview(icon);
    durationLabel = View::make<Label>(Rect{26, 0, frame.width() - 26 - 6, frame.height()});
    durationLabel->setTextAlignment(TextAlignment::Right);
    durationLabel->setTextColor(Color::white());
    durationLabel->setFont(Font::boldSystem(12));
    addSubview(durationLabel);
}

// The value is stored even when the text stays as it was, which happens for negative, NaN or too
// large input. Fractions are cut off: 75 gives 1 and 15, so "1:15", and 3725 gives 1, 125 / 60 = 2
// and 5, so "1:02:05".
void NLImagePickerVideoInfoView::setDuration(double seconds) {
    duration_ = seconds;
    char text[32];
    if (seconds >= 0 && seconds < 3600) {
        const long m = static_cast<long>(seconds / 60);
        const long s = static_cast<long>(seconds - 60.0 * m);
        std::snprintf(text, sizeof text, "%ld:%02ld", m, s);
    } else if (seconds >= 3600 && seconds < 216000) {
        const long h = static_cast<long>(seconds / 3600);
        const long m = static_cast<long>((seconds - 3600.0 * h) / 60);
        const long s = static_cast<long>(seconds - 3600.0 * h - 60.0 * m);
        std::snprintf(text, sizeof text, "%ld:%02ld:%02ld", h, m, s);
    } else {
        return;
    }
    durationLabel->setText(text);
}

NLImagePickerFooterView::NLImagePickerFooterView(const Rect& frame) : View(frame) {
    titleLabel = View::make<Label>(Rect{{0, 0}, frame.size});
    titleLabel->setFont(Font::named("HelveticaNeue-Light", 20));
    titleLabel->setTextAlignment(TextAlignment::Center);
    titleLabel->setTextColor(Color::withRGBA(0.502, 0.533, 0.58));
    addSubview(titleLabel);
}

NLImagePickerAssetView::NLImagePickerAssetView(const Rect& frame) : View(frame) {
    const Rect whole{{0, 0}, frame.size};
    imageView = View::make<ImageView>(whole);
    imageView->setContentMode(ContentMode::ScaleAspectFill);
    imageView->setClipsToBounds(true);
    videoInfoView = View::make<NLImagePickerVideoInfoView>(Rect{0, frame.height() - NLImagePickerVideoInfoView::kHeight,
                                                                frame.width(), NLImagePickerVideoInfoView::kHeight});
    videoInfoView->setHidden(true);
    overlayImageView = View::make<ImageView>(whole);
    overlayImageView->setImage(overlayImage());
    overlayImageView->setContentMode(ContentMode::ScaleAspectFill);
    overlayImageView->setClipsToBounds(true);
    overlayImageView->setHidden(true);
    // The order sets the stacking: the video bar lies over the thumbnail, and the tick overlay
    // over both.
    addSubview(imageView);
    addSubview(videoInfoView);
    addSubview(overlayImageView);
}

std::shared_ptr<Image> NLImagePickerAssetView::thumbnail() const {
    return asset_ ? asset_->thumbnail() : nullptr;
}

std::shared_ptr<Image> NLImagePickerAssetView::tintedThumbnail() const {
    auto plain = thumbnail();
    if (!plain) return nullptr;
    return Image::drawn(plain->size(), plain->scale(), [plain](cairo_t* cr) {
        plain->draw(cr, {{0, 0}, plain->size()});
        // ATOP paints just where the thumbnail already has pixels, so its transparent parts stay
        // transparent instead of turning grey.
        cairo_set_operator(cr, CAIRO_OPERATOR_ATOP);
        cairo_set_source_rgba(cr, 0, 0, 0, 0.5);
        cairo_paint(cr);
    });
}

// Leaves the tick alone, so a row may set its ticks before or after its assets. A null asset
// clears the picture and hides the video bar.
void NLImagePickerAssetView::setAsset(std::shared_ptr<platform::Asset> asset) {
    asset_ = std::move(asset);
    imageView->setImage(thumbnail());
    const bool video = asset_ && asset_->type() == platform::AssetType::Video;
    videoInfoView->setHidden(!video);
    // setDuration cuts fractions off, so the rounding comes first: 59.6 seconds shows as "1:00",
    // not "0:59".
    if (video) videoInfoView->setDuration(std::round(asset_->duration));
}

void NLImagePickerAssetView::setAssetSelected(bool selected) {
    assetSelected_ = selected;
    // Without multiple selection the state is stored but the overlay stays as it is.
    if (allowsMultipleSelection) overlayImageView->setHidden(!selected);
}

void NLImagePickerAssetView::touchesBegan(const TouchSet&, const Event&) {
    if (allowsMultipleSelection) return;
    auto d = delegate.lock();
    // The pressed look belongs to single picking, where touchesEnded or touchesCancelled puts the
    // plain thumbnail back.
    if (d && d->assetViewCanBeSelected(*this)) imageView->setImage(tintedThumbnail());
}

void NLImagePickerAssetView::touchesEnded(const TouchSet&, const Event&) {
    auto d = delegate.lock();
    if (!allowsMultipleSelection) {
        imageView->setImage(thumbnail());
        if (d) d->assetViewDidPicked(*this);
        return;
    }
    if (assetSelected_) {
        setAssetSelected(false);
    } else {
        // Only a new tick needs leave, since the maximum cannot stand in the way of an untick.
        // Without a delegate the tile stays unticked.
        if (!d || !d->assetViewCanBeSelected(*this)) return;
        setAssetSelected(true);
    }
    imageView->setImage(thumbnail());
    // The tile has already changed when the delegate hears of it, so the delegate can still turn
    // the tick back on the row.
    if (d) d->assetViewDidChangeSelectionState(*this, assetSelected_);
}

void NLImagePickerAssetView::touchesCancelled(const TouchSet&, const Event&) {
    imageView->setImage(thumbnail());
}

NLImagePickerAssetCell::NLImagePickerAssetCell(const std::string& reuseIdentifier, Size size, long count, double gap)
    : TableViewCell(TableViewCellStyle::Default, reuseIdentifier), imageSize(size), numberOfAssets(count), margin(gap) {
    // The gap goes between tiles and once above the row: with tiles 75 wide and a gap of 4, tile 2
    // starts at 2 * 79 = 158, at y = 4.
    addAssetViews([this](long i) { return static_cast<double>(i) * (imageSize.width + margin); }, margin);
}

void NLImagePickerAssetCell::addAssetViews(const std::function<double(long)>& tileX, double tileY) {
    // A copy of the list, because the loop takes views out of it. Tiles of an earlier layout go,
    // other content stays.
    const auto earlier = contentView()->subviews();
    for (const auto& view : earlier) {
        if (std::dynamic_pointer_cast<NLImagePickerAssetView>(view)) view->removeFromSuperview();
    }
    for (long i = 0; i < numberOfAssets; ++i) {
        auto tile = View::make<NLImagePickerAssetView>(Rect{tileX(i), tileY, imageSize.width, imageSize.height});
        tile->setTag(i + 1);
        tile->allowsMultipleSelection = allowsMultipleSelection_;
        contentView()->addSubview(tile);
    }
}

std::shared_ptr<NLImagePickerAssetView> NLImagePickerAssetCell::tileAtIndex(long index) const {
    // The content view may hold other views with the same tag, so the type is checked as well.
    for (const auto& view : contentView()->subviews()) {
        auto tile = std::dynamic_pointer_cast<NLImagePickerAssetView>(view);
        if (tile && tile->tag() == index + 1) return tile;
    }
    return nullptr;
}

void NLImagePickerAssetCell::setAssets(std::vector<std::shared_ptr<platform::Asset>> assets) {
    assets_ = std::move(assets);
    // The tiles' delegate is this cell (it exists as a shared object by now).
    auto self = std::dynamic_pointer_cast<NLImagePickerAssetCell>(shared_from_this());
    for (long i = 0; i < numberOfAssets; ++i) {
        auto tile = tileAtIndex(i);
        if (!tile) continue;
        tile->delegate = self;
        if (i < static_cast<long>(assets_.size())) {
            tile->setHidden(false);
            tile->setAsset(assets_[static_cast<size_t>(i)]);
        } else {
            // A short last row hides its spare tiles: 2 assets in a row of 4 hide tiles 2 and 3. A
            // reused cell shows them again once it has enough assets.
            tile->setHidden(true);
        }
    }
}

void NLImagePickerAssetCell::setAllowsMultipleSelection(bool allows) {
    allowsMultipleSelection_ = allows;
    for (long i = 0; i < numberOfAssets; ++i) {
        if (auto tile = tileAtIndex(i)) tile->allowsMultipleSelection = allows;
    }
}

void NLImagePickerAssetCell::selectAssetAtIndex(long index) {
    if (auto tile = tileAtIndex(index)) tile->setAssetSelected(true);
}

void NLImagePickerAssetCell::deselectAssetAtIndex(long index) {
    if (auto tile = tileAtIndex(index)) tile->setAssetSelected(false);
}

void NLImagePickerAssetCell::selectAllAssets() {
    for (long i = 0; i < numberOfAssets; ++i) {
        auto tile = tileAtIndex(i);
        // Hidden tiles stand for no asset, so they are left out.
        if (tile && !tile->isHidden()) tile->setAssetSelected(true);
    }
}

void NLImagePickerAssetCell::deselectAllAssets() {
    for (long i = 0; i < numberOfAssets; ++i) {
        auto tile = tileAtIndex(i);
        if (tile && !tile->isHidden()) tile->setAssetSelected(false);
    }
}

bool NLImagePickerAssetCell::assetViewCanBeSelected(NLImagePickerAssetView& tile) {
    auto d = delegate.lock();
    // With no grid attached the answer is no, which blocks ticking.
    return d && d->assetCellCanSelectAssetAtIndex(*this, static_cast<long>(tile.tag()) - 1);
}

void NLImagePickerAssetCell::assetViewDidChangeSelectionState(NLImagePickerAssetView& tile, bool selected) {
    if (auto d = delegate.lock())
        d->assetCellDidChangeAssetSelectionState(*this, selected, static_cast<long>(tile.tag()) - 1);
}

void NLImagePickerAssetCell::assetViewDidPicked(NLImagePickerAssetView& tile) {
    if (auto d = delegate.lock()) d->assetCellDidPickedAssetAtIndex(*this, static_cast<long>(tile.tag()) - 1);
}

}  // namespace quv
