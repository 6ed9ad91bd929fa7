// The grade, class and relation choosers opened by route as the person
// card opens them: the lists asked of the loopback back end (50008 by grade
// and school, 100029), the caller's item ticked, the grade-then-class
// steps, the delegate operation of each edition, the customer-service bar
// under a class list, and failures that leave the list as it was.
#include <nlohmann/json.hpp>

#include <set>

#include "data/DataConfig.h"
#include "data/Edition.h"
#include "data/HttpTransport.h"
#include "desk/MainIndexModuleData.h"
#include "helpers/BaseHelperTheme.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TableViewCell.h"
#include "session/BasicModuleData.h"
#include "session/UserModuleData.h"
#include "session/UserModuleModels.h"
#include "settings/RelationSelectViewController.h"
#include "settings/account/GradeAndClassSelectViewController.h"
#include "settings/account/ProfileChoiceLook.h"
#include "shell/RouteHelper.h"
#include "tests/settings/CentreFixture.h"
#include "tests/support/Waiting.h"
#include "web/BaseWebViewController.h"

using namespace quv;
using namespace quv::test;
namespace ui = platform::ui;
using nlohmann::json;

namespace {

const CentreRole kChooserParent{.id = 6001, .type = 2, .name = "林海", .className = "三年级一班"};

// The grades of school 3101 and the classes of each, as the back end lists them.
json chooserItemsFor(int64_t schoolId, int64_t gradeId) {
    // Any school but 3101 has an empty list, which the case with school 3999 relies on.
    if (schoolId != 3101) return json::array();
    // Grade 0 asks for the grades themselves and another number for the classes of that grade.
    // Grades and the classes of grade 3 both have two items, while every other grade has the
    // single class 21, which lets a test tell the lists apart by size.
    if (gradeId == 0) return json::array({{{"id", "2"}, {"name", "二年级"}}, {{"id", "3"}, {"name", "三年级"}}});
    if (gradeId == 3)
        return json::array({{{"id", "41"}, {"name", "三年级一班"}}, {{"id", "42"}, {"name", "三年级二班"}}});
    return json::array({{{"id", "21"}, {"name", "二年级一班"}}});
}

// What an opener heard, one line a call: "2:<type>:<id>:<name>",
// "3:<type>:<id>:<name>:<grade>" or "relation:<name>".
class ChooserOpenerBase : public BaseViewController {
public:
    std::vector<std::string> heard;

protected:
    // The grade decides the form of the line: type 1 with class 41 and grade 3 gives
    // "3:1:41:三年级一班:3", and the same without a grade gives "2:1:41:三年级一班". A null value is written
    // as "-" instead of being followed.
    void note(int64_t type, const std::shared_ptr<NameValueModel>& value, std::optional<int64_t> grade) {
        std::string line = std::string(grade ? "3:" : "2:") + std::to_string(type) + ":" +
                           (value ? value->modelId + ":" + value->name : "-");
        if (grade) line += ":" + std::to_string(*grade);
        heard.push_back(line);
    }
};

// Answers every operation, as the person card does.
class ChooserFullOpener : public ChooserOpenerBase,
                          public GradeAndClassSelectViewControllerDelegate,
                          public RelationSelectViewControllerDelegate {
public:
    void tableViewdidSelectType(int64_t type, const std::shared_ptr<NameValueModel>& value) override {
        note(type, value, std::nullopt);
    }
    // Differs from the operation above only by the grade, which the note keeps, so the lines heard
    // show which of the two the chooser called.
    void tableViewdidSelectType(int64_t type, const std::shared_ptr<NameValueModel>& value, int64_t grade) override {
        note(type, value, grade);
    }
    void tableViewdidRelationValue(const std::string& relation) override { heard.push_back("relation:" + relation); }
};

// Answers only the operation with the grade.
class ChooserGradeOnlyOpener : public ChooserOpenerBase, public GradeAndClassSelectViewControllerDelegate {
public:
    using GradeAndClassSelectViewControllerDelegate::tableViewdidSelectType;
    // Overriding one overload would hide the other, hence the using declaration above. A call
    // without the grade ends in the base class and leaves nothing in the list of lines heard.
    void tableViewdidSelectType(int64_t type, const std::shared_ptr<NameValueModel>& value, int64_t grade) override {
        note(type, value, grade);
    }
};

}  // namespace

