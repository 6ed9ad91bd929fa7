// Sharing an ordered service, through the event layer against the sample
// school: the checks in order, the choice that a second tap clears, the
// share sent as typed, "继续分享" keeping the form, "回到首页" closing the
// presented stack back to the main interface, a tap on the list while the
// keyboard is up, and numbers picked from the device's address book,
// cleaned, from contacts that have a number.
#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/devices/AddressBook.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Button.h"
#include "platform/ui/DrawerController.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextField.h"
#include "services/PhoneContactsViewController.h"
#include "services/ServiceOrderRules.h"
#include "services/ShareCpToPersonViewController.h"
#include "session/UserModuleData.h"
#include "tests/services/ServiceScreensFixture.h"
#include "tests/support/Waiting.h"

using namespace quv;
using namespace quv::test;
using nlohmann::json;
using platform::AddressBook;
using platform::AddressBookAuthorization;

namespace {

class ShareServicesRoot : public BaseViewController {};

class ShareServices : public ServiceScreensTest {
protected:
    void SetUp() override {
        ServiceScreensTest::SetUp();
        AddressBook::setAuthorizationStatus(AddressBookAuthorization::Authorized);
    }
    void TearDown() override {
        AddressBook::setAuthorizationStatus(AddressBookAuthorization::NotDetermined);
        AddressBook::setAnswerToAccessRequest(true);
        ServiceScreensTest::TearDown();
    }

    // The sharing screen presented in its own stack over a drawer, as the personal centre opens it.
    void present() {
        centre = std::make_shared<ShareServicesRoot>();
        drawer = std::make_shared<platform::ui::DrawerController>(
            std::make_shared<BaseNavigationViewController>(centre), std::make_shared<ShareServicesRoot>());
        window->setRootViewController(drawer);
        letTimePass();
        drawer->openLeft(false);
        screen = std::make_shared<ShareCpToPersonViewController>();
        stack = std::make_shared<BaseNavigationViewController>(screen);
        drawer->presentViewController(stack, false);
        ASSERT_TRUE(WAIT_FOR(screen->dataSources().size() == 2));
        letTimePass();
        window->layoutIfNeeded();
        ASSERT_TRUE(screen->inPutTextFiled()) << "the first row is made";
    }
    std::shared_ptr<ShareCpSelectCell> serviceRow(long row) {
        window->layoutIfNeeded();
        return std::dynamic_pointer_cast<ShareCpSelectCell>(screen->mainTableView()->cellForRowAtIndexPath({1, row}));
    }
    bool tapService(long row) {
        auto cell = serviceRow(row);
        return cell && tap(*cell);
    }
    bool type(const std::string& text) {
        auto field = screen->inPutTextFiled();
        if (!field || !tap(*field)) return false;
        field->setText("");
        const bool typed = text.empty() || input.typeEachCharacter(text);
        screen->view()->endEditing(true);
        letTimePass();
        return typed;
    }
    std::vector<json> shares() { return userBodies(UserModuleData::kShareBussinessCmd); }
    std::vector<bool> marks() {
        std::vector<bool> chosen;
        for (long row = 0; row < 2; ++row) chosen.push_back(serviceRow(row)->isChosen());
        return chosen;
    }

    std::shared_ptr<ShareServicesRoot> centre;
    std::shared_ptr<platform::ui::DrawerController> drawer;
    std::shared_ptr<ShareCpToPersonViewController> screen;
    std::shared_ptr<BaseNavigationViewController> stack;
};

struct ShareCheckCase {
    const char* name;
    const char* typed;
    std::vector<long> taps;  // service rows tapped in order
    long selected;           // the choice after them
    const char* prompt;      // the refusal, or nullptr when it is sent
    const char* sentId;
};

}  // namespace

