// Every row of the personal centre and of the settings and every tile of
// the desk, in every edition and for every role (and nobody signed in),
// opens something when tapped through the event layer.
//
// "Opens something": after the tap the screen shows what it did not show
// before it — another screen pushed onto a navigation stack or presented
// (a page of the browser is such a screen, and so is the login screen in
// its window), an alert or an action sheet, the guide pages, or a prompt
// of the row's own (a progress overlay with a text that is not a failed
// request's). A route's "找不到跳转的目标对象" prompt is a row that opens
// nothing. The rows with a switch are walked through their switch, whose
// change opens the PIN pad or a prompt.
#include <gtest/gtest.h>

#include <typeinfo>

#include "data/DataConfig.h"
#include "data/RoadTypes.h"
#include "desk/DeskMainViewController.h"
#include "desk/MainIndexModuleData.h"
#include "helpers/BeginnerGuideManager.h"
#include "login/FirstLoginStartPageView.h"
#include "login/IntroduceView.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/ProgressOverlay.h"
#include "platform/ui/Switch.h"
#include "session/UserModuleData.h"
#include "settings/setup/SetupViewController.h"
#include "shell/RouteHelper.h"
#include "tests/settings/CentreFixture.h"
#include "tests/support/EditionRows.h"
#include "tests/support/OverlayTexts.h"
#include "tests/support/Waiting.h"
#include "views/grids/TzCollectionCellModel.h"

using namespace quv;
using namespace quv::test;
namespace ui = platform::ui;

namespace {

const CentreRole kWalkHeadTeacher{.id = 5001, .type = 1, .subRole = 5, .name = "王晓岚", .className = "三年级一班"};
const CentreRole kWalkManager{.id = 5002, .type = 1, .subRole = 4, .name = "李校长", .className = "三年级一班"};
const CentreRole kWalkTeacher{.id = 5003, .type = 1, .name = "赵敏", .className = "三年级二班"};
const CentreRole kWalkParent{.id = 6006, .type = 2, .name = "林海", .className = "三年级一班"};
const CentreRole kWalkStudent{.id = 7004, .type = 3, .name = "赵小禾", .className = "三年级一班"};

std::string className(const void* object, const std::type_info& type) {
    return object ? type.name() : "none";
}

// The screens a view controller shows: itself, the top of its stack, the
// centre and left panel of a drawer.
std::string screensOf(const ui::ViewController& screen) {
    std::string text = className(&screen, typeid(screen));
    if (auto* stack = dynamic_cast<const ui::NavigationController*>(&screen)) {
        text += "[" + std::to_string(stack->viewControllers().size());
        if (auto top = stack->topViewController()) text += " " + screensOf(*top);
        text += "]";
    }
    if (auto* drawer = dynamic_cast<const ui::DrawerController*>(&screen)) {
        if (auto centre = drawer->centerViewController()) text += "{" + screensOf(*centre) + "}";
        if (auto left = drawer->leftViewController()) text += "{" + screensOf(*left) + "}";
    }
    return text;
}

// The toast of a command the back end has no reply for (its status, 404).
bool isRequestFailure(const std::string& text) {
    return text == response::badStatusText(404);
}

class RowWalk : public CentreTest, public ::testing::WithParamInterface<std::string> {
protected:
    void SetUp() override {
        CentreTest::SetUp();
        runAs(GetParam());
        // The back end takes the push switch's setting and names the top-up page.
        reply(DataConfig::GET_USER_MODULE(), UserModuleData::kEnablePushCmd);
        reply(DataConfig::GET_MAININDEX_MODULE(), MainIndexModuleData::kPhoneFeeUrlCmd,
              {{"url", backend.baseUrl() + "/top-up.html"}});
    }

    // What the screen shows, as far as a row can change it.
    static std::string scene() {
        std::string text;
        for (const auto& w : ui::Window::windows()) {
            if (w->isHidden()) continue;
            text += "window " + std::to_string(w->tag()) + ":";
            for (auto screen = w->rootViewController(); screen; screen = screen->presentedViewController())
                text += " " + screensOf(*screen);
            for (const auto& view : w->subviews()) {
                if (dynamic_cast<IntroduceView*>(view.get()) || dynamic_cast<FirstLoginStartPageView*>(view.get()))
                    text += " guide";
            }
            text += "\n";
        }
        // The settings' switches, which a row changes in place.
        for (const auto& view :
             ui::EventInjector::findAll([](const ui::View& v) { return dynamic_cast<const ui::Switch*>(&v); })) {
            if (ui::EventInjector::isVisible(*view))
                text +=
                    std::string("switch ") + (std::static_pointer_cast<ui::Switch>(view)->isOn() ? "on" : "off") + "\n";
        }
        for (const auto& prompt : progressOverlayTexts(overlayIsShown)) {
            if (!isRequestFailure(prompt)) text += "prompt " + prompt + "\n";
        }
        return text;
    }