class ProfileChoosers : public CentreTest {
protected:
    // The parent is signed in once for the whole test. The cases then change only the edition and
    // the answers of the back end.
    void SetUp() override {
        CentreTest::SetUp();
        signIn({kChooserParent});
    }
    // 50008 answered by the body's grade and school; the classes of the grades in `failing` are refused.
    void serveGrades(std::set<int64_t> failing = {}) {
        // The set of refused grades is copied into the handler, which runs long after this call
        // has returned. It is fixed from then on, so a test that wants other refusals has to call
        // this again.
        backend.onRequest(commandRoute(DataConfig::GET_BASIC_MODULE(), BasicModuleData::kClassInfoByGradeCmd),
                          [failing](const RecordedRequest& request) {
                              // A request without a body is read as an empty object. Its grade
                              // then becomes -1, which is different from the 0 that asks for the
                              // grades, and its school 0, which has an empty list.
                              const json body = request.json ? *request.json : json::object();
                              const int64_t grade = body.value("gradeId", int64_t{-1});
                              const int64_t cmd = BasicModuleData::kClassInfoByGradeCmd;
                              // A refusal is an ordinary reply whose envelope carries 0 and a
                              // message in place of 1 and the items. The tests look for this
                              // message on the overlay.
                              if (failing.count(grade)) return Reply{.body = envelope(0, "班级列表出错", cmd).dump()};
                              json reply = envelope(1, "ok", cmd);
                              reply["items"] = chooserItemsFor(body.value("schoolId", int64_t{0}), grade);
                              return Reply{.body = reply.dump()};
                          });
    }
    std::vector<json> gradeBodies() {
        return bodiesFor(DataConfig::GET_BASIC_MODULE(), BasicModuleData::kClassInfoByGradeCmd);
    }
    // Opens the chooser by route from the opener, with the values as the person card passes them (texts).
    template <class Opener>
    std::shared_ptr<Opener> openGrades(int64_t type, const std::string& school, const std::string& grade,
                                       const std::string& classId, int64_t gradeId = 0) {
        // The opener has to be on a navigation stack before the route is followed, because the
        // chooser is pushed onto that stack and later returns to it. The stack and the chooser are
        // kept in the fixture and replaced by each call.
        auto opener = std::make_shared<Opener>();
        nav = host(opener);
        RouteHelper::navigationToVCWithSelf(opener, "GradeAndClassSelectViewController", [&](RouteParameters& p) {
            p["delegate"] = std::static_pointer_cast<ui::ViewController>(opener);
            // The type and gradeId travel as numbers, but the school and the two ids to be ticked
            // as text, so the chooser has to convert them before it compares or sends them.
            p["selectType"] = type;
            p["schoolId"] = school;
            p["selectRowId"] = grade;
            p["selectClassRowId"] = classId;
            p["gradeId"] = gradeId;
        });
        letTimePass();
        // Becomes null when the route opened something else or nothing at all.
        chooser = std::dynamic_pointer_cast<GradeAndClassSelectViewController>(nav->topViewController());
        return opener;
    }
    // "name" for each row, "name✓" for a ticked one, "name✓*" when its text has the theme colour.
    std::vector<std::string> rowsOf(ui::TableView& table) {
        // The cells exist only after a layout. A row for which the table has no cell is left out,
        // so a list longer than the screen would come back shortened.
        layOut();
        std::vector<std::string> rows;
        for (long row = 0; row < table.numberOfRowsInSection(0); ++row) {
            auto cell = table.cellForRowAtIndexPath({0, row});
            if (!cell) continue;
            std::string line = cell->textLabel()->text();
            if (cell->accessoryType() == ui::TableViewCellAccessoryType::Checkmark) line += "✓";
            // The star does not depend on the tick. A row in the theme colour without a tick would
            // read "name*" and match none of the expected lists.
            if (cell->textLabel()->textColor() == BaseHelperTheme::currentThemeColor()) line += "*";
            rows.push_back(line);
        }
        return rows;
    }
    bool chooserShown() const { return nav && nav->topViewController() == chooser; }

