// The two circle requests of the older road against the loopback back end
// standing in for the partner learning site and the outside circle
// service, each at the host its deployment setting names: what they send
// for the signed-in role, what the delegate's method receives, what the
// outside circles leave in the cover table, and that nothing goes out
// without a configured host or a method of that name.
#include "circles/CircleRequestService.h"
#include "platform/foundation/Bundle.h"
#include "tests/circles/CirclesFixture.h"
#include "tests/support/Waiting.h"

using namespace quv;
using namespace quv::test;
using nlohmann::json;

namespace {

// The two paths start with the prefixes that SetUp puts into the two host settings, so a request
// built on the wrong setting would not arrive at the path its test looks up.
constexpr const char* kPartnerPath = "/partner/circle/myCircleListQuvPro.do";
constexpr const char* kOutsidePath = "/outside/api/access/quvCycle.do";

// The larger minutesAgo is, the older the cover, so a test can give the ids one order and the ages
// another and see which of them decides.
json outsideCover(int64_t id, int64_t minutesAgo) {
    return {{"circleId", id},    {"title", "外部圈" + std::to_string(id)}, {"content", "最新"}, {"userCount", 9},
            {"commentCount", 2}, {"dt", circleMinutesAgo(minutesAgo)}};
}

}  // namespace

class CircleService : public CircleDataTest {
protected:
    // Each delivery is appended to heard, so heard.size() is the number of answers so far. The
    // tests wait on that count, the first answer at 1 and the next at 2.
    void SetUp() override {
        CircleDataTest::SetUp();
        configure(backend.baseUrl() + "/partner/", backend.baseUrl() + "/outside/");
        delegate = std::make_shared<RequestDelegate>();
        delegate->registerCallback("didGetCircles:", [this](const json& circles) { heard.push_back(circles); });
    }

    // Reads the settings whole, changes two keys and writes the whole back, so the other settings
    // keep their values. An empty text stands for a host that is not configured.
    static void configure(const std::string& partner, const std::string& outside) {
        json settings = platform::Bundle::main().infoValue(platform::Bundle::kSettingsKey);
        settings[settings::kPartnerShareHostURL] = partner;
        settings[settings::kOutsideCircleServiceURL] = outside;
        platform::Bundle::main().overrideInfo(platform::Bundle::kSettingsKey, settings);
    }

    // The partner site answers JSON; the outside service plain text.
    void replyAt(const char* path, const json& body) {
        // Compares the characters through std::string, as == on two const char pointers would
        // compare only addresses.
        const bool outside = std::string(path) == kOutsidePath;
        backend.on(path, Reply{.contentType = outside ? "text/plain" : "application/json",
                               .body = body.dump(),
                               .untransformed = true});
    }

    // The service is one shared object for the whole process, whereas the delegate and heard are
    // made anew for each test, so answers counted in one test do not carry over to the next.
    std::shared_ptr<CircleRequestService> service = CircleRequestService::sharedCircleRequestService();
    std::shared_ptr<RequestDelegate> delegate;
    std::vector<json> heard;
};

TEST_F(CircleService, ThePartnerListAsksForTheRolesCirclesAndHandsOnThoseThatRead) {
    QuvGlobal::sharedQuvGlobal()->updateCurrentRole([](RoleModel& current) { current.gradebank = "g3"; });
    // The second entry of the list is a text where a circle object belongs. It has to be left out
    // without costing the valid circle beside it.
    replyAt(
        kPartnerPath,
        {{"code", "00000"},
         {"myCircleList", json::array({{{"circleId", "q1"}, {"circleName", "伙伴"}, {"imageUrl", "i"}}, "不是圈子"})}});
    service->requestQojCircleWithDelegate(delegate, "didGetCircles:", nullptr);
    ASSERT_TRUE(WAIT_FOR(!heard.empty()));
    auto requests = backend.requestsFor(kPartnerPath);
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].method, "GET");
    const std::multimap<std::string, std::string> query = {
        {"roleScope", "1"}, {"cityCode", "tz"}, {"quvId", "5001"}, {"grades", "g3"}};
    // Comparing the whole map makes a surplus parameter fail as well as a missing or a wrong one.
    // The "g3" set on the role above comes back here as "grades".
    EXPECT_EQ(requests[0].query, query);
    // Of the two entries one is left, and its circleType of 5 is not in the reply, so the service
    // adds it.
    ASSERT_EQ(heard[0].size(), 1u);
    EXPECT_EQ(heard[0][0]["circleType"], 5);
    EXPECT_EQ(heard[0][0]["imageUrl"].get<std::string>(), "i");

    // Signing out does not stop this request, it only empties the query. The recorded requests are
    // cleared first so that at(0) is the new one, while heard keeps its first answer and therefore
    // grows to 2.
    QuvGlobal::sharedQuvGlobal()->setUserModel(nullptr);
    backend.clearRequests();
    service->requestQojCircleWithDelegate(delegate, "didGetCircles:", nullptr);
    ASSERT_TRUE(WAIT_FOR(heard.size() == 2));
    EXPECT_TRUE(backend.requestsFor(kPartnerPath).at(0).query.empty()) << "signed out: no parameters";
}

