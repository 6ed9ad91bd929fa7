// Base data of the role: classes and subjects kept per role, the other
// base-data commands, and the tables' version step.
#include <gtest/gtest.h>

#include "data/AttachmentModels.h"
#include "data/DBHelper.h"
#include "data/DataDefault.h"
#include "platform/foundation/Console.h"
#include "platform/foundation/Sandbox.h"
#include "platform/foundation/SharedInstances.h"
#include "session/BasicModuleData.h"
#include "session/SessionLaunch.h"
#include "session/UserModuleModels.h"
#include "tests/session/SessionFixture.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/Waiting.h"

using namespace quv;
using namespace quv::test;
using nlohmann::json;

namespace {

// Reduces the models to their names, so that one expectation compares a whole list, order
// included.
std::vector<std::string> names(const std::vector<std::shared_ptr<ClassModel>>& classes) {
    std::vector<std::string> out;
    for (const auto& c : classes) out.push_back(c->name);
    return out;
}

std::shared_ptr<BasicModuleData> basic() {
    return BasicModuleData::sharedBasicModuleData();
}

}  // namespace

// Fixture that answers the two reloads the tests depend on, classes and subjects, before any
// sign-in happens. The class reply is computed from each request, so one route serves several
// roles with lists that can be told apart, while the subject reply is the same for every role.
class BaseData : public SessionTest {
protected:
    // Each teacher gets the classes named after its role id.
    void SetUp() override {
        // Comes first because the routes below are registered on the back end the base fixture
        // provides.
        SessionTest::SetUp();
        // Builds the reply from the userId in the request. Role 11 gets ids 111 and 112 with the
        // names "11-一班" and "11-二班"; role 12 gets 121 and 122. A list stored under the wrong role
        // therefore shows in its names.
        auto perRole = [](const RecordedRequest& request) {
            int64_t roleId = 0;
            // Without a JSON body, or with a userId that is not a number, roleId stays 0 and the
            // names begin with "0-", so a request sent for no role fails the name checks instead
            // of breaking the handler.
            if (request.json) {
                auto userId = request.json->find("userId");
                if (userId != request.json->end() && userId->is_number()) roleId = userId->get<int64_t>();
            }
            json body = envelope(1, "ok", BasicModuleData::kReloadClassListCmd);
            body["items"] = {{{"id", roleId * 10 + 1}, {"name", std::to_string(roleId) + "-一班"}},
                             {{"id", roleId * 10 + 2}, {"name", std::to_string(roleId) + "-二班"}},
                             {{"id", 99}}};  // no name: left out
            return Reply{.body = body.dump()};
        };
        // The route is made of the module path and the command, so the class and subject reloads,
        // which share the path, get different answers.
        backend.onRequest(commandRoute(DataConfig::GET_BASIC_MODULE(), BasicModuleData::kReloadClassListCmd), perRole);
        reply(DataConfig::GET_BASIC_MODULE(), BasicModuleData::kReloadSubjectListCmd,
              {{"items", {{{"id", 1}, {"name", "语文"}, {"iconUrl", "yw.png"}}}}});
    }
    Route basicRoute(int64_t cmd) { return commandRoute(DataConfig::GET_BASIC_MODULE(), cmd); }
};

// Chooses one role, then the other, and checks that the local lists follow the current role. A
// second process then opens the same home directory, where nothing kept in this process's memory
// can help it.
TEST_F(BaseData, ClassesAndSubjectsAreKeptPerRoleAndSurviveARestart) {
    auto user = login({roleJson(11, 1, 101), roleJson(12, 1, 102)});
    UserModuleData::changeRoleWithSelectedRole(user->roles[0], nullptr);
    // The reload runs in the background after the role change, so the local list is polled until
    // it has filled. Two of the three items sent are expected, as the one without a name is
    // dropped.
    ASSERT_TRUE(WAIT_FOR(basic()->localClassList().size() == 2));
    ASSERT_TRUE(WAIT_FOR(basic()->localSubjectList().size() == 1));
    EXPECT_EQ(names(basic()->localClassList()), (std::vector<std::string>{"11-一班", "11-二班"}));
    EXPECT_EQ(basic()->localSubjectList()[0]->iconUrl, "yw.png");

    UserModuleData::changeRoleWithSelectedRole(QuvGlobal::sharedQuvGlobal()->userModel()->roles[1], nullptr);
    // The size alone would not do here: role 11's list also has two entries, so the wait could end
    // on the old list. The first name shows that role 12's list has taken its place.
    ASSERT_TRUE(waitFor("list.size() == 2 && list[0]->name == \"12-一班\"", [] {
        auto list = basic()->localClassList();
        return list.size() == 2 && list[0]->name == "12-一班";
    }));
    // Lets the work of the second change, the subject reload included, come to an end before the
    // child reads the files.
    WAIT_FOR(nothingUnderWay());

    // The child learns this process's sandbox root through the environment. Its failed
    // expectations come back as an exit status other than 0.
    int status = runTestInChildProcess("BaseDataChild.ListsComeBackFromTheRoleDatabase",
                                       {{"QUV_PARENT_HOME", platform::sandbox::root().string()}});
    EXPECT_EQ(status, 0);
}

