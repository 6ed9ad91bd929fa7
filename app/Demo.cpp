/*
 * Builds a small self-contained app out of the view framework, with made-up content held in
 * memory. showDemo() sets the shared bar colours, then puts three screens into a tab bar, each
 * inside its own navigation stack. The two table screens act as data source and delegate of their
 * own tables, and a tap on a conversation pushes the tour screen. Controls keep weak references to
 * their screens and lock them when they fire, so a handler does nothing once its screen is gone.
 */
#include "app/Demo.h"

#include <cairo.h>

#include <string>
#include <vector>

#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/Drawing.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/PageControl.h"
#include "platform/ui/Path.h"
#include "platform/ui/ProgressOverlay.h"
#include "platform/ui/ProgressView.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Switch.h"
#include "platform/ui/TabBar.h"
#include "platform/ui/TabBarController.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TextField.h"
#include "platform/ui/Window.h"

namespace quv::app {

using namespace platform::ui;

namespace {

// Shared by the navigation bar, the selected tab, the send button and the tour's icon, so a change
// here recolours them together.
const Color kTheme = Color::withHex(0x2BA3F2);

// Wraps, alignment and identifiers are left to the caller, which sets them on the returned label.
std::shared_ptr<Label> label(const Rect& frame, const std::string& text, double size, const Color& color) {
    auto l = View::make<Label>(frame);
    l->setText(text);
    l->setFont(Font::system(size));
    l->setTextColor(color);
    return l;
}

// A speech bubble, drawn here rather than loaded.
std::shared_ptr<Image> bubbleIcon(const Color& color, double size = 40) {
    // The shapes are laid out on a 40 by 40 grid and the context is scaled to fit: size 20 draws
    // at half scale. The closure copies colour and size, so it does not depend on this call's
    // arguments still existing when it runs.
    return Image::drawn({size, size}, 2, [color, size](cairo_t* cr) {
        cairo_scale(cr, size / 40, size / 40);
        Path bubble = Path::roundedRect({2, 4, 36, 26}, 8);
        // The tail starts at y = 29, one unit inside the body, whose lower edge is at 30, so the
        // two shapes join without a gap.
        bubble.moveTo({10, 29});
        bubble.lineTo({8, 37});
        bubble.lineTo({18, 29});
        bubble.close();
        bubble.fill(cr, color);
        // The dots start at x = 11, 18 and 25 and are 4 wide, so the row spans 11 to 29 and is
        // centred on the grid's middle, 20.
        for (int i = 0; i < 3; ++i) draw::fillEllipse(cr, {11.0 + i * 7, 15, 4, 4}, Color::white());
    });
}

// Tab images: drawn shapes that the tab bar tints.
std::shared_ptr<Image> tabIcon(int kind) {
    // Kind 0 is a bubble, kind 1 a list of three lines, and other values fall through to a head
    // and shoulders. The ink colour does not matter in a template image: its coverage is kept and
    // the tab bar supplies the colour.
    return Image::drawn({26, 26}, 2,
                        [kind](cairo_t* cr) {
                            Color ink = Color::black();
                            if (kind == 0) {
                                Path bubble = Path::roundedRect({2, 3, 22, 16}, 5);
                                bubble.moveTo({7, 18});
                                bubble.lineTo({6, 24});
                                bubble.lineTo({12, 18});
                                bubble.close();
                                bubble.fill(cr, ink);
                            } else if (kind == 1) {
                                for (int i = 0; i < 3; ++i) {
                                    // The rows are 8 apart, so the dots sit at y = 3, 11 and 19,
                                    // and the bars start 1.5 lower to line up with the middle of
                                    // the dots.
                                    draw::fillEllipse(cr, {2, 3.0 + i * 8, 5, 5}, ink);
                                    draw::fillRect(cr, {10, 4.5 + i * 8, 14, 2.5}, ink);
                                }
                            } else {
                                draw::fillEllipse(cr, {8, 2, 10, 10}, ink);
                                Path body = Path::roundedRect({3, 14, 20, 11}, 5);
                                body.fill(cr, ink);
                            }
                        })
        ->withRenderingMode(RenderingMode::AlwaysTemplate);
}

// The tour of the view framework: text, a field, buttons, a switch, pages,
// a spinner and progress.
class TourScreen : public ViewController {
public:
    // Set at construction because the tab bar is hidden as part of the push, before the screen has
    // had a chance to do anything itself.
    TourScreen() {
        setTitle("界面演示");
        hidesBottomBarWhenPushed = true;
    }

