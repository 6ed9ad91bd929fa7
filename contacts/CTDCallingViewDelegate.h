#pragma once
// What the call-back overlay (CTDCallingViewController) tells the screen
// that laid it over the window. Apart from the overlay, so the screen bases
// that implement it include no view of the contacts folder.

namespace quv {

class CTDCallingViewDelegate {
public:
    virtual ~CTDCallingViewDelegate() = default;
    virtual void removeCTDCallingViewAfterRequestKesmarCTD() = 0;
};

}  // namespace quv
