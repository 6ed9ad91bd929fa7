/*
 * Answers the points commands from one `PointsSchool`, filled from the section at registration and
 * shared by all the handlers. `onPoints` wraps each handler: it finds the caller's role, takes the
 * lock and passes on the role's live record. The reply builders of `PointsSchool` put the
 * section's lists together with that record, so a change made by a sign-in or an exchange shows in
 * the next reply of any command that carries the points. The start time, base address and pages
 * path are set before the first command is registered, because the builders derive dates and
 * addresses from them.
 */
#include "tests/support/SampleSchoolPoints.h"

#include <cairo.h>

#include <cmath>
#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
#include <string>

#include "data/DataConfig.h"
#include "data/RoadTypes.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/DateFormatter.h"
#include "platform/ui/Image.h"
#include "points/CentModuleData.h"
#include "points/TlPointsHomeModuleData.h"
#include "tests/support/SampleSchoolNotices.h"
#include "tests/support/SampleSection.h"
#include "tests/support/ServerEnvelope.h"
#include "tests/support/TestBackend.h"

namespace quv::test {

using nlohmann::json;

namespace {

using C = CentModuleData;
using H = TlPointsHomeModuleData;
constexpr int64_t kSignInCmd = 1001117;
constexpr int64_t kExchangeCmd = 1001121;
constexpr int64_t kPointsDay = 24 * 60 * 60 * 1000;  // ms

// Gives a copy of the member, or null when the key is missing or `object` is no object. A null
// compares unequal to true, so callers can test `== true` on a flag that may be absent.
json pointsMember(const json& object, const char* key) {
    auto found = object.is_object() ? object.find(key) : object.end();
    return found != object.end() ? *found : json();
}

// The section and the points as they stand, under one lock.
struct PointsSchool {
    // Held by `onPoints` around the whole handler. The methods below take no lock themselves and
    // must not: a std::mutex cannot be locked twice by one thread.
    std::mutex mutex;
    // Set once at registration; month and day offsets count back from it, so repeated requests get
    // the same dates.
    int64_t startedAt = 0;
    std::string baseUrl;
    // Where the points pages are: the edition's base path without "pull/combine/".
    std::string pagesPath;
    json section = json::object();
    json roles = json::object();  // by role id, changed by sign-ins and exchanges

    // A role the section does not list starts here with no points and not signed in, so handlers
    // never meet a missing record. The reference points into the shared state: what a handler
    // writes to it stays, and it may be used only under the lock.
    json& roleOf(int64_t roleId) {
        const std::string key = std::to_string(roleId);
        if (!roles.contains(key)) {
            roles[key] = {{"avaliableScore", 0}, {"currentLevel", "1"}, {"updatePercent", "0"}, {"signedIn", false}};
        }
        return roles[key];
    }
    std::string page(const char* name) const { return sample::textOf(pointsMember(section, "pages"), name); }
    // A page's full address on the back end.
    std::string pageAddress(const char* name) const { return baseUrl + pagesPath + page(name); }

    // "yyyyMM" of the month `monthsAgo` before the start, and a day in it.
    int64_t monthNumber(int64_t monthsAgo) const {
        // The text is read back as a number: November 2024 becomes 202411.
        const std::string text = platform::DateFormatter("yyyyMM").format(dayIn(monthsAgo));
        return std::stoll(text);
    }
    // Gives the tenth of the month, a day that exists in every month whatever day the start falls
    // on; the start itself if the text cannot be parsed.
    platform::Date dayIn(int64_t monthsAgo) const {
        auto start = platform::Date::fromMillis(startedAt);
        const std::string ym = platform::DateFormatter("yyyy-MM").format(start);
        // Months are counted from year 0 with January as 0, so going back over a new year needs no
        // special case. For a start in 2025-02 and `monthsAgo` 3 this is 24300 + 2 - 1 - 3 =
        // 24298, which the next lines split into year 2024 and month 10 + 1 = 11.
        int64_t index = std::stoll(ym.substr(0, 4)) * 12 + std::stoll(ym.substr(5, 2)) - 1 - monthsAgo;
        char day[32];
        std::snprintf(day, sizeof day, "%04lld-%02lld-10", static_cast<long long>(index / 12),
                      static_cast<long long>(index % 12 + 1));
        return platform::DateFormatter("yyyy-MM-dd").parse(day).value_or(start);
    }