    // Lays the screen out by fixed coordinates for a width of 320: full-width items are 288 wide
    // with 16 at either side. The views that later methods change are kept in members; the others
    // belong to the view tree alone.
    void viewDidLoad() override {
        auto v = view();
        v->setBackgroundColor(Color::withWhite(0.96));
        auto icon = View::make<ImageView>(bubbleIcon(kTheme));
        icon->setFrame({16, 80, 40, 40});
        v->addSubview(icon);
        auto intro =
            label({64, 80, 240, 40}, "这是界面框架的演示：点按、输入、滑动都可以试试。", 13, Color::withWhite(0.3));
        intro->setNumberOfLines(2);
        v->addSubview(intro);

        field_ = View::make<TextField>(Rect{16, 134, 220, 36});
        field_->setBorderStyle(TextBorderStyle::RoundedRect);
        field_->setPlaceholder("输入一句话");
        field_->setFont(Font::system(15));
        field_->setClearButtonMode(ViewMode::WhileEditing);
        field_->accessibilityIdentifier = "demo.field";
        v->addSubview(field_);

        auto send = View::make<Button>(Rect{244, 134, 60, 36});
        send->setTitle("发送");
        send->setBackgroundColor(kTheme);
        send->layer().setCornerRadius(6);
        send->accessibilityIdentifier = "demo.send";
        // A strong reference in the handlers would form a ring, screen to view to control to
        // handler and back, and the screen would not be freed after it is popped.
        std::weak_ptr<ViewController> weak = sharedController();
        auto doSend = [weak](Control&) {
            if (auto self = std::static_pointer_cast<TourScreen>(weak.lock())) self->send();
        };
        send->addAction(TouchUpInside, doSend);
        // Return in the field and the button share one handler, so both count as a send.
        field_->addAction(EditingDidEndOnExit, doSend);
        v->addSubview(send);

        sent_ = label({16, 178, 288, 24}, "还没有发送", 14, Color::withWhite(0.2));
        sent_->accessibilityIdentifier = "demo.sent";
        v->addSubview(sent_);
        progress_ = View::make<ProgressView>(Rect{16, 206, 288, 2});
        v->addSubview(progress_);

        auto row = View::make<View>(Rect{0, 224, 320, 48});
        row->setBackgroundColor(Color::white());
        row->addSubview(label({16, 0, 200, 48}, "消息提醒", 16, Color::black()));
        auto toggle = View::make<Switch>(Rect{253, 8, 0, 0});
        toggle->setOn(true);
        row->addSubview(toggle);
        v->addSubview(row);

        banner_ = View::make<View>(Rect{16, 288, 288, 140});
        banner_->layer().setCornerRadius(10);
        // Without clipping, subviews would not be cut to the banner's rounded corners.
        banner_->setClipsToBounds(true);
        auto bannerText = label({0, 40, 288, 40}, "左右滑动切换", 20, Color::white());
        bannerText->setTextAlignment(TextAlignment::Center);
        banner_->addSubview(bannerText);
        pages_ = View::make<PageControl>(Rect{0, 100, 288, 37});
        pages_->setNumberOfPages(3);
        // Reacts to the user changing the page on the dots themselves; swipes come in through
        // turnPage() instead.
        pages_->addAction(ValueChanged, [weak](Control&) {
            if (auto self = std::static_pointer_cast<TourScreen>(weak.lock())) self->showPage();
        });
        banner_->addSubview(pages_);
        // A swipe to the left moves on one page, a swipe to the right goes back one, as if the
        // pages lay side by side.
        for (auto [direction, step] : {std::pair{SwipeLeft, 1}, std::pair{SwipeRight, -1}}) {
            // The init capture gives each closure its own copy of step; capturing a structured
            // binding by its plain name is not valid before C++20.
            auto swipe = std::make_shared<SwipeGestureRecognizer>([weak, step = step](GestureRecognizer&) {
                if (auto self = std::static_pointer_cast<TourScreen>(weak.lock())) self->turnPage(step);
            });
            swipe->direction = direction;
            banner_->addGestureRecognizer(swipe);
        }
        v->addSubview(banner_);
        // showPage() animates its colour change, which is unwanted for the first colour. It reads
        // both pages_ and banner_, so it has to come after they are made.
        View::performWithoutAnimation([&] { showPage(); });

        auto spinner = View::make<ActivityIndicatorView>(ActivityIndicatorStyle::Gray);
        spinner->setCenter({160, 460});
        v->addSubview(spinner);
        spinner->startAnimating();
        auto footer = label({0, 480, 320, 30}, "正在等待应用外壳接管……", 12, Color::withWhite(0.5));
        footer->setTextAlignment(TextAlignment::Center);
        v->addSubview(footer);
    }

private:
    void send() {
        ++taps_;
        // Copied before the field is cleared below, since the message needs the old text.
        std::string text = field_->text().empty() ? "（空）" : field_->text();
        sent_->setText("已发送 " + std::to_string(taps_) + " 次：" + text);
        field_->setText("");
        // Five sends fill the bar: the second shows 0.4, the fifth 1.0, and later ones stay at
        // 1.0.
        progress_->setProgress(std::min(1.0, taps_ / 5.0), true);
    }
    void turnPage(int by) {
        int next = pages_->currentPage() + by;
        // The pages do not wrap round: with three pages, a swipe left on page 2 gives 3 and is
        // ignored, as is a swipe right on page 0, which gives -1.
        if (next < 0 || next >= pages_->numberOfPages()) return;
        pages_->setCurrentPage(next);
        // The colour is refreshed here directly, so a swipe does not rely on the page control
        // announcing a change made by code.
        showPage();
    }
    void showPage() {
        static const uint32_t colours[] = {0xF5A623, 0x7ED321, 0x9013FE};
        View::animate(platform::Duration(250),
                      [&] { banner_->setBackgroundColor(Color::withHex(colours[pages_->currentPage() % 3])); });
    }

