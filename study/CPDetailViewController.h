#pragma once
// The detail page of one learning app ("详情"): a header with the icon,
// name, ages, price and page views, the screenshots, the introduction, the
// developer and the instructions, and a bottom bar with a try button and an
// order button. The opener sets `cpId` (or hands "cpId" or a "model" with
// the id to the route "CPDetailViewController"); the screen fetches the
// detail (command 10083) and, with a user signed in, which of the app's
// packages can be ordered (10090), both again on every notice that a
// service's or an app's state may have changed (session/ServiceStateNotice.h),
// wherever the detail stands on the stack: an order, opening or cancelling
// the server took shows ("已订购") without a second request of the person.
// The two replies change the buttons in whichever order they come; an app
// the detail says is ordered shows "已订购" on an order button that takes
// no tap, whatever the packages say, and one whose order was cancelled since
// offers ordering again.
//
// Trying opens the app through the shell's opener (after the login gate);
// where the edition opens unpaid apps for free first, the free opening
// goes out once however often the try button is tapped, and a time-out
// says where to see whether it went through; an order by phone or a free
// opening whose outcome is not known (session/UnknownOutcomes.h) leaves its
// button showing "结果确认中", drawn grey, until a read of the app says it
// went through or, sent after the command's time-out had passed again, that
// it did not (the detail reads again by itself at that moment, on the notice);
// so does the order button, in every edition, while the opening of one of
// the app's packages (where it leads to the package list) or of the
// instructions' package (by phone) has no known outcome;
// ordering opens, by route, the order form by phone with the business code
// of the instructions (the text between the first "信" and the first "到";
// none without both, or when "到" comes first) or, in the editions that list
// packages, the package list. Closing a page the detail opened returns to
// the root of the stack. Main thread only.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "logic-bases/BaseLogicViewController.h"
#include "platform/ui/TableView.h"

namespace quv {

class BusinessDetailGroupModel;
class ConfirmedCommand;
class CPInfoItemView;
class CPModel;
class NbButton;
class NbSideScrollingImagePicker;
class QuvSwipeDeleteTableView;

class CPDetailViewController : public BaseLogicViewController,
                               public platform::ui::TableViewDataSource,
                               public platform::ui::TableViewDelegate {
public:
    static constexpr const char* kClassName = "CPDetailViewController";
    static constexpr const char* kTitle = "详情";
    static constexpr const char* kNoInfoText = "暂时没有提供该信息";
    static constexpr const char* kOrderByPhoneTitle = "立即订购";
    static constexpr const char* kOrderTitle = "订购";
    // The order button of an app the server counts as ordered, which takes no tap.
    static constexpr const char* kOrderedTitle = "已订购";
    // Said when the free opening of an app timed out or ended without an
    // answer: it may have gone through, and where to see it.
    static constexpr const char* kFreeOpeningUnknownText = "开通可能已完成，请稍后在“学习”中查看该应用，勿重复开通";
    static constexpr const char* kOrderFormTitle = "手机验证";
    static constexpr const char* kPackagesTitle = "业务详情";
    static constexpr const char* kNoCodeTitle = "提交失败";
    static constexpr const char* kNoCodeText = "Sorry，该应用暂时无法订购";
    static constexpr const char* kNoServiceTelText = "抱歉，没有找到客服电话.";
    // The order forms and the package list, by name.
    static constexpr const char* kOwnPhoneOrderScreen = "BussinessOrderViewController";
    static constexpr const char* kOtherPhoneOrderScreen = "ChangeMobileNumberForBussinessOrderViewController";
    static constexpr const char* kPackageListScreen = "NewBusinessListViewController";
    // The height of the bottom bar with the try and order buttons.
    static constexpr double kBarHeight = 54;

    int64_t cpId = 0;
    void setCpId(int64_t id) { cpId = id; }

    const std::shared_ptr<CPModel>& detailModel() const { return detailModel_; }
    const std::vector<double>& cellHeightArray() const { return cellHeightArray_; }
    const std::optional<std::string>& businessCode() const { return businessCode_; }
    std::shared_ptr<NbButton> tiyanBtn() const { return tiyanBtn_; }
    // Whether the server counts the app as ordered (its detail's pay state 1).
    bool isOrdered() const;
    // nullptr for a teacher in the editions that list packages.
    std::shared_ptr<NbButton> dinggouBtn() const { return dinggouBtn_; }
    std::shared_ptr<QuvSwipeDeleteTableView> detailTable() const { return tableView_; }
    std::shared_ptr<platform::ui::View> footerView() const { return footer_; }
    std::shared_ptr<NbSideScrollingImagePicker> imagePicker();

    void loadData() override;
    void createFields() override;
    void createViews() override;
    void createEvents() override;

    void requestCPDetail();
    void checkBusinessOfCP();
    // The detail and, with a user signed in, the packages: as the screen
    // opens and on every notice of a changed state.
    void readState();
    // The try action and the order action.
    using BaseLogicViewController::openCpTasteWithCpModel;
    void openCpTasteWithCpModel();
    void payAction();
    void phoneButtonClick();
    void closeWebview() override;

    long numberOfRowsInSection(platform::ui::TableView&, long) override { return 4; }
    double heightForRowAtIndexPath(platform::ui::TableView&, const platform::ui::IndexPath& path) override;
    double heightForHeaderInSection(platform::ui::TableView&, long) override { return 80; }
    std::shared_ptr<platform::ui::View> viewForHeaderInSection(platform::ui::TableView&, long) override;
    std::shared_ptr<platform::ui::TableViewCell> cellForRowAtIndexPath(platform::ui::TableView& table,
                                                                       const platform::ui::IndexPath& path) override;
    std::shared_ptr<CPInfoItemView> createHeadView();

private:
    void createFooterView();
    void configTableView();
    void detailArrived(const std::shared_ptr<CPModel>& model);
    void openOrderForm(const std::string& screen, const std::string& title);
    // Opens an unpaid app for free first (command 100911), once however
    // often the try button is tapped; the app opens on the answer.
    void openFree();
    // The order button says the app is ordered and takes no tap.
    void showOrdered();
    // An app no longer ordered: the order button as it was before the order.
    void showOrderable();
    // The items of what the order button buys (session/UnknownOutcomes.h):
    // by phone, the package of the instructions' business code, which the
    // order form remembers its order under; otherwise the app's packages and
    // their members, as the last check read them.
    std::vector<std::string> orderItems() const;
    // The order button shows an order or opening of them whose outcome is not known yet.
    void markUnknownOrder();
    void collectPackageCodes(const std::vector<std::shared_ptr<BusinessDetailGroupModel>>& packages);
    std::shared_ptr<CPModel> detailModel_;
    std::vector<double> cellHeightArray_;
    std::optional<std::string> businessCode_;
    std::shared_ptr<platform::ui::View> footer_;
    std::shared_ptr<NbButton> tiyanBtn_;
    std::shared_ptr<NbButton> dinggouBtn_;
    std::shared_ptr<QuvSwipeDeleteTableView> tableView_;
    std::shared_ptr<NbSideScrollingImagePicker> imagePicker_;
    std::shared_ptr<ConfirmedCommand> freeOpening_;
    // Whether the last check found a package that may be ordered.
    bool packagesOrderable_ = false;
    // The codes of the app's packages and their members, as the last check read them.
    std::vector<std::string> packageCodes_;
};

}  // namespace quv
