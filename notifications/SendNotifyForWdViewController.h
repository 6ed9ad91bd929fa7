/*
 * Declares a table form that acts as its own data source and as the delegate of its text view,
 * signature view, tool bar, recorder, photo strip and contact pickers. Choices made in those
 * helpers come back as callbacks on this one object. The public fields carry the draft (receivers,
 * type, photos, clips, signature), while the private pointers hold the views that show it. The
 * callbacks share these fields and no lock guards them, so they must all run on the same thread.
 */
#pragma once
// The notification form written for one province edition ("发通知"): the
// receivers from the contact picker (users without SMS left out), the type
// (its prompt under the signature says how the notification reaches the
// receivers), a text of at most 250 that may not be empty, up to four
// photos in a strip inside the text row, one voice clip from the
// hold-to-talk bar and a signature of four fixed entries. "发送" checks and
// sends (command 100104), disabled until the answer; success shows
// "提交成功" and returns to the notification centre, failure keeps every
// input. Nothing in the system opens it; it is pushed directly.
// Main thread only.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "contacts/AddressBookViewControllerDelegate.h"
#include "images/PhotosCollectionView.h"
#include "input/BaseToolView.h"
#include "input/ClipRecorder.h"
#include "input/RecordCustomView.h"
#include "messages/SelectClassesViewControllerDelegate.h"
#include "notifications/NotifyScreens.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TextView.h"
#include "shell/base/BaseViewController.h"
#include "views/input/InscriberSelectView.h"

namespace platform {
struct Notification;
}
namespace platform::ui {
class Image;
class Label;
}  // namespace platform::ui

