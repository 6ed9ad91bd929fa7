#pragma once
// The data class of the content-provider module, so far the learning-app
// authorisations the shell uses: the app's token (command 10084) and the
// address of its web page (command 10082).
#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <string>

#include "data/BaseModel.h"
#include "data/BaseModuleData.h"

namespace quv {

class BusinessMsnParams;

// A learning app.
class CPModel : public BaseModel {
public:
    int64_t cpId = 0;
    std::string appId;
    std::string name;
    // 4 and 5: native apps opened through their URL scheme; 3: an app whose
    // address is handed to the system; others: web pages.
    uint32_t type = 0;
    std::string urlScheme;
    std::string url;
    QUV_MODEL(CPModel, BaseModel)
};

class CPModuleData : public BaseModuleData {
public:
    static constexpr int64_t kAppAuthCmd = 10084;
    static constexpr int64_t kHtml5AuthCmd = 10082;
    static constexpr const char* kEmptyAddressText = "体验地址为空";

    // Command 10084 with "id" and "appId" (empty texts for missing ones);
    // success gets the reply without its envelope keys.
    static void requestCPAppAuth(const std::string& cpId, const std::string& appId, StartBlock start,
                                 ResultBlock<nlohmann::json> success, FailureBlock failure);
    // Command 10082 with "id" and "appId"; success gets the reply's "url",
    // an empty one fails with "体验地址为空" and 0.
    static void requestCPHtml5Auth(int64_t cpId, const std::string& appId, StartBlock start,
                                   ResultBlock<std::string> success, FailureBlock failure);
    // "token=" and the reply's token, then "&" and its other keys as a
    // percent-encoded query; "" for a reply that is not an object.
    static std::string getEncodeCpUrlSchemeParameterWithoutTokenByResponse(const nlohmann::json& response);

    // Service orders. A teacher's joint opening for a pupil's family:
    // command 10087 with exactly "familyId", "businessCode" and "open" (1 or
    // 0). Opening or cancelling for oneself: command 10091 with
    // "businessCode" and "open". Success gets the reply's "msg".
    static constexpr int64_t kBusinessOpenCmd = 10087;
    static constexpr int64_t kBusinessOpenByMyselfCmd = 10091;
    static void requestBusinessOpen(const BusinessMsnParams& params, StartBlock start, ResultBlock<std::string> success,
                                    FailureBlock failure);
    static void requestBusinessOpenOrCancelByMyself(const std::string& businessCode, bool isOpen, StartBlock start,
                                                    ResultBlock<std::string> success, FailureBlock failure);
};

}  // namespace quv
