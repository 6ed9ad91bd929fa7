// The help list, its search and the question detail, driven through the
// event layer on the virtual clock against a help desk on the loopback back
// end that answers the list by the search text.
#include <mutex>
#include <string>
#include <vector>

#include "core-session/QuvGlobal.h"
#include "platform/foundation/Bundle.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/TextField.h"
#include "settings/help/FeedbackModels.h"
#include "settings/help/FeedbackModuleData.h"
#include "settings/help/ProblemDetailViewController.h"
#include "settings/help/ProblemListViewController.h"
#include "settings/help/ProblemRows.h"
#include "shell/PromptViews.h"
#include "shell/base/ScreenClass.h"
#include "tests/support/ListFailure.h"
#include "tests/support/OwnAddresses.h"
#include "tests/support/ShellFixture.h"
#include "tests/support/Waiting.h"
#include "views/labels/AttributedLabel.h"

using namespace quv;
using namespace quv::test;
using nlohmann::json;
namespace ui = platform::ui;

namespace {

// The help desk's common questions: "问题1" … "问题25", with "请假" in the 3rd and
// 12th and "请问" in the 7th.
json helpDeskQuestion(int n) {
    std::string content = "问题" + std::to_string(n);
    // These additions set the counts the search test waits for: "请" is found in questions 3, 7 and
    // 12, "请假" in 3 and 12 only.
    if (n == 3 || n == 12) content += "怎样请假";
    if (n == 7) content += "请问";
    return {{"id", n}, {"content", content}, {"isAnswer", 1}};
}

// Hosts the real screens in a navigation stack and lets the back end compute each reply from the
// request it gets. A test can therefore tell by the rows which text was asked for, and by the
// recorded bodies how often.
class HelpScreens : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        runAs("QuvTarsel");
        signInTestRole();
        backend.onRequest(commandRoute(helpModule(), FeedbackModuleData::kProblemListCmd),
                          [](const RecordedRequest& request) {
                              const json& body = *request.json;
                              const std::string text = body.value("content", "");
                              const size_t size = body["page"]["pageSize"].get<size_t>();
                              json list = json::array();
                              // The page size ends the loop early: a size of 20 gives questions 1
                              // to 20 of the 25, a size of 200 gives all matches. The page number
                              // is not looked at.
                              for (int n = 1; n <= 25 && list.size() < size; ++n) {
                                  json question = helpDeskQuestion(n);
                                  if (question["content"].get<std::string>().find(text) != std::string::npos)
                                      list.push_back(question);
                              }
                              json reply = envelope(1, "ok", FeedbackModuleData::kProblemListCmd);
                              reply["list"] = list;
                              return Reply{.body = reply.dump()};
                          });
        // The detail as the server has it now, with two replies.
        backend.onRequest(commandRoute(helpModule(), FeedbackModuleData::kProblemDetailCmd),
                          [](const RecordedRequest& request) {
                              json reply = envelope(1, "ok", FeedbackModuleData::kProblemDetailCmd);
                              // The id is read as text. With a string as default, value() throws
                              // if the member is a number, so the screen has to send "3" and not
                              // 3.
                              const std::string id = request.json->value("id", "");
                              // The content differs on purpose from the list's text for the same
                              // question, so a detail that merely showed the row's model would be
                              // noticed.
                              reply["bean"] = {{"id", id},
                                               {"content", "现在的问题" + id},
                                               {"replyList", {{{"demo", "第一个答复"}}, {{"demo", "第二个答复"}}}}};
                              return Reply{.body = reply.dump()};
                          });
    }
    void TearDown() override {
        ShellTest::TearDown();
        QuvGlobal::sharedQuvGlobal()->setCurrentRole(nullptr);
    }
    static std::string helpModule() { return DataConfig::GET_FEEDBACK_MODULE(); }

    // Opens the list and waits for its first twenty questions, so it suits only tests in which the
    // back end answers. It keeps the stack in nav for the caller. The check is an EXPECT because a
    // function that returns a value cannot use ASSERT.
    std::shared_ptr<ProblemListViewController> openList() {
        auto list = std::make_shared<ProblemListViewController>();
        nav = host(list);
        EXPECT_TRUE(WAIT_FOR(list->models().size() == 20));
        letTimePass();
        return list;
    }
    // The rows' texts as the list's data source gives them, every row.
    static std::vector<std::string> rowTexts(ProblemListViewController& list) {
        // The data source is asked directly because the table itself may hold cells only for the
        // rows in view. A row with a cell of another class yields an empty text and so keeps its
        // position.
        std::vector<std::string> texts;
        for (long row = 0; row < list.numberOfRowsInSection(*list.tableView, 0); ++row) {
            auto cell = std::dynamic_pointer_cast<ProblemListCell>(
                list.cellForRowAtIndexPath(*list.tableView, ui::IndexPath::forRow(row, 0)));
            texts.push_back(cell ? cell->problem()->text() : "");
        }
        return texts;
    }
    // Taps the table row that shows the text.
    bool tapRow(const std::string& text) {
        // Layout comes first, since the rows and their labels have to be in place before one can
        // be found by its text.
        for (const auto& w : ui::Window::windows()) w->layoutIfNeeded();
        auto view = byText(text);
        // The text belongs to a label inside the row, so the search climbs the parents until it
        // meets a table cell. If the text is not shown, or stands outside a row such as in the
        // header, the result is false and nothing is tapped.
        ui::View* cell = view.get();
        while (cell && !dynamic_cast<ui::TableViewCell*>(cell)) cell = cell->superview();
        return cell && tap(*cell);
    }
    std::vector<std::string> searchedTexts() {
        std::vector<std::string> texts;
        for (const auto& body : bodiesFor(helpModule(), FeedbackModuleData::kProblemListCmd)) {
            // A page size of 200 tells a search from the plain list, which asks for 20. The "?"
            // marks a search sent without its text, which would otherwise pass unseen.
            if (body["page"]["pageSize"] == 200) texts.push_back(body.value("content", "?"));
        }
        return texts;
    }
    // Null when the table has no footer and also when its footer is not a label.
    std::shared_ptr<ui::Label> noResultFooter(ui::TableView& table) {
        return std::dynamic_pointer_cast<ui::Label>(table.tableFooterView());
    }

    // Set by openList(), or by a test that hosts the list itself, and null before that.
    std::shared_ptr<BaseNavigationViewController> nav;
};

