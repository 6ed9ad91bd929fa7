/*
 * Builds the homework form, fills it and keeps its state. createViews stacks the rows in a scroll
 * view and puts the tool bar, the recording overlay and the optional signature row outside it.
 * createEvents then wires the buttons and sets the default deadline or the draft's content, so it
 * needs the views to exist. Apart from the homework text, the answers live in members such as
 * requestSubjectModel_, requestAllClassArray_, imagesArray_ and homeworkFinishDataTime_, from
 * which configurationParameters gathers them. Changes to the pictures or the clip end in
 * updateContentSize, which places them and sets the scrolling height.
 */
#include "homework/PublishHomeworkViewController.h"

#include <cmath>

#include "core-session/QuvGlobal.h"
#include "core-session/RoleModel.h"
#include "helpers/BaseHelperImages.h"
#include "helpers/BaseHelperPrompts.h"
#include "helpers/BaseHelperTheme.h"
#include "homework/HomeworkCells.h"
#include "homework/HomeworkModels.h"
#include "homework/HomeworkModuleData.h"
#include "homework/HomeworkParams.h"
#include "homework/PublishHomeworkForm.h"
#include "homework/PublishHomeworkLayout.h"
#include "homework/PublishHomeworkLook.h"
#include "input/ClipRecorder.h"
#include "input/RecordView.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/Button.h"
#include "platform/ui/DatePicker.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "session/BasicModuleData.h"
#include "shell/RouteHelper.h"
#include "shell/base/ScreenClass.h"
#include "views/buttons/NbButton.h"
#include "views/input/PlaceholderTextView.h"

using platform::ui::Color;
using platform::ui::Font;
using platform::ui::Rect;
using platform::ui::View;

