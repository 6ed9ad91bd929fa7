// The sample school answers every command of the notice, document and vote
// modules from its "notices" section: its parent reads, replies to and
// confirms the teacher's notifications and reads the school's notices,
// documents and votes; its teacher sees what was sent, who has not
// confirmed, and sends, cancels, publishes and deletes, which the next
// requests of either role see.
#include <algorithm>
#include <functional>

#include "contacts/ContactModels.h"
#include "data/AttachmentModels.h"
#include "data/PagingParams.h"
#include "data/RootModel.h"
#include "messages/MsgModuleData.h"
#include "notifications/DocumentModuleData.h"
#include "notifications/VoteModuleData.h"
#include "platform/foundation/Clock.h"
#include "session/UserModuleData.h"
#include "session/UserModuleModels.h"
#include "tests/notifications/NoticesFixture.h"
#include "tests/support/SampleSchool.h"
#include "tests/support/Waiting.h"
#include "views/rows/TzIconTextCell.h"

using namespace quv;
using namespace quv::test;
using nlohmann::json;

namespace {

constexpr int32_t kTeacher = 1;
constexpr int32_t kParent = 2;

template <class M>
std::vector<std::string> sampleIdsOf(const std::vector<std::shared_ptr<M>>& list) {
    std::vector<std::string> ids;
    for (const auto& model : list) {
        if constexpr (requires { model->msgId; }) ids.push_back(model->msgId);
        if constexpr (requires { model->notificationReplyId; }) ids.push_back(model->content.value_or(""));
        if constexpr (requires { model->announcementId; }) ids.push_back(std::to_string(model->announcementId));
        if constexpr (requires { model->dId; }) ids.push_back(std::to_string(model->dId));
        if constexpr (requires { model->voteId; }) ids.push_back(std::to_string(model->voteId));
        if constexpr (requires { model->phone; }) ids.push_back(std::to_string(model->userId));
    }
    return ids;
}

// The list kinds of the request: received, sent, waiting to be sent.
constexpr uint64_t kReceivedList = 1;
constexpr uint64_t kSentList = 2;
constexpr uint64_t kWaitingList = 4;

std::shared_ptr<PullNotificationParams> listOfType(uint64_t type) {
    auto params = std::make_shared<PullNotificationParams>();
    params->pullType = 1;
    params->size = 20;
    params->type = type;
    return params;
}

std::shared_ptr<PullParams> firstPageParams() {
    auto params = std::make_shared<PullParams>();
    params->pullType = 1;
    params->size = 20;
    return params;
}

}  // namespace

class SampleNotices : public NoticesTest {
protected:
    void SetUp() override {
        NoticesTest::SetUp();
        school = serveSampleSchool();
        ASSERT_TRUE(school);
    }

    void signInAs(int32_t roleType) {
        ASSERT_TRUE(signInSampleAccount(roleType));
        ASSERT_EQ(QuvGlobal::sharedQuvGlobal()->currentRole()->roleId,
                  SampleSchool::accountOfRoleType(roleType)["role"]["userId"]);
    }

    // Calls a request with the outcome's blocks; the value it delivered.
    template <class T, class Call>
    T heard(Call call) {
        auto outcome = Outcome<T>::make();
        call(outcome->start(), outcome->success(), outcome->failure());
        EXPECT_TRUE(waitFor(*outcome));
        EXPECT_EQ(outcome->successes, 1) << outcome->text << ":" << outcome->code;
        WAIT_FOR(nothingUnderWay());
        return outcome->value;
    }

    std::vector<std::shared_ptr<NotificationModel>> notificationsOfType(
        uint64_t type, const std::function<void(PullNotificationParams&)>& narrow = nullptr) {
        auto params = listOfType(type);
        if (narrow) narrow(*params);
        return heard<std::vector<std::shared_ptr<NotificationModel>>>([&](auto start, auto success, auto fail) {
            notices()->requestNotificationList(params, start, success, fail);
        });
    }
    AnnouncementListResult schoolNotices() {
        return heard<AnnouncementListResult>([&](auto start, auto success, auto fail) {
            notices()->requestList(firstPageParams(), start, success, fail);
        });
    }

