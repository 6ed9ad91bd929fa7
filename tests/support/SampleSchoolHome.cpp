/*
 * Serves the home page, customer service and timetable commands from one HomeSchool state, along
 * with the pictures and pages its replies point to. Set-up copies the section, turns comments and
 * timetables into live maps and registers the files; the section itself stays unchanged
 * afterwards, and what users send goes into the maps. A request passes the `on` wrapper, which
 * works out the role, takes the state's mutex and calls the handler with state, role and body.
 * List commands mostly run homeItems, which fills in addresses and times, and then homePage, which
 * sorts and cuts the page.
 */
#include "tests/support/SampleSchoolHome.h"

#include <cairo.h>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "data/DataConfig.h"
#include "data/RoadTypes.h"
#include "desk/CourseModuleData.h"
#include "desk/MainIndexModuleData.h"
#include "platform/foundation/Calendar.h"
#include "platform/foundation/Clock.h"
#include "platform/ui/Image.h"
#include "tests/support/QrPictures.h"
#include "tests/support/SampleSchoolNotices.h"
#include "tests/support/SampleSection.h"
#include "tests/support/ServerEnvelope.h"
#include "tests/support/TestBackend.h"
#include "utilities/NSDictionaryCategory.h"

namespace quv::test {

using nlohmann::json;

namespace {

using Home = MainIndexModuleData;
using Courses = CourseModuleData;

constexpr int64_t kHomeMinute = 60'000;  // ms

// Shared by the registered handlers. The roster, base address, start time and section are set once
// before any handler is registered; the maps and the id counters change with requests and need the
// mutex.
struct HomeSchool {
    std::mutex mutex;
    SampleRoster roster;
    std::string baseUrl;
    int64_t startedAt = 0;
    json section = json::object();
    // The comments of each news item, newest first (sent ones are added).
    std::map<int64_t, std::vector<json>> comments;
    int64_t nextCommentId = 88001;
    // The week timetables by class id, and the next timetable id.
    std::map<std::string, json> timetables;
    // Loaded and newly made tables draw from the same counter, so their ids differ.
    int64_t nextTimetableId = 7001;
    // The questions each role put to customer service, by "userId_userType".
    std::map<std::string, std::vector<json>> askedQuestions;

