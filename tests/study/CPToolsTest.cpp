// The fixed tool grids by edition and role, and the role's term record.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "core-session/QuvGlobal.h"
#include "core-session/RoleModel.h"
#include "data/Edition.h"
#include "platform/foundation/Bundle.h"
#include "session/UserModuleModels.h"
#include "study/CPModuleData.h"
#include "tests/support/TestSession.h"
#include "views/rows/TzNameValue.h"

using namespace quv;
using namespace quv::test;

namespace {

// "id:key:title" of each tool.
std::vector<std::string> rowsOf(const std::vector<std::shared_ptr<NameValueModel>>& tools) {
    std::vector<std::string> rows;
    // A tool without a title gives an empty last part, as in "3:send_sms:", instead of failing on
    // the missing value.
    for (const auto& tool : tools) rows.push_back(tool->modelId + ":" + tool->name + ":" + tool->val.value_or(""));
    return rows;
}

// Titles are left out here, so the grid cases compare ids, keys and order; a title is checked
// separately through rowsOf.
std::vector<std::string> keysOf(const std::vector<std::shared_ptr<NameValueModel>>& tools) {
    std::vector<std::string> keys;
    for (const auto& tool : tools) keys.push_back(tool->modelId + ":" + tool->name);
    return keys;
}

}  // namespace

TEST(CPTools, TheHomeGridsFollowTheEditionAndTheRole) {
    struct Case {
        const char* edition;
        int32_t roleType;  // 0: nobody signed in
        std::vector<std::string> keys;
    };
    // Under kTarsel, role 2 loses send_sms but the other tools keep their ids, so the ids jump
    // from 2 to 4. Under kKesmar the same gap shows for role 3. The kWendaro grids count from 0
    // without a gap and hold different tools for role 1 and role 2, while kWendaroProvince gives
    // role 1 the same grid as kTarsel.
    const Case cases[] = {
        {.edition = edition::kTarsel,
         .roleType = 1,
         .keys = {"0:send_homework", "1:class_notice", "2:group_chat", "3:send_sms", "4:class_album", "5:course_select",
                  "6:score", "7:student_check_work"}},
        {.edition = edition::kTarsel,
         .roleType = 2,
         .keys = {"0:send_homework", "1:class_notice", "2:group_chat", "4:class_album", "5:course_select", "6:score",
                  "7:student_check_work"}},
        {.edition = edition::kTarsel,
         .roleType = 3,
         .keys = {"0:send_homework", "1:class_notice", "2:group_chat", "3:send_sms", "4:class_album", "5:course_select",
                  "6:score", "7:student_check_work"}},
        {.edition = edition::kKesmar,
         .roleType = 3,
         .keys = {"0:send_homework", "1:class_notice", "2:group_chat", "4:class_album", "5:course_select", "6:score",
                  "7:student_check_work"}},
        {.edition = edition::kWendaro,
         .roleType = 1,
         .keys = {"0:send_sms", "1:send_homework", "2:comment_student", "3:class_album", "4:course_select",
                  "5:electron_magazine", "6:class_notice", "7:online_server"}},
        {.edition = edition::kWendaro,
         .roleType = 2,
         .keys = {"0:class_album", "1:course_select", "2:electron_magazine", "3:class_notice", "4:online_server",
                  "5:score", "6:attendance"}},
        {.edition = edition::kWendaro,
         .roleType = 0,
         .keys = {"0:class_album", "1:course_select", "2:electron_magazine", "3:class_notice", "4:online_server",
                  "5:score", "6:attendance"}},
        {.edition = edition::kWendaroProvince,
         .roleType = 1,
         .keys = {"0:send_homework", "1:class_notice", "2:group_chat", "3:send_sms", "4:class_album", "5:course_select",
                  "6:score", "7:student_check_work"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.edition) + " " + std::to_string(c.roleType));
        // The edition follows the bundle name, so the override has to be in place before
        // getAllTools() is called.
        platform::Bundle::main().overrideInfo("CFBundleName", std::string(c.edition));
        // The user is cleared before each case because the one with roleType 0 comes right after a
        // role 2 case that expects the same grid. A role left signed in would let it pass without
        // testing the signed-out state.
        QuvGlobal::sharedQuvGlobal()->setUserModel(nullptr);
        if (c.roleType != 0) switchToRoleWithDatabase(7300 + c.roleType, c.roleType);
        EXPECT_EQ(keysOf(CPModuleData::getAllTools()), c.keys);
    }
    // The loop ends on kWendaroProvince, and the override lasts beyond it, so the edition is set
    // again for the checks below.
    platform::Bundle::main().overrideInfo("CFBundleName", std::string(edition::kTarsel));
    switchToRoleWithDatabase(7301, 1);
    // Position 3 is send_sms because role 1 keeps that tool in this edition; for role 2 the same
    // position would hold class_album.
    EXPECT_EQ(rowsOf(CPModuleData::getAllTools()).at(3), "3:send_sms:发短信");
    // The messages tab's lists leave nothing out, and a key may come twice.
    EXPECT_EQ(keysOf(CPModuleData::getAllToolsWithUserType(1)),
              (std::vector<std::string>{"0:send_homework", "1:notify", "2:class_album", "3:class_album"}));
    // Role 1 is still signed in here, so this list follows the type passed in and not the current
    // role.
    EXPECT_EQ(keysOf(CPModuleData::getAllToolsWithUserType(2)),
              (std::vector<std::string>{"0:class_album", "1:group_up_tree", "2:class_album", "3:student_check_work"}));
}

TEST(CPTools, EachRoleKeepsItsOwnTermRecordAndAnEmptyListStoresNothing) {
    auto row = [](const char* id, const char* name, const char* value) {
        auto model = std::make_shared<TzNameValueModel>();
        model->modelId = id;
        model->name = name;
        model->val = value;
        return model;
    };
    // A null result becomes the single entry "none", which keeps a role without a record apart
    // from one whose stored list is empty.
    auto stored = [] {
        std::vector<std::string> out;
        auto list = CPModuleData::getSchoolSettingModelListFromDisk();
        if (!list) return std::vector<std::string>{"none"};
        for (const auto& m : *list) out.push_back(m->name.value_or("") + "=" + m->val.value_or(""));
        return out;
    };
    switchToRoleWithDatabase(7401, 1);
    EXPECT_EQ(stored(), (std::vector<std::string>{"none"}));
    CPModuleData::saveSchoolSettingToDisk({row("1", "开学日期", "2026-02-23"), row("2", "期末日期", "2026-07-10")});
    // Saving an empty list after a real one must leave the two rows in place, so this call cannot
    // be used to clear a record.
    CPModuleData::saveSchoolSettingToDisk({});
    EXPECT_EQ(stored(), (std::vector<std::string>{"开学日期=2026-02-23", "期末日期=2026-07-10"}));
    switchToRoleWithDatabase(7402, 2);
    EXPECT_EQ(stored(), (std::vector<std::string>{"none"}));
    // The second role saves the same id and name with another date. If both roles shared one
    // record, the check after switching back would read 2026-03-01 instead of 2026-02-23.
    CPModuleData::saveSchoolSettingToDisk({row("1", "开学日期", "2026-03-01")});
    switchToRoleWithDatabase(7401, 1);
    EXPECT_EQ(stored().front(), "开学日期=2026-02-23");
}
