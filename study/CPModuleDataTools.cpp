// The fixed tool lists, by edition and role, and the role's term record.
#include <map>
#include <utility>

#include "core-session/QuvGlobal.h"
#include "core-session/RoleModel.h"
#include "data/Edition.h"
#include "data/ModelListArchive.h"
#include "platform/foundation/UserDefaults.h"
#include "session/UserModuleModels.h"
#include "study/CPModuleData.h"
#include "views/rows/TzNameValue.h"

namespace quv {

namespace {

// One tool: its icon's picture name and its title.
struct FixedTool {
    // Both fields are plain pointers to literals, so copying a list is cheap but does not copy the
    // text. Comparing titles needs a std::string on one side, as == on two pointers compares
    // addresses.
    const char* icon;
    const char* title;
};
using FixedTools = std::vector<FixedTool>;

// The lists know two cases, teacher and everybody else. A parent and a student see the same others
// list here.
struct ToolLists {
    FixedTools teacher;
    FixedTools others;
};

// Built once on first use and handed out by const reference. Order matters, because
// getAllToolsWithUserType makes each row's position its id.
const ToolLists& wendaroProvinceTools() {
    static const ToolLists lists = {
        .teacher = {{.icon = "share_sms", .title = "群发短信"},
                    {.icon = "send_homework", .title = "布置作业"},
                    {.icon = "attendance", .title = "考勤查询"},
                    {.icon = "course_select", .title = "查询课程"},
                    {.icon = "class_album", .title = "班级相册"},
                    {.icon = "class_notic", .title = "发布公告"},
                    {.icon = "comment", .title = "点评学生"},
                    {.icon = "electronic_journal", .title = "电子期刊"}},
        .others = {{.icon = "course_select", .title = "查询课程"},
                   {.icon = "score", .title = "查询成绩"},
                   {.icon = "attendance", .title = "考勤查询"},
                   {.icon = "class_album", .title = "班级相册"},
                   {.icon = "electronic_journal", .title = "电子期刊"}},
    };
    return lists;
}

// The same lists with "成长空间" in place of "班级相册".
ToolLists withGrowthSpace(ToolLists lists) {
    // The lists were taken by value, so the replacement touches a copy and the province's own
    // lists keep their title. The pointers let one loop change both members of that copy.
    for (auto* list : {&lists.teacher, &lists.others}) {
        for (auto& tool : *list) {
            // The whole title must match. The icon stays class_album, and the row keeps its place
            // and so its id.
            if (std::string(tool.title) == "班级相册") tool.title = "成长空间";
        }
    }
    return lists;
}

// Every edition without a list of its own.
const ToolLists& generalTools() {
    // The fallback of getAllToolsWithUserType. Several rows share the class_album icon, so an icon
    // does not identify a tool here; the title or the position does.
    static const ToolLists lists = {
        .teacher = {{.icon = "send_homework", .title = "布置作业"},
                    {.icon = "notify", .title = "发通知"},
                    {.icon = "class_album", .title = "相册"},
                    {.icon = "class_album", .title = "班级动态"}},
        .others = {{.icon = "class_album", .title = "班级动态"},
                   {.icon = "group_up_tree", .title = "成长树"},
                   {.icon = "class_album", .title = "相册"},
                   {.icon = "student_check_work", .title = "通迅录"}},
    };
    return lists;
}

const std::map<std::string, ToolLists>& toolsByEdition() {
    // An edition with an entry uses it as it stands, with no filling up from generalTools(). The
    // entry for kLunvar has an empty others list, so its other roles get no tools at all, which is
    // not the same as having no entry.
    static const std::map<std::string, ToolLists> table = {
        {edition::kOrvin,
         {.teacher = {{.icon = "send_homework", .title = "布置作业"},
                      {.icon = "notify", .title = "发通知"},
                      {.icon = "class_notice", .title = "班级公告"},
                      {.icon = "group_chat", .title = "发起群聊"},
                      {.icon = "student_check_work", .title = "查考勤"},
                      {.icon = "class_album", .title = "看相册"},
                      {.icon = "call_icon", .title = "点击拨号"},
                      {.icon = "hotActivity", .title = "热门活动"}},
          .others = {{.icon = "class_album", .title = "看相册"},
                     {.icon = "class_notice", .title = "班级公告"},
                     {.icon = "group_chat", .title = "发起群聊"},
                     {.icon = "student_check_work", .title = "查考勤"},
                     {.icon = "hotActivity", .title = "热门活动"}}}},
        {edition::kWendaroProvince, wendaroProvinceTools()},
        {edition::kWendaro, withGrowthSpace(wendaroProvinceTools())},
        {edition::kLunvar,
         {.teacher = {{.icon = "send_homework", .title = "布置作业"},
                      {.icon = "send_sms", .title = "发通知"},
                      {.icon = "school_notice", .title = "发公告"},
                      {.icon = "course_select", .title = "查课程"}},
          .others = {}}},
    };
    return table;
}

// The home and market grids' tools (getAllTools): the Wendaro teacher's and
// other roles' lists, and every other edition's.
const FixedTools& wendaroTeacherGrid() {
    // getAllTools uses the row's position as the model id, so inserting or moving a row changes
    // the ids of those after it. Any code that acts on an id must change along with it.
    static const FixedTools tools = {
        {.icon = "send_sms", .title = "群发短信"},        {.icon = "send_homework", .title = "布置作业"},
        {.icon = "comment_student", .title = "点评学生"}, {.icon = "class_album", .title = "成长空间"},
        {.icon = "course_select", .title = "查询课程"},   {.icon = "electron_magazine", .title = "电子期刊"},
        {.icon = "class_notice", .title = "校园公告"},    {.icon = "online_server", .title = "在线客服--"}};
    return tools;
}

const FixedTools& wendaroOthersGrid() {
    static const FixedTools tools = {
        {.icon = "class_album", .title = "成长空间"},       {.icon = "course_select", .title = "查询课程"},
        {.icon = "electron_magazine", .title = "电子期刊"}, {.icon = "class_notice", .title = "校园公告"},
        {.icon = "online_server", .title = "在线客服--"},   {.icon = "score", .title = "查询成绩"},
        {.icon = "attendance", .title = "考勤查询"}};
    return tools;
}

const FixedTools& commonGrid() {
    // Serves each edition except kWendaro, kWendaroProvince included. The row titled "发短信", at
    // position 3, is the one withheld from parents.
    static const FixedTools tools = {
        {.icon = "send_homework", .title = "布置作业"}, {.icon = "class_notice", .title = "发通知"},
        {.icon = "group_chat", .title = "发起群聊"},    {.icon = "send_sms", .title = "发短信"},
        {.icon = "class_album", .title = "看相册"},     {.icon = "course_select", .title = "查课程"},
        {.icon = "score", .title = "查成绩"},           {.icon = "student_check_work", .title = "查考勤"}};
    return tools;
}

// The grid row a parent does not get.
constexpr const char* kParentsLeaveOut = "发短信";

std::string schoolSettingKey() {
    // The raw pointer is used within this one expression and not kept. It may be null when there
    // is no current role, which schoolSettingKeyOf accepts.
    return CPModuleData::schoolSettingKeyOf(QuvGlobal::sharedQuvGlobal()->currentRole().get());
}

}  // namespace

std::vector<std::shared_ptr<NameValueModel>> CPModuleData::getAllTools() {
    auto global = QuvGlobal::sharedQuvGlobal();
    // The common grid is the starting choice, replaced just for kWendaro. Both choices point at
    // static lists, so the pointer stays valid.
    const FixedTools* tools = &commonGrid();
    if (edition::current() == edition::kWendaro)
        tools = global->isTeacher() ? &wendaroTeacherGrid() : &wendaroOthersGrid();
    const bool parent = global->isParent();
    std::vector<std::shared_ptr<NameValueModel>> models;
    for (size_t i = 0; i < tools->size(); ++i) {
        const FixedTool& tool = (*tools)[i];
        // Skipping a row does not renumber the rest: a parent on the common grid gets ids 0, 1, 2,
        // 4, 5, 6 and 7. The comparison is of the whole title, so "群发短信" in the Wendaro teacher
        // list would not match.
        if (parent && std::string(tool.title) == kParentsLeaveOut) continue;
        models.push_back(NameValueModel::createWithModelId(std::to_string(i), tool.icon, std::string(tool.title)));
    }
    return models;
}

// Adding the role id gives each role its own record under the same base key; role 42 gets the base
// key followed by 42. Without a role the suffix is 0. Changing this form would leave records
// already saved under the old keys unread.
std::string CPModuleData::schoolSettingKeyOf(const RoleModel* role) {
    return std::string(kSchoolSettingKey) + std::to_string(role ? role->roleId : 0);
}

std::optional<std::vector<std::shared_ptr<TzNameValueModel>>> CPModuleData::getSchoolSettingModelListFromDisk() {
    auto bytes = platform::UserDefaults::standard()->dataForKey(schoolSettingKey());
    // Nothing stored under the role's key gives nullopt, so the caller can tell it from a record
    // that was read.
    if (!bytes) return std::nullopt;
    return ModelListArchive<TzNameValueModel>::unarchive(*bytes);
}

void CPModuleData::saveSchoolSettingToDisk(const std::vector<std::shared_ptr<TzNameValueModel>>& list) {
    // An empty list is not written, so an earlier record stays as it was. This method cannot be
    // used to clear the setting.
    if (list.empty()) return;
    auto defaults = platform::UserDefaults::standard();
    // The list is archived with the same model type that getSchoolSettingModelListFromDisk
    // unarchives, and under the same key. The two must change together.
    defaults->setData(ModelListArchive<TzNameValueModel>::archive(list), schoolSettingKey());
    defaults->synchronize();
}

std::vector<std::shared_ptr<NameValueModel>> CPModuleData::getAllToolsWithUserType(int32_t userType) {
    const auto& table = toolsByEdition();
    auto found = table.find(edition::current());
    // Looked up with find, since the table is const and an unlisted edition must fall through to
    // the general lists. Both sides are references to static lists, so nothing is copied.
    const ToolLists& lists = found != table.end() ? found->second : generalTools();
    // User type 1 selects the teacher list, and each other value the others list. The type comes
    // from the caller, whereas getAllTools asks the current session.
    const FixedTools& tools = userType == 1 ? lists.teacher : lists.others;
    std::vector<std::shared_ptr<NameValueModel>> models;
    // The ids are positions within the chosen list, so the same tool can have different ids by
    // role: in the province lists "查询课程" is 3 for a teacher and 0 for others. An empty list gives
    // an empty result.
    for (size_t i = 0; i < tools.size(); ++i)
        models.push_back(
            NameValueModel::createWithModelId(std::to_string(i), tools[i].icon, std::string(tools[i].title)));
    return models;
}

}  // namespace quv
