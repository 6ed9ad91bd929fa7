#pragma once
// The card of one address-book person: a header with the avatar, the name
// and the person's type, a table of details that depends on the person's
// type, the viewer and the edition (PersonDetailLook), and, for anybody but
// the signed-in user, a bar of up to three buttons (call, notice or SMS,
// chat). On the own card the avatar is replaced by a photo from the camera
// or the photo library, uploaded at once; in some editions a parent's own
// card also edits the student's name, the relation and the class, shows the
// review state of a change and the service numbers
// (PersonDetailEditing.cpp).
//
// The card keeps a copy of the person it is given, so nothing it changes
// reaches the caller's object or the contacts cache. It talks to the user
// and homework modules itself. Main thread only.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "contacts/PersonDetailLook.h"
#include "logic-bases/BaseLogicViewController.h"
#include "platform/devices/MessageComposer.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TextField.h"
#include "settings/ProfileChoiceDelegates.h"

namespace platform::ui {
class ImageView;
class Label;
class ScrollView;
}  // namespace platform::ui

namespace quv {

class ClassModel;
class NameValueModel;
class PersonModel;
class PhoneBindedInfoModel;
class PictureSource;
class QuvIconTextButton;
class SubjectModel;
class UpdPersonResModel;

class PersonDetailViewController : public BaseLogicViewController,
                                   public platform::ui::TableViewDataSource,
                                   public platform::ui::TableViewDelegate,
                                   public platform::ui::TextFieldDelegate,
                                   public platform::MessageComposeDelegate,
                                   public RelationSelectViewControllerDelegate,
                                   public GradeAndClassSelectViewControllerDelegate {
public:
    static constexpr const char* kClassName = "PersonDetailViewController";
    static constexpr const char* kOwnTitle = "我的资料";
    static constexpr const char* kTitle = "详细资料";
    static constexpr const char* kNotProvided = "暂未提供";
    static constexpr const char* kLazySignature = "这个人有点懒……！！";
    static constexpr const char* kPhoneRow = "联系电话:";
    static constexpr const char* kStudentNameRow = "学生姓名";
    static constexpr int64_t kAvatarSheetTag = 100;
    static constexpr int64_t kCameraAlertTag = 1;
    static constexpr int64_t kClassChangeAlertTag = 2;
    static constexpr int64_t kSchoolChangeAlertTag = 3;
    static constexpr int64_t kNameFieldTag = 77;
    static constexpr const char* kUpdatedText = "更新成功";
    static constexpr const char* kUpdateFailedText = "更新失败,稍后再试";
    static constexpr const char* kNoAvatarText = "头像数据有误";

    // One row of the details: the title and a text or a name-value model (shown by its name).
    struct Row {
        std::string title;
        std::string text;
        std::shared_ptr<NameValueModel> model;
        friend bool operator==(const Row& a, const Row& b) {
            return a.title == b.title && a.text == b.text && (a.model == b.model);
        }
    };

    // What the rows are built from.
    struct RowInputs {
        std::shared_ptr<const PersonModel> person;
        bool viewerIsTeacher = false;
        bool viewerIsParent = false;
        bool ownCard = false;
        std::vector<std::string> classNames;
        std::vector<std::string> subjectNames;
        std::shared_ptr<NameValueModel> relation;
        std::shared_ptr<const PhoneBindedInfoModel> phoneModel;
        bool canEdit = false;
        std::shared_ptr<NameValueModel> school;
        std::shared_ptr<NameValueModel> klass;
    };
    // The rows of the card in their order (by the running edition's look).
    static std::vector<Row> rowsFor(const RowInputs& inputs);

    // Checks of a profile submission, in order; the refusal's text, or nullopt to go on.
    static std::optional<std::string> profileRefusal(const std::optional<std::string>& classId,
                                                     const std::string& typedName, const std::string& relation);

    // ---- Configuration -----------------------------------------------------------------
    // Keeps a copy of the person (nil is ignored), with the placeholders of empty texts.
    void setPerson(const std::shared_ptr<PersonModel>& person);
    std::shared_ptr<PersonModel> person() const { return person_; }
    bool canEdit = false;
    void setCanEdit(bool value) { canEdit = value; }
    double heightForTableView = 0;

    // ---- The screen contract -------------------------------------------------------------
    void viewDidLoad() override;
    void createViews() override;
    void viewDidAppear(bool animated) override;

    // ---- Rows and layout --------------------------------------------------------------
    void getEidtTableViewDataSouce();
    const std::vector<Row>& rows() const { return rows_; }
    void updatePositionForViews();
    // Whether the card shows the signed-in role itself.
    bool isPersonSelf() const;

    // ---- Buttons ----------------------------------------------------------------------
    void createFunctionButtons();
    void phoneButtonClick();
    void navigationToMessageContainerVC();
    void navigationToMessagesDetailVC();
    void requestTeacherInfo();

    // ---- The avatar --------------------------------------------------------------------
    void avatarTapped();
    void updateUserIcon(const std::shared_ptr<platform::ui::Image>& image);
    void clickedButtonAtIndex(platform::ui::ActionSheet& sheet, long buttonIndex) override;
    void clickedButtonAtIndex(platform::ui::AlertView& alert, long buttonIndex) override;
    void messageComposeDidFinish(platform::MessageComposeViewController& composer,
                                 platform::MessageComposeResult result) override;

    // ---- The own card's editing (PersonDetailEditing.cpp) ----------------------------------
    void setupEditItem();
    void editItemTapped();
    void updatePersonInfo();
    void requestProfile();
    void requestBindedPhoneInfo();
    void setTableFootViewValue(int64_t state);
    void showReloginTip(const std::string& message);
    void tableViewdidRelationValue(const std::string& relation) override;
    void tableViewdidSelectType(int64_t type, const std::shared_ptr<NameValueModel>& value) override;
    void tableViewdidSelectType(int64_t type, const std::shared_ptr<NameValueModel>& value, int64_t gradeId) override;
    bool isEditing() const { return isEditing_; }
    bool isChecking() const { return isChecking_; }
    std::shared_ptr<NameValueModel> relationValObj() const { return relationValObj_; }
    std::shared_ptr<NameValueModel> classValObj() const { return classValObj_; }

    // ---- Views ------------------------------------------------------------------------
    std::shared_ptr<platform::ui::ScrollView> scrollView() const { return scrollView_; }
    std::shared_ptr<platform::ui::ImageView> avatarView() const { return avatarView_; }
    std::shared_ptr<platform::ui::Label> nameLabel() const { return nameLabel_; }
    std::shared_ptr<platform::ui::Label> typeLabel() const { return typeLabel_; }
    std::shared_ptr<platform::ui::TableView> editTableView() const { return table_; }
    std::shared_ptr<QuvIconTextButton> phoneButton() const { return phoneButton_; }
    std::shared_ptr<QuvIconTextButton> smsButton() const { return smsButton_; }
    std::shared_ptr<QuvIconTextButton> chatButton() const { return chatButton_; }
    std::shared_ptr<platform::ui::TextField> nameTextFiled() const { return nameTextFiled_; }
    std::shared_ptr<platform::ui::View> tableFootView();
    std::shared_ptr<platform::ui::Label> hintLabel();
    std::shared_ptr<platform::ui::Button> editItem() const { return editItem_; }

    // ---- Table ------------------------------------------------------------------------
    long numberOfSectionsInTableView(platform::ui::TableView& table) override;
    long numberOfRowsInSection(platform::ui::TableView& table, long section) override;
    std::shared_ptr<platform::ui::TableViewCell> cellForRowAtIndexPath(
        platform::ui::TableView& table, const platform::ui::IndexPath& indexPath) override;
    double heightForRowAtIndexPath(platform::ui::TableView& table, const platform::ui::IndexPath& indexPath) override;
    double heightForHeaderInSection(platform::ui::TableView& table, long section) override;
    void didSelectRowAtIndexPath(platform::ui::TableView& table, const platform::ui::IndexPath& indexPath) override;
    void textFieldDidEndEditing(platform::ui::TextField& field) override;

    const PersonDetailLook& look() const { return PersonDetailLook::current(); }

private:
    const Row* rowAt(const platform::ui::IndexPath& indexPath) const;
    // The width that holds the widest title of the rows, and where the values start after it.
    double titleColumnWidth() const;
    double valueColumnX() const;
    PictureSource& pictureSource();
    void takePicked(const std::shared_ptr<platform::ui::Image>& image);
    void answerSubmission(const UpdPersonResModel& answer, const std::string& name, const std::string& relation,
                          int64_t classId);
    void styleEditableCell(platform::ui::TableViewCell& cell, const Row& row);

    std::shared_ptr<PersonModel> person_;
    std::vector<Row> rows_;
    std::vector<std::shared_ptr<ClassModel>> classes_;
    std::vector<std::shared_ptr<SubjectModel>> subjects_;
    std::shared_ptr<NameValueModel> relationValObj_, schoolValObj_, classValObj_, gradeValObj_, cityValObj_;
    std::shared_ptr<PhoneBindedInfoModel> phoneModel_;
    bool isEditing_ = false;
    bool isChecking_ = false;
    bool uploading_ = false;
    std::shared_ptr<PictureSource> pictureSource_;
    bool submitting_ = false;

    std::shared_ptr<platform::ui::ScrollView> scrollView_;
    std::shared_ptr<platform::ui::View> header_;
    std::shared_ptr<platform::ui::ImageView> avatarView_;
    std::shared_ptr<platform::ui::Label> nameLabel_, typeLabel_, hintLabel_;
    std::shared_ptr<platform::ui::TableView> table_;
    std::shared_ptr<QuvIconTextButton> phoneButton_, smsButton_, chatButton_;
    std::shared_ptr<platform::ui::TextField> nameTextFiled_;
    std::shared_ptr<platform::ui::View> tableFootView_;
    std::shared_ptr<platform::ui::Button> editItem_;
};

}  // namespace quv
