/*
 * Answers the score commands from one ScoreSchool, built when the commands are registered and then
 * only read. Each request passes through the wrapper in serveSampleScores, which turns the
 * caller's session into a role and hands that role's student id and the body to a handler.
 * scoresOf merges single scores and exam totals into one newest-first list; scorePage filters and
 * cuts that list, and subjectCurve reverses and narrows it. categoryCurve goes back to the exams
 * instead, because it needs the score of each subject and not just the sum.
 */
#include "tests/support/SampleSchoolScores.h"

#include <algorithm>
#include <memory>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "attendance/ScoreModuleData.h"
#include "data/DataConfig.h"
#include "data/RoadTypes.h"
#include "platform/foundation/Clock.h"
#include "tests/support/SampleSchoolNotices.h"
#include "tests/support/SampleSection.h"
#include "tests/support/ServerEnvelope.h"
#include "tests/support/TestBackend.h"

namespace quv::test {

using nlohmann::json;

namespace {

using SC = ScoreModuleData;

// The product is worked out in int before it widens: 86,400,000 fits, but a span of 25 days
// written the same way would overflow.
constexpr int64_t kScoreDay = 24 * 60 * 60 * 1000;  // ms

// The ids of a "1,2,3" text; empty for the empty text.
std::set<int64_t> scoreIdsOf(const std::string& text) {
    std::set<int64_t> ids;
    size_t from = 0;
    while (from < text.size()) {
        // find gives npos after the last comma; min turns that into the end of the text, so the
        // last id is read too and the loop then ends.
        const size_t comma = std::min(text.find(',', from), text.size());
        const std::string token = text.substr(from, comma - from);
        // Empty or non-digit tokens are dropped: "3,,x,7" gives {3, 7}. If nothing is left the set
        // is empty, which scorePage takes as no filter.
        if (!token.empty() && std::all_of(token.begin(), token.end(), ::isdigit)) ids.insert(std::stoll(token));
        from = comma + 1;
    }
    return ids;
}

// Gives null for a missing key and also for a value that is no object, so calls can be nested (an
// exam's "results", then a student) without checking each level.
json scoreMember(const json& object, const std::string& key) {
    auto found = object.is_object() ? object.find(key) : object.end();
    return found != object.end() ? *found : json();
}

// Filled before the first handler is registered and reached through const references afterwards,
// which is why concurrent requests need no lock. A handler that changed it would need one.
struct ScoreSchool {
    // Taken once, so that an item's date stays the same between requests; paging compares the "dt"
    // a client sends back with dates worked out again from this.
    int64_t startedAt = 0;
    json categories = json::array();
    json subjects = json::array();
    json exams = json::array();
    json published = json::object();

    std::string nameIn(const json& list, int64_t id) const {
        for (const auto& item : list) {
            if (sample::intOf(item, "id") == id) return sample::textOf(item, "name");
        }
        return "";
    }
    // An item with "daysAgo" 2 is dated startedAt - 172,800,000.
    int64_t dateOf(const json& item) const { return startedAt - sample::intOf(item, "daysAgo") * kScoreDay; }

