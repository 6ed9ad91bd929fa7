/*
 * Lists common questions under a search bar, with a button below that opens the feedback screen.
 * The first page and the search use the same request and both end in showModels or
 * showListFailure, which own models_ and the failure prompt. The table footer is shared by three
 * uses: a plain view, the notice for a search without results, and the failure prompt with its
 * retry. failureShown_ records that the prompt is in place, so code that installs or removes it
 * has to keep the flag in step.
 */
#include "settings/help/ProblemListViewController.h"

#include "helpers/TzImageHelper.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/BarItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TextField.h"
#include "settings/help/FeedbackModels.h"
#include "settings/help/FeedbackModuleData.h"
#include "settings/help/ProblemDetailViewController.h"
#include "settings/help/ProblemRows.h"
#include "shell/PromptViews.h"
#include "shell/base/ScreenClass.h"

namespace quv {

namespace ui = platform::ui;

QUV_REGISTER_SCREEN(ProblemListViewController)

namespace {

// Sets the bar's height and also the amount taken off the table, so that the two meet without
// overlapping.
constexpr double kProblemListBarHeight = 52.5;
constexpr platform::Duration kProblemListBarMove{300};
const ui::Color kProblemListPale = ui::Color::withRGB255(244, 244, 244);

}  // namespace

// Creates the views without frames except for the table; createViews and createEvents use them
// unchecked, so this has to run first.
void ProblemListViewController::createFields() {
    searchArea_ = ui::View::make<ui::View>();
    searchBar_ = ui::View::make<ui::SearchBar>();
    feedbackView_ = ui::View::make<ui::View>();
    feedbackBtn_ = ui::View::make<ui::Button>();
    addBtn_ = ui::View::make<ui::Button>();
    tableView = ui::View::make<ui::TableView>(view()->bounds());
}

void ProblemListViewController::createViews() {
    setTitle(kTitle);
    addBtn_->setFrame({{0, 0}, {40, 25}});
    addBtn_->setTitle("消息");
    addBtn_->titleLabel()->setFont(ui::Font::system(14));
    navigationItem()->setRightBarButtonItem(ui::BarButtonItem::withCustomView(addBtn_));

    const ui::Rect bounds = view()->bounds();
    tableView->setFrame(bounds);
    tableView->setBackgroundColor(ui::Color::clear());
    tableView->setAutoresizingMask(ui::FlexibleWidth | ui::FlexibleHeight);
    showPlainFooter();

    // The area is 45 high and the search bar 44, so a strip of 1 in the darker grey stays visible
    // as a line below the bar.
    searchArea_->setFrame({{0, 0}, {bounds.size.width, 45}});
    searchArea_->setBackgroundColor(ui::Color::withRGB255(220, 220, 220));
    searchBar_->setFrame({{0, 0}, {bounds.size.width, 44}});
    searchBar_->setAutoresizingMask(ui::FlexibleBottomMargin);
    searchBar_->setPlaceholder("搜索问题    ");
    searchBar_->setBackgroundImage(TzImageHelper::imageWithColor(kProblemListPale));
    searchArea_->addSubview(searchBar_);
    // As the table's header, the search bar scrolls with the rows. This also means that notices
    // have to go into the footer.
    tableView->setTableHeaderView(searchArea_);
    view()->addSubview(tableView);

    feedbackView_->setFrame(
        {{0, bounds.size.height - kProblemListBarHeight}, {bounds.size.width, kProblemListBarHeight}});
    feedbackView_->setBackgroundColor(kProblemListPale);
    feedbackView_->setAutoresizingMask(ui::FlexibleTopMargin);
    // The height of 42.5 leaves 5 above and below within 52.5. With a width of 320 the button is
    // 290 wide and has 15 on each side.
    feedbackBtn_->setFrame({{15, 5}, {bounds.size.width - 30, 42.5}});
    feedbackBtn_->setBackgroundColor(ui::Color::withRGB255(255, 177, 19));
    feedbackBtn_->setTitle("我要反馈");
    feedbackBtn_->titleLabel()->setFont(ui::Font::system(15));
    feedbackBtn_->layer().setCornerRadius(5);
    feedbackBtn_->setClipsToBounds(true);
    feedbackView_->addSubview(feedbackBtn_);
    view()->addSubview(feedbackView_);

    // Done last, from the full bounds set above: a view 568 high gives a table of 515.5 that ends
    // where the button bar starts.
    ui::Rect tableFrame = tableView->frame();
    tableFrame.size.height -= kProblemListBarHeight;
    tableView->setFrame(tableFrame);
}

void ProblemListViewController::createEvents() {
    // This delegate is what turns typing into searches; cancelButtonClicked takes it off for a
    // moment to clear the field quietly.
    searchBar_->delegate = asDelegate<ui::SearchBarDelegate>();
    tableView->setDataSource(asDelegate<ui::TableViewDataSource>());
    tableView->setDelegate(asDelegate<ui::TableViewDelegate>());
    addBtn_->addAction(ui::TouchUpInside, whileShown([this](ui::Control&) { rightBtnTapped(); }));
    feedbackBtn_->addAction(ui::TouchUpInside, whileShown([this](ui::Control&) { feedbackBtnTapped(); }));
    auto center = platform::NotificationCenter::defaultCenter();
    center->addObserver(this, ui::Keyboard::kWillShowNotification,
                        weakly(&ProblemListViewController::keyboardWillShow));
    center->addObserver(this, ui::Keyboard::kWillHideNotification,
                        weakly(&ProblemListViewController::keyboardWillHide));
    // Comes after the data source is set, so that rows can be shown even if the reply comes
    // quickly.
    fetchData();
}

// Creates the screen by class name, so this code does not depend on the screens' headers. If no
// screen comes back or there is no navigation controller, the tap has no effect. The name has to
// match the registered one exactly.
void ProblemListViewController::pushNamed(const char* className) {
    auto screen = ScreenRegistry::create(className);
    if (screen && navigationController()) navigationController()->pushViewController(screen, true);
}

void ProblemListViewController::rightBtnTapped() {
    pushNamed("FeedbackMessageListViewController");
}

void ProblemListViewController::feedbackBtnTapped() {
    pushNamed("FeedbackViewController");
}

// Installing a new view also displaces whatever the footer held before, which is how the failure
// prompt is removed.
void ProblemListViewController::showPlainFooter() {
    auto footer = ui::View::make<ui::View>();
    footer->setBackgroundColor(ui::Color::clear());
    tableView->setTableFooterView(footer);
}

void ProblemListViewController::showModels(const std::vector<std::shared_ptr<ProblemModel>>& models) {
    headerEndRefreshing();
    models_ = models;
    // The footer is touched only if it holds the failure prompt; otherwise it is left to the
    // caller, such as the search, which sets its own notice afterwards.
    if (failureShown_) {
        failureShown_ = false;
        showPlainFooter();
    }
    tableView->reloadData();
}

// The retry is passed as a member pointer so that one routine serves both requests: fetchData
// repeats the first page and searchAgain repeats the search.
void ProblemListViewController::showListFailure(const std::string& text, int64_t code,
                                                void (ProblemListViewController::*retry)()) {
    headerEndRefreshing();
    showProgressHudWithFailText(text, code);
    // Questions shown stay, with the failure's text alone.
    if (!models_.empty()) return;
    // Set together with the prompt, so that the next successful load knows to remove it.
    failureShown_ = true;
    // A retry clears the flag and the prompt before it asks again; if it fails too, this routine
    // puts up a new prompt.
    QuvUIDataPromptHelper::FailureAsTableFooter(*tableView, code, whileShown([this, retry] {
        failureShown_ = false;
        showPlainFooter();
        (this->*retry)();
    }));
}

// Asks for page 1, and the search does the same, so the table holds at most what one reply brings.
// A reply replaces the list and does not extend it.
void ProblemListViewController::fetchData() {
    FeedbackModuleData::shareInstance()->requestProblemListDataWithParameters(
        FeedbackParams::paged(1, kPageSize), [] {}, weakly(&ProblemListViewController::showModels),
        whileShown([this](const std::string& text, int64_t code) {
            showListFailure(text, code, &ProblemListViewController::fetchData);
        }));
}

// Searches with the text that is in the bar at the time of the retry, which may differ from the
// text whose search failed.
void ProblemListViewController::searchAgain() {
    textDidChange(*searchBar_, searchBar_->text());
}

// Judges the current models_, so it has to follow showModels. With results it removes the footer;
// without any it puts a notice 50 high there.
void ProblemListViewController::verfilyModels() {
    if (!models_.empty()) {
        tableView->setTableFooterView(nullptr);
        return;
    }
    auto label = ui::View::make<ui::Label>(ui::Rect{{0, 0}, {tableView->bounds().size.width, 50}});
    label->setBackgroundColor(ui::Color::withRGB255(243, 243, 243));
    label->setFont(ui::Font::system(15));
    label->setTextColor(ui::Color::black());
    label->setTextAlignment(ui::TextAlignment::Center);
    label->setText(kNoResult);
    tableView->setTableFooterView(label);
}

bool ProblemListViewController::searchBarShouldBeginEditing(ui::SearchBar& bar) {
    bar.setShowsCancelButton(true, true);
    return true;
}

void ProblemListViewController::textDidChange(ui::SearchBar&, const std::string& text) {
    // The parameters are made anew for each search, so setting content does not affect the
    // first-page request. There is no delay or minimum length: typing three characters one by one
    // sends three requests, and clearing the field by hand sends one with an empty content.
    auto params = FeedbackParams::paged(1, kSearchSize);
    params->content = text;
    FeedbackModuleData::shareInstance()->requestProblemListDataWithParameters(
        params, [] {}, whileShown([this](const std::vector<std::shared_ptr<ProblemModel>>& models) {
            // The order matters: showModels may install the plain footer, so the notice for an
            // empty result has to be set after it.
            showModels(models);
            verfilyModels();
        }),
        whileShown([this](const std::string& failure, int64_t code) {
            showListFailure(failure, code, &ProblemListViewController::searchAgain);
        }));
}

void ProblemListViewController::cancelButtonClicked(ui::SearchBar& bar) {
    bar.resignFirstResponder();
    bar.setShowsCancelButton(false, true);
    // Emptied without asking again: the first page comes back below.
    auto delegate = bar.delegate;
    // The delegate is copied before it is reset, as it could not be put back otherwise. With it in
    // place, a change of text could reach textDidChange and start a search for the empty text
    // beside the reload below.
    bar.delegate.reset();
    bar.setText("");
    bar.delegate = delegate;
    fetchData();
    tableView->setTableFooterView(nullptr);
}

long ProblemListViewController::numberOfRowsInSection(ui::TableView&, long) {
    return static_cast<long>(models_.size());
}

std::shared_ptr<ui::TableViewCell> ProblemListViewController::cellForRowAtIndexPath(ui::TableView& table,
                                                                                    const ui::IndexPath& ip) {
    auto cell = std::dynamic_pointer_cast<ProblemListCell>(table.dequeueReusableCellWithIdentifier("identifer"));
    if (!cell) cell = ui::View::make<ProblemListCell>();
    cell->setAccessoryType(ui::TableViewCellAccessoryType::DisclosureIndicator);
    cell->setIdx(static_cast<unsigned long>(ip.row));
    // The row count comes from the same list, so at() throws only if the table asks for a row that
    // models_ no longer has.
    cell->setModel(models_.at(static_cast<size_t>(ip.row)));
    return cell;
}

double ProblemListViewController::heightForRowAtIndexPath(ui::TableView&, const ui::IndexPath& ip) {
    return ProblemListCell::heightWithModel(models_.at(static_cast<size_t>(ip.row)));
}

double ProblemListViewController::heightForHeaderInSection(ui::TableView&, long) {
    // Has to equal the height of the view built in viewForHeaderInSection.
    return 27;
}

std::shared_ptr<ui::View> ProblemListViewController::viewForHeaderInSection(ui::TableView& table, long) {
    const double width = table.bounds().size.width;
    auto header = ui::View::make<ui::View>(ui::Rect{{0, 0}, {width, 27}});
    header->setBackgroundColor(kProblemListPale);
    // Starts 9 from the left and is 9 narrower than the table, so it ends at the right edge: a
    // width of 320 gives 311.
    auto label = ui::View::make<ui::Label>(ui::Rect{{9, 0}, {width - 9, 27}});
    label->setTextColor(ui::Color::black());
    label->setFont(ui::Font::system(14));
    label->setText("常见问题");
    header->addSubview(label);
    return header;
}

void ProblemListViewController::didSelectRowAtIndexPath(ui::TableView& table, const ui::IndexPath& ip) {
    table.deselectRowAtIndexPath(ip, true);
    // A tapped row may be older than the current list, so it is checked here and then indexed
    // without at().
    if (ip.row >= static_cast<long>(models_.size()) || !navigationController()) return;
    auto detail = std::make_shared<ProblemDetailViewController>();
    // The detail screen shares this model but takes just its id from it, and shows what it loads
    // itself.
    detail->problemModel = models_[static_cast<size_t>(ip.row)];
    navigationController()->pushViewController(detail, true);
}

void ProblemListViewController::keyboardWillShow(const platform::Notification& notification) {
    auto info = ui::KeyboardInfo::from(notification);
    // Does nothing without keyboard data or while the bar has no parent, since the next step
    // raises it within that parent.
    if (!info || !feedbackView_->superview()) return;
    feedbackView_->superview()->bringSubviewToFront(feedbackView_.get());
    // The y of the bar's lower edge, from which the animation subtracts the bar's own height: a
    // view 568 high and a keyboard of 216 give 352, so the bar starts at 299.5.
    const double bottom = view()->bounds().size.height - info->frameEnd.size.height;
    ui::View::animate(kProblemListBarMove, [this, bottom] {
        ui::Rect frame = feedbackView_->frame();
        frame.origin.y = bottom - frame.size.height;
        feedbackView_->setFrame(frame);
    });
}

void ProblemListViewController::keyboardWillHide(const platform::Notification&) {
    // Returns to the view's current bottom edge and not to a remembered position, so it also fits
    // if the view was resized while the keyboard was up.
    const double bottom = view()->bounds().size.height;
    ui::View::animate(kProblemListBarMove, [this, bottom] {
        ui::Rect frame = feedbackView_->frame();
        frame.origin.y = bottom - frame.size.height;
        feedbackView_->setFrame(frame);
    });
}

}  // namespace quv
