// A command that orders, opens or cancels and whose answer never came, on a
// screen that reads the item's state with a request of its own: only the
// unknown alert shows (no road prompt of the failure under it), and the
// command's control takes no tap while the fresh read is out. The read that
// goes out at once ends it only where it says the command was done: a
// server that gave up answering may still be taking it, so a read that says
// it was not done leaves it unavailable until the screen reads again by
// itself once the command's time-out has passed again; that read offers it
// again where it still says not done, and shows it done where the server
// took it meanwhile. The sample school holds the state: it does what the
// command asks as it arrives, only after the client gave up, or not at all.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "data/DataDefault.h"
#include "data/NetworkHelper.h"
#include "data/RoadTypes.h"
#include "helpers/ConfirmedCommand.h"
#include "helpers/UnknownOutcomeMark.h"
#include "platform/foundation/Clock.h"
#include "platform/ui/Button.h"
#include "platform/ui/ExpandableTableView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
#include "services/BusinessDetailCell.h"
#include "services/BusinessDetailViewController.h"
#include "services/BussinessOrderViewController.h"
#include "services/NewBusinessListViewController.h"
#include "services/OnlinePayViewController.h"
#include "services/OpeningOfBusinessViewController.h"
#include "services/PaymentModels.h"
#include "services/RegisterGuideViewController.h"
#include "services/StudentOpenCPViewController.h"
#include "session/BusinessModels.h"
#include "session/UnknownOutcomes.h"
#include "session/UserModuleData.h"
#include "shell/RouteHelper.h"
#include "study/CPDetailViewController.h"
#include "study/CPModels.h"
#include "study/CPModuleData.h"
#include "tests/services/ServiceScreensFixture.h"
#include "tests/support/RecordingPrompts.h"
#include "tests/support/ServerEnvelope.h"
#include "tests/support/TestBackend.h"
#include "tests/support/Waiting.h"
#include "views/buttons/NbButton.h"
#include "views/input/TzImageValueView.h"
#include "web/BaseWebViewController.h"

using namespace quv;
using namespace quv::test;
using nlohmann::json;
namespace ui = platform::ui;

namespace {

class UnknownOrderReadAgain;

// A screen as a person finds it: what sends the command (and confirms it),
// and what shows that the command was done.
struct CommandScreen {
    std::shared_ptr<ui::ViewController> screen;
    // Taps the control that sends the command, and its confirmation; false
    // when the screen offers no such control now.
    std::function<bool()> send;
    std::function<bool()> showsDone;
};

// A command of the learning-app module ("cp") or the user module ("user"),
// whose paths the running edition decides.
struct Command {
    const char* module;
    int64_t cmd;
    Route route() const {
        return commandRoute(std::string(module) == "cp" ? DataConfig::GET_CP_MODULE() : DataConfig::GET_USER_MODULE(),
                            cmd);
    }
};

struct ScreenCase {
    const char* name;
    CommandScreen (UnknownOrderReadAgain::*open)();
    Command command;
    // The screen's fresh read whose answer decides.
    Command read;
};

// When the sample school does what the command asks.
enum class Server {
    AtOnce,
    // After the client gave up on the command, and after the read that went out at once.
    Late,
    Never,
};

struct End {
    const char* name;
    // The reply of the command: what the sample school answered, when it did it.
    std::function<Reply(std::optional<Reply> done, int64_t cmd)> reply;
    // What a plain failure, or the road's own prompt, would have said.
    std::string failureText;
    // The command waits in the back end until the client gave up on it.
    bool timesOut = false;
};

bool offersTap(const ui::View& control) {
    auto* asControl = dynamic_cast<const ui::Control*>(&control);
    return control.isUserInteractionEnabled() && (!asControl || asControl->isEnabled()) &&
           ui::EventInjector::isVisible(control);
}

class UnknownOrderReadAgain : public ServiceScreensTest {
public:
    // The free opening of 英语绘本 from its detail (QuvWendaro).
    CommandScreen openFreeOpening() {
        signInParentIn("QuvWendaro");
        auto detail = openAppDetail(5, nav_);
        EXPECT_TRUE(detail && detail->tiyanBtn()->isEnabled());
        std::weak_ptr<CPDetailViewController> weak = detail;
        return {.screen = detail,
                // A try that opens the app, not the free opening, is no second command.
                .send =
                    [this, weak] {
                        auto shown = weak.lock();
                        return shown && shown->detailModel() && shown->detailModel()->payStatus == 0 &&
                               offersTap(*shown->tiyanBtn()) && tap(*shown->tiyanBtn());
                    },
                .showsDone =
                    [weak] {
                        auto shown = weak.lock();
                        return shown && shown->detailModel() && shown->detailModel()->payStatus == 2 &&
                               offersTap(*shown->tiyanBtn());
                    }};
    }

