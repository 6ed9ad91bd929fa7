/*
 * Shows a column of index titles and reports the one under the finger to the delegate. Setting the
 * titles sorts them and replaces the labels, each tagged with its position; every touch phase then
 * goes through touchAction, which finds the label at the point and passes on its tag. Repeats are
 * not filtered, so a finger moving within one label reports the same index again.
 */
#include "views/indicators/IndexNavigatorView.h"

#include <algorithm>

#include "helpers/BaseHelperTheme.h"
#include "platform/ui/Event.h"
#include "platform/ui/Label.h"

using platform::ui::Color;
using platform::ui::Label;
using platform::ui::Rect;

namespace quv {

IndexNavigatorView::IndexNavigatorView(const Rect& frame) : View(frame) {
    backgroundView_ = View::make<View>(Rect{0, 0, frame.width(), frame.height()});
    backgroundView_->setBackgroundColor(Color::withWhite(1, 0.4));
    // Added before any label, so it lies beneath them.
    addSubview(backgroundView_);
}

void IndexNavigatorView::setIndexTitleArr(const std::vector<std::string>& titles) {
    indexTitles_ = titles;
    std::sort(indexTitles_.begin(), indexTitles_.end());
    for (const auto& label : labels_) label->removeFromSuperview();
    labels_.clear();
    const double width = frame().width();
    // The titles share the height evenly: 520 points for 26 titles gives 20 each. An empty list is
    // kept out of the division.
    const double height = titles.empty() ? 0 : frame().height() / static_cast<double>(titles.size());
    for (size_t i = 0; i < titles.size(); ++i) {
        std::shared_ptr<Label> label;
        if (titleLabelGenerateBlock) label = titleLabelGenerateBlock(titles[i]);
        // The block may decline by returning null. A label it does supply keeps its own frame and
        // style; only the default label is placed here.
        if (!label) {
            label = View::make<Label>(Rect{0, static_cast<double>(i) * height, width, height});
            label->setFont(platform::ui::Font::system(12));
            label->setTextColor(BaseHelperTheme::currentThemeColor());
            label->setTextAlignment(platform::ui::TextAlignment::Center);
        }
        // The tag is the position in the sorted titles, and it is the index the delegate receives.
        label->setTag(static_cast<int64_t>(i));
        label->setText(indexTitles_[i]);
        labels_.push_back(label);
        addSubview(label);
    }
}

void IndexNavigatorView::touchesBegan(const platform::ui::TouchSet& touches, const platform::ui::Event&) {
    touchAction(touches);
}
void IndexNavigatorView::touchesMoved(const platform::ui::TouchSet& touches, const platform::ui::Event&) {
    touchAction(touches);
}
void IndexNavigatorView::touchesEnded(const platform::ui::TouchSet& touches, const platform::ui::Event&) {
    touchAction(touches);
}
void IndexNavigatorView::touchesCancelled(const platform::ui::TouchSet& touches, const platform::ui::Event&) {
    touchAction(touches);
}

void IndexNavigatorView::touchAction(const platform::ui::TouchSet& touches) {
    // Without titles there is no index to report.
    if (touches.empty() || labels_.empty()) return;
    auto label = getLabelTouchedBy(*touches.front());
    auto target = delegate.lock();
    // A touch that hits no label reports 0, the same as the first title.
    if (target) target->selectedIndex(label ? static_cast<long>(label->tag()) : 0);
}

std::shared_ptr<Label> IndexNavigatorView::getLabelTouchedBy(const platform::ui::Touch& touch) const {
    // Measured in this view's own coordinates, which the label frames use too, as the labels are
    // its direct subviews.
    const platform::ui::Point at = touch.locationInView(this);
    for (const auto& label : labels_) {
        if (label->frame().contains(at)) return label;
    }
    return nullptr;
}

}  // namespace quv
