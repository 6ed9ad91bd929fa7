// The stored function lists of MainIndexModuleData: the built-in functions
// of an edition and role, each role's home, more and tool lists, and this
// edition's desk pool with the desk's tiles.
#include <nlohmann/json.hpp>

#include <cctype>
#include <cstdlib>

#include "core-session/QuvGlobal.h"
#include "core-session/RoleModel.h"
#include "core-session/UserModel.h"
#include "data/Edition.h"
#include "data/ModelInfo.h"
#include "desk/DCollectionView.h"
#include "desk/MainIndexModuleData.h"
#include "helpers/BaseHelperTheme.h"
#include "helpers/RedNotifyManager.h"
#include "messages/MsgModuleData.h"
#include "platform/foundation/ClassRegistry.h"
#include "platform/foundation/KeyedArchiver.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/Screen.h"
#include "study/CPModuleData.h"
#include "utilities/NSStringCategory.h"
#include "views/grids/TzCollectionCellModel.h"

namespace quv {

using nlohmann::json;
using FunctionList = MainIndexModuleData::FunctionList;
using FunctionCells = MainIndexModuleData::FunctionCells;

namespace {

// ---- The one stored form ----------------------------------------------------------------
//
// The keyed archive of the array: the elements in order under
// "NS.objects", each with its class name under "$class" and its own keys.
// An element without a class name is a function cell (the form lists of
// cells alone have).

constexpr const char* kFunctionListItemsKey = "NS.objects";
constexpr const char* kFunctionListClassKey = "$class";

[[maybe_unused]] const bool kFunctionListClassesKnown =
    TzCollectionCellModel::registerDataClass<TzCollectionCellModel>() &&
    TzCollectionCellModel::registerDataClass<DCollectionModel>() && TzCollectionCellModel::registerDataClass<CPModel>();

class NamedFunctionElement : public platform::Archivable {
public:
    explicit NamedFunctionElement(const Model& model) : model_(model) {}
    void encodeWithCoder(platform::Encoder& coder) const override {
        coder.encodeString(model_.modelInfo().className(), kFunctionListClassKey);
        model_.encodeWithCoder(coder);
    }
    void initWithCoder(const platform::Decoder&) override {}

private:
    const Model& model_;
};

class FunctionListArchive : public platform::Archivable {
public:
    FunctionList items;

