// The study banners with their layout template, and a child's learning
// records page by page, kept in the role database and grouped by day.
#include <nlohmann/json.hpp>

#include "core-session/RoleFence.h"
#include "data/DataConfig.h"
#include "data/DataDefault.h"
#include "data/ModuleRequest.h"
#include "data/PagingParams.h"
#include "data/RoadTypes.h"
#include "helpers/BaseHelperDates.h"
#include "platform/foundation/RunLoop.h"
#include "study/CPModuleData.h"
#include "study/CPStudyTables.h"
#include "utilities/NSDictionaryCategory.h"

namespace quv {

namespace {

// The calls below leave allowed at its default of true. The next-page request tests
// shouldRequest() itself before it gets here.
ModuleCommand studyCommand(int64_t cmd, nlohmann::json before, bool allowed = true) {
    return {.module = DataConfig::GET_CP_MODULE(), .cmd = cmd, .allowed = allowed, .before = std::move(before)};
}

// The stored template, when it is a non-empty text.
std::optional<std::string> storedBannerTemplate() {
    // This decides whether stored banners are shown at all, since requestCPBanners reads the table
    // just when a template comes back.
    auto stored = DataDefault::stringForKey(CPModuleData::kBannerTemplateKey, true);
    if (!stored || stored->empty()) return std::nullopt;
    return stored;
}

// The reply's banners after the table was emptied, saved with the reply's template.
CPBannerResult storeBannerReply(const nlohmann::json& reply) {
    auto table = CPBannerTable::sharedCPBannerTable();
    // Table and template are replaced as a pair, so that banners of one reply are not shown with
    // the layout of another. A reply with no banners leaves the table empty.
    table->cleanTable();
    CPBannerResult result;
    result.items = request::itemsOf<CPBannerModel>(reply);
    auto found = reply.find("template");
    if (found != reply.end() && found->is_string()) {
        result.bannerTemplate = found->get<std::string>();
        DataDefault::setString(result.bannerTemplate, CPModuleData::kBannerTemplateKey, true);
    } else {
        // A reply without a text template must remove the old one. The new banners are still
        // inserted, but the next local read skips them until a template is stored again.
        DataDefault::removeWithKey(CPModuleData::kBannerTemplateKey, true);
    }
    table->insertBanners(result.items);
    return result;
}

// The stored page of records before the date (the newest without one).
std::vector<std::shared_ptr<CPScoreModel>> storedPage(const std::optional<platform::Date>& before, int64_t size) {
    return CPScoreTable::sharedCPScoreTable()->getListFromDate(before, size);
}

// Missing, not an array and empty all count as no items. The first score page uses this to decide
// whether the stored records may be dropped.
bool hasItems(const nlohmann::json& reply) {
    auto items = reply.find("items");
    return items != reply.end() && items->is_array() && !items->empty();
}

}  // namespace

void CPModuleData::requestCPBanners(StartBlock start, ResultBlock<CPBannerResult> localSuccess,
                                    ResultBlock<CPBannerResult> success, FailureBlock failure) {
    // Called here so that it comes before the local result. For that reason request::send below
    // gets nullptr in its place, or start would be passed on a second time.
    if (start) start();
    if (localSuccess) {
        CPBannerResult stored;
        stored.bannerTemplate = storedBannerTemplate();
        if (stored.bannerTemplate) stored.items = CPBannerTable::sharedCPBannerTable()->list();
        // The local block runs before the request is sent, and just with at least one banner and a
        // template. Otherwise the caller hears nothing until the reply.
        if (!stored.items.empty()) localSuccess(stored);
    }
    // The parser writes to the role's table and defaults, so it is wrapped with the RoleFence
    // taken at sending time, not at the time of the reply.
    request::send(studyCommand(kBannersCmd, nlohmann::json::object()), nullptr,
                  request::fenced(RoleFence::current(),
                                  [](const nlohmann::json& reply) -> std::optional<CPBannerResult> {
                                      return storeBannerReply(reply);
                                  }),
                  std::move(success), std::move(failure));
}

// Answers from storage alone, without a request. The total is the one saved by the last first-page
// reply.
CPScoreResult CPModuleData::localCPScoreFirstPage(int64_t size) {
    return CPScoreResult{.total = DataDefault::integerForKey(kScoreTotalKey, true),
                         .list = storedPage(std::nullopt, size)};
}

void CPModuleData::requestCPScoreFirstPage(int64_t size, StartBlock start, ResultBlock<CPScoreResult> success,
                                           FailureBlock failure) {
    request::send(studyCommand(kScoreCmd, {{"size", size}, {"dt", 0}, {"pullType", 1}}), start,
                  request::fenced(RoleFence::current(),
                                  [size](const nlohmann::json& reply) -> std::optional<CPScoreResult> {
                                      auto table = CPScoreTable::sharedCPScoreTable();
                                      // The stored records are dropped just when new ones came.
                                      // With five records stored and an empty reply, those five
                                      // stay and are what the page is read from.
                                      if (hasItems(reply)) table->cleanTable();
                                      auto records = request::itemsOf<CPScoreModel>(reply);
                                      const int64_t total =
                                          NSDictionaryCategory::getLongLongValueWithKey(reply, "total");
                                      // Saved even when the reply has no items, for
                                      // localCPScoreFirstPage to read later.
                                      DataDefault::setInteger(total, kScoreTotalKey, true);
                                      table->insert(records);
                                      // The list is read back from the table after the insert, so
                                      // it must stay below it. The reply's own list is not
                                      // returned.
                                      return CPScoreResult{.total = total, .list = storedPage(std::nullopt, size)};
                                  }),
                  std::move(success), std::move(failure));
}

void CPModuleData::requestCPScoreNextPage(const NextPageParams& params, StartBlock start,
                                          ResultBlock<CPScoreResult> success, ScoreFailureBlock failureAndLocal) {
    // Refused here, before start is called. The nullopt page tells the caller that nothing stored
    // was read, unlike a failed request, which brings the stored page.
    if (!shouldRequest()) {
        if (failureAndLocal) failureAndLocal(response::kNotSignedInText, response::kNotSignedIn, std::nullopt);
        return;
    }
    // Copied out of params because the lambdas below run when the reply comes, by which time the
    // caller's object may be gone.
    const std::optional<platform::Date> before = params.dt;
    const int64_t size = params.size;
    // The page's own fields go in first, then pullType and dt are set over them. The date is sent
    // in milliseconds since 1970, or as 0 without one.
    nlohmann::json own = request::fieldsOf(&params);
    own["pullType"] = 2;
    own["dt"] = before ? before->millisSince1970() : 0;
    FailureBlock failure;
    if (failureAndLocal) {
        failure = [before, size, failureAndLocal](const std::string& text, int64_t code) {
            // A failed request still hands over the stored page before the same date, so the
            // caller can go on with what is kept.
            failureAndLocal(text, code, storedPage(before, size));
        };
    }
    request::send(studyCommand(kScoreCmd, std::move(own)), start,
                  request::fenced(RoleFence::current(),
                                  [before, size](const nlohmann::json& reply) -> std::optional<CPScoreResult> {
                                      // Inserted without emptying the table, since the earlier
                                      // pages must stay. The total is returned but not saved, so
                                      // the stored one remains that of the first page.
                                      CPScoreTable::sharedCPScoreTable()->insert(request::itemsOf<CPScoreModel>(reply));
                                      return CPScoreResult{
                                          .total = NSDictionaryCategory::getLongLongValueWithKey(reply, "total"),
                                          .list = storedPage(before, size)};
                                  }),
                  std::move(success), std::move(failure));
}

// Only neighbouring rows are joined, so the rows must come sorted by date. Two rows of Monday, one
// of Tuesday and another of Monday give three groups, two of them for Monday.
std::optional<std::vector<StudyRecordGroup>> CPModuleData::studyListGroupBy(const std::vector<StudyRecordRow>& rows) {
    if (rows.empty()) return std::nullopt;
    auto dayOf = [](const StudyRecordRow& row) {
        // Rows without a date share the empty day, so a run of them forms one group.
        return row.date ? BaseHelperDates::stringFromDate(*row.date, 2) : std::string();
    };
    std::vector<StudyRecordGroup> groups;
    std::string currentDay = dayOf(rows.front());
    StudyRecordGroup current{.groupTitle = BaseHelperDates::pastDateFormat(rows.front().date), .groupList = {}};
    for (const auto& row : rows) {
        std::string day = dayOf(row);
        if (day != currentDay) {
            // The finished group is moved out, then current is assigned afresh before the next row
            // is added. Each group's title comes from its first row.
            groups.push_back(std::move(current));
            currentDay = std::move(day);
            current = StudyRecordGroup{.groupTitle = BaseHelperDates::pastDateFormat(row.date), .groupList = {}};
        }
        current.groupList.push_back(row);
    }
    // The loop closes a group when the day changes, so the last one is still open here and would
    // be lost without this line.
    groups.push_back(std::move(current));
    return groups;
}

}  // namespace quv
