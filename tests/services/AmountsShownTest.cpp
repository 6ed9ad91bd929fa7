// Every screen that shows a price, driven through the event layer against
// the loopback back end with each form of price reply (tests/support/
// PriceReplies.h) read through the screen's own model: a known price is
// shown to the fen (9.9 yuan, or 990 fen where the reply counts in fen, as
// "9.90", never "10", "9" or "9.9"; a real 0 as "0.00"), where no price is
// known (a boolean, an exponent-form number included) no amount shows at
// all, and what orders, opens or pays at the price is offered only at a
// known one. A goods' price in points the same: no score where none is
// known, and no exchange reaches the back end.
#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <regex>
#include <string>
#include <utility>
#include <vector>

#include "core-session/QuvGlobal.h"
#include "core-session/RoleModel.h"
#include "data/Model.h"
#include "platform/ui/Button.h"
#include "platform/ui/Control.h"
#include "platform/ui/EventInjector.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "points/CentModels.h"
#include "points/PetAlertView.h"
#include "points/TlPointsHomeModuleData.h"
#include "points/TlPointsMarketDetailViewController.h"
#include "points/TlPointsMarketViewController.h"
#include "services/BusinessDetailViewController.h"
#include "services/BussinessOrderViewController.h"
#include "services/LvBusinessDetailViewController.h"
#include "services/LvBusinessListViewController.h"
#include "services/NewBusinessListViewController.h"
#include "services/OnlinePayViewController.h"
#include "services/OpeningOfBusinessViewController.h"
#include "services/PayRecordListViewController.h"
#include "services/PaySelectionListViewController.h"
#include "services/RegisterGuideViewController.h"
#include "services/StudentOpenCPViewController.h"
#include "services/StudentOpenedCPListViewController.h"
#include "services/WdOpeningOfBusinessViewController.h"
#include "session/BusinessModels.h"
#include "session/UserModuleData.h"
#include "settings/reviews/MyOrderListViewController.h"
#include "study/CPDetailViewController.h"
#include "study/CPMainViewController.h"
#include "study/CPModels.h"
#include "study/CPModuleData.h"
#include "tests/services/ServiceScreensFixture.h"
#include "tests/support/LearningAppItems.h"
#include "tests/support/PriceReplies.h"
#include "tests/support/Waiting.h"

using namespace quv;
using namespace quv::test;
using nlohmann::json;

