#include "app/Demo.h"

#include <cairo.h>

#include <string>

#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/Button.h"
#include "platform/ui/Drawing.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/PageControl.h"
#include "platform/ui/Path.h"
#include "platform/ui/ProgressView.h"
#include "platform/ui/Switch.h"
#include "platform/ui/TextField.h"
#include "platform/ui/Window.h"

namespace quv::app {

using namespace platform::ui;

namespace {

const Color kTheme = Color::withHex(0x2BA3F2);

std::shared_ptr<Label> label(const Rect& frame, const std::string& text, double size, const Color& color) {
    auto l = View::make<Label>(frame);
    l->setText(text);
    l->setFont(Font::system(size));
    l->setTextColor(color);
    return l;
}

// A speech bubble, drawn here rather than loaded.
std::shared_ptr<Image> bubbleIcon() {
    return Image::drawn({40, 40}, 2, [](cairo_t* cr) {
        Path bubble = Path::roundedRect({2, 4, 36, 26}, 8);
        bubble.moveTo({10, 29});
        bubble.lineTo({8, 37});
        bubble.lineTo({18, 29});
        bubble.close();
        bubble.fill(cr, kTheme);
        for (int i = 0; i < 3; ++i) draw::fillEllipse(cr, {11.0 + i * 7, 15, 4, 4}, Color::white());
    });
}

// Keeps the demo's moving parts together.
struct Demo {
    std::shared_ptr<Label> sent;
    std::shared_ptr<TextField> field;
    std::shared_ptr<ProgressView> progress;
    std::shared_ptr<PageControl> pages;
    std::shared_ptr<View> banner;
    int taps = 0;

    void send() {
        ++taps;
        std::string text = field->text().empty() ? "（空）" : field->text();
        sent->setText("已发送 " + std::to_string(taps) + " 次：" + text);
        field->setText("");
        progress->setProgress(std::min(1.0, taps / 5.0), true);
    }

    void turnPage(int by) {
        int next = pages->currentPage() + by;
        if (next < 0 || next >= pages->numberOfPages()) return;
        pages->setCurrentPage(next);
        showPage();
    }

    void showPage() {
        static const uint32_t colours[] = {0xF5A623, 0x7ED321, 0x9013FE};
        View::animate(platform::Duration(250),
                      [&] { banner->setBackgroundColor(Color::withHex(colours[pages->currentPage() % 3])); });
    }
};

}  // namespace

std::shared_ptr<Window> showDemo() {
    auto window = View::make<Window>();
    window->setBackgroundColor(Color::withWhite(0.96));
    auto demo = std::make_shared<Demo>();
    window->setSlot("demo", demo);

    auto bar = View::make<View>(Rect{0, 0, 320, 64});
    bar->setBackgroundColor(kTheme);
    auto title = label({0, 20, 320, 44}, "Quv 家校通", 18, Color::white());
    title->setFont(Font::boldSystem(18));
    title->setTextAlignment(TextAlignment::Center);
    bar->addSubview(title);
    window->addSubview(bar);

    auto icon = View::make<ImageView>(bubbleIcon());
    icon->setFrame({16, 80, 40, 40});
    window->addSubview(icon);
    auto intro =
        label({64, 80, 240, 40}, "这是界面框架的演示：点按、输入、滑动都可以试试。", 13, Color::withWhite(0.3));
    intro->setNumberOfLines(2);
    window->addSubview(intro);

    demo->field = View::make<TextField>(Rect{16, 134, 220, 36});
    demo->field->setBorderStyle(TextBorderStyle::RoundedRect);
    demo->field->setPlaceholder("输入一句话");
    demo->field->setFont(Font::system(15));
    demo->field->setClearButtonMode(ViewMode::WhileEditing);
    demo->field->accessibilityIdentifier = "demo.field";
    window->addSubview(demo->field);

    auto send = View::make<Button>(Rect{244, 134, 60, 36});
    send->setTitle("发送");
    send->setBackgroundColor(kTheme);
    send->layer().setCornerRadius(6);
    send->accessibilityIdentifier = "demo.send";
    std::weak_ptr<Demo> weak = demo;
    send->addAction(TouchUpInside, [weak](Control&) {
        if (auto d = weak.lock()) d->send();
    });
    window->addSubview(send);
    demo->field->addAction(EditingDidEndOnExit, [weak](Control&) {
        if (auto d = weak.lock()) d->send();
    });

    demo->sent = label({16, 178, 288, 24}, "还没有发送", 14, Color::withWhite(0.2));
    demo->sent->accessibilityIdentifier = "demo.sent";
    window->addSubview(demo->sent);
    demo->progress = View::make<ProgressView>(Rect{16, 206, 288, 2});
    window->addSubview(demo->progress);

    auto row = View::make<View>(Rect{0, 224, 320, 48});
    row->setBackgroundColor(Color::white());
    row->addSubview(label({16, 0, 200, 48}, "消息提醒", 16, Color::black()));
    auto toggle = View::make<Switch>(Rect{253, 8, 0, 0});
    toggle->setOn(true);
    row->addSubview(toggle);
    window->addSubview(row);

    demo->banner = View::make<View>(Rect{16, 288, 288, 140});
    demo->banner->layer().setCornerRadius(10);
    demo->banner->setClipsToBounds(true);
    auto bannerText = label({0, 40, 288, 40}, "左右滑动切换", 20, Color::white());
    bannerText->setTextAlignment(TextAlignment::Center);
    demo->banner->addSubview(bannerText);
    demo->pages = View::make<PageControl>(Rect{0, 100, 288, 37});
    demo->pages->setNumberOfPages(3);
    demo->pages->addAction(ValueChanged, [weak](Control&) {
        if (auto d = weak.lock()) d->showPage();
    });
    demo->banner->addSubview(demo->pages);
    for (auto [direction, step] : {std::pair{SwipeLeft, 1}, std::pair{SwipeRight, -1}}) {
        auto swipe = std::make_shared<SwipeGestureRecognizer>([weak, step = step](GestureRecognizer&) {
            if (auto d = weak.lock()) d->turnPage(step);
        });
        swipe->direction = direction;
        demo->banner->addGestureRecognizer(swipe);
    }
    window->addSubview(demo->banner);
    View::performWithoutAnimation([&] { demo->showPage(); });

    auto spinner = View::make<ActivityIndicatorView>(ActivityIndicatorStyle::Gray);
    spinner->setCenter({160, 460});
    window->addSubview(spinner);
    spinner->startAnimating();
    auto footer = label({0, 480, 320, 30}, "正在等待应用外壳接管……", 12, Color::withWhite(0.5));
    footer->setTextAlignment(TextAlignment::Center);
    window->addSubview(footer);

    window->makeKeyAndVisible();
    return window;
}

}  // namespace quv::app