    std::shared_ptr<BaseNavigationViewController> nav;
    std::shared_ptr<GradeAndClassSelectViewController> chooser;
};

TEST_F(ProfileChoosers, GradeThenClassTicksTheCallersItemsAndReportsByTheEditionsOperation) {
    struct Case {
        const char* edition;
        bool gradeOnlyOpener;
        std::vector<std::string> classRows;  // the class list as it shows
        bool footer;
        std::vector<std::string> heard;
    };
    // The same tap is reported in three ways: with the grade in kWendaroProvince, without it in
    // the other editions, and not at all when the opener answers only the operation with the grade
    // but the edition uses the other. Class 42 is ticked throughout, as the caller passes it,
    // while class 41 is the one chosen.
    const std::vector<Case> cases = {
        {.edition = edition::kWendaroProvince,
         .classRows = {"三年级一班", "三年级二班✓*"},
         .footer = true,
         .heard = {"3:1:41:三年级一班:3"}},
        {.edition = edition::kWendaro,
         .classRows = {"三年级一班", "三年级二班✓"},
         .footer = true,
         .heard = {"2:1:41:三年级一班"}},
        {.edition = edition::kWendaro,
         .gradeOnlyOpener = true,
         .classRows = {"三年级一班", "三年级二班✓"},
         .footer = true,
         .heard = {}},
        {.edition = edition::kSorvik,
         .classRows = {"三年级一班", "三年级二班✓"},
         .footer = true,
         .heard = {"2:1:41:三年级一班"}},
        {.edition = edition::kTarsel,
         .classRows = {"三年级一班", "三年级二班✓"},
         .footer = false,
         .heard = {"2:1:41:三年级一班"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.edition) + (c.gradeOnlyOpener ? " (opener with the grade only)" : ""));
        runAs(c.edition);
        serveGrades();
        // The requests are read by position below, so those of the previous case must be gone
        // first.
        backend.clearRequests();
        std::shared_ptr<ChooserOpenerBase> opener;
        if (c.gradeOnlyOpener) {
            opener = openGrades<ChooserGradeOnlyOpener>(2, "", "3", "42");
        } else {
            opener = openGrades<ChooserFullOpener>(2, "", "3", "42");
        }
        ASSERT_TRUE(chooser);
        ASSERT_TRUE(WAIT_FOR(chooser->dataSource().size() == 2));
        // School 0 stands for the role's own school; the grades are listed first.
        EXPECT_EQ(gradeBodies().at(0).value("schoolId", int64_t{0}), 3101);
        // The default of -1 makes a missing gradeId fail here; with a default of 0 it would pass
        // for a request for the grades.
        EXPECT_EQ(gradeBodies().at(0).value("gradeId", int64_t{-1}), 0);
        EXPECT_EQ(chooser->title(), "选择年级");
        EXPECT_FALSE(chooser->tableFootView());
        // Read after the edition has been set, since the look is that of the current edition.
        const bool themed = ProfileChoiceLook::current().themedChoice;
        EXPECT_EQ(rowsOf(*chooser->tableView()), (std::vector<std::string>{"二年级", themed ? "三年级✓*" : "三年级✓"}));

        // Choosing the grade lists its classes; nothing is reported and the chooser stays.
        ASSERT_TRUE(tapIn(*chooser->view(), "三年级"));
        // The size alone says nothing here, because the two grades listed before already satisfy
        // it. The second request has to be counted as well, and the time that passes next lets its
        // answer reach the table.
        ASSERT_TRUE(WAIT_FOR(gradeBodies().size() == 2 && chooser->dataSource().size() == 2));
        letTimePass();
        EXPECT_EQ(gradeBodies().at(1).value("gradeId", int64_t{0}), 3);
        EXPECT_TRUE(opener->heard.empty());
        EXPECT_TRUE(chooserShown());
        EXPECT_EQ(chooser->title(), "选择班级");
        EXPECT_EQ(rowsOf(*chooser->tableView()), c.classRows);
        // A bar that exists but has been taken off the screen counts as no bar, so its superview
        // is checked too.
        EXPECT_EQ(chooser->tableFootView() && chooser->tableFootView()->superview(), c.footer);
        if (c.footer) {
            EXPECT_TRUE(showsText(GradeAndClassSelectViewController::kFooterTitle));
        }

        // Choosing a class reports it (type 1) and closes the chooser.
        ASSERT_TRUE(tapIn(*chooser->view(), "三年级一班"));
        EXPECT_EQ(opener->heard, c.heard);
        EXPECT_EQ(nav->topViewController(), opener);
    }
}

