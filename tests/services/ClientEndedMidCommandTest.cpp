// A client that ends (quit, killed, crashed, switched off) while a command
// that orders, exchanges or opens is out never hears its answer, and the
// back end may still take the command. Started again at once in the same
// home, the client knows the item was under way: no screen offers it (the
// control shows the outcome not yet known, and a tap sends nothing) until a
// read sent at least the command's time-out after the latest moment the
// command could have ended (its sending plus its time-out); that read then
// offers it, or shows it done, as it says. The back end receives the
// command once.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "core-session/QuvGlobal.h"
#include "data/DataConfig.h"
#include "data/NetworkHelper.h"
#include "data/RootModel.h"
#include "helpers/UnknownOutcomeMark.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/SharedInstances.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextField.h"
#include "points/CentModels.h"
#include "points/PetAlertView.h"
#include "points/TlPointsHomeModuleData.h"
#include "points/TlPointsMarketDetailViewController.h"
#include "services/BusinessDetailViewController.h"
#include "services/BusinessRecords.h"
#include "services/BussinessOrderViewController.h"
#include "session/BusinessModels.h"
#include "session/SessionLaunch.h"
#include "session/UnknownOutcomes.h"
#include "session/UserManager.h"
#include "session/UserModuleData.h"
#include "study/CPDetailViewController.h"
#include "study/CPModuleData.h"
#include "tests/services/ServiceScreensFixture.h"
#include "tests/support/TestBackend.h"
#include "tests/support/Waiting.h"

using namespace quv;
using namespace quv::test;
using nlohmann::json;
namespace ui = platform::ui;

namespace {

using namespace std::chrono_literals;

class ClientEndedMidCommand;

// A screen of the item as a person finds it after each start.
struct ItemScreen {
    std::shared_ptr<ui::ViewController> screen;
    // Taps the control that sends the command and confirms it; false when
    // the screen offers no such confirmation now.
    std::function<bool()> send;
    std::shared_ptr<ui::Button> control;
    // Whether it shows the command done.
    std::function<bool()> showsDone;
};

struct EndedCase {
    const char* name;
    const char* edition;
    // The sample school's "services" option "orderTakenAfterMs" (0: none).
    int64_t takenAfterMs = 0;
    // 1 the sample teacher, 2 the sample parent.
    int roleType = 2;
    ItemScreen (ClientEndedMidCommand::*open)();
    Route (*command)();
    // The read that decides once the wait is over.
    Route (*read)();
    std::string (*key)();
    // The test back end holds the command, and lets it through (so the
    // sample school does it) this long after it arrived; never when none.
    bool held = false;
    std::optional<std::chrono::milliseconds> releasedAfter;
    // What the read after the wait finds.
    bool done = false;
};

constexpr int64_t kEndedApp = 7;  // 汉字书写, ordered by phone in QuvTarsel

bool offeredForATap(const ui::View& control) {
    auto* asControl = dynamic_cast<const ui::Control*>(&control);
    return control.isUserInteractionEnabled() && (!asControl || asControl->isEnabled()) &&
           !UnknownOutcomeMark::isMarked(control) && ui::EventInjector::isVisible(control);
}

bool markedNotYetKnown(const ui::Button& button) {
    return UnknownOutcomeMark::isMarked(button) && !button.isEnabled() &&
           button.currentTitle() == UnknownOutcomeLook::current().pendingTitle;
}

class ClientEndedMidCommand : public ServiceScreensTest {
public:
    // The order of 汉字书写 from its detail, through "手机验证".
    ItemScreen appOrder() {
        auto detail = openAppDetail(kEndedApp, nav_);
        if (!detail) return {};
        std::weak_ptr<CPDetailViewController> weak = detail;
        return {.screen = detail,
                .send =
                    [this, weak] {
                        auto shown = weak.lock();
                        if (!shown || !tap(*shown->dinggouBtn())) return false;
                        letTimePass();
                        auto form = top<BussinessOrderViewController>(*nav_);
                        if (!form) return false;
                        form->verifyCodTextView()->setText("246810");
                        return tap(*form->confirmButton());
                    },
                .control = detail->dinggouBtn(),
                .showsDone =
                    [weak] {
                        auto shown = weak.lock();
                        return shown && shown->isOrdered() &&
                               shown->dinggouBtn()->currentTitle() == CPDetailViewController::kOrderedTitle;
                    }};
    }

    // The exchange of 青禾笔记本 (200 points of the parent's 520) from its detail.
    ItemScreen goodsExchange() {
        auto detail = std::make_shared<TlPointsMarketDetailViewController>();
        detail->model = modelFromDictionary<TlItemModel>(
            {{"goodsId", "301"}, {"goodsTitle", "青禾笔记本"}, {"goodsScore", "200"}, {"html", "<p>笔记本</p>"}});
        detail->userPoints = "520";
        detail->url = "points/records.html";
        nav_ = host(detail);
        std::weak_ptr<TlPointsMarketDetailViewController> weak = detail;
        return {.screen = detail,
                .send =
                    [this, weak] {
                        auto shown = weak.lock();
                        if (!shown || !tap(*shown->exchangeBtn)) return false;
                        letTimePass(250);
                        if (!shown->petAlertView) return false;
                        for (const auto& button : shown->petAlertView->buttons()) {
                            if (button->titleForState(ui::StateNormal) == "确定") return tap(*button);
                        }
                        return false;
                    },
                .control = detail->exchangeBtn,
                // Whether it took effect, no read of the goods tells.
                .showsDone = [] { return false; }};
    }

