#pragma once
// The group-message composer ("群发短信"): one message of at most 250
// counted characters (a Chinese character 1, an ASCII one a half) to
// receivers chosen in the address book (persons, whole groups or the whole
// school), sent as one multi-send (command 10012) by "发送". Editions with a
// signature offer the signature row and "同时发给自己". The bar at the bottom
// attaches up to 9 pictures (album or camera) and one voice clip (hold to
// talk, at least 1 s). "再发一条" mode writes to the receivers of one of the
// user's earlier group messages, which cannot be changed; its receiver line
// opens the receivers viewer.
//
// "发送" runs the checks in order (receivers, empty groups, content,
// sensitive words) and sends once: the bar item stays inert until the
// request ends, then the composer closes with "发送成功" or the failure
// prompt; the message stays in the local history with its final state.
// Leaving with text, pictures or a clip asks first. Opened by push, by
// name, or by the route "SendNewMessageViewController" ("personModels",
// "groupsModels", "messageSendType"). Main thread.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "contacts/AddressBookViewControllerDelegate.h"
#include "images/PhotosGridView.h"
#include "input/BaseToolView.h"
#include "input/ClipRecorder.h"
#include "input/RecordCustomView.h"
#include "platform/ui/TextView.h"
#include "shell/base/BaseViewController.h"
#include "views/input/InscriberSelectView.h"

namespace platform::ui {
class Button;
class Image;
class Label;
class ScrollView;
}  // namespace platform::ui

