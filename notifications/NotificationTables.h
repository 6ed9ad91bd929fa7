#pragma once
// The notification and school-notice tables of the role database:
// "notification" (the first pages of the notification list), its replies
// "notificationMyReply" (the signed-in user's own replies), "announcement"
// and "announcementFile" (the school notices and their files). Pictures and
// clips go to the shared attachment tables: a notice's pictures under owner
// kind 3 and its id in decimal, a notification's under kind 7 and its msgId.
//
// Every table works on the database of the role that is current; values
// reach SQL bound. No operation reports a failure: a statement that fails
// leaves the tables as they were, a failed read gives an empty list, and
// rows that do not read as models are left out.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/BaseTable.h"
#include "platform/foundation/Date.h"

namespace quv {

class AnnouncementModel;
class NotificationFileModel;
class NotificationModel;
class NotificationMyReplyModel;

class NotificationTable : public BaseTable {
public:
    static std::shared_ptr<NotificationTable> sharedNotificationTable();
    NotificationTable();

    // Saves the notifications in one transaction: a stored msgId updates its
    // row, any other is inserted. A notification that brings replies
    // replaces the replies stored for it, so a page saved again, or a page
    // that brings back a reply sent from this device, keeps one copy.
    void insert(const std::vector<std::shared_ptr<NotificationModel>>& list);
    // The notifications older than the date (all without one), newest first,
    // at most `limit` (all for 0), each with its stored replies and without
    // pictures or clips.
    std::vector<std::shared_ptr<NotificationModel>> getListFromDate(const std::optional<platform::Date>& date,
                                                                    int64_t limit);
    // Marks the stored notification confirmed; nothing for an id not stored.
    void markResponsedById(const std::string& msgId);

protected:
    ColumnTypes columnTypes() const override;
    // Adds the columns an older table lacks: notifyTimeSpan to a table of
    // version 19, notiType to one of any other version, and any other
    // column of the table that is missing.
    bool upgradeFromVersion(int64_t storedVersion) override;
};

class NotificationMyReplyTable : public BaseTable {
public:
    static std::shared_ptr<NotificationMyReplyTable> sharedNotificationMyReplyTable();
    NotificationMyReplyTable();

    // Adds every reply as a new row of the notification.
    void insert(const std::vector<std::shared_ptr<NotificationMyReplyModel>>& list, const std::string& notificationId);
    // The notification's replies, newest first.
    std::vector<std::shared_ptr<NotificationMyReplyModel>> listByNotificationId(const std::string& notificationId);
    // The replies of several notifications by notification id, each list newest first.
    std::map<std::string, std::vector<std::shared_ptr<NotificationMyReplyModel>>> listByNotificationIds(
        const std::vector<std::string>& notificationIds);
    // Deletes the notification's replies.
    void deleteByNotificationId(const std::string& notificationId);

protected:
    ColumnTypes columnTypes() const override;
};

class AnnouncementTable : public BaseTable {
public:
    static std::shared_ptr<AnnouncementTable> sharedAnnouncementTable();
    AnnouncementTable();

    // Saves the notices in one transaction, keyed by id: each notice's
    // pictures replace those stored for it; a notice with a file replaces
    // the stored file (filed under the notice's own id), one without keeps it.
    void insert(const std::vector<std::shared_ptr<AnnouncementModel>>& list);
    // The notices older than the date (all without one), newest first, at
    // most `limit` (all for 0), each with its pictures and file.
    std::vector<std::shared_ptr<AnnouncementModel>> getListFromDate(const std::optional<platform::Date>& date,
                                                                    int64_t limit);
    // Deletes the notice with its pictures and file.
    void delById(int64_t announcementId);

protected:
    ColumnTypes columnTypes() const override;
};

class AnnouncementFileTable : public BaseTable {
public:
    static std::shared_ptr<AnnouncementFileTable> sharedAnnouncementFileTable();
    AnnouncementFileTable();

    void insertFile(const NotificationFileModel& file);
    // The first stored file of the notice, or nullptr.
    std::shared_ptr<NotificationFileModel> getFileByAnnouncementId(int64_t announcementId);
    void deleteFileByAnnouncementId(int64_t announcementId);

protected:
    ColumnTypes columnTypes() const override;
};

}  // namespace quv