    json goodsList() const {
        json items = json::array();
        for (const auto& goods : sample::listOf(section, "goods")) {
            json item = goods;
            // The hue serves the drawing of the picture and is no part of the market's record.
            item.erase("hue");
            // Must match the path `serveSamplePoints` registers for the picture, or the client's
            // request finds no file.
            item["goodsImg"] = baseUrl + "/sample/points/goods-" + sample::textOf(goods, "goodsId") + ".png";
            items.push_back(item);
        }
        return items;
    }
    // Points go out as text here and the page as the section's relative path, whereas `monthlyOf`
    // sends a number and full addresses.
    json summaryOf(const json& role) const {
        return {{"avaliableScore", std::to_string(sample::intOf(role, "avaliableScore"))},
                {"currentLevel", sample::textOf(role, "currentLevel")},
                {"updatePercent", sample::textOf(role, "updatePercent")},
                {"centDetailUrl", page("detail")},
                {"signStatus", pointsMember(role, "signedIn") == true ? "1" : "0"}};
    }
    json marketOf(const json& role) const {
        return {{"avaliableScore", std::to_string(sample::intOf(role, "avaliableScore"))},
                {"exchangeRecordUrl", page("records")},
                {"items", goodsList()}};
    }
    // "total" is the role's points as they stand, not the sum of the months: the months come from
    // the section alone, so a sign-in or an exchange changes "total" and no month.
    json monthlyOf(const json& role) const {
        json months = json::array();
        for (const auto& m : sample::listOf(section, "months")) {
            const int64_t sms = sample::intOf(m, "sms"), order = sample::intOf(m, "order");
            const int64_t client = sample::intOf(m, "client");
            months.push_back({{"month", monthNumber(sample::intOf(m, "monthsAgo"))},
                              {"cent", sms + order + client},
                              {"sms", sms},
                              {"order", order},
                              {"client", client}});
        }
        return {{"total", sample::intOf(role, "avaliableScore")},
                {"items", months},
                {"mallUrl", pageAddress("mall")},
                {"recordUrl", pageAddress("records")},
                {"ruleurl", pageAddress("rules")}};
    }
    // The months carry a time in ms, the tenth of the month, where `monthlyOf` has a yyyyMM
    // number. "goldBeans" stays as the section gives it, since no command here changes it.
    json goldBeansOf(const json& role) const {
        json months = json::array();
        for (const auto& m : sample::listOf(section, "goldBeanMonths")) {
            months.push_back({{"dt", dayIn(sample::intOf(m, "monthsAgo")).millisSince1970()},
                              {"centDesc", sample::textOf(m, "centDesc")},
                              {"items", sample::listOf(m, "items")}});
        }
        return {{"total", sample::intOf(role, "goldBeans")},
                {"recommendAward", sample::textOf(section, "recommendAward")},
                {"items", months},
                {"mallUrl", pageAddress("mall")},
                {"recordUrl", pageAddress("records")},
                {"ruleUrl", pageAddress("rules")}};
    }
    json detailsOf(const json& role) const {
        json items = json::array();
        for (const auto& entry : sample::listOf(section, "details")) {
            json item = entry;
            item.erase("daysAgo");
            // An entry with "daysAgo" 2 is dated 172,800,000 ms before the start.
            item["dt"] = startedAt - sample::intOf(entry, "daysAgo") * kPointsDay;
            items.push_back(item);
        }
        return {
            {"centBalance", sample::intOf(role, "avaliableScore")}, {"isOnlyOneParentRole", true}, {"items", items}};
    }
    // Joins the section's rules with the role's progress. The sign-in rule is the one that can
    // advance; the others stay at 0.
    json tasksOf(const json& role) const {
        json items = json::array();
        for (const auto& rule : sample::listOf(section, "rules")) {
            const bool signIn =
                sample::intOf(rule, "taskType") == static_cast<int64_t>(CentDailyTaskParams::kSignInTaskId);
            // At most 1, as a role signs in once. A sign-in rule with a total of 1 is then
            // complete, while one with a total of 3 stays open at 1.
            const int64_t done = signIn && pointsMember(role, "signedIn") == true ? 1 : 0;
            items.push_back({{"taskName", sample::textOf(rule, "taskName")},
                             {"textPerTask", sample::textOf(rule, "textPerTask")},
                             {"centCountPerTask", sample::intOf(rule, "centCountPerTask")},
                             {"currentTimesPerTask", done},
                             {"totalTimesPerTask", sample::intOf(rule, "totalTimesPerTask")},
                             {"isCompletedTask", done >= sample::intOf(rule, "totalTimesPerTask")}});
        }
        return {
            {"items", items},
            {"todayCentCount", pointsMember(role, "signedIn") == true ? sample::intOf(section, "signInPoints") : 0}};
    }
};

// Draws a gift box whose colours follow the hue, taken modulo 360: 180 gives h = 0.5 and a box of
// (0.6, 0.55, 0.65).
std::string goodsPicturePng(int64_t hue) {
    return sample::pictureOnce(
        "pointsGoodsPicture",
        [hue] {
            auto image = platform::ui::Image::drawn({160, 160}, 1, [hue](cairo_t* cr) {
                const double h = static_cast<double>(hue % 360) / 360.0;
                cairo_set_source_rgb(cr, 0.98, 0.95 - 0.2 * h, 0.85 - 0.1 * h);
                cairo_paint(cr);
                cairo_set_source_rgb(cr, 0.35 + 0.5 * h, 0.55, 0.9 - 0.5 * h);
                cairo_rectangle(cr, 36, 64, 88, 68);
                cairo_fill(cr);
                cairo_rectangle(cr, 28, 48, 104, 20);
                cairo_fill(cr);
                cairo_set_source_rgb(cr, 1.0, 0.75, 0.1);
                // The ribbon is 12 wide from x 74, centred on the picture's middle at 80, and runs
                // over both lid and box.
                cairo_rectangle(cr, 74, 48, 12, 84);
                cairo_fill(cr);
                // The two loops of the bow form one path. The line cairo adds from the first arc's
                // end to the second's start lies at height 40, and closing the path runs back
                // along it, so it encloses no area.
                cairo_arc(cr, 68, 40, 10, 0, 2 * 3.14159265358979);
                cairo_arc(cr, 92, 40, 10, 0, 2 * 3.14159265358979);
                cairo_fill(cr);
            });
            return image ? image->pngData() : std::string();
        },
        hue);
}

// Title and body go in unescaped; the body is expected to be markup.
std::string pointsPage(const std::string& title, const std::string& body) {
    return "<html><head><meta charset=\"utf-8\"><title>" + title + "</title></head><body><h3>" + title + "</h3>" +
           body + "</body></html>";
}

// Answers one command of a signed-in role, with the role's points under the lock.
using PointsHandler = std::function<Reply(PointsSchool&, json& role, const json& body)>;

// Registers one command. The lambda holds its own copies of the roster and the handler and a share
// in the school, so all three live as long as the route does.
void onPoints(TestBackend& backend, const std::shared_ptr<PointsSchool>& school, const SampleRoster& roster,
              int64_t cmd, PointsHandler handler) {
    backend.onRequest(commandRoute(DataConfig::GET_CENTS_MODULE(), cmd), [school, roster, cmd,
                                                                          handler](const RecordedRequest& request) {
        const json caller = roster.callerRole(request);
        // Checked before the lock and before `roleOf`, so a request without a session neither
        // waits nor creates a role record.
        if (!caller.is_object()) {
            return Reply{.body = envelope(response::kSessionExpired, response::kSessionExpiredText, cmd).dump()};
        }
        static const json kNoBody = json::object();
        // A missing body, or one that is no object, becomes an empty object, so handlers can read
        // fields without checking. The static object gives the reference something that outlives
        // the expression.
        const json& body = request.json && request.json->is_object() ? *request.json : kNoBody;
        // Kept until the handler has returned. A handler's check and the change that follows are
        // thus one step, and two exchanges at once cannot both spend the same points.
        std::lock_guard<std::mutex> lock(school->mutex);
        return handler(*school, school->roleOf(sample::intOf(caller, "userId")), body);
    });
}

}  // namespace

void serveSamplePoints(TestBackend& backend, const json& section, const SampleRoster& roster) {
    auto school = std::make_shared<PointsSchool>();
    school->startedAt = platform::Clock::nowMillis();
    school->baseUrl = backend.baseUrl();
    school->section = section.is_object() ? section : json::object();
    // A copy: sign-ins and exchanges change `roles` and leave the section's own record at its
    // starting values. Without a usable "roles" object, callers get their record from `roleOf`.
    school->roles = pointsMember(school->section, "roles").is_object() ? school->section["roles"] : json::object();

    for (const auto& goods : sample::listOf(school->section, "goods")) {
        backend.serveFileWhenAsked(
            "/sample/points/goods-" + sample::textOf(goods, "goodsId") + ".png",
            [hue = sample::intOf(goods, "hue")] { return goodsPicturePng(hue); }, "image/png");
    }
    const std::string base = DataConfig::GET_BASE_PATH();
    // Cuts the base path before "pull/combine/": "/a/pull/combine/" leaves "/a/". A base path
    // without that part is kept whole, as `find` gives npos.
    school->pagesPath = base.substr(0, base.find("pull/combine/"));
    // The names are keys of the section's "pages"; `pageAddress` builds the addresses sent to the
    // client from the same two parts.
    for (const auto& [name, title] : std::initializer_list<std::pair<const char*, const char*>>{
             {"detail", "积分明细"}, {"records", "兑换记录"}, {"rules", "积分规则"}, {"mall", "积分兑换"}}) {
        backend.serveFile(school->pagesPath + school->page(name), pointsPage(title, "<p>青禾实验小学积分中心</p>"),
                          "text/html");
    }

    onPoints(backend, school, roster, H::kPointsHomeCmd,
             [](PointsSchool& s, json& role, const json&) { return sample::ok(H::kPointsHomeCmd, s.summaryOf(role)); });
    onPoints(backend, school, roster, kSignInCmd, [](PointsSchool& s, json& role, const json&) {
        // Refused before anything changes, so points are added once. Nothing here resets the flag,
        // and a role the section marks as signed in is refused from the start.
        if (pointsMember(role, "signedIn") == true) return sample::failure(kSignInCmd, "今日已签到");
        const int64_t earned = sample::intOf(s.section, "signInPoints");
        role["signedIn"] = true;
        // With 100 points and "signInPoints" 5 the role has 105 afterwards, and the reply's
        // message is "5".
        role["avaliableScore"] = sample::intOf(role, "avaliableScore") + earned;
        return sample::ok(kSignInCmd, {{"contentMsg", std::to_string(earned)}});
    });
    // One reply serves both commands; `cmd` is captured so that each answer is made with the
    // number it was asked by.
    for (int64_t cmd : {H::kMarketListCmd, C::kMarketListCmd}) {
        onPoints(backend, school, roster, cmd,
                 [cmd](PointsSchool& s, json& role, const json&) { return sample::ok(cmd, s.marketOf(role)); });
    }
    onPoints(backend, school, roster, kExchangeCmd, [](PointsSchool& s, json& role, const json& body) {
        // The request's key is "goodsID", the section's "goodsId". The number is turned into text
        // to compare with the section's id.
        const std::string goodsId = std::to_string(sample::intOf(body, "goodsID"));
        for (const auto& goods : sample::listOf(s.section, "goods")) {
            if (sample::textOf(goods, "goodsId") != goodsId) continue;
            // Goods without a price in points are not exchanged.
            const std::string score = sample::textOf(goods, "goodsScore");
            // The empty test must come first, since `front` on an empty string is undefined. A
            // leading "-" is refused too, so an exchange can never add points.
            if (score.empty() || score.front() < '0' || score.front() > '9')
                return sample::failure(kExchangeCmd, "该商品暂不可兑换");
            const int64_t price = sample::intOf(goods, "goodsScore");
            const int64_t points = sample::intOf(role, "avaliableScore");
            // Points equal to the price are enough: 300 points buy goods at 300 and leave 0, while
            // 299 are refused and stay untouched.
            if (points < price) return sample::failure(kExchangeCmd, "积分不足，兑换失败");
            role["avaliableScore"] = points - price;
            return sample::ok(kExchangeCmd);
        }
        return sample::failure(kExchangeCmd, "该商品已下架");
    });
    onPoints(backend, school, roster, C::kAttanCentInfoCmd, [](PointsSchool& s, json& role, const json&) {
        return sample::ok(C::kAttanCentInfoCmd, s.monthlyOf(role));
    });
    onPoints(backend, school, roster, C::kGoldBeanCentCmd, [](PointsSchool& s, json& role, const json&) {
        return sample::ok(C::kGoldBeanCentCmd, s.goldBeansOf(role));
    });
    // The sign-in state is a boolean here, where `summaryOf` sends "1" or "0".
    onPoints(backend, school, roster, C::kMyCentCmd, [](PointsSchool&, json& role, const json&) {
        return sample::ok(C::kMyCentCmd, {{"cents", sample::intOf(role, "avaliableScore")},
                                          {"centLevel", sample::textOf(role, "currentLevel")},
                                          {"isSignIn", pointsMember(role, "signedIn") == true}});
    });
    onPoints(backend, school, roster, C::kBindPhoneCmd, [](PointsSchool& s, json&, const json& body) {
        const std::string phone = sample::textOf(body, "phone");
        // `rfind` from position 0 tests the prefix alone; length and remaining digits are not
        // looked at. A number starting with 137 gets the not-operator code, and no number is
        // stored.
        if (phone.rfind("138", 0) != 0 && phone.rfind("139", 0) != 0) {
            return Reply{
                .body = envelope(C::kNotOperatorNumberCode, "该号码不是运营商的手机号码", C::kBindPhoneCmd).dump()};
        }
        return sample::ok(C::kBindPhoneCmd, {{"recordUrl", s.pageAddress("mall")}});
    });
    // Acknowledges without touching the points or the sign-in flag; those change under
    // `kSignInCmd`.
    onPoints(backend, school, roster, C::kSignInNGetCentCmd,
             [](PointsSchool&, json&, const json&) { return sample::ok(C::kSignInNGetCentCmd); });
    // Both task commands get the same list, built from all the rules.
    for (int64_t cmd : {C::kDailyCentTaskCmd, C::kOneShotCentTaskCmd}) {
        onPoints(backend, school, roster, cmd,
                 [cmd](PointsSchool& s, json& role, const json&) { return sample::ok(cmd, s.tasksOf(role)); });
    }
    onPoints(backend, school, roster, C::kIncomeDetailsCmd, [](PointsSchool& s, json& role, const json&) {
        return sample::ok(C::kIncomeDetailsCmd, s.detailsOf(role));
    });
    onPoints(backend, school, roster, C::kCentTaskRequirementCmd, [](PointsSchool& s, json&, const json&) {
        return sample::ok(C::kCentTaskRequirementCmd, {{"items", sample::listOf(s.section, "requirements")}});
    });
    // Sends the rules as the section has them, without the role's progress that `tasksOf` adds.
    onPoints(backend, school, roster, C::kPointsRulesCmd, [](PointsSchool& s, json&, const json&) {
        return sample::ok(C::kPointsRulesCmd, {{"items", sample::listOf(s.section, "rules")}});
    });
}

}  // namespace quv::test
