// Every control that shows an item's outcome as not yet known shows the
// word whole: on each real screen that guards or leads to a control with an item
// (the renewal list and detail, and the points market's and centre's goods rows too),
// opened against the sample school with the item remembered, every marked
// button's title fits its title area at the title's font (measured with the
// platform's text layout, as the button's label draws it), the narrow ones
// (the package list's open button among them) with the look's short form.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "core-session/QuvGlobal.h"
#include "data/DataConfig.h"
#include "data/DataDefault.h"
#include "data/Model.h"
#include "helpers/UnknownOutcomeMark.h"
#include "platform/foundation/Clock.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventInjector.h"
#include "platform/ui/Label.h"
#include "platform/ui/Text.h"
#include "points/BindingPhoneViewController.h"
#include "points/CentModels.h"
#include "points/CentModuleData.h"
#include "points/TlPointsMainViewController.h"
#include "points/TlPointsMarketDetailViewController.h"
#include "points/TlPointsMarketViewController.h"
#include "services/BusinessDetailViewController.h"
#include "services/BussinessOrderViewController.h"
#include "services/LvBusinessDetailViewController.h"
#include "services/LvBusinessListViewController.h"
#include "services/NewBusinessListViewController.h"
#include "services/OnlinePayViewController.h"
#include "services/OpeningOfBusinessViewController.h"
#include "services/PaymentModels.h"
#include "services/RegisterGuideViewController.h"
#include "services/StudentOpenCPViewController.h"
#include "session/BusinessModels.h"
#include "session/UnknownOutcomes.h"
#include "session/UserModuleData.h"
#include "settings/reviews/BusinessCheckViewController.h"
#include "settings/reviews/MyOrderListViewController.h"
#include "study/CPDetailViewController.h"
#include "study/CPModels.h"
#include "study/CPModuleData.h"
#include "tests/services/ServiceScreensFixture.h"
#include "tests/support/Waiting.h"

using namespace quv;
using namespace quv::test;
namespace ui = platform::ui;