namespace {

class PricesShown;

// A screen that shows a price: the edition it is opened in, how it is
// opened with a price reply, what it shows for 9.9 yuan and for a real 0,
// and the title of what orders at the price there (none: nothing does).
struct PriceScreen {
    const char* family;
    const char* edition;
    void (PricesShown::*open)(const PriceReply&);
    std::vector<std::string> normal;
    std::vector<std::string> zero;
    const char* control = nullptr;
    // What a person does before ordering (choosing the service).
    void (PricesShown::*choose)() = nullptr;
    // A text that is no number is shown as the server wrote it.
    bool readyText = false;
    // The price is in points (known as the reply's `points`).
    bool inPoints = false;
    // What a person then does at the control; checks what reached the back end.
    void (PricesShown::*order)(const PriceReply&) = nullptr;
    // A PNG kept of the screen with no price known, for a look.
    const char* shot = nullptr;
};

class PricesShown : public ServiceScreensTest {
public:
    // ---- The forms that open a service with an SMS code: "业务费用：".
    void ownCodeForm(const PriceReply& r) { codeForm(std::make_shared<OpeningOfBusinessViewController>(), r); }
    void operatorCodeForm(const PriceReply& r) { codeForm(std::make_shared<WdOpeningOfBusinessViewController>(), r); }
    // ---- The family's services, whose records count in fen; a role of no
    // joined class sees the prices.
    void familyList(const PriceReply& r) {
        QuvGlobal::sharedQuvGlobal()->updateCurrentRole([](RoleModel& role) { role.joinId = 0; });
        reply(DataConfig::GET_CP_MODULE(), CPModuleData::kBusinessDetailCmd,
              {{"items", json::array({r.on(record(0), true)})}});
        host(std::make_shared<NewBusinessListViewController>());
    }
    void serviceDetail(const PriceReply& r) {
        QuvGlobal::sharedQuvGlobal()->updateCurrentRole([](RoleModel& role) { role.joinId = 0; });
        auto detail = std::make_shared<BusinessDetailViewController>();
        detail->dataItem = familyService(r);
        host(detail);
    }
    // ---- The renewal list, its detail's latest payment, all payments and
    // the order form.
    void renewalList(const PriceReply& r) {
        reply(DataConfig::GET_CP_MODULE(), CPModuleData::kBusinessDetailCmd,
              {{"items", json::array({r.on(record(0), true)})}});
        host(std::make_shared<LvBusinessListViewController>());
    }
    void renewalPayment(const PriceReply& r) {
        reply(DataConfig::GET_CP_MODULE(), CPModuleData::kBusinessOrderListCmd,
              {{"items", json::array({r.on(payment())})}});
        auto detail = std::make_shared<LvBusinessDetailViewController>();
        detail->businessData = project(PriceReply{.name = "known", .fen = 990});
        host(detail);
    }
    void payments(const PriceReply& r) {
        auto records = std::make_shared<PayRecordListViewController>();
        auto paid = std::make_shared<PayRecordModel>();
        fillFromItem(*paid, r.on(payment()));
        records->payRecordList = {paid};
        host(records);
    }
    void paymentForm(const PriceReply& r) {
        auto ways = std::make_shared<PaySelectionListViewController>();
        ways->businessData = project(r);
        auto nav = host(ways);
        window->layoutIfNeeded();
        auto row = ways->tableView->cellForRowAtIndexPath(platform::ui::IndexPath::forRow(0, 0));
        ASSERT_TRUE(row && tap(*row));
        ASSERT_TRUE(WAIT_FOR(top<OnlinePayViewController>(*nav) != nullptr));
    }
    // ---- The orderable services of a city, picked for the opening form.
    void cityServices(const PriceReply& r) {
        reply(DataConfig::GET_USER_MODULE(), UserModuleData::kNameValueCmd,
              {{"items", json::array({r.on({{"id", "HZ"}, {"name", "书写套餐"}, {"value", "HZ"}})})}});
        auto form = std::make_shared<RegisterGuideViewController>();
        form->setCityObj(NameValueModel::createWithModelId("c01", "青禾市", std::nullopt));
        host(form);
        form->navigationToBussinessVC();
    }
    // The opening form's service row.
    void openingForm(const PriceReply& r) {
        auto form = std::make_shared<RegisterGuideViewController>();
        form->setRegisterType(1);
        form->setBussinessObj(modelFromDictionary<OpenBusinessViewModel>(r.on({{"id", "HZ"}, {"name", "书写套餐"}})));
        host(form);
    }
    // ---- The school's services, whose prices come as texts.
    void schoolServices(const PriceReply& r) {
        reply(DataConfig::GET_CP_MODULE(), CPModuleData::kBusinessBySchoolCmd,
              {{"items", json::array({r.on({{"id", "HZ"}, {"name", "书写套餐"}, {"openCount", "12"}})})}});
        host(std::make_shared<StudentOpenCPViewController>());
    }
    void chooseTheService() {
        auto cards = inWindows([](const platform::ui::View& v) { return dynamic_cast<const SchoolCpListCell*>(&v); });
        ASSERT_FALSE(cards.empty());
        ASSERT_TRUE(tap(*cards.front()));
    }
    // ---- The ordered services: the user's, whose prices come as texts,
    // and the family's, whose records count in fen.
    void orderedServices(const PriceReply& r) {
        reply(DataConfig::GET_USER_MODULE(), UserModuleData::kOpenedBussinessesCmd,
              {{"items", json::array({r.on({{"businessId", "HZ"}, {"businessName", "书写套餐"}})})}});
        host(std::make_shared<StudentOpenedCPListViewController>());
    }
    void familyOrders(const PriceReply& r) {
        reply(DataConfig::GET_CP_MODULE(), CPModuleData::kBusinessDetailCmd,
              {{"items", json::array({r.on(record(1), true)})}});
        host(std::make_shared<MyOrderListViewController>());
    }
    // ---- The learning apps: the market, an app's detail and its order form.
    void market(const PriceReply& r) {
        reply(DataConfig::GET_CP_MODULE(), CPModuleData::kCPListCmd,
              {{"items", json::array({r.on(appItem(7))})}, {"advertisements", json::array()}});
        host(std::make_shared<CPMainViewController>());
    }
    void appDetail(const PriceReply& r) {
        reply(DataConfig::GET_CP_MODULE(), CPModuleData::kAppDetailCmd, r.on(appItem(7)));
        auto detail = std::make_shared<CPDetailViewController>();
        detail->cpId = 7;
        host(detail);
    }
    void appOrderForm(const PriceReply& r) {
        auto form = std::make_shared<BussinessOrderViewController>();
        form->detailModel = modelFromDictionary<CPModel>(r.on(appItem(7)));
        form->businessCode = "HZ";
        host(std::make_shared<BaseViewController>())->pushViewController(form, false);
    }
    // ---- A goods' cash price in the points market.
    void goodsDetail(const PriceReply& r) {
        auto detail = std::make_shared<TlPointsMarketDetailViewController>();
        detail->model = modelFromDictionary<TlItemModel>(
            r.on({{"goodsId", "105"}, {"goodsTitle", "笔记本"}, {"goodsScore", "100"}}, false, "goodsprice"));
        detail->userPoints = "300";
        host(detail);
    }
    // ---- A goods' price in points: the detail and the market's rows.
    static json goodsScored(const PriceReply& r) {
        return r.on({{"goodsId", "105"}, {"goodsTitle", "笔记本"}}, false, "goodsScore");
    }
    void goodsScoreDetail(const PriceReply& r) {
        scoredGoods_ = std::make_shared<TlPointsMarketDetailViewController>();
        scoredGoods_->model = modelFromDictionary<TlItemModel>(goodsScored(r));
        scoredGoods_->userPoints = "300";
        host(scoredGoods_);
    }
    void marketRows(const PriceReply& r) {
        reply(DataConfig::GET_CENTS_MODULE(), TlPointsHomeModuleData::kMarketListCmd,
              {{"avaliableScore", "300"}, {"items", json::array({goodsScored(r)})}});
        host(std::make_shared<TlPointsMarketViewController>());
    }
    // Taps "立即兑换" and confirms what shows: one exchange reaches the back
    // end at a known price in points, none at any other.
    void exchange(const PriceReply& r) {
        const std::string cents = DataConfig::GET_CENTS_MODULE();
        reply(cents, TlPointsHomeModuleData::kExchangeCmd, json::object());
        const size_t before = bodiesFor(cents, TlPointsHomeModuleData::kExchangeCmd).size();
        auto detail = std::exchange(scoredGoods_, nullptr);
        ASSERT_TRUE(detail);
        tap(*detail->exchangeBtn);
        letTimePass(250);
        if (detail->petAlertView && detail->petAlertView->buttons().size() == 2)
            tap(*detail->petAlertView->buttons()[1]);
        ASSERT_TRUE(WAIT_FOR(!detail->isExchanging() && nothingUnderWay()));
        EXPECT_EQ(bodiesFor(cents, TlPointsHomeModuleData::kExchangeCmd).size() - before, r.points ? 1u : 0u);
        for (const auto& alert :
             inWindows([](const platform::ui::View& v) { return dynamic_cast<const PetAlertView*>(&v); }))
            alert->removeFromSuperview();
    }

