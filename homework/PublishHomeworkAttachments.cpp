// The pictures and the voice clip of the homework publishing form: the
// tool bar's picture button with the camera and the library picker, the
// picture grid, the clip the hold-to-talk button records and the attached
// clip's view.

#include "data/AttachmentModels.h"
#include "helpers/BaseHelperPrompts.h"
#include "homework/HomeworkModels.h"
#include "homework/PublishHomeworkViewController.h"
#include "images/PictureSource.h"
#include "platform/ui/Image.h"

using platform::ui::View;

namespace quv {

// ---- Pictures ----

void PublishHomeworkViewController::choosePicture() {
    hideKeyboard();
    // The tag sets this sheet apart from the signature and send method sheets.
    // clickedButtonAtIndex has no branch for it, so a picture choice has no effect there.
    pictureSource().offerSources(*this, {.tag = kPictureSheetTag});
}

// Serves the signature and send method sheets, told apart by tag. The choice is taken by its
// title, not its position, so titles can be reordered without touching this method. Cancel, a
// negative index or a missing title changes nothing.
void PublishHomeworkViewController::clickedButtonAtIndex(platform::ui::ActionSheet& sheet, long buttonIndex) {
    if (buttonIndex == sheet.cancelButtonIndex() || buttonIndex < 0) return;
    const auto title = sheet.buttonTitleAtIndex(buttonIndex);
    if (!title) return;
    if (sheet.tag() == kSignatureSheetTag && inscriberView_) {
        signText_ = *title;
        inscriberView_->updateViewSigner(*title);
    } else if (sheet.tag() == kSendMethodSheetTag && sendMethodView_) {
        sendMethodView_->updateViewSigner(*title);
    }
}

PictureSource& PublishHomeworkViewController::pictureSource() {
    // Made on first use and reused. The limit is compared with the live size of imagesArray_, so a
    // deleted picture frees its place immediately.
    if (!pictureSource_) {
        pictureSource_ =
            PictureSource::make({.most = static_cast<int64_t>(kMostPictures),
                                 .held = [this] { return imagesArray_.size(); },
                                 .whenFull = whileShown([this] { showProgressHudWithText(kThreePicturesText); }),
                                 .gate = {.device = CameraCapture::Gate::Device::Rear, .unavailableOkIsCancel = true},
                                 .finish = CameraCapture::Finish::Upright},
                                // Attached in the order picked, whichever converts first.
                                {.attached = [this](const PictureSource::Pictures& pictures, PictureSource::From) {
                                    attachPictures(pictures);
                                }});
    }
    return *pictureSource_;
}

void PublishHomeworkViewController::attachPictures(const std::vector<std::shared_ptr<platform::ui::Image>>& pictures) {
    std::vector<PhotoItem> added;
    for (const auto& picture : pictures) {
        // Tested per picture because the array grows in the loop; pictures beyond the limit and
        // null ones are dropped while the others keep their order. The grid receives the same
        // sequence, which keeps its indexes in step with imagesArray_.
        if (!picture || imagesArray_.size() >= kMostPictures) continue;
        imagesArray_.push_back(picture);
        added.push_back(PhotoItem(picture));
    }
    if (added.empty()) return;
    photoGrid_->insertPhotosWithArray(added);
    updateContentSize();
}

void PublishHomeworkViewController::gridViewDidDeleteImageIndex(PhotosGridView&, uint64_t index) {
    if (index >= imagesArray_.size()) return;
    imagesArray_.erase(imagesArray_.begin() + static_cast<std::ptrdiff_t>(index));
    // Removing the last picture is what changes the layout here: createCustomRecordView, too, only
    // distinguishes between no pictures and some.
    if (imagesArray_.empty()) updateContentSize();
}

// ---- Voice clip ----

void PublishHomeworkViewController::clipRecorded(const std::shared_ptr<AudioParams>& clip) {
    createCustomRecordView(clip);
    audios_.push_back(clip);
    // Comes last, once both the view and the list include the new clip.
    updateContentSize();
}

void PublishHomeworkViewController::createCustomRecordView(const std::shared_ptr<AudioParams>& clip) {
    if (!clip) return;
    // The form shows one clip view at a time. The old one must leave the scroll view before the
    // pointer is overwritten, or it would stay there with no handle left to remove it.
    if (clipView_) clipView_->removeFromSuperview();
    // The clip sits 10 points below the grid when there are pictures, otherwise 10 below the last
    // separator. A grid ending at 300 puts it at 310.
    const double top = imagesArray_.empty() ? lastSeparator().frame().maxY() + 10 : photoGrid_->frame().maxY() + 10;
    clipView_ = View::make<RecordCustomView>(clip, platform::ui::Rect(10, top, 120, 30));
    clipView_->setCanEdit(true);
    clipView_->setDelegate(asDelegate<RecordCustomViewDelegate>());
    scrollView_->addSubview(clipView_);
}

// Takes a clip out of the form. Clips are matched by identity, not by content, and a null clip
// empties the whole list. When the form edits a draft, the draft row's audios are cleared as well.
void PublishHomeworkViewController::recordView(RecordCustomView&, const std::shared_ptr<Model>& clip) {
    if (isDrafts && homeworkDraftRow) homeworkDraftRow->audios.clear();
    std::erase_if(audios_, [&](const auto& each) { return each == clip; });
    if (!clip) audios_.clear();
    clipView_.reset();
    updateContentSize();
}

}  // namespace quv
