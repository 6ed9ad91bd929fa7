/*
 * Shows the functions kept off the home page in up to two sections, learning apps before teaching
 * tools, and lets the user move entries between that grid and two home lists. dataSource_ is
 * positional: with two sections index 0 is for the apps and index 1 for the tools, while a single
 * section can be either and is told apart by its entries. initDatas fills the lists from disk, the
 * recommendation answer adjusts and stores them, and reloadData draws the result. Edit mode merges
 * the home lists into the sections, taps change marks and home lists together, and finishing
 * filters the marked entries out before saving. Outside edit mode a tap passes the level check and
 * opens an app or the target chosen by the entry's title.
 */
#include "settings/functions/WdFunctionCollectionViewController.h"

#include <nlohmann/json.hpp>

#include <algorithm>

#include "core-session/QuvGlobal.h"
#include "core-session/RoleModel.h"
#include "data/DataConfig.h"
#include "desk/MainIndexModuleData.h"
#include "helpers/BaseHelperH5Pages.h"
#include "helpers/BaseHelperPrompts.h"
#include "helpers/BaseHelperTheme.h"
#include "helpers/UserLevelHelper.h"
#include "messages/MessageToolsOwner.h"
#include "platform/foundation/Text.h"
#include "platform/ui/Button.h"
#include "platform/ui/CollectionViewLayout.h"
#include "platform/ui/Screen.h"
#include "session/UserModuleData.h"
#include "settings/functions/CPCollectionHandle.h"
#include "shell/PromptViews.h"
#include "shell/RouteHelper.h"
#include "shell/base/ScreenClass.h"
#include "study/CPModels.h"
#include "study/CPModuleData.h"
#include "views/grids/TzCollectionCellModel.h"