    std::shared_ptr<SampleSchool> school;
};

TEST_F(SampleNotices, TheParentReadsRepliesAndConfirmsTheSampleNotifications) {
    signInAs(kParent);
    auto received = notificationsOfType(kReceivedList);
    EXPECT_EQ(sampleIdsOf(received), (std::vector<std::string>{"n-102", "n-101", "n-103"}));
    // The list of one teacher's notifications, and a month without any.
    EXPECT_EQ(sampleIdsOf(notificationsOfType(3, [](PullNotificationParams& p) { p.teacherId = 5001; })),
              (std::vector<std::string>{"n-102", "n-101"}));
    EXPECT_TRUE(notificationsOfType(kReceivedList, [](PullNotificationParams& p) {
                    p.notiDt = platform::Date::now().addingSeconds(-400.0 * 86400);
                }).empty());
    ASSERT_EQ(received.size(), 3u);
    EXPECT_EQ(received[1]->sender, "王晓岚");
    EXPECT_TRUE(received[1]->isResponsed);
    EXPECT_EQ(received[1]->images.size(), 1u);
    EXPECT_EQ(sampleIdsOf(notices()->localNotificationListBySize(10)), sampleIdsOf(received))
        << "the first page is stored";
    EXPECT_EQ(notices()->localNotificationListBySize(10)[1]->responsedItems.size(), 1u);

    auto replies =
        heard<std::vector<std::shared_ptr<NotificationReplyModel>>>([&](auto start, auto success, auto fail) {
            auto params = std::make_shared<PullNotiReplyParam>();
            params->msgId = "n-101";
            params->size = 10;
            notices()->requestNotificationReplyList(params, start, success, fail);
        });
    EXPECT_EQ(sampleIdsOf(replies), (std::vector<std::string>{"收到，谢谢王老师。", "已为小雨报名跳绳和五十米跑。"}));

    heard<std::shared_ptr<RootModel>>([&](auto start, auto success, auto fail) {
        notices()->requestReplyNotificationWithId("n-102", "水彩笔已备好。", received[0]->dt, start, success, fail);
    });
    heard<std::shared_ptr<RootModel>>([&](auto start, auto success, auto fail) {
        notices()->requestMarkResponsedToNotficationWithId("n-102", received[0]->dt, start, success, fail);
    });
    auto again = notificationsOfType(kReceivedList);
    ASSERT_FALSE(again.empty());
    EXPECT_TRUE(again[0]->isResponsed);
    ASSERT_EQ(again[0]->responsedItems.size(), 1u);
    EXPECT_EQ(notices()->localNotificationListBySize(1)[0]->responsedItems.size(), 1u) << "not doubled";

    auto details = heard<std::shared_ptr<NotificationModel>>([&](auto start, auto success, auto fail) {
        notices()->requestNotificationDetailsById("n-103", received[2]->dt->millisSince1970(), start, success, fail);
    });
    ASSERT_TRUE(details);
    EXPECT_EQ(details->sender, "陈立");
    auto signs = heard<std::vector<std::string>>(
        [&](auto start, auto success, auto fail) { notices()->requestNotificationSigns(start, success, fail); });
    EXPECT_EQ(signs, (std::vector<std::string>{"林海", "三年级一班班主任", "青禾实验小学"}));

    // The school's notices, documents and votes.
    auto page = schoolNotices();
    EXPECT_EQ(sampleIdsOf(page.normalData), (std::vector<std::string>{"302", "303", "301", "304"}));
    EXPECT_EQ(page.deleteIds, std::vector<int64_t>{305}) << "the notice its publisher deleted";
    ASSERT_EQ(page.normalData.size(), 4u);
    EXPECT_EQ(page.normalData[1]->images.size(), 3u);
    EXPECT_EQ(page.normalData[1]->classNames, "三年级一班,三年级二班");
    ASSERT_TRUE(page.normalData[2]->file);
    EXPECT_EQ(page.normalData[2]->file->name, "新学期须知.doc");
    EXPECT_EQ(sampleIdsOf(notices()->localListFromDate(std::nullopt, 0)),
              (std::vector<std::string>{"302", "303", "301", "304"}));

    auto documents = DocumentModuleData::sharedDocumentModuleData();
    auto list = heard<std::shared_ptr<DocumentPullResultModel>>(
        [&](auto start, auto success, auto fail) { documents->requestList(firstPageParams(), start, success, fail); });
    ASSERT_TRUE(list);
    EXPECT_EQ(sampleIdsOf(list->normalItems), std::vector<std::string>{"401"});
    auto detailsOfDocument = heard<std::shared_ptr<DocumentDetailsModel>>(
        [&](auto start, auto success, auto fail) { documents->requestDocumentDetailsId(401, start, success, fail); });
    ASSERT_TRUE(detailsOfDocument && detailsOfDocument->items.size() == 1u);
    EXPECT_EQ(detailsOfDocument->items[0]->className, "三年级一班");
    auto viewed = heard<std::shared_ptr<DocumentViewedDetailsModel>>([&](auto start, auto success, auto fail) {
        documents->requestDocumentViewedDetailsById(401, 41, start, success, fail);
    });
    ASSERT_TRUE(viewed);
    EXPECT_EQ(viewed->viewItems.size(), 1u);
    EXPECT_EQ(viewed->notViewItems.size(), 2u);
    heard<std::shared_ptr<RootModel>>([&](auto start, auto success, auto fail) {
        documents->requestDocumentInterationById(401, DocumentModuleData::kReadAction, start, success, fail);
    });
    EXPECT_TRUE(documents->localListFromDate(std::nullopt, 0).at(0)->isReaded);
    auto votes = heard<std::vector<std::shared_ptr<VoteModel>>>([&](auto start, auto success, auto fail) {
        VoteModuleData::sharedVoteModuleData()->requestList(firstPageParams(), 1, start, success, fail);
    });
    ASSERT_EQ(sampleIdsOf(votes), std::vector<std::string>{"501"});
    EXPECT_EQ(votes[0]->url, backend.baseUrl() + "/site/vote/voteorlog");
    heard<std::shared_ptr<RootModel>>(
        [&](auto start, auto success, auto fail) { documents->requestDeleteDocumentById(401, start, success, fail); });
    EXPECT_TRUE(documents->localListFromDate(std::nullopt, 0).empty());
}