namespace quv {

class AudioParams;
class GroupInfo;
class MultiSendMsgParams;
class NbButton;
class PersonModel;
class PictureSource;
class PlaceholderTextView;
class RecordView;

class SendNewMessageViewController : public BaseViewController,
                                     public AddressBookViewControllerDelegate,
                                     public InscriberSelectDelegate,
                                     public platform::ui::TextViewDelegate,
                                     public PhotosGridViewDelegate,
                                     public ClipRecorderDelegate,
                                     public RecordCustomViewDelegate,
                                     public ToolViewDelegate {
public:
    static constexpr const char* kClassName = "SendNewMessageViewController";
    static constexpr const char* kSendTitle = "发送";
    static constexpr const char* kResendModeTitle = "再发一条";
    static constexpr const char* kAllChosenText = "发给:全选";
    static constexpr const char* kOverLimitTitle = "提醒";
    static constexpr const char* kOverLimitText = "输入字数不能超过250个汉字";
    static constexpr const char* kSendSelfTitle = "同时发给自己";
    static constexpr const char* kSignSheetTitle = "请选择落款";
    static constexpr const char* kCheckTitle = "消息警告";
    static constexpr const char* kNoReceiverText = "未选中一个人或者组";
    static constexpr const char* kEmptyGroupsText = "所选的组没有人员";
    static constexpr const char* kNoContentText = "发送内容不能为空";
    static constexpr const char* kSentText = "发送成功";
    static constexpr const char* kTooManyPicturesText = "您已经选了9张图片啦，长按图片删除后才能继续添加哦";
    static constexpr const char* kGotItTitle = "知道了";
    static constexpr const char* kAddImage = "chat_icon_add";
    static constexpr const char* kArrowImage = "arrow_right";
    static constexpr const char* kCheckedImage = "checkCell_selected";
    static constexpr const char* kUncheckedImage = "checkCell_normal";
    static constexpr int64_t kMostCharacters = 250;
    static constexpr size_t kMostPictures = 9;
    static constexpr int64_t kPictureSheetTag = 100;

    using PersonList = std::vector<std::shared_ptr<PersonModel>>;
    using GroupList = std::vector<std::shared_ptr<GroupInfo>>;
    using ImageList = std::vector<std::shared_ptr<platform::ui::Image>>;
    using AudioList = std::vector<std::shared_ptr<AudioParams>>;

    SendNewMessageViewController();
    ~SendNewMessageViewController() override;

    // ---- Opening properties, set before the view loads ----
    // 1 the free client message, 2 the operator's SMS; kept for the send-way text only.
    void setMessageSendType(int64_t type);
    int64_t messageSendType() const { return messageSendType_; }
    // Also the working persons (every chosen one, and the single receivers).
    void setPersonModels(PersonList persons);
    const PersonList& personModels() const { return personModels_; }
    void setGroupInfos(GroupList groups);
    const GroupList& groupInfos() const { return groupInfos_; }
    void setIsResend(bool resend) { isResend_ = resend; }
    bool isResend() const { return isResend_; }
    void setResendTitle(const std::string& title) { resendTitle_ = title; }
    const std::string& resendTitle() const { return resendTitle_; }
    void setLocalGroupId(int64_t id) { localGroupId_ = id; }
    int64_t localGroupId() const { return localGroupId_; }
    // Also sets sendToAll.
    void setDefaultSendAll(bool all);
    bool defaultSendAll() const { return defaultSendAll_; }

    // ---- Working state ----
    const PersonList& personModelArray() const { return personModelArray_; }
    const PersonList& realPersonModelArray() const { return realPersonModelArray_; }
    const GroupList& groupArray() const { return groupArray_; }
    bool sendToAll() const { return sendToAll_; }
    const std::string& content() const { return content_; }
    const ImageList& images() const { return images_; }
    const AudioList& audios() const { return audios_; }
    const std::string& signText() const { return signText_; }
    bool sendSelfSelected() const { return sendSelfSelected_; }
    // The send-way text of the opener's way ("普通短信：按运营商短信标准收取"...).
    const std::string& sendWayText() const { return sendWayText_; }

    // ---- Screen ----
    void loadData() override;
    void createFields() override;
    void createViews() override;
    void createEvents() override;
    void viewDidLoad() override;

    // ---- Receivers ----
    std::string nameString() const;
    std::string nameStringForGroupAndPersons() const;
    void chooseReceivers();
    bool answers(Message message) const override;
    void selectPersons(const PersonList& persons) override;
    void selectAllSchool(const PersonMap& persons, const GroupMap& groups) override;
    void selectDone(const PersonMap& persons, const GroupMap& groups) override;
    using AddressBookViewControllerDelegate::selectAllSchool;
    using AddressBookViewControllerDelegate::selectDone;
    using AddressBookViewControllerDelegate::selectPersons;
    void viewerSender();

    // ---- Text ----
    // The longest beginning of the text whose counted length is at most the limit.
    static std::string cutToCountedLength(const std::string& text, int64_t limit);
    void textViewDidBeginEditing(platform::ui::TextView& textView) override;
    void textViewDidChange(platform::ui::TextView& textView) override;
    void textViewDidEndEditing(platform::ui::TextView& textView) override;

    // ---- Signature ----
    // The three choices for a role name ("王老师" from "王", the name, the name + "老师").
    static std::vector<std::string> signatureChoices(const std::string& roleName);
    void showInscriberViewWithSigner(const std::string& signer, const std::vector<std::string>& data) override;
    void toggleSendSelf();

    // ---- Leaving ----
    void leave();

    // ---- Sending (SendNewMessageViewControllerSending.cpp) ----
    // What "发送" refuses, in the order checked; none when it may send.
    static std::optional<std::string> refusalOf(bool sendToAll, const PersonList& persons, const GroupList& groups,
                                                const std::string& content, size_t images, size_t audios);
    // The request "发送" makes from the composer's state, for the running edition.
    MultiSendMsgParams multiSendParams() const;
    void sendBtnAction();
    bool isSending() const { return sending_; }

    // ---- Pictures and voice ----
    void choosePicture() override;
    void rightAction() override {}
    void gridViewDidDeleteImageIndex(PhotosGridView& grid, uint64_t index) override;
    void gridViewFrameDidChange(PhotosGridView& grid) override;
    void clipButtonPressed() override { dismissKeyboard(); }
    bool holdsClip() const override { return !audios_.empty(); }
    void clipRecorded(const std::shared_ptr<AudioParams>& clip) override;
    void recordView(RecordCustomView& view, const std::shared_ptr<Model>& clip) override;

    // ---- Views ----
    std::shared_ptr<PlaceholderTextView> textView() const { return textView_; }
    std::shared_ptr<platform::ui::Label> receiverLabel() const { return receiverLabel_; }
    std::shared_ptr<platform::ui::Button> addButton() const { return addButton_; }
    std::shared_ptr<platform::ui::Label> counterLabel() const { return counterLabel_; }
    std::shared_ptr<platform::ui::Label> noteLabel() const { return noteLabel_; }
    std::shared_ptr<InscriberSelectView> signatureRow() const { return signatureRow_; }
    std::shared_ptr<platform::ui::View> sendSelfRow() const { return sendSelfRow_; }
    std::shared_ptr<platform::ui::ImageView> sendSelfImage() const { return sendSelfImage_; }
    std::shared_ptr<NbButton> sendButton() const { return sendButton_; }
    std::shared_ptr<PhotosGridView> photosGrid() const { return photosGrid_; }
    std::shared_ptr<RecordCustomView> clipView() const { return clipView_; }
    std::shared_ptr<RecordView> recordView() const { return recordView_; }
    std::shared_ptr<BaseToolView> toolView() const { return toolView_; }
    std::shared_ptr<AudioRecorder> recorder() const { return clip_ ? clip_->recorder() : nullptr; }

private:
    void showReceivers();
    void layoutForm(bool animated);
    void slideForm(double y);
    PictureSource& pictureSource();
    void attachPictures(const ImageList& pictures);
    void placeClipView(bool animated);
    void showAlertWithOneButton(const std::string& message);
    void alertView(TzAlertView& alert, int64_t index) override;

    int64_t messageSendType_ = 2;
    PersonList personModels_;
    GroupList groupInfos_;
    bool isResend_ = false;
    std::string resendTitle_;
    int64_t localGroupId_ = 0;
    bool defaultSendAll_ = false;

    PersonList personModelArray_;
    PersonList realPersonModelArray_;
    GroupList groupArray_;
    bool sendToAll_ = false;
    std::string content_;
    ImageList images_;
    AudioList audios_;
    std::string signText_;
    bool sendSelfSelected_ = false;
    std::string sendWayText_;
    bool sending_ = false;

    std::shared_ptr<platform::ui::ScrollView> form_;
    std::shared_ptr<platform::ui::View> receiverRow_;
    std::shared_ptr<platform::ui::Label> receiverLabel_;
    std::shared_ptr<platform::ui::Button> addButton_;
    std::shared_ptr<platform::ui::View> contentBox_;
    std::shared_ptr<PlaceholderTextView> textView_;
    std::shared_ptr<platform::ui::Label> counterLabel_;
    std::shared_ptr<platform::ui::Label> noteLabel_;
    std::shared_ptr<InscriberSelectView> signatureRow_;
    std::shared_ptr<platform::ui::View> sendSelfRow_;
    std::shared_ptr<platform::ui::ImageView> sendSelfImage_;
    std::shared_ptr<NbButton> sendButton_;
    std::shared_ptr<PhotosGridView> photosGrid_;
    std::shared_ptr<RecordCustomView> clipView_;
    std::shared_ptr<RecordView> recordView_;
    std::shared_ptr<BaseToolView> toolView_;
    std::shared_ptr<ClipRecorder> clip_;
    std::shared_ptr<PictureSource> pictureSource_;
    std::shared_ptr<TzAlertView> leaveAlert_;
    std::shared_ptr<TzAlertView> sensitiveAlertView_;
};

}  // namespace quv