namespace quv {

namespace ui = platform::ui;
using Color = ui::Color;
using Rect = ui::Rect;
using FunctionList = WdFunctionCollectionViewController::FunctionList;
using M = MainIndexModuleData;

QUV_REGISTER_SCREEN(WdFunctionCollectionViewController)

namespace {

constexpr const char* kToolsChooserLevel = "LevelFor_DeskMainViewController";
// Used both to look for the messages screen and to pop to it in doFinishItemAction, so the two
// always ask for the same one.
constexpr const char* kToolsChooserTabName = "MessageMainViewController";

// The id prefix alone decides what counts as an app. A null element, one of another model type or
// one without an id is not an app, and so counts as a teaching tool wherever the sections are told
// apart.
bool toolsChooserIsApp(const std::shared_ptr<Model>& element) {
    auto cell = std::dynamic_pointer_cast<TzCollectionCellModel>(element);
    return cell && cell->modleId && cell->modleId->starts_with(WdFunctionCollectionViewController::kAppPrefix);
}

// Drops the marked entries in order to store a section without what went to the home page. Of
// entries A, B (marked) and C, A and C remain in that order; elements of another model type carry
// no mark and are kept.
FunctionList toolsChooserUnselected(const FunctionList& section) {
    FunctionList kept;
    for (const auto& element : section) {
        auto cell = std::dynamic_pointer_cast<TzCollectionCellModel>(element);
        if (!cell || !cell->isSelected) kept.push_back(element);
    }
    return kept;
}

// Encodes one value, not a whole query: "a&b" becomes "a%26b", so it cannot end its parameter
// early.
std::string toolsChooserQueryValue(const std::string& value) {
    return platform::text::percentEncodeUnreserved(value);
}

}  // namespace

// ---- Set-up and loading ----

void WdFunctionCollectionViewController::createViews() {
    setTitle(kTitle);
    view()->setBackgroundColor(Color::withRGB255(240, 240, 240));
    setRightItem(kSettingItem, &WdFunctionCollectionViewController::doSettingItemAction);
    const auto bounds = ui::Screen::main().bounds;
    auto layout = std::make_shared<ui::CollectionViewFlowLayout>();
    grid_ = std::make_shared<ui::CollectionView>(Rect(0, 0, bounds.width(), bounds.height() - 64), layout);
    grid_->setBackgroundColor(Color::clear());
    grid_->registerCell(WdSettingCollectionViewCell::kReuseIdentifier,
                        [] { return ui::View::make<WdSettingCollectionViewCell>(); });
    grid_->registerSupplementaryView(ui::kCollectionElementKindSectionHeader, WdHeaderCollectionView::kReuseIdentifier,
                                     [] { return ui::View::make<WdHeaderCollectionView>(); });
    grid_->setDataSource(self<WdFunctionCollectionViewController>());
    grid_->setDelegate(self<WdFunctionCollectionViewController>());
    view()->addSubview(grid_);
}

// Rereading everything drops unsaved choices. The grid is not redrawn here: both outcomes of the
// request started at the end finish in reloadData. Empty lists get no section, so section 0 holds
// the teaching tools when no apps are stored.
void WdFunctionCollectionViewController::initDatas() {
    isEditTools_ = false;
    dataSource_.clear();
    FunctionList third = M::loadWdMoreFunctionListFromDiskWithFunctionType(M::kThirdToolsType);
    if (!third.empty()) dataSource_.push_back(std::move(third));
    FunctionList teaching = M::loadWdMoreFunctionListFromDiskWithFunctionType(M::kTeachingToolsType);
    if (!teaching.empty()) dataSource_.push_back(std::move(teaching));
    // The home lists are stored per role, unlike the two lists above, so without a current role
    // both are empty.
    auto role = QuvGlobal::sharedQuvGlobal()->currentRole();
    selectedCpList_ = role ? M::loadWdHomeFunctionListFromDiskForRole(*role, M::kThirdToolsType) : FunctionList{};
    selectedTeachList_ = role ? M::loadWdHomeFunctionListFromDiskForRole(*role, M::kTeachingToolsType) : FunctionList{};
    getFunctionUrlList();
}

// Merges the recommended apps into the off-home list and stores it if anything was added. On
// failure the lists stay as read from disk and are only drawn.
void WdFunctionCollectionViewController::getFunctionUrlList() {
    CPModuleData::requestCPRecommanded(
        0, [] {}, whileShown([this](const std::vector<std::shared_ptr<CPModel>>& apps) {
            auto& handle = CPCollectionHandle::sharedCPCollectionHandle();
            // The stored apps are taken over only when there are two sections. With a lone app
            // section holding A and B, an empty home list and an answer of B and C, the list
            // starts empty, collects B and C and replaces the section below.
            FunctionList offHome = dataSource_.size() == 2 ? dataSource_[0] : FunctionList{};
            FunctionList fresh;
            bool changed = false;
            for (const auto& app : apps) {
                if (!app) continue;
                auto entry = handle.getTzCollectionCellModelWithCPModel(*app);
                fresh.push_back(entry);
                // An app already on the home page must not also be offered in the grid. It still
                // goes into fresh above, because the clean-up after the loop needs the whole
                // answer, not just the additions.
                if (handle.containTzCollectionCellModelWithObject(*entry, offHome, nullptr) ||
                    handle.containTzCollectionCellModelWithObject(*entry, selectedCpList_, nullptr))
                    continue;
                offHome.push_back(entry);
                changed = true;
            }
            if (changed) {
                M::saveWdMoreFunctionListToDisk(offHome, M::kThirdToolsType);
                // A lone section of teaching tools must move to index 1, so the apps are inserted
                // in front of it; a lone app section is replaced instead.
                if (dataSource_.size() == 1) {
                    if (!hasTeachingToolWithData(dataSource_[0])) {
                        dataSource_[0] = offHome;
                    } else {
                        dataSource_.insert(dataSource_.begin(), offHome);
                    }
                } else if (dataSource_.size() == 2) {
                    dataSource_[0] = offHome;
                }
            }
            clearTzCollectionCellModelWithArray(fresh, kAppPrefix);
            reloadData();
        }),
        whileShown([this](const std::string&, int64_t) { reloadData(); }));
}

// Runs the off-home apps and the home apps through the handle's clean-up against the fresh
// entries, then stores both results. Section 0 is touched only when it holds an app, otherwise a
// lone teaching section would be stored as the app list. The section stays in place even if the
// result is empty, so the teaching tools keep index 1.
void WdFunctionCollectionViewController::clearTzCollectionCellModelWithArray(const FunctionList& fresh,
                                                                             const std::string& prefix) {
    if (dataSource_.empty()) return;
    auto& handle = CPCollectionHandle::sharedCPCollectionHandle();
    if (hasCPDataWithDataSource()) {
        dataSource_[0] = handle.clearTzCollectionCellModelWithOldArray(dataSource_[0], fresh, prefix);
        M::saveWdMoreFunctionListToDisk(dataSource_[0], M::kThirdToolsType);
    }
    selectedCpList_ = handle.clearTzCollectionCellModelWithOldArray(selectedCpList_, fresh, prefix);
    if (auto role = QuvGlobal::sharedQuvGlobal()->currentRole())
        M::saveWdHomeFunctionListToDisk(selectedCpList_, *role, M::kThirdToolsType);
}

void WdFunctionCollectionViewController::reloadData() {
    // Counting sections is not enough, since the clean-up can leave an empty one behind; the
    // prompt goes away only if some section has an entry.
    const bool any = std::any_of(dataSource_.begin(), dataSource_.end(), [](const auto& s) { return !s.empty(); });
    showEmptyPromptUnless(any, kEmptyText);
    grid_->reloadData();
}

// ---- Sections ----

std::string WdFunctionCollectionViewController::getTitleForCollectionSection() {
    return QuvGlobal::sharedQuvGlobal()->isParent() ? "学习工具" : "教学工具";
}

// Judges a section by its contents: one app entry is enough to make it an app section. An empty
// list returns true, so callers that need apps to be present test for false.
bool WdFunctionCollectionViewController::hasTeachingToolWithData(const FunctionList& list) {
    return std::none_of(list.begin(), list.end(), toolsChooserIsApp);
}

bool WdFunctionCollectionViewController::hasCPDataWithDataSource() const {
    return !dataSource_.empty() && !hasTeachingToolWithData(dataSource_[0]);
}

// A lone teaching section is titled. An app section at index 0 never is, and the size test keeps
// that so when section 0 of two has been emptied and no longer shows any app.
bool WdFunctionCollectionViewController::sectionIsTitled(long section) const {
    if (hasCPDataWithDataSource() || dataSource_.size() == 2) return section != 0;
    return true;
}

// ---- Edit mode ----

void WdFunctionCollectionViewController::doSettingItemAction() {
    isEditTools_ = true;
    setTitle(kSettingItem);
    // An entry of a home list is chosen, whatever its stored mark says: a tap then takes it off
    // instead of putting it on the home list twice.
    for (auto* home : {&selectedCpList_, &selectedTeachList_}) {
        for (const auto& entry : *home) {
            if (auto cell = std::dynamic_pointer_cast<TzCollectionCellModel>(entry)) cell->isSelected = true;
        }
    }
    if (!selectedCpList_.empty()) {
        if (dataSource_.size() == 2) {
            dataSource_[0].insert(dataSource_[0].begin(), selectedCpList_.begin(), selectedCpList_.end());
        } else if (dataSource_.size() == 1 && !hasTeachingToolWithData(dataSource_[0])) {
            dataSource_[0].insert(dataSource_[0].begin(), selectedCpList_.begin(), selectedCpList_.end());
        } else {
            // Reached with no section or with a lone teaching section; inserting at the front
            // keeps the apps at index 0.
            dataSource_.insert(dataSource_.begin(), selectedCpList_);
        }
    }
    if (!selectedTeachList_.empty()) {
        // The size is read again because the block above may have added a section. With an empty
        // grid and entries in both home lists, that block leaves one app section, the test for
        // teaching tools fails, and the tools are appended as section 1.
        if (dataSource_.size() == 2) {
            dataSource_[1].insert(dataSource_[1].begin(), selectedTeachList_.begin(), selectedTeachList_.end());
        } else if (dataSource_.size() == 1 && hasTeachingToolWithData(dataSource_[0])) {
            dataSource_[0].insert(dataSource_[0].begin(), selectedTeachList_.begin(), selectedTeachList_.end());
        } else {
            dataSource_.push_back(selectedTeachList_);
        }
    }
    // This path redraws the grid directly and not through reloadData, so an empty prompt still
    // showing has to be removed here.
    if (!dataSource_.empty()) TzUIViewHelper::removePromptViewInView(*view());
    grid_->reloadData();
    setRightItem(kSaveItem, &WdFunctionCollectionViewController::doFinishItemAction);
}

// Uses the same prefix test as the section checks, and an entry without an id belongs to the
// teaching list. It returns a reference, so callers change the member list itself.
FunctionList& WdFunctionCollectionViewController::homeListOf(const TzCollectionCellModel& entry) {
    const bool app = entry.modleId && entry.modleId->starts_with(kAppPrefix);
    return app ? selectedCpList_ : selectedTeachList_;
}

// Handles a change made through the cell's delegate. It only reads the mark, so the mark must
// already hold the new state when this is called, whereas didSelectItemAtIndexPath switches the
// mark itself. Removal compares pointers, which works because grid and home list share their
// objects.
void WdFunctionCollectionViewController::doEditFunctionCellWithModel(
    const std::shared_ptr<TzCollectionCellModel>& entry) {
    if (!entry) return;
    FunctionList& home = homeListOf(*entry);
    if (entry->isSelected) {
        home.push_back(entry);
    } else {
        auto found = std::find(home.begin(), home.end(), std::static_pointer_cast<Model>(entry));
        if (found != home.end()) home.erase(found);
    }
}

void WdFunctionCollectionViewController::doFinishItemAction() {
    // The target counts both home lists together: with a target of 4, three apps and one tool
    // pass, while two apps and one tool show the hint and leave edit mode and the stored lists
    // unchanged.
    const size_t minimum = M::wdHomeTarget();
    if (selectedCpList_.size() + selectedTeachList_.size() < minimum) {
        showProgressHudWithText(tooFewText(minimum));
        return;
    }
    isEditTools_ = false;
    // While editing, an entry stays in its section whichever way it is marked, so the marks decide
    // here what is stored as off-home. Without the filter a chosen entry would be saved in the
    // home list and the off-home list alike.
    const bool apps = hasCPDataWithDataSource();
    if (apps && dataSource_.size() == 2) {
        M::saveWdMoreFunctionListToDisk(toolsChooserUnselected(dataSource_[0]), M::kThirdToolsType);
        M::saveWdMoreFunctionListToDisk(toolsChooserUnselected(dataSource_[1]), M::kTeachingToolsType);
    } else if (apps && dataSource_.size() == 1) {
        M::saveWdMoreFunctionListToDisk(toolsChooserUnselected(dataSource_[0]), M::kThirdToolsType);
    } else if (dataSource_.size() == 2) {
        M::saveWdMoreFunctionListToDisk(toolsChooserUnselected(dataSource_[1]), M::kTeachingToolsType);
    } else if (dataSource_.size() == 1) {
        M::saveWdMoreFunctionListToDisk(toolsChooserUnselected(dataSource_[0]), M::kTeachingToolsType);
    }
    if (auto role = QuvGlobal::sharedQuvGlobal()->currentRole()) {
        M::saveWdHomeFunctionListToDisk(selectedCpList_, *role, M::kThirdToolsType);
        M::saveWdHomeFunctionListToDisk(selectedTeachList_, *role, M::kTeachingToolsType);
    }
    if (!findViewControlleName(kToolsChooserTabName)) return;
    // The lists are stored before this runs, so the messages screen reloads its tools from the new
    // state.
    popToViewControllerName(kToolsChooserTabName, [](ui::ViewController& tab) {
        if (auto* owner = dynamic_cast<MessageToolsOwner*>(&tab)) owner->getMyToolsDataSource();
    });
}

// ---- The grid ----

long WdFunctionCollectionViewController::numberOfItemsInSection(ui::CollectionView&, long section) {
    return section >= 0 && section < static_cast<long>(dataSource_.size())
               ? static_cast<long>(dataSource_[static_cast<size_t>(section)].size())
               : 0;
}

std::shared_ptr<ui::CollectionViewCell> WdFunctionCollectionViewController::cellForItemAtIndexPath(
    ui::CollectionView& grid, const ui::IndexPath& indexPath) {
    auto cell = std::dynamic_pointer_cast<WdSettingCollectionViewCell>(
        grid.dequeueReusableCellWithReuseIdentifier(WdSettingCollectionViewCell::kReuseIdentifier, indexPath));
    if (!cell) return ui::View::make<ui::CollectionViewCell>();
    // The result is dereferenced unchecked, so sizeForItemAtIndexPath must return a size for every
    // item. Cells are registered without a frame, which is why the size is handed to initUI.
    const ui::Size size = *sizeForItemAtIndexPath(grid, indexPath);
    cell->initUI(Rect(0, 0, size.width, size.height));
    cell->delegate = asDelegate<WdSettingCollectionDelegate>();
    const auto& entry =
        dataSource_.at(static_cast<size_t>(indexPath.section)).at(static_cast<size_t>(indexPath.item()));
    cell->updateFunctionCellState(entry);
    // Both states are set on every pass because a reused cell still carries those of its former
    // entry. Outside edit mode a mark left on the entry is not shown.
    cell->selectButton()->setHidden(!isEditTools_);
    auto icon = std::dynamic_pointer_cast<TzCollectionCellModel>(entry);
    cell->selectButton()->setSelected(isEditTools_ && icon && icon->isSelected);
    return cell;
}

std::shared_ptr<ui::CollectionReusableView> WdFunctionCollectionViewController::viewForSupplementaryElementOfKind(
    ui::CollectionView& grid, const std::string& kind, const ui::IndexPath& indexPath) {
    auto header = std::dynamic_pointer_cast<WdHeaderCollectionView>(
        grid.dequeueReusableSupplementaryViewOfKind(kind, WdHeaderCollectionView::kReuseIdentifier, indexPath));
    if (!header) return nullptr;
    // The empty text matters: a reused header would otherwise keep the title of the section it
    // showed before.
    header->setTitleLabelText(sectionIsTitled(indexPath.section) ? getTitleForCollectionSection() : "");
    return header;
}

std::optional<ui::Size> WdFunctionCollectionViewController::referenceSizeForHeaderInSection(ui::CollectionView&,
                                                                                            long section) {
    return ui::Size{ui::Screen::main().bounds.width(), sectionIsTitled(section) ? kHeaderHeight : 0};
}

void WdFunctionCollectionViewController::didSelectItemAtIndexPath(ui::CollectionView& grid,
                                                                  const ui::IndexPath& indexPath) {
    grid.deselectItemAtIndexPath(indexPath, false);
    // The grid may still show older content, since initDatas replaces the lists before the redraw;
    // an index that no longer fits is ignored.
    if (indexPath.section < 0 || indexPath.section >= static_cast<long>(dataSource_.size())) return;
    const auto& section = dataSource_[static_cast<size_t>(indexPath.section)];
    if (indexPath.item() < 0 || indexPath.item() >= static_cast<long>(section.size())) return;
    auto entry = std::dynamic_pointer_cast<TzCollectionCellModel>(section[static_cast<size_t>(indexPath.item())]);
    if (!entry) return;
    if (!isEditTools_) {
        navToFunctionModel(entry);
        return;
    }
    // In edit mode the mark, the home list and the visible button must change together. A newly
    // chosen entry goes to the end, so the home list keeps the order of choice.
    entry->isSelected = !entry->isSelected;
    FunctionList& home = homeListOf(*entry);
    if (entry->isSelected) {
        home.push_back(entry);
    } else {
        // Compares ids rather than pointers, so an equal entry held as another object is found
        // too.
        auto same = std::find_if(home.begin(), home.end(), [&entry](const std::shared_ptr<Model>& element) {
            auto cell = std::dynamic_pointer_cast<TzCollectionCellModel>(element);
            return cell && cell->modleId == entry->modleId;
        });
        if (same != home.end()) home.erase(same);
    }
    if (auto cell = std::dynamic_pointer_cast<WdSettingCollectionViewCell>(grid.cellForItemAtIndexPath(indexPath)))
        cell->selectButton()->setSelected(entry->isSelected);
}

// ---- Opening a function ----

void WdFunctionCollectionViewController::navToFunctionModel(const std::shared_ptr<TzCollectionCellModel>& entry) {
    if (!entry) return;
    const bool allowed = UserLevelHelper::haveLevelToDoWithFunctionName(
        kToolsChooserLevel, whileShown([this](int64_t level) { alertOpenBusinessWithLevel(level); }));
    if (!allowed) return;
    if (const nlohmann::json* record = entry->data.dictionary()) {
        auto app = std::make_shared<CPModel>();
        if (record->is_object() && app->fillFromDictionary(*record)) {
            openCpTasteWithCpModel(app);
            return;
        }
    }
    openTitled(entry->titleName.value_or(""), entry);
}

// The action is handed to the PIN step and also kept here: a false result means no PIN is needed
// and it runs at once, while on true it is left to that step, so it does not run twice.
void WdFunctionCollectionViewController::throughPinGate(std::function<void()> open) {
    if (!needEnterPINWithSuccessBlock(open, nullptr)) open();
}

// Chooses the target by the exact title text, so a renamed function falls through to its record or
// to the not-ready text. Without a current role the ids become 0 and the texts empty.
void WdFunctionCollectionViewController::openTitled(const std::string& title,
                                                    const std::shared_ptr<TzCollectionCellModel>& entry) {
    auto global = QuvGlobal::sharedQuvGlobal();
    auto role = global->currentRole();
    const bool teacher = global->isTeacher();
    const std::string areaAbb = role ? toolsChooserQueryValue(role->areaAbb) : std::string();
    const int64_t roleId = role ? role->roleId : 0;
    auto self = sharedController();
    if (title == "班级相册") {
        if (teacher) {
            RouteHelper::navigationToVCWithSelf(self, "ClassAlbumListViewController");
        } else {
            // The block holds role by reference, so it must run before this method returns.
            RouteHelper::navigationToVCWithSelf(self, "ClassAlbumDetailViewController", [&role](RouteParameters& p) {
                p["title"] = role ? role->className : std::string();
                p["requestClassId"] = role ? role->classId : int64_t{0};
                p["pusMarkViewControllerType"] = int64_t{1};
            });
        }
    } else if (title == "查询成绩") {
        gotoWebViewWithURLString(DataConfig::GET_BASE_URL() + "/mobile/pull/webapp/examv2t/list?areaAbb=" + areaAbb +
                                 "&userid=" + std::to_string(roleId) + "&account=" +
                                 toolsChooserQueryValue(UserModuleData::getAccountNo().value_or("")) + "&platform=ios");
    } else if (title == "查询课程") {
        gotoWebViewWithURLString(
            DataConfig::GET_BASE_URL() + "/mobile/admin/webapp/classcoursev2t/index?areaAbb=" + areaAbb +
            "&schoolId=" + std::to_string(role ? role->schoolId : 0) + "&userId=" + std::to_string(roleId) +
            "&accountType=" + std::to_string(role ? role->roleType : 0));
    } else if (title == "考勤查询") {
        if (teacher) {
            BaseHelperH5Pages::pushH5TempPage(4, self);
        } else {
            RouteHelper::navigationToVCWithSelf(self, "CheckupAttendanceViewController");
        }
    } else if (title == "电子期刊" || title == "教师点评") {
        showProgressHudWithText(kNotReadyText);
    } else if (title == "发短信") {
        // The controller is fetched when the action runs instead of capturing self, so an action
        // waiting for the PIN adds no owning pointer to this screen.
        throughPinGate(whileShown([this] {
            RouteHelper::navigationToVCWithSelf(sharedController(), "SendNewMessageViewController",
                                                [](RouteParameters& p) { p["messageSendType"] = int64_t{2}; });
        }));
    } else if (title == "布置作业") {
        throughPinGate(whileShown([this] {
            RouteHelper::navigationToVCWithSelf(sharedController(), "PublishHomeworkViewController",
                                                [](RouteParameters& p) {
                                                    p["isDrafts"] = false;
                                                    p["isHomeJump"] = true;
                                                });
        }));
    } else if (title == "发布公告") {
        throughPinGate(whileShown(
            [this] { RouteHelper::navigationToVCWithSelf(sharedController(), "PublishSchoolNoticeViewController"); }));
    } else if (const nlohmann::json* record = entry->data.dictionary(); record && record->is_object()) {
        // A record is looked at only after no title matched. Without an "id" it names no app to
        // open, so the user gets the not-ready text.
        if (!record->contains("id")) {
            showProgressHudWithText(kNotReadyText);
            return;
        }
        auto app = std::make_shared<CPModel>();
        if (app->fillFromDictionary(*record)) openCpTasteWithCpModel(app);
    } else {
        showProgressHudWithText(kNotReadyText);
    }
}

}  // namespace quv
