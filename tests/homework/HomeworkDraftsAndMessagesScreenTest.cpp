// The drafts screen and the homework messages through the event layer: the
// drafts by due day with their classes, deleting after the question, and
// opening one in the form; the messages ten at a time, the dot a tap
// greys, the read mark on leaving, the newest on top after a pull, and
// clearing them.
#include "homework/HomeworkDraftViewController.h"
#include "homework/HomeworkNewMessageViewController.h"
#include "homework/PublishHomeworkViewController.h"
#include "messages/MessageModels.h"
#include "platform/ui/ImageView.h"
#include "session/BasicModuleData.h"
#include "shell/PromptViews.h"
#include "tests/homework/HomeworkScreenFixture.h"

using namespace quv;
using namespace quv::test;
using nlohmann::json;
using platform::ui::IndexPath;

namespace {

// Fixture for the drafts screen, signed in as user 1. Drafts go through the shared
// HomeworkModuleData, while the subject and class names sit in their own tables. Each test that
// needs drafts saves them first and only then hosts the screen, which shows what is stored by that
// time.
class HomeworkDraftsScreen : public HomeworkScreenTest {
protected:
    void SetUp() override {
        HomeworkScreenTest::SetUp();
        signInAs(1);
        auto math = SubjectModel::initWithNameId(2, "数学");
        ASSERT_TRUE(HomeworkSubjectTable::sharedHomeworkSubjectTable()->insert(*math));
        // The names must be stored here because saveDraft gives its classes an id and no name. A
        // cell can show 三年级一班 for id 41 only by way of this table.
        for (const auto& [id, name] :
             std::vector<std::pair<int64_t, std::string>>{{41, "三年级一班"}, {42, "三年级二班"}}) {
            ClassModel one;
            one.classId = id;
            one.name = name;
            ASSERT_TRUE(HomeworkClassTable::sharedHomeworkClassTable()->insert(one));
        }
    }

    // A draft due `dueInMinutes` from now, for the classes of the ids.
    static void saveDraft(const std::string& text, int64_t dueInMinutes, const std::vector<int64_t>& classIds) {
        HomeworkIssueParams params;
        params.content = text;
        params.subject = SubjectModel::initWithNameId(2, "数学");
        for (int64_t id : classIds) {
            // Only the id is filled in, so a class name on a cell proves a lookup and not a copy
            // of what was saved.
            auto klass = std::make_shared<ClassModel>();
            klass->classId = id;
            params.classes.push_back(klass);
        }
        // A negative number of minutes gives a due time in the past, which is how a test gets a
        // draft of yesterday.
        params.lastDt = homeworkMinutesFromNow(dueInMinutes);
        // A failed ASSERT leaves only this helper, not the test that called it, so the test would
        // run on with a draft too few. It also needs the function to return void.
        ASSERT_TRUE(HomeworkModuleData::sharedHomeworkModuleData()->insertHomeworkDraftWithIssueParams(params));
    }

