// The area chain from city to class: what each picker asks the server
// (command 10008 with its step's fields over the common ones), typing to
// filter, the hand-back to the form that opened the chain by purpose and
// edition, the numbered classes above the grade picker, the interest class
// created with a null name, adding a school, and failed lists.
#include <gtest/gtest.h>

#include <limits>

#include "login/AccountFormsLook.h"
#include "login/AppendSchoolViewController.h"
#include "login/ClassViewController.h"
#include "login/GradeViewController.h"
#include "login/LoginForm.h"
#include "login/SchoolViewController.h"
#include "login/SupplementInfoViewController.h"
#include "platform/foundation/Text.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/EventInjector.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/Label.h"
#include "services/RegisterGuideViewController.h"
#include "services/StudentOpenCPViewController.h"
#include "session/BusinessModels.h"
#include "shell/base/ScreenClass.h"
#include "study/CPModuleData.h"
#include "tests/login/AreaChainFixture.h"
#include "tests/support/EditionRows.h"
#include "tests/support/SampleSchool.h"
#include "tests/support/Waiting.h"
#include "views/buttons/NbButton.h"
#include "views/input/PlaceholderTextView.h"
#include "views/rows/TzNameValue.h"

using namespace quv;
using namespace quv::test;
using nlohmann::json;

namespace {

// Adds what the area tests share: reading the four choices off whichever form opened the chain,
// and a form that can start at the school step.
class AreaChain : public AreaChainTest {
protected:
    // The screen a case opens the chain from; it decides which form is built and which of its
    // methods opens the first picker.
    enum class Form { Supplement, RegisterGuide, StudentOrder };

    // A null pointer means no choice was made; a choice that was emptied is an object with an
    // empty id. The tests tell the two apart through idOf.
    struct Chosen {
        std::shared_ptr<NameValueModel> city, area, school, klass;
    };
    static Chosen chosenOn(platform::ui::ViewController& form) {
        if (auto* s = dynamic_cast<SupplementInfoViewController*>(&form))
            return {s->cityObj, s->areaObj, s->schoolObj, s->classObj};
        if (auto* g = dynamic_cast<RegisterGuideViewController*>(&form))
            return {g->cityObj, g->areaObj, g->schoolObj, g->classObj};
        if (auto* o = dynamic_cast<StudentOpenCPViewController*>(&form))
            return {o->cityObj, o->areaObj, o->schoolObj, o->classObj};
        return {};
    }