TEST_F(ProfileChoosers, OneListModesTickOnlyAMatchingIdAndAFailureKeepsTheList) {
    struct Case {
        const char* name;
        // Type 0 lists the grades and type 1 the classes of gradeId. Each is a single step, so the
        // first tap already reports and closes, unlike type 2, where the first tap only leads on
        // to the classes.
        int64_t type;
        // The field called grade is the id to be ticked in either list. For a class list it is
        // compared with class ids, so "99" matches none of 41 and 42 and no row is ticked.
        std::string school, grade;
        int64_t gradeId;
        std::set<int64_t> failing;
        std::string title;
        std::vector<std::string> rows;
        std::string tap;
        std::vector<std::string> heard;
    };
    const std::vector<Case> cases = {
        {.name = "a grade of the role's school",
         .type = 0,
         .school = "0",
         .grade = "2",
         .title = "选择年级",
         .rows = {"二年级✓", "三年级"},
         .tap = "三年级",
         .heard = {"2:0:3:三年级"}},
        {.name = "an id that matches nothing ticks nothing",
         .type = 1,
         .school = "3101",
         .grade = "99",
         .gradeId = 3,
         .title = "选择班级",
         .rows = {"三年级一班", "三年级二班"},
         .tap = "三年级二班",
         .heard = {"2:1:42:三年级二班"}},
        {.name = "another school's list is its own",
         .type = 0,
         .school = "3999",
         .grade = "2",
         .title = "选择年级",
         .rows = {},
         .tap = "",
         .heard = {}},
        {.name = "a failed class list stays empty and shows why",
         .type = 1,
         .school = "3101",
         .grade = "41",
         .gradeId = 3,
         .failing = {3},
         .title = "选择班级",
         .rows = {},
         .tap = "",
         .heard = {}},
    };
    runAs(edition::kTarsel);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        backend.clearRequests();
        // Served anew for each case, because the refused grades are fixed when the handler is
        // made.
        serveGrades(c.failing);
        auto opener = openGrades<ChooserFullOpener>(c.type, c.school, c.grade, "", c.gradeId);
        ASSERT_TRUE(chooser);
        // Two of the cases end with an empty list, so there is no number of rows to wait for. The
        // test waits instead until its one request has been answered and nothing is left to
        // deliver; an empty table seen earlier could simply be one not yet filled.
        ASSERT_TRUE(WAIT_FOR(gradeBodies().size() == 1 && HttpTransport::shared()->transfersUnderWay() == 0));
        // The outcome is on a global queue on its way to the main queue.
        ASSERT_TRUE(WAIT_FOR(nothingUnderWay()));
        letTimePass();
        EXPECT_EQ(gradeBodies().at(0).value("schoolId", int64_t{0}), c.school == "0" ? 3101 : std::stoll(c.school));
        EXPECT_EQ(gradeBodies().at(0).value("gradeId", int64_t{-1}), c.gradeId);
        EXPECT_EQ(chooser->title(), c.title);
        EXPECT_EQ(rowsOf(*chooser->tableView()), c.rows);
        EXPECT_FALSE(chooser->tableFootView());
        if (!c.failing.empty()) {
            EXPECT_TRUE(overlaysShow("班级列表出错"));
        }
        if (!c.tap.empty()) {
            ASSERT_TRUE(tapIn(*chooser->view(), c.tap));
        }
        EXPECT_EQ(opener->heard, c.heard);
        // A case without a tap must leave the chooser on top, even when its list is empty or was
        // refused. After a tap it must be gone.
        EXPECT_EQ(chooserShown(), c.tap.empty());
        clearOverlays();
    }
}

