/*
 * Shows waiting and approved applications in two tables lying side by side under a page bar, and
 * sends approvals to the server. Reading fills both arrays, builds the bar and reloads the tables.
 * Turning a page slides both tables by one width. One object is data source and delegate for both
 * tables, and it picks the array by currentTableView_, not by the table that asks. A confirmed
 * approval goes from the cell through checkCell to the server, and its success moves the model
 * between the arrays without another read.
 */
#include "settings/reviews/BusinessCheckViewController.h"

#include <algorithm>

#include "data/RootModel.h"
#include "helpers/BaseHelperPrompts.h"
#include "helpers/BaseHelperText.h"
#include "helpers/BaseHelperTheme.h"
#include "helpers/ConfirmedCommand.h"
#include "helpers/UnknownOutcomeMark.h"
#include "platform/foundation/Date.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/Label.h"
#include "session/BusinessModels.h"
#include "session/ServiceStateNotice.h"
#include "session/UnknownOutcomes.h"
#include "settings/reviews/BusinessCheckTableViewCell.h"
#include "shell/PromptViews.h"
#include "shell/base/ScreenClass.h"
#include "study/CPModuleData.h"
#include "views/buttons/NbButton.h"
#include "views/tables/QuvSwipeDeleteTableView.h"

namespace quv {

namespace ui = platform::ui;

QUV_REGISTER_SCREEN(BusinessCheckViewController)

namespace {

constexpr double kReviewBarHeight = 44;
constexpr platform::Duration kReviewPageSlide{400};

}  // namespace

void BusinessCheckViewController::createFields() {
    const double width = screenSize.width;
    // The tables start below the bar, so they lose its height. A view of 568 leaves them 524.
    const double height = view()->bounds().size.height - kReviewBarHeight;
    unCheckTableView_ = ui::View::make<QuvSwipeDeleteTableView>(ui::Rect{{0, kReviewBarHeight}, {width, height}},
                                                                ui::TableViewStyle::Plain, false);
    // The approved table starts one screen width to the right, out of sight until its page is
    // chosen.
    checkTableView_ = ui::View::make<QuvSwipeDeleteTableView>(ui::Rect{{width, kReviewBarHeight}, {width, height}},
                                                              ui::TableViewStyle::Plain, false);
}

void BusinessCheckViewController::createViews() {
    setTitle(kTitle);
    for (const auto& table : {unCheckTableView_, checkTableView_}) {
        BaseHelperText::setExtraCellLineHidden(*table);
        view()->addSubview(table);
    }
    // A plain pointer to a table that the shared pointer member keeps alive. It has to be set
    // before the tables ask for rows.
    currentTableView_ = unCheckTableView_.get();
}

void BusinessCheckViewController::createEvents() {
    for (const auto& table : {unCheckTableView_, checkTableView_}) {
        table->setDataSource(asDelegate<ui::TableViewDataSource>());
        table->setDelegate(asDelegate<ui::TableViewDelegate>());
    }
    platform::NotificationCenter::defaultCenter()->addObserver(
        this, UnknownOutcomes::kChangedNotification,
        whileShown([this](const platform::Notification&) { unCheckTableView_->reloadData(); }));
    // The lists are read again once an approval's time-out has passed again.
    serviceState::observe(this, weakly(&BusinessCheckViewController::loadDataSource));
    // The first read comes last, when the data source, the delegate and the observers are in
    // place.
    loadDataSource();
}

void BusinessCheckViewController::loadDataSource() {
    // The three callbacks are the start, the answer and the failure. Both endings hide the
    // progress display that the start put up.
    CPModuleData::requestServiceCheck(whileShown([this] {
                                          BaseHelperPrompts::showProgressHudInView(
                                              *view(), std::string("正在拼命地加载..."), std::nullopt, true, true);
                                      }),
                                      whileShown([this](const ServiceCheckResult& result) {
                                          BaseHelperPrompts::hideProgressHudInView(*view());
                                          // The lists as the server has them (the data class told the
                                          // store what they say of an approval whose outcome was not known).
                                          showLists(result.unpassed, result.passed);
                                      }),
                                      whileShown([this](const std::string& text, int64_t code) {
                                          BaseHelperPrompts::hideProgressHudInView(*view());
                                          showProgressHudWithText(text);
                                          showListFailure(code);
                                      }));
}

void BusinessCheckViewController::showListFailure(int64_t code) {
    // Lists shown stay (a reading again after an approval), with the failure's text alone.
    if (pageSelectView_) return;
    QuvUIDataPromptHelper::FailureAsTableFooter(*unCheckTableView_, code, whileShown([this] {
        // The failure footer is replaced by the plain one before the new read starts, so the
        // prompt does not stay up while loading.
        BaseHelperText::setExtraCellLineHidden(*unCheckTableView_);
        loadDataSource();
    }));
}

// Runs for the first read and for later ones, so it first clears what an earlier run left: the
// bar, both prompts and the failure footer. The arrays are replaced before the titles and rows
// that are derived from them.
void BusinessCheckViewController::showLists(const Applications& waiting, const Applications& approved) {
    unCheckArray_ = waiting;
    checkArray_ = approved;
    if (pageSelectView_) pageSelectView_->removeFromSuperview();
    TzUIViewHelper::removePromptViewInView(*unCheckTableView_);
    TzUIViewHelper::removePromptViewInView(*checkTableView_);
    BaseHelperText::setExtraCellLineHidden(*unCheckTableView_);
    pageSelectView_ =
        ui::View::make<QuvPageSelectView>(ui::Rect{{0, 0}, {view()->bounds().size.width, kReviewBarHeight}});
    pageSelectView_->setIndicatorColor(BaseHelperTheme::currentThemeColor());
    pageSelectView_->setSelectedTitleColor(BaseHelperTheme::currentThemeColor());
    pageSelectView_->setNormalTitleColor(ui::Color::black());
    pageSelectView_->delegate = asDelegate<QuvPageSelectViewDelegate>();
    // Needs the new bar to be assigned already, since retitle writes to pageSelectView_.
    retitle();
    view()->addSubview(pageSelectView_);
    const ui::Rect whole = view()->bounds();
    auto icon = BaseHelperTheme::themeImageWithImageName(kEmptyImage);
    if (unCheckArray_.empty())
        TzUIViewHelper::showPromptViewInView(*unCheckTableView_, whole, icon, kNoWaiting, nullptr);
    if (checkArray_.empty()) TzUIViewHelper::showPromptViewInView(*checkTableView_, whole, icon, kNoApproved, nullptr);
    unCheckTableView_->reloadData();
    checkTableView_->reloadData();
}

// The counts come from the arrays, so this has to follow every change to them. Three waiting and
// twelve approved give "待审核(3)" and "已审核(12)".
void BusinessCheckViewController::retitle() {
    if (!pageSelectView_) return;
    pageSelectView_->setTitlesArray(
        {"待审核(" + std::to_string(unCheckArray_.size()) + ")", "已审核(" + std::to_string(checkArray_.size()) + ")"});
}

// The one test for which page is current. The row count and the cells both rest on it.
bool BusinessCheckViewController::showsApproved() const {
    return currentTableView_ == checkTableView_.get();
}

// The bar counts its pages from 1, and other indexes are ignored. Page 2 moves the tables left and
// page 1 moves them right. With a width of 320 their origins go from 0 and 320 to -320 and 0, and
// back again.
void BusinessCheckViewController::pageSelectView(QuvPageSelectView&, int64_t didChangeSelectIndex) {
    double shift = 0;
    if (didChangeSelectIndex == 2) {
        currentTableView_ = checkTableView_.get();
        shift = -1;
    } else if (didChangeSelectIndex == 1) {
        currentTableView_ = unCheckTableView_.get();
        shift = 1;
    } else {
        return;
    }
    // Reloaded after currentTableView_ has changed, so that the rows come from the array of the
    // new page. This also brings in applications approved since that table was last loaded.
    currentTableView_->reloadData();
    ui::View::animate(kReviewPageSlide, [this, shift] {
        for (const auto& table : {unCheckTableView_, checkTableView_}) {
            ui::Rect frame = table->frame();
            // The move is relative to where the tables are now, so it relies on being told of
            // actual page changes only.
            frame.origin.x += shift * frame.size.width;
            table->setFrame(frame);
        }
    });
}

void BusinessCheckViewController::checkCell(BusinessCheckTableViewCell&,
                                            const std::shared_ptr<ServiceCheck4UserModel>& model) {
    if (!model) return;
    // The command is made at the first approval and kept for later ones, so isOut can tell that an
    // earlier one is still under way. When an outcome stays unknown, the lists are read again to
    // learn it from the server.
    if (!approval_) {
        approval_ = ConfirmedCommand::make(kApprovalUnknownText);
        approval_->guard(unCheckTableView_);
        approval_->whenUnknown(weakly(&BusinessCheckViewController::loadDataSource));
    }
    if (approval_->isOut()) return;
    // The key is built from the checkId, as in cellForRowAtIndexPath, so the mark on the button
    // and the command speak of the same application.
    approval_->forItem(UnknownOutcomes::approvalKey(model->checkId), CPModuleData::kPassServiceCmd);
    // The success callback holds its own copy of the model pointer, because the reply comes after
    // this call's reference may have ended.
    approval_->send(whileShown([this, model](const std::shared_ptr<RootModel>&) { approved(model); }),
                    whileShown([this](const std::string& text, int64_t) { showProgressHudWithText(text); }),
                    [&model](auto answered, auto failed, auto ended) {
                        CPModuleData::requestPassServiceByCheckId(model->checkId, kApproveAuditType, nullptr, answered,
                                                                  failed, ended);
                    });
}

// Moves the application from the waiting to the approved side after the server has accepted it.
// The search compares pointers, so if a new read has replaced the objects meanwhile, nothing is
// found and the newly read lists stay as they are.
void BusinessCheckViewController::approved(const std::shared_ptr<ServiceCheck4UserModel>& model) {
    // The application where it is now: an earlier approval may have moved the rows.
    auto found = std::find(unCheckArray_.begin(), unCheckArray_.end(), model);
    if (found == unCheckArray_.end()) return;
    // The row is worked out before the erase, which invalidates the iterator.
    const long row = static_cast<long>(found - unCheckArray_.begin());
    // Stamps the device's current time, which the approved row shows until the lists are read
    // again.
    model->dt = platform::Date::now();
    checkArray_.push_back(model);
    // Brings the model just appended to the front: [a, b, m] becomes [m, a, b].
    std::rotate(checkArray_.begin(), checkArray_.end() - 1, checkArray_.end());
    unCheckArray_.erase(found);
    retitle();
    // The array has to be shorter by this row already, because the table asks for its row count
    // when rows are deleted.
    unCheckTableView_->deleteRowsAtIndexPaths({ui::IndexPath::forRow(row, 0)}, ui::TableViewRowAnimation::Automatic);
    // Removed first in any case, so an emptied list ends up with one prompt, not two.
    TzUIViewHelper::removePromptViewInView(*unCheckTableView_);
    if (unCheckArray_.empty()) {
        TzUIViewHelper::showPromptViewInView(*unCheckTableView_, ui::Rect{{0, 0}, {view()->bounds().size.width, 200}},
                                             kNoWaiting, nullptr);
    }
    if (!checkArray_.empty()) TzUIViewHelper::removePromptViewInView(*checkTableView_);
}

long BusinessCheckViewController::numberOfRowsInSection(ui::TableView&, long) {
    return static_cast<long>(showsApproved() ? checkArray_.size() : unCheckArray_.size());
}

std::shared_ptr<ui::TableViewCell> BusinessCheckViewController::cellForRowAtIndexPath(ui::TableView& table,
                                                                                      const ui::IndexPath& ip) {
    const bool approvedPage = showsApproved();
    // Each page has its own identifier, so waiting and approved cells are reused separately.
    const char* identifier = approvedPage ? "CheckTableView" : "unCheckTableView";
    auto cell =
        std::dynamic_pointer_cast<BusinessCheckTableViewCell>(table.dequeueReusableCellWithIdentifier(identifier));
    if (!cell) cell = ui::View::make<BusinessCheckTableViewCell>(identifier);
    const Applications& list = approvedPage ? checkArray_ : unCheckArray_;
    // A row beyond the list throws here instead of reading past its end.
    const auto& model = list.at(static_cast<size_t>(ip.row));
    cell->setModel(model);
    // Set on each use, with the time label below as its opposite: a waiting row offers the button,
    // an approved one shows the time.
    cell->checkBtn()->setHidden(approvedPage);
    // An approval whose outcome is not known yet is not offered again.
    UnknownOutcomeMark::apply(*cell->checkBtn(),
                              !approvedPage && model ? UnknownOutcomes::approvalKey(model->checkId) : std::string());
    cell->timeLabel()->setHidden(!approvedPage);
    // Only waiting cells get the delegate, since the button that leads to it is hidden on approved
    // ones.
    if (!approvedPage) cell->checkDelegate = asDelegate<BusinessCheckTableViewCellDelegate>();
    return cell;
}

double BusinessCheckViewController::heightForRowAtIndexPath(ui::TableView&, const ui::IndexPath&) {
    return kRowHeight;
}

}  // namespace quv
