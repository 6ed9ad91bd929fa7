#pragma once
// The smallest table screen: one table of the frame and style given at
// creation, with the screen as its data source and delegate, empty until a
// subclass answers the data-source calls. The flags are plain storage for
// subclasses; `style` is not the table's style.
#include <any>
#include <memory>
#include <vector>

#include "platform/ui/TableView.h"
#include "shell/base/BaseViewController.h"

namespace quv {

class NbTableViewController : public BaseViewController,
                              public platform::ui::TableViewDataSource,
                              public platform::ui::TableViewDelegate {
public:
    static constexpr const char* kClassName = "NbTableViewController";

    // Made with its table (the screen must be owned by a shared pointer).
    static std::shared_ptr<NbTableViewController> create(const platform::ui::Rect& frame,
                                                         platform::ui::TableViewStyle style);
    template <class T>
    static std::shared_ptr<T> create(const platform::ui::Rect& frame, platform::ui::TableViewStyle style) {
        auto screen = std::make_shared<T>();
        screen->makeTable(frame, style);
        return screen;
    }

    std::shared_ptr<platform::ui::TableView> tableView;
    std::vector<std::any> dataSource;
    int64_t style = 0;
    bool hasFooterLoader = false;
    bool hasHeaderRefresh = false;
    bool isLoading = false;

    long numberOfSectionsInTableView(platform::ui::TableView&) override { return 0; }
    long numberOfRowsInSection(platform::ui::TableView&, long) override { return 0; }
    std::shared_ptr<platform::ui::TableViewCell> cellForRowAtIndexPath(platform::ui::TableView&,
                                                                       const platform::ui::IndexPath&) override;

protected:
    void makeTable(const platform::ui::Rect& frame, platform::ui::TableViewStyle tableStyle);
};

}  // namespace quv
