/*
 * Shows school notices in a table and keeps the list in step with the server. Opening and both
 * pull gestures go through one request that reads the shared paging parameters; its answer
 * replaces the rows for a first page and appends them for an older one. Cells report back through
 * the delegate and their blocks, which leads to deletion, the class tip box, a file preview or the
 * document screen. Rows are found again by announcement id, so an answer still reaches the right
 * notice after the list has changed. The table and its rows have to change together, since the row
 * count is read straight from dataSource.
 */
#include "notifications/SchoolNoticeViewController.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "core-session/QuvGlobal.h"
#include "data/PagingParams.h"
#include "helpers/BaseHelperPrompts.h"
#include "helpers/BaseHelperTheme.h"
#include "helpers/DownLoadHelper.h"
#include "helpers/TzDeviceHelper.h"
#include "messages/MessageConstants.h"
#include "messages/MsgModuleData.h"
#include "notifications/AnnouncementModuleData.h"
#include "notifications/DocumentModels.h"
#include "notifications/NoticeTexts.h"
#include "notifications/NotificationModels.h"
#include "notifications/NotifyLook.h"
#include "notifications/ToolTipToxView.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Application.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TableViewCell.h"
#include "shell/PromptViews.h"
#include "shell/RouteHelper.h"
#include "shell/base/ScreenClass.h"
#include "utilities/NSDictionaryCategory.h"

