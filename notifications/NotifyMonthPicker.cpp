/*
 * Puts a modal month picker on the key window and reports what the user does through three
 * callbacks. show() makes the view, fills in its data, builds the panel, sets the wheels and
 * slides the panel in. The wheels then read their rows from columns_, and each turn goes straight
 * to the owner. Confirming passes no rows, so the owner has to keep what the turns reported. Both
 * ways out call the owner first and then slide the panel away, and the view leaves its superview
 * once that animation ends.
 */
#include "notifications/NotifyMonthPicker.h"

#include "platform/ui/Application.h"
#include "platform/ui/BarItem.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Toolbar.h"
#include "platform/ui/Window.h"

namespace quv {

using platform::ui::Color;
using platform::ui::Rect;
using platform::ui::View;

namespace {
// Used for sliding in and for sliding out, so both take equally long.
constexpr platform::Duration kMonthSlide{250};
}

NotifyMonthPicker::NotifyMonthPicker(const Rect& frame) : View(frame) {
    setBackgroundColor(Color::withWhite(0, 0.3));
}

std::shared_ptr<NotifyMonthPicker> NotifyMonthPicker::show(const std::string& title, Columns columns,
                                                           const std::vector<long>& startRows, Actions actions) {
    auto window = platform::ui::Application::shared()->keyWindow();
    // Without a key window nothing is built and no callback will ever run, so callers must be
    // ready for a null result.
    if (!window) return nullptr;
    auto picker = View::make<NotifyMonthPicker>(window->bounds());
    picker->title_ = title;
    picker->columns_ = std::move(columns);
    picker->actions_ = std::move(actions);
    // Comes after the fields are set because build() copies title_ into the label, and after
    // make() because build() needs a shared pointer to this view.
    picker->build();
    // Stops at the shorter of the two lists: with two columns and three starting rows, the third
    // row is ignored. Columns without a starting row are left as they are.
    for (size_t i = 0; i < startRows.size() && i < picker->columns_.size(); ++i)
        picker->picker_->selectRow(startRows[i], static_cast<long>(i), false);
    window->addSubview(picker);
    // build() has already put the panel at its final place, so that frame is kept as the target
    // before the panel is moved just below the bottom edge.
    const Rect shown = picker->panel_->frame();
    Rect below = shown;
    below.origin.y = picker->bounds().height();
    picker->panel_->setFrame(below);
    View::animate(kMonthSlide, [panel = picker->panel_, shown] { panel->setFrame(shown); });
    return picker;
}

void NotifyMonthPicker::build() {
    const double width = bounds().width();
    const double height = platform::ui::Toolbar::kHeight + platform::ui::PickerView::kHeight;
    // The panel is as tall as the toolbar and the wheels together and ends exactly at the bottom
    // edge.
    panel_ = View::make<View>(Rect{0, bounds().height() - height, width, height});
    panel_->setBackgroundColor(Color::white());
    addSubview(panel_);
    auto bar = View::make<platform::ui::Toolbar>(Rect{0, 0, width, platform::ui::Toolbar::kHeight});
    using Item = platform::ui::BarButtonItem;
    bar->setItems(
        {Item::withTitle("取消", platform::ui::BarButtonItemStyle::Plain, weakly(&NotifyMonthPicker::cancel)),
         Item::flexibleSpace(),
         Item::withTitle("确定", platform::ui::BarButtonItemStyle::Done, weakly(&NotifyMonthPicker::confirm))});
    panel_->addSubview(bar);
    // Leaves 70 points free on each side for the two bar buttons; a width of 320 gives a title 180
    // wide.
    auto label = View::make<platform::ui::Label>(Rect{70, 0, width - 140, platform::ui::Toolbar::kHeight});
    label->setText(title_);
    label->setFont(platform::ui::Font::system(15));
    label->setTextAlignment(platform::ui::TextAlignment::Center);
    panel_->addSubview(label);
    picker_ = View::make<platform::ui::PickerView>(
        Rect{0, platform::ui::Toolbar::kHeight, width, platform::ui::PickerView::kHeight});
    auto self = std::static_pointer_cast<NotifyMonthPicker>(sharedView());
    picker_->setDataSource(std::dynamic_pointer_cast<platform::ui::PickerViewDataSource>(self));
    picker_->setDelegate(std::dynamic_pointer_cast<platform::ui::PickerViewDelegate>(self));
    panel_->addSubview(picker_);
}

long NotifyMonthPicker::numberOfRowsInComponent(platform::ui::PickerView&, long component) {
    // Columns may differ in length, so the count is looked up per column, and an unknown column
    // has no rows.
    if (component < 0 || static_cast<size_t>(component) >= columns_.size()) return 0;
    return static_cast<long>(columns_[static_cast<size_t>(component)].size());
}

std::optional<std::string> NotifyMonthPicker::titleForRow(platform::ui::PickerView&, long row, long component) {
    if (component < 0 || static_cast<size_t>(component) >= columns_.size()) return std::nullopt;
    const auto& column = columns_[static_cast<size_t>(component)];
    if (row < 0 || static_cast<size_t>(row) >= column.size()) return std::nullopt;
    return column[static_cast<size_t>(row)];
}

void NotifyMonthPicker::didSelectRow(platform::ui::PickerView&, long row, long component) {
    // The callback takes the column first, the reverse of this method's own parameter order.
    if (actions_.turned) actions_.turned(component, row);
}

void NotifyMonthPicker::touchesEnded(const platform::ui::TouchSet& touches, const platform::ui::Event& event) {
    View::touchesEnded(touches, event);
    if (touches.empty()) return;
    // The point is taken in this view's coordinates, the same ones panel_'s frame uses, since the
    // panel is a direct subview. Just the first touch of the set is looked at.
    const auto point = (*touches.begin())->locationInView(this);
    if (!panel_->frame().contains(point)) cancel();
}

void NotifyMonthPicker::confirm() {
    // The callback may drop the owner's last pointer to the picker; this one keeps the object
    // alive until close() has run.
    auto keep = sharedView();
    if (actions_.confirmed) actions_.confirmed();
    close();
}

void NotifyMonthPicker::cancel() {
    auto keep = sharedView();
    if (actions_.cancelled) actions_.cancelled();
    close();
}

void NotifyMonthPicker::close() {
    auto keep = sharedView();
    Rect below = panel_->frame();
    below.origin.y = bounds().height();
    // The completion handler holds the picker, so it outlives the slide even when nobody else
    // keeps it, and is released after its removal.
    View::animate(
        kMonthSlide, [panel = panel_, below] { panel->setFrame(below); },
        [keep](bool) { keep->removeFromSuperview(); });
}

}  // namespace quv
