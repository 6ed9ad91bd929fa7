// The launch address that hands an app its token: a standard URL parser
// reads the reply's pairs back from it whatever the values hold, and only
// another installed app's scheme may receive it.
#include <gtest/gtest.h>

#include <curl/curl.h>

#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "platform/foundation/Bundle.h"
#include "platform/ui/Application.h"
#include "study/CPModuleData.h"

using namespace quv;
using nlohmann::json;

namespace {

// The query of a URL as libcurl's parser splits it, each name and value decoded.
std::multimap<std::string, std::string> queryPairs(const std::string& address) {
    // A multimap keeps a repeated name, so a second "token" in the address would show up as an
    // extra pair and fail the comparison.
    std::multimap<std::string, std::string> pairs;
    std::unique_ptr<CURLU, decltype(&curl_url_cleanup)> url(curl_url(), curl_url_cleanup);
    if (curl_url_set(url.get(), CURLUPART_URL, address.c_str(), CURLU_NON_SUPPORT_SCHEME | CURLU_NO_AUTHORITY) !=
        CURLUE_OK)
        return pairs;
    char* query = nullptr;
    // The query is fetched still encoded and split before it is decoded. Decoded first, the %26 in
    // "a%26b" would become a separator and cut the value in two.
    if (curl_url_get(url.get(), CURLUPART_QUERY, &query, 0) != CURLUE_OK || !query) return pairs;
    // libcurl allocated the text and the caller has to free it, so it is copied first.
    const std::string text = query;
    curl_free(query);
    auto decode = [](const std::string& part) {
        int length = 0;
        // The decoded length comes back separately, so the string does not depend on a terminating
        // zero. For an empty part libcurl measures the text itself and gives an empty result, as
        // for the value in "token=".
        char* out = curl_easy_unescape(nullptr, part.c_str(), static_cast<int>(part.size()), &length);
        std::string decoded(out, static_cast<size_t>(length));
        curl_free(out);
        return decoded;
    };
    size_t start = 0;
    // In "token=tk&uid=u", 14 characters long, the first pair ends at 8 and the second starts at 9
    // and ends at 14; `start` then becomes 15 and the loop stops. A trailing "&" would leave one
    // more round with an empty name, so a stray separator is seen as well.
    while (start <= text.size()) {
        const size_t end = std::min(text.find('&', start), text.size());
        const std::string pair = text.substr(start, end - start);
        // The first "=" divides name from value, and a further one would stay in the value. An
        // encoded "=" in a name is still %3D here and does not divide. Without any "=", the whole
        // part is the name and the value is empty.
        const size_t equals = pair.find('=');
        pairs.emplace(decode(pair.substr(0, equals)),
                      equals == std::string::npos ? "" : decode(pair.substr(equals + 1)));
        start = end + 1;
    }
    return pairs;
}

}  // namespace

