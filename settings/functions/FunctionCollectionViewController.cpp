/*
 * Shows the functions that are not on the home list and, in edit mode, lets the user move
 * functions between the two lists. Two lists carry the state: the shown one and the chosen home
 * entries. Edit mode puts the home entries in front of the shown list as the same shared objects,
 * so a selection changed through one list is seen through the other; finishing takes them out
 * again and stores both. Outside edit mode a tap opens the function, as an app when the entry
 * holds an app record and otherwise by its title. Loading reads both lists first and then adjusts
 * them to the recommended apps.
 */
#include "settings/functions/FunctionCollectionViewController.h"

#include <nlohmann/json.hpp>

#include <algorithm>

#include "contacts/ContactModels.h"
#include "core-session/QuvGlobal.h"
#include "core-session/RoleModel.h"
#include "data/DataDefault.h"
#include "desk/MainIndexModuleData.h"
#include "helpers/BaseHelperPrompts.h"
#include "helpers/BaseHelperTheme.h"
#include "helpers/UserLevelHelper.h"
#include "platform/ui/Button.h"
#include "platform/ui/CollectionViewLayout.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "settings/functions/CPCollectionHandle.h"
#include "settings/functions/FunctionChooserLook.h"
#include "shell/PromptViews.h"
#include "shell/RouteHelper.h"
#include "shell/base/ScreenClass.h"
#include "statistics/StatisticsService.h"
#include "study/CPModels.h"
#include "study/CPModuleData.h"
#include "views/grids/TzCollectionCellModel.h"