    // A path such as "/a.png" gets the base address in front, while one that begins with "http"
    // stays as it is. An empty path stays empty, so a missing picture does not turn into the bare
    // base address.
    std::string address(const std::string& path) const {
        return path.empty() || path.rfind("http", 0) == 0 ? path : baseUrl + path;
    }
    // 90 minutes ago gives the start less 5,400,000 ms. Counting from the start, not from the
    // request, keeps an item's time the same in every reply, which paging by "dt" needs.
    int64_t timeOf(const json& item) const { return startedAt - sample::intOf(item, "minutesAgo") * kHomeMinute; }
};

// The items newest first by "dt" (milliseconds) for a page request: pull
// type 1 the newest, 2 those older than "dt"; at most the page size (10
// without one).
json homePage(std::vector<json> items, const json& body, const char* sizeKey) {
    // Takes its own copy of the items, so sorting does not touch the caller's list. Items with
    // equal times keep the order they came in.
    std::stable_sort(items.begin(), items.end(),
                     [](const json& a, const json& b) { return sample::intOf(a, "dt") > sample::intOf(b, "dt"); });
    const int64_t before = sample::intOf(body, "dt");
    int64_t size = sample::intOf(body, sizeKey);
    if (size <= 0) size = 10;
    json page = json::array();
    for (const auto& item : items) {
        // The comparison leaves out the item at "dt" itself, so the last item of one page is not
        // repeated on the next. With times 500, 400, 300 and 200 and size 2, the first page is 500
        // and 400, and pull type 2 with "dt" 400 gives 300 and 200. A "dt" of 0 switches the
        // filter off.
        if (sample::intOf(body, "pullType") == 2 && before > 0 && sample::intOf(item, "dt") >= before) continue;
        // Checked after the filter, so skipped items do not use up places on the page.
        if (static_cast<int64_t>(page.size()) >= size) break;
        page.push_back(item);
    }
    return page;
}

// The section's items of a list with their times and addresses worked out.
std::vector<json> homeItems(const HomeSchool& s, const char* key, std::initializer_list<const char*> addresses,
                            const char* timeKey = "dt") {
    std::vector<json> items;
    // Each item is copied, as the changes below must not reach the section: the relative minutes
    // are needed again for the next request.
    for (json item : sample::listOf(s.section, key)) {
        if (!item.is_object()) continue;
        for (const char* field : addresses) {
            // Only fields the item has are filled in; an absent one stays absent.
            if (item.contains(field)) item[field] = s.address(sample::textOf(item, field));
        }
        if (item.contains("minutesAgo")) {
            // `timeKey` lets a list use another name for its time. An item without "minutesAgo"
            // gets no time here.
            item[timeKey] = s.timeOf(item);
            item.erase("minutesAgo");
        }
        // The page text is used when the item's page is served and does not belong in the reply.
        item.erase("pageText");
        items.push_back(std::move(item));
    }
    return items;
}

// Used while the section's comments are loaded, so the roster must already be in the state. An id
// that no contact has gets the fixed name below.
std::string personName(const HomeSchool& s, int64_t personId) {
    for (const auto& person : s.roster.contacts()) {
        if (sample::intOf(person, "id") == personId) return sample::textOf(person, "name");
    }
    return "示例家长";
}

// The picture of a path: a card in a colour of its own with a light band.
std::string drawHomePicturePng(size_t seed) {
    // 53 and 360 share no factor, so seeds 0 to 359 all give different values: seed 1 gives
    // 53/360, and seed 7 gives 371 % 360 = 11, so 11/360. The value stays below 1, which keeps red
    // between 0.45 and 0.85 and blue between 0.5 and 0.9.
    const double hue = static_cast<double>((seed * 53) % 360) / 360.0;
    auto image = platform::ui::Image::drawn({320, 160}, 2, [hue](cairo_t* cr) {
        cairo_set_source_rgb(cr, 0.45 + 0.4 * hue, 0.65, 0.9 - 0.4 * hue);
        cairo_paint(cr);
        cairo_set_source_rgba(cr, 1, 1, 1, 0.35);
        // The circle reaches from y -30 to 110, so its top is cut off by the picture's edge.
        cairo_arc(cr, 250, 40, 70, 0, 2 * 3.14159265);
        cairo_fill(cr);
        cairo_set_source_rgba(cr, 1, 1, 1, 0.8);
        cairo_rectangle(cr, 24, 110, 150, 10);
        cairo_rectangle(cr, 24, 128, 100, 8);
        // cairo_fill paints both rectangles at once and clears the path; without that call after
        // the circle, the circle would be painted again here.
        cairo_fill(cr);
    });
    // A picture that could not be drawn becomes empty data instead of a null access.
    return image ? image->pngData() : std::string();
}

// The seed decides the colour, so it is passed along with the name; the launch picture has a
// single look and passes its name alone.
std::string homePicturePng(size_t seed) {
    return sample::pictureOnce(
        "homePicturePng", [&] { return drawHomePicturePng(seed); }, seed);
}

// The launch advertisement: a tall picture with a sun, hills and a title band.
std::string drawLaunchPicturePng() {
    auto image = platform::ui::Image::drawn({320, 568}, 2, [](cairo_t* cr) {
        cairo_set_source_rgb(cr, 0.99, 0.86, 0.55);
        cairo_paint(cr);
        cairo_set_source_rgba(cr, 1, 1, 1, 0.6);
        cairo_arc(cr, 230, 150, 70, 0, 2 * 3.14159265);
        cairo_fill(cr);
        cairo_set_source_rgb(cr, 0.55, 0.78, 0.45);
        // The hills are circles whose centres lie below the bottom edge at 568, so just their tops
        // show: this one from y 620 - 260 = 360, the next from 660 - 240 = 420. Later shapes cover
        // earlier ones, so the second hill stands in front.
        cairo_arc(cr, 80, 620, 260, 0, 2 * 3.14159265);
        cairo_fill(cr);
        cairo_set_source_rgb(cr, 0.42, 0.68, 0.38);
        cairo_arc(cr, 300, 660, 240, 0, 2 * 3.14159265);
        cairo_fill(cr);
        cairo_set_source_rgba(cr, 1, 1, 1, 0.9);
        cairo_rectangle(cr, 40, 260, 240, 20);
        cairo_rectangle(cr, 80, 294, 160, 12);
        cairo_fill(cr);
    });
    return image ? image->pngData() : std::string();
}

std::string launchPicturePng() {
    return sample::pictureOnce("launchPicturePng", [] { return drawLaunchPicturePng(); });
}

// Every picture path of the section.
std::vector<std::string> homePicturePaths(const json& section) {
    // Paths come in the order they are first met, without duplicates. The caller numbers them in
    // this order to get the seeds, so a path added to an early list changes the colours of those
    // after it.
    std::vector<std::string> paths;
    auto add = [&paths](const std::string& path) {
        // Addresses that do not begin with a slash lie outside this back end and get no picture.
        if (!path.empty() && path.front() == '/' && std::find(paths.begin(), paths.end(), path) == paths.end()) {
            paths.push_back(path);
        }
    };
    for (const char* list :
         {"ads", "activityBanners", "activities", "news", "educationAid", "gifts", "popActivities"}) {
        for (const auto& item : sample::listOf(section, list)) {
            for (const char* field : {"adImage", "image", "thumb"}) add(sample::textOf(item, field));
        }
    }
    return paths;
}

// The default term around the day the back end started: from the Monday
// "startWeeksAgo" weeks before it, "weeks" weeks long, to the Friday of its
// last week; days at 00:00 of the device's zone, in milliseconds.
std::pair<int64_t, int64_t> homeTermDays(const json& dates, int64_t startedAt) {
    const platform::Calendar calendar;
    const platform::Date today = calendar.startOfDay(platform::Date::fromMillis(startedAt));
    const int weekday = calendar.components(today).weekday;  // 1 Sunday .. 7 Saturday
    // Steps back to Monday: Wednesday is 4, and (4 + 5) % 7 = 2 days; Monday is 2 and gives 0;
    // Sunday is 1 and gives 6, so it belongs to the week that began six days before.
    const platform::Date monday = calendar.adding(today, platform::CalendarUnit::Day, -((weekday + 5) % 7));
    const platform::Date start =
        calendar.adding(monday, platform::CalendarUnit::Day, -7 * sample::intOf(dates, "startWeeksAgo"));
    // At least one week, so the end cannot fall before the start.
    const int64_t weeks = std::max<int64_t>(1, sample::intOf(dates, "weeks"));
    // The last Monday is 7 * (weeks - 1) days after the start and its Friday four more, which
    // makes 7 * weeks - 3. For 20 weeks that is day 137; for one week it is day 4.
    const platform::Date end = calendar.adding(start, platform::CalendarUnit::Day, 7 * weeks - 3);
    return {start.millisSince1970(), end.millisSince1970()};
}

using HomeHandler = std::function<Reply(HomeSchool&, const json& role, const json& body)>;

// The commands anybody may send: the advertisements, the education aid,
// the launch advertisement and the pop-up activities (a signed-out client
// asks too).
bool homeCommandIsPublic(int64_t cmd) {
    // A command listed here may reach its handler with an empty object as the role, so that
    // handler must not count on a user id. The handlers of these five ignore the role.
    return cmd == Home::kADCmd || cmd == Home::kEducationAidCmd || cmd == Home::kLunchADCmd ||
           cmd == Home::kPopActivityCmd || cmd == Home::kShareInfoCmd;
}

// The handlers capture nothing and get the state as an argument, with its mutex already held by
// the caller of the handler; they must not lock it again.
void serveHomeCommands(const std::function<void(int64_t, HomeHandler)>& on) {
    // The share information of the application: its text, the download page and the QR picture.
    on(Home::kShareInfoCmd, [](HomeSchool& s, const json&, const json&) {
        const json info = s.section.value("shareInfo", json::object());
        return sample::ok(Home::kShareInfoCmd, {{"content", sample::textOf(info, "content")},
                                                {"url", s.address(sample::textOf(info, "url"))},
                                                {"icon", s.address(sample::textOf(info, "icon"))}});
    });
    on(Home::kLunchADCmd, [](HomeSchool& s, const json&, const json&) {
        const json ad = s.section.value("launchAd", json::object());
        return sample::ok(Home::kLunchADCmd, {{"isShow", ad.value("isShow", false)},
                                              {"isJump", ad.value("isJump", false)},
                                              {"pictureUrl", s.address(sample::textOf(ad, "picture"))},
                                              {"jumpUrl", s.address(sample::textOf(ad, "jumpUrl"))}});
    });
    on(Home::kPopActivityCmd, [](HomeSchool& s, const json&, const json&) {
        json items = json::array();
        for (auto item : homeItems(s, "popActivities", {"image", "url"})) {
            item["start"] = s.startedAt - kHomeMinute * 60;
            // kHomeMinute is 64 bits wide and comes first in the product, so the 2,592,000,000 ms
            // of 30 days are not worked out in int, where they would overflow.
            item["end"] = s.startedAt + kHomeMinute * 60 * 24 * 30;
            items.push_back(std::move(item));
        }
        return sample::ok(Home::kPopActivityCmd, {{"items", items}});
    });
    on(Home::kADCmd, [](HomeSchool& s, const json&, const json& body) {
        const int64_t place = sample::intOf(body, "type");
        json items = json::array();
        for (const auto& ad : homeItems(s, "ads", {"adImage", "adUrl"})) {
            // An advertisement without a "place" counts as place 1.
            if ((ad.contains("place") ? sample::intOf(ad, "place") : 1) == place) items.push_back(ad);
        }
        return sample::ok(Home::kADCmd, {{"items", items}});
    });
    on(Home::kActivityBannersCmd, [](HomeSchool& s, const json&, const json&) {
        return sample::ok(Home::kActivityBannersCmd, {{"items", homeItems(s, "activityBanners", {"image", "url"})}});
    });
    on(Home::kActivitiesCmd, [](HomeSchool& s, const json&, const json& body) {
        std::vector<json> activities = homeItems(s, "activities", {"image", "url"}, "updateTime");
        // homePage sorts and filters by "dt", but this reply names the time "updateTime". The time
        // is therefore copied to "dt" for paging and taken out again below.
        for (auto& activity : activities) activity["dt"] = activity["updateTime"];
        json page = homePage(activities, body, "pageSize");
        for (auto& activity : page) activity.erase("dt");
        return sample::ok(Home::kActivitiesCmd, {{"items", page}});
    });
    on(Home::kIssueActivityCmd,
       [](HomeSchool&, const json&, const json&) { return sample::ok(Home::kIssueActivityCmd); });
    on(Home::kCampusNewsCmd, [](HomeSchool& s, const json&, const json& body) {
        std::vector<json> news = homeItems(s, "news", {"image", "url"});
        for (auto& item : news) {
            // Counted from the live comments, so one just sent is included. Looking up an item
            // without comments adds an empty list, which counts 0.
            item["comments"] = s.comments[sample::intOf(item, "id")].size();
        }
        return sample::ok(Home::kCampusNewsCmd, {{"items", homePage(news, body, "pageSize")}});
    });
    on(Home::kNewsCommentsCmd, [](HomeSchool& s, const json&, const json& body) {
        const auto& comments = s.comments[sample::intOf(body, "id")];
        return sample::ok(Home::kNewsCommentsCmd, {{"items", homePage(comments, body, "pageSize")}});
    });
    on(Home::kSubmitNewsCommentCmd, [](HomeSchool& s, const json& role, const json& body) {
        auto& comments = s.comments[sample::intOf(body, "id")];
        // The author is taken from the caller's role, not from the request. The new comment goes
        // to the front with the current time, as loaded comments have times counted from the
        // start.
        comments.insert(comments.begin(), json{{"id", s.nextCommentId++},
                                               {"userId", sample::intOf(role, "userId")},
                                               {"userName", sample::textOf(role, "userName")},
                                               {"userType", sample::intOf(role, "userType")},
                                               {"dt", platform::Clock::nowMillis()},
                                               {"comment", sample::textOf(body, "comment")}});
        return sample::ok(Home::kSubmitNewsCommentCmd);
    });
    on(Home::kEducationAidCmd, [](HomeSchool& s, const json&, const json& body) {
        // The page size is read from "size" here, where the neighbouring lists use "pageSize".
        return sample::ok(Home::kEducationAidCmd,
                          {{"items", homePage(homeItems(s, "educationAid", {"thumb", "url"}), body, "size")}});
    });
    on(Home::kSchoolIntroCmd, [](HomeSchool& s, const json&, const json&) {
        return sample::ok(Home::kSchoolIntroCmd, {{"content", sample::textOf(s.section, "schoolIntro")}});
    });
    on(Home::kCampusGiftsCmd, [](HomeSchool& s, const json&, const json& body) {
        return sample::ok(Home::kCampusGiftsCmd,
                          {{"items", homePage(homeItems(s, "gifts", {"image", "url"}), body, "pageSize")}});
    });
    on(Home::kQuestionnairesCmd, [](HomeSchool& s, const json&, const json& body) {
        return sample::ok(Home::kQuestionnairesCmd,
                          {{"items", homePage(homeItems(s, "questionnaires", {"url"}), body, "pageSize")}});
    });
    on(Home::kQuestionnaireRewardsCmd, [](HomeSchool& s, const json&, const json& body) {
        return sample::ok(Home::kQuestionnaireRewardsCmd,
                          {{"items", homePage(homeItems(s, "rewards", {"url"}), body, "pageSize")}});
    });
    // Customer service: the section's answered questions and the role's own,
    // newest first ten a page, with the hotline.
    on(Home::kServiceQnACmd, [](HomeSchool& s, const json& role, const json& body) {
        // The section's questions go to every role, the asked ones just to the role that sent
        // them. The order of adding matters only for equal times, since homePage sorts the joined
        // list.
        std::vector<json> items = homeItems(s, "customerQuestions", {});
        const std::string key =
            std::to_string(sample::intOf(role, "userId")) + "_" + std::to_string(sample::intOf(role, "userType"));
        for (const auto& asked : s.askedQuestions[key]) items.push_back(asked);
        return sample::ok(Home::kServiceQnACmd, {{"items", homePage(items, body, "size")},
                                                 {"servicePhone", sample::textOf(s.section, "servicePhone")}});
    });
    on(Home::kServiceQuestionCmd, [](HomeSchool& s, const json& role, const json& body) {
        const std::string key =
            std::to_string(sample::intOf(role, "userId")) + "_" + std::to_string(sample::intOf(role, "userType"));
        // Stored with a question and a time alone, in the form homePage can sort. The key must be
        // built as in the list command above, or the role would not see its question again.
        s.askedQuestions[key].push_back(
            json{{"question", sample::textOf(body, "question")}, {"dt", platform::Clock::nowMillis()}});
        return sample::ok(Home::kServiceQuestionCmd);
    });
    on(Home::kDefaultWeekCmd, [](HomeSchool& s, const json&, const json&) {
        // Counted from the start of the back end, so the term does not move while it runs.
        const auto [start, end] = homeTermDays(s.section.value("termDates", json::object()), s.startedAt);
        return sample::ok(Home::kDefaultWeekCmd, {{"start", start}, {"end", end}});
    });
}

void serveTimetableCommands(const std::function<void(int64_t, HomeHandler)>& on) {
    on(Courses::kCourseListCmd, [](HomeSchool& s, const json&, const json&) {
        return sample::ok(Courses::kCourseListCmd,
                          {{"courses", sample::listOf(s.section.value("timetable", json::object()), "courses")}});
    });
    on(Courses::kMyClassCmd, [](HomeSchool& s, const json& role, const json&) {
        json classes = json::array();
        for (const auto& entry : s.roster.classes()) {
            const std::string id = std::to_string(sample::intOf(entry, "id"));
            // A role of user type 1 gets all classes of the roster; any other gets just the class
            // whose id its role carries.
            if (sample::intOf(entry, "id") != sample::intOf(role, "classId") && sample::intOf(role, "userType") != 1)
                continue;
            classes.push_back({{"id", id},
                               {"name", sample::textOf(entry, "name")},
                               {"courseId", s.timetables.count(id) ? sample::textOf(s.timetables[id], "id") : ""},
                               {"type", 1}});
        }
        return sample::ok(Courses::kMyClassCmd, {{"classes", classes}});
    });
    on(Courses::kWeekTableCmd, [](HomeSchool& s, const json&, const json& body) {
        const std::string classId = sample::textOf(body, "classId");
        // find adds nothing for an unknown class. Such a class gets an empty "timetable" list,
        // while a known one gets its stored object whole, with id and last change.
        auto found = s.timetables.find(classId);
        if (found == s.timetables.end()) return sample::ok(Courses::kWeekTableCmd, {{"timetable", json::array()}});
        return sample::ok(Courses::kWeekTableCmd, found->second);
    });
    on(Courses::kAddOrModifyCmd, [](HomeSchool& s, const json& role, const json& body) {
        const std::string classId = sample::textOf(body, "classId");
        json& table = s.timetables[classId];
        // A class without a table gets a new object with the next id; an existing table keeps its
        // id, so the client's "courseId" stays good after a change. With two tables loaded as 7001
        // and 7002, the first new one is 7003.
        if (!table.is_object() || !table.contains("id")) table = {{"id", std::to_string(s.nextTimetableId++)}};
        table["timetable"] = sample::listOf(body, "timetable");
        table["lastModifyName"] = sample::textOf(role, "userName");
        table["lastModifyTime"] = platform::Clock::nowMillis();
        table["userType"] = sample::intOf(role, "userType");
        return sample::ok(Courses::kAddOrModifyCmd, {{"id", table["id"]}});
    });
    // The request names the timetable's id, while the map is keyed by class, so the values are
    // searched. An unknown id changes nothing and still gets a success.
    on(Courses::kDeleteCmd, [](HomeSchool& s, const json&, const json& body) {
        const std::string id = sample::textOf(body, "id");
        for (auto it = s.timetables.begin(); it != s.timetables.end(); ++it) {
            if (sample::textOf(it->second, "id") == id) {
                s.timetables.erase(it);
                // The erased iterator must not be advanced, so the loop ends here.
                break;
            }
        }
        return sample::ok(Courses::kDeleteCmd);
    });
}

}  // namespace

// The roster, base address, start time and section are filled in first, because personName, timeOf
// and address read them in the steps that follow.
void serveSampleHome(TestBackend& backend, const json& section, const SampleRoster& roster) {
    auto state = std::make_shared<HomeSchool>();
    state->roster = roster;
    state->baseUrl = backend.baseUrl();
    state->startedAt = platform::Clock::nowMillis();
    state->section = section.is_object() ? section : json::object();
    for (const auto& news : sample::listOf(state->section, "news")) {
        auto& comments = state->comments[sample::intOf(news, "id")];
        for (const auto& comment : sample::listOf(news, "comments")) {
            const int64_t from = sample::intOf(comment, "from");
            // Loaded comments carry user type 2, while sent ones carry the type of their sender.
            // The list is filled in the section's order; homePage sorts it when it is asked for.
            comments.push_back({{"id", sample::intOf(comment, "id")},
                                {"userId", from},
                                {"userName", personName(*state, from)},
                                {"userType", 2},
                                {"dt", state->timeOf(comment)},
                                {"comment", sample::textOf(comment, "comment")}});
        }
    }
    // A named copy, because items() in the loop refers to the object it is called on and that
    // object must live until the loop ends.
    const json timetable = state->section.value("timetable", json::object());
    // operator[] on a const object needs the key to be there, so contains is asked first.
    if (timetable.contains("classes") && timetable["classes"].is_object()) {
        for (const auto& [classId, table] : timetable["classes"].items()) {
            json stored = table;
            // Sets the id even if the section gives one, so it comes from the counter. Objects
            // keep their keys sorted as text, and the ids follow that order.
            stored["id"] = std::to_string(state->nextTimetableId++);
            stored["lastModifyTime"] = state->startedAt;
            state->timetables[classId] = stored;
        }
    }

    size_t seed = 0;
    for (const auto& path : homePicturePaths(state->section)) {
        backend.serveFileWhenAsked(
            path, [seed = seed++] { return homePicturePng(seed); }, "image/png");
    }
    // The QR picture of the share information: a real code of the download page.
    const json shareInfo = state->section.value("shareInfo", json::object());
    const std::string shareQr = sample::textOf(shareInfo, "icon");
    if (!shareQr.empty() && shareQr.front() == '/') {
        backend.serveFileWhenAsked(
            shareQr,
            [text = state->address(sample::textOf(shareInfo, "url"))] {
                auto code = qrPicture({240, 240}, {{.text = text, .where = platform::ui::Rect(0, 0, 240, 240)}});
                return code ? code->pngData() : std::string();
            },
            "image/png");
    }
    // Each gift and questionnaire has a page of its own at its address.
    for (const char* list : {"gifts", "questionnaires"}) {
        for (const auto& item : sample::listOf(state->section, list)) {
            const std::string path = sample::textOf(item, "url");
            // An item without "pageText", or whose address does not begin with a slash, gets no
            // page here.
            if (path.empty() || path.front() != '/' || !item.contains("pageText")) continue;
            std::vector<std::string> paragraphs;
            for (const auto& line : sample::listOf(item, "pageText"))
                if (line.is_string()) paragraphs.push_back(line.get<std::string>());
            // Reads the title and text from the section itself, because homeItems takes "pageText"
            // out of the replies.
            backend.serveFile(path, sample::itemPageHtml(sample::textOf(item, "title"), paragraphs),
                              "text/html; charset=utf-8");
        }
    }
    const std::string launchPicture = sample::textOf(state->section.value("launchAd", json::object()), "picture");
    if (!launchPicture.empty() && launchPicture.front() == '/')
        backend.serveFileWhenAsked(
            launchPicture, [] { return launchPicturePng(); }, "image/png");

    auto on = [&backend, state](const std::string& module, int64_t cmd, HomeHandler handler) {
        backend.onRequest(commandRoute(module, cmd), [state, cmd, handler](const RecordedRequest& request) {
            json role = state->roster.callerRole(request);
            // Without a session a public command goes on with an empty object as the role, and any
            // other falls through to the expired-session reply. A caller with a session keeps the
            // real role in both cases.
            if (!role.is_object() && homeCommandIsPublic(cmd)) role = json::object();
            if (!role.is_object()) {
                return Reply{.body = envelope(response::kSessionExpired, response::kSessionExpiredText, cmd).dump()};
            }
            // Static, so that the reference below stays good while the handler runs.
            static const json kNoBody = json::object();
            const json& body = request.json && request.json->is_object() ? *request.json : kNoBody;
            // Taken after the role is known and held through the whole handler, so a reply is
            // built from one consistent state and two sent comments cannot get the same id.
            std::lock_guard<std::mutex> lock(state->mutex);
            return handler(*state, role, body);
        });
    };
    const std::string main = DataConfig::GET_MAININDEX_MODULE();
    // Capturing by reference is enough, as the function calls this while it runs and does not keep
    // it. The handler is moved on and ends up copied in the registered callback.
    serveHomeCommands([&on, &main](int64_t cmd, HomeHandler handler) { on(main, cmd, std::move(handler)); });
    const std::string timetableModule = DataConfig::GET_COURSE_MODULE();
    serveTimetableCommands(
        [&on, &timetableModule](int64_t cmd, HomeHandler handler) { on(timetableModule, cmd, std::move(handler)); });
}

}  // namespace quv::test
