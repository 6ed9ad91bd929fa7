// Every command that buys, opens or renews one package of a family is held
// by one remembered item: while the outcome of one of them is not known, no
// screen offers another command for the same package, whichever screen sent
// the first one and whichever screen offers the next. The sample family's
// 英语启蒙套餐 (EN) is not opened; the school's services offer it too, and
// the instructions of the app 英语绘本 name it.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "data/DataDefault.h"
#include "data/NetworkHelper.h"
#include "helpers/ConfirmedCommand.h"
#include "helpers/UnknownOutcomeMark.h"
#include "platform/foundation/Clock.h"
#include "platform/ui/Button.h"
#include "platform/ui/ExpandableTableView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TextField.h"
#include "services/BusinessDetailCell.h"
#include "services/BussinessOrderViewController.h"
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
#include "study/CPDetailViewController.h"
#include "study/CPModels.h"
#include "study/CPModuleData.h"
#include "tests/services/ServiceScreensFixture.h"
#include "tests/support/TestBackend.h"
#include "tests/support/Waiting.h"
#include "views/buttons/NbButton.h"
#include "views/input/TzImageValueView.h"

using namespace quv;
using namespace quv::test;
using nlohmann::json;
namespace ui = platform::ui;

namespace {

constexpr const char* kPackageCode = "EN";
constexpr const char* kPackageName = "英语启蒙套餐";
constexpr int64_t kPictureBooksApp = 5;  // 英语绘本: "订购请编辑信EN到10658000"

class OnePackageOneItem;

// A screen that offers a command for the package: the control, once the
// screen is in front and ready, and the command it sends itself (0: it
// leads to a form that sends one).
struct Offer {
    const char* name;
    std::shared_ptr<ui::View> (OnePackageOneItem::*open)();
    int64_t cmd = 0;
    // The alert button that confirms the command, where the control asks.
    const char* confirm = nullptr;
};

class OnePackageOneItem : public ServiceScreensTest, public ::testing::WithParamInterface<const char*> {
public:
    std::shared_ptr<ui::View> schoolOrder() {
        reply(DataConfig::GET_CP_MODULE(), CPModuleData::kBusinessBySchoolCmd,
              {{"items", json::array({{{"id", kPackageCode},
                                       {"name", kPackageName},
                                       {"desc", "英语绘本的全部内容。"},
                                       {"price", "8"},
                                       {"openCount", "56"}}})}});
        auto screen = std::make_shared<StudentOpenCPViewController>();
        nav_ = host(screen);
        EXPECT_TRUE(WAIT_FOR(!screen->dataSource.empty() && nothingUnderWay()));
        window->layoutIfNeeded();
        auto card = screen->mainTableView()->cellForRowAtIndexPath(ui::IndexPath::forRow(0, 0));
        EXPECT_TRUE(card && tap(*card));
        letTimePass(300);
        return screen->confirmButton();
    }
    std::shared_ptr<ui::View> appOrder() {
        auto form = appOrderFormFor(kPictureBooksApp, "英语绘本", Fen(800), kPackageCode);
        nav_ = host(form);
        form->verifyCodTextView()->setText("246810");
        return form->confirmButton();
    }
    std::shared_ptr<ui::View> openingForm() {
        auto form = openingFormFor(kPackageCode, kPackageName, Fen(800));
        nav_ = host(form);
        EXPECT_TRUE(WAIT_FOR(form->classObj != nullptr && nothingUnderWay()));
        form->verificationNV()->valueTextField()->setText("246810");
        return form->confirmButton();
    }
    std::shared_ptr<ui::View> codeConfirmation() {
        auto form = codeConfirmationFor(kPackageCode, kPackageName, Fen(800));
        nav_ = host(form);
        form->verificationNV()->valueTextField()->setText("246810");
        return form->openBusinessButton();
    }
    std::shared_ptr<ui::View> renewal() {
        auto form = renewalFormFor(kPackageCode, kPackageName, Fen(800));
        nav_ = host(form);
        return form->commitButton();
    }
    // The family's service list, its row of the package.
    std::shared_ptr<ui::View> familyList() {
        auto list = std::make_shared<NewBusinessListViewController>();
        list->setTitle("业务办理");
        nav_ = host(list);
        EXPECT_TRUE(WAIT_FOR(list->openableCount() > 0 && nothingUnderWay()));
        window->layoutIfNeeded();
        for (const auto& cell : list->businessTableView()->visibleCells()) {
            auto row = std::dynamic_pointer_cast<BusinessDetailCell>(cell);
            if (row && row->type() == BusinessDetailCell::kNotOpened && row->appNameLabel()->text() == kPackageName)
                return row->openButton();
        }
        return nullptr;
    }
    // The renewal list's row of the package, whose button leads to the payment.
    std::shared_ptr<ui::View> renewalList() {
        auto list = std::make_shared<LvBusinessListViewController>();
        nav_ = host(list);
        EXPECT_TRUE(WAIT_FOR(!list->dataSource.empty() && nothingUnderWay()));
        window->layoutIfNeeded();
        for (const auto& cell : list->businessTableView()->visibleCells()) {
            auto row = std::dynamic_pointer_cast<LvBusinessListCell>(cell);
            if (row && row->titleLabel()->text() == kPackageName) return row->rightButton();
        }
        return nullptr;
    }
    // The app's detail, whose order button opens the order by phone.
    std::shared_ptr<ui::View> appDetail() {
        auto detail = openAppDetail(kPictureBooksApp, nav_);
        return detail ? detail->dinggouBtn() : nullptr;
    }

protected:
    size_t commandsSent() {
        size_t sent = 0;
        for (const int64_t cmd : {int64_t{UserModuleData::kOpenCampusServiceCmd}, CPModuleData::kSubmitOrderCmd,
                                  CPModuleData::kBusinessOpenByMyselfCmd, CPModuleData::kVerifyOpenByMyselfCmd})
            sent += cpBodies(cmd).size() + userBodies(cmd).size();
        return sent;
    }
    void closeScreen() {
        window->setRootViewController(nullptr);
        nav_.reset();
        letTimePass(100);
    }

