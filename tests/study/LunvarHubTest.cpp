// The three-section discovery hub on the sample school: the tool rows by
// edition, the recommended apps with their "NEW" marks from first sight to
// first opening and the unread dictionaries an observer records, and the
// role's web functions opened with the user's parameters only on a trusted
// origin.
#include <gtest/gtest.h>

#include <any>
#include <nlohmann/json.hpp>

#include "core-session/RoleModel.h"
#include "data/DataDefault.h"
#include "messages/MsgModuleData.h"
#include "platform/foundation/NotificationCenter.h"
#include "study/CPModuleData.h"
#include "study/DiscoveryMainViewController.h"
#include "study/Lv_DisCoveryMainViewController.h"
#include "tests/study/StudyFixture.h"
#include "tests/support/LearningAppItems.h"
#include "tests/support/OwnAddresses.h"
#include "tests/support/Waiting.h"
#include "views/rows/TzIconTextCell.h"
#include "web/BaseWebViewController.h"

using namespace quv;
using namespace quv::test;
using nlohmann::json;
namespace ui = platform::ui;

// Drives the hub as a user would, against the sample school's back end, and reads the result from
// its table and from the notifications it sends. Each test calls mount() first, which picks the
// edition, signs in and sets the two recommended apps, then changes the role if it needs to, and
// then calls open(), which hosts a fresh hub and waits for its second section. Taps go through the
// table, and the shared list of posts shows what an outside observer heard, in order.
class LunvarHub : public StudyTest {
protected:
    void SetUp() override {
        StudyTest::SetUp();
        // The observer holds the list through its own shared pointer, not through the fixture, so
        // a late notification still has a list to write to.
        posts = std::make_shared<std::vector<std::string>>();
        platform::NotificationCenter::defaultCenter()->addObserver(
            this, MsgModuleData::kUnreadMessageNotification, [list = posts](const platform::Notification& n) {
                // The pointer form of any_cast gives null for another type instead of throwing, so
                // a wrong payload ends up as text in the list and fails the comparison there.
                const auto* state = std::any_cast<json>(&n.object);
                list->push_back(state ? state->dump() : "not a dictionary");
            });
    }
    void TearDown() override {
        // The observer is registered under this fixture's address in a centre that outlives the
        // test, so it goes before the base is torn down.
        platform::NotificationCenter::defaultCenter()->removeObserver(this);
        StudyTest::TearDown();
    }
    void mount(const char* edition, int roleType) {
        runAs(edition);
        // A failed ASSERT here leaves mount() only; the calling test still runs on.
        ASSERT_TRUE(SampleSchool::serveDefaultOn(backend));
        signIn(roleType);
        reply(DataConfig::GET_CP_MODULE(), CPModuleData::kRecommandedCmd,
              {{"items", json::array({appItem(3, {{"name", "示例阅读"}}), appItem(4, {{"name", "口算练习"}})})}});
    }
    void open() {
        hub = std::make_shared<Lv_DisCoveryMainViewController>();
        nav = host(hub);
        // Section two fills from the answer set in mount(), so its first rows show that the answer
        // has arrived.
        ASSERT_TRUE(WAIT_FOR(!hub->sectionTwoArray().empty()));
        letTimePass();
    }
    static std::vector<std::string> titlesOf(const Lv_DisCoveryMainViewController::Rows& rows) {
        std::vector<std::string> out;
        for (const auto& row : rows) out.push_back(row->titleText);
        return out;
    }
    // Scrolls the row into view first, because a table has cells only for rows on screen. A
    // missing cell or a missing mark view counts as unmarked, just like a hidden mark.
    bool marked(long row, long section) {
        auto& table = *hub->tabelView;
        table.scrollToRowAtIndexPath(ui::IndexPath::forRow(row, section), ui::TableViewScrollPosition::Middle, false);
        window->layoutIfNeeded();
        auto cell = table.cellForRowAtIndexPath(ui::IndexPath::forRow(row, section));
        auto mark = cell ? cell->contentView()->viewWithTag(Lv_DisCoveryMainViewController::kNewMarkTag) : nullptr;
        return mark && !mark->isHidden();
    }
    // Replaces the role's whole list with this single function. It must run before open() for the
    // hub to be built with it.
    void giveWebFunction(const std::string& url) {
        QuvGlobal::sharedQuvGlobal()->updateCurrentRole([url](RoleModel& role) {
            auto function = std::make_shared<FunctionUrlModel>();
            function->funcId = 5;
            function->name = "教育局专区";
            function->url = url;
            role.functionUrlList = {function};
        });
    }

