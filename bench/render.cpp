// Time to draw one frame of a screen with 50 rows of mixed text and pictures
// (a scrolling list of conversations), as a share of the 16.7 ms a 60 Hz
// display allows, and against drawing the same screen empty. Then a screen of
// a navigation stack with a table of 50 cells, scrolled by one page per frame
// (the cells that come into view are reused and filled again).
#include <cairo.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <string>

#include "bench/BenchRegistry.h"
#include "bench/BenchTiming.h"
#include "platform/ui/Drawing.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Path.h"
#include "platform/ui/Renderer.h"
#include "platform/ui/TableView.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"

namespace render_bench {

using namespace platform::ui;

namespace {

// Measures three scenes in one 320 by 568 point window: empty, filled with a hand-built list of
// rows, then showing a table inside a navigation stack. Each measurement goes through
// millisPerFrame, which takes a callback that moves the scene before every draw. The empty figure
// comes first because both later ones are divided by it, and the table is also compared with the
// plain list. The list and its bar leave the window before the table goes in, so that no scene
// pays for drawing another.
std::shared_ptr<Image> avatar(int i) {
    // A decoded picture, as avatars are.
    auto drawn = Image::drawn({96, 96}, 1, [i](cairo_t* cr) {
        draw::linearGradient(cr, {0, 0}, {96, 96},
                             {{0, Color::withHSB(i / 50.0, 0.6, 0.9)}, {1, Color::withHSB(i / 50.0 + 0.3, 0.7, 0.6)}});
        draw::fillEllipse(cr, {28, 16, 40, 40}, Color::white().withAlpha(0.8));
        // The ellipse spans y 60 to 120 in a picture 96 high, so the edge cuts off its lower part.
        draw::fillEllipse(cr, {14, 60, 68, 60}, Color::white().withAlpha(0.8));
    });
    // Read back at scale 2, the 96 pixels become 48 points, the size of the picture view in a row.
    return Image::fromData(drawn->pngData(), 2);
}

std::shared_ptr<View> row(int i, double y) {
    auto r = View::make<View>(Rect{0, y, 320, 64});
    r->setBackgroundColor(Color::white());
    auto pic = View::make<ImageView>(Rect{12, 8, 48, 48});
    pic->setImage(avatar(i));
    pic->setContentMode(ContentMode::ScaleAspectFill);
    pic->layer().setCornerRadius(6);
    // The corner radius needs the clipping to cut the picture as well as the view's own
    // background.
    pic->setClipsToBounds(true);
    r->addSubview(pic);
    auto name = View::make<Label>(Rect{70, 8, 180, 20});
    name->setText("三年级（" + std::to_string(i % 6 + 1) + "）班 家长群");
    name->setFont(Font::boldSystem(16));
    r->addSubview(name);
    auto time = View::make<Label>(Rect{250, 8, 58, 20});
    // Minutes stay within 10 to 59, so they need no leading zero: row 49 shows 9:59.
    time->setText(std::to_string(8 + i % 12) + ":" + std::to_string(10 + i % 50));
    time->setFont(Font::system(12));
    time->setTextColor(Color::gray());
    time->setTextAlignment(TextAlignment::Right);
    r->addSubview(time);
    auto text = View::make<Label>(Rect{70, 30, 230, 30});
    text->setText("王老师：明天上午九点在操场集合，请家长提醒孩子穿运动鞋，带好水杯。Message " + std::to_string(i));
    text->setFont(Font::system(12));
    text->setNumberOfLines(2);
    text->setTextColor(Color::withWhite(0.45));
    r->addSubview(text);
    // Every third row gets a badge, added after the picture so that it lies over its corner. The
    // numbers run 1, 4, 7 and repeat: row 3 shows 4, row 9 shows 1 again.
    if (i % 3 == 0) {
        auto badge = View::make<Label>(Rect{50, 4, 16, 16});
        badge->setText(std::to_string(i % 9 + 1));
        badge->setFont(Font::system(11));
        badge->setTextColor(Color::white());
        badge->setTextAlignment(TextAlignment::Center);
        badge->setBackgroundColor(Color::red());
        badge->layer().setCornerRadius(8);
        r->addSubview(badge);
    }
    // 63.5 plus 0.5 ends at the row's bottom edge of 64; at the frame's scale of 2 the line is one
    // pixel high.
    auto line = View::make<View>(Rect{70, 63.5, 250, 0.5});
    line->setBackgroundColor(Color::withWhite(0.85));
    r->addSubview(line);
    return r;
}

// 50 conversations as table cells.
class Conversations : public TableViewDataSource {
public:
    long numberOfRowsInSection(TableView&, long) override { return 50; }
    std::shared_ptr<TableViewCell> cellForRowAtIndexPath(TableView& table, const IndexPath& ip) override {
        // A reused cell still carries its former row, so everything that differs by row is set
        // again below.
        auto cell = table.dequeueReusableCellWithIdentifier("row");
        if (!cell) cell = View::make<TableViewCell>(TableViewCellStyle::Subtitle, "row");
        int i = static_cast<int>(ip.row);
        cell->textLabel()->setText("三年级（" + std::to_string(i % 6 + 1) + "）班 家长群");
        cell->detailTextLabel()->setText("王老师：明天上午九点在操场集合，请带好水杯。" + std::to_string(i));
        // Needs at least ten pictures in the vector; the benchmark adds them before the table gets
        // its source.
        cell->imageView()->setImage(pictures[static_cast<size_t>(i % 10)]);
        cell->setAccessoryType(TableViewCellAccessoryType::DisclosureIndicator);
        return cell;
    }
    std::vector<std::shared_ptr<Image>> pictures;
};

// The callback runs inside the timed span, so layout done there counts towards the result. The
// surface is 320 by 568 points at scale 2. The frame count must be above zero, as it divides the
// elapsed time.
double millisPerFrame(int frames, const std::function<void(int)>& beforeFrame) {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 640, 1136);
    auto drawFrame = [&](int i) {
        beforeFrame(i);
        // A new context per frame starts from an unscaled matrix; on a shared one the scale of 2
        // would multiply with each frame.
        cairo_t* cr = cairo_create(surface);
        cairo_scale(cr, 2, 2);
        render::drawWindows(cr);
        cairo_destroy(cr);
        cairo_surface_flush(surface);
    };
    // These frames use indices 0 to 4, and the timed loop starts again from 0.
    for (int i = 0; i < 5; ++i) drawFrame(i);  // warm caches
    auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < frames; ++i) drawFrame(i);
    auto elapsed = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    cairo_surface_destroy(surface);
    return elapsed / frames;
}

}  // namespace

