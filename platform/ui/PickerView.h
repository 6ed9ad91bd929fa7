#pragma once
// Picker views: one spinning wheel of rows per component, the row under the
// middle band selected. A wheel is dragged or flicked and comes to rest on a
// row; a tap on a row turns the wheel to it. The data source says how many
// rows there are; the delegate gives their titles or views and hears of
// selections.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/View.h"

namespace platform::ui {

class PickerView;
class PickerWheel;

class PickerViewDataSource {
public:
    virtual ~PickerViewDataSource() = default;
    virtual long numberOfComponentsInPickerView(PickerView&) = 0;
    virtual long numberOfRowsInComponent(PickerView&, long component) = 0;
};

class PickerViewDelegate {
public:
    virtual ~PickerViewDelegate() = default;
    // nullopt: shared out evenly / the standard height.
    virtual std::optional<double> widthForComponent(PickerView&, long /*component*/) { return std::nullopt; }
    virtual std::optional<double> rowHeightForComponent(PickerView&, long /*component*/) { return std::nullopt; }
    virtual std::optional<std::string> titleForRow(PickerView&, long /*row*/, long /*component*/) {
        return std::nullopt;
    }
    // A view for the row instead of a title; `reusing` is a view that went out of sight.
    virtual std::shared_ptr<View> viewForRow(PickerView&, long /*row*/, long /*component*/,
                                             std::shared_ptr<View> /*reusing*/) {
        return nullptr;
    }
    virtual void didSelectRow(PickerView&, long /*row*/, long /*component*/) {}
};

class PickerView : public View {
public:
    static constexpr double kHeight = 216;
    static constexpr double kRowHeight = 32;

    PickerView();
    explicit PickerView(const Rect& frame);
    ~PickerView() override;

    void setDataSource(std::weak_ptr<PickerViewDataSource> source);
    void setDelegate(std::weak_ptr<PickerViewDelegate> delegate);
    std::weak_ptr<PickerViewDataSource> dataSource() const { return dataSource_; }
    std::weak_ptr<PickerViewDelegate> delegate() const { return delegate_; }

    // Queries ask the data source, or lay the wheels out first when they
    // changed, so they are not const.
    long numberOfComponents();
    long numberOfRowsInComponent(long component);
    Size rowSizeForComponent(long component);
    void reloadAllComponents();
    void reloadComponent(long component);
    // -1 when the component has no rows.
    long selectedRowInComponent(long component);
    void selectRow(long row, long component, bool animated);
    // The view showing a row, while it is in sight.
    std::shared_ptr<View> viewForRow(long row, long component);
    // The wheel of a component (for tests and tools: drag it to turn it).
    std::shared_ptr<View> wheelForComponent(long component);
    bool showsSelectionIndicator = true;

    Size sizeThatFits(Size size) const override { return {size.width > 0 ? size.width : 320, kHeight}; }
    void layoutSubviews() override;
    void drawRect(cairo_t* cr, const Rect& rect) override;

private:
    friend class PickerWheel;
    void rebuild();
    void wheelSettled(PickerWheel& wheel, long row);

    std::weak_ptr<PickerViewDataSource> dataSource_;
    std::weak_ptr<PickerViewDelegate> delegate_;
    std::vector<std::shared_ptr<PickerWheel>> wheels_;
    bool dirty_ = true;
};

}  // namespace platform::ui