TEST_F(ShareServices, TheChecksComeInOrderAndTheChosenServiceGoesWithTheNumberAsTyped) {
    const ShareCheckCase cases[] = {
        {.name = "blanks only",
         .typed = "   ",
         .taps = {0},
         .selected = 0,
         .prompt = "请输入SorvikHaldorn号码",
         .sentId = nullptr},
        {.name = "nothing chosen",
         .typed = "139 0013 9000",
         .taps = {},
         .selected = -1,
         .prompt = "请选择您已开通的业务",
         .sentId = nullptr},
        {.name = "chosen and cleared",
         .typed = "139 0013 9000",
         .taps = {1, 1},
         .selected = -1,
         .prompt = "请选择您已开通的业务",
         .sentId = nullptr},
        {.name = "the first", .typed = "139 0013 9000", .taps = {0}, .selected = 0, .prompt = nullptr, .sentId = "RD"},
        {.name = "moved to the second",
         .typed = "1390013",
         .taps = {0, 1},
         .selected = 1,
         .prompt = nullptr,
         .sentId = "PA"},
    };
    serveSchoolAs("QuvSorvik");
    signIn(2);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        backend.clearRequests();
        present();
        EXPECT_EQ(screen->title(), "我要分享");
        EXPECT_EQ(serviceRow(0)->titleLB()->text(), "阅读套餐");
        EXPECT_EQ(serviceRow(1)->titleLB()->text(), "平安短信");
        ASSERT_TRUE(type(c.typed));
        for (long row : c.taps) ASSERT_TRUE(tapService(row));
        const long chosen = c.selected;
        EXPECT_EQ(screen->selectedRow(), chosen);
        EXPECT_EQ(marks(), (std::vector<bool>{chosen == 0, chosen == 1}));
        ASSERT_TRUE(tap(*screen->shareButton()));
        if (c.prompt) {
            EXPECT_TRUE(overlaysShow(c.prompt));
            letTimePass(3000);
            EXPECT_TRUE(shares().empty());
        } else {
            ASSERT_TRUE(WAIT_FOR(shares().size() == 1 && !platform::ui::AlertView::visibleAlerts().empty()));
            EXPECT_EQ(shares()[0].value("businessIds", json()), json(c.sentId)) << shares()[0].dump();
            EXPECT_EQ(shares()[0].value("phone", json()), json(c.typed));
            EXPECT_EQ(answerAlert("继续分享"), std::optional<std::string>("分享成功"));
            EXPECT_EQ(screen->inPutTextFiled()->text(), c.typed) << "the number stays";
            EXPECT_EQ(marks(), (std::vector<bool>{chosen == 0, chosen == 1})) << "the choice stays";
            ASSERT_TRUE(tap(*screen->shareButton()));
            ASSERT_TRUE(WAIT_FOR(shares().size() == 2 && !platform::ui::AlertView::visibleAlerts().empty()));
            EXPECT_EQ(answerAlert("回到首页"), std::optional<std::string>("分享成功"));
            ASSERT_TRUE(WAIT_FOR(!drawer->presentedViewController() && !drawer->isLeftOpen()))
                << "back to the main interface";
        }
        if (drawer->presentedViewController()) drawer->dismissViewController(false);
        window->setRootViewController(nullptr);
        screen.reset();
        stack.reset();
        letTimePass();
    }
}

// While the number is edited, a tap on the list only ends the editing.
TEST_F(ShareServices, WhileTheKeyboardIsUpATapOnAServiceOnlyHidesIt) {
    serveSchoolAs("QuvSorvik");
    signIn(2);
    present();
    auto field = screen->inPutTextFiled();
    ASSERT_TRUE(field && tap(*field));
    letTimePass();
    ASSERT_TRUE(field->isFirstResponder());
    ASSERT_TRUE(tapService(0));
    letTimePass();
    EXPECT_FALSE(field->isFirstResponder());
    EXPECT_EQ(screen->selectedRow(), -1);
    ASSERT_TRUE(tapService(0));
    EXPECT_EQ(screen->selectedRow(), 0);
    EXPECT_EQ(marks(), (std::vector<bool>{true, false}));
}

