// Every row of the personal centre's, the role list's, the settings' and the
// plain page's look tables, read through of(edition) and checked on the
// real screen of that edition.
#include <gtest/gtest.h>

#include "data/DataConfig.h"
#include "platform/foundation/Bundle.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "settings/ChangeRoleLook.h"
#include "settings/ChangeRoleViewController.h"
#include "settings/PersonalCenterLook.h"
#include "settings/PlayerView.h"
#include "settings/setup/SetupLook.h"
#include "settings/setup/SetupViewController.h"
#include "settings/web/QuvWebLook.h"
#include "settings/web/QuvWebViewController.h"
#include "tests/settings/CentreFixture.h"
#include "tests/support/EditionRows.h"

using namespace quv;
using namespace quv::test;

namespace {

const CentreRole kLookHeadTeacher{.id = 5001, .type = 1, .subRole = 5, .name = "王晓岚", .className = "三年级一班"};
const CentreRole kLookParent{.id = 6006, .type = 2, .name = "赵敏", .className = "三年级一班"};

class CentreLooks : public CentreTest {};

// Builds the real panel for each edition and for both roles, then compares what it shows with that
// edition's row. Edition and sign-in come before the panel, so that it is built from them.
TEST_F(CentreLooks, EveryPanelLookShowsOnItsEditionsPanel) {
    for (const auto& [edition, row] : editionRows(PersonalCenterLook::table())) {
        const PersonalCenterLook& look = *row;
        for (const auto& role : {kLookHeadTeacher, kLookParent}) {
            SCOPED_TRACE(edition + " " + std::to_string(role.type));
            runAs(edition);
            // Compares addresses, not contents: the current look has to be the table's own row, so
            // another row with equal values would not pass.
            EXPECT_EQ(&PersonalCenterLook::current(), &look);
            signIn({role});
            auto panel = mountPanel();
            auto& centre = *panel.centre;
            // The first subview lies at the very back, which is where a background picture
            // belongs. Anything other than an image view there gives null and counts as no
            // picture.
            auto ground = std::dynamic_pointer_cast<platform::ui::ImageView>(centre.view()->subviews().front());
            EXPECT_EQ(ground != nullptr, look.backgroundPicture);
            // The role reads on its ground in every edition.
            EXPECT_GE(roleContrast(centre, look.backgroundPicture), 4.5);
            // The file name carries only the edition, so one role is chosen; otherwise both would
            // be kept under the same name.
            if (role.type == 2) keepScreenshot("centre-" + edition);
            // Every row's icon reads on the panel as its title does.
            auto table = centre.centerTable();
            for (long r = 0; r < table->numberOfRowsInSection(0); ++r) {
                auto cell = table->cellForRowAtIndexPath({0, r});
                // Rows outside the visible area have no cell in the table, so the panel is asked
                // to make one. Without this the lower rows would go unchecked.
                if (!cell) cell = centre.cellForRowAtIndexPath(*table, {0, r});
                auto icon = cell->imageView()->image();
                if (!icon) continue;
                const double title = contrastOnPanel(cell->textLabel()->textColor(), look.backgroundPicture);
                // The limit is relative to the row's own title: where the title has a contrast of
                // 8, the icon needs at least 6. The icon's colour is the mean of its pixels that
                // are more than half opaque, so soft edges do not dilute it.
                EXPECT_GE(contrastOnPanel(inkOf(*icon), look.backgroundPicture), 0.75 * title)
                    << "the icon of " << cell->textLabel()->text() << ": " << describe(inkOf(*icon));
            }
            // Both test roles fit HeadTeacherOrParent, so that value expects the button for either
            // one. Parent expects it for type 2 only, and any other value leaves it hidden.
            bool qr = false;
            if (look.qrCode == PersonalCenterLook::QrCode::HeadTeacherOrParent) qr = true;
            if (look.qrCode == PersonalCenterLook::QrCode::Parent) qr = role.type == 2;
            EXPECT_EQ(!centre.qrcodeButton()->isHidden(), qr);
        }
    }
}

TEST_F(CentreLooks, EveryRoleListLookShowsOnItsEditionsList) {
    for (const auto& [edition, row] : editionRows(ChangeRoleLook::table())) {
        const ChangeRoleLook& look = *row;
        SCOPED_TRACE(edition);
        runAs(edition);
        EXPECT_EQ(&ChangeRoleLook::current(), &look);
        auto teacher = kLookHeadTeacher;
        // A deletable role leaves the look's flag to decide whether the row offers deletion below.
        teacher.canDelete = true;
        signIn({teacher, kLookParent});
        auto list = std::make_shared<ChangeRoleViewController>();
        host(list);
        layOut();
        auto cell = std::dynamic_pointer_cast<PlayerView>(list->tableView()->cellForRowAtIndexPath({0, 0}));
        ASSERT_TRUE(cell);
        EXPECT_EQ(cell->playerLabel()->text(), look.teacherSuffix ? "王晓岚老师" : "王晓岚");
        // A label may be absent because it was never attached or because it is hidden. Both count
        // as no badge, so the check does not depend on how the cell does it.
        EXPECT_EQ(cell->markLabel()->superview() != nullptr && !cell->markLabel()->isHidden(), look.badge);
        if (look.badge) {
            // The signed-in teacher has sub-role 5. Editions that show sub-roles name it on the
            // badge; the others show the plain role.
            EXPECT_EQ(cell->markLabel()->currentTitle(), look.subRoleBadge ? "班主任" : "老师");
        }
        // One flag governs three things that must agree: the refresh button, the edit title and
        // the delete style of the row.
        EXPECT_EQ(list->refreshButton() != nullptr, look.editsRoles);
        EXPECT_EQ(showsText(ChangeRoleViewController::kEditTitle), look.editsRoles);
        EXPECT_EQ(list->editingStyleForRowAtIndexPath(*list->tableView(), {0, 0}) ==
                      platform::ui::TableViewCellEditingStyle::Delete,
                  look.editsRoles);
    }
}

TEST_F(CentreLooks, EverySettingsLookShowsOnItsEditionsList) {
    for (const auto& [edition, row] : editionRows(SetupLook::table())) {
        const SetupLook& look = *row;
        SCOPED_TRACE(edition);
        runAs(edition);
        EXPECT_EQ(&SetupLook::current(), &look);
        // Comes after the edition is chosen and before the screen is built, since the sections
        // checked below are those of the App Store build.
        platform::Bundle::main().overrideInfo("MOBILE_CHANNEL_IS_APPSTORE", true);
        signIn({kLookParent});
        auto setup = std::make_shared<SetupViewController>();
        host(setup);
        const auto& lists = setup->dataSources();
        // A parent's list has three sections only when the look grants families the lock row.
        EXPECT_EQ(lists.size() == 3, look.lockRowForFamilies) << "a parent's lock row in the App Store build";
        EXPECT_EQ(lists.back().back() == SetupViewController::kUpdateRecordRow, look.updateRecord);
        const std::string address = SetupLook::introductionAddress(look.introduction, false);
        // None and FunctionEntry have no address of their own, so theirs must be empty; every
        // other kind must give one.
        const bool fixedPage = look.introduction != SetupLook::Introduction::None &&
                               look.introduction != SetupLook::Introduction::FunctionEntry;
        EXPECT_EQ(!address.empty(), fixedPage);
        if (fixedPage) {
            // Searching backwards from position 0 can match only at the start, so this tests that
            // the address begins with the base URL.
            EXPECT_EQ(address.rfind(DataConfig::GET_BASE_URL(), 0), 0u) << address;
        }
    }
}

TEST_F(CentreLooks, EveryPlainPageLookNamesItsSchoolInformationPage) {
    for (const auto& [edition, row] : editionRows(QuvWebLook::table())) {
        SCOPED_TRACE(edition);
        runAs(edition);
        EXPECT_EQ(&QuvWebLook::current(), row);
        const std::string address = QuvWebViewController::defaultAddress();
        // The question mark is part of the search, so the flag must be the first query parameter,
        // and it must be missing where the look does not ask for it.
        EXPECT_EQ(address.find("?flag=1") != std::string::npos, row->flagQuery) << address;
    }
}

}  // namespace