    // The visible texts that show an amount of money, or of points.
    static std::vector<std::string> amountsShown(bool inPoints) {
        static const std::regex money("[0-9]\\.[0-9]{2}|元/月|￥");
        static const std::regex points("积分$");
        const std::regex& amount = inPoints ? points : money;
        std::vector<std::string> shown;
        for (const auto& view : inWindows([&](const platform::ui::View& v) {
                 const auto text = platform::ui::EventInjector::textOf(v);
                 return text && std::regex_search(*text, amount) && platform::ui::EventInjector::isVisible(v);
             }))
            shown.push_back(*platform::ui::EventInjector::textOf(*view));
        return shown;
    }
    // The visible tags and badges without a text: a label with a ground of
    // its own colour, or over a tag picture it fills, whose text is empty.
    static std::vector<std::string> emptyTags() {
        std::vector<std::string> found;
        for (const auto& view : inWindows([](const platform::ui::View& v) {
                 auto* label = dynamic_cast<const platform::ui::Label*>(&v);
                 if (!label || !label->text().empty() || !platform::ui::EventInjector::isVisible(v)) return false;
                 const auto ground = label->backgroundColor();
                 if (ground && ground->a > 0) return true;
                 auto* picture = dynamic_cast<const platform::ui::ImageView*>(label->superview());
                 return picture && picture->image() && label->frame().width() >= picture->bounds().width();
             })) {
            const auto frame = view->convertRect(view->bounds(), nullptr);
            found.push_back("an empty tag at " + std::to_string(frame.x()) + "," + std::to_string(frame.y()));
        }
        return found;
    }
    // Whether the control of that title shows and takes a tap (enabled, and
    // taking touches).
    static bool offered(const std::string& title) {
        for (const auto& view : inWindows([&](const platform::ui::View& v) {
                 return platform::ui::EventInjector::textOf(v) == title && platform::ui::EventInjector::isVisible(v);
             })) {
            for (auto* v = view.get(); v; v = v->superview())
                if (auto* control = dynamic_cast<platform::ui::Control*>(v))
                    return control->isEnabled() && control->isUserInteractionEnabled();
        }
        return false;
    }

