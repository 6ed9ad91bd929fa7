// The identity query joined to an address: only http(s) addresses on a
// trusted origin get it, every value percent-encoded, and a standard URL
// parser reads back exactly the role's values in order.
#include <gtest/gtest.h>

#include <curl/curl.h>
#include <nlohmann/json.hpp>

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core-session/QuvGlobal.h"
#include "data/TrustedOrigins.h"
#include "platform/foundation/Bundle.h"
#include "session/LoginReqService.h"
#include "session/UserInfoQuery.h"
#include "tests/support/TestSession.h"

using namespace quv;

namespace {

using Pairs = std::vector<std::pair<std::string, std::string>>;

// Query and fragment stay nullopt when libcurl reports no such part, so a test can assert that a
// query exists before reading it.
struct ParsedUrl {
    std::string path;
    std::optional<std::string> query;
    std::optional<std::string> fragment;
};

// Flags 0 leave the text percent-encoded, which pairsOf needs in order to split before decoding.
// libcurl allocates the text, so it is copied first and then released with curl_free. A part that
// is absent is an error code to libcurl and becomes nullopt here.
std::optional<std::string> urlPart(CURLU* url, CURLUPart part) {
    char* text = nullptr;
    if (curl_url_get(url, part, &text, 0) != CURLUE_OK || !text) return std::nullopt;
    std::string copy = text;
    curl_free(text);
    return copy;
}

// A parse failure is recorded with EXPECT, which does not stop the test, so the parts are still
// read from a handle without an address.
ParsedUrl parseUrl(const std::string& address) {
    std::unique_ptr<CURLU, decltype(&curl_url_cleanup)> url(curl_url(), curl_url_cleanup);
    EXPECT_EQ(curl_url_set(url.get(), CURLUPART_URL, address.c_str(), 0), CURLUE_OK) << address;
    return {.path = urlPart(url.get(), CURLUPART_PATH).value_or(""),
            .query = urlPart(url.get(), CURLUPART_QUERY),
            .fragment = urlPart(url.get(), CURLUPART_FRAGMENT)};
}

// The decoded length is passed back because the bytes may hold a zero, which would end a C string
// early. libcurl leaves '+' as it is, so a space encoded as '+' would not read back as a space.
std::string unescape(const std::string& text) {
    int length = 0;
    char* raw = curl_easy_unescape(nullptr, text.c_str(), static_cast<int>(text.size()), &length);
    std::string out(raw, static_cast<size_t>(length));
    curl_free(raw);
    return out;
}

// Splits at '&' and at the first '=' before decoding, so an encoded %26 or %3D inside a value
// cannot cut it. Empty pieces are skipped and a key without '=' gets an empty value: "a=1&&b"
// gives (a, 1) and (b, "").
Pairs pairsOf(const std::string& query) {
    Pairs pairs;
    size_t start = 0;
    while (start <= query.size()) {
        size_t end = query.find('&', start);
        if (end == std::string::npos) end = query.size();
        std::string item = query.substr(start, end - start);
        if (!item.empty()) {
            size_t eq = item.find('=');
            pairs.emplace_back(unescape(item.substr(0, eq)),
                               eq == std::string::npos ? std::string() : unescape(item.substr(eq + 1)));
        }
        // When no '&' is left, end is the size of the text, so start becomes size + 1 and the loop
        // ends.
        start = end + 1;
    }
    return pairs;
}

}  // namespace

class UserInfoQueryTest : public ::testing::Test {
protected:
    // The server override names the origin that the addresses in the tests are compared with. The
    // role's texts hold characters with a meaning in a query or an address (&, =, #, + and space),
    // so a value joined without encoding would read back differently.
    void SetUp() override {
        platform::Bundle::setServerOverrideForTesting("http://127.0.0.1:8123");
        auto role = test::signInTestRole(7001, "s&e=s#s+n ion");
        QuvGlobal::sharedQuvGlobal()->updateCurrentRole([](RoleModel& r) {
            r.areaAbb = "台州 a&b";
            r.phone = "+86 138=1";
            r.stuNumber = "学号#1";
        });
    }
    // The order counts, because the tests compare whole vectors and index into this one. City
    // comes from areaAbb. Role type, class and school are not set above, so they have to match
    // what signInTestRole gives the role.
    const Pairs expected = {{"CityId", "台州 a&b"},       {"UserId", "7001"},     {"RoleType", "2"},
                            {"Session", "s&e=s#s+n ion"}, {"classId", "4001"},    {"schoolId", "3001"},
                            {"phone", "+86 138=1"},       {"stuNumber", "学号#1"}};
};