    std::shared_ptr<Label> sent_;
    std::shared_ptr<TextField> field_;
    std::shared_ptr<ProgressView> progress_;
    std::shared_ptr<PageControl> pages_;
    std::shared_ptr<View> banner_;
    int taps_ = 0;
};

// Conversations in a plain table; a tap opens the tour, a swipe deletes.
class ChatsScreen : public ViewController, public TableViewDataSource, public TableViewDelegate {
public:
    ChatsScreen() {
        setTitle("消息");
        for (int i = 0; i < 50; ++i) {
            // The class number cycles from 1 to 6 while the number in the message keeps counting:
            // i = 7 gives class 2 and message 8.
            rows_.push_back({"三年级（" + std::to_string(i % 6 + 1) + "）班 家长群",
                             "王老师：明天上午九点在操场集合，请带好水杯。（" + std::to_string(i + 1) + "）"});
        }
    }

    // The table is the screen's whole view, which is what makes the casts of view() to TableView
    // in the other methods valid.
    void loadView() override {
        auto table = View::make<TableView>(Screen::main().bounds);
        table->setRowHeight(64);
        table->accessibilityIdentifier = "demo.chats";
        setView(table);
    }
    void viewDidLoad() override {
        auto table = std::static_pointer_cast<TableView>(view());
        // The table needs a shared reference to this screen, which exists once the screen is
        // owned; the constructor would be too early.
        auto self = std::static_pointer_cast<ChatsScreen>(sharedController());
        table->setDataSource(self);
        table->setDelegate(self);
        table->setTableFooterView(View::make<View>());
    }
    void viewWillAppear(bool animated) override {
        auto table = std::static_pointer_cast<TableView>(view());
        // A tapped row stays selected while the tour covers the list and is deselected on the way
        // back, which shows where the user was. On first showing nothing is selected and this does
        // nothing.
        if (auto selected = table->indexPathForSelectedRow()) table->deselectRowAtIndexPath(*selected, animated);
    }

