#pragma once
// A row of equal-width title buttons on white with a short coloured bar under
// the chosen title. Touching a title that is not chosen recolours the titles,
// tells the delegate its index and slides the bar under it. Setting the
// titles restores every default below; change them afterwards (colours and
// the duration act from the next touch). A new title list replaces the row.
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/View.h"

namespace platform::ui {
class Button;
class Control;
}  // namespace platform::ui

namespace quv {

class RSSegmentedControlDelegate {
public:
    virtual ~RSSegmentedControlDelegate() = default;
    virtual void segmentDidSelect(int64_t index) = 0;
};

class RSSegmentedControl : public platform::ui::View {
public:
    static constexpr int64_t kTagBase = 1000;

    using View::View;

    void setTitlesArray(const std::vector<std::string>& titles);
    const std::vector<std::string>& titlesArray() const { return titles_; }

    std::weak_ptr<RSSegmentedControlDelegate> delegate;
    double titleFont = 14;
    platform::ui::Color didSelectedColor = platform::ui::Color::withRGB255(106, 106, 106);
    platform::ui::Color notSelectedColor = platform::ui::Color::withRGB255(192, 192, 192);
    double indicatorWidth = 0;
    double indicatorHeight = 3;
    platform::ui::Color indicatorColor = platform::ui::Color::withRGB255(255, 188, 52);
    double animateTime = 0.2;
    double indicatorColorWidthRate = 0.7;

    std::shared_ptr<platform::ui::View> indicator() const { return indicator_; }
    const std::vector<std::shared_ptr<platform::ui::Button>>& segments() const { return buttons_; }

    void touchSegment(platform::ui::Control& button);

private:
    std::vector<std::string> titles_;
    double segmentWidth_ = 0;
    std::vector<std::shared_ptr<platform::ui::Button>> buttons_;
    std::shared_ptr<platform::ui::View> indicator_;
};

}  // namespace quv
