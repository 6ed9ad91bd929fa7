// The learning app's detail shows its order button as not yet known, in
// every edition, while an opening of what the button buys has no known
// outcome: the package of the instructions' business code where the detail
// orders by phone, the app's packages where its 订购 leads to the package
// list. The item is the family's service package (one key for every command
// that buys it); the button shows the edition's word, grey, takes no order
// and a tap says where to look, and once the item is no longer remembered
// the button is as before.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "data/DataDefault.h"
#include "helpers/UnknownOutcomeMark.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/Button.h"
#include "platform/ui/NavigationController.h"
#include "session/UnknownOutcomes.h"
#include "study/CPDetailViewController.h"
#include "study/CPModuleData.h"
#include "study/StudyLooks.h"
#include "tests/services/ServiceScreensFixture.h"
#include "tests/support/Waiting.h"
#include "views/buttons/NbButton.h"

using namespace quv;
using namespace quv::test;
namespace ui = platform::ui;

namespace {

constexpr int64_t kWritingApp = 7;  // 汉字书写: its package 书写套餐 ("HZ"), also its instructions' code
constexpr const char* kWhereToLook = "开通结果请稍后在“业务详情”中查看";

struct EditionCase {
    const char* edition;
    // Where the button leads: the order form by phone, else the package list.
    bool byPhone;
};

const EditionCase kEditions[] = {
    {.edition = "QuvTarsel", .byPhone = true},       {.edition = "QuvSorvik", .byPhone = false},
    {.edition = "QuvWendaro", .byPhone = false},     {.edition = "QuvWendaroProvince", .byPhone = false},
    {.edition = "QuvPomra", .byPhone = false},       {.edition = "QuvKesmar", .byPhone = false},
    {.edition = "QuvOrvin", .byPhone = false},       {.edition = "QuvLunvar", .byPhone = false},
    {.edition = "PennarollForKm", .byPhone = false},
};

class DetailUnknownOpening : public ServiceScreensTest {};

}  // namespace

TEST_F(DetailUnknownOpening, TheOrderButtonShowsTheOpeningOfWhatItBuysAsNotYetKnownInEveryEdition) {
    for (const EditionCase& c : kEditions) {
        SCOPED_TRACE(c.edition);
        signInParentIn(c.edition);
        ASSERT_EQ(CPDetailLook::current().ordersByPhone, c.byPhone);
        // The package's opening timed out, on whichever screen opened it.
        const std::string package = UnknownOutcomes::serviceKey(UnknownOutcomes::ownFamilyId(), "HZ");
        UnknownOutcomes::remember(package, CPModuleData::kBusinessOpenByMyselfCmd, OutcomeEffect::TurnsOn,
                                  kWhereToLook);
        std::shared_ptr<BaseNavigationViewController> nav;
        auto detail = openAppDetail(kWritingApp, nav);
        ASSERT_TRUE(detail && detail->dinggouBtn());
        auto button = detail->dinggouBtn();
        letTimePass();
        EXPECT_TRUE(UnknownOutcomeMark::isMarked(*button));
        EXPECT_EQ(button->currentTitle(), UnknownOutcomeMark::pendingTitleFor(*button));
        EXPECT_FALSE(button->isEnabled()) << "no second order";
        EXPECT_TRUE(drawnGrey(*button));
        keepScreenshot(std::string("detail-unknown-opening-") + c.edition);
        // A tap says where to look and opens nothing.
        ASSERT_TRUE(tap(*button));
        letTimePass(300);
        EXPECT_TRUE(overlaysShow(kWhereToLook));
        EXPECT_EQ(nav->topViewController(), detail);
        letTimePass(3000);

        // No longer remembered: the button as before the mark.
        DataDefault::removeWithKey(UnknownOutcomes::kDefaultsKey, true);
        platform::NotificationCenter::defaultCenter()->post(UnknownOutcomes::kChangedNotification);
        letTimePass();
        EXPECT_FALSE(UnknownOutcomeMark::isMarked(*button));
        EXPECT_EQ(button->currentTitle(),
                  c.byPhone ? CPDetailViewController::kOrderByPhoneTitle : CPDetailViewController::kOrderTitle);
        EXPECT_TRUE(button->isEnabled());
        EXPECT_FALSE(drawnGrey(*button));
        window->setRootViewController(nullptr);
        letTimePass(3000);
        WAIT_FOR(nothingUnderWay());
    }
}
