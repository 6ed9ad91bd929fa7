#pragma once
// The choice of the notification's type ("通知类型"): "一般通知" (1, parents
// are told by SMS, no reply asked) or "重要通知" (2, they reply in the app),
// the chosen row checked. A tap on a row chooses it; "确定" hands the type
// back by class name to the first sending form of the edition's class on
// the navigation stack (counted from the bottom) and pops back to it; with
// no such form it only pops itself. The back button hands nothing back.
// Main thread only.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/ui/TableView.h"
#include "shell/base/BaseViewController.h"

namespace platform::ui {
class ImageView;
}

namespace quv {

class SelectNotifyViewController : public BaseViewController,
                                   public platform::ui::TableViewDataSource,
                                   public platform::ui::TableViewDelegate {
public:
    static constexpr const char* kClassName = "SelectNotifyViewController";
    static constexpr const char* kTitle = "通知类型";
    static constexpr const char* kConfirmTitle = "确定";
    static constexpr const char* kChosenIcon = "choose_icon";
    static constexpr const char* kNotChosenIcon = "choose_no_icon";
    static constexpr const char* kExplanation = "老师可在【通知】->【已发通知】中查看家长的回复情况";
    static constexpr double kRowHeight = 50;

    // The type on offer: set by the form before the push, changed by a tap.
    uint64_t notifyType = 1;

    // The class name of the form the type goes back to in the running edition.
    static const char* formClassName();

    void loadData() override;
    void createFields() override;
    void createViews() override;
    void createEvents() override;

    // The rows' accessory: the chosen or the empty mark, 25 x 25.
    static std::shared_ptr<platform::ui::ImageView> cellForAccessViewWithSelected(bool selected);
    // Whether the row carries the chosen mark.
    bool isRowChosen(long row) const { return row >= 0 && row < 2 && checks_[static_cast<size_t>(row)] != 0; }
    void confirm();
    const std::shared_ptr<platform::ui::TableView>& tableView() const { return table_; }

    long numberOfRowsInSection(platform::ui::TableView&, long) override { return 2; }
    std::shared_ptr<platform::ui::TableViewCell> cellForRowAtIndexPath(platform::ui::TableView& table,
                                                                       const platform::ui::IndexPath& path) override;
    double heightForRowAtIndexPath(platform::ui::TableView&, const platform::ui::IndexPath&) override {
        return kRowHeight;
    }
    double heightForFooterInSection(platform::ui::TableView&, long) override { return 140; }
    std::shared_ptr<platform::ui::View> viewForFooterInSection(platform::ui::TableView&, long) override;
    void didSelectRowAtIndexPath(platform::ui::TableView& table, const platform::ui::IndexPath& path) override;

private:
    std::vector<int> checks_{1, 0};
    std::shared_ptr<platform::ui::TableView> table_;
    std::shared_ptr<platform::ui::View> footer_;
};

}  // namespace quv
