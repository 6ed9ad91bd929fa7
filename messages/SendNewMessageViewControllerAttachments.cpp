// The group-message composer's attachments: up to nine pictures from the
// camera or the library through the camera and picture kits, and one voice
// clip through the clip kit, with the clip's view.
#include "data/AttachmentModels.h"
#include "images/PictureSource.h"
#include "messages/SendNewMessageViewController.h"
#include "platform/ui/Image.h"
#include "platform/ui/ScrollView.h"

namespace quv {

using platform::ui::Rect;
using platform::ui::View;

// ---- Pictures ----

void SendNewMessageViewController::choosePicture() {
    dismissKeyboard();
    pictureSource().offerSources(*this, {.tag = kPictureSheetTag, .cameraFirstAsDestructive = true});
}

// Made on the first request and then kept. The held callback counts images_ each time it is
// called, so deleted pictures free their places without rebuilding the source. The callbacks
// capture this unguarded and must not run once the controller is gone.
PictureSource& SendNewMessageViewController::pictureSource() {
    if (!pictureSource_) {
        pictureSource_ = PictureSource::make({.most = static_cast<int64_t>(kMostPictures),
                                              .held = [this] { return images_.size(); },
                                              .whenFull = [this] { showAlertWithOneButton(kTooManyPicturesText); },
                                              .finish = CameraCapture::Finish::Upright},
                                             {.attached = [this](const PictureSource::Pictures& pictures,
                                                                 PictureSource::From) { attachPictures(pictures); }});
    }
    return *pictureSource_;
}

// Null pictures are skipped, and the limit is tested again before each one because images_ grows
// in the loop. With 7 held and 4 valid ones arriving, the first two are taken and the other two
// dropped without a prompt.
void SendNewMessageViewController::attachPictures(const ImageList& pictures) {
    std::vector<PhotoItem> added;
    for (const auto& picture : pictures) {
        if (!picture || images_.size() >= kMostPictures) continue;
        images_.push_back(picture);
        added.emplace_back(picture);
    }
    if (added.empty()) return;
    // The grid gets just the accepted pictures, in the order they joined images_; deletion by
    // index relies on both lists keeping the same order.
    photosGrid_->insertPhotosWithArray(added);
    layoutForm(false);
}

void SendNewMessageViewController::gridViewDidDeleteImageIndex(PhotosGridView&, uint64_t index) {
    // The bounds check matters because erasing at or past the end is undefined.
    if (index < images_.size()) images_.erase(images_.begin() + static_cast<std::ptrdiff_t>(index));
}

// Going through placeClipView means the form is laid out again only while a clip view exists.
void SendNewMessageViewController::gridViewFrameDidChange(PhotosGridView&) {
    placeClipView(true);
}

// ---- Voice ----

void SendNewMessageViewController::clipRecorded(const std::shared_ptr<AudioParams>& clip) {
    audios_.push_back(clip);
    clipView_ = View::make<RecordCustomView>(clip, Rect(10, 0, 120, 30));
    clipView_->setCanEdit(true);
    clipView_->setDelegate(asDelegate<RecordCustomViewDelegate>());
    form_->addSubview(clipView_);
    placeClipView(false);
}

void SendNewMessageViewController::placeClipView(bool animated) {
    if (!clipView_) return;
    layoutForm(animated);
}

void SendNewMessageViewController::recordView(RecordCustomView& view, const std::shared_ptr<Model>& clip) {
    // Matches by object identity, not content; an unknown clip removes nothing.
    audios_.erase(std::remove_if(audios_.begin(), audios_.end(),
                                 [&clip](const std::shared_ptr<AudioParams>& each) {
                                     return std::static_pointer_cast<Model>(each) == clip;
                                 }),
                  audios_.end());
    // Another view's callback leaves the current clip view in place. The reset precedes layoutForm
    // so the layout runs with clipView_ already empty.
    if (clipView_.get() == &view) clipView_.reset();
    layoutForm(false);
}

}  // namespace quv
