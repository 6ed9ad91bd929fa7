#pragma once
// A label whose text the user can copy: a long press (0.4 s) makes it first
// responder and shows the edit menu's "复制" over it, which puts the text on
// the general pasteboard. Main thread only.
#include <string>

#include "platform/ui/Label.h"
#include "platform/ui/MenuController.h"

namespace quv {

class NotifyCopyLabel : public platform::ui::Label, public platform::ui::MenuActionTarget {
public:
    static constexpr const char* kCopyAction = "copy:";

    explicit NotifyCopyLabel(const platform::ui::Rect& frame = {});

    bool canBecomeFirstResponder() const override { return true; }
    bool canPerformAction(const std::string& action) const override { return action == kCopyAction; }
    void performMenuAction(const std::string& action) override;
    // Shows the menu (what the long press does when it begins).
    void showCopyMenu();

protected:
    void didMoveToSuperview() override;

private:
    bool wired_ = false;
};

}  // namespace quv