    std::shared_ptr<BaseNavigationViewController> nav_;
};

const Offer kOffers[] = {
    {.name = "school order",
     .open = &OnePackageOneItem::schoolOrder,
     .cmd = UserModuleData::kOpenCampusServiceCmd,
     .confirm = "确定"},
    {.name = "app order", .open = &OnePackageOneItem::appOrder, .cmd = UserModuleData::kOpenCampusServiceCmd},
    {.name = "opening form", .open = &OnePackageOneItem::openingForm, .cmd = UserModuleData::kOpenCampusServiceCmd},
    {.name = "code confirmation",
     .open = &OnePackageOneItem::codeConfirmation,
     .cmd = CPModuleData::kVerifyOpenByMyselfCmd},
    {.name = "renewal", .open = &OnePackageOneItem::renewal, .cmd = CPModuleData::kSubmitOrderCmd},
    {.name = "family list", .open = &OnePackageOneItem::familyList},
    {.name = "renewal list", .open = &OnePackageOneItem::renewalList},
    {.name = "app detail", .open = &OnePackageOneItem::appDetail},
};

const Offer& offerNamed(const std::string& name) {
    for (const Offer& offer : kOffers) {
        if (offer.name == name) return offer;
    }
    ADD_FAILURE() << "no offer " << name;
    return kOffers[0];
}

}  // namespace

TEST_P(OnePackageOneItem, NoScreenOffersThePackageWhileAnotherCommandForItIsNotKnown) {
    const Offer& sender = offerNamed(GetParam());
    signInParentIn("QuvTarsel");
    UserModuleData::saveAccountNo(std::string("13800000002"), std::string("parent2026"));
    // In this edition every one of them goes to the learning-app module.
    const Route route = commandRoute(DataConfig::GET_CP_MODULE(), sender.cmd);

    // The first command is still being taken when the client gives up on it.
    auto control = (this->*sender.open)();
    ASSERT_TRUE(control);
    ASSERT_TRUE(WAIT_FOR(nothingUnderWay()));
    Hold slow = backend.hold(route);
    backend.clearRequests();
    ASSERT_TRUE(tap(*control));
    if (sender.confirm) {
        ASSERT_TRUE(answerAlert(sender.confirm));
    }
    ASSERT_TRUE(backend.waitForRequests(route, 1));
    platform::advanceClock(NetworkHelper::timeoutForCommand(sender.cmd));
    ASSERT_TRUE(WAIT_FOR(showsText(ConfirmedCommand::kUnknownTitle)));
    letTimePass(600);
    ASSERT_TRUE(tapText("确定"));
    ASSERT_TRUE(WAIT_FOR(nothingUnderWay()));
    const auto remembered = UnknownOutcomes::find(UnknownOutcomes::ownServiceKey(kPackageCode));
    ASSERT_TRUE(remembered);
    const int64_t settlesAt = remembered->settlesAt();
    closeScreen();

    for (const Offer& offer : kOffers) {
        if (&offer == &sender) continue;
        SCOPED_TRACE(offer.name);
        auto offered = (this->*offer.open)();
        ASSERT_TRUE(offered);
        ASSERT_TRUE(WAIT_FOR(nothingUnderWay()));
        EXPECT_TRUE(UnknownOutcomeMark::isMarked(*offered)) << "shown as not yet known";
        auto* button = dynamic_cast<ui::Button*>(offered.get());
        ASSERT_TRUE(button);
        EXPECT_FALSE(button->isEnabled());
        // The look's word, or its short form where the button is narrow.
        EXPECT_THAT(button->currentTitle(), ::testing::AnyOf(UnknownOutcomeLook::current().pendingTitle,
                                                             UnknownOutcomeLook::current().shortPendingTitle));
        // A tap says where to look, and neither sends nor opens anything.
        const auto before = nav_->viewControllers().size();
        const size_t sent = commandsSent();
        ASSERT_TRUE(tap(*offered));
        letTimePass(300);
        EXPECT_FALSE(showsText("取消")) << "no confirmation asked";
        ASSERT_TRUE(WAIT_FOR(nothingUnderWay()));
        EXPECT_EQ(commandsSent(), sent);
        EXPECT_EQ(nav_->viewControllers().size(), before);
        closeScreen();
        // All of it within the first command's wait, which no read has ended.
        ASSERT_LT(UnknownOutcomes::readStart(), settlesAt);
    }
    slow.release();
    ASSERT_TRUE(WAIT_FOR(nothingUnderWay()));
}

