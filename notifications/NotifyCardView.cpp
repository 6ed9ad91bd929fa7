/*
 * Builds a notification's card and lays out its variable part in two steps: showNotification fills
 * the text and the picture grid, then, once the owning cell has measured and placed the text,
 * layoutAttachments stacks grid and clip under it and tells the cell where they end. The card
 * keeps no copy of the model, so both steps need the same notification passed in. The clip view is
 * made afresh on each layout that shows one, while the label and the grid are made once.
 */
#include "notifications/NotifyCardView.h"

#include <vector>

#include "data/AttachmentModels.h"
#include "images/PhotoItem.h"
#include "images/PhotoPagerOpener.h"
#include "input/QuvAudioPlayer.h"
#include "notifications/NotificationModels.h"
#include "notifications/NotifyCopyLabel.h"
#include "notifications/NotifyLook.h"
#include "platform/ui/Color.h"

namespace quv {

namespace ui = platform::ui;

NotifyCardView::NotifyCardView(const ui::Rect& frame, double textSize) : View(frame) {
    setBackgroundColor(ui::Color::white());
    layer().setCornerRadius(4);
    content_ = View::make<NotifyCopyLabel>(ui::Rect{5, kTextTop, textWidth(), 20});
    content_->setFont(ui::Font::system(textSize));
    content_->setNumberOfLines(0);
    addSubview(content_);
    pictures_ = View::make<GridPhotoCollectionView>(ui::Rect{5, 0, textWidth(), 0});
    pictures_->setHidden(true);
    addSubview(pictures_);
}

NotifyCardView::~NotifyCardView() {
    if (clip_ && clip_->player() && clip_->player()->isPlaying()) clip_->player()->stop();
}

double NotifyCardView::textWidth() const {
    return frame().width() - 10;
}

std::string NotifyCardView::contentText(const NotificationModel& model) {
    return "      " + model.content.value_or("");
}

std::string NotifyCardView::senderText(const NotificationModel& model) {
    return (NotifyReadLook::current().senderIsSign ? model.sign : model.sender).value_or("");
}

bool NotifyCardView::showsAttachments() {
    return NotifyReadLook::current().showsAttachments;
}

void NotifyCardView::showNotification(const NotificationModel& model) {
    content_->setText(contentText(model));
    const bool shown = showsAttachments() && !model.images.empty();
    pictures_->setHidden(!shown);
    // A hidden grid keeps whatever pictures it had; they are replaced when a notification with
    // pictures is shown.
    if (!shown) return;
    pictures_->setGridPhotoDelegate(std::dynamic_pointer_cast<GridPhotoCollectionViewDelegate>(sharedView()));
    pictures_->setPhotoURLs(model.images);
}

// With top 100, gap 10 and a grid 80 high, the grid sits at 110 and y becomes 190, the clip sits
// at 200 and the result is 230. With neither, top comes back unchanged.
double NotifyCardView::layoutAttachments(const NotificationModel& model, double top, double gap) {
    double y = top;
    if (showsAttachments() && !model.images.empty()) {
        const double grid =
            GridPhotoCollectionView::getGridPhotoCollectionViewHeightWithPhotoUrlsArray(model.images, textWidth());
        pictures_->setFrame(ui::Rect{5, y + gap, textWidth(), grid});
        y += grid + gap;
    }
    if (showsAttachments() && !model.audios.empty()) {
        showClip(model.audios.front());
        clip_->setFrame(ui::Rect{5, y + gap, 120, 30});
        y += 40;
    } else {
        releaseClip();
    }
    return y;
}

void NotifyCardView::showClip(const std::shared_ptr<AudioModel>& clip) {
    // The former clip goes first, or a reused card would show two; a relayout therefore also stops
    // a clip that is playing.
    releaseClip();
    clip_ = View::make<RecordCustomView>(clip, ui::Rect{5, 0, 120, 30});
    clip_->setCanEdit(false);
    clip_->setDelegate(std::dynamic_pointer_cast<RecordCustomViewDelegate>(sharedView()));
    addSubview(clip_);
}

void NotifyCardView::releaseClip() {
    if (!clip_) return;
    // The player must be stopped while the clip view still leads to it, before setPlayer(nullptr).
    if (auto player = clip_->player(); player && player->isPlaying()) player->stop();
    clip_->setPlayer(nullptr);
    clip_->removeFromSuperview();
    clip_.reset();
}

void NotifyCardView::gridPhotoCollectionViewDidSelectItemAtIndexPath(GridPhotoCollectionView& grid,
                                                                     const ui::IndexPath&) {
    std::vector<PhotoItem> photos;
    for (const auto& picture : grid.photoURLs()) photos.push_back(PhotoItem(picture));
    PhotoPagerOpener::shared()->showPhotos(std::move(photos), 0);
}

}  // namespace quv
