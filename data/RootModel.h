#pragma once
// The reply envelope ("cmd", "state", "msg", "contentMsg", "dt") and the
// base of the models that map a whole reply. In the "PennarollForKm"
// edition "state", "msg" and "dt" arrive as "resultState", "resultMsg" and
// "operationTime" (that last one as "yyyy-MM-dd HH:mm:ss" text).
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "data/BaseModel.h"
#include "platform/foundation/Date.h"

namespace quv {

class RootModel : public BaseModel {
public:
    std::string cmd;
    int64_t state = 0;
    std::optional<std::string> msg;
    std::optional<std::string> contentMsg;
    std::optional<platform::Date> dt;

    // A new envelope with the envelope fields of another.
    static std::shared_ptr<RootModel> initWithModel(const RootModel& envelope);

    QUV_MODEL(RootModel, BaseModel)

protected:
    bool didFillFromDictionary(const nlohmann::json& dict, std::string* error) override;
};

}  // namespace quv
