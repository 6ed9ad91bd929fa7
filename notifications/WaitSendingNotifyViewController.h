#pragma once
// The placeholder of a screen for notifications waiting to be sent at a set
// time: ten empty notification rows, and nothing else. It loads no data,
// sends nothing and reacts to no tap; nothing in the client opens it (the
// notification list shows the waiting notifications itself). Main thread only.
#include <memory>

#include "logic-bases/BaseTableViewLogicViewController.h"
#include "platform/ui/TableView.h"

namespace quv {

class WaitSendingNotifyViewController : public BaseTableViewLogicViewController,
                                        public platform::ui::TableViewDataSource,
                                        public platform::ui::TableViewDelegate {
public:
    static constexpr const char* kClassName = "WaitSendingNotifyViewController";
    static constexpr long kRows = 10;

    void createViews() override;

    long numberOfRowsInSection(platform::ui::TableView&, long) override { return kRows; }
    std::shared_ptr<platform::ui::TableViewCell> cellForRowAtIndexPath(platform::ui::TableView& table,
                                                                       const platform::ui::IndexPath& path) override;
    bool shouldHighlightRowAtIndexPath(platform::ui::TableView&, const platform::ui::IndexPath&) override {
        return false;
    }
};

}  // namespace quv
