#pragma once
// The public-account groups of the address book as an icon grid, a section
// per leaf group (nested groups are flattened) with its accounts as items;
// the first three sections are titled "教育应用", "官方账号" and "教育名师" by
// position. An item opens the account's simple page; the search icon opens
// the public-account search. Opened by the route
// "ThePublicMenuViewController" with "title" and "publicAccountContacts"
// (the groups, or the persons of one group).
#include <memory>
#include <vector>

#include "platform/ui/CollectionView.h"
#include "public-accounts/ThePublicBodyViewDelegate.h"
#include "shell/base/BaseViewController.h"

namespace platform::ui {
class ScrollView;
}

namespace quv {

class GroupInfo;
class PersonModel;

class ThePublicMenuViewController : public BaseViewController,
                                    public platform::ui::CollectionViewDataSource,
                                    public platform::ui::CollectionViewDelegate,
                                    public ThePublicBodyViewDelegate {
public:
    static constexpr const char* kClassName = "ThePublicMenuViewController";
    static constexpr const char* kCellIdentifier = "TopCollectionCell";
    static constexpr const char* kHeaderIdentifier = "CollectionHeadView";
    // The kind of the search icon of the navigation bar.
    static constexpr int64_t kSearchItem = 8;

    // The groups handed in; the leaf groups once the view has loaded.
    void setPublicAccountContacts(std::vector<std::shared_ptr<GroupInfo>> groups) {
        publicAccountContacts_ = std::move(groups);
    }
    const std::vector<std::shared_ptr<GroupInfo>>& publicAccountContacts() const { return publicAccountContacts_; }
    std::shared_ptr<platform::ui::ScrollView> backScrollView;
    std::shared_ptr<platform::ui::CollectionView> topCollectionView;
    // The title of a section's header by its position.
    static std::string sectionTitle(long section);

    void viewDidLoad() override;
    void createViews() override;
    void getDataSource();

    long numberOfSectionsInCollectionView(platform::ui::CollectionView&) override {
        return static_cast<long>(publicAccountContacts_.size());
    }
    long numberOfItemsInSection(platform::ui::CollectionView&, long section) override;
    std::shared_ptr<platform::ui::CollectionViewCell> cellForItemAtIndexPath(platform::ui::CollectionView&,
                                                                             const platform::ui::IndexPath&) override;
    std::shared_ptr<platform::ui::CollectionReusableView> viewForSupplementaryElementOfKind(
        platform::ui::CollectionView&, const std::string& kind, const platform::ui::IndexPath&) override;
    void didSelectItemAtIndexPath(platform::ui::CollectionView&, const platform::ui::IndexPath&) override;

private:
    std::shared_ptr<PersonModel> personAt(const platform::ui::IndexPath& path) const;
    std::vector<std::shared_ptr<GroupInfo>> publicAccountContacts_;
};

}  // namespace quv