namespace quv {

using platform::ui::Color;
using platform::ui::IndexPath;
using platform::ui::Rect;
using platform::ui::View;

QUV_REGISTER_SCREEN(SchoolNoticeViewController)

namespace {

// Shown while there are notices; white while the list is empty.
const Color kListListGrey = Color::withRGBA(0.945, 0.949, 0.945);
// These are the values of pullType. The answer of a request sent with the older kind is appended;
// any other kind replaces the list.
constexpr uint64_t kListFirstPage = 1;
constexpr uint64_t kListOlderPage = 2;
// The kind of the navigation button with the theme image "GrowthAddP".
constexpr int64_t kListAddItem = 9;

double listScreenHeight() {
    return platform::ui::Screen::main().bounds.height();
}

// The height of the list: the application frame (below the status bar) less the navigation bar.
double listListHeight() {
    return listScreenHeight() - platform::ui::Application::kStatusBarHeight - 44;
}

// The names of a notice's classes: its text split at ",", one empty name for an empty text.
std::vector<std::string> listClassNamesOf(const std::string& text) {
    // The piece after the last comma is pushed before the return, so there is one more name than
    // there are commas. "A,B" gives "A" from position 0, then "B" from position 2, where no comma
    // is left; "A," gives "A" and an empty name.
    std::vector<std::string> names;
    size_t start = 0;
    while (true) {
        const size_t comma = text.find(',', start);
        names.push_back(text.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
        if (comma == std::string::npos) return names;
        start = comma + 1;
    }
}

// The version is wrapped in a JSON value so that JsonValue can turn it into an integer, which the
// preview callback compares with 8.
int listSystemMajorVersion() {
    return JsonValue::intValue(nlohmann::json(TzDeviceHelper::sysVersion()));
}

}  // namespace

// Created on first use and then kept: callers change this one object through the returned pointer,
// and the next request is built from its state at that moment.
const std::shared_ptr<PullParams>& SchoolNoticeViewController::pullParams() {
    if (!pullParams_) {
        pullParams_ = std::make_shared<PullParams>();
        pullParams_->size = kPageSize;
        pullParams_->pullType = kListFirstPage;
    }
    return pullParams_;
}

// ---- The screen contract ----

void SchoolNoticeViewController::loadData() {
    dataSource.clear();
}

void SchoolNoticeViewController::createFields() {
    tableView = View::make<platform::ui::TableView>(
        Rect{0, 0, platform::ui::Screen::main().bounds.width(), listListHeight()}, platform::ui::TableViewStyle::Plain);
}

void SchoolNoticeViewController::createViews() {
    // A title set by the opener before the views are created is kept.
    if (title().empty()) setTitle(NoticeTexts::notifyTitle());
    tableView->setSeparatorStyle(platform::ui::TableViewCellSeparatorStyle::None);
    tableView->setBackgroundColor(kListListGrey);
    view()->addSubview(tableView);
}

void SchoolNoticeViewController::createEvents() {
    tableView->setDataSource(asDelegate<platform::ui::TableViewDataSource>());
    tableView->setDelegate(asDelegate<platform::ui::TableViewDelegate>());
    if (QuvGlobal::sharedQuvGlobal()->isTeacher()) {
        navItemType(kListAddItem, false, whileShown([this] {
                        // On true, opening the form is left to the success block; on false no PIN
                        // is needed and the form opens at once. Opening it in both cases would
                        // push it twice.
                        if (!needEnterPINWithSuccessBlock(whileShown([this] { openPublishForm(); }), [] {}))
                            openPublishForm();
                    }));
    }
    requestSchoolNoticeList();
    initDownPullRefreshWithBlock(weakly(&SchoolNoticeViewController::getNewSchoolNoticeList));
    initUpPullRefreshWithBlock(weakly(&SchoolNoticeViewController::getOldSchoolNoticeList));
    MsgModuleData::markMessageReadedWithSendType(sendType::kClassBulletin, subSendType::kAny, std::nullopt);
}

void SchoolNoticeViewController::viewWillAppear(bool animated) {
    BaseTableViewLogicViewController::viewWillAppear(animated);
    if (tableView) tableView->reloadData();
}

// Creates the form by its registered name, so this class needs no include of it. Without a
// navigation controller or a registered form the tap does nothing.
void SchoolNoticeViewController::openPublishForm() {
    auto* nav = navigationController();
    auto form = ScreenRegistry::create("PublishSchoolNoticeViewController");
    if (nav && form) nav->pushViewController(form, true);
}

// ---- Pages ----

void SchoolNoticeViewController::getNewSchoolNoticeList() {
    // Both fields are set before the request because it copies them. The date left by an earlier
    // pull-up has to be cleared, or the refresh would still carry it.
    pullParams()->pullType = kListFirstPage;
    pullParams()->dt.reset();
    requestSchoolNoticeList();
}

void SchoolNoticeViewController::getOldSchoolNoticeList() {
    pullParams()->pullType = kListOlderPage;
    // The last row's date marks where the older page starts: with 20 notices shown, it is that of
    // the twentieth. An empty list or a null last entry sends no date.
    pullParams()->dt = dataSource.empty() || !dataSource.back() ? std::nullopt : dataSource.back()->dt;
    requestSchoolNoticeList();
}

// Sends whatever kind and date the paging parameters hold now, so callers set these first. Called
// directly after a pull-up, it would ask for an older page again.
void SchoolNoticeViewController::requestSchoolNoticeList() {
    BaseHelperPrompts::showProgressLoadingInView(*view());
    // Each answer is handled as the kind of page it was asked for.
    const bool firstPage = pullParams()->pullType != kListOlderPage;
    // The request gets its own copy of the parameters, so a pull made while it is under way
    // changes only the shared object and not what was asked.
    AnnouncementModuleData::sharedAnnouncementModuleData()->requestList(
        std::make_shared<PullParams>(*pullParams()), [] {},
        whileShown([this, firstPage](const AnnouncementListResult& page) {
            if (firstPage) {
                // A first page replaces everything, including older pages already appended. It is
                // also the answer that switches the empty prompt on or off.
                dataSource = page.normalData;
                tableView->reloadData();
                showEmptyPrompt(dataSource.empty());
                headerEndRefreshing();
            } else if (!page.normalData.empty()) {
                // Older notices go to the end, which keeps the last row the oldest one for the
                // next pull-up: 10 rows and a page of 10 make 20.
                dataSource.insert(dataSource.end(), page.normalData.begin(), page.normalData.end());
                tableView->reloadData();
                footerEndRefreshing();
            } else {
                // An empty older page leaves the rows alone and tells the footer that the list has
                // ended, in place of the usual end of refreshing.
                noticeNoMoreData();
            }
            BaseHelperPrompts::hideProgressHudInView(*view());
        }),
        whileShown([this, firstPage](const std::string& text, int64_t code) {
            // A failure leaves dataSource untouched, so the notices already loaded stay visible;
            // only the pull control that belongs to the request is ended.
            if (firstPage) {
                showProgressHudWithFailText(text, code);
                headerEndRefreshing();
            } else {
                footerEndRefreshing();
                showProgressHudWithFailText(text, code);
            }
            BaseHelperPrompts::hideProgressHudInView(*view());
        }));
}

void SchoolNoticeViewController::showEmptyPrompt(bool empty) {
    if (!empty) {
        tableView->setBackgroundColor(kListListGrey);
        TzUIViewHelper::removePromptViewInView(*tableView);
        return;
    }
    tableView->setBackgroundColor(Color::white());
    TzUIViewHelper::showPromptViewInView(*tableView, listListHeight(),
                                         BaseHelperTheme::themeImageWithImageName(kEmptyIcon), kEmptyText, nullptr);
}

// ---- Deleting ----

void SchoolNoticeViewController::deleteSchoolNoticeWithAnnouncementId(const Notice& notice) {
    if (!notice) return;
    // The notice is kept in the member because the alert's block captures only this screen and
    // reads the notice when the user answers.
    deleteAnnouncementMode = notice;
    platform::ui::AlertView::show(std::string("提示"), std::string(kDeleteQuestion), std::string("取消"), {"确定"},
                                  whileShown([this](platform::ui::AlertView&, long index) {
                                      // Index 1 is taken as "确定", the single button listed after
                                      // "取消"; any other answer ends here without a request.
                                      if (index != 1 || !deleteAnnouncementMode) return;
                                      BaseHelperPrompts::showProgressLoadingInView(*view());
                                      sendDeletion(deleteAnnouncementMode);
                                  }));
}

// Deletes by id alone. A listed notice is sent as it is; for an id not in the list, a bare model
// carries the id to the server, and the answer then finds no row to remove unless one with that id
// has been loaded since.
void SchoolNoticeViewController::requestDeleteSchoolNoticeWithAnnouncementId(int64_t announcementId) {
    for (const auto& notice : dataSource) {
        if (notice && notice->announcementId == announcementId) return sendDeletion(notice);
    }
    auto absent = std::make_shared<AnnouncementModel>();
    absent->announcementId = announcementId;
    sendDeletion(absent);
}

// The answer removes the notice this deletion was sent for, whatever was
// asked for since.
void SchoolNoticeViewController::sendDeletion(const Notice& notice) {
    // The block captures the shared pointer by value, so the notice stays alive until the answer
    // even if deleteAnnouncementMode or dataSource has changed by then.
    AnnouncementModuleData::sharedAnnouncementModuleData()->requestDeleteById(
        notice->announcementId, [] {}, whileShown([this, notice](bool) {
            BaseHelperPrompts::hideProgressHudInView(*view());
            removeCellWithAnnouncementModel(notice);
        }),
        whileShown([this](const std::string& text, int64_t code) {
            BaseHelperPrompts::hideProgressHudInView(*view());
            showProgressHudWithFailText(text, code);
        }));
}

// Compares ids and not pointers, because a refresh replaces the models with new objects for the
// same notices. Null entries are passed over, and the first match wins.
std::optional<size_t> SchoolNoticeViewController::rowOf(const Notice& notice) const {
    if (!notice) return std::nullopt;
    for (size_t i = 0; i < dataSource.size(); ++i) {
        if (dataSource[i] && dataSource[i]->announcementId == notice->announcementId) return i;
    }
    return std::nullopt;
}

void SchoolNoticeViewController::removeCellWithAnnouncementModel(const Notice& notice) {
    // The row is looked up when the answer arrives, as its position may have moved since the
    // question. If a refresh has already dropped the notice, nothing is left to do.
    const auto row = rowOf(notice);
    if (!row) return;
    const auto& shown = dataSource[*row];
    // The file is taken from the listed entry, and before the erase: the references into
    // dataSource are no longer valid after it.
    if (showsFile(*shown)) {
        const auto& file = *shown->file;
        DownLoadHelper::delFileWithUploadId(file.uploaderId, file.name.value_or(""), file.type.value_or(""), false);
    }
    // The entry is erased inside the update block, so that the row count the table reads at its
    // end is lower by exactly the one row reported as deleted. A mismatch between the two is an
    // error for a table view.
    tableView->beginUpdates();
    dataSource.erase(dataSource.begin() + static_cast<std::ptrdiff_t>(*row));
    tableView->deleteRowsAtIndexPaths({IndexPath::forRow(static_cast<long>(*row), 0)},
                                      platform::ui::TableViewRowAnimation::Top);
    tableView->endUpdates();
}

// ---- Cell callbacks ----

void SchoolNoticeViewController::showClassInfoDetailsViewWithAnnouncementModel(const Notice& notice) {
    if (!notice) return;
    auto names = listClassNamesOf(notice->classNames);
    const double width = platform::ui::Screen::main().bounds.width();
    // The height has to be computed before the names are moved into the box, since the moved-from
    // vector can no longer be counted on for its size.
    const double height = ToolTipToxView::heightForCount(names.size(), listScreenHeight());
    auto box = View::make<ToolTipToxView>(Rect{10, 30, width - 10, height}, std::move(names));
    // Centring overrides the origin 10, 30 given above; only the size remains. On a width of 320
    // the box is 310 wide, with 5 left on each side when the view fills the screen.
    box->setCenter(view()->center());
    box->show();
}

void SchoolNoticeViewController::reloadCellWith(const Notice& notice) {
    const auto row = rowOf(notice);
    if (!row) return;
    tableView->reloadRowsAtIndexPaths({IndexPath::forRow(static_cast<long>(*row), 0)},
                                      platform::ui::TableViewRowAnimation::Automatic);
}

std::shared_ptr<platform::ui::ViewController>
SchoolNoticeViewController::documentInteractionControllerViewControllerForPreview(
    platform::DocumentInteractionController&) {
    // The preview is presented from the navigation controller on system version 8 and later, from
    // its visible screen before that, and from this screen itself when there is no navigation
    // controller.
    auto* nav = navigationController();
    if (!nav) return sharedController();
    if (listSystemMajorVersion() >= 8) return nav->sharedController();
    return nav->visibleViewControllerOfStack();
}

// ---- Table ----

bool SchoolNoticeViewController::showsFile(const AnnouncementModel& notice) {
    return notice.file && NotifyReadLook::current().noticeFiles;
}

long SchoolNoticeViewController::numberOfRowsInSection(platform::ui::TableView&, long) {
    return static_cast<long>(dataSource.size());
}

std::shared_ptr<platform::ui::TableViewCell> SchoolNoticeViewController::cellForRowAtIndexPath(
    platform::ui::TableView& table, const IndexPath& path) {
    const auto& notice = dataSource.at(static_cast<size_t>(path.row));
    const bool withFile = notice && showsFile(*notice);
    // Separate identifiers keep the two cell classes apart in the reuse pool, so a plain notice is
    // not handed a cell with a file box.
    const std::string identifier =
        withFile ? SchoolNoticeWithFileCell::kReuseIdentifier : SchoolNoticeCell::kReuseIdentifier;
    auto cell = std::dynamic_pointer_cast<SchoolNoticeCell>(table.dequeueReusableCellWithIdentifier(identifier));
    if (!cell) {
        cell = withFile ? SchoolNoticeWithFileCell::make() : SchoolNoticeCell::make();
        // Delegate and look are the same for all notices, so they are set once at creation; the
        // notice and the file blocks are set again on each use.
        cell->delegate = asDelegate<SchoolNoticeCellDelegate>();
        cell->setBackgroundColor(Color::clear());
        cell->setSelectionStyle(platform::ui::TableViewCellSelectionStyle::None);
    }
    cell->updateAnnouncementModel(notice);
    if (auto fileCell = std::dynamic_pointer_cast<SchoolNoticeWithFileCell>(cell)) {
        fileCell->openFileBlock = whileShown([this](const std::filesystem::path& localPath) {
            auto preview = platform::DocumentInteractionController::interactionControllerWithURL(localPath);
            preview->delegate = asDelegate<platform::DocumentInteractionControllerDelegate>();
            // The member keeps the preview controller alive after this block returns; the local
            // pointer alone would release it while the preview is still on screen.
            documentInteractionController = preview;
            preview->presentPreviewAnimated(true);
        });
        fileCell->previewOrDownloadFileBlock = whileShown([this](const std::shared_ptr<NotificationFileModel>& file) {
            if (!file) return;
            // The document screen takes a DocumentItemModel, so the file's fields are copied into
            // one and passed under the key "documentModel".
            auto document = std::make_shared<DocumentItemModel>();
            document->title = file->name;
            document->size = file->size;
            document->type = file->type;
            document->uploader = file->uploader;
            document->uploaderId = file->uploaderId;
            document->url = file->url;
            RouteHelper::navigationToVCWithSelf(
                sharedController(), kDocumentScreen,
                [document](RouteParameters& parameters) { parameters["documentModel"] = document; });
        });
    }
    return cell;
}

double SchoolNoticeViewController::heightForRowAtIndexPath(platform::ui::TableView&, const IndexPath& path) {
    const auto& notice = dataSource.at(static_cast<size_t>(path.row));
    // A null entry still counts as a row, so it gets height 0 and stays out of sight.
    if (!notice) return 0;
    return showsFile(*notice) ? SchoolNoticeWithFileCell::getSchoolNoticeCellHeightWithNoticeInfoModel(*notice)
                              : SchoolNoticeCell::getSchoolNoticeCellHeightWithNoticeInfoModel(*notice);
}

}  // namespace quv
