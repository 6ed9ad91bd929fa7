/*
 * Shows one scrolling wheel per component and reports the row the user brings to rest under the
 * middle band. A reload only marks the picker dirty; the next layout rebuilds the wheels, sizes
 * them and gives them their row counts, and the queries force that layout first so they see
 * current data. Each wheel is its own scroll delegate: it steers scrolling to whole rows, makes
 * row views while laying out, and passes a changed row through wheelSettled to the picker's
 * delegate. Selections made in code are not reported.
 */
#include "platform/ui/PickerView.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "platform/ui/Drawing.h"
#include "platform/ui/Event.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"

namespace platform::ui {

// One component's wheel: a scroll view whose rows come to rest under the
// middle band.
class PickerWheel : public ScrollView, public ScrollViewDelegate {
public:
    // The owner is a plain pointer back to the picker holding the wheel, so a wheel must not be
    // laid out or scrolled after its picker is gone.
    PickerWheel(PickerView* owner, long component) : owner_(owner), component_(component) {
        showsVerticalScrollIndicator = false;
        showsHorizontalScrollIndicator = false;
        alwaysBounceVertical = true;
        decelerationRate = kDecelerationFast;
    }

    void configure(long rows, double rowHeight) {
        rows_ = rows;
        rowHeight_ = rowHeight;
        // Row views are dropped, not recycled, since they show the old data and perhaps the old
        // height.
        for (auto& [row, view] : shown_) view->removeFromSuperview();
        shown_.clear();
        spare_.clear();
        fit();
        // Keeps the selection where it can: row 7 becomes 4 when only 5 rows are left. With no
        // rows it is -1, and the next filling starts again at row 0.
        long row = std::clamp(selected_, 0L, std::max(0L, rows_ - 1));
        selected_ = rows_ > 0 ? row : -1;
        View::performWithoutAnimation([&] { setContentOffset(offsetForRow(std::max(0L, selected_))); });
        setNeedsLayout();
    }

    void fit() {
        double h = bounds().height();
        // Padding lets the first and last rows reach the middle. With height 200 and rows of 40 it
        // is 80, so row 0 rests at offset -80 and row 3 at 40.
        double pad = std::max(0.0, (h - rowHeight_) / 2);
        setContentSize({bounds().width(), static_cast<double>(rows_) * rowHeight_});
        setContentInset({pad, 0, pad, 0});
    }

    Point offsetForRow(long row) const { return {0, static_cast<double>(row) * rowHeight_ - contentInset().top}; }
    long rowAt(double offsetY) const {
        if (rows_ <= 0) return -1;
        // Inverse of offsetForRow, rounded to the nearest row: with padding 80 and rows of 40,
        // offset 55 gives 135 / 40 = 3.375, so row 3. The clamp covers bouncing past either end.
        long row = std::lround((offsetY + contentInset().top) / rowHeight_);
        return std::clamp(row, 0L, rows_ - 1);
    }
    long selected() const { return selected_; }

    void select(long row, bool animated) {
        if (rows_ <= 0) return;
        row = std::clamp(row, 0L, rows_ - 1);
        selected_ = row;
        // Set before scrolling, so that the end of the animation is not taken for a choice by the
        // user. An unanimated move has no such end to wait for, so the flag is cleared at once.
        quiet_ = true;
        setContentOffset(offsetForRow(row), animated);
        if (!animated) quiet_ = false;
        setNeedsLayout();
    }

    std::shared_ptr<View> viewForRow(long row) const {
        auto it = shown_.find(row);
        return it == shown_.end() ? nullptr : it->second;
    }

