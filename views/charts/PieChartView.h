#pragma once
// A doughnut chart of slices drawn clockwise from the top, with the class
// size in its hole and, beside it, each slice's title and a line with the
// number of people of the slice and their share ("%@人占比%.0f%%"). Slices
// that start at 180 degrees or later, or end past 270, are labelled in the
// left column, the others in the right one. A chart whose values sum to
// nothing, or that is too small for its margins, draws no wedge.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/Color.h"
#include "platform/ui/Text.h"
#include "platform/ui/View.h"

namespace quv {

class PieComponent {
public:
    PieComponent(std::string title, float value, int64_t totalCount = 1)
        : title(std::move(title)), value(value), totalCount(totalCount) {}
    static std::shared_ptr<PieComponent> pieComponentWithTitle(const std::string& title, float value) {
        return std::make_shared<PieComponent>(title, value);
    }
    // "title: <title>\nvalue: <value>\n".
    std::string description() const;

    std::string title;
    // The slice's size; its share is the value over the sum of all values.
    float value = 0;
    platform::ui::Color colour = platform::ui::Color::withWhite(0.652);
    // The number of people the values refer to.
    int64_t totalCount = 1;
    // Written by the chart while drawing, in degrees clockwise from the top.
    float startDeg = 0;
    float endDeg = 0;
};

class PieChartView : public platform::ui::View {
public:
    explicit PieChartView(const platform::ui::Rect& frame);

    // The slices in drawing order; set them before the chart shows, or ask
    // for a redraw.
    std::vector<std::shared_ptr<PieComponent>> components;
    // 0: the smaller side less 30, fixed at the first drawing.
    long diameter = 0;
    platform::ui::Font titleFont = platform::ui::Font::system(14);
    platform::ui::Font percentageFont = platform::ui::Font::system(11);
    bool showArrow = false;
    // Titles in their slice's colour, or else dark grey.
    bool sameColorLabel = true;

    // The float formatted with a number pattern ("0": rounded to a whole number).
    static std::string decimalwithFormat(const std::string& format, float value);

    // Where the chart goes in the view now.
    struct Geometry {
        long diameter = 0;
        double marginX = 0, marginY = 0;
        platform::ui::Point centre;
        double radius = 0;
        double hole = 0;
    };
    Geometry geometry() const;
    // The text of a slice's percentage line.
    std::string percentageLine(const PieComponent& slice, float total) const;

    void drawRect(cairo_t* cr, const platform::ui::Rect& rect) override;

private:
    void drawPointer(cairo_t* cr, const PieComponent& slice, float total, const Geometry& g, bool left, double top,
                     double titleHeight) const;
};

}  // namespace quv
