#pragma once
// The screen that opens a service a family has not opened, by the road the
// edition gives (BusinessOpeningLook): the opening form with the service
// (registerType 1), the SMS-code screen titled "套餐开通", or the
// payer-number screen titled "开通业务", pushed on the screen's stack.
#include <memory>

#include "services/BusinessOpeningLook.h"

namespace platform::ui {
class ViewController;
}

namespace quv {

class BusinessDetailModel;

struct BusinessOpening {
    static constexpr const char* kCodeScreenTitle = "套餐开通";
    static constexpr const char* kPayerScreenTitle = "开通业务";

    // The screen the road opens for the record (nothing for a missing record).
    static std::shared_ptr<platform::ui::ViewController> screenFor(BusinessOpeningLook::Road road,
                                                                   const std::shared_ptr<BusinessDetailModel>& record);
    // Pushes it, animated, on the stack of `from`.
    static void open(platform::ui::ViewController& from, BusinessOpeningLook::Road road,
                     const std::shared_ptr<BusinessDetailModel>& record);
};

}  // namespace quv
