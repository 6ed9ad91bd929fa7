// The theme colour that a sign-in sets reaches the main interface built
// before it, against the sample school: in the edition where the role's
// grade picks the theme colour, the desk's week bar, the selected tab and
// the navigation bars made afterwards take the signed-in role's colour at
// once, and a sign-out gives the signed-out colour back; an edition whose
// theme stays keeps its colours.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <optional>
#include <ostream>
#include <string>

#include "application/AppDelegate.h"
#include "core-session/QuvGlobal.h"
#include "desk/WeekProgressView.h"
#include "helpers/BaseHelperTheme.h"
#include "helpers/BeginnerGuideManager.h"
#include "login/IntroduceView.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/BarItem.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TabBar.h"
#include "session/UserModuleData.h"
#include "tests/login/ClientStartFixture.h"
#include "tests/support/SampleSchool.h"
#include "tests/support/Waiting.h"

using namespace quv;
using namespace quv::test;
using platform::ui::Color;

namespace {

// Colours as the screen draws them: equal in 8-bit channels.
bool sameColour(const Color& a, const Color& b) {
    const auto channel = [](double c) { return std::lround(c * 255); };
    return std::abs(channel(a.r) - channel(b.r)) <= 1 && std::abs(channel(a.g) - channel(b.g)) <= 1 &&
           std::abs(channel(a.b) - channel(b.b)) <= 1;
}

std::string named(const Color& c) {
    return "(" + std::to_string(std::lround(c.r * 255)) + ", " + std::to_string(std::lround(c.g * 255)) + ", " +
           std::to_string(std::lround(c.b * 255)) + ")";
}

// The colour of a picture's ink: its first opaque pixel.
std::optional<Color> inkOf(const platform::ui::Image& image) {
    const auto size = image.pixelSize();
    for (int y = 0; y < static_cast<int>(size.height); ++y) {
        for (int x = 0; x < static_cast<int>(size.width); ++x) {
            Color pixel = image.pixel(x, y);
            if (pixel.a > 0.99) return pixel;
        }
    }
    return std::nullopt;
}

template <class T>
std::shared_ptr<T> findIn(const std::shared_ptr<platform::ui::View>& root) {
    if (!root) return nullptr;
    if (auto hit = std::dynamic_pointer_cast<T>(root)) return hit;
    for (const auto& sub : root->subviews()) {
        if (auto hit = findIn<T>(sub)) return hit;
    }
    return nullptr;
}

// What the main interface shows in the theme colour.
struct Shown {
    Color weekFill;
    Color weekText;
    Color tabTitle;
    std::optional<Color> tabPicture;
    std::optional<Color> newBars;
};

std::ostream& operator<<(std::ostream& out, const Shown& s) {
    return out << "week bar " << named(s.weekFill) << " text " << named(s.weekText) << ", selected tab "
               << named(s.tabTitle) << " picture " << (s.tabPicture ? named(*s.tabPicture) : "none") << ", new bars "
               << (s.newBars ? named(*s.newBars) : "none");
}

struct ThemeCase {
    const char* edition;
    const char* account;
    const char* password;
    // The theme colour before the sign-in and with the sample role (grade 3).
    Color signedOut;
    Color signedIn;
    // The selected tab's title, where it keeps the edition's own colour.
    std::optional<Color> fixedTab;
};

std::ostream& operator<<(std::ostream& out, const ThemeCase& c) {
    return out << c.edition << " " << c.account;
}

class ThemeAfterSignIn : public ClientStartTest, public ::testing::WithParamInterface<ThemeCase> {
protected:
    // The client started in the edition, past its launch screen, on its desk.
    std::shared_ptr<platform::ui::TabBarController> startClient(const char* edition) {
        launchClient(edition);
        WAIT_FOR(delegate->tabBarCtr() != nullptr);
        letTimePass(2000);
        return delegate->tabBarCtr();
    }
    // Reads the theme's colours off the view tree of the main interface.
    std::optional<Shown> shown(platform::ui::TabBarController& tabs) {
        layOutWindows();
        auto desk = std::dynamic_pointer_cast<platform::ui::NavigationController>(tabs.viewControllers().at(0));
        if (!desk || !desk->topViewController()) return std::nullopt;
        auto week = findIn<WeekProgressView>(desk->topViewController()->view());
        auto item = tabs.tabBar()->viewForItem(tabs.selectedIndex());
        if (!week || !item) return std::nullopt;
        auto title = findIn<platform::ui::Label>(item);
        auto picture = findIn<platform::ui::ImageView>(item);
        if (!title) return std::nullopt;
        Shown s{.weekFill = week->zdProgressView()->progressColor(),
                .weekText = week->endNumberView()->textColor(),
                .tabTitle = title->textColor()};
        if (picture && picture->image()) s.tabPicture = inkOf(*picture->image());
        // A bar made now, as any screen's stack makes one.
        s.newBars = platform::ui::NavigationBar::appearance().barTintColor;
        return s;
    }
    // Whether the main interface shows the theme colour `theme` (the tab the case's own where it is fixed).
    bool shows(platform::ui::TabBarController& tabs, const Color& theme, const ThemeCase& c) {
        auto s = shown(tabs);
        if (!s) return false;
        last = *s;
        const Color tab = c.fixedTab.value_or(theme);
        return sameColour(s->weekFill, theme) && sameColour(s->weekText, theme) && sameColour(s->tabTitle, tab) &&
               (c.fixedTab || (s->tabPicture && sameColour(*s->tabPicture, tab))) && s->newBars &&
               sameColour(*s->newBars, theme);
    }

