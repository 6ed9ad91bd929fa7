#pragma once
// What the simple account page would tell its opener of a follow change;
// the page has no follow control, so nothing calls it.
#include <cstdint>

namespace quv {

class PublicAccount;

class ThePublicBodyViewDelegate {
public:
    virtual ~ThePublicBodyViewDelegate() = default;
    virtual void focusThePublicWithInfo(const PublicAccount&, int64_t /*row*/) {}
};

}  // namespace quv