    // The child's single scores and totals as the list sends them, newest first.
    std::vector<json> scoresOf(int64_t studentId) const {
        std::vector<json> all;
        // The section is keyed by the student id as decimal text, so id 7 looks up "7".
        for (const auto& item : sample::listOf(published, std::to_string(studentId).c_str())) {
            const int64_t subjectId = sample::intOf(item, "subjectId");
            const int64_t categoryId = sample::intOf(item, "categoryId");
            all.push_back({{"id", sample::intOf(item, "id")},
                           {"subjectId", subjectId},
                           {"subject", nameIn(subjects, subjectId)},
                           {"categoryId", categoryId},
                           {"category", nameIn(categories, categoryId)},
                           {"type", 1},
                           {"score", scoreMember(item, "score")},
                           {"average", scoreMember(item, "average")},
                           {"dt", dateOf(item)}});
        }
        for (const auto& exam : exams) {
            const json results = scoreMember(scoreMember(exam, "results"), std::to_string(studentId));
            // An exam without results for this child is left out rather than listed with a total
            // of 0.
            if (!results.is_object()) continue;
            double total = 0;
            // A result that is not a number counts as 0: {"Art": null, "Maths": 90} totals 90.
            for (const auto& [subject, score] : results.items()) total += score.is_number() ? score.get<double>() : 0;
            const int64_t categoryId = sample::intOf(exam, "categoryId");
            // Type 2 marks a total. It carries neither "subjectId" nor "average", so code that
            // reads the merged list has to tell the two kinds apart by "type".
            all.push_back({{"id", sample::intOf(exam, "id")},
                           {"categoryId", categoryId},
                           {"category", nameIn(categories, categoryId)},
                           {"type", 2},
                           {"score", total},
                           {"dt", dateOf(exam)}});
        }
        // The sort is stable, so entries of the same date keep the order they were added in:
        // single scores first, then totals, each in section order.
        std::stable_sort(all.begin(), all.end(),
                         [](const json& a, const json& b) { return sample::intOf(a, "dt") > sample::intOf(b, "dt"); });
        return all;
    }
};

json scorePage(const ScoreSchool& s, int64_t studentId, const json& body) {
    const auto categories = scoreIdsOf(sample::textOf(body, "categoryIds"));
    const auto subjects = scoreIdsOf(sample::textOf(body, "subjectIds"));
    const bool older = sample::intOf(body, "pullType") == 2;
    const int64_t before = sample::intOf(body, "dt");
    int64_t size = sample::intOf(body, "size");
    // A missing or senseless size must not give an empty page, so anything not above 0 becomes 10.
    if (size <= 0) size = 10;
    json page = json::array();
    for (const auto& score : s.scoresOf(studentId)) {
        // Strictly older, so the row whose "dt" the client passes as its last one is not sent
        // again. Any other pull type, or a "dt" of 0, starts from the newest.
        if (older && before > 0 && sample::intOf(score, "dt") >= before) continue;
        if (!categories.empty() && !categories.count(sample::intOf(score, "categoryId"))) continue;
        if (!subjects.empty() && !subjects.count(sample::intOf(score, "subjectId"))) continue;
        // Checked after the filters, so that "size" counts matching rows. Stopping here is right
        // because the list is newest first: with size 2 and five matches, the two newest go out.
        if (static_cast<int64_t>(page.size()) >= size) break;
        page.push_back(score);
    }
    return page;
}

// The child's scores of the subject, oldest first.
json subjectCurve(const ScoreSchool& s, int64_t studentId, int64_t subjectId) {
    json curve = json::array();
    auto all = s.scoresOf(studentId);
    std::reverse(all.begin(), all.end());
    for (const auto& score : all) {
        // The type test keeps exam totals, which share the merged list, out of a subject's curve.
        if (sample::intOf(score, "type") == 1 && sample::intOf(score, "subjectId") == subjectId) curve.push_back(score);
    }
    return curve;
}

// The category's exams with the child's results, oldest first.
json categoryCurve(const ScoreSchool& s, int64_t studentId, int64_t categoryId) {
    std::vector<json> exams;
    for (const auto& exam : s.exams) {
        if (sample::intOf(exam, "categoryId") != categoryId) continue;
        const json results = scoreMember(scoreMember(exam, "results"), std::to_string(studentId));
        if (!results.is_object()) continue;
        json items = json::array();
        double total = 0;
        for (const auto& [subject, score] : results.items()) {
            // A result that is not a number is still listed, as 0, so "total" stays the sum of the
            // scores in "items".
            const double value = score.is_number() ? score.get<double>() : 0;
            total += value;
            items.push_back({{"subject", subject}, {"score", value}});
        }
        exams.push_back({{"id", sample::intOf(exam, "id")},
                         {"name", sample::textOf(exam, "name")},
                         {"total", total},
                         {"average", 0},
                         {"items", items},
                         {"dt", s.dateOf(exam)}});
    }
    std::stable_sort(exams.begin(), exams.end(),
                     [](const json& a, const json& b) { return sample::intOf(a, "dt") < sample::intOf(b, "dt"); });
    json list = json::array();
    for (auto& exam : exams) {
        // The date was added for the sort alone and is taken out before the exams are sent.
        exam.erase("dt");
        list.push_back(exam);
    }
    return list;
}

}  // namespace

void serveSampleScores(TestBackend& backend, const json& section, const json& subjects, const SampleRoster& roster) {
    auto school = std::make_shared<ScoreSchool>();
    school->startedAt = platform::Clock::nowMillis();
    school->categories = sample::listOf(section, "categories");
    school->subjects = subjects.is_array() ? subjects : json::array();
    school->exams = sample::listOf(section, "exams");
    // The check comes first because operator[] on a const json must not be given a missing key.
    school->published = scoreMember(section, "published").is_object() ? section["published"] : json::object();

    const std::string module = DataConfig::GET_SCORE_MODULE();
    using Handler = std::function<Reply(const ScoreSchool&, int64_t studentId, const json& body)>;
    // The backend and module references serve only while this function registers commands. What
    // the stored handler needs later (school, roster, cmd, handler) is captured by value.
    const auto on = [&backend, &module, school, roster](int64_t cmd, Handler handler) {
        backend.onRequest(commandRoute(module, cmd), [school, roster, cmd, handler](const RecordedRequest& request) {
            const json role = roster.callerRole(request);
            if (!role.is_object()) {
                return Reply{.body = envelope(response::kSessionExpired, response::kSessionExpiredText, cmd).dump()};
            }
            // With a static empty object both arms name a lasting object, so body can refer to
            // either one without copying the request's json.
            static const json kNoBody = json::object();
            const json& body = request.json && request.json->is_object() ? *request.json : kNoBody;
            // The student comes from the caller's role and not from the body, so a request cannot
            // ask for another child's scores.
            return handler(*school, sample::intOf(role, "studentId"), body);
        });
    };
    on(SC::kScoreListCmd, [](const ScoreSchool& s, int64_t student, const json& body) {
        return sample::ok(SC::kScoreListCmd, {{"items", scorePage(s, student, body)}});
    });
    on(SC::kScoreFilterCmd, [](const ScoreSchool& s, int64_t, const json&) {
        return sample::ok(SC::kScoreFilterCmd, {{"categories", s.categories}, {"subjects", s.subjects}});
    });
    on(SC::kMultiScoreCmd, [](const ScoreSchool& s, int64_t student, const json& body) {
        return sample::ok(SC::kMultiScoreCmd,
                          {{"items", categoryCurve(s, student, sample::intOf(body, "categoryId"))}});
    });
    // Past the session check this replies with success and no members of its own.
    on(SC::kScoreReportCmd, [](const ScoreSchool&, int64_t, const json&) { return sample::ok(SC::kScoreReportCmd); });
    on(SC::kScoreDetailsCmd, [](const ScoreSchool& s, int64_t student, const json& body) {
        return sample::ok(SC::kScoreDetailsCmd,
                          {{"items", subjectCurve(s, student, sample::intOf(body, "subjectId"))}});
    });
}

}  // namespace quv::test
