// The questionnaire list and the reward list share their table, their row
// and their paging parameters.
#include "data/PagingParams.h"
#include "desk/HomeModels.h"
#include "desk/MainIndexModuleData.h"
#include "helpers/BaseHelperPrompts.h"
#include "helpers/BaseHelperText.h"
#include "helpers/BaseHelperTheme.h"
#include "platform/ui/Button.h"
#include "platform/ui/Screen.h"
#include "settings/reviews/QuestionnairesCell.h"
#include "settings/reviews/RewardsListViewController.h"
#include "settings/reviews/TeacherQuestionnairesViewController.h"
#include "shell/PromptViews.h"
#include "shell/RouteHelper.h"
#include "shell/base/ScreenClass.h"

namespace quv {

namespace ui = platform::ui;

// The questionnaire list opens the rewards by the string kRewardsScreen, so that string and the
// class name registered here have to change together.
QUV_REGISTER_SCREEN(TeacherQuestionnairesViewController)
QUV_REGISTER_SCREEN(RewardsListViewController)

namespace {

// Returns a table with no data source, delegate or parent; each createViews attaches its own. On a
// 375 by 667 screen the table is 375 by 603.
std::shared_ptr<ui::TableView> questionnaireTable() {
    const ui::Rect screen = ui::Screen::main().bounds;
    auto table = ui::View::make<ui::TableView>(ui::Rect{{0, 0}, {screen.width(), screen.height() - 64}});
    table->setSeparatorStyle(ui::TableViewCellSeparatorStyle::SingleLine);
    table->setSeparatorInset({0, 10, 0, 10});
    table->setSeparatorColor(ui::Color::lightGray());
    table->setBackgroundColor(ui::Color::clear());
    BaseHelperText::setExtraCellLineHidden(*table);
    return table;
}

// Makes new parameters for each request and sets no position in the list, so repeated requests ask
// for the same first page of ten.
std::shared_ptr<const PullParams> questionnaireFirstPage() {
    auto params = std::make_shared<PullParams>();
    params->pullType = 1;
    params->size = TeacherQuestionnairesViewController::kPageSize;
    return params;
}

// The kind counts only when a row is built; a dequeued row keeps the views it was made with. That
// holds together because each table asks for one kind only. An empty queue or a row of another
// class both give null from the cast, and a new row is made.
std::shared_ptr<QuestionnairesCell> questionnaireRow(ui::TableView& table, int64_t kind) {
    auto cell = std::dynamic_pointer_cast<QuestionnairesCell>(
        table.dequeueReusableCellWithIdentifier(QuestionnairesCell::kReuseIdentifier));
    if (!cell) cell = ui::View::make<QuestionnairesCell>(kind);
    return cell;
}

}  // namespace

// ---- Questionnaires ----------------------------------------------------------------------

std::string TeacherQuestionnairesViewController::pageAddress(const std::string& url) {
    // The braces are literal text: no token is filled in here, so the result is a template and not
    // yet an address to load.
    return url + "?token={token}";
}

void TeacherQuestionnairesViewController::viewDidLoad() {
    BaseLogicViewController::viewDidLoad();
    navItemIsLeft(false, std::string(kRewardsTitle),
                  whileShown([this] { RouteHelper::navigationToVCWithSelf(sharedController(), kRewardsScreen); }));
}

// mainTable_ has to exist before a request ends, since both the success handler and the failure
// footer dereference it.
void TeacherQuestionnairesViewController::createViews() {
    mainTable_ = questionnaireTable();
    mainTable_->setDataSource(asDelegate<ui::TableViewDataSource>());
    mainTable_->setDelegate(asDelegate<ui::TableViewDelegate>());
    view()->addSubview(mainTable_);
}

void TeacherQuestionnairesViewController::viewWillAppear(bool animated) {
    BaseLogicViewController::viewWillAppear(animated);
    // Asking here and not in viewDidLoad lets the badges catch up when the user returns from a
    // questionnaire's page.
    requestQuestionnairesData();
}

void TeacherQuestionnairesViewController::viewWillDisappear(bool animated) {
    BaseLogicViewController::viewWillDisappear(animated);
    // No handler is passed, as this screen makes no use of the answer while it is going away.
    MainIndexModuleData::requestHasNewQuestionnaires(kPageSize, nullptr);
}

// Shows the spinner, and both outcomes take it down before anything else. Success replaces the
// rows or shows the empty prompt; failure goes through showListFailure and then shows the text.
void TeacherQuestionnairesViewController::requestQuestionnairesData() {
    MainIndexModuleData::requestQuestionnaires(
        questionnaireFirstPage(), whileShown([this] { BaseHelperPrompts::showProgressLoadingInView(*view()); }),
        whileShown([this](const std::vector<std::shared_ptr<QuestionnaireModel>>& list) {
            BaseHelperPrompts::hideProgressHudInView(*view());
            BaseHelperText::setExtraCellLineHidden(*mainTable_);
            // Null entries are dropped here because didSelectRowAtIndexPath reads the status of a
            // row's entry without a check. An answer holding nothing but nulls counts as empty.
            std::vector<std::shared_ptr<QuestionnaireModel>> shown;
            for (const auto& item : list)
                if (item) shown.push_back(item);
            if (!shown.empty()) {
                TzUIViewHelper::removePromptViewInView(*view());
                // Replaces the list where the reward list appends: this request repeats on each
                // appearance, and appending ten entries to the same ten would show twenty rows.
                dataSource_ = shown;
                mainTable_->reloadData();
            } else {
                TzUIViewHelper::showPromptViewInView(
                    *view(), ui::Rect{{0, 80}, {ui::Screen::main().bounds.width(), 150}},
                    BaseHelperTheme::themeImageWithImageName("emptyDataIcon.pics/bussinessEmptyData"), "暂无数据",
                    nullptr);
            }
        }),
        whileShown([this](const std::string& text, int64_t code) {
            BaseHelperPrompts::hideProgressHudInView(*view());
            showListFailure(code);
            showProgressHudWithFailText(text, code);
        }));
}

void TeacherQuestionnairesViewController::showListFailure(int64_t code) {
    // Questionnaires shown stay, with the failure's text alone.
    if (!dataSource_.empty()) return;
    // Not "no questionnaires": the list did not load.
    TzUIViewHelper::removePromptViewInView(*view());
    // The footer belongs to the table and not to a section, so it can show while an empty list
    // reports no sections. Retrying resets the footer area first and then runs the same request,
    // which can end here again.
    QuvUIDataPromptHelper::FailureAsTableFooter(*mainTable_, code, whileShown([this] {
        BaseHelperText::setExtraCellLineHidden(*mainTable_);
        requestQuestionnairesData();
    }));
}

// Reached from a row's arrow, by way of the delegate. The state is not checked again because
// lookOfState gives the arrow to state 1 alone. Unlike a tap on the row, this adds no token
// template to the address.
void TeacherQuestionnairesViewController::didReadedQuestionnairesWithData(
    const std::shared_ptr<QuestionnaireModel>& questionnaire) {
    if (!questionnaire) return;
    goToWebviewWithCpIdOrAppId("", questionnaire->url, kPageTitle);
}

long TeacherQuestionnairesViewController::numberOfSectionsInTableView(ui::TableView&) {
    // An empty list has no section, so no row is asked for and at() below is not reached with an
    // empty vector.
    return dataSource_.empty() ? 0 : 1;
}

long TeacherQuestionnairesViewController::numberOfRowsInSection(ui::TableView&, long) {
    return static_cast<long>(dataSource_.size());
}

std::shared_ptr<ui::TableViewCell> TeacherQuestionnairesViewController::cellForRowAtIndexPath(ui::TableView& table,
                                                                                              const ui::IndexPath& ip) {
    auto cell = questionnaireRow(table, QuestionnairesCell::kQuestionnaire);
    cell->setSelectionStyle(ui::TableViewCellSelectionStyle::Gray);
    // Set each time the row is handed out, since a new row starts with an empty delegate and its
    // arrow would do nothing.
    cell->delegate = asDelegate<QuestionnairesDelegate>();
    // at() throws when the row lies past the end, so a change to dataSource_ has to be followed by
    // reloadData before the table asks for rows again.
    cell->updateQuestionairesData(dataSource_.at(static_cast<size_t>(ip.row)));
    return cell;
}

double TeacherQuestionnairesViewController::heightForRowAtIndexPath(ui::TableView&, const ui::IndexPath&) {
    return QuestionnairesCell::kRowHeight;
}

void TeacherQuestionnairesViewController::didSelectRowAtIndexPath(ui::TableView& table, const ui::IndexPath& ip) {
    // Comes before the checks so that a row which opens nothing loses its highlight too: a tap on
    // an answered questionnaire, state 2, ends two lines further down.
    table.deselectRowAtIndexPath(ip, true);
    const auto& questionnaire = dataSource_.at(static_cast<size_t>(ip.row));
    if (!QuestionnairesCell::lookOfState(questionnaire->status).opens) return;
    // The identity goes on only through UserInfoQuery::appendToURL, which
    // leaves an address of another host without it.
    if (!questionnaire->url) return;
    // The final true is passed on this path only; the arrow's call leaves that argument at its
    // default.
    goToWebviewWithCpIdOrAppId("", pageAddress(*questionnaire->url), kPageTitle, true);
}

// ---- Rewards -----------------------------------------------------------------------------

void RewardsListViewController::viewDidLoad() {
    BaseLogicViewController::viewDidLoad();
    setTitle(kTitle);
    // Asked once on loading and not on each appearance, which the appending in the success handler
    // relies on: coming back to the screen must not add the same rewards again.
    requestRewardListData();
}

void RewardsListViewController::createViews() {
    rewardTable_ = questionnaireTable();
    rewardTable_->setDataSource(asDelegate<ui::TableViewDataSource>());
    rewardTable_->setDelegate(asDelegate<ui::TableViewDelegate>());
    view()->addSubview(rewardTable_);
}

// Ends in one of four ways: rows, the empty prompt, the failure text over rows already shown, or
// the failure text with a retry prompt. The spinner is taken down first in each.
void RewardsListViewController::requestRewardListData() {
    MainIndexModuleData::requestQuestionnaireRewards(
        questionnaireFirstPage(), whileShown([this] { BaseHelperPrompts::showProgressLoadingInView(*view()); }),
        whileShown([this](const std::vector<std::shared_ptr<QuestionnaireRewardModel>>& list) {
            BaseHelperPrompts::hideProgressHudInView(*view());
            std::vector<std::shared_ptr<QuestionnaireRewardModel>> shown;
            for (const auto& item : list)
                if (item) shown.push_back(item);
            if (!shown.empty()) {
                TzUIViewHelper::removePromptViewInView(*view());
                // Appends, so a caller has to start with an empty list or the first page shows
                // twice. Both callers here do: viewDidLoad runs before any rows arrive, and the
                // retry is offered only while there are none.
                dataSource_.insert(dataSource_.end(), shown.begin(), shown.end());
                rewardTable_->reloadData();
            } else {
                TzUIViewHelper::removePromptViewInView(*view());
                const ui::Rect screen = ui::Screen::main().bounds;
                // Leaves 113 points free below the prompt: a 667-point screen gives it a height of
                // 554.
                TzUIViewHelper::showPromptViewInView(
                    *view(), ui::Rect{{0, 0}, {screen.width(), screen.height() - 20 - 44 - 49}},
                    BaseHelperTheme::themeImageWithImageName(kEmptyImage), "暂无数据", nullptr);
            }
        }),
        whileShown([this](const std::string& text, int64_t code) {
            BaseHelperPrompts::hideProgressHudInView(*view());
            showProgressHudWithFailText(text, code);
            // With rewards on screen the text is enough; a prompt laid over the view would cover
            // them.
            if (!dataSource_.empty()) return;
            // This does not retry by itself: it receives the prompt's button and attaches the tap
            // to it. The tap removes the prompt before asking again, so the old failure does not
            // stay under the new spinner or the rows.
            auto retry = whileShown([this](ui::Button& button) {
                button.addAction(ui::TouchUpInside, whileShown([this](ui::Control&) {
                                     TzUIViewHelper::removePromptViewInView(*view());
                                     requestRewardListData();
                                 }));
            });
            // Only the choice of prompt depends on the code; both prompts get the same retry.
            if (code == -99) {
                QuvUIDataPromptHelper::NoNetworkInView(*view(), retry);
            } else {
                QuvUIDataPromptHelper::DataErrorInView(*view(), retry);
            }
        }));
}

long RewardsListViewController::numberOfSectionsInTableView(ui::TableView&) {
    return dataSource_.empty() ? 0 : 1;
}

long RewardsListViewController::numberOfRowsInSection(ui::TableView&, long) {
    return static_cast<long>(dataSource_.size());
}

std::shared_ptr<ui::TableViewCell> RewardsListViewController::cellForRowAtIndexPath(ui::TableView& table,
                                                                                    const ui::IndexPath& ip) {
    // No delegate is set, since a reward row is built without the arrow that would call it.
    auto cell = questionnaireRow(table, QuestionnairesCell::kReward);
    cell->updateRewardData(dataSource_.at(static_cast<size_t>(ip.row)));
    return cell;
}

double RewardsListViewController::heightForRowAtIndexPath(ui::TableView&, const ui::IndexPath&) {
    return QuestionnairesCell::kRowHeight;
}

void RewardsListViewController::didSelectRowAtIndexPath(ui::TableView& table, const ui::IndexPath& ip) {
    // Rewards open nothing, so clearing the highlight is all a tap does.
    table.deselectRowAtIndexPath(ip, true);
}

}  // namespace quv
