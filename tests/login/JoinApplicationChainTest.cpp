// Joining by application through the real pickers: the area picker hands
// the city and district back in every edition; the class picker hands the
// class back only in the editions that return to this form, so in the
// others the apply button never enables.
#include <gtest/gtest.h>

#include "login/AreaPickerViewController.h"
#include "login/JoinClassByNewUserViewController.h"
#include "login/JoinClassGroupByApplyViewController.h"
#include "platform/ui/TextField.h"
#include "session/UserModuleModels.h"
#include "tests/login/AreaChainFixture.h"
#include "tests/support/TestSession.h"
#include "views/buttons/NbButton.h"
#include "views/rows/TzNameValue.h"

using namespace quv;
using namespace quv::test;

namespace {

class JoinApplicationChain : public AreaChainTest {};

TEST_F(JoinApplicationChain, TheClassComesBackOnlyWhereTheClassPickerReturnsHere) {
    // One row per edition. The flag selects which half of the closing branch runs, so a new
    // edition needs only a row here.
    struct Case {
        const char* edition;
        bool classComesBack;
    } cases[] = {
        {.edition = "QuvKesmar", .classComesBack = true},
        {.edition = "QuvWendaro", .classComesBack = true},
        {.edition = "QuvTarsel", .classComesBack = false},
    };
    // Every pass builds its own form and navigation stack. A failed ASSERT returns from the whole
    // test body, so the editions after it do not run, and the trace names the one that failed.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.edition);
        // The edition is set before sign-in and before the form is built, so both happen under the
        // edition being tested.
        asEdition(c.edition);
        backend.clearRequests();
        signInTestRole();
        auto form = std::make_shared<JoinClassGroupByApplyViewController>();
        auto nav = pushOverRoot(form);

        ASSERT_TRUE(tap(*form->cityNameView()));
        letTimePass();
        ASSERT_TRUE(pick(nav, "青禾市"));
        ASSERT_TRUE(pick(nav, "东城区"));
        ASSERT_EQ(top(nav), form) << "the district comes back to the form";
        EXPECT_EQ(form->cityNameView()->valueTextField()->text(), "青禾市  东城区");
        EXPECT_EQ(AreaPickerViewController::idOf(form->areaObj()), "11");
        // An area alone must not enable the button. This is the baseline that makes the later
        // enabled check depend on the class.
        EXPECT_FALSE(form->nextBtn()->isEnabled());

        ASSERT_TRUE(tap(*form->classNameView()));
        letTimePass();
        // The class takes two picks, school then class, and the form shows both names joined by
        // two spaces, as it does for city and district.
        ASSERT_TRUE(pick(nav, "青禾实验小学"));
        ASSERT_TRUE(pick(nav, "三年级一班"));
        for (const auto& body : nameValueBodies()) EXPECT_EQ(body["userId"], 0);
        if (c.classComesBack) {
            ASSERT_EQ(top(nav), form);
            EXPECT_EQ(form->classNameView()->valueTextField()->text(), "青禾实验小学  三年级一班");
            ASSERT_TRUE(form->nextBtn()->isEnabled());
            ASSERT_TRUE(tap(*form->nextBtn()));
            // The cast gives null if any other kind of screen is on top, so the assertion after it
            // guards the reads of classId and type.
            auto join = std::dynamic_pointer_cast<JoinClassByNewUserViewController>(top(nav));
            ASSERT_TRUE(join);
            EXPECT_EQ(join->classId, 41);
            EXPECT_EQ(join->type, 3);
        } else {
            // The local shared pointer keeps the form alive, so its empty class field and disabled
            // button can be read whichever screen is on top.
            EXPECT_EQ(form->classNameView()->valueTextField()->text(), "");
            EXPECT_FALSE(form->nextBtn()->isEnabled()) << "the apply button never enables here";
        }
    }
}

}  // namespace