    // The screens presented one over the other from the main window's root.
    std::vector<ui::ViewController*> presentedChain() const {
        std::vector<ui::ViewController*> chain;
        for (auto screen = window->rootViewController(); screen; screen = screen->presentedViewController())
            chain.push_back(screen.get());
        return chain;
    }

    // Takes down what a tap opened: prompts, the login screen, the guide,
    // what was presented over the screens before, what was pushed over `base`.
    void closeOpened(ui::ViewController& base, const std::vector<ui::ViewController*>& chainBefore) {
        for (const auto& alert : ui::AlertView::visibleAlerts())
            alert->dismissWithClickedButtonIndex(alert->cancelButtonIndex(), false);
        for (const auto& view : ui::EventInjector::findAll([](const ui::View& v) {
                 auto* each = dynamic_cast<const ui::ActionSheet*>(&v);
                 return each && each->isVisible();
             })) {
            auto sheet = std::static_pointer_cast<ui::ActionSheet>(view);
            sheet->dismissWithClickedButtonIndex(sheet->cancelButtonIndex(), false);
        }
        if (auto login = loginScreen(); login && loginWindowShown()) login->dismissLoginVCrWithCompletion(nullptr);
        for (const auto& guide : ui::EventInjector::findAll([](const ui::View& v) {
                 return dynamic_cast<const IntroduceView*>(&v) || dynamic_cast<const FirstLoginStartPageView*>(&v) ||
                        dynamic_cast<const BeginnerGuideView*>(&v);
             }))
            guide->removeFromSuperview();
        hideOverlays();
        letTimePass();
        if (presentedChain().size() > chainBefore.size()) chainBefore.back()->dismissViewController(false);
        if (auto* stack = base.navigationController()) stack->popToViewController(&base, false);
        letTimePass(3000);
    }

    // What a tap on the view's middle meets first.
    static std::string frontAt(const ui::View& target) {
        auto centre = ui::EventInjector::visibleCenter(target);
        if (!centre) return "nothing of it is visible";
        const auto windows = ui::Window::windows();
        for (auto it = windows.rbegin(); it != windows.rend(); ++it) {
            if ((*it)->isHidden()) continue;
            if (auto hit = (*it)->hitTest((*it)->convertPointFrom(*centre, nullptr), nullptr)) {
                const ui::View& front = *hit;
                return className(hit.get(), typeid(front)) + " in window " + std::to_string((*it)->tag());
            }
        }
        return "no view";
    }

    // The spinners and prompts that screens leave up (their requests go unanswered here).
    static void hideOverlays() {
        for (const auto& view : ui::EventInjector::findAll(
                 [](const ui::View& v) { return dynamic_cast<const ui::ProgressOverlay*>(&v) != nullptr; }))
            std::static_pointer_cast<ui::ProgressOverlay>(view)->hide(false);
    }

    // Taps the view and says whether it opened something (and what).
    void expectOpens(const std::string& what, ui::View& target, ui::ViewController& base) {
        SCOPED_TRACE(what);
        letTimePass(3000);
        // The prompts of earlier requests, which take taps, go first.
        hideOverlays();
        const std::string before = scene();
        const auto chainBefore = presentedChain();
        ASSERT_TRUE(tap(target)) << "the tap did not land; in front: " << frontAt(target) << "\n" << before;
        // What opens after an answer of the back end comes later.
        WAIT_FOR(scene() != before);
        const std::string after = scene();
        EXPECT_NE(before, after) << "opened nothing; the screen shows\n" << after;
        EXPECT_FALSE(textsHold(progressOverlayTexts(overlayIsShown), "找不到跳转的目标对象（" + what + "）"));
        for (const auto& prompt : progressOverlayTexts(overlayIsShown))
            EXPECT_EQ(prompt.find("找不到跳转的目标对象"), std::string::npos) << prompt;
        closeOpened(base, chainBefore);
    }

