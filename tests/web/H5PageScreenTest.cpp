/*
 * Checks how the local H5 page screen puts the signed-in role's data into a bundled page. A test
 * signs a role in on the shared QuvGlobal, gets the screen by class name, sets its folder and
 * calls view(), which starts the load. The script test leaves the screen out and examines the
 * string from getUserInfo() directly. The last test covers pages that yield no html and class
 * names the registry must refuse.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "core-session/QuvGlobal.h"
#include "core-session/RoleModel.h"
#include "core-session/UserModel.h"
#include "data/DataConfig.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/ClassRegistry.h"
#include "platform/foundation/Console.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/View.h"
#include "tests/support/Waiting.h"
#include "web/BaseH5TempViewController.h"

using namespace quv;

namespace {

// Replaces the user and role that an earlier test or loop pass left on the shared object, so call
// it before view() or getUserInfo().
std::shared_ptr<RoleModel> signIn(int32_t roleType, const std::string& roleName) {
    auto role = std::make_shared<RoleModel>();
    role->roleType = roleType;
    role->roleId = 4321;
    role->schoolId = 77;
    role->areaAbb = "tz";
    role->roleName = roleName;
    auto global = QuvGlobal::sharedQuvGlobal();
    global->setUserModel(std::make_shared<UserModel>());
    global->setCurrentRole(role);
    return role;
}

// EXPECT does not stop the test: a failed lookup still returns null, and callers must assert the
// result before using it.
std::shared_ptr<BaseH5TempViewController> pageScreen(const std::string& directory) {
    auto made = platform::ClassRegistry<platform::ui::ViewController>::create("BaseH5TempViewController");
    auto screen = std::dynamic_pointer_cast<BaseH5TempViewController>(made);
    EXPECT_TRUE(screen) << "the page screen is found by its class name";
    if (screen) screen->directory = directory;
    return screen;
}

// Overlapping matches count too, because the search resumes one character after the last hit: "aa"
// is found twice in "aaa".
size_t count(const std::string& text, const std::string& part) {
    size_t n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
}

}  // namespace

TEST(H5PageScreen, LoadsTheFolderPageWithTheRolesData) {
    signIn(1, "王老师");
    for (const std::string folder : {"H5/notice", "H5/notice_school", "H5/olwords", "H5/attendance", "H5/stuAttend"}) {
        SCOPED_TRACE(folder);
        auto screen = pageScreen(folder);
        ASSERT_TRUE(screen);
        screen->view();
        auto web = screen->webView();
        ASSERT_TRUE(web);
        EXPECT_EQ(web->frame().size, screen->screenSize);
        ASSERT_TRUE(WAIT_FOR(!web->isLoading()));
        const std::string& html = web->html();
        EXPECT_EQ(html.find(BaseH5TempViewController::kUserInfoPlaceholder), std::string::npos);
        EXPECT_NE(html.find(BaseH5TempViewController::getUserInfo()), std::string::npos);
        EXPECT_NE(html.find("userName:\"王老师\""), std::string::npos);
        // The userId is the role's roleId, and both type fields are 1 for a role of type 1.
        EXPECT_NE(html.find("schoolId:77,userId:4321,areaAbb:\"tz\",userType:1,accountType:1"), std::string::npos);
        const std::string ctx = "ctx:\"" + DataConfig::GET_BASE_URL() + "/" + DataConfig::GET_H5_PATH() + "\"";
        EXPECT_NE(html.find(ctx), std::string::npos);
        // The base is the resource root with a closing slash, so relative addresses in a page
        // start there and not in the page's own folder.
        EXPECT_EQ(web->baseURL(), "file://" + platform::Bundle::main().resourcePath().string() + "/");
    }
}

TEST(H5PageScreen, RoleTextsCannotLeaveTheirScriptString) {
    const std::string hostile[] = {"a'</script><script>alert(1)//", "x\\'; evil(); '", "line\nbreak", "\xE2\x80\xA8sep",
                                   "<!--"};
    for (const std::string& name : hostile) {
        SCOPED_TRACE(name);
        signIn(2, name);
        const std::string script = BaseH5TempViewController::getUserInfo();
        EXPECT_EQ(count(script, "</script>"), 1u);
        // One for the opening and one for the closing tag, so a "<" inside the name has to appear
        // in escaped form.
        EXPECT_EQ(count(script, "<"), 2u) << "only the script's own tags";
        // The name's literal ends at the first unescaped quote after "userName:" and reads back exact.
        const size_t start = script.find("userName:\"") + 9;
        // The 9 characters of userName: put start on the opening quote. The scan begins behind it
        // and relies on no sample name ending in a backslash.
        size_t end = start + 1;
        while (end < script.size() && !(script[end] == '"' && script[end - 1] != '\\')) ++end;
        ASSERT_LT(end, script.size());
        EXPECT_EQ(script.substr(end + 1), ",device:'ios'};</script>");
        EXPECT_EQ(nlohmann::json::parse(script.substr(start, end + 1 - start)).get<std::string>(), name);
        EXPECT_EQ(script.find('\n'), std::string::npos);
        EXPECT_EQ(script.find("\xE2\x80\xA8"), std::string::npos);
    }
}

TEST(H5PageScreen, AMissingPageLeavesTheViewEmpty) {
    signIn(3, "学生");
    auto screen = pageScreen("H5/none");
    ASSERT_TRUE(screen);
    // Must stand before view(), because the message is looked for right after that call, without
    // waiting for a load.
    platform::console::Capture capture;
    screen->view();
    EXPECT_TRUE(screen->webView()->html().empty());
    EXPECT_TRUE(capture.contains("local page not found"));
    auto escaping = pageScreen("../..");
    ASSERT_TRUE(escaping);
    // Folder and index together point outside the resource folder, and the outcome must be the
    // same empty html.
    escaping->index = "etc/passwd";
    escaping->view();
    EXPECT_TRUE(escaping->webView()->html().empty());
    // Classes that do not exist are not made.
    for (const char* name : {"HomeWorkViewController", "H5AlbumViewController", ""}) {
        EXPECT_FALSE(platform::ClassRegistry<platform::ui::ViewController>::has(name)) << name;
        EXPECT_EQ(platform::ClassRegistry<platform::ui::ViewController>::create(name), nullptr) << name;
    }
}
