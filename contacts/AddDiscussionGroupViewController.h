#pragma once
// A chooser of persons in expandable, searchable sections, filled with the
// client's demonstration groups; nothing in the client opens it yet. A
// search makes one section of each matching group (its name and persons);
// a section opens to its persons, one row each with a check that flips on
// a tap. Its "保存" does nothing. Main thread only.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "contacts/ContactView.h"
#include "platform/ui/SearchDisplayController.h"
#include "platform/ui/TableView.h"
#include "shell/base/BaseViewController.h"

namespace platform::ui {
class Button;
class ImageView;
class Label;
class SearchBar;
}  // namespace platform::ui

namespace quv {

class GroupInfo;

class DiscussionViewDelegate {
public:
    virtual ~DiscussionViewDelegate() = default;
    virtual void didSelectContactPersonInfo(const ContactPersonInfo& info, bool value) = 0;
};

// A record of a discussion group that nothing fills yet.
struct DiscussionGroupInfo {
    std::optional<std::string> groupName, groupId, createDate, createUser, createId;
    int64_t usersCount = 0;
    std::shared_ptr<platform::ui::Image> headImage;
};

// One person of the chooser: a picture, the name ("%@家长" for a parent,
// "%@同学" for a student) and a check; the check flips on a tap and tells nobody.
class DiscussionGroupView : public platform::ui::View {
public:
    explicit DiscussionGroupView(const platform::ui::Rect& frame);
    std::weak_ptr<DiscussionViewDelegate> delegate;
    bool isSelected = false;
    int64_t joinType = 0;
    void setContactPersonData(const ContactPersonInfo& info);
    void selectButtonClick();

    std::shared_ptr<platform::ui::ImageView> headImageView() const { return headImageView_; }
    std::shared_ptr<platform::ui::Label> nameLabel() const { return nameLabel_; }
    std::shared_ptr<platform::ui::Button> selectButton() const { return selectButton_; }
    std::shared_ptr<platform::ui::Label> joinLabel() const { return joinLabel_; }

private:
    std::shared_ptr<platform::ui::ImageView> headImageView_;
    std::shared_ptr<platform::ui::Label> nameLabel_, joinLabel_;
    std::shared_ptr<platform::ui::Button> selectButton_;
};

class AddDiscussionGroupViewController : public BaseViewController,
                                         public platform::ui::TableViewDataSource,
                                         public platform::ui::TableViewDelegate,
                                         public platform::ui::SearchBarDelegate,
                                         public DiscussionViewDelegate {
public:
    static constexpr const char* kClassName = "AddDiscussionGroupViewController";

    // One section: its title, its persons, and whether it is open.
    struct Section {
        std::string groupName;
        std::vector<std::shared_ptr<PersonModel>> groupData;
        bool groupExpand = false;
    };

    const std::vector<std::shared_ptr<GroupInfo>>& dataSource() const { return dataSource_; }
    const std::vector<Section>& searchData() const { return searchData_; }
    bool isSearching() const { return isSearching_; }

    void loadData() override;
    void createViews() override;
    void createEvents() override;

    bool isExpanded(long section) const;
    void collapseOrExpand(long section);
    // Whether the text's characters occur in the name in order (an empty text matches everything).
    static bool isMatchWithSeatchText(const std::string& searchText, const std::string& originalText);
    void didSelectContactPersonInfo(const ContactPersonInfo&, bool) override {}

    void textDidChange(platform::ui::SearchBar& bar, const std::string& text) override;
    void cancelButtonClicked(platform::ui::SearchBar& bar) override;

    long numberOfSectionsInTableView(platform::ui::TableView&) override {
        return static_cast<long>(searchData_.size());
    }
    long numberOfRowsInSection(platform::ui::TableView& table, long section) override;
    std::shared_ptr<platform::ui::TableViewCell> cellForRowAtIndexPath(
        platform::ui::TableView& table, const platform::ui::IndexPath& indexPath) override;
    double heightForRowAtIndexPath(platform::ui::TableView&, const platform::ui::IndexPath&) override { return 60; }
    double heightForHeaderInSection(platform::ui::TableView&, long) override { return 40; }
    std::shared_ptr<platform::ui::View> viewForHeaderInSection(platform::ui::TableView& table, long section) override;
    void didSelectRowAtIndexPath(platform::ui::TableView& table, const platform::ui::IndexPath& indexPath) override;

    std::shared_ptr<platform::ui::TableView> dataTableView() const { return table_; }
    std::shared_ptr<platform::ui::SearchBar> dataSearchBar() const { return searchBar_; }

private:
    std::vector<std::shared_ptr<GroupInfo>> dataSource_;
    std::vector<Section> searchData_;
    bool isSearching_ = false;
    std::shared_ptr<platform::ui::SearchBar> searchBar_;
    std::shared_ptr<platform::ui::TableView> table_;
};

}  // namespace quv
