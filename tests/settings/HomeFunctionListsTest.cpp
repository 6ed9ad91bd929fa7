// The home function lists kept in step with the recommended learning apps:
// entries made from apps, cleaning stored lists with mixed id prefixes, the
// tool lists' daily refresh with its top-up and its first filling, each on
// the archives the user defaults hold, against the loopback back end.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "data/DataConfig.h"
#include "desk/MainIndexModuleData.h"
#include "settings/functions/CPCollectionHandle.h"
#include "study/CPModuleData.h"
#include "tests/desk/HomeFixture.h"
#include "tests/settings/FunctionListFixture.h"
#include "tests/support/Waiting.h"
#include "views/grids/TzCollectionCellModel.h"

using namespace quv;
using namespace quv::test;
using nlohmann::json;

namespace {

using M = MainIndexModuleData;

// An entry written "id" (a built-in function titled by its id) or
// "CPModel_<n>" (a learning app titled "旧<n>").
std::shared_ptr<TzCollectionCellModel> homeListEntry(const std::string& id) {
    auto cell = std::make_shared<TzCollectionCellModel>();
    cell->modleId = id;
    const bool app = id.starts_with(CPCollectionHandle::kCPModelPrefix);
    cell->titleName = app ? "旧" + id.substr(8) : id;
    cell->iconName = std::string(app ? "http://127.0.0.1:1/old.png" : "send_sms");
    if (app) cell->data = TzCellData(json{{"id", std::stoll(id.substr(8))}, {"name", "旧"}});
    return cell;
}

M::FunctionList homeListOf(const std::vector<std::string>& ids) {
    M::FunctionList list;
    for (const auto& id : ids) list.push_back(homeListEntry(id));
    return list;
}

// "id:title", and "*" after it for a selected entry.
std::vector<std::string> homeListShape(const M::FunctionList& list) {
    return functionListShape(list, "*");
}

// A recommended app as the server lists it; the name tells its place in the reply.
json recommendedApp(int64_t id, size_t place) {
    return functionListApp(id, "新" + std::to_string(id) + "-" + std::to_string(place),
                           "http://127.0.0.1:1/app" + std::to_string(id) + ".png");
}

}  // namespace

class HomeFunctionLists : public HomeTest {
protected:
    void SetUp() override {
        HomeTest::SetUp();
        runAs("QuvWendaroProvince");
    }
    void replyApps(const std::vector<int64_t>& ids) {
        json items = json::array();
        for (size_t i = 0; i < ids.size(); ++i) items.push_back(recommendedApp(ids[i], i));
        reply(DataConfig::GET_CP_MODULE(), CPModuleData::kRecommandedCmd, {{"items", items}});
    }
    void replyAppsFailing() {
        backend.on(commandRoute(DataConfig::GET_CP_MODULE(), CPModuleData::kRecommandedCmd),
                   Reply{.body = envelope(0, "推荐失败", CPModuleData::kRecommandedCmd).dump()});
    }
    void storeToolLists(const std::vector<std::string>& learning, const std::vector<std::string>& teaching,
                        const std::vector<std::string>& more) {
        M::saveWdHomeFunctionListToDisk(homeListOf(learning), *role, M::kThirdToolsType);
        M::saveWdHomeFunctionListToDisk(homeListOf(teaching), *role, M::kTeachingToolsType);
        M::saveWdMoreFunctionListToDisk(homeListOf(more), M::kTeachingToolsType);
    }
    std::vector<std::string> stored(const std::string& kind) const {
        return homeListShape(M::loadWdHomeFunctionListFromDiskForRole(*role, kind));
    }
    std::vector<std::string> storedMore() const {
        return homeListShape(M::loadWdMoreFunctionListFromDiskWithFunctionType(M::kTeachingToolsType));
    }
    // Runs a refresh to its end; true when its success block was called.
    template <class Refresh>
    bool runRefresh(Refresh refresh) {
        // Shared with the blocks, which may still come after a wait that gave up.
        struct Ending {
            bool succeeded = false, ended = false;
            std::optional<std::string> failureText;
        };
        auto ending = std::make_shared<Ending>();
        refresh([ending] { ending->succeeded = ending->ended = true; },
                [ending](const std::string& text, int64_t) {
                    ending->failureText = text;
                    ending->ended = true;
                });
        EXPECT_TRUE(WAIT_FOR(ending->ended));
        WAIT_FOR(nothingUnderWay());
        if (ending->failureText) failureText = *ending->failureText;
        return ending->succeeded;
    }
    CPCollectionHandle& handle = CPCollectionHandle::sharedCPCollectionHandle();
    std::string failureText;
};

