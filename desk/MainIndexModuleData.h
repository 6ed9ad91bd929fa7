#pragma once
// The data class of the main-index module, so far what the shell uses of
// it: the launch advertisement (command 100728) and the signed-in role's
// identity query for pages.
#include <cstdint>
#include <optional>
#include <string>

#include "data/BaseModel.h"
#include "data/BaseModuleData.h"

namespace quv {

// The launch advertisement.
class ADLunchModel : public BaseModel {
public:
    bool isShow = false;
    bool isJump = false;
    std::optional<std::string> pictureUrl;
    std::optional<std::string> jumpUrl;
    QUV_MODEL(ADLunchModel, BaseModel)
};

class MainIndexModuleData : public BaseModuleData {
public:
    static constexpr int64_t kLunchADCmd = 100728;

    // Command 100728 with the common parameters only; the reply mapped into
    // the model. The start block runs at once.
    static void requestLunchAD(StartBlock start, ModelBlock<ADLunchModel> success, FailureBlock failure);
    // The identity query of the current role, every value percent-encoded
    // (UserInfoQuery::query). Join it to an address only through
    // UserInfoQuery::appendToURL, which knows where it may go.
    static std::string getUserInfoForParameters();
};

}  // namespace quv