    void encodeWithCoder(platform::Encoder& coder) const override {
        std::vector<NamedFunctionElement> named;
        named.reserve(items.size());
        for (const auto& item : items) {
            if (item) named.emplace_back(*item);
        }
        std::vector<const platform::Archivable*> elements;
        for (const auto& element : named) elements.push_back(&element);
        coder.encodeObjectList(elements, kFunctionListItemsKey);
    }
    void initWithCoder(const platform::Decoder& coder) override {
        (void)kFunctionListClassesKnown;
        for (const platform::Decoder& element : coder.nestedDecoders(kFunctionListItemsKey)) {
            auto name = element.decodeOptionalString(kFunctionListClassKey);
            std::shared_ptr<Model> model =
                name ? platform::ClassRegistry<Model>::create(*name) : std::make_shared<TzCollectionCellModel>();
            if (!model) continue;
            model->initWithCoder(element);
            items.push_back(std::move(model));
        }
    }
};

int64_t currentRoleId() {
    auto role = QuvGlobal::sharedQuvGlobal()->currentRole();
    return role ? role->roleId : 0;
}

std::string functionKey(const char* prefix, int64_t roleId, const std::string& kind = "") {
    return prefix + kind + std::to_string(roleId);
}

FunctionList loadFunctionList(const std::string& key) {
    auto bytes = platform::UserDefaults::standard()->dataForKey(key);
    if (!bytes) return {};
    auto archive = platform::KeyedArchiver::unarchive<FunctionListArchive>(*bytes);
    return archive ? archive->items : FunctionList{};
}

void saveFunctionList(const std::optional<FunctionList>& list, const std::string& key) {
    if (!list) return;
    FunctionListArchive archive;
    archive.items = *list;
    auto defaults = platform::UserDefaults::standard();
    defaults->setData(platform::KeyedArchiver::archive(archive), key);
    defaults->synchronize();
}

// The title of an element that has one.
std::optional<std::string> titleOf(const Model& element) {
    if (auto* cell = dynamic_cast<const TzCollectionCellModel*>(&element)) return cell->titleName;
    if (auto* tile = dynamic_cast<const DCollectionModel*>(&element)) return tile->titleName;
    return std::nullopt;
}

bool isCellTitled(const std::shared_ptr<Model>& element, const char* title) {
    auto* cell = dynamic_cast<const TzCollectionCellModel*>(element.get());
    return cell && cell->titleName == title;
}

constexpr const char* kSmsTitle = "发短信";
constexpr const char* kNoticeTitle = "发通知";
constexpr const char* kMyClassTitle = "我的班级";

// The more lists' filter: no SMS cell for a parent, no "我的班级" for a
// teacher without a class.
FunctionList filteredMoreList(FunctionList list) {
    auto global = QuvGlobal::sharedQuvGlobal();
    auto role = global->currentRole();
    const bool parent = global->isParent();
    const bool classless = global->isTeacher() && role && role->classId == 0;
    FunctionList kept;
    for (auto& element : list) {
        if (!element) continue;
        if (parent && isCellTitled(element, kSmsTitle)) continue;
        if (classless && titleOf(*element) == std::optional<std::string>(kMyClassTitle)) continue;
        kept.push_back(std::move(element));
    }
    return kept;
}

// ---- Built-in functions ---------------------------------------------------------------------

struct BuiltInFunction {
    const char* icon;
    const char* title;
    int64_t sendType = -1;  // -1: receives no messages
    int64_t subSendType = -1;
};

json entryOf(const BuiltInFunction& function) {
    json entry = {{"icon", function.icon}, {"title", function.title}};
    if (function.sendType >= 0) {
        entry["MessageSendType"] = static_cast<uint64_t>(function.sendType);
        entry["MessageSubSendType"] = function.subSendType;
    }
    return entry;
}

std::vector<BuiltInFunction> classFunctions(bool teacher) {
    if (teacher) {
        return {{"send_homework", "作业", 5, -1}, {"notify", "通知", 4, -1},
                {"class_album", "相册", 10, -1},  {"function_class_dynamic", "班级动态", 15, 35},
                {"function_myclass", "我的班级"}, {"function_activity", "活动", 7, -1},
                {"course_select", "课程表"},      {"function_share_data", "共享资料"},
                {"function_vote", "投票"}};
    }
    return {{"function_class_dynamic", "班级动态", 15, 35},
            {"function_grow_tree", "成长树"},
            {"class_album", "相册", 10, -1},
            {"contact", "通讯录"},
            {"function_myclass", "我的班级"},
            {"send_homework", "作业", 5, -1},
            {"function_notify", "通知", 4, -1},
            {"function_activity", "活动", 7, -1},
            {"score", "成绩", 9, -1},
            {"course_select", "课程表"},
            {"function_share_data", "共享资料"},
            {"function_vote", "投票", 16, -1}};
}

std::vector<BuiltInFunction> builtInFunctions() {
    auto global = QuvGlobal::sharedQuvGlobal();
    const bool teacher = global->isTeacher();
    if (edition::isOneOf({edition::kKesmar, edition::kLunvar})) {
        auto list = classFunctions(teacher);
        auto role = global->currentRole();
        if (role && role->hasAttendance == 1) list.push_back({"student_check_work", "考勤", 13, -1});
        const std::string grades = role ? role->gradebank.value_or("") : "";
        bool kindergarten = false;
        if (!NSStringCategory::isNullOrEmpty(grades)) {
            if (teacher) {
                size_t start = 0;
                while (!kindergarten && start <= grades.size()) {
                    size_t comma = grades.find(',', start);
                    if (comma == std::string::npos) comma = grades.size();
                    kindergarten =
                        MainIndexModuleData::isKindergartenWithGradebank(grades.substr(start, comma - start));
                    start = comma + 1;
                }
            } else {
                kindergarten = MainIndexModuleData::isKindergartenWithGradebank(grades);
            }
        }
        if (kindergarten) {
            list.push_back(teacher ? BuiltInFunction{"function_cookbook", "食谱"}
                                   : BuiltInFunction{"function_cookbook", "食谱", 17, -1});
        }
        return list;
    }
    if (edition::isOneOf({edition::kWendaro, edition::kWendaroProvince})) {
        if (teacher) return {{"attendance", "考勤查询"}, {"class_album", "班级相册"}, {"course_select", "查询课程"}};
        return {{"score", "查询成绩"},
                {"attendance", "考勤查询"},
                {"class_album", "班级相册"},
                {"course_select", "查询课程"}};
    }
    return {};
}

// Unread marks ("QuvKesmar"): a cell whose entry names a send type shows
// whether its conversations hold unread messages. Whether any cell is marked.
bool markUnread(const FunctionList& list) {
    bool marked = false;
    for (const auto& element : list) {
        auto cell = std::dynamic_pointer_cast<TzCollectionCellModel>(element);
        const json* entry = cell ? cell->data.dictionary() : nullptr;
        if (!entry || !entry->is_object() || !entry->contains("MessageSendType") ||
            !entry->contains("MessageSubSendType")) {
            continue;
        }
        const uint64_t sendType =
            entry->at("MessageSendType").is_number() ? entry->at("MessageSendType").get<uint64_t>() : 0;
        const int64_t subType =
            entry->at("MessageSubSendType").is_number() ? entry->at("MessageSubSendType").get<int64_t>() : 0;
        cell->isShowRedImg = MsgModuleData::getMessageUnreadCountWithSendType(sendType, subType, std::nullopt) > 0;
        marked = marked || cell->isShowRedImg;
    }
    return marked;
}

void postToolsRedDot(bool shown) {
    RedNotifyManager::sharedRedNotifyManager()->postNotifyWithAreaKey(RedNotifyManager::kCampusNotifyKey,
                                                                      RedNotifyManager::kCampusToolsNotifyKey, shown);
}

FunctionList asFunctionList(const FunctionCells& cells) {
    return FunctionList(cells.begin(), cells.end());
}

// Splits the built-in cells: those before `homeCount` selected (the home
// list), the rest not (the more list).
std::pair<FunctionList, FunctionList> splitBuiltIn(const FunctionCells& cells, size_t homeCount) {
    std::pair<FunctionList, FunctionList> lists;
    for (size_t i = 0; i < cells.size(); ++i) {
        cells[i]->isSelected = i < homeCount;
        (i < homeCount ? lists.first : lists.second).push_back(cells[i]);
    }
    return lists;
}

// ---- This edition's desk ---------------------------------------------------------------------

struct DeskTile {
    const char* title;
    const char* tileIcon;  // a theme picture's name
};

std::vector<DeskTile> fixedDeskTiles(bool teacher) {
    if (teacher) {
        return {{.title = "作业", .tileIcon = "function_homework"},
                {.title = "通知", .tileIcon = "function_notify"},
                {.title = "课程表", .tileIcon = "function_cource"},
                {.title = "班级公告", .tileIcon = "function_classNotify"},
                {.title = "Scivora", .tileIcon = "function_science"},
                {.title = "活动", .tileIcon = "function_activity"}};
    }
    return {{.title = "作业", .tileIcon = "function_homework"},
            {.title = "通知", .tileIcon = "function_notify"},
            {.title = "课程表", .tileIcon = "function_cource"},
            {.title = "成绩查询", .tileIcon = "function_scoreCheck"},
            {.title = "班级公告", .tileIcon = "function_classNotify"},
            {.title = "Scivora", .tileIcon = "function_science"},
            {.title = "活动", .tileIcon = "function_activity"}};
}

std::vector<DeskTile> defaultDeskPool(bool teacher) {
    if (teacher) {
        return {{.title = "教学视频", .tileIcon = "function_video"},
                {.title = "成绩查询", .tileIcon = "function_scoreCheck"},
                {.title = "每周精选", .tileIcon = "function_weekDayChoose"}};
    }
    return {{.title = "每周精选", .tileIcon = "function_weekDayChoose"},
            {.title = "教学视频", .tileIcon = "function_video"},
            {.title = "班级群", .tileIcon = "function_classGroup"}};
}

constexpr DeskTile kMoreTile{.title = MainIndexModuleData::kMoreTileTitle, .tileIcon = "function_more"};

}  // namespace

// ---- Built-in functions and the first-use split ----

FunctionCells MainIndexModuleData::loadAllFunctionListWithUserType(int32_t /*userType*/) {
    FunctionCells cells;
    const auto functions = builtInFunctions();
    for (size_t i = 0; i < functions.size(); ++i) {
        auto cell = std::make_shared<TzCollectionCellModel>();
        cell->modleId = std::to_string(i);
        cell->iconName = std::string(functions[i].icon);
        cell->titleName = std::string(functions[i].title);
        cell->data = TzCellData(entryOf(functions[i]));
        cell->isShowRedImg = false;
        cell->isSelected = false;
        cells.push_back(std::move(cell));
    }
    return cells;
}

bool MainIndexModuleData::isKindergartenWithGradebank(const std::string& gradebank) {
    // The text's integer value: leading white space, a sign, digits; 0 when
    // it does not begin with a number.
    const char* text = gradebank.c_str();
    char* end = nullptr;
    const long long value = std::strtoll(text, &end, 10);
    const long long grade = end == text ? 0 : value;
    return grade <= 0 && grade >= -7;
}

FunctionList MainIndexModuleData::firstLoginWithFunctionList() {
    auto global = QuvGlobal::sharedQuvGlobal();
    const FunctionCells builtIn = loadAllFunctionListWithUserType(0);
    const bool kesmar = edition::is(edition::kKesmar);
    auto role = global->currentRole();
    if (!global->getIsLogin() || !role) {
        if (kesmar) postToolsRedDot(false);
        return asFunctionList(builtIn);
    }
    FunctionList result = loadMySettingFunctionListFromDiskForRole(*role);
    if (result.empty()) {
        auto [home, more] = splitBuiltIn(builtIn, 4);
        saveMySettingFunctionListToDisk(home, *role);
        saveMoreFunctionListToDisk(more);
        result = std::move(home);
    }
    if (kesmar) postToolsRedDot(markUnread(result));
    return result;
}

// ---- Home and more lists ----

void MainIndexModuleData::saveMySettingFunctionListToDisk(const std::optional<FunctionList>& list,
                                                          const RoleModel& role) {
    saveFunctionList(list, functionKey(kHomeFunctionKey, role.roleId));
}

FunctionList MainIndexModuleData::loadMySettingFunctionListFromDiskForRole(const RoleModel& role) {
    FunctionList kept;
    for (auto& element : loadFunctionList(functionKey(kHomeFunctionKey, role.roleId))) {
        if (!element || (role.isParent() && isCellTitled(element, kSmsTitle))) continue;
        kept.push_back(std::move(element));
    }
    return kept;
}

void MainIndexModuleData::saveMoreFunctionListToDisk(const std::optional<FunctionList>& list) {
    saveFunctionList(list, functionKey(kMoreFunctionKey, currentRoleId()));
}

FunctionList MainIndexModuleData::loadMoreFunctionListFromDisk() {
    FunctionList list = filteredMoreList(loadFunctionList(functionKey(kMoreFunctionKey, currentRoleId())));
    if (edition::is(edition::kKesmar)) markUnread(list);
    return list;
}

void MainIndexModuleData::removeAllCustomFunctionData() {
    auto global = QuvGlobal::sharedQuvGlobal();
    auto user = global->userModel();
    if (!global->getIsLogin() || !user) return;
    auto defaults = platform::UserDefaults::standard();
    for (const auto& role : user->roles) {
        if (!role) continue;
        defaults->removeObjectForKey(functionKey(kMoreFunctionKey, role->roleId));
        defaults->removeObjectForKey(functionKey(kHomeFunctionKey, role->roleId));
    }
    defaults->synchronize();
}

// ---- The Wendaro tool lists ----

size_t MainIndexModuleData::wdHomeTarget() {
    const platform::ui::Screen screen = platform::ui::Screen::main();
    const auto pixels = platform::ui::Size{screen.bounds.width() * screen.scale, screen.bounds.height() * screen.scale};
    const platform::ui::Size larger[] = {{750, 1334}, {640, 1136}, {1125, 2001}, {1242, 2208}};
    for (const auto& size : larger) {
        if (size.width == pixels.width && size.height == pixels.height) return 5;
    }
    return 4;
}

FunctionList MainIndexModuleData::getFirstLoginFunctionListForWd() {
    auto global = QuvGlobal::sharedQuvGlobal();
    const FunctionCells builtIn = loadAllFunctionListWithUserType(0);
    auto role = global->currentRole();
    if (!global->getIsLogin() || !role) return asFunctionList(builtIn);
    FunctionList teaching = loadWdHomeFunctionListFromDiskForRole(*role, kTeachingToolsType);
    FunctionList third = loadWdHomeFunctionListFromDiskForRole(*role, kThirdToolsType);
    if (!teaching.empty() || !third.empty()) {
        third.insert(third.end(), teaching.begin(), teaching.end());
        return third;
    }
    auto [home, more] = splitBuiltIn(builtIn, wdHomeTarget());
    saveWdHomeFunctionListToDisk(home, *role, kTeachingToolsType);
    saveWdMoreFunctionListToDisk(more, kTeachingToolsType);
    return home;
}

void MainIndexModuleData::saveWdHomeFunctionListToDisk(const std::optional<FunctionList>& list, const RoleModel& role,
                                                       const std::string& functionType) {
    saveFunctionList(list, functionKey(kWdHomeFunctionKey, role.roleId, functionType));
}

FunctionList MainIndexModuleData::loadWdHomeFunctionListFromDiskForRole(const RoleModel& role,
                                                                        const std::string& functionType) {
    FunctionList kept;
    for (auto& element : loadFunctionList(functionKey(kWdHomeFunctionKey, role.roleId, functionType))) {
        if (!element) continue;
        if (isCellTitled(element, kSmsTitle)) {
            if (role.roleType == 2) continue;
            std::static_pointer_cast<TzCollectionCellModel>(element)->titleName = kNoticeTitle;
        }
        kept.push_back(std::move(element));
    }
    return kept;
}

void MainIndexModuleData::saveWdMoreFunctionListToDisk(const std::optional<FunctionList>& list,
                                                       const std::string& functionType) {
    saveFunctionList(list, functionKey(kWdMoreFunctionKey, currentRoleId(), functionType));
}

FunctionList MainIndexModuleData::loadWdMoreFunctionListFromDiskWithFunctionType(const std::string& functionType) {
    return filteredMoreList(loadFunctionList(functionKey(kWdMoreFunctionKey, currentRoleId(), functionType)));
}

void MainIndexModuleData::saveMytoolsToDisk(const std::optional<FunctionList>& list) {
    saveFunctionList(list, functionKey(kMyToolsKey, currentRoleId()));
}

FunctionList MainIndexModuleData::getMytoolsFromDisk() {
    const bool parent = QuvGlobal::sharedQuvGlobal()->isParent();
    FunctionList kept;
    for (auto& element : loadFunctionList(functionKey(kMyToolsKey, currentRoleId()))) {
        if (!element || (parent && isCellTitled(element, kSmsTitle))) continue;
        kept.push_back(std::move(element));
    }
    return kept;
}

// ---- This edition's desk ----

std::shared_ptr<DCollectionModel> MainIndexModuleData::createFunctionCellModel(const std::string& title,
                                                                               const std::string& iconName,
                                                                               bool selected) {
    auto tile = std::make_shared<DCollectionModel>();
    tile->titleName = title;
    tile->image = BaseHelperTheme::themeImageWithImageName(iconName);
    tile->isSelected = selected;
    if (title == kMoreTileTitle) tile->titleColor = platform::ui::Color::lightGray();
    return tile;
}

FunctionList MainIndexModuleData::tl_loadCurrentRoleDeskFunctionList() {
    FunctionList tiles;
    for (const auto& fixed : fixedDeskTiles(QuvGlobal::sharedQuvGlobal()->isTeacher())) {
        tiles.push_back(createFunctionCellModel(fixed.title, fixed.tileIcon, false));
    }
    for (const auto& element : tl_loadMoreFunctionListFromDisk()) {
        if (auto tile = std::dynamic_pointer_cast<DCollectionModel>(element); tile && tile->isSelected) {
            tiles.push_back(tile);
        } else if (auto app = std::dynamic_pointer_cast<CPModel>(element); app && app->isSelected) {
            tiles.push_back(app);
        }
    }
    tiles.push_back(createFunctionCellModel(kMoreTile.title, kMoreTile.tileIcon, true));
    return tiles;
}

FunctionList MainIndexModuleData::tl_loadMoreFunctionList() {
    FunctionList pool = tl_loadMoreFunctionListFromDisk();
    if (!pool.empty()) return pool;
    FunctionList defaults;
    for (const auto& tile : defaultDeskPool(QuvGlobal::sharedQuvGlobal()->isTeacher())) {
        defaults.push_back(createFunctionCellModel(tile.title, tile.tileIcon, false));
    }
    tl_saveMoreFunctionListToDisk(defaults);
    return tl_loadMoreFunctionListFromDisk();
}

FunctionList MainIndexModuleData::tl_loadMoreFunctionListFromDisk() {
    return loadFunctionList(functionKey(kMoreFunctionKey, currentRoleId()));
}

void MainIndexModuleData::tl_saveMoreFunctionListToDisk(const std::optional<FunctionList>& list) {
    saveFunctionList(list, functionKey(kMoreFunctionKey, currentRoleId()));
}

void MainIndexModuleData::tl_saveCpModelArrayToMoreFunctionDisk(
    const std::optional<std::vector<std::shared_ptr<CPModel>>>& apps) {
    const std::vector<std::shared_ptr<CPModel>> given = apps.value_or(std::vector<std::shared_ptr<CPModel>>{});
    FunctionList pool = tl_loadMoreFunctionList();
    FunctionList next;
    for (const auto& element : pool) {
        if (std::dynamic_pointer_cast<DCollectionModel>(element)) next.push_back(element);
    }
    for (const auto& element : pool) {
        auto stored = std::dynamic_pointer_cast<CPModel>(element);
        if (!stored) continue;
        for (const auto& app : given) {
            if (app && app->cpId == stored->cpId) app->isSelected = stored->isSelected;
        }
    }
    for (const auto& app : given) {
        if (app) next.push_back(app);
    }
    tl_saveMoreFunctionListToDisk(next);
}

FunctionList MainIndexModuleData::tl_loadCurrentRoleDeskFunctionListFromDisk() {
    return loadFunctionList(functionKey(kHomeFunctionKey, currentRoleId()));
}

void MainIndexModuleData::tl_saveCurrentRoleDeskFunctionListToDisk(const std::optional<FunctionList>& list) {
    saveFunctionList(list, functionKey(kHomeFunctionKey, currentRoleId()));
}

}  // namespace quv
