/*
 * Drives the contact, dialling and notification-hint helpers and checks the outcome from outside:
 * the people in the saved book, the visible alerts, the text overlays and the opened URLs. The
 * fixture hooks a counter into the shared contact helper, so a test can tell how often access was
 * refused. The authorization status, the registration and the stored hint flag live outside the
 * fixture, so tests set them before the call they examine. Alerts have to be closed before the
 * next case, because the checks count the visible ones.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>

#include "helpers/AddressBookHelper.h"
#include "helpers/AlertHelperView.h"
#include "helpers/BaseHelperPrompts.h"
#include "helpers/BaseHelperTheme.h"
#include "helpers/BrandLook.h"
#include "helpers/TzDeviceHelper.h"
#include "platform/devices/AddressBook.h"
#include "platform/devices/RemoteNotifications.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Application.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/ProgressOverlay.h"
#include "tests/platform_ui/UiFixture.h"
#include "tests/support/EditionRows.h"

using platform::AddressBook;
using platform::AddressBookAuthorization;
using platform::ui::AlertView;
using quv::AddressBookHelper;
using quv::AlertHelperView;
using quv::BrandLook;
using quv::ProgressHudSlot;

namespace {

class DeviceBook : public quv::test::UiTest {
protected:
    // The base set-up has to come first, since the window it provides is tagged here. The refusal
    // block sits in the shared helper and captures this fixture; each set-up replaces it with one
    // that counts on the current test's own counter.
    void SetUp() override {
        UiTest::SetUp();
        window->setTag(quv::UIApplicationAppInfo::kMainWindowTag);
        AddressBookHelper::shareInstance()->unauthorizedCallback = [this] { ++refusals; };
    }
    // The book as saved in its file.
    static std::vector<platform::AddressBookPerson> saved() { return AddressBook::create()->allPeople(); }
    static std::vector<std::string> openedURLs() { return platform::ui::Application::shared()->openedURLs(); }
    void letTimePass() { input.wait(platform::Duration(1000)); }
    // The texts of the text overlays on the main window.
    std::vector<std::string> overlayTexts() {
        // One entry per overlay, so comparing the result with a one-element vector checks the
        // number of overlays as well as the text.
        std::vector<std::string> texts;
        for (const auto& overlay : platform::ui::ProgressOverlay::allForView(*window)) {
            texts.push_back(overlay->detailsLabelText());
        }
        return texts;
    }
    // Raised by the refusal block. googletest builds a new fixture for each test, so it starts at
    // zero; a loop inside a test has to reset it itself.
    int refusals = 0;
};

}  // namespace

TEST_F(DeviceBook, RefusedAccessAnswersNoAndCallsTheRefusalBlockEachTime) {
    for (auto status : {AddressBookAuthorization::Denied, AddressBookAuthorization::Restricted}) {
        refusals = 0;
        AddressBook::setAuthorizationStatus(status);
        EXPECT_FALSE(AddressBookHelper::createABAddressBookRef());
        EXPECT_EQ(AddressBookHelper::existPhone("13800138000"), AddressBookHelper::kNoAccess);
        EXPECT_FALSE(AddressBookHelper::addContactName("老师", "13800138000", "mobile"));
        EXPECT_FALSE(AddressBookHelper::removeContactPhotoNum("13800138000"));
        // Four helper calls were made since the reset, and each must have reported its refusal
        // once: 4 calls, 4 refusals, for Denied and again for Restricted.
        EXPECT_EQ(refusals, 4);
    }
    // The person says no when first asked.
    AddressBook::setAuthorizationStatus(AddressBookAuthorization::NotDetermined);
    // Scripts the person's answer before the helper asks. The add below then triggers the request,
    // is refused, reports that once and leaves the status at Denied.
    AddressBook::setAnswerToAccessRequest(false);
    refusals = 0;
    EXPECT_FALSE(AddressBookHelper::addContactName("老师", "13800138000", "mobile"));
    EXPECT_EQ(refusals, 1);
    EXPECT_EQ(AddressBook::authorizationStatus(), AddressBookAuthorization::Denied);
    // Neither the refused calls nor the declined request may create the book's file, so a refusal
    // leaves no trace on disk.
    EXPECT_FALSE(std::filesystem::exists(AddressBook::defaultPath()));
    // Without a refusal block nothing breaks.
    AddressBookHelper::shareInstance()->unauthorizedCallback = nullptr;
    // The answer must not depend on the block: with none set, the helper has to skip the call and
    // still return the no-access value.
    EXPECT_EQ(AddressBookHelper::existPhone("1"), AddressBookHelper::kNoAccess);
}

TEST_F(DeviceBook, ContactsAreAddedFoundAndRemovedByTheWholeNumber) {
    // First use asks; the person agrees.
    AddressBook::setAnswerToAccessRequest(true);
    // The first lookup is what raises the access request. Since access is granted, the answer is
    // "not found" and not "no access"; callers have to keep these two apart.
    EXPECT_EQ(AddressBookHelper::existPhone("4008001234"), AddressBookHelper::kPhoneNotFound);
    EXPECT_EQ(AddressBook::authorizationStatus(), AddressBookAuthorization::Authorized);

    ASSERT_TRUE(AddressBookHelper::addContactName("家校回拨", "4008001234", "客服电话"));
    auto people = saved();
    ASSERT_EQ(people.size(), 1u);
    EXPECT_EQ(people[0].firstName, "家校回拨");
    // The order differs between the two sides: the helper takes name, number, label, while a
    // stored phone is label first, then number.
    EXPECT_EQ(people[0].phones, (std::vector<platform::AddressBookPhone>{{"客服电话", "4008001234"}}));
    // The new contact carries the application's icon. The stored bytes must equal the icon's PNG
    // encoding, and further down they must also decode to an image again.
    auto icon = quv::BaseHelperTheme::imageFromBundle(std::nullopt, AddressBookHelper::kContactImageName);
    ASSERT_TRUE(icon) << "the application's icon is among the resources";
    EXPECT_EQ(people[0].imageData, icon->pngData());
    ASSERT_TRUE(platform::ui::Image::fromData(people[0].imageData));

    // Numbers compare as whole texts.
    const std::pair<std::string, uint64_t> lookups[] = {
        {"4008001234", AddressBookHelper::kPhoneFound},   {"400-800-1234", AddressBookHelper::kPhoneNotFound},
        {"400800123", AddressBookHelper::kPhoneNotFound}, {" 4008001234", AddressBookHelper::kPhoneNotFound},
        {"", AddressBookHelper::kPhoneNotFound},
    };
    // The rows rule out looser matching: dashes are not stripped, a number one digit short does
    // not match as a prefix, a leading space is not trimmed, and an empty number finds nobody.
    for (const auto& [number, answer] : lookups) EXPECT_EQ(AddressBookHelper::existPhone(number), answer) << number;

    // A person holding the number twice, and one with another number.
    auto book = AddressBook::create();
    platform::AddressBookPerson twice{0, "李", "", {{"mobile", "13912345678"}, {"home", "13912345678"}}, ""};
    platform::AddressBookPerson other{0, "王", "", {{"mobile", "13700000000"}}, ""};
    // The records are added to this book object and then saved, because the helper and saved()
    // work from books of their own. The && chain stops at the first step that fails, so a
    // half-filled book is not saved.
    ASSERT_TRUE(book->addRecord(twice) && book->addRecord(other) && book->save());
    EXPECT_EQ(AddressBookHelper::existPhone("13912345678"), AddressBookHelper::kPhoneFound);
    // One call has to deal with both entries of the same person, under "mobile" and "home"; the
    // lookup that follows would still find the number if only the first were removed.
    EXPECT_TRUE(AddressBookHelper::removeContactPhotoNum("13912345678"));
    EXPECT_EQ(AddressBookHelper::existPhone("13912345678"), AddressBookHelper::kPhoneNotFound);
    EXPECT_FALSE(AddressBookHelper::removeContactPhotoNum("13912345678")) << "nothing matched";
    people = saved();
    // Three people were in the book and one is gone. The other two keep their order, so the
    // removal touched only the holder of the number.
    ASSERT_EQ(people.size(), 2u);
    EXPECT_EQ(people[0].firstName, "家校回拨");
    EXPECT_EQ(people[1].firstName, "王");
    EXPECT_EQ(refusals, 0);
}

TEST_F(DeviceBook, OnlyAValidNumberIsDialledAndOnlyAfterConfirmation) {
    ProgressHudSlot prompts;  // the caller's
    // Only plain ASCII digits of a limited length pass. The list tries nothing at all, separators,
    // a plus sign, trailing text, 23 digits, a complete URL and full-width digits, which are not
    // ASCII bytes in UTF-8.
    for (const std::string bad : {"", "138-0013-8000", "138 0013 8000", "+8613800138000", "10086;rm",
                                  "12345678901234567890123", "tel://10086", "１２３"}) {
        SCOPED_TRACE(bad);
        AddressBookHelper::callPhoneWithPhone(prompts, bad);
        EXPECT_TRUE(AlertView::visibleAlerts().empty());
        EXPECT_EQ(overlayTexts(), std::vector<std::string>{AddressBookHelper::kInvalidNumberText});
        letTimePass();
        // Waits long enough for the text to vanish, so the next number again starts with no
        // overlay and the check for exactly one stays valid.
        input.wait(platform::Duration(3000));
        EXPECT_TRUE(overlayTexts().empty()) << "the text goes away by itself";
    }
    // None of the refused numbers opened anything. The empty list is also the starting point for
    // the cancelled round below.
    EXPECT_TRUE(openedURLs().empty());

    // Cancelled, then confirmed.
    for (const bool confirm : {false, true}) {
        AddressBookHelper::callPhoneWithPhone(prompts, "10086");
        auto alerts = AlertView::visibleAlerts();
        ASSERT_EQ(alerts.size(), 1u);
        EXPECT_EQ(alerts[0]->title(), std::optional<std::string>(AddressBookHelper::kCallTitle));
        EXPECT_EQ(alerts[0]->message(), std::optional<std::string>("10086"));
        letTimePass();
        auto button = platform::ui::EventInjector::findByText(confirm ? "确定" : "取消");
        ASSERT_TRUE(button);
        // Lays the windows out before the tap, so that the button has its final frame when the tap
        // is aimed at it.
        for (const auto& w : platform::ui::Window::windows()) w->layoutIfNeeded();
        ASSERT_TRUE(input.tap(*button));
        letTimePass();
        EXPECT_TRUE(AlertView::visibleAlerts().empty());
        EXPECT_EQ(openedURLs(), confirm ? std::vector<std::string>{"tel://10086"} : std::vector<std::string>{});
    }
}

TEST_F(DeviceBook, NotificationHintShowsOnceAndOnlyWhenNotRegistered) {
    auto defaults = platform::UserDefaults::standard();
    // In these rows the answer equals the registration state. The hint appears in one combination
    // only: not registered and the flag stored as true. An absent flag counts as "no hint".
    struct Case {
        bool registered;
        std::optional<bool> flag;  // nullopt: absent
        bool answer, hint;
    } cases[] = {
        {true, std::nullopt, true, false},   {true, true, true, false},    {true, false, true, false},
        {false, std::nullopt, false, false}, {false, false, false, false}, {false, true, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.registered) + " " + (c.flag ? std::to_string(*c.flag) : "absent"));
        platform::RemoteNotifications::setRegistered(c.registered);
        // Removes what the previous row or the helper stored, so that an "absent" row really runs
        // without the key.
        defaults->removeObjectForKey(AlertHelperView::kHintKey);
        if (c.flag) defaults->setBool(*c.flag, AlertHelperView::kHintKey);
        EXPECT_EQ(AlertHelperView::showNotNotifyAlerView(), c.answer);
        const auto alerts = AlertView::visibleAlerts();
        ASSERT_EQ(alerts.size(), c.hint ? 1u : 0u);
        if (c.hint) {
            EXPECT_EQ(alerts[0]->title(), std::optional<std::string>("Corvale"));
            EXPECT_EQ(alerts[0]->message(), std::optional<std::string>(AlertHelperView::kHintMessage));
            EXPECT_EQ(alerts[0]->numberOfButtons(), 1);
            EXPECT_EQ(alerts[0]->buttonTitleAtIndex(0), std::optional<std::string>("确定"));
            EXPECT_FALSE(defaults->boolForKey(AlertHelperView::kHintKey, true)) << "cleared after showing";
            alerts[0]->dismissWithClickedButtonIndex(0, false);
            // The flag is now false, so this second call behaves like the row {false, false}: it
            // answers false and shows nothing.
            EXPECT_FALSE(AlertHelperView::showNotNotifyAlerView());
            EXPECT_TRUE(AlertView::visibleAlerts().empty()) << "only once";
        } else if (c.registered && c.flag) {
            // With registration in place the helper does not use up the flag, so a stored true
            // would still bring the hint if registration were lost later.
            EXPECT_EQ(defaults->boolForKey(AlertHelperView::kHintKey), *c.flag) << "left alone";
        }
    }
}

// Each row of the brand look on its edition: the notification hint's title.
TEST_F(DeviceBook, EveryBrandLookTitlesItsEditionsHint) {
    platform::RemoteNotifications::setRegistered(false);
    for (const auto& [edition, row] : quv::test::editionRows(BrandLook::table())) {
        SCOPED_TRACE(edition);
        platform::Bundle::main().overrideInfo("CFBundleName", edition);
        // Showing the hint clears the flag, so it has to be set again for each edition; likewise
        // the alert is dismissed at the end of a round to keep the count at one.
        platform::UserDefaults::standard()->setBool(true, AlertHelperView::kHintKey);
        EXPECT_FALSE(AlertHelperView::showNotNotifyAlerView());
        const auto alerts = AlertView::visibleAlerts();
        ASSERT_EQ(alerts.size(), 1u);
        EXPECT_EQ(alerts[0]->title(), std::optional<std::string>(row->brand));
        alerts[0]->dismissWithClickedButtonIndex(0, false);
    }
}

TEST(NotificationHint, TitleIsTheEditionsBrand) {
    // Expected titles are written out here, while the test above takes them from the table itself
    // and would not notice a wrong entry. One edition name is the beginning of another yet has a
    // different title, so a plain prefix match would fail. An empty name gets a title too.
    const std::pair<const char*, const char*> cases[] = {
        {"QuvKesmar", "KesmarSelvane"}, {"QuvWendaroProvince", "Selvane"},
        {"QuvPomra", "Selvane"},        {"QuvOrvin", "Corvale"},
        {"QuvLunvar", "Corvale"},       {"QuvTarsel", "Corvale"},
        {"QuvSorvik", "Tessivo"},       {"QuvWendaro", "Maroset"},
        {"PennarollForKm", "Pyxlin"},   {"", "Pyxlin"},
    };
    for (const auto& [edition, title] : cases) {
        platform::Bundle::main().overrideInfo("CFBundleName", edition);
        EXPECT_EQ(AlertHelperView::brandTitle(), title) << edition;
    }
}
