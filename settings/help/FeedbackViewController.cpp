/*
 * Shows the user's questions in a table above an input bar and keeps both in step with the server.
 * The refresh header drives loading: its block asks for the list, the reply replaces models_, and
 * the table and the empty notice are rebuilt from it. Sending a question ends in another refresh,
 * while asking for a person edits the affected model in place and redraws. Table callbacks read
 * models_ by row, so a change to it has to be followed by reloadData. Keyboard notifications move
 * the bar alone.
 */
#include "settings/help/FeedbackViewController.h"

#include <algorithm>

#include "helpers/BaseHelperPrompts.h"
#include "helpers/BaseHelperTheme.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/Button.h"
#include "platform/ui/Drawing.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TextView.h"
#include "settings/help/FeedbackCell.h"
#include "settings/help/FeedbackModels.h"
#include "settings/help/FeedbackModuleData.h"
#include "settings/help/ProblemDetailViewController.h"
#include "shell/base/ScreenClass.h"

namespace quv {

namespace ui = platform::ui;

// ProblemListViewController opens this screen through ScreenRegistry by the text
// "FeedbackViewController", so renaming the class means changing that text too.
QUV_REGISTER_SCREEN(FeedbackViewController)

namespace {

constexpr platform::Duration kFeedbackBarMove{300};
const ui::Color kFeedbackBarOrange = ui::Color::withRGB255(255, 177, 19);

}  // namespace

// ---- FeedbackView ------------------------------------------------------------------------

FeedbackView::FeedbackView(const ui::Rect& frame) : ui::View(frame) {
    setBackgroundColor(ui::Color::white());
    const double width = frame.size.width;
    // The field is centred in the bar: (52.5 - 40) / 2 puts it at y 6.25. With a width of 320 it
    // is 264.5 wide and ends at 277.5; the button then runs from 285.5 to 314.5, which leaves 5.5
    // at the right edge.
    feedbackFild_ = ui::View::make<ui::TextView>(ui::Rect{{13, (kHeight - 40) / 2}, {width - 55.5, 40}});
    feedbackFild_->layer().setCornerRadius(10);
    feedbackFild_->setClipsToBounds(true);
    feedbackFild_->layer().setBorderWidth(1);
    feedbackFild_->layer().setBorderColor(ui::Color::withRGB255(220, 220, 220));
    addSubview(feedbackFild_);
    const ui::Rect field = feedbackFild_->frame();
    sendButton_ = ui::View::make<ui::Button>(ui::Rect{{field.maxX() + 8, field.midY() - 14.5}, {29, 29}});
    sendButton_->setBackgroundColor(kFeedbackBarOrange);
    // Half of the 29 side, which makes the square button a circle; the two numbers have to change
    // together.
    sendButton_->layer().setCornerRadius(14.5);
    sendButton_->setImage(BaseHelperTheme::themeImageWithImageName(kSendImage));
    // The callback is looked up at the moment of the touch, so the owner can set it after
    // construction, as createEvents does, and a touch before that does nothing.
    sendButton_->addAction(ui::TouchUpInside, [this](ui::Control&) {
        if (feedbackFildTapped) feedbackFildTapped();
    });
    addSubview(sendButton_);
}

void FeedbackView::drawRect(cairo_t* cr, const ui::Rect& rect) {
    ui::draw::fillRect(cr, rect, ui::Color::white());
    // A line of width 1 centred on y 0.5 covers exactly 0 to 1, so the top border stays sharp and
    // is not spread over two rows.
    ui::draw::strokeLine(cr, {0, 0.5}, {rect.size.width, 0.5}, ui::Color::withRGB255(233, 233, 233), 1);
}

// ---- FeedbackViewController ----------------------------------------------------------------

void FeedbackViewController::createFields() {
    // Both views have to exist before createViews and createEvents run, since those use them
    // without a check.
    tableView = ui::View::make<ui::TableView>(view()->bounds());
    feedbackView_ = ui::View::make<FeedbackView>(ui::Rect{{0, view()->bounds().size.height - FeedbackView::kHeight},
                                                          {view()->bounds().size.width, FeedbackView::kHeight}});
}

void FeedbackViewController::createViews() {
    setTitle(kTitle);
    tableView->setFrame(view()->bounds());
    tableView->setBackgroundColor(ui::Color::clear());
    tableView->setSeparatorColor(ui::Color::clear());
    tableView->setSeparatorStyle(ui::TableViewCellSeparatorStyle::None);
    tableView->setAutoresizingMask(ui::FlexibleWidth | ui::FlexibleHeight);
    // Rows are measured as they come near the view, not all before the first frame.
    tableView->setEstimatedRowHeight(kEstimatedRowHeight);
    auto footer = ui::View::make<ui::View>();
    footer->setBackgroundColor(ui::Color::clear());
    tableView->setTableFooterView(footer);
    view()->addSubview(tableView);
    feedbackView_->setAutoresizingMask(ui::FlexibleTopMargin);
    view()->addSubview(feedbackView_);
    // The table gives up the bar's height so that its last row ends above the bar: a view 568 high
    // leaves 515.5 for the table. The masks set earlier keep this split on a resize, as the
    // table's height stretches and the bar's top margin does.
    ui::Rect frame = tableView->frame();
    frame.size.height -= FeedbackView::kHeight;
    tableView->setFrame(frame);
}

void FeedbackViewController::createEvents() {
    tableView->setDataSource(asDelegate<ui::TableViewDataSource>());
    tableView->setDelegate(asDelegate<ui::TableViewDelegate>());
    feedbackView_->feedbackFildTapped = weakly(&FeedbackViewController::feedbackBtnTapped);
    auto center = platform::NotificationCenter::defaultCenter();
    center->addObserver(this, ui::Keyboard::kWillShowNotification, weakly(&FeedbackViewController::keyboardWillShow));
    center->addObserver(this, ui::Keyboard::kWillHideNotification, weakly(&FeedbackViewController::keyboardWillHide));
    // The block is installed before the refresh is started, because the first load comes through
    // it; nothing else here asks for the list directly.
    initDownPullRefreshWithBlock(weakly(&FeedbackViewController::requestNewHomeworkListData));
    headerBeginRefreshing();
}

void FeedbackViewController::requestNewHomeworkListData() {
    // Both the success and the failure block end the refresh, or the header would keep spinning. A
    // failure leaves models_ and the rows as they were.
    FeedbackModuleData::shareInstance()->requestMyProblemWithParameters(
        FeedbackParams::paged(1, 20), [] {},
        whileShown([this](const std::vector<std::shared_ptr<ProblemModel>>& problems) {
            headerEndRefreshing();
            models_ = problems;
            tableView->setContentOffset({0, 0}, true);
            tableView->reloadData();
            verfilyModels();
        }),
        whileShown([this](const std::string&, int64_t) { headerEndRefreshing(); }));
}

// Reads models_, so it has to run after the new list is stored. A filled list also takes away the
// notice that an earlier empty reply may have left in the header.
void FeedbackViewController::verfilyModels() {
    if (!models_.empty()) {
        tableView->setTableHeaderView(nullptr);
        return;
    }
    auto label = ui::View::make<ui::Label>(ui::Rect{{0, 0}, {tableView->bounds().size.width, 50}});
    label->setBackgroundColor(ui::Color::withRGB255(243, 243, 243));
    label->setFont(ui::Font::system(15));
    label->setTextAlignment(ui::TextAlignment::Center);
    label->setTextColor(ui::Color::black());
    label->setText(kEmpty);
    tableView->setTableHeaderView(label);
}

void FeedbackViewController::feedbackBtnTapped() {
    auto field = feedbackView_->feedbackFild();
    // A copy is needed: the field is emptied below, before the request is built from this text.
    const std::string text = field->text();
    if (text.empty()) {
        field->becomeFirstResponder();
        return;
    }
    // Emptied before the request: a failed send loses the text.
    field->setText("");
    FeedbackModuleData::shareInstance()->requestProblemWithParameters(
        FeedbackParams::text(text), [] {}, whileShown([this](const std::string& sent) {
            // An answer other than "1" shows no prompt and starts no refresh. After "1" the new
            // question arrives through the reload; no row is added locally.
            if (sent != "1") return;
            showProgressHudWithText(kSent);
            headerBeginRefreshing();
        }),
        nullptr);
}

// Asks for a person to answer the question, then changes the model that the row already shows
// instead of loading the list again. The block holds the problem by shared pointer, so it outlives
// a refresh that replaces models_ in the meantime.
void FeedbackViewController::needArtificalServiceWithProblem(const std::shared_ptr<ProblemModel>& problem) {
    if (!problem) return;
    auto params = std::make_shared<FeedbackParams>();
    params->id = problem->base_id;
    FeedbackModuleData::shareInstance()->requestHelpWithParameters(
        params, [] {}, whileShown([this, problem](const std::string&) {
            problem->questionsList.clear();
            problem->isAnswer = "0";
            // The same placeholder that feedbackOwnProblems gives a waiting question, so the row
            // reads alike before and after the next refresh.
            auto waiting = std::make_shared<ReplyModel>();
            waiting->demo = FeedbackModuleData::kWaitingReply;
            problem->replyList = {waiting};
            tableView->reloadData();
            // The row is found now, by pointer, and not remembered from the tap. If a refresh has
            // put new models in the list, the old pointer is not found and the table does not
            // scroll. A match at the third entry gives row 2.
            auto found = std::find(models_.begin(), models_.end(), problem);
            if (found != models_.end()) {
                tableView->scrollToRowAtIndexPath(ui::IndexPath::forRow(found - models_.begin(), 0),
                                                  ui::TableViewScrollPosition::Middle, true);
            }
        }),
        nullptr);
}

void FeedbackViewController::openSuggestion(unsigned long row, unsigned long question) {
    // The order of the tests matters: row is checked before models_[row] is read. The indices come
    // from a cell and models_ may have been replaced since that cell was filled.
    if (row >= models_.size() || question >= models_[row]->questionsList.size() || !navigationController()) return;
    const auto& suggested = models_[row]->questionsList[question];
    auto detail = std::make_shared<ProblemDetailViewController>();
    // The detail screen gets a fresh model that carries just the id, because it loads the content
    // itself. A null suggestion leaves the id unset, and that screen then closes itself.
    detail->problemModel = std::make_shared<ProblemModel>();
    detail->problemModel->base_id = suggested ? suggested->base_id : std::nullopt;
    navigationController()->pushViewController(detail, true);
}

long FeedbackViewController::numberOfRowsInSection(ui::TableView&, long) {
    return static_cast<long>(models_.size());
}

std::shared_ptr<ui::TableViewCell> FeedbackViewController::cellForRowAtIndexPath(ui::TableView& table,
                                                                                 const ui::IndexPath& ip) {
    // The cast gives null both when there is no cell to reuse and when the cell is of another
    // type; a new one is made in either case.
    auto cell = std::dynamic_pointer_cast<FeedbackCell>(table.dequeueReusableCellWithIdentifier("identifer"));
    if (!cell) cell = ui::View::make<FeedbackCell>();
    cell->setIdx(static_cast<unsigned long>(ip.row));
    // at() throws for a row outside models_, so the row count the table holds must match the list.
    cell->setModel(models_.at(static_cast<size_t>(ip.row)));
    // Set again on each pass because a reused cell still carries the blocks of its former row. The
    // cell hands back a row number, which is turned into a model at the time of the tap and
    // checked against the current list.
    cell->artificalServiceTapped = whileShown([this](unsigned long row) {
        if (row < models_.size()) needArtificalServiceWithProblem(models_[row]);
    });
    cell->problemListTapped = weakly(&FeedbackViewController::openSuggestion);
    return cell;
}

double FeedbackViewController::heightForRowAtIndexPath(ui::TableView&, const ui::IndexPath& ip) {
    // Static, so a row can be measured without building its cell.
    return FeedbackCell::heightWithModel(models_.at(static_cast<size_t>(ip.row)));
}

void FeedbackViewController::didSelectRowAtIndexPath(ui::TableView& table, const ui::IndexPath& ip) {
    table.deselectRowAtIndexPath(ip, true);
    // Giving up focus lets the keyboard go, and keyboardWillHide then brings the bar down. The
    // unsent draft is dropped with it.
    feedbackView_->feedbackFild()->resignFirstResponder();
    feedbackView_->feedbackFild()->setText("");
}

// Takes the y of the bar's lower edge, not of its top: a bottom of 568 puts the origin at 568 -
// 52.5 = 515.5. The target is absolute, so repeated keyboard notifications do not add up.
void FeedbackViewController::moveBarBottomTo(double bottom) {
    ui::View::animate(kFeedbackBarMove, [this, bottom] {
        ui::Rect frame = feedbackView_->frame();
        frame.origin.y = bottom - frame.size.height;
        feedbackView_->setFrame(frame);
    });
}

void FeedbackViewController::keyboardWillShow(const platform::Notification& notification) {
    auto info = ui::KeyboardInfo::from(notification);
    if (!info) return;
    // The table keeps its height while the keyboard is up, so the raised bar lies over the rows
    // and has to be in front of them.
    view()->bringSubviewToFront(feedbackView_.get());
    // With a view 568 high and a keyboard of 216 the bar's lower edge goes to 352 and its top to
    // 299.5.
    moveBarBottomTo(view()->bounds().size.height - info->frameEnd.size.height);
}

void FeedbackViewController::keyboardWillHide(const platform::Notification&) {
    moveBarBottomTo(view()->bounds().size.height);
}

}  // namespace quv