// The contacts list holds those with a number; a pick writes the first number, cleaned.
TEST_F(ShareServices, APickedContactWritesItsFirstNumberCleaned) {
    struct Person {
        const char* last;
        const char* first;
        std::vector<std::string> phones;
    };
    const Person book[] = {
        {.last = "王", .first = "晓岚", .phones = {"+86 138-0013-8000", "13900000000"}},
        {.last = "林", .first = "海", .phones = {}},
        {.last = "", .first = "Amy", .phones = {""}},
        {.last = "Chen", .first = "Li", .phones = {" (0571) 8888-1234# "}},
    };
    {
        auto device = AddressBook::create();
        for (const auto& p : book) {
            platform::AddressBookPerson person;
            person.lastName = p.last;
            person.firstName = p.first;
            for (const auto& phone : p.phones) person.phones.push_back({.label = "mobile", .value = phone});
            ASSERT_TRUE(device->addRecord(person));
        }
        ASSERT_TRUE(device->save());
    }
    struct Pick {
        long row;
        const char* name;
        const char* written;
    } picks[] = {
        {.row = 0, .name = "王晓岚", .written = "86 13800138000"},
        {.row = 1, .name = "Amy", .written = ""},
        {.row = 2, .name = "Li Chen", .written = "0571) 88881234"},
    };
    serveSchoolAs("QuvSorvik");
    signIn(2);
    present();
    for (const auto& pick : picks) {
        SCOPED_TRACE(pick.name);
        screen->inPutTextFiled()->setText("typed before");
        ASSERT_TRUE(
            tap(*std::dynamic_pointer_cast<ShareCpFirstCell>(screen->mainTableView()->cellForRowAtIndexPath({0, 0}))
                     ->headerIconBtn()));
        letTimePass();
        auto contacts = std::dynamic_pointer_cast<PhoneContactsViewController>(stack->topViewController());
        ASSERT_TRUE(contacts);
        EXPECT_EQ(contacts->title(), "我的通迅录");
        ASSERT_TRUE(WAIT_FOR(contacts->dataSources().size() == 3)) << "only contacts with a number";
        letTimePass();
        auto cell = contacts->mainTableView()->cellForRowAtIndexPath({0, pick.row});
        ASSERT_TRUE(cell);
        EXPECT_EQ(cell->textLabel()->text(), pick.name);
        EXPECT_EQ(cell->detailTextLabel()->text(), pick.written);
        ASSERT_TRUE(tap(*cell));
        letTimePass();
        EXPECT_EQ(stack->topViewController(), screen);
        EXPECT_EQ(screen->inPutTextFiled()->text(), pick.written);
    }
}

// Without access to the book the list stays empty and nothing is said.
TEST_F(ShareServices, ARefusedAddressBookLeavesTheContactsEmptySilently) {
    AddressBook::setAuthorizationStatus(AddressBookAuthorization::Denied);
    serveSchoolAs("QuvSorvik");
    signIn(2);
    present();
    auto contacts = std::make_shared<PhoneContactsViewController>();
    bool picked = false;
    contacts->selectAction = [&picked](const std::string&) { picked = true; };
    stack->pushViewController(contacts, false);
    letTimePass(3000);
    WAIT_FOR(nothingUnderWay());
    letTimePass();
    EXPECT_TRUE(contacts->dataSources().empty());
    EXPECT_EQ(contacts->mainTableView()->numberOfRowsInSection(0), 0);
    EXPECT_TRUE(progressOverlayTexts(overlayIsShown).empty());
    EXPECT_FALSE(picked);
}

TEST(PhoneFilter, NumbersFromTheBookAreCutAtTheirEndsAndLoseTheirHyphens) {
    const std::pair<const char*, const char*> cases[] = {
        {"", ""},
        {"  \n13800138000\t", "13800138000"},
        {"+86 138 0013 8000", "86 138 0013 8000"},
        {"138-0013-8000", "13800138000"},
        {"（0571）８８", "0571）８８"},
        {"\"#$%&'()*+-=@[\\]^_{|}~¥•€、「」＂（）／：；＜＞13800138000＞；：", "13800138000"},
        {"+-()", ""},
        {"1 3 8", "1 3 8"},
        {" + 86 138", " 86 138"},
    };
    for (const auto& [given, cleaned] : cases) EXPECT_EQ(ServiceOrderRules::phoneFilter(given), cleaned) << given;
}