    // The sample teacher's opening of 阅读套餐 for the family 6006 from its detail.
    ItemScreen serviceOpening() {
        auto detail = std::make_shared<BusinessDetailViewController>();
        detail->userId = "6006";
        detail->businessItem = classMember();
        detail->loadBusinessDetailData(readingPackage());
        nav_ = host(detail);
        if (!WAIT_FOR(nothingUnderWay())) return {};
        std::weak_ptr<BusinessDetailViewController> weak = detail;
        return {.screen = detail,
                .send =
                    [this, weak] {
                        auto shown = weak.lock();
                        if (!shown || !shown->openButton() || !tap(*shown->openButton())) return false;
                        letTimePass(600);
                        return answerAlert(BusinessDetailViewController::kGoTitle).has_value();
                    },
                .control = detail->openButton(),
                .showsDone =
                    [weak] {
                        auto shown = weak.lock();
                        return shown && !shown->openButton() && shown->openDateLabel() &&
                               ui::EventInjector::isVisible(*shown->openDateLabel());
                    }};
    }

    // The client's process ends while the command is out: every shared
    // instance goes, with what the main loop had still to run (the answer,
    // which the back end still holds, never reaches it); the client starts
    // again at once from the same home, in the same edition with the same settings.
    void endAndStartAgain(const std::string& edition) {
        const json settings = platform::Bundle::main().infoValue(platform::Bundle::kSettingsKey);
        window->setRootViewController(nullptr);
        nav_.reset();
        UserManager::sharedUserManager()->stopMessagePolling();
        platform::SharedInstances::resetAll();
        platform::RunLoop::main().discardAll();
        runAs(edition);
        platform::Bundle::main().overrideInfo(platform::Bundle::kSettingsKey, settings);
        window->makeKeyAndVisible();
        platform::Bundle::setServerOverrideForTesting(backend.baseUrl());
        SessionLaunch::restoreSession();
        UserManager::sharedUserManager()->stopMessagePolling();
        ASSERT_TRUE(QuvGlobal::sharedQuvGlobal()->getIsLogin());
    }

    // The reads of the route sent at or after the wall time.
    size_t readsSentFrom(const Route& read, int64_t from) const {
        size_t count = 0;
        for (const auto& request : backend.requestsFor(read)) {
            if (std::chrono::duration_cast<std::chrono::milliseconds>(request.arrival.time_since_epoch()).count() >=
                from)
                ++count;
        }
        return count;
    }

    std::shared_ptr<BaseNavigationViewController> nav_;
};

Route endedAppOrderRoute() {
    // The order goes to the learning-app module in the editions that order from the form.
    return commandRoute(DataConfig::GET_CP_MODULE(), UserModuleData::kOpenCampusServiceCmd);
}
Route endedAppReadRoute() {
    return commandRoute(DataConfig::GET_CP_MODULE(), CPModuleData::kAppDetailCmd);
}
std::string endedAppOrderKey() {
    return UnknownOutcomes::ownServiceKey("HZ");  // the package of 汉字书写
}
Route endedExchangeRoute() {
    return commandRoute(DataConfig::GET_CENTS_MODULE(), TlPointsHomeModuleData::kExchangeCmd);
}
Route endedMarketRoute() {
    return commandRoute(DataConfig::GET_CENTS_MODULE(), TlPointsHomeModuleData::kMarketListCmd);
}
std::string endedExchangeKey() {
    return UnknownOutcomes::exchangeKey("301");
}
Route endedOpeningRoute() {
    return commandRoute(DataConfig::GET_CP_MODULE(), CPModuleData::kBusinessOpenCmd);
}
Route endedServicesRoute() {
    return commandRoute(DataConfig::GET_CP_MODULE(), CPModuleData::kBusinessDetailCmd);
}
std::string endedOpeningKey() {
    return UnknownOutcomes::serviceKey(BusinessRecords::familyIdOf("6006"), "RD");
}

const EndedCase kEndedCases[] = {
    {.name = "an order the back end takes after the client ended",
     .edition = "QuvTarsel",
     .takenAfterMs = 45'000,
     .open = &ClientEndedMidCommand::appOrder,
     .command = endedAppOrderRoute,
     .read = endedAppReadRoute,
     .key = endedAppOrderKey,
     .done = true},
    {.name = "an order the back end never takes",
     .edition = "QuvTarsel",
     .takenAfterMs = 600'000,
     .open = &ClientEndedMidCommand::appOrder,
     .command = endedAppOrderRoute,
     .read = endedAppReadRoute,
     .key = endedAppOrderKey,
     .done = false},
    {.name = "a goods exchange",
     .edition = "QuvTarsel",
     .open = &ClientEndedMidCommand::goodsExchange,
     .command = endedExchangeRoute,
     .read = endedMarketRoute,
     .key = endedExchangeKey,
     .held = true,
     .done = false},
    {.name = "a service opening the back end does after the client ended",
     .edition = "QuvKesmar",
     .roleType = 1,
     .open = &ClientEndedMidCommand::serviceOpening,
     .command = endedOpeningRoute,
     .read = endedServicesRoute,
     .key = endedOpeningKey,
     .held = true,
     .releasedAfter = 50s,
     .done = true},
};

}  // namespace