TEST_F(HomeFunctionLists, AnEntryMadeFromAnAppCarriesItsIdIconAndRecord) {
    CPModel app;
    app.cpId = 37;
    app.name = "口算";
    app.original = "http://127.0.0.1:1/big.png";
    app.thumb = "http://127.0.0.1:1/small.png";
    auto entry = handle.getTzCollectionCellModelWithCPModel(app);
    EXPECT_EQ(entry->modleId, "CPModel_37");
    EXPECT_EQ(entry->titleName, "口算");
    ASSERT_TRUE(entry->iconText());
    EXPECT_EQ(*entry->iconText(), "http://127.0.0.1:1/big.png");
    ASSERT_TRUE(entry->data.dictionary());
    EXPECT_EQ(entry->data.dictionary()->value("id", int64_t{0}), 37);
    EXPECT_EQ(entry->data.dictionary()->value("thumb", ""), "http://127.0.0.1:1/small.png");
    EXPECT_FALSE(entry->isSelected);
}

TEST_F(HomeFunctionLists, CleaningKeepsOtherPrefixesAndUpdatesKeptAppsInPlace) {
    const M::FunctionList stored = homeListOf({"0", "CPModel_1", "FunctionUrlModel_2", "CPModel_3", "CPModel_4"});
    const M::FunctionList fresh = homeListOf({"CPModel_3", "CPModel_9"});
    std::static_pointer_cast<TzCollectionCellModel>(fresh[0])->titleName = "新3";
    const auto kept = handle.clearTzCollectionCellModelWithOldArray(stored, fresh, "CPModel_");
    EXPECT_EQ(homeListShape(kept),
              (std::vector<std::string>{"0:0", "FunctionUrlModel_2:FunctionUrlModel_2", "CPModel_3:新3"}));
    // The stored entry itself took the new title: the same object, changed in place.
    EXPECT_EQ(kept[2], stored[3]);
    EXPECT_EQ(std::static_pointer_cast<TzCollectionCellModel>(stored[3])->titleName, "新3");
}

TEST_F(HomeFunctionLists, TheHomeFunctionListIsCleanedAndStored) {
    M::saveMySettingFunctionListToDisk(homeListOf({"0", "CPModel_1", "CPModel_2"}), *role);
    replyApps({2, 5});
    EXPECT_TRUE(runRefresh([&](auto ok, auto fail) { handle.clearFunctionWithCP([] {}, ok, fail); }));
    EXPECT_EQ(homeListShape(M::loadMySettingFunctionListFromDiskForRole(*role)),
              (std::vector<std::string>{"0:0", "CPModel_2:新2-0"}));
}

struct DailyRefreshCase {
    const char* name;
    std::vector<std::string> learning, teaching, more;
    std::vector<int64_t> reply;
    std::vector<std::string> learningAfter, teachingAfter, moreAfter;
};

