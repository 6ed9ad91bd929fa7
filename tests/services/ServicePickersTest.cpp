// The ways to open a service and the service pickers, driven through the
// event layer: scanning, the form and the hotline; a city's orderable
// services listed (and searched) with their introduction pages, and the
// choice handed back to the opening form.
#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "login/AreaView.h"
#include "platform/foundation/Device.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/SearchDisplayController.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TextField.h"
#include "services/BussinessViewController.h"
#include "services/OpenBusinessListViewController.h"
#include "services/RegisterGuideViewController.h"
#include "services/RegisterViewController.h"
#include "session/BusinessModels.h"
#include "session/UserModuleData.h"
#include "session/UserModuleModels.h"
#include "shell/base/ScreenClass.h"
#include "tests/services/ServiceScreensFixture.h"
#include "tests/support/Waiting.h"
#include "views/bars/QuvSearchBar.h"
#include "web/BaseWebViewController.h"

using namespace quv;
using namespace quv::test;
using nlohmann::json;

class ServicePickers : public ServiceScreensTest {
protected:
    // The opening form with the city of the known details, and the picker it opens.
    template <class Picker>
    std::shared_ptr<Picker> openPicker(const std::string& edition, std::shared_ptr<RegisterGuideViewController>& form) {
        serveSchoolAs(edition);
        signIn(2);
        form = std::make_shared<RegisterGuideViewController>();
        form->setCityObj(NameValueModel::createWithModelId("c01", "青禾市", std::nullopt));
        nav_ = host(form);
        form->navigationToBussinessVC();
        letTimePass();
        return top<Picker>(*nav_);
    }
    std::shared_ptr<BaseNavigationViewController> nav_;
};

TEST_F(ServicePickers, TheListingPickerShowsACitysServicesTheirPagesAndHandsOneBack) {
    std::shared_ptr<RegisterGuideViewController> form;
    auto picker = openPicker<OpenBusinessListViewController>("QuvTarsel", form);
    ASSERT_NE(picker, nullptr);
    ASSERT_TRUE(WAIT_FOR(picker->modelArray.size() == 3));
    letTimePass();
    const auto asked = userBodies(UserModuleData::kNameValueCmd).back();
    EXPECT_EQ(asked.value("type", json()), json(5)) << asked.dump();
    EXPECT_EQ(asked.value("areaAbb", json()), json("c01"));
    window->layoutIfNeeded();
    EXPECT_TRUE(showsText("校讯短信"));
    EXPECT_TRUE(showsText("3.00元/月"));

    // A row's introduction button opens the service's page.
    window->layoutIfNeeded();
    auto cell = std::dynamic_pointer_cast<OpenBusinessListCell>(
        picker->tableView->cellForRowAtIndexPath(platform::ui::IndexPath::forRow(1, 0)));
    ASSERT_NE(cell, nullptr);
    ASSERT_TRUE(tap(*cell->descBtn()));
    ASSERT_TRUE(WAIT_FOR(top<BaseWebViewController>(*nav_) != nullptr));
    EXPECT_NE(top<BaseWebViewController>(*nav_)->urlString.find("/pages/services/rd"), std::string::npos)
        << top<BaseWebViewController>(*nav_)->urlString;
    nav_->popViewController(false);
    letTimePass();

    ASSERT_TRUE(tap(*picker->tableView->cellForRowAtIndexPath(platform::ui::IndexPath::forRow(1, 0))));
    ASSERT_TRUE(WAIT_FOR(nav_->topViewController() == form));
    ASSERT_NE(form->bussinessObj, nullptr);
    EXPECT_EQ(form->bussinessObj->modelId, "RD");
    EXPECT_EQ(form->bussinessObj->price, Fen(500));
    EXPECT_EQ(form->bussinessObj->introUrl, "/pages/services/rd");
}

TEST_F(ServicePickers, TheSearchingPickerFindsAServiceByName) {
    std::shared_ptr<RegisterGuideViewController> form;
    auto picker = openPicker<BussinessViewController>("QuvKesmar", form);
    ASSERT_NE(picker, nullptr);
    ASSERT_TRUE(WAIT_FOR(picker->areaView()->dataSource().size() == 3));
    letTimePass();
    EXPECT_EQ(userBodies(UserModuleData::kNameValueCmd).back().value("type", json()), json(5));
    ASSERT_TRUE(tapText(BussinessViewController::kPlaceholder));
    ASSERT_TRUE(input.type("阅读"));
    letTimePass();
    ASSERT_EQ(picker->areaView()->searchDataList().size(), 1u);
    window->layoutIfNeeded();
    auto results = picker->areaView()->searchBar()->searchDisplay()->searchResultsTableView();
    auto found = results->cellForRowAtIndexPath(platform::ui::IndexPath::forRow(0, 0));
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->textLabel()->text(), "阅读套餐");
    ASSERT_TRUE(tap(*found));
    ASSERT_TRUE(WAIT_FOR(nav_->topViewController() == form));
    ASSERT_NE(form->bussinessObj, nullptr);
    EXPECT_EQ(form->bussinessObj->modelId, "RD");
}

TEST_F(ServicePickers, TheWaysScreenOffersScanningTheFormAndTheHotline) {
    serveSchoolAs("QuvKesmar");
    auto ways = std::make_shared<RegisterViewController>();
    auto nav = host(ways);
    auto table = std::dynamic_pointer_cast<platform::ui::TableView>(
        platform::ui::EventInjector::findAll(
            [](const platform::ui::View& v) { return dynamic_cast<const platform::ui::TableView*>(&v) != nullptr; },
            ways->view().get())
            .at(0));
    ASSERT_NE(table, nullptr);
    ASSERT_EQ(table->numberOfRowsInSection(0), 3);

    // The hotline is dialled where the device can call, after asking.
    struct Case {
        const char* model;
        bool calls;
    } cases[] = {{.model = "iPhone", .calls = true}, {.model = "iPod touch", .calls = false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.model);
        platform::Device::setProviderForTesting(
            std::make_shared<platform::FixedDevice>(platform::DeviceFacts{.model = c.model}));
        const size_t before = platform::ui::Application::shared()->openedURLs().size();
        ASSERT_TRUE(tap(*table->cellForRowAtIndexPath(platform::ui::IndexPath::forRow(2, 0))));
        letTimePass();
        if (c.calls) {
            EXPECT_EQ(answerAlert("确定"), std::optional<std::string>(RegisterViewController::kHotline));
            const auto& opened = platform::ui::Application::shared()->openedURLs();
            ASSERT_EQ(opened.size(), before + 1);
            EXPECT_EQ(opened.back(), std::string("tel://") + RegisterViewController::kHotline);
        } else {
            EXPECT_TRUE(overlaysShow(RegisterViewController::kCannotCallText));
            EXPECT_EQ(platform::ui::Application::shared()->openedURLs().size(), before);
            letTimePass(3000);
        }
    }
    platform::Device::setProviderForTesting(nullptr);

    ASSERT_TRUE(tap(*table->cellForRowAtIndexPath(platform::ui::IndexPath::forRow(1, 0))));
    ASSERT_TRUE(WAIT_FOR(top<RegisterGuideViewController>(*nav) != nullptr));
    nav->popToRootViewController(false);
    letTimePass(3000);

    ASSERT_TRUE(tap(*table->cellForRowAtIndexPath(platform::ui::IndexPath::forRow(0, 0))));
    ASSERT_TRUE(WAIT_FOR(nav->topViewController() != ways));
    EXPECT_EQ(screenClassName(*nav->topViewController()), "QRCodeViewController");
}