TEST_F(ClientEndedMidCommand, NothingOffersTheItemAgainBeforeAReadLaterThanItsSendingAndTwiceItsTimeOut) {
    for (const EndedCase& c : kEndedCases) {
        SCOPED_TRACE(c.name);
        if (c.takenAfterMs > 0) {
            serveSchoolWith(c.edition, "services", "orderTakenAfterMs", c.takenAfterMs);
        } else {
            serveSchoolAs(c.edition);
        }
        signIn(c.roleType);
        const Route command = c.command(), read = c.read();
        std::optional<Hold> hold;
        if (c.held) hold.emplace(backend.hold(command));
        backend.clearRequests();
        ItemScreen shown = (this->*c.open)();
        ASSERT_TRUE(shown.screen);
        ASSERT_TRUE(shown.send());
        ASSERT_TRUE(backend.waitForRequests(command, 1));
        const int64_t sentAt = std::chrono::duration_cast<std::chrono::milliseconds>(
                                   backend.requestsFor(command).front().arrival.time_since_epoch())
                                   .count();
        // The spinner is up a few seconds later when the client ends.
        platform::advanceClock(5s);
        const auto out = UnknownOutcomes::find(c.key());
        ASSERT_TRUE(out && out->underWay);
        endAndStartAgain(c.edition);

        // Started again: not offered, on the screen opened anew, and a tap sends nothing.
        shown = (this->*c.open)();
        ASSERT_TRUE(shown.screen);
        ASSERT_TRUE(shown.control);
        EXPECT_TRUE(markedNotYetKnown(*shown.control));
        EXPECT_FALSE(shown.send());
        letTimePass();
        const auto item = UnknownOutcomes::find(c.key());
        ASSERT_TRUE(item);
        EXPECT_FALSE(item->underWay);
        const int64_t wait = NetworkHelper::timeoutForCommand(command.cmd.value_or(0)).count();
        // (The wall time does not jump here: the store's clock and the back end's differ by a constant.)
        const int64_t settlesAt = sentAt + 2 * wait;
        EXPECT_EQ(item->settlesAt() - UnknownOutcomes::readStart(), settlesAt - platform::Clock::nowMillis());

        // The back end does what it does meanwhile; nothing offers the item.
        if (c.releasedAfter) {
            platform::advanceClock(std::chrono::milliseconds(sentAt + c.releasedAfter->count()) -
                                   std::chrono::milliseconds(platform::Clock::nowMillis()));
            hold->release();
            ASSERT_TRUE(WAIT_FOR(nothingUnderWay()));
        }
        platform::advanceClock(std::chrono::milliseconds(settlesAt - 2000 - platform::Clock::nowMillis()));
        ASSERT_TRUE(WAIT_FOR(nothingUnderWay()));
        EXPECT_TRUE(markedNotYetKnown(*shown.control));
        EXPECT_FALSE(shown.send());
        platform::advanceClock(std::chrono::milliseconds(settlesAt - 1 - platform::Clock::nowMillis()));
        // (What is under way ends on real threads; the clock stays.)
        ASSERT_TRUE(platform::RunLoop::main().runUntil([] { return nothingUnderWay(); }));
        ASSERT_EQ(platform::Clock::nowMillis(), settlesAt - 1);
        EXPECT_TRUE(markedNotYetKnown(*shown.control));
        EXPECT_EQ(readsSentFrom(read, settlesAt), 0u);

        // A read sent once the wait is over says what became of it.
        platform::advanceClock(1ms);
        ASSERT_TRUE(WAIT_FOR(readsSentFrom(read, settlesAt) > 0 && nothingUnderWay()));
        letTimePass();
        EXPECT_FALSE(UnknownOutcomes::isRemembered(c.key()));
        EXPECT_EQ(shown.showsDone(), c.done);
        if (c.done) {
            EXPECT_FALSE(shown.send()) << "done: not offered";
        } else {
            EXPECT_TRUE(offeredForATap(*shown.control)) << "offered again";
        }
        EXPECT_EQ(backend.requestsFor(command).size(), 1u) << "the command went once";

        if (hold) hold->release();
        window->setRootViewController(nullptr);
        nav_.reset();
        letTimePass(3000);
        ASSERT_TRUE(WAIT_FOR(nothingUnderWay()));
    }
}