TEST_F(HelpScreens, TheListShowsTwentyNumberedQuestionsUnderItsHeader) {
    auto list = openList();
    EXPECT_EQ(list->title(), "帮助反馈");
    keepScreenshot("help-list");
    auto texts = rowTexts(*list);
    ASSERT_EQ(texts.size(), 20u);
    EXPECT_EQ(texts[0], "1、问题1");
    EXPECT_EQ(texts[19], "20、问题20");
    EXPECT_TRUE(showsText("常见问题"));
    EXPECT_TRUE(showsText("我要反馈"));
    auto bodies = bodiesFor(helpModule(), FeedbackModuleData::kProblemListCmd);
    // Opening the screen must load the list once. A second load would give the same rows and show
    // only in this count.
    ASSERT_EQ(bodies.size(), 1u);
    EXPECT_EQ(bodies[0]["page"], json({{"pageId", 1}, {"pageSize", 20}}));
    EXPECT_FALSE(bodies[0].contains("content"));
}

TEST_F(HelpScreens, EveryChangeOfTheSearchTextAsksTheServerAndAnEmptyResultSaysSo) {
    auto list = openList();
    ASSERT_TRUE(tap(*list->searchBar()->textField()));
    EXPECT_TRUE(list->searchBar()->showsCancelButton());
    // One character at a time, each reply awaited before the next.
    ASSERT_TRUE(input.type("请"));
    // The counts fall from twenty to three and then to two, so each wait can end only on the reply
    // to the text just typed.
    ASSERT_TRUE(WAIT_FOR(list->models().size() == 3));
    ASSERT_TRUE(input.type("假"));
    ASSERT_TRUE(WAIT_FOR(list->models().size() == 2));
    letTimePass();
    EXPECT_EQ(searchedTexts(), (std::vector<std::string>{"请", "请假"}));
    // The numbers follow the position in the result and not the id: question 12 stands second and
    // reads "2、问题12怎样请假".
    EXPECT_EQ(rowTexts(*list), (std::vector<std::string>{"1、问题3怎样请假", "2、问题12怎样请假"}));
    EXPECT_EQ(noResultFooter(*list->tableView), nullptr);

    ASSERT_TRUE(input.typeEachCharacter("吗"));
    // The field now holds "请假吗", which no question contains, so the message takes the place of the
    // rows.
    ASSERT_TRUE(WAIT_FOR(list->models().empty()));
    letTimePass();
    auto footer = noResultFooter(*list->tableView);
    ASSERT_TRUE(footer);
    EXPECT_EQ(footer->text(), ProblemListViewController::kNoResult);
    EXPECT_TRUE(showsText(ProblemListViewController::kNoResult));

    // Cancel: the field empties and the first twenty come back without a message.
    backend.clearRequests();
    ASSERT_TRUE(tap(*list->searchBar()->cancelButton()));
    ASSERT_TRUE(WAIT_FOR(list->models().size() == 20));
    letTimePass();
    EXPECT_EQ(list->searchBar()->text(), "");
    EXPECT_FALSE(list->searchBar()->showsCancelButton());
    EXPECT_EQ(noResultFooter(*list->tableView), nullptr);
    // Going back to the plain list is one request with the page size of 20. No search may be sent
    // for the emptied field.
    EXPECT_TRUE(searchedTexts().empty());
    EXPECT_EQ(bodiesFor(helpModule(), FeedbackModuleData::kProblemListCmd).size(), 1u);
}

