// The parent's answer on the detail screen: "做完了" (the time spent,
// photos and a comment, posted as a comment and then reported done) and
// "做不完" (a reason).
#include "helpers/BaseHelperImages.h"
#include "helpers/BaseHelperPrompts.h"
#include "helpers/BaseHelperTheme.h"
#include "helpers/TzImageHelper.h"
#include "helpers/UIViewCategory.h"
#include "homework/CheckStudentHomeworkViewController.h"
#include "homework/HomeworkCells.h"
#include "homework/HomeworkModels.h"
#include "homework/HomeworkModuleData.h"
#include "homework/HomeworkParams.h"
#include "images/PictureSource.h"
#include "platform/devices/MediaSources.h"
#include "platform/ui/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"

using platform::ui::Color;
using platform::ui::Font;
using platform::ui::Rect;
using platform::ui::View;

namespace quv {

namespace {

constexpr int64_t kAnswerCameraAlertTag = 2101;
// The one comment failure whose own text is shown to the user; other codes get a fixed message.
constexpr int64_t kAnswerCommentRefusedCode = 102;

// Makes one of the two answer buttons; the caller adds tag, border and action.
std::shared_ptr<platform::ui::Button> answerButton(const Rect& frame, const std::string& title, const Color& ground,
                                                   const Color& pressed, const Color& titleColour,
                                                   const std::string& icon) {
    auto button = View::make<platform::ui::Button>(frame);
    button->setTitle(title);
    button->setTitleColor(titleColour);
    button->titleLabel()->setFont(Font::system(14));
    button->layer().setCornerRadius(3);
    // Without clipping, the square background pictures would cover the rounded corners.
    button->setClipsToBounds(true);
    button->setBackgroundImage(BaseHelperImages::createImageWithColor(ground, false));
    button->setBackgroundImage(BaseHelperImages::createImageWithColor(pressed, false), platform::ui::StateHighlighted);
    button->setImage(BaseHelperTheme::imageFromBundle(std::string(kHomeworkBundle), icon));
    button->setImageEdgeInsets({0, -20, 0, 0});
    return button;
}

}  // namespace

// Places both buttons 30 points below the content block. The first call with a homework row builds
// them; later calls return early, so the position is not updated when the content height changes
// afterwards.
void CheckStudentHomeworkViewController::buildAnswerButtons() {
    // Without a row nothing is created, and finishButton_ stays null, so a later call can still
    // build the pair.
    if (finishButton_ || !homeworkRow) return;
    const double top = contentBlockHeight() + 30;
    finishButton_ = answerButton(Rect(20, top, 115, 30), kFinishTitle, Color::withRGBA(1.0, 0.394, 0.166),
                                 Color::withRGBA(0.698, 0.281, 0.114), Color::white(), "finish_ex");
    finishButton_->setTag(0);
    finishButton_->addAction(platform::ui::TouchUpInside,
                             weakly(&CheckStudentHomeworkViewController::finishHomeworkButtonAction));
    // Starts 50 points right of the first button: 20 + 115 + 50 = 185, ending at 300.
    notFinishButton_ = answerButton(Rect(finishButton_->frame().maxX() + 50, top, 115, 30), kNotFinishTitle,
                                    Color::withRGBA(0.996, 0.996, 0.988), Color::withRGBA(0.961, 0.875, 0.824),
                                    Color::withRGBA(0.918, 0.357, 0.145), "not_finist_ex");
    notFinishButton_->layer().setBorderWidth(1);
    notFinishButton_->layer().setBorderColor(Color::withRGBA(0.965, 0.773, 0.655));
    notFinishButton_->setTag(1);
    notFinishButton_->addAction(platform::ui::TouchUpInside,
                                weakly(&CheckStudentHomeworkViewController::notfinishHomeworkButtonAction));
}

// The panel needs the list of time choices, so the tap fetches it first and the panel opens from
// the reply.
void CheckStudentHomeworkViewController::finishHomeworkButtonAction() {
    requestDifficultyOfObtainingDataCostRateInfo();
}

void CheckStudentHomeworkViewController::notfinishHomeworkButtonAction() {
    showNotFinishHomeworkCommentView();
}

// ---- Done ----

void CheckStudentHomeworkViewController::requestDifficultyOfObtainingDataCostRateInfo() {
    // Keeps a second tap from starting another request, and blocks the panel while an answer is
    // being sent. Both callbacks must clear loadingCostRate_, or the button would stay dead.
    if (loadingCostRate_ || answering_) return;
    loadingCostRate_ = true;
    showProgressHud(std::string(kCostLoadingText), true, false);
    HomeworkModuleData::sharedHomeworkModuleData()->requestCostRateInfo(
        [] {}, whileShown([this](const std::shared_ptr<HomeworkCostRate>& rate) {
            hideProgressHud();
            loadingCostRate_ = false;
            // A reply without data opens no panel; the flag is already cleared, so the user can
            // tap again.
            if (!rate) return;
            // Kept because submitComplexBoxAtIndex later turns the chosen index into a rate id
            // through it.
            costRate_ = rate;
            showFinishHomeworkDifficultyCommentView(rate);
        }),
        whileShown([this](const std::string&, int64_t) {
            hideProgressHud();
            loadingCostRate_ = false;
        }));
}

void CheckStudentHomeworkViewController::showFinishHomeworkDifficultyCommentView(
    const std::shared_ptr<HomeworkCostRate>& rate) {
    // The panel is built once and shown again afterwards, so photos already attached to it
    // survive. Its options come from the rate given on that first call.
    if (!complexBoxView_) {
        std::vector<HomeworkBoxOption> options;
        for (const auto& item : rate->elapsed) {
            if (!item) continue;
            options.push_back({.title = item->title,
                               .normalImage = "choose_noselect_icon",
                               .selectImage = "choose_select_icon",
                               .pathName = kHomeworkBundle});
        }
        const Rect screen = platform::ui::Screen::main().bounds;
        // Leaves 10 points at either side: on a screen 320 wide the panel is 300 wide.
        complexBoxView_ = ComplexBoxView::make(Rect(10, 80, screen.width() - 20, screenSize.height - 120), options);
        complexBoxView_->delegate = asDelegate<ComplexBoxViewDelegate>();
    }
    complexBoxView_->show();
}

void CheckStudentHomeworkViewController::takePhotoAction() {
    auto sheet = View::make<platform::ui::ActionSheet>(
        std::string("选择照片"), asDelegate<platform::ui::ActionSheetDelegate>(), std::string("取消"), std::nullopt,
        std::vector<std::string>{"现在拍一张", "从已有的相册选择"});
    // Lets clickedButtonAtIndex tell this sheet from those the base class handles.
    sheet->setTag(kPhotoSheetTag);
    sheet->showInView(*view());
}

void CheckStudentHomeworkViewController::clickedButtonAtIndex(platform::ui::ActionSheet& sheet, long buttonIndex) {
    if (sheet.tag() != kPhotoSheetTag) {
        BaseTableViewLogicViewController::clickedButtonAtIndex(sheet, buttonIndex);
        return;
    }
    // Cancel and a dismissal without a button do nothing.
    if (buttonIndex < 0 || buttonIndex == sheet.cancelButtonIndex()) return;
    // The offsets from firstOtherButtonIndex follow the order of the titles in takePhotoAction:
    // camera first, library second. Reordering the titles means changing both tests.
    if (buttonIndex == sheet.firstOtherButtonIndex()) pictureSource().openCamera(*this);
    if (buttonIndex == sheet.firstOtherButtonIndex() + 1 && complexBoxView_) pictureSource().openLibrary();
}

// The answer panel steps aside while the camera shows and comes back when it closes.
PictureSource& CheckStudentHomeworkViewController::pictureSource() {
    // Created on first use and kept for the life of the screen. The callbacks look up
    // complexBoxView_ each time they run, so they also work if the source is made before the
    // panel.
    if (!pictureSource_) {
        pictureSource_ =
            PictureSource::make({.most = static_cast<int64_t>(ComplexBoxView::kMostPhotos),
                                 .held = [this] { return complexBoxView_ ? complexBoxView_->imageData.size() : 0; },
                                 .gate = {.accessAlertTag = kAnswerCameraAlertTag, .unavailableOkIsCancel = true},
                                 .cameraOpening =
                                     [this] {
                                         if (complexBoxView_) complexBoxView_->setHidden(true);
                                     }},
                                {.attached =
                                     [this](const PictureSource::Pictures& photos, PictureSource::From from) {
                                         attachPanelPhotos(photos);
                                         // Only the camera path hid the panel, so library pictures
                                         // need no second show.
                                         if (from == PictureSource::From::Camera) showDonePanelAgain();
                                     },
                                 .cancelled = [this] { showDonePanelAgain(); }});
    }
    return *pictureSource_;
}

// Undoes the hiding done in cameraOpening and then shows the panel again; without a panel it does
// nothing.
void CheckStudentHomeworkViewController::showDonePanelAgain() {
    if (!complexBoxView_) return;
    complexBoxView_->setHidden(false);
    complexBoxView_->show();
}

// Adds photos to the panel's list up to its limit and passes on only those really added, so that
// the views match the list.
void CheckStudentHomeworkViewController::attachPanelPhotos(
    const std::vector<std::shared_ptr<platform::ui::Image>>& photos) {
    if (!complexBoxView_) return;
    std::vector<std::shared_ptr<platform::ui::Image>> added;
    for (const auto& photo : photos) {
        // The size is read again for each photo because the list grows in the loop. With one place
        // left and three photos, the first is taken and the other two are dropped; a null photo
        // uses up no place.
        if (!photo || complexBoxView_->imageData.size() >= ComplexBoxView::kMostPhotos) continue;
        complexBoxView_->imageData.push_back(photo);
        added.push_back(photo);
    }
    if (!added.empty()) complexBoxView_->updateFrultViewPhotos(added);
}

// Turns the panel's choice into two requests sent in order: the comment with text and photos, then
// the report with the time spent. The report's parameters are stored in submitParams_ first, since
// the report goes out from the comment's success callback, after this method has returned.
void CheckStudentHomeworkViewController::submitComplexBoxAtIndex(
    int64_t index, const std::vector<std::shared_ptr<platform::ui::Image>>& imageData, const std::string& text) {
    if (!homeworkRow || !costRate_ || answering_) return;
    // Accepts 0 to size - 1: with three choices, index 3 is refused. The sign is tested before the
    // cast to size_t, which would turn -1 into a huge number.
    if (index < 0 || index >= static_cast<int64_t>(costRate_->elapsed.size())) return;
    const auto& option = costRate_->elapsed[static_cast<size_t>(index)];
    submitParams_ = std::make_shared<HomeworkSubmitParams>();
    submitParams_->homeworkId = homeworkRow->homeworkId;
    submitParams_->difficulty = 1;
    // A null entry in the list reports 0 as the time spent.
    submitParams_->elapsed = option ? option->rateId : 0;

    CommentHomeworkParams comment;
    comment.content = text;
    comment.images = imageData;
    comment.homeworkId = homeworkRow->homeworkId;
    // Where the look does not allow an empty comment, an answer with neither text nor photos sends
    // nothing at all, not even the report.
    if (!look().postsEmptyDoneComment && text.empty() && imageData.empty()) return;
    // The comment was taken already: only the report is left.
    if (doneCommentPosted_) {
        // Reached when an earlier report failed after its comment went through; posting again
        // would leave the comment twice. The report still carries the time chosen now.
        postFinishHomeworkToServer(*submitParams_);
        return;
    }
    postHomeworkCommentToServer(comment);
}

void CheckStudentHomeworkViewController::postHomeworkCommentToServer(const CommentHomeworkParams& params) {
    // Stays set from here through the following report, so no other answer can start between the
    // two requests.
    answering_ = true;
    showProgressHud(std::string(kCommentingText), true, false);
    HomeworkModuleData::sharedHomeworkModuleData()->requestCommentHomework(
        params, [] {}, whileShown([this](const std::shared_ptr<HomeworkCommentRow>&) {
            hideProgressHud();
            // Set before the report is sent, so that it holds even if the report fails.
            doneCommentPosted_ = true;
            if (submitParams_) {
                postFinishHomeworkToServer(*submitParams_);
            } else {
                answering_ = false;
            }
            // Fetches the comments again so that the new one can appear; this does not wait for
            // the report.
            requestNewHomeworkCommentInfoByHomeworkId();
        }),
        whileShown([this](const std::string& text, int64_t code) {
            hideProgressHud();
            // Releasing the flag allows another try; doneCommentPosted_ is untouched, so that try
            // posts the comment again.
            answering_ = false;
            if (code == kAnswerCommentRefusedCode) {
                showProgressHudWithFailText(text, code);
                return;
            }
            showProgressHud(std::string(kCommentFailedText), false, true);
        }));
}

// Second half of the done answer, called after a fresh comment or directly on a retry. Sets
// answering_ itself because the retry path arrives with it clear.
void CheckStudentHomeworkViewController::postFinishHomeworkToServer(const HomeworkSubmitParams& params) {
    answering_ = true;
    showProgressHud(std::string(kSubmittingText), true, false);
    HomeworkModuleData::sharedHomeworkModuleData()->requestSubmitHomework(
        params, [] {}, whileShown([this](bool) {
            hideProgressHud();
            answering_ = false;
            // The local row changes only once the server has accepted the report, and before the
            // table is reloaded. The row is tested again because the reply arrives later than the
            // check made at submission.
            if (homeworkRow) homeworkRow->finishStatus.set(homeworkState::kDone);
            updateDataForHomeworkRow();
        }),
        whileShown([this](const std::string&, int64_t) {
            hideProgressHud();
            // The buttons are left as they were, so the user can submit again and only the report
            // is repeated.
            answering_ = false;
        }));
}

// ---- Cannot finish ----

void CheckStudentHomeworkViewController::showNotFinishHomeworkCommentView() {
    if (answering_) return;
    std::vector<HomeworkBoxOption> reasons;
    for (const char* reason : kReasons) {
        reasons.push_back({.title = reason,
                           .normalImage = "pane_noselect_icon",
                           .selectImage = "pane_select_icon",
                           .pathName = kHomeworkBundle});
    }
    const Rect screen = platform::ui::Screen::main().bounds;
    auto panel = MultipleBoxView::make(Rect(10, 80, screen.width() - 20, screenSize.height - 120), reasons);
    panel->delegate = asDelegate<MultipleBoxViewDelegate>();
    panel->show();
}

void CheckStudentHomeworkViewController::submitMutipleBoxData(const std::string& reason) {
    requestFeetbackAboutUnfinishReason(reason);
}

void CheckStudentHomeworkViewController::requestFeetbackAboutUnfinishReason(const std::string& reason) {
    // Tested again although the panel's opening checked answering_, because another answer may
    // have started while the panel was open.
    if (!homeworkRow || answering_) return;
    answering_ = true;
    showProgressHud(std::string(kReasonSubmittingText), true, false);
    HomeworkModuleData::sharedHomeworkModuleData()->requestFeetbackAboutUnfinishReason(
        homeworkRow->homeworkId, reason, [] {}, whileShown([this](bool) {
            hideProgressHud();
            answering_ = false;
            // Same order as for a done answer: the status first, then the refresh.
            if (homeworkRow) homeworkRow->finishStatus.set(homeworkState::kCannotFinish);
            updateDataForHomeworkRow();
        }),
        whileShown([this](const std::string&, int64_t) {
            hideProgressHud();
            // Clears the flag without touching the row's status, so either answer can still be
            // given.
            answering_ = false;
        }));
}

// Closes the question after either answer succeeded. Call it once finishStatus is set, as both
// callers do, because the reload asks for the section's cells at once.
void CheckStudentHomeworkViewController::updateDataForHomeworkRow() {
    // Both buttons are disabled whichever was pressed, since one answer rules out the other.
    // Either may be null if the buttons were never built.
    for (const auto& button : {finishButton_, notFinishButton_}) {
        if (!button) continue;
        button->setEnabled(false);
        button->adjustsImageWhenHighlighted = false;
    }
    // Reloads section 1 alone and suppresses animation, so the change appears without rows sliding
    // or fading.
    View::performWithoutAnimation([this] {
        table_->beginUpdates();
        table_->reloadSections({1}, platform::ui::TableViewRowAnimation::None);
        table_->endUpdates();
    });
}

}  // namespace quv
