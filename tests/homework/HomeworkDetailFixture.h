#pragma once
// The homework detail screen on the main window against the loopback back
// end: a signed-in teacher or parent of the sample school with the parents
// of students 101 to 104 in the address book, a homework row made as the
// list hands it over, the screen opened on a navigation stack, and the
// screen's rows, panels and prompts found as a person sees them.
#include <nlohmann/json.hpp>

#include <memory>
#include <string>
#include <vector>

#include "contacts/ContactModels.h"
#include "contacts/ContactTables.h"
#include "homework/CheckStudentHomeworkViewController.h"
#include "homework/HomeworkAnswerPanels.h"
#include "homework/HomeworkModels.h"
#include "homework/PublicationCommentViewController.h"
#include "platform/foundation/Bundle.h"
#include "platform/ui/BarItem.h"
#include "platform/ui/ScrollView.h"
#include "tests/homework/HomeworkScreenFixture.h"
#include "tests/support/Waiting.h"
#include "views/input/PlaceholderTextView.h"

namespace quv::test {

class HomeworkDetailTest : public HomeworkScreenTest {
protected:
    void TearDown() override {
        if (nav) {
            window->setRootViewController(nullptr);
            nav.reset();
        }
        HomeworkScreenTest::TearDown();
    }

    // A role of the sample school (1 teacher, 2 parent) with the parents of
    // students 101 (林海), 102 (周敏), 103 (吴强) and 104 (郑芳) stored.
    void signInWithClass(int32_t roleType) {
        signInAs(roleType);
        std::vector<std::shared_ptr<PersonModel>> persons;
        const std::vector<nlohmann::json> list = {
            {{"id", 6001}, {"name", "林海"}, {"type", 2}, {"studentId", 101}, {"stuName", "林小雨"}},
            {{"id", 6002}, {"name", "周敏"}, {"type", 2}, {"studentId", 102}, {"stuName", "周一一"}},
            {{"id", 6003}, {"name", "吴强"}, {"type", 2}, {"studentId", 103}, {"stuName", "吴小川"}},
            {{"id", 6004}, {"name", "郑芳"}, {"type", 2}, {"studentId", 104}, {"stuName", "郑朵朵"}},
        };
        for (const auto& person : list) persons.push_back(modelFromDictionary<PersonModel>(person));
        ASSERT_TRUE(DBHelper::sharedDBHelper()->imp()->deleteAllDataFromTable("persons"));
        ASSERT_TRUE(PersonTable::sharedPersonTable()->inserPersons(persons));
    }

    // Read and completion lists with nobody in them (in the running edition's paths).
    void serveNobodyChecked() {
        replyHomework(M::kCheckInfoCmd, {{"readedItems", ""}, {"notReadedItems", ""}});
        replyHomework(M::kProcessInfoCmd, {{"finishedItems", ""},
                                           {"notFinishedItems", ""},
                                           {"notFeedbackedItems", ""},
                                           {"notFinishedComments", nlohmann::json::array()}});
    }

    // A homework as the list hands it over (due in a day unless the item says otherwise).
    static std::shared_ptr<HomeworkRow> detailRow(int64_t id, const nlohmann::json& extra = nlohmann::json::object()) {
        nlohmann::json item =
            homeworkJson(id, 30, {{"finishStatus", 2}, {"endDt", homeworkDateText(homeworkMinutesFromNow(24 * 60))}});
        item.update(extra);
        return modelFromDictionary<HomeworkRow>(item);
    }

    // The screen for the row, opened as the root of a navigation stack.
    std::shared_ptr<CheckStudentHomeworkViewController> openDetail(const std::shared_ptr<HomeworkRow>& row) {
        auto detail = std::make_shared<CheckStudentHomeworkViewController>();
        detail->homeworkRow = row;
        nav = host(detail);
        WAIT_FOR(nothingUnderWay());
        return detail;
    }

    // The cell of a row of the screen's table, scrolled into view.
    static std::shared_ptr<platform::ui::TableViewCell> detailCell(CheckStudentHomeworkViewController& detail,
                                                                   long section, long row = 0) {
        auto table = detail.tableView;
        table->layoutIfNeeded();
        const auto path = platform::ui::IndexPath::forRow(row, section);
        table->scrollToRowAtIndexPath(path, platform::ui::TableViewScrollPosition::Top, false);
        table->layoutIfNeeded();
        return table->cellForRowAtIndexPath(path);
    }
    static double rowHeight(CheckStudentHomeworkViewController& detail, long section, long row = 0) {
        return detail.tableView->rectForRowAtIndexPath(platform::ui::IndexPath::forRow(row, section)).height();
    }

    // The custom view of a screen's right bar button.
    static std::shared_ptr<platform::ui::View> rightBarItem(platform::ui::ViewController& screen) {
        auto right = screen.navigationItem()->rightBarButtonItem();
        return right ? right->customView() : nullptr;
    }

    // The parent's answer panels on the key window.
    static std::shared_ptr<ComplexBoxView> shownDonePanel() {
        auto found = inWindows([](const platform::ui::View& v) {
            return dynamic_cast<const ComplexBoxView*>(&v) != nullptr && v.superview() && !v.isHidden();
        });
        return found.empty() ? nullptr : std::dynamic_pointer_cast<ComplexBoxView>(found.back());
    }
    static std::shared_ptr<MultipleBoxView> shownReasonsPanel() {
        auto found = inWindows([](const platform::ui::View& v) {
            return dynamic_cast<const MultipleBoxView*>(&v) != nullptr && v.superview() && !v.isHidden();
        });
        return found.empty() ? nullptr : std::dynamic_pointer_cast<MultipleBoxView>(found.back());
    }
    // The product's content alert on the screen now, if any.
    static std::shared_ptr<ContentAlertView> shownContentAlert() {
        auto found = inWindows([](const platform::ui::View& v) {
            return dynamic_cast<const ContentAlertView*>(&v) != nullptr && v.superview() && !v.isHidden();
        });
        return found.empty() ? nullptr : std::dynamic_pointer_cast<ContentAlertView>(found.back());
    }

    // Runs the screens until no prompt is left on the window (a request's
    // answer arrives on a real thread, its prompt leaves in virtual time).
    bool waitForNoPrompt() { return WAIT_FOR(overlayTexts().empty()); }

    // Types into a text view through the keyboard, as a person would.
    void typeInto(platform::ui::TextView& view, const std::string& text) {
        view.becomeFirstResponder();
        input.type(text);
        WAIT_FOR(nothingUnderWay());
    }
    // Pastes a text into a text view at its end.
    static void pasteInto(platform::ui::TextView& view, const std::string& text) {
        view.becomeFirstResponder();
        view.insertText(text);
    }
};

}  // namespace quv::test
