// The messages tab's function rows.
#include <algorithm>
#include <map>

#include "core-session/QuvGlobal.h"
#include "data/Edition.h"
#include "data/ModelDates.h"
#include "helpers/BaseHelperTheme.h"
#include "messages/MessageConstants.h"
#include "messages/MessageModels.h"
#include "messages/MsgModuleData.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/Dispatch.h"
#include "platform/foundation/Localization.h"
#include "platform/foundation/NotificationCenter.h"
#include "utilities/NSDateCategory.h"
#include "views/rows/TzIconTextCell.h"

namespace quv {

namespace {

// One function of the tab: its key (also its icon's name), its titles and
// empty texts for a teacher and for other roles, and its send types.
struct FunctionRowDefinition {
    // Serves as the row's key and, through bundleFullPathName, as the name of the icon to look up,
    // so renaming a key changes the icon too.
    const char* key;
    const char* teacherTitle;
    const char* otherTitle;
    // Several send types may share one row: the chat row takes both kPerson and kGroup, and
    // functionRowOf merges their newest message and unread counts.
    std::vector<uint64_t> sendTypes;
    const char* teacherEmptyText;
    const char* otherEmptyText;
    // Other roles see "<sender>: <content>", and the empty text of the
    // data texts' "functionParentSmsText".
    bool senderBeforeContentForOthers = false;
};

using FunctionTable = std::vector<FunctionRowDefinition>;

// Built on the first call and kept for the life of the process, so the reference and the pointers
// held by functionsOfEdition stay valid.
const FunctionTable& tarselFunctions() {
    static const FunctionTable tarsel = {
        {.key = "PaperHomework",
         .teacherTitle = "作业",
         .otherTitle = "作业",
         .sendTypes = {sendType::kHomework},
         .teacherEmptyText = "还没有收到家长的反馈~",
         .otherEmptyText = "老师还没有布置新的作业~"},
        {.key = "PaperChat",
         .teacherTitle = "聊天",
         .otherTitle = "聊天",
         .sendTypes = {sendType::kPerson, sendType::kGroup},
         .teacherEmptyText = "暂时没有新的聊天~",
         .otherEmptyText = "暂时没有新的聊天~"},
        {.key = "PaperNotice",
         .teacherTitle = "通知",
         .otherTitle = "老师说",
         .sendTypes = {sendType::kSmsAndNotice},
         .teacherEmptyText = "暂时还没有通知",
         .otherEmptyText = "您还没收到新的短信~",
         .senderBeforeContentForOthers = true},
        {.key = "ClassBulletin",
         .teacherTitle = "班级公告",
         .otherTitle = "班级公告",
         .sendTypes = {sendType::kClassBulletin},
         .teacherEmptyText = "暂时没有班级公告",
         .otherEmptyText = "暂时没有班级公告"},
    };
    return tarsel;
}

// The function list of each edition, one table per edition; editions
// without a table of their own show the "QuvTarsel" list.
const FunctionTable& functionsOfEdition(const std::string& name) {
    // Holds pointers, so editions may share one list without copying it.
    static const std::map<std::string, const FunctionTable*> tables = {
        {edition::kTarsel, &tarselFunctions()},
        {edition::kPomra, &tarselFunctions()},
    };
    auto found = tables.find(name);
    return found != tables.end() ? *found->second : tarselFunctions();
}

// The sort date of a row without messages. It must be older than real message times, because
// getFunctionGroupDataList sorts newest first and such rows belong at the end.
platform::Date functionNoDate() {
    static const platform::Date date =
        ModelDates::dateFromText("1900-01-01 00:00:00.000").value_or(platform::Date::distantPast());
    return date;
}

// Builds one row by asking the message store once per send type for the newest message and the
// unread count. The role decides the title, the empty text and whether the sender's name leads the
// content.
std::shared_ptr<TzIconTextCellModel> functionRowOf(const FunctionRowDefinition& function, bool teacher) {
    auto row = std::make_shared<TzIconTextCellModel>();
    row->key = function.key;
    row->titleText = teacher ? function.teacherTitle : function.otherTitle;
    // A missing icon leaves an empty path; the row is still shown.
    row->iconUrl = BaseHelperTheme::bundleFullPathName(function.key).value_or(std::string());
    std::shared_ptr<MessageInfo> newest;
    for (uint64_t type : function.sendTypes) {
        auto candidate = MsgModuleData::getNewestMessageWithSendType(type, subSendType::kAny, std::nullopt);
        // Keeps the latest message over all send types. With chats at 10:00 (person) and 10:05
        // (group), the group message wins; on equal times the type listed first keeps its place.
        if (candidate && (!newest || candidate->dt > newest->dt)) newest = candidate;
        // Unread counts add up over the types: 2 from persons and 3 from groups make 5.
        row->count += MsgModuleData::getMessageUnreadCountWithSendType(type, subSendType::kAny, std::nullopt);
    }
    bool senderFirst = function.senderBeforeContentForOthers && !teacher;
    if (newest) {
        std::string content = newest->content.value_or(std::string());
        row->subTitleText = senderFirst ? newest->senderName + ": " + content : content;
        row->timeText = NSDateCategory::formatDate(newest->dt, 1);
        // A message without a time sorts like a row without messages, though its content is still
        // shown.
        row->dateTime = newest->dt.value_or(functionNoDate());
    } else {
        // Only a function marked senderBeforeContentForOthers takes its empty text from the
        // localized "Data" texts, and only for roles other than teacher; the table's own text is
        // handed over along with the key.
        row->subTitleText =
            teacher ? function.teacherEmptyText
                    : (senderFirst ? platform::localizedString(platform::Bundle::main(), "functionParentSmsText",
                                                               function.otherEmptyText, "Data")
                                   : std::string(function.otherEmptyText));
        row->dateTime = functionNoDate();
    }
    return row;
}

}  // namespace

// Builds the rows anew on each call, orders them for the edition and reports through a
// notification whether anything is unread. The returned rows are not kept here, so a caller calls
// again after messages change.
std::vector<std::shared_ptr<TzIconTextCellModel>> MsgModuleData::getFunctionGroupDataList() {
    const bool teacher = QuvGlobal::sharedQuvGlobal()->isTeacher();
    std::vector<std::shared_ptr<TzIconTextCellModel>> rows;
    bool anyUnread = false;
    for (const auto& function : functionsOfEdition(edition::current())) {
        rows.push_back(functionRowOf(function, teacher));
        anyUnread = anyUnread || rows.back()->count > 0;
    }
    // This extra count feeds only the unread flag; no row's count changes by it.
    if (edition::is(edition::kOrvin)) {
        anyUnread = anyUnread || getMessageUnreadCountWithSendType(sendType::kSmsAndNotice, subSendType::kOrvinNotice,
                                                                   std::nullopt) > 0;
    }
    // The editions named here keep the order of their function table; the others are ordered by
    // newest message.
    if (!edition::isOneOf({edition::kSorvik, edition::kWendaro, edition::kWendaroProvince})) {
        // Stable, so rows with equal dates keep table order. With a notice at 12:00, a chat at
        // 10:00 and no homework or bulletin, the result is notice, chat, homework, bulletin.
        std::stable_sort(rows.begin(), rows.end(),
                         [](const auto& a, const auto& b) { return a->dateTime > b->dateTime; });
        auto activity =
            std::find_if(rows.begin(), rows.end(), [](const auto& row) { return row->titleText == "活动"; });
        // Moves the found row to the front and shifts those before it down by one, leaving the
        // rest in date order: A, B, 活动, C becomes 活动, A, B, C.
        if (activity != rows.end()) std::rotate(rows.begin(), activity, activity + 1);
    }
    // Queued on the main thread, so a caller on that thread gets its list before the observers
    // run. The flag is captured by value because the locals are gone by then.
    platform::dispatch::main().async([anyUnread] {
        platform::NotificationCenter::defaultCenter()->post(MsgModuleData::kUnreadMessageNotification, anyUnread);
    });
    return rows;
}

}  // namespace quv