// Second half of the restart test: restores the session from the parent's files and reads the
// lists without registering any reply, so what it finds must come from the disk.
TEST(BaseDataChild, ListsComeBackFromTheRoleDatabase) {
    // Skipping comes before the environment is read, since QUV_PARENT_HOME is set only by the
    // parent test and getenv gives null without it.
    if (!isChildProcess()) GTEST_SKIP() << "runs as a child of BaseData.ClassesAndSubjectsAreKeptPerRole...";
    // The order matters: the root is moved first, then the shared instances are dropped, and only
    // then is the session restored, so that it is read from the parent's directory and not from
    // this process's own.
    platform::sandbox::setRoot(std::getenv("QUV_PARENT_HOME"));
    platform::SharedInstances::resetAll();
    SessionLaunch::restoreSession();
    ASSERT_TRUE(QuvGlobal::sharedQuvGlobal()->getIsLogin());
    // Role 12 was current when the parent started the child, so its names are expected, not those
    // of role 11, whose list was loaded earlier.
    EXPECT_EQ(names(basic()->localClassList()), (std::vector<std::string>{"12-一班", "12-二班"}));
    EXPECT_EQ(basic()->localSubjectList().size(), 1u);
    // A plain TEST has no fixture whose TearDown could end the polling, so it is stopped by hand.
    UserManager::sharedUserManager()->stopMessagePolling();
}

// An empty reply counts as a success and hands over an empty list, yet the stored list stays as it
// was. Callers must therefore not take the delivered value for what localClassList returns.
TEST_F(BaseData, AnEmptyReloadKeepsTheStoredList) {
    login({roleJson(11, 1, 101)});
    // The reload started by the sign-in has to finish with its two classes before the route is
    // given an empty answer; otherwise there would be no stored list to keep.
    ASSERT_TRUE(WAIT_FOR(basic()->localClassList().size() == 2));
    reply(DataConfig::GET_BASIC_MODULE(), BasicModuleData::kReloadClassListCmd, {{"items", json::array()}});
    auto delivery = Outcome<std::vector<std::shared_ptr<ClassModel>>>::make();
    basic()->requestReloadClassList(delivery->start(), delivery->success(), delivery->failure());
    ASSERT_TRUE(waitFor(*delivery));
    EXPECT_EQ(delivery->successes, 1);
    EXPECT_TRUE(delivery->value.empty());
    EXPECT_EQ(basic()->localClassList().size(), 2u);

    // A reply without "items" is read the same way.
    reply(DataConfig::GET_BASIC_MODULE(), BasicModuleData::kReloadClassListCmd);
    auto none = Outcome<std::vector<std::shared_ptr<ClassModel>>>::make();
    // The start block is optional and may be null, as here.
    basic()->requestReloadClassList(nullptr, none->success(), none->failure());
    ASSERT_TRUE(waitFor(*none));
    EXPECT_EQ(basic()->localClassList().size(), 2u);
}

