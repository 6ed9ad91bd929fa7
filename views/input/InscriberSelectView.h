#pragma once
// The signature row ("落款") of the sending forms: one label across the row
// showing "  <title>    <pick>", the pick in blue. The title is the row's
// tips, "落款" when none is set. The row shows no list itself: a tap asks
// the delegate to offer the choices, and the delegate writes the pick back
// with updateViewSigner. The pick starts as the first choice ("" for none).
// Forms use the row for other one-of-few settings too (the send method).
// Main thread.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/View.h"

namespace platform::ui {
class Label;
}

namespace quv {

class InscriberSelectDelegate {
public:
    virtual ~InscriberSelectDelegate() = default;
    // Offers the choices (the row's dataSource) with the current pick.
    virtual void showInscriberViewWithSigner(const std::string& signer, const std::vector<std::string>& data) = 0;
};

class InscriberSelectView : public platform::ui::View {
public:
    static constexpr const char* kDefaultTitle = "落款";

    // No choices is an empty list.
    InscriberSelectView(const platform::ui::Rect& frame, const std::optional<std::vector<std::string>>& data);

    std::vector<std::string> dataSource;
    // The pick (read when sending); setting it directly does not redraw.
    std::string signTitle;
    std::weak_ptr<InscriberSelectDelegate> delegate;
    std::shared_ptr<platform::ui::Label> tipsLabel;

    const std::optional<std::string>& tips() const { return tips_; }
    // Redraws the row.
    void setTips(const std::optional<std::string>& tips);
    // A pick (any text; nothing changes nothing), shown at once.
    void updateViewSigner(const std::optional<std::string>& signer);
    void tapAction();

private:
    void createView();
    void render();

    std::optional<std::string> tips_;
};

}  // namespace quv
