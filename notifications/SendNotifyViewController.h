#pragma once
// The teacher's notification form ("发通知"), opened by the route
// "SendNotifyViewController" ("personModels": persons chosen in advance).
// Row 0 "接收对象" opens the edition's receiver screen and sums up the
// choice (persons one by one, whole groups, whole classes or the whole
// school; their send type 2, 3 or 1); row 1 "通知类型" opens the type
// screen; under them the text with its counter ("n/250", red above the
// limit) and, in the footer, the signature built from the role's name and,
// by edition, the options (timed send within seven days, sync to the class
// circle, send to self, no school header in the SMS), the SMS notice and
// up to three pictures and one voice clip. "发送" runs the checks in order,
// shows the first refusal and otherwise sends (command 100104, or a group
// message in "QuvOrvin"); "发送" stays disabled until the answer, success
// returns to the notification centre (its sent list loads page one again)
// or pops one screen, and failure keeps every input. Leaving with text asks
// "确定放弃编辑此通知？". While shown the side drawer does not pan.
//
// The form answers no callback once it is gone: requests, the recorder and
// picture conversions hold it weakly. Main thread only.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "circles/SelectTableViewCellView.h"
#include "contacts/AddressBookViewControllerDelegate.h"
#include "images/PhotosGridView.h"
#include "input/BaseToolView.h"
#include "input/ClipRecorder.h"
#include "input/NbChatToolView.h"
#include "input/RecordCustomView.h"
#include "messages/SelectClassesViewControllerDelegate.h"
#include "notifications/NotifyScreens.h"
#include "platform/foundation/Date.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TextView.h"
#include "shell/base/BaseViewController.h"
#include "views/input/DatePickerViewControl.h"
#include "views/input/InscriberSelectView.h"

namespace platform {
struct Notification;
}
namespace platform::ui {
class Button;
class Image;
class Label;
}  // namespace platform::ui

