/*
 * Runs the screen for writing a homework comment or a reply to one, the mode being fixed by
 * isNewComment. The create methods build the text box, counter, picture grid and tool bar, and
 * then connect them to the handlers below. Text edits pass through shouldChangeTextInRange and
 * textViewDidChange, which hold the length limit, while pictures arrive through a lazily made
 * PictureSource and land in images_ and the grid together. sendComment checks the text, copies
 * text and pictures into the parameters of one of two requests, and uses sending_ to keep a second
 * request from starting. createFields has to run before createViews and createEvents, since both
 * use the objects it makes.
 */
#include "homework/PublicationCommentViewController.h"

#include "helpers/BaseHelperImages.h"
#include "helpers/BaseHelperPrompts.h"
#include "helpers/TzImageHelper.h"
#include "homework/CheckStudentHomeworkViewController.h"
#include "homework/HomeworkAnswerPanels.h"
#include "homework/HomeworkModels.h"
#include "homework/HomeworkModuleData.h"
#include "homework/HomeworkParams.h"
#include "images/PictureSource.h"
#include "platform/devices/MediaSources.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Text.h"
#include "platform/ui/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/Image.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "shell/base/ScreenClass.h"
#include "views/input/PlaceholderTextView.h"

using platform::ui::Color;
using platform::ui::Font;
using platform::ui::Rect;
using platform::ui::View;

