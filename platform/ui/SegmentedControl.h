#pragma once
// A row of segments with titles or images in a tinted outline; the selected
// segment is filled with the tint. A tap selects a segment and sends
// ValueChanged (momentary controls light the segment only while touched).
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/BarItem.h"
#include "platform/ui/Control.h"

namespace platform::ui {

class Image;

class SegmentedControl : public Control {
public:
    static constexpr long kNoSegment = -1;
    static constexpr double kHeight = 29;

    SegmentedControl();
    explicit SegmentedControl(const std::vector<std::string>& titles);
    explicit SegmentedControl(const Rect& frame);

    long numberOfSegments() const { return static_cast<long>(segments_.size()); }
    void insertSegmentWithTitle(const std::string& title, long index, bool animated = false);
    void insertSegmentWithImage(std::shared_ptr<Image> image, long index, bool animated = false);
    void removeSegmentAtIndex(long index, bool animated = false);
    void removeAllSegments();
    void setTitle(const std::string& title, long segment);
    std::optional<std::string> titleForSegmentAtIndex(long segment) const;
    void setImage(std::shared_ptr<Image> image, long segment);
    std::shared_ptr<Image> imageForSegmentAtIndex(long segment) const;
    // 0: shared out with the other segments.
    void setWidth(double width, long segment);
    double widthForSegmentAtIndex(long segment) const;
    void setEnabled(bool enabled, long segment);
    bool isEnabledForSegmentAtIndex(long segment) const;
    using Control::setEnabled;

    long selectedSegmentIndex() const { return selected_; }
    void setSelectedSegmentIndex(long index);
    bool momentary = false;
    bool apportionsSegmentWidthsByContent = false;
    // The 1-point outline and the lines between segments; a control in a
    // themed bar may leave them out.
    bool drawsOutline = true;

    void setTitleTextAttributes(const TitleTextAttributes& attributes, unsigned state);
    std::optional<TitleTextAttributes> titleTextAttributes(unsigned state) const;

    // The segment's rectangle in the control.
    Rect rectForSegment(long segment) const;
    long segmentAtPoint(Point point) const;

    Size sizeThatFits(Size size) const override;
    void drawRect(cairo_t* cr, const Rect& rect) override;
    bool beginTracking(const Touch& touch, const Event& event) override;
    bool continueTracking(const Touch& touch, const Event& event) override;
    void endTracking(const Touch& touch, const Event& event) override;
    void cancelTracking(const Event& event) override;

private:
    struct Segment {
        std::string title;
        std::shared_ptr<Image> image;
        double width = 0;
        bool enabled = true;
    };
    std::vector<double> widths() const;
    std::vector<Segment> segments_;
    long selected_ = kNoSegment;
    long pressed_ = kNoSegment;
    std::map<unsigned, TitleTextAttributes> attributes_;
};

}  // namespace platform::ui
