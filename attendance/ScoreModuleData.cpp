/*
 * Turns each score request into a command of one module and gives it to `request::send` with a
 * reader for the reply: `listOf` where rows come back, `envelope` where the whole reply object is
 * wanted. The methods keep no state between calls, so nothing here ties a reply to the request
 * sent before or after it. A caller that merges pages has to sort out late replies itself, as
 * ScorePages does.
 */
#include "attendance/ScoreModuleData.h"

#include <nlohmann/json.hpp>

#include "attendance/ScoreModels.h"
#include "data/DataConfig.h"
#include "data/ModuleRequest.h"
#include "platform/foundation/SharedInstances.h"

namespace quv {

using nlohmann::json;

namespace {

// `allowed` holds the answer of instanceShouldRequest() at the moment of the call; a sign-in after
// that does not change a command already built.
ModuleCommand scoreCommand(int64_t cmd, bool allowed, json before, json after = json::object()) {
    return {.module = DataConfig::GET_SCORE_MODULE(),
            .cmd = cmd,
            .allowed = allowed,
            .before = std::move(before),
            .after = std::move(after)};
}

}  // namespace

// The slot is a function-local static, so it is set up on the first call, and once even when
// threads race for it.
std::shared_ptr<ScoreModuleData> ScoreModuleData::sharedScoreModuleData() {
    static platform::SharedSlot<ScoreModuleData> slot;
    return slot.get();
}

int64_t ScoreModuleData::millisOf(const std::optional<platform::Date>& date) {
    return date ? date->millisSince1970() : 0;
}

void ScoreModuleData::requestScoreList(const PullScoreParams& params, StartBlock start, ResultBlock<ScoreList> success,
                                       FailureBlock failure) {
    json own = params.toDictionary();
    // Replaces whatever toDictionary wrote under "dt" with a plain integer, so the key is present
    // even without a date, as 0.
    own["dt"] = millisOf(params.dt);
    request::send(scoreCommand(kScoreListCmd, instanceShouldRequest(), std::move(own)), start,
                  request::listOf<ScoreModel>(), std::move(success), std::move(failure));
}

void ScoreModuleData::requestScoreFilterList(StartBlock start, ModelBlock<ScoreFiterModel> success,
                                             FailureBlock failure) {
    request::send(scoreCommand(kScoreFilterCmd, instanceShouldRequest(), json::object()), start,
                  request::envelope<ScoreFiterModel>(), std::move(success), std::move(failure));
}

void ScoreModuleData::requestMultScoreListByCategory(int64_t categoryId, int64_t scoreId, StartBlock start,
                                                     ResultBlock<MultiScoreList> success, FailureBlock failure) {
    // The braces of name and value pairs build a JSON object. Note that `scoreId` travels as
    // "examId".
    request::send(
        scoreCommand(kMultiScoreCmd, instanceShouldRequest(), {{"categoryId", categoryId}, {"examId", scoreId}}), start,
        request::listOf<MultiScoreModel>(), std::move(success), std::move(failure));
}

void ScoreModuleData::requestScoreReport(StartBlock start, ModelBlock<RootModel> success, FailureBlock failure) {
    request::send(scoreCommand(kScoreReportCmd, instanceShouldRequest(), json::object()), start,
                  request::envelope<RootModel>(), std::move(success), std::move(failure));
}

void ScoreModuleData::requestScoreDetailsByScoreId(int64_t scoreId, int64_t subjectId, StartBlock start,
                                                   ResultBlock<ScoreList> success, FailureBlock failure) {
    request::send(scoreCommand(kScoreDetailsCmd, instanceShouldRequest(), json::object(),
                               {{"subjectId", subjectId}, {"examId", scoreId}}),
                  start, request::listOf<ScoreModel>(), std::move(success), std::move(failure));
}

}  // namespace quv