    std::shared_ptr<Lv_DisCoveryMainViewController> hub;
    std::shared_ptr<BaseNavigationViewController> nav;
    std::shared_ptr<std::vector<std::string>> posts;
};

TEST_F(LunvarHub, ANewlyRecommendedAppIsMarkedUntilItIsOpened) {
    mount("QuvLunvar", 1);
    DataDefault::setTabBarCount(4);
    // Without web functions the hub has two sections instead of three.
    QuvGlobal::sharedQuvGlobal()->updateCurrentRole([](RoleModel& role) { role.functionUrlList.clear(); });
    open();
    EXPECT_EQ(titlesOf(hub->sectionOneArray()),
              std::vector<std::string>{DiscoveryMainViewController::attendanceTitle()})
        << "no points row in this edition";
    // The third row does not come from the answer of two apps; it follows them and carries no
    // mark.
    EXPECT_EQ(titlesOf(hub->sectionTwoArray()), (std::vector<std::string>{"示例阅读", "口算练习", "精品推荐"}));
    EXPECT_EQ(hub->tabelView->numberOfSections(), 2) << "no web functions";
    ASSERT_TRUE(WAIT_FOR(!posts->empty()));
    EXPECT_EQ(posts->front(), R"({"index":3,"isShow":false})") << "the rebuild's scan sees section two emptied";
    EXPECT_TRUE(marked(0, 1));
    EXPECT_TRUE(marked(1, 1));
    EXPECT_FALSE(marked(2, 1));

    // Counted before the tap, so that the wait below can end only on a post the tap brought about.
    const size_t before = posts->size();
    ASSERT_TRUE(tapRow(*hub->tabelView, 0, 1));
    ASSERT_TRUE(WAIT_FOR(posts->size() > before));
    EXPECT_EQ(posts->back(), R"({"index":3,"isShow":true})") << "the other app is still new";
    // Lets the push of the opened app finish before the pop.
    ASSERT_TRUE(WAIT_FOR(quiet(*window)));
    nav->popToRootViewController(false);
    letTimePass();
    ASSERT_TRUE(tapRow(*hub->tabelView, 1, 1));
    // The first tap already added a post: with 1 before it there were 2 after it, so this waits
    // for a third.
    ASSERT_TRUE(WAIT_FOR(posts->size() > before + 1));
    EXPECT_EQ(posts->back(), R"({"index":3,"isShow":false})");
    ASSERT_TRUE(WAIT_FOR(quiet(*window)));
    nav->popToRootViewController(false);
    letTimePass();
    EXPECT_FALSE(marked(0, 1));
    EXPECT_FALSE(marked(1, 1));
}

TEST_F(LunvarHub, WebFunctionsGetTheUsersParametersOnlyOnATrustedOrigin) {
    mount("QuvOrvin", 1);
    struct Case {
        const char* name;
        std::string url;
        bool identity;
    };
    // Both addresses ask for the token in the same way, so only the origin can make the
    // difference.
    const Case cases[] = {
        {.name = "the back end's own page",
         .url = backend.baseUrl() + "/sample-pages/learning.html?t={token}",
         .identity = true},
        {.name = "another origin", .url = quv::test::refusingAddress("/page?t={token}"), .identity = false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        giveWebFunction(c.url);
        open();
        EXPECT_EQ(titlesOf(hub->sectionOneArray()).front(), "我的积分") << "a teacher elsewhere gets the points row";
        ASSERT_EQ(hub->tabelView->numberOfSections(), 3);
        ASSERT_TRUE(tapRow(*hub->tabelView, 0, 2));
        ASSERT_TRUE(WAIT_FOR(top<BaseWebViewController>(*nav) != nullptr));
        const std::string opened = top<BaseWebViewController>(*nav)->urlString;
        // The session must be there for the first case and absent for the second; one comparison
        // checks both directions.
        EXPECT_EQ(opened.find("Session=") != std::string::npos, c.identity) << opened;
        // A search from the end limited to position 0 is a starts-with test: the address up to the
        // question mark must be unchanged.
        EXPECT_EQ(opened.rfind(c.url.substr(0, c.url.find('?')), 0), 0u) << opened;
        // Takes this case's hub off the window before the next case hosts its own.
        window->setRootViewController(nullptr);
        letTimePass();
    }
}
