/*
 * Feeds a list of strings to a picker wheel and passes the wheel's turns, the confirmation and the
 * cancellation on to a weakly held delegate. The views are built on demand in a chain: the first
 * call for the text field also builds the picker and the toolbar, and later calls return the same
 * objects. The control must already be owned by a shared_ptr by then, since building hands out
 * pointers to itself. The wheel writes currentSelectRow, and the confirm button reads it to decide
 * which row to report.
 */
#include "views/input/PickerViewControl.h"

#include <algorithm>
#include <cctype>

#include "platform/ui/BarItem.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TextField.h"
#include "platform/ui/Toolbar.h"

using platform::ui::Color;
using platform::ui::Rect;
using platform::ui::View;

namespace quv {

std::shared_ptr<platform::ui::PickerView> PickerViewControl::pickerView() {
    if (!picker_) {
        picker_ = View::make<platform::ui::PickerView>();
        // shared_from_this() throws when no shared_ptr owns the control, so this cannot be called
        // from a constructor or on a stack object.
        picker_->setDelegate(std::static_pointer_cast<platform::ui::PickerViewDelegate>(shared_from_this()));
        picker_->setDataSource(std::static_pointer_cast<platform::ui::PickerViewDataSource>(shared_from_this()));
    }
    return picker_;
}

std::shared_ptr<platform::ui::Toolbar> PickerViewControl::inputToolbar() {
    if (!toolbar_) {
        toolbar_ = View::make<platform::ui::Toolbar>(Rect{0, 0, platform::ui::Screen::main().bounds.width(), 44});
        using Item = platform::ui::BarButtonItem;
        // Both items get a weak pointer because the control owns the toolbar; a strong one would
        // close an ownership cycle and neither would be freed.
        toolbar_->setItems(
            {Item::withTitle("取消", platform::ui::BarButtonItemStyle::Plain,
                             platform::weak::method(weak_from_this(), &PickerViewControl::cancelClicked)),
             Item::flexibleSpace(),
             Item::withTitle("确定", platform::ui::BarButtonItemStyle::Plain,
                             platform::weak::method(weak_from_this(), &PickerViewControl::doneButtonIsClicked))});
    }
    return toolbar_;
}

std::shared_ptr<platform::ui::TextField> PickerViewControl::textField() {
    if (!field_) {
        field_ = View::make<platform::ui::TextField>(Rect{});
        field_->setInputView(pickerView());
        field_->setInputAccessoryView(inputToolbar());
    }
    return field_;
}

void PickerViewControl::doneButtonIsClicked() {
    // Keeps the control alive to the end of the call, even if the delegate drops the last outside
    // reference to it.
    auto keep = shared_from_this();
    textField()->resignFirstResponder();
    auto d = delegate.lock();
    if (!d) return;
    // Zero also stands for a wheel that has not moved, so in that case the picker itself is asked.
    // With currentSelectRow 3 the answer is 3 at once; with 0 and the picker standing on row 2 it
    // is 2.
    int64_t row = currentSelectRow == 0 ? pickerView()->selectedRowInComponent(0) : currentSelectRow;
    // The row is stored only when the delegate answers true.
    if (d->doneSelectPickerViewControl(*this, row, indexPath)) currentSelectRow = row;
}

void PickerViewControl::cancelClicked() {
    auto keep = shared_from_this();
    // Unlike on confirmation, the delegate hears of it before the field gives up first responder.
    if (auto d = delegate.lock()) d->cancelSelectPickerViewControl(*this);
    textField()->resignFirstResponder();
}

std::shared_ptr<View> PickerViewControl::viewForRow(platform::ui::PickerView&, long row, long, std::shared_ptr<View>) {
    // The sign is tested before the cast, because a negative row turned into size_t would become a
    // huge index.
    if (row < 0 || row >= static_cast<long>(dataSource.size())) return nullptr;
    const std::string& text = dataSource[static_cast<size_t>(row)];
    auto label = [](const Rect& frame, const std::string& content) {
        auto l = View::make<platform::ui::Label>(frame);
        l->setText(content);
        l->setTextAlignment(platform::ui::TextAlignment::Center);
        l->setBackgroundColor(Color::clear());
        return l;
    };
    switch (pickerViewShowType) {
        case 0: {
            auto view = View::make<View>(Rect{0, 0, 100, 32});
            auto image = View::make<platform::ui::ImageView>(Rect{0, 0, 32, 32});
            image->setImage(platform::ui::Image::named(text));
            view->addSubview(image);
            // The capitals go into a copy, since the image is looked up by the name as given. The
            // unsigned char parameter matters: toupper is undefined for negative char values.
            std::string upper = text;
            std::transform(upper.begin(), upper.end(), upper.begin(),
                           [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
            view->addSubview(label(Rect{40, 0, 100, 32}, upper));
            return view;
        }
        case 1:
        case 5: {
            auto l = label(Rect{0, 0, 300, 37}, text);
            l->setFont(platform::ui::Font::system(15));
            return l;
        }
        case 2:
            return label(Rect{0, 0, 300, 37}, text);
        default:
            return nullptr;
    }
}

void PickerViewControl::didSelectRow(platform::ui::PickerView&, long row, long) {
    auto keep = shared_from_this();
    // Stored before the delegate is called, so a delegate that reads currentSelectRow already sees
    // the new row.
    currentSelectRow = row;
    if (auto d = delegate.lock()) d->didSelectedAtRow(row, *this);
}

}  // namespace quv