    // Delegate of its own scrolling.
    void scrollViewWillEndDragging(ScrollView&, Point, Point& target) override {
        // Moves the point where the scroll will come to rest onto a whole row.
        if (rows_ > 0) target = offsetForRow(rowAt(target.y));
    }
    void scrollViewDidEndDragging(ScrollView&, bool decelerate) override {
        // When the wheel still runs on, scrollViewDidEndDecelerating reports the row instead;
        // reporting here would name a row it is only passing.
        if (decelerate || rows_ <= 0) return;
        Point aligned = offsetForRow(rowAt(contentOffset().y));
        if (aligned == contentOffset()) {
            settled();
        } else {
            setContentOffset(aligned, true);
        }
    }
    void scrollViewDidEndDecelerating(ScrollView&) override { settled(); }
    void scrollViewDidEndScrollingAnimation(ScrollView&) override {
        if (quiet_) {
            quiet_ = false;
            return;
        }
        settled();
    }
    // Rows are created, recycled and coloured during layout, so each scroll step has to ask for
    // one.
    void scrollViewDidScroll(ScrollView&) override { setNeedsLayout(); }

    void touchesEnded(const TouchSet& touches, const Event&) override {
        if (touches.empty() || rows_ <= 0) return;
        double y = touches.front()->locationInView(this).y;
        // Touches come in content coordinates, where row r starts at r times the row height: y 130
        // with rows of 40 is row 3. A tap in the padding picks the first or last row.
        long row = std::clamp(static_cast<long>(std::floor(y / rowHeight_)), 0L, rows_ - 1);
        if (row == rowAt(contentOffset().y)) return;
        // A tap is the user's choice, so its animation must end in a report even if a selection in
        // code was still moving.
        quiet_ = false;
        setContentOffset(offsetForRow(row), true);
    }

    void layoutSubviews() override {
        ScrollView::layoutSubviews();
        if (rows_ <= 0) return;
        Rect b = bounds();
        // The bounds origin is the scroll offset. At offset -80 with height 200 and rows of 40,
        // rows 0 to 3 are kept; the last one only touches the lower edge.
        long first = std::max(0L, static_cast<long>(std::floor(b.minY() / rowHeight_)));
        long last = std::min(rows_ - 1, static_cast<long>(std::floor(b.maxY() / rowHeight_)));
        // Rows that left are collected before new ones are made, so their views can be reused in
        // this same pass.
        for (auto it = shown_.begin(); it != shown_.end();) {
            if (it->first < first || it->first > last) {
                it->second->removeFromSuperview();
                spare_.push_back(it->second);
                it = shown_.erase(it);
            } else {
                ++it;
            }
        }
        long centre = rowAt(b.y());
        auto delegate = owner_->delegate_.lock();
        for (long r = first; r <= last; ++r) {
            // Indexing adds an empty entry for a row not yet shown, which is filled below.
            auto& view = shown_[r];
            if (!view) {
                std::shared_ptr<View> reuse;
                if (!spare_.empty()) {
                    reuse = spare_.back();
                    spare_.pop_back();
                }
                if (delegate) view = delegate->viewForRow(*owner_, r, component_, reuse);
                if (!view) {
                    // Without a view from the delegate, a recycled label is used again; a recycled
                    // view of another kind is let go.
                    auto label = std::dynamic_pointer_cast<Label>(reuse);
                    if (!label) label = View::make<Label>();
                    label->setTextAlignment(TextAlignment::Center);
                    label->setFont(Font::system(21));
                    std::optional<std::string> title;
                    if (delegate) title = delegate->titleForRow(*owner_, r, component_);
                    label->setText(title.value_or("?"));
                    view = label;
                }
                // Lets taps go to the wheel, which works out the row itself.
                view->setUserInteractionEnabled(false);
                addSubview(view);
            }
            // Without this, a view recycled during an animation could slide in from its former
            // row.
            View::performWithoutAnimation([&] {
                view->setFrame({0, static_cast<double>(r) * rowHeight_, b.width(), rowHeight_});
            });
            // Labels supplied by the delegate are recoloured too; other views keep their own look.
            if (auto label = std::dynamic_pointer_cast<Label>(view)) {
                label->setTextColor(r == centre ? Color::black() : Color::withWhite(0.6));
            }
        }
        bringIndicatorsToFront();
    }

