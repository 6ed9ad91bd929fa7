/*
 * Answers the learning-app commands of a test back end from one JSON section: the catalogue, a
 * caller's own apps, the service packages, and the study banners and records. The entry point at
 * the end copies the section into one shared state, offers its pictures and payment page as files,
 * and registers one handler per command; each handler runs with the state's mutex held. Opening or
 * cancelling a service rewrites the copied section and logs the change, and later replies work out
 * an app's paid mark from that log and the family's packages. The function objects handed back use
 * the same state and lock, so orders placed elsewhere show up in these replies.
 */
#include "tests/support/SampleSchoolLearningApps.h"

#include <cairo.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "data/DataConfig.h"
#include "platform/foundation/Clock.h"
#include "platform/ui/Image.h"
#include "study/CPModuleData.h"
#include "tests/support/SampleSchoolNotices.h"
#include "tests/support/SampleSection.h"
#include "tests/support/ServerEnvelope.h"
#include "tests/support/TestBackend.h"

namespace quv::test {

using nlohmann::json;

namespace {

using CP = CPModuleData;

constexpr int64_t kAppsMinute = 60'000;              // ms
// The product is 64-bit because kAppsMinute is. That matters for 30 * kAppsDay in change():
// 2,592,000,000 ms does not fit a 32-bit int.
constexpr int64_t kAppsDay = 24 * 60 * kAppsMinute;  // ms
constexpr const char* kSignInFirst = "请先登录再操作此功能";

// The state shared by the handlers and the returned services. Its methods take no lock themselves:
// the caller must already hold `mutex`, and since a std::mutex is not recursive, a method that
// locked it again would hang.
struct AppsSchool {
    std::mutex mutex;
    std::string baseUrl;
    // The fixed point that the section's relative times are counted from. Because it is set once,
    // "two days ago" gives the same date in every reply of a run.
    int64_t startedAt = 0;
    // A private, writable copy of the section. change() and the approval of an application edit it
    // in place, so later replies read the edited lists.
    json section = json::object();
    // Each caller's recently used apps, newest first: app id and time.
    std::map<int64_t, std::vector<std::pair<int64_t, int64_t>>> recent;
    // The services each family opened or cancelled while the back end runs,
    // in the order of their last change: code and time.
    std::map<int64_t, std::vector<std::pair<std::string, int64_t>>> changed;
    // The apps each caller opened for free while the back end runs.
    std::map<int64_t, std::set<int64_t>> freeOpened;

