#pragma once
// The row of tab titles above a page area: equal-width title labels, a thin
// indicator bar that slides under the selected title, optional separators,
// an optional drop-down arrow beside chosen titles that opens and closes a
// menu the caller owns, and a hidden red dot per title. Tabs handed to the
// delegate as the selection count from 1; tabs of the arrows and dots count
// from 0. The frame must be final before the titles are set.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/Text.h"
#include "platform/ui/View.h"

namespace platform::ui {
class GestureRecognizer;
class ImageView;
class Label;
}  // namespace platform::ui

namespace quv {

class NbButton;
class QuvPageSelectView;

// Every call is optional.
class QuvPageSelectViewDelegate {
public:
    virtual ~QuvPageSelectViewDelegate() = default;
    // The selection moved to another tab (counted from 1).
    virtual void pageSelectView(QuvPageSelectView&, int64_t /*didChangeSelectIndex*/) {}
    // The selected tab's arrow was tapped while its menu was closed / open (tab counted from 0).
    virtual void selectedMenuIndex(int64_t /*index*/) {}
    virtual void unSelectedMenuIndex(int64_t /*index*/) {}
};

class QuvPageSelectView : public platform::ui::View {
public:
    static constexpr const char* kArrowUpUnselected = "circle_hot_retangcle_up_unselected";
    static constexpr const char* kArrowDownSelected = "circle_hot_retangcle_down_selected";
    static constexpr const char* kArrowUpSelected = "circle_hot_retangcle_up_selected";
    static constexpr platform::Duration kSlideDuration{300};

    explicit QuvPageSelectView(const platform::ui::Rect& frame);

    std::weak_ptr<QuvPageSelectViewDelegate> delegate;

    // The first list builds the bar; later lists only retitle its tabs (a
    // longer later list gives its first titles only).
    void setTitlesArray(const std::vector<std::string>& titles);
    const std::vector<std::string>& titlesArray() const { return titles_; }
    // Tabs (counted from 0) that carry an arrow; set after the titles.
    void setIndicatorIndexs(const std::vector<int64_t>& indexes);
    const std::vector<int64_t>& indicatorIndexs() const { return indicatorIndexs_; }

    std::optional<platform::ui::Font> titleFont() const { return titleFont_; }
    void setTitleFont(const platform::ui::Font& font);
    void setSelectedTitleFont(const platform::ui::Font& font);
    void setSelectedTitleColor(const platform::ui::Color& color);
    void setIndicatorColor(const platform::ui::Color& color);
    void setNormalTitleColor(const platform::ui::Color& color) { normalTitleColor_ = color; }
    // Read only when the bar is built.
    bool needMarginLine = true;

    int64_t selectIndex() const { return selectIndex_; }
    double tabWidth() const { return tabWidth_; }
    const std::vector<std::shared_ptr<platform::ui::Label>>& lablesArray() const { return labels_; }
    // Per tab its arrow, or nullptr.
    const std::vector<std::shared_ptr<NbButton>>& indicatorBtnArray() const { return arrows_; }
    std::shared_ptr<platform::ui::View> indicateLabel() const { return indicator_; }
    // A slot for the caller's red-circle image view.
    std::shared_ptr<platform::ui::ImageView> redCircleImageView;

    // Tab numbers outside the bar are ignored.
    void resetIndicatorWithIndex(int64_t index);
    void setSelectFlagIndex(uint64_t index, bool show);
    void setPageSelectedWithIndex(int64_t index);
    // The red dot inside a tab's label (for tests and tools).
    std::shared_ptr<platform::ui::View> redDot(size_t index) const;

    void showMenu(NbButton& button);
    void tapGestureAction(platform::ui::GestureRecognizer& recognizer);
    void drawRect(cairo_t* cr, const platform::ui::Rect& rect) override;

private:
    void build();
    platform::ui::Color selectedColor() const;
    platform::ui::Font selectedFont() const;
    int64_t tabOfArrow(const NbButton& button) const;

    std::vector<std::string> titles_;
    std::vector<int64_t> indicatorIndexs_;
    std::optional<platform::ui::Font> titleFont_, selectedTitleFont_;
    std::optional<platform::ui::Color> selectedTitleColor_, normalTitleColor_, indicatorColor_;
    int64_t selectIndex_ = 0;
    double tabWidth_ = 0;
    bool built_ = false;
    std::vector<std::shared_ptr<platform::ui::Label>> labels_;
    std::vector<std::shared_ptr<platform::ui::View>> dots_;
    std::vector<std::shared_ptr<NbButton>> arrows_;
    std::shared_ptr<platform::ui::View> indicator_;
};

}  // namespace quv