    // A teacher's assisted opening of a member family's 阅读套餐 from its detail (QuvKesmar).
    CommandScreen openAssistedDetail() {
        serveSchoolAs("QuvKesmar");
        signIn(1);
        auto detail = std::make_shared<BusinessDetailViewController>();
        detail->userId = "6006";
        detail->businessItem = classMember();
        detail->loadBusinessDetailData(readingPackage());
        nav_ = host(detail);
        std::weak_ptr<BusinessDetailViewController> weak = detail;
        return {.screen = detail,
                .send =
                    [this, weak] {
                        auto shown = weak.lock();
                        if (!shown || !shown->openButton() || !offersTap(*shown->openButton())) return false;
                        return tap(*shown->openButton()) && answerAlert(BusinessDetailViewController::kGoTitle);
                    },
                .showsDone =
                    [weak] {
                        auto shown = weak.lock();
                        return shown && !shown->openButton() && shown->openDateLabel() &&
                               ui::EventInjector::isVisible(*shown->openDateLabel());
                    }};
    }

    // The same opening from the member family's service list (QuvKesmar).
    CommandScreen openAssistedList() {
        serveSchoolAs("QuvKesmar");
        signIn(1);
        auto list = std::make_shared<NewBusinessListViewController>();
        list->setTitle("业务详情");
        list->businessItem = classMember();
        nav_ = host(list);
        EXPECT_TRUE(WAIT_FOR(list->openableCount() > 0 && nothingUnderWay()));
        std::weak_ptr<NewBusinessListViewController> weak = list;
        return {.screen = list,
                .send =
                    [this, weak] {
                        auto shown = weak.lock();
                        auto row = shown ? readingRow(*shown, BusinessDetailCell::kNotOpened) : nullptr;
                        if (!row || !row->openButton() || !offersTap(*row->openButton())) return false;
                        return tap(*row->openButton()) && answerAlert("去开通");
                    },
                .showsDone =
                    [this, weak] {
                        auto shown = weak.lock();
                        return shown && readingRow(*shown, BusinessDetailCell::kOpened) &&
                               !readingRow(*shown, BusinessDetailCell::kNotOpened);
                    }};
    }

    // The parent's order of a service of the child's school (QuvTarsel),
    // one the family has not ordered.
    CommandScreen openSchoolOrder() {
        signInParentIn("QuvTarsel");
        reply(DataConfig::GET_CP_MODULE(), CPModuleData::kBusinessBySchoolCmd,
              {{"items", json::array({{{"id", "EN"},
                                       {"name", "英语启蒙套餐"},
                                       {"desc", "英语绘本的全部内容。"},
                                       {"price", "8"},
                                       {"openCount", "56"}}})}});
        auto screen = std::make_shared<StudentOpenCPViewController>();
        nav_ = host(screen);
        EXPECT_TRUE(WAIT_FOR(!screen->dataSource.empty() && nothingUnderWay()));
        std::weak_ptr<StudentOpenCPViewController> weak = screen;
        return {.screen = screen,
                .send =
                    [this, weak] {
                        auto shown = weak.lock();
                        if (!shown || !offersTap(*shown->confirmButton())) return false;
                        // The card is chosen, unless it is still chosen from before.
                        if (shown->selectRow != 0) {
                            window->layoutIfNeeded();
                            auto card = shown->mainTableView()->cellForRowAtIndexPath(ui::IndexPath::forRow(0, 0));
                            if (!card || !tap(*card)) return false;
                            letTimePass(300);
                        }
                        return tap(*shown->confirmButton()) && answerAlert("确定");
                    },
                // Ordered after all: "提 交" stays unavailable, and not as an order not yet known.
                .showsDone =
                    [weak] {
                        auto shown = weak.lock();
                        return shown && !offersTap(*shown->confirmButton()) &&
                               !UnknownOutcomeMark::isMarked(*shown->confirmButton());
                    }};
    }