    // Makes a section path absolute. An empty path stays empty, so a missing picture does not turn
    // into the bare base address. rfind with position 0 tests only the start of the text, so
    // "http" further inside a path does not count.
    std::string address(const std::string& path) const {
        return path.empty() || path.rfind("http", 0) == 0 ? path : baseUrl + path;
    }
    // The stored app of the id (null when there is none).
    json appRecord(int64_t id) const {
        // A linear search in which the first record with the id wins. The caller gets a copy, so
        // editing the result never touches the section.
        for (const auto& app : sample::listOf(section, "apps")) {
            if (sample::intOf(app, "id") == id) return app;
        }
        return json();
    }
    // The app as the replies carry it: addresses worked out, the section's
    // own keys left out.
    json appReply(const json& record) const {
        json app = record;
        for (const char* key : {"gradeId", "subjectId", "categoryId", "types"}) app.erase(key);
        // Only keys the record has are rewritten; a missing one stays missing in the reply.
        for (const char* key : {"thumb", "original", "url"}) {
            if (app.contains(key)) app[key] = address(sample::textOf(app, key));
        }
        if (app.contains("screenshots")) {
            json shots = json::array();
            for (const auto& shot : sample::listOf(app, "screenshots"))
                shots.push_back(address(shot.get<std::string>()));
            app["screenshots"] = shots;
        }
        if (app.contains("introImages")) {
            std::string joined;
            std::string rest = sample::textOf(app, "introImages");
            // Splits on commas and joins the addresses again. For "a,b" the first round takes "a"
            // and sets at to 2, the second finds no comma, is clamped to size 3, takes "b" and
            // sets at to 4, which ends the loop. The clamp is needed because npos + 1 would wrap
            // to 0 and start over.
            for (size_t at = 0; at <= rest.size();) {
                const size_t comma = std::min(rest.find(',', at), rest.size());
                if (!joined.empty()) joined += ',';
                joined += address(rest.substr(at, comma - at));
                at = comma + 1;
            }
            app["introImages"] = joined;
        }
        return app;
    }
    // The app as the caller's replies carry it: paid ("isPay" 1) while the
    // service its directions name (the code between "信" and "到") stands
    // opened for the caller's family after a change while the back end runs,
    // not paid once it was cancelled; opened for free ("isPay" 2) once the
    // caller did so.
    json detailFor(const json& record, const json& role) const {
        json app = appReply(record);
        // A caller who is not signed in has no family and no changes, so the stored "isPay"
        // stands.
        if (!role.is_object()) return app;
        const int64_t caller = sample::intOf(role, "userId");
        const auto free = freeOpened.find(caller);
        // Opening for free only lifts an app that is unpaid in the section; a stored 1 is not
        // lowered to 2. This runs before the service check below, so a later change to the app's
        // named service replaces the 2 with 1 or 0.
        if (free != freeOpened.end() && free->second.count(sample::intOf(record, "id")) &&
            sample::intOf(app, "isPay") == 0)
            app["isPay"] = 2;
        const std::string direction = sample::textOf(record, "direction");
        // find gives byte offsets, so the length of "信" in bytes is added to reach the code. In
        // UTF-8 that is 3: for "信AB1到", from is 0, start is 3, to is 6 and the code is "AB1".
        const size_t from = direction.find("信"), to = direction.find("到");
        if (from == std::string::npos || to == std::string::npos) return app;
        const size_t start = from + std::string("信").size();
        // Catches a "到" that stands before the "信". Without it, to - start would wrap to a huge
        // count and substr would take the rest of the text as the code.
        if (to < start) return app;
        const std::string code = direction.substr(start, to - start);
        const auto changes = changed.find(caller);
        if (changes == changed.end()) return app;
        // The log holds only code and time, not the direction of the change, so whether the
        // service is open is read from the family's package. A service that was already open in
        // the section but not changed in this run is not in the log and leaves the stored "isPay"
        // alone.
        for (const auto& change : changes->second) {
            if (change.first != code) continue;
            app["isPay"] = sample::intOf(familyPackage(caller, code), "status") == 1 ? 1 : 0;
        }
        return app;
    }
    // The apps whose stored records are kept (`keep` sees the record and the
    // app as the caller's replies carry it), as the replies carry them.
    json appsWhere(const json& role, const std::function<bool(const json& record, const json& app)>& keep) const {
        // `keep` gets both forms because each lacks something: the reply has lost "gradeId",
        // "subjectId", "categoryId" and "types", while the stored record does not know the
        // caller's paid mark.
        json items = json::array();
        for (const auto& record : sample::listOf(section, "apps")) {
            json app = detailFor(record, role);
            if (keep(record, app)) items.push_back(std::move(app));
        }
        return items;
    }
    // What the catalogue knows of a package of the code: an app's package
    // (price in yuan), else one the school offers; null when nothing.
    json describedPackage(const std::string& code) const {
        // Held in a named variable because items() only refers to the object it walks; calling it
        // on the temporary from value() would leave the loop reading a destroyed object.
        const json byApp = section.value("packages", json::object());
        for (const auto& [app, packages] : byApp.items()) {
            for (const auto& package : sample::listOf(byApp, app.c_str())) {
                if (sample::textOf(package, "businessCode") == code) return package;
            }
        }
        for (const auto& package : sample::listOf(section, "schoolPackages")) {
            if (sample::textOf(package, "id") != code) continue;
            // Brings a school package into the shape of an app's package: "thumb" becomes "icon",
            // and the price text becomes a number, since change() counts a price that is not a
            // number as 0. Text that strtod cannot read gives 0.
            return json{{"name", sample::textOf(package, "name")},
                        {"price", std::strtod(sample::textOf(package, "price").c_str(), nullptr)},
                        {"desc", sample::textOf(package, "desc")},
                        {"icon", sample::textOf(package, "thumb")}};
        }
        return json();
    }
    // Opens or cancels the family's service of the code, with its members,
    // for the rest of the back end's run. A service the family's list does
    // not hold is added, as the catalogue (or `described`: "name" and
    // "price" in yuan) describes it; cancelling one it does not hold
    // changes nothing.
    void change(int64_t familyId, const std::string& code, bool open, const json& described = json()) {
        if (code.empty()) return;
        const int64_t now = platform::Clock::nowMillis();
        // References into the section, so the edits below are kept. operator[] creates a missing
        // key as null, which the type checks then turn into an empty object or list.
        json& families = section["familyPackages"];
        if (!families.is_object()) families = json::object();
        json& packages = families[std::to_string(familyId)];
        if (!packages.is_array()) packages = json::array();
        bool held = false, wasOpen = false;
        for (auto& package : packages) {
            const bool own = sample::textOf(package, "businessCode") == code;
            // A package is touched if it has the code itself or belongs to the package with that
            // code. So opening a group opens its members, while opening one member leaves the
            // group and the other members as they are.
            if (!own && sample::textOf(package, "belongTo") != code) continue;
            const bool was = sample::intOf(package, "status") == 1;
            // Only the package with the code itself counts as held and decides wasOpen; its
            // members do not.
            held = held || own;
            if (own) wasOpen = was;
            package["status"] = open ? 1 : 0;
            package["state"] = open ? 1 : 0;
            // Fresh dates are given only on a step from closed to open, so opening an open service
            // again keeps its dates and used months. The day offsets must go, because withDates()
            // would otherwise write the old dates over the new ones in each reply.
            if (open && !was) {
                for (const char* key : {"openedDateDaysAgo", "expiredDateInDays"}) package.erase(key);
                package["openedDate"] = now;
                package["expiredDate"] = now + 30 * kAppsDay;
                package["usedMonth"] = 0;
            }
        }
        // Leaves before the log is written, so cancelling a service the family does not hold is
        // not reported as a change.
        if (!held && !open) return;
        if (!held) {
            json about = describedPackage(code);
            // The catalogue's description wins; the caller's own is used only for a code the
            // catalogue does not know. With neither, the defaults below apply: the code as name,
            // price 0 and top level.
            if (about.is_null()) about = described.is_object() ? described : json::object();
            const json price = about.value("price", json(0));
            const double yuan = price.is_number() ? price.get<double>() : 0;
            // The family's list keeps prices in hundredths of a yuan. Adding 0.5 before the cast
            // rounds instead of cutting off: 0.29 * 100 is slightly below 29 in a double and would
            // otherwise be stored as 28.
            packages.push_back({{"businessCode", code},
                                {"name", about.value("name", code)},
                                {"icon", about.value("icon", "")},
                                {"desc", about.value("desc", "")},
                                {"payType", "1"},
                                {"price", static_cast<int64_t>(yuan * 100 + 0.5)},
                                {"status", 1},
                                {"state", 1},
                                {"belongTo", about.value("belongTo", "0")},
                                {"isPackage", about.value("isPackage", true) ? 1 : 0},
                                {"usedMonth", 0},
                                {"openedDate", now},
                                {"expiredDate", now + 30 * kAppsDay}});
        }
        // The old entry is removed before the new one is appended, so a code appears at most once
        // and the list stays in the order of the last changes. Opening A, then B, then A again
        // leaves B, A.
        auto& order = changed[familyId];
        std::erase_if(order, [&code](const auto& entry) { return entry.first == code; });
        order.emplace_back(code, now);
        // The school counts the families that opened its service.
        if (open == wasOpen || !section.contains("schoolPackages") || !section["schoolPackages"].is_array()) return;
        // Reached only when the state really flipped, so a repeated opening does not count the
        // family twice. "openCount" is kept as text: "12" becomes "13" on opening and "11" on
        // cancelling, and it never goes below "0".
        for (auto& package : section["schoolPackages"]) {
            if (sample::textOf(package, "id") != code) continue;
            const int64_t count = std::strtoll(sample::textOf(package, "openCount").c_str(), nullptr, 10);
            package["openCount"] = std::to_string(std::max<int64_t>(0, count + (open ? 1 : -1)));
        }
    }
    // Fills a caller's list from the section's "recent" on first use, so each caller starts with
    // the same apps and then goes their own way. The returned reference stays valid when other
    // callers are added, because std::map does not move its elements.
    std::vector<std::pair<int64_t, int64_t>>& recentOf(int64_t userId) {
        auto found = recent.find(userId);
        if (found != recent.end()) return found->second;
        auto& list = recent[userId];
        for (const auto& entry : sample::listOf(section, "recent"))
            list.emplace_back(sample::intOf(entry, "id"), startedAt - sample::intOf(entry, "minutesAgo") * kAppsMinute);
        return list;
    }
    void used(int64_t userId, int64_t appId) {
        // An id without a stored app is ignored, so a request cannot put an app into the recent
        // list that the replies could not describe.
        if (appRecord(appId).is_null()) return;
        auto& list = recentOf(userId);
        // Rebuilds the list with the app in front and its older entry dropped; the others keep
        // their order. With 3, 5, 7 in the list, using 5 gives 5, 3, 7.
        std::vector<std::pair<int64_t, int64_t>> next = {{appId, platform::Clock::nowMillis()}};
        for (const auto& entry : list) {
            if (entry.first != appId) next.push_back(entry);
        }
        list = std::move(next);
    }
    // The family's packages (the caller's for a parent, a member's for a
    // teacher) with their dates and icon addresses; none for an unknown family.
    json familyPackages(int64_t familyId) const {
        const json families = section.value("familyPackages", json::object());
        // Works on a copy: the section keeps its offsets and short icon paths, and each call works
        // them out again.
        json packages = withDates(sample::listOf(families, std::to_string(familyId).c_str()));
        for (auto& package : packages) {
            if (package.contains("icon")) package["icon"] = address(sample::textOf(package, "icon"));
        }
        return packages;
    }
    // The family's package of the code, null when it has none.
    json familyPackage(int64_t familyId, const std::string& code) const {
        // Searches the worked-out list, so the package found already has real dates and a full
        // icon address.
        for (const auto& package : familyPackages(familyId)) {
            if (sample::textOf(package, "businessCode") == code) return package;
        }
        return json();
    }
    // The section's list with its day offsets made dates.
    json withDates(json items) const {
        // The list is taken by value, so the section is not changed. An offset overrides a date
        // already in the item: "openedDateDaysAgo" 2 gives startedAt minus 172,800,000 ms. Items
        // without offsets pass through with the dates they have, as services opened during the run
        // do.
        for (auto& item : items) {
            if (item.contains("openedDateDaysAgo"))
                item["openedDate"] = startedAt - sample::intOf(item, "openedDateDaysAgo") * kAppsDay;
            if (item.contains("expiredDateInDays"))
                item["expiredDate"] = startedAt + sample::intOf(item, "expiredDateInDays") * kAppsDay;
            if (item.contains("minutesAgo")) item["dt"] = startedAt - sample::intOf(item, "minutesAgo") * kAppsMinute;
            for (const char* key : {"openedDateDaysAgo", "expiredDateInDays", "minutesAgo"}) item.erase(key);
        }
        return items;
    }
};

// A card in a colour of the seed with a light disc and a band: an app's
// icon (square), a screenshot (tall) or a type's background (wide).
std::string drawAppPicturePng(size_t seed, double width, double height) {
    // 67 and 360 share no factor, so 360 seeds in a row give 360 different values: seed 1 gives
    // 67/360, seed 6 gives 42/360. The value stays below 1, which keeps the three colour channels
    // below between 0.35 and 0.95.
    const double hue = static_cast<double>((seed * 67) % 360) / 360.0;
    auto image = platform::ui::Image::drawn({width, height}, 2, [=](cairo_t* cr) {
        cairo_set_source_rgb(cr, 0.95 - 0.45 * hue, 0.55 + 0.3 * hue, 0.35 + 0.5 * hue);
        cairo_paint(cr);
        cairo_set_source_rgba(cr, 1, 1, 1, 0.45);
        cairo_arc(cr, width * 0.5, height * 0.42, std::min(width, height) * 0.3, 0, 2 * 3.14159265);
        cairo_fill(cr);
        cairo_set_source_rgba(cr, 1, 1, 1, 0.85);
        cairo_rectangle(cr, width * 0.2, height * 0.78, width * 0.6, std::max(4.0, height * 0.07));
        cairo_fill(cr);
    });
    // When no image could be drawn the result is an empty string, not an error.
    return image ? image->pngData() : std::string();
}

std::string appPicturePng(size_t seed, double width, double height) {
    return sample::pictureOnce(
        "appPicturePng", [&] { return drawAppPicturePng(seed, width, height); }, seed, width, height);
}

// Every picture path of the section with the size it is drawn at.
std::vector<std::pair<std::string, std::pair<double, double>>> appPicturePaths(const json& section) {
    // A list and not a map, because the order matters: a path's place in it becomes the seed of
    // its colour.
    std::vector<std::pair<std::string, std::pair<double, double>>> paths;
    auto add = [&paths](const std::string& path, double w, double h) {
        // Only paths that start with "/" are served here; empty ones and full addresses are
        // skipped. A path used twice is listed once, at the size of its first use.
        if (path.empty() || path.front() != '/') return;
        for (const auto& [known, size] : paths) {
            if (known == path) return;
        }
        paths.push_back({path, {w, h}});
    };
    for (const auto& app : sample::listOf(section, "apps")) {
        add(sample::textOf(app, "thumb"), 60, 60);
        add(sample::textOf(app, "original"), 60, 60);
        for (const auto& shot : sample::listOf(app, "screenshots")) add(shot.get<std::string>(), 120, 220);
    }
    for (const auto& type : sample::listOf(section, "types")) add(sample::textOf(type, "background"), 160, 60);
    for (const auto& package : sample::listOf(section, "schoolPackages")) add(sample::textOf(package, "thumb"), 60, 60);
    // Kept in a variable for the same reason as in describedPackage(): items() needs an object
    // that outlives the loop.
    const json families = section.value("familyPackages", json::object());
    for (const auto& [family, packages] : families.items()) {
        if (!packages.is_array()) continue;
        for (const auto& package : packages) add(sample::textOf(package, "icon"), 60, 60);
    }
    // The banners' pictures at the sizes of their slots.
    const std::pair<const char*, std::pair<double, double>> bannerSizes[] = {
        {"large", {300, 80}}, {"medium", {194, 125}}, {"small", {101, 125}}, {"less", {95, 125}}};
    for (const auto& banner : sample::listOf(section, "banners")) {
        const json images = banner.value("images", json::object());
        for (const auto& [size, wh] : bannerSizes) add(sample::textOf(images, size), wh.first, wh.second);
    }
    return paths;
}

const char* const kPaymentPageHtml =
    "<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>订单支付</title></head>"
    "<body><h1>订单支付</h1><p>这是示例学校的支付页，不会真的扣款。</p></body></html>";

using AppsHandler = std::function<Reply(AppsSchool&, const json& role, const json& body)>;

// The catalogue: anybody may ask.
void serveCatalogue(const std::function<void(int64_t, AppsHandler)>& on) {
    on(CP::kCPListCmd, [](AppsSchool& s, const json& role, const json& body) {
        auto matches = [&body](const json& app, const char* key) {
            // A filter that is 0 lets every app through; otherwise the app's value must be equal.
            const int64_t wanted = sample::intOf(body, key);
            return wanted == 0 || sample::intOf(app, key) == wanted;
        };
        json ads = json::array();
        // Advertisements are stored as app ids. An id without an app is left out, and the others
        // go through appReply() without the caller, so they carry the stored "isPay" and not the
        // caller's.
        for (const auto& id : sample::listOf(s.section, "advertisements")) {
            json record = s.appRecord(id.get<int64_t>());
            if (!record.is_null()) ads.push_back(s.appReply(record));
        }
        return sample::ok(CP::kCPListCmd, {{"items", s.appsWhere(role,
                                                                 [&](const json& app, const json&) {
                                                                     // Tests the stored record, since the reply form no
                                                                     // longer has these three keys. An app must pass all
                                                                     // three filters.
                                                                     return matches(app, "gradeId") &&
                                                                            matches(app, "subjectId") &&
                                                                            matches(app, "categoryId");
                                                                 })},
                                           {"advertisements", ads}});
    });
    on(CP::kAppDetailCmd, [](AppsSchool& s, const json& role, const json& body) {
        // The id comes in two forms: a number is compared with "id", a text with "appId". Once the
        // number has found a record, the loop below changes nothing.
        const json id = body.value("id", json());
        json record;
        if (id.is_number()) record = s.appRecord(id.get<int64_t>());
        for (const auto& app : sample::listOf(s.section, "apps")) {
            if (record.is_null() && id.is_string() && sample::textOf(app, "appId") == id.get<std::string>())
                record = app;
        }
        if (record.is_null()) return sample::failure(CP::kAppDetailCmd, "应用不存在");
        return sample::ok(CP::kAppDetailCmd, s.detailFor(record, role));
    });
    on(CP::kCategoryCmd, [](AppsSchool& s, const json&, const json&) {
        return sample::ok(CP::kCategoryCmd, {{"items", sample::listOf(s.section, "categories")}});
    });
    on(CP::kSearchCmd, [](AppsSchool& s, const json& role, const json& body) {
        const std::string keyword = sample::textOf(body, "keyword");
        return sample::ok(CP::kSearchCmd,
                          {{"items", s.appsWhere(role, [&](const json& app, const json&) {
                                const bool visible =
                                    sample::intOf(app, "status") != 1 && sample::intOf(app, "status") != 3;
                                // The check for an empty keyword is needed because find("")
                                // succeeds at position 0 and would list every visible app. A match
                                // in the name or in the description is enough, and case counts.
                                return visible && !keyword.empty() &&
                                       (sample::textOf(app, "name").find(keyword) != std::string::npos ||
                                        sample::textOf(app, "desc").find(keyword) != std::string::npos);
                            })}});
    });
    on(CP::kRecommandedCmd, [](AppsSchool& s, const json& role, const json& body) {
        const int64_t type = sample::intOf(body, "type");
        return sample::ok(CP::kRecommandedCmd, {{"items", s.appsWhere(role, [type](const json& app, const json&) {
                                                     for (const auto& t : sample::listOf(app, "types"))
                                                         if (t.is_number() && t.get<int64_t>() == type) return true;
                                                     return false;
                                                 })}});
    });
    on(CP::kRecommandTypeCmd, [](AppsSchool& s, const json&, const json&) {
        json types = sample::listOf(s.section, "types");
        for (auto& type : types) type["background"] = s.address(sample::textOf(type, "background"));
        return sample::ok(CP::kRecommandTypeCmd, {{"items", types}});
    });
}

// The caller's own apps, authorisation and binding.
void serveCallerApps(const std::function<void(int64_t, AppsHandler)>& on) {
    on(CP::kRecentCmd, [](AppsSchool& s, const json& role, const json& body) {
        json items = json::array();
        // This command is let through without a role, so it must handle that itself: the reply is
        // an empty list and not the sign-in failure.
        if (!role.is_object()) return sample::ok(CP::kRecentCmd, {{"items", items}});
        if (sample::intOf(body, "type") == 2) {
            // Type 2 asks for paid apps and must test the caller's form of the app, because a
            // service opened or cancelled in this run shows only there.
            return sample::ok(CP::kRecentCmd, {{"items", s.appsWhere(role, [](const json& app, const json& paid) {
                                                    return sample::intOf(paid, "isPay") == 1 &&
                                                           sample::intOf(app, "status") != 1 &&
                                                           sample::intOf(app, "status") != 3;
                                                })}});
        }
        // The times come from the recent list and are added to each reply as "dt"; the order is
        // that of the list.
        for (const auto& [id, time] : s.recentOf(sample::intOf(role, "userId"))) {
            json app = s.detailFor(s.appRecord(id), role);
            app["dt"] = time;
            items.push_back(app);
        }
        return sample::ok(CP::kRecentCmd, {{"items", items}});
    });
    on(CP::kUpdateTimeCmd, [](AppsSchool& s, const json& role, const json& body) {
        s.used(sample::intOf(role, "userId"), sample::intOf(body, "id"));
        return sample::ok(CP::kUpdateTimeCmd, {{"msg", ""}});
    });
    on(CP::kHtml5AuthCmd, [](AppsSchool& s, const json& role, const json& body) {
        const json record = s.appRecord(sample::intOf(body, "id"));
        // An unknown app still gets a success reply, but without a "url", and it is not noted as
        // used.
        if (record.is_null()) return sample::ok(CP::kHtml5AuthCmd);
        s.used(sample::intOf(role, "userId"), sample::intOf(body, "id"));
        return sample::ok(CP::kHtml5AuthCmd, {{"url", s.address(sample::textOf(record, "url"))}});
    });
    on(CP::kAppAuthCmd, [](AppsSchool& s, const json& role, const json& body) {
        s.used(sample::intOf(role, "userId"), sample::intOf(body, "id"));
        return sample::ok(CP::kAppAuthCmd, {{"token", sample::textOf(s.section, "token")},
                                            {"userName", sample::textOf(role, "userName")}});
    });
    on(CP::kOpenFreeCmd, [](AppsSchool& s, const json& role, const json& body) {
        // The number sent as "businessCode" is kept as an app id: detailFor() looks for the
        // record's "id" in this set.
        s.freeOpened[sample::intOf(role, "userId")].insert(sample::intOf(body, "businessCode"));
        return sample::ok(CP::kOpenFreeCmd);
    });
    on(CP::kBindDeviceCmd, [](AppsSchool&, const json&, const json&) { return sample::ok(CP::kBindDeviceCmd); });
    on(CP::kBindedDeviceCmd, [](AppsSchool& s, const json&, const json& body) {
        // Devices are keyed by the app's number as text. An app without an entry is answered as
        // not bound.
        const json devices = s.section.value("devices", json::object());
        const std::string id = std::to_string(sample::intOf(body, "cpId"));
        return sample::ok(CP::kBindedDeviceCmd, devices.value(id, json{{"isBinding", false}}));
    });
    on(CP::kWhiteNamesCmd, [](AppsSchool& s, const json&, const json&) {
        return sample::ok(CP::kWhiteNamesCmd, {{"items", sample::listOf(s.section, "whiteNames")}});
    });
}

// The opened and the openable services of a family's list, counted as the
// list shows them: a top-level package without members counts itself, a
// package with members counts each member.
std::pair<int64_t, int64_t> familyServiceCounts(const json& packages) {
    // For a group with one open and one closed member, plus a single open package, the result is 2
    // opened and 1 openable: the group itself is not counted, only its members.
    int64_t opened = 0, openable = 0;
    for (const auto& top : packages) {
        if (sample::textOf(top, "belongTo") != "0") continue;
        bool grouped = false;
        for (const auto& member : packages) {
            if (sample::textOf(member, "belongTo") != sample::textOf(top, "businessCode")) continue;
            grouped = true;
            // The conditional picks one of the two variables itself, and the increment then
            // applies to that one.
            ++(sample::intOf(member, "status") == 1 ? opened : openable);
        }
        if (!grouped) ++(sample::intOf(top, "status") == 1 ? opened : openable);
    }
    return {opened, openable};
}

// The service packages.
void servePackages(const std::function<void(int64_t, AppsHandler)>& on) {
    // The class's members, each with the counts its family's list shows.
    on(CP::kBusinessListCmd, [](AppsSchool& s, const json&, const json& body) {
        json items = json::array();
        // The member is copied, so the counts go only into the reply and are worked out anew from
        // the family's current packages on each request.
        for (json member : sample::listOf(s.section, "classMembers")) {
            // The section holds the class as a number and the request sends it as text, so the two
            // are compared as text.
            if (std::to_string(sample::intOf(member, "classId")) != sample::textOf(body, "classId")) continue;
            const auto [opened, openable] = familyServiceCounts(s.familyPackages(sample::intOf(member, "userId")));
            member["openedCount"] = opened;
            member["openCount"] = openable;
            items.push_back(std::move(member));
        }
        return sample::ok(CP::kBusinessListCmd, {{"items", items}});
    });
    on(CP::kBusinessOrderListCmd, [](AppsSchool& s, const json&, const json& body) {
        // Payments are nested by family number and then by business code; a family without records
        // gives an empty list.
        const json families = s.section.value("payRecords", json::object());
        const json records = families.value(std::to_string(sample::intOf(body, "familyId")), json::object());
        return sample::ok(
            CP::kBusinessOrderListCmd,
            {{"items", s.withDates(sample::listOf(records, sample::textOf(body, "businessCode").c_str()))}});
    });
    // The family the request names: the caller's own, or the member a teacher looks at.
    on(CP::kBusinessDetailCmd, [](AppsSchool& s, const json&, const json& body) {
        return sample::ok(CP::kBusinessDetailCmd, {{"items", s.familyPackages(sample::intOf(body, "familyId"))}});
    });
    // An app's packages, opened and dated as in the caller's family.
    on(CP::kAvailableBusinessCmd, [](AppsSchool& s, const json& role, const json& body) {
        const json packages = s.section.value("packages", json::object());
        const std::string id = std::to_string(sample::intOf(body, "id"));
        json items = sample::listOf(packages, id.c_str());
        for (auto& item : items) {
            // The offer comes from the catalogue and its state from the caller's own family. Here
            // "status" is a boolean, unlike the 1 or 0 of the family's list, and a service that is
            // not open gets 0 for its date and months.
            const json own = s.familyPackage(sample::intOf(role, "userId"), sample::textOf(item, "businessCode"));
            const bool opened = own.is_object() && sample::intOf(own, "status") == 1;
            item["status"] = opened;
            item["openedDate"] = opened ? sample::intOf(own, "openedDate") : 0;
            item["usedMonth"] = opened ? sample::intOf(own, "usedMonth") : 0;
        }
        return sample::ok(CP::kAvailableBusinessCmd, {{"items", items}});
    });
    // An opening or a cancelling is kept at once: a teacher's for the family
    // the request names, the caller's own (the code request too, with which
    // the change begins, and the confirmed code) for the caller's family.
    for (int64_t cmd : {CP::kBusinessOpenCmd, CP::kBusinessOpenByMyselfCmd, CP::kVerifyOpenByMyselfCmd}) {
        // `cmd` is captured by value because the handler runs long after this loop has ended.
        on(cmd, [cmd](AppsSchool& s, const json& role, const json& body) {
            const int64_t family =
                cmd == CP::kBusinessOpenCmd ? sample::intOf(body, "familyId") : sample::intOf(role, "userId");
            // Any "open" other than 1 cancels. A code request followed by its confirmation calls
            // this twice, which is harmless: the second opening finds the service open, keeps its
            // dates and leaves the school's count alone.
            s.change(family, sample::textOf(body, "businessCode"), sample::intOf(body, "open") == 1);
            return sample::ok(cmd, {{"msg", "操作成功"}});
        });
    }
    on(CP::kServiceCheckCmd, [](AppsSchool& s, const json&, const json&) {
        const json checks = s.section.value("serviceChecks", json::object());
        return sample::ok(CP::kServiceCheckCmd, {{"passedItems", s.withDates(sample::listOf(checks, "passedItems"))},
                                                 {"noPassItems", s.withDates(sample::listOf(checks, "noPassItems"))}});
    });
    // An approval moves the application to the front of the approved ones.
    on(CP::kPassServiceCmd, [](AppsSchool& s, const json&, const json& body) {
        json& checks = s.section["serviceChecks"];
        if (!checks.is_object()) return sample::ok(CP::kPassServiceCmd);
        // Both references can be held together because the object behind json is a std::map by
        // default, so adding the second key does not move the first.
        json& waiting = checks["noPassItems"];
        json& passed = checks["passedItems"];
        if (!waiting.is_array()) waiting = json::array();
        if (!passed.is_array()) passed = json::array();
        for (auto it = waiting.begin(); it != waiting.end(); ++it) {
            if (sample::intOf(*it, "id") != sample::intOf(body, "id")) continue;
            // Copied before the erase. "minutesAgo" has to go, or withDates() would replace the
            // approval time with the old application time.
            json moved = *it;
            moved.erase("minutesAgo");
            moved["dt"] = platform::Clock::nowMillis();
            passed.insert(passed.begin(), moved);
            // The erase makes `it` invalid, so the loop must end here. An id that is not waiting
            // changes nothing and still gets the success reply.
            waiting.erase(it);
            break;
        }
        return sample::ok(CP::kPassServiceCmd);
    });
    on(CP::kBusinessBySchoolCmd, [](AppsSchool& s, const json&, const json&) {
        json packages = sample::listOf(s.section, "schoolPackages");
        for (auto& package : packages) {
            for (const char* key : {"thumb", "introUrl"}) package[key] = s.address(sample::textOf(package, key));
        }
        return sample::ok(CP::kBusinessBySchoolCmd, {{"items", packages}});
    });
    on(CP::kSendSMS4CheckingCmd,
       [](AppsSchool&, const json&, const json&) { return sample::ok(CP::kSendSMS4CheckingCmd); });
    on(CP::kSubmitOrderCmd, [](AppsSchool& s, const json&, const json&) {
        Reply reply = sample::ok(CP::kSubmitOrderCmd, {{"url", s.address(sample::textOf(s.section, "paymentPage"))}});
        // The wait is set on the reply instead of being slept here, where the mutex is held and
        // other requests would have to wait too. A negative value counts as no delay.
        reply.delay = std::chrono::milliseconds(std::max<int64_t>(0, sample::intOf(s.section, "submitOrderDelayMs")));
        return reply;
    });
}

// The study banners and the caller's learning records, newest first.
void serveStudyRecords(const std::function<void(int64_t, AppsHandler)>& on) {
    on(CP::kBannersCmd, [](AppsSchool& s, const json&, const json&) {
        json banners = sample::listOf(s.section, "banners");
        for (auto& banner : banners) {
            banner["url"] = s.address(sample::textOf(banner, "url"));
            // A banner without "images" is no problem: operator[] adds a null, and a null has
            // nothing to loop over. Each value that is there must be a text.
            for (auto it = banner["images"].begin(); it != banner["images"].end(); ++it)
                *it = s.address(it->get<std::string>());
        }
        return sample::ok(CP::kBannersCmd,
                          {{"template", sample::textOf(s.section, "bannerTemplate")}, {"items", banners}});
    });
    on(CP::kScoreCmd, [](AppsSchool& s, const json&, const json& body) {
        // A page has at least one record, even when the request gives no size or a negative one.
        const int64_t size = std::max<int64_t>(1, sample::intOf(body, "size"));
        const bool older = sample::intOf(body, "pullType") == 2;
        const int64_t before = sample::intOf(body, "dt");
        json records = s.withDates(sample::listOf(s.section, "learningRecords"));
        json page = json::array();
        // The records are not sorted here, so the section must list them newest first. With times
        // 90, 80 and 70, size 2 and pullType 2, a "dt" of 90 gives 80 and 70: the record at "dt"
        // itself is left out, so a client can pass the time of the last one it has.
        for (auto& record : records) {
            const int64_t at = sample::intOf(record, "dt");
            if (older && at >= before) continue;
            if (static_cast<int64_t>(page.size()) >= size) break;
            record["datetime"] = at;
            record["thumb"] = s.address(sample::textOf(record, "thumb"));
            page.push_back(record);
        }
        // "total" counts all records, not only those on this page.
        return sample::ok(CP::kScoreCmd, {{"total", records.size()}, {"items", page}});
    });
}

// The commands answered without a known caller. Their handlers have to cope with a role that is
// not an object; those of the other commands are reached only with one, so check a handler before
// adding its command here.
bool isCatalogueCommand(int64_t cmd) {
    return cmd == CP::kCPListCmd || cmd == CP::kAppDetailCmd || cmd == CP::kCategoryCmd || cmd == CP::kSearchCmd ||
           cmd == CP::kRecommandedCmd || cmd == CP::kRecommandTypeCmd || cmd == CP::kRecentCmd;
}

}  // namespace

// Sets up the state and registers everything on the back end. The state is held by shared pointer
// in each handler and in the returned services, so it lives as long as any of them. The base
// address and start time are read once, here.
SampleFamilyServices serveSampleLearningApps(TestBackend& backend, const json& section, const SampleRoster& roster) {
    auto state = std::make_shared<AppsSchool>();
    state->baseUrl = backend.baseUrl();
    state->startedAt = platform::Clock::nowMillis();
    state->section = section.is_object() ? section : json::object();

    size_t seed = 0;
    for (const auto& [path, size] : appPicturePaths(state->section)) {
        // The seed is copied into the lambda and then raised, so each path keeps its own colour.
        // The picture is drawn only when it is requested.
        backend.serveFileWhenAsked(
            path, [seed = seed++, size] { return appPicturePng(seed, size.first, size.second); }, "image/png");
    }
    const std::string payment = sample::textOf(state->section, "paymentPage");
    if (!payment.empty()) backend.serveFile(payment, kPaymentPageHtml, "text/html; charset=utf-8");

    // Wraps a handler with what the commands share: the caller's role, the sign-in check, a usable
    // body and the lock. The back end is captured by reference only in this local helper; the
    // stored lambda holds copies and does not refer to it.
    auto on = [&backend, state, roster](int64_t cmd, AppsHandler handler) {
        backend.onRequest(commandRoute(DataConfig::GET_CP_MODULE(), cmd),
                          [state, roster, cmd, handler](const RecordedRequest& request) {
                              json role = roster.callerRole(request);
                              if (!role.is_object() && !isCatalogueCommand(cmd))
                                  return sample::failure(cmd, kSignInFirst);
                              // A missing body, or one that is not an object, is replaced by an
                              // empty object, so the handlers can look up keys without checking
                              // first.
                              static const json kNoBody = json::object();
                              const json& body = request.json && request.json->is_object() ? *request.json : kNoBody;
                              // Held until the handler returns. A handler must therefore not call
                              // the `ordered` or `changedOf` functions below, which lock the same
                              // mutex.
                              std::lock_guard<std::mutex> lock(state->mutex);
                              return handler(*state, role, body);
                          });
    };
    serveCatalogue(on);
    serveCallerApps(on);
    servePackages(on);
    serveStudyRecords(on);
    SampleFamilyServices services;
    // An order always opens the service, and always for the family of the role that placed it.
    // Without a role or a code, nothing happens.
    services.ordered = [state](const json& role, const std::string& businessCode, const json& described) {
        if (!role.is_object() || businessCode.empty()) return;
        std::lock_guard<std::mutex> lock(state->mutex);
        state->change(sample::intOf(role, "userId"), businessCode, true, described);
    };
    // Lists the services changed in this run, oldest change first, each as the family's package
    // now stands plus "changedAt". A cancelled service is included too, with "status" 0; a family
    // without changes gets an empty list.
    services.changedOf = [state](int64_t familyId) {
        std::lock_guard<std::mutex> lock(state->mutex);
        json changes = json::array();
        const auto found = state->changed.find(familyId);
        if (found == state->changed.end()) return changes;
        for (const auto& [code, at] : found->second) {
            json package = state->familyPackage(familyId, code);
            if (!package.is_object()) continue;
            package["changedAt"] = at;
            changes.push_back(std::move(package));
        }
        return changes;
    };
    return services;
}

}  // namespace quv::test
