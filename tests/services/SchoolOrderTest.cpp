// Ordering a service of the child's school, driven through the event
// layer against the sample school (in the edition whose order goes to the
// learning-app module): the school's services with one choice or none, the
// checks before the confirmation, the order and the result screen it moves
// on to, which signs the user out, and the class picker's return with
// another school.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "core-session/QuvGlobal.h"
#include "core-session/RoleModel.h"
#include "data/HttpTransport.h"
#include "platform/foundation/Dispatch.h"
#include "platform/foundation/Text.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventInjector.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextField.h"
#include "services/StudentOpenCPViewController.h"
#include "session/UserModuleData.h"
#include "session/UserModuleModels.h"
#include "shell/base/BaseViewController.h"
#include "shell/base/ScreenClass.h"
#include "study/CPModuleData.h"
#include "tests/services/ServiceScreensFixture.h"
#include "tests/support/Waiting.h"
#include "views/buttons/NbButton.h"
#include "views/rows/TzNameValue.h"
#include "web/BaseWebViewController.h"

using namespace quv;
using namespace quv::test;
using nlohmann::json;
using platform::ui::IndexPath;
namespace ui = platform::ui;

namespace {

// Hosts the ordering screen in a navigation stack and drives it by taps against the sample school.
// openScreen signs a parent in, shapes the role and shows the screen; loaded then waits for the
// services before a test touches the rows. Checks read the screen's views as well as the request
// bodies that reached the school, so a test can tell what was shown from what was sent. Time moves
// only when a test lets it pass, while replies travel over real HTTP, which is why waits and time
// steps alternate.
class SchoolOrder : public ServiceScreensTest {
protected:
    // The sample parent, of the given level, in the school ordering screen.
    std::shared_ptr<StudentOpenCPViewController> openScreen(int64_t level, int64_t category = 0, bool withSchool = true,
                                                            bool withClass = true,
                                                            const std::string& edition = "QuvTarsel") {
        serveSchoolAs(edition);
        signIn(2);
        UserModuleData::saveAccountNo(std::string("13800000002"), std::string("parent2026"));
        // The role is changed after the sign-in and before the screen exists, so the form is
        // filled from the changed role. A zero id stands for a role without a school or class.
        QuvGlobal::sharedQuvGlobal()->updateCurrentRole([&](RoleModel& role) {
            role.level = level;
            if (!withSchool) role.schoolId = 0;
            if (!withClass) role.classId = 0;
        });
        auto screen = std::make_shared<StudentOpenCPViewController>();
        // The category is set before hosting, because the first request for services already
        // carries it.
        screen->category = category;
        nav_ = host(screen);
        letTimePass();
        return screen;
    }
    // Needs at least one service: with an empty list the first wait fails. A test of a role
    // without a school therefore lets time pass instead of calling this. The second wait keeps a
    // progress overlay from lying over the rows that are tapped next.
    bool loaded(StudentOpenCPViewController& screen) {
        return WAIT_FOR(!screen.dataSource.empty()) && WAIT_FOR(progressOverlays(overlayIsShown).empty());
    }
    // Lays the window out first so that the table has its cells for the current data. The result
    // is null when the row has no cell or one of another type, and the tests dereference it
    // unchecked, so ask only for rows that are in the list.
    std::shared_ptr<SchoolCpListCell> card(StudentOpenCPViewController& screen, long row) {
        window->layoutIfNeeded();
        return std::dynamic_pointer_cast<SchoolCpListCell>(
            screen.mainTableView()->cellForRowAtIndexPath(IndexPath::forRow(row, 0)));
    }
    // Whether the top screen is of the class of that name.
    bool topIsScreenNamed(const std::string& name) {
        auto shown = nav_->topViewController();
        return shown && isScreenOfKind(*shown, name);
    }
    void typeName(StudentOpenCPViewController& screen, const std::string& text) {
        screen.childNameView()->valueTextField()->setText(text);
    }
    // The view holding a visible label with the text outside the progress
    // overlays (a prompt's message): the label's parent; nullptr when none shows.
    static platform::ui::View* promptWith(const std::string& text) {
        // The same message can appear in a progress overlay or in a prompt, so a matching label
        // counts only if no ancestor is an overlay. The pointer returned owns nothing; look the
        // prompt up again after each step rather than keeping it across a dismissal.
        for (const auto& view : inWindows([&text](const platform::ui::View& v) {
                 const auto* label = dynamic_cast<const platform::ui::Label*>(&v);
                 if (!label || label->text() != text || !platform::ui::EventInjector::isVisible(v)) return false;
                 for (const auto* up = v.superview(); up; up = up->superview())
                     if (dynamic_cast<const platform::ui::ProgressOverlay*>(up)) return false;
                 return true;
             }))
            return view->superview();
        return nullptr;
    }
    // Taps the confirm button and gives the screen 300 ms to react. The result tells only whether
    // the tap landed: it is also true when the form then refuses the input. The prompts are
    // emptied first, so what they hold afterwards dates from this tap.
    bool submit(StudentOpenCPViewController& screen) {
        prompts->clear();
        const bool tapped = tap(*screen.confirmButton());
        letTimePass(300);
        return tapped;
    }
    // Set by openScreen and replaced on each call, so topIsScreenNamed must not be used before a
    // screen is open.
    std::shared_ptr<BaseNavigationViewController> nav_;
};

// Checks the form filled from the role, then the choice of a row, which is single and can be taken
// back, and finally that a visit to the details keeps the choice until the return reloads the
// list.
TEST_F(SchoolOrder, TheSchoolsServicesListWithOneChoiceOrNone) {
    auto screen = openScreen(1);
    ASSERT_TRUE(loaded(*screen));
    EXPECT_EQ(screen->title(), "业务开通");
    const auto asked = cpBodies(CPModuleData::kBusinessBySchoolCmd).at(0);
    // Compared as JSON numbers: a school id sent as the text "3101" would fail here.
    EXPECT_EQ(asked.value("schoolId", json()), json(3101)) << asked.dump();
    EXPECT_EQ(asked.value("category", json()), json(0));
    EXPECT_EQ(screen->phoneView()->valueTextField()->text(), "13800000002");
    EXPECT_FALSE(screen->phoneView()->valueTextField()->isEnabled());
    EXPECT_EQ(screen->childNameView()->valueTextField()->text(), "林小雨");
    // The label joins city, school and class with spaces. The role brings no city, so the text
    // begins with the bare separator.
    EXPECT_EQ(screen->classView()->valueLabel()->text(), " 青禾实验小学 三年级一班");
    EXPECT_TRUE(screen->confirmButton()->isEnabled());
    ASSERT_EQ(screen->mainTableView()->numberOfRowsInSection(0), 2);
    EXPECT_EQ(card(*screen, 0)->titleLabel()->text(), "平安短信");
    EXPECT_EQ(card(*screen, 0)->priceLabel()->text(), " 5.00元/月 ");
    EXPECT_EQ(card(*screen, 0)->subTitleLabel()->text(), "已有312人开通平安短信");

    // Taps in order and which row is chosen after each.
    struct Step {
        long tapRow;
        // A tap on another row moves the choice and a tap on the chosen row clears it, with -1 for
        // none. So row 1 is chosen by the second tap and cleared by the third, and the fourth
        // starts again from no choice.
        int64_t chosen;
    } steps[] = {{0, 0}, {1, 1}, {1, -1}, {0, 0}, {0, -1}};
    for (const Step& s : steps) {
        SCOPED_TRACE(s.tapRow);
        ASSERT_TRUE(tap(*card(*screen, s.tapRow)));
        letTimePass(300);
        EXPECT_EQ(screen->selectRow, s.chosen);
        // Both rows are looked at after every tap, so a choice that moves must also leave the old
        // row. With -1 no row matches and both icons have to be hidden.
        for (long row = 0; row < 2; ++row) {
            EXPECT_EQ(card(*screen, row)->selectIcon()->isHidden(), row != s.chosen);
            EXPECT_EQ(card(*screen, row)->isChosen(), row == s.chosen);
        }
    }

    // "详情" opens the service's page and keeps the choice; coming back reloads and clears it.
    ASSERT_TRUE(tap(*card(*screen, 1)));
    letTimePass(300);
    // The button tapped is in row 0 while row 1 is chosen. If the tap also counted as one on the
    // row, the choice would move to 0 and the check below would fail.
    ASSERT_TRUE(tap(*card(*screen, 0)->handleBtn()));
    ASSERT_TRUE(WAIT_FOR(top<BaseWebViewController>(*nav_) != nullptr));
    EXPECT_EQ(screen->selectRow, 1);
    EXPECT_NE(top<BaseWebViewController>(*nav_)->urlString.find("/sample-pages/learning.html"), std::string::npos);
    nav_->popViewController(false);
    // The first request came from opening the screen, the second from returning to it. The choice
    // is cleared separately, hence a wait of its own.
    ASSERT_TRUE(WAIT_FOR(cpBodies(CPModuleData::kBusinessBySchoolCmd).size() == 2));
    ASSERT_TRUE(WAIT_FOR(screen->selectRow == -1));
}

// The school gives its prices as texts, in yuan a month: the tag and the
// confirmation show them to the fen with the unit and period.
TEST_F(SchoolOrder, TheTagAndTheConfirmationShowTheMonthlyPriceToTheFen) {
    struct Case {
        const char* price;
        const char* tag;
        const char* confirmation;
    };
    // The third price has spaces around it and lies on a rounding edge. The double nearest to
    // 0.995 is slightly below it, so plain two-digit formatting would give 0.99, while 1.00 is
    // expected. A price of 0 still gets its tag and its confirmation.
    const Case cases[] = {
        {.price = "5.5", .tag = " 5.50元/月 ", .confirmation = "您即将开通书写套餐业务，资费5.50元/月，是否立即开通"},
        {.price = "12", .tag = " 12.00元/月 ", .confirmation = "您即将开通书写套餐业务，资费12.00元/月，是否立即开通"},
        {.price = " 0.995 ",
         .tag = " 1.00元/月 ",
         .confirmation = "您即将开通书写套餐业务，资费1.00元/月，是否立即开通"},
        {.price = "0", .tag = " 0.00元/月 ", .confirmation = "您即将开通书写套餐业务，资费0.00元/月，是否立即开通"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.price);
        auto screen = openScreen(1);
        reply(DataConfig::GET_CP_MODULE(), CPModuleData::kBusinessBySchoolCmd,
              {{"items", json::array({{{"id", "HZ"}, {"name", "书写套餐"}, {"price", c.price}}})}});
        screen->loadDataSource();
        // The sample school lists two services and this reply one, so a size of one shows that the
        // replaced list has arrived.
        ASSERT_TRUE(WAIT_FOR(screen->dataSource.size() == 1 && nothingUnderWay()));
        EXPECT_EQ(card(*screen, 0)->priceLabel()->text(), c.tag);
        ASSERT_TRUE(tap(*card(*screen, 0)));
        ASSERT_TRUE(submit(*screen));
        EXPECT_EQ(answerAlert("取消"), std::optional<std::string>(c.confirmation));
        window->setRootViewController(nullptr);
        letTimePass(3000);
    }
}

// The confirmation wraps its message before the price, never inside it
// ("资费5.50元/" over "月"), as the rendered PNG shows.
TEST_F(SchoolOrder, TheConfirmationBreaksItsLineBeforeThePriceNeverInsideIt) {
    auto screen = openScreen(1);
    reply(DataConfig::GET_CP_MODULE(), CPModuleData::kBusinessBySchoolCmd,
          {{"items", json::array({{{"id", "HZ"}, {"name", "书写套餐"}, {"price", "5.5"}}})}});
    screen->loadDataSource();
    ASSERT_TRUE(WAIT_FOR(screen->dataSource.size() == 1 && nothingUnderWay()));
    ASSERT_TRUE(tap(*card(*screen, 0)));
    ASSERT_TRUE(submit(*screen));
    const std::string message = "您即将开通书写套餐业务，资费5.50元/月，是否立即开通";
    auto shown = inWindows([&](const ui::View& v) { return ui::EventInjector::textOf(v) == message; });
    ASSERT_EQ(shown.size(), 1u);
    auto* label = dynamic_cast<ui::Label*>(shown.front().get());
    ASSERT_TRUE(label);
    // The lines as the label lays them out.
    ui::TextStyle style{label->font()};
    // The layout is rebuilt with the label's own font, alignment, break mode, line limit and size.
    // If any of them differed, the lines checked here might not be the ones on the screen.
    style.alignment = label->textAlignment();
    style.lineBreak = label->lineBreakMode();
    style.numberOfLines = label->numberOfLines();
    const ui::TextLayout layout(message, style, label->bounds().width(), label->bounds().height());
    std::vector<std::string> lines;
    for (const ui::TextRun& run : layout.runs()) {
        // One line can consist of several runs, so their texts are joined by line number and the
        // list grows as new lines appear. Ranges count UTF-16 units, not bytes: "您" is one unit
        // but three bytes in UTF-8, so an ordinary substr would cut in the wrong place.
        if (static_cast<size_t>(run.line) >= lines.size()) lines.resize(static_cast<size_t>(run.line) + 1);
        lines[static_cast<size_t>(run.line)] += platform::text::substringUtf16(message, run.range);
    }
    // A message on a single line would meet the next check without having broken anywhere.
    ASSERT_GT(lines.size(), 1u) << "the message wraps";
    // A break inside the price would put "5.50元/" and "月" into different strings, and then no line
    // would hold the whole price.
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const std::string& line) {
        return line.find("5.50元/月") != std::string::npos;
    })) << ::testing::PrintToString(lines);
    // Taken while the confirmation is still open, as the answer below closes it.
    keepScreenshot("school-order-confirmation");
    EXPECT_EQ(answerAlert("取消"), std::optional<std::string>(message));
}

