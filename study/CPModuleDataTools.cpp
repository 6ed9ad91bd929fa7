// The messages tab's fixed tool lists, by edition and role.
#include <map>
#include <utility>

#include "data/Edition.h"
#include "session/UserModuleModels.h"
#include "study/CPModuleData.h"

namespace quv {

namespace {

// One tool: its icon's picture name and its title.
struct FixedTool {
    const char* icon;
    const char* title;
};
using FixedTools = std::vector<FixedTool>;

struct ToolLists {
    FixedTools teacher;
    FixedTools others;
};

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
    for (auto* list : {&lists.teacher, &lists.others}) {
        for (auto& tool : *list) {
            if (std::string(tool.title) == "班级相册") tool.title = "成长空间";
        }
    }
    return lists;
}

// Every edition without a list of its own.
const ToolLists& generalTools() {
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

}  // namespace

std::vector<std::shared_ptr<NameValueModel>> CPModuleData::getAllToolsWithUserType(int32_t userType) {
    const auto& table = toolsByEdition();
    auto found = table.find(edition::current());
    const ToolLists& lists = found != table.end() ? found->second : generalTools();
    const FixedTools& tools = userType == 1 ? lists.teacher : lists.others;
    std::vector<std::shared_ptr<NameValueModel>> models;
    for (size_t i = 0; i < tools.size(); ++i)
        models.push_back(
            NameValueModel::createWithModelId(std::to_string(i), tools[i].icon, std::string(tools[i].title)));
    return models;
}

}  // namespace quv