TEST_F(UserInfoQueryTest, AppendsTheRolesValuesOnlyToTrustedAddresses) {
    struct Case {
        const char* url;
        // Rows with appended set to true must also give a path, since the loop compares it.
        // Refused rows leave it null and are done before that.
        bool appended;
        const char* path;
        Pairs before;  // what the address held already
        const char* fragment = nullptr;
    } cases[] = {
        {.url = "http://127.0.0.1:8123/page", .appended = true, .path = "/page"},
        {.url = "http://127.0.0.1:8123/page?a=1", .appended = true, .path = "/page", .before = {{"a", "1"}}},
        {.url = "http://127.0.0.1:8123/page?", .appended = true, .path = "/page"},
        {.url = "http://127.0.0.1:8123/page?a=1&", .appended = true, .path = "/page", .before = {{"a", "1"}}},
        {.url = "HTTP://127.0.0.1:8123/p#top", .appended = true, .path = "/p", .fragment = "top"},
        {.url = "http://127.0.0.2:8123/page", .appended = false},
        {.url = "http://127.0.0.1:8124/page", .appended = false},
        {.url = "https://127.0.0.1:8123/page", .appended = false},
        {.url = "http://evil@127.0.0.1:8123/page", .appended = false},
        {.url = "file:///etc/passwd", .appended = false},
        {.url = "javascript:alert(1)//127.0.0.1:8123", .appended = false},
        {.url = "", .appended = false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url);
        const std::string joined = UserInfoQuery::appendToURL(c.url);
        if (!c.appended) {
            // A refused address has to come back unchanged, the empty one included.
            EXPECT_EQ(joined, c.url);
            continue;
        }
        const ParsedUrl parsed = parseUrl(joined);
        EXPECT_EQ(parsed.path, c.path);
        ASSERT_TRUE(parsed.query);
        Pairs all = c.before;
        // Pairs already in the address come first and the role's follow. As pairsOf drops empty
        // pieces, "?a=1&" may be joined with or without a second '&'.
        all.insert(all.end(), expected.begin(), expected.end());
        EXPECT_EQ(pairsOf(*parsed.query), all);
        EXPECT_EQ(parsed.fragment.value_or(""), c.fragment ? c.fragment : "");
    }
}

TEST_F(UserInfoQueryTest, LeadingKeysAndNobodySignedIn) {
    // Each call builds the address again, so it reflects the role as it is at that moment.
    auto decoded = [] {
        return pairsOf(parseUrl(UserInfoQuery::appendToURL("http://127.0.0.1:8123/x")).query.value_or(""));
    };
    // The second argument limits the query to its leading keys: 2 leaves CityId and UserId.
    auto two = pairsOf(parseUrl(UserInfoQuery::appendToURL("http://127.0.0.1:8123/x", 2)).query.value_or(""));
    EXPECT_EQ(two, (Pairs{expected[0], expected[1]}));
    // A role without phone and student number: the phone is an empty text,
    // the missing student number reads as a missing object does.
    QuvGlobal::sharedQuvGlobal()->updateCurrentRole([](RoleModel& r) {
        r.phone.clear();
        r.stuNumber.reset();
    });
    Pairs withoutPhone = expected;
    // Indexes 6 and 7 are phone and stuNumber in the order of expected.
    withoutPhone[6].second = "";
    withoutPhone[7].second = "(null)";
    EXPECT_EQ(decoded(), withoutPhone);
    // Nobody signed in: every text "(null)", every number 0.
    QuvGlobal::sharedQuvGlobal()->setCurrentRole(nullptr);
    QuvGlobal::sharedQuvGlobal()->setUserModel(nullptr);
    EXPECT_EQ(decoded(), (Pairs{{"CityId", "(null)"},
                                {"UserId", "0"},
                                {"RoleType", "0"},
                                {"Session", "(null)"},
                                {"classId", "0"},
                                {"schoolId", "0"},
                                {"phone", "(null)"},
                                {"stuNumber", "(null)"}}));
    // The bare query has neither '?' nor a leading '&', and the parentheses are encoded as %28 and
    // %29.
    EXPECT_EQ(UserInfoQuery::query(),
              "CityId=%28null%29&UserId=0&RoleType=0&Session=%28null%29&classId=0&schoolId=0&phone=%28null%29"
              "&stuNumber=%28null%29");
}

TEST_F(UserInfoQueryTest, TheTrustedListIsADeploymentSettingThatPcSignInSharesToo) {
    EXPECT_TRUE(LoginReqService::isOwnServerAddress("http://127.0.0.1:8123/pc"));
    EXPECT_FALSE(LoginReqService::isOwnServerAddress("http://pages.example.test/pc"));
    // The list holds a number beside the address. An entry that is not a text must not keep the
    // valid one from being used.
    platform::Bundle::main().overrideInfo(
        "QuvSettings", nlohmann::json{{TrustedOrigins::kSettingKey, {"https://pages.example.test", 7}}});
    // Port 443 is the default for https, so writing it out still names the same origin.
    EXPECT_TRUE(TrustedOrigins::isTrusted("https://pages.example.test:443/a"));
    EXPECT_FALSE(TrustedOrigins::isTrusted("http://pages.example.test/a")) << "another scheme is another origin";
    EXPECT_TRUE(LoginReqService::isOwnServerAddress("https://pages.example.test/pc"));
    EXPECT_NE(UserInfoQuery::appendToURL("https://pages.example.test/a"), "https://pages.example.test/a");
}
