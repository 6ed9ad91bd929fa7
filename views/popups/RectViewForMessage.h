#pragma once
// A white rectangle of equal columns, each an icon with a caption under it,
// optionally with grey lines between the columns; a touch that ends in a
// column reports its index. A rectangle without columns draws none and
// reports nothing.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/ui/View.h"

namespace platform::ui {
class Image;
}

namespace quv {

class RectViewForMessage;

class RectViewForMessageDelegate {
public:
    virtual ~RectViewForMessageDelegate() = default;
    virtual void press(RectViewForMessage&, long /*index*/) {}
};

class RectViewForMessage : public platform::ui::View {
public:
    // One column: its caption and its icon.
    using Item = std::pair<std::string, std::shared_ptr<platform::ui::Image>>;

    static constexpr int64_t kBackgroundTag = 32;
    static constexpr int64_t kIconTagBase = 33;

    explicit RectViewForMessage(const platform::ui::Rect& frame);
    // `sumOfLine` + 1 columns, without content.
    RectViewForMessage(const platform::ui::Rect& frame, long sumOfLine);
    // One column per item; builds the content.
    RectViewForMessage(const platform::ui::Rect& frame, std::vector<Item> items, bool showSpera,
                       const std::string& bgName);

    long columnCount() const { return columns_; }
    const std::vector<Item>& items() const { return items_; }
    bool showsSeparators() const { return separators_; }
    std::weak_ptr<RectViewForMessageDelegate> delegate;

    // The column of a horizontal position; nullopt without columns.
    std::optional<long> columnAt(double x) const;

    void drawRect(cairo_t* cr, const platform::ui::Rect& rect) override;
    void touchesBegan(const platform::ui::TouchSet& touches, const platform::ui::Event& event) override;
    void touchesEnded(const platform::ui::TouchSet& touches, const platform::ui::Event& event) override;

private:
    void createLabel();
    long columns_ = 0;
    std::vector<Item> items_;
    bool separators_ = false;
    std::string bgName_;
};

}  // namespace quv
