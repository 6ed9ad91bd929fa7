/*
 * Shows the homework of the current role by day, filling dataSource_ first from the stored page
 * and then from the server. A first page replaces the groups, a next page is joined to their end,
 * and the table callbacks read the same groups. Rows are shared objects: the detail screen
 * receives the row itself, and the list watches its finishStatus to learn when to draw it again.
 * Since a reply may arrive after the groups were rebuilt, redrawing looks the row up by identity
 * and does not rely on an old index path. loadData must run before createEvents, whose first
 * request uses the page size set there.
 */
#include "homework/HomeworkMainViewController.h"

#include "core-session/QuvGlobal.h"
#include "core-session/RoleModel.h"
#include "helpers/BaseHelperImages.h"
#include "helpers/BaseHelperPrompts.h"
#include "helpers/BaseHelperTheme.h"
#include "homework/CheckStudentHomeworkViewController.h"
#include "homework/HomeworkDraftViewController.h"
#include "homework/HomeworkModels.h"
#include "homework/HomeworkModuleData.h"
#include "homework/HomeworkNewMessageViewController.h"
#include "homework/HomeworkReportForTeacherView.h"
#include "homework/PublishHomeworkViewController.h"
#include "messages/MessageConstants.h"
#include "messages/MsgModuleData.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/BarItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "shell/base/ScreenClass.h"

using platform::ui::Color;
using platform::ui::IndexPath;
using platform::ui::Rect;
using platform::ui::View;

