/*
 * Turns the bar's events into a search over the host: a start of editing leads to setActive(true),
 * text changes to showResults, and cancel to setActive(false). setActive tells the delegate before
 * and after each change, and showResults alone puts the table in the host's view or takes it out.
 * The table is made once and kept between searches, while a dimming view lasts for one search at
 * most.
 */
#include "platform/ui/SearchDisplayController.h"

#include "platform/ui/TableView.h"
#include "platform/ui/TextField.h"
#include "platform/ui/ViewController.h"

namespace platform::ui {

std::shared_ptr<SearchDisplayController> SearchDisplayController::make(
    const std::shared_ptr<SearchBar>& searchBar, const std::shared_ptr<ViewController>& contentsController) {
    auto controller = std::make_shared<SearchDisplayController>(searchBar, contentsController);
    // The bar holds its delegate weakly, so the caller must keep the returned pointer or the bar's
    // events reach nobody. The constructor can't do this step, as no shared pointer owns the
    // object yet.
    if (searchBar) searchBar->delegate = controller;
    return controller;
}

SearchDisplayController::SearchDisplayController(std::weak_ptr<SearchBar> searchBar,
                                                 std::weak_ptr<ViewController> contentsController)
    : bar_(std::move(searchBar)), contents_(std::move(contentsController)) {}

// The host is held weakly and its view may outlive the controller, so both overlays are taken out
// here.
SearchDisplayController::~SearchDisplayController() {
    if (table_) table_->removeFromSuperview();
    if (dimming_) dimming_->removeFromSuperview();
}

void SearchDisplayController::setSearchResultsDataSource(std::weak_ptr<TableViewDataSource> source) {
    dataSource_ = std::move(source);
    if (table_) table_->setDataSource(dataSource_);
}

void SearchDisplayController::setSearchResultsDelegate(std::weak_ptr<TableViewDelegate> tableDelegate) {
    tableDelegate_ = std::move(tableDelegate);
    if (table_) table_->setDelegate(tableDelegate_);
}

std::shared_ptr<TableView> SearchDisplayController::searchResultsTableView() {
    if (!table_) {
        table_ = View::make<TableView>(resultsFrame());
        table_->setDataSource(dataSource_);
        table_->setDelegate(tableDelegate_);
    }
    return table_;
}

bool SearchDisplayController::isShowingResults() const {
    return table_ && table_->superview() && !table_->isHidden();
}

// The part of the host below the bar, in the host's coordinates. With host bounds of 320 x 480 and
// a bar ending at y = 64, this gives {0, 64, 320, 416}. A bar outside the host's view takes no
// room, and without a host the result is empty.
Rect SearchDisplayController::resultsFrame() const {
    auto contents = contents_.lock();
    if (!contents) return {};
    auto host = contents->view();
    Rect b = host->bounds();
    double top = 0;
    if (auto bar = bar_.lock(); bar && bar->isDescendantOf(host.get())) {
        top = std::max(0.0, bar->convertRect(bar->bounds(), host.get()).maxY() - b.y());
    }
    return {b.x(), b.y() + top, b.width(), std::max(0.0, b.height() - top)};
}

void SearchDisplayController::showResults(bool show) {
    auto contents = contents_.lock();
    if (!show || !contents) {
        if (table_) table_->removeFromSuperview();
        return;
    }
    auto table = searchResultsTableView();
    table->setFrame(resultsFrame());
    if (table->superview() != contents->view().get()) contents->view()->addSubview(table);
    table->reloadData();
}

void SearchDisplayController::setActive(bool active, bool) {
    if (active == active_) return;
    // Keeps the controller alive if a delegate call drops the last outside pointer to it; it must
    // therefore be owned by a shared pointer.
    auto self = shared_from_this();
    auto d = delegate.lock();
    auto bar = bar_.lock();
    auto contents = contents_.lock();
    if (active) {
        if (d) d->searchDisplayControllerWillBeginSearch(*this);
        active_ = true;
        if (contents) {
            dimming_ = View::make<View>(resultsFrame());
            dimming_->setBackgroundColor(Color::withWhite(0, 0.4));
            contents->view()->addSubview(dimming_);
        }
        if (bar && !bar->text().empty()) showResults(true);
        if (d) d->searchDisplayControllerDidBeginSearch(*this);
        return;
    }
    if (d) d->searchDisplayControllerWillEndSearch(*this);
    // Cleared before the bar's text is emptied below: setText reports textDidChange back to this
    // object, which ignores it once the search is inactive.
    active_ = false;
    showResults(false);
    if (dimming_) dimming_->removeFromSuperview();
    dimming_.reset();
    if (bar) {
        bar->setText("");
        bar->resignFirstResponder();
        bar->setShowsCancelButton(false);
    }
    if (d) d->searchDisplayControllerDidEndSearch(*this);
}

void SearchDisplayController::searchBarTextDidBeginEditing(SearchBar&) {
    setActive(true);
}

void SearchDisplayController::textDidChange(SearchBar&, const std::string& text) {
    if (!active_) return;
    auto d = delegate.lock();
    // A refusal only holds back the reload of a table already on show; a hidden table is still
    // brought up, and showResults then reloads it.
    bool reload = !d || d->shouldReloadTableForSearchString(*this, text);
    if (text.empty()) {
        showResults(false);
    } else if (reload || !isShowingResults()) {
        showResults(true);
    }
}

// Ends editing only; the search stays active and its results stay up.
void SearchDisplayController::searchButtonClicked(SearchBar& bar) {
    bar.resignFirstResponder();
}

void SearchDisplayController::cancelButtonClicked(SearchBar&) {
    setActive(false);
}

}  // namespace platform::ui
