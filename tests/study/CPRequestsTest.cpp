// Every request of the learning-app data class against the loopback back
// end: the exact body it sends (its own keys before or after the common
// parameters), where it goes, and what its blocks hear of the reply.
#include <gtest/gtest.h>

#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "core-session/QuvGlobal.h"
#include "core-session/RoleModel.h"
#include "data/DBHelper.h"
#include "desk/HomeModels.h"
#include "platform/foundation/Dispatch.h"
#include "platform/foundation/RunLoop.h"
#include "session/BusinessModels.h"
#include "study/CPModuleData.h"
#include "tests/support/LearningAppItems.h"
#include "tests/support/RoadFixture.h"
#include "tests/support/Waiting.h"

using namespace quv;
using namespace quv::test;
using nlohmann::json;

namespace {

using D = CPModuleData;
using Heard = Outcome<std::string>;

// Joins two JSON objects key by key, with b winning where both hold a key. A first argument that
// is no object starts as an empty one, and a second that is no object changes nothing. The join is
// shallow: a nested object or array in b replaces a's as a whole. The order of the arguments
// therefore decides which value the expected body holds.
json merged(json a, const json& b) {
    if (!a.is_object()) a = json::object();
    if (b.is_object()) a.update(b);
    return a;
}

// Gets the common parameters from NetworkHelper itself instead of listing them here. They depend
// on the session at the moment of the call, so this must run after a row's setup has changed the
// role.
json common(int64_t cmd) {
    json params = json::object();
    NetworkHelper::insertUserInfoToDictionary(params, cmd);
    return params;
}

// A success block that records a description of its value.
template <class T>
ResultBlock<T> noting(Heard& h, std::function<std::string(const T&)> describeValue) {
    // The recorder and the describing function are both captured by value, because the block is
    // called after noting has returned. Callers name T explicitly, since it cannot be deduced from
    // a lambda passed as a std::function.
    auto record = h.successDescribing<std::string>();
    return [record, describeValue](const T& value) { record(describeValue(value)); };
}

// Starts from json::array() so that an empty list reads "[]"; a default json would dump as "null".
// The ids keep the order of the list, so the expected text also checks the order.
std::string appIdsOf(const std::vector<std::shared_ptr<CPModel>>& apps) {
    json ids = json::array();
    for (const auto& app : apps) ids.push_back(app->cpId);
    return ids.dump();
}

// Each advertisement becomes a three-element array of id, image and title, such as [7,"t7","七"]. A
// missing image or title reads as an empty text, so the two cases look alike here.
std::string describeList(const CPListResult& r) {
    json ads = json::array();
    for (const auto& ad : r.advList) ads.push_back({ad->adId, ad->adImage.value_or(""), ad->title.value_or("")});
    return "apps " + appIdsOf(r.cpList) + " ads " + ads.dump();
}

std::string describeApps(const std::vector<std::shared_ptr<CPModel>>& apps) {
    return appIdsOf(apps);
}

// Gives id, provider id and name, such as "12 p-99 示例". A missing provider id shows as "-" and a
// null app as "null", so a wrong reply fails the comparison instead of crashing the test.
std::string describeApp(const std::shared_ptr<CPModel>& app) {
    return app ? std::to_string(app->cpId) + " " + app->appId.value_or("-") + " " + app->name : "null";
}

// Writes a package as its code, its members in brackets and "group" when it is marked as one.
// Every part ends in a space, trailing ones included: a package A with the member A-1, then a
// package B without members, give "A[A-1 ] group B[] ". Expected texts must keep those spaces.
std::string describeProjects(const std::vector<std::shared_ptr<ProjectModel>>& top) {
    std::string out;
    for (const auto& p : top) {
        out += p->businessCode.value_or("?") + "[";
        for (const auto& m : p->subBusinessDetailModels) out += m->businessCode.value_or("?") + " ";
        out += std::string("] ") + (p->isGroupBusiness ? "group " : "");
    }
    return out;
}

// One package as the server lists it. In the rows a belongTo of "0" stands for a top-level
// package; another value is the businessCode of the package it belongs to.
json projectItem(const std::string& code, const std::string& belongTo) {
    return {{"businessCode", code}, {"belongTo", belongTo}, {"name", code + "套餐"}, {"price", 500}, {"status", 1}};
}

// Takes the item by value, so the erase touches a copy and the caller's item stays whole. It makes
// an otherwise complete item that lacks a single key, which ties the result to that key.
json itemWithout(json item, const char* key) {
    item.erase(key);
    return item;
}

// The item shape for the packages of an app. Its status is false, so the describer in businessRows
// marks it with "-".
json groupItem(const std::string& code, const std::string& belongTo) {
    return {{"businessCode", code}, {"belongTo", belongTo}, {"openedDate", 0},  {"price", 5},
            {"usedMonth", 0},       {"status", false},      {"isPackage", true}};
}

// What a row checks of one request.
struct RequestRow {
    // Rows are filled with designated initialisers, which C++ requires in declaration order. A new
    // field has to be placed where the rows can name it in sequence, and needs a default so that
    // existing rows stay valid.
    const char* name;
    int64_t cmd;
    // Receives the recorder of the current run, so the same row can be used by the full test and
    // by the refusal test, each with a fresh recorder.
    std::function<void(Heard&)> call;
    // A key here that is also a common parameter loses to the common value, as run merges the
    // common parameters over it.
    json before = json::object();                       // own keys written before the common parameters
    // These win over the common parameters. A classId of "99" here is expected in the body
    // whatever class the common parameters carry.
    json after = json::object();                        // written after them
    // Merged over a successful envelope, so a row names just what differs. A msg given here
    // replaces the envelope's "ok", and a row without one expects "ok" where the message is passed
    // on.
    json reply = json::object();                        // the members of the successful reply
    // Left unset, the value is not compared; run then checks just that success was heard once.
    std::optional<std::string> value = std::nullopt;    // what success receives, described
    // Setting this makes run expect one failure and skip the checks on success. "数据加载失败:5" means
    // that text with code 5.
    std::optional<std::string> failure = std::nullopt;  // "text:code" the failure block hears
    // How often the start block must be heard. It is 0 for the white names request, which takes no
    // start block, and stays 1 for the free opening of app 0, which starts and then fails without
    // sending.
    int starts = 1;
    // When false, run does not wait before it looks: the failure must have been heard by the time
    // the call returns, and the back end must have recorded no request for the command.
    bool sent = true;
    // Whether the request checks first (refused while requests may not be sent).
    bool checks = false;
    // No block is ever called (the request ends in silence).
    bool silent = false;
    // Called before the expected body is worked out, so a changed role shows in both the real and
    // the expected common parameters. Nothing undoes it: the rows after it in the same test run
    // under the changed role. A row that relies on the role from signIn must stand before it or
    // set its own.
    std::function<void()> setup = nullptr;
};

// Holds the signed-in session and the back end that the tests share. Tests that need another
// edition or no user change that themselves after SetUp.
class CPRequests : public RoadTest {
protected:
    // The base set-up comes before signIn, and from here on a test starts with a signed-in user.
    void SetUp() override {
        RoadTest::SetUp();
        signIn();
    }