namespace quv {

// Forward declarations are enough here because the class holds these types through shared_ptr. The
// full type is needed where such an object is created or used.
class AudioParams;
class NbButton;
class NotifyCell;
class PlaceholderTextView;
class RecordView;

class SendNotifyForWdViewController : public BaseViewController,
                                      public NotifyTypeReceiver,
                                      public AddressBookViewControllerDelegate,
                                      public SelectClassesViewControllerDelegate,
                                      public platform::ui::TableViewDataSource,
                                      public platform::ui::TableViewDelegate,
                                      public platform::ui::TextViewDelegate,
                                      public InscriberSelectDelegate,
                                      public ToolViewDelegate,
                                      public ClipRecorderDelegate,
                                      public RecordCustomViewDelegate,
                                      public PhotosCollectionViewDelegate {
public:
    using PersonList = AddressBookViewControllerDelegate::PersonList;
    using GroupList = std::vector<std::shared_ptr<GroupInfo>>;

    // The same constant is the formScreen value in the kWendaro row of SendNotifyLook::table(), so
    // changing it reaches both places.
    static constexpr const char* kClassName = notifyScreen::kWendaroForm;
    static constexpr const char* kTitle = "发通知";
    static constexpr const char* kEmptyText = "请输入通知内容";
    // The number is written out in this text as well as in kTextLimit. Change both together, or
    // the user is told 250 while another limit applies.
    static constexpr const char* kTooLongText = "最多可以输入250个字";
    static constexpr const char* kSubmittedText = "提交成功";
    static constexpr const char* kLeaveQuestion = "确定放弃编辑此通知？";
    // The two prompts differ in one clause: this one says no reply is asked for, the next one says
    // a reply is. Both promise a free SMS with no limit on the number sent.
    static constexpr const char* kOrdinaryPrompt = "以短信通知对方，不要求对方回复；该服务免费，无条数限制。";
    static constexpr const char* kImportantPrompt = "以短信通知对方，要求对方回复；该服务免费，无条数限制。";
    static constexpr const char* kOneClipText = "暂时只支持发一段语音,删除后再重新录音";
    static constexpr int64_t kTextLimit = 250;
    static constexpr int64_t kMostPhotos = 4;
    static constexpr int64_t kSignSheetTag = 101;

    SendNotifyForWdViewController();
    ~SendNotifyForWdViewController() override;

    // Starts at 1, so the form already holds a type when setNotifyType has not been called.
    uint64_t notifyType = 1;
    PersonList personModelArray;
    // Has the same type as personModelArray, as classInfoArray has the same type as groupArray.
    // The compiler will not notice if two of them are swapped.
    PersonList realPersonModelArray;
    GroupList groupArray;
    GroupList classInfoArray;
    int64_t contactType = 0;
    uint64_t notificationSendType = 0;
    uint64_t notificationSyncType = 0;
    bool sendToAll = false;
    bool isSendClass = false;
    std::vector<std::shared_ptr<platform::ui::Image>> images;
    // holdsClip() is derived from this list, so emptying it is what makes the form report that it
    // holds no clip.
    std::vector<std::shared_ptr<AudioParams>> audios;
    std::string sign;
    // A std::string has no null state, so this flag is kept apart from the text in sign.
    bool hasSign = false;
    std::string textViewStr;

    // Takes the list by value and moves it in, replacing the old receivers instead of adding to
    // them. realPersonModelArray is left as it was.
    void setPersonModelArray(PersonList persons) { personModelArray = std::move(persons); }
    void setNotifyType(uint64_t type) override;
    void fillNotificationSendTypeWith(int64_t type);

    std::shared_ptr<InscriberSelectView> inscriberView();
    std::shared_ptr<BaseToolView> sendToolView();
    std::shared_ptr<RecordView> recordView();
    std::shared_ptr<PhotosCollectionView> collectionView();
    std::shared_ptr<platform::ui::View> promtView();
    // Returns the stored pointer as it is, which is null until the view has been assigned. The
    // other inline view getters below behave the same way.
    std::shared_ptr<PlaceholderTextView> textView() const { return textView_; }
    std::shared_ptr<platform::ui::Label> countLabel() const { return countLabel_; }
    std::shared_ptr<RecordCustomView> clipView() const { return clipView_; }
    std::shared_ptr<NbButton> sendButton() const { return sendButton_; }
    std::shared_ptr<platform::ui::TableView> tableView() const { return table_; }
    // Returns a reference into the form, so it shows later changes and ends with the form. Copy
    // the text if it must be kept.
    const std::string& promptText() const { return promptText_; }
    // Row 0's texts.
    std::string receiverSummary() const;
    std::string receiverCount() const;
    // The result is optional, so test whether it holds a value before reading the text. Being
    // const, the check leaves the form's own fields unchanged.
    std::optional<std::string> refusal() const;

    // Takes no argument and overrides nothing. It shares its name with the two picker callbacks
    // below, which receive a list, so the arguments decide which one runs.
    void selectPersons();
    void selectNotifyType();
    void sendNotitfy();
    void popBack();
    bool isSending() const { return sending_; }

    // Accepts any message without looking at it, so code that handles messages must tell them
    // apart itself.
    bool answers(Message) const override { return true; }
    void selectPersons(const PersonList& persons) override;
    void selectDone(const PersonMap& persons, const GroupMap& groups) override;
    void selectAllSchool(const PersonMap& persons, const GroupMap& groups) override;
    // The three picker callbacks above come again here with a contactType, so a change in how
    // receivers are taken over has to cover both sets.
    void selectPersons(const PersonList& persons, int64_t contactType) override;
    void selectDone(const PersonMap& persons, const GroupMap& groups, int64_t contactType) override;
    void selectAllSchool(const PersonMap& persons, const GroupMap& groups, int64_t contactType) override;
    void doneSelectedClassesWithAddressBooks(const ClassMap& classes, bool isSelectedAllClass) override;
    void showInscriberViewWithSigner(const std::string& signer, const std::vector<std::string>& data) override;
    void clickedButtonAtIndex(platform::ui::ActionSheet& sheet, long buttonIndex) override;
    void clipButtonPressed() override { hideKeyboard(); }
    // True from the first clip on: with no entry in audios it gives false, with one it gives true.
    // No separate flag has to be kept in step.
    bool holdsClip() const override { return !audios.empty(); }
    void clipRecorded(const std::shared_ptr<AudioParams>& clip) override;
    // A callback that overloads the recordView() getter. The getter returns a RecordView, while
    // this one is handed a RecordCustomView, a different type.
    void recordView(RecordCustomView& view, const std::shared_ptr<Model>& clip) override;
    void completeUpdateUI(PhotosCollectionView& strip) override;
    void textViewDidBeginEditing(platform::ui::TextView& textView) override;
    void textViewDidEndEditing(platform::ui::TextView& textView) override;
    void textViewDidChange(platform::ui::TextView& textView) override;
    void scrollViewWillBeginDragging(platform::ui::ScrollView&) override;

    void loadData() override;
    void createFields() override;
    void createViews() override;
    void createEvents() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

    long numberOfSectionsInTableView(platform::ui::TableView&) override { return 2; }
    // Section 0 has two rows and section 1 has one, three in all. A new row needs matching changes
    // in the cell, height and selection methods, which work from the same index paths.
    long numberOfRowsInSection(platform::ui::TableView&, long section) override { return section == 0 ? 2 : 1; }
    std::shared_ptr<platform::ui::TableViewCell> cellForRowAtIndexPath(platform::ui::TableView& table,
                                                                       const platform::ui::IndexPath& path) override;
    double heightForRowAtIndexPath(platform::ui::TableView&, const platform::ui::IndexPath& path) override;
    // Section 0 gets no header space and section 1 gets 35, which separates the first two rows
    // from the last.
    double heightForHeaderInSection(platform::ui::TableView&, long section) override { return section == 0 ? 0 : 35; }
    std::shared_ptr<platform::ui::View> viewForHeaderInSection(platform::ui::TableView&, long section) override;
    void didSelectRowAtIndexPath(platform::ui::TableView& table, const platform::ui::IndexPath& path) override;

private:
    void takePersons(const PersonList& persons);
    // Takes the two maps that selectDone and selectAllSchool receive, plus a flag for the
    // whole-school case.
    void takeGroups(const PersonMap& persons, const GroupMap& groups, bool all);
    void updateCounter();
    void keyboardEvent(const platform::Notification& notification, bool showing);
    void layOutContentRow();
    void hideKeyboard();

    bool selectNotifytype_ = false;
    bool sending_ = false;
    std::string promptText_;
    std::shared_ptr<platform::ui::TableView> table_;
    // Held by the form itself, so these cells and what they contain stay alive as long as the form
    // keeps the pointers, whatever the table does with its rows.
    std::shared_ptr<platform::ui::TableViewCell> contentCell_;
    std::shared_ptr<NotifyCell> receiverCell_, typeCell_;
    std::shared_ptr<PlaceholderTextView> textView_;
    std::shared_ptr<platform::ui::Label> countLabel_;
    std::shared_ptr<platform::ui::Label> promptLabel_;
    std::shared_ptr<InscriberSelectView> inscriberView_;
    std::shared_ptr<BaseToolView> toolView_;
    std::shared_ptr<RecordView> recordView_;
    std::shared_ptr<PhotosCollectionView> strip_;
    std::shared_ptr<platform::ui::View> promtView_;
    std::shared_ptr<RecordCustomView> clipView_;
    // This is the recorder, not a recording. The clips themselves are in audios, and clipView_ is
    // a view.
    std::shared_ptr<ClipRecorder> clip_;
    std::shared_ptr<NbButton> sendButton_;
    bool observingKeyboard_ = false;
};

}  // namespace quv
