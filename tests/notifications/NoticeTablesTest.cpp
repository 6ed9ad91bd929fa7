// The notification, notice and document tables in a real SQLCipher role
// database, written through the parse steps that write them in the client:
// creation and upgrade, first pages and their replies, hostile ids, the
// notice list's deletions, files and pictures, documents' statuses and read
// marks, and the tables of another role.
#include <algorithm>
#include <limits>

#include "data/AttachmentModels.h"
#include "data/AttachmentTables.h"
#include "data/ModelDates.h"
#include "data/RootModel.h"
#include "notifications/DocumentModels.h"
#include "notifications/DocumentModuleData.h"
#include "notifications/NoticeReplies.h"
#include "tests/notifications/NoticesFixture.h"

using namespace quv;
using namespace quv::test;
using nlohmann::json;

namespace {

// Every row time below is this base plus an offset, so the expected orders depend on the offsets
// alone: minute 3 gives 1'700'000'180'000.
constexpr int64_t kBase = 1'700'000'000'000;  // ms

// A notification of the list reply, `minutes` after the base time.
json notificationAt(const std::string& msgId, int minutes, const json& extra = json::object()) {
    json item = {{"msgId", msgId}, {"dt", kBase + minutes * 60'000}, {"title", "通知" + msgId}};
    // Keys in extra win over the defaults, so a caller can replace the title as well as add
    // replies, pictures or flags.
    item.update(extra);
    return item;
}

// The reply carries no notification id. The table stores a notificationId with each reply, so the
// parse step has to take it from the notification that holds the reply.
json replyAt(const std::string& content, int minutes) {
    return {{"content", content}, {"dt", kBase + minutes * 60'000}};
}

// The defaults leave out isdel and title but include classNames, because a notice without class
// names ends up in neither list of the parsed page.
json noticeAt(int64_t id, int minutes, const json& extra = json::object()) {
    json item = {
        {"id", id}, {"userId", 5001}, {"userType", 1}, {"dt", kBase + minutes * 60'000}, {"classNames", "三年级一班"}};
    item.update(extra);
    return item;
}

// The envelope has no notification id or text, so replySent and confirmed take those as arguments.
// Its dt matters: one test gives the envelope and the server's copy of the reply the same minute.
json envelopeAt(int minutes) {
    return {{"cmd", "100108"}, {"state", 1}, {"msg", "ok"}, {"dt", kBase + minutes * 60'000}};
}

// Keeps the order of the list, so comparing the result checks the sorting as well as the contents.
std::vector<std::string> noticeIdsOf(const std::vector<std::shared_ptr<NotificationModel>>& list) {
    std::vector<std::string> ids;
    for (const auto& model : list) ids.push_back(model->msgId);
    return ids;
}

std::vector<std::string> repliesOf(const std::shared_ptr<NotificationModel>& model) {
    std::vector<std::string> texts;
    // A reply without content becomes an empty string instead of being skipped, so the number of
    // texts still equals the number of replies.
    for (const auto& reply : model->responsedItems) texts.push_back(reply->content.value_or(""));
    return texts;
}

// A count of 0 means no limit, which is how the tests read back the whole table.
std::vector<std::shared_ptr<NotificationModel>> localList(int64_t count) {
    return AnnouncementModuleData::sharedAnnouncementModuleData()->localNotificationListBySize(count);
}

// Compares ids in C++ over the full list instead of querying by id, so a strange id cannot affect
// the lookup itself. The result is nullptr when no row matches, which tests use to show that
// nothing was stored. Tests call it again after a write to see the new state.
std::shared_ptr<NotificationModel> stored(const std::string& msgId) {
    for (const auto& model : localList(0)) {
        if (model->msgId == msgId) return model;
    }
    return nullptr;
}

// Saves a first page of these items through the list's parse step.
void saveFirstPage(const std::vector<json>& items) {
    // The second argument marks a first page, the kind that is stored. ASSERT_TRUE needs a
    // function returning void, and a failure leaves just this helper: the calling test continues
    // with its next statement.
    auto list = noticereplies::notificationList({{"items", json(items)}}, true);
    ASSERT_TRUE(list);
}

// No date and a limit of 0 select every stored notice, newest first, so expected ids are listed
// from the latest dt down.
std::vector<int64_t> storedNoticeIds() {
    std::vector<int64_t> ids;
    for (const auto& notice :
         AnnouncementModuleData::sharedAnnouncementModuleData()->localListFromDate(std::nullopt, 0)) {
        ids.push_back(notice->announcementId);
    }
    return ids;
}

}  // namespace

class NoticeTables : public NoticesTest {};

// Role 5099 is used by no other test here, so its tables come from creation and not from an
// upgrade. Comparing the vectors checks column order too, so a column moved in a table definition
// fails here.
TEST_F(NoticeTables, AFreshRoleDatabaseHasTheFiveTablesAtVersion25) {
    switchToRoleWithDatabase(5099, 1);
    struct Case {
        std::shared_ptr<BaseTable> table;
        std::vector<std::string> columns;
    };
    const Case cases[] = {
        {.table = NotificationTable::sharedNotificationTable(),
         .columns = {"msgId", "sender", "notResponsed", "isResponsed", "important", "dt", "title", "content",
                     "receiverCount", "notiType", "notifyTimeSpan"}},
        {.table = NotificationMyReplyTable::sharedNotificationMyReplyTable(),
         .columns = {"notificationId", "dt", "content"}},
        {.table = AnnouncementTable::sharedAnnouncementTable(),
         .columns = {"id", "userId", "userType", "userName", "dt", "title", "content", "classNames"}},
        {.table = AnnouncementFileTable::sharedAnnouncementFileTable(),
         .columns = {"announcementId", "name", "type", "uploader", "uploaderId", "url", "size", "uploadDateTime"}},
        {.table = DocumentTable::sharedDocumentTable(),
         .columns = {"id", "downloadCount", "notViewCount", "size", "dt", "title", "type", "uploader", "uploaderId",
                     "url", "viewCount", "isReaded", "status"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.table->tableName());
        EXPECT_EQ(columnsOf(c.table->tableName()), c.columns);
        EXPECT_EQ(c.table->currentTableVersion(), 25);
    }
    // A new document is unread by the column's default.
    DBHelper::sharedDBHelper()->imp()->excuteSql("INSERT INTO \"document\" (\"id\") VALUES (7)");
    // The insert names just the id, so the 0 can come from nowhere but the column default.
    EXPECT_EQ(rowsOf("document").at(0)["isReaded"], 0);
}

// Each case builds a table by hand in an older shape, records a version for it, runs the upgrade
// and compares the columns. Names are sorted before comparing because a column added to an
// existing SQLite table goes last, unlike in a freshly created one.
TEST_F(NoticeTables, AnOlderNotificationTableGainsTheColumnsItLacks) {
    const std::vector<std::string> all = {"msgId", "sender",  "notResponsed",  "isResponsed", "important",     "dt",
                                          "title", "content", "receiverCount", "notiType",    "notifyTimeSpan"};
    auto without = [&](std::initializer_list<const char*> left) {
        std::vector<std::string> columns;
        for (const auto& name : all) {
            if (std::none_of(left.begin(), left.end(), [&](const char* l) { return name == l; }))
                columns.push_back(name);
        }
        return columns;
    };
    struct Case {
        const char* name;
        // The version recorded before the upgrade runs. It is set apart from the columns, so a
        // case can pair any version with any shape.
        int64_t stored;
        std::vector<std::string> before;  // empty: no table
        std::vector<std::string> after;
    };
    // The cases at 19 and 24 each lack one column and already have the other, so the upgrade must
    // add what is missing without failing on what is there. The last case lacks a column at
    // version 25 and stays that way: the recorded version decides whether anything is done.
    const Case cases[] = {
        {.name = "never stored, no table", .stored = 0, .before = {}, .after = all},
        {.name = "version 19 gains notifyTimeSpan", .stored = 19, .before = without({"notifyTimeSpan"}), .after = all},
        {.name = "version 24 gains notiType", .stored = 24, .before = without({"notiType"}), .after = all},
        {.name = "an earlier version lacking both gains both",
         .stored = 10,
         .before = without({"notiType", "notifyTimeSpan"}),
         .after = all},
        {.name = "version 25 is left as it is",
         .stored = 25,
         .before = without({"notifyTimeSpan"}),
         .after = without({"notifyTimeSpan"})},
    };
    auto table = NotificationTable::sharedNotificationTable();
    auto db = DBHelper::sharedDBHelper()->imp();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts without the table. When before is empty it stays that way, so
        // createAndUpgradeTable has to create it.
        db->excuteSql("DROP TABLE IF EXISTS \"notification\"");
        if (!c.before.empty()) {
            std::string columns;
            // TEXT is enough for every column, since the comparison below looks at names and not
            // at types.
            for (const auto& name : c.before)
                columns += (columns.empty() ? "" : ", ") + quoteIdentifier(name) + " TEXT";
            ASSERT_TRUE(db->excuteSql("CREATE TABLE \"notification\" (" + columns + ")"));
            // msgId and dt are in every non-empty before list, so this insert works for each of
            // those cases.
            ASSERT_TRUE(db->excuteSql("INSERT INTO \"notification\" (\"msgId\", \"dt\") VALUES ('kept', ?)",
                                      {platform::Date::fromMillis(kBase)}));
        }
        // Must come before the upgrade in each pass. The previous pass ended with version 25
        // recorded, and without this line the next case would start from there and gain nothing.
        table->setCurrentTableVersion(c.stored);
        table->createAndUpgradeTable();
        auto columns = columnsOf("notification");
        std::sort(columns.begin(), columns.end());
        auto after = c.after;
        std::sort(after.begin(), after.end());
        EXPECT_EQ(columns, after);
        EXPECT_EQ(table->currentTableVersion(), 25);
        EXPECT_EQ(rowCount("notification"), c.before.empty() ? 0 : 1) << "the rows stay";
    }
}

// Twelve notifications one minute apart are more than the limit of ten, so the short read must
// drop the two oldest, n1 and n2.
TEST_F(NoticeTables, FirstPagesAreStoredAndReadNewestFirstWithTheirReplies) {
    std::vector<json> items;
    for (int i = 1; i <= 12; ++i) {
        json extra = {{"images", {{{"thumb", "t"}, {"original", "o"}}}}};
        // Only n4, n8 and n12 get replies. For n12 they are dated minutes 12 and 13, sent oldest
        // first, so reading them newest first has to reverse them.
        if (i % 4 == 0) extra["responsedItems"] = {replyAt("早", i), replyAt("晚", i + 1)};
        items.push_back(notificationAt("n" + std::to_string(i), i, extra));
    }
    saveFirstPage(items);
    // A later page is handed on but not stored.
    auto older = noticereplies::notificationList({{"items", {notificationAt("old", -5)}}}, false);
    ASSERT_TRUE(older);
    EXPECT_EQ(noticeIdsOf(*older), std::vector<std::string>{"old"});
    // A first page without items changes nothing.
    ASSERT_TRUE(noticereplies::notificationList({{"items", json::array()}}, true));

    auto ten = localList(10);
    EXPECT_EQ(noticeIdsOf(ten),
              (std::vector<std::string>{"n12", "n11", "n10", "n9", "n8", "n7", "n6", "n5", "n4", "n3"}));
    EXPECT_EQ(repliesOf(ten[0]), (std::vector<std::string>{"晚", "早"})) << "newest first";
    // The second entry is n11, which was sent without replies, so this shows that n12's replies do
    // not spill over to its neighbour.
    EXPECT_TRUE(repliesOf(ten[1]).empty());
    // Each item was saved with one picture, yet the models read from this list carry none. The
    // pictures are in the image table, as the last check of this test shows for n7.
    for (const auto& model : ten) EXPECT_TRUE(model->images.empty() && model->audios.empty());
    // Still twelve: the later page added nothing and the empty first page removed nothing.
    EXPECT_EQ(localList(0).size(), 12u);
    EXPECT_FALSE(stored("old"));
    // Older than a date, every row with a limit of 0.
    auto beforeN3 = NotificationTable::sharedNotificationTable()->getListFromDate(
        platform::Date::fromMillis(kBase + 3 * 60'000), 0);
    // The bound is strict: n3 is dated exactly at it and is left out.
    EXPECT_EQ(noticeIdsOf(beforeN3), (std::vector<std::string>{"n2", "n1"}));
    EXPECT_EQ(ImageTable::sharedImageTable()->getImagesWithMasterType(MasterType::kNotification, "n7").size(), 1u);
}

TEST_F(NoticeTables, TheSameFirstPageSavedThreeTimesKeepsOneCopy) {
    // Braces around two objects make a JSON array, which converts to the vector that saveFirstPage
    // takes. Notification a brings one reply, two pictures and one recording, so each child table
    // has something that could be doubled.
    const json page = {
        notificationAt("a", 1,
                       {{"responsedItems", {replyAt("收到", 2)}},
                        {"images", {{{"thumb", "t1"}, {"original", "o1"}}, {{"thumb", "t2"}, {"original", "o2"}}}},
                        {"audios", {{{"url", "v1"}, {"duration", 3}}}}}),
        notificationAt("b", 2)};
    // Plain appending would leave 6 notifications, 3 replies, 6 pictures and 3 recordings. The
    // counts below must equal those of a single save.
    for (int i = 0; i < 3; ++i) saveFirstPage(page);
    EXPECT_EQ(rowCount("notification"), 2);
    EXPECT_EQ(rowCount("notificationMyReply"), 1);
    EXPECT_EQ(ImageTable::sharedImageTable()->getImagesWithMasterType(MasterType::kNotification, "a").size(), 2u);
    EXPECT_EQ(AudioTable::sharedAudioTable()->getAudiosWithMasterType(MasterType::kNotification, "a").size(), 1u);
    // A later first page updates the stored row and keeps what it does not bring.
    saveFirstPage({notificationAt("a", 1, {{"title", "改过"}, {"isResponsed", true}})});
    auto a = stored("a");
    ASSERT_TRUE(a);
    EXPECT_EQ(a->title, "改过");
    EXPECT_TRUE(a->isResponsed);
    // The last page had no responsedItems for a, and a missing list leaves the stored replies
    // alone.
    EXPECT_EQ(repliesOf(a), std::vector<std::string>{"收到"});
    // The last page held just a, so b's row stays: a first page updates the rows it names and does
    // not replace the table.
    EXPECT_EQ(rowCount("notification"), 2);
}

TEST_F(NoticeTables, AReplySentHereIsNotDoubledWhenTheNextPageBringsItBack) {
    saveFirstPage({notificationAt("a", 1), notificationAt("b", 2)});
    // Stores the reply locally before any list brings it back. The page saved later gives a's
    // reply the same text and the same minute, 5, and the two must end up as one row.
    ASSERT_TRUE(noticereplies::replySent(envelopeAt(5), "a", "好的"));
    ASSERT_TRUE(noticereplies::replySent(envelopeAt(6), "b", "明白"));
    EXPECT_EQ(repliesOf(stored("a")), std::vector<std::string>{"好的"});
    // The next first page brings a's reply back and none of b's.
    saveFirstPage({notificationAt("a", 1, {{"responsedItems", {replyAt("好的", 5)}}}), notificationAt("b", 2)});
    EXPECT_EQ(repliesOf(stored("a")), std::vector<std::string>{"好的"});
    EXPECT_EQ(repliesOf(stored("b")), std::vector<std::string>{"明白"})
        << "a page without replies keeps the stored ones";
    // One reply for each notification; a doubled reply for a would make it 3.
    EXPECT_EQ(rowCount("notificationMyReply"), 2);
    // A reply not yet confirmed by anything else, and a confirmation of an id not stored.
    ASSERT_TRUE(noticereplies::confirmed(envelopeAt(7), "none"));
    // Two things are checked at once: sending a reply does not set the flag by itself, and
    // confirming an id with no row succeeds without touching a.
    EXPECT_FALSE(stored("a")->isResponsed);
    ASSERT_TRUE(noticereplies::confirmed(envelopeAt(7), "a"));
    EXPECT_TRUE(stored("a")->isResponsed);
}

TEST_F(NoticeTables, HostileIdsReadAndChangeOnlyTheirOwnRows) {
    // Each id would change the meaning of a statement if it were pasted into the SQL text: a quote
    // ends the literal, % and _ are LIKE wildcards, and the quoted msgId would compare the column
    // with itself. The empty string checks that an empty id still counts as a key of its own.
    const std::string hostile[] = {"a' OR '1'='1", "x'; DROP TABLE notification; --", "%", "_", "\"msgId\"", "",
                                   "n1 OR 1=1"};
    for (const auto& id : hostile) {
        SCOPED_TRACE(id);
        // Both tables are emptied for each id, or the rows of the previous pass would break the
        // count of 2 below.
        DBHelper::sharedDBHelper()->imp()->deleteAllDataFromTable("notification");
        DBHelper::sharedDBHelper()->imp()->deleteAllDataFromTable("notificationMyReply");
        // n1 is the bystander. It has its own reply and an unset flag, so a statement that matches
        // too many rows shows up as a change to it.
        saveFirstPage({notificationAt("n1", 1, {{"responsedItems", {replyAt("原有", 1)}}}), notificationAt(id, 2)});
        ASSERT_TRUE(noticereplies::replySent(envelopeAt(3), id, "回复"));
        ASSERT_TRUE(noticereplies::confirmed(envelopeAt(3), id));
        auto own = stored(id);
        auto other = stored("n1");
        ASSERT_TRUE(own && other);
        EXPECT_EQ(repliesOf(own), std::vector<std::string>{"回复"});
        EXPECT_TRUE(own->isResponsed);
        EXPECT_EQ(repliesOf(other), std::vector<std::string>{"原有"});
        EXPECT_FALSE(other->isResponsed);
        EXPECT_EQ(rowCount("notification"), 2);
        EXPECT_EQ(NotificationMyReplyTable::sharedNotificationMyReplyTable()->listByNotificationId(id).size(), 1u);
    }
    // Document ids: the "in" delete and the read mark bind each id.
    const int64_t ids[] = {-1, 0, 42, std::numeric_limits<int64_t>::max()};
    // Kept in the order of ids, because the delete below picks by position: documents[0] is -1 and
    // documents[3] is the largest int64_t.
    std::vector<std::shared_ptr<DocumentItemModel>> documents;
    for (int64_t id : ids) {
        auto document = std::make_shared<DocumentItemModel>();
        document->dId = id;
        document->status = documentStatus::kCurrent;
        documents.push_back(document);
    }
    auto table = DocumentTable::sharedDocumentTable();
    table->insert(documents);
    // 0 is an ordinary id here and must mark its own row, not be taken for a missing id or for all
    // rows.
    table->markReadedById(0);
    table->delData({documents[0], documents[3]});
    std::vector<std::pair<int64_t, bool>> left;
    for (const auto& row : rowsOf("document", "id")) left.emplace_back(row["id"].get<int64_t>(), row["isReaded"] == 1);
    // Deleting the two extremes leaves 0 and 42, and just 0 was marked as read.
    EXPECT_EQ(left, (std::vector<std::pair<int64_t, bool>>{{0, true}, {42, false}}));
}

TEST_F(NoticeTables, TheNoticeListDeletesWhatTheServerDeletedAndStoresTheRest) {
    // Notice 2 is stored with a picture and a file, so its deletion has child rows to remove.
    // Notice 5 is not on the page at all and must survive it.
    AnnouncementTable::sharedAnnouncementTable()->insert(
        {modelFromDictionary<AnnouncementModel>(
             noticeAt(2, 2, {{"images", {{{"thumb", "t"}, {"original", "o"}}}}, {"file", {{"name", "表.xls"}}}})),
         modelFromDictionary<AnnouncementModel>(noticeAt(5, 5))});
    // The isdel values cover the cases: 1 and the string "1" delete, while 0, 2 and a missing
    // value keep the notice. An item that cannot be parsed is skipped without failing the page,
    // and an isdel of 1 does not help item 7, which goes into neither list.
    const json items = {noticeAt(1, 1, {{"isdel", 0}}),
                        noticeAt(2, 2, {{"isdel", 1}}),
                        noticeAt(3, 3, {{"isdel", "1"}}),
                        noticeAt(4, 4),
                        noticeAt(6, 6, {{"isdel", 2}}),
                        {{"id", 7}, {"userId", 5001}, {"userType", 1}, {"dt", kBase}, {"isdel", 1}},
                        "not a notice",
                        noticeAt(8, 8, {{"isdel", 1}})};
    auto page = noticereplies::noticeList({{"items", items}});
    ASSERT_TRUE(page);
    std::vector<int64_t> normal;
    for (const auto& notice : page->normalData) normal.push_back(notice->announcementId);
    EXPECT_EQ(normal, (std::vector<int64_t>{1, 4, 6}));
    EXPECT_EQ(page->deleteIds, (std::vector<int64_t>{2, 3, 8})) << "8 was never stored; 7 lacks its class names";
    // 1, 4 and 6 come from the page and 5 from the earlier insert; 2 is gone and 3 was not added.
    EXPECT_EQ(storedNoticeIds(), (std::vector<int64_t>{6, 5, 4, 1}));
    // Pictures are looked up by master type and an id given as text, so the numeric notice id 2 is
    // written "2" here.
    EXPECT_TRUE(ImageTable::sharedImageTable()->getImagesWithMasterType(MasterType::kAnnouncement, "2").empty());
    EXPECT_FALSE(AnnouncementFileTable::sharedAnnouncementFileTable()->getFileByAnnouncementId(2));

    // A page of deletions alone still gives a result, with an empty normalData and the id to
    // remove.
    auto allDeleted = noticereplies::noticeList({{"items", {noticeAt(1, 1, {{"isdel", 1}})}}});
    ASSERT_TRUE(allDeleted);
    EXPECT_TRUE(allDeleted->normalData.empty());
    EXPECT_EQ(allDeleted->deleteIds, std::vector<int64_t>{1});
    // In turn: no items, items as a string, items as an object, and an array in place of the body.
    // Each gives an empty page and not a null one, so a caller can tell it from a failure.
    for (const json& shape : {json::object(), json{{"items", "x"}}, json{{"items", {{"id", 1}}}}, json::array()}) {
        auto none = noticereplies::noticeList(shape);
        ASSERT_TRUE(none) << shape.dump();
        EXPECT_TRUE(none->normalData.empty() && none->deleteIds.empty()) << shape.dump();
    }
}

TEST_F(NoticeTables, ANoticesFileIsReplacedOrKeptAndAlwaysCarriesTheNoticesId) {
    auto table = AnnouncementTable::sharedAnnouncementTable();
    auto files = AnnouncementFileTable::sharedAnnouncementFileTable();
    // Every save uses notice id 9, so each call after the first updates the same notice.
    auto save = [&](const json& extra) {
        auto page = noticereplies::noticeList({{"items", {noticeAt(9, 1, extra)}}});
        ASSERT_TRUE(page);
    };
    // The file claims to belong to notice 77, but it is stored under 9, the id of the notice that
    // carries it. The lookup of 77 below must find nothing.
    save({{"file", {{"announcementId", 77}, {"name", "甲.doc"}, {"size", 10}}},
          {"images", {{{"thumb", "t1"}, {"original", "o1"}}, {{"thumb", "t2"}, {"original", "o2"}}}}});
    save({{"images", {{{"thumb", "t3"}, {"original", "o3"}}}}});
    auto file = files->getFileByAnnouncementId(9);
    ASSERT_TRUE(file) << "saved without a file, the notice keeps its stored file";
    EXPECT_EQ(file->name, "甲.doc");
    EXPECT_FALSE(files->getFileByAnnouncementId(77));
    save({{"file", {{"announcementId", 78}, {"name", "乙.pdf"}}}});
    // The second file replaces the first in place of joining it, and its own claim to notice 78 is
    // overruled in the same way.
    EXPECT_EQ(rowCount("announcementFile"), 1);
    EXPECT_EQ(files->getFileByAnnouncementId(9)->name, "乙.pdf");

    auto notices = table->getListFromDate(std::nullopt, 0);
    ASSERT_EQ(notices.size(), 1u);
    ASSERT_TRUE(notices[0]->file);
    EXPECT_EQ(notices[0]->file->announcementId, 9);
    // Files and pictures follow different rules: a save without a file keeps the stored file,
    // while a save without pictures clears them.
    EXPECT_TRUE(notices[0]->images.empty()) << "the last save brought no pictures";
    save({{"images", {{{"thumb", "t4"}, {"original", "o4"}}}}});
    save({{"images", {{{"thumb", "t4"}, {"original", "o4"}}}}});
    // The same picture was saved twice in a row; appending would give 2.
    EXPECT_EQ(table->getListFromDate(std::nullopt, 0)[0]->images.size(), 1u) << "pictures are replaced, not added";
    EXPECT_FALSE(files->getFileByAnnouncementId(10));
}

TEST_F(NoticeTables, DocumentsByStatusWithReadMarksThatSurviveLaterSaves) {
    auto document = [](int64_t id, uint64_t status, bool read = false) {
        // dt grows with the id by one millisecond, so newest first means highest id first in the
        // expected rows.
        return json{{"id", id}, {"status", status}, {"isReaded", read}, {"dt", kBase + id}, {"title", "文档"}};
    };
    DocumentTable::sharedDocumentTable()->insert({modelFromDictionary<DocumentItemModel>(document(2, 1)),
                                                  modelFromDictionary<DocumentItemModel>(document(4, 1))});
    // Marked before the page arrives. The page then sends document 4 as unread, and the local mark
    // must win.
    DocumentModuleData::sharedDocumentModuleData()->markReadedById(4);
    auto page = noticereplies::documentList(
        {{"count", 9}, {"items", {document(1, 1, true), document(2, 2), document(3, 3), document(4, 1, false)}}});
    // The outer check is for a page that parsed and the inner one for the pointer it holds; both
    // are needed before the fields are read.
    ASSERT_TRUE(page && *page);
    // The total is the server's count field, not the number of items, which is 4.
    EXPECT_EQ((*page)->total, 9);
    // Documents 1 and 4, with status 1, are the normal ones. Just one of the other two counts as
    // deleted, so one item lands in neither list. Document 2, stored earlier with status 1, loses
    // its row, and 3 is not stored.
    EXPECT_EQ((*page)->normalItems.size(), 2u);
    EXPECT_EQ((*page)->deletedItems.size(), 1u);
    std::vector<std::pair<int64_t, bool>> rows;
    for (const auto& each : DocumentModuleData::sharedDocumentModuleData()->localListFromDate(std::nullopt, 0)) {
        rows.emplace_back(each->dId, each->isReaded);
    }
    // 4 keeps the mark made here although the page said unread, and 1 is new and takes its mark
    // from the page.
    EXPECT_EQ(rows, (std::vector<std::pair<int64_t, bool>>{{4, true}, {1, true}}));

    ASSERT_TRUE(noticereplies::documentList({{"items", {document(5, 1)}}}));
    EXPECT_EQ(rowCount("document"), 3) << "a page without deleted items deletes nothing";
    ASSERT_TRUE(noticereplies::documentActed(envelopeAt(1), 5, 2));
    // Rows are sorted by id, so the last one is document 5. Action 2 leaves it unread, and action
    // 1 below marks it as read.
    EXPECT_EQ(rowsOf("document", "id").back()["isReaded"], 0);
    ASSERT_TRUE(noticereplies::documentActed(envelopeAt(1), 5, 1));
    EXPECT_EQ(rowsOf("document", "id").back()["isReaded"], 1);
    EXPECT_FALSE(noticereplies::documentList({{"items", {document(6, 1), 3}}})) << "an item that is not a document";
    // Unlike the notice list, one bad item rejects the whole page here, so the valid document 6 is
    // not stored either and the count stays at 1, 4 and 5.
    EXPECT_EQ(rowCount("document"), 3);
}

// The same shared objects serve both roles, so they must follow the current role's database. Going
// back to each role afterwards shows that its rows were kept and that neither role sees the
// other's.
TEST_F(NoticeTables, ARoleChangeReadsAndWritesTheOtherRolesTables) {
    saveFirstPage({notificationAt("teacher", 1)});
    switchToRoleWithDatabase(kParentId, 2);
    EXPECT_TRUE(localList(0).empty());
    saveFirstPage({notificationAt("parent", 1)});
    switchToRoleWithDatabase(kTeacherId, 1);
    EXPECT_EQ(noticeIdsOf(localList(0)), std::vector<std::string>{"teacher"});
    switchToRoleWithDatabase(kParentId, 2);
    EXPECT_EQ(noticeIdsOf(localList(0)), std::vector<std::string>{"parent"});
}

TEST_F(NoticeTables, AListReplyThatArrivesAfterARoleChangeStoresNothing) {
    replyWith(noticeModule(), AnnouncementModuleData::kListCmd, {{"items", {notificationAt("late", 1)}}});
    // The hold is set before the request goes out, so the reply cannot arrive ahead of the role
    // change.
    auto hold = backend.hold(commandRoute(noticeModule(), AnnouncementModuleData::kListCmd));
    auto heard = Outcome<std::vector<std::shared_ptr<NotificationModel>>>::make();
    notices()->requestNotificationList(std::make_shared<PullNotificationParams>(), heard->start(), heard->success(),
                                       heard->failure());
    // Waits until the request has reached the backend. Without this the role could change first,
    // and the request would no longer belong to the old role.
    ASSERT_TRUE(backend.waitForRequests(1));
    switchToRoleWithDatabase(kParentId, 2);
    hold.release();
    ASSERT_TRUE(waitFor(*heard));
    // Text and code are joined into one string, so a mismatch prints both. The caller hears a
    // failure even though the backend's reply was a valid list.
    EXPECT_EQ(heard->text + ":" + std::to_string(heard->code), "数据加载失败:5");
    EXPECT_TRUE(localList(0).empty());
    switchToRoleWithDatabase(kTeacherId, 1);
    // Checking the first role as well shows that the late reply was dropped, not written to the
    // database of the role that asked for it.
    EXPECT_TRUE(localList(0).empty());
}