    void setFrame(const Rect& frame) override {
        ScrollView::setFrame(frame);
        long keep = selected_;
        fit();
        // The padding depends on the height, so the same row needs a new offset: with rows of 40,
        // row 3 moves from offset 40 at height 200 to 20 at height 240.
        if (keep >= 0) View::performWithoutAnimation([&] { setContentOffset(offsetForRow(keep)); });
    }

private:
    void settled() {
        long row = rowAt(contentOffset().y);
        if (row < 0 || row == selected_) return;
        // Stored before the owner is told, so a delegate asking for the selected row gets the new
        // one.
        selected_ = row;
        owner_->wheelSettled(*this, row);
    }

    PickerView* owner_;
    long component_;
    long rows_ = 0;
    double rowHeight_ = PickerView::kRowHeight;
    long selected_ = 0;
    // True while a selection made in code is animating; the end of that scroll clears it without a
    // report.
    bool quiet_ = false;
    std::map<long, std::shared_ptr<View>> shown_;
    std::vector<std::shared_ptr<View>> spare_;
    friend class PickerView;
};

PickerView::PickerView() : PickerView(Rect{0, 0, 320, kHeight}) {}

PickerView::PickerView(const Rect& frame) : View(frame) {}

PickerView::~PickerView() = default;

void PickerView::setDataSource(std::weak_ptr<PickerViewDataSource> source) {
    dataSource_ = std::move(source);
    reloadAllComponents();
}

void PickerView::setDelegate(std::weak_ptr<PickerViewDelegate> delegate) {
    delegate_ = std::move(delegate);
    reloadAllComponents();
}

long PickerView::numberOfComponents() {
    auto source = dataSource_.lock();
    return source ? std::max(0L, source->numberOfComponentsInPickerView(*this)) : 0;
}

long PickerView::numberOfRowsInComponent(long component) {
    auto source = dataSource_.lock();
    return source ? std::max(0L, source->numberOfRowsInComponent(*this, component)) : 0;
}

Size PickerView::rowSizeForComponent(long component) {
    layoutIfNeeded();
    if (component < 0 || component >= static_cast<long>(wheels_.size())) return {};
    const auto& w = wheels_[static_cast<size_t>(component)];
    return {w->bounds().width(), w->rowHeight_};
}

void PickerView::reloadAllComponents() {
    // Several reloads before the next layout cost a single rebuild.
    dirty_ = true;
    setNeedsLayout();
}

void PickerView::reloadComponent(long component) {
    // Carries out a pending rebuild first, so that the index is checked against the current
    // wheels.
    layoutIfNeeded();
    if (component < 0 || component >= static_cast<long>(wheels_.size())) return;
    auto d = delegate_.lock();
    double h = d ? d->rowHeightForComponent(*this, component).value_or(kRowHeight) : kRowHeight;
    wheels_[static_cast<size_t>(component)]->configure(numberOfRowsInComponent(component), h);
}

void PickerView::rebuild() {
    // Cleared first, because the layoutSubviews call below would otherwise come back here without
    // end.
    dirty_ = false;
    long count = numberOfComponents();
    // Wheels are added and removed only at the end, so a wheel's component number stays equal to
    // its index and the remaining wheels keep their selection.
    while (static_cast<long>(wheels_.size()) > count) {
        wheels_.back()->removeFromSuperview();
        wheels_.pop_back();
    }
    while (static_cast<long>(wheels_.size()) < count) {
        auto wheel = std::make_shared<PickerWheel>(this, static_cast<long>(wheels_.size()));
        // Done after construction because a weak pointer needs an existing owner; being weak, it
        // does not keep the wheel alive.
        wheel->setDelegate(std::weak_ptr<ScrollViewDelegate>(wheel));
        addSubview(wheel);
        wheels_.push_back(wheel);
    }
    // Wheels need their frames before configure, which works out padding and offset from their
    // height.
    layoutSubviews();
    auto d = delegate_.lock();
    for (long c = 0; c < count; ++c) {
        double h = d ? d->rowHeightForComponent(*this, c).value_or(kRowHeight) : kRowHeight;
        wheels_[static_cast<size_t>(c)]->configure(numberOfRowsInComponent(c), h);
    }
}

void PickerView::layoutSubviews() {
    if (dirty_) {
        rebuild();
        return;
    }
    Rect b = bounds();
    auto d = delegate_.lock();
    size_t n = wheels_.size();
    if (n == 0) return;
    std::vector<std::optional<double>> asked(n);
    double fixed = 0;
    size_t flexible = 0;
    for (size_t c = 0; c < n; ++c) {
        if (d) asked[c] = d->widthForComponent(*this, static_cast<long>(c));
        if (asked[c]) {
            fixed += *asked[c];
        } else {
            ++flexible;
        }
    }
    const double margin = 10, gap = 5;
    // Wheels without an asked width share what is left. At width 320 with three wheels, one asking
    // for 100, room is 320 - 20 - 10 - 100 = 190, so the other two get 95 each and the row starts
    // at x = 10.
    double room = b.width() - 2 * margin - gap * static_cast<double>(n - 1) - fixed;
    double share = flexible ? std::max(0.0, room / static_cast<double>(flexible)) : 0;
    double used = fixed + share * static_cast<double>(flexible) + gap * static_cast<double>(n - 1);
    double x = std::max(0.0, (b.width() - used) / 2);
    for (size_t c = 0; c < n; ++c) {
        double w = asked[c].value_or(share);
        Rect f{x, 0, w, b.height()};
        // Setting a frame puts the wheel back on its selected row, so doing it needlessly would
        // break off a scroll under way.
        if (wheels_[c]->frame() != f) wheels_[c]->setFrame(f);
        x += w + gap;
    }
}

void PickerView::drawRect(cairo_t* cr, const Rect&) {
    if (!showsSelectionIndicator) return;
    Rect b = bounds();
    double h = wheels_.empty() ? kRowHeight : wheels_.front()->rowHeight_;
    // Rounded so that the lines start on a whole point.
    double top = std::round((b.height() - h) / 2);
    Color line = Color::withWhite(0.8);
    draw::fillRect(cr, {0, top, b.width(), 0.5}, line);
    draw::fillRect(cr, {0, top + h, b.width(), 0.5}, line);
}

long PickerView::selectedRowInComponent(long component) {
    layoutIfNeeded();
    if (component < 0 || component >= static_cast<long>(wheels_.size())) return -1;
    return wheels_[static_cast<size_t>(component)]->selected();
}

void PickerView::selectRow(long row, long component, bool animated) {
    layoutIfNeeded();
    if (component < 0 || component >= static_cast<long>(wheels_.size())) return;
    wheels_[static_cast<size_t>(component)]->select(row, animated);
}

std::shared_ptr<View> PickerView::viewForRow(long row, long component) {
    layoutIfNeeded();
    if (component < 0 || component >= static_cast<long>(wheels_.size())) return nullptr;
    auto& wheel = wheels_[static_cast<size_t>(component)];
    // The wheel needs its own layout pass before its row views exist. Rows outside the visible
    // range give nullptr.
    wheel->layoutIfNeeded();
    return wheel->viewForRow(row);
}

std::shared_ptr<View> PickerView::wheelForComponent(long component) {
    layoutIfNeeded();
    if (component < 0 || component >= static_cast<long>(wheels_.size())) return nullptr;
    return wheels_[static_cast<size_t>(component)];
}

void PickerView::wheelSettled(PickerWheel& wheel, long row) {
    // Holds the picker until the delegate returns, in case the callback drops the last other
    // reference.
    auto keep = sharedView();
    if (auto d = delegate_.lock()) d->didSelectRow(*this, row, wheel.component_);
}

}  // namespace platform::ui