namespace {

// Declared ahead because MarkedScreen holds a pointer to one of its member functions, while the
// class itself and the table that takes those addresses come later.
class UnknownWordWhole;

// A row of the table below. The key is a function, not a string, so it is built inside the test's
// loop after signIn(), not when the table is initialised. A row that leaves out role or effect
// gets the parent and TurnsOn.
struct MarkedScreen {
    const char* name;
    const char* edition;
    // The sample school's teacher (1) or parent (2).
    int role = 2;
    // The item the screen's control offers, remembered before it opens.
    std::string (*key)();
    // Handed to remember() unchanged. The family orders row sets TurnsOff; the renewal, goods,
    // points and phone binding rows set Unseen.
    OutcomeEffect effect = OutcomeEffect::TurnsOn;
    // Called on the running fixture as (this->*s.open)(), so an opener must take no arguments and
    // return nothing.
    void (UnknownWordWhole::*open)();
};

// The openers are public because kMarkedScreens, outside the class, takes their addresses. Apart
// from schoolServices(), they return without waiting for the screen to load; the test waits after
// the call. The code or id an opener puts on its screen has to agree with the key in its row,
// otherwise no button is marked and the test fails.
class UnknownWordWhole : public ServiceScreensTest {
public:
    // ---- The family's services.
    void packageList() {
        auto list = std::make_shared<NewBusinessListViewController>();
        list->setTitle(CPDetailViewController::kPackagesTitle);
        // The same app as kApp; set before the list is hosted.
        list->cpId = 7;
        host(list);
    }
    void serviceDetail() {
        auto detail = std::make_shared<BusinessDetailViewController>();
        // The signed-in family's own id, since the row remembers the service under
        // ownServiceKey(). This needs the sign-in to have happened already.
        detail->userId = std::to_string(UnknownOutcomes::ownFamilyId());
        detail->loadBusinessDetailData(service<BusinessDetailModel>("HZ", "书写套餐", Fen(990)));
        host(detail);
    }
    // Nothing is filled in here, so the order for "PA" that the row remembers has to come from the
    // sample school's own data.
    void familyOrders() { host(std::make_shared<MyOrderListViewController>()); }
    void codeConfirmation() {
        auto form = codeConfirmationFor("HZ", "书写套餐", Fen(990));
        // The form is pushed over a plain root controller, so it stands second on the stack,
        // unlike the opening form, which is hosted directly.
        host(std::make_shared<BaseViewController>())->pushViewController(form, false);
    }
    void openingForm() { host(openingFormFor("HZ", "书写套餐", Fen(990))); }
    void renewal() {
        auto form = renewalFormFor("PA", "平安短信", Fen(550));
        host(form);
    }
    // A service of the child's school the family has not ordered.
    void schoolServices() {
        // The reply is set before the screen exists, so that the list it loads is this one
        // service. Its id "EN" is the code in the row's key.
        reply(DataConfig::GET_CP_MODULE(), CPModuleData::kBusinessBySchoolCmd,
              {{"items", nlohmann::json::array({{{"id", "EN"},
                                                 {"name", "英语启蒙套餐"},
                                                 {"desc", "英语绘本的全部内容。"},
                                                 {"price", "8"},
                                                 {"openCount", "56"}}})}});
        auto screen = std::make_shared<StudentOpenCPViewController>();
        host(screen);
        // A failed ASSERT in here leaves only this opener. The test's loop goes on to its own
        // checks, which then report the screen as well.
        ASSERT_TRUE(WAIT_FOR(!screen->dataSource.empty() && nothingUnderWay()));
        // Laid out once the data is in, so that the table can give a cell for row 0; the check for
        // null below covers a row that has none.
        layOutWindows();
        // The service chosen.
        auto card = screen->mainTableView()->cellForRowAtIndexPath(ui::IndexPath::forRow(0, 0));
        ASSERT_TRUE(card && tap(*card));
        letTimePass(300);
        // Makes sure the tap reached the card and chose row 0 before the test looks for marked
        // buttons.
        ASSERT_EQ(screen->selectRow, 0);
    }
    // ---- The renewal list and a service's renewal detail, about to expire.
    void renewalList() { host(std::make_shared<LvBusinessListViewController>()); }
    void renewalDetail() {
        // Counted from the platform's clock, which tests move forward, and worked out on each
        // call: 4 * 24 * 3600 * 1000 = 345,600,000 ms ahead. A fixed date could already have
        // passed by the time this row runs.
        const int64_t inFourDays = platform::Clock::nowMillis() + 4 * 24 * 3600 * 1000LL;
        auto detail = std::make_shared<LvBusinessDetailViewController>();
        detail->businessData = std::make_shared<ProjectModel>();
        fillFromItem(*detail->businessData, {{"businessCode", "HW"},
                                             {"name", "作业辅导"},
                                             {"status", 1},
                                             {"payType", "1"},
                                             {"price", 300},
                                             {"belongTo", "0"},
                                             {"expiredDate", inFourDays}});
        host(detail);
    }
    // ---- The learning apps.
    void appDetail() {
        // Needed only as the argument openAppDetail() fills. The test finds the buttons by
        // searching the windows, so neither the controller nor the returned screen is kept.
        std::shared_ptr<BaseNavigationViewController> nav;
        openAppDetail(kApp, nav);
    }
    void freeOpening() {
        std::shared_ptr<BaseNavigationViewController> nav;
        // Here the item is keyed by the app's id through appFreeOpeningKey(), not by a service
        // code as in appDetail().
        openAppDetail(kFreeApp, nav);
    }
    void appOrderForm() {
        auto form = appOrderFormFor(kApp, "汉字书写", Fen(990), "HZ");
        host(std::make_shared<BaseViewController>())->pushViewController(form, false);
    }
    // ---- The points.
    void goodsDetail() {
        auto detail = std::make_shared<TlPointsMarketDetailViewController>();
        // goodsId "301" matches exchangeKey("301") in the row. The 520 points given below cover
        // the score of 200.
        detail->model = modelFromDictionary<TlItemModel>(
            {{"goodsId", "301"}, {"goodsTitle", "青禾笔记本"}, {"goodsScore", "200"}, {"html", "<p>笔记本</p>"}});
        detail->userPoints = "520";
        host(detail);
    }
    void market() { host(std::make_shared<TlPointsMarketViewController>()); }
    void pointsCentre() { host(std::make_shared<TlPointsMainViewController>()); }
    void phoneBinding() {
        host(std::make_shared<BaseViewController>())
            ->pushViewController(std::make_shared<BindingPhoneViewController>(), false);
    }
    // ---- The head teacher's review of service applications.
    void serviceReview() { host(std::make_shared<BusinessCheckViewController>()); }