namespace quv {

QUV_REGISTER_SCREEN(PublishHomeworkViewController)

// Makes the screen, sets it up from the route's values and pushes it.
class RouterForPublishHomeworkViewController : public BaseRoute {
public:
    void navigationToViewControllerAction() override;
};

QUV_REGISTER_ROUTE(RouterForPublishHomeworkViewController)

void RouterForPublishHomeworkViewController::navigationToViewControllerAction() {
    auto target = std::make_shared<PublishHomeworkViewController>();
    // Both flags are set before the push, because createEvents reads isDrafts to choose between
    // the default deadline and the draft's content.
    target->isDrafts = route::boolean(parameters, "isDrafts");
    target->isHomeJump = route::boolean(parameters, "isHomeJump");
    target->setTitle(PublishHomeworkViewController::kTitle);
    pushTarget(target);
}

namespace layout = publishHomeworkLayout;

namespace {

std::string formTextOrEmpty(const std::optional<std::string>& text) {
    return text.value_or("");
}

}  // namespace

PublishHomeworkViewController::PublishHomeworkViewController() = default;

// The panel's superview holds its own reference, so releasing datePanel_ alone could leave the
// panel on screen after the form has gone.
PublishHomeworkViewController::~PublishHomeworkViewController() {
    if (datePanel_) datePanel_->removeFromSuperview();
}

const PublishHomeworkLook& PublishHomeworkViewController::look() const {
    return PublishHomeworkLook::current();
}

// Creates the parameters on first use and hands out the same object afterwards, so values set in
// one step are still there in the next. Const methods read params_ directly and have to allow for
// null.
HomeworkIssueParams& PublishHomeworkViewController::homeworkIssueParame() {
    if (!params_) {
        params_ = std::make_shared<HomeworkIssueParams>();
        params_->sync = 1;
    }
    return *params_;
}

// ---- Opening ----

void PublishHomeworkViewController::viewWillAppear(bool animated) {
    BaseViewController::viewWillAppear(animated);
    auto center = platform::NotificationCenter::defaultCenter();
    for (const char* name :
         {platform::ui::Keyboard::kWillShowNotification, platform::ui::Keyboard::kWillHideNotification}) {
        // Removing first keeps one registration per notification if the screen appears twice
        // without disappearing between; two would run keyboardEvent twice for one keyboard.
        center->removeObserver(this, name);
        center->addObserver(this, name, weakly(&PublishHomeworkViewController::keyboardEvent));
    }
}

void PublishHomeworkViewController::viewWillDisappear(bool animated) {
    BaseViewController::viewWillDisappear(animated);
    auto center = platform::NotificationCenter::defaultCenter();
    center->removeObserver(this, platform::ui::Keyboard::kWillShowNotification);
    center->removeObserver(this, platform::ui::Keyboard::kWillHideNotification);
    // An open date panel is closed together with the form, so it does not stay over the next
    // screen.
    closeDatePanel();
}

std::shared_ptr<View> PublishHomeworkViewController::createIconTitleViewWithFrame(double y, const std::string& title,
                                                                                  const std::string& iconName) {
    auto label = View::make<platform::ui::Label>();
    label->setFont(Font::system(14));
    label->setTextColor(Color::withWhite(0.012));
    label->setBackgroundColor(Color::clear());
    label->setText(title);
    // Rounded up so that a fraction of a point does not cut the title, and capped at 70 so that a
    // long title leaves room for the field. A measured 55.3 becomes 56, which makes the whole view
    // 78 wide.
    const double width = std::min(70.0, std::ceil(label->sizeThatFits({70, layout::kFieldHeight}).width));
    label->setFrame(Rect(22, 0, width, layout::kFieldHeight));
    auto icon = View::make<platform::ui::ImageView>(Rect(0, (layout::kFieldHeight - 18) / 2, 18, 18));
    icon->setImage(BaseHelperTheme::imageFromBundle(std::string(kHomeworkBundle), iconName));
    auto titleView = View::make<View>(Rect(10, y, 22 + width, layout::kFieldHeight));
    titleView->setBackgroundColor(Color::clear());
    titleView->addSubview(icon);
    titleView->addSubview(label);
    return titleView;
}

std::shared_ptr<platform::ui::TextField> PublishHomeworkViewController::rowField(const Rect& frame,
                                                                                 const std::string& placeholder) {
    auto field = View::make<platform::ui::TextField>(frame);
    field->setFont(Font::system(14));
    field->setTextColor(Color::black());
    field->setPlaceholder(placeholder);
    field->layer().setCornerRadius(5);
    field->layer().setBorderWidth(0.6);
    field->layer().setBorderColor(Color::withWhite(0.75));
    // The choice fields share this delegate, so its methods have to tell them apart by the field
    // they are given.
    field->delegate = asDelegate<platform::ui::TextFieldDelegate>();
    return field;
}

// The order matters: the rows take their place from the frame of the row above, the grid from the
// last separator, and the signature row from the tool bar. updateContentSize comes last because it
// measures the text and the grid.
void PublishHomeworkViewController::createViews() {
    const double width = layout::formWidth();
    // The rows scroll above the tool bar (and the signature row where there is one).
    const double rowsHeight = view()->bounds().height() - layout::kBarHeight - (look().signatureRow ? 50 : 0);
    // In a view 568 high the rows get 524, or 474 where the signature row takes another 50. The
    // flexible height keeps that distance from the bottom when the view is resized.
    scrollView_ = View::make<platform::ui::ScrollView>(Rect(0, 0, width, rowsHeight));
    scrollView_->setAutoresizingMask(platform::ui::FlexibleHeight);
    scrollView_->setBackgroundColor(Color::white());
    scrollView_->setDelegate(asDelegate<platform::ui::ScrollViewDelegate>());
    view()->addSubview(scrollView_);
    buildChoiceRows(width);
    buildContentRows(width);
    if (look().sendMethodRow) buildSendMethodRow(width);
    // Rows 7 and 8: the pictures and the clip (placed by updateContentSize).
    replaceGrid();
    buildBars(width);
    updateContentSize();
}

void PublishHomeworkViewController::createEvents() {
    setTitle(kTitle);
    // The keyboard is put away first, so it does not cover the message or the question that
    // follows.
    publishButton_ = navItemType(22, false, whileShown([this] {
                                     hideKeyboard();
                                     combinationOfInterfaceDataAndCombineContent();
                                 }));
    navItemType(0, true, whileShown([this] { leaveForm(); }));
    // A tap on the form outside the text closes the keyboard and the date
    // panel; the touch still reaches what lies under the finger.
    auto tap = std::make_shared<platform::ui::TapGestureRecognizer>();
    tap->cancelsTouchesInView = false;
    tap->addTarget(whileShown([this](platform::ui::GestureRecognizer& recognizer) {
        // Taps inside the text are left out; otherwise placing the cursor would close the
        // keyboard.
        if (textInput_ && textInput_->pointInside(recognizer.locationInView(textInput_.get()), nullptr)) return;
        tapAction();
    }));
    view()->addGestureRecognizer(tap);
    // A draft gets no default: its own deadline is shown by updateHomeworkContent, even when it
    // has none.
    if (!isDrafts) showDeadline(PublishHomeworkForm::defaultDeadline(platform::Date::now()), false);
    requestSubjectList();
    requestClassListDepend();
    if (isDrafts) updateHomeworkContent();
}

// Rows 1 to 3: subject, classes, deadline.
void PublishHomeworkViewController::buildChoiceRows(double width) {
    // With a top of 15 and a pitch of 45 the three rows start at 15, 60 and 105.
    subjectTitleView_ = createIconTitleViewWithFrame(layout::kRowTop, "科目", "subjects_icon");
    classTitleView_ = createIconTitleViewWithFrame(layout::kRowTop + layout::kRowPitch, "班级", "class_name_icon");
    dateTitleView_ =
        createIconTitleViewWithFrame(layout::kRowTop + 2 * layout::kRowPitch, "交作业时间", "finish_time_icon");
    // The field fills what its title leaves free. A title view from 10 to 60 on a form 320 wide
    // gives a field at x 68 with a width of 242, which ends 10 before the edge.
    auto fieldFrame = [width](const View& title) {
        const double x = title.frame().maxX() + 8;
        return Rect(x, title.frame().y(), width - x - 10, layout::kFieldHeight);
    };
    subjectField_ = rowField(fieldFrame(*subjectTitleView_), kSubjectPlaceholder);
    classField_ = rowField(fieldFrame(*classTitleView_), kClassPlaceholder);
    dateField_ = rowField(fieldFrame(*dateTitleView_), kDeadlinePlaceholder);
    // Puts a 10 by 14 arrow inside the field, 8 from its right edge and centred in its height of
    // 30.
    auto arrowFor = [](const platform::ui::TextField& field) {
        auto arrow = View::make<platform::ui::ImageView>(
            Rect(field.frame().maxX() - 18, field.frame().y() + (layout::kFieldHeight - 14) / 2, 10, 14));
        arrow->setImage(BaseHelperTheme::themeImageWithImageName("arrow_right"));
        return arrow;
    };
    classArrow_ = arrowFor(*classField_);
    classArrow_->setHidden(true);
    auto dateArrow = arrowFor(*dateField_);
    // The arrows are added after their fields; as later subviews they are drawn on top of them.
    for (const auto& each :
         std::vector<std::shared_ptr<View>>{subjectTitleView_, subjectField_, classTitleView_, classField_, classArrow_,
                                            dateTitleView_, dateField_, dateArrow}) {
        scrollView_->addSubview(each);
    }
    scrollView_->addSubview(layout::separator(subjectField_->frame().maxY() + 8));
    scrollView_->addSubview(layout::separator(classField_->frame().maxY() + 8));
}

// Row 4, the content header with "清除内容", and row 5, the text.
void PublishHomeworkViewController::buildContentRows(double width) {
    // The deadline row ends at 135, so the header covers 145 to 180, the text 181 to 361, and the
    // separator below it starts at 366.
    contentHeader_ = View::make<View>(Rect(0, dateField_->frame().maxY() + 10, width, 35));
    contentHeader_->setBackgroundColor(Color::withWhite(0.945));
    auto contentTitle = createIconTitleViewWithFrame(2.5, "作业内容", "write_homework_icon");
    // createIconTitleViewWithFrame returns the whole title view without its label, so the label is
    // looked up among the subviews to give it the header's lighter colour.
    for (const auto& child : contentTitle->subviews()) {
        if (auto label = std::dynamic_pointer_cast<platform::ui::Label>(child)) {
            label->setTextColor(Color::withWhite(0.239));
        }
    }
    contentHeader_->addSubview(contentTitle);
    cleanButton_ = View::make<platform::ui::Button>(Rect(width - 80, 5, 70, 25));
    cleanButton_->setBackgroundColor(Color::white());
    cleanButton_->layer().setCornerRadius(5);
    cleanButton_->layer().setBorderWidth(0.5);
    const Color blue = Color::withRGBA(0.171, 0.533, 0.776);
    cleanButton_->layer().setBorderColor(blue);
    cleanButton_->setTitle(std::string("清除内容"));
    cleanButton_->setTitleColor(blue);
    cleanButton_->titleLabel()->setFont(Font::system(13));
    cleanButton_->addAction(platform::ui::TouchUpInside,
                            weakly(&PublishHomeworkViewController::cleanDataSourcesButtonAction));
    contentHeader_->addSubview(cleanButton_);
    scrollView_->addSubview(contentHeader_);

    textInput_ = View::make<PlaceholderTextInputView>(Rect(5, contentHeader_->frame().maxY() + 1, width - 10, 180));
    textInput_->setBackgroundColor(Color::clear());
    textInput_->setPlaceholder(look().placeholder);
    textInput_->setMaxMinimumCount(kTextLimit);
    scrollView_->addSubview(textInput_);
    // Kept as a member because the rows below hang from it: the send-method row where there is
    // one, and otherwise the grid and the clip through lastSeparator.
    inputViewLastLineImageView_ = layout::separator(textInput_->frame().maxY() + 5);
    scrollView_->addSubview(inputViewLastLineImageView_);
}

// Row 6, in one edition: the send method.
void PublishHomeworkViewController::buildSendMethodRow(double width) {
    // configurationParameters compares the chosen title with kAppAndSms, so the list must offer
    // these very strings.
    signDataList_ = {kAppOnly, kAppAndSms};
    signView_ = View::make<View>(Rect(0, inputViewLastLineImageView_->frame().maxY(), width, 50));
    signView_->setBackgroundColor(Color::withRGBA(0.973, 0.969, 0.965));
    sendMethodView_ = View::make<InscriberSelectView>(Rect(0, 5, width, 40), signDataList_);
    sendMethodView_->setTips(std::string(kSendMethodTitle));
    sendMethodView_->delegate = asDelegate<InscriberSelectDelegate>();
    signView_->addSubview(sendMethodView_);
    auto arrow = View::make<platform::ui::ImageView>(Rect(width - 20, 18, 10, 14));
    arrow->setImage(BaseHelperTheme::themeImageWithImageName("arrow_right"));
    signView_->addSubview(arrow);
    scrollView_->addSubview(signView_);
    // Once this separator exists lastSeparator returns it, which moves the pictures and the clip
    // below the row. The row covers 366.5 to 416.5 and the line ends at 417, so the grid starts at
    // 427 instead of 376.5.
    signLastLineView_ = layout::separator(signView_->frame().maxY());
    scrollView_->addSubview(signLastLineView_);
}

// Outside the scroll view: the tool bar, the recording overlay and the signature row.
void PublishHomeworkViewController::buildBars(double width) {
    const double viewHeight = view()->bounds().height();
    toolView_ = View::make<BaseToolView>(Rect(0, viewHeight - layout::kBarHeight, width, layout::kBarHeight));
    toolView_->layer().setBorderWidth(1);
    toolView_->layer().setBorderColor(Color::lightGray());
    toolView_->setDelegate(asDelegate<ToolViewDelegate>());
    toolView_->rightBtn()->setHidden(true);
    // The bar (and the signature row above it) keep to the bottom of the view.
    toolView_->setAutoresizingMask(platform::ui::FlexibleTopMargin);
    view()->addSubview(toolView_);
    recordView_ = View::make<RecordView>(Rect((width - 100) / 2, (viewHeight - 100) / 2, 100, 100));
    recordView_->setBackgroundColor(Color::lightGray());
    recordView_->setHidden(true);
    // Flexible margins above and below share a change of height between them, which keeps the
    // overlay centred.
    recordView_->setAutoresizingMask(platform::ui::FlexibleTopMargin | platform::ui::FlexibleBottomMargin);
    view()->addSubview(recordView_);
    if (look().signatureRow) {
        auto role = QuvGlobal::sharedQuvGlobal()->currentRole();
        const std::string name = role ? role->roleName : std::string();
        // Takes the first whole character and not the first UTF-16 unit, so a surrogate pair is
        // not split. The name "甲乙" gives the choices "甲老师", "甲乙" and "甲乙老师".
        const std::string first = platform::text::substringUtf16(name, platform::text::composedCharacterRange(name, 0));
        const std::vector<std::string> choices = {first + "老师", name, name + "老师"};
        // Placed from the frame of the tool bar, so the bar has to be built first.
        inscriberView_ = View::make<InscriberSelectView>(Rect(0, toolView_->frame().y() - 50, width, 50), choices);
        inscriberView_->delegate = asDelegate<InscriberSelectDelegate>();
        inscriberView_->setAutoresizingMask(platform::ui::FlexibleTopMargin);
        // Takes over the title the row starts with, so homework published without touching the row
        // still carries a signature.
        signText_ = inscriberView_->signTitle;
        view()->addSubview(inscriberView_);
    }
    // The recorder reports to the form, shows its progress in recordView_ and is driven by the
    // tool bar, so it is connected after both have been built.
    clip_ = ClipRecorder::make(asDelegate<ClipRecorderDelegate>(),
                               {.oneClip = true, .tooShort = ClipRecorder::TooShort::AlertOkAsCancel});
    clip_->setOverlay(recordView_);
    toolView_->setRecordListener(clip_);
}

// ---- Text, clearing, keyboard ----

void PublishHomeworkViewController::hideKeyboard() {
    if (textInput_) textInput_->tapHideKeyboard();
}

// The view's inputContent() comes first, and the raw text of its inner view is the fallback.
// Before createViews has run the result is empty, not a null access.
std::string PublishHomeworkViewController::currentText() const {
    return textInput_ ? textInput_->inputContent().value_or(textInput_->placeholderTextView()->text()) : std::string();
}

void PublishHomeworkViewController::cleanDataSourcesButtonAction() {
    const bool longText = platform::text::utf16Length(textInput_->placeholderTextView()->text()) > 1;
    if (!longText && imagesArray_.empty() && audios_.empty()) return;
    view()->endEditing(true);
    // Nothing is cleared here. The answer arrives in alertView, which knows this question by its
    // tag.
    auto alert =
        View::make<TzAlertView>(std::nullopt, std::string(kClearQuestion), asDelegate<TzAlertViewDelegate>(),
                                std::vector<ButtonDescription>{{"确定", Color::withRGBA(0.088, 0.678, 0.443)},
                                                               {"暂不", Color::withRGBA(0.622, 0.702, 0.263)}});
    alert->setTag(kClearAlertTag);
    alert->show();
}

void PublishHomeworkViewController::alertView(TzAlertView& alert, int64_t index) {
    // Index 0 is "确定", the first button in the list given to the alert. Confirming clears the
    // text, the pictures and the clip; the subject, classes and deadline stay.
    if (alert.tag() != kClearAlertTag || index != 0) return;
    if (platform::text::utf16Length(textInput_->placeholderTextView()->text()) > 1)
        textInput_->setInputContent(std::nullopt);
    if (!imagesArray_.empty()) {
        imagesArray_.clear();
        // The grid receives its photos when it is made, so an emptied list needs a new grid.
        replaceGrid();
    }
    if (!audios_.empty()) {
        if (clipView_) clipView_->removeFromSuperview();
        // Dropping the pointer matters as much as removing the view, because updateContentSize
        // reserves room for a clip as long as clipView_ is set.
        clipView_.reset();
        audios_.clear();
    }
    updateContentSize();
}

void PublishHomeworkViewController::tapAction() {
    hideKeyboard();
    closeDatePanel();
}

// Dragging the rows counts as a tap beside the text, so neither the keyboard nor the date panel
// stays open while scrolling.
void PublishHomeworkViewController::scrollViewWillBeginDragging(platform::ui::ScrollView&) {
    tapAction();
}

void PublishHomeworkViewController::keyboardEvent(const platform::Notification& notification) {
    auto info = platform::ui::KeyboardInfo::from(notification);
    // Leaves out notifications without keyboard details and those that come before createViews has
    // made the scroll view.
    if (!info || !scrollView_) return;
    const bool showing = notification.name == platform::ui::Keyboard::kWillShowNotification;
    // Read before the reset on the next line; afterwards it would be 0, and the old position could
    // not be restored when the keyboard hides.
    const platform::ui::Point offset = scrollView_->contentOffset();
    scrollView_->setContentOffset({0, 0}, true);
    const double viewHeight = view()->bounds().height();
    // The keyboard's top in the form's view.
    const double keyboardTop = view()->convertPointFrom({0, info->frameEnd.y()}, nullptr).y;
    // Runs for the keyboard's own duration, so the bars move together with it.
    View::animate(info->duration, whileShown([this, showing, offset, keyboardTop, viewHeight] {
                      Rect scroll = scrollView_->frame();
                      Rect tools = toolView_->frame();
                      if (showing) {
                          scrollViewContentOffset_ = offset;
                          // Slides the rows up by 145, the end of the deadline row plus 10, so
                          // that the content header comes to the top and the text below it stays
                          // in view.
                          scroll.origin.y = -(dateField_->frame().maxY() + 10);
                          // The bar sits directly on the keyboard. With the keyboard's top at 352
                          // the bar goes to 308 and the signature row to 258; after hiding, in a
                          // view 568 high, they return to 524 and 474.
                          tools.origin.y = keyboardTop - layout::kBarHeight;
                      } else {
                          scrollView_->setContentOffset(scrollViewContentOffset_);
                          scroll.origin.y = 0;
                          tools.origin.y = viewHeight - layout::kBarHeight;
                      }
                      scrollView_->setFrame(scroll);
                      toolView_->setFrame(tools);
                      if (inscriberView_) {
                          Rect row = inscriberView_->frame();
                          row.origin.y = tools.y() - 50;
                          inscriberView_->setFrame(row);
                      }
                  }));
}

// The line under which the pictures and the clip begin. The separator under the text must already
// exist, so this may not be called before buildContentRows.
View& PublishHomeworkViewController::lastSeparator() const {
    return signLastLineView_ ? *signLastLineView_ : *inputViewLastLineImageView_;
}

// Makes a new grid from imagesArray_, even from an empty one, which is why updateContentSize can
// use photoGrid_ without testing it. The old grid is removed first, or both would be shown.
// Callers follow with updateContentSize, which hides an empty grid.
void PublishHomeworkViewController::replaceGrid() {
    if (photoGrid_) photoGrid_->removeFromSuperview();
    std::vector<PhotoItem> photos;
    for (const auto& picture : imagesArray_) photos.push_back(PhotoItem(picture));
    photoGrid_ =
        View::make<PhotosGridView>(Rect(10, lastSeparator().frame().maxY() + 10, 300, 80), photos, 3, true, true);
    photoGrid_->setDelegate(asDelegate<PhotosGridViewDelegate>());
    scrollView_->addSubview(photoGrid_);
}

void PublishHomeworkViewController::updateContentSize() {
    if (!scrollView_) return;
    const double below = lastSeparator().frame().maxY();
    const bool pictures = !imagesArray_.empty();
    // The frame is read back so that the grid's present size is kept; just its origin is set anew.
    Rect grid = photoGrid_->frame();
    grid.origin = {10, below + 10};
    photoGrid_->setFrame(grid);
    photoGrid_->setHidden(!pictures);
    double bottom = textInput_->frame().maxY();
    if (pictures) bottom = std::max(bottom, photoGrid_->frame().maxY());
    if (clipView_) {
        // The clip goes under the pictures, or takes their place when there are none. Without a
        // send-method row below is 366.5: a grid 80 high covers 376.5 to 456.5 and the clip 461.5
        // to 491.5, so the content is 496.5 high. A clip alone covers 376.5 to 406.5 and gives
        // 411.5.
        const double top = pictures ? photoGrid_->frame().maxY() + 5 : below + 10;
        clipView_->setFrame(Rect(10, top, 120, 30));
        bottom = std::max(bottom, clipView_->frame().maxY());
    }
    scrollView_->setContentSize({layout::formWidth(), bottom + 5});
}

// ---- Edition rows ----

void PublishHomeworkViewController::showInscriberViewWithSigner(const std::string&,
                                                                const std::vector<std::string>& data) {
    // The signature row and the send-method row share this callback and are told apart by their
    // list of choices: a list equal to the signature row's is a signature, and another is a send
    // method.
    const bool signature = inscriberView_ && data == inscriberView_->dataSource;
    auto sheet = View::make<platform::ui::ActionSheet>(
        signature ? std::optional<std::string>("请选择落款") : std::optional<std::string>(kSendMethodTitle),
        asDelegate<platform::ui::ActionSheetDelegate>(), std::string("取消"), std::nullopt, data);
    // The sheet's delegate gets the answer later, and the tag tells it which row the answer
    // belongs to.
    sheet->setTag(signature ? kSignatureSheetTag : kSendMethodSheetTag);
    sheet->showInView(*view());
}

// ---- Filling from a draft ----

void PublishHomeworkViewController::updateHomeworkContent() {
    if (!isDrafts || !homeworkDraftRow) return;
    const HomeworkDraftRow& draft = *homeworkDraftRow;
    if (draft.subject) subjectField_->setText(draft.subject->name);
    // Field and model are set side by side because publishing reads the model; a name in the field
    // alone would still fail the subject check.
    requestSubjectModel_ = draft.subject;
    homeworkFinishDataTime_ = draft.lastDt;
    if (!draft.classes.empty()) {
        classField_->setText(PublishHomeworkForm::draftClassesText(draft.classes));
        requestAllClassArray_ = draft.classes;
    }
    if (draft.lastDt) {
        dateField_->setText(PublishHomeworkForm::deadlineText(*draft.lastDt));
    } else {
        // An empty field makes verification ask for a deadline, since its first check lets a
        // missing date pass.
        dateField_->setText("");
    }
    textInput_->setInputContent(formTextOrEmpty(draft.content));
    imagesArray_ = draft.images;
    // Follows the assignment of imagesArray_, from which the grid is made.
    replaceGrid();
    audios_ = draft.audios;
    // One clip view is enough, as the recorder is set up for a single clip. It comes before
    // updateContentSize, which gives the clip its place.
    if (!audios_.empty()) createCustomRecordView(audios_.front());
    updateContentSize();
}

}  // namespace quv
