#pragma once
// The shared widgets on a main window (tag 88888) over a virtual clock,
// driven through the event layer; helpers to find what a widget left in the
// windows and to keep rendered screens for a look.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "helpers/TzDeviceHelper.h"
#include "platform/foundation/Sandbox.h"
#include "platform/ui/EventInjector.h"
#include "platform/ui/Label.h"
#include "platform/ui/Renderer.h"
#include "platform/ui/TableView.h"
#include "platform/ui/View.h"
#include "platform/ui/Window.h"
#include "tests/platform_ui/UiFixture.h"
#include "tests/support/Waiting.h"

namespace quv::test {

// Rectangles equal within a millionth of a point (frames computed by division).
inline ::testing::AssertionResult rectNear(const char* aText, const char* bText, const platform::ui::Rect& a,
                                           const platform::ui::Rect& b) {
    auto close = [](double x, double y) { return std::abs(x - y) < 1e-6; };
    if (close(a.x(), b.x()) && close(a.y(), b.y()) && close(a.width(), b.width()) && close(a.height(), b.height()))
        return ::testing::AssertionSuccess();
    auto text = [](const platform::ui::Rect& r) {
        return "(" + std::to_string(r.x()) + ", " + std::to_string(r.y()) + ", " + std::to_string(r.width()) + ", " +
               std::to_string(r.height()) + ")";
    };
    return ::testing::AssertionFailure() << aText << " is " << text(a) << ", " << bText << " is " << text(b);
}
#define EXPECT_RECT_NEAR(a, b) EXPECT_PRED_FORMAT2(::quv::test::rectNear, a, b)

// Rows "row 0", "row 1", ... that the user may delete (all but `refused`),
// with a log of deletions and selections.
class TestRows : public platform::ui::TableViewDataSource, public platform::ui::TableViewDelegate {
public:
    explicit TestRows(long rows) : count(rows) {}
    long numberOfRowsInSection(platform::ui::TableView&, long) override { return count; }
    std::shared_ptr<platform::ui::TableViewCell> cellForRowAtIndexPath(platform::ui::TableView&,
                                                                       const platform::ui::IndexPath& ip) override {
        auto cell =
            platform::ui::View::make<platform::ui::TableViewCell>(platform::ui::TableViewCellStyle::Default, "row");
        cell->textLabel()->setText("row " + std::to_string(ip.row));
        return cell;
    }
    bool canEditRowAtIndexPath(platform::ui::TableView&, const platform::ui::IndexPath& ip) override {
        return ip.row != refused;
    }
    void commitEditingStyle(platform::ui::TableView& table, platform::ui::TableViewCellEditingStyle style,
                            const platform::ui::IndexPath& ip) override {
        log.push_back("delete " + ip.description() +
                      (style == platform::ui::TableViewCellEditingStyle::Delete ? "" : "?"));
        --count;
        table.deleteRowsAtIndexPaths({ip}, platform::ui::TableViewRowAnimation::None);
    }
    double heightForRowAtIndexPath(platform::ui::TableView&, const platform::ui::IndexPath&) override { return height; }
    void didSelectRowAtIndexPath(platform::ui::TableView&, const platform::ui::IndexPath& ip) override {
        log.push_back("select " + ip.description());
    }
    long count;
    long refused = -1;
    double height = platform::ui::TableViewDelegate::kAutomatic;
    std::vector<std::string> log;
};

class ViewsTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        window->setTag(UIApplicationAppInfo::kMainWindowTag);
    }
    void TearDown() override {
        letTimePass();
        UiTest::TearDown();
    }

    // Lets `ms` of virtual time pass: what falls due by then (animations,
    // delayed calls) runs. A wait for a state is WAIT_FOR (Waiting.h).
    void letTimePass(int ms = 2000) { input.wait(platform::Duration(ms)); }
    // Taps a view as laid out on the screen now.
    bool tap(const platform::ui::View& view) {
        for (const auto& w : platform::ui::Window::windows()) w->layoutIfNeeded();
        return input.tap(view);
    }
    // Every view of every visible window that matches, front window first.
    static std::vector<std::shared_ptr<platform::ui::View>> inWindows(
        const std::function<bool(const platform::ui::View&)>& match) {
        return platform::ui::EventInjector::findAll(match);
    }
    // Whether the view is in any visible window.
    static bool onScreen(const platform::ui::View* view) {
        return !inWindows([view](const platform::ui::View& v) { return &v == view; }).empty();
    }
    // The view of any visible window showing the text (visible ones first).
    static std::shared_ptr<platform::ui::View> byText(const std::string& text) {
        return platform::ui::EventInjector::findByText(text);
    }
    // Keeps a rendered PNG of the screen in the sandbox (and in
    // QUV_KEEP_SCREENSHOTS when set) for a look.
    static void keepScreenshot(const std::string& name) {
        auto path = platform::sandbox::tmp() / (name + ".png");
        ASSERT_TRUE(platform::ui::render::writeScreenshot(path));
        if (const char* dir = std::getenv("QUV_KEEP_SCREENSHOTS"))
            platform::ui::render::writeScreenshot(std::string(dir) + "/" + name + ".png");
    }
};

}  // namespace quv::test
