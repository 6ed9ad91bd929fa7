#pragma once
// The platform's search bar in the product's pictures, joined to a search
// display controller that lays a results table over a host screen while the
// user types. Its cancel button reads "完成" (style 0) or "取消" in the
// product's blue; when searching ends, the caller's end-of-search action runs
// on the next turn of the run loop. A text delegate may follow the typed
// text, since the search display is the bar's own delegate.
#include <functional>
#include <memory>
#include <string>

#include "platform/ui/SearchDisplayController.h"
#include "platform/ui/TableView.h"

namespace platform::ui {
class ViewController;
}

namespace quv {

class QuvSearchBar : public platform::ui::SearchBar, public platform::ui::SearchDisplayDelegate {
public:
    explicit QuvSearchBar(const platform::ui::Rect& frame);

    // The screen over which the results are shown (held weakly: the screen
    // owns the bar through its view); set before the bar is first laid out.
    std::weak_ptr<platform::ui::ViewController> searchDisplayContentViewController;
    // Hears every change of the text before the results table reloads (held
    // weakly; the search display is the bar's own delegate).
    std::weak_ptr<platform::ui::SearchBarDelegate> textDelegate;
    // The results table's delegate and data source (held weakly); set before the first layout.
    template <class T>
    void setSearchTableViewDelegate(const std::shared_ptr<T>& object) {
        resultsSource_ = object;
        resultsDelegate_ = object;
    }
    // 0: the cancel button reads "完成"; any other value: "取消".
    int32_t tsearchBarStyle = 0;

    // Made on first use (and by the first layout).
    std::shared_ptr<platform::ui::SearchDisplayController> searchDisplay();

    // The target is held; the action runs on it when searching ends.
    template <class T>
    void addEndSearchTarget(const std::shared_ptr<T>& target, void (T::*action)()) {
        endSearchTarget_ = target;
        endSearchAction_ = [target, action] { ((*target).*action)(); };
    }

    void changeCancelButtonText();
    void layoutSubviews() override;

    void searchDisplayControllerWillBeginSearch(platform::ui::SearchDisplayController&) override;
    void searchDisplayControllerWillEndSearch(platform::ui::SearchDisplayController&) override;
    bool shouldReloadTableForSearchString(platform::ui::SearchDisplayController&, const std::string& text) override;

private:
    std::shared_ptr<platform::ui::SearchDisplayController> display_;
    std::weak_ptr<platform::ui::TableViewDataSource> resultsSource_;
    std::weak_ptr<platform::ui::TableViewDelegate> resultsDelegate_;
    std::shared_ptr<void> endSearchTarget_;
    std::function<void()> endSearchAction_;
};

}  // namespace quv