    Shown last{};
};

}  // namespace

TEST_P(ThemeAfterSignIn, TheDeskTheSelectedTabAndNewBarsTakeTheSignedInThemeAtOnceAndGiveItBackAtSignOut) {
    const ThemeCase& c = GetParam();
    auto tabs = startClient(c.edition);
    ASSERT_TRUE(tabs);
    ASSERT_TRUE(WAIT_FOR(shown(*tabs).has_value()));
    EXPECT_TRUE(shows(*tabs, c.signedOut, c)) << "signed out: " << last;

    signIn(c.account, c.password);
    if (HasFatalFailure()) return;
    EXPECT_EQ(tabs->selectedIndex(), 0u);
    EXPECT_TRUE(WAIT_FOR(shows(*tabs, c.signedIn, c))) << "signed in: " << last;
    // The screens that open from now on agree with the desk.
    EXPECT_TRUE(sameColour(BaseHelperTheme::currentThemeColor(), c.signedIn));

    UserModuleData::logoutLocalAccount();
    ASSERT_TRUE(WAIT_FOR(!QuvGlobal::sharedQuvGlobal()->getIsLogin()));
    EXPECT_TRUE(WAIT_FOR(shows(*tabs, c.signedOut, c))) << "signed out again: " << last;
}

INSTANTIATE_TEST_SUITE_P(Editions, ThemeAfterSignIn,
                         ::testing::Values(
                             // The role's grade 3 is a primary grade: green instead of blue.
                             ThemeCase{.edition = "QuvWendaroProvince",
                                       .account = "13800000001",
                                       .password = "teach2026",
                                       .signedOut = BaseHelperTheme::kesmarThemeColor(),
                                       .signedIn = BaseHelperTheme::orvinThemeColor()},
                             ThemeCase{.edition = "QuvWendaroProvince",
                                       .account = "13800000002",
                                       .password = "parent2026",
                                       .signedOut = BaseHelperTheme::kesmarThemeColor(),
                                       .signedIn = BaseHelperTheme::orvinThemeColor()},
                             // Its sister edition's theme stays blue, its selected tab the edition's own blue.
                             ThemeCase{.edition = "QuvWendaro",
                                       .account = "13800000001",
                                       .password = "teach2026",
                                       .signedOut = BaseHelperTheme::kesmarThemeColor(),
                                       .signedIn = BaseHelperTheme::kesmarThemeColor(),
                                       .fixedTab = Color::withRGB255(50, 131, 190)}));