    // The forms that have no read of the order's state of their own: the
    // control that sends the order, once the form is in front.
    std::shared_ptr<ui::View> learningAppOrder() {
        auto form = appOrderFormFor(7, "汉字书写", Fen(990), "HZ");
        nav_ = host(form);
        form->verifyCodTextView()->setText("246810");
        return form->confirmButton();
    }
    std::shared_ptr<ui::View> renewal() {
        auto form = renewalFormFor("PA", "平安短信", Fen(550));
        nav_ = host(form);
        return form->commitButton();
    }
    std::shared_ptr<ui::View> openingForm() {
        auto form = openingFormFor("PA-2", "离校通知", Fen(300));
        nav_ = host(form);
        EXPECT_TRUE(WAIT_FOR(form->classObj != nullptr && nothingUnderWay()));
        form->verificationNV()->valueTextField()->setText("246810");
        return form->confirmButton();
    }
    std::shared_ptr<ui::View> codeConfirmation() {
        auto form = codeConfirmationFor("EN", "英语启蒙套餐", Fen(800));
        nav_ = host(form);
        form->verificationNV()->valueTextField()->setText("246810");
        return form->openBusinessButton();
    }

protected:
    // The list's row of 阅读套餐 drawn as opened or as not opened, if it shows one.
    std::shared_ptr<BusinessDetailCell> readingRow(NewBusinessListViewController& list, uint64_t type) {
        window->layoutIfNeeded();
        for (const auto& cell : list.businessTableView()->visibleCells()) {
            auto row = std::dynamic_pointer_cast<BusinessDetailCell>(cell);
            if (row && row->type() == type && row->appNameLabel()->text() == "阅读套餐") return row;
        }
        return nullptr;
    }
    // Whether a road prompt of the failure was shown.
    bool roadSaid(const std::string& text) const {
        for (const auto& line : prompts->shown()) {
            if (line.find(text) != std::string::npos) return true;
        }
        return false;
    }

    std::shared_ptr<BaseNavigationViewController> nav_;
};

const ScreenCase kScreens[] = {
    {.name = "free opening",
     .open = &UnknownOrderReadAgain::openFreeOpening,
     .command = {"cp", CPModuleData::kOpenFreeCmd},
     .read = {"cp", CPModuleData::kAppDetailCmd}},
    {.name = "assisted opening in the detail",
     .open = &UnknownOrderReadAgain::openAssistedDetail,
     .command = {"cp", CPModuleData::kBusinessOpenCmd},
     .read = {"cp", CPModuleData::kBusinessDetailCmd}},
    {.name = "assisted opening in the list",
     .open = &UnknownOrderReadAgain::openAssistedList,
     .command = {"cp", CPModuleData::kBusinessOpenCmd},
     .read = {"cp", CPModuleData::kBusinessDetailCmd}},
    {.name = "school order",
     .open = &UnknownOrderReadAgain::openSchoolOrder,
     .command = {"cp", UserModuleData::kOpenCampusServiceCmd},
     .read = {"user", UserModuleData::kOpenedBussinessesCmd}},
};

Reply answeredOr(std::optional<Reply> done, int64_t cmd) {
    return done ? *done : Reply{.body = envelope(1, "ok", cmd).dump()};
}

const End kEnds[] = {
    {.name = "timed out",
     .reply = [](std::optional<Reply> done, int64_t cmd) { return answeredOr(std::move(done), cmd); },
     .failureText = response::kTimedOutText,
     .timesOut = true},
    {.name = "connection lost",
     .reply =
         [](std::optional<Reply> done, int64_t cmd) {
             Reply cut = answeredOr(std::move(done), cmd);
             cut.dropAfter = 5;
             return cut;
         },
     .failureText = response::kConnectionLostText},
    {.name = "gateway failed",
     .reply =
         [](std::optional<Reply>, int64_t) {
             return Reply{.status = 502,
                          .contentType = "text/html",
                          .body = "<html>502 Bad Gateway</html>",
                          .untransformed = true};
         },
     .failureText = response::badStatusText(502)},
};

}  // namespace