    // A registration-details form with the city and district already chosen.
    std::shared_ptr<SupplementInfoViewController> formWithDistrict(int64_t fromType) {
        // The ids match the fixture's lists: district 11 is the parent under which the school list
        // is answered, so the chain can start there without the two earlier pickers.
        auto form = std::make_shared<SupplementInfoViewController>();
        form->supplementInfoFromType = fromType;
        form->selectedRole = 1;
        form->cityObj = NameValueModel::createWithModelId("c1", "青禾市", std::nullopt);
        form->areaObj = NameValueModel::createWithModelId("11", "东城区", std::nullopt);
        return form;
    }
};

TEST_F(AreaChain, EachPickerAsksForItsStepAndHandsBackByPurposeAndEdition) {
    // What the city step sends. These objects are compared key by key, so a request may carry
    // further fields without failing.
    const json city = {{"name", ""}, {"type", 1}, {"replyId", "-1"}, {"areaAbb", ""}, {"joinId", 0}};
    const json district = {{"name", ""}, {"type", 2}, {"replyId", "-1"}, {"areaAbb", "c1"}, {"joinId", 0}};
    // The school step sends the district's name in "name" and its id in "replyId". The join id is
    // a parameter because it differs by the form's purpose.
    auto school = [](int64_t joinId) {
        return json{{"name", "东城区"}, {"type", 3}, {"replyId", "11"}, {"areaAbb", "c1"}, {"joinId", joinId}};
    };
    // The class step asks under the picked school, 301, but still carries the city's id in
    // "areaAbb".
    auto klass = [](int64_t joinId) {
        return json{{"name", ""}, {"type", 4}, {"replyId", "301"}, {"areaAbb", "c1"}, {"joinId", joinId}};
    };
    const std::vector<std::string> wholeChain = {"青禾市", "东城区", "青禾实验小学", "三年级一班"};
    // A case lists the names to tap and the requests expected. There is one request per pick,
    // since each pick is made from a list that had to be fetched and the last pick opens no
    // further list.
    struct Case {
        const char* what;
        const char* edition;
        Form form;
        int64_t fromType = SupplementInfoViewController::kAddedRole;
        // Starts at the school step on a form that already has its city and district, instead of
        // at the city.
        bool fromSchoolRow = false;
        bool signedIn = false;
        std::vector<std::string> picks;
        std::vector<json> sent;
        // Ids on the form afterwards ("" for an emptied choice, "<none>" for none).
        std::string city, area, school, klass;
        bool backOnForm = true;
    } cases[] = {
        {.what = "registration details end at the district with school and class cleared",
         .edition = "QuvTarsel",
         .form = Form::Supplement,
         .picks = {"青禾市", "东城区"},
         .sent = {city, district},
         .city = "c1",
         .area = "11",
         .school = "",
         .klass = ""},
        {.what = "the business-opening form gets the whole chain",
         .edition = "QuvTarsel",
         .form = Form::RegisterGuide,
         .picks = wholeChain,
         .sent = {city, district, school(0), klass(0)},
         .city = "c1",
         .area = "11",
         .school = "301",
         .klass = "41"},
        {.what = "a service order returns to its own form",
         .edition = "QuvTarsel",
         .form = Form::StudentOrder,
         .signedIn = true,
         .picks = wholeChain,
         .sent = {city, district, school(0), klass(0)},
         .city = "c1",
         .area = "11",
         .school = "301",
         .klass = "41"},
        {.what = "in QuvKesmar the class goes back to the registration details, joinId 0 while signed in",
         .edition = "QuvKesmar",
         .form = Form::Supplement,
         .fromSchoolRow = true,
         .signedIn = true,
         .picks = {"青禾实验小学", "三年级一班"},
         .sent = {school(0), klass(0)},
         .city = "c1",
         .area = "11",
         .school = "301",
         .klass = "41"},
        {.what = "an application's school and class lists carry the role's join id",
         .edition = "QuvKesmar",
         .form = Form::Supplement,
         .fromType = SupplementInfoViewController::kApplication,
         .fromSchoolRow = true,
         .signedIn = true,
         .picks = {"青禾实验小学", "三年级一班"},
         .sent = {school(8001), klass(8001)},
         .city = "c1",
         .area = "11",
         .school = "301",
         .klass = "41"},
        {.what = "in QuvTarsel the class looks for a business form; without one it pops one screen",
         .edition = "QuvTarsel",
         .form = Form::Supplement,
         .fromSchoolRow = true,
         .picks = {"青禾实验小学", "三年级一班"},
         .sent = {school(0), klass(0)},
         .city = "c1",
         .area = "11",
         .school = "<none>",
         .klass = "<none>",
         .backOnForm = false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The edition comes first because the user module's path, and with it the route of each
        // reply below, depends on it.
        asEdition(c.edition);
        reply(DataConfig::GET_USER_MODULE(), UserModuleData::kGetPerfectInfoCmd);
        // Drops the user an earlier case may have signed in; a case without signedIn has to run
        // signed out.
        QuvGlobal::sharedQuvGlobal()->setUserModel(nullptr);
        if (c.signedIn) signInTestRole();
        // Comes after signing in, so the bodies counted later belong to the forms and pickers of
        // this case.
        backend.clearRequests();

        // The branches below build different form types; the rest of the case needs just the base
        // pointer and a way to open the first picker.
        std::shared_ptr<BaseViewController> form;
        std::function<void()> open;
        if (c.form == Form::Supplement) {
            auto details = formWithDistrict(c.fromType);
            // Starting from the city, the form must be empty, or the ids checked afterwards could
            // be the ones it was built with rather than the ones picked.
            if (!c.fromSchoolRow) details->cityObj = details->areaObj = nullptr;
            form = details;
            open = [details, from = c.fromSchoolRow] {
                from ? details->navigationToSchoolVC() : details->navigationToCityVC();
            };
        } else if (c.form == Form::RegisterGuide) {
            auto guide = std::make_shared<RegisterGuideViewController>();
            guide->registerType = 2;
            // Gives the guide a service to lose; the check at the end of the case expects it to be
            // null again.
            guide->bussinessObj = std::make_shared<OpenBusinessViewModel>();
            form = guide;
            open = [guide] { guide->navigationToCityVC(); };
        } else {
            // The school's services, which the form asks for on appearing, so no prompt covers the pickers.
            reply(DataConfig::GET_CP_MODULE(), CPModuleData::kBusinessBySchoolCmd,
                  {{"items", nlohmann::json::array({{{"id", "RD"}, {"name", "阅读套餐"}, {"price", "5"}}})}});
            auto order = std::make_shared<StudentOpenCPViewController>();
            form = order;
            open = [order] { order->navigationToCityVC(); };
        }
        // The form has to be on a navigation stack before it can push a picker, so opening is kept
        // apart from building.
        auto nav = host(form);
        open();
        // Each pick waits for its list before tapping, so a slow reply delays the chain and does
        // not make it miss a row.
        for (const auto& name : c.picks) ASSERT_TRUE(pick(nav, name)) << name;
        letTimePass();

        auto bodies = nameValueBodies();
        // Stops the test on a mismatch, since the loop below uses the same index for both lists.
        ASSERT_EQ(bodies.size(), c.sent.size());
        for (size_t i = 0; i < bodies.size(); ++i) {
            // Indexing a body that lacks the key yields null, so a field that was not sent fails
            // as a mismatch here.
            for (const auto& [key, value] : c.sent[i].items()) EXPECT_EQ(bodies[i][key], value) << i << " " << key;
            EXPECT_EQ(bodies[i]["userId"], 0) << "the step's userId replaces the common one";
            EXPECT_FALSE(bodies[i].contains("phone"));
        }
        // In the last case the class picker closes just itself, which leaves the school picker on
        // top and the form beneath it unchanged.
        EXPECT_EQ(nav->topViewController() == form, c.backOnForm);
        auto chosen = chosenOn(*form);
        // "c1" and "11" are expected even where the chain starts at the school, because the form
        // held them from the beginning and must keep them.
        EXPECT_EQ(idOf(chosen.city), c.city);
        EXPECT_EQ(idOf(chosen.area), c.area);
        EXPECT_EQ(idOf(chosen.school), c.school);
        EXPECT_EQ(idOf(chosen.klass), c.klass);
        if (auto guide = std::dynamic_pointer_cast<RegisterGuideViewController>(form)) {
            EXPECT_EQ(guide->bussinessObj, nullptr) << "a guide opened from the service prompt loses its service";
        }
    }
}

// Each row of the account forms' look on its edition: where a class picked
// goes, and whether a new account's details can be skipped.
TEST_F(AreaChain, EveryAccountFormsLookShowsOnItsEditionsForms) {
    // The cases come from the look table itself, so an edition's row is checked against its
    // screens without a second list to maintain here.
    for (const auto& [edition, row] : editionRows(AccountFormsLook::table())) {
        const AccountFormsLook& look = *row;
        SCOPED_TRACE(edition);
        asEdition(edition.c_str());
        reply(DataConfig::GET_USER_MODULE(), UserModuleData::kGetPerfectInfoCmd);
        // Both forms are tried signed out, whatever an earlier pass or test left behind.
        QuvGlobal::sharedQuvGlobal()->setUserModel(nullptr);
        // The class goes back to the registration details, or looks for a business form and pops one screen.
        auto form = formWithDistrict(SupplementInfoViewController::kAddedRole);
        auto nav = host(form);
        form->navigationToSchoolVC();
        ASSERT_TRUE(pick(nav, "青禾实验小学"));
        ASSERT_TRUE(pick(nav, "三年级一班"));
        letTimePass();
        // One flag decides both results: when it is set the form is on top with class 41,
        // otherwise the school picker is on top and the form has no class.
        EXPECT_EQ(nav->topViewController() == form, look.classBackToAccountForms);
        EXPECT_EQ(idOf(form->classObj), look.classBackToAccountForms ? "41" : "<none>");

        // The skip label depends on the form's purpose as well as the edition, so a second form is
        // built for a new account.
        auto account = std::make_shared<SupplementInfoViewController>();
        account->supplementInfoFromType = SupplementInfoViewController::kNewAccount;
        account->selectedRole = 2;
        host(account);
        // The label is looked for after the screen has had time to appear.
        letTimePass();
        EXPECT_EQ(account->skipLabel() != nullptr, look.supplementSkip);
    }
}

TEST_F(AreaChain, TypingFiltersTheSchoolsByContainedTextKeepingCase) {
    asEdition("QuvTarsel");
    // Takes over the route that asEdition set up. The filter needs names that share a character
    // and one with Latin letters, which the fixture's two schools do not offer.
    backend.onRequest(commandRoute(DataConfig::GET_USER_MODULE(), UserModuleData::kNameValueCmd),
                      [](const RecordedRequest&) {
                          json body = envelope(1, "ok", UserModuleData::kNameValueCmd);
                          body["items"] = {{{"id", "301"}, {"name", "实验小学"}},
                                           {{"id", "302"}, {"name", "第一中学"}},
                                           {{"id", "303"}, {"name", "Abc学堂"}},
                                           {{"id", "304"}, {"name", "中山中学"}}};
                          return Reply{.body = body.dump()};
                      });
    auto schools = std::make_shared<SchoolViewController>();
    schools->cityObj = NameValueModel::createWithModelId("c1", "青禾市", std::nullopt);
    schools->areaObj = NameValueModel::createWithModelId("11", "东城区", std::nullopt);
    // A plain screen at the bottom gives the picker a stack to push the class picker onto.
    auto nav = host(std::make_shared<BaseViewController>());
    nav->pushViewController(schools, false);
    ASSERT_TRUE(pickerWithList(nav));
    auto list = schools->areaView();
    EXPECT_EQ(list->searchBar()->placeholder(), "请输入学校名称");

    // Matches keep the order of the full list. Typing "学" finds all four names, while "abc" finds
    // none because the one Latin name begins with a capital.
    struct Case {
        std::string typed;
        std::vector<std::string> shown;
    } cases[] = {
        {.typed = "中", .shown = {"第一中学", "中山中学"}},
        {.typed = "abc", .shown = {}},
        {.typed = "Abc", .shown = {"Abc学堂"}},
        {.typed = "学", .shown = {"实验小学", "第一中学", "Abc学堂", "中山中学"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        ASSERT_TRUE(search(*list, c.typed));
        std::vector<std::string> names;
        for (const auto& item : list->searchDataList()) names.push_back(item->name);
        EXPECT_EQ(names, c.shown);
        // The results have their own table, so the filtered list and the rows shown are checked
        // separately.
        auto results = list->searchBar()->searchDisplay()->searchResultsTableView();
        EXPECT_EQ(results->numberOfRowsInSection(0), static_cast<long>(c.shown.size()));
        // Empties the bar for the next case, which would otherwise add to the old text. One key
        // press per UTF-16 unit: three for "Abc", one for "中".
        ASSERT_TRUE(input.pressBackspace(static_cast<int>(platform::text::utf16Length(c.typed))));
    }

    // The heading with the city and district heads the results too, and the
    // second result tapped is the second match, not the second school.
    ASSERT_TRUE(search(*list, "中"));
    // The results' heading view is read just below, so layout is run now rather than left to the
    // next frame.
    window->layoutIfNeeded();
    auto results = list->searchBar()->searchDisplay()->searchResultsTableView();
    auto heading = results->headerViewForSection(0);
    ASSERT_NE(heading, nullptr);
    EXPECT_EQ(platform::ui::EventInjector::textOf(*heading->subviews().front()), "青禾市 - 东城区");
    // This name is row 1 of the results and row 3 of the full list. Using the row on the full list
    // would open school 302, so the id checked below tells the two apart.
    ASSERT_TRUE(tapRowNamed(*results, "中山中学"));
    letTimePass();
    auto classes = std::dynamic_pointer_cast<ClassViewController>(nav->topViewController());
    ASSERT_NE(classes, nullptr);
    EXPECT_EQ(idOf(classes->schoolObj), "304");
}

TEST_F(AreaChain, ClassesAboveTheGradePickerAreNumberedAndCreatedOnlyWhereTheFormTakesThem) {
    struct Case {
        const char* edition;
        // Whether picking a numbered class sends a create request. It goes with the edition,
        // because the class is handed back to a registration form in one and to a business form in
        // the other.
        bool creates;
    } cases[] = {{.edition = "QuvKesmar", .creates = true}, {.edition = "QuvTarsel", .creates = false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.edition);
        asEdition(c.edition);
        reply(DataConfig::GET_USER_MODULE(), UserModuleData::kAddClassCmd, {{"classId", 57}});
        signInTestRole();
        // Leaves out whatever signing in sent, so the count of two list requests below is the
        // school list and the class list.
        backend.clearRequests();
        auto form = formWithDistrict(SupplementInfoViewController::kAddedRole);
        auto nav = host(form);
        form->navigationToSchoolVC();
        ASSERT_TRUE(pick(nav, "青禾实验小学"));
        auto classes = std::dynamic_pointer_cast<ClassViewController>(nav->topViewController());
        ASSERT_NE(classes, nullptr);
        // Waits for the class list to arrive before moving on; its request is one of the two
        // counted later.
        ASSERT_TRUE(pickerWithList(nav));
        // Adding a class leads to the grade picker, and a grade tapped there opens a second class
        // picker, separate from the one already on the stack.
        classes->navigationToAppendView();
        letTimePass();
        auto grades = std::dynamic_pointer_cast<GradeViewController>(nav->topViewController());
        ASSERT_NE(grades, nullptr);
        ASSERT_TRUE(tapRowNamed(*grades->tableView(), "小一"));
        letTimePass();
        auto numbered = std::dynamic_pointer_cast<ClassViewController>(nav->topViewController());
        ASSERT_NE(numbered, nullptr);
        EXPECT_TRUE(numbered->isAboveGradePicker());
        EXPECT_EQ(numbered->areaView()->tableView()->tableHeaderView(), nullptr) << "no search bar";
        EXPECT_EQ(numbered->areaView()->sectionName, "    青禾市 - 东城区 - 青禾实验小学 - 小一");
        const auto& items = numbered->areaView()->dataSource();
        // A numbered class has its number less 8 as its id: class 1 is -7, class 3 is -5 and class
        // 20 is 12. The id goes out as "classNum" when the class is created.
        ASSERT_EQ(items.size(), 20u);
        EXPECT_EQ(items.front()->name, "1班");
        EXPECT_EQ(items.front()->modelId, "-7");
        EXPECT_EQ(items.back()->modelId, "12");
        EXPECT_EQ(nameValueBodies().size(), 2u) << "the numbered classes come without a request";

        ASSERT_TRUE(tapRowNamed(*numbered->areaView()->tableView(), "3班"));
        // Without a business form to receive it the class is dropped: the numbered picker closes
        // and nothing is sent.
        if (!c.creates) {
            letTimePass();
            EXPECT_EQ(nav->topViewController(), grades) << "no business form on the stack: one screen back";
            EXPECT_TRUE(userBodies(UserModuleData::kAddClassCmd).empty());
            continue;
        }
        // The form returns after the server's reply to the create request, so this has to wait.
        ASSERT_TRUE(WAIT_FOR(nav->topViewController() == form));
        auto sent = userBodies(UserModuleData::kAddClassCmd);
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(sent[0]["className"], "3班");
        EXPECT_EQ(sent[0]["classNum"], -5);
        EXPECT_EQ(sent[0]["gradeNum"], 1);
        EXPECT_EQ(sent[0]["cityId"], "c1");
        // The district's id is sent as a number, while the city's stays text because ids such as
        // "c1" are not numeric.
        EXPECT_EQ(sent[0]["areaId"], 11);
        EXPECT_EQ(sent[0]["schoolId"], 3001) << "the signed-in role's own school comes over the field";
        // The form takes the id from the reply, not the -5 the class had in the list.
        EXPECT_EQ(idOf(form->classObj), "57");
        EXPECT_TRUE(form->classObj->isSelected);
        EXPECT_EQ(idOf(form->gradeObj), "1");
        // School, grade and class are joined with two spaces between them.
        EXPECT_EQ(form->schoolNameView()->valueTextField()->text(), "青禾实验小学  小一  3班");
    }
}

TEST_F(AreaChain, GradesCarryTheirIdsAndTheInterestClassIsCreatedWithANullName) {
    asEdition("QuvTarsel");
    // The picker is opened directly, so the choices its heading and the next screen need are set
    // by hand.
    auto grades = std::make_shared<GradeViewController>();
    grades->cityObj = NameValueModel::createWithModelId("c1", "青禾市", std::nullopt);
    // The empty district name is deliberate: the heading must not close the gap it leaves.
    grades->areaObj = NameValueModel::createWithModelId("11", "", std::nullopt);
    grades->schoolObj = NameValueModel::createWithModelId("301", "青禾实验小学", std::nullopt);
    auto nav = host(std::make_shared<BaseViewController>());
    nav->pushViewController(grades, false);
    letTimePass();
    EXPECT_EQ(grades->title(), "选择年级");
    // The rows are the grades together with the interest class, which the next tests tap in this
    // same table.
    EXPECT_EQ(grades->tableView()->numberOfRowsInSection(0), 25);
    auto heading = grades->tableView()->headerViewForSection(0);
    ASSERT_NE(heading, nullptr);
    EXPECT_EQ(platform::ui::EventInjector::textOf(*heading), "    青禾市 -  - 青禾实验小学")
        << "an empty name keeps its dashes";
    // A grade's id is neither its row nor the year in its name: the fourth year is 16, and one of
    // the kindergarten grades is negative.
    for (auto [grade, id] :
         std::vector<std::pair<std::string, std::string>>{{"学前班", "0"}, {"幼儿园托儿班", "-7"}, {"四年级", "16"}}) {
        ASSERT_TRUE(tapRowNamed(*grades->tableView(), grade));
        letTimePass();
        auto classes = std::dynamic_pointer_cast<ClassViewController>(nav->topViewController());
        ASSERT_NE(classes, nullptr) << grade;
        EXPECT_EQ(idOf(classes->gradeObj), id) << grade;
        // Returns to the grade picker, so the next name is tapped on the same table.
        nav->popViewController(false);
        letTimePass();
    }
}

TEST_F(AreaChain, TheInterestClassIsCreatedWithANullNameAndHandedToTheForm) {
    asEdition("QuvTarsel");
    struct Case {
        const char* what;
        // Decides whether the form or a plain screen sits at the bottom of the stack. The reply is
        // the same in the first two cases, so the difference in outcome comes from the stack.
        bool formOnStack;
        json reply;
        bool backOnForm;
        // Left empty for a success; otherwise the text that must show while the picker stays open.
        std::string prompt;
    } cases[] = {
        {.what = "the form gets the new class",
         .formOnStack = true,
         .reply = {{"state", 1}, {"msg", "ok"}, {"classId", 88}},
         .backOnForm = true},
        {.what = "without the form only the grade picker closes",
         .formOnStack = false,
         .reply = {{"state", 1}, {"msg", "ok"}, {"classId", 88}},
         .backOnForm = false},
        {.what = "a refusal keeps the picker with the server's text",
         .formOnStack = true,
         .reply = {{"state", 0}, {"msg", "学校不存在"}},
         .backOnForm = false,
         .prompt = "学校不存在"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The wait below is for exactly one create request, so requests of the case before must
        // not count.
        backend.clearRequests();
        // Removes a text still showing from an earlier case, which could satisfy the wait for this
        // one's prompt.
        clearOverlays();
        json body = c.reply;
        body["cmd"] = UserModuleData::kAddClassCmd;
        backend.on(commandRoute(DataConfig::GET_USER_MODULE(), UserModuleData::kAddClassCmd),
                   Reply{.body = body.dump()});
        // Built even where it stays off the stack, since it supplies the city and district for the
        // picker.
        auto form = formWithDistrict(SupplementInfoViewController::kAddedRole);
        auto nav =
            host(c.formOnStack ? std::shared_ptr<BaseViewController>(form) : std::make_shared<BaseViewController>());
        // A screen between the form and the picker makes the two ways back differ: going to the
        // form skips this screen, closing just the picker lands on it.
        auto below = std::make_shared<BaseViewController>();
        nav->pushViewController(below, false);
        auto grades = std::make_shared<GradeViewController>();
        grades->cityObj = form->cityObj;
        grades->areaObj = form->areaObj;
        grades->schoolObj = NameValueModel::createWithModelId("301", "青禾实验小学", std::nullopt);
        nav->pushViewController(grades, false);
        letTimePass();
        ASSERT_TRUE(tapRowNamed(*grades->tableView(), "兴趣班"));
        ASSERT_TRUE(WAIT_FOR(userBodies(UserModuleData::kAddClassCmd).size() == 1));
        auto sent = userBodies(UserModuleData::kAddClassCmd)[0];
        // Must come before the null check: reading a missing key of this body by index would
        // create it as null, and the next line would pass for a field that was not sent.
        ASSERT_TRUE(sent.contains("className"));
        EXPECT_TRUE(sent["className"].is_null());
        // The interest class has a grade number of its own and class number 0; no numbered class
        // picker comes between.
        EXPECT_EQ(sent["gradeNum"], 30);
        EXPECT_EQ(sent["classNum"], 0);
        if (!c.prompt.empty()) {
            ASSERT_TRUE(WAIT_FOR(overlaysShow(c.prompt)));
            EXPECT_EQ(top(nav), grades);
            continue;
        }
        // Waits for the picker to leave before asking what is on top, since it stays until the
        // server has answered.
        ASSERT_TRUE(WAIT_FOR(nav->topViewController() != grades));
        if (c.backOnForm) {
            EXPECT_EQ(top(nav), form);
            // The request carried a null name, so the name on the form comes from the app's side
            // and the id from the reply.
            EXPECT_EQ(nameOf(form->classObj), "兴趣班");
            EXPECT_EQ(idOf(form->classObj), "88");
            EXPECT_TRUE(form->classObj->isSelected);
            EXPECT_EQ(form->gradeObj, nullptr) << "no grade is handed over";
        } else {
            EXPECT_EQ(top(nav), below);
        }
    }
}

TEST_F(AreaChain, AddingASchoolLeadsThroughTheGradePickerBackToTheForm) {
    asEdition("QuvTarsel");
    // Set up in advance for the last step, where the interest class is created under the new
    // school.
    reply(DataConfig::GET_USER_MODULE(), UserModuleData::kAddClassCmd, {{"classId", 90}});
    auto form = formWithDistrict(SupplementInfoViewController::kAddedRole);
    auto nav = host(form);
    form->navigationToSchoolVC();
    auto schools = std::dynamic_pointer_cast<SchoolViewController>(pickerWithList(nav));
    ASSERT_NE(schools, nullptr);
    schools->navigationToAppendView();
    letTimePass();
    auto append = std::dynamic_pointer_cast<AppendSchoolViewController>(nav->topViewController());
    ASSERT_NE(append, nullptr);
    EXPECT_EQ(append->title(), "添加学校");

    // An empty name is refused with an alert and sends nothing.
    ASSERT_TRUE(tap(*append->ensureButton()));
    // The alert comes from a check made before any request, so it is there right after the tap.
    ASSERT_EQ(platform::ui::AlertView::visibleAlerts().size(), 1u);
    auto alert = platform::ui::AlertView::visibleAlerts().front();
    EXPECT_EQ(alert->title(), "温馨提示");
    EXPECT_EQ(alert->message(), "请输入学校名称");
    // Closed before going on, because an open alert would stand between the following taps and the
    // form.
    alert->dismissWithClickedButtonIndex(0, false);
    letTimePass();

    // A refusal shows the server's text and keeps the name; blanks are sent as typed.
    replyFailure(DataConfig::GET_USER_MODULE(), UserModuleData::kAddSchoolCmd, 0, "学校已存在");
    // The tap gives the field the keyboard; the characters typed next go to whatever has it.
    ASSERT_TRUE(tap(*append->nameField()));
    ASSERT_TRUE(input.typeEachCharacter(" 新星 小学"));
    ASSERT_TRUE(tap(*append->ensureButton()));
    ASSERT_TRUE(WAIT_FOR(overlaysShow("学校已存在")));
    EXPECT_EQ(append->nameField()->text(), " 新星 小学");
    clearOverlays();

    // Replaces the refusal on the same route. The name was kept, so tapping the button again is
    // enough to resend it.
    reply(DataConfig::GET_USER_MODULE(), UserModuleData::kAddSchoolCmd, {{"schoolId", 3109}});
    ASSERT_TRUE(tap(*append->ensureButton()));
    ASSERT_TRUE(WAIT_FOR(std::dynamic_pointer_cast<GradeViewController>(nav->topViewController()) != nullptr));
    // The name field left with its screen; its keyboard slides away after the push.
    letTimePass();
    EXPECT_FALSE(platform::ui::Keyboard::shared()->isVisible());
    auto sent = userBodies(UserModuleData::kAddSchoolCmd);
    // The refused and the accepted attempt; the empty name sent nothing, so index 1 is the
    // accepted one.
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[1]["schoolName"], " 新星 小学");
    EXPECT_EQ(sent[1]["cityId"], "c1");
    EXPECT_EQ(sent[1]["areaId"], 11);
    auto grades = std::dynamic_pointer_cast<GradeViewController>(nav->topViewController());
    // The new school is chosen under the id the server gave it, and it is what the grade picker
    // passes on to the form.
    EXPECT_EQ(idOf(grades->schoolObj), "3109");
    EXPECT_TRUE(grades->schoolObj->isSelected);
    EXPECT_EQ(platform::ui::EventInjector::textOf(*grades->tableView()->headerViewForSection(0)),
              "    青禾市 - 东城区 -  新星 小学");

    ASSERT_TRUE(tapRowNamed(*grades->tableView(), "兴趣班"));
    ASSERT_TRUE(WAIT_FOR(nav->topViewController() == form));
    // The form was opened without a school, so both the new school and its class reach it in this
    // one return.
    EXPECT_EQ(idOf(form->schoolObj), "3109");
    EXPECT_EQ(idOf(form->classObj), "90");
    // There is no grade between the two names, and the blank typed before the school's name is
    // still there.
    EXPECT_EQ(form->schoolNameView()->valueTextField()->text(), " 新星 小学  兴趣班");
}

TEST_F(AreaChain, AFailedListShowsTheLoginTextAndComingBackAsksAgain) {
    asEdition("QuvTarsel");
    // The form asks for the registration profile first; an empty one fills nothing.
    reply(DataConfig::GET_USER_MODULE(), UserModuleData::kGetPerfectInfoCmd);
    auto form = std::make_shared<RegisterGuideViewController>();
    auto nav = host(form);
    form->navigationToCityVC();
    ASSERT_TRUE(pick(nav, "青禾市"));
    ASSERT_TRUE(pickerWithList(nav));
    // Goes back from the districts to the cities, whose list is still there. The requests are one
    // for the cities and two for the districts, three in all.
    nav->popViewController(false);
    ASSERT_TRUE(pick(nav, "青禾市"));
    // The second district list must have arrived before it is counted and before the route is
    // turned into a failure below.
    ASSERT_TRUE(pickerWithList(nav));
    EXPECT_EQ(nameValueBodies().size(), 3u) << "the district picker asks again on a second visit";

    replyFailure(DataConfig::GET_USER_MODULE(), UserModuleData::kNameValueCmd, 0, "服务器的话");
    // The tap is on the district list already loaded; the failure meets the school picker it
    // opens.
    ASSERT_TRUE(pick(nav, "东城区"));
    ASSERT_TRUE(WAIT_FOR(overlaysShow("数据加载失败，请稍后再试")));
    // A failed list hides the server's own words behind a fixed text, whereas a refused school or
    // class shows them.
    EXPECT_FALSE(overlaysShow("服务器的话"));
}

TEST_F(AreaChain, TheSampleSchoolAnswersTheWholeChain) {
    // Sets the edition without the fixture's small lists, so the answers come from the sample
    // school alone.
    runAs("QuvTarsel");
    auto school = SampleSchool::load(SampleSchool::defaultFile());
    ASSERT_NE(school, nullptr);
    school->serveOn(backend);
    auto form = std::make_shared<RegisterGuideViewController>();
    auto nav = host(form);
    form->navigationToCityVC();
    for (const char* name : {"青禾市", "东城区", "青禾实验小学", "三年级一班"}) ASSERT_TRUE(pick(nav, name)) << name;
    ASSERT_EQ(top(nav), form);
    // The names are those of the fixture's lists but city, district and school have other ids,
    // which shows that the sample data answered.
    EXPECT_EQ(idOf(form->cityObj), "c01");
    EXPECT_EQ(idOf(form->areaObj), "201");
    EXPECT_EQ(idOf(form->schoolObj), "3101");
    EXPECT_EQ(idOf(form->classObj), "41");
}

TEST_F(AreaChain, ListStylesDecideSearchBarHeadingAndTheHostScreen) {
    // Heading and search bar vary separately: style 0 has the bar alone, style 1 neither, and
    // style 2 both.
    struct Case {
        int64_t style;
        bool searchBar;
        double heading;
    } cases[] = {{.style = 0, .searchBar = true, .heading = 0},
                 {.style = 1, .searchBar = false, .heading = 0},
                 {.style = 2, .searchBar = true, .heading = 44}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.style);
        auto screen = std::make_shared<BaseViewController>();
        host(screen);
        auto list = AreaView::initWithFrame(platform::ui::Rect(0, 0, 320, 400), c.style);
        list->setViewControllerDelegate(screen);
        // Set for every style, which shows that the heading's height follows from the style and
        // not from there being a text.
        list->sectionName = "青禾市";
        screen->view()->addSubview(list);
        letTimePass();
        auto table = list->tableView();
        EXPECT_EQ(list->searchBar() != nullptr, c.searchBar);
        EXPECT_EQ(table->tableHeaderView() != nullptr, c.searchBar);
        EXPECT_EQ(list->viewControllerDelegate() == screen, c.searchBar) << "style 1 takes no host screen";
        EXPECT_EQ(table->numberOfRowsInSection(0), 0) << "no items, no rows";
        EXPECT_EQ(list->heightForHeaderInSection(*table, 0), c.heading);

        // Without a delegate a tap only deselects.
        list->setDataSource({NameValueModel::createWithModelId("1", "甲", std::nullopt),
                             NameValueModel::createWithModelId("2", "乙", std::nullopt)});
        // The table was shown with no rows, so it has to ask for them again before one can be
        // tapped.
        table->reloadData();
        ASSERT_TRUE(tapRowNamed(*table, "乙"));
        EXPECT_FALSE(table->indexPathForSelectedRow().has_value());
    }
}

TEST_F(AreaChain, AnOwnProfileSchoolListLeavesRoomForCustomerServiceAndOpensNoClassPicker) {
    asEdition("QuvTarsel");
    struct Case {
        int64_t purpose;
        // Whether the customer-service link stands below the list. It also decides where a picked
        // school goes.
        bool link;
    } cases[] = {// The own profile last: its link opens the customer-service screen,
                 // whose first request puts a spinner over the window.
                 {.purpose = AreaPickerViewController::kServiceOrder, .link = false},
                 {.purpose = AreaPickerViewController::kOwnProfile, .link = true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.purpose);
        auto schools = std::make_shared<SchoolViewController>();
        schools->cityObj = NameValueModel::createWithModelId("c1", "青禾市", std::nullopt);
        schools->areaObj = NameValueModel::createWithModelId("11", "东城区", std::nullopt);
        schools->registerOrOpenType = c.purpose;
        auto nav = host(std::make_shared<BaseViewController>());
        nav->pushViewController(schools, false);
        ASSERT_TRUE(pickerWithList(nav));
        EXPECT_EQ(schools->bottomButton() != nullptr, c.link);
        // The link takes its 44 points from the list, so list and link together must fill the same
        // height as a list without a link.
        const double full = schools->areaView()->frame().height() + (c.link ? 44 : 0);
        EXPECT_EQ(full, LoginForm::applicationFrameHeight() - 44);
        // The fixture has no classes for this school; that does not matter, since the check is
        // whether a class picker opens, not what it lists.
        ASSERT_TRUE(pick(nav, "第一中学"));
        auto classes = std::dynamic_pointer_cast<ClassViewController>(nav->topViewController());
        EXPECT_EQ(classes != nullptr, !c.link) << "an own profile's school goes to the person detail by name";
        if (!c.link) continue;
        // This follows the pick, so the school picker must still be showing with its link within
        // reach of a tap.
        ASSERT_TRUE(tap(*schools->bottomButton()));
        letTimePass();
        EXPECT_EQ(screenClassName(*nav->topViewController()), "CustomerServiceViewController");
    }
}

TEST_F(AreaChain, IdsReadAsIntegersNeverOverflow) {
    // Digits are read up to the first other character: "12abc" gives 12, and with no leading
    // digits the result is 0. Values too large for 64 bits stop at the nearest limit instead of
    // wrapping round.
    struct Case {
        std::string id;
        int64_t value;
    } cases[] = {{.id = "41", .value = 41},
                 {.id = "-7", .value = -7},
                 {.id = "0041", .value = 41},
                 {.id = "12abc", .value = 12},
                 {.id = "abc", .value = 0},
                 {.id = "", .value = 0},
                 {.id = "99999999999999999999999", .value = std::numeric_limits<int64_t>::max()},
                 {.id = "-99999999999999999999999", .value = std::numeric_limits<int64_t>::min()}};
    for (const auto& c : cases) {
        EXPECT_EQ(AreaPickerViewController::integerIdOf(NameValueModel::createWithModelId(c.id, "", std::nullopt)),
                  c.value)
            << c.id;
    }
    // A missing choice reads as 0, the same as an empty id, so callers need no null check first.
    EXPECT_EQ(AreaPickerViewController::integerIdOf(nullptr), 0);
}

TEST_F(AreaChain, APoppedPickerGoesAwayWithItsListAndSearchBar) {
    asEdition("QuvTarsel");
    // Weak pointers watch the two objects without keeping them alive. They are declared outside
    // the block so they can be asked after it.
    std::weak_ptr<platform::ui::ViewController> gone;
    std::weak_ptr<AreaView> list;
    {
        auto nav = host(std::make_shared<BaseViewController>());
        auto schools = std::make_shared<SchoolViewController>();
        schools->cityObj = NameValueModel::createWithModelId("c1", "青禾市", std::nullopt);
        schools->areaObj = NameValueModel::createWithModelId("11", "东城区", std::nullopt);
        nav->pushViewController(schools, false);
        ASSERT_TRUE(pickerWithList(nav));
        // Searching first brings the search display into use, so its link back to the screen is
        // part of what is tested.
        ASSERT_TRUE(search(*schools->areaView(), "中"));
        gone = schools;
        list = schools->areaView();
        // Gives up the test's own reference, so the pop below is what decides whether the screen
        // lives on.
        schools.reset();
        nav->popViewController(false);
        letTimePass();
        // The window would otherwise keep the whole stack alive after the block ends.
        window->setRootViewController(nullptr);
    }
    // The list's request lets go of the screen once its worker thread is done with it.
    EXPECT_TRUE(WAIT_FOR(gone.expired())) << "the search bar holds its host screen weakly";
    // Asked after the wait, because the screen holds the list and has to go first.
    EXPECT_TRUE(list.expired());
}

}  // namespace
