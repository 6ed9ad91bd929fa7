/*
 * Keeps a paged list in models_ and page_, which both requests change and the table callbacks
 * read. Pulling down starts again at page 1 and replaces the rows; pulling up asks for the next
 * page and appends it. Each successful reply changes models_ and reloads the table at once, so the
 * row count and the indexes the table asks for stay in step.
 */
#include "settings/help/FeedbackMessageListViewController.h"

#include "settings/help/FeedbackCell.h"
#include "settings/help/FeedbackModels.h"
#include "settings/help/FeedbackModuleData.h"
#include "shell/base/ScreenClass.h"

namespace quv {

namespace ui = platform::ui;

QUV_REGISTER_SCREEN(FeedbackMessageListViewController)

void FeedbackMessageListViewController::createFields() {
    tableView = ui::View::make<ui::TableView>(view()->bounds());
}

void FeedbackMessageListViewController::createViews() {
    setTitle(kTitle);
    tableView->setFrame(view()->bounds());
    tableView->setBackgroundColor(ui::Color::clear());
    tableView->setSeparatorColor(ui::Color::clear());
    tableView->setSeparatorStyle(ui::TableViewCellSeparatorStyle::None);
    tableView->setAutoresizingMask(ui::FlexibleWidth | ui::FlexibleHeight);
    auto footer = ui::View::make<ui::View>();
    footer->setBackgroundColor(ui::Color::clear());
    tableView->setTableFooterView(footer);
    view()->addSubview(tableView);
}

void FeedbackMessageListViewController::createEvents() {
    tableView->setDataSource(asDelegate<ui::TableViewDataSource>());
    tableView->setDelegate(asDelegate<ui::TableViewDelegate>());
    initDownPullRefreshWithBlock(weakly(&FeedbackMessageListViewController::requestNewHomeworkListData));
    initUpPullRefreshWithBlock(weakly(&FeedbackMessageListViewController::requestOldHomeworkData));
    // No request is made directly here: the first page comes through the pull-down block, so that
    // block has to be installed before the refresh begins.
    headerBeginRefreshing();
}

void FeedbackMessageListViewController::requestNewHomeworkListData() {
    // Set before the parameters are built, because they take the page number from page_.
    page_ = 1;
    FeedbackModuleData::shareInstance()->requestMyProblemWithParameters(
        FeedbackParams::answered(page_, kPageSize), [] {},
        whileShown([this](const std::vector<std::shared_ptr<ProblemModel>>& problems) {
            headerEndRefreshing();
            // The rows are replaced only on success; a failed refresh ends the header's animation
            // and leaves the shown rows in place.
            models_ = problems;
            tableView->reloadData();
        }),
        whileShown([this](const std::string&, int64_t) { headerEndRefreshing(); }));
}

void FeedbackMessageListViewController::requestOldHomeworkData() {
    footerEndRefreshing();
    // After a first load this turns 1 into 2, and with 20 questions a page the reply adds the 21st
    // to the 40th.
    ++page_;
    FeedbackModuleData::shareInstance()->requestMyProblemWithParameters(
        FeedbackParams::answered(page_, kPageSize), [] {},
        whileShown([this](const std::vector<std::shared_ptr<ProblemModel>>& problems) {
            footerEndRefreshing();
            models_.insert(models_.end(), problems.begin(), problems.end());
            tableView->reloadData();
        }),
        whileShown([this](const std::string&, int64_t) { footerEndRefreshing(); }));
}

long FeedbackMessageListViewController::numberOfRowsInSection(ui::TableView&, long) {
    return static_cast<long>(models_.size());
}

std::shared_ptr<ui::TableViewCell> FeedbackMessageListViewController::cellForRowAtIndexPath(ui::TableView& table,
                                                                                            const ui::IndexPath& ip) {
    // The identifier must equal the default one of FeedbackCell's constructor, since the row made
    // below is registered for reuse under that name.
    auto cell = std::dynamic_pointer_cast<FeedbackCell>(table.dequeueReusableCellWithIdentifier("identifer"));
    if (!cell) cell = ui::View::make<FeedbackCell>();
    // A reused row still carries the index and model of its earlier place, so both are set each
    // time.
    cell->setIdx(static_cast<unsigned long>(ip.row));
    cell->setModel(models_.at(static_cast<size_t>(ip.row)));
    return cell;
}

double FeedbackMessageListViewController::heightForRowAtIndexPath(ui::TableView&, const ui::IndexPath& ip) {
    // Uses the same model as the row, with no row needed; at() throws for an index beyond models_
    // instead of reading past its end.
    return FeedbackCell::heightWithModel(models_.at(static_cast<size_t>(ip.row)));
}

void FeedbackMessageListViewController::didSelectRowAtIndexPath(ui::TableView& table, const ui::IndexPath& ip) {
    table.deselectRowAtIndexPath(ip, true);
}

}  // namespace quv
