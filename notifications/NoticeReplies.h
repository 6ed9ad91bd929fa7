#pragma once
// The parse steps of the notice, document and vote commands that do more
// than read one model: each turns a reply into the value its success block
// receives and stores what the reply changes. They run on the request
// road's background queue; the data classes run them inside the role fence
// of the request, so a reply that comes after a change of role stores
// nothing. nullopt: the reply is not understood (the request then fails
// with "数据加载失败" and 5). Replies of any shape are read without harm.
#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "notifications/NotificationModels.h"

namespace quv {

class DocumentPullResultModel;
class RootModel;

namespace noticereplies {

using NotificationList = std::vector<std::shared_ptr<NotificationModel>>;

// 100105: the notifications of "items" (those that read, in order). A first
// page that brings any is stored, each notification with its replies, and
// its pictures and clips replacing those stored under kind 7 and its msgId.
std::optional<NotificationList> notificationList(const nlohmann::json& reply, bool firstPage);
// 100108: the envelope; the reply sent (`content`, dated by the envelope)
// is stored under the notification when it has an id.
std::optional<std::shared_ptr<RootModel>> replySent(const nlohmann::json& reply,
                                                    const std::optional<std::string>& msgId,
                                                    const std::optional<std::string>& content);
// 100109: the envelope; the stored notification is marked confirmed.
std::optional<std::shared_ptr<RootModel>> confirmed(const nlohmann::json& reply,
                                                    const std::optional<std::string>& msgId);
// 1001012: the texts of the "signs" list.
std::optional<std::vector<std::string>> signs(const nlohmann::json& reply);
// 100101: the notices of "items" that read; those marked "isdel" 1 are
// deleted with their pictures and file and listed by id, the others are
// stored and listed.
std::optional<AnnouncementListResult> noticeList(const nlohmann::json& reply);

// 100161: the whole reply as the document list; documents of status 2 are
// deleted from the table, those of status 1 stored, others dropped.
std::optional<std::shared_ptr<DocumentPullResultModel>> documentList(const nlohmann::json& reply);
// 100164: the envelope; the document's row is deleted.
std::optional<std::shared_ptr<RootModel>> documentDeleted(const nlohmann::json& reply, int64_t documentId);
// 100165: the envelope; action type 1 marks the stored document read.
std::optional<std::shared_ptr<RootModel>> documentActed(const nlohmann::json& reply, int64_t documentId,
                                                        uint64_t actionType);

}  // namespace noticereplies
}  // namespace quv