TEST_F(UnknownOrderReadAgain, TheCommandIsOfferedAgainOnlyWhenAReadSentAfterItsTimeOutSaysItWasNotDone) {
    for (const ScreenCase& s : kScreens) {
        for (const End& end : kEnds) {
            for (const Server server : {Server::AtOnce, Server::Late, Server::Never}) {
                // Only a command that waits in the back end can be taken after the client gave up.
                if (server == Server::Late && !end.timesOut) continue;
                const char* when = server == Server::AtOnce ? ", done at once"
                                   : server == Server::Late ? ", done late"
                                                            : ", not done";
                SCOPED_TRACE(std::string(s.name) + ", " + end.name + when);
                const CommandScreen screen = (this->*s.open)();
                ASSERT_TRUE(screen.screen);
                const Route command = s.command.route(), read = s.read.route();
                auto sample = backend.responderOf(command);
                ASSERT_TRUE(sample) << "the sample school answers the command";
                const int64_t cmd = s.command.cmd;
                auto answered = std::make_shared<std::atomic<bool>>(false);
                backend.onRequest(command, [sample, doesIt = server != Server::Never, answered, reply = end.reply,
                                            cmd](const RecordedRequest& request) {
                    std::optional<Reply> did;
                    if (doesIt) did = sample(request);
                    answered->store(true);
                    return reply(std::move(did), cmd);
                });
                std::optional<Hold> late;
                if (end.timesOut) late = backend.hold(command);
                Hold held = backend.hold(read);
                backend.clearRequests();
                prompts->clear();

                ASSERT_TRUE(screen.send());
                ASSERT_TRUE(backend.waitForRequests(command, 1));
                if (late) platform::advanceClock(NetworkHelper::timeoutForCommand(cmd));
                ASSERT_TRUE(WAIT_FOR(showsText(ConfirmedCommand::kUnknownTitle)));
                // A read from the end of the command's wait on (the one item the role remembers).
                const auto remembered = UnknownOutcomes::all();
                ASSERT_EQ(remembered.size(), 1u);
                // (As the back end's wall time of arrival: the wall time does not jump here.)
                const int64_t lateFrom =
                    platform::Clock::nowMillis() + remembered.front().settlesAt() - UnknownOutcomes::readStart();
                auto lateRead = [this, &read, lateFrom] {
                    for (const auto& request : backend.requestsFor(read)) {
                        if (std::chrono::duration_cast<std::chrono::milliseconds>(request.arrival.time_since_epoch())
                                .count() >= lateFrom)
                            return true;
                    }
                    return false;
                };
                letTimePass(600);
                EXPECT_FALSE(showsText(end.failureText)) << "only the unknown alert";
                EXPECT_FALSE(roadSaid(end.failureText)) << "no road prompt of the failure";
                ASSERT_TRUE(tapText("确定"));
                letTimePass();

                // The fresh read goes out (after the list, for the school's services) and is
                // held: nothing offers the command meanwhile.
                ASSERT_TRUE(WAIT_FOR(!backend.requestsFor(read).empty()));
                EXPECT_FALSE(screen.send()) << "unavailable while the state is read again";
                // A command done as it arrives reaches the server before the read does.
                if (late && server == Server::AtOnce) late->release();
                if (server == Server::AtOnce) {
                    ASSERT_TRUE(WAIT_FOR(answered->load()));
                }
                held.release();
                ASSERT_TRUE(WAIT_FOR(nothingUnderWay()));
                letTimePass();
                if (server == Server::AtOnce) {
                    EXPECT_TRUE(screen.showsDone());
                    EXPECT_FALSE(screen.send()) << "done: not offered again";
                } else {
                    EXPECT_FALSE(screen.showsDone());
                    EXPECT_FALSE(screen.send()) << "a read at once that says not done may have overtaken it";
                    // The server takes the command the client gave up on; the screen's
                    // reads wait meanwhile (the client waits for nothing while it does,
                    // so the clock may move on).
                    std::optional<Hold> reading;
                    if (server == Server::Late) {
                        reading = backend.hold(read);
                        late->release();
                        ASSERT_TRUE(WAIT_FOR(answered->load()));
                    }
                    // Once the command's time-out has passed again, the screen reads by itself.
                    if (!lateRead()) platform::advanceClock(NetworkHelper::timeoutForCommand(cmd));
                    ASSERT_TRUE(WAIT_FOR(lateRead()));
                    if (reading) reading->release();
                    ASSERT_TRUE(WAIT_FOR(nothingUnderWay()));
                    letTimePass();
                    if (server == Server::Late) {
                        EXPECT_TRUE(WAIT_FOR(screen.showsDone()));
                        EXPECT_FALSE(screen.send()) << "the late read says it was done";
                    } else {
                        EXPECT_FALSE(screen.showsDone());
                        EXPECT_TRUE(WAIT_FOR(screen.send())) << "offered again: the late read says it was not done";
                        EXPECT_TRUE(WAIT_FOR(backend.requestsFor(command).size() == 2));
                    }
                }
                letTimePass();
                EXPECT_EQ(backend.requestsFor(command).size(), server == Server::Never ? 2u : 1u);
                // The second command's end, however late it comes, and its alert are
                // done with before the screen goes: no alert of it covers the next case.
                if (late) late->release();
                ASSERT_TRUE(WAIT_FOR(nothingUnderWay()));
                if (showsText("确定")) tapText("确定");
                window->setRootViewController(nullptr);
                letTimePass(3000);
                WAIT_FOR(nothingUnderWay());
                // The next case starts with nothing remembered.
                DataDefault::removeWithKey(UnknownOutcomes::kDefaultsKey, true);
            }
        }
    }
}