// Calls four commands without a signed-in user in two editions, then three that need no user. A
// refusal carries code 100 and leaves the start block unused; whether the subject reload is
// refused depends on the edition.
TEST_F(BaseData, TheGateAndTheCommandsThatGoOutSignedOut) {
    struct Case {
        const char* edition;
        bool subjectsSent;
    };
    for (const Case& c : {Case{"QuvTarsel", false}, Case{"QuvWendaroProvince", true}}) {
        SCOPED_TRACE(c.edition);
        runAs(c.edition);
        // Drops what was recorded for the edition before, so that the counts below belong to this
        // case.
        backend.clearRequests();
        auto classes = Outcome<std::vector<std::shared_ptr<ClassModel>>>::make();
        basic()->requestReloadClassList(classes->start(), classes->success(), classes->failure());
        auto subjects = Outcome<std::vector<std::shared_ptr<MySubjectModel>>>::make();
        basic()->requestReloadSubjectList(subjects->start(), subjects->success(), subjects->failure());
        auto info = Outcome<std::vector<std::shared_ptr<NameValueModel>>>::make();
        basic()->requestClassInfoByGradeId(3, 7, info->start(), info->success(), info->failure());
        // Real, though blank, parameters are passed: null ones are answered with code 101, which
        // would hide whether the gate refused the call.
        auto share = Outcome<std::string>::make();
        basic()->requestShareToGrowTree(std::make_shared<ShareToGrowTreeParams>(), share->start(), share->success(),
                                        share->failure());
        // The pairs copy starts and code at this point, with no wait before them, so the check
        // also shows that a refusal is delivered within the call itself.
        for (auto [starts, code] : {std::pair{classes->starts, classes->code}, std::pair{info->starts, info->code},
                                    std::pair{share->starts, share->code}}) {
            EXPECT_EQ(starts, 0);
            EXPECT_EQ(code, 100);
        }
        if (c.subjectsSent) {
            ASSERT_TRUE(waitFor(*subjects));
            EXPECT_EQ(subjects->starts, 1);
            EXPECT_EQ(backend.requestsFor(basicRoute(BasicModuleData::kReloadSubjectListCmd)).size(), 1u);
        } else {
            // Here the subject reload is refused as well. Waiting for pending work first gives a
            // request sent by mistake the time to arrive before the list is found empty.
            EXPECT_EQ(subjects->code, 100);
            WAIT_FOR(nothingUnderWay());
            EXPECT_TRUE(backend.requests().empty());
        }
    }

    // Sent whether signed in or not.
    runAs("QuvTarsel");
    reply(DataConfig::GET_BASIC_MODULE(), BasicModuleData::kCPSubjectListCmd,
          {{"items", {{{"id", 5}, {"name", "美术"}}}}});
    reply(DataConfig::GET_BASIC_MODULE(), BasicModuleData::kUpgradeCheckCmd,
          {{"hasNew", true}, {"isHardUpgrade", false}, {"appVersion", "2.0.0"}});
    // Two commas in a row enclose an empty word. The split keeps it, so four entries are expected
    // from this text, the third of them "".
    reply(DataConfig::GET_BASIC_MODULE(), BasicModuleData::kSensitiveWordsCmd, {{"sensitiveWords", "甲,乙,,丙"}});
    auto cp = Outcome<std::vector<std::shared_ptr<MySubjectModel>>>::make();
    basic()->requestCPSubjectList(cp->start(), cp->success(), cp->failure());
    auto upgrade = Outcome<std::shared_ptr<UpgradeModel>>::make();
    basic()->requestUpgradeCheck(upgrade->start(), upgrade->success(), upgrade->failure());
    auto words = Outcome<std::vector<std::string>>::make();
    basic()->requestSensitiveWords(words->start(), words->success(), words->failure());
    // All three requests are already out, so waiting for them one after another does not depend on
    // the order of their replies.
    ASSERT_TRUE(waitFor(*cp) && waitFor(*upgrade) && waitFor(*words));
    ASSERT_EQ(cp->value.size(), 1u);
    EXPECT_EQ(cp->value[0]->name, "美术");
    ASSERT_TRUE(upgrade->value);
    EXPECT_TRUE(upgrade->value->hasNew);
    EXPECT_EQ(upgrade->value->appVersion, "2.0.0");
    EXPECT_EQ(words->value, (std::vector<std::string>{"甲", "乙", "", "丙"}));
    // The upgrade check sends the running bundle's short version, which is compared here with the
    // body the back end received.
    auto upgradeBody = backend.requestsFor(basicRoute(BasicModuleData::kUpgradeCheckCmd)).at(0).json;
    EXPECT_EQ((*upgradeBody)["appVersion"], platform::Bundle::main().shortVersion());

    // Without their keys the last two fail.
    reply(DataConfig::GET_BASIC_MODULE(), BasicModuleData::kUpgradeCheckCmd, {{"hasNew", true}});
    // The reply itself reports success but has no "sensitiveWords". That is a failure for this
    // command, unlike the class reload, which reads a reply without "items" as an empty list.
    reply(DataConfig::GET_BASIC_MODULE(), BasicModuleData::kSensitiveWordsCmd);
    auto noHard = Outcome<std::shared_ptr<UpgradeModel>>::make();
    basic()->requestUpgradeCheck(nullptr, noHard->success(), noHard->failure());
    auto noWords = Outcome<std::vector<std::string>>::make();
    basic()->requestSensitiveWords(nullptr, noWords->success(), noWords->failure());
    ASSERT_TRUE(waitFor(*noHard) && waitFor(*noWords));
    EXPECT_EQ(noHard->failures, 1);
    EXPECT_EQ(noWords->failures, 1);
}

