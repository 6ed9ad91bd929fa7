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
        .teacher = {{"share_sms", "群发短信"},
                    {"send_homework", "布置作业"},
                    {"attendance", "考勤查询"},
                    {"course_select", "查询课程"},
                    {"class_album", "班级相册"},
                    {"class_notic", "发布公告"},
                    {"comment", "点评学生"},
                    {"electronic_journal", "电子期刊"}},
        .others = {{"course_select", "查询课程"},
                   {"score", "查询成绩"},
                   {"attendance", "考勤查询"},
                   {"class_album", "班级相册"},
                   {"electronic_journal", "电子期刊"}},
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
        .teacher = {{"send_homework", "布置作业"},
                    {"notify", "发通知"},
                    {"class_album", "相册"},
                    {"class_album", "班级动态"}},
        .others = {{"class_album", "班级动态"},
                   {"group_up_tree", "成长树"},
                   {"class_album", "相册"},
                   {"student_check_work", "通迅录"}},
    };
    return lists;
}

const std::map<std::string, ToolLists>& toolsByEdition() {
    static const std::map<std::string, ToolLists> table = {
        {edition::kOrvin,
         {.teacher = {{"send_homework", "布置作业"},
                      {"notify", "发通知"},
                      {"class_notice", "班级公告"},
                      {"group_chat", "发起群聊"},
                      {"student_check_work", "查考勤"},
                      {"class_album", "看相册"},
                      {"call_icon", "点击拨号"},
                      {"hotActivity", "热门活动"}},
          .others = {{"class_album", "看相册"},
                     {"class_notice", "班级公告"},
                     {"group_chat", "发起群聊"},
                     {"student_check_work", "查考勤"},
                     {"hotActivity", "热门活动"}}}},
        {edition::kWendaroProvince, wendaroProvinceTools()},
        {edition::kWendaro, withGrowthSpace(wendaroProvinceTools())},
        {edition::kLunvar,
         {.teacher = {{"send_homework", "布置作业"},
                      {"send_sms", "发通知"},
                      {"school_notice", "发公告"},
                      {"course_select", "查课程"}},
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