// A form with no read of the order's state of its own keeps its control
// unavailable, drawn grey and titled as not known yet after an order whose
// result is not known, on every opening, while a read of the item (another
// screen's) sent before the order's time-out has passed again says it was
// not done; once one sent later says so, the form in front offers it again.
TEST_F(UnknownOrderReadAgain, AFormWithoutAReadOfItsOwnWaitsForAReadLaterThanTheTimeOut) {
    struct Form {
        const char* name;
        const char* edition;
        std::shared_ptr<ui::View> (UnknownOrderReadAgain::*open)();
        Command command;
        // Another screen's read of the item.
        void (*read)();
    };
    const auto appRead = [] { CPModuleData::requestCPAppDetail(7, nullptr, nullptr, nullptr); };
    const auto servicesRead = [] {
        BusinessMsnParams params;
        params.familyId = UnknownOutcomes::ownFamilyId();
        CPModuleData::requestBusinessDetail(params, nullptr, nullptr, nullptr);
    };
    const Form forms[] = {
        {.name = "learning-app order",
         .edition = "QuvTarsel",
         .open = &UnknownOrderReadAgain::learningAppOrder,
         .command = {"cp", UserModuleData::kOpenCampusServiceCmd},
         .read = appRead},
        {.name = "renewal",
         .edition = "QuvLunvar",
         .open = &UnknownOrderReadAgain::renewal,
         .command = {"cp", CPModuleData::kSubmitOrderCmd},
         .read = servicesRead},
        {.name = "opening form",
         .edition = "QuvTarsel",
         .open = &UnknownOrderReadAgain::openingForm,
         .command = {"cp", UserModuleData::kOpenCampusServiceCmd},
         .read = servicesRead},
        {.name = "code confirmation",
         .edition = "QuvKesmar",
         .open = &UnknownOrderReadAgain::codeConfirmation,
         .command = {"cp", CPModuleData::kVerifyOpenByMyselfCmd},
         .read = servicesRead},
    };
    for (const Form& f : forms) {
        SCOPED_TRACE(f.name);
        signInParentIn(f.edition);
        UserModuleData::saveAccountNo(std::string("13800000002"), std::string("parent2026"));
        auto control = (this->*f.open)();
        ASSERT_TRUE(control);
        ASSERT_TRUE(WAIT_FOR(nothingUnderWay()));
        EXPECT_TRUE(offersTap(*control));
        EXPECT_FALSE(drawnGrey(*control));
        // The server never does it while the client waits.
        Hold slow = backend.hold(f.command.route());
        backend.clearRequests();
        ASSERT_TRUE(tap(*control));
        ASSERT_TRUE(backend.waitForRequests(f.command.route(), 1));
        platform::advanceClock(NetworkHelper::timeoutForCommand(f.command.cmd));
        ASSERT_TRUE(WAIT_FOR(showsText(ConfirmedCommand::kUnknownTitle)));
        letTimePass(600);
        ASSERT_TRUE(tapText("确定"));
        ASSERT_TRUE(WAIT_FOR(nothingUnderWay()));
        letTimePass();
        EXPECT_FALSE(offersTap(*control)) << "no live control after the unknown end";
        EXPECT_TRUE(drawnGrey(*control));
        EXPECT_EQ(static_cast<ui::Button&>(*control).currentTitle(), UnknownOutcomeLook::current().pendingTitle);
        std::string shot = std::string("unknown-end-") + f.name;
        std::replace(shot.begin(), shot.end(), ' ', '-');
        keepScreenshot(shot);

        // Opened again, and read at once: still not known.
        window->setRootViewController(nullptr);
        letTimePass();
        control = (this->*f.open)();
        ASSERT_TRUE(WAIT_FOR(nothingUnderWay()));
        f.read();
        ASSERT_TRUE(WAIT_FOR(nothingUnderWay()));
        EXPECT_FALSE(offersTap(*control)) << "a read before the time-out passed again ends nothing";
        EXPECT_TRUE(drawnGrey(*control));

        // A read sent once the time-out has passed again: offered as before.
        platform::advanceClock(NetworkHelper::timeoutForCommand(f.command.cmd));
        f.read();
        ASSERT_TRUE(WAIT_FOR(offersTap(*control)));
        EXPECT_FALSE(drawnGrey(*control));
        EXPECT_NE(static_cast<ui::Button&>(*control).currentTitle(), UnknownOutcomeLook::current().pendingTitle);
        EXPECT_EQ(backend.requestsFor(f.command.route()).size(), 1u);
        slow.release();
        window->setRootViewController(nullptr);
        letTimePass(3000);
        WAIT_FOR(nothingUnderWay());
    }
}