    // Narrows the recorded requests to one command of this module. The module is read anew at each
    // call, so after a change of edition the lookup follows the edition now in force.
    std::vector<RecordedRequest> sentFor(int64_t cmd) {
        return backend.requestsFor(commandRoute(DataConfig::GET_CP_MODULE(), cmd));
    }

    // Runs one row: sends, waits, and checks the body and the blocks.
    void run(const RequestRow& row) {
        // Names the row in failure messages, since all rows go through the same checks.
        SCOPED_TRACE(row.name);
        // Forgets the requests of earlier rows. Several rows share a command, such as the two app
        // lists, and the second would otherwise count two requests and fail the size check.
        backend.clearRequests();
        if (row.setup) row.setup();
        // The answer has to be in place before the call, since the request may reach the back end
        // straight away.
        reply(DataConfig::GET_CP_MODULE(), row.cmd, merged(envelope(1, "ok", row.cmd), row.reply));
        // Mirrors the order in which the body is written: own keys, then the common parameters
        // over them, then the late keys over both. With this order an own key written on the wrong
        // side of the common parameters shows up whenever the two hold different values for it.
        const json expected = merged(merged(row.before, common(row.cmd)), row.after);
        auto heard = Heard::make();
        row.call(*heard);
        // A silent request gives no block to wait for. The arrival of the request is awaited
        // first, then the end of all activity, and after that the recorder must still show no
        // ending. Checking earlier would pass simply because the reply had not come yet.
        if (row.silent) {
            ASSERT_TRUE(WAIT_FOR(!sentFor(row.cmd).empty()));
            WAIT_FOR(nothingUnderWay());
            EXPECT_FALSE(heard->ended());
        } else if (row.sent) {
            ASSERT_TRUE(waitFor(*heard));
        }
        // Compared for silent and unsent rows too: neither kind is excused from its start block.
        EXPECT_EQ(heard->starts, row.starts);
        EXPECT_TRUE(heard->blocksOnMain);
        const auto sent = sentFor(row.cmd);
        // An assertion, not an expectation, because the code below reads sent[0]. It also catches
        // a request sent twice.
        ASSERT_EQ(sent.size(), row.sent ? 1u : 0u);
        if (row.sent) {
            // The double slash is expected here, because this edition's module begins with a slash
            // of its own. The last test covers an edition where it does not.
            EXPECT_EQ(sent[0].path, "/mobile3/pull/combine//cp");
            // The body must have parsed as JSON before it is dereferenced on the next line.
            ASSERT_TRUE(sent[0].json);
            // Compares parsed values, so key order and spacing play no part, while a missing or
            // extra key fails. Types count as well: a true where the row says 1 is a mismatch.
            EXPECT_EQ(*sent[0].json, expected)
                << "sent:     " << sent[0].json->dump() << "\nexpected: " << expected.dump();
        }
        // Three outcomes are told apart: a failure with its exact text and code, a single success,
        // or, for silent rows, nothing further to check.
        if (row.failure) {
            EXPECT_EQ(heard->failures, 1);
            EXPECT_EQ(heard->text + ":" + std::to_string(heard->code), *row.failure);
        } else if (!row.silent) {
            // Prints the failure text and code when success is missing, which usually tells why
            // the row failed.
            EXPECT_EQ(heard->successes, 1) << heard->text << ":" << heard->code;
            if (row.value) {
                EXPECT_EQ(heard->value, *row.value);
            }
        }
    }
};

// Rows for browsing: lists, details, categories, search, recommendations and free opening. The
// filters are captured as a shared pointer, so they live on in the row after this function
// returns. The subject is left unset on purpose for the row that expects zeros.
std::vector<RequestRow> catalogueRows() {
    auto filters = std::make_shared<CPListParams>();
    filters->gradeId = 2;
    filters->categoryId = 7;
    return {
        {.name = "app list without filters: visible apps, advertisements but status 1",
         .cmd = D::kCPListCmd,
         .call =
             [](Heard& h) {
                 // Null filters add no filter keys; dt 0 is the sole own key. Of the apps,
                 // statuses 0, 2 and 4 remain while 1 and 3 go, and so does the item with nothing
                 // but id and name. Of the advertisements, status 3 remains and 1 goes, so the two
                 // lists follow different rules.
                 D::requestCPList(nullptr, h.start(), nullptr, noting<CPListResult>(h, describeList), h.failure());
             },
         .before = {{"dt", 0}},
         .reply = {{"items", json::array({appItem(1, {{"status", 0}}),
                                          appItem(2, {{"status", 1}}),
                                          appItem(3, {{"status", 2}}),
                                          appItem(4, {{"status", 3}}),
                                          appItem(5, {{"status", 4}}),
                                          {{"id", 6}, {"name", "没有必填项"}}})},
                   {"advertisements", json::array({appItem(7, {{"status", 3}, {"thumb", "t7"}, {"name", "七"}}),
                                                   appItem(8, {{"status", 1}})})}},
         .value = R"(apps [1,3,5] ads [[7,"t7","七"]])"},
        {.name = "app list with filters, zeros included, and no advertisements",
         .cmd = D::kCPListCmd,
         .call =
             [filters](Heard& h) {
                 // Once filters are given, all three keys are sent: the unset subject goes out as
                 // 0 instead of being left out. A reply without advertisements gives an empty
                 // list, not a failure.
                 D::requestCPList(filters, h.start(), nullptr, noting<CPListResult>(h, describeList), h.failure());
             },
         .before = {{"dt", 0}, {"gradeId", 2}, {"subjectId", 0}, {"categoryId", 7}},
         .reply = {{"items", json::array({appItem(9)})}},
         .value = "apps [9] ads []"},
        {.name = "detail: the asked id whatever the reply's",
         .cmd = D::kAppDetailCmd,
         .call =
             [](Heard& h) {
                 // The reply carries id 99, yet the model heard has 12, the id asked for. The
                 // provider id and the name do come from the reply.
                 D::requestCPAppDetail(12, h.start(), noting<std::shared_ptr<CPModel>>(h, describeApp), h.failure());
             },
         .before = {{"id", 12}},
         .reply = appItem(99, {{"name", "示例"}, {"appId", "p-99"}}),
         .value = "12 p-99 示例"},
        {.name = "detail without isPay",
         .cmd = D::kAppDetailCmd,
         .call =
             [](Heard& h) {
                 // The envelope reports success, but the detail cannot be used without its
                 // required member, so the failure block is called with code 5 instead of success
                 // with a half-filled app.
                 D::requestCPAppDetail(12, h.start(), noting<std::shared_ptr<CPModel>>(h, describeApp), h.failure());
             },
         .before = {{"id", 12}},
         .reply = {{"type", 1}, {"status", 0}},
         .failure = "数据加载失败:5"},
        {.name = "detail by provider id: id 0 and the asked provider id",
         .cmd = D::kAppDetailCmd,
         .call =
             [](Heard& h) {
                 // The provider id travels under the key "id", as text. The reply's id 5 and
                 // provider id "other" are both overruled, by 0 and "p-1"; the name is still the
                 // reply's.
                 D::requestCPAppDetailByAppId("p-1", h.start(), noting<std::shared_ptr<CPModel>>(h, describeApp),
                                              h.failure());
             },
         .before = {{"id", "p-1"}},
         .reply = appItem(5, {{"appId", "other"}, {"name", "五"}}),
         .value = "0 p-1 五",
         .checks = true},
        {.name = "categories of a parent",
         .cmd = D::kCategoryCmd,
         .call =
             [](Heard& h) {
                 // The second item has an id but no category and is dropped, while the first is
                 // kept: one incomplete item does not spoil the list. The type 2 sent follows from
                 // the role that signIn sets up.
                 D::requestCPCategory(h.start(), h.successDescribing<std::vector<std::shared_ptr<CPCategoryModel>>>(),
                                      h.failure());
             },
         .before = {{"type", 2}},
         .reply = {{"items", json::array({{{"id", 3}, {"category", "阅读"}}, {{"id", 4}}})}},
         .value = R"([{"category":"阅读","id":3}])"},
        {.name = "categories of a teacher",
         .cmd = D::kCategoryCmd,
         .call =
             [](Heard& h) {
                 // The same call as for a parent; the setup's roleType of 1 alone turns the sent
                 // type into 1. The reply has no items at all, which counts as success with an
                 // empty list.
                 D::requestCPCategory(h.start(), h.successDescribing<std::vector<std::shared_ptr<CPCategoryModel>>>(),
                                      h.failure());
             },
         .before = {{"type", 1}},
         .value = "[]",
         .setup = [] { QuvGlobal::sharedQuvGlobal()->updateCurrentRole([](RoleModel& r) { r.roleType = 1; }); }},
        {.name = "ordered apps",
         .cmd = D::kRecentCmd,
         .call =
             [](Heard& h) {
                 // The list is heard in the server's order, [4,3], and must not be sorted by id.
                 D::requestCPRecentByType(2, h.start(), noting<std::vector<std::shared_ptr<CPModel>>>(h, describeApps),
                                          h.failure());
             },
         .before = {{"type", 2}},
         .reply = {{"items", json::array({appItem(4), appItem(3)})}},
         .value = "[4,3]"},
        {.name = "search with a keyword",
         .cmd = D::kSearchCmd,
         .call =
             [](Heard& h) {
                 // The keyword is optional, and the three search rows tell its cases apart: a
                 // text, an empty text and no value.
                 D::requestCPSearch(std::string("读"), h.start(),
                                    noting<std::vector<std::shared_ptr<CPModel>>>(h, describeApps), h.failure());
             },
         .before = {{"keyword", "读"}},
         .reply = {{"items", json::array({appItem(3)})}},
         .value = "[3]",
         .checks = true},
        {.name = "search with an empty keyword sends it",
         .cmd = D::kSearchCmd,
         .call =
             [](Heard& h) {
                 // An empty text is still a keyword: the key goes out with "". Treating it like an
                 // absent one would drop the key and fail the exact comparison.
                 D::requestCPSearch(std::string(), h.start(),
                                    noting<std::vector<std::shared_ptr<CPModel>>>(h, describeApps), h.failure());
             },
         .before = {{"keyword", ""}},
         .value = "[]",
         .checks = true},
        {.name = "search without a keyword sends none",
         .cmd = D::kSearchCmd,
         .call =
             [](Heard& h) {
                 // With no value the key is left out altogether, so the body is nothing but the
                 // common parameters. A reply without items reads as an empty list.
                 D::requestCPSearch(std::nullopt, h.start(),
                                    noting<std::vector<std::shared_ptr<CPModel>>>(h, describeApps), h.failure());
             },
         .value = "[]",
         .checks = true},
        {.name = "used-app notice: the caller hears nothing",
         .cmd = D::kUpdateTimeCmd,
         .call =
             [](Heard& h) {
                 // This success block takes no value, so it counts into the recorder by hand; a
                 // call to it would show up as an ending. The start block is still expected once.
                 D::updateMyCPTime(
                     3, h.start(), [&h] { ++h.successes; }, h.failure());
             },
         .before = {{"id", 3}},
         .reply = {{"msg", "不对"}},
         .checks = true,
         .silent = true},
        {.name = "recommended apps of a type",
         .cmd = D::kRecommandedCmd,
         .call =
             [](Heard& h) {
                 // As with the ordered apps, the server's order [5,3] is kept.
                 D::requestCPRecommanded(21, h.start(), noting<std::vector<std::shared_ptr<CPModel>>>(h, describeApps),
                                         h.failure());
             },
         .before = {{"type", 21}},
         .reply = {{"items", json::array({appItem(5), appItem(3)})}},
         .value = "[5,3]"},
        {.name = "recommended types",
         .cmd = D::kRecommandTypeCmd,
         .call =
             [](Heard& h) {
                 // Sends no keys of its own. The item that has a name but no id is dropped and the
                 // other stays.
                 D::requestCPRecommandType(
                     h.start(), h.successDescribing<std::vector<std::shared_ptr<CPRecommandType>>>(), h.failure());
             },
         .reply = {{"items", json::array({{{"id", 21}, {"name", "阅读"}}, {{"name", "没有 id"}}})}},
         .value = R"([{"id":21,"name":"阅读"}])"},
        {.name = "free opening: the app id after the common parameters, true",
         .cmd = D::kOpenFreeCmd,
         .call = [](Heard& h) { D::requestOpenFreeCPWithCpId(8, h.start(), h.successDescribing<bool>(), h.failure()); },
         .after = {{"businessCode", 8}},
         .reply = {{"opened", true}},
         .value = "true"},
        {.name = "free opening of app 0",
         .cmd = D::kOpenFreeCmd,
         .call = [](Heard& h) { D::requestOpenFreeCPWithCpId(0, h.start(), h.successDescribing<bool>(), h.failure()); },
         .failure = "请提示应用ID:5",
         .sent = false},
    };
}

// Rows for opening an app, binding a device and the white names. The white names arrive as one
// object keyed by the id as text; going through the items in order, the second entry for 12
// overwrites "甲" with "乙".
std::vector<RequestRow> authRows() {
    CPBindDeviceParams device;
    device.cpId = 8;
    device.deviceNumber = "SC-1";
    device.type = 2;
    return {
        {.name = "web authorisation with the provider id",
         .cmd = D::kHtml5AuthCmd,
         .call =
             [](Heard& h) {
                 // With a provider id both keys are sent, and success hears the bare address from
                 // the reply.
                 D::requestCPHtml5Auth(3, std::string("p-3"), h.start(), h.successDescribing<std::string>(),
                                       h.failure());
             },
         .before = {{"id", 3}, {"appId", "p-3"}},
         .reply = {{"url", "http://127.0.0.1/page"}},
         .value = "http://127.0.0.1/page",
         .checks = true},
        {.name = "web authorisation without a provider id and an empty address",
         .cmd = D::kHtml5AuthCmd,
         .call =
             [](Heard& h) {
                 // Without a provider id the appId key is left out, not sent empty. A successful
                 // envelope with an empty url still ends in the failure block, with code 0.
                 D::requestCPHtml5Auth(3, std::nullopt, h.start(), h.successDescribing<std::string>(), h.failure());
             },
         .before = {{"id", 3}},
         .reply = {{"url", ""}},
         .failure = "体验地址为空:0",
         .checks = true},
        {.name = "web authorisation without an address",
         .cmd = D::kHtml5AuthCmd,
         .call =
             [](Heard& h) {
                 // A missing url is treated just like an empty one: same text, same code 0.
                 D::requestCPHtml5Auth(3, std::nullopt, h.start(), h.successDescribing<std::string>(), h.failure());
             },
         .before = {{"id", 3}},
         .failure = "体验地址为空:0",
         .checks = true},
        {.name = "app authorisation: the grant of the reply without its envelope keys",
         .cmd = D::kAppAuthCmd,
         .call =
             [](Heard& h) {
                 // The id is text here and goes out as "3", unlike the number in the web
                 // authorisation. The query is built from the members that are left once the
                 // envelope keys, contentMsg among them, are taken out. Values are percent-encoded
                 // as UTF-8, so 林海 becomes %E6%9E%97%E6%B5%B7.
                 D::requestCPAppAuth("3", "p-3", h.start(), h.successDescribing<std::shared_ptr<CPAppGrantModel>>(),
                                     h.failure());
             },
         .before = {{"id", "3"}, {"appId", "p-3"}},
         .reply = {{"token", "t-1"}, {"userName", "林海"}, {"contentMsg", "x"}},
         .value = R"({"empty":false,"query":"token=t-1&userName=%E6%9E%97%E6%B5%B7","token":"t-1"})",
         .checks = true},
        {.name = "app authorisation with nothing known: empty texts, an empty grant",
         .cmd = D::kAppAuthCmd,
         .call =
             [](Heard& h) {
                 // Empty texts are sent as keys with "", not left out. The reply holds nothing
                 // beyond the envelope, which is still a success: the grant says it is empty and
                 // its query keeps a bare "token=".
                 D::requestCPAppAuth("", "", h.start(), h.successDescribing<std::shared_ptr<CPAppGrantModel>>(),
                                     h.failure());
             },
         .before = {{"id", ""}, {"appId", ""}},
         .value = R"({"empty":true,"query":"token=","token":""})",
         .checks = true},
        {.name = "device binding after the common parameters",
         .cmd = D::kBindDeviceCmd,
         .call =
             [device](Heard& h) {
                 // The device is captured by value, as the local one is gone when the row runs.
                 // The reply adds nothing to the envelope, so the state of 1 is all there is to
                 // describe.
                 D::requestBindDevice(
                     device, h.start(),
                     noting<std::shared_ptr<RootModel>>(h, [](const auto& r) { return std::to_string(r->state); }),
                     h.failure());
             },
         .after = {{"cpId", 8}, {"deviceNumber", "SC-1"}, {"type", 2}},
         .value = "1"},
        {.name = "the bound device",
         .cmd = D::kBindedDeviceCmd,
         .call =
             [](Heard& h) {
                 // The app id goes after the common parameters under cpId, where the detail
                 // request uses "id" and writes it before them.
                 D::requestBindedDeviceInfoByCPId(
                     8, h.start(),
                     noting<std::shared_ptr<CPDeviceInfoModel>>(h,
                                                                [](const auto& d) {
                                                                    // A missing number would read as "-", so a lost
                                                                    // deviceNumber fails with a readable text.
                                                                    return d->deviceNumber.value_or("-") +
                                                                           (d->isBinding ? " bound" : " free");
                                                                }),
                     h.failure());
             },
         .after = {{"cpId", 8}},
         .reply = {{"deviceNumber", "SC-1"}, {"isBinding", true}},
         .value = "SC-1 bound"},
        {.name = "white names: the same id twice keeps the later name, a missing id is 0",
         .cmd = D::kWhiteNamesCmd,
         .call = [](Heard& h) { D::requestCpInjectedWhiteNamesWithSuccess(h.successDescribing<json>(), h.failure()); },
         .reply = {{"items",
                    json::array(
                        {{{"cpId", 12}, {"cpName", "甲"}}, {{"cpId", 12}, {"cpName", "乙"}}, {{"cpName", "丙"}}})}},
         .value = R"({"0":"丙","12":"乙"})",
         .starts = 0},
    };
}

// Rows for packages, payments, parents' requests and orders. Several share one filled parameter
// set, and each request takes from it just the keys it needs; the exact body comparison shows when
// a further field slips in.
std::vector<RequestRow> businessRows() {
    BusinessMsnParams p;
    p.classId = "99";
    p.familyId = 6001;
    p.businessCode = "RD";
    // Sent as the number 1, not as a JSON true, in the row for a teacher's opening.
    p.open = true;
    p.size = 20;
    p.pullType = 2;
    // A copy that differs in the code alone, so the payment row shows what an absent code turns
    // into while the other rows keep "RD".
    BusinessMsnParams noCode = p;
    noCode.businessCode.reset();
    // Writes a package's code with "+" when its status is set and "-" when not, followed by a
    // space: an unopened EN gives "EN- ".
    auto codes = [](const std::vector<std::shared_ptr<BusinessDetailGroupModel>>& list) {
        std::string out;
        for (const auto& m : list) out += m->businessCode + (m->status ? "+ " : "- ");
        return out;
    };
    return {
        {.name = "class members: the params' class replaces the role's",
         .cmd = D::kBusinessListCmd,
         .call =
             [p](Heard& h) {
                 // The keyword was never set and goes out as an empty text. The familyId, code,
                 // size and pullType of the same parameters are not among this request's own keys.
                 D::requestBusinessList(p, h.start(),
                                        noting<std::vector<std::shared_ptr<BusinessListModel>>>(
                                            h,
                                            [](const auto& l) {
                                                // The empty check comes before l[0], so a list that
                                                // lost its item gives an empty text and a failed
                                                // comparison instead of an invalid access.
                                                return l.empty()
                                                           ? std::string()
                                                           : l[0]->userName + " " + std::to_string(l[0]->openedCount);
                                            }),
                                        h.failure());
             },
         .after = {{"classId", "99"}, {"keyword", ""}},
         .reply = {{"items", json::array({{{"userId", "6001"}, {"userName", "林小雨"}, {"openedCount", 1}}})}},
         .value = "林小雨 1",
         .checks = true},
        {.name = "payment records without a code: an empty code and dt 0",
         .cmd = D::kBusinessOrderListCmd,
         .call =
             [noCode](Heard& h) {
                 // The absent code is sent as "" and the unset dt as 0, so all five keys are
                 // present. Reading is lenient here: a price that is text does not drop the first
                 // record, and a record with nothing but a state counts too, hence the 2 at the
                 // end.
                 D::requestBusinessOrderList(noCode, h.start(),
                                             noting<std::vector<std::shared_ptr<PayRecordModel>>>(
                                                 h,
                                                 [](const auto& l) {
                                                     // The conditional binds loosest, so the whole sum of
                                                     // order number, period and list size belongs to its
                                                     // second branch.
                                                     return l.empty() ? std::string()
                                                                      : l[0]->orderID.value_or("-") + " " +
                                                                            std::to_string(l[0]->period.value_or(0)) +
                                                                            " " + std::to_string(l.size());
                                                 }),
                                             h.failure());
             },
         .after = {{"familyId", 6001}, {"businessCode", ""}, {"pullType", 2}, {"size", 20}, {"dt", 0}},
         .reply = {{"items", json::array({{{"orderID", "SO1"}, {"period", 6}, {"price", "不是数"}}, {{"state", 1}}})}},
         .value = "SO1 6 2",
         .checks = true},
        {.name = "a family's packages grouped: a member before its package, an orphan dropped",
         .cmd = D::kBusinessDetailCmd,
         .call =
             [p](Heard& h) {
                 // A-1 comes before its package A, so members cannot be attached in a single pass
                 // that expects the package first. X-1 names a package that is not in the list and
                 // disappears. A has a member and is marked as a group; B has none and is not.
                 D::requestBusinessDetail(p, h.start(),
                                          noting<std::vector<std::shared_ptr<ProjectModel>>>(h, describeProjects),
                                          h.failure());
             },
         .before = {{"familyId", 6001}},
         .reply = {{"items", json::array({projectItem("A-1", "A"), projectItem("A", "0"), projectItem("X-1", "X"),
                                          projectItem("B", "0")})}},
         .value = "A[A-1 ] group B[] ",
         .checks = true},
        {.name = "a teacher's opening for a family",
         .cmd = D::kBusinessOpenCmd,
         .call =
             [p](Heard& h) { D::requestBusinessOpen(p, h.start(), h.successDescribing<std::string>(), h.failure()); },
         .before = {{"familyId", 6001}, {"businessCode", "RD"}, {"open", 1}},
         .reply = {{"msg", "已提交"}},
         .value = "已提交",
         .checks = true},
        {.name = "the packages of an app: one without a price is left out",
         .cmd = D::kAvailableBusinessCmd,
         .call =
             [codes](Heard& h) {
                 // The list stays flat, unlike the family's packages: EN-1 stands beside EN
                 // although it belongs to it. NP is complete except for its price, and that alone
                 // removes it.
                 D::requestAvailableBusinessListWithCpId(
                     5, h.start(), noting<std::vector<std::shared_ptr<BusinessDetailGroupModel>>>(h, codes),
                     h.failure());
             },
         .before = {{"id", 5}},
         .reply = {{"items", json::array({groupItem("EN", "0"), itemWithout(groupItem("NP", "0"), "price"),
                                          groupItem("EN-1", "EN")})}},
         .value = "EN- EN-1- ",
         .checks = true},
        {.name = "cancelling for oneself",
         .cmd = D::kBusinessOpenByMyselfCmd,
         .call =
             [](Heard& h) {
                 // The false goes out as the number 0. The success block hears the message of the
                 // reply, here the envelope's "ok".
                 D::requestBusinessOpenOrCancelByMyself("RD", false, h.start(), h.successDescribing<std::string>(),
                                                        h.failure());
             },
         .before = {{"businessCode", "RD"}, {"open", 0}},
         .value = "ok",
         .checks = true},
        {.name = "confirming with a code and a blank phone",
         .cmd = D::kVerifyOpenByMyselfCmd,
         .call =
             [](Heard& h) {
                 // A phone of two spaces is sent as an empty text, with its key kept. The code
                 // goes under verifyCcode, spelt just so. The row's empty msg replaces "ok", and
                 // success hears that empty text as it is, with no default put in.
                 D::requestVerifyOpenByMyself("RD", true, std::string("  "), "2468", h.start(),
                                              h.successDescribing<std::string>(), h.failure());
             },
         .before = {{"businessCode", "RD"}, {"open", 1}, {"phone", ""}, {"verifyCcode", "2468"}},
         .reply = {{"msg", ""}},
         .value = "",
         .checks = true},
        {.name = "parents' requests: none reviewed, two waiting",
         .cmd = D::kServiceCheckCmd,
         .call =
             [](Heard& h) {
                 // One reply fills two lists: passedItems and noPassItems. The third waiting item
                 // has a name but no id and is dropped, which leaves 91 and 92; a name is not
                 // required, as 92 shows.
                 D::requestServiceCheck(h.start(),
                                        noting<ServiceCheckResult>(h,
                                                                   [](const ServiceCheckResult& r) {
                                                                       std::string out =
                                                                           std::to_string(r.passed.size()) + ":";
                                                                       // Each id is preceded by a space, so no reviewed and
                                                                       // two waiting requests read "0: 91 92".
                                                                       for (const auto& m : r.unpassed)
                                                                           out += " " + std::to_string(m->checkId);
                                                                       return out;
                                                                   }),
                                        h.failure());
             },
         .reply = {{"passedItems", json::array()},
                   {"noPassItems",
                    json::array({{{"id", 91}, {"userName", "林海"}}, {{"id", 92}}, {{"userName", "没有 id"}}})}},
         .value = "0: 91 92",
         .checks = true},
        {.name = "approving a request",
         .cmd = D::kPassServiceCmd,
         .call =
             [](Heard& h) {
                 // The check id is sent as "id" and the second argument as auditType, both after
                 // the common parameters. The message heard is the envelope's "ok".
                 D::requestPassServiceByCheckId(
                     91, 1, h.start(),
                     noting<std::shared_ptr<RootModel>>(h, [](const auto& r) { return r->msg.value_or("-"); }),
                     h.failure());
             },
         .after = {{"id", 91}, {"auditType", 1}},
         .value = "ok",
         .checks = true},
        {.name = "a school's packages: the given school replaces the role's",
         .cmd = D::kBusinessBySchoolCmd,
         .call =
             [](Heard& h) {
                 // The id of a package is text here, and an item without one is dropped. The price
                 // arrives as the integer 5 and is heard as 5.0, because the model keeps it as a
                 // floating-point number.
                 D::requestBusinessBySchoolId(777, 2, h.start(),
                                              h.successDescribing<std::vector<std::shared_ptr<CPBusinessModel>>>(),
                                              h.failure());
             },
         .after = {{"schoolId", 777}, {"category", 2}},
         .reply = {{"items", json::array({{{"id", "PA"}, {"price", 5}}, {{"name", "没有 id"}}})}},
         .value = R"([{"id":"PA","price":5.0}])"},
        {.name = "the order SMS for checking",
         .cmd = D::kSendSMS4CheckingCmd,
         .call =
             [](Heard& h) {
                 // There are no keys before or after, so the body must equal the common parameters
                 // exactly.
                 D::requestSendSMS4BusinessChecking(
                     h.start(),
                     noting<std::shared_ptr<RootModel>>(h, [](const auto& r) { return std::to_string(r->state); }),
                     h.failure());
             },
         .value = "1"},
        {.name = "an order: the common parameters replace the caller's cmd",
         .cmd = D::kSubmitOrderCmd,
         .call =
             [](Heard& h) {
                 // The caller's cmd of 1 is missing from the expected own keys on purpose: the
                 // common parameters are written over the caller's object. If the caller's value
                 // won, the body would hold 1 and the comparison would fail.
                 D::requestSubmitOrderWithParameters(
                     {{"cmd", 1}, {"orderId", "x"}}, h.start(),
                     noting<std::optional<std::string>>(h, [](const auto& u) { return u.value_or("none"); }),
                     h.failure());
             },
         .before = {{"orderId", "x"}},
         .reply = {{"url", "http://127.0.0.1/pay"}},
         .value = "http://127.0.0.1/pay"},
        {.name = "an order answered without a page",
         .cmd = D::kSubmitOrderCmd,
         .call =
             [](Heard& h) {
                 // A missing url is a success without a value, unlike in the web authorisation,
                 // where it is a failure. An empty object from the caller leaves just the common
                 // parameters.
                 D::requestSubmitOrderWithParameters(
                     json::object(), h.start(),
                     noting<std::optional<std::string>>(h, [](const auto& u) { return u.value_or("none"); }),
                     h.failure());
             },
         .value = "none"},
    };
}

// Builds the rows afresh on each call, so the tests share no row state. The order matters for the
// test that runs them all: the catalogue rows come first, and the role set by its teacher row is
// still in force for the authorisation and business rows.
std::vector<RequestRow> allRows() {
    std::vector<RequestRow> rows = catalogueRows();
    for (auto& row : authRows()) rows.push_back(std::move(row));
    for (auto& row : businessRows()) rows.push_back(std::move(row));
    return rows;
}

}  // namespace

