/*
 * Sends the four commands of the points module and turns their replies into models or plain
 * results. The two reads note the time before they are sent and report it to UnknownOutcomes when
 * the answer comes, so that a binding or exchange with an unknown outcome can be settled. The
 * market list also passes through StoredLists, which wraps both its parser and its success block.
 * Sign-in and exchange send one id each and pass on an extra block for a request that ends with
 * neither result.
 */
#include "points/TlPointsHomeModuleData.h"

#include <nlohmann/json.hpp>

#include "data/DataConfig.h"
#include "data/ModuleRequest.h"
#include "data/NetworkHelper.h"
#include "data/StoredLists.h"
#include "platform/foundation/Console.h"
#include "points/CentModels.h"
#include "session/SessionEvents.h"
#include "session/UnknownOutcomes.h"
#include "utilities/NSDictionaryCategory.h"

namespace quv {

namespace {

// The market keeps the members its list is read from; it answers no query.
const StoredLists::List storedMarketList{.key = TlPointsHomeModuleData::kStoredMarketListKey,
                                         .members = {"avaliableScore", "exchangeRecordUrl", "items"}};

}  // namespace

void TlPointsHomeModuleData::requestTlPointsHomePageStart(StartBlock start, ModelBlock<TlPointsHomeModel> success,
                                                          FailureBlock failure) {
    // The points centre: a binding whose outcome was not known ends on a read sent late enough.
    const int64_t sentAt = UnknownOutcomes::readStart();
    request::send({.module = DataConfig::GET_CENTS_MODULE(), .cmd = kPointsHomeCmd, .allowed = shouldRequest()}, start,
                  request::envelope<TlPointsHomeModel>(),
                  ModelBlock<TlPointsHomeModel>(
                      [sentAt, success = std::move(success)](const std::shared_ptr<TlPointsHomeModel>& home) {
                          // Reported before the caller's block runs, so a screen that redraws in
                          // success already sees the binding as judged. The time is taken before
                          // the request goes out, because an answer says nothing about what
                          // happened after it was asked for.
                          UnknownOutcomes::itemRead(sentAt, UnknownOutcomes::bindingKey());
                          if (success) success(home);
                      }),
                  std::move(failure));
}

void TlPointsHomeModuleData::requestMarketList(StartBlock /*start*/, ModelBlock<TlPointListModel> success,
                                               FailureBlock /*failure*/, ModelBlock<TlPointListModel> localSuccess) {
    using List = std::shared_ptr<TlPointListModel>;
    // The goods as the server has them: an exchange whose outcome was not
    // known ends on a read sent late enough (the kept copy tells nothing).
    ModelBlock<TlPointListModel> judged = [sentAt = UnknownOutcomes::readStart(),
                                           success = std::move(success)](const List& list) {
        if (list) {
            // Each goods record is judged under its own exchange key; null entries are passed
            // over.
            for (const auto& goods : list->items) {
                if (goods) UnknownOutcomes::itemRead(sentAt, UnknownOutcomes::exchangeKey(goods->goodsId.value_or("")));
            }
        }
        if (success) success(list);
    };
    // Only the fresh answer goes through judged. localSuccess is handed over as it came, so
    // showing the kept copy settles no exchange.
    auto kept =
        StoredLists::keeping<List>(storedMarketList, nlohmann::json::object(), request::envelope<TlPointListModel>(),
                                   std::move(localSuccess), std::move(judged));
    // Parser and success block both come from kept; sending with the plain ones would leave the
    // stored list out of the exchange of data.
    request::send({.module = DataConfig::GET_CENTS_MODULE(), .cmd = kMarketListCmd}, nullptr, std::move(kept.parse),
                  std::move(kept.success), [](const std::string& text, int64_t code) {
                      platform::console::log("error = " + text);
                      platform::console::log("responseType = " + std::to_string(code));
                  });
}

void TlPointsHomeModuleData::requestSignIn(int64_t studentId, ResultBlock<bool> success, FailureBlock failure,
                                           EndedBlock ended) {
    request::send<bool>(
        {.module = DataConfig::GET_CENTS_MODULE(), .cmd = kSignInCmd, .before = {{"studentId", studentId}}}, nullptr,
        [](const nlohmann::json& reply) -> std::optional<bool> {
            // The result is never an empty optional: a state of 1 gives true, a state of 0 gives
            // false, and both reach success. The caller must look at the value to know whether the
            // sign-in counted.
            return NSDictionaryCategory::getLongLongValueWithKey(reply, "state") == 1;
        },
        std::move(success), std::move(failure), std::move(ended));
}

void TlPointsHomeModuleData::requestExchange(int64_t goodsId, std::function<void()> exchanged,
                                             WholeFailureBlock failure, EndedBlock ended) {
    ResultBlock<bool> success;
    // The flag is dropped because the reader below yields true for any reply it is given. Without
    // a caller's block, success stays empty.
    if (exchanged) success = [exchanged = std::move(exchanged)](bool) { exchanged(); };
    request::send<bool>(
        {.module = DataConfig::GET_CENTS_MODULE(), .cmd = kExchangeCmd, .before = {{"goodsID", goodsId}}}, nullptr,
        [](const nlohmann::json&) -> std::optional<bool> { return true; }, std::move(success),
        FailureBlock(std::move(failure)), std::move(ended));
}

std::optional<std::string> TlPointsHomeModuleData::pointsPageAddress(const std::optional<std::string>& relative) {
    if (!relative || relative->empty()) return std::nullopt;
    std::string base = NetworkHelper::urlForModule(DataConfig::GET_CENTS_MODULE());
    const std::string mark = kModulePathMark;
    // The search goes on from the place of the removal, because the rest of the text has moved up.
    // A mark of 18 characters found at 30 is erased and the next search starts at 30 again. What
    // stands before the mark, a slash included, stays, and the relative address is joined on
    // without a separator.
    for (size_t at = base.find(mark); at != std::string::npos; at = base.find(mark, at)) base.erase(at, mark.size());
    return base + *relative;
}

// What the role kept goes with its sign-out.
QUV_SESSION_HOOK(pointsStoredMarketListForget,
                 {.moment = SessionMoment::SignedOut,
                  .order = 350,
                  .name = "points: forget the kept market list",
                  .run = SessionEvents::forgettingStoredLists({TlPointsHomeModuleData::kStoredMarketListKey})})

}  // namespace quv