    void check(const PriceScreen& s) {
        signInParentIn(s.edition);
        for (const PriceReply& r : kPriceReplies) {
            SCOPED_TRACE(std::string(s.family) + ", " + r.name);
            (this->*s.open)(r);
            ASSERT_TRUE(WAIT_FOR(nothingUnderWay()));
            window->layoutIfNeeded();
            const std::optional<int64_t> known = s.inPoints ? r.points : r.price;
            if (known) {
                for (const std::string& text : *known == 0 ? s.zero : s.normal)
                    EXPECT_TRUE(showsText(text))
                        << text << " among " << ::testing::PrintToString(amountsShown(s.inPoints));
            } else if (s.readyText && r.yuan && r.yuan->is_string() && !r.price) {
                EXPECT_TRUE(showsText(r.yuan->get<std::string>()));
            } else {
                EXPECT_EQ(amountsShown(s.inPoints), std::vector<std::string>()) << "no amount where none is known";
                EXPECT_EQ(emptyTags(), std::vector<std::string>()) << "no tag without its text";
                if (s.shot) keepScreenshot(std::string(s.shot) + "-" + r.name);
                for (const std::string& text : s.zero) EXPECT_FALSE(showsText(text)) << text << ": read as free";
            }
            if (s.control) {
                if (s.choose) (this->*s.choose)();
                EXPECT_EQ(offered(s.control), known.has_value()) << s.control;
            }
            if (s.order) (this->*s.order)(r);
            window->setRootViewController(nullptr);
            letTimePass(3000);
        }
        QuvGlobal::sharedQuvGlobal()->setUserModel(nullptr);
    }

private:
    // The goods detail opened with a price in points, until its exchange is tried.
    std::shared_ptr<TlPointsMarketDetailViewController> scoredGoods_;

