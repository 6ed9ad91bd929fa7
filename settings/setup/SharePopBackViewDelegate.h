#pragma once
// Who hears which button of the share pop-back view was chosen. Both
// operations are optional.
#include <cstddef>
#include <string>

namespace quv {

class SharePopBackViewDelegate {
public:
    virtual ~SharePopBackViewDelegate() = default;
    // Never called by the panel.
    virtual void didSelectedButtonWithIndex(size_t) {}
    virtual void didSelectedButtonWithTitle(const std::string&) {}
};

}  // namespace quv