TEST(LaunchAddress, AParserReadsTheReplysPairsBack) {
    struct Case {
        const char* name;
        json reply;
        std::multimap<std::string, std::string> pairs;
    };
    // The expected pairs are the reply's own, as text: 42 comes back as "42" and true as "true".
    // The uid "u&token=evil" must return whole; with its "&" left bare, the parser would find two
    // tokens. A reply without a token still yields a token pair with an empty value.
    const Case cases[] = {
        {.name = "a token holding & = + # ?", .reply = {{"token", "a&b=c+d#e?f"}}, .pairs = {{"token", "a&b=c+d#e?f"}}},
        {.name = "a blank and Chinese text",
         .reply = {{"token", "t 1"}, {"userName", "林 海"}},
         .pairs = {{"token", "t 1"}, {"userName", "林 海"}}},
        {.name = "a value that tries to add a parameter",
         .reply = {{"token", "t"}, {"uid", "u&token=evil"}},
         .pairs = {{"token", "t"}, {"uid", "u&token=evil"}}},
        {.name = "a name that tries the same",
         .reply = {{"token", "t"}, {"a=b&c", "1"}},
         .pairs = {{"token", "t"}, {"a=b&c", "1"}}},
        {.name = "a number and a boolean",
         .reply = {{"token", 42}, {"ok", true}},
         .pairs = {{"token", "42"}, {"ok", "true"}}},
        {.name = "no token", .reply = {{"uid", "u1"}}, .pairs = {{"token", ""}, {"uid", "u1"}}},
        {.name = "nothing but the envelope's keys stripped", .reply = json::object(), .pairs = {{"token", ""}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string query = CPModuleData::getEncodeCpUrlSchemeParameterWithoutTokenByResponse(c.reply);
        // Searching backwards from position 0 tests the prefix alone. The token has to lead even
        // where the reply's sorted keys put another first, as with "a=b&c" or "ok".
        EXPECT_EQ(query.rfind("token=", 0), 0u) << query;
        EXPECT_EQ(queryPairs("kousuan://?" + query), c.pairs) << query;
    }
}

TEST(LaunchAddress, TheTextAsTheAppReadsIt) {
    struct Case {
        const char* name;
        json reply;
        std::string text;
    };
    // An object without a token still gives "token=", while null or a list gives no text at all.
    // Comparing the whole text also fixes the order of the pairs and the form of a blank.
    const Case cases[] = {
        {.name = "a blank is %20", .reply = {{"token", "tk"}, {"uid", "u 1"}}, .text = "token=tk&uid=u%201"},
        {.name = "token and nothing else", .reply = {{"token", "tk-1"}}, .text = "token=tk-1"},
        {.name = "no token", .reply = {{"uid", "u"}}, .text = "token=&uid=u"},
        {.name = "no reply", .reply = nullptr, .text = ""},
        {.name = "a list is no reply", .reply = json::array({1}), .text = ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(CPModuleData::getEncodeCpUrlSchemeParameterWithoutTokenByResponse(c.reply), c.text);
    }
}

TEST(LaunchAddress, AGrantIsReadFromTheReplyWithoutItsEnvelopeKeys) {
    struct Case {
        const char* name;
        json reply;
        // `token` is the bare value and `query` the encoded text for the address, so the two may
        // differ.
        std::string token, query;
        bool empty;
    };
    // A list as token leaves `token` empty, yet the query carries its JSON text, [1] as %5B1%5D;
    // null leaves both without a value. `empty` asks whether anything remains beside the
    // envelope's keys, so a null token still counts as content. A reply that is no object gives
    // the query "token=" here, where the function tested above gives an empty text.
    const Case cases[] = {
        {.name = "a token and a name beside the envelope",
         .reply = {{"token", "t-1"},
                   {"userName", "林海"},
                   {"state", 1},
                   {"msg", "好"},
                   {"cmd", 10084},
                   {"dt", 5},
                   {"contentMsg", "c"}},
         .token = "t-1",
         .query = "token=t-1&userName=%E6%9E%97%E6%B5%B7",
         .empty = false},
        {.name = "a number", .reply = {{"token", 42}}, .token = "42", .query = "token=42", .empty = false},
        {.name = "a boolean", .reply = {{"token", true}}, .token = "true", .query = "token=true", .empty = false},
        {.name = "a list is no token",
         .reply = {{"token", json::array({1})}, {"uid", "u"}},
         .token = "",
         .query = "token=%5B1%5D&uid=u",
         .empty = false},
        {.name = "null is no token", .reply = {{"token", nullptr}}, .token = "", .query = "token=", .empty = false},
        {.name = "nothing but the envelope",
         .reply = {{"state", 1}, {"msg", ""}},
         .token = "",
         .query = "token=",
         .empty = true},
        {.name = "no object", .reply = json::array({1}), .token = "", .query = "token=", .empty = true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto grant = CPModuleData::appGrantOf(c.reply);
        // A grant is expected even for a reply that is no object; that nothing was granted is told
        // by its `empty` flag and not by a null pointer.
        ASSERT_TRUE(grant);
        EXPECT_EQ(grant->token, c.token);
        EXPECT_EQ(grant->query, c.query);
        EXPECT_EQ(grant->empty, c.empty);
    }
}

TEST(LaunchAddress, OnlyAnotherInstalledAppsSchemeReceivesAToken) {
    auto application = platform::ui::Application::shared();
    // "javascript", "data", "file", "nbapp" and "quvorvin" are registered as well, so their
    // refusal below shows that being installed is not enough.
    for (const char* scheme : {"kousuan", "nbapp", "javascript", "data", "file", "quvorvin"})
        application->registerInstalledScheme(scheme);
    platform::Bundle::main().overrideInfo("CFBundleName", "QuvOrvin");  // an edition with a scheme of its own
    struct Case {
        const char* scheme;
        bool receives;
    };
    // The scheme's name is matched whatever its case, and text may follow "://", but the separator
    // itself is required: "kousuan" alone is refused although it is installed. A separator without
    // a name is refused too.
    const Case cases[] = {
        {.scheme = "kousuan://", .receives = true},
        {.scheme = "KouSuan://", .receives = true},
        {.scheme = "kousuan://open", .receives = true},
        {.scheme = "kousuan", .receives = false},
        {.scheme = "notinstalled://", .receives = false},
        {.scheme = "http://", .receives = false},
        {.scheme = "https://x", .receives = false},
        {.scheme = "file://", .receives = false},
        {.scheme = "tel://", .receives = false},
        {.scheme = "sms://", .receives = false},
        {.scheme = "mailto://", .receives = false},
        {.scheme = "javascript://", .receives = false},
        {.scheme = "data://", .receives = false},
        {.scheme = "nbapp://", .receives = false},
        {.scheme = "quvorvin://", .receives = false},
        {.scheme = "", .receives = false},
        {.scheme = "://", .receives = false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.scheme);
        EXPECT_EQ(CPModuleData::isTokenReceiver(c.scheme), c.receives);
        // The grant is the same for each case, so the scheme alone decides whether there is an
        // address, and both functions must agree on it.
        const auto address = CPModuleData::tokenLaunchAddress(c.scheme, CPModuleData::appGrantOf(json{{"token", "t"}}));
        EXPECT_EQ(address.has_value(), c.receives);
        if (address) {
            EXPECT_EQ(*address, std::string(c.scheme) + "?token=t");
        }
    }
}
