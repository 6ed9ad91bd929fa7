/*
 * Reads server replies into models and brings the local tables in line with them. Apart from the
 * two list readers for notifications and notices, which give an empty result for a reply without
 * usable items, a function returns nullopt when its reply cannot be read, and does so before any
 * table is touched. The tables are shared singletons, so what is written here is what later local
 * reads find.
 */
#include "notifications/NoticeReplies.h"

#include <nlohmann/json.hpp>

#include "data/AttachmentModels.h"
#include "data/AttachmentTables.h"
#include "data/DBHelper.h"
#include "data/ModuleRequest.h"
#include "data/RootModel.h"
#include "notifications/DocumentModels.h"
#include "notifications/DocumentModuleData.h"
#include "notifications/NotificationTables.h"
#include "utilities/NSDictionaryCategory.h"

namespace quv::noticereplies {

using nlohmann::json;

namespace {

// The notifications with their replies and, under kind 7, their pictures
// and clips, in one transaction.
void storeFirstPage(const NotificationList& list) {
    auto db = DBHelper::sharedDBHelper()->imp();
    // With the database closed nothing is stored, but the caller still gets its list.
    if (!db->isOpen()) return;
    db->dbQueue()->inExclusiveTransaction([&](sql::Database* connection, bool&) {
        if (!connection) return;
        NotificationTable::sharedNotificationTable()->insert(list);
        std::vector<std::string> owners;
        // Every id is collected, also those of notifications without media, so that pictures or
        // clips the server no longer sends are removed too. Removing before inserting keeps a
        // repeated load from doubling them: three stored pictures and two in the reply leave two.
        for (const auto& notification : list) owners.push_back(notification->msgId);
        auto images = ImageTable::sharedImageTable();
        auto audios = AudioTable::sharedAudioTable();
        images->removeImageWithMasterType(MasterType::kNotification, owners);
        audios->removeAudioWithMasterType(MasterType::kNotification, owners);
        for (const auto& notification : list) {
            for (const auto& image : notification->images) {
                if (image) images->insertImage(*image, MasterType::kNotification, notification->msgId, *db);
            }
            for (const auto& audio : notification->audios) {
                if (audio) audios->insertAudio(*audio, MasterType::kNotification, notification->msgId, *db);
            }
        }
    });
}

}  // namespace

std::optional<NotificationList> notificationList(const json& reply, bool firstPage) {
    NotificationList list = request::itemsOf<NotificationModel>(reply);
    // Later pages are returned but not stored, and an empty first page leaves the stored
    // notifications as they were.
    if (firstPage && !list.empty()) storeFirstPage(list);
    return list;
}

std::optional<std::shared_ptr<RootModel>> replySent(const json& reply, const std::optional<std::string>& msgId,
                                                    const std::optional<std::string>& content) {
    auto envelope = modelFromDictionary<RootModel>(reply);
    if (!envelope) return std::nullopt;
    // A missing id skips only the storing; the envelope is still returned, so the request does not
    // fail for it.
    if (msgId) {
        auto sent = std::make_shared<NotificationMyReplyModel>();
        sent->content = content;
        sent->dt = envelope->dt;
        NotificationMyReplyTable::sharedNotificationMyReplyTable()->insert({sent}, *msgId);
    }
    return envelope;
}

std::optional<std::shared_ptr<RootModel>> confirmed(const json& reply, const std::optional<std::string>& msgId) {
    auto envelope = modelFromDictionary<RootModel>(reply);
    if (!envelope) return std::nullopt;
    // The mark is set only after the envelope has been read, so an unreadable reply leaves the
    // notification unconfirmed locally.
    if (msgId) NotificationTable::sharedNotificationTable()->markResponsedById(*msgId);
    return envelope;
}

std::optional<std::vector<std::string>> signs(const json& reply) {
    // On a value that is not an object, find returns end, so this one test covers a wrong shape as
    // well as a missing key. An empty array is a valid reply and gives an empty list, not nullopt.
    auto found = reply.find("signs");
    if (found == reply.end() || !found->is_array()) return std::nullopt;
    std::vector<std::string> texts;
    for (const auto& sign : *found) {
        // Entries that are not text are skipped: "a", 3, "b" gives "a" and "b".
        if (sign.is_string()) texts.push_back(sign.get<std::string>());
    }
    return texts;
}

std::optional<AnnouncementListResult> noticeList(const json& reply) {
    AnnouncementListResult result;
    if (!reply.is_object() || !reply.contains("items")) return result;
    const json& items = reply.at("items");
    if (!items.is_array()) return result;
    auto table = AnnouncementTable::sharedAnnouncementTable();
    for (const json& item : items) {
        auto notice = modelFromDictionary<AnnouncementModel>(item);
        // An item must read as a notice before its deletion mark is looked at; one that does not
        // is neither deleted nor listed.
        if (!notice) continue;
        // Deletions are carried out one by one, while the others are gathered and inserted
        // together after the loop. Items 1, 2 (marked) and 3 give deleteIds 2 and normalData 1 and
        // 3.
        if (NSDictionaryCategory::getLongLongValueWithKey(item, "isdel") == 1) {
            table->delById(notice->announcementId);
            result.deleteIds.push_back(notice->announcementId);
        } else {
            result.normalData.push_back(std::move(notice));
        }
    }
    if (!result.normalData.empty()) table->insert(result.normalData);
    return result;
}

std::optional<std::shared_ptr<DocumentPullResultModel>> documentList(const json& reply) {
    auto documents = modelFromDictionary<DocumentsModel>(reply);
    if (!documents) return std::nullopt;
    auto result = std::make_shared<DocumentPullResultModel>();
    // The total is the count from the reply, not the number of items kept, so it can differ from
    // the two lists together.
    result->total = documents->count;
    for (const auto& item : documents->items) {
        if (item->status == documentStatus::kCurrent) result->normalItems.push_back(item);
        if (item->status == documentStatus::kDeleted) result->deletedItems.push_back(item);
    }
    auto table = DocumentTable::sharedDocumentTable();
    table->delData(result->deletedItems);
    table->insert(result->normalItems);
    return result;
}

std::optional<std::shared_ptr<RootModel>> documentDeleted(const json& reply, int64_t documentId) {
    auto envelope = modelFromDictionary<RootModel>(reply);
    if (!envelope) return std::nullopt;
    // The row goes only once the reply has been read; until then the document stays in the table.
    DocumentTable::sharedDocumentTable()->delById(documentId);
    return envelope;
}

std::optional<std::shared_ptr<RootModel>> documentActed(const json& reply, int64_t documentId, uint64_t actionType) {
    auto envelope = modelFromDictionary<RootModel>(reply);
    if (!envelope) return std::nullopt;
    // Other action types are answered with the envelope alone and change nothing in the table.
    if (actionType == DocumentModuleData::kReadAction) DocumentTable::sharedDocumentTable()->markReadedById(documentId);
    return envelope;
}

}  // namespace quv::noticereplies