    // The navigation controller stays in nav so that a test can look at what a tap has pushed on
    // top.
    std::shared_ptr<HomeworkDraftViewController> openDrafts() {
        auto drafts = std::make_shared<HomeworkDraftViewController>();
        nav = host(drafts);
        return drafts;
    }
    static std::vector<std::string> titles(const HomeworkDraftViewController& drafts) {
        std::vector<std::string> out;
        for (const auto& group : drafts.dataSource()) out.push_back(group.groupTitle);
        return out;
    }
    // Looks the cell up anew on each call, since a deletion shifts the rows and sections behind
    // it. Gives false when there is no draft cell at the path, so callers assert on the result.
    bool tapDelete(HomeworkDraftViewController& drafts, const IndexPath& path) {
        auto cell = cellAt(drafts, path);
        return cell && tap(*cell->deleteButton);
    }
    // The layout is forced first so that the table has its cells for the current data. The result
    // is null when the path has no cell or a cell of another type, so check it before use.
    static std::shared_ptr<HomeworkDraftCell> cellAt(HomeworkDraftViewController& drafts, const IndexPath& path) {
        drafts.draftTableView()->layoutIfNeeded();
        return std::dynamic_pointer_cast<HomeworkDraftCell>(drafts.draftTableView()->cellForRowAtIndexPath(path));
    }
};

TEST_F(HomeworkDraftsScreen, WithoutDraftsOnlyThePromptShows) {
    auto drafts = openDrafts();
    EXPECT_EQ(drafts->title(), "草稿箱");
    EXPECT_TRUE(drafts->dataSource().empty());
    EXPECT_TRUE(showsText("还没有作业草稿保存过哦～"));
}

TEST_F(HomeworkDraftsScreen, DraftsShowByDueDayWithTheirClassesAndOnlyTheirOwn) {
    // 16:00 now: due at 20:00 today, tomorrow at 10:00 is not yesterday, and
    // the classes of a reused cell do not stay with a draft that has none.
    saveDraft("今天交", 4 * 60, {41, 42});
    // Counted from 16:00, minus 20 hours is 20:00 yesterday. The next draft, 42 hours on, falls at
    // 10:00 two days later, past the days that have a title in words, so its group is titled with
    // the date.
    saveDraft("昨天交", -20 * 60, {41});
    saveDraft("后天交", 42 * 60, {});
    auto drafts = openDrafts();
    const std::string dayAfter = BaseHelperDates::homeworkFormDate(homeworkMinutesFromNow(42 * 60));
    // The groups are expected in the order the drafts were saved, not by date: yesterday stands
    // between today and the later day.
    EXPECT_EQ(titles(*drafts), (std::vector<std::string>{"今天的作业", "昨天的作业", dayAfter}));
    EXPECT_FALSE(showsText("还没有作业草稿保存过哦～"));
    keepScreenshot("homework-drafts");
    struct Row {
        IndexPath path;
        const char* classes;
        const char* text;
    } rows[] = {
        {IndexPath::forRow(0, 0), "三年级一班、三年级二班", "今天交"},
        {IndexPath::forRow(0, 1), "三年级一班", "昨天交"},
        {IndexPath::forRow(0, 2), "", "后天交"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.text);
        auto cell = cellAt(*drafts, row.path);
        ASSERT_TRUE(cell);
        EXPECT_EQ(cell->classNameLabel->text(), row.classes);
        EXPECT_EQ(cell->contentLabel->text(), row.text);
        EXPECT_EQ(cell->draftIndexPath, row.path);
        EXPECT_TRUE(cell->subjectImageView->image());
        // Drawn again into the cell of another draft, it shows only that one.
        cell->updateHomeworkData(*drafts->dataSource()[2].groupList[0]);
        // Group 2 holds the draft without classes. For the first two rows the label was filled
        // just before, so it is empty now only if the update clears it.
        EXPECT_EQ(cell->classNameLabel->text(), "");
    }
}

TEST_F(HomeworkDraftsScreen, DeletingAsksFirstAndTheLastDraftBringsThePromptBack) {
    saveDraft("第一份", 4 * 60, {41});
    saveDraft("第二份", 3 * 60, {41});
    saveDraft("第三份", 42 * 60, {42});
    auto drafts = openDrafts();
    // Three drafts make two groups: those due in 4 and 3 hours share today, the one due in 42
    // hours has its own day.
    ASSERT_EQ(drafts->dataSource().size(), 2u);

    // Row 1 of group 0 is 第二份, the second one saved for today. Taking the middle draft shows that
    // its neighbours on both sides survive.
    auto cell = cellAt(*drafts, IndexPath::forRow(1, 0));
    ASSERT_TRUE(cell);
    ASSERT_TRUE(tap(*cell->deleteButton));
    letTimePass();
    // The helper presses the named button and hands back the text of the alert, so one line checks
    // the question and answers it.
    EXPECT_EQ(answerTzAlert("暂不"), "您确定要删除此草稿吗？");
    EXPECT_EQ(HomeworkModuleData::sharedHomeworkModuleData()->localHomeworkDraft().size(), 3u) << "暂不 keeps it";

    ASSERT_TRUE(tapDelete(*drafts, IndexPath::forRow(1, 0)));
    letTimePass();
    EXPECT_EQ(answerTzAlert("确定"), "您确定要删除此草稿吗？");
    // Confirming brings a second alert that reports the success. It is answered through
    // answerAlert, the question through answerTzAlert, and both have to be answered before the
    // next deletion.
    EXPECT_EQ(answerAlert("确定"), "删除草稿成功");
    // The store is checked apart from the screen, as a row could vanish from the list and still be
    // saved.
    auto left = HomeworkModuleData::sharedHomeworkModuleData()->localHomeworkDraft();
    ASSERT_EQ(left.size(), 2u);
    EXPECT_EQ(left[0]->content, "第一份");
    EXPECT_EQ(left[1]->content, "第三份");
    ASSERT_EQ(drafts->dataSource().size(), 2u);
    EXPECT_EQ(drafts->dataSource()[0].groupList.size(), 1u);
    auto first = cellAt(*drafts, IndexPath::forRow(0, 0));
    ASSERT_TRUE(first);
    EXPECT_EQ(first->contentLabel->text(), "第一份");

    // The last of a day takes its day along, the last of all brings the prompt back.
    ASSERT_TRUE(tapDelete(*drafts, IndexPath::forRow(0, 1)));
    letTimePass();
    answerTzAlert("确定");
    answerAlert("确定");
    // With 第三份 gone its group must go too; an empty group would leave its date title in this list.
    EXPECT_EQ(titles(*drafts), std::vector<std::string>{"今天的作业"});
    ASSERT_TRUE(tapDelete(*drafts, IndexPath::forRow(0, 0)));
    letTimePass();
    answerTzAlert("确定");
    answerAlert("确定");
    EXPECT_TRUE(drafts->dataSource().empty());
    EXPECT_TRUE(showsText("还没有作业草稿保存过哦～"));
}

TEST_F(HomeworkDraftsScreen, ATapOpensTheDraftInTheForm) {
    saveDraft("改一改", 4 * 60, {41});
    auto drafts = openDrafts();
    auto cell = cellAt(*drafts, IndexPath::forRow(0, 0));
    ASSERT_TRUE(cell);
    ASSERT_TRUE(tap(*cell));
    letTimePass();
    // The cast gives null when any other screen is on top, so the assert below also proves that
    // the form was opened.
    auto form = std::dynamic_pointer_cast<PublishHomeworkViewController>(nav->topViewController());
    ASSERT_TRUE(form);
    EXPECT_TRUE(form->isDrafts);
    EXPECT_FALSE(form->isHomeJump);
    // The entries of groupList are pointers, so this asks for the very draft of the list and not
    // for an equal copy.
    EXPECT_EQ(form->homeworkDraftRow, drafts->dataSource()[0].groupList[0]);
}

// Fixture for the messages screen, signed in as user 2. Tests put messages straight into the store
// and then open the screen, or post the notification of a pull when it is already open.
class HomeworkMessagesScreen : public HomeworkScreenTest {
protected:
    void SetUp() override {
        HomeworkScreenTest::SetUp();
        signInAs(2);
    }
    // The messages screen pushed over a plain screen, so that it can be left.
    std::shared_ptr<HomeworkNewMessageViewController> openMessages() {
        nav = host(std::make_shared<BaseViewController>());
        auto messages = std::make_shared<HomeworkNewMessageViewController>();
        nav->pushViewController(messages, false);
        letTimePass();
        return messages;
    }
    // A null entry becomes "?", so it shows up as a mismatch in the comparison instead of crashing
    // the test.
    static std::vector<std::string> ids(const HomeworkNewMessageViewController& messages) {
        std::vector<std::string> out;
        for (const auto& message : messages.dataSource()) out.push_back(message ? message->msgId : "?");
        return out;
    }
    static std::shared_ptr<HomeworkPromptCell> cellAt(HomeworkNewMessageViewController& messages, long row) {
        messages.mainTableView()->layoutIfNeeded();
        return std::dynamic_pointer_cast<HomeworkPromptCell>(
            messages.mainTableView()->cellForRowAtIndexPath(IndexPath::forRow(row, 0)));
    }
    // Gives the two last arguments outright, where the test of the read mark also counts once with
    // their defaults. That test needs both counts to reach zero.
    static int64_t unreadStored() {
        return MsgModuleData::getMessageUnreadCountWithSendType(sendType::kHomework, subSendType::kAny, std::nullopt, 0,
                                                                0);
    }
};

TEST_F(HomeworkMessagesScreen, WithoutMessagesOnlyThePromptShows) {
    auto messages = openMessages();
    EXPECT_EQ(messages->title(), "消息提醒");
    EXPECT_TRUE(messages->dataSource().empty());
    EXPECT_TRUE(showsText("暂时没有作业消息提醒"));
    EXPECT_FALSE(messages->mainTableView()->hasFooter());
}

TEST_F(HomeworkMessagesScreen, TenAtATimeNewestFirstAndTheNextPagesOfSubTypeOne) {
    // The second argument is the age in minutes, so a0 is the newest at 10 and a10 the oldest of
    // these at 20. The b messages are older still, from 100 to 102 minutes.
    for (int i = 0; i < 11; ++i) storeHomeworkMessage("a" + std::to_string(i), 10 + i, true);
    for (int i = 0; i < 3; ++i) storeHomeworkMessage("b" + std::to_string(i), 100 + i, true, 1);
    auto messages = openMessages();
    ASSERT_EQ(messages->dataSource().size(), 10u);
    EXPECT_EQ(ids(*messages).front(), "a0");
    EXPECT_EQ(ids(*messages).back(), "a9");
    EXPECT_TRUE(messages->mainTableView()->hasFooter());
    auto cell = cellAt(*messages, 0);
    ASSERT_TRUE(cell);
    EXPECT_EQ(cell->nameLabel->text(), "王晓岚");
    EXPECT_EQ(cell->contentLabel->text(), "作业消息a0");
    EXPECT_EQ(cell->dateLabel->text(), BaseHelperDates::pastDateFormat(homeworkMinutesFromNow(-10)));
    EXPECT_TRUE(cell->showsUnread());
    keepScreenshot("homework-messages");

    // The rows are read right after this call, without letting time pass, so the page has to be
    // appended before it returns. The eleventh message, a10, is not of sub type 1 and stays out
    // although it is next by age.
    messages->beginFooterRefesh();
    EXPECT_EQ(ids(*messages),
              (std::vector<std::string>{"a0", "a1", "a2", "a3", "a4", "a5", "a6", "a7", "a8", "a9", "b0", "b1", "b2"}))
        << "the later pages hold sub type 1 only";
}

TEST_F(HomeworkMessagesScreen, ATapGreysTheDotAndLeavingMarksEveryOneRead) {
    storeHomeworkMessage("m1", 10, true);
    storeHomeworkMessage("m2", 20, true);
    auto messages = openMessages();
    ASSERT_EQ(messages->dataSource().size(), 2u);
    auto second = cellAt(*messages, 1);
    ASSERT_TRUE(second);
    ASSERT_TRUE(tap(*second));
    letTimePass();
    // Both cells are fetched again after the tap, because the table may have put other cells in
    // their place.
    ASSERT_TRUE(cellAt(*messages, 1) && cellAt(*messages, 0));
    EXPECT_FALSE(cellAt(*messages, 1)->showsUnread());
    EXPECT_TRUE(cellAt(*messages, 0)->showsUnread());
    EXPECT_EQ(nav->topViewController(), messages) << "a tap opens nothing";
    EXPECT_EQ(unreadStored(), 2) << "a tap stores nothing";
    // Leaving is what writes the read mark. The count falls from 2 to 0, so m1, which was never
    // tapped, is marked as well.
    nav->popViewController(true);
    letTimePass();
    EXPECT_EQ(unreadStored(), 0);
    EXPECT_EQ(MsgModuleData::getMessageUnreadCountWithSendType(sendType::kHomework, subSendType::kAny, std::nullopt), 0)
        << "the conversations count nothing unread";
}

TEST_F(HomeworkMessagesScreen, ANewPullPutsTheNewestOnTopOnce) {
    auto messages = openMessages();
    ASSERT_TRUE(showsText("暂时没有作业消息提醒"));
    storeHomeworkMessage("n1", 1, true);
    // Stands in for a finished pull: the message is already stored, and the notification only
    // tells the open screen to look.
    platform::NotificationCenter::defaultCenter()->post(MsgModuleData::kReceivedNewMsgNotification);
    letTimePass();
    EXPECT_EQ(ids(*messages), std::vector<std::string>{"n1"});
    EXPECT_FALSE(showsText("暂时没有作业消息提醒"));
    // A pull of other messages tells the screen too.
    platform::NotificationCenter::defaultCenter()->post(MsgModuleData::kReceivedNewMsgNotification);
    letTimePass();
    EXPECT_EQ(ids(*messages), std::vector<std::string>{"n1"}) << "the first row is not put on top again";
    // An age of 0 minutes makes n2 newer than n1, so it has to go in front of it.
    storeHomeworkMessage("n2", 0, true);
    platform::NotificationCenter::defaultCenter()->post(MsgModuleData::kReceivedNewMsgNotification);
    letTimePass();
    EXPECT_EQ(ids(*messages), (std::vector<std::string>{"n2", "n1"}));
    ASSERT_TRUE(cellAt(*messages, 0));
    EXPECT_EQ(cellAt(*messages, 0)->contentLabel->text(), "作业消息n2");
}

TEST_F(HomeworkMessagesScreen, ClearingAsksAndEmptiesTheListAndTheStore) {
    storeHomeworkMessage("c1", 10, true);
    // One message is unread and one is read, so the clearing is shown to take both kinds.
    storeHomeworkMessage("c2", 20, false);
    auto messages = openMessages();
    ASSERT_TRUE(tapText("清空"));
    letTimePass();
    EXPECT_EQ(answerAlert("取消"), "您确定清空所有消息提醒？");
    EXPECT_EQ(messages->dataSource().size(), 2u);
    // Asks for up to 10 messages without an earlier-than bound, which is enough to see that both
    // are still stored after 取消.
    EXPECT_EQ(MsgModuleData::getMessagesWithSendType(sendType::kHomework, subSendType::kAny, std::nullopt, 10,
                                                     MsgModuleData::EarlierThan{}, false)
                  .size(),
              2u);
    ASSERT_TRUE(tapText("清空"));
    letTimePass();
    EXPECT_EQ(answerAlert("确定"), "您确定清空所有消息提醒？");
    EXPECT_TRUE(messages->dataSource().empty());
    // The same query as after 取消 now has to come back empty, so the messages are gone from the
    // store and not just from the list.
    EXPECT_TRUE(MsgModuleData::getMessagesWithSendType(sendType::kHomework, subSendType::kAny, std::nullopt, 10,
                                                       MsgModuleData::EarlierThan{}, false)
                    .empty());
    EXPECT_TRUE(showsText("暂时没有作业消息提醒"));
    EXPECT_FALSE(messages->mainTableView()->hasFooter());
}

}  // namespace