// Follows values from the caller into the request body: what is filled in, what is left out, and
// that a school passed as an argument wins over the one of the current role.
TEST_F(BaseData, SharingAndClassesOfAGradeSendTheirOwnValues) {
    login({roleJson(11, 2, 101)});
    reply(DataConfig::GET_BASIC_MODULE(), BasicModuleData::kShareToGrowTreeCmd, {{"msg", "已分享"}});
    reply(DataConfig::GET_BASIC_MODULE(), BasicModuleData::kClassInfoByGradeCmd,
          {{"items", {{{"id", "41"}, {"name", "四班"}}, {{"name", "无编号"}}}}});

    auto missing = Outcome<std::string>::make();
    // Null parameters are refused before the start block runs and before anything is sent. The
    // result is read without waiting because it is delivered inside the call.
    basic()->requestShareToGrowTree(nullptr, missing->start(), missing->success(), missing->failure());
    EXPECT_EQ(missing->code, 101);
    EXPECT_EQ(missing->text, "提交失败，缺少相关参数");
    EXPECT_EQ(missing->starts, 0);

    auto params = std::make_shared<ShareToGrowTreeParams>();
    params->infoType = 2;
    params->title = "作业";
    auto share = Outcome<std::string>::make();
    basic()->requestShareToGrowTree(params, share->start(), share->success(), share->failure());
    ASSERT_TRUE(waitFor(*share));
    EXPECT_EQ(share->value, "已分享");
    auto body = *backend.requestsFor(basicRoute(BasicModuleData::kShareToGrowTreeCmd)).at(0).json;
    // infoId was left empty and goes out as the text "0". The replacement is made for the request
    // alone, as the check of params below shows.
    EXPECT_EQ(body["infoId"], "0");
    EXPECT_EQ(body["infoType"], 2);
    EXPECT_EQ(body["title"], "作业");
    EXPECT_EQ(params->infoId, "") << "the caller's parameters are not changed";
    EXPECT_FALSE(body.contains("images")) << "no pictures, no list";

    // A page's pictures travel as a list of objects.
    ASSERT_TRUE(params->takeImages(json::array(
        {{{"thumb", "http://127.0.0.1:9/t1.jpg"}, {"original", "http://127.0.0.1:9/o1.jpg"}}, "bare text"})));
    auto pictured = Outcome<std::string>::make();
    basic()->requestShareToGrowTree(params, pictured->start(), pictured->success(), pictured->failure());
    ASSERT_TRUE(waitFor(*pictured));
    // Index 1 is the second share that reached the back end. The call with null parameters was not
    // sent and so takes up no index.
    auto picturedBody = *backend.requestsFor(basicRoute(BasicModuleData::kShareToGrowTreeCmd)).at(1).json;
    // Of the two entries given to takeImages, the plain text was dropped and the object is sent
    // with both of its addresses.
    EXPECT_EQ(picturedBody["images"],
              json::array({{{"thumb", "http://127.0.0.1:9/t1.jpg"}, {"original", "http://127.0.0.1:9/o1.jpg"}}}));

    auto info = Outcome<std::vector<std::shared_ptr<NameValueModel>>>::make();
    basic()->requestClassInfoByGradeId(3, 777, info->start(), info->success(), info->failure());
    ASSERT_TRUE(waitFor(*info));
    // Two items were answered, but the one without an id is left out. The id "41" arrives as text
    // and is kept as text.
    ASSERT_EQ(info->value.size(), 1u);
    EXPECT_EQ(info->value[0]->modelId, "41");
    auto infoBody = *backend.requestsFor(basicRoute(BasicModuleData::kClassInfoByGradeCmd)).at(0).json;
    EXPECT_EQ(infoBody["schoolId"], 777) << "the given school, not the role's";
    EXPECT_EQ(infoBody["gradeId"], 3);
}

