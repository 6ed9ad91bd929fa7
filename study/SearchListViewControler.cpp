/*
 * Runs a search screen laid over the root controller: one table shows either past keywords or the
 * apps found, and isSearching_ decides which. The whole history, newest first, is held apart from
 * the filtered part on display and is written to the user defaults under the current role at each
 * search from the bar. A keyword typed or picked goes out as a request whose answer fills the
 * table; picking an app closes the screen and hands the app to the delegate. The history must be
 * loaded and the fields created before the views are laid out.
 */
#include "study/SearchListViewControler.h"

#include "core-session/QuvGlobal.h"
#include "data/DataDefault.h"
#include "helpers/BaseHelperImages.h"
#include "helpers/BaseHelperPrompts.h"
#include "helpers/BaseHelperText.h"
#include "helpers/BaseHelperTheme.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TextField.h"
#include "platform/ui/Window.h"
#include "shell/PromptViews.h"
#include "shell/base/ScreenClass.h"
#include "study/CPModels.h"
#include "study/CPModuleData.h"
#include "study/SearchListViewControlerDelegate.h"
#include "study/StudyCells.h"

using platform::ui::Color;
using platform::ui::Rect;
using platform::ui::View;

namespace quv {

QUV_REGISTER_SCREEN(SearchListViewControler)

namespace {

constexpr const char* kKeywordCell = "UITableViewCell";
constexpr const char* kAppCell = "StudyAppRecordCell";

double searchScreenWidth() {
    return platform::ui::Screen::main().bounds.width();
}

Color searchGround() {
    return Color::withRGBA(0.965, 0.965, 0.957);
}

// Gives one part more than there are commas and keeps empty parts: "a,,b" gives "a", "" and "b",
// and an empty text gives one empty part, not none.
std::vector<std::string> splitAtCommas(const std::string& text) {
    std::vector<std::string> parts;
    size_t start = 0;
    while (true) {
        const size_t at = text.find(',', start);
        parts.push_back(text.substr(start, at == std::string::npos ? std::string::npos : at - start));
        if (at == std::string::npos) return parts;
        start = at + 1;
    }
}

// An empty list gives an empty text, which storedHistory reads back as no history.
std::string joinedWithCommas(const std::vector<std::string>& parts) {
    std::string text;
    for (size_t i = 0; i < parts.size(); ++i) text += (i ? "," : "") + parts[i];
    return text;
}

}  // namespace

std::string SearchListViewControler::historyKeyOf(const RoleModel* role) {
    return DataDefault::getRoleKeyWithRole(role, kHistoryKey, true);
}

// The role is asked for anew at each call, so reading, storing and clearing follow a change of the
// current role.
std::string SearchListViewControler::historyKey() {
    return historyKeyOf(QuvGlobal::sharedQuvGlobal()->currentRole().get());
}

std::vector<std::string> SearchListViewControler::storedHistory() {
    auto stored = platform::UserDefaults::standard()->stringForKey(historyKey());
    // Without the test for an empty text, splitAtCommas would turn a cleared history into one
    // blank row.
    if (!stored || stored->empty()) return {};
    return splitAtCommas(*stored);
}

void SearchListViewControler::loadData() {
    // createViews looks at ephemeralData_ to decide on the footer, so this has to run first. The
    // shown list starts as a full copy of its own because typing shortens it.
    ephemeralData_ = storedHistory();
    historyDataSource_ = ephemeralData_;
    isSearching_ = false;
}

void SearchListViewControler::createFields() {
    mainSearchBar_ = View::make<platform::ui::SearchBar>();
    cancelSearchButton_ = View::make<platform::ui::Button>(Rect{}, platform::ui::ButtonType::Custom);
    searchListTableView_ = View::make<platform::ui::TableView>();
    seatrchFootView_ = View::make<View>();
    clearButton_ = View::make<platform::ui::Button>(Rect{}, platform::ui::ButtonType::Custom);
}

void SearchListViewControler::createViews() {
    const double width = searchScreenWidth();
    view()->setBackgroundColor(Color::white());
    // On a screen 320 wide the bar takes 0 to 270 and the cancel button 270 to 315, leaving 5
    // points at the edge; the table begins at 44 + 20 = 64, right under both.
    mainSearchBar_->setFrame(Rect{0, 20, width - 50, 44});
    mainSearchBar_->setPlaceholder(kPlaceholder);
    mainSearchBar_->setBackgroundImage(BaseHelperImages::createImageWithColor(searchGround(), false));
    mainSearchBar_->setShowsCancelButton(false);
    cancelSearchButton_->setFrame(Rect{width - 50, 20, 45, 44});
    cancelSearchButton_->setBackgroundColor(Color::clear());
    cancelSearchButton_->setTitle(std::string(kCancelTitle));
    cancelSearchButton_->setTitleColor(BaseHelperTheme::textThemeOrViewColor());
    searchListTableView_->setFrame(Rect{0, mainSearchBar_->frame().height() + 20, screenSize.width, screenSize.height});
    searchListTableView_->setBackgroundColor(searchGround());
    seatrchFootView_->setFrame(Rect{0, 0, view()->bounds().width(), 50});
    seatrchFootView_->setBackgroundColor(Color::clear());
    clearButton_->setFrame(Rect{(view()->bounds().width() - 150) / 2, 20, 150, 30});
    clearButton_->setBackgroundColor(Color::withWhite(0.922));
    clearButton_->setTitle(std::string(kClearTitle));
    clearButton_->setTitleColor(Color::gray());
    clearButton_->titleLabel()->setFont(platform::ui::Font::system(13));
    clearButton_->layer().setCornerRadius(3);
    clearButton_->setClipsToBounds(true);
    seatrchFootView_->addSubview(clearButton_);
    // "清除搜索历史" only over a history there is.
    if (!ephemeralData_.empty()) searchListTableView_->setTableFooterView(seatrchFootView_);
    view()->addSubview(mainSearchBar_);
    view()->addSubview(cancelSearchButton_);
    view()->addSubview(searchListTableView_);
}

void SearchListViewControler::createEvents() {
    mainSearchBar_->delegate = asDelegate<platform::ui::SearchBarDelegate>();
    searchListTableView_->setDataSource(asDelegate<platform::ui::TableViewDataSource>());
    searchListTableView_->setDelegate(asDelegate<platform::ui::TableViewDelegate>());
    cancelSearchButton_->addAction(platform::ui::TouchUpInside,
                                   weakly(&SearchListViewControler::cancelSearchButtonAction));
    clearButton_->addAction(platform::ui::TouchUpInside, weakly(&SearchListViewControler::cleanHistoryDataAction));
}

// showSearchListViewControler calls this by hand once the view is in the window, as a field cannot
// take the keyboard before that. The status bar style set here gives way to the light one when the
// screen is hidden.
void SearchListViewControler::viewWillAppear(bool animated) {
    BaseViewController::viewWillAppear(animated);
    mainSearchBar_->becomeFirstResponder();
    platform::ui::Application::shared()->setStatusBarStyle(platform::ui::StatusBarStyle::Default);
}

// Animates the root view back to its untransformed state and lays the screen over it, filling the
// window, only when that animation is done. Without a key window or a root controller nothing
// happens.
void SearchListViewControler::showSearchListViewControler() {
    auto window = platform::ui::Application::shared()->keyWindow();
    auto root = window ? window->rootViewController() : nullptr;
    if (!root) return;
    // Until it is the root's child, the animation's end holds the screen.
    auto self = this->self<SearchListViewControler>();
    View::animate(
        platform::Duration(300), [root] { root->view()->setTransform(platform::ui::AffineTransform::identity()); },
        [self, window, root](bool) {
            self->view()->setFrame(window->bounds());
            window->addSubview(self->view());
            root->addChildViewController(self);
            self->viewWillAppear(false);
        });
}

// Shrinks the view to a thousandth of its size in a quarter of a second, then takes it off the
// window and the root controller. The blocks hold the screen itself, so it outlives its removal
// even if the root was its last owner.
void SearchListViewControler::hideSearchListViewControler() {
    view()->endEditing(true);
    auto self = this->self<SearchListViewControler>();
    View::animate(
        platform::Duration(250),
        [self] {
            platform::ui::Application::shared()->setStatusBarStyle(platform::ui::StatusBarStyle::LightContent);
            self->view()->setBackgroundColor(Color::clear());
            self->view()->setTransform(platform::ui::AffineTransform::makeScale(0.5, 0.5));
            self->view()->setTransform(platform::ui::AffineTransform::makeScale(0.001, 0.001));
        },
        [self](bool) {
            self->view()->removeFromSuperview();
            self->removeFromParentViewController();
        });
}

// Replaces the stored text with the whole of ephemeralData_, so that list has to be brought up to
// date before the call.
void SearchListViewControler::storeHistory() {
    auto defaults = platform::UserDefaults::standard();
    defaults->setString(joinedWithCommas(ephemeralData_), historyKey());
    defaults->synchronize();
}

void SearchListViewControler::searchButtonClicked(platform::ui::SearchBar& bar) {
    const std::string keyword = bar.text();
    // A repeated keyword moves to the front instead of appearing twice: searching for "b" with
    // "a", "b", "c" in the history leaves "b", "a", "c".
    std::erase(ephemeralData_, keyword);
    ephemeralData_.insert(ephemeralData_.begin(), keyword);
    storeHistory();
    isSearching_ = true;
    requestCPSearch(keyword);
}

void SearchListViewControler::textDidChange(platform::ui::SearchBar&, const std::string& text) {
    // An emptied field restores the full list from ephemeralData_, which typing leaves alone.
    if (text.empty()) {
        historyDataSource_ = ephemeralData_;
    } else {
        // Keeps the keywords that contain the text at any position, with upper and lower case told
        // apart: for "at", "math" stays and "MATH" goes.
        std::erase_if(historyDataSource_,
                      [&text](const std::string& keyword) { return keyword.find(text) == std::string::npos; });
    }
    searchListTableView_->reloadData();
}

void SearchListViewControler::cleanHistoryDataAction() {
    auto defaults = platform::UserDefaults::standard();
    // The key stays, with an empty text that counts as no history. Both lists are emptied below:
    // clearing only the shown one would let the old keywords return from ephemeralData_ at the
    // next empty field.
    defaults->setString("", historyKey());
    defaults->synchronize();
    ephemeralData_.clear();
    historyDataSource_.clear();
    searchListTableView_->setTableFooterView(nullptr);
    searchListTableView_->reloadData();
}

void SearchListViewControler::cancelSearchButtonAction() {
    view()->endEditing(true);
    hideSearchListViewControler();
}

void SearchListViewControler::requestCPSearch(const std::string& keyword) {
    view()->endEditing(true);
    CPModuleData::requestCPSearch(
        keyword, whileShown([this] { BaseHelperPrompts::showProgressLoadingInView(*view()); }),
        whileShown([this, keyword](const std::vector<std::shared_ptr<CPModel>>& apps) {
            BaseHelperPrompts::hideProgressHudInView(*view());
            // The footer holds the button that clears the history and does not belong under found
            // apps. The prompt of an earlier empty answer goes too, or it would stay over the new
            // rows.
            searchListTableView_->setTableFooterView(nullptr);
            searchDataSource_.clear();
            TzUIViewHelper::removePromptViewInView(*view());
            searchDataSource_ = apps;
            searchListTableView_->reloadData();
            BaseHelperText::setExtraCellLineHidden(*searchListTableView_);
            if (apps.empty()) {
                const auto bounds = platform::ui::Screen::main().bounds;
                // The prompt starts at 100, below the search bar, which ends at 64, so the bar
                // stays free for another keyword.
                TzUIViewHelper::showPromptViewInView(*view(), Rect{0, 100, bounds.width(), bounds.height()},
                                                     BaseHelperTheme::themeImageWithImageName(kEmptyIcon),
                                                     "暂无“" + keyword + "”相关的cp应用", nullptr);
            }
        }),
        whileShown([this](const std::string&, int64_t) {
            BaseHelperPrompts::hideProgressHudInView(*view());
            // A failure leaves searchDataSource_ as it was: the table shows the apps of the last
            // successful search, or no rows if there was none.
            searchListTableView_->reloadData();
        }));
}

long SearchListViewControler::numberOfRowsInSection(platform::ui::TableView&, long) {
    // The count, the cells and the taps must choose their list by the same flag, or a row number
    // would be applied to the wrong list.
    return static_cast<long>(isSearching_ ? searchDataSource_.size() : historyDataSource_.size());
}

std::shared_ptr<platform::ui::TableViewCell> SearchListViewControler::cellForRowAtIndexPath(
    platform::ui::TableView& table, const platform::ui::IndexPath& path) {
    const auto row = static_cast<size_t>(path.row);
    if (isSearching_) {
        // App cells and keyword cells have identifiers of their own, so the table keeps them apart
        // for reuse. When no cell is free for reuse, a new one is made, and only then is its right
        // button hidden.
        auto cell = std::dynamic_pointer_cast<StudyAppRecordCell>(table.dequeueReusableCellWithIdentifier(kAppCell));
        if (!cell) {
            cell = View::make<StudyAppRecordCell>(platform::ui::TableViewCellStyle::Default, kAppCell);
            cell->setSelectionStyle(platform::ui::TableViewCellSelectionStyle::None);
            cell->rightBtn()->setHidden(true);
        }
        if (row < searchDataSource_.size()) cell->setCpShortcutModel(searchDataSource_[row]);
        return cell;
    }
    auto cell = table.dequeueReusableCellWithIdentifier(kKeywordCell);
    if (!cell) cell = View::make<platform::ui::TableViewCell>(platform::ui::TableViewCellStyle::Subtitle, kKeywordCell);
    // A row past the end gets a blank text, so a reused cell does not keep its old keyword.
    cell->textLabel()->setText(row < historyDataSource_.size() ? historyDataSource_[row] : std::string());
    return cell;
}

void SearchListViewControler::didSelectRowAtIndexPath(platform::ui::TableView& table,
                                                      const platform::ui::IndexPath& path) {
    table.deselectRowAtIndexPath(path, true);
    const auto row = static_cast<size_t>(path.row);
    if (isSearching_) {
        if (row >= searchDataSource_.size()) return;
        auto app = searchDataSource_[row];
        // The closing animation is only started here; the delegate gets the app without waiting
        // for its end. The local pointer keeps the app alive whatever happens to the list
        // meanwhile.
        hideSearchListViewControler();
        if (auto delegate = scarchListDelegate.lock()) delegate->didSelectRowAtIndexPath(app);
        return;
    }
    if (row >= historyDataSource_.size()) return;
    // A picked keyword is searched for like a typed one, but it keeps its place in the history and
    // is not written into the search bar.
    isSearching_ = true;
    requestCPSearch(historyDataSource_[row]);
}

void SearchListViewControler::scrollViewWillBeginDragging(platform::ui::ScrollView&) {
    // Dragging the list puts the keyboard away, which uncovers the lower rows.
    view()->endEditing(true);
}

}  // namespace quv
