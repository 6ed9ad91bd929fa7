#pragma once
// The data class of exam scores: one shared instance (made once, on first
// use) sends the five commands of the back end's module "exam" and hands
// each reply on as one value. Scores are shown from the server only:
// nothing is stored.
//
// Every request follows one order. Without a signed-in role (outside
// "PennarollForKm") the failure block hears "请先登录再操作此功能" with 100
// on the calling thread, and nothing else happens. Otherwise the start
// block runs on the calling thread, the command goes out with the common
// parameters and the method's own keys (ids as JSON integers, dates as
// milliseconds since 1970, 0 for no date), and exactly one of the success
// and failure blocks runs on the main thread: the road's text and code, or
// "数据加载失败" with 5 for a reply that does not read. A list reply
// without "items" is an empty list; an element that does not read is left
// out. Absent blocks are not called. Nothing here throws.
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "data/BaseModuleData.h"
#include "data/RoadTypes.h"
#include "platform/foundation/Date.h"

namespace quv {

class MultiScoreModel;
class PullScoreParams;
class RootModel;
class ScoreFiterModel;
class ScoreModel;

class ScoreModuleData : public BaseModuleData {
public:
    static constexpr int64_t kScoreListCmd = 100131;
    static constexpr int64_t kScoreFilterCmd = 100132;
    static constexpr int64_t kMultiScoreCmd = 100133;
    static constexpr int64_t kScoreReportCmd = 100134;
    static constexpr int64_t kScoreDetailsCmd = 100135;

    using ScoreList = std::vector<std::shared_ptr<ScoreModel>>;
    using MultiScoreList = std::vector<std::shared_ptr<MultiScoreModel>>;

    static std::shared_ptr<ScoreModuleData> sharedScoreModuleData();

    // A page of published scores: the query's "categoryIds", "subjectIds",
    // "type", "pullType", "size" and "dt".
    void requestScoreList(const PullScoreParams& params, StartBlock start, ResultBlock<ScoreList> success,
                          FailureBlock failure);
    // The categories and subjects to choose from; a reply without the
    // envelope's fields does not read.
    void requestScoreFilterList(StartBlock start, ModelBlock<ScoreFiterModel> success, FailureBlock failure);
    // The exams of a category with their totals ("categoryId", "examId").
    void requestMultScoreListByCategory(int64_t categoryId, int64_t scoreId, StartBlock start,
                                        ResultBlock<MultiScoreList> success, FailureBlock failure);
    void requestScoreReport(StartBlock start, ModelBlock<RootModel> success, FailureBlock failure);
    // One subject's scores over the term ("examId", "subjectId").
    void requestScoreDetailsByScoreId(int64_t scoreId, int64_t subjectId, StartBlock start,
                                      ResultBlock<ScoreList> success, FailureBlock failure);

    // A date as the score commands send it: milliseconds since 1970, 0 for none.
    static int64_t millisOf(const std::optional<platform::Date>& date);
};

}  // namespace quv
