#pragma once
// The service screens on a main window over a virtual clock, driven through
// the event layer, against the sample school on the loopback back end.
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "core-session/QuvGlobal.h"
#include "core-session/RoleModel.h"
#include "desk/MainIndexModuleData.h"
#include "platform/foundation/Sandbox.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ProgressOverlay.h"
#include "services/BussinessOrderForm.h"
#include "services/BussinessOrderViewController.h"
#include "services/OnlinePayViewController.h"
#include "services/OpeningOfBusinessViewController.h"
#include "services/PaymentModels.h"
#include "services/RegisterGuideViewController.h"
#include "session/BusinessModels.h"
#include "session/UserManager.h"
#include "shell/RouteHelper.h"
#include "shell/base/BaseViewController.h"
#include "study/CPDetailViewController.h"
#include "study/CPModels.h"
#include "tests/support/OverlayTexts.h"
#include "tests/support/SampleSchool.h"
#include "tests/support/ShellFixture.h"
#include "views/buttons/NbButton.h"

namespace quv::test {

class ServiceScreensTest : public ShellTest {
protected:
    // The titles of the side menu's rows for the user signed in now.
    static std::vector<std::string> sideMenuTitles() {
        std::vector<std::string> titles;
        for (const auto& row : MainIndexModuleData::getLeftMenuDataList()) titles.push_back(row.title);
        return titles;
    }
    // The sample school served by the modules of the edition, which the client runs as.
    void serveSchoolAs(const std::string& edition) {
        runAs(edition);
        ASSERT_TRUE(SampleSchool::serveDefaultOn(backend));
    }
    // A copy of the sample school with one setting of a section changed,
    // served in the edition, with nobody signed in.
    void serveSchoolWith(const std::string& edition, const std::string& section, const std::string& setting,
                         int64_t value) {
        runAs(edition);
        nlohmann::json school;
        std::ifstream(SampleSchool::defaultFile()) >> school;
        school[section][setting] = value;
        const auto file = platform::sandbox::tmp() / (setting + ".json");
        std::ofstream(file) << school.dump();
        auto changed = SampleSchool::load(file);
        ASSERT_TRUE(changed);
        changed->serveOn(backend);
    }
    void TearDown() override {
        UserManager::sharedUserManager()->stopMessagePolling();
        ShellTest::TearDown();
    }

    // Signs in as the sample school's teacher (1) or parent (2).
    void signIn(int roleType) {
        std::string failure;
        ASSERT_TRUE(SampleSchool::signInAs(roleType, &failure)) << failure;
        UserManager::sharedUserManager()->stopMessagePolling();
        letTimePass();
    }
    // The sample school served in the edition, with its parent signed in.
    void signInParentIn(const std::string& edition) {
        serveSchoolAs(edition);
        signIn(2);
    }

    // A service of the catalogue as a screen is handed it.
    template <class Service>
    static std::shared_ptr<Service> service(const std::string& code, const std::string& name, Fen price) {
        auto made = std::make_shared<Service>();
        made->businessCode = code;
        made->name = name;
        made->price = price;
        return made;
    }
    // One of the forms that open a service with an SMS code, for the
    // parent's own phone in the edition, pushed over a first screen.
    template <class Form>
    std::shared_ptr<Form> ownPhoneCodeForm(const std::string& edition, std::shared_ptr<BusinessDetailModel> opened) {
        signInParentIn(edition);
        QuvGlobal::sharedQuvGlobal()->updateCurrentRole([](RoleModel& role) { role.isMobileNumber = true; });
        auto form = std::make_shared<Form>();
        form->businessDetailModel = std::move(opened);
        host(std::make_shared<BaseViewController>())->pushViewController(form, false);
        letTimePass();
        return form;
    }

    template <class T>
    static std::shared_ptr<T> top(const platform::ui::NavigationController& nav) {
        return std::dynamic_pointer_cast<T>(nav.topViewController());
    }

    // The app's detail, opened by its route over the first screen of a new
    // stack (handed back in `nav`), once it has read the app and nothing is
    // under way.
    std::shared_ptr<CPDetailViewController> openAppDetail(int64_t cpId,
                                                          std::shared_ptr<BaseNavigationViewController>& nav) {
        auto root = std::make_shared<BaseViewController>();
        nav = host(root);
        RouteHelper::navigationToVCWithSelf(root, CPDetailViewController::kClassName,
                                            [cpId](RouteParameters& p) { p["cpId"] = cpId; });
        letTimePass();
        auto detail = top<CPDetailViewController>(*nav);
        EXPECT_TRUE(detail && WAIT_FOR(detail->detailModel() && nothingUnderWay()));
        return detail;
    }