// The test screen is 640 x 1136 pixels: the home target is 5.
TEST_F(HomeFunctionLists, TheDailyRefreshCleansAndTopsUpTheToolLists) {
    ASSERT_EQ(M::wdHomeTarget(), 5u);
    const DailyRefreshCase cases[] = {
        {.name = "mixed prefixes, full",
         .learning = {"CPModel_1", "FunctionUrlModel_2", "CPModel_3"},
         .teaching = {"0", "1", "2"},
         .more = {"3"},
         .reply = {3, 9},
         .learningAfter = {"FunctionUrlModel_2:FunctionUrlModel_2", "CPModel_3:新3-0"},
         .teachingAfter = {"0:0", "1:1", "2:2"},
         .moreAfter = {"3:3"}},
        {.name = "an app listed twice",
         .learning = {"CPModel_3"},
         .teaching = {"0", "1", "2", "4"},
         .reply = {3, 3},
         .learningAfter = {"CPModel_3:新3-0"},
         .teachingAfter = {"0:0", "1:1", "2:2", "4:4"}},
        {.name = "an empty reply, a short more list",
         .learning = {"CPModel_1", "CPModel_2"},
         .teaching = {"0"},
         .more = {"1", "2"},
         .reply = {},
         .teachingAfter = {"0:0", "1:1*", "2:2*"}},
        {.name = "shortfall 3, more list of 2",
         .learning = {"CPModel_1"},
         .teaching = {"0"},
         .more = {"5", "6"},
         .reply = {1},
         .learningAfter = {"CPModel_1:新1-0"},
         .teachingAfter = {"0:0", "5:5*", "6:6*"}},
        {.name = "a longer more list",
         .teaching = {"0", "1"},
         .more = {"2", "3", "4", "5"},
         .reply = {7},
         .teachingAfter = {"0:0", "1:1", "2:2*", "3:3*", "4:4*"},
         .moreAfter = {"5:5"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        storeToolLists(c.learning, c.teaching, c.more);
        replyApps(c.reply);
        EXPECT_TRUE(runRefresh([&](auto ok, auto fail) { handle.clearFunctionForWdWithCP([] {}, ok, fail); }));
        EXPECT_EQ(stored(M::kThirdToolsType), c.learningAfter);
        EXPECT_EQ(stored(M::kTeachingToolsType), c.teachingAfter);
        EXPECT_EQ(storedMore(), c.moreAfter);
    }
}

TEST_F(HomeFunctionLists, AFailingRefreshStoresNothing) {
    storeToolLists({"CPModel_1"}, {"0"}, {"1", "2"});
    replyAppsFailing();
    EXPECT_FALSE(runRefresh([&](auto ok, auto fail) { handle.clearFunctionForWdWithCP([] {}, ok, fail); }));
    EXPECT_EQ(failureText, "推荐失败");
    EXPECT_EQ(stored(M::kThirdToolsType), (std::vector<std::string>{"CPModel_1:旧1"}));
    EXPECT_EQ(stored(M::kTeachingToolsType), (std::vector<std::string>{"0:0"}));
    EXPECT_EQ(storedMore(), (std::vector<std::string>{"1:1", "2:2"}));
}

TEST_F(HomeFunctionLists, AChoiceSavedWhileTheRefreshRunsIsKept) {
    storeToolLists({"CPModel_1"}, {"0"}, {"1", "2", "3", "4"});
    replyApps({1, 2});
    auto hold = backend.hold(commandRoute(DataConfig::GET_CP_MODULE(), CPModuleData::kRecommandedCmd));
    bool ended = false;
    handle.clearFunctionForWdWithCP([] {}, [&] { ended = true; }, [&](const std::string&, int64_t) { ended = true; });
    ASSERT_TRUE(backend.waitForRequests(commandRoute(DataConfig::GET_CP_MODULE(), CPModuleData::kRecommandedCmd), 1,
                                        std::chrono::seconds(20)));
    // The chooser saves a new choice before the reply comes.
    M::saveWdHomeFunctionListToDisk(homeListOf({"CPModel_1", "CPModel_2"}), *role, M::kThirdToolsType);
    M::saveWdHomeFunctionListToDisk(homeListOf({"3", "4", "1"}), *role, M::kTeachingToolsType);
    M::saveWdMoreFunctionListToDisk(homeListOf({"0", "2"}), M::kTeachingToolsType);
    hold.release();
    ASSERT_TRUE(WAIT_FOR(ended));
    WAIT_FOR(nothingUnderWay());
    EXPECT_EQ(stored(M::kThirdToolsType), (std::vector<std::string>{"CPModel_1:新1-0", "CPModel_2:新2-1"}));
    EXPECT_EQ(stored(M::kTeachingToolsType), (std::vector<std::string>{"3:3", "4:4", "1:1"}));
    EXPECT_EQ(storedMore(), (std::vector<std::string>{"0:0", "2:2"}));
}

struct FirstUseCase {
    const char* name;
    bool signedIn;
    std::vector<std::string> learning, teaching;
    std::optional<std::vector<int64_t>> reply;  // none: the request fails
    bool asks, succeeds;
    std::vector<std::string> learningAfter, teachingAfter;
};

TEST_F(HomeFunctionLists, TheFirstUseFillsTheLearningTools) {
    const FirstUseCase cases[] = {
        {.name = "first use",
         .signedIn = true,
         .reply = std::vector<int64_t>{4, 5},
         .asks = true,
         .succeeds = true,
         .learningAfter = {"CPModel_4:新4-0*", "CPModel_5:新5-1*"}},
        {.name = "a failing first reply", .signedIn = true, .asks = true},
        {.name = "lists already there",
         .signedIn = true,
         .teaching = {"0", "1"},
         .reply = std::vector<int64_t>{4},
         .teachingAfter = {"0:0", "1:1"}},
        {.name = "nobody signed in", .signedIn = false, .reply = std::vector<int64_t>{4}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        backend.clearRequests();
        QuvGlobal::sharedQuvGlobal()->setCurrentRole(std::make_shared<RoleModel>(*role));
        storeToolLists(c.learning, c.teaching, {"9"});
        if (c.reply) {
            replyApps(*c.reply);
        } else {
            replyAppsFailing();
        }
        if (!c.signedIn) QuvGlobal::sharedQuvGlobal()->setCurrentRole(nullptr);
        bool succeeded = false;
        bool failed = false;
        handle.initFirstFunctionForWd([] {}, [&] { succeeded = true; },
                                      [&](const std::string&, int64_t) { failed = true; });
        const auto route = commandRoute(DataConfig::GET_CP_MODULE(), CPModuleData::kRecommandedCmd);
        if (c.asks) {
            ASSERT_TRUE(backend.waitForRequests(route, 1, std::chrono::seconds(20)));
            ASSERT_TRUE(WAIT_FOR(succeeded || failed));
        }
        WAIT_FOR(nothingUnderWay());
        QuvGlobal::sharedQuvGlobal()->setCurrentRole(std::make_shared<RoleModel>(*role));
        EXPECT_EQ(backend.requestsFor(route).empty(), !c.asks);
        EXPECT_EQ(succeeded, c.succeeds);
        EXPECT_EQ(failed, c.asks && !c.reply);
        EXPECT_EQ(stored(M::kThirdToolsType), c.learningAfter);
        EXPECT_EQ(stored(M::kTeachingToolsType), c.teachingAfter);
        // The first use empties the teaching-tools more list before asking.
        EXPECT_EQ(storedMore(), c.asks ? std::vector<std::string>{} : std::vector<std::string>{"9:9"});
    }
}