    template <class Form>
    void codeForm(std::shared_ptr<Form> form, const PriceReply& r) {
        QuvGlobal::sharedQuvGlobal()->updateCurrentRole([](RoleModel& role) { role.isMobileNumber = true; });
        form->businessDetailModel = familyService(r);
        host(std::make_shared<BaseViewController>())->pushViewController(form, false);
    }
    // A service of the family not yet opened, read from a reply item.
    static std::shared_ptr<BusinessDetailModel> familyService(const PriceReply& r) {
        return modelFromDictionary<BusinessDetailModel>(
            r.on({{"businessCode", "HZ"}, {"name", "书写套餐"}, {"status", false}, {"belongTo", "0"}}));
    }
    static std::shared_ptr<ProjectModel> project(const PriceReply& r) {
        auto service = std::make_shared<ProjectModel>();
        fillFromItem(*service, r.on(record(0), true));
        return service;
    }
    static json record(int status) {
        return {{"businessCode", "HZ"}, {"name", "书写套餐"}, {"status", status},        {"belongTo", "0"},
                {"isPackage", 1},       {"payType", "1"},     {"desc", "一笔一画写汉字"}};
    }
    static json payment() { return {{"orderID", "SO1"}, {"period", 1}, {"state", 1}, {"type", 1}}; }
};

const PriceScreen kServiceForms[] = {
    {.family = "own-phone code form",
     .edition = "QuvKesmar",
     .open = &PricesShown::ownCodeForm,
     .normal = {"9.90元/月"},
     .zero = {"0.00元/月"},
     .control = "开通"},
    {.family = "operator-phone code form",
     .edition = "QuvWendaro",
     .open = &PricesShown::operatorCodeForm,
     .normal = {"9.90元/月"},
     .zero = {"0.00元/月"},
     .control = "提交"},
    {.family = "service detail",
     .edition = "QuvKesmar",
     .open = &PricesShown::serviceDetail,
     .normal = {"9.90元/月"},
     .zero = {"0.00元/月"},
     .control = BusinessDetailViewController::kOwnTitle},
    {.family = "opening form",
     .edition = "QuvTarsel",
     .open = &PricesShown::openingForm,
     .normal = {"  开通业务 :   书写套餐   9.90元/月"},
     .zero = {"  开通业务 :   书写套餐   0.00元/月"},
     .control = RegisterGuideViewController::kSubmitTitle},
    {.family = "renewal order form",
     .edition = "QuvLunvar",
     .open = &PricesShown::paymentForm,
     .normal = {"9.90元/月", "￥9.90"},
     .zero = {"0.00元/月", "￥0.00"},
     .control = OnlinePayViewController::kCommitTitle},
};

const PriceScreen kServiceLists[] = {
    {.family = "family service list",
     .edition = "QuvKesmar",
     .open = &PricesShown::familyList,
     .normal = {"9.90元/月"},
     .zero = {"0.00元/月"},
     .control = BusinessDetailViewController::kOwnTitle},
    {.family = "renewal list",
     .edition = "QuvLunvar",
     .open = &PricesShown::renewalList,
     .normal = {"9.90元/月"},
     .zero = {"0.00元/月"},
     .control = LvBusinessListCell::kOpenNow},
    {.family = "a city's services",
     .edition = "QuvTarsel",
     .open = &PricesShown::cityServices,
     .normal = {"9.90元/月"},
     .zero = {"0.00元/月"}},
    {.family = "school's services",
     .edition = "QuvTarsel",
     .open = &PricesShown::schoolServices,
     .normal = {" 9.90元/月 "},
     .zero = {" 0.00元/月 "},
     .control = "提 交",
     .choose = &PricesShown::chooseTheService},
    {.family = "ordered services",
     .edition = "QuvSorvik",
     .open = &PricesShown::orderedServices,
     .normal = {"9.90元/月"},
     .zero = {"0.00元/月"},
     .readyText = true},
    {.family = "the family's ordered services",
     .edition = "QuvWendaro",
     .open = &PricesShown::familyOrders,
     .normal = {"9.90元/月"},
     .zero = {"免费"}},
    {.family = "a renewal's latest payment",
     .edition = "QuvLunvar",
     .open = &PricesShown::renewalPayment,
     .normal = {"金额:9.90元"},
     .zero = {"金额:0.00元"}},
    {.family = "a renewal's payments",
     .edition = "QuvLunvar",
     .open = &PricesShown::payments,
     .normal = {"金       额： 9.90"},
     .zero = {"金       额： 0.00"}},
};

const PriceScreen kLearningAppsAndGoods[] = {
    {.family = "app market",
     .edition = "QuvTarsel",
     .open = &PricesShown::market,
     .normal = {"9.90元/月"},
     .zero = {"0.00元/月"}},
    {.family = "app detail",
     .edition = "QuvTarsel",
     .open = &PricesShown::appDetail,
     .normal = {"9.90元/月"},
     .zero = {"0.00元/月"},
     .shot = "app-detail-price"},
    {.family = "app order form",
     .edition = "QuvTarsel",
     .open = &PricesShown::appOrderForm,
     .normal = {"9.90", "元/月"},
     .zero = {"0.00", "元/月"},
     .control = BussinessOrderForm::kOrderTitle},
    {.family = "goods' cash price",
     .edition = "QuvTarsel",
     .open = &PricesShown::goodsDetail,
     .normal = {"￥ 9.90"},
     .zero = {"￥ 0.00"}},
    {.family = "goods' price in points",
     .edition = "QuvTarsel",
     .open = &PricesShown::goodsScoreDetail,
     .normal = {"9 积分"},
     .zero = {"0 积分"},
     .control = TlPointsMarketDetailViewController::kExchangeTitle,
     .inPoints = true,
     .order = &PricesShown::exchange},
    {.family = "the market's goods rows",
     .edition = "QuvTarsel",
     .open = &PricesShown::marketRows,
     .normal = {"9积分"},
     .zero = {"0积分"},
     .inPoints = true},
};

}  // namespace

TEST_F(PricesShown, TheServiceFormsShowAKnownPriceAndOrderOnlyAtOne) {
    for (const PriceScreen& s : kServiceForms) check(s);
}

TEST_F(PricesShown, TheServiceListsShowAKnownPriceAndOrderOnlyAtOne) {
    for (const PriceScreen& s : kServiceLists) check(s);
}

TEST_F(PricesShown, TheLearningAppsAndTheGoodsShowAKnownPriceAndOrderOnlyAtOne) {
    for (const PriceScreen& s : kLearningAppsAndGoods) check(s);
}
