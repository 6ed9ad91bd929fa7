#pragma once
// The multi-party call-back ("拨打%@电话" with the edition's brand word):
// the persons to be called back together, the first set by the opener,
// extended through the contact picker (each non-empty choice replaces the
// list), and "确定拨打", which hands them to the base screen's call-back
// (its checks, then the edition's request). Main thread only.
#include <memory>
#include <vector>

#include "contacts/AddressBookViewControllerDelegate.h"
#include "logic-bases/BaseLogicViewController.h"
#include "platform/ui/TableView.h"

namespace platform::ui {
class Button;
}

namespace quv {

class PersonModel;

class CallAndPhoneViewController : public BaseLogicViewController,
                                   public platform::ui::TableViewDataSource,
                                   public platform::ui::TableViewDelegate,
                                   public AddressBookPersonsDelegate {
public:
    using PersonList = std::vector<std::shared_ptr<PersonModel>>;
    static constexpr const char* kClassName = "CallAndPhoneViewController";
    static constexpr const char* kConfirmTitle = "确定拨打";
    static constexpr const char* kMoreTitle = "点击这里，您还可以发起多人通话";
    static constexpr double kRowHeight = 44;
    static constexpr double kFooterHeight = 40;

    void setFirstModel(std::shared_ptr<PersonModel> person) { firstModel_ = std::move(person); }
    std::shared_ptr<PersonModel> firstModel() const { return firstModel_; }
    const PersonList& dataSource() const { return dataSource_; }

    void createViews() override;
    void createEvents() override;
    // Opens the picker with the listed persons chosen.
    void openPicker();
    void confirm();
    void choosePersons(const PersonList& persons) override;

    std::shared_ptr<platform::ui::TableView> personTable() const { return table_; }
    std::shared_ptr<platform::ui::Button> confirmButton() const { return confirmButton_; }
    std::shared_ptr<platform::ui::Button> moreButton() const { return moreButton_; }

    long numberOfRowsInSection(platform::ui::TableView&, long) override {
        return static_cast<long>(dataSource_.size());
    }
    std::shared_ptr<platform::ui::TableViewCell> cellForRowAtIndexPath(
        platform::ui::TableView& table, const platform::ui::IndexPath& indexPath) override;
    double heightForRowAtIndexPath(platform::ui::TableView&, const platform::ui::IndexPath&) override {
        return kRowHeight;
    }
    double heightForFooterInSection(platform::ui::TableView&, long) override { return kFooterHeight; }
    std::shared_ptr<platform::ui::View> viewForFooterInSection(platform::ui::TableView& table, long section) override;
    void didSelectRowAtIndexPath(platform::ui::TableView& table, const platform::ui::IndexPath& indexPath) override;

private:
    void resizeTable();

    std::shared_ptr<PersonModel> firstModel_;
    PersonList dataSource_;
    std::shared_ptr<platform::ui::TableView> table_;
    std::shared_ptr<platform::ui::Button> confirmButton_, moreButton_;
};

}  // namespace quv
