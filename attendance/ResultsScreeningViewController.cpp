/*
 * Lets the user choose score categories and subjects and hands their ids to the delegate. The
 * loaded scoreModel feeds a table with two foldable sections: one row per category, and a single
 * row holding a grid of subject buttons. The choices live in typeSelectData and subjectSelectData,
 * next to flags for the two select-all buttons, the open sections and the ban on selecting all
 * subjects. Most taps change this state and reload the table, which draws headers and cells from
 * it again; a subject button restyles itself without a reload. Saving pops the screen first and
 * then passes on the joined ids.
 */
#include "attendance/ResultsScreeningViewController.h"

#include <algorithm>
#include <cmath>

#include "attendance/ScoreModels.h"
#include "attendance/ScoreModuleData.h"
#include "data/RoadTypes.h"
#include "helpers/BaseHelperPrompts.h"
#include "helpers/BaseHelperTheme.h"
#include "platform/ui/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TableViewCell.h"
#include "shell/PromptViews.h"
#include "shell/base/ScreenClass.h"
#include "utilities/NSStringCategory.h"
#include "views/buttons/NbButton.h"

using platform::ui::Button;
using platform::ui::Color;
using platform::ui::Font;
using platform::ui::Rect;
using platform::ui::View;

namespace quv {

QUV_REGISTER_SCREEN(ResultsScreeningViewController)

namespace {

constexpr int64_t kScreeningSaveItem = 3;

double screeningScreenWidth() {
    return platform::ui::Screen::main().bounds.width();
}

double subjectGridHeight(size_t subjects) {
    // Counts three subjects to a row and 60 points to a row: seven subjects give ceil(7 / 3) = 3
    // rows, or 180. The cast keeps the fraction, as whole-number division would lose the last,
    // partly filled row.
    return std::ceil(static_cast<double>(subjects) / 3) * 60;
}

bool screeningBlank(const std::optional<std::string>& text) {
    return NSStringCategory::isNullOrEmpty(text);
}

template <class T>
void removeModel(std::vector<std::shared_ptr<T>>& list, const std::shared_ptr<T>& model) {
    // std::remove just moves the kept entries forward, and erase then cuts off the tail. Entries
    // are compared as pointers, so another object with the same content stays in the list.
    list.erase(std::remove(list.begin(), list.end(), model), list.end());
}

// Taking the id as a pointer to member lets the category and subject lists share this code,
// although their id fields have different names.
template <class T, class Id>
std::string joinedIds(const std::vector<std::shared_ptr<T>>& list, Id T::*id) {
    std::string text;
    for (const auto& model : list) {
        if (!model) continue;
        // The comma depends on the text so far and not on the position, so a skipped null leaves
        // no stray comma: the ids 3, null and 7 give "3,7". An empty list gives an empty text.
        if (!text.empty()) text += ",";
        text += std::to_string((*model).*id);
    }
    return text;
}

}  // namespace

ResultsScreeningViewController::GridColumns ResultsScreeningViewController::gridColumns(double screenWidth) {
    // On a very narrow screen the division could give 0. The lower bound of 1 protects
    // createSubjectButtonView, which divides by the number of columns.
    const long columns = std::max(1L, static_cast<long>((screenWidth - 30) / kSubjectButtonWidth));
    // One column has no pitch of its own.
    if (columns < 2) return {columns, kSubjectButtonWidth};
    // Spreads the leftover width over the gaps between columns. If the buttons were 100 wide, a
    // 375-point screen would fit 3 columns in its 345 usable points, and the pitch would be 45 / 2
    // + 100 = 122.5.
    return {columns, (screenWidth - 30 - kSubjectButtonWidth * columns) / (columns - 1) + kSubjectButtonWidth};
}

std::string ResultsScreeningViewController::joinedCategoryIds(
    const std::vector<std::shared_ptr<ScoreCategoryModel>>& list) {
    return joinedIds(list, &ScoreCategoryModel::categoryId);
}

std::string ResultsScreeningViewController::joinedSubjectIds(
    const std::vector<std::shared_ptr<Subject4ScoreModel>>& list) {
    return joinedIds(list, &Subject4ScoreModel::subjectId);
}

std::shared_ptr<Button> ResultsScreeningViewController::selectAllButton(long section) const {
    if (section < 0 || section > 1) return nullptr;
    // The header owns its button and this array does not keep it alive, so the result is null once
    // that header is gone or before one was made.
    return selectAll_[section].lock();
}

size_t ResultsScreeningViewController::categoryCount() const {
    // Counts as 0 until a model has arrived, so callers can use the count as their bounds check
    // without testing the model too.
    return scoreModel ? scoreModel->categories.size() : 0;
}

size_t ResultsScreeningViewController::subjectCount() const {
    return scoreModel ? scoreModel->subjects.size() : 0;
}

// ---- The screen contract ----

void ResultsScreeningViewController::createFields() {
    const auto screen = platform::ui::Screen::main().bounds;
    mainTableView = View::make<platform::ui::TableView>(Rect(0, 0, screen.width(), screen.height() - 64),
                                                        platform::ui::TableViewStyle::Plain);
}

void ResultsScreeningViewController::createViews() {
    mainTableView->setBackgroundColor(Color::white());
    view()->addSubview(mainTableView);
    setTitle(kTitle);
}

void ResultsScreeningViewController::createEvents() {
    mainTableView->setDataSource(asDelegate<platform::ui::TableViewDataSource>());
    mainTableView->setDelegate(asDelegate<platform::ui::TableViewDelegate>());
    navItemType(kScreeningSaveItem, false, whileShown([this] { requestQueryResult(); }));
    // The request goes out last, when the table already has its data source for the reload in the
    // reply.
    requestDataWithResultsType();
}

// Loads the choices to offer; called once on opening and again by the retry button after a
// failure.
void ResultsScreeningViewController::requestDataWithResultsType() {
    BaseHelperPrompts::showProgressLoadingInView(*view());
    ScoreModuleData::sharedScoreModuleData()->requestScoreFilterList(
        [] {}, whileShown([this](const std::shared_ptr<ScoreFiterModel>& model) {
            BaseHelperPrompts::hideProgressHudInView(*view());
            scoreModel = model;
            mainTableView->reloadData();
            // The old prompt or failure view goes first, so a retry that succeeds does not leave
            // it lying over the table.
            TzUIViewHelper::removePromptViewInView(*view());
            // Both counts are 0 for a null model as well, so that case gets the same prompt as a
            // model with empty lists.
            if (categoryCount() == 0 && subjectCount() == 0) {
                const double frameHeight =
                    platform::ui::Screen::main().bounds.height() - platform::ui::Application::kStatusBarHeight;
                TzUIViewHelper::showPromptViewInView(
                    *view(), Rect(0, 0, screeningScreenWidth(), frameHeight - 44 - 49),
                    BaseHelperTheme::themeImageWithImageName("empty/km_empty_check_report"), "", nullptr);
            }
        }),
        whileShown([this](const std::string& text, int64_t code) {
            BaseHelperPrompts::hideProgressHudInView(*view());
            showProgressHudWithFailText(text, code);
            // If an earlier load succeeded, its choices remain usable and the failure text is
            // enough.
            if (scoreModel) return;
            auto retry = whileShown([this](Button& button) {
                button.addAction(platform::ui::TouchUpInside,
                                 whileShown([this](platform::ui::Control&) { requestDataWithResultsType(); }));
            });
            if (code == response::kNoNetwork) {
                QuvUIDataPromptHelper::NoNetworkInView(*view(), retry);
            } else {
                QuvUIDataPromptHelper::DataErrorInView(*view(), retry);
            }
        }));
}

void ResultsScreeningViewController::requestQueryResult() {
    // Keeps the screen alive while it hands over.
    auto keep = sharedController();
    // The pop comes before the hand-over, so the list is already on its way back when it starts
    // loading. The selection is read after this line, which is why the screen has to outlive the
    // pop.
    if (auto* nav = navigationController()) nav->popViewController(true);
    // The screen does not own its listener. If that is gone, nothing is passed on and the screen
    // has still closed.
    if (auto listener = delegate.lock()) {
        listener->ScreeningResultWithCategoryString(joinedCategoryIds(typeSelectData),
                                                    joinedSubjectIds(subjectSelectData));
    }
}

void ResultsScreeningViewController::expandTypeCell() {
    isExpandTypeCell = !isExpandTypeCell;
    // The reload makes the table ask again for the row count and for the header, whose arrow shows
    // whether the section is open.
    mainTableView->reloadData();
}

void ResultsScreeningViewController::expandSubjectCell() {
    isExpandSubjectCell = !isExpandSubjectCell;
    mainTableView->reloadData();
}

void ResultsScreeningViewController::selectAllTypeButton() {
    isSelectedAllType = !isSelectedAllType;
    // Cleared in both directions: switching off drops the categories, and switching on starts from
    // an empty list, so those ticked one by one before are not added twice.
    typeSelectData.clear();
    // With all categories chosen the select-all button for subjects is blocked; switching back
    // releases it.
    banSelectSubject = isSelectedAllType;
    if (isSelectedAllType && scoreModel) {
        for (const auto& category : scoreModel->categories) typeSelectData.push_back(category);
    }
    mainTableView->reloadData();
}

void ResultsScreeningViewController::selectAllSubjectButton(Button* button) {
    // Having all categories selected outranks the checks below: the button is disabled and the
    // subject choice stays untouched.
    if (isSelectedAllType) {
        banSelectSubject = true;
        if (button) button->setEnabled(false);
        return;
    }
    // One category of the totals type is enough to block the button, so the loop stops at the
    // first it meets. For a plain category followed by a totals one the flag goes to false and
    // then to true. With no category chosen the loop does not run, and the flag keeps the value
    // the last category change gave it.
    for (const auto& category : typeSelectData) {
        if (category->type == ScoreCategoryModel::kTotals) {
            banSelectSubject = true;
            break;
        }
        banSelectSubject = false;
    }
    if (banSelectSubject) {
        if (button) button->setEnabled(false);
        isSelectedAllSubject = false;
    } else {
        if (button) button->setEnabled(true);
        isSelectedAllSubject = !isSelectedAllSubject;
        // Clearing first keeps subjects that were tapped one by one from being listed twice once
        // the whole list is added.
        subjectSelectData.clear();
        if (isSelectedAllSubject && scoreModel) {
            for (const auto& subject : scoreModel->subjects) subjectSelectData.push_back(subject);
        }
    }
    mainTableView->reloadData();
}

void ResultsScreeningViewController::styleSubjectButton(Button& button, bool chosen) {
    const Color ground = chosen ? BaseHelperTheme::currentThemeColor() : Color::white();
    button.setBackgroundColor(ground);
    button.layer().setBorderColor(chosen ? BaseHelperTheme::currentThemeColor() : Color::lightGray());
}

void ResultsScreeningViewController::subjectButtonClick(Button& button) {
    // The tag holds the base value plus the subject's position, as set in createSubjectButtonView.
    // The range check keeps a tag outside the current subject list from being used as an index.
    const int64_t index = button.tag() - kSubjectButtonTag;
    if (!scoreModel || index < 0 || index >= static_cast<int64_t>(subjectCount())) return;
    const auto subject = scoreModel->subjects[static_cast<size_t>(index)];
    button.setSelected(!button.isSelected());
    // The style is applied after the toggle, so it follows the new state. No reload is needed,
    // because a tap changes nothing outside this button and the list of chosen subjects.
    styleSubjectButton(button, button.isSelected());
    if (button.isSelected()) {
        subjectSelectData.push_back(subject);
    } else {
        removeModel(subjectSelectData, subject);
    }
}

std::shared_ptr<View> ResultsScreeningViewController::createSubjectButtonView() {
    const double w = screeningScreenWidth();
    const size_t n = subjectCount();
    auto grid = View::make<View>(Rect(0, 0, w, subjectGridHeight(n)));
    grid->setBackgroundColor(Color::white());
    grid->setTag(kSubjectGridTag);
    const GridColumns layout = gridColumns(w);
    for (size_t i = 0; i < n; ++i) {
        const long column = static_cast<long>(i) % layout.columns;
        const long row = static_cast<long>(i) / layout.columns;
        // Fills the grid row by row. With 3 columns, button 4 lands in column 1 of row 1, at x =
        // 15 + pitch and y = 10 + 50 = 60; rows are 50 apart and buttons 40 high, so a gap of 10
        // remains.
        auto button = View::make<Button>(Rect(15 + column * layout.pitch, 10 + row * 50, kSubjectButtonWidth, 40));
        button->setTag(kSubjectButtonTag + static_cast<int64_t>(i));
        button->layer().setCornerRadius(5);
        button->layer().setBorderWidth(0.5);
        // Buttons start out unchosen; cellForRowAtIndexPath sets their real state right after the
        // grid has been added to its cell.
        styleSubjectButton(*button, false);
        const auto& subject = scoreModel->subjects[i];
        // The title is more than a label: cellForRowAtIndexPath compares it with the names of the
        // chosen subjects to find out which buttons to mark.
        button->setTitle(subject ? subject->name.value_or("") : "");
        button->titleLabel()->setFont(Font::system(16));
        button->setTitleColor(Color::black());
        button->setTitleColor(Color::white(), platform::ui::StateSelected);
        button->addAction(platform::ui::TouchUpInside, whileShown([this](platform::ui::Control& sender) {
                              if (auto* tapped = dynamic_cast<Button*>(&sender)) subjectButtonClick(*tapped);
                          }));
        grid->addSubview(button);
    }
    return grid;
}

// ---- Table ----

long ResultsScreeningViewController::numberOfSectionsInTableView(platform::ui::TableView&) {
    // Without a model there are no sections, so no headers appear before the first reply.
    return scoreModel ? 2 : 0;
}

long ResultsScreeningViewController::numberOfRowsInSection(platform::ui::TableView&, long section) {
    // A folded section reports no rows and keeps its header, which is where it can be opened
    // again. The subject section has one row at most, as the whole grid sits in a single cell.
    if (section == 0) return isExpandTypeCell ? static_cast<long>(categoryCount()) : 0;
    return isExpandSubjectCell ? 1 : 0;
}

double ResultsScreeningViewController::heightForRowAtIndexPath(platform::ui::TableView&,
                                                               const platform::ui::IndexPath& path) {
    return path.section == 0 ? 44 : subjectGridHeight(subjectCount());
}

// Builds a new header on each call. Whatever it shows must come from the screen's flags, since
// nothing set on an old header's buttons carries over.
std::shared_ptr<View> ResultsScreeningViewController::viewForHeaderInSection(platform::ui::TableView&, long section) {
    const double w = screeningScreenWidth();
    auto header = View::make<View>(Rect(0, 0, w, 44));
    header->setBackgroundColor(Color::withRGBA(0.946, 0.951, 0.946));
    const bool open = section == 0 ? isExpandTypeCell : isExpandSubjectCell;
    auto title = View::make<Button>(Rect(5, 2, 100, 40));
    title->setBackgroundColor(Color::clear());
    title->setTitle(section == 0 ? "选择类型" : "选择科目");
    title->setTitleColor(Color::gray());
    title->titleLabel()->setFont(Font::system(16));
    title->setImage(BaseHelperTheme::themeImageWithImageName(open ? "show_down_icon" : "show_left_icon"));
    title->setImageEdgeInsets({.top = 0, .left = -5, .bottom = 0, .right = 0});
    title->addAction(platform::ui::TouchUpInside, whileShown([this, section](platform::ui::Control&) {
                         if (section == 0) {
                             expandTypeCell();
                         } else {
                             expandSubjectCell();
                         }
                     }));
    header->addSubview(title);
    // Button and caption are placed from the right edge: on a 375-point screen the button spans
    // 290 to 316 and the caption starts at 320.
    auto all = View::make<Button>(Rect(w - 85, 9, 26, 26));
    all->setBackgroundImage(BaseHelperTheme::themeImageWithImageName("cell_no_select_icon"));
    const auto chosen = BaseHelperTheme::themeImageWithImageName("cell_select_icon");
    all->setBackgroundImage(chosen, platform::ui::StateHighlighted);
    all->setBackgroundImage(chosen, platform::ui::StateSelected);
    if (section == 0) {
        all->setSelected(isSelectedAllType);
        all->addAction(platform::ui::TouchUpInside,
                       whileShown([this](platform::ui::Control&) { selectAllTypeButton(); }));
    } else {
        all->setEnabled(!banSelectSubject);
        // While the ban holds, the button is drawn unselected even if the select-all flag for
        // subjects is still set.
        all->setSelected(!banSelectSubject && isSelectedAllSubject);
        all->addAction(platform::ui::TouchUpInside, whileShown([this](platform::ui::Control& sender) {
                           selectAllSubjectButton(dynamic_cast<Button*>(&sender));
                       }));
    }
    header->addSubview(all);
    // Points selectAllButton at the newest header. The check keeps the index inside the two
    // entries.
    if (section == 0 || section == 1) selectAll_[section] = all;
    auto label = View::make<platform::ui::Label>(Rect(w - 55, 7, 35, 30));
    label->setBackgroundColor(Color::clear());
    label->setFont(Font::system(17));
    label->setText("全选");
    header->addSubview(label);
    return header;
}

std::shared_ptr<platform::ui::TableViewCell> ResultsScreeningViewController::cellForRowAtIndexPath(
    platform::ui::TableView& table, const platform::ui::IndexPath& path) {
    // The section is part of the identifier, so a category cell is not reused for the grid, nor
    // the grid cell for a category.
    const std::string identifier = "ResultsScreeningCell-" + std::to_string(path.section);
    auto cell = table.dequeueReusableCellWithIdentifier(identifier);
    if (!cell) {
        cell = std::make_shared<platform::ui::TableViewCell>(platform::ui::TableViewCellStyle::Default, identifier);
        cell->setSelectionStyle(platform::ui::TableViewCellSelectionStyle::None);
        // The grid is built once with its cell; later passes reuse the buttons and just set their
        // state.
        if (path.section == 1) cell->contentView()->addSubview(createSubjectButtonView());
    }
    if (path.section == 0) {
        if (path.row >= static_cast<long>(categoryCount())) return cell;
        const auto category = scoreModel->categories[static_cast<size_t>(path.row)];
        // Chosen means that this very object is in the list, since shared pointers are compared by
        // address.
        const bool chosen = std::find(typeSelectData.begin(), typeSelectData.end(), category) != typeSelectData.end();
        cell->textLabel()->setText(category ? category->name.value_or("") : "");
        cell->textLabel()->setFont(Font::system(16));
        // Colour and tick are set for both outcomes, because a reused cell may still carry the
        // look of a chosen category.
        cell->textLabel()->setTextColor(chosen ? BaseHelperTheme::currentThemeColor() : Color::black());
        cell->setAccessoryType(chosen ? platform::ui::TableViewCellAccessoryType::Checkmark
                                      : platform::ui::TableViewCellAccessoryType::None);
        return cell;
    }
    auto grid = cell->contentView()->viewWithTag(kSubjectGridTag);
    if (!grid) return cell;
    for (const auto& child : grid->subviews()) {
        auto button = std::dynamic_pointer_cast<Button>(child);
        if (!button) continue;
        // With the select-all flag set, each button is marked without looking at the list.
        if (isSelectedAllSubject) {
            button->setSelected(true);
            styleSubjectButton(*button, true);
            continue;
        }
        const std::optional<std::string> title = button->titleForState(platform::ui::StateNormal);
        // A button knows its title and not its model, so the match goes by name. Blank names and
        // titles are ruled out, as otherwise a nameless button would count as chosen along with a
        // nameless subject.
        const bool named = std::any_of(subjectSelectData.begin(), subjectSelectData.end(), [&](const auto& subject) {
            return subject && !screeningBlank(subject->name) && !screeningBlank(title) && subject->name == title;
        });
        button->setSelected(named);
        styleSubjectButton(*button, named);
    }
    return cell;
}

void ResultsScreeningViewController::didSelectRowAtIndexPath(platform::ui::TableView& table,
                                                             const platform::ui::IndexPath& path) {
    // The row's own highlight is dropped at once, as the choice is shown by the tick and the text
    // colour.
    table.deselectRowAtIndexPath(path, false);
    // Taps in the subject section are left to its buttons. The count is 0 without a model, so the
    // access below is reached just when there is one.
    if (path.section != 0 || path.row >= static_cast<long>(categoryCount())) return;
    const auto category = scoreModel->categories[static_cast<size_t>(path.row)];
    const auto found = std::find(typeSelectData.begin(), typeSelectData.end(), category);
    if (found != typeSelectData.end()) {
        typeSelectData.erase(found);
        // Removing a totals category lifts the ban for the moment, and the loop below sets it
        // again if another one is still chosen. With two of them ticked, unticking one takes the
        // flag to false and back to true.
        if (category->type == ScoreCategoryModel::kTotals) banSelectSubject = false;
        for (const auto& other : typeSelectData) {
            if (other->type == ScoreCategoryModel::kTotals) banSelectSubject = true;
        }
    } else {
        typeSelectData.push_back(category);
        if (category->type == ScoreCategoryModel::kTotals) banSelectSubject = true;
    }
    // The reload updates the tick of this row and also the subject header, whose select-all button
    // is enabled or disabled by the flag.
    mainTableView->reloadData();
}

}  // namespace quv