// A command the server refused is known not to have been done: the screen
// says the server's words, nothing says that the result is not known, and
// the command is offered again at once, without a read of the state.
TEST_F(UnknownOrderReadAgain, ARefusedCommandIsOfferedAgainAtOnce) {
    constexpr const char* kRefusal = "该业务暂停办理";
    for (const ScreenCase& s : kScreens) {
        SCOPED_TRACE(s.name);
        const CommandScreen screen = (this->*s.open)();
        ASSERT_TRUE(screen.screen);
        const Route command = s.command.route();
        backend.on(command, Reply{.body = envelope(3, kRefusal, s.command.cmd).dump()});
        backend.clearRequests();
        prompts->clear();
        ASSERT_TRUE(screen.send());
        ASSERT_TRUE(WAIT_FOR(showsText(kRefusal) && nothingUnderWay()));
        letTimePass(600);
        EXPECT_FALSE(showsText(ConfirmedCommand::kUnknownTitle));
        EXPECT_FALSE(screen.showsDone());
        EXPECT_TRUE(backend.requestsFor(s.read.route()).empty()) << "no read of the state needed";
        letTimePass(3000);
        EXPECT_TRUE(screen.send()) << "offered again at once";
        EXPECT_TRUE(WAIT_FOR(backend.requestsFor(command).size() == 2 && nothingUnderWay()));
        window->setRootViewController(nullptr);
        letTimePass(3000);
    }
}
