#pragma once
// Creating a discussion group: a name, the members chosen in the contact
// picker (each choice replaces the last), their grid and count, and "保存",
// which creates the group (command 10022) and opens its chat (type 21). A
// second "保存" while the creation is out sends nothing. Main thread only.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "contacts/AddressBookViewControllerDelegate.h"
#include "platform/ui/TextField.h"
#include "shell/base/BaseViewController.h"
#include "views/grids/TzIconCollectionView.h"

namespace platform::ui {
class Label;
class ScrollView;
}  // namespace platform::ui

namespace quv {

class GroupInfo;
class NbButton;
class PersonModel;

class NewDiscussionGroupViewController : public BaseViewController,
                                         public platform::ui::TextFieldDelegate,
                                         public AddressBookPersonsDelegate,
                                         public TzIconCollectionViewDelegate {
public:
    using PersonList = std::vector<std::shared_ptr<PersonModel>>;
    static constexpr const char* kClassName = "NewDiscussionGroupViewController";
    static constexpr const char* kNoNameText = "请输入名称";
    static constexpr const char* kNoMembersText = "请选择成员";
    static constexpr const char* kCreatedText = "创建成功";

    const PersonList& personsArray() const { return personsArray_; }

    void createViews() override;
    void createEvents() override;

    void addContact();
    void choosePersons(const PersonList& persons) override;
    void setTotalPersonText(int64_t count);
    void createGroup();
    void popToMessageDetailViewController(const std::shared_ptr<GroupInfo>& group);
    bool textFieldShouldReturn(platform::ui::TextField& field) override;
    void collectionViewDidSelectItemAtIndexPath(TzIconCollectionView&,
                                                const platform::ui::IndexPath& indexPath) override;

    std::shared_ptr<platform::ui::TextField> groupField() const { return groupField_; }
    std::shared_ptr<NbButton> addButton() const { return btn_; }
    std::shared_ptr<platform::ui::Label> totalPersonLabel() const { return totalPersonLabel_; }
    std::shared_ptr<TzIconCollectionView> contactsView() const { return contactsView_; }
    std::shared_ptr<NbButton> saveButton() const { return saveButton_; }

private:
    PersonList personsArray_;
    std::shared_ptr<platform::ui::ScrollView> scrollView_;
    std::shared_ptr<platform::ui::TextField> groupField_;
    std::shared_ptr<NbButton> btn_, saveButton_;
    std::shared_ptr<platform::ui::Label> totalPersonLabel_;
    std::shared_ptr<TzIconCollectionView> contactsView_;
    bool creating_ = false;
};

}  // namespace quv