namespace quv {

class PictureSource;

class AudioParams;
class NbButton;
class NotifyCell;
class PlaceholderTextView;
class RecordView;
struct SendNotifyLook;

class SendNotifyViewController : public BaseViewController,
                                 public NotifyTypeReceiver,
                                 public AddressBookViewControllerDelegate,
                                 public SelectClassesViewControllerDelegate,
                                 public platform::ui::TableViewDataSource,
                                 public platform::ui::TableViewDelegate,
                                 public platform::ui::TextViewDelegate,
                                 public InscriberSelectDelegate,
                                 public SelectTableViewCellViewDelegate,
                                 public DatePickerViewControlDelegate,
                                 public ToolViewDelegate,
                                 public NbChatToolViewDelegate,
                                 public PhotosGridViewDelegate,
                                 public ClipRecorderDelegate,
                                 public RecordCustomViewDelegate {
public:
    using PersonList = AddressBookViewControllerDelegate::PersonList;
    using GroupList = std::vector<std::shared_ptr<GroupInfo>>;

    static constexpr const char* kClassName = notifyScreen::kForm;
    static constexpr const char* kTitle = "发通知";
    static constexpr const char* kSendTitle = "发送";
    static constexpr const char* kReceiverPrompt = "请选择接收对象";
    static constexpr const char* kTypePrompt = "请选择通知类型";
    static constexpr const char* kOrdinaryType = "一般通知";
    static constexpr const char* kImportantType = "重要通知";
    static constexpr const char* kContentTitle = "通知内容";
    static constexpr const char* kLeaveQuestion = "确定放弃编辑此通知？";
    static constexpr const char* kNoContentText = "没有要发送的内容";
    static constexpr const char* kTooShortText = "通知内容不能少于10字";
    static constexpr const char* kTooLongFormat = "最多可以输入%d个字";
    static constexpr const char* kSentText = "发送成功";
    static constexpr const char* kSendToSelfKey = "ORVIN_SendNotify_isSendMySelf";
    // Option rows.
    static constexpr const char* kTimedSendRow = "定时发送";
    static constexpr const char* kClassCircleRow = "同步发表到班级动态";
    static constexpr const char* kNoHeaderRow = "通知短信取消学校抬头";
    static constexpr const char* kSendToSelfRow = "同时发给自己";
    static constexpr int64_t kTimeLabelTag = 10000;
    static constexpr int64_t kReselectTag = -999;
    static constexpr int64_t kSignSheetTag = 101;
    static constexpr int64_t kSendWaySheetTag = 102;
    static constexpr int64_t kSignButtonSheetTag = 103;
    static constexpr int64_t kPictureSheetTag = 104;
    static constexpr const char* kAppAndSms = "同时发送APP消息和短信";
    static constexpr const char* kAppOnly = "仅发送APP消息";
    static constexpr size_t kMostPictures = 3;
    static constexpr const char* kThreePicturesText = "暂时只支持发送三张图片,长按删除后再重新选择";
    static constexpr const char* kOneClipText = ClipRecorder::kOneClipText;
    static constexpr const char* kSmsNoticeText = "本通知以短信方式发送，只对Selvane用户发送";
    static constexpr double kFooterHeight = 252;

    SendNotifyViewController();
    ~SendNotifyViewController() override;

    // ---- Set before the form loads ---------------------------------------------------------
    void setPersonModelArray(PersonList persons) { personModelArray = std::move(persons); }
    void setGroupsModelArray(GroupList groups) { groupsModelArray_ = std::move(groups); }
    // Reading the groups given in advance makes them the groups chosen as a whole.
    const GroupList& groupsModelArray();

    // ---- Rows of section 0 -------------------------------------------------------------------
    std::vector<std::string> titleArray;
    std::vector<std::string> contentArray;

    // ---- Type ---------------------------------------------------------------------------------
    uint64_t notifyType = 1;
    bool selectNotifytype = false;
    void setNotifyType(uint64_t type) override;
    void selectNotifyType();

    // ---- Receivers ----------------------------------------------------------------------------
    PersonList personModelArray;
    GroupList groupArray;
    PersonList realPersonModelArray;
    GroupList classInfoArray;
    std::map<std::string, std::shared_ptr<PersonModel>> personsDictionary;
    int64_t contactType = 0;
    uint64_t notificationSendType = 0;
    bool sendToAll = false;
    bool isSendClass = false;

    void selectPersons();
    bool answers(Message message) const override;
    void selectPersons(const PersonList& persons) override;
    void selectDone(const PersonMap& persons, const GroupMap& groups) override;
    void selectAllSchool(const PersonMap& persons, const GroupMap& groups) override;
    void selectPersons(const PersonList& persons, int64_t contactType) override;
    void selectDone(const PersonMap& persons, const GroupMap& groups, int64_t contactType) override;
    void selectAllSchool(const PersonMap& persons, const GroupMap& groups, int64_t contactType) override;
    void doneSelectedClassesWithAddressBooks(const ClassMap& classes, bool isSelectedAllClass) override;
    void fillNotificationSendTypeWith(int64_t type);
    // Row 0's texts: the summary and the count.
    std::string receiverSummary() const;
    std::string receiverCount() const;

    // ---- Text, signature, options ------------------------------------------------------------
    std::string sign;
    bool hasSign = false;
    std::vector<std::string> signDataList;
    std::vector<std::string> sendWayDataList;
    std::vector<std::string> synViewDataSource;
    bool isSendMySelf = true;
    bool timerSend = false;
    std::optional<platform::Date> notitfyDataTime;
    bool syncToClassCircle = false;
    uint64_t notificationSyncType = 0;
    bool cancelContentHead = false;

    std::shared_ptr<PlaceholderTextView> textView() const { return textView_; }
    std::shared_ptr<platform::ui::Label> textcountlbl() const { return countLabel_; }
    std::shared_ptr<InscriberSelectView> inscriberView();
    std::shared_ptr<InscriberSelectView> signInScriberView() const { return sendWayView_; }
    std::shared_ptr<SelectTableViewCellView> synView() const { return synView_; }
    std::shared_ptr<platform::ui::Label> timeLabel() const;
    std::shared_ptr<DatePickerViewControl> datePickerView() const { return datePanel_; }
    std::shared_ptr<platform::ui::Button> signButton() const { return signButton_; }
    std::shared_ptr<NbButton> sendButton() const { return sendButton_; }
    std::shared_ptr<platform::ui::TableView> tableView() const { return table_; }
    // The signature choices built from the role's name.
    static std::vector<std::string> signChoicesForRoleName(const std::string& roleName, bool nameFirst);
    // The counter's text for the text and the limit: "n/L".
    static std::string counterText(const std::string& text, int64_t limit);

    void showInscriberViewWithSigner(const std::string& signer, const std::vector<std::string>& data) override;
    void clickedButtonAtIndex(platform::ui::ActionSheet& sheet, long buttonIndex) override;
    void updateSelectTableViewCellView();
    void didSelectCell(SelectTableViewCellView& view, const std::vector<int64_t>& selectedIndex,
                       int64_t touchIndex) override;
    void selectTime();
    void reSelectTime();
    void cancelHidderDatePicker();
    bool doneSelectDatePickerViewControl(DatePickerViewControl& panel) override;
    void cancelSelectDatePickerViewControl(DatePickerViewControl& panel) override;
    void textViewDidBeginEditing(platform::ui::TextView& textView) override;
    void textViewDidChange(platform::ui::TextView& textView) override;
    void updateCounter();
    void scrollViewWillBeginDragging(platform::ui::ScrollView&) override;
    void keyboardEvent(const platform::Notification& notification, bool showing);
    void popBack();

    // ---- Pictures, voice and tool bars -------------------------------------------------------
    const std::vector<std::shared_ptr<platform::ui::Image>>& imagesArray() const { return imagesArray_; }
    const std::vector<std::shared_ptr<AudioParams>>& audios() const { return audios_; }
    std::shared_ptr<PhotosGridView> photoGridVeiw() const { return photoGrid_; }
    std::shared_ptr<RecordCustomView> customRecordView() const { return clipView_; }
    std::shared_ptr<AudioRecorder> audioRecorder() const { return clip_ ? clip_->recorder() : nullptr; }
    std::shared_ptr<RecordView> recordView() const { return recordView_; }
    std::shared_ptr<BaseToolView> sendToolView() const { return toolView_; }
    std::shared_ptr<NbChatToolView> chatToolView() const { return chatToolView_; }
    std::shared_ptr<platform::ui::Button> pictureBtn() const { return pictureBtn_; }
    std::shared_ptr<platform::ui::Button> VoiceBtn() const { return voiceBtn_; }
    std::shared_ptr<platform::ui::Button> TimeBtn() const { return timeBtn_; }

    void choosePicture() override;
    void rightAction() override {}
    void gridViewDidDeleteImageIndex(PhotosGridView& grid, uint64_t index) override;
    void updateContentSize();
    void clipButtonPressed() override { hideKeyboard(); }
    bool holdsClip() const override { return !audios_.empty(); }
    void clipRecorded(const std::shared_ptr<AudioParams>& clip) override;
    void recordView(RecordCustomView& view, const std::shared_ptr<Model>& clip) override;
    void finishVoiceToText(const std::string& text) override;
    void selectedAlbum() override;
    void toolForShowWithframe(const platform::ui::Rect& frame) override;
    void toolForHiddenWithframe(const platform::ui::Rect& frame) override;

    // ---- Sending ------------------------------------------------------------------------------
    // The text of the first check that refuses the send, in their order (the
    // sensitive-word check shows its own prompt and is not part of it).
    std::optional<std::string> refusal() const;
    void sendNotitfy();
    // Whether a send is out (then "发送" is disabled and a tap does nothing).
    bool isSending() const { return sending_; }

    // ---- Life cycle ---------------------------------------------------------------------------
    void loadData() override;
    void createFields() override;
    void createViews() override;
    void createEvents() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

    // ---- Table --------------------------------------------------------------------------------
    long numberOfSectionsInTableView(platform::ui::TableView&) override;
    long numberOfRowsInSection(platform::ui::TableView&, long section) override;
    std::shared_ptr<platform::ui::TableViewCell> cellForRowAtIndexPath(platform::ui::TableView& table,
                                                                       const platform::ui::IndexPath& path) override;
    double heightForRowAtIndexPath(platform::ui::TableView&, const platform::ui::IndexPath& path) override;
    double heightForHeaderInSection(platform::ui::TableView&, long section) override;
    std::shared_ptr<platform::ui::View> viewForHeaderInSection(platform::ui::TableView&, long section) override;
    void didSelectRowAtIndexPath(platform::ui::TableView& table, const platform::ui::IndexPath& path) override;

private:
    PictureSource& pictureSource();
    const SendNotifyLook& look() const;
    int64_t textLimit() const;
    bool areaIsMm() const;
    std::string currentText() const;
    void buildFooter();
    void buildSignatureRow();
    void replaceSignatureRow(const std::vector<std::string>& choices);
    void handleSignData();
    void buildSignButton(double top);
    void buildAttachments();
    void reloadReceiverRow();
    std::shared_ptr<NotifyCell> receiverCell();
    void showReceiverTexts(NotifyCell& cell);
    void resetReceivers();
    void disposeSelectPersons(const PersonList& persons);
    void manageAllPersonsWithDic(const PersonMap& persons, const GroupMap& groups, bool isSelectedAll);
    std::string nameStringForGroupAndPersons() const;
    std::string countPerson() const;
    std::string countSelecedClass() const;
    void cleanSelectedAllObjects();
    void fillPersonsToUIWithPersons();
    void clearTimedSend();
    std::shared_ptr<DatePickerViewControl> datePanel();
    void closeDatePanel(bool reportCancel);
    void attachPictures(const std::vector<std::shared_ptr<platform::ui::Image>>& pictures);
    void createCustomRecordView(const std::shared_ptr<AudioParams>& clip);
    void sendAsNotification();
    void sendAsGroupMessage();
    void finishSending();
    void returnToCentre();
    void hideKeyboard();

    GroupList groupsModelArray_;
    std::vector<std::shared_ptr<platform::ui::Image>> imagesArray_;
    std::vector<std::shared_ptr<AudioParams>> audios_;
    bool sending_ = false;
    bool observingKeyboard_ = false;

    std::shared_ptr<platform::ui::TableView> table_;
    std::shared_ptr<platform::ui::View> footer_;
    std::shared_ptr<platform::ui::View> contentHeader_;
    std::shared_ptr<PlaceholderTextView> textView_;
    std::shared_ptr<platform::ui::Label> countLabel_;
    std::shared_ptr<platform::ui::TableViewCell> textCell_;
    std::shared_ptr<NotifyCell> receiverCell_, typeCell_;
    std::shared_ptr<platform::ui::TableViewCell> sendWayCell_;
    std::shared_ptr<InscriberSelectView> inscriberView_, sendWayView_;
    std::shared_ptr<SelectTableViewCellView> synView_;
    std::shared_ptr<platform::ui::Button> signButton_;
    std::shared_ptr<DatePickerViewControl> datePanel_;
    std::shared_ptr<NbButton> sendButton_;
    std::shared_ptr<platform::ui::View> smsNotice_;
    std::shared_ptr<PhotosGridView> photoGrid_;
    std::shared_ptr<RecordCustomView> clipView_;
    std::shared_ptr<ClipRecorder> clip_;
    std::shared_ptr<PictureSource> pictureSource_;
    std::shared_ptr<RecordView> recordView_;
    std::shared_ptr<BaseToolView> toolView_;
    std::shared_ptr<NbChatToolView> chatToolView_;
    std::shared_ptr<platform::ui::Button> pictureBtn_, voiceBtn_, timeBtn_;
};

}  // namespace quv