    static constexpr int64_t kApp = 7;      // 汉字书写, not ordered
    static constexpr int64_t kFreeApp = 5;  // 英语绘本, not opened for free yet

    // The visible buttons that carry the mark.
    static std::vector<std::shared_ptr<ui::Button>> markedButtons() {
        // The layout comes first because the visibility check here and the frames the test
        // measures afterwards both depend on it.
        layOutWindows();
        std::vector<std::shared_ptr<ui::Button>> marked;
        // A view has to pass all three checks: it is a button, it carries the mark and it can be
        // seen. The cast in the loop body therefore cannot give null.
        for (const auto& view : inWindows([](const ui::View& v) {
                 return dynamic_cast<const ui::Button*>(&v) && UnknownOutcomeMark::isMarked(v) &&
                        ui::EventInjector::isVisible(v);
             }))
            marked.push_back(std::dynamic_pointer_cast<ui::Button>(view));
        return marked;
    }
};

// Designated initialisers have to follow the order of MarkedScreen's fields. A new screen needs an
// opener in the class and a row here whose key names the same item; the edition decides which
// sample school is served for it.
const MarkedScreen kMarkedScreens[] = {
    {.name = "package list",
     .edition = "QuvSorvik",
     .key = [] { return UnknownOutcomes::ownServiceKey("HZ"); },
     .open = &UnknownWordWhole::packageList},
    {.name = "service detail",
     .edition = "QuvKesmar",
     .key = [] { return UnknownOutcomes::ownServiceKey("HZ"); },
     .open = &UnknownWordWhole::serviceDetail},
    {.name = "family orders",
     .edition = "QuvWendaro",
     .key = [] { return UnknownOutcomes::ownServiceKey("PA"); },
     .effect = OutcomeEffect::TurnsOff,
     .open = &UnknownWordWhole::familyOrders},
    {.name = "code confirmation",
     .edition = "QuvKesmar",
     .key = [] { return UnknownOutcomes::ownServiceKey("HZ"); },
     .open = &UnknownWordWhole::codeConfirmation},
    {.name = "opening form",
     .edition = "QuvTarsel",
     .key = [] { return UnknownOutcomes::ownServiceKey("HZ"); },
     .open = &UnknownWordWhole::openingForm},
    {.name = "renewal form",
     .edition = "QuvLunvar",
     .key = [] { return UnknownOutcomes::ownServiceKey("PA"); },
     .effect = OutcomeEffect::Unseen,
     .open = &UnknownWordWhole::renewal},
    {.name = "renewal list",
     .edition = "QuvLunvar",
     .key = [] { return UnknownOutcomes::ownServiceKey("EN"); },
     .effect = OutcomeEffect::Unseen,
     .open = &UnknownWordWhole::renewalList},
    {.name = "renewal detail",
     .edition = "QuvLunvar",
     .key = [] { return UnknownOutcomes::ownServiceKey("HW"); },
     .effect = OutcomeEffect::Unseen,
     .open = &UnknownWordWhole::renewalDetail},
    {.name = "school services",
     .edition = "QuvTarsel",
     .key = [] { return UnknownOutcomes::ownServiceKey("EN"); },
     .open = &UnknownWordWhole::schoolServices},
    {.name = "app detail by phone",
     .edition = "QuvTarsel",
     .key = [] { return UnknownOutcomes::ownServiceKey("HZ"); },
     .open = &UnknownWordWhole::appDetail},
    {.name = "app detail free opening",
     .edition = "QuvWendaro",
     .key = [] { return UnknownOutcomes::appFreeOpeningKey(UnknownWordWhole::kFreeApp); },
     .open = &UnknownWordWhole::freeOpening},
    {.name = "app order form",
     .edition = "QuvTarsel",
     .key = [] { return UnknownOutcomes::ownServiceKey("HZ"); },
     .open = &UnknownWordWhole::appOrderForm},
    {.name = "goods detail",
     .edition = "QuvTarsel",
     .key = [] { return UnknownOutcomes::exchangeKey("301"); },
     .effect = OutcomeEffect::Unseen,
     .open = &UnknownWordWhole::goodsDetail},
    {.name = "points market",
     .edition = "QuvTarsel",
     .key = [] { return UnknownOutcomes::exchangeKey("301"); },
     .effect = OutcomeEffect::Unseen,
     .open = &UnknownWordWhole::market},
    {.name = "points centre",
     .edition = "QuvTarsel",
     .key = [] { return UnknownOutcomes::exchangeKey("301"); },
     .effect = OutcomeEffect::Unseen,
     .open = &UnknownWordWhole::pointsCentre},
    {.name = "phone binding",
     .edition = "QuvSorvik",
     .key = [] { return UnknownOutcomes::bindingKey(); },
     .effect = OutcomeEffect::Unseen,
     .open = &UnknownWordWhole::phoneBinding},
    {.name = "service review",
     .edition = "QuvTarsel",
     .role = 1,
     .key = [] { return UnknownOutcomes::approvalKey(92); },
     .open = &UnknownWordWhole::serviceReview},
};

}  // namespace