QUV_BENCHMARK(render) {
    auto window = View::make<Window>();
    window->setBackgroundColor(Color::withWhite(0.95));
    window->makeKeyAndVisible();
    const int frames = quv::bench::sized(120, 3);

    // Baseline: the same window with nothing in it.
    double empty = millisPerFrame(frames, [](int) {});

    auto list = View::make<View>(Rect{0, 64, 320, 504});
    list->setClipsToBounds(true);
    // All 50 rows exist at once, 3200 points high in a 504 point view, so about eight are in
    // sight.
    for (int i = 0; i < 50; ++i) list->addSubview(row(i, i * 64.0));
    window->addSubview(list);
    auto bar = View::make<Label>(Rect{0, 0, 320, 64});
    bar->setText("消息");
    bar->setTextAlignment(TextAlignment::Center);
    bar->setBackgroundColor(Color::withHex(0x2BA3F2));
    bar->setTextColor(Color::white());
    window->addSubview(bar);
    // Scroll through the list while drawing, as a person flicking it would.
    double full = millisPerFrame(frames, [&](int i) {
        // The offset stays below 2696, which keeps the view filled with rows. Frame 117 gives
        // 2691; frame 118 gives 2714, which wraps to 18.
        double y = (i * 23) % (50 * 64 - 504);
        // Moving the origin of the bounds shifts what the view shows while the rows keep their
        // frames.
        list->setBounds({0, y, 320, 504});
    });

    const double budget = 1000.0 / 60;
    std::printf("render: 50 rows of text and pictures, %.2f ms per frame\n", full);
    std::printf("render: share of a 60 Hz frame (16.7 ms): %.3f\n", full / budget);
    std::printf("render: against the empty screen (%.2f ms): %.2fx\n", empty, full / empty);

    // A table of 50 cells in a navigation stack, one page further each frame.
    list->removeFromSuperview();
    bar->removeFromSuperview();
    auto source = std::make_shared<Conversations>();
    for (int i = 0; i < 10; ++i)
        source->pictures.push_back(avatar(i)->withRenderingMode(RenderingMode::AlwaysOriginal));
    auto screen = std::make_shared<ViewController>();
    screen->setTitle("消息");
    auto table = View::make<TableView>(Rect{0, 0, 320, 568});
    table->setRowHeight(64);
    table->setDataSource(source);
    screen->setView(table);
    auto nav = std::make_shared<NavigationController>(screen);
    window->setRootViewController(nav);
    // Lays out the stack first, since the sizes and insets read next depend on it.
    window->layoutIfNeeded();
    double page = table->bounds().height() - table->contentInset().top - table->contentInset().bottom;
    double range = table->maximumContentOffset().y - table->minimumContentOffset().y;
    double scrolled = millisPerFrame(frames, [&](int i) {
        // Adding one page to the modulus lets the last, partial step reach the end. With a page of
        // 504 and a range of 2696, frame 5 gives 3024, cut to 2696 below, and frame 6 wraps to
        // 328.
        double y = std::fmod(page * (i + 1), range + page);
        table->setContentOffset({0, table->minimumContentOffset().y + std::min(y, range)});
        // Lays out here so that fetching and filling the cells that come into view is part of the
        // measured frame.
        window->layoutIfNeeded();
    });
    std::printf("render: table of 50 cells scrolled a page per frame, %.2f ms per frame\n", scrolled);
    std::printf("render: share of a 60 Hz frame (16.7 ms): %.3f\n", scrolled / budget);
    std::printf("render: against the empty screen: %.2fx, against the plain list: %.2fx\n", scrolled / empty,
                scrolled / full);
    return 0;
}

}  // namespace render_bench
