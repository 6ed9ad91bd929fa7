/*
 * Dresses a search bar and acts as the delegate of the search display controller it creates.
 * Layout or the first call of searchDisplay makes that controller, which then calls back when
 * searching begins, when it ends and when the text changes.
 */
#include "views/bars/QuvSearchBar.h"

#include "platform/foundation/RunLoop.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/TextField.h"

using platform::ui::Color;

namespace quv {

QuvSearchBar::QuvSearchBar(const platform::ui::Rect& frame) : SearchBar(frame) {
    setSearchFieldBackgroundImage(platform::ui::Image::named("searcbar"));
    textField()->keyboardType = platform::ui::KeyboardType::Default;
    setPlaceholder("搜索");
    setSearchBarStyle(platform::ui::SearchBarStyle::Default);
    setBackgroundColor(Color::clear());
    setBackgroundImage(platform::ui::Image::named("search_bg"));
}

std::shared_ptr<platform::ui::SearchDisplayController> QuvSearchBar::searchDisplay() {
    if (!display_) {
        auto self = std::static_pointer_cast<QuvSearchBar>(sharedView());
        // Without a shared pointer to the bar nothing is stored, so the next call tries again.
        // Once the controller is made, this block is not entered any more, and later changes to
        // the content screen or the results delegate do not reach it.
        if (!self) return nullptr;
        display_ = platform::ui::SearchDisplayController::make(self, searchDisplayContentViewController.lock());
        display_->delegate = std::static_pointer_cast<platform::ui::SearchDisplayDelegate>(self);
        display_->setSearchResultsDataSource(resultsSource_);
        display_->setSearchResultsDelegate(resultsDelegate_);
    }
    return display_;
}

void QuvSearchBar::layoutSubviews() {
    SearchBar::layoutSubviews();
    searchDisplay();
}

void QuvSearchBar::changeCancelButtonText() {
    auto cancel = cancelButton();
    if (!cancel) return;
    const std::string title = tsearchBarStyle == 0 ? "完成" : "取消";
    cancel->setAttributedTitle(platform::ui::AttributedString(title, {.color = Color::withRGB255(80, 161, 198)}));
}

void QuvSearchBar::searchDisplayControllerWillBeginSearch(platform::ui::SearchDisplayController&) {
    // The button is shown first, because changeCancelButtonText does nothing while there is no
    // cancel button.
    setShowsCancelButton(true);
    changeCancelButtonText();
}

void QuvSearchBar::searchDisplayControllerWillEndSearch(platform::ui::SearchDisplayController&) {
    if (!endSearchAction_) return;
    // The delayed block holds its own copy of the action and not the bar, so it can run even if
    // the bar is gone by then.
    auto action = endSearchAction_;
    platform::performAfterDelay(platform::Duration(0), [action] { action(); });
}

bool QuvSearchBar::shouldReloadTableForSearchString(platform::ui::SearchDisplayController&, const std::string& text) {
    if (auto listener = textDelegate.lock()) listener->textDidChange(*this, text);
    return true;
}

}  // namespace quv