// takeImages replaces the pictures when the value is a list with at least one object. In other
// cases it returns false and changes nothing, so a page that sends something unusable does not
// wipe earlier pictures.
TEST(GrowTreePictures, APageListGivesItsObjectsOrLeavesThePicturesAlone) {
    struct Case {
        const char* name;
        json list;
        bool taken;
        std::vector<std::string> originals;  // of the pictures afterwards
    };
    const Case cases[] = {
        {.name = "objects",
         .list = json::array({{{"original", "a"}}, {{"original", "b"}, {"thumb", "tb"}}}),
         .taken = true,
         .originals = {"a", "b"}},
        {.name = "mixed",
         .list = json::array({1, "x", nullptr, {{"original", "c"}}}),
         .taken = true,
         .originals = {"c"}},
        {.name = "empty list", .list = json::array(), .taken = false, .originals = {"kept"}},
        {.name = "no object", .list = json::array({"x", 2}), .taken = false, .originals = {"kept"}},
        {.name = "not a list", .list = {{"original", "d"}}, .taken = false, .originals = {"kept"}},
        {.name = "a text", .list = "[{\"original\":\"e\"}]", .taken = false, .originals = {"kept"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ShareToGrowTreeParams params;
        // Each case starts with one picture named "kept", which makes a replaced list
        // distinguishable from an untouched one.
        ASSERT_TRUE(params.takeImages(json::array({{{"original", "kept"}}})));
        // In the mixed case 1, "x" and null are skipped and only "c" remains. A single object
        // outside a list is not taken, nor is a text that merely contains JSON, as it is not
        // parsed.
        EXPECT_EQ(params.takeImages(c.list), c.taken);
        std::vector<std::string> originals;
        for (const auto& image : params.images) originals.push_back(image->original);
        EXPECT_EQ(originals, c.originals);
    }
}

// Brings the class table into two states by hand: an old shape with an old version number, and no
// table at all under a current version number. The first is upgraded by createAllTable, the second
// repaired by a reload.
TEST_F(BaseData, AnOlderClassTableGetsItsCountColumnOnce) {
    login({roleJson(11, 2, 101)});
    auto imp = DBHelper::sharedDBHelper()->imp();
    auto columns = [&] {
        return imp->fetchDataWithSql("PRAGMA table_info(\"myClass\")", [](sql::ResultSet* rs) {
            std::vector<std::string> names;
            while (rs && rs->next()) names.push_back(rs->stringForColumn("name").value_or(""));
            return names;
        });
    };
    EXPECT_EQ(columns(), (std::vector<std::string>{"id", "name", "count"}));
    EXPECT_EQ(MyClassTable::sharedMyClassTable()->currentTableVersion(), 25);

    // A table of an older version without the column.
    ASSERT_TRUE(imp->excuteSql("DROP TABLE \"myClass\""));
    ASSERT_TRUE(imp->excuteSql("CREATE TABLE \"myClass\" (\"id\" INTEGER, \"name\" TEXT)"));
    ASSERT_TRUE(imp->excuteSql("INSERT INTO \"myClass\" VALUES (5, '五班')"));
    // Version 12 is below the current 25, which is what makes createAllTable run the step that
    // adds the column. With the version left at 25 the table would count as up to date.
    MyClassTable::sharedMyClassTable()->setCurrentTableVersion(12);
    DBHelper::createAllTable();
    EXPECT_EQ(columns(), (std::vector<std::string>{"id", "name", "count"}));
    EXPECT_EQ(MyClassTable::sharedMyClassTable()->currentTableVersion(), 25);
    // The row inserted before the step is still there, so the column was added without losing the
    // stored classes.
    EXPECT_EQ(names(basic()->localClassList()), (std::vector<std::string>{"五班"}));

    // A table that is gone while the version says it is current is made
    // anew by the next reload, with the class size.
    ASSERT_TRUE(imp->excuteSql("DROP TABLE \"myClass\""));
    // Capturing starts only after the drop, so the text searched at the end covers the reload and
    // the making of the table anew.
    platform::console::Capture capture;
    auto reloaded = Outcome<std::vector<std::shared_ptr<ClassModel>>>::make();
    basic()->requestReloadClassList(nullptr, reloaded->success(), reloaded->failure());
    ASSERT_TRUE(waitFor(*reloaded));
    // The reloaded list may still be on its way into the table when the success block has run, so
    // the columns and rows are read only after pending work is done.
    WAIT_FOR(nothingUnderWay());
    EXPECT_EQ(columns(), (std::vector<std::string>{"id", "name", "count"}));
    // "五班" went away with the dropped table; what is stored now is the reply for role 11 alone.
    EXPECT_EQ(names(basic()->localClassList()), (std::vector<std::string>{"11-一班", "11-二班"}));
    EXPECT_FALSE(capture.contains("DB error")) << capture.text();
}