// With the back end gone the list says that it failed, with "再试一次",
// under its header, never that no question matched; the retry reads the
// list again and shows it once the back end is back.
TEST_F(HelpScreens, WithTheBackEndGoneTheListShowsItsFailureAndTheRetryReadsAgain) {
    // The refusing address is set before the screen is made, so that already its first load fails.
    platform::Bundle::setServerOverrideForTesting(refusingAddress());
    auto list = std::make_shared<ProblemListViewController>();
    nav = host(list);
    auto retry = waitForShownFailureRetry(*list->view(), *list->tableView, QuvUIDataPromptHelper::kDataErrorText);
    ASSERT_TRUE(retry);
    EXPECT_TRUE(list->models().empty());
    auto header = byText("常见问题");
    ASSERT_TRUE(header);
    EXPECT_TRUE(wholeInTable(*header, *list->tableView)) << "the header stays above the failure";
    EXPECT_FALSE(showsText(ProblemListViewController::kNoResult));
    keepScreenshot("help-list-failed");

    // The address is restored before the tap, and the earlier requests are forgotten, so the count
    // below belongs to the retry alone.
    platform::Bundle::setServerOverrideForTesting(backend.baseUrl());
    backend.clearRequests();
    ASSERT_TRUE(tap(*retry));
    // Twenty rows alone would not rule out a second request still on its way, so the test also
    // waits for the traffic to end before it counts.
    ASSERT_TRUE(WAIT_FOR(list->models().size() == 20 && nothingUnderWay()));
    letTimePass();
    EXPECT_EQ(bodiesFor(helpModule(), FeedbackModuleData::kProblemListCmd).size(), 1u);
    EXPECT_FALSE(showsText(QuvUIDataPromptHelper::kDataErrorText));
    EXPECT_FALSE(showsText(QuvUIDataPromptHelper::kRetryTitle));
    EXPECT_TRUE(showsText("1、问题1"));
}

TEST_F(HelpScreens, ARowOpensItsQuestionAsTheServerHasItNowWithTheFirstReply) {
    auto list = openList();
    // The row is found by the text it shows, number included.
    ASSERT_TRUE(tapRow("3、问题3怎样请假"));
    letTimePass();
    auto detail = std::dynamic_pointer_cast<ProblemDetailViewController>(nav->topViewController());
    ASSERT_TRUE(detail);
    ASSERT_TRUE(WAIT_FOR(detail->models().size() == 1));
    letTimePass();
    EXPECT_EQ(detail->title(), "常见问题");
    auto bodies = bodiesFor(helpModule(), FeedbackModuleData::kProblemDetailCmd);
    ASSERT_EQ(bodies.size(), 1u);
    EXPECT_EQ(bodies[0]["id"], "3");
    // The table is laid out first, so that row 0 has a cell to hand out.
    detail->tableView->layoutIfNeeded();
    auto cell = std::dynamic_pointer_cast<ProblemDetailCell>(
        detail->tableView->cellForRowAtIndexPath(ui::IndexPath::forRow(0, 0)));
    ASSERT_TRUE(cell);
    EXPECT_EQ(cell->feedback()->text(), "问：现在的问题3");
    // The server sends two replies, and the screen shows the first of them.
    EXPECT_EQ(cell->replay()->text(), "答：第一个答复");
    // The answer starts 23 points under the question; the row holds both.
    EXPECT_DOUBLE_EQ(cell->replay()->frame().minY(), cell->feedback()->frame().maxY() + 23);
    // The row leaves at least 10 points under the answer. With a question ending at 40, the answer
    // starts at 63, and an answer 20 points high needs a row of at least 93.
    EXPECT_GE(cell->frame().size.height, cell->replay()->frame().maxY() + 10);
}