TEST_F(SampleNotices, TheTeachersSendingCancellingPublishingAndDeletingReachTheNextRequests) {
    signInAs(kTeacher);
    EXPECT_EQ(sampleIdsOf(notificationsOfType(kSentList)), (std::vector<std::string>{"n-104", "n-102", "n-101"}));
    EXPECT_EQ(sampleIdsOf(notificationsOfType(kReceivedList)), (std::vector<std::string>{"n-105", "n-106"}))
        << "what the other teachers sent her";
    auto unconfirmed =
        heard<std::vector<std::shared_ptr<NotificationResponserModel>>>([&](auto start, auto success, auto fail) {
            auto params = std::make_shared<PullNotiResponderParams>();
            params->msgId = "n-101";
            params->type = 2;
            params->page = 1;
            params->size = 20;
            notices()->requestNotificationResponder(params, start, success, fail);
        });
    EXPECT_EQ(sampleIdsOf(unconfirmed), std::vector<std::string>{"6003"});

    // Sent now to the parent, with a picture; and a timed one, then cancelled.
    auto now = std::make_shared<SendNotifyParams>();
    now->content = "周五下午家长会，请准时参加。";
    now->important = notifyImportance::kImportant;
    auto parent = std::make_shared<PersonModel>();
    parent->personId = kParentId;
    parent->type = kParent;
    now->receivers = {parent};
    now->images = {picture()};
    heard<std::shared_ptr<RootModel>>(
        [&](auto start, auto success, auto fail) { notices()->requestSendNotification(now, start, success, fail); });
    auto timed = std::make_shared<SendNotifyParams>(*now);
    timed->images.clear();
    timed->content = "下周一升旗仪式。";
    timed->dt = platform::Date::now().addingSeconds(3600);
    heard<std::shared_ptr<RootModel>>(
        [&](auto start, auto success, auto fail) { notices()->requestSendNotification(timed, start, success, fail); });
    auto waiting = notificationsOfType(kWaitingList);
    ASSERT_EQ(waiting.size(), 1u);
    EXPECT_TRUE(waiting[0]->canCancelSend);
    heard<std::shared_ptr<RootModel>>([&](auto start, auto success, auto fail) {
        notices()->requestCancelNotificationWithId(waiting[0]->msgId, start, success, fail);
    });
    EXPECT_TRUE(notificationsOfType(kWaitingList).empty());

    // A notice published to class 41, and notice 302 deleted.
    auto publish = std::make_shared<ReqPublicAnnouncement>();
    publish->gids = "41";
    publish->title = "图书漂流";
    publish->content = "请每位同学带一本课外书。";
    EXPECT_TRUE(heard<bool>(
        [&](auto start, auto success, auto fail) { notices()->requestPublic(publish, start, success, fail); }));
    EXPECT_TRUE(heard<bool>(
        [&](auto start, auto success, auto fail) { notices()->requestDeleteById(302, start, success, fail); }));

    signInAs(kParent);
    // The notification sent now comes with her next pull as the school's
    // notification message (the timed one, cancelled, never does).
    auto pulled =
        heard<json>([](auto start, auto success, auto fail) { MsgModuleData::requestMsg(start, success, fail); });
    std::vector<std::string> notified;
    for (const auto& item : pulled) {
        if (item.value("sendType", 0) == 4) notified.push_back(item.value("content", ""));
    }
    EXPECT_EQ(std::count(notified.begin(), notified.end(), "周五下午家长会，请准时参加。"), 1);
    EXPECT_EQ(std::count(notified.begin(), notified.end(), "下周一升旗仪式。"), 0);
    auto received = notificationsOfType(kReceivedList);
    ASSERT_FALSE(received.empty());
    EXPECT_EQ(received[0]->content, "周五下午家长会，请准时参加。");
    ASSERT_EQ(received[0]->images.size(), 1u);
    EXPECT_EQ(received[0]->images[0]->original.rfind(backend.baseUrl(), 0), 0u);
    auto page = schoolNotices();
    EXPECT_EQ(page.deleteIds, (std::vector<int64_t>{305, 302}));
    ASSERT_EQ(page.normalData.size(), 4u);
    EXPECT_EQ(page.normalData[0]->title, "图书漂流");
    EXPECT_EQ(page.normalData[0]->classNames, "三年级一班");
}

