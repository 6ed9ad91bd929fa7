#pragma once
// "业务审核": a head teacher approves parents' service applications. Two
// pages under a two-tab bar, "待审核(n)" and "已审核(n)", loaded once when
// the screen opens. "通过审核" and "确定" approve one application; on
// success it moves to the front of the approved page with the present time.
// A failed load shows its text and, on the waiting page, its failure with
// "再试一次", which loads the lists again.
//
// One approval at a time, sent once however often it is confirmed: while it
// is out the waiting list takes no touch and the approval's own spinner
// covers the windows until its outcome. A refusal of the server shows its
// text and the row stays; any other end without an answer says "结果未知"
// with where to see the result, and the waiting list takes no touch until
// both lists have been read again from the server, which starts at once. A
// success removes the application wherever it is in the list.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/ui/TableView.h"
#include "settings/reviews/BusinessCheckTableViewCellDelegate.h"
#include "shell/base/BaseViewController.h"
#include "views/bars/QuvPageSelectView.h"

namespace quv {

class ConfirmedCommand;
class QuvSwipeDeleteTableView;
class ServiceCheck4UserModel;

class BusinessCheckViewController : public BaseViewController,
                                    public platform::ui::TableViewDataSource,
                                    public platform::ui::TableViewDelegate,
                                    public QuvPageSelectViewDelegate,
                                    public BusinessCheckTableViewCellDelegate {
public:
    static constexpr const char* kTitle = "业务审核";
    static constexpr const char* kNoWaiting = "暂无待审核业务";
    static constexpr const char* kNoApproved = "暂无已审核业务";
    static constexpr const char* kEmptyImage = "emptyDataIcon.pics/bussinessEmptyData";
    static constexpr double kRowHeight = 100;
    static constexpr uint64_t kApproveAuditType = 1;
    // Said under "结果未知" when nobody knows whether an approval went through.
    static constexpr const char* kApprovalUnknownText = "审核可能已通过，请稍后在“已审核”中查看，勿重复审核";

    using Applications = std::vector<std::shared_ptr<ServiceCheck4UserModel>>;
    const Applications& unCheckArray() const { return unCheckArray_; }
    const Applications& checkArray() const { return checkArray_; }
    std::shared_ptr<QuvSwipeDeleteTableView> unCheckTableView() const { return unCheckTableView_; }
    std::shared_ptr<QuvSwipeDeleteTableView> checkTableView() const { return checkTableView_; }
    // Nullptr until the lists have loaded.
    std::shared_ptr<QuvPageSelectView> pageSelectView() const { return pageSelectView_; }

    void createFields() override;
    void createViews() override;
    void createEvents() override;

    void pageSelectView(QuvPageSelectView& view, int64_t didChangeSelectIndex) override;
    void checkCell(BusinessCheckTableViewCell& cell, const std::shared_ptr<ServiceCheck4UserModel>& model) override;

    long numberOfRowsInSection(platform::ui::TableView& table, long section) override;
    std::shared_ptr<platform::ui::TableViewCell> cellForRowAtIndexPath(platform::ui::TableView& table,
                                                                       const platform::ui::IndexPath& ip) override;
    double heightForRowAtIndexPath(platform::ui::TableView&, const platform::ui::IndexPath&) override;

private:
    void loadDataSource();
    // Before the lists have loaded: the network-broken or load-failed prompt
    // with "再试一次" as the waiting page's footer.
    void showListFailure(int64_t code);
    void showLists(const Applications& waiting, const Applications& approved);
    void approved(const std::shared_ptr<ServiceCheck4UserModel>& model);
    void retitle();
    bool showsApproved() const;

    Applications unCheckArray_;
    Applications checkArray_;
    std::shared_ptr<QuvSwipeDeleteTableView> unCheckTableView_;
    std::shared_ptr<QuvSwipeDeleteTableView> checkTableView_;
    platform::ui::TableView* currentTableView_ = nullptr;
    std::shared_ptr<QuvPageSelectView> pageSelectView_;
    // The approval of an application (made at the first).
    std::shared_ptr<ConfirmedCommand> approval_;
};

}  // namespace quv