TEST_F(ProfileChoosers, ClassesThatCannotBeHadBringTheGradesBack) {
    runAs(edition::kWendaroProvince);
    serveGrades({3});
    auto opener = openGrades<ChooserFullOpener>(2, "3101", "", "41");
    ASSERT_TRUE(WAIT_FOR(chooser->dataSource().size() == 2));
    ASSERT_TRUE(tapIn(*chooser->view(), "三年级"));
    // Waits for the message as well as for the second request, since the grades come back only
    // after the refusal has been handled.
    ASSERT_TRUE(WAIT_FOR(gradeBodies().size() == 2 && overlaysShow("班级列表出错")));
    letTimePass();
    // The grades again, the chosen one ticked; no stale grade can be taken for a class.
    EXPECT_EQ(chooser->title(), "选择年级");
    EXPECT_EQ(rowsOf(*chooser->tableView()), (std::vector<std::string>{"二年级", "三年级✓*"}));
    EXPECT_FALSE(chooser->tableFootView() && chooser->tableFootView()->superview());
    clearOverlays();
    ASSERT_TRUE(tapIn(*chooser->view(), "二年级"));
    // Grade 2 has one class and the list of grades two items, so a size of 1 can only mean that
    // the classes have arrived.
    ASSERT_TRUE(WAIT_FOR(gradeBodies().size() == 3 && chooser->dataSource().size() == 1));
    ASSERT_TRUE(tapIn(*chooser->view(), "二年级一班"));
    // The grade reported is 2, the one chosen last, and not the 3 whose classes were refused. A
    // chooser that held on to the first choice would report class 21 under the wrong grade.
    EXPECT_EQ(opener->heard, (std::vector<std::string>{"3:1:21:二年级一班:2"}));
}

TEST_F(ProfileChoosers, TheCustomerServiceBarLeadsWhereTheEditionSays) {
    standInFor({"CustomerServiceViewController"});
    struct Case {
        const char* edition;
        bool page;  // the online customer-service page, else the customer-service screen
    };
    const std::vector<Case> cases = {
        {.edition = edition::kWendaro, .page = true},
        {.edition = edition::kWendaroProvince, .page = true},
        {.edition = edition::kSorvik, .page = false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.edition);
        runAs(c.edition);
        serveGrades();
        // Type 1 with grade 3 opens directly on the classes, where the bar is shown. The opener
        // returned is not needed, as nothing is chosen here, and the stack keeps it alive.
        openGrades<ChooserFullOpener>(1, "3101", "", "", 3);
        ASSERT_TRUE(WAIT_FOR(chooser->dataSource().size() == 2));
        ASSERT_TRUE(chooser->tableFootView());
        ASSERT_TRUE(tapIn(*chooser->tableFootView(), GradeAndClassSelectViewController::kFooterTitle));
        if (c.page) {
            auto page = std::dynamic_pointer_cast<BaseWebViewController>(nav->topViewController());
            ASSERT_TRUE(page);
            EXPECT_EQ(page->title(), "留言");
            // The address depends on the edition, so the expected one is asked for at this point,
            // after the edition has been set, and is not written out.
            EXPECT_EQ(page->urlString, MainIndexModuleData::getOurWebsiteHtmlUrlWithEnum(
                                           MainIndexModuleData::kOnlineCustomerServicePage));
        } else {
            auto opened = std::dynamic_pointer_cast<CentreStandIn>(nav->topViewController());
            ASSERT_TRUE(opened);
            EXPECT_EQ(opened->madeFor, "CustomerServiceViewController");
        }
    }
}