namespace quv {

QUV_REGISTER_SCREEN(HomeworkMainViewController)

namespace {

// Shared by the screen background and the section bands, so a band blends in with the area around
// it.
constexpr double kHomeworkListWhite = 0.946;

// Gives 0 when there is no current role. Such a user is laid out like a parent, because only 1
// counts as teacher, but keeps the header, because applyTodayCheck asks for exactly 2.
int64_t listRoleType() {
    auto role = QuvGlobal::sharedQuvGlobal()->currentRole();
    return role ? role->roleType : 0;
}

// The two states that end the following of a row; a change to any other state leaves the observer
// in place.
bool listRowIsSettled(uint64_t status) {
    return status == homeworkState::kDone || status == homeworkState::kCannotFinish;
}

}  // namespace

// Rows can outlive this list, as other holders may share them, so the observers are taken off
// those still alive. A row already gone took its finishStatus along and needs nothing.
HomeworkMainViewController::~HomeworkMainViewController() {
    for (auto& [key, observation] : observed_) {
        if (auto row = observation.row.lock()) row->finishStatus.removeObserver(observation.token);
    }
}

bool HomeworkMainViewController::isTeacherRole() const {
    return listRoleType() == 1;
}

void HomeworkMainViewController::viewDidLoad() {
    BaseTableViewLogicViewController::viewDidLoad();
    view()->setBackgroundColor(Color::withWhite(kHomeworkListWhite));
    setTitle(kTitle);
    setupNavigationItems();
}

void HomeworkMainViewController::viewWillAppear(bool animated) {
    BaseTableViewLogicViewController::viewWillAppear(animated);
    auto center = platform::NotificationCenter::defaultCenter();
    // Removing first keeps a single registration even if the screen appears twice without a
    // disappearance in between; otherwise one message would call the handler twice.
    center->removeObserver(this, MsgModuleData::kReceivedNewMsgNotification);
    center->addObserver(this, MsgModuleData::kReceivedNewMsgNotification,
                        weakly(&HomeworkMainViewController::receiveNewsMessage));
    // Messages that came while the screen was hidden were not observed, so the dot is worked out
    // afresh on each appearance.
    setHomeworkPromptUI();
}

void HomeworkMainViewController::viewDidDisappear(bool animated) {
    BaseTableViewLogicViewController::viewDidDisappear(animated);
    platform::NotificationCenter::defaultCenter()->removeObserver(this, MsgModuleData::kReceivedNewMsgNotification);
}

// Fills the groups from storage without waiting for the server. When the grouping gives nothing
// the list stays empty, and the first server page can still fill it.
void HomeworkMainViewController::loadData() {
    dataSource_.clear();
    nextPrarams_.size = kPageSize;
    auto local = HomeworkModuleData::sharedHomeworkModuleData()->localHomeworkFirstPage(kPageSize);
    if (auto groups = BaseHelperGrouping::homeworkListGroupBy(local)) dataSource_ = std::move(*groups);
}

void HomeworkMainViewController::createFields() {
    headerView_ = View::make<View>();
    headerView_->setBackgroundColor(Color::clear());
    publishImageView_ = View::make<platform::ui::ImageView>();
    publishImageView_->setClipsToBounds(true);
    publishImageView_->setUserInteractionEnabled(true);
    tableView = View::make<platform::ui::TableView>(Rect(0, 0, screenSize.width, screenSize.height),
                                                    platform::ui::TableViewStyle::Plain);
}

// Lays out the table and its header by role. The header view is sized only after the picture has
// its frame, because its height is taken from it.
void HomeworkMainViewController::createViews() {
    const double width = platform::ui::Screen::main().bounds.width();
    tableView->setSeparatorStyle(platform::ui::TableViewCellSeparatorStyle::None);
    tableView->setBackgroundColor(Color::clear());
    view()->addSubview(tableView);

    if (isTeacherRole()) {
        // The banner takes a sixth of the screen height: 80 points on a 480-point screen, which
        // makes the header 100 points high with the 10-point margins above and below.
        const double height = platform::ui::Screen::main().bounds.height() * 80 / 480;
        publishImageView_->setFrame(Rect(10, 10, width - 20, height));
        publishImageView_->setImage(
            BaseHelperTheme::imageFromBundle(std::string(kHomeworkBundle), "publish_homework_bg"));
    } else {
        publishImageView_->setFrame(Rect(10, 10, width - 20, 160));
        publishImageView_->setBackgroundColor(Color::white());
        publishImageView_->setContentMode(platform::ui::ContentMode::Center);
        publishImageView_->setImage(BaseHelperTheme::themeImageWithImageName("emptyDataIcon.pics/no_homework"));
    }
    headerView_->setFrame(Rect(0, 0, width, publishImageView_->frame().height() + 20));
    headerView_->addSubview(publishImageView_);
    tableView->setTableHeaderView(headerView_);
    // If the stored page already begins with today, the parent's picture is removed here, before
    // the server has answered.
    applyTodayCheck();
}

void HomeworkMainViewController::createEvents() {
    tableView->setDataSource(asDelegate<platform::ui::TableViewDataSource>());
    tableView->setDelegate(asDelegate<platform::ui::TableViewDelegate>());
    // Only the teacher's picture gets a tap; for other roles the same view is just the empty-day
    // picture.
    if (isTeacherRole()) {
        auto tap = std::make_shared<platform::ui::TapGestureRecognizer>();
        tap->addTarget(weakly(&HomeworkMainViewController::puhlishHomeworkAction));
        publishImageView_->addGestureRecognizer(tap);
    }
    initDownPullRefreshWithBlock(weakly(&HomeworkMainViewController::requestNewHomeworkListData));
    initUpPullRefreshWithBlock(weakly(&HomeworkMainViewController::requestOldHomeworkData));
    // Draws the stored rows at once; the request after it replaces them when a page that is not
    // empty arrives.
    tableView->reloadData();
    requestNewHomeworkListData();
}

void HomeworkMainViewController::setupNavigationItems() {
    std::vector<std::shared_ptr<platform::ui::BarButtonItem>> items;
    messageButton_ = View::make<platform::ui::Button>(Rect(0, 0, 25, 25));
    auto messageIcon = BaseHelperTheme::themeImageWithImageName("homework_new_message");
    messageButton_->setImage(messageIcon);
    messageButton_->setImage(messageIcon, platform::ui::StateHighlighted);
    messageButton_->addAction(platform::ui::TouchUpInside, weakly(&HomeworkMainViewController::messageButtonClick));
    // The dot sits at the button's right edge: with a 25-point button it starts at x 19 and ends
    // at 27, so it sticks out by 2 points.
    redDot_ = View::make<platform::ui::ImageView>(Rect(messageButton_->frame().maxX() - 6, 2, 8, 8));
    redDot_->setImage(BaseHelperImages::getRoundRedColorImg());
    redDot_->setTag(kRedDotTag);
    redDot_->setHidden(
        MsgModuleData::getMessageUnreadCountWithSendType(sendType::kHomework, subSendType::kAny, std::nullopt) == 0);
    messageButton_->addSubview(redDot_);
    items.push_back(platform::ui::BarButtonItem::withCustomView(messageButton_));
    if (QuvGlobal::sharedQuvGlobal()->isTeacher()) {
        draftButton_ = View::make<platform::ui::Button>(Rect(0, 0, 25, 25));
        draftButton_->setImage(BaseHelperTheme::themeImageWithImageName("homework_draft_box"));
        draftButton_->addAction(platform::ui::TouchUpInside, weakly(&HomeworkMainViewController::draftButtonClick));
        items.push_back(platform::ui::BarButtonItem::withCustomView(draftButton_));
    }
    navigationItem()->setRightBarButtonItems(std::move(items));
}

bool HomeworkMainViewController::showsRedDot() const {
    return redDot_ && !redDot_->isHidden();
}

// Counts the unread homework messages again instead of adjusting a running number, so it can be
// called at any time and as often as needed. Before setupNavigationItems has made the dot, it does
// nothing.
void HomeworkMainViewController::setHomeworkPromptUI() {
    if (!redDot_) return;
    const int64_t unread =
        MsgModuleData::getMessageUnreadCountWithSendType(sendType::kHomework, subSendType::kAny, std::nullopt);
    redDot_->setHidden(unread == 0);
}

void HomeworkMainViewController::receiveNewsMessage(const platform::Notification&) {
    setHomeworkPromptUI();
}

// Acts once at most. It needs role 2 and a first group titled exactly kTodayTitle, so the wording
// must stay equal to the title the grouping produces; an empty list keeps the header.
void HomeworkMainViewController::applyTodayCheck() {
    if (headerRemoved_ || listRoleType() != 2) return;
    if (dataSource_.empty() || dataSource_.front().groupTitle != kTodayTitle) return;
    headerRemoved_ = true;
    tableView->setTableHeaderView(nullptr);
}

// Both outcomes of a first-page request come through here, so the pull-down indicator and the
// progress display end on failure as well as on success.
void HomeworkMainViewController::hiddenMyTableViewHeader() {
    headerEndRefreshing();
    BaseHelperPrompts::hideProgressHudInView(*view());
}

// Replaces everything shown, including pages added by pull-ups. The caller has to reload the table
// afterwards.
void HomeworkMainViewController::showGroups(const std::vector<Row>& rows) {
    dataSource_.clear();
    if (auto groups = BaseHelperGrouping::homeworkListGroupBy(rows)) dataSource_ = std::move(*groups);
}

// Also runs without a pull, from createEvents. The page is asked for by size alone, so the dt left
// over from an earlier pull-up plays no part.
void HomeworkMainViewController::requestNewHomeworkListData() {
    BaseHelperPrompts::showProgressHudInView(*view(), std::string(kLoadingText), std::nullopt, true, false);
    HomeworkModuleData::sharedHomeworkModuleData()->requestHomeworkFirstPage(
        nextPrarams_.size, [] {}, whileShown([this](const std::vector<Row>& rows) {
            hiddenMyTableViewHeader();
            // Returning before showGroups leaves the current rows on screen; passing the empty
            // page on would clear them.
            if (rows.empty()) {
                noticeNoMoreData();
                return;
            }
            showGroups(rows);
            applyTodayCheck();
            tableView->reloadData();
        }),
        whileShown([this](const std::string& text, int64_t code) {
            hiddenMyTableViewHeader();
            showProgressHudWithFailText(text, code);
        }));
}

// Loads the page that continues after the last row shown. Without such a row there is nothing to
// continue from, so the pull-up indicator is simply ended and no request is sent.
void HomeworkMainViewController::requestOldHomeworkData() {
    if (dataSource_.empty() || dataSource_.back().groupList.empty()) {
        footerEndRefreshing();
        return;
    }
    // The position comes from the last row of the last group, so it moves on by itself with each
    // page added.
    nextPrarams_.dt = dataSource_.back().groupList.back()->dt;
    BaseHelperPrompts::showProgressHudInView(*view(), std::string(kLoadingText), std::nullopt, true, false);
    HomeworkModuleData::sharedHomeworkModuleData()->requestHomeworkNextPage(
        nextPrarams_, [] {}, whileShown([this](const std::vector<Row>& rows) {
            if (rows.empty()) {
                noticeNoMoreData();
            } else {
                footerEndRefreshing();
                auto groups = BaseHelperGrouping::homeworkListGroupBy(rows);
                if (groups) {
                    auto next = groups->begin();
                    // A day can be split across two pages, which shows as equal titles where they
                    // meet. If the list ends with 3 rows of a day and the page begins with 2 more
                    // of it, that group grows to 5 and the insert below starts at the page's
                    // second group. Without this the day would get two headings.
                    if (!dataSource_.empty() && next != groups->end() &&
                        next->groupTitle == dataSource_.back().groupTitle) {
                        auto& last = dataSource_.back().groupList;
                        last.insert(last.end(), next->groupList.begin(), next->groupList.end());
                        ++next;
                    }
                    dataSource_.insert(dataSource_.end(), next, groups->end());
                }
                tableView->reloadData();
            }
            BaseHelperPrompts::hideProgressHudInView(*view());
        }),
        whileShown([this](const std::string& text, int64_t code, const auto&) {
            footerEndRefreshing();
            BaseHelperPrompts::hideProgressHudInView(*view());
            showProgressHudWithFailText(text, code);
        }));
}

// ---- Rows ----

HomeworkMainViewController::Row HomeworkMainViewController::rowAt(const IndexPath& path) const {
    // An index out of range gives null, which the callers check, so a path kept by a cell from
    // before a reload may be passed in.
    if (path.section < 0 || path.section >= static_cast<long>(dataSource_.size())) return nullptr;
    const auto& list = dataSource_[static_cast<size_t>(path.section)].groupList;
    if (path.row < 0 || path.row >= static_cast<long>(list.size())) return nullptr;
    return list[static_cast<size_t>(path.row)];
}

// Compares addresses, not homework ids: a row object replaced by a fresh page counts as no longer
// shown, even if the new one describes the same homework.
std::optional<IndexPath> HomeworkMainViewController::indexPathOfRow(const HomeworkRow* row) const {
    if (!row) return std::nullopt;
    for (size_t section = 0; section < dataSource_.size(); ++section) {
        const auto& list = dataSource_[section].groupList;
        for (size_t index = 0; index < list.size(); ++index) {
            if (list[index].get() == row)
                return IndexPath::forRow(static_cast<long>(index), static_cast<long>(section));
        }
    }
    return std::nullopt;
}

// Reloading makes cellForRowAtIndexPath build a new cell from the row's current state. A row that
// is not in the list is passed over.
void HomeworkMainViewController::redrawRow(const HomeworkRow* row) {
    if (auto path = indexPathOfRow(row)) {
        tableView->reloadRowsAtIndexPaths({*path}, platform::ui::TableViewRowAnimation::Automatic);
    }
}

void HomeworkMainViewController::didSelectRowAtIndexPath(platform::ui::TableView& table, const IndexPath& path) {
    table.deselectRowAtIndexPath(path, false);
    Row row = rowAt(path);
    if (!row) return;
    aIndexPath_ = path;
    // The order matters: changingTheStatusOfHomeworkHasBeenRead ignores rows that are not
    // kNotRead, so setting kToDo first would stop the request from being sent. Setting it here,
    // ahead of the reply, lets the detail open with the new state.
    if (row->finishStatus.get() == homeworkState::kNotRead) {
        changingTheStatusOfHomeworkHasBeenRead(path, false);
        row->finishStatus.set(homeworkState::kToDo);
    }
    pushDetail(row, std::nullopt);
}

// Serves two entries. A tap on the row passes false: it has opened the detail itself, so the
// request runs without progress display or messages. The cell's button passes true: progress is
// shown, and the detail opens only after the server has accepted.
void HomeworkMainViewController::changingTheStatusOfHomeworkHasBeenRead(const IndexPath& path, bool isCellSelected) {
    Row row = rowAt(path);
    if (!row || row->finishStatus.get() != homeworkState::kNotRead) return;
    if (isCellSelected) {
        BaseHelperPrompts::showProgressHudInView(*view(), std::string(kMarkingText), std::nullopt, true, false);
    }
    // The request should not keep the row alive. If it is gone when the reply comes, the state
    // change, the redraw and the detail are skipped, but the progress display is still taken down.
    std::weak_ptr<HomeworkRow> weakRow = row;
    HomeworkModuleData::sharedHomeworkModuleData()->requestMarkReadedHomework(
        row->homeworkId, [] {}, whileShown([this, weakRow, isCellSelected](bool) {
            auto marked = weakRow.lock();
            if (marked) {
                // After a tap this repeats the state already set; after the cell's button it is
                // the first change, as nothing was altered before the reply.
                marked->finishStatus.set(homeworkState::kToDo);
                redrawRow(marked.get());
            }
            if (!isCellSelected) return;
            BaseHelperPrompts::hideProgressHudInView(*view());
            showProgressHudWithText(kMarkedText);
            if (marked) pushDetail(marked, std::nullopt);
        }),
        whileShown([this, isCellSelected](const std::string& text, int64_t code) {
            // No progress display was put up for a tap, so there is none to hide, and its failure
            // is not reported.
            if (!isCellSelected) return;
            BaseHelperPrompts::hideProgressHudInView(*view());
            showProgressHudWithFailText(text, code);
        }));
}

// Without a title the detail keeps whatever title it gives itself. A null row or a missing
// navigation controller ends the call before anything is observed.
void HomeworkMainViewController::pushDetail(const Row& row, const std::optional<std::string>& title) {
    auto* nav = navigationController();
    if (!nav || !row) return;
    auto detail = std::make_shared<CheckStudentHomeworkViewController>();
    detail->homeworkRow = row;
    if (title) detail->setTitle(*title);
    // Observing starts before the push, so a change made as soon as the detail appears is not
    // missed.
    observeFinishStatus(row);
    nav->pushViewController(detail, true);
}

// Puts one observer on the row and remembers its token, which is needed to remove it again.
// Opening the same detail twice while the state is unsettled adds no second observer.
void HomeworkMainViewController::observeFinishStatus(const Row& row) {
    if (observed_.count(row.get())) return;
    // The observer is stored inside the row's own finishStatus; a shared pointer captured there
    // would make the row keep itself alive.
    std::weak_ptr<HomeworkRow> weakRow = row;
    // The detail screen may set the state on any thread; the list hears it on the main queue.
    auto changed = weakly(&HomeworkMainViewController::finishStatusChanged);
    const uint64_t token =
        row->finishStatus.addMainQueueObserver([changed, weakRow](const uint64_t& now, const uint64_t&) {
            // Passing only settled states lets a change such as kNotRead to kToDo go by without
            // ending the observation.
            if (listRowIsSettled(now)) changed(weakRow, now);
        });
    observed_[row.get()] = Observation{weakRow, token};
}

// Ends the following of a settled row and draws it once more. Opening its detail again later
// starts a new observation.
void HomeworkMainViewController::finishStatusChanged(const std::weak_ptr<HomeworkRow>& weakRow, uint64_t status) {
    auto row = weakRow.lock();
    if (!row || !listRowIsSettled(status)) return;
    // Two settled changes can both be queued before the first is handled; the second then finds no
    // entry and stops here.
    auto found = observed_.find(row.get());
    if (found == observed_.end()) return;
    row->finishStatus.removeObserver(found->second.token);
    observed_.erase(found);
    redrawRow(row.get());
}

// ---- Cell buttons ----

void HomeworkMainViewController::updateHomeworkState(const IndexPath& path) {
    changingTheStatusOfHomeworkHasBeenRead(path, true);
}

void HomeworkMainViewController::gotoFinishHomework(const IndexPath& path) {
    if (Row row = rowAt(path)) pushDetail(row, std::string(CheckStudentHomeworkViewController::kCheckTitle));
}

void HomeworkMainViewController::checkHomeworkReport(const IndexPath& path) {
    Row row = rowAt(path);
    auto* nav = navigationController();
    if (!row || !nav) return;
    nav->pushViewController(homeworkReportForCurrentRole(row->homeworkId), true);
}

// ---- Bar and banner ----

void HomeworkMainViewController::puhlishHomeworkAction() {
    auto open = whileShown([this] { navigationToPublicHomeworkVC(); });
    // A false result means the gate will not ask for a PIN, so the form is opened here; otherwise
    // opening is left to the gate, which holds the same block for success. Calling it in both
    // cases would push the form twice.
    if (!needEnterPINWithSuccessBlock(open, [] {})) open();
}

void HomeworkMainViewController::navigationToPublicHomeworkVC() {
    auto* nav = navigationController();
    if (!nav) return;
    auto form = std::make_shared<PublishHomeworkViewController>();
    form->setTitle(kPublishTitle);
    // The counterpart of the drafts screen, which sets this flag to true and hands over a draft
    // row; here the form starts without one.
    form->isDrafts = false;
    form->isHomeJump = false;
    nav->pushViewController(form, true);
}

void HomeworkMainViewController::draftButtonClick() {
    if (auto* nav = navigationController())
        nav->pushViewController(std::make_shared<HomeworkDraftViewController>(), true);
}

void HomeworkMainViewController::messageButtonClick() {
    if (auto* nav = navigationController()) {
        nav->pushViewController(std::make_shared<HomeworkNewMessageViewController>(), true);
    }
}

// ---- Table ----

long HomeworkMainViewController::numberOfSectionsInTableView(platform::ui::TableView&) {
    return static_cast<long>(dataSource_.size());
}

long HomeworkMainViewController::numberOfRowsInSection(platform::ui::TableView&, long section) {
    if (section < 0 || section >= static_cast<long>(dataSource_.size())) return 0;
    return static_cast<long>(dataSource_[static_cast<size_t>(section)].groupList.size());
}

std::shared_ptr<platform::ui::TableViewCell> HomeworkMainViewController::cellForRowAtIndexPath(platform::ui::TableView&,
                                                                                               const IndexPath& path) {
    Row row = rowAt(path);
    // The table must be given a cell in any case, so a path without a row gets a blank one.
    if (!row) return std::make_shared<platform::ui::TableViewCell>();
    const int64_t kind = listRoleType() == 1 ? homeworkCell::kTeacher : homeworkCell::kParent;
    // Role kind, finish state and content kind are constructor arguments, so a cell is built for
    // one particular row. It is made new on each call and not taken from a reuse queue, which is
    // also why a reload is enough to show a changed state.
    auto cell = View::make<HomeworkNormalCell>(platform::ui::TableViewCellStyle::Default, "",
                                               asDelegate<HomeworkNormalDelegate>(), kind, row->finishStatus.get(),
                                               homeworkCell::contentKindOf(*row));
    cell->updateHomeworkData(*row);
    cell->indexPath = path;
    cell->setBackgroundColor(Color::clear());
    cell->setSelectionStyle(platform::ui::TableViewCellSelectionStyle::None);
    return cell;
}

// With no groups the height is 0, so no empty band appears under the table header.
double HomeworkMainViewController::heightForHeaderInSection(platform::ui::TableView&, long) {
    return dataSource_.empty() ? 0 : kSectionHeaderHeight;
}

std::shared_ptr<View> HomeworkMainViewController::viewForHeaderInSection(platform::ui::TableView&, long section) {
    if (section < 0 || section >= static_cast<long>(dataSource_.size())) return nullptr;
    const double width = platform::ui::Screen::main().bounds.width();
    auto band = View::make<View>(Rect(0, 0, width, kSectionHeaderHeight));
    band->setBackgroundColor(Color::withWhite(kHomeworkListWhite));
    auto label = View::make<platform::ui::ImageView>(Rect(-1, 10, 150, 25));
    auto picture = BaseHelperTheme::imageFromBundle(std::string(kHomeworkBundle), "homework_label_bg");
    // The 10-point edges keep their shape while the middle stretches to the 150-point width. A
    // missing picture gives a null image, and the check avoids calling resizable on it.
    label->setImage(picture ? picture->resizable({10, 10, 10, 10}) : nullptr);
    // The title lies inside the picture, so its frame counts from the picture's corner: y 0 here
    // is y 10 in the band, and 5 plus 145 reaches the picture's right edge at 150.
    auto title = View::make<platform::ui::Label>(Rect(5, 0, 145, 25));
    title->setBackgroundColor(Color::clear());
    title->setTextColor(Color::white());
    title->setFont(platform::ui::Font::boldSystem(16));
    title->setTextAlignment(platform::ui::TextAlignment::Left);
    title->setText(dataSource_[static_cast<size_t>(section)].groupTitle);
    label->addSubview(title);
    band->addSubview(label);
    return band;
}

}  // namespace quv
