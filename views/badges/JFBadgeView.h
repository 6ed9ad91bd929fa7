#pragma once
// The small red badge over an icon: a pill that grows with its text (a
// count) or, without text, a plain 8-point red dot.
#include <memory>
#include <optional>
#include <string>

#include "platform/ui/ImageView.h"
#include "platform/ui/Text.h"

namespace platform::ui {
class Label;
}

namespace quv {

class JFBadgeView : public platform::ui::ImageView {
public:
    explicit JFBadgeView(const platform::ui::Rect& frame = {});

    const std::optional<std::string>& badgeString() const { return badgeString_; }
    // Lays the badge out for the text; the text it already shows changes
    // nothing. An empty or missing text gives the dot.
    void setBadgeString(const std::optional<std::string>& text);
    // Resizes the badge and rounds it by half its smaller side.
    void setBadgeSize(platform::ui::Size size);

    // Kept only: the label keeps the font it was given at creation.
    platform::ui::Font font = platform::ui::Font::boldSystem(12);
    double deltaX = 0;
    double deltaY = 2;
    std::shared_ptr<platform::ui::Label> label() const { return label_; }

private:
    std::optional<std::string> badgeString_;
    std::shared_ptr<platform::ui::Label> label_;
};

}  // namespace quv