    long numberOfRowsInSection(TableView&, long) override { return static_cast<long>(rows_.size()); }
    std::shared_ptr<TableViewCell> cellForRowAtIndexPath(TableView& table, const IndexPath& ip) override {
        auto cell = table.dequeueReusableCellWithIdentifier("chat");
        // Fonts, text colour and the arrow are the same for the whole list, so they are set once
        // per cell. Text and picture are set on each call below, because a reused cell still
        // carries those of its former row.
        if (!cell) {
            cell = View::make<TableViewCell>(TableViewCellStyle::Subtitle, "chat");
            cell->textLabel()->setFont(Font::boldSystem(16));
            cell->detailTextLabel()->setFont(Font::system(13));
            cell->detailTextLabel()->setTextColor(Color::withWhite(0.45));
            cell->setAccessoryType(TableViewCellAccessoryType::DisclosureIndicator);
        }
        const auto& row = rows_[static_cast<size_t>(ip.row)];
        cell->textLabel()->setText(row.first);
        cell->detailTextLabel()->setText(row.second);
        // The hue steps through six values by position: row 8 gives 2 / 6, about 0.33. The cast
        // comes before the division, since whole-number division would give 0 for them all. The
        // picture is drawn anew on each call.
        cell->imageView()->setImage(bubbleIcon(Color::withHSB(static_cast<double>(ip.row % 6) / 6, 0.55, 0.9)));
        return cell;
    }
    bool canEditRowAtIndexPath(TableView&, const IndexPath&) override { return true; }
    void commitEditingStyle(TableView& table, TableViewCellEditingStyle style, const IndexPath& ip) override {
        if (style != TableViewCellEditingStyle::Delete) return;
        // The data goes first: the table expects the row count it asks for after the deletion to
        // be one smaller already.
        rows_.erase(rows_.begin() + ip.row);
        table.deleteRowsAtIndexPaths({ip}, TableViewRowAnimation::Fade);
    }
    void didSelectRowAtIndexPath(TableView&, const IndexPath&) override {
        // Outside a navigation stack the pointer is null and the tap has no effect. A new tour is
        // made each time, so its count of sends starts from zero.
        if (auto* nav = navigationController()) nav->pushViewController(std::make_shared<TourScreen>(), true);
    }

private:
    std::vector<std::pair<std::string, std::string>> rows_;
};

// A grouped table of contacts by initial.
class ContactsScreen : public ViewController, public TableViewDataSource, public TableViewDelegate {
public:
    ContactsScreen() { setTitle("通讯录"); }
    void loadView() override { setView(View::make<TableView>(Screen::main().bounds, TableViewStyle::Grouped)); }
    void viewDidLoad() override {
        auto table = std::static_pointer_cast<TableView>(view());
        auto self = std::static_pointer_cast<ContactsScreen>(sharedController());
        table->setDataSource(self);
        table->setDelegate(self);
    }
    // Sections, rows and headers are all read from groups_, so a new entry there appears without
    // changes to the counts.
    long numberOfSectionsInTableView(TableView&) override { return static_cast<long>(groups_.size()); }
    long numberOfRowsInSection(TableView&, long s) override {
        return static_cast<long>(groups_[static_cast<size_t>(s)].second.size());
    }
    std::optional<std::string> titleForHeaderInSection(TableView&, long s) override {
        return groups_[static_cast<size_t>(s)].first;
    }
    std::shared_ptr<TableViewCell> cellForRowAtIndexPath(TableView& table, const IndexPath& ip) override {
        auto cell = table.dequeueReusableCellWithIdentifier("contact");
        if (!cell) cell = View::make<TableViewCell>(TableViewCellStyle::Value1, "contact");
        cell->textLabel()->setText(groups_[static_cast<size_t>(ip.section)].second[static_cast<size_t>(ip.row)]);
        // The role is chosen by position, not by the group's title, so the teachers have to stay
        // the first group in groups_.
        cell->detailTextLabel()->setText(ip.section == 0 ? "老师" : "家长");
        return cell;
    }
    void didSelectRowAtIndexPath(TableView& table, const IndexPath& ip) override {
        // Nothing opens from a contact, so the highlight is dropped at once rather than on the
        // next appearance as in the conversations.
        table.deselectRowAtIndexPath(ip, true);
    }

private:
    std::vector<std::pair<std::string, std::vector<std::string>>> groups_{
        {"老师", {"王老师", "李老师", "张老师"}},
        {"家长", {"陈小明的妈妈", "刘芳的爸爸", "赵雷的妈妈", "孙丽的爷爷"}},
    };
};

// Buttons that bring up the system prompts.
class MeScreen : public ViewController {
public:
    MeScreen() {
        setTitle("我");
        // Keeps the view from reaching under the bars, so the first button's y of 24 is measured
        // from below the navigation bar.
        edgesForExtendedLayout = RectEdgeNone;
    }
    void viewDidLoad() override {
        auto v = view();
        v->setBackgroundColor(Color::withWhite(0.96));
        std::weak_ptr<ViewController> weak = sharedController();
        double y = 24;
        // Adds a button under the previous one. It advances y by reference, so the call order is
        // the order on screen: 24, 80, then 136, with 12 between buttons of height 44.
        auto add = [&](const std::string& title, std::function<void(MeScreen&)> action) {
            auto b = View::make<Button>(Rect{16, y, 288, 44}, ButtonType::System);
            b->setTitle(title);
            b->setBackgroundColor(Color::white());
            b->layer().setCornerRadius(6);
            // Copies the weak reference and the action, because the handler outlives both this
            // call and viewDidLoad(). The screen is locked for the length of the action, which can
            // therefore use it freely.
            b->addAction(TouchUpInside, [weak, action](Control&) {
                if (auto self = std::static_pointer_cast<MeScreen>(weak.lock())) action(*self);
            });
            v->addSubview(b);
            y += 56;
        };
        add("显示提示", [](MeScreen&) { AlertView::show("提示", "这是系统提示框。", "好", {}, nullptr); });
        add("显示进度", [](MeScreen& self) {
            auto overlay = ProgressOverlay::showAddedTo(*self.view(), true);
            overlay->setLabelText("加载中");
            // Set before the hide is asked for, so that the overlay also leaves the view tree when
            // it goes, 1.5 seconds later; otherwise repeated taps would pile up hidden overlays.
            overlay->removeFromSuperViewOnHide = true;
            overlay->hide(true, platform::Duration(1500));
        });
        add("选择操作", [](MeScreen& self) {
            // The empty delegate means that a choice is reported to nobody: the sheet is there to
            // be looked at.
            auto sheet = std::make_shared<ActionSheet>("请选择", std::weak_ptr<ActionSheetDelegate>{}, "取消", "删除",
                                                       std::vector<std::string>{"转发", "收藏"});
            sheet->showInView(*self.view());
        });
    }
};

std::shared_ptr<NavigationController> tab(std::shared_ptr<ViewController> root, int icon) {
    // The image is set before root is moved into the navigation controller; after the move this
    // pointer is empty.
    root->tabBarItem()->setImage(tabIcon(icon));
    return std::make_shared<NavigationController>(std::move(root));
}

}  // namespace

std::shared_ptr<Window> showDemo() {
    auto app = Application::shared();
    app->setStatusBarHidden(false);
    app->setStatusBarStyle(StatusBarStyle::LightContent);
    // Has to stay a reference: a copy would take the settings and leave the shared appearance as
    // it was. It is filled in before the navigation controllers below are made.
    auto& bars = NavigationBar::appearance();
    bars.barTintColor = kTheme;
    bars.tintColor = Color::white();
    bars.titleTextAttributes = TitleTextAttributes{Font::boldSystem(18), Color::white(), std::nullopt, {}};
    bars.translucent = false;

    auto window = View::make<Window>();
    window->setBackgroundColor(Color::withWhite(0.96));
    auto tabs = std::make_shared<TabBarController>();
    // The icon numbers are the kinds of tabIcon(): bubble, list and person, in the order of the
    // tabs.
    tabs->setViewControllers({tab(std::make_shared<ChatsScreen>(), 0), tab(std::make_shared<ContactsScreen>(), 1),
                              tab(std::make_shared<MeScreen>(), 2)});
    tabs->tabBar()->setTintColor(kTheme);
    // The tabs are in place before the window is shown, so it does not come up empty.
    window->setRootViewController(tabs);
    window->makeKeyAndVisible();
    return window;
}

}  // namespace quv::app
