#pragma once
// Writing a new circle post ("发布动态") or topic ("发表话题"): a text with
// faces (the counter "n/250" or "n/500" in display length, red past the
// limit), up to nine pictures in the photo strip, the face panel under the
// tool bar, and for a post the range row of the edition (a picker of the
// circles, or the publish-range screen with its classes). Leaving a form
// that holds anything asks "要放弃编辑此动态吗？" first.
//
// "发布" runs the checks in order (in the editions that have them: a blank
// text, the length, text and pictures both empty, a topic without its
// circle, a post without its kind, a class post without its classes),
// shows "正在发送中…", uploads the pictures and publishes, announces
// "com.nerbo.quv.submitNewShare", says "发送成功" and goes back. A failure
// keeps the text and the pictures. One edition adds sync rows (the class
// group, the growth tree, the class album) whose follow-ups run after the
// publish.
//
// The form offers no recording, but it still answers the recorder: a clip
// of a second or more is shown (its length in seconds) and kept, and never
// sent. Main thread only.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "circles/SelectTableViewCellView.h"
#include "images/PhotosCollectionView.h"
#include "input/BaseToolView.h"
#include "input/ChatFaceView.h"
#include "input/ClipRecorder.h"
#include "input/RecordCustomView.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TextView.h"
#include "shell/base/BaseViewController.h"
#include "views/input/PickerViewControl.h"
#include "views/popups/FavoriteGrowingTreeView.h"

namespace platform {
struct Notification;
}
namespace platform::ui {
class Button;
class Image;
class ImageView;
class Label;
}  // namespace platform::ui

