// The looks the notice composers read beside their own forms, row by row:
// the school-notice form's class ids, and the Wendaro form's bar.
#include "contacts/ContactModels.h"
#include "input/BaseToolView.h"
#include "notifications/PublishSchoolNoticeLook.h"
#include "notifications/PublishSchoolNoticeViewController.h"
#include "notifications/SendNotifyForWdViewController.h"
#include "notifications/SendNotifyLook.h"
#include "platform/ui/Application.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TableView.h"
#include "tests/notifications/NotifyScreensFixture.h"
#include "tests/support/EditionRows.h"
#include "tests/support/Waiting.h"

using namespace quv;
using namespace quv::test;

namespace {

class ComposerLooks : public NotifyScreenTest {};

// For the group id "c4001", an edition whose look sets classIdDigits must send "4001", and an
// edition without it sends "c4001" as it stands.
TEST_F(ComposerLooks, TheSchoolNoticeFormSendsAClassAsItsEditionNamesIt) {
    GroupInfo group;
    group.groupId = "c4001";
    for (const auto& [name, look] : editionRows(PublishSchoolNoticeLook::table())) {
        SCOPED_TRACE(name);
        runAs(name);
        // Compares addresses, not contents: the edition just switched to must select this very
        // row, or the expectation below would hold one look against another edition's behaviour.
        ASSERT_EQ(&PublishSchoolNoticeLook::current(), look);
        EXPECT_EQ(PublishSchoolNoticeViewController::classIdOf(group), look->classIdDigits ? "4001" : "c4001");
    }
}

TEST_F(ComposerLooks, TheWendaroFormShowsItsBarWhereItsLookSays) {
    const double screenHeight = platform::ui::Screen::main().bounds.height();
    for (const auto& [name, look] : editionRows(SendNotifyLook::table())) {
        SCOPED_TRACE(name);
        runAs(name);
        serve();
        signInAs(kTeacherId, 1, "王晓岚");
        auto form = std::make_shared<SendNotifyForWdViewController>();
        nav = host(form);
        WAIT_FOR(nothingUnderWay());
        EXPECT_EQ(form->sendToolView()->isHidden(), !look->wendaroFormBar);
        // With the bar, the table is 44 shorter than the form's own screenSize.height; without it,
        // the height is the main screen's less the status bar and 44.
        EXPECT_DOUBLE_EQ(form->tableView()->frame().height(),
                         look->wendaroFormBar ? form->screenSize.height - 44
                                              : screenHeight - platform::ui::Application::kStatusBarHeight - 44);
        // The rows share window and nav, so the form is taken off the window and released before
        // the next edition's form is hosted.
        window->setRootViewController(nullptr);
        nav.reset();
        letTimePass(3000);
    }
}

}  // namespace
