/*
 * Declares one controller that stays in charge of the whole form and acts as delegate for its
 * fields, scroll view, tool bar, recorder, clip view, picture grid, date panel, alert, chooser and
 * edition rows. Their callbacks come back here and end in a small set of private members: the
 * subject, the classes, the deadline, the pictures and the clip. Publishing and saving a draft
 * both start from those members and the typed text. Two flags, joined by isPublishing(), keep a
 * second publish from starting.
 */
#pragma once
// The teacher's form for publishing homework ("布置作业"), opened by the
// homework list, the drafts screen (a draft to finish), the desk and, by
// name, the route "PublishHomeworkViewController" ("isDrafts", "isHomeJump").
//
// The teacher chooses a subject and one or more classes (buttons when the
// server offers one to three and nothing remembered applies, else a field
// opening the picker), the deadline (by default the next school morning,
// see PublishHomeworkForm), writes the text (at most 250 characters), and
// attaches up to three pictures (camera or library) and one voice clip of
// 1 to 60 seconds. "发布" checks the input, builds the SMS text, asks
// "老师，确定发送作业吗？" and sends; while a confirmation is open or a
// publish is out, another "发布" does nothing. On success the draft it came
// from is deleted and the form returns to the homework list, which loads
// its first page again (or simply goes back when opened with isHomeJump).
// Leaving with input asks "是否保存对作业的更改？" and keeps a draft on
// "保存". The form itself has no gate; its openers pass the app lock.
// Main thread only.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "homework/PlaceholderTextInputView.h"
#include "homework/SelectClassOrSubjectViewController.h"
#include "images/PhotosGridView.h"
#include "input/BaseToolView.h"
#include "input/ClipRecorder.h"
#include "input/RecordCustomView.h"
#include "platform/foundation/Date.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TextField.h"
#include "shell/base/BaseViewController.h"
#include "views/alerts/ContentAlertView.h"
#include "views/input/DatePickerViewControl.h"
#include "views/input/InscriberSelectView.h"

namespace platform {
// Forward declarations suffice for types that appear here just as references, pointers or
// shared_ptr. An inline body that uses a member needs the full type: audioRecorder() calls
// recorder() on clip_, so input/ClipRecorder.h has to stay included.
struct Notification;
}
namespace platform::ui {
class Button;
class ImageView;
class Label;
}  // namespace platform::ui

