/*
 * Loads activities page by page and shows each as a card in a table section of its own. getNew and
 * getOld write the cursor and direction into params_, requestActivityList sends a copy of it, and
 * the reply replaces or extends activities_, which the table callbacks then read by section.
 * cellForRowAtIndexPath fills a card's texts first and calls changeLayout last, because the layout
 * is computed from those texts. loadData has to run before the first pull, since both pulls write
 * through params_ without a null check. isFirst_ stays true until a reply succeeds and decides
 * whether an empty or failed answer may show a prompt.
 */
#include "albums/ActivityListViewController.h"

#include "albums/AlbumViewKit.h"
#include "data/PagingParams.h"
#include "desk/HomeModels.h"
#include "desk/MainIndexModuleData.h"
#include "helpers/BaseHelperDates.h"
#include "helpers/BaseHelperImages.h"
#include "helpers/BaseHelperPrompts.h"
#include "helpers/BaseHelperText.h"
#include "messages/MsgModuleData.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "shell/PromptViews.h"
#include "shell/base/ScreenClass.h"
#include "utilities/NSDictionaryCategory.h"
#include "utilities/NSStringCategory.h"
#include "views/buttons/TzImgTitleButton.h"
#include "views/shapes/CornerRadiusView.h"

namespace quv {

using platform::ui::Color;
using platform::ui::Rect;
using platform::ui::View;

QUV_REGISTER_SCREEN(ActivityListViewController)

namespace {

const Color kActivityRed = Color::withRGBA(0.922, 0.478, 0.494);

// Missing or empty text takes no height, so a card without a description or push text closes up.
// changeLayout and heightForRowAtIndexPath both measure with this, which keeps card and row in
// step.
double textHeight(const std::optional<std::string>& text, double width, const platform::ui::Font& font) {
    if (!text || text->empty()) return 0;
    return NSStringCategory::getHeightWithText(text, width, font).height;
}

double lineWidth(const std::string& text, const platform::ui::Font& font) {
    return BaseHelperText::sizeOfString(text, font).width;
}

}  // namespace

// ---- The card ----

ActivityListCell::ActivityListCell(const std::string& reuseIdentifier)
    : platform::ui::TableViewCell(platform::ui::TableViewCellStyle::Default, reuseIdentifier) {
    const auto screen = albumkit::screenSize();
    const double s = screen.width;
    // A quarter of the screen height, 142 on a screen 568 high. heightForRowAtIndexPath repeats
    // this expression, so the two must change together.
    const double pictureHeight = screen.height * 120 / 480;
    setBackgroundColor(Color::clear());
    setSelectionStyle(platform::ui::TableViewCellSelectionStyle::None);
    auto content = contentView();
    content->setBackgroundColor(Color::clear());

    topImageView = View::make<platform::ui::ImageView>(Rect{10, 0, s - 20, pictureHeight});
    topImageView->setContentMode(platform::ui::ContentMode::ScaleAspectFill);
    topImageView->setClipsToBounds(true);
    content->addSubview(topImageView);
    // The seal straddles the picture's lower edge: 20 of its 80 points lie over the picture and 60
    // hang below. It is added after topImageView so that it is drawn on top.
    sealImageView = View::make<platform::ui::ImageView>(Rect{s - 110, pictureHeight - 20, 90, 80});
    sealImageView->setImage(albumkit::themePicture("icon_activitySeal"));
    content->addSubview(sealImageView);
    dotImageView = View::make<platform::ui::ImageView>(Rect{15, pictureHeight + 10, 8, 8});
    dotImageView->setImage(BaseHelperImages::getRoundRedColorImg());
    dotImageView->setHidden(true);
    content->addSubview(dotImageView);

    titleLabel = View::make<platform::ui::Label>(Rect{25, pictureHeight + 5, s - 35, 20});
    titleLabel->setNumberOfLines(0);
    titleLabel->setFont(platform::ui::Font::boldSystem(16));
    content->addSubview(titleLabel);
    // The zero y here and in the views below is a placeholder; changeLayout moves them once the
    // texts are known.
    categoryLabel = View::make<CornerRadiusView>(Rect{25, 0, 40, 21});
    categoryLabel->setViewCornerRadius(4);
    categoryLabel->setBackgroundColor(kActivityRed);
    categoryLabel->label()->setFont(platform::ui::Font::boldSystem(13));
    categoryLabel->label()->setTextColor(Color::white());
    categoryLabel->label()->setTextAlignment(platform::ui::TextAlignment::Center);
    content->addSubview(categoryLabel);
    dateLabel = View::make<platform::ui::Label>(Rect{0, 0, 100, 21});
    dateLabel->setTextColor(Color::withWhite(0.761));
    dateLabel->setFont(platform::ui::Font::system(13));
    content->addSubview(dateLabel);
    stateLabel = View::make<platform::ui::Label>(Rect{0, 0, 120, 21});
    stateLabel->setTextColor(Color::green());
    stateLabel->setFont(platform::ui::Font::system(13));
    content->addSubview(stateLabel);
    contentLabel = View::make<platform::ui::Label>(Rect{25, 0, s - 45, 0});
    contentLabel->setNumberOfLines(0);
    contentLabel->setTextColor(Color::withRGBA(0.42, 0.416, 0.42));
    contentLabel->setFont(platform::ui::Font::system(13));
    content->addSubview(contentLabel);
    msgLabel = View::make<platform::ui::Label>(Rect{25, 0, s - 45, 0});
    msgLabel->setNumberOfLines(0);
    msgLabel->setTextColor(kActivityRed);
    msgLabel->setFont(platform::ui::Font::system(13));
    content->addSubview(msgLabel);
    // x, width and height are final here. changeLayout changes the y alone.
    attendButton = View::make<TzImgTitleButton>(Rect{s - 89, 0, 64, 25});
    attendButton->setBackgroundImage(albumkit::themePicture("ensure_button"));
    attendButton->titleLabel()->setFont(platform::ui::Font::boldSystem(12));
    attendButton->setTitleColor(Color::white());
    // The button is a picture of an action: with interaction off, the tap goes to the row and ends
    // in didSelectRowAtIndexPath.
    attendButton->setUserInteractionEnabled(false);
    content->addSubview(attendButton);
}

// Stacks the views from top to bottom, each placed from the frame of the one above, so the order
// of the lines matters. stateLabel must hold the bare state number on entry. The number is
// replaced by words here, so a second call without refilling the label matches no branch and
// changes no look.
void ActivityListCell::changeLayout() {
    const double s = albumkit::screenSize().width;
    const double w = s - 45;
    const double pictureBottom = topImageView->frame().maxY();
    const auto title = platform::ui::Font::system(16);
    const auto small = platform::ui::Font::system(13);
    // Example with a picture bottom of 142, a title 20 high, a description of 32 and no push text:
    // title at 147, category row at 172, description at 198, empty push label at 235, button from
    // 235 to 260.
    titleLabel->setFrame(Rect{25, pictureBottom + 5, s - 35, textHeight(titleLabel->text(), w, title)});
    dotImageView->setFrame(Rect{15, pictureBottom + 10, 8, 8});
    const double row = titleLabel->frame().maxY() + 5;
    const std::string category = categoryLabel->label()->text();
    // The text is centred, so the extra 10 gives 5 on either side. A text 26 wide makes a badge 36
    // wide that ends at 61, and the date then starts at 71.
    categoryLabel->setFrame(Rect{25, row, lineWidth(category, small) + 10, 21});
    const double dateX = categoryLabel->frame().maxX() + 10;
    dateLabel->setFrame(Rect{dateX, row, lineWidth(dateLabel->text(), small), 21});
    // A fixed width, because the label still holds the number at this point and gets its words
    // further down.
    stateLabel->setFrame(Rect{dateLabel->frame().maxX() + 10, row, 120, 21});
    contentLabel->setFrame(Rect{25, categoryLabel->frame().maxY() + 5, w, textHeight(contentLabel->text(), w, small)});
    msgLabel->setFrame(Rect{25, contentLabel->frame().maxY() + 5, w, textHeight(msgLabel->text(), w, small)});
    Rect button = attendButton->frame();
    button.origin.y = msgLabel->frame().maxY();
    attendButton->setFrame(button);

    // Any other number falls through the chain and stays visible as it is: state 5 shows "5".
    const std::string state = stateLabel->text();
    if (state == "1") {
        attendButton->setTitle(std::string("点击参与"));
        sealImageView->setHidden(true);
        stateLabel->setText("进行中");
        stateLabel->setTextColor(Color::withRGBA(0.369, 0.878, 0.4));
    } else if (state == "2") {
        // The button's words are all that differs for the tap: navigationToSchoolVC does not look
        // at the state, so an expired activity still opens its page.
        attendButton->setTitle(std::string("点击查看"));
        sealImageView->setHidden(false);
        stateLabel->setText("已过期");
        stateLabel->setTextColor(Color::withWhite(0.655));
    } else if (state == "3") {
        attendButton->setTitle(std::string("点击参与"));
        sealImageView->setHidden(true);
        stateLabel->setText("尚未开始");
        stateLabel->setTextColor(Color::withRGBA(0.929, 0.537, 0.537));
    }
}

// ---- The screen ----

ActivityListViewController::ActivityListViewController() = default;

// Puts the screen back to "nothing loaded yet". Cards, measured heights and isFirst_ are reset
// together, so the next reply is treated as the first one.
void ActivityListViewController::loadData() {
    isFirst_ = true;
    activities_.clear();
    heights_.clear();
    params_ = std::make_shared<PullParams>();
    params_->size = kPageSize;
    params_->pullType = 1;
}

void ActivityListViewController::createFields() {
    // Needs the view's bounds, so the view must already have its size. In the grouped style the
    // header height of 20 and footer height of 1 make the gap between cards, as each card is a
    // section.
    tableView = View::make<platform::ui::TableView>(
        Rect{0, 0, view()->bounds().width(), view()->bounds().height() - 69}, platform::ui::TableViewStyle::Grouped);
}

void ActivityListViewController::createViews() {
    setTitle("活动");
    view()->setBackgroundColor(Color::withRGB255(239, 239, 244));
    tableView->setSeparatorStyle(platform::ui::TableViewCellSeparatorStyle::None);
    // The table builds cells through this factory, which is why cellForRowAtIndexPath only
    // dequeues and creates none itself.
    tableView->registerCell(ActivityListCell::kIdentifier,
                            [](const std::string& identifier) { return View::make<ActivityListCell>(identifier); });
    view()->addSubview(tableView);
}

// headerBeginRefreshing comes last: it starts the first pull, so the data source, the delegate and
// the refresh blocks have to be in place by then.
void ActivityListViewController::createEvents() {
    tableView->setDataSource(asDelegate<platform::ui::TableViewDataSource>());
    tableView->setDelegate(asDelegate<platform::ui::TableViewDelegate>());
    initDownPullRefreshWithBlock(weakly(&ActivityListViewController::getNew));
    initUpPullRefreshWithBlock(weakly(&ActivityListViewController::getOld));
    headerBeginRefreshing();
}

std::shared_ptr<View> ActivityListViewController::noActivityView() {
    const auto screen = albumkit::screenSize();
    // The container is built once and reused. The old prompt is taken out before a new one goes
    // in, otherwise prompts would pile up with each call.
    if (!noActivityView_) {
        noActivityView_ = View::make<View>(Rect{0, 0, screen.width, 160});
        noActivityView_->setBackgroundColor(Color::clear());
    }
    TzUIViewHelper::removePromptViewInView(*noActivityView_);
    QuvUIDataPromptHelper::showPromptViewInView(
        *noActivityView_, Rect{0, 0, screen.width, albumkit::applicationFrameHeight() - 44 - 49},
        "empty/km_empty_activity", "emptyDataIcon.pics/no_activity", kEmptyText, nullptr);
    return noActivityView_;
}

// Clearing dt drops the cursor a former getOld left behind; with it the request would not start
// from the top of the list.
void ActivityListViewController::getNew() {
    params_->dt.reset();
    params_->pullType = 1;
    requestActivityList();
}

void ActivityListViewController::getOld() {
    // The last card's updateTime is the cursor. If that card was updated at 09:00, the request
    // carries 09:00 and pullType 2. With no cards there is no cursor.
    params_->dt = activities_.empty() ? std::nullopt : activities_.back()->updateTime;
    params_->pullType = 2;
    requestActivityList();
}

void ActivityListViewController::requestActivityList() {
    BaseHelperPrompts::showProgressLoadingInView(*view());
    // params_ is changed in place by every pull, so the request gets a copy and the reply
    // remembers its own direction. If getOld runs while a getNew is still open, the getNew reply
    // still replaces the list instead of being appended.
    auto sent = std::make_shared<PullParams>(*params_);
    const bool newest = sent->pullType == 1;
    MainIndexModuleData::requestActivities(
        sent, nullptr, whileShown([this, newest](const std::vector<std::shared_ptr<ActivityModel>>& page) {
            headerEndRefreshing();
            footerEndRefreshing();
            // Takes away the failure prompt that showListFailure may have set as the footer.
            tableView->setTableFooterView(nullptr);
            // Three outcomes: a page with cards replaces or extends the list, an empty first
            // answer shows the empty view, and a later empty answer leaves the cards alone. With
            // 10 cards, an older page of 4 gives 14, and an empty one after that still leaves 14.
            if (!page.empty()) {
                if (newest) {
                    activities_ = page;
                } else {
                    activities_.insert(activities_.end(), page.begin(), page.end());
                }
                resetNoMoreData();
            } else if (isFirst_) {
                tableView->setTableHeaderView(noActivityView());
                hiddenTableViewFooter();
            } else {
                noticeNoMoreData();
            }
            // Cleared after the branches above have read it. The failure callback leaves it alone,
            // so an empty answer after a failed load still counts as the first.
            isFirst_ = false;
            BaseHelperPrompts::hideProgressHudInView(*view());
            tableView->reloadData();
            // The function is static, so the delayed block needs no pointer to this screen and
            // runs even if the screen is gone by then. The table is not reloaded afterwards:
            // visible red dots stay until their cells are filled again.
            NSObjectTzPerformBlockAfterDelay::performBlock(&ActivityListViewController::markMessageReaded,
                                                           kMarkReadDelay);
        }),
        whileShown([this](const std::string&, int64_t code) {
            headerEndRefreshing();
            footerEndRefreshing();
            showListFailure(code);
            BaseHelperPrompts::hideProgressHudInView(*view());
        }));
}

void ActivityListViewController::showListFailure(int64_t code) {
    // Activities shown, or the empty state of an answer, stay.
    if (!activities_.empty() || !isFirst_) return;
    // Not "no activities": the list did not load.
    QuvUIDataPromptHelper::FailureAsTableFooter(*tableView, code, whileShown([this] {
        // The prompt goes before the new request starts; if that fails too, showListFailure sets a
        // fresh one.
        tableView->setTableFooterView(nullptr);
        getNew();
    }));
}

void ActivityListViewController::markMessageReaded() {
    // No activity id is passed, unlike the unread count in cellForRowAtIndexPath, so this covers
    // the whole send type.
    MsgModuleData::markMessageReadedWithSendType(kActivitySendType, -1, std::nullopt);
}

void ActivityListViewController::navigationToSchoolVC(const std::shared_ptr<ActivityModel>& activity) {
    if (!activity) return;
    // Only a needLogin of exactly 1 turns the flag on; any other value opens the page without it.
    goToWebviewWithCpIdOrAppId("", activity->url, activity->title.value_or(""), activity->needLogin == 1, true);
}

// One section per activity with a single row in it, so ip.section is the index into activities_
// throughout and ip.row is of no use.
long ActivityListViewController::numberOfSectionsInTableView(platform::ui::TableView&) {
    return static_cast<long>(activities_.size());
}

std::shared_ptr<platform::ui::TableViewCell> ActivityListViewController::cellForRowAtIndexPath(
    platform::ui::TableView& table, const platform::ui::IndexPath& ip) {
    auto cell = std::dynamic_pointer_cast<ActivityListCell>(
        table.dequeueReusableCellWithIdentifier(ActivityListCell::kIdentifier));
    // An index past the end gives back the cell unfilled instead of reading outside the list.
    if (!cell || ip.section >= static_cast<long>(activities_.size())) return cell;
    const auto& activity = activities_[static_cast<size_t>(ip.section)];
    albumkit::loadAlbumPicture(cell->topImageView, activity->image, "empty/km_empty_activity_loadfailed", {});
    cell->titleLabel->setText(activity->title.value_or(""));
    cell->categoryLabel->label()->setText(activity->category.value_or(""));
    // A missing date becomes empty text and the rest of the line stays: a start of March 1 without
    // an end reads "时间:3/1 - ".
    auto day = [](const std::optional<platform::Date>& date) {
        return date ? BaseHelperDates::stringFromDate(*date, 8) : std::string();
    };
    cell->dateLabel->setText("时间:" + day(activity->start) + " - " + day(activity->end));
    // Handed over as a bare number on purpose: changeLayout reads it back from the label to choose
    // words, colour and seal.
    cell->stateLabel->setText(std::to_string(activity->state));
    cell->contentLabel->setText(activity->desc.value_or(""));
    cell->msgLabel->setText(activity->push.value_or(""));
    const int64_t unread =
        MsgModuleData::getMessageUnreadCountWithSendType(kActivitySendType, -1, std::to_string(activity->activityId));
    // Set on every fill, in both directions, because a reused cell may still show the dot of
    // another activity.
    cell->dotImageView->setHidden(unread < 1);
    cell->changeLayout();
    return cell;
}

// Heights are measured once per activity id and kept until loadData clears the map. A stored 0
// counts as not measured.
double ActivityListViewController::heightForRowAtIndexPath(platform::ui::TableView&,
                                                           const platform::ui::IndexPath& ip) {
    if (ip.section >= static_cast<long>(activities_.size())) return 0;
    const auto& activity = activities_[static_cast<size_t>(ip.section)];
    const std::string key = std::to_string(activity->activityId);
    auto stored = heights_.find(key);
    if (stored != heights_.end() && stored->second != 0) return stored->second;
    const double w = view()->bounds().width() - 45;
    // Has to match the stacking in changeLayout. With a description of 32, a title of 20, no push
    // text and a picture of 142, the sum is 194 + 21 + 30 + 18 = 263; the button ends at 260,
    // which leaves 3 below it.
    const double height = textHeight(activity->desc, w, platform::ui::Font::system(13)) +
                          textHeight(activity->title, w, platform::ui::Font::system(16)) +
                          textHeight(activity->push, w, platform::ui::Font::system(13)) +
                          albumkit::screenSize().height * 120 / 480 + 21 + 30 + 18;
    heights_[key] = static_cast<float>(height);
    // Returns the stored value rather than height, so the first call gives the same float-rounded
    // number as later ones.
    return heights_[key];
}

void ActivityListViewController::willDisplayCell(platform::ui::TableView&, platform::ui::TableViewCell& cell,
                                                 const platform::ui::IndexPath&) {
    cell.setBackgroundColor(Color::clear());
    auto background = View::make<View>(cell.bounds());
    background->setBackgroundColor(Color::clear());
    // The white card is inset by 10 on both sides, in line with the picture: a cell 320 wide gets
    // a card 300 wide. It is rebuilt at each display because rows differ in height, and it shows
    // through since the cell and its content view are clear.
    auto card = View::make<View>(Rect{10, 0, cell.bounds().width() - 20, cell.bounds().height()});
    card->setBackgroundColor(Color::withWhite(1, 0.8));
    card->layer().setCornerRadius(2);
    background->addSubview(card);
    cell.setBackgroundView(background);
}

void ActivityListViewController::didSelectRowAtIndexPath(platform::ui::TableView& table,
                                                         const platform::ui::IndexPath& ip) {
    table.deselectRowAtIndexPath(ip, false);
    if (ip.section < static_cast<long>(activities_.size())) {
        navigationToSchoolVC(activities_[static_cast<size_t>(ip.section)]);
    }
}

}  // namespace quv
