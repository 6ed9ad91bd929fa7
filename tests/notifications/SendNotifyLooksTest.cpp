// The looks of the notification form, row by row on the real form: the
// text's placeholder and limit, the rows of sections 0 and 2, the type at
// load, the signature button, and the form the type choice hands back to.
#include "notifications/SelectNotifyViewController.h"
#include "notifications/SendNotifyLook.h"
#include "notifications/SendNotifyViewController.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
#include "tests/notifications/NotifyScreensFixture.h"
#include "tests/support/EditionRows.h"
#include "tests/support/Waiting.h"
#include "views/input/PlaceholderTextView.h"

using namespace quv;
using namespace quv::test;

namespace {

class SendNotifyLooks : public NotifyScreenTest {};

TEST_F(SendNotifyLooks, EveryLookBuildsTheFormOfItsEdition) {
    for (const auto& [name, row] : editionRows(SendNotifyLook::table())) {
        const SendNotifyLook& look = *row;
        SCOPED_TRACE(name);
        runAs(name);
        serve();
        reply(module(), Notices::kSignsCmd, {{"signs", nlohmann::json::array()}});
        signInAs(kTeacherId, 1, "王晓岚");
        auto form = std::make_shared<SendNotifyViewController>();
        form->setPersonModelArray({person(6001, "林海")});
        nav = host(form);
        WAIT_FOR(nothingUnderWay());
        ASSERT_EQ(&SendNotifyLook::current(), &look);
        EXPECT_EQ(form->textView()->placeholder(), look.placeholder);
        EXPECT_EQ(form->textcountlbl()->text(), SendNotifyViewController::counterText("", look.textLimit));
        EXPECT_EQ(form->tableView()->numberOfSections(), look.sendWayRow ? 3 : 2);
        EXPECT_EQ(form->tableView()->numberOfRowsInSection(0), look.typeRow ? 2 : 1);
        EXPECT_EQ(form->notifyType, look.initialType);
        EXPECT_EQ(form->signButton() != nullptr, look.signButton);
        EXPECT_EQ(SelectNotifyViewController::formClassName(), look.formScreen);
        window->setRootViewController(nullptr);
        nav.reset();
        letTimePass(3000);
    }
}

}  // namespace