// A notification reaches its receivers' pulls as the school's notification
// message, the sample ones too: each role's notification row on the message
// tab holds what its received list holds.
TEST_F(SampleNotices, EachRolesNotificationRowHoldsWhatItsReceivedListHolds) {
    struct Case {
        const char* name;
        int32_t roleType;
        std::vector<std::string> received;
    };
    const std::vector<Case> cases = {
        {.name = "the teacher, sent to by two colleagues", .roleType = kTeacher, .received = {"n-105", "n-106"}},
        {.name = "the parent", .roleType = kParent, .received = {"n-102", "n-101", "n-103"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        signInAs(c.roleType);
        auto pulled =
            heard<json>([](auto start, auto success, auto fail) { MsgModuleData::requestMsg(start, success, fail); });
        // The messages of the kind: the notifications, and the school's SMS besides.
        std::vector<std::string> ofTheKind;
        for (const auto& item : pulled) {
            if (item.value("sendType", 0) == 4) ofTheKind.push_back(item.value("content", ""));
        }
        auto received = notificationsOfType(kReceivedList);
        EXPECT_EQ(sampleIdsOf(received), c.received);
        for (const auto& n : received) {
            EXPECT_EQ(std::count(ofTheKind.begin(), ofTheKind.end(), n->content.value_or("")), 1) << n->msgId;
        }
        auto rows = MsgModuleData::getFunctionGroupDataList();
        auto row = std::find_if(rows.begin(), rows.end(), [](const auto& r) { return r->key == "PaperNotice"; });
        ASSERT_NE(row, rows.end());
        EXPECT_EQ((*row)->count, static_cast<int64_t>(ofTheKind.size()));
    }
}