    // The cell of the row, scrolled into view.
    static std::shared_ptr<ui::TableViewCell> rowCell(ui::TableView& table, long section, long row) {
        table.scrollToRowAtIndexPath({section, row}, ui::TableViewScrollPosition::Middle, false);
        for (const auto& w : ui::Window::windows()) w->layoutIfNeeded();
        return table.cellForRowAtIndexPath({section, row});
    }

    void walkCentre(const Panel& panel) {
        auto table = panel.centre->centerTable();
        for (long row = 0; row < table->numberOfRowsInSection(0); ++row) {
            if (!panel.drawer->isLeftOpen()) {
                panel.drawer->openLeft(false);
                letTimePass();
            }
            auto cell = rowCell(*table, 0, row);
            ASSERT_TRUE(cell);
            expectOpens("centre " + cell->textLabel()->text(), *cell, *panel.drawer);
        }
    }

    void walkSettings(const Panel& panel) {
        auto setup = std::make_shared<SetupViewController>();
        panel.drawer->presentViewController(std::make_shared<BaseNavigationViewController>(setup), false);
        letTimePass();
        auto table = setup->mainTableView();
        for (long section = 0; section < table->numberOfSections(); ++section) {
            for (long row = 0; row < table->numberOfRowsInSection(section); ++row) {
                auto cell = rowCell(*table, section, row);
                ASSERT_TRUE(cell);
                const std::string title = cell->textLabel()->text();
                std::shared_ptr<ui::View> target = cell;
                for (int64_t tag : {SetupViewController::kPushSwitchTag, SetupViewController::kLockSwitchTag}) {
                    if (auto control = cell->contentView()->viewWithTag(tag)) target = control;
                }
                expectOpens("settings " + title, *target, *setup);
            }
        }
        panel.drawer->dismissViewController(false);
        letTimePass();
    }

    // The desk with every tile of its pool chosen, in the drawer's centre.
    void walkDesk() {
        auto pool = MainIndexModuleData::tl_loadMoreFunctionList();
        for (const auto& element : pool) {
            if (auto tile = std::dynamic_pointer_cast<DCollectionModel>(element)) tile->isSelected = true;
        }
        MainIndexModuleData::tl_saveMoreFunctionListToDisk(pool);
        auto desk = std::make_shared<DeskMainViewController>();
        auto stack = std::make_shared<BaseNavigationViewController>(desk);
        auto drawer = std::make_shared<ui::DrawerController>(stack, std::make_shared<ui::ViewController>());
        window->setRootViewController(drawer);
        letTimePass(3000);
        const auto tiles = desk->functionArray();
        ASSERT_FALSE(tiles.empty());
        for (size_t index = 0; index < tiles.size(); ++index) {
            auto tile = std::dynamic_pointer_cast<DCollectionModel>(tiles[index]);
            const std::string title = tile ? tile->titleName.value_or("") : "an app";
            auto grid = desk->collectionView()->collectionView();
            for (const auto& w : ui::Window::windows()) w->layoutIfNeeded();
            auto cell = grid->cellForItemAtIndexPath(ui::IndexPath::forItem(static_cast<long>(index), 0));
            ASSERT_TRUE(cell) << title;
            expectOpens("desk " + title, *cell, *desk);
        }
    }

    void walkAs(const std::optional<CentreRole>& role) {
        SCOPED_TRACE(role ? role->name + " (" + std::to_string(role->type) + "/" + std::to_string(role->subRole) + ")"
                          : std::string("nobody signed in"));
        if (role) signIn({*role});
        {
            auto panel = mountPanel();
            walkCentre(panel);
            walkSettings(panel);
        }
        walkDesk();
        window->setRootViewController(nullptr);
        QuvGlobal::sharedQuvGlobal()->setCurrentRole(nullptr);
        QuvGlobal::sharedQuvGlobal()->setUserModel(nullptr);
        letTimePass();
    }
};

TEST_P(RowWalk, EveryRowAndTileOpensSomething) {
    walkAs(std::nullopt);
    for (const auto& role : {kWalkHeadTeacher, kWalkManager, kWalkTeacher, kWalkParent, kWalkStudent}) walkAs(role);
}

INSTANTIATE_TEST_SUITE_P(Editions, RowWalk, ::testing::ValuesIn(knownEditions()),
                         [](const ::testing::TestParamInfo<std::string>& edition) { return edition.param; });

}  // namespace
