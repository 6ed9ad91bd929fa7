/*
 * Builds a small click-through of circle and topic screens from constants in the code, with no
 * model behind them. Control moves by taps: a selection handler makes the next controller and
 * pushes it, from grid to circle detail on one path, and from topic list to topic body to comment
 * detail on the other. Topic and comment rows come from the cells in CircleSampleViews, whose
 * builder methods also set the cell's frame and so its height. Table set-up follows the base
 * viewDidLoad, because the overrides dereference tableView right after it. The topic body also
 * moves its reply bar with the keyboard notifications.
 */
#include "circles/CircleSampleScreens.h"

#include <cmath>

#include "helpers/BaseHelperText.h"
#include "helpers/BaseHelperTheme.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Text.h"
#include "shell/base/ScreenClass.h"
#include "views/buttons/NbButton.h"

namespace quv {

QUV_REGISTER_SCREEN(ManagementCircleViewController)
QUV_REGISTER_SCREEN(CirclesDetailsTableViewController)
QUV_REGISTER_SCREEN(TopicsListViewController)
QUV_REGISTER_SCREEN(CampusActivitiesDetailsViewController)
QUV_REGISTER_SCREEN(ReviewDetailsViewController)

namespace ui = platform::ui;

namespace {

constexpr const char* kMockupCircleName = "亲子拓展营";
// The adjacent literals join into one string without a line break, so the label's width alone
// decides where the text wraps.
constexpr const char* kMockupCircleText =
    "教育不只发生在课堂里。家长和孩子一起读书、一起运动、一起探索身边的世界，"
    "孩子会在陪伴中学会提问、学会合作，也学会坚持。欢迎每一位家长在这里分享自己的做法。";
constexpr const char* kMockupTopicText =
    "高考只是人生的一站。比分数更重要的，是孩子在准备的路上学会安排时间、面对压力、"
    "照顾好自己的身体。家长能做的，是稳定的陪伴和一日三餐。";

// The same 249, 248, 247 is written out again in CircleSampleViews.cpp for the grid and the
// comment head; change them together or the table shows a different shade around its header.
ui::Color mockupBackground() {
    return ui::Color::withRGB255(249, 248, 247);
}

void mockupStyleTable(ui::TableView& table) {
    table.setBackgroundColor(mockupBackground());
    table.setSeparatorInset({0, 0, 0, 15});
}

// The line lies just above y, not below it: for y = 200 it covers 199.5 to 200. A caller can
// therefore pass its view's height and keep the line inside the view.
std::shared_ptr<ui::View> mockupLine(double y, double width) {
    auto line = ui::View::make<ui::View>(ui::Rect{0, y - 0.5, width, 0.5});
    line->setBackgroundColor(ui::Color::lightGray());
    return line;
}

// Outside a navigation stack the new screen is simply dropped and the tap has no effect.
void mockupPush(ui::ViewController& from, std::shared_ptr<ui::ViewController> screen) {
    if (auto* navigation = from.navigationController()) navigation->pushViewController(std::move(screen), true);
}

}  // namespace

// ---- The grid of recommended circles ----

void ManagementCircleViewController::loadData() {
    setTitle(kTitle);
}

void ManagementCircleViewController::createViews() {
    // The grid sizes its inner collection once, from the frame passed here, so the view's bounds
    // must already be right at this point.
    recommendedCirclesCollectionView = ui::View::make<RecommendedCirclesCollectionView>(view()->bounds());
    // The grid locks this delegate at each tap, so a tap that arrives after the controller is gone
    // does nothing.
    recommendedCirclesCollectionView->delegate = asDelegate<RecommendedCirclesCollectionViewDelegate>();
    view()->addSubview(recommendedCirclesCollectionView);
}

// The index path is ignored: whichever circle is tapped, the same fixed detail opens.
void ManagementCircleViewController::didCollectionViewSelectItemAtIndexPath(const ui::IndexPath&) {
    mockupPush(*this, std::make_shared<CirclesDetailsTableViewController>());
}

// ---- A circle's detail ----

void CirclesDetailsTableViewController::loadData() {
    setTitle(kTitle);
}

void CirclesDetailsTableViewController::viewDidLoad() {
    BaseTableViewController::viewDidLoad();
    mockupStyleTable(*tableView);
    tableView->setSeparatorStyle(ui::TableViewCellSeparatorStyle::None);
    const double width = view()->bounds().width();
    // The footer is 120 high and the button 40 high at y = 40, which leaves 40 free above and
    // below it. The frame is complete before the table receives the footer.
    cTableViewFootView = ui::View::make<ui::View>(ui::Rect{0, 0, width, 120});
    cTableViewFootView->setBackgroundColor(ui::Color::clear());
    // Joining is not part of these sample screens: the button does nothing.
    joinCircleButon = NbButton::buttonWithFrame({10, 40, width - 20, 40}, 0, [] {});
    joinCircleButon->setBackgroundColor(BaseHelperTheme::currentThemeColor());
    joinCircleButon->setTitle(kJoinTitle);
    joinCircleButon->setTitleColor(ui::Color::white());
    joinCircleButon->layer().setCornerRadius(5);
    cTableViewFootView->addSubview(joinCircleButon);
    tableView->setTableFooterView(cTableViewFootView);
}

// Row 0 is the circle's head and any other row is the description; numberOfRowsInSection gives two
// rows, so that means row 1. Each branch must set the cell's frame before returning, since the
// row's height is taken from a cell built here.
std::shared_ptr<ui::TableViewCell> CirclesDetailsTableViewController::cellForRowAtIndexPath(ui::TableView& table,
                                                                                            const ui::IndexPath& path) {
    auto cell = ui::View::make<ui::TableViewCell>();
    cell->setSelectionStyle(ui::TableViewCellSelectionStyle::None);
    const double width = table.bounds().width();
    if (path.row == 0) {
        auto frame = ui::View::make<ui::View>(ui::Rect{15, 15, 50, 50});
        frame->setBackgroundColor(ui::Color::white());
        frame->setClipsToBounds(true);
        // The field follows the latest row 0 built, which may be a cell made only to find the
        // height. A radius of 25 on a 50 by 50 picture gives a full circle.
        circlesImageView = ui::View::make<ui::ImageView>(ui::Rect{0, 0, 50, 50});
        circlesImageView->setImage(BaseHelperTheme::themeImageWithImageName("person_chat"));
        circlesImageView->layer().setCornerRadius(25);
        circlesImageView->setClipsToBounds(true);
        frame->addSubview(circlesImageView);
        cell->contentView()->addSubview(frame);
        // Starts 10 right of the picture (15 + 50 + 10 = 75) and ends 15 before the right edge:
        // 230 wide in a table of 320, from 75 to 305.
        cell->contentView()->addSubview(
            BaseHelperText::plainLabel({75, 15, width - 90, 25}, kMockupCircleName, 15, ui::Color::black()));
        cell->contentView()->addSubview(
            BaseHelperText::plainLabel({75, 45, 100, 20}, "50人已关注", 12, ui::Color::gray()));
        cell->setFrame({0, 0, width, 75});
        return cell;
    }
    auto text = circle_samples::paragraph(15, 10, width - 30, kMockupCircleText, 14);
    cell->contentView()->addSubview(text);
    // The text starts at y = 10, so 45 more than its height leaves 35 below it: a text 68 high
    // gives a row of 113.
    cell->setFrame({0, 0, width, text->frame().height() + 45});
    return cell;
}

void CirclesDetailsTableViewController::didSelectRowAtIndexPath(ui::TableView& table, const ui::IndexPath& path) {
    table.deselectRowAtIndexPath(path, true);
}

// ---- The topic list ----

void TopicsListViewController::loadData() {
    setTitle(kTitle);
}

void TopicsListViewController::viewDidLoad() {
    BaseTableViewController::viewDidLoad();
    mockupStyleTable(*tableView);
    BaseHelperText::setExtraCellLineHidden(*tableView);
}

std::shared_ptr<ui::TableViewCell> TopicsListViewController::cellForRowAtIndexPath(ui::TableView&,
                                                                                   const ui::IndexPath&) {
    auto cell = ui::View::make<ClirclesHomeTableViewCell>();
    cell->setSelectionStyle(ui::TableViewCellSelectionStyle::None);
    // Must run before the cell is returned: it adds the content and replaces the constructor's
    // height of 44 with 55.
    cell->creatTopicsListView();
    return cell;
}

void TopicsListViewController::didSelectRowAtIndexPath(ui::TableView& table, const ui::IndexPath& path) {
    // The highlight is cleared before the push, so the row is not still marked when the user comes
    // back.
    table.deselectRowAtIndexPath(path, true);
    mockupPush(*this, std::make_shared<CampusActivitiesDetailsViewController>());
}

// ---- A topic's body ----

CampusActivitiesDetailsViewController::~CampusActivitiesDetailsViewController() {
    // Both keyboard observers are registered under this pointer, so they are withdrawn before the
    // object goes; otherwise the center would keep entries for a dead observer.
    platform::NotificationCenter::defaultCenter()->removeObserver(this);
}

void CampusActivitiesDetailsViewController::loadData() {
    setTitle(kTitle);
}

void CampusActivitiesDetailsViewController::viewDidLoad() {
    BaseTableViewController::viewDidLoad();
    mockupStyleTable(*tableView);
    const double width = view()->bounds().width();
    // The table gives up the height of the reply bar, so its last row can scroll clear of the bar
    // instead of ending behind it.
    tableView->setFrame({0, 0, width, screenSize.height - ChatToolHelperView::kHeight});
    buildTopicHeader();
    // Kept as the resting place from which keyboardEvent works out each position; the bar's own
    // frame changes while the keyboard is up.
    replyBarFrame = {0, screenSize.height - ChatToolHelperView::kHeight, width, ChatToolHelperView::kHeight};
    replyBar = ui::View::make<ChatToolHelperView>(replyBarFrame);
    replyBar->setBackgroundColor(ui::Color::withWhite(0.941));
    replyBar->setChatToolsViewHelperDelegate(asDelegate<ChatToolsViewHelperDelegate>());
    view()->addSubview(replyBar);
    auto center = platform::NotificationCenter::defaultCenter();
    center->addObserver(this, ui::Keyboard::kWillShowNotification,
                        whileShown([this](const platform::Notification& n) { keyboardEvent(n, true); }));
    center->addObserver(this, ui::Keyboard::kWillHideNotification,
                        whileShown([this](const platform::Notification& n) { keyboardEvent(n, false); }));
}

// Made with height 0 first, because the final height depends on the wrapped text. The table
// receives the header only at the end, once its frame is settled.
void CampusActivitiesDetailsViewController::buildTopicHeader() {
    const double width = view()->bounds().width();
    topicesHeadedView = ui::View::make<ui::View>(ui::Rect{0, 0, width, 0});
    topicesHeadedView->setBackgroundColor(ui::Color::clear());
    topicesTitleLabel =
        BaseHelperText::plainLabel({10, 5, width - 20, 25}, kTopicTitle, 16, BaseHelperTheme::currentThemeColor());
    topicesTitleLabel->setTextAlignment(ui::TextAlignment::Center);
    topicesSendTimeLabel =
        BaseHelperText::plainLabel({width - 100, 37, 110, 15}, "2014-09-10 7:00", 12, ui::Color::gray());
    topicesContentLabel = circle_samples::paragraph(10, 67, width - 20, kMockupTopicText, 14);
    for (const auto& part : {topicesTitleLabel, topicesSendTimeLabel, topicesContentLabel})
        topicesHeadedView->addSubview(part);
    // The text starts at y = 67, so adding 75 leaves 8 below it: a text 85 high ends at 152 in a
    // header of 160, whose last half point is the line.
    const double height = topicesContentLabel->frame().height() + 75;
    topicesHeadedView->setFrame({0, 0, width, height});
    topicesHeadedView->addSubview(mockupLine(height, width));
    tableView->setTableHeaderView(topicesHeadedView);
}

std::shared_ptr<ui::TableViewCell> CampusActivitiesDetailsViewController::cellForRowAtIndexPath(ui::TableView&,
                                                                                                const ui::IndexPath&) {
    auto cell = ui::View::make<ClirclesHomeTableViewCell>();
    cell->creatCommentsListView();
    return cell;
}

void CampusActivitiesDetailsViewController::didSelectRowAtIndexPath(ui::TableView& table, const ui::IndexPath& path) {
    table.deselectRowAtIndexPath(path, true);
    mockupPush(*this, std::make_shared<ReviewDetailsViewController>());
}

// The bar rides on the keyboard while it shows and rests at the bottom otherwise.
void CampusActivitiesDetailsViewController::keyboardEvent(const platform::Notification& notification, bool showing) {
    // A notification without readable keyboard data, or one that comes before viewDidLoad has made
    // the bar, changes nothing.
    auto info = ui::KeyboardInfo::from(notification);
    if (!info || !replyBar) return;
    view()->bringSubviewToFront(replyBar.get());
    // Starting from the resting frame keeps repeated notifications from adding up. With the bar at
    // rest at y = 600, a keyboard of 250 puts it at 350; if the keyboard then grows to 290 it goes
    // to 310, not 60. Hiding uses the resting frame as it is.
    ui::Rect target = replyBarFrame;
    if (showing) target = {target.x(), target.y() - info->frameEnd.height(), target.width(), target.height()};
    // The animation block holds the bar itself and a copy of the target, so it does not depend on
    // this controller staying alive.
    auto bar = replyBar;
    ui::View::animate(info->duration, [bar, target] { bar->setFrame(target); });
}

// ---- A comment's detail ----

void ReviewDetailsViewController::loadData() {
    setTitle(kTitle);
}

void ReviewDetailsViewController::viewDidLoad() {
    BaseTableViewController::viewDidLoad();
    mockupStyleTable(*tableView);
    // The height of 10 is only a start value; the width matters, because the head lays itself out
    // by it. The builder on the next line sets the real height and so has to run before the table
    // takes the header.
    clirclesDetailsHeadedView = ui::View::make<DynamicDetailsHeadedView>(ui::Rect{0, 0, view()->bounds().width(), 10});
    clirclesDetailsHeadedView->creatClirclesDetailsHeadListView();
    tableView->setTableHeaderView(clirclesDetailsHeadedView);
}

std::shared_ptr<ui::TableViewCell> ReviewDetailsViewController::cellForRowAtIndexPath(ui::TableView&,
                                                                                      const ui::IndexPath&) {
    auto cell = ui::View::make<HomeSchoolDynamicDetailsTableViewCell>();
    cell->setSelectionStyle(ui::TableViewCellSelectionStyle::None);
    cell->createdDynamicCommentCellList();
    return cell;
}

// The end of the path: a tap only clears the highlight and opens nothing.
void ReviewDetailsViewController::didSelectRowAtIndexPath(ui::TableView& table, const ui::IndexPath& path) {
    table.deselectRowAtIndexPath(path, true);
}

}  // namespace quv
