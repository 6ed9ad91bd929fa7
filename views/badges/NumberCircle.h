#pragma once
// The red unread-count badge: a circle for one digit, a pill for two and
// "99+" from 100 on. It is always 24 x 24 and hides itself for a count
// below 1, as it is at first (its owner shows it again for a new count).
#include <cstdint>
#include <string>

#include "platform/ui/Color.h"
#include "platform/ui/View.h"

namespace quv {

class NumberCircle : public platform::ui::View {
public:
    static constexpr double kSide = 24;

    // Keeps the frame's origin only.
    explicit NumberCircle(const platform::ui::Rect& frame = {});

    int64_t number() const { return number_; }
    void setNumber(int64_t number);
    platform::ui::Color numberBgColor = platform::ui::Color::red();

    // "99+" from 100, the number from 1 to 99, "0" below 1.
    static std::string textFor(int64_t number);

    void setFrame(const platform::ui::Rect& frame) override;
    void drawRect(cairo_t* cr, const platform::ui::Rect& rect) override;

private:
    int64_t number_ = 0;
};

}  // namespace quv