TEST_F(ProfileChoosers, TheRelationChooserKeepsTheServersOrderAndTicksTheCallersRelation) {
    struct Case {
        const char* edition;
        std::string relation;
        std::vector<std::string> rows;
    };
    // The relation is matched by its name, as it has no id. "外婆" is not among the four sent by the
    // server, so nothing is ticked and no row is added for it.
    const std::vector<Case> cases = {
        {.edition = edition::kWendaroProvince, .relation = "母亲", .rows = {"父亲", "母亲✓*", "爷爷", "其他"}},
        {.edition = edition::kWendaro, .relation = "母亲", .rows = {"父亲", "母亲✓", "爷爷", "其他"}},
        {.edition = edition::kWendaro, .relation = "外婆", .rows = {"父亲", "母亲", "爷爷", "其他"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.edition) + " " + c.relation);
        runAs(c.edition);
        reply(DataConfig::GET_USER_MODULE(), UserModuleData::kRelationArrayCmd,
              {{"relationships", {"父亲", "母亲", "爷爷", "其他"}}});
        auto opener = std::make_shared<ChooserFullOpener>();
        nav = host(opener);
        RouteHelper::navigationToVCWithSelf(opener, "RelationSelectViewController", [&](RouteParameters& p) {
            p["delegate"] = std::static_pointer_cast<ui::ViewController>(opener);
            p["relationName"] = c.relation;
        });
        letTimePass();
        auto relations = std::dynamic_pointer_cast<RelationSelectViewController>(nav->topViewController());
        ASSERT_TRUE(relations);
        ASSERT_TRUE(WAIT_FOR(relations->relations().size() == 4));
        EXPECT_EQ(relations->title(), "亲属关系");
        EXPECT_EQ(rowsOf(*relations->tableView()), c.rows);
        // Taps a relation other than the one ticked, so the report can come only from the tap and
        // not from the value the caller passed in.
        ASSERT_TRUE(tapIn(*relations->view(), "爷爷"));
        EXPECT_EQ(opener->heard, (std::vector<std::string>{"relation:爷爷"}));
        EXPECT_EQ(nav->topViewController(), opener);
    }
    // A failed list stays empty and says why; the chooser stays open.
    replyFailure(DataConfig::GET_USER_MODULE(), UserModuleData::kRelationArrayCmd, 0, "关系列表出错");
    auto opener = std::make_shared<ChooserFullOpener>();
    nav = host(opener);
    RouteHelper::navigationToVCWithSelf(opener, "RelationSelectViewController", [&](RouteParameters& p) {
        p["delegate"] = std::static_pointer_cast<ui::ViewController>(opener);
    });
    // Waits for the message, because the list is expected to stay empty and gives nothing to wait
    // for. Finding the chooser on top of the stack afterwards shows that the failure did not close
    // it.
    ASSERT_TRUE(WAIT_FOR(overlaysShow("关系列表出错")));
    auto relations = std::dynamic_pointer_cast<RelationSelectViewController>(nav->topViewController());
    ASSERT_TRUE(relations);
    EXPECT_TRUE(relations->relations().empty());
}
