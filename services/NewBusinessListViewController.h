#pragma once
// The operator services of one family: what the family has opened and what
// it can still open, in two sections, where a group or package expands
// into its member services (an expandable table). A group whose members
// are partly opened shows in both sections, each copy with its own
// members, counted by their state; every row, a member's too, is drawn by
// its own state (an unopened member of an opened group as not opened, with
// its open button). Rows lead to the service's detail and,
// for a service not yet opened, to the edition's opening road or, for a
// teacher, to an assisted opening on the family's behalf.
//
// Three modes: teacher mode (a teacher, no learning app: the services of
// the class member handed over in businessItem, shown in a header); the
// learning-app mode (cpId set: the services that hold that app, command
// 10090); own mode (the current role's family, command 10086). Teacher mode
// without a member shows the empty prompt and asks for nothing. In own and
// teacher mode the services kept from the family's last answer show at
// once, under the spinner, until the fresh answer replaces them. The list
// reads its services again on every notice that a service's state may have
// changed (session/ServiceStateNotice.h), wherever it stands on the stack:
// a service an opening form opened moves to the opened ones at once. A
// service whose opening (here, on its detail or on an opening form) had no
// known outcome shows its open button as not known yet, drawn grey, while
// it is remembered (session/UnknownOutcomes.h): the list reads again by
// itself once the opening's time-out has passed again, and a read sent from
// then on that shows the service not opened offers it again.
//
// Opened by name: its route takes "title" (the navigation title) and
// "cpId". Main thread only.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "logic-bases/BaseLogicViewController.h"
#include "platform/ui/ExpandableTableView.h"
#include "services/OpenBusinessCellDelegate.h"

namespace platform {
struct Notification;
}

namespace quv {

class BusinessDetailCell;
class BusinessDetailGroupModel;
class BusinessDetailModel;
class BusinessListModel;

class NewBusinessListViewController : public BaseLogicViewController,
                                      public platform::ui::ExpandableTableViewDelegate,
                                      public OpenBusinessCellDelegate {
public:
    static constexpr const char* kClassName = "NewBusinessListViewController";
    static constexpr const char* kOpenedTitle = "已开通服务（%@）";
    static constexpr const char* kOpenableTitle = "可开通服务（%@）";
    static constexpr const char* kEmptyNewIcon = "empty/km_empty_bussess";
    static constexpr const char* kEmptyIcon = "emptyDataIcon.pics/bussinessEmptyData";
    static constexpr const char* kOpenedCell = "CellIdentifierForOpenBusiness";
    static constexpr const char* kNotOpenedCell = "CellIdentifierForNotOpenBusiness";
    static constexpr const char* kOpenedSubCell = "SubCellIdentifierForOpenBusiness";
    static constexpr const char* kNotOpenedSubCell = "SubCellIdentifierForNotOpenBusiness";
    static constexpr double kRowHeight = 70;

    // What a section shows.
    enum class Section { Member, Opened, Openable };

    std::shared_ptr<BusinessListModel> businessItem;
    std::string userId;
    int64_t cpId = 0;
    // The sections in order (a member header only in teacher mode with a member).
    std::vector<Section> businessDataSource;
    std::shared_ptr<BusinessDetailGroupModel> openedBusinessData, unOpenedBusinessData;

    void createFields() override;
    void createViews() override;
    void createEvents() override;

    std::shared_ptr<platform::ui::View> createPersonInfoView();
    void createBusinessDataSource();
    void getBusinessData();
    void reloadBusinessWithResult(const std::vector<std::shared_ptr<BusinessDetailGroupModel>>& result);
    // Teacher mode: a teacher's list without a learning app.
    bool isTeacher() const;
    // The opened and openable counts of the last rebuild.
    int64_t openedCount() const { return openedCount_; }
    int64_t openableCount() const { return openableCount_; }

    // ---- Rows' buttons -----------------------------------------------------------------------
    void didSelectOpenButtonWithData(const std::shared_ptr<BusinessDetailModel>& record) override;
    void gotoDetailBusinessWithData(const std::shared_ptr<BusinessDetailModel>& record) override;

    // ---- The expandable table ------------------------------------------------------------------
    long numberOfSectionsInTableView(platform::ui::ExpandableTableView&) override;
    long numberOfRowsInSection(platform::ui::ExpandableTableView&, long section) override;
    long numberOfSubRowsAtIndexPath(platform::ui::ExpandableTableView&, const platform::ui::IndexPath& row) override;
    std::shared_ptr<platform::ui::TableViewCell> cellForRowAtIndexPath(platform::ui::ExpandableTableView& table,
                                                                       const platform::ui::IndexPath& row) override;
    std::shared_ptr<platform::ui::TableViewCell> cellForSubRowAtIndexPath(
        platform::ui::ExpandableTableView& table, const platform::ui::ExpandableIndexPath& path) override;
    double heightForRowAtIndexPath(platform::ui::ExpandableTableView&, const platform::ui::IndexPath&) override {
        return kRowHeight;
    }
    double heightForSubRowAtIndexPath(platform::ui::ExpandableTableView&,
                                      const platform::ui::ExpandableIndexPath&) override {
        return kRowHeight;
    }
    double heightForHeaderInSection(platform::ui::ExpandableTableView&, long section) override;
    std::shared_ptr<platform::ui::View> viewForHeaderInSection(platform::ui::ExpandableTableView&,
                                                               long section) override;
    void didSelectRowAtIndexPath(platform::ui::ExpandableTableView& table, const platform::ui::IndexPath& row) override;
    void didSelectSubRowAtIndexPath(platform::ui::ExpandableTableView& table,
                                    const platform::ui::ExpandableIndexPath& path) override;

    // ---- Process-wide events (registered by nothing in this version) ----------------------------
    void registerNotify();
    void loginSuccess(const platform::Notification& notification) override;
    void logoutSuccess(const platform::Notification& notification);

    std::shared_ptr<platform::ui::ExpandableTableView> businessTableView() const { return table_; }

private:
    // The row's open button shows an opening whose outcome is not known yet.
    void markUnknownOpening(BusinessDetailCell& cell, const BusinessDetailModel* record);
    // The entries of the container a section shows; empty for the member section.
    const std::vector<std::shared_ptr<BusinessDetailGroupModel>>& entriesOf(long section) const;
    std::shared_ptr<BusinessDetailGroupModel> entryAt(const platform::ui::IndexPath& row) const;
    void showEmptyPrompt();
    void showFailure(int64_t code);

    std::shared_ptr<platform::ui::ExpandableTableView> table_;
    int64_t openedCount_ = 0;
    int64_t openableCount_ = 0;
    // Whether the counts above come from an answer (stored or fresh).
    bool counted_ = false;
};

}  // namespace quv