// Each of the first three cases withholds one thing and supplies the rest, so the message shown
// belongs to that one check. A name of three spaces counts as no name. The last case withholds
// nothing and reaches the confirmation, which is cancelled, so none of the four may send an order.
TEST_F(SchoolOrder, TheChecksRunInOrderBeforeTheConfirmation) {
    struct Case {
        const char* name;
        bool withSchool, withClass;
        std::string child;
        bool choose;
        std::optional<std::string> text;  // nullopt: the confirmation opens
    };
    const Case cases[] = {
        {.name = "spaces for a name",
         .withSchool = true,
         .withClass = true,
         .child = "   ",
         .choose = true,
         .text = "请输入孩子姓名"},
        {.name = "no class",
         .withSchool = true,
         .withClass = false,
         .child = "林小雨",
         .choose = true,
         .text = "请选择学校班级"},
        {.name = "nothing chosen",
         .withSchool = true,
         .withClass = true,
         .child = "林小雨",
         .choose = false,
         .text = "请选择需要开通的业务"},
        {.name = "everything there",
         .withSchool = true,
         .withClass = true,
         .child = "林小雨",
         .choose = true,
         .text = std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Cleared before each case so that the count of orders at its end covers this case alone.
        backend.clearRequests();
        auto screen = openScreen(1, 0, c.withSchool, c.withClass);
        ASSERT_TRUE(loaded(*screen));
        typeName(*screen, c.child);
        if (c.choose) {
            ASSERT_TRUE(tap(*card(*screen, 0)));
        }
        ASSERT_TRUE(submit(*screen));
        if (c.text) {
            EXPECT_TRUE(overlaysShow(*c.text));
            EXPECT_FALSE(platform::ui::AlertView::visibleAlerts().size() > 0);
        } else {
            EXPECT_EQ(answerAlert("取消"),
                      std::optional<std::string>("您即将开通平安短信业务，资费5.00元/月，是否立即开通"));
        }
        EXPECT_TRUE(cpBodies(UserModuleData::kOpenCampusServiceCmd).empty());
        letTimePass(3000);
        window->setRootViewController(nullptr);
        letTimePass();
    }
}

TEST_F(SchoolOrder, ARoleWithoutSchoolAsksForNothingAndCannotSubmit) {
    // Does not wait with loaded, since the list stays empty here. The class label then holds
    // nothing but its two separators.
    auto screen = openScreen(1, 0, false, false);
    letTimePass();
    EXPECT_TRUE(cpBodies(CPModuleData::kBusinessBySchoolCmd).empty());
    EXPECT_EQ(screen->classView()->valueLabel()->text(), "  ");
    EXPECT_FALSE(screen->confirmButton()->isEnabled());
    EXPECT_EQ(screen->mainTableView()->numberOfRowsInSection(0), 0);
}

// Follows one order from the form to the sign-out: the second service is chosen and confirmed,
// exactly one request goes out, and the result screen ends the session after its countdown.
TEST_F(SchoolOrder, AConfirmedOrderGoesOutAndTheResultSignsOut) {
    auto screen = openScreen(1);
    ASSERT_TRUE(loaded(*screen));
    typeName(*screen, "林小雨 ");
    ASSERT_TRUE(tap(*card(*screen, 1)));
    letTimePass(300);
    ASSERT_TRUE(submit(*screen));
    EXPECT_EQ(answerAlert("确定"), std::optional<std::string>("您即将开通阅读套餐业务，资费5.00元/月，是否立即开通"));
    ASSERT_TRUE(WAIT_FOR(topIsScreenNamed(StudentOpenCPViewController::kResultScreen)));
    const auto orders = cpBodies(UserModuleData::kOpenCampusServiceCmd);
    ASSERT_EQ(orders.size(), 1u);
    EXPECT_EQ(orders[0].value("phone", json()), json("13800000002")) << orders[0].dump();
    // The name goes out as it was typed, with the trailing space, although a name made only of
    // spaces is refused.
    EXPECT_EQ(orders[0].value("student", json()), json("林小雨 "));
    // The class id travels as text here, unlike the school id in the request for services, which
    // is a number.
    EXPECT_EQ(orders[0].value("classId", json()), json("41"));
    EXPECT_EQ(orders[0].value("businessCode", json()), json("RD"));
    // The order may leave authCode out or send it as null; any other value fails.
    EXPECT_FALSE(orders[0].contains("authCode") && !orders[0]["authCode"].is_null());

    // The result counts its sign-out down on the virtual clock and signs the user out.
    EXPECT_TRUE(QuvGlobal::sharedQuvGlobal()->getIsLogin());
    letTimePass(5000);
    ASSERT_TRUE(WAIT_FOR(!QuvGlobal::sharedQuvGlobal()->getIsLogin()));
    letTimePass();
    // A screen presented over the root after the sign-out is dismissed, so that it does not
    // outlast the test.
    if (window->rootViewController()->presentedViewController())
        window->rootViewController()->dismissViewController(false);
}

// The category decides how a refusal appears. With 0 the screen has the button to the ordered
// services and shows the message in an overlay; with 1 it has no such button and shows a prompt
// that must be closed. In both cases the form stays on top with its row still chosen.
TEST_F(SchoolOrder, AFailedOrderIsShownByCategoryAndTheFormStays) {
    struct Case {
        int64_t category;
        bool orderedButton;
        bool promptAlert;
    } cases[] = {{.category = 0, .orderedButton = true, .promptAlert = false},
                 {.category = 1, .orderedButton = false, .promptAlert = true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.category);
        auto screen = openScreen(1, c.category);
        ASSERT_TRUE(loaded(*screen));
        EXPECT_EQ(cpBodies(CPModuleData::kBusinessBySchoolCmd).back().value("category", json()), json(c.category));
        EXPECT_EQ(screen->orderedButton() != nullptr, c.orderedButton);
        if (screen->orderedButton()) {
            EXPECT_EQ(screen->orderedButton()->currentTitle(), "已订购");
        }
        // Registered for the learning-app module, where this edition sends the order, although the
        // command's constant belongs to the user module.
        replyFailure(DataConfig::GET_CP_MODULE(), UserModuleData::kOpenCampusServiceCmd, 0, "该业务暂不可订购");
        // Cleared after the list has loaded, so the wait for exactly one order below counts only
        // the one confirmed in this round.
        backend.clearRequests();
        ASSERT_TRUE(tap(*card(*screen, 0)));
        letTimePass(300);
        ASSERT_EQ(screen->selectRow, 0);
        ASSERT_TRUE(submit(*screen));
        ASSERT_EQ(answerAlert("确定"),
                  std::optional<std::string>("您即将开通平安短信业务，资费5.00元/月，是否立即开通"));
        ASSERT_TRUE(WAIT_FOR(cpBodies(UserModuleData::kOpenCampusServiceCmd).size() == 1));
        // The refusal comes back over real HTTP while the virtual clock stands
        // still: moving the clock on while it is still out would pass the
        // request's own time-out, and the form would show that failure instead.
        ASSERT_TRUE(WAIT_FOR(HttpTransport::shared()->transfersUnderWay() == 0));
        // The outcome is deliberately not asserted; each branch below waits for the message it
        // expects.
        WAIT_FOR(nothingUnderWay());
        if (c.promptAlert) {
            // The prompt shows once the answer has come (over real HTTP: later on a busy machine).
            ASSERT_TRUE(
                WAIT_FOR(promptWith("该业务暂不可订购") != nullptr && progressOverlays(overlayIsShown).empty()));
            ASSERT_NE(promptWith("该业务暂不可订购"), nullptr);
            EXPECT_FALSE(overlaysShow("该业务暂不可订购"));
            // The search is limited to the prompt, so a button with the same title elsewhere on
            // the screen cannot be tapped by mistake.
            ASSERT_TRUE(tapText("确定", promptWith("该业务暂不可订购")));
            letTimePass(600);
            EXPECT_EQ(promptWith("该业务暂不可订购"), nullptr);
        } else {
            ASSERT_TRUE(WAIT_FOR(overlaysShow("该业务暂不可订购")));
        }
        letTimePass(3000);
        EXPECT_EQ(nav_->topViewController(), screen);
        EXPECT_EQ(screen->selectRow, 0);
        window->setRootViewController(nullptr);
        letTimePass();
    }
}

// The list is asked for once on opening, again on the return from the ordered services, and a
// third time on the return from the class picker. The waits count on these totals, so an added
// reload would upset them.
TEST_F(SchoolOrder, TheOrderedButtonAndTheClassPickersReturnWithAnotherSchool) {
    auto screen = openScreen(1);
    ASSERT_TRUE(loaded(*screen));
    ASSERT_NE(screen->orderedButton(), nullptr);
    ASSERT_TRUE(tap(*screen->orderedButton()));
    ASSERT_TRUE(WAIT_FOR(topIsScreenNamed(StudentOpenCPViewController::kOrderedScreen)));
    nav_->popViewController(false);
    ASSERT_TRUE(WAIT_FOR(nav_->topViewController() == screen));
    ASSERT_TRUE(
        WAIT_FOR(cpBodies(CPModuleData::kBusinessBySchoolCmd).size() == 2 && progressOverlays(overlayIsShown).empty()));
    // A row is chosen before the class changes, so that the later wait for -1 shows the choice
    // being dropped along with the old school's list.
    ASSERT_TRUE(tap(*card(*screen, 0)));
    letTimePass(300);

    // The class row opens the area chain; it hands back another school and class.
    ASSERT_TRUE(tap(*screen->classView()));
    ASSERT_TRUE(WAIT_FOR(nav_->topViewController() != screen));
    // The test plays the picker's part by setting the three objects itself. This comes before the
    // pop, because the reload on the return takes its school from them: the text id "3102" is then
    // sent as the number 3102.
    screen->setCityObj(NameValueModel::createWithModelId("c02", "青禾市", std::nullopt));
    screen->setSchoolObj(NameValueModel::createWithModelId("3102", "青禾二小", std::nullopt));
    screen->setClassObj(NameValueModel::createWithModelId("52", "二年级二班", std::nullopt));
    nav_->popToViewController(screen.get(), false);
    ASSERT_TRUE(WAIT_FOR(cpBodies(CPModuleData::kBusinessBySchoolCmd).size() == 3));
    EXPECT_EQ(cpBodies(CPModuleData::kBusinessBySchoolCmd).back().value("schoolId", json()), json(3102));
    ASSERT_TRUE(WAIT_FOR(screen->selectRow == -1));
    EXPECT_EQ(screen->classView()->valueLabel()->text(), "青禾市 青禾二小 二年级二班");
}

TEST_F(SchoolOrder, ALevelTwoRoleCanChangeNeitherNameNorClass) {
    auto screen = openScreen(2);
    ASSERT_TRUE(loaded(*screen));
    EXPECT_FALSE(screen->childNameView()->valueTextField()->isEnabled());
    // The arrow may be absent or merely hidden; either way the row does not look as if it could be
    // opened.
    EXPECT_TRUE(screen->classView()->arrowImageView() == nullptr || screen->classView()->arrowImageView()->isHidden());
    // The tap itself must land, yet no screen may be pushed: the row ignores it instead of being
    // out of reach.
    ASSERT_TRUE(tap(*screen->classView()));
    letTimePass();
    EXPECT_EQ(nav_->topViewController(), screen);
}

// The first two cases differ only in the edition: the note appears but the header stays at 172, so
// the note does not make it taller. The last two differ only in the level: at level 2 the note is
// gone and the header is 40 lower, at 132.
TEST_F(SchoolOrder, TheRecordsNoteAndTheHeadersHeightFollowTheEditionAndLevel) {
    struct Case {
        const char* edition;
        int64_t level;
        bool note;
        double height;
    } cases[] = {{.edition = "QuvTarsel", .level = 1, .note = false, .height = 172},
                 {.edition = "QuvSorvik", .level = 1, .note = true, .height = 172},
                 {.edition = "QuvSorvik", .level = 2, .note = false, .height = 132}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.edition) + " " + std::to_string(c.level));
        auto screen = openScreen(c.level, 0, true, true, c.edition);
        ASSERT_TRUE(loaded(*screen));
        EXPECT_EQ(textsHold(labelTexts(*screen->view()), StudentOpenCPViewController::kRemark), c.note);
        EXPECT_DOUBLE_EQ(screen->mainTableView()->tableHeaderView()->frame().height(), c.height);
        window->setRootViewController(nullptr);
        letTimePass();
    }
}

}  // namespace