INSTANTIATE_TEST_SUITE_P(Senders, OnePackageOneItem,
                         ::testing::Values("school order", "app order", "opening form", "code confirmation", "renewal"),
                         [](const ::testing::TestParamInfo<const char*>& sender) {
                             std::string name = sender.param;
                             for (char& c : name)
                                 if (c == ' ') c = '_';
                             return name;
                         });

namespace {
class OrderedServicesRead : public ServiceScreensTest {};
}  // namespace

// The family's ordered services (100021) list what was ordered: a package
// they list is on, whichever command's outcome was not known; one they do
// not list is not ordered only as far as an order goes (what an opening by
// code opened, a group's member, need not be listed), and only for a read
// sent once the wait is over. A renewal's item ends on a late read alone.
TEST_F(OrderedServicesRead, AListedPackageIsOnAndAnUnlistedOneIsNotOrderedOnceTheWaitIsOver) {
    signInParentIn("QuvTarsel");
    struct Item {
        const char* code;
        int64_t cmd;
        OutcomeEffect effect;
        bool afterEarlyRead;
        bool afterLateRead;
    };
    // The sample family's ordered services: 阅读套餐 (RD) and 平安短信 (PA).
    const Item items[] = {
        {.code = "PA",
         .cmd = CPModuleData::kVerifyOpenByMyselfCmd,
         .effect = OutcomeEffect::TurnsOn,
         .afterEarlyRead = false,
         .afterLateRead = false},
        {.code = "EN",
         .cmd = UserModuleData::kOpenCampusServiceCmd,
         .effect = OutcomeEffect::TurnsOn,
         .afterEarlyRead = true,
         .afterLateRead = false},
        {.code = "PA-2",
         .cmd = CPModuleData::kVerifyOpenByMyselfCmd,
         .effect = OutcomeEffect::TurnsOn,
         .afterEarlyRead = true,
         .afterLateRead = true},
        {.code = "RD",
         .cmd = CPModuleData::kSubmitOrderCmd,
         .effect = OutcomeEffect::Unseen,
         .afterEarlyRead = true,
         .afterLateRead = false},
    };
    for (const Item& item : items)
        UnknownOutcomes::remember(UnknownOutcomes::ownServiceKey(item.code), item.cmd, item.effect, "");
    for (const bool late : {false, true}) {
        SCOPED_TRACE(late ? "a read sent once the wait is over" : "a read sent at once");
        if (late) platform::advanceClock(NetworkHelper::timeoutForCommand(UserModuleData::kOpenCampusServiceCmd));
        bool answered = false;
        UserModuleData::requestOpenedBussinesses(
            nullptr, [&answered](const std::vector<std::shared_ptr<OpennedBusinessModel>>&) { answered = true; },
            [](const std::string&, int64_t) {});
        ASSERT_TRUE(WAIT_FOR(answered));
        for (const Item& item : items) {
            EXPECT_EQ(UnknownOutcomes::isRemembered(UnknownOutcomes::ownServiceKey(item.code)),
                      late ? item.afterLateRead : item.afterEarlyRead)
                << item.code;
        }
    }
}
