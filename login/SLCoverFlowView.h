#pragma once
// A horizontal row of equally sized covers that the user drags sideways and
// that always comes to rest with one cover in the centre. Covers come from a
// data source only while they are in view and are dropped when they leave
// it. Only drags move it: taps are left to the covers, and every cover is
// drawn at full size and opacity wherever it is (the angle and scale are
// stored but not applied).
//
// Geometry, with w x h the cover size and s the space: the pitch p = w + s;
// the margins centre a cover in the scroll view ((width - w) / 2,
// (height - h) / 2); cover i lies at x = horizontal margin + i * p, and the
// content offset that centres it is i * p.
//
// The data source and the cover flow behind its scroll view are not owned:
// whoever owns the cover flow must outlive it.
#include <cstdint>
#include <deque>
#include <memory>
#include <numbers>
#include <vector>

#include "platform/ui/ScrollView.h"
#include "platform/ui/View.h"

namespace platform::ui {
class ImageView;
}

namespace quv {

class SLCoverFlowView;

// One cover: an image view that fills it.
class SLCoverView : public platform::ui::View {
public:
    SLCoverView();
    explicit SLCoverView(const platform::ui::Rect& frame);
    std::shared_ptr<platform::ui::ImageView> imageView() const { return imageView_; }
    // Takes the old image view off the cover, sizes the new one to the
    // cover (following its size) and adds it.
    void setImageView(std::shared_ptr<platform::ui::ImageView> imageView);

private:
    std::shared_ptr<platform::ui::ImageView> imageView_;
};

class SLCoverFlowViewDataSource {
public:
    virtual ~SLCoverFlowViewDataSource() = default;
    virtual int64_t numberOfCovers(SLCoverFlowView& coverFlowView) = 0;
    // The cover for an index; the cover flow sets its frame.
    virtual std::shared_ptr<SLCoverView> coverFlowView(SLCoverFlowView& coverFlowView, int64_t index) = 0;
    // The index the cover flow is about to settle on.
    virtual void showCoverAtIndex(int64_t index) = 0;
};

// A tiled cover with its index.
struct SLCoverViewWrapper {
    std::shared_ptr<SLCoverView> coverView;
    int64_t index = 0;
};

// Holds the covers in a container as wide as its content and tiles the
// visible ones at every layout.
class SLCoverFlowScrollView : public platform::ui::ScrollView {
public:
    explicit SLCoverFlowScrollView(const platform::ui::Rect& frame);

    SLCoverFlowView* parentView() const { return parentView_; }
    void setParentView(SLCoverFlowView* parent) { parentView_ = parent; }
    std::shared_ptr<platform::ui::View> containerView() const { return container_; }
    double horzMargin() const { return horzMargin_; }
    double vertMargin() const { return vertMargin_; }
    const std::deque<SLCoverViewWrapper>& tiledCovers() const { return wrappers_; }

    // Drops every cover, resets the content size and scrolls back to 0, 0.
    void reloadData();
    void removeAllCoverViews();
    // Recomputes the margins; the content is as wide as the covers and their
    // spaces between the margins (the frame's size while there is no cover).
    void resetContentSize();
    // Tiles the covers overlapping [minX, maxX] (container coordinates) and
    // drops those outside it.
    void tileCoverViewsFromMinX(double minX, double maxX);
    // A cover put at x (right) or ending at x (left); nullptr for an index
    // outside the covers or when the data source gives none.
    const SLCoverViewWrapper* addNewCoverViewOnRight(double x, int64_t index);
    const SLCoverViewWrapper* addNewCoverViewOnLeft(double x, int64_t index);
    // The left edge of the space before cover i and the right edge of the
    // space after it.
    double leftEdgeOfCoverViewAtIndex(int64_t index) const;
    double rightEdgeOfCoverViewAtIndex(int64_t index) const;
    std::shared_ptr<SLCoverView> insertCoverViewAtIndex(int64_t index, const platform::ui::Rect& frame);
    std::shared_ptr<SLCoverView> leftMostVisibleCoverView() const;
    std::shared_ptr<SLCoverView> rightMostVisibleCoverView() const;

    void layoutSubviews() override;

private:
    double coverWidth() const;
    double coverHeight() const;
    double coverSpace() const;
    int64_t coverCount() const;

    SLCoverFlowView* parentView_ = nullptr;
    std::shared_ptr<platform::ui::View> container_;
    double horzMargin_ = 0;
    double vertMargin_ = 0;
    std::deque<SLCoverViewWrapper> wrappers_;
};

class SLCoverFlowView : public platform::ui::View {
public:
    static constexpr double kDecelerationRate = 0.98;

    SLCoverFlowView();
    explicit SLCoverFlowView(const platform::ui::Rect& frame);
    ~SLCoverFlowView() override;

    std::shared_ptr<SLCoverFlowViewDataSource> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<SLCoverFlowViewDataSource> delegate) { delegate_ = std::move(delegate); }

    platform::ui::Size coverSize() const { return coverSize_; }
    // Both keep the cover that was nearest the centre centred under the new
    // geometry and retile.
    void setCoverSize(platform::ui::Size size);
    double coverSpace() const { return coverSpace_; }
    void setCoverSpace(double space);
    double coverAngle() const { return coverAngle_; }
    void setCoverAngle(double angle);
    double coverScale() const { return coverScale_; }
    void setCoverScale(double scale);
    // The count the data source gave at the last reloadData.
    int64_t numberOfCoverViews() const { return numberOfCoverViews_; }
    std::shared_ptr<SLCoverFlowScrollView> scrollView() const { return scrollView_; }
    // The release velocity of the last drag (points per millisecond).
    platform::ui::Point endDraggingVelocity() const { return endDraggingVelocity_; }

    void setFrame(const platform::ui::Rect& frame) override;

    // Asks the data source for the count and rebuilds the covers from offset 0.
    void reloadData();
    std::shared_ptr<SLCoverView> leftMostVisibleCoverView() const;
    std::shared_ptr<SLCoverView> rightMostVisibleCoverView() const;
    // The index of the cover nearest an offset (x / p to the nearest whole
    // number, halves to even), kept within the covers: -1 when there is none.
    int64_t nearByIndexOfScrollViewContentOffset(platform::ui::Point offset) const;
    // The offset of that cover's slot, with the point's y.
    platform::ui::Point nearByOffsetOfScrollViewContentOffset(platform::ui::Point offset) const;
    // The offset that centres a cover, with the current y.
    platform::ui::Point offsetWithCenterCoverViewIndex(int64_t index) const;

    // The scroll view's end of a drag: projects where the content would coast
    // to at the deceleration rate and settles on the nearest cover's slot,
    // telling the data source which cover that is.
    void scrollViewWillEndDragging(platform::ui::ScrollView& scrollView, platform::ui::Point velocity,
                                   platform::ui::Point& targetContentOffset);

private:
    class Relay;
    double pitch() const { return coverSize_.width + coverSpace_; }
    // The geometry changed: keeps the centred cover centred.
    void changeGeometry(const std::function<void()>& change);

    std::weak_ptr<SLCoverFlowViewDataSource> delegate_;
    platform::ui::Size coverSize_{100, 100};
    double coverSpace_ = 0;
    double coverAngle_ = std::numbers::pi / 4;
    double coverScale_ = 1.1;
    int64_t numberOfCoverViews_ = 0;
    platform::ui::Point endDraggingVelocity_;
    std::shared_ptr<Relay> relay_;
    std::shared_ptr<SLCoverFlowScrollView> scrollView_;
};

}  // namespace quv