namespace quv {

class PictureSource;

class AudioParams;
class ClassModel;
class HomeworkDraftRow;
class HomeworkIssueParams;
class NbButton;
class RecordView;
class SubjectModel;
struct PublishHomeworkLook;

// Every delegate interface is a base class, so its header has to be included here; a forward
// declaration would not compile. The overriding signatures must match those interfaces exactly,
// down to the integer types, which differ between callbacks: alertView takes int64_t,
// clickedButtonAtIndex long and contentAlertView uint64_t.
class PublishHomeworkViewController : public BaseViewController,
                                      public platform::ui::TextFieldDelegate,
                                      public platform::ui::ScrollViewDelegate,
                                      public ToolViewDelegate,
                                      public ClipRecorderDelegate,
                                      public RecordCustomViewDelegate,
                                      public PhotosGridViewDelegate,
                                      public DatePickerViewControlDelegate,
                                      public ContentAlertViewDelegate,
                                      public SelectClassOrSubjectViewControllerDelegste,
                                      public InscriberSelectDelegate,
                                      public PlaceholderTextInputViewDelegate {
public:
    // The route finds the form by this string, so a changed value has to be changed in the route
    // as well.
    static constexpr const char* kClassName = "PublishHomeworkViewController";
    static constexpr const char* kTitle = "布置作业";
    static constexpr int64_t kTextLimit = 250;
    static constexpr size_t kMostPictures = 3;
    static constexpr int64_t kClearAlertTag = 100;
    // The three sheet tags must differ from one another, because one clickedButtonAtIndex receives
    // the buttons of the form's action sheets.
    static constexpr int64_t kPictureSheetTag = 101;
    static constexpr int64_t kSignatureSheetTag = 102;
    static constexpr int64_t kSendMethodSheetTag = 103;
    static constexpr const char* kConfirmTitle = "老师，确定发送作业吗？";
    static constexpr const char* kPublishingText = "正在发布作业…";
    static constexpr const char* kSubjectLoadingText = "正在加载科目列表…";
    static constexpr const char* kClassLoadingPlaceholder = "正在获取班级列表…";
    static constexpr const char* kSubjectPlaceholder = "请选择科目";
    static constexpr const char* kClassPlaceholder = "请选择班级";
    static constexpr const char* kDeadlinePlaceholder = "选择提交时间";
    static constexpr const char* kLeaveQuestion = "是否保存对作业的更改？";
    static constexpr const char* kClearQuestion = "老师，你确定要清空内容吗？";
    // Spells out the number three, so it has to change together with kMostPictures or the teacher
    // is told a different limit from the one in force.
    static constexpr const char* kThreePicturesText = "暂时只支持发送三张图片,长按删除后再重新选择";
    // Borrowed from ClipRecorder instead of being written twice, so the form and the recorder show
    // the same wording.
    static constexpr const char* kOneClipText = ClipRecorder::kOneClipText;
    static constexpr const char* kSendMethodTitle = "发送方式";
    static constexpr const char* kAppOnly = "仅发送APP消息";
    static constexpr const char* kAppAndSms = "同时发送APP消息和短信";

    PublishHomeworkViewController();
    ~PublishHomeworkViewController() override;

    // ---- Set by the opener -----------------------------------------------------------------
    bool isDrafts = false;
    bool isHomeJump = false;
    std::shared_ptr<HomeworkDraftRow> homeworkDraftRow;

    // ---- Life cycle ------------------------------------------------------------------------
    void createViews() override;
    void createEvents() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

    // ---- Subjects and classes --------------------------------------------------------------
    void requestSubjectList();
    void requestClassListDepend();
    void loadLocalSubjetDataToView();
    void loadLocalClassDataToView();
    void updateSelectedSubjectButtonStatus(platform::ui::Control& button);
    void updateSelectedClassButtonStatus(platform::ui::Control& button);
    // A vector of shared_ptr<SubjectModel> or shared_ptr<ClassModel> does not convert to this
    // parameter type, even though the single pointers do. The caller has to build a new vector of
    // base pointers from subjectArray_ or classArray_.
    void pushToSelectClassOrSubjectViewController(int32_t type, const std::vector<std::shared_ptr<BaseModel>>& items);
    // Brings the chooser's result back, with the type telling a subject choice from a class
    // choice. The spelling belongs to the delegate interface: because of override, renaming it
    // here alone does not compile.
    void passingSeleectParameters(const HomeworkChoice& choice, int32_t type) override;
    // The subject, class and date fields share this callback, so the field passed in tells which
    // one was touched. Returning false keeps editing from starting and the keyboard away, which
    // lets a field act as a button that opens a picker.
    bool textFieldShouldBeginEditing(platform::ui::TextField& field) override;

    // ---- Deadline --------------------------------------------------------------------------
    void datePickerValueChanged();
    bool doneSelectDatePickerViewControl(DatePickerViewControl& panel) override;
    void hideMaskButton();

    // ---- Text, clearing, keyboard ----------------------------------------------------------
    void cleanDataSourcesButtonAction();
    void alertView(TzAlertView& alert, int64_t index) override;
    void tapAction();
    void scrollViewWillBeginDragging(platform::ui::ScrollView&) override;
    void keyboardEvent(const platform::Notification& notification);
    void updateContentSize();
    void updateHomeworkContent();

    // ---- Edition rows ----------------------------------------------------------------------
    void showInscriberViewWithSigner(const std::string& signer, const std::vector<std::string>& data) override;
    // The index alone is ambiguous, as the same number can come from different sheets. Read the
    // sheet's tag first (101, 102 or 103), then the index.
    void clickedButtonAtIndex(platform::ui::ActionSheet& sheet, long buttonIndex) override;

    // ---- Pictures --------------------------------------------------------------------------
    void choosePicture() override;
    // The empty body means this tool bar callback has no effect on the form.
    void rightAction() override {}
    // The index counts the grid's pictures, so imagesArray_ has to keep the grid's order. After
    // index 1 of three is removed, the former index 2 becomes 1 in both.
    void gridViewDidDeleteImageIndex(PhotosGridView& grid, uint64_t index) override;

    // ---- Voice clip ------------------------------------------------------------------------
    void clipButtonPressed() override { hideKeyboard(); }
    // Worked out from audios_, so there is no separate flag to keep in step: emptying the vector
    // is enough to make the answer false again.
    bool holdsClip() const override { return !audios_.empty(); }
    void clipRecorded(const std::shared_ptr<AudioParams>& clip) override;
    void createCustomRecordView(const std::shared_ptr<AudioParams>& clip);
    // The clip arrives as the general Model type and has to be cast before it can be handled as
    // AudioParams.
    void recordView(RecordCustomView& view, const std::shared_ptr<Model>& clip) override;

    // ---- Publishing and leaving ------------------------------------------------------------
    void combinationOfInterfaceDataAndCombineContent();
    void configurationParameters();
    // Being const and handed the params, it reports without changing the form. An empty optional
    // and an empty string are different results here, so callers should test whether a value is
    // present, not whether the text is empty.
    std::optional<std::string> verification(const HomeworkIssueParams& params) const;
    std::string combinationSMSContentByString() const;
    void publishHomeworkToServer();
    bool contentAlertView(ContentAlertView& alert, uint64_t index) override;
    void saveDraftConfigurationParameters();
    void leaveForm();

    // ---- State (read by tests) -------------------------------------------------------------
    HomeworkIssueParams& homeworkIssueParame();
    // The getters that return vectors by reference expose the form's own storage. Their contents
    // change with the form, iterators can become invalid at the next change, and the reference
    // must not outlive the controller. Copy the vector to keep a snapshot.
    const std::vector<std::shared_ptr<SubjectModel>>& subjectArray() const { return subjectArray_; }
    const std::vector<std::shared_ptr<ClassModel>>& classArray() const { return classArray_; }
    std::shared_ptr<SubjectModel> requestSubjectModel() const { return requestSubjectModel_; }
    const std::vector<std::shared_ptr<ClassModel>>& requestAllClassArray() const { return requestAllClassArray_; }
    std::optional<platform::Date> homeworkFinishDataTime() const { return homeworkFinishDataTime_; }
    const std::vector<std::shared_ptr<platform::ui::Image>>& imagesArray() const { return imagesArray_; }
    const std::vector<std::shared_ptr<AudioParams>>& audios() const { return audios_; }
    const std::string& signText() const { return signText_; }
    // The getters for views return null until the view has been made, since the members start out
    // null. A returned shared_ptr shares ownership, so holding one can keep a view alive after the
    // form is gone.
    std::shared_ptr<platform::ui::TextField> selectSubjectTextField() const { return subjectField_; }
    std::shared_ptr<platform::ui::TextField> selectClassTextField() const { return classField_; }
    std::shared_ptr<platform::ui::TextField> selectDateTextField() const { return dateField_; }
    std::shared_ptr<platform::ui::ImageView> classArrowView() const { return classArrow_; }
    // The subject buttons and the class buttons (empty when none are shown).
    const std::vector<std::shared_ptr<platform::ui::Button>>& selectButtonArray() const { return subjectButtons_; }
    const std::vector<std::shared_ptr<platform::ui::Button>>& classButtonArray() const { return classButtons_; }
    std::shared_ptr<PlaceholderTextInputView> placeholderTextInputView() const { return textInput_; }
    std::shared_ptr<PhotosGridView> photoGridVeiw() const { return photoGrid_; }
    std::shared_ptr<RecordCustomView> customRecordView() const { return clipView_; }
    // Overloads the delegate callback of the same name; the empty argument list selects this
    // getter.
    std::shared_ptr<RecordView> recordView() const { return recordView_; }
    std::shared_ptr<BaseToolView> sendToolView() const { return toolView_; }
    // Gives null, not a crash, while clip_ has not been created yet.
    std::shared_ptr<AudioRecorder> audioRecorder() const { return clip_ ? clip_->recorder() : nullptr; }
    std::shared_ptr<DatePickerViewControl> datePickerView() const { return datePanel_; }
    std::shared_ptr<InscriberSelectView> inscriberView() const { return inscriberView_; }
    std::shared_ptr<InscriberSelectView> signInscriberView() const { return sendMethodView_; }
    std::shared_ptr<platform::ui::ScrollView> homeWorkScrollView() const { return scrollView_; }
    std::shared_ptr<NbButton> publishButton() const { return publishButton_; }
    std::shared_ptr<platform::ui::Button> cleanDataSourcesButton() const { return cleanButton_; }
    // Whether a confirmation is open or a publish is out.
    bool isPublishing() const { return confirming_ || sending_; }

private:
    // Returns a reference although pictureSource_ starts out null, so the object has to exist by
    // the time this returns.
    PictureSource& pictureSource();
    const PublishHomeworkLook& look() const;
    void buildChoiceRows(double width);
    void buildContentRows(double width);
    void buildSendMethodRow(double width);
    void buildBars(double width);
    std::shared_ptr<platform::ui::View> createIconTitleViewWithFrame(double y, const std::string& title,
                                                                     const std::string& iconName);
    std::shared_ptr<platform::ui::TextField> rowField(const platform::ui::Rect& frame, const std::string& placeholder);
    // Buttons for one to three items in a row right of the title.
    void creatSelectClassViewWithFrame(const platform::ui::Rect& frame, int32_t type);
    void addClassesFieldView();
    void showSubjectInField(const std::shared_ptr<SubjectModel>& subject);
    void showClassesInField();
    void showDeadline(platform::Date deadline, bool picked);
    void closeDatePanel();
    void hideKeyboard();
    // Returns a reference, so a separator line must already exist; the line members are null
    // before the rows are built.
    platform::ui::View& lastSeparator() const;
    // The limit of three counts the pictures already held: with two in imagesArray_, a batch of
    // two is one too many.
    void attachPictures(const std::vector<std::shared_ptr<platform::ui::Image>>& pictures);
    void replaceGrid();
    std::string currentText() const;
    // Leaving asks its save question on the strength of this answer. A new kind of input has to be
    // counted here too, or leaving would drop it without asking.
    bool hasInput() const;

    std::shared_ptr<HomeworkIssueParams> params_;
    std::vector<std::shared_ptr<SubjectModel>> subjectArray_;
    std::vector<std::shared_ptr<ClassModel>> classArray_;
    // A single pointer, so one subject at most; the classes below are a vector because several can
    // be chosen together.
    std::shared_ptr<SubjectModel> requestSubjectModel_;
    std::vector<std::shared_ptr<ClassModel>> requestAllClassArray_;
    // Empty means no deadline is set, a state that a plain Date could not express.
    std::optional<platform::Date> homeworkFinishDataTime_;
    std::vector<std::shared_ptr<platform::ui::Image>> imagesArray_;
    // A vector, although the form takes one clip. The type does not enforce that limit;
    // holdsClip() is what tells whether the place is taken.
    std::vector<std::shared_ptr<AudioParams>> audios_;
    std::string signText_;
    std::vector<std::string> signDataList_;
    platform::ui::Point scrollViewContentOffset_;

    std::shared_ptr<platform::ui::ScrollView> scrollView_;
    std::shared_ptr<platform::ui::View> subjectTitleView_, classTitleView_, dateTitleView_;
    std::shared_ptr<platform::ui::TextField> subjectField_, classField_, dateField_;
    std::shared_ptr<platform::ui::ImageView> classArrow_;
    // The choice is shown either by buttons or by a field, so views of the other kind may be
    // missing. Read the choice from requestSubjectModel_ and requestAllClassArray_, not from a
    // view.
    std::shared_ptr<platform::ui::View> subjectButtonsView_, classButtonsView_;
    std::vector<std::shared_ptr<platform::ui::Button>> subjectButtons_, classButtons_;
    std::shared_ptr<platform::ui::View> contentHeader_;
    std::shared_ptr<platform::ui::Button> cleanButton_;
    std::shared_ptr<PlaceholderTextInputView> textInput_;
    std::shared_ptr<platform::ui::View> inputViewLastLineImageView_, signLastLineView_, signView_;
    std::shared_ptr<InscriberSelectView> inscriberView_, sendMethodView_;
    std::shared_ptr<PhotosGridView> photoGrid_;
    std::shared_ptr<RecordCustomView> clipView_;
    std::shared_ptr<BaseToolView> toolView_;
    std::shared_ptr<RecordView> recordView_;
    std::shared_ptr<ClipRecorder> clip_;
    std::shared_ptr<PictureSource> pictureSource_;
    std::shared_ptr<DatePickerViewControl> datePanel_;
    std::shared_ptr<NbButton> publishButton_;
    // Covers the time the confirmation is open, and sending_ the time the request is out. Each
    // flag has to be cleared on every way out of its phase, cancel and failure included; one left
    // true would make the form ignore "发布" from then on.
    bool confirming_ = false;
    bool sending_ = false;
};

}  // namespace quv
