/*
 * Turns a list of score texts into a scrolling row of point buttons with labels and a line whose
 * drawing is animated. The constructor and reloadUIWithNewDataScorce both lead to layoutUI, which
 * empties the old content, finds the value range, sizes the view, places the points through
 * getXandYwithScoce and lets drawLine join their centres. centres_, buttons_ and labels_ are
 * filled in step, so one index means the same point in all three and in texts_. linetype is read
 * during layout, so a change to it shows only after the next one.
 */
#include "attendance/ScoreCurveView.h"

#include <algorithm>
#include <cstdlib>

#include "helpers/BaseHelperTheme.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScrollView.h"

using platform::ui::Button;
using platform::ui::Color;
using platform::ui::Font;
using platform::ui::Label;
using platform::ui::Point;
using platform::ui::Rect;

namespace quv {

namespace {

// The parts of a point text, split at "#".
std::vector<std::string> curvePartsOf(const std::string& text) {
    // The result has at least one part, so callers use front() and back() unchecked: "" gives one
    // empty part, "90.0#A" gives "90.0" and "A", and a trailing "#" adds an empty last part.
    std::vector<std::string> parts;
    size_t from = 0;
    while (true) {
        const size_t hash = text.find('#', from);
        parts.push_back(text.substr(from, hash == std::string::npos ? std::string::npos : hash - from));
        if (hash == std::string::npos) break;
        from = hash + 1;
    }
    return parts;
}

// strtod reads the leading number, so a first part without one counts as 0.
double curveValueOf(const std::string& text) {
    return std::strtod(curvePartsOf(text).front().c_str(), nullptr);
}

// The fixed height of 21 sets the line spacing: a label centred 5 below the previous one's bottom
// edge sits 15.5 lower.
std::shared_ptr<Label> curveLabel(platform::ui::View& parent, double width, Point centre, const std::string& text,
                                  const Color& colour, double size) {
    auto label = platform::ui::View::make<Label>(Rect(0, 0, width, 21));
    label->setCenter(centre);
    label->setText(text);
    label->setTextColor(colour);
    label->setFont(Font::system(size));
    label->setTextAlignment(platform::ui::TextAlignment::Center);
    label->setBackgroundColor(Color::clear());
    parent.addSubview(label);
    return label;
}

}  // namespace

// linetype still has its initial 0 here, so texts given to the constructor are laid out as that
// type; for another one, set linetype and then reload.
ScoreCurveView::ScoreCurveView(const Rect& frame, const std::optional<Texts>& dataScorce)
    : View(frame), texts_(dataScorce.value_or(Texts{})) {
    setBackgroundColor(Color::clear());
    if (texts_.size() >= 2) layoutUI();
}

double ScoreCurveView::scale() const {
    return linetype != 0 ? 2 : 0.1;
}

ScoreCurveView::Texts ScoreCurveView::sortedArray(const Texts& texts) {
    Texts values;
    for (const auto& text : texts) values.push_back(curvePartsOf(text).front());
    // Compares numbers, since as text "100.0" would come before "95.0" and layoutUI takes its
    // minimum and maximum from the two ends.
    std::stable_sort(values.begin(), values.end(), [](const std::string& a, const std::string& b) {
        return std::strtod(a.c_str(), nullptr) < std::strtod(b.c_str(), nullptr);
    });
    return values;
}

// Needs max_ from layoutUI. Up to five points share the screen width: three on a width of 320 get
// a step of (320 - 40 - 132) / 2 + 44 = 118, so for linetype 0 their corners lie at 20, 138 and
// 256. From six points on the step is 64, a button and a gap of 20. The std::max avoids a division
// by zero for a single point.
Point ScoreCurveView::getXandYwithScoce(double value, int64_t index) const {
    const double n = static_cast<double>(texts_.size());
    const double screenWidth = platform::ui::Screen::main().bounds.width();
    const double step = n > 5 ? 64 : (screenWidth - 40 - kPointSize * n) / std::max(n - 1, 1.0) + kPointSize;
    const double x = static_cast<double>(index) * step + (linetype != 0 ? 10 : 20);
    return {x, (max_ - value) * scale() + 40};
}

bool ScoreCurveView::isASCWithIndex(int64_t index) const {
    if (index <= 0 || index >= static_cast<int64_t>(texts_.size())) return false;
    return curveValueOf(texts_[static_cast<size_t>(index - 1)]) <= curveValueOf(texts_[static_cast<size_t>(index)]);
}

std::shared_ptr<Button> ScoreCurveView::pointButton(int64_t index) const {
    if (index < 0 || index >= static_cast<int64_t>(buttons_.size())) return nullptr;
    return buttons_[static_cast<size_t>(index)];
}

std::vector<std::shared_ptr<Label>> ScoreCurveView::pointLabels(int64_t index) const {
    if (index < 0 || index >= static_cast<int64_t>(labels_.size())) return {};
    return labels_[static_cast<size_t>(index)];
}

void ScoreCurveView::layoutUI() {
    clearArea();
    const Texts sorted = sortedArray(texts_);
    if (sorted.empty()) return;
    min_ = std::strtod(sorted.front().c_str(), nullptr);
    max_ = std::strtod(sorted.back().c_str(), nullptr);
    Rect own = frame();
    // The lowest point's corner lies 40 below the spread, and its three labels for linetype 0 end
    // 83.5 under that corner, at 123.5, so 132 holds them. The frame must be set before the scroll
    // area copies the bounds.
    own.size.height = (max_ - min_) * scale() + 132;
    setFrame(own);
    const double n = static_cast<double>(texts_.size());
    area_ = View::make<platform::ui::ScrollView>(bounds());
    area_->showsHorizontalScrollIndicator = false;
    // The width fits the step of 64: six points give 264 + 40 + 100 = 404, and for linetype 0 the
    // last button ends at 384. A height of 0 leaves nothing to scroll vertically.
    area_->setContentSize({n * kPointSize + 40 + (n - 1) * 20, 0});
    addSubview(area_);
    // Added before the buttons so that the line lies beneath them.
    lineView_ = View::make<View>(area_->bounds());
    lineView_->setBackgroundColor(Color::clear());
    area_->addSubview(lineView_);
    const Color valueColour = Color::withRGBA(0.816, 0.169, 0.165);
    const Color grey = Color::withWhite(0.533);
    for (size_t i = 0; i < texts_.size(); ++i) {
        const auto parts = curvePartsOf(texts_[i]);
        const auto index = static_cast<int64_t>(i);
        const Point corner = getXandYwithScoce(std::strtod(parts.front().c_str(), nullptr), index);
        auto button = View::make<Button>(Rect(corner.x, corner.y, kPointSize, kPointSize));
        button->setImage(BaseHelperTheme::themeImageWithImageName("grayDot"));
        button->setImage(BaseHelperTheme::themeImageWithImageName("blueDot"), platform::ui::StateSelected);
        button->setTag(kPointTag + index);
        if (index == currentIndex_) {
            button->setSelected(true);
            selected_ = button;
        }
        // The curve is found through the tapped button's place in the tree,
        // so a button that outlives its curve calls nothing.
        button->addAction(platform::ui::TouchUpInside, [](platform::ui::Control& sender) {
            // Relies on the button being a direct child of the scroll area and that of the curve;
            // a view put in between would make taps do nothing. The shared pointer keeps the curve
            // alive while the tap block runs.
            auto* tapped = dynamic_cast<Button*>(&sender);
            View* scrolling = sender.superview();
            View* parent = scrolling ? scrolling->superview() : nullptr;
            auto curve = parent ? std::dynamic_pointer_cast<ScoreCurveView>(parent->sharedView()) : nullptr;
            if (tapped && curve) curve->circleBtnClicked(*tapped);
        });
        area_->addSubview(button);
        buttons_.push_back(button);
        const Point centre{corner.x + kPointSize / 2, corner.y + kPointSize / 2};
        centres_.push_back(centre);

        std::vector<std::shared_ptr<Label>> labels;
        // The first point counts as not rising, so its labels go below. Linetype 0 lifts them 21
        // more, one label height, to make room for its third label.
        const double d = isASCWithIndex(index) ? (linetype != 0 ? -36 : -57) : 20;
        auto value = curveLabel(*area_, 70, {centre.x, centre.y + d}, parts.front() + "分", valueColour, 14);
        labels.push_back(value);
        auto second =
            curveLabel(*area_, 120, {centre.x, value->frame().maxY() + 5}, parts.size() > 1 ? parts[1] : "", grey, 13);
        labels.push_back(second);
        if (linetype == 0) {
            labels.push_back(curveLabel(*area_, 80, {centre.x, second->frame().maxY() + 5}, parts.back(), grey, 14));
        }
        labels_.push_back(std::move(labels));
    }
    drawLine();
}

void ScoreCurveView::drawLine() {
    platform::ui::Path path;
    for (size_t i = 0; i + 1 < centres_.size(); ++i) {
        const Point from = centres_[i], to = centres_[i + 1];
        const Point mid{(from.x + to.x) / 2, (from.y + to.y) / 2};
        // One continuous path: a move to the point the last curve ended at
        // would start a new piece, and the partly drawn line would show whole.
        if (i == 0) path.moveTo(from);
        if (linetype == 1) {
            // The bend follows how the segment's starting point compares with the one before it,
            // so the first segment takes -10: a midpoint of (64, 72) gives the control point (54,
            // 62).
            const double shift = isASCWithIndex(static_cast<int64_t>(i)) ? 10 : -10;
            path.quadCurveTo(to, {mid.x + shift, mid.y + shift});
        } else if (linetype == 2) {
            path.curveTo(to, mid, mid);
        } else {
            // A control point on the midpoint makes the segment straight.
            path.quadCurveTo(to, mid);
        }
    }
    line_ = platform::ui::ShapeLayer::make();
    line_->setFrame(Rect(0, 0, 320, 300));
    line_->path = path;
    line_->setLineWidth(2);
    line_->setFillColor(std::nullopt);
    line_->setStrokeColor(Color::withWhite(0.533));
    auto draw = std::make_shared<platform::ui::BasicAnimation>("strokeEnd");
    draw->from = 0.0;
    draw->to = 1.0;
    // Six points take 900 ms for the whole line.
    draw->duration = platform::Duration(kLineMillisPerPoint * static_cast<int64_t>(texts_.size()));
    line_->addAnimation(draw, "strokeEnd");
    lineView_->layer().addSublayer(line_);
}

// The selection is fully updated before the block is called, so the block may itself change the
// index or reload.
void ScoreCurveView::circleBtnClicked(Button& button) {
    if (button.isSelected()) return;
    if (auto previous = selected_.lock()) previous->setSelected(false);
    button.setSelected(true);
    selected_ = std::static_pointer_cast<Button>(button.sharedView());
    if (TapActionBlock) TapActionBlock(button.tag() - kPointTag);
}

// Does not call the tap block. An index without a button clears the selection but is still kept
// for the next layoutUI.
void ScoreCurveView::setCurrentIndex(int64_t index) {
    if (auto previous = selected_.lock()) previous->setSelected(false);
    currentIndex_ = index;
    selected_.reset();
    if (auto button = pointButton(index)) {
        button->setSelected(true);
        selected_ = button;
    }
}

// Leaves texts_, currentIndex_, the value range and the view's height as they are.
void ScoreCurveView::clearArea() {
    if (area_) area_->removeFromSuperview();
    area_.reset();
    lineView_.reset();
    line_.reset();
    centres_.clear();
    buttons_.clear();
    labels_.clear();
    selected_.reset();
}

void ScoreCurveView::reloadUIWithNewDataScorce(const Texts& texts, int64_t index) {
    texts_ = texts;
    // This may mark one of the old buttons, which clearArea then drops; layoutUI selects the new
    // one from currentIndex_. Clearing here also removes the old curve when fewer than two texts
    // skip layoutUI.
    setCurrentIndex(index);
    clearArea();
    if (texts_.size() >= 2) layoutUI();
}

}  // namespace quv
