/*
 * Shows who has read a homework and who has finished it, in two views made of headings, counts and
 * joined names. Each view builds its pieces once; a refresh then writes new info and restacks the
 * sections downwards, each placed from the bottom of the one above. Static height functions work
 * out a height without a view, so a change of layout has to be carried over to them. The
 * completion view has a second layout with the parents' reasons open, chosen by one flag that all
 * such views and their height function share. Remind buttons pass the outstanding persons to a
 * weakly held delegate.
 */
#include "homework/HomeworkCheckViews.h"

#include "contacts/ContactModels.h"
#include "data/ModelFields.h"
#include "helpers/BaseHelperShortTexts.h"
#include "helpers/BaseHelperText.h"
#include "helpers/BaseHelperTheme.h"
#include "helpers/UIViewCategory.h"
#include "homework/HomeworkCommentCells.h"
#include "homework/HomeworkDetailRows.h"
#include "homework/HomeworkModels.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "views/buttons/NbButton.h"

using platform::ui::Color;
using platform::ui::Font;
using platform::ui::Rect;
using platform::ui::View;

namespace quv {

// The quoted key is separate from the C++ name, so renaming the member does not rename the key.
QUV_MODEL_FIELDS(SectionExpandModel) {
    m.field("isExpand", &SectionExpandModel::isExpand);
}

namespace {

// Whether the parents' reasons are open, for every completion page.
bool gCompletionReasonsOpen = false;

// Green marks the headings for read and finished, red those for unread, cannot finish and no
// feedback.
const Color kCheckGreen = Color::withRGBA(0.263, 0.647, 0.443);
const Color kCheckRed = Color::withRGBA(0.902, 0.188, 0.227);
const Color kCheckNames = Color::withRGBA(0.039, 0.047, 0.039);

double checkScreenWidth() {
    return platform::ui::Screen::main().bounds.width();
}

using Persons = std::vector<std::shared_ptr<PersonModel>>;

// Used both for the text shown and for measuring it, so the two cannot drift apart.
std::string namesOf(const Persons& persons) {
    return BaseHelperShortTexts::dataBindingByString(persons);
}

// Measures the joined names as they would wrap in the given width, up to limit. An empty list
// gives 0 without measuring, and callers rely on that to choose their fixed heights. The font size
// has to be that of the label for the result to fit it.
double namesHeight(const Persons& persons, double fontSize, double width, double limit) {
    if (persons.empty()) return 0;
    return BaseHelperText::getSizeWithString(namesOf(persons), Font::system(fontSize), width, limit).height;
}

// "<count><rest>" with the count orange and larger, the rest grey.
platform::ui::AttributedString countLine(size_t count, const char* rest) {
    // The coloured range covers exactly the digits: a count of 12 gives "12" and a range of 2.
    // Digits take one byte each, so the byte size equals the character count.
    const std::string number = std::to_string(count);
    return BaseHelperText::setRangeString(number + rest, static_cast<int64_t>(number.size()));
}

// Zero lines lifts the line limit, so a long list of names can grow downwards. The 14-point font
// matches the size the views pass to namesHeight for these labels.
std::shared_ptr<platform::ui::Label> namesLabel(const Rect& frame) {
    auto label = View::make<platform::ui::Label>(frame);
    label->setFont(Font::system(14));
    label->setTextColor(kCheckNames);
    label->setNumberOfLines(0);
    label->setLineBreakMode(platform::ui::LineBreakMode::CharWrap);
    label->setBackgroundColor(Color::clear());
    return label;
}

std::shared_ptr<platform::ui::Label> countLabel(const Rect& frame) {
    auto label = View::make<platform::ui::Label>(frame);
    label->setFont(Font::system(15));
    label->setBackgroundColor(Color::clear());
    return label;
}

// Leaves 10 points free on each side: on a 320-point screen the line is 300 wide.
std::shared_ptr<View> separator(double y) {
    auto line = BaseHelperText::creatCellLine(Rect(10, y, checkScreenWidth() - 20, 0.5));
    return line;
}

std::shared_ptr<NbButton> remindButton(const std::string& title, const Rect& frame) {
    auto button = View::make<NbButton>(frame);
    button->setTitle(title);
    button->setTitleColor(Color::white());
    button->titleLabel()->setFont(Font::system(14));
    button->setBackgroundColor(Color::withRGBA(0.91, 0.298, 0.145));
    // Starts hidden; a refresh shows it once there is somebody to remind.
    button->setHidden(true);
    return button;
}

}  // namespace

// Picture and text have fixed sizes inside the tag, so the frame serves to place it and should
// stay 73 by 25. The label is added after the picture and therefore drawn over it.
std::shared_ptr<View> homeworkSectionTag(const Rect& frame, const std::string& imageName, const std::string& title,
                                         const Color& colour) {
    auto tag = View::make<View>(frame);
    tag->setBackgroundColor(Color::clear());
    auto picture = View::make<platform::ui::ImageView>(Rect(0, 0, 73, 25));
    picture->setImage(BaseHelperTheme::themeImageWithImageName(imageName));
    tag->addSubview(picture);
    auto label = View::make<platform::ui::Label>(Rect(0, 2, 73, 20));
    label->setText(title);
    label->setTextAlignment(platform::ui::TextAlignment::Center);
    label->setFont(Font::system(14));
    label->setTextColor(colour);
    label->setBackgroundColor(Color::clear());
    tag->addSubview(label);
    return tag;
}

std::shared_ptr<SectionExpandModel> SectionExpandModel::createWithIsExpand(bool isExpand) {
    auto model = std::make_shared<SectionExpandModel>();
    model->isExpand = isExpand;
    return model;
}

// ---- ReadHomeworkCaseView ----

void ReadHomeworkCaseView::initUI() {
    // Must run before any info is set, since the refresh uses every view made here without a null
    // check. The read section gets its place at once; its names start with zero height and grow in
    // the refresh.
    const double width = checkScreenWidth();
    auto readTag = homeworkSectionTag(Rect(5, 10, 73, 25), "first_feedback", kReadTitle, kCheckGreen);
    addSubview(readTag);
    finishFeedbackCount = countLabel(Rect(83, 10, width - 80, 25));
    addSubview(finishFeedbackCount);
    feedbackPersonName = namesLabel(Rect(78, finishFeedbackCount->frame().maxY(), width - 80, 0));
    addSubview(feedbackPersonName);
    lineImagView = separator(feedbackPersonName->frame().maxY() + 10);
    addSubview(lineImagView);

    // The unread section is created at y 0, because its place depends on how tall the read names
    // turn out. The refresh moves it below the separator.
    notFeedbackBgImageView = homeworkSectionTag(Rect(5, 0, 73, 25), "not_feedback", kUnreadTitle, kCheckRed);
    addSubview(notFeedbackBgImageView);
    notFinishFeedbackCount = countLabel(Rect(83, 0, width - 80, 25));
    addSubview(notFinishFeedbackCount);
    tipsLabel = View::make<platform::ui::Label>(Rect(78, 0, width - 80, 20));
    tipsLabel->setText(kHint);
    tipsLabel->setFont(Font::system(12));
    tipsLabel->setTextColor(Color::gray());
    tipsLabel->setBackgroundColor(Color::clear());
    addSubview(tipsLabel);
    notFeedbackPersonName = namesLabel(Rect(78, 0, width - 80, 0));
    addSubview(notFeedbackPersonName);
    remindParentsReadCaseButton = remindButton(kRemindTitle, Rect(78, 0, 100, 30));
    remindParentsReadCaseButton->addActionWithBlock([this] { remindParentsReadCaseAction(); });
    addSubview(remindParentsReadCaseButton);
    // Comes last because it needs all the views above. Without info it writes counts of zero and
    // puts the unread section in place.
    refreshCommentTableViewAndDataSource();
}

// Accepts null, which the refresh treats as two empty lists.
void ReadHomeworkCaseView::setHomeworkCheckedInfo(std::shared_ptr<HomeworkCheckedInfo> info) {
    info_ = std::move(info);
    refreshCommentTableViewAndDataSource();
}

void ReadHomeworkCaseView::refreshCommentTableViewAndDataSource() {
    // A static empty list gives the references below something lasting to bind to when there is no
    // info, and spares a copy of the real lists when there is.
    static const Persons kNobody;
    const Persons& read = info_ ? info_->readedItems : kNobody;
    const Persons& unread = info_ ? info_->notReadedItems : kNobody;
    const double width = checkScreenWidth();

    finishFeedbackCount->setAttributedText(countLine(read.size(), kReadCountFormat));
    double readHeight = 0;
    if (!read.empty()) {
        // Width and height are set before sizeToFit so that the names wrap inside the column. The
        // separator is moved afterwards, as it follows the label's final bottom edge.
        readHeight = namesHeight(read, 14, width - 80, 2000);
        feedbackPersonName->setText(namesOf(read));
        feedbackPersonName->setFrame(Rect(78, finishFeedbackCount->frame().maxY(), width - 80, readHeight));
        feedbackPersonName->sizeToFit();
        UIViewCategory::setFrameY(*lineImagView, UIViewCategory::getEndYwith(*feedbackPersonName, 10));
    }

    notFinishFeedbackCount->setAttributedText(countLine(unread.size(), kUnreadCountFormat));
    double unreadHeight = 0;
    if (!unread.empty()) {
        unreadHeight = namesHeight(unread, 14, width - 80, 2000);
        notFeedbackPersonName->setText(namesOf(unread));
        // Only the size counts here; the label gets its real y further down, once the separator's
        // place is known.
        notFeedbackPersonName->setFrame(Rect(78, 0, width - 80, unreadHeight));
        notFeedbackPersonName->sizeToFit();
        remindParentsReadCaseButton->setHidden(false);
    }

    // From here on each step reads a frame set by an earlier one, so the order matters. With the
    // separator ending at 100, the tag goes to 107, the count to 105 and the hint to 130.
    const double line = lineImagView->frame().maxY();
    UIViewCategory::setFrameY(*notFeedbackBgImageView, line + 7);
    UIViewCategory::setFrameY(*notFinishFeedbackCount, line + 5);
    UIViewCategory::setFrameY(*tipsLabel, notFinishFeedbackCount->frame().maxY());
    // The extra 20 points leave room for the hint line: a tag at 107 ends at 132, so the names
    // start at 152, just under a hint that ends at 150.
    UIViewCategory::setFrameY(*notFeedbackPersonName, notFeedbackBgImageView->frame().maxY() + 20);
    UIViewCategory::setFrameY(*remindParentsReadCaseButton, UIViewCategory::getEndYwith(*notFeedbackPersonName, 10));
    // The 150 covers headings, hint, gaps and button. Names of 40 and 60 points give a view of
    // 250.
    UIViewCategory::setFrameHeight(*this, readHeight + unreadHeight + 150);
}

// Answers for a row before any view exists. Names of 40 and 60 points give 130 + 120 = 250, the
// same as the refresh sets; null info or two empty lists give 115 + 25 = 140. Its constants have
// to be kept in step with the refresh.
double ReadHomeworkCaseView::getReadHomeworkCaseViewheightAt(const HomeworkCheckedInfo* info) {
    const double width = checkScreenWidth();
    const bool anyRead = info && !info->readedItems.empty();
    const bool anyUnread = info && !info->notReadedItems.empty();
    const double read = anyRead ? namesHeight(info->readedItems, 14, width - 80, 2000) + 90 : 115;
    const double unread = anyUnread ? namesHeight(info->notReadedItems, 14, width - 80, 2000) + 60 : 25;
    return read + unread;
}

// Sends the unread persons themselves, not a count, and an empty list when there is no info. Does
// nothing once the delegate is gone.
void ReadHomeworkCaseView::remindParentsReadCaseAction() {
    static const Persons kNobody;
    if (auto d = delegate.lock()) d->readHomeworkCaseViewRemindParentsAccess(info_ ? info_->notReadedItems : kNobody);
}

// ---- CompletionFeedbackView ----

CompletionFeedbackView::CompletionFeedbackView(const Rect& frame) : View(frame) {
    // A new view starts with the reasons closed. The flag is shared, so creating one also resets
    // what reasonsOpen and the height function answer for all the others.
    isOpneNotFinishCommentView = false;
    gCompletionReasonsOpen = false;
    intUI();
}

bool CompletionFeedbackView::reasonsOpen() {
    return gCompletionReasonsOpen;
}

// Creates the list on first use and returns the same one afterwards. It starts hidden and 30
// points high; intUI already calls this, so the list exists once the view is built.
std::shared_ptr<CommentTableView> CompletionFeedbackView::completionFeedbackTableView() {
    if (!reasons_) {
        reasons_ = CommentTableView::make(Rect(80, 0, checkScreenWidth() - 100, 30), CommentTableView::kReasonStyle);
        reasons_->setBackgroundColor(Color::withWhite(0.922));
        reasons_->setHidden(true);
    }
    return reasons_;
}

// Stacks three containers of 70 points with thin separators between them. Pieces are placed
// relative to their container, so a refresh can move a whole section by changing one frame. These
// heights hold until the first info arrives.
void CompletionFeedbackView::intUI() {
    const double width = checkScreenWidth();

    finishViewContainer = View::make<View>(Rect(0, 0, width, 70));
    addSubview(finishViewContainer);
    finishViewContainer->addSubview(
        homeworkSectionTag(Rect(5, 10, 73, 25), "first_feedback", kFinishedTitle, kCheckGreen));
    finishHomeworkCountTitle = countLabel(Rect(83, 10, width - 100, 25));
    finishHomeworkCountTitle->setTextColor(Color::withRGBA(1, 0, 0));
    finishViewContainer->addSubview(finishHomeworkCountTitle);
    finishHomeworkParentsName = namesLabel(Rect(78, finishHomeworkCountTitle->frame().maxY(), width - 80, 25));
    finishViewContainer->addSubview(finishHomeworkParentsName);
    firstLineImagView = separator(finishViewContainer->frame().maxY());
    addSubview(firstLineImagView);

    noFinishContainer = View::make<View>(Rect(0, firstLineImagView->frame().maxY(), width, 70));
    addSubview(noFinishContainer);
    notFinishBgImageView = homeworkSectionTag(Rect(5, 7, 73, 25), "not_feedback", kNotFinishedTitle, kCheckRed);
    noFinishContainer->addSubview(notFinishBgImageView);
    notFinishHomeworkCountTitle = countLabel(Rect(83, 5, width - 80, 25));
    noFinishContainer->addSubview(notFinishHomeworkCountTitle);
    notFinishHomeworkParentsName = namesLabel(Rect(78, notFinishHomeworkCountTitle->frame().maxY(), width - 80, 25));
    noFinishContainer->addSubview(notFinishHomeworkParentsName);
    // The reasons list lives in the cannot-finish section from the start, so opening it needs no
    // new view, just data, a frame and setHidden(false).
    noFinishContainer->addSubview(completionFeedbackTableView());
    openReasonDetailedButton = View::make<platform::ui::Button>(
        Rect(notFinishBgImageView->frame().maxX(), notFinishHomeworkParentsName->frame().maxY() + 5, width - 90, 30));
    openReasonDetailedButton->setTitle(std::string(kOpenReasonsTitle));
    openReasonDetailedButton->setBackgroundColor(Color::withWhite(0.922));
    openReasonDetailedButton->setTitleColor(Color::withWhite(0.396));
    openReasonDetailedButton->titleLabel()->setFont(Font::system(14));
    // Stays hidden until a refresh finds somebody who cannot finish.
    openReasonDetailedButton->setHidden(true);
    openReasonDetailedButton->addAction(platform::ui::TouchUpInside,
                                        [this](platform::ui::Control&) { openReasonDetailedAction(); });
    noFinishContainer->addSubview(openReasonDetailedButton);
    lastlineImagView = separator(noFinishContainer->frame().maxY());
    addSubview(lastlineImagView);

    noFeedbackViewContainer = View::make<View>(Rect(0, lastlineImagView->frame().maxY(), width, 70));
    addSubview(noFeedbackViewContainer);
    notFeedbackBgImageView = homeworkSectionTag(Rect(5, 7, 73, 25), "not_feedback", kNoFeedbackTitle, kCheckRed);
    noFeedbackViewContainer->addSubview(notFeedbackBgImageView);
    notFeedbackHomeworkCountTitle = countLabel(Rect(83, 5, width - 80, 25));
    noFeedbackViewContainer->addSubview(notFeedbackHomeworkCountTitle);
    feedLabel = View::make<platform::ui::Label>(Rect(78, 30, width - 80, 20));
    feedLabel->setText(kNote);
    feedLabel->setFont(Font::system(12));
    feedLabel->setTextColor(Color::gray());
    feedLabel->setTextAlignment(platform::ui::TextAlignment::Left);
    feedLabel->setBackgroundColor(Color::clear());
    noFeedbackViewContainer->addSubview(feedLabel);
    notFeedbackHomeworkParentsName = namesLabel(Rect(78, 55, width - 80, 25));
    noFeedbackViewContainer->addSubview(notFeedbackHomeworkParentsName);
    remindParentsReadCaseButton = remindButton(kRemindTitle, Rect(notFeedbackBgImageView->frame().maxX(), 0, 100, 30));
    remindParentsReadCaseButton->addActionWithBlock([this] { remindParentsReadCaseAction(); });
    noFeedbackViewContainer->addSubview(remindParentsReadCaseButton);
}

// The flag picks the layout. With the reasons open, the closed layout would not do, because it
// sizes the middle section by the names and the open button, which openReasonDetailedAction has
// taken out.
void CompletionFeedbackView::setHomeworkProcessInfo(std::shared_ptr<HomeworkProcessInfo> info) {
    info_ = std::move(info);
    if (gCompletionReasonsOpen) {
        updateCommentContainerViewBottomForUIFrame();
    } else {
        refreshCompletionFeedbackViewByDataSource();
    }
}

// The layout for closed reasons. Works strictly downwards: finished, cannot finish, no feedback,
// since each section starts where the separator above it ends.
void CompletionFeedbackView::refreshCompletionFeedbackViewByDataSource() {
    static const Persons kNobody;
    const Persons& finished = info_ ? info_->finishedItems : kNobody;
    const Persons& notFinished = info_ ? info_->notFinishedItems : kNobody;
    const Persons& noFeedback = info_ ? info_->notFeedbackedItems : kNobody;
    const double width = checkScreenWidth();

    // Finished.
    finishHomeworkCountTitle->setAttributedText(countLine(finished.size(), kFinishedFormat));
    double finishedHeight = 0;
    if (!finished.empty()) {
        finishedHeight = namesHeight(finished, 14, width - 80, 2000);
        finishHomeworkParentsName->setText(namesOf(finished));
        finishHomeworkParentsName->sizeToFit();
        // Puts the measured height back after sizeToFit, so label and container are based on the
        // same number; 30 covers names that measure as zero.
        UIViewCategory::setFrameHeight(*finishHomeworkParentsName, finishedHeight > 0 ? finishedHeight : 30);
    }
    // 45 is the 35 points down to the end of the count line plus 10 below the names: 40 points of
    // names give a container of 85. An empty list keeps the original 70.
    UIViewCategory::setFrameHeight(*finishViewContainer, finished.empty() ? 70 : finishedHeight + 45);
    UIViewCategory::setFrameY(*firstLineImagView, finishViewContainer->frame().maxY());

    // Cannot finish.
    notFinishHomeworkCountTitle->setAttributedText(countLine(notFinished.size(), kNotFinishedFormat));
    double notFinishedHeight = 0;
    if (!notFinished.empty()) {
        notFinishedHeight = namesHeight(notFinished, 14, width - 80, 2000);
        notFinishHomeworkParentsName->setText(namesOf(notFinished));
        openReasonDetailedButton->setHidden(false);
    }
    // Set even when nobody is listed, with a height of 25, because the button and the container
    // below take their place from this label.
    notFinishHomeworkParentsName->setFrame(
        Rect(78, notFinishBgImageView->frame().maxY(), width - 80, notFinishedHeight > 0 ? notFinishedHeight : 25));
    notFinishHomeworkParentsName->sizeToFit();
    UIViewCategory::setFrameY(*openReasonDetailedButton, UIViewCategory::getEndYwith(*notFinishHomeworkParentsName, 5));
    // Closes the container 5 points below the button. A hidden button still has a frame, so its
    // room is kept when nobody is listed.
    noFinishContainer->setFrame(
        Rect(0, firstLineImagView->frame().maxY(), width, openReasonDetailedButton->frame().maxY() + 5));
    UIViewCategory::setFrameY(*lastlineImagView, noFinishContainer->frame().maxY());

    // No feedback.
    notFeedbackHomeworkCountTitle->setAttributedText(countLine(noFeedback.size(), kNoFeedbackFormat));
    feedLabel->setFrame(Rect(78, notFeedbackHomeworkCountTitle->frame().maxY(), width - 80, 20));
    if (!noFeedback.empty()) {
        notFeedbackHomeworkParentsName->setText(namesOf(noFeedback));
        remindParentsReadCaseButton->setHidden(false);
    }
    // Zero height is just a start: sizeToFit works out the height from the text, which is why the
    // text has to be set first.
    notFeedbackHomeworkParentsName->setFrame(
        Rect(78, UIViewCategory::getEndYwith(*notFeedbackHomeworkCountTitle, 25), width - 80, 0));
    notFeedbackHomeworkParentsName->sizeToFit();
    UIViewCategory::setFrameY(*remindParentsReadCaseButton,
                              UIViewCategory::getEndYwith(*notFeedbackHomeworkParentsName, 10));
    noFeedbackViewContainer->setFrame(
        Rect(0, lastlineImagView->frame().maxY(), width, remindParentsReadCaseButton->frame().maxY() + 10));
    // Has to be last, as the view ends 5 points below the final position of the lowest container.
    UIViewCategory::setFrameHeight(*this, noFeedbackViewContainer->frame().maxY() + 5);
}

// The layout for open reasons. The finished section stays where it is; the list goes under the
// count line, and everything below is pushed down by the list's height. The list therefore needs
// its final height before this runs.
void CompletionFeedbackView::updateCommentContainerViewBottomForUIFrame() {
    auto list = completionFeedbackTableView();
    // The flag alone is not enough: it is shared, so it can be on while this view has no info or
    // no reasons to show.
    const bool shown = gCompletionReasonsOpen && info_ && !info_->notFinishedComments.empty();
    list->setHidden(!shown);
    // A hidden list would still take up space, so its height is cleared before the container is
    // sized by it.
    if (!shown) UIViewCategory::setFrameHeight(*list, 0);
    UIViewCategory::setFrameY(*list, UIViewCategory::getEndYwith(*notFinishHomeworkCountTitle, 5));
    UIViewCategory::setFrameHeight(*noFinishContainer, UIViewCategory::getEndYwith(*list, 10));
    UIViewCategory::setFrameY(*lastlineImagView, noFinishContainer->frame().maxY());
    UIViewCategory::setFrameY(*noFeedbackViewContainer, lastlineImagView->frame().maxY());
    UIViewCategory::setFrameHeight(*this, noFeedbackViewContainer->frame().maxY() + 5);
}

// Gives the height without a view, and follows the shared flag, so the same info yields another
// height once the reasons are opened. Callers have to ask again after the flag changes.
double CompletionFeedbackView::getCompletionFeedbackViewHeightAt(const HomeworkProcessInfo* info) {
    static const Persons kNobody;
    const double width = checkScreenWidth();
    const Persons& finished = info ? info->finishedItems : kNobody;
    const Persons& notFinished = info ? info->notFinishedItems : kNobody;
    const Persons& noFeedback = info ? info->notFeedbackedItems : kNobody;

    const double f = namesHeight(finished, 14, width - 80, 20000);
    // Nobody finished counts as 135, names of 40 points as 145. With null info and closed reasons
    // the total is 135 + 30 + 30 + 30 = 225.
    double height = f > 0 ? f + 105 : 135;
    if (gCompletionReasonsOpen) {
        if (info) {
            // Each reason adds its own cell height plus 1: cells of 50 and 60 add 112. Null
            // entries add nothing.
            for (const auto& reason : info->notFinishedComments) {
                if (reason) height += NotFinishFeedbackCell::getNotFinishFeedbackCellHeightAt(*reason) + 1;
            }
        }
    } else {
        height += notFinished.empty() ? 30 : 40 + namesHeight(notFinished, 12, width - 100, 20000);
    }
    height += noFeedback.empty() ? 30 : 60 + namesHeight(noFeedback, 14, width - 80, 2000);
    return height + 30;
}

// Switches from names to reasons. There is no way back within a view: the flag is private to this
// file and only the constructor clears it.
void CompletionFeedbackView::openReasonDetailedAction() {
    // Without reasons the tap changes nothing, so names and button stay.
    if (!info_ || info_->notFinishedComments.empty()) return;
    // Set before the layout and the notification, since both
    // updateCommentContainerViewBottomForUIFrame and the height function read it.
    gCompletionReasonsOpen = true;
    auto list = completionFeedbackTableView();
    // The list gets its data before the layout call below, which reads the list's frame to place
    // the sections under it.
    list->setHomeworkInfoArray(info_->notFinishedComments);
    list->tableView()->reloadData();
    list->setHidden(false);
    // Takes both out of the view tree only. The members still hold them, so code that touches
    // their frames later does not meet a null pointer.
    if (notFinishHomeworkParentsName) notFinishHomeworkParentsName->removeFromSuperview();
    if (openReasonDetailedButton) openReasonDetailedButton->removeFromSuperview();
    updateCommentContainerViewBottomForUIFrame();
    // Posted last, so whoever asks for the height in response gets the one for open reasons.
    platform::NotificationCenter::defaultCenter()->post(kUpdateHeightNotification);
}

// Reminds only those without feedback; parents who said they cannot finish have answered and are
// not included.
void CompletionFeedbackView::remindParentsReadCaseAction() {
    static const Persons kNobody;
    if (auto d = delegate.lock())
        d->completionFeedbackViewRemindParentsAccess(info_ ? info_->notFeedbackedItems : kNobody);
}

// Sets the height from the current info and the list's actual frame instead of summing reason
// cells, so the list has to be sized first. With both groups empty and a 30-point list the result
// is 145 + 50 + 30 + 40 + 30 = 295.
void CompletionFeedbackView::updateUIHeightAtContent() {
    static const Persons kNobody;
    const double width = checkScreenWidth();
    const Persons& finished = info_ ? info_->finishedItems : kNobody;
    const Persons& noFeedback = info_ ? info_->notFeedbackedItems : kNobody;
    const double height = (finished.empty() ? 145 : namesHeight(finished, 14, width - 80, 2000) + 95) +
                          (noFeedback.empty() ? 50 : 40 + namesHeight(noFeedback, 14, width - 80, 2000)) +
                          (reasons_ ? reasons_->frame().height() : 0) + 40 + 30;
    UIViewCategory::setFrameHeight(*this, height);
}

}  // namespace quv
