#pragma once
// The score curve: a horizontally scrolling row of tappable points, one per
// point text ("value#label" or "value#label#label", the value as "%.1f"),
// each with its value ("%@分") and labels over the point where the value
// rose or stayed (under it where it fell), and a line through the points
// that draws itself in 0.15 s per point. Higher values sit higher: a point
// lies (max - value) x k + 40 from the top (k 2 for `linetype` other than
// 0, 0.1 for the totals' curve 0), and the view grows to the values'
// spread. Fewer than two points leave the area empty. A tap on a point
// that is not selected selects it and calls the tap block with its
// position. Main thread only.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/Geometry.h"
#include "platform/ui/View.h"

namespace platform::ui {
class Button;
class Label;
class ScrollView;
class ShapeLayer;
}  // namespace platform::ui

namespace quv {

class ScoreCurveView : public platform::ui::View {
public:
    using Texts = std::vector<std::string>;
    using TapBlock = std::function<void(int64_t index)>;

    static constexpr int64_t kPointTag = 100;
    static constexpr double kPointSize = 44;
    // The time the line takes per point, in milliseconds.
    static constexpr int64_t kLineMillisPerPoint = 150;

    explicit ScoreCurveView(const platform::ui::Rect& frame, const std::optional<Texts>& dataScorce = std::nullopt);

    // 1 the single-subject curve, 0 the totals' curve, 2 a smoothed line.
    int64_t linetype = 0;
    void setLinetype(int64_t type) { linetype = type; }
    int64_t currentIndex() const { return currentIndex_; }
    void setCurrentIndex(int64_t index);
    TapBlock TapActionBlock;
    void setTapActionBlock(TapBlock block) { TapActionBlock = std::move(block); }

    // Replaces the points, selects the one at `index` and lays them out anew.
    void reloadUIWithNewDataScorce(const Texts& texts, int64_t index);

    // The first parts of the texts, ascending by value.
    static Texts sortedArray(const Texts& texts);
    // The top-left corner of a point's button.
    platform::ui::Point getXandYwithScoce(double value, int64_t index) const;
    // Whether the point's value is not below the previous point's (NO for the first).
    bool isASCWithIndex(int64_t index) const;
    void layoutUI();

    // ---- What is shown (read by tests) ---------------------------------------------------------
    const Texts& texts() const { return texts_; }
    const std::vector<platform::ui::Point>& pointCentres() const { return centres_; }
    std::shared_ptr<platform::ui::ScrollView> scrollArea() const { return area_; }
    std::shared_ptr<platform::ui::ShapeLayer> lineLayer() const { return line_; }
    std::shared_ptr<platform::ui::Button> pointButton(int64_t index) const;
    // The value label and the other labels of point i, top to bottom.
    std::vector<std::shared_ptr<platform::ui::Label>> pointLabels(int64_t index) const;

private:
    void circleBtnClicked(platform::ui::Button& button);
    void drawLine();
    double scale() const;
    void clearArea();

    Texts texts_;
    int64_t currentIndex_ = 0;
    double min_ = 0, max_ = 0;
    std::vector<platform::ui::Point> centres_;
    std::vector<std::shared_ptr<platform::ui::Button>> buttons_;
    std::vector<std::vector<std::shared_ptr<platform::ui::Label>>> labels_;
    std::shared_ptr<platform::ui::ScrollView> area_;
    std::shared_ptr<platform::ui::View> lineView_;
    std::shared_ptr<platform::ui::ShapeLayer> line_;
    std::weak_ptr<platform::ui::Button> selected_;
};

}  // namespace quv
