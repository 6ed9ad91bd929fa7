// The sample school's points, served in-process as scripts/run serves them:
// the sample parent reads the summary, the market with its goods pictures
// and pages, signs in once a day, exchanges while the points reach the
// price, and binds a number; every command of the module gets a reply the
// client understands.
#include <variant>

#include "data/HttpTransport.h"
#include "points/CentModels.h"
#include "points/CentModuleData.h"
#include "points/TlPointsHomeModuleData.h"
#include "tests/session/SessionFixture.h"
#include "tests/support/Outcome.h"
#include "tests/support/SampleSchool.h"
#include "tests/support/Waiting.h"

using namespace quv;
using namespace quv::test;
using nlohmann::json;

namespace {

using C = CentModuleData;
using H = TlPointsHomeModuleData;

// Signs in against the sample school before each test and offers two kinds of call: through the
// data classes, and straight through the network helper for commands sent without them.
class PointsSampleSchool : public SessionTest {
protected:
    void SetUp() override {
        SessionTest::SetUp();
        school = serveSampleSchool();
        // The school must be serving before the sign-in, which is answered by it. A fatal failure
        // in SetUp keeps the test body from running.
        ASSERT_TRUE(school);
        ASSERT_TRUE(signInSampleAccount(2));
    }
    void TearDown() override {
        // Lets requests still running finish while the school and the session are there to serve
        // them; the base class takes the session down after that.
        WAIT_FOR(nothingUnderWay());
        SessionTest::TearDown();
    }
    std::shared_ptr<TlPointsHomeModel> summary() {
        return receive<std::shared_ptr<TlPointsHomeModel>>(
            [](auto& h) { H::requestTlPointsHomePageStart(h.start(), h.success(), h.failure()); });
    }
    std::shared_ptr<TlPointListModel> market() {
        // No start or failure block is given, because this command runs neither, as the rows of
        // PointsRequests show. A refusal would be noticed only by no list arriving.
        return receive<std::shared_ptr<TlPointListModel>>(
            [](auto& h) { H::requestMarketList(nullptr, h.success(), nullptr); });
    }
    // A command sent straight through the road, as the screens send their two.
    std::shared_ptr<Outcome<json>> direct(int64_t cmd, json fields) {
        // Adds to fields in place; it is this function's own copy, so the caller's object stays as
        // it was.
        NetworkHelper::insertUserInfoToDictionary(fields, cmd);
        auto heard = Outcome<json>::make();
        // The success block drops what it is given and records an empty object, so the outcome
        // tells whether the command succeeded and, if not, the message, but nothing of the reply's
        // content.
        NetworkHelper::requestForModule(
            DataConfig::GET_CENTS_MODULE(), fields, [](const json& reply) { return handled(reply); },
            [heard](const std::vector<std::any>&) { heard->success()(json::object()); }, heard->failure());
        // EXPECT and not ASSERT, as the function returns a value and a fatal assertion needs a
        // void one. After a timeout the caller still gets the outcome, with no success counted.
        EXPECT_TRUE(waitFor(*heard));
        return heard;
    }
    // The bytes of a GET of the address, through the client's transport.
    static std::string fetch(const std::string& url) {
        HttpRequestSettings request;
        request.method = "GET";
        request.url = url;
        // Shared with the block, which may still come after a wait that gave up.
        auto fetched = std::make_shared<std::optional<std::string>>();
        // A failed response is stored as an empty string, so it ends the wait too. The optional
        // stays empty only as long as no response has come.
        auto op = HttpTransport::shared()->start(
            request, [fetched](const HttpResponse& response) { *fetched = response.ok() ? response.body : ""; });
        WAIT_FOR(fetched->has_value());
        return fetched->value_or("");
    }
    std::shared_ptr<SampleSchool> school;
};

TEST_F(PointsSampleSchool, TheParentsPointsMarketAndPages) {
    auto home = summary();
    ASSERT_TRUE(home);
    EXPECT_EQ(home->avaliableScore, "520");
    EXPECT_EQ(home->signStatus, "0");
    // The summary holds a relative path; the full address is optional and is asserted before it is
    // used.
    auto detailPage = H::pointsPageAddress(home->centDetailUrl);
    ASSERT_TRUE(detailPage);
    EXPECT_NE(fetch(*detailPage).find("<title>积分明细</title>"), std::string::npos) << *detailPage;

    auto list = market();
    ASSERT_TRUE(list);
    ASSERT_EQ(list->items.size(), 5u);
    EXPECT_FALSE(list->items[4]->goodsScore) << "one goods without a price in points";
    EXPECT_EQ(list->avaliableScore, "520");
    ASSERT_TRUE(list->items[0]->goodsImg && list->items[0]->html);
    // A PNG file starts with a byte that is not text, followed by the letters PNG, hence three
    // bytes from offset 1. An error page in place of the picture would not match.
    EXPECT_EQ(fetch(*list->items[0]->goodsImg).substr(1, 3), "PNG");
    EXPECT_NE(fetch(*H::pointsPageAddress(list->exchangeRecordUrl)).find("兑换记录"), std::string::npos);
}

TEST_F(PointsSampleSchool, ASignInCountsOnceAndAnExchangeTakesThePriceWhileThePointsReachIt) {
    EXPECT_EQ(direct(1001117, {{"studentId", 7001}})->successes, 1);
    EXPECT_EQ(direct(1001117, {{"studentId", 7001}})->text, "今日已签到");
    auto home = summary();
    EXPECT_EQ(home->signStatus, "1");
    // 520 at the start plus 5 for the sign-in. A second one that counted would give 530.
    EXPECT_EQ(home->avaliableScore, "525");
    // The order matters, as the points carry over from row to row. Goods 303 brings 525 down to
    // 75, so it costs 450; the refusals after it must leave 75 as it is, goods 301 being refused
    // because 75 does not reach its price.
    struct Case {
        int64_t goods;
        std::string after;
        std::string failure;
    } cases[] = {{.goods = 303, .after = "75"},
                 {.goods = 301, .after = "75", .failure = "积分不足，兑换失败"},
                 {.goods = 305, .after = "75", .failure = "该商品暂不可兑换"},
                 {.goods = 999, .after = "75", .failure = "该商品已下架"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.goods);
        auto heard = direct(1001121, {{"goodsID", c.goods}});
        EXPECT_EQ(heard->text, c.failure);
        // Asks the school again after each exchange, so the balance is the one it keeps and not
        // one worked out by the client.
        EXPECT_EQ(market()->avaliableScore, c.after);
    }
}

TEST_F(PointsSampleSchool, EveryCommandOfTheModuleReads) {
    auto data = C::sharedCentModuleData();
    auto monthly = receive<std::shared_ptr<CentModel>>(
        [&](auto& h) { data->requestAttanCentInfo(h.start(), h.success(), h.failure()); });
    ASSERT_TRUE(monthly);
    EXPECT_EQ(monthly->items.size(), 3u);
    EXPECT_EQ(monthly->total, 520);
    auto beans = receive<std::shared_ptr<CentGoldBeanModel>>(
        [&](auto& h) { data->requestGoldBeanCent(h.start(), h.success(), h.failure()); });
    ASSERT_TRUE(beans);
    EXPECT_EQ(beans->total, 88);
    EXPECT_EQ(beans->items.size(), 3u);
    auto tasks = receive<std::shared_ptr<CentTaskModel>>(
        [&](auto& h) { data->requestDailyCentTask(h.start(), h.success(), h.failure()); });
    ASSERT_TRUE(tasks);
    EXPECT_EQ(tasks->items.size(), 2u);
    auto requirements = receive<std::vector<std::shared_ptr<CentTaskRequirementModel>>>(
        [&](auto& h) { data->requestCentTaskRequirement(h.start(), h.success(), h.failure()); });
    EXPECT_EQ(requirements.size(), 2u);
    // Read after the request has succeeded: the list must then also be available locally, with as
    // many entries as the reply gave.
    EXPECT_EQ(data->localCentTaskRequirementList().size(), 2u);
    auto details = receive<CentIncomeDetails>([&](auto& h) {
        data->requestCentInComeNOutComeDetails(std::make_shared<CentDetailsParams>(), h.start(), h.success(),
                                               h.failure());
    });
    // The reply is one of several kinds of details. std::get throws on the wrong kind, so the kind
    // is asserted first.
    ASSERT_TRUE(std::holds_alternative<std::shared_ptr<CentDetailsModel>>(details));
    EXPECT_EQ(std::get<std::shared_ptr<CentDetailsModel>>(details)->items.size(), 3u);
    auto bound = receive<std::shared_ptr<BindPhoneResultModel>>(
        [&](auto& h) { data->requestBindPhone("13800000002", h.start(), h.success(), h.failure()); });
    ASSERT_TRUE(bound && bound->recordUrl);
    // This binding is meant to fail, so the outcome is kept by hand to read its code.
    auto other = Outcome<std::shared_ptr<BindPhoneResultModel>>::make();
    data->requestBindPhone("17700000002", other->start(), other->success(), other->failure());
    ASSERT_TRUE(waitFor(*other));
    EXPECT_EQ(other->code, C::kNotOperatorNumberCode);
}

}  // namespace