namespace quv {

namespace ui = platform::ui;
using Color = ui::Color;
using Rect = ui::Rect;
using FunctionList = FunctionCollectionViewController::FunctionList;

QUV_REGISTER_SCREEN(FunctionCollectionViewController)

namespace {

// Checked for 作业, 成绩, 通知 and 考勤; the other titles are checked against the name below.
constexpr const char* kMoreFunctionsCoreLevel = "LevelFor_CampusCore";
constexpr const char* kMoreFunctionsLevel = "LevelFor_CampusMainViewController";

double moreFunctionsScreenHeight() {
    return ui::Screen::main().bounds.height();
}

// Removes the first element of the list that is the same function as the
// entry: an icon entry of the same id, a web function entry of the same
// function id.
void moreFunctionsRemoveSame(FunctionList& list, const std::shared_ptr<Model>& entry) {
    auto cell = std::dynamic_pointer_cast<TzCollectionCellModel>(entry);
    auto web = std::dynamic_pointer_cast<FunctionUrlModel>(entry);
    auto same = std::find_if(list.begin(), list.end(), [&](const std::shared_ptr<Model>& element) {
        // An icon entry is compared with icon entries only, and a web function entry with its own
        // kind only. An entry of neither kind matches nothing, so the list stays as it is.
        if (cell) {
            auto other = std::dynamic_pointer_cast<TzCollectionCellModel>(element);
            return other && other->modleId == cell->modleId;
        }
        auto other = std::dynamic_pointer_cast<FunctionUrlModel>(element);
        return web && other && other->funcId == web->funcId;
    });
    if (same != list.end()) list.erase(same);
}

// Compares pointers, not ids: it removes this very object and leaves another object with the same
// id alone.
void moreFunctionsRemoveThis(FunctionList& list, const std::shared_ptr<Model>& entry) {
    auto found = std::find(list.begin(), list.end(), entry);
    if (found != list.end()) list.erase(found);
}

// A null entry or one of another kind counts as not selected, since both casts then give null.
bool moreFunctionsSelected(const std::shared_ptr<Model>& entry) {
    if (auto cell = std::dynamic_pointer_cast<TzCollectionCellModel>(entry)) return cell->isSelected;
    if (auto web = std::dynamic_pointer_cast<FunctionUrlModel>(entry)) return web->isSelected;
    return false;
}

// Toggles an entry's selection; false when it is of no kind that has one.
bool moreFunctionsToggle(const std::shared_ptr<Model>& entry) {
    if (auto cell = std::dynamic_pointer_cast<TzCollectionCellModel>(entry)) {
        cell->isSelected = !cell->isSelected;
        return true;
    }
    if (auto web = std::dynamic_pointer_cast<FunctionUrlModel>(entry)) {
        web->isSelected = !web->isSelected;
        return true;
    }
    return false;
}

}  // namespace

// ---- Set-up and loading ----

void FunctionCollectionViewController::createViews() {
    setTitle(kTitle);
    view()->setBackgroundColor(Color::withRGB255(240, 240, 240));
    setRightItem(kSettingItem, &FunctionCollectionViewController::doSettingItemAction);
    const double width = ui::Screen::main().bounds.width();

    auto layout = std::make_shared<ui::CollectionViewFlowLayout>();
    layout->scrollDirection = ui::CollectionViewScrollDirection::Vertical;
    grid_ = std::make_shared<ui::CollectionView>(Rect(0, 0, width, moreFunctionsScreenHeight() - 64), layout);
    grid_->setBackgroundColor(Color::clear());
    grid_->registerCell(FunctionCollectionViewCell::kReuseIdentifier,
                        [] { return ui::View::make<FunctionCollectionViewCell>(); });
    grid_->setDataSource(self<FunctionCollectionViewController>());
    grid_->setDelegate(self<FunctionCollectionViewController>());
    view()->addSubview(grid_);

    // Added after the grid so that it lies on top, and kept hidden until edit mode begins.
    promptView_ = ui::View::make<ui::View>(Rect(0, 0, width, kPromptBarHeight));
    promptView_->setBackgroundColor(Color::withRGB255(235, 235, 235));
    auto prompt = ui::View::make<ui::Label>(Rect(10, 0, width - 20, kPromptBarHeight));
    prompt->setFont(ui::Font::system(14));
    prompt->setBackgroundColor(Color::clear());
    prompt->setText(kPromptBarText);
    promptView_->addSubview(prompt);
    promptView_->setHidden(true);
    view()->addSubview(promptView_);
}

void FunctionCollectionViewController::initDatas() {
    isEditTools_ = false;
    // Both lists must be in place before the request, because its reply compares the apps with
    // them. Without a current role the home list starts empty. The grid is not reloaded here; the
    // reply does that, on success and on failure alike.
    dataSource_ = MainIndexModuleData::loadMoreFunctionListFromDisk();
    auto role = QuvGlobal::sharedQuvGlobal()->currentRole();
    selectedToolsArray_ = role ? MainIndexModuleData::loadMySettingFunctionListFromDiskForRole(*role) : FunctionList{};
    getFunctionUrlList();
}

void FunctionCollectionViewController::getFunctionUrlList() {
    CPModuleData::requestCPRecommanded(
        0, [] {}, whileShown([this](const std::vector<std::shared_ptr<CPModel>>& apps) {
            auto& handle = CPCollectionHandle::sharedCPCollectionHandle();
            FunctionList collected;
            for (const auto& app : apps) {
                if (!app) continue;
                auto entry = handle.getTzCollectionCellModelWithCPModel(*app);
                // Copies the stored icon and data into the fresh entry, so the cleaning below
                // writes the same values back and in effect renews only the title. If the stored
                // entry says "A" with icon x and the server says "B" with icon y, the result is
                // "B" with icon x.
                auto keepStored = [&entry](const std::shared_ptr<TzCollectionCellModel>& stored) {
                    entry->htmlUrl = stored->htmlUrl;
                    entry->iconName = stored->iconName;
                    entry->data = stored->data;
                };
                // The home list is searched only when the shown list has no such entry. An app
                // found in neither joins the shown list at its end; if the reply names it twice,
                // the second one finds the first and is not added again.
                if (!handle.containTzCollectionCellModelWithObject(*entry, dataSource_, keepStored) &&
                    !handle.containTzCollectionCellModelWithObject(*entry, selectedToolsArray_, keepStored)) {
                    dataSource_.push_back(entry);
                }
                collected.push_back(entry);
            }
            // Runs after the loop because it needs the full set of recommended ids: an app missing
            // from it is dropped from both lists.
            clearTzCollectionCellModelWithArray(collected, kAppPrefix);
            reloadData();
        }),
        whileShown([this](const std::string&, int64_t) {
            // With no fresh entries the cleaning removes each app entry from both lists, so after
            // a failed request the grid offers only functions that are not apps.
            clearTzCollectionCellModelWithArray({}, kAppPrefix);
            reloadData();
        }));
}

void FunctionCollectionViewController::clearTzCollectionCellModelWithArray(const FunctionList& fresh,
                                                                           const std::string& prefix) {
    auto& handle = CPCollectionHandle::sharedCPCollectionHandle();
    // Both lists are cleaned against the same fresh entries, in memory only; storing them is left
    // to finishing the edit or opening a function.
    dataSource_ = handle.clearTzCollectionCellModelWithOldArray(dataSource_, fresh, prefix);
    selectedToolsArray_ = handle.clearTzCollectionCellModelWithOldArray(selectedToolsArray_, fresh, prefix);
}

void FunctionCollectionViewController::reloadData() {
    // The prompt follows the shown list alone, so outside edit mode it can appear although the
    // home list has entries.
    showEmptyPromptUnless(!dataSource_.empty(), kEmptyText);
    grid_->reloadData();
}

// ---- Edit mode ----

void FunctionCollectionViewController::doSettingItemAction() {
    isEditTools_ = true;
    setTitle(kEditTitle);
    // Made transparent before it is unhidden, so the bar fades in instead of appearing at once.
    // The grid moves down only when the fade has ended.
    promptView_->setAlpha(0);
    promptView_->setHidden(false);
    ui::View::animate(
        platform::Duration(500), [bar = promptView_] { bar->setAlpha(1); }, whileShown([this](bool) {
            const double width = ui::Screen::main().bounds.width();
            grid_->setFrame(Rect(0, kPromptBarHeight, width, moreFunctionsScreenHeight() - 94));
        }));
    // An entry of the home list is chosen, whatever its stored mark says (the messages tab stores its
    // first tools unmarked): a tap then takes it off instead of putting it on the home list twice.
    for (const auto& entry : selectedToolsArray_) {
        if (!moreFunctionsSelected(entry)) moreFunctionsToggle(entry);
    }
    // The same objects go in, not copies: with home entries A and B and the shown entry C, the
    // grid lists A, B, C, and finishing can find A and B again by pointer.
    dataSource_.insert(dataSource_.begin(), selectedToolsArray_.begin(), selectedToolsArray_.end());
    // The shown list may have been empty until the home entries joined it, and the prompt would
    // then still cover the grid.
    if (!dataSource_.empty()) TzUIViewHelper::removePromptViewInView(*view());
    grid_->reloadData();
    // The item now finishes the edit; if it still started one, a second touch would insert the
    // home entries again.
    setRightItem(kFinishItem, &FunctionCollectionViewController::doFinishItemAction);
}

// Called by a cell's select button after it has changed the entry, so the selection read here is
// the new one. A newly chosen entry goes to the end of the home order. The button already shows
// its state, so the grid needs no reload.
void FunctionCollectionViewController::editFunctionCollectionCellWithState(const std::shared_ptr<Model>& entry) {
    if (moreFunctionsSelected(entry)) {
        selectedToolsArray_.push_back(entry);
    } else {
        moreFunctionsRemoveThis(selectedToolsArray_, entry);
    }
}

// Capping the minimum at the number of functions there are keeps finishing possible when fewer
// exist than the home list normally asks for.
size_t FunctionCollectionViewController::minimumHomeEntries() const {
    // In edit mode the shown list holds every function, the home entries in front.
    return std::min(kMinimumHomeEntries, dataSource_.size());
}

void FunctionCollectionViewController::doFinishItemAction() {
    // Must be worked out before the loop below takes the home entries out of the shown list, since
    // it depends on that list's size. With too few chosen, the method returns with edit mode and
    // both lists unchanged.
    const size_t minimum = minimumHomeEntries();
    if (selectedToolsArray_.size() < minimum) {
        showProgressHudWithText(tooFewText(minimum));
        return;
    }
    isEditTools_ = false;
    std::string names;
    // Collects the names for the statistics and, in the same pass, takes each home entry out of
    // the shown list, which then holds only what is left for the more list.
    for (const auto& entry : selectedToolsArray_) {
        if (auto cell = std::dynamic_pointer_cast<TzCollectionCellModel>(entry)) {
            names += cell->titleName.value_or("") + ",";
        } else if (auto web = std::dynamic_pointer_cast<FunctionUrlModel>(entry)) {
            names += web->name.value_or("") + ",";
        } else {
            continue;
        }
        dataSource_.erase(std::remove(dataSource_.begin(), dataSource_.end(), entry), dataSource_.end());
    }
    ui::View::animate(
        platform::Duration(500), [bar = promptView_] { bar->setAlpha(0); }, whileShown([this](bool) {
            promptView_->setHidden(true);
            const double width = ui::Screen::main().bounds.width();
            grid_->setFrame(Rect(0, 0, width, moreFunctionsScreenHeight() - 94));
        }));
    grid_->reloadData();
    // Drops the comma after the last name: "作业,成绩," becomes "作业,成绩". The test is needed because
    // pop_back on an empty string is undefined.
    if (!names.empty()) names.pop_back();
    StatisticsService::sharedStatisticsService()->moduleSetMoreFunctionWithModuleName(names);
    // Saved only after the home entries have left the list, or they would be stored in both.
    // Without a current role the home list is not stored. Both saves come before the next screen
    // opens, so it can find the new lists.
    MainIndexModuleData::saveMoreFunctionListToDisk(dataSource_);
    if (auto role = QuvGlobal::sharedQuvGlobal()->currentRole())
        MainIndexModuleData::saveMySettingFunctionListToDisk(selectedToolsArray_, *role);
    openByName("MessageMainViewController");
}

// ---- The grid ----

std::shared_ptr<ui::CollectionViewCell> FunctionCollectionViewController::cellForItemAtIndexPath(
    ui::CollectionView& grid, const ui::IndexPath& indexPath) {
    auto cell = std::dynamic_pointer_cast<FunctionCollectionViewCell>(
        grid.dequeueReusableCellWithReuseIdentifier(FunctionCollectionViewCell::kReuseIdentifier, indexPath));
    if (!cell) return ui::View::make<ui::CollectionViewCell>();
    const ui::Size size = *sizeForItemAtIndexPath(grid, indexPath);
    cell->initUI(Rect(0, 0, size.width, size.height));
    cell->delegate = asDelegate<FunctionCollectionCellDelegate>();
    // Throws if the item lies outside the list, so the grid has to be reloaded whenever the list's
    // size changes.
    const auto& entry = dataSource_.at(static_cast<size_t>(indexPath.item()));
    cell->updateFunctionCellState(entry);
    // Both branches set the dot and the button explicitly, because a reused cell may come from the
    // other mode. The red dot shows only outside edit mode, and only for icon entries that ask for
    // it.
    if (isEditTools_) {
        cell->flagImageView()->setHidden(true);
        cell->selectButton()->setHidden(false);
        cell->selectButton()->setSelected(moreFunctionsSelected(entry));
    } else {
        cell->selectButton()->setHidden(true);
        auto icon = std::dynamic_pointer_cast<TzCollectionCellModel>(entry);
        cell->flagImageView()->setHidden(!(icon && icon->isShowRedImg));
    }
    return cell;
}

void FunctionCollectionViewController::didSelectItemAtIndexPath(ui::CollectionView& grid,
                                                                const ui::IndexPath& indexPath) {
    grid.deselectItemAtIndexPath(indexPath, false);
    if (indexPath.item() < 0 || indexPath.item() >= static_cast<long>(dataSource_.size())) return;
    // Holds its own reference to the entry, so the entry lives on whatever the steps below do to
    // the lists.
    const auto entry = dataSource_[static_cast<size_t>(indexPath.item())];
    if (!isEditTools_) {
        // Outside edit mode only icon entries open; a tap on a web function entry does nothing.
        if (auto icon = std::dynamic_pointer_cast<TzCollectionCellModel>(entry)) navToFunctionModel(icon);
        return;
    }
    // A tap on the item does what the select button does, but changes the entry directly instead
    // of going through the cell and its delegate, so one touch toggles once. Removal here goes by
    // id, which also finds a home entry that is a different object for the same function.
    if (!moreFunctionsToggle(entry)) return;
    if (moreFunctionsSelected(entry)) {
        selectedToolsArray_.push_back(entry);
    } else {
        moreFunctionsRemoveSame(selectedToolsArray_, entry);
    }
    // If no cell of this kind is found there is no button to update; a cell built later takes its
    // state from the entry.
    if (auto cell = std::dynamic_pointer_cast<FunctionCollectionViewCell>(grid.cellForItemAtIndexPath(indexPath)))
        cell->selectButton()->setSelected(moreFunctionsSelected(entry));
}

// ---- Opening a function ----

void FunctionCollectionViewController::navToFunctionModel(const std::shared_ptr<TzCollectionCellModel>& entry) {
    if (!entry) return;
    // The dot is cleared and stored before any check, so it stays gone even when the function then
    // does not open for want of a role or a sufficient level.
    entry->isShowRedImg = false;
    MainIndexModuleData::saveMoreFunctionListToDisk(dataSource_);
    grid_->reloadData();
    if (!QuvGlobal::sharedQuvGlobal()->currentRole()) return;
    // An entry with a usable app record opens as an app and skips both the level check and the
    // title lookup. If the record is not an object or cannot fill the app, the entry is treated by
    // its title like any other.
    if (const nlohmann::json* record = entry->data.dictionary()) {
        auto app = std::make_shared<CPModel>();
        if (record->is_object() && app->fillFromDictionary(*record)) {
            openCpTasteWithCpModel(app);
            return;
        }
    }
    const std::string title = entry->titleName.value_or("");
    const bool core = title == "作业" || title == "成绩" || title == "通知" || title == "考勤";
    // The return value decides whether to go on here; the block only shows the prompt for the
    // level it is given.
    const bool allowed = UserLevelHelper::haveLevelToDoWithFunctionName(
        core ? kMoreFunctionsCoreLevel : kMoreFunctionsLevel,
        whileShown([this](int64_t level) { alertOpenBusinessWithLevel(level); }));
    if (!allowed) return;
    openTitled(title, entry);
}

void FunctionCollectionViewController::openByName(const std::string& name) {
    RouteHelper::navigationToVCWithSelf(sharedController(), name);
}

void FunctionCollectionViewController::openTitled(const std::string& title,
                                                  const std::shared_ptr<TzCollectionCellModel>& entry) {
    auto global = QuvGlobal::sharedQuvGlobal();
    auto role = global->currentRole();
    const bool teacher = global->isTeacher();
    auto page = [this](int64_t number) {
        gotoWebViewWithURLString(MainIndexModuleData::getOurWebsiteHtmlUrlWithEnum(number).value_or(""));
    };
    // The chain compares the displayed titles exactly, so they act as keys: a function renamed in
    // the stored list no longer finds its screen and ends at the coming-soon text.
    if (title == "作业") {
        openByName(teacher ? "TeacherHomeworkListViewController" : "HomeworkListForParentViewController");
    } else if (title == "成绩") {
        openByName("QueryScoreListViewController");
    } else if (title == "通知") {
        // Passes the teacher flag as the argument, so on this path a teacher gets the right-hand
        // screen.
        navigationToSMSContainerVCWithShowRightVC(teacher);
    } else if (title == "考勤") {
        if (!teacher) {
            openByName("CheckupAttendanceViewController");
        } else if (FunctionChooserLook::current().attendanceNeedsClass && !global->teacherHaveClasses()) {
            showProgressHudWithText(kNoClassText);
        } else {
            openByName("AttendanceMianViewController");
        }
    } else if (title == "活动") {
        openByName("ActivityListViewController");
    } else if (title == "相册") {
        if (teacher) {
            openByName("ClassAlbumListViewController");
        } else {
            RouteHelper::navigationToVCWithSelf(sharedController(), "ClassAlbumDetailViewController",
                                                [&role](RouteParameters& p) {
                                                    p["title"] = std::string("相册");
                                                    p["pusMarkViewControllerType"] = int64_t{1};
                                                    p["requestClassId"] = role ? role->classId : int64_t{0};
                                                });
        }
    } else if (title == "课程表") {
        page(MainIndexModuleData::kTimetablePage);
    } else if (title == "成长树") {
        page(MainIndexModuleData::kGrowTreePage);
        DataDefault::setInteger(1, MainIndexModuleData::kGrowTreeIsShowKey, true);
    } else if (title == "通讯录") {
        openByName("AddressBookMainViewController");
    } else if (title == "我的班级") {
        // The class screen gets a new group that carries only the role's class name and id;
        // without a role these are an empty name and 0.
        auto group = std::make_shared<GroupInfo>();
        group->name = role ? role->className : std::string();
        group->classId = role ? role->classId : 0;
        RouteHelper::navigationToVCWithSelf(sharedController(), "MyClassInfoViewController",
                                            [&group](RouteParameters& p) { p["groupInfo"] = group; });
    } else if (title == "班级动态") {
        RouteHelper::navigationToVCWithSelf(sharedController(), "CirclesListViewController",
                                            [&entry](RouteParameters& p) {
                                                p["circleType"] = int64_t{2};
                                                p["topicType"] = int64_t{0};
                                                p["isSquare"] = false;
                                                p["title"] = entry->titleName.value_or("");
                                            });
    } else if (title == "食谱") {
        // Opening the menu page is reported to the statistics before the page is shown.
        StatisticsService::sharedStatisticsService()->moduleUsingCookBook();
        page(MainIndexModuleData::kMealPage);
    } else if (title == "投票") {
        openByName(teacher ? "VoteContainerViewController" : "VoteListViewController");
    } else if (title == "共享资料") {
        openByName("FileManageMainViewController");
    } else {
        showProgressHudWithText(kComingSoonText);
    }
}

void FunctionCollectionViewController::navigationToSMSContainerVCWithShowRightVC(bool showRightVC) {
    const bool teacher = QuvGlobal::sharedQuvGlobal()->isTeacher();
    RouteHelper::navigationToVCWithSelf(sharedController(), "MsgNotifyViewControllerContainer",
                                        [&](RouteParameters& p) {
                                            // For a teacher the key is set only when the
                                            // right-hand screen is wanted and is otherwise left
                                            // out; for others the argument has no effect and only
                                            // the title is passed.
                                            if (teacher) {
                                                if (showRightVC) p["showRightVC"] = true;
                                            } else {
                                                p["title"] = std::string("通知");
                                            }
                                        });
}

std::shared_ptr<TzCollectionCellModel> FunctionCollectionViewController::getTzCollectionCellModelWithFunctionUrlModel(
    const FunctionUrlModel& entry) {
    auto cell = std::make_shared<TzCollectionCellModel>();
    // Without an icon the new entry keeps its default icon name. The id joins the prefix and the
    // function id, and the title comes from the same table the cell uses: function 3 is titled
    // "成绩查询", whatever name the entry carries.
    if (entry.icon) cell->iconName = *entry.icon;
    cell->htmlUrl = entry.url;
    cell->modleId = kFunctionUrlPrefix + std::to_string(entry.funcId);
    cell->titleName = FunctionCollectionViewCell::functionUrlTitle(entry.funcId);
    return cell;
}

}  // namespace quv