namespace quv {

class AudioParams;
class CircleModel;
class CircleRow;
class ClassModel;
class PlaceholderTextView;

// The compose screen's tool bar: the face button alone, at the left.
class ComposeToolView : public BaseToolView {
public:
    using BaseToolView::BaseToolView;
    void layoutSubviews() override;
};

class SendSchoolNewsOrTopicsViewController : public BaseViewController,
                                             public platform::ui::TextViewDelegate,
                                             public ToolViewDelegate,
                                             public ChatFaceViewDelegate,
                                             public PhotosCollectionViewDelegate,
                                             public PickerViewControlDelegate,
                                             public SelectTableViewCellViewDelegate,
                                             public FavoriteGrowingTreeViewDelegate,
                                             public ClipRecorderDelegate,
                                             public RecordCustomViewDelegate {
public:
    static constexpr const char* kClassName = "SendSchoolNewsOrTopicsViewController";
    static constexpr int64_t kPostLimit = 250;
    static constexpr int64_t kTopicLimit = 500;
    static constexpr int64_t kMostPictures = 9;
    static constexpr int64_t kRangePickerTag = 888;
    static constexpr int64_t kClassPickerTag = 999;
    static constexpr int64_t kLeaveAlertTag = 1000;
    static constexpr double kToolBarHeight = 44;
    static constexpr double kFacePanelHeight = 160;
    static constexpr platform::Duration kPanelDuration{400};
    static constexpr const char* kPlaceholder = "点击输入内容";
    static constexpr const char* kSendingText = "正在发送中…";
    static constexpr const char* kSentText = "发送成功";
    static constexpr const char* kTooLongText = "发布内容不能过长！";
    static constexpr const char* kBlankText = "发布内容不能为空";
    static constexpr const char* kEmptyFormText = "内容和图片不能同时为空，请重新输入";
    static constexpr const char* kNoCircleText = "请选择圈子再发布话题";
    static constexpr const char* kNoPostTypeText = "请选择发布动态类型";
    static constexpr const char* kNoClassRangeText = "请选择查看范围";
    static constexpr const char* kSchoolCircleName = "校园动态";
    static constexpr const char* kTeachersCircleName = "教师动态";
    static constexpr const char* kClassGroupRow = "同时发布到班群";
    static constexpr const char* kGrowthTreeRow = "同时发布到成长树";
    static constexpr const char* kAlbumRow = "同步相片到班级相册";

    // ---- Set by the opener before the push ----
    // 1 a post; any other value a topic. Sets the text limit.
    uint64_t sendCirclesType() const { return sendCirclesType_; }
    void setSendCirclesType(uint64_t type);
    // 1 school circle, 2 class circle, 3 teachers' circle, 4 interest circle.
    int64_t circleIdType = 0;
    std::shared_ptr<CircleModel> circleModel;
    std::shared_ptr<ClassModel> classModel;

    // ---- Choices and content ----
    int64_t textLimit() const { return textLimit_; }
    std::vector<std::shared_ptr<platform::ui::Image>> images;
    std::vector<std::shared_ptr<AudioParams>> audios;
    bool isSelectedCircle = false;
    bool isSelectedCircleDynamic = false;
    bool isHiddenClassGroup = false;
    std::optional<std::string> classIds;
    bool synchToClass = false;
    std::vector<std::shared_ptr<ClassModel>> selectedArray;
    std::vector<std::string> dyArray;
    std::vector<int64_t> synchToWhere;
    int64_t growingTreeIndex = 0;
    std::string jxqItemInfoId;
    // The circle a topic was given by the tag selector, and the class picked in the class picker.
    int64_t selectedTopicCircleId = 0;
    std::shared_ptr<ClassModel> pickedClass;

    // ---- The form ----
    std::shared_ptr<platform::ui::ScrollView> scrollView;
    std::shared_ptr<platform::ui::View> contentContainerView;
    std::shared_ptr<PlaceholderTextView> contentTextView;
    std::shared_ptr<platform::ui::Label> textCountLabel;
    std::shared_ptr<PhotosCollectionView> collectionView;
    std::shared_ptr<ComposeToolView> toolView;
    // The face panel, made on its first opening.
    std::shared_ptr<ChatFaceView> faceView;
    bool isExpand = false;
    std::shared_ptr<platform::ui::Button> dynamicBtn;
    std::shared_ptr<platform::ui::Label> dynamicPrefixLabel;
    std::shared_ptr<platform::ui::ImageView> dynamicArrow;
    std::shared_ptr<PickerViewControl> pickerViewControl;
    std::shared_ptr<SelectTableViewCellView> synchView;
    // The range row's value.
    std::string rangeValue() const;

    // The counter text and its colour: a display length past the limit is red.
    struct Counter {
        std::string text;
        bool over = false;
    };
    static Counter counterFor(const std::string& text, int64_t limit);
    // The text after a face code is added, or nullopt when the code would pass the limit.
    static std::optional<std::string> withFace(const std::string& text, const std::string& code, int64_t limit);
    // The text after the delete key: a whole four-unit code "[..]" at the end, else its last unit.
    static std::string deleteFaceText(const std::string& text);
    // The refusal publishing gives the form now ("" when it may go), and
    // whether it comes as an alert rather than a prompt.
    struct Refusal {
        std::string text;
        bool alert = false;
    };
    Refusal publishRefusal() const;

    // ---- Screen ----
    void viewDidLoad() override;
    void loadData() override;
    void createFields() override;
    void createViews() override;
    void createEvents() override;

    // ---- Actions ----
    void configUI();
    void popBack();
    void publishShareAction();
    void tapSelectDynamic();
    void tapSelectTopic();
    void loadTopic();
    void showSelectorWithArray(const std::vector<std::shared_ptr<CircleRow>>& circles);
    void selectClass();
    void hiddenChatFaceView();
    void updateContentFrame();
    void keyboardEvent(const platform::Notification& notification);
    // The publish-range screen's answer.
    void selectedSynchClassesArray(const std::vector<std::shared_ptr<ClassModel>>& classes, int64_t synchType,
                                   bool isSelectedAllClass);

    // TextViewDelegate
    bool textViewShouldBeginEditing(platform::ui::TextView& textView) override;
    void textViewDidChange(platform::ui::TextView& textView) override;
    // ToolViewDelegate
    void rightAction() override;
    // ChatFaceViewDelegate
    void addFaceWithText(const std::string& text) override;
    void delFace() override;
    // PhotosCollectionViewDelegate
    void completeUpdateUI(PhotosCollectionView& strip) override;
    void dismissCurrentViewKeyboard() override;
    // PickerViewControlDelegate
    bool doneSelectPickerViewControl(PickerViewControl& control, int64_t row,
                                     const std::optional<platform::ui::IndexPath>& indexPath) override;
    // TzAlertViewDelegate (the leave question)
    void alertView(TzAlertView& alert, int64_t index) override;
    // SelectTableViewCellViewDelegate (the sync rows)
    void didSelectCell(SelectTableViewCellView& view, const std::vector<int64_t>& selectedIndex,
                       int64_t touchIndex) override;
    // FavoriteGrowingTreeViewDelegate (the growth-tree row's category)
    void favoriteGrowingTreeMutipleBoxData(int64_t tagId) override;
    void favoriteGrowingTreeMutipleBoxCancelBtnClicked() override;
    // ClipRecorderDelegate (no button records; a clip handed in is judged by the kit) and RecordCustomViewDelegate
    void clipRecorded(const std::shared_ptr<AudioParams>& clip) override;
    const std::shared_ptr<ClipRecorder>& clipRecorder() const { return clip_; }
    void recordView(RecordCustomView& view, const std::shared_ptr<Model>& clip) override;

private:
    void setRangeValue(const std::string& value);
    void layOutRangeRow();
    void rebuildSyncRows();
    void placeSyncRows();
    void raisePicker(const std::vector<std::string>& rows, int64_t tag);
    void send();
    void finishPublish(const std::string& id);
    void runFollowUps(const std::string& id);
    bool syncTicked(const std::string& row) const;
    std::vector<std::string> syncRowTexts() const;

    uint64_t sendCirclesType_ = 1;
    int64_t textLimit_ = kPostLimit;
    std::string rangeValue_;
    bool classGroupTicked_ = false;
    std::shared_ptr<FavoriteGrowingTreeView> growthTree_;
    std::shared_ptr<ClipRecorder> clip_;
    std::vector<std::shared_ptr<RecordCustomView>> clipViews_;
    std::vector<std::string> classPickerNames_;
    std::vector<std::shared_ptr<ClassModel>> classPickerClasses_;
};

}  // namespace quv