    // The sample school's family 6006, whose 阅读套餐 is not opened, as a teacher's class member.
    static std::shared_ptr<BusinessListModel> classMember() {
        auto member = std::make_shared<BusinessListModel>();
        member->userId = "6006";
        member->userName = "赵小禾";
        member->phone = "13800000012";
        return member;
    }
    // The sample school's 阅读套餐 as a service's detail shows it.
    static std::shared_ptr<BusinessDetailModel> readingPackage() {
        auto service = std::make_shared<BusinessDetailModel>();
        service->businessCode = "RD";
        service->name = "阅读套餐";
        service->price = Fen(500);
        service->desc = "示例阅读的全部内容。";
        service->belongTo = "0";
        service->isPackage = true;
        return service;
    }
    // The learning app's order form by phone ("手机验证") for the app and its package's code.
    static std::shared_ptr<BussinessOrderViewController> appOrderFormFor(int64_t cpId, const std::string& name,
                                                                         Fen price, const std::string& code) {
        auto app = std::make_shared<CPModel>();
        app->cpId = cpId;
        app->name = name;
        app->price = price;
        auto form = std::make_shared<BussinessOrderViewController>();
        form->detailModel = app;
        form->businessCode = code;
        form->setTitle(BussinessOrderForm::kTitle);
        return form;
    }
    // The online payment form that renews the service, paying by "在线支付".
    static std::shared_ptr<OnlinePayViewController> renewalFormFor(const std::string& code, const std::string& name,
                                                                   Fen price) {
        auto way = std::make_shared<PaySelectionListModel>();
        way->paySelectionName = "在线支付";
        auto form = std::make_shared<OnlinePayViewController>();
        form->businessData = service<ProjectModel>(code, name, price);
        form->paySelectionModel = way;
        return form;
    }
    // The code confirmation ("套餐开通") of the package.
    static std::shared_ptr<OpeningOfBusinessViewController> codeConfirmationFor(const std::string& code,
                                                                                const std::string& name, Fen price) {
        auto form = std::make_shared<OpeningOfBusinessViewController>();
        form->setTitle("套餐开通");
        form->businessDetailModel = service<BusinessDetailModel>(code, name, price);
        return form;
    }
    // The opening form (RegisterGuideViewController of registerType 1) with the service chosen.
    static std::shared_ptr<RegisterGuideViewController> openingFormFor(const std::string& code, const std::string& name,
                                                                       Fen price) {
        auto chosen = std::make_shared<OpenBusinessViewModel>();
        chosen->modelId = code;
        chosen->name = name;
        chosen->price = price;
        auto form = std::make_shared<RegisterGuideViewController>();
        form->setRegisterType(1);
        form->setBussinessObj(chosen);
        return form;
    }
    // Whether the control is drawn in the grey of a button that takes no tap.
    bool drawnGrey(const platform::ui::View& control) {
        layOutWindows();
        const platform::ui::Point inside = control.convertPoint({6, control.bounds().height() / 2}, nullptr);
        auto shot = screen();
        constexpr double grey = NbButton::kDisabledGrey;
        return near(shot->pixel(static_cast<int>(inside.x * 2), static_cast<int>(inside.y * 2)),
                    platform::ui::Color::withRGBA(grey, grey, grey, 1), 0.04);
    }

    // The texts of the visible labels inside the view.
    std::vector<std::string> labelTexts(platform::ui::View& root) {
        window->layoutIfNeeded();
        std::vector<std::string> texts;
        for (const auto& view : platform::ui::EventInjector::findAll(
                 [](const platform::ui::View& v) {
                     auto* label = dynamic_cast<const platform::ui::Label*>(&v);
                     return label && !label->text().empty() && platform::ui::EventInjector::isVisible(v);
                 },
                 &root))
            texts.push_back(static_cast<platform::ui::Label&>(*view).text());
        return texts;
    }

    // Whether a shown overlay carries the text.
    static bool overlaysShow(const std::string& text) { return textsHold(progressOverlayTexts(overlayIsShown), text); }

    // The request bodies of a command of the learning-app module.
    std::vector<nlohmann::json> cpBodies(int64_t cmd) { return bodiesFor(DataConfig::GET_CP_MODULE(), cmd); }
    std::vector<nlohmann::json> userBodies(int64_t cmd) { return bodiesFor(DataConfig::GET_USER_MODULE(), cmd); }
};

}  // namespace quv::test
