// The pictures, the voice clip and the tool bars of the notification form
// in the editions that have them: the bottom bar with the album and
// hold-to-talk buttons, the text row's picture, voice and time buttons, the
// speech-to-text bar, the camera and the library picker, the picture grid,
// the clip the hold-to-talk buttons record and the attached clip's view.

#include "data/AttachmentModels.h"
#include "helpers/BaseHelperPrompts.h"
#include "helpers/BaseHelperTheme.h"
#include "images/PictureSource.h"
#include "input/ClipRecorder.h"
#include "input/HoldToTalkButton.h"
#include "input/RecordView.h"
#include "notifications/SendNotifyLook.h"
#include "notifications/SendNotifyViewController.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "utilities/NSStringCategory.h"
#include "views/input/PlaceholderTextView.h"

namespace quv {

using platform::ui::Rect;
using platform::ui::View;

// Builds what look().attachments asks for: None makes neither recorder nor grid, while BottomBar
// and TextRow share both and differ in their buttons. footer_ must exist before this runs, and
// smsNotice_ too in the editions that show it, because the grid is placed by the notice's frame
// and added to the footer.
void SendNotifyViewController::buildAttachments() {
    const auto screen = platform::ui::Screen::main().bounds.size;
    const auto kind = look().attachments;
    if (kind != SendNotifyLook::Attachments::None) {
        // Made before the tool bar and the voice button, since both are handed clip_ as their
        // recording listener.
        clip_ = ClipRecorder::make(asDelegate<ClipRecorderDelegate>(),
                                   {.oneClip = true, .tooShort = ClipRecorder::TooShort::AlertOkAsCancel});
        // The grid starts 10 below the SMS notice: a notice at y 200 with height 50 puts it at
        // 260. Without a notice it starts at 10.
        const double gridTop = smsNotice_ ? smsNotice_->frame().maxY() + 10 : 10;
        photoGrid_ = View::make<PhotosGridView>(
            Rect{10, gridTop, screen.width - 20, kind == SendNotifyLook::Attachments::BottomBar ? 80.0 : 60.0},
            std::vector<PhotoItem>{}, 3, true, true);
        photoGrid_->setBackgroundColor(platform::ui::Color::clear());
        photoGrid_->delegate = asDelegate<PhotosGridViewDelegate>();
        // Stays hidden while no picture is held; updateContentSize shows it after the first one is
        // attached.
        photoGrid_->setHidden(true);
        footer_->addSubview(photoGrid_);
    }
    if (kind == SendNotifyLook::Attachments::BottomBar) {
        toolView_ = View::make<BaseToolView>(
            Rect{0, screenSize.height - BaseToolView::kHeight, screen.width, BaseToolView::kHeight});
        toolView_->setDelegate(asDelegate<ToolViewDelegate>());
        toolView_->setRecordListener(clip_);
        toolView_->rightBtn()->setHidden(true);
        toolView_->layer().setBorderWidth(1);
        toolView_->layer().setBorderColor(platform::ui::Color::withWhite(0.85));
        view()->addSubview(toolView_);
    } else if (kind == SendNotifyLook::Attachments::TextRow) {
        // The three buttons of the text row; the voice button records as the
        // bottom bar's hold-to-talk button does (press, release, drag).
        const double y = screen.height > 480 ? 110 : 45;
        pictureBtn_ = View::make<platform::ui::Button>(Rect{0, y, 40, 40});
        pictureBtn_->setImage(BaseHelperTheme::themeImageWithImageName("notifyPic@2x"));
        pictureBtn_->addAction(platform::ui::TouchUpInside, weakly(&SendNotifyViewController::choosePicture));
        // The button gets a weak pointer, so it does not by itself keep the recorder alive.
        voiceBtn_ = makeHoldToTalkButton(std::weak_ptr<RecordStatusListener>(clip_));
        voiceBtn_->setFrame(Rect{40, y, 40, 40});
        voiceBtn_->setTitle(std::nullopt);
        voiceBtn_->setImage(BaseHelperTheme::themeImageWithImageName("notifyVoice@2x"));
        timeBtn_ = View::make<platform::ui::Button>(Rect{80, y, 40, 40});
        timeBtn_->setImage(BaseHelperTheme::themeImageWithImageName("notifyRemind@2x"));
        // reSelectTime tags the date panel with kReselectTag, so cancelling the panel opened from
        // here leaves an earlier confirmed time in place.
        timeBtn_->addAction(platform::ui::TouchUpInside, whileShown([this](platform::ui::Control&) {
                                selectTime();
                                reSelectTime();
                            }));
    }
    // Added after the bottom bar so that the overlay lies over it, and hidden at first. It depends
    // on clip_, so the editions without attachments get no overlay.
    if (clip_) {
        recordView_ = View::make<RecordView>(Rect{0, 0, 100, 100});
        recordView_->setCenter({screen.width / 2, screenSize.height / 2});
        recordView_->setBackgroundColor(platform::ui::Color::withWhite(0.9));
        recordView_->setHidden(true);
        view()->addSubview(recordView_);
        clip_->setOverlay(recordView_);
    }
    if (look().speechBar) {
        chatToolView_ = View::make<NbChatToolView>(2);
        chatToolView_->setFrame(
            Rect{0, screenSize.height - NbChatToolView::kHeight, screen.width, NbChatToolView::kHeight});
        chatToolView_->setDelegate(asDelegate<NbChatToolViewDelegate>());
        view()->addSubview(chatToolView_);
    }
}

// ---- Pictures ----

void SendNotifyViewController::choosePicture() {
    hideKeyboard();
    pictureSource().offerSources(*this, {.tag = kPictureSheetTag});
}

// Makes the picker on first use and keeps it. The number of pictures held is asked through a
// function, not passed once, so the limit follows pictures that were attached or deleted since the
// picker was made.
PictureSource& SendNotifyViewController::pictureSource() {
    if (!pictureSource_) {
        pictureSource_ =
            PictureSource::make({.most = static_cast<int64_t>(kMostPictures),
                                 .held = [this] { return imagesArray_.size(); },
                                 .whenFull = whileShown([this] { showProgressHudWithText(kThreePicturesText); }),
                                 .gate = {.unavailableOkIsCancel = true}},
                                // Attached in the order picked, unless the form has gone.
                                {.attached = [this](const PictureSource::Pictures& pictures, PictureSource::From) {
                                    attachPictures(pictures);
                                }});
    }
    return *pictureSource_;
}

// Adds pictures up to kMostPictures and skips null ones. With one place left and two pictures
// given, the first is kept and the second is dropped without a message. The grid receives just the
// accepted ones, so it and imagesArray_ gain the same pictures.
void SendNotifyViewController::attachPictures(const std::vector<std::shared_ptr<platform::ui::Image>>& pictures) {
    if (!photoGrid_) return;
    std::vector<PhotoItem> added;
    for (const auto& picture : pictures) {
        if (!picture || imagesArray_.size() >= kMostPictures) continue;
        imagesArray_.push_back(picture);
        added.push_back(PhotoItem(picture));
    }
    // Nothing accepted means nothing to insert and no layout to redo.
    if (added.empty()) return;
    photoGrid_->insertPhotosWithArray(added);
    updateContentSize();
}

// The grid's index is used directly on imagesArray_, so the two must keep the same order. An index
// past the end is ignored.
void SendNotifyViewController::gridViewDidDeleteImageIndex(PhotosGridView&, uint64_t index) {
    if (index >= imagesArray_.size()) return;
    imagesArray_.erase(imagesArray_.begin() + static_cast<std::ptrdiff_t>(index));
    updateContentSize();
}

// Must run after each change to imagesArray_, as it derives the grid's visibility and the clip's
// place from it. With the grid at y 10 and height 80, the clip view sits at 10 when there are no
// pictures and at 100 when there are some.
void SendNotifyViewController::updateContentSize() {
    if (photoGrid_) photoGrid_->setHidden(imagesArray_.empty());
    if (clipView_ && photoGrid_) {
        Rect frame = clipView_->frame();
        frame.origin.y = imagesArray_.empty() ? photoGrid_->frame().y() : photoGrid_->frame().maxY() + 10;
        clipView_->setFrame(frame);
    }
}

// ---- Voice clip ----

void SendNotifyViewController::clipRecorded(const std::shared_ptr<AudioParams>& clip) {
    // The view is made before the layout pass, which can only move a clipView_ that exists.
    createCustomRecordView(clip);
    audios_.push_back(clip);
    updateContentSize();
}

// Shows the clip in the footer in place of an earlier clip's view. The top follows the same rule
// as updateContentSize, so change both together; without a grid the view starts 40 above the
// footer's bottom.
void SendNotifyViewController::createCustomRecordView(const std::shared_ptr<AudioParams>& clip) {
    if (!clip || !footer_) return;
    if (clipView_) clipView_->removeFromSuperview();
    const double top = photoGrid_ ? (imagesArray_.empty() ? photoGrid_->frame().y() : photoGrid_->frame().maxY() + 10)
                                  : footer_->bounds().height() - 40;
    clipView_ = View::make<RecordCustomView>(clip, Rect(10, top, 120, 30));
    clipView_->setCanEdit(true);
    clipView_->setDelegate(asDelegate<RecordCustomViewDelegate>());
    footer_->addSubview(clipView_);
}

// Called with the clip whose view was deleted. The clip is found by identity, not content, so only
// entries pointing to that same object leave audios_.
void SendNotifyViewController::recordView(RecordCustomView&, const std::shared_ptr<Model>& clip) {
    if (!std::dynamic_pointer_cast<AudioParams>(clip)) return;
    std::erase_if(audios_, [&](const auto& each) { return each == clip; });
    clipView_.reset();
    updateContentSize();
}

// ---- The speech-to-text bar ----

void SendNotifyViewController::finishVoiceToText(const std::string& text) {
    // Appends to the text already typed instead of replacing it. The text is set from code here,
    // so the counter is refreshed by hand.
    if (!textView_) return;
    textView_->setText(textView_->text() + text);
    updateCounter();
    // An empty range at the end scrolls to the last character. The offset is counted in UTF-16
    // units, not bytes: 好 counts as 1, though it takes 3 bytes in UTF-8.
    textView_->scrollRangeToVisible({platform::text::utf16Length(textView_->text()), 0});
}

void SendNotifyViewController::selectedAlbum() {
    hideKeyboard();
}

void SendNotifyViewController::toolForShowWithframe(const Rect&) {
    // Scrolled back to the top first, so that the text row is in view when the table moves up.
    table_->setContentOffset({0, 0});
    // Taken from the screen's height: a screen 568 high gives a text view of 245.
    const double height = platform::ui::Screen::main().bounds.height() - 323;
    View::animate(platform::Duration(300), whileShown([this, height] {
                      Rect frame = table_->frame();
                      frame.origin.y = -88;
                      table_->setFrame(frame);
                      Rect text = textView_->frame();
                      text.size.height = height;
                      textView_->setFrame(text);
                  }));
}

// Undoes toolForShowWithframe: the table returns to 0 and the text view to its fixed height of
// 128. A new property animated there needs its resting value here.
void SendNotifyViewController::toolForHiddenWithframe(const Rect&) {
    View::animate(platform::Duration(300), whileShown([this] {
                      Rect frame = table_->frame();
                      frame.origin.y = 0;
                      table_->setFrame(frame);
                      Rect text = textView_->frame();
                      text.size.height = 128;
                      textView_->setFrame(text);
                  }));
}

}  // namespace quv