TEST_F(CircleService, OutsideCirclesReplaceTheStoredOnesOnlyWhenTheReplyHasSome) {
    // By age the covers run 2 (10 minutes), 3 (30), 4 (40), 1 (50), which is neither the order of
    // the reply nor that of the ids. The last item has an id and nothing else.
    replyAt(kOutsidePath, {{"state", 1},
                           {"items", json::array({outsideCover(1, 50),
                                                  outsideCover(2, 10),
                                                  outsideCover(3, 30),
                                                  outsideCover(4, 40),
                                                  {{"circleId", 5}}})}});
    auto table = CircleCoverTable::sharedCircleCoverTable();
    // This cover is one minute old, newer than any dated one in the reply, so it would head the
    // list below if it were still stored. Its circleType is set by hand because the dictionary has
    // none.
    auto old = modelFromDictionary<CircleCoverModel>(outsideCover(9, 1));
    old->circleType = 4;
    ASSERT_TRUE(table->insert(*old));
    service->requestGrownUpCircleWithDelegate(delegate, "didGetCircles:", nullptr);
    ASSERT_TRUE(WAIT_FOR(!heard.empty()));
    auto requests = backend.requestsFor(kOutsidePath);
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].method, "POST");
    ASSERT_TRUE(requests[0].json);
    json expected = {{"area", "tz"}, {"userId", 5001}, {"userType", 1}};
    // The province is expected only when the role has one, so the key has to be absent, not empty,
    // when it has none.
    const std::string province = QuvGlobal::sharedQuvGlobal()->currentRole()->province();
    if (!province.empty()) expected["province"] = province;
    EXPECT_EQ(*requests[0].json, expected);
    std::vector<std::string> ids;
    for (const auto& circle : heard[0]) ids.push_back(circle["circleId"].get<std::string>());
    EXPECT_EQ(ids, (std::vector<std::string>{"2", "3", "4"})) << "the newest three; the old cover was replaced";
    // The delegate gets three circles, but four of the five items are stored. A page size of 0
    // reads them without the cut to three.
    EXPECT_EQ(service->getLocalGrownUpCircleListWithPageSize(0).size(), 4u);

    // From here the reply succeeds with no items, which must not be taken as an order to empty the
    // table.
    replyAt(kOutsidePath, {{"state", 1}, {"items", json::array()}});
    service->requestGrownUpCircleWithDelegate(delegate, "didGetCircles:", nullptr);
    ASSERT_TRUE(WAIT_FOR(heard.size() == 2));
    EXPECT_EQ(heard[1].size(), 3u) << "an empty reply keeps the stored circles and hands them on";
    EXPECT_EQ(service->getLocalGrownUpCircleListWithPageSize(0).size(), 4u);
}

TEST_F(CircleService, NothingGoesOutWithoutARoleAMethodOrAConfiguredHost) {
    // Both paths are ready to answer, so a request that did go out would be recorded rather than
    // fail unnoticed.
    replyAt(kPartnerPath, {{"code", "00000"}});
    replyAt(kOutsidePath, {{"state", 1}});
    // prepare may be null for a case that needs no change, so the loop tests it before calling.
    struct Case {
        const char* name;
        std::function<void()> prepare;
        std::function<void()> call;
    };
    const std::vector<Case> cases = {
        {.name = "a method the delegate lacks",
         .prepare = nullptr,
         .call =
             [this] {
                 service->requestQojCircleWithDelegate(delegate, "missing:", nullptr);
                 service->requestGrownUpCircleWithDelegate(delegate, "missing:", nullptr);
             }},
        {.name = "no configured hosts",
         .prepare = [] { configure("", ""); },
         .call =
             [this] {
                 service->requestQojCircleWithDelegate(delegate, "didGetCircles:", nullptr);
                 service->requestGrownUpCircleWithDelegate(delegate, "didGetCircles:", nullptr);
             }},
        {.name = "outside circles while signed out",
         .prepare = [] { QuvGlobal::sharedQuvGlobal()->setUserModel(nullptr); },
         .call = [this] { service->requestGrownUpCircleWithDelegate(delegate, "didGetCircles:", nullptr); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.prepare) c.prepare();
        c.call();
        // Waits until no work is pending before looking. Checked at once, both lists would be
        // empty even if a request were still on its way.
        WAIT_FOR(nothingUnderWay());
        EXPECT_TRUE(backend.requests().empty());
        EXPECT_TRUE(heard.empty());
    }
}
