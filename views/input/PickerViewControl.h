#pragma once
// A one-column picker over a list of rows that slides up like a keyboard,
// with a bar of "取消" and "确定" above it. It is no view itself: it owns a
// text field of zero size whose input view is the picker, so a screen adds
// textField() to its view and makes it first responder to show the picker.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/IndexPath.h"
#include "platform/ui/PickerView.h"

namespace platform::ui {
class TextField;
class Toolbar;
}  // namespace platform::ui

namespace quv {

class PickerViewControl;

// Every call is optional. The confirm call answers whether this delegate
// handles it; one that does not (the default) leaves the row as it was.
class PickerViewControlDelegate {
public:
    virtual ~PickerViewControlDelegate() = default;
    virtual void didSelectedAtRow(int64_t /*row*/, PickerViewControl&) {}
    virtual bool doneSelectPickerViewControl(PickerViewControl&, int64_t /*row*/,
                                             const std::optional<platform::ui::IndexPath>& /*indexPath*/) {
        return false;
    }
    virtual void cancelSelectPickerViewControl(PickerViewControl&) {}
};

class PickerViewControl : public platform::ui::PickerViewDataSource,
                          public platform::ui::PickerViewDelegate,
                          public std::enable_shared_from_this<PickerViewControl> {
public:
    static std::shared_ptr<PickerViewControl> make() { return std::make_shared<PickerViewControl>(); }

    std::weak_ptr<PickerViewControlDelegate> delegate;
    // Row looks: 0 an image of the row's name with the name in capitals; 1
    // and 5 the text in the 15-point font; 2 the text (a model's name) in the
    // default font; any other an empty row.
    int64_t pickerViewShowType = 0;
    std::vector<std::string> dataSource;
    // The caller's value, handed back on confirmation.
    std::optional<platform::ui::IndexPath> indexPath;
    // The row last turned to; 0 until the wheel moves, and not reset between showings.
    int64_t currentSelectRow = 0;

    // Made on first use.
    std::shared_ptr<platform::ui::PickerView> pickerView();
    std::shared_ptr<platform::ui::Toolbar> inputToolbar();
    std::shared_ptr<platform::ui::TextField> textField();

    void doneButtonIsClicked();
    void cancelClicked();

    long numberOfComponentsInPickerView(platform::ui::PickerView&) override { return 1; }
    long numberOfRowsInComponent(platform::ui::PickerView&, long) override {
        return static_cast<long>(dataSource.size());
    }
    std::shared_ptr<platform::ui::View> viewForRow(platform::ui::PickerView&, long row, long component,
                                                   std::shared_ptr<platform::ui::View> reusing) override;
    void didSelectRow(platform::ui::PickerView&, long row, long component) override;

private:
    std::shared_ptr<platform::ui::PickerView> picker_;
    std::shared_ptr<platform::ui::Toolbar> toolbar_;
    std::shared_ptr<platform::ui::TextField> field_;
};

}  // namespace quv
