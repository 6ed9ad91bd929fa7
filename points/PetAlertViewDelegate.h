#pragma once
// What the pet alert (PetAlertView.h) tells the screen that showed it.
#include <cstdint>

namespace quv {

class PetAlertView;

class PetAlertViewDelegate {
public:
    virtual ~PetAlertViewDelegate() = default;
    // A button was touched: its index, from 0 in the order given.
    virtual void petAlert(PetAlertView& alert, int64_t clickedButtonAtIndex) = 0;
};

}  // namespace quv
