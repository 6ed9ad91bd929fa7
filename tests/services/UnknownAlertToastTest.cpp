// While a command's alert says that its result is not known, no toast lies
// over it: a list under the command that fails to read itself again keeps
// its rows and says nothing until the alert is closed. Driven through the
// event layer on the virtual clock against the sample school.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "data/NetworkHelper.h"
#include "data/RoadTypes.h"
#include "helpers/ConfirmedCommand.h"
#include "platform/foundation/Clock.h"
#include "platform/ui/Button.h"
#include "platform/ui/ProgressOverlay.h"
#include "platform/ui/TableView.h"
#include "platform/ui/Window.h"
#include "services/LvBusinessListViewController.h"
#include "services/OnlinePayViewController.h"
#include "services/PaymentModels.h"
#include "session/BusinessModels.h"
#include "session/ServiceStateNotice.h"
#include "settings/reviews/BusinessCheckTableViewCell.h"
#include "settings/reviews/BusinessCheckViewController.h"
#include "study/CPModuleData.h"
#include "tests/services/ServiceScreensFixture.h"
#include "tests/support/OverlayTexts.h"
#include "tests/support/TestBackend.h"
#include "tests/support/Waiting.h"
#include "views/buttons/NbButton.h"
#include "views/tables/QuvSwipeDeleteTableView.h"

using namespace quv;
using namespace quv::test;
namespace ui = platform::ui;

namespace {

class UnknownAlertToast;

// A command under which a list reads itself again: the control that sends
// it, the command and the list's read.
struct CommandOverList {
    std::shared_ptr<ui::View> control;
    // The button of the confirmation the tap asks for, if it asks.
    const char* confirm = nullptr;
    int64_t cmd = 0;
    int64_t listCmd = 0;
    std::string unknownText;
};

class UnknownAlertToast : public ServiceScreensTest {
public:
    // The renewal form of the sample parent's 平安短信 (QuvLunvar), over the
    // family's service list, which reads itself again on the services'
    // notice.
    CommandOverList renewalOverItsList() {
        signInParentIn("QuvLunvar");
        auto list = std::make_shared<LvBusinessListViewController>();
        list->setTitle("业务办理");
        nav_ = host(list);
        EXPECT_TRUE(WAIT_FOR(!list->dataSource.empty() && nothingUnderWay()));
        auto form = renewalFormFor("PA", "平安短信", Fen(550));
        nav_->pushViewController(form, false);
        letTimePass();
        return {.control = form->commitButton(),
                .cmd = CPModuleData::kSubmitOrderCmd,
                .listCmd = CPModuleData::kBusinessDetailCmd,
                .unknownText = OnlinePayViewController::kUnknownResultText};
    }

    // The head teacher's approval of the sample school's waiting application
    // (QuvTarsel), whose list reads itself again after an approval whose
    // result is not known.
    CommandOverList approvalInItsList() {
        serveSchoolAs("QuvTarsel");
        signIn(1);
        auto review = std::make_shared<BusinessCheckViewController>();
        nav_ = host(review);
        EXPECT_TRUE(WAIT_FOR(review->pageSelectView() != nullptr && nothingUnderWay()));
        window->layoutIfNeeded();
        auto row = std::dynamic_pointer_cast<BusinessCheckTableViewCell>(
            review->unCheckTableView()->cellForRowAtIndexPath(ui::IndexPath::forRow(0, 0)));
        EXPECT_TRUE(row);
        return {.control = row ? row->checkBtn() : nullptr,
                .confirm = "确定",
                .cmd = CPModuleData::kPassServiceCmd,
                .listCmd = CPModuleData::kServiceCheckCmd,
                .unknownText = BusinessCheckViewController::kApprovalUnknownText};
    }

protected:
    // The texts of the toasts on the windows: the window overlays without a spinner.
    static std::vector<std::string> windowToasts() {
        return progressOverlayTexts([](const ui::ProgressOverlay& overlay) {
            return overlayIsShown(overlay) && overlay.mode() == ui::ProgressOverlayMode::Text &&
                   dynamic_cast<ui::Window*>(overlay.superview()) != nullptr;
        });
    }
    Route cpRoute(int64_t cmd) { return commandRoute(DataConfig::GET_CP_MODULE(), cmd); }

    std::shared_ptr<BaseNavigationViewController> nav_;
};

TEST_F(UnknownAlertToast, AListThatFailsToReadItselfAgainPutsNoToastOverTheCommandsAlert) {
    struct Case {
        const char* name;
        CommandOverList (UnknownAlertToast::*open)();
    };
    const Case cases[] = {
        {.name = "renewal", .open = &UnknownAlertToast::renewalOverItsList},
        {.name = "approval", .open = &UnknownAlertToast::approvalInItsList},
    };
    const std::string failure = response::badStatusText(502);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const CommandOverList command = (this->*c.open)();
        ASSERT_TRUE(command.control);
        Hold slow = backend.hold(cpRoute(command.cmd));
        ASSERT_TRUE(tap(*command.control));
        if (command.confirm) {
            letTimePass(600);
            ASSERT_TRUE(tapText(command.confirm));
        }
        ASSERT_TRUE(backend.waitForRequests(cpRoute(command.cmd), 1));
        // The server's gateway fails every read from now on.
        backend.on(cpRoute(command.listCmd), Reply{.status = 502,
                                                   .contentType = "text/html",
                                                   .body = "<html>502 Bad Gateway</html>",
                                                   .untransformed = true});
        const size_t reads = backend.requestsFor(cpRoute(command.listCmd)).size();
        platform::advanceClock(NetworkHelper::timeoutForCommand(command.cmd));
        ASSERT_TRUE(WAIT_FOR(showsText(command.unknownText)));
        ASSERT_TRUE(WAIT_FOR(backend.requestsFor(cpRoute(command.listCmd)).size() > reads && nothingUnderWay()))
            << "the list reads itself again while the alert shows";
        letTimePass(600);
        EXPECT_TRUE(showsText(command.unknownText));
        EXPECT_TRUE(windowToasts().empty()) << ::testing::PrintToString(windowToasts());
        EXPECT_FALSE(showsText(failure));
        keepScreenshot(std::string("no-toast-over-the-unknown-alert-") + c.name);

        // Closed, the alert holds nothing back: the next failure shows as it did.
        ASSERT_TRUE(tapText("确定"));
        letTimePass(600);
        ASSERT_FALSE(showsText(command.unknownText));
        if (std::string(c.name) == "renewal") {
            serviceState::post();
            ASSERT_TRUE(WAIT_FOR(showsText(failure)));
        }
        slow.release();
        ASSERT_TRUE(WAIT_FOR(nothingUnderWay()));
        window->setRootViewController(nullptr);
        letTimePass(3000);
    }
}

}  // namespace
