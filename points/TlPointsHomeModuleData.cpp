#include "points/TlPointsHomeModuleData.h"

#include <nlohmann/json.hpp>

#include "data/DataConfig.h"
#include "data/ModuleRequest.h"
#include "data/NetworkHelper.h"
#include "platform/foundation/Console.h"
#include "points/CentModels.h"

namespace quv {

void TlPointsHomeModuleData::requestTlPointsHomePageStart(StartBlock start, ModelBlock<TlPointsHomeModel> success,
                                                          FailureBlock failure) {
    request::send({.module = DataConfig::GET_CENTS_MODULE(), .cmd = kPointsHomeCmd, .allowed = shouldRequest()}, start,
                  request::envelope<TlPointsHomeModel>(), std::move(success), std::move(failure));
}

void TlPointsHomeModuleData::requestMarketList(StartBlock /*start*/, ModelBlock<TlPointListModel> success,
                                               FailureBlock /*failure*/) {
    request::send({.module = DataConfig::GET_CENTS_MODULE(), .cmd = kMarketListCmd}, nullptr,
                  request::envelope<TlPointListModel>(), std::move(success), [](const std::string& text, int64_t code) {
                      platform::console::log("error = " + text);
                      platform::console::log("responseType = " + std::to_string(code));
                  });
}

std::optional<std::string> TlPointsHomeModuleData::pointsPageAddress(const std::optional<std::string>& relative) {
    if (!relative || relative->empty()) return std::nullopt;
    std::string base = NetworkHelper::urlForModule(DataConfig::GET_CENTS_MODULE());
    const std::string mark = kModulePathMark;
    for (size_t at = base.find(mark); at != std::string::npos; at = base.find(mark, at)) base.erase(at, mark.size());
    return base + *relative;
}

}  // namespace quv