namespace quv {

QUV_REGISTER_SCREEN(PublicationCommentViewController)

namespace {

// Set on the picture sheet so that clickedButtonAtIndex can tell it from any other sheet that
// reports to this controller.
constexpr int64_t kComposerSheetTag = 3001;
constexpr int64_t kComposerCameraAlertTag = 3002;
// A failure with this code shows the message that came with it; other codes get the fixed failure
// text of the current mode.
constexpr int64_t kComposerRefusedCode = 102;
// The bar sits this far above the keyboard's top (in screen points), or the screen's bottom.
constexpr double kComposerBarLift = 108;

}  // namespace

void PublicationCommentViewController::loadData() {
    images_.clear();
}

void PublicationCommentViewController::createFields() {
    const double width = screenSize.width;
    textView_ = View::make<PlaceholderTextView>(Rect(5, 5, width - 10, 180));
    // The counter lies over the bottom right corner of the text box: the box spans y 5 to 185, so
    // the label takes 160 to 185 and ends 15 points from the right edge of the screen.
    countLabel_ = View::make<platform::ui::Label>(Rect(width - 75, textView_->frame().maxY() - 25, 60, 25));
    grid_ = std::make_shared<PhotosGridView>(Rect(5, textView_->frame().maxY() + 5, width, 80),
                                             std::vector<PhotoItem>{}, 4, true, true);
    toolView_ = View::make<BaseToolView>(Rect(0, screenSize.height - 44, width, 44));
}

void PublicationCommentViewController::createViews() {
    view()->setBackgroundColor(Color::withWhite(0.945));
    textView_->setFont(Font::system(14));
    textView_->setPlaceholder(kPlaceholder);
    textView_->setTextColor(Color::withWhite(0.239));
    textView_->setBackgroundColor(Color::white());
    textView_->layer().setCornerRadius(5);
    textView_->layer().setBorderColor(Color::lightGray());
    textView_->layer().setBorderWidth(0.5);
    // The bottom inset equals the counter's height of 25, which keeps the last line of text from
    // running under the label.
    auto inset = textView_->textContainerInset();
    inset.bottom = 25;
    textView_->setTextContainerInset(inset);
    view()->addSubview(textView_);

    countLabel_->setText("0/" + std::to_string(kTextLimit));
    countLabel_->setFont(Font::system(15));
    countLabel_->setTextColor(Color::lightGray());
    countLabel_->setTextAlignment(platform::ui::TextAlignment::Right);
    countLabel_->setBackgroundColor(Color::clear());
    // Added after the text box, so it is drawn on top of it.
    view()->addSubview(countLabel_);
    view()->addSubview(grid_);

    toolView_->layer().setBorderColor(Color::lightGray());
    toolView_->layer().setBorderWidth(1);
    toolView_->voiceBtn()->setHidden(true);
    toolView_->rightBtn()->setHidden(true);
    // Replies carry no picture button, so the whole bar is hidden. isNewComment is read here once,
    // so it must be set before the views are created.
    toolView_->setHidden(!isNewComment);
    view()->addSubview(toolView_);
}

void PublicationCommentViewController::createEvents() {
    textView_->delegate = asDelegate<platform::ui::TextViewDelegate>();
    grid_->setDelegate(asDelegate<PhotosGridViewDelegate>());
    toolView_->setDelegate(asDelegate<ToolViewDelegate>());
    auto barTap = std::make_shared<platform::ui::TapGestureRecognizer>();
    // Without this the recognizer would swallow the touch, and a tap on one of the bar's buttons
    // would close the keyboard but not press the button.
    barTap->cancelsTouchesInView = false;
    barTap->addTarget(weakly(&PublicationCommentViewController::dismissKeyboard));
    toolView_->addGestureRecognizer(barTap);
    navItemType(2, false, weakly(&PublicationCommentViewController::sendComment));
    setupForDismissKeyboard();
}

void PublicationCommentViewController::viewWillAppear(bool animated) {
    BaseViewController::viewWillAppear(animated);
    auto center = platform::NotificationCenter::defaultCenter();
    for (const char* name :
         {platform::ui::Keyboard::kWillShowNotification, platform::ui::Keyboard::kWillHideNotification}) {
        // Removing first keeps one registration per notification even if the screen appears twice
        // without disappearing in between.
        center->removeObserver(this, name);
        center->addObserver(this, name, weakly(&PublicationCommentViewController::keyboardEvent));
    }
}

void PublicationCommentViewController::viewWillDisappear(bool animated) {
    BaseViewController::viewWillDisappear(animated);
    auto center = platform::NotificationCenter::defaultCenter();
    // Observing stops as the screen leaves, so a keyboard opened on another screen doesn't move
    // this bar.
    center->removeObserver(this, platform::ui::Keyboard::kWillShowNotification);
    center->removeObserver(this, platform::ui::Keyboard::kWillHideNotification);
}

// Moves the tool bar along with the keyboard. On a 568 point screen with the keyboard's top at
// 315, the bar goes to 315 - 108 = 207; on hiding it goes to 568 - 108 = 460. A show notification
// without readable keyboard data is treated like hiding, with the default duration.
void PublicationCommentViewController::keyboardEvent(const platform::Notification& notification) {
    auto info = platform::ui::KeyboardInfo::from(notification);
    const double screenHeight = platform::ui::Screen::main().bounds.height();
    const bool showing = notification.name == platform::ui::Keyboard::kWillShowNotification;
    const double y = (showing && info ? info->frameEnd.y() : screenHeight) - kComposerBarLift;
    const auto duration = info ? info->duration : platform::ui::Keyboard::kAnimationDuration;
    View::animate(duration, [this, y] {
        // Only y changes; x, width and height stay as createFields set them.
        Rect bar = toolView_->frame();
        bar.origin.y = y;
        toolView_->setFrame(bar);
    });
}

// ---- Text ----

void PublicationCommentViewController::refreshCounter(size_t length) {
    countLabel_->setText(std::to_string(length) + "/" + std::to_string(kTextLimit));
}

// Lets an edit through when its result fits the limit. Otherwise it puts in the part that fits
// itself and returns false, so the view doesn't apply the full replacement as well. With 245
// units, 2 of them selected and 20 pasted, 243 are kept, the first 7 units go in, and the caret
// lands behind them.
bool PublicationCommentViewController::shouldChangeTextInRange(platform::ui::TextView& view, platform::ui::Range range,
                                                               const std::string& replacement) {
    const std::string current = view.text();
    const auto limit = static_cast<size_t>(kTextLimit);
    if (platform::text::utf16Length(platform::text::replaceUtf16(current, range, replacement)) <= limit) return true;
    const size_t length = platform::text::utf16Length(current);
    // The min stops the unsigned subtraction from wrapping when the range is longer than the text.
    const size_t kept = length - std::min(range.length, length);
    // Also guards limit - kept against wrapping. When the kept text already fills the limit,
    // nothing is inserted.
    if (limit > kept) {
        const std::string fits = homeworkPrefixWithinUnits(replacement, limit - kept);
        // Can be empty although there is room: with one unit left, a leading character that needs
        // two units doesn't fit.
        if (!fits.empty()) {
            view.setText(platform::text::replaceUtf16(current, range, fits));
            view.setSelectedRange({range.location + platform::text::utf16Length(fits), 0});
            view.setNeedsDisplay();
            // Called directly so that the counter and the limit alert follow the text just set.
            textViewDidChange(view);
        }
    }
    return false;
}

// Updates the counter and reacts to the limit. The alert comes on reaching 250 units, not just on
// passing it: 249 only refreshes the counter, 250 alerts and leaves the text alone, and 251 or
// more alerts and cuts.
void PublicationCommentViewController::textViewDidChange(platform::ui::TextView& view) {
    const std::string text = view.text();
    const size_t length = platform::text::utf16Length(text);
    const auto limit = static_cast<size_t>(kTextLimit);
    if (length < limit) {
        view.setTextColor(Color::black());
        refreshCounter(length);
        return;
    }
    platform::ui::AlertView::show(std::string(kLimitTitle), std::string(kLimitText), std::string("确定"), {}, nullptr);
    const std::string cut = homeworkPrefixWithinUnits(text, limit);
    // Skipped when nothing was cut, so a text of exactly 250 units isn't set again for no reason.
    if (cut != text) view.setText(cut);
    refreshCounter(platform::text::utf16Length(cut));
}

// ---- Sending ----

void PublicationCommentViewController::sendComment() {
    dismissKeyboard();
    // A second tap while the first is out would post the comment twice.
    if (sending_) return;
    const std::string text = textView_->text();
    // The trimmed copy serves the two checks only; the request carries the text as typed. A text
    // of nothing but spaces and line breaks counts as empty.
    const std::string trimmed = platform::text::trimWhitespaceAndNewlines(text);
    if (trimmed.empty()) {
        showProgressHud(std::string(kEmptyText), false, true);
        return;
    }
    if (platform::text::utf16Length(trimmed) > static_cast<size_t>(kTextLimit)) {
        showProgressHud(std::string(kLimitText), false, true);
        return;
    }
    // Copied now so that the failure text matches the request that was sent, even if isNewComment
    // changes meanwhile.
    const bool comment = isNewComment;
    auto done = whileShown([this](const auto&) {
        hideProgressHud();
        sending_ = false;
        // Goes back by class name, then asks the detail screen to load its comments so that the
        // new one can show up. The cast guards the call should the found controller be of another
        // type.
        popToViewControllerName(CheckStudentHomeworkViewController::kClassName,
                                [](platform::ui::ViewController& found) {
                                    if (auto* detail = dynamic_cast<CheckStudentHomeworkViewController*>(&found)) {
                                        detail->requestNewHomeworkCommentInfoByHomeworkId();
                                    }
                                });
    });
    auto failed = whileShown([this, comment](const std::string& message, int64_t code) {
        hideProgressHud();
        sending_ = false;
        if (code == kComposerRefusedCode) {
            showProgressHudWithFailText(message, code);
            return;
        }
        showProgressHud(std::string(comment ? kCommentFailedText : kReplyFailedText), false, true);
    });
    // Set before the request goes out: if a callback ran during the call, setting the flag
    // afterwards would leave it true and block further sends.
    sending_ = true;
    auto data = HomeworkModuleData::sharedHomeworkModuleData();
    if (comment) {
        // The parameter object is kept between sends, and the lines below overwrite the fields
        // used here each time, so a retry takes the current text and pictures.
        if (!commentParams_) commentParams_ = std::make_shared<CommentHomeworkParams>();
        commentParams_->homeworkId = homeworkingId;
        commentParams_->content = text;
        commentParams_->images = images_;
        showProgressHud(std::string(kCommentingText), true, false);
        data->requestCommentHomework(
            *commentParams_, [] {}, done, failed);
        return;
    }
    if (!replyParams_) replyParams_ = std::make_shared<ReplyHomeworkCmtParams>();
    replyParams_->homeworkId = homeworkingId;
    replyParams_->content = text;
    // Falls back to 0 when no comment row was given.
    replyParams_->commentId = homeworkCommentRow ? homeworkCommentRow->commentId : 0;
    replyParams_->images = images_;
    showProgressHud(std::string(kReplyingText), true, false);
    data->requestReplyHomeworkCmt(
        *replyParams_, [] {}, done, failed);
}

// ---- The picture ----

void PublicationCommentViewController::choosePicture() {
    dismissKeyboard();
    if (pictureSource().refuseWhenFull()) return;
    // The order of the two titles matters: clickedButtonAtIndex takes the first as the camera and
    // the second as the library.
    auto sheet = View::make<platform::ui::ActionSheet>(
        std::string(kSheetTitle), asDelegate<platform::ui::ActionSheetDelegate>(), std::string("取消"), std::nullopt,
        std::vector<std::string>{"拍照", "相册"});
    sheet->setTag(kComposerSheetTag);
    sheet->showInView(*view());
}

void PublicationCommentViewController::clickedButtonAtIndex(platform::ui::ActionSheet& sheet, long buttonIndex) {
    if (sheet.tag() != kComposerSheetTag || buttonIndex < 0 || buttonIndex == sheet.cancelButtonIndex()) return;
    if (buttonIndex == sheet.firstOtherButtonIndex()) pictureSource().openCamera(*this);
    if (buttonIndex == sheet.firstOtherButtonIndex() + 1) pictureSource().openLibrary();
}

// Full, each source says so: before the sheet, after the camera's gate, for the camera's picture and
// before the library.
PictureSource& PublicationCommentViewController::pictureSource() {
    // Made on first use and then kept. The held callback reads images_ at the time of asking, so
    // deleting the picture makes room at once.
    if (!pictureSource_) {
        pictureSource_ =
            PictureSource::make({.most = static_cast<int64_t>(kMostPictures),
                                 .held = [this] { return images_.size(); },
                                 .whenFull = whileShown([this] { showProgressHudWithText(kOnePictureText); }),
                                 .gate = {.accessAlertTag = kComposerCameraAlertTag, .unavailableOkIsCancel = true}},
                                {.attached = [this](const PictureSource::Pictures& pictures, PictureSource::From) {
                                    attachPictures(pictures);
                                }});
    }
    return *pictureSource_;
}

void PublicationCommentViewController::attachPictures(
    const std::vector<std::shared_ptr<platform::ui::Image>>& pictures) {
    std::vector<PhotoItem> added;
    for (const auto& picture : pictures) {
        // Room is checked again for each picture, as images_ grows inside the loop. If two arrive
        // while none is held, the first is taken and the second dropped. Null pictures are
        // skipped.
        if (!picture || images_.size() >= kMostPictures) continue;
        images_.push_back(picture);
        added.push_back(PhotoItem(picture));
    }
    // The grid gets just the accepted pictures, in the same order as images_, so that an index
    // reported by the grid points at the right entry when one is deleted.
    if (!added.empty()) grid_->insertPhotosWithArray(added);
}

void PublicationCommentViewController::gridViewDidDeleteImageIndex(PhotosGridView&, uint64_t index) {
    // An index past the end is ignored, because erasing there would be undefined behaviour.
    if (index < images_.size()) images_.erase(images_.begin() + static_cast<std::ptrdiff_t>(index));
}

}  // namespace quv