TEST_F(HelpScreens, AQuestionWithoutAnIdClosesItsDetailAtOnce) {
    auto list = openList();
    auto detail = std::make_shared<ProblemDetailViewController>();
    // The fresh model has no id, so there is nothing to ask the server for. The detail leaves the
    // stack by itself, the list is on top again and no request goes out.
    detail->problemModel = std::make_shared<ProblemModel>();
    nav->pushViewController(detail, false);
    letTimePass();
    EXPECT_EQ(nav->topViewController(), list);
    EXPECT_TRUE(bodiesFor(helpModule(), FeedbackModuleData::kProblemDetailCmd).empty());
}

// Rows are numbered by position and grow with their text; the stacked view
// is as high as its rows and tells the index of the row tapped.
TEST_F(HelpScreens, TheStackedSuggestionsMeasureTheirRowsAndTellWhichWasTapped) {
    auto items = std::vector<std::shared_ptr<JZBaseModle>>{};
    for (const char* text :
         {"短问题", "一个很长很长的问题，长到在一行里放不下，所以它会折到第二行甚至第三行去显示出来"}) {
        auto item = std::make_shared<AutoReplyModel>();
        item->content = text;
        items.push_back(item);
    }
    // A model without content still takes a row. It shows its number with nothing after it, "3、".
    items.push_back(std::make_shared<AutoReplyModel>());
    // The height of 10 is only a start value, which reloadData() replaces. The width of 300 stays
    // and decides where the long text wraps.
    auto view = ui::View::make<ProblemListView>(ui::Rect{{0, 0}, {300, 10}});
    view->problemItems = items;
    long tapped = -1;
    view->problemTapped = [&](long index) { tapped = index; };
    view->reloadData();
    // A second reload has to replace the rows of the first, or six subviews would be found below
    // instead of three.
    view->reloadData();
    window->addSubview(view);
    window->layoutIfNeeded();
    ASSERT_EQ(view->subviews().size(), 3u);
    // The view's height must agree with the static measure, which a caller can use without
    // building the rows.
    EXPECT_DOUBLE_EQ(view->frame().size.height, ProblemListView::heightWithProblemItems(items, 1));
    auto cells = std::vector<std::shared_ptr<ProblemListCell>>{};
    for (const auto& sub : view->subviews()) cells.push_back(std::dynamic_pointer_cast<ProblemListCell>(sub));
    EXPECT_EQ(cells[0]->problem()->text(), "1、短问题");
    EXPECT_EQ(cells[2]->problem()->text(), "3、");
    EXPECT_GT(cells[1]->frame().size.height, cells[0]->frame().size.height);
    const ui::Rect label = cells[1]->problem()->frame();
    // Half a point is allowed because positions may be rounded when the label is centred in its
    // row.
    EXPECT_NEAR(label.midY(), cells[1]->contentView()->bounds().size.height / 2, 0.5);
    ASSERT_TRUE(tap(*cells[1]));
    // The index handed out counts from zero, so the row that reads "2、" reports 1. The start value
    // of -1 shows that no tap was reported before.
    EXPECT_EQ(tapped, 1);

    // Without items a reload removes the rows but leaves the height as it was, so a caller that
    // wants the space back must resize the view itself.
    view->problemItems = std::nullopt;
    const double before = view->frame().size.height;
    view->reloadData();
    EXPECT_TRUE(view->subviews().empty());
    EXPECT_DOUBLE_EQ(view->frame().size.height, before);
    view->removeFromSuperview();
}

}  // namespace