// A fatal assertion inside run leaves that row only; the loop goes on, so one run reports all the
// failing rows.
TEST_F(CPRequests, EveryRequestSendsExactlyItsKeysAndReadsItsReply) {
    for (const RequestRow& row : allRows()) run(row);
}

// The app list's answer is kept with its filters in the role database: the
// next request with the same filters hears it at once (its local block)
// while the server's answer is under way, then hears the fresh one; other
// filters hear nothing kept. Both blocks on the main thread.
TEST_F(CPRequests, TheListKeptForTheSameFiltersIsHeardFirstThenTheFreshOne) {
    // The database belongs to a role, so it is opened for the current one before its tables are
    // created. Without these two steps there would be nowhere to keep the first answer.
    DBHelper::sharedDBHelper()->initWithRole(QuvGlobal::sharedQuvGlobal()->currentRole());
    DBHelper::createAllTable();
    const Route route = commandRoute(DataConfig::GET_CP_MODULE(), D::kCPListCmd);
    // Changes what the back end answers for the list command from now on. The test uses it twice,
    // so that the kept and the fresh answer can be told apart by their ids.
    auto answerWith = [&](json items) {
        json body = envelope(1, "ok", D::kCPListCmd);
        body["items"] = std::move(items);
        backend.on(route, Reply{.body = body.dump()});
    };
    // The grade is the only thing that differs between two sets of filters, so a miss in the
    // second case is due to the grade alone. A new object is made each time, so a match cannot
    // come from a shared pointer.
    auto filters = [](uint64_t grade) {
        auto params = std::make_shared<CPListParams>();
        params->gradeId = grade;
        return params;
    };
    answerWith(json::array({appItem(1), appItem(2)}));
    auto kept = Heard::make();
    // This first request fills the store for grade 3. It has no local block, as nothing is kept
    // yet, and the test must hear its end before going on.
    D::requestCPList(filters(3), nullptr, nullptr, noting<CPListResult>(*kept, describeList), kept->failure());
    ASSERT_TRUE(waitFor(*kept));
    // From here the server answers with app 5, so "apps [1,2]" can come from nowhere but the
    // store.
    answerWith(json::array({appItem(5)}));
    struct Case {
        const char* name;
        uint64_t grade;
        // All the answers the local block should hear, in order. An empty vector means the block
        // is not called at all, which differs from a call with an empty list.
        std::vector<std::string> local;
    };
    const Case cases[] = {
        {.name = "the same filters", .grade = 3, .local = {"apps [1,2] ads []"}},
        {.name = "other filters", .grade = 4, .local = {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Keeps the server's answer back, which opens a stretch of time where the local block
        // alone can be heard. Without it the fresh answer might arrive first and the order could
        // not be checked.
        Hold held = backend.hold(route);
        // Earlier requests for this route are still recorded, as nothing clears them in this test.
        // The new one is therefore recognised by the count growing past this number.
        const size_t asked = backend.requestsFor(route).size();
        std::vector<std::string> local;
        bool localOnMain = true;
        auto fresh = Heard::make();
        D::requestCPList(
            filters(c.grade), nullptr,
            [&](const CPListResult& stored) {
                // Gathers over all calls, so a single call off the main thread leaves it false.
                // With no call it stays true, which suits the case that expects none.
                localOnMain = localOnMain && platform::RunLoop::isMainThread();
                local.push_back(describeList(stored));
            },
            noting<CPListResult>(*fresh, describeList), fresh->failure());
        // The request has to reach the back end even when a kept answer exists: the store adds an
        // early answer and does not replace the request.
        ASSERT_TRUE(WAIT_FOR(backend.requestsFor(route).size() > asked));
        WAIT_FOR(nothingUnderWay());
        // Checked while the answer is still held: the kept list has been heard and the fresh one
        // has not.
        EXPECT_EQ(local, c.local);
        EXPECT_EQ(fresh->successes, 0);
        held.release();
        ASSERT_TRUE(waitFor(*fresh));
        EXPECT_EQ(fresh->value, "apps [5] ads []");
        // Looked at once more after the release, because the fresh answer must go to the success
        // block and not to the local block a second time.
        EXPECT_EQ(local, c.local);
        EXPECT_TRUE(localOnMain && fresh->blocksOnMain);
    }
}

// Where requests may not be sent (a signed-out user of an edition that
// asks), the requests that check first refuse on the spot, before their
// start block; the others still go out.
TEST_F(CPRequests, RequestsThatCheckFirstRefuseWhileRequestsMayNotBeSent) {
    runAs("QuvKesmar");
    QuvGlobal::sharedQuvGlobal()->setUserModel(nullptr);
    // States the precondition. If requests were still allowed here, the checks below would say
    // nothing about refusing.
    ASSERT_FALSE(BaseModuleData::shouldRequest());
    // Neither the row's setup nor its reply is used: a refused request should not get far enough
    // to need them.
    for (const RequestRow& row : allRows()) {
        if (!row.checks) continue;
        SCOPED_TRACE(row.name);
        backend.clearRequests();
        auto heard = Heard::make();
        row.call(*heard);
        // Differs from the free opening of app 0, which is also not sent but does call its start
        // block first.
        EXPECT_EQ(heard->starts, 0);
        // Read straight after the call without waiting, so the refusal must come before the call
        // returns. It also holds for the used-app notice, which is silent about the server's reply
        // but does report this refusal.
        EXPECT_EQ(heard->failures, 1);
        EXPECT_EQ(heard->text + ":" + std::to_string(heard->code), "请先登录再操作此功能:100");
        // Leaves time for a request that was sent late in spite of the refusal, so that the next
        // check would see it.
        WAIT_FOR(nothingUnderWay());
        // Looks at all recorded requests and not just those of the row's command, so nothing may
        // go out under another route either.
        EXPECT_TRUE(backend.requests().empty());
    }
}

// Outside this edition the module path has no leading slash.
TEST_F(CPRequests, OtherEditionsJoinTheModuleWithoutADoubleSlash) {
    // The edition is changed before the reply is registered, because GET_CP_MODULE gives a module
    // that depends on it; a route made earlier would belong to the other edition's path.
    runAs("QuvSorvik");
    reply(DataConfig::GET_CP_MODULE(), D::kRecommandTypeCmd, envelope(1, "ok", D::kRecommandTypeCmd));
    auto heard = Heard::make();
    // The reply has no items, which is enough here: the request succeeds with an empty list, and
    // the path is what this test looks at.
    D::requestCPRecommandType(heard->start(), heard->successDescribing<std::vector<std::shared_ptr<CPRecommandType>>>(),
                              heard->failure());
    ASSERT_TRUE(waitFor(*heard));
    const auto sent = sentFor(D::kRecommandTypeCmd);
    // Guards the access to sent[0] below and shows that the request went out once.
    ASSERT_EQ(sent.size(), 1u);
    // A single slash before "cp", where the rows above expect two.
    EXPECT_EQ(sent[0].path, "/mobile3/pull/combine/cp");
}
