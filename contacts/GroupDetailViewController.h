#pragma once
// The detail of one group, opened from a group chat with the group's id and
// the chat's type: a grid of the members (sized by the chat type), the
// group's name, clearing the chat's history and, for a discussion group, a
// red button that quits it (or dissolves it, for its creator). The creator
// of a discussion group adds and removes members through the contact picker
// and renames the group.
//
// Each member edit sends only its own additions and removals, measured
// against the members shown before it; when the change fails the grid shows
// those members again. A request that is out (members, change, quit) is
// never sent twice by a second tap. Main thread only.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "contacts/AddressBookViewControllerDelegate.h"
#include "platform/ui/TableView.h"
#include "shell/base/BaseViewController.h"
#include "views/grids/TzIconCollectionView.h"

namespace platform::ui {
class ScrollView;
}

namespace quv {

class GroupInfo;
class NbButton;
class PersonModel;
class TzCollectionCellModel;
class TzNameValueModel;
class UserIdAndTypeParams;

class GroupDetailViewController : public BaseViewController,
                                  public platform::ui::TableViewDataSource,
                                  public platform::ui::TableViewDelegate,
                                  public AddressBookPersonsDelegate,
                                  public TzIconCollectionViewDelegate {
public:
    using PersonList = std::vector<std::shared_ptr<PersonModel>>;
    using UserList = std::vector<std::shared_ptr<UserIdAndTypeParams>>;

    static constexpr const char* kClassName = "GroupDetailViewController";
    static constexpr const char* kNameRow = "群聊名称";
    static constexpr const char* kClearRow = "清空聊天记录";
    static constexpr const char* kNotInGroupText = "您已不在这群里";
    static constexpr double kGridHeight = 175;

    // One member edit: the members to show and what to send.
    struct MemberChange {
        PersonList members;
        UserList addUsers;
        UserList delUsers;
    };
    // The change from the members shown to the persons chosen; the user
    // (selfId) is never removed and stays first when it was a member.
    static MemberChange memberChange(const PersonList& shown, const PersonList& chosen, int64_t selfId);
    // The grid's height for n items (the add item counted) by chat type, in an
    // application frame of that height.
    static double gridHeight(long items, int64_t chatType, double applicationFrameHeight);

    // ---- Inputs -----------------------------------------------------------------------
    std::string groupId;
    int64_t chatType = 0;
    void setGroupId(std::string id) { groupId = std::move(id); }
    void setChatType(int64_t type) { chatType = type; }

    std::shared_ptr<GroupInfo> groupInfo() const { return groupInfo_; }
    const PersonList& personsArray() const { return personsArray_; }
    bool isUserGroup() const;
    bool isCreator() const;

    // ---- The screen contract and its moments --------------------------------------------
    void createViews() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void popViewController() override;

    void requestMembers();
    void layoutAfterGridChange();
    void updateName();
    void addContact();
    void choosePersons(const PersonList& persons) override;
    void quitGroup();
    void clearHistory();

    // ---- Views --------------------------------------------------------------------------
    std::shared_ptr<TzIconCollectionView> contactsView() const { return contactsView_; }
    std::shared_ptr<platform::ui::TableView> funcTabelView() const { return funcTable_; }
    std::shared_ptr<NbButton> quiteGroupBtn() const { return quitButton_; }

    // ---- Grid, table and sheets ------------------------------------------------------------
    void collectionViewDidSelectItemAtIndexPath(TzIconCollectionView&, const platform::ui::IndexPath&) override {}
    void collectionViewAddItemAtIndexPath(platform::ui::CollectionView&, const platform::ui::IndexPath&) override;
    long numberOfRowsInSection(platform::ui::TableView&, long) override { return 2; }
    std::shared_ptr<platform::ui::TableViewCell> cellForRowAtIndexPath(
        platform::ui::TableView& table, const platform::ui::IndexPath& indexPath) override;
    void didSelectRowAtIndexPath(platform::ui::TableView& table, const platform::ui::IndexPath& indexPath) override;
    void clickedButtonAtIndex(platform::ui::ActionSheet& sheet, long buttonIndex) override;

private:
    static std::shared_ptr<TzIconCollectionView::ItemList> gridItems(const PersonList& persons);
    void showMembers(const PersonList& members);
    void sendChange(const MemberChange& change, const PersonList& before);

    std::shared_ptr<GroupInfo> groupInfo_;
    PersonList personsArray_;
    std::vector<std::shared_ptr<TzNameValueModel>> funcDataList_;
    std::shared_ptr<platform::ui::ScrollView> scrollView_;
    std::shared_ptr<TzIconCollectionView> contactsView_;
    std::shared_ptr<platform::ui::TableView> funcTable_;
    std::shared_ptr<NbButton> quitButton_;
    std::shared_ptr<platform::ui::ActionSheet> quiteActionSheet_, cleanActionSheet_;
    bool built_ = false;
    bool changing_ = false;
    bool quitting_ = false;
};

}  // namespace quv