// One pass per row: serve the edition, sign in, remember the item, open the screen, measure the
// marked buttons, then clear up for the next row. A failed ASSERT in this body ends the whole
// test, so later rows do not run.
TEST_F(UnknownWordWhole, EveryMarkedButtonShowsTheWordWholeInItsTitleArea) {
    const UnknownOutcomeLook& look = UnknownOutcomeLook::current();
    for (const MarkedScreen& s : kMarkedScreens) {
        SCOPED_TRACE(s.name);
        serveSchoolAs(s.edition);
        signIn(s.role);
        // Comes after the sign-in, because items are kept by role, and before the screen opens, so
        // that it finds the item waiting. The command is the same for all rows; only the key and
        // the effect vary.
        UnknownOutcomes::remember(s.key(), CPModuleData::kBusinessOpenCmd, s.effect, "请稍后查看");
        (this->*s.open)();
        // The controls may depend on data still loading, so the marked buttons are collected only
        // once the requests are done.
        ASSERT_TRUE(WAIT_FOR(nothingUnderWay()));
        letTimePass();
        const auto marked = markedButtons();
        // Without this check a screen with no marked button would pass, as the loop below would
        // have nothing to measure.
        EXPECT_FALSE(marked.empty()) << "the screen shows the item as not yet known";
        for (const auto& button : marked) {
            const std::string title = button->currentTitle();
            EXPECT_TRUE(title == look.pendingTitle || title == look.shortPendingTitle) << title;
            const auto& label = *button->titleLabel();
            // The width below is measured from the title, so the label has to hold that very text
            // for the measurement to mean anything.
            EXPECT_EQ(label.text(), title);
            // The label as the button lays it out: inside the button and as wide as the word on one line.
            const double needed = ui::singleLineSize(title, label.font()).width;
            // A word 84 wide passes in a label 84 wide and fails in one 83 wide. The 1e-6 only
            // absorbs floating-point rounding.
            EXPECT_LE(needed, label.frame().width() + 1e-6)
                << title << " in " << label.frame().width() << " of a button " << button->bounds().width() << " wide";
            // A wide enough label could still stick out of its button. At x = -5 and 70 wide in a
            // button of 60, it would hold a word of 65 but fail here and on the next check, where
            // its right edge is 65.
            EXPECT_GE(label.frame().x(), -1e-6);
            EXPECT_LE(label.frame().maxX(), button->bounds().width() + 1e-6);
        }
        std::string shot = std::string("unknown-word-") + s.name;
        // Spaces become hyphens, so "package list" is kept as "unknown-word-package-list".
        std::replace(shot.begin(), shot.end(), ' ', '-');
        keepScreenshot(shot);
        // Takes the screen off the window, so that the next row's search does not come upon its
        // buttons.
        window->setRootViewController(nullptr);
        letTimePass(3000);
        WAIT_FOR(nothingUnderWay());
        // Several rows share a key, "HZ" for one. An item left in the store could mark a button
        // that the next row's own remember() did not account for.
        DataDefault::removeWithKey(UnknownOutcomes::kDefaultsKey, true);
    }
}
