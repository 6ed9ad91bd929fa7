/*
 * Plays a school's back end for tests out of one JSON file: load turns the file into a State, and
 * serveOn registers routes on a TestBackend that answer from it. Handlers registered through serve
 * run with the State's mutex held, so the helpers they call take no lock of their own. A sign-in
 * issues a session, and forCaller checks that session together with the role ids before it lets a
 * command run. Messages sent, passwords changed and classes joined live in memory, where later
 * pulls and sign-ins find them; the sessions alone can outlast the process, once keepSessionsIn
 * has named a file. The signInAs functions stand on the client's side: they send the login command
 * and wait until the work it starts has ended.
 */
#include "tests/support/SampleSchool.h"

#include <algorithm>
#include <fstream>
#include <iostream>
#include <map>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <random>
#include <set>
#include <utility>
#include <vector>

#include "circles/CircleRequestService.h"
#include "contacts/ContactModels.h"
#include "contacts/ContactModuleData.h"
#include "core-session/QuvGlobal.h"
#include "core-session/UserModel.h"
#include "data/DataConfig.h"
#include "data/Edition.h"
#include "data/RoadTypes.h"
#include "platform/foundation/Base64.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/Clock.h"
#include "session/BasicModuleData.h"
#include "session/UserModuleData.h"
#include "session/UserModuleModels.h"
#include "session/UserModuleRequest.h"
#include "tests/support/Outcome.h"
#include "tests/support/SampleSchoolAlbums.h"
#include "tests/support/SampleSchoolAttendance.h"
#include "tests/support/SampleSchoolChat.h"
#include "tests/support/SampleSchoolCircles.h"
#include "tests/support/SampleSchoolContacts.h"
#include "tests/support/SampleSchoolGroupMessages.h"
#include "tests/support/SampleSchoolHelp.h"
#include "tests/support/SampleSchoolHome.h"
#include "tests/support/SampleSchoolHomework.h"
#include "tests/support/SampleSchoolLearningApps.h"
#include "tests/support/SampleSchoolMessageCentre.h"
#include "tests/support/SampleSchoolNotices.h"
#include "tests/support/SampleSchoolPartnerCircles.h"
#include "tests/support/SampleSchoolPoints.h"
#include "tests/support/SampleSchoolPublicAccounts.h"
#include "tests/support/SampleSchoolScores.h"
#include "tests/support/SampleSchoolServices.h"
#include "tests/support/SampleSchoolSettings.h"
#include "tests/support/ServerEnvelope.h"
#include "tests/support/TestBackend.h"
#include "tests/support/Waiting.h"
#include "utilities/Encryption.h"
#include "utilities/NSDictionaryCategory.h"

namespace quv::test {

using nlohmann::json;

namespace {

// Command numbers the school answers with more than the plain envelope.
namespace schoolCmd {
// These take the client's own constants, so a route follows a changed command number by itself.
// The four message commands at the end are plain numbers and have to be kept in step by hand.
constexpr int64_t kLogin = UserModuleData::kLoginCmd;
constexpr int64_t kAuthCode = UserModuleData::kAuthCodeCmd;
constexpr int64_t kPassword = UserModuleData::kPasswordCmd;
constexpr int64_t kLogout = UserModuleData::kLogoutCmd;
constexpr int64_t kAccountState = UserModuleData::kCheckAccountStateCmd;
constexpr int64_t kCheckAuthCode = UserModuleData::kCheckAuthCodeCmd;
constexpr int64_t kJoinClass = UserModuleData::kJoinClassCmd;
constexpr int64_t kMessagePull = command::kMessagePull;
constexpr int64_t kAddressBook = ContactModuleData::kGetContactCmd;
constexpr int64_t kClassList = BasicModuleData::kReloadClassListCmd;
constexpr int64_t kSubjectList = BasicModuleData::kReloadSubjectListCmd;
constexpr int64_t kCPSubjectList = BasicModuleData::kCPSubjectListCmd;
// The sending and public-account commands of the messages.
constexpr int64_t kMultiSend = 10012;
constexpr int64_t kSend = 10013;
constexpr int64_t kPublicMessages = 10018;
constexpr int64_t kRecentPublic = 10019;
}  // namespace schoolCmd

// Account states of the account-state check.
constexpr int64_t kAccountHasPassword = 2;
// The answer for a name no account has; the account-state check tells just these two cases apart.
constexpr int64_t kAccountUnknown = 3;
// The SMS code asked for ordering a service, and what the reply says.
constexpr int64_t kSampleOrderCodeType = 5;
constexpr const char* kSampleOrderCodeSentText = "验证码已发送，请注意查收";

// Refusal texts, sent as the envelope's message. They go out with state 0, except the wrong old
// password, which carries kRefusedPasswordState.
constexpr const char* kWrongPasswordText = "账号或密码错误";
constexpr const char* kWrongOldPasswordText = "原密码错误";
constexpr const char* kWrongCodeText = "验证码错误";
constexpr const char* kUnknownAccountText = "账号不存在";
constexpr const char* kTakenAccountText = "该手机号已注册";
constexpr const char* kUnknownClassText = "班级不存在";
// The class every class code of the sample school leads to.
constexpr int64_t kCodeClassId = 41;
constexpr const char* kNotInGroupText = "您不是该群组的成员";
// The state of a refused password change (the screen's own alert).
constexpr int64_t kRefusedPasswordState = -1;

// Reads through the client's dictionary helper, so the school file and the requests are read by
// one set of rules. joinClass takes 0 to mean that no class id came.
int64_t sampleInt(const json& object, const char* key) {
    return NSDictionaryCategory::getLongLongValueWithKey(object, key);
}

std::string sampleText(const json& object, const char* key) {
    return NSDictionaryCategory::getNSStringValueWithKey(object, key);
}

// The members are merged in last, so one named like an envelope field replaces it: the auth-code
// command puts its own "msg" over the "ok" this way. Members that are no object are left out.
std::string sampleBody(int64_t cmd, int64_t state, const std::string& msg, const json& members = json::object()) {
    json body = envelope(state, msg, cmd);
    if (members.is_object()) body.update(members);
    return body.dump();
}

// State 1 marks success in the envelope; the refusals here use 0 or a negative or special state
// through sampleFailure.
Reply sampleOk(int64_t cmd, const json& members = json::object()) {
    return Reply{.body = sampleBody(cmd, 1, "ok", members)};
}

Reply sampleFailure(int64_t cmd, int64_t state, const std::string& msg) {
    return Reply{.body = sampleBody(cmd, state, msg)};
}

// A credential as the edition sends it: encrypted in the editions that
// encrypt, else as typed (and as typed when it does not decrypt).
std::string typedCredential(const std::string& sent) {
    if (!usermodule::encryptsCredentials() || sent.empty()) return sent;
    const auto& bundle = platform::Bundle::main();
    auto plain =
        NSStringBase64::Decrypt3DESWithText(sent, bundle.settingString(usermodule::settings::kCredentialTripleDESKey),
                                            bundle.settingString(usermodule::settings::kCredentialTripleDESIV));
    return plain && !plain->empty() ? *plain : sent;
}

}  // namespace

// What the school knows while it runs. The route handlers share it by shared_ptr, so it lives as
// long as the routes do, even when the SampleSchool object is gone. The mutex is not recursive:
// code that holds it must not call the functions rosterOf and addressBookOf hand out, because
// those lock it again.
struct SampleSchool::State {
    // One role of an account, not a whole account. A person with two roles has two entries with
    // the same name and password, each with its own classes and role object.
    struct Account {
        std::string account;
        std::string password;
        std::set<int64_t> classIds;
        json role;
        int64_t userId() const { return sampleInt(role, "userId"); }
        int64_t userType() const { return sampleInt(role, "userType"); }
    };
    // One pulled item and the role ids it is for.
    struct Delivery {
        // Role ids, compared with an account's userId().
        std::set<int64_t> to;
        // Milliseconds, equal to the item's own "dt". The pull filters and sorts by this field, so
        // the two have to stay the same.
        int64_t dt = 0;
        json item;
    };

    std::mutex mutex;
    // The one code each SMS check compares with. When it is empty the checks refuse every code, an
    // empty one included.
    std::string smsCode;
    // accountNamed, caller and the other lookups return pointers into this vector, so such a
    // pointer is good only until registerAccount appends an entry.
    std::vector<Account> accounts;
    json classes = json::array();
    json subjects = json::array();
    json groups = json::array();
    json contacts = json::array();
    json publicAccounts = json::array();
    // The directory's categories (tests/support/SampleSchoolPublicAccounts.h).
    json publicAccountCategories = json::array();
    // {"type", "parent", "items"}: the lists of the area chain.
    json areaLists = json::array();
    // {"path", "title"}: the web pages of the back end.
    json pages = json::array();
    // {"module", "cmd", "reply"}: the fixed members of further commands' replies.
    json fixedReplies = json::array();
    // The "notices" section (tests/support/SampleSchoolNotices.h).
    json notices = json::object();
    // The homework module's section (tests/support/SampleSchoolHomework.h).
    json homework = json::object();
    // The home and timetable section (tests/support/SampleSchoolHome.h).
    json home = json::object();
    // The learning-app section (tests/support/SampleSchoolLearningApps.h).
    json learningApps = json::object();
    // The attendance section (tests/support/SampleSchoolAttendance.h).
    json attendance = json::object();
    // The circles section (tests/support/SampleSchoolCircles.h).
    json circles = json::object();
    // The partner site's and the outside circles (tests/support/SampleSchoolPartnerCircles.h).
    json partnerCircles = json::object();
    // The past call-backs (tests/support/SampleSchoolContacts.h).
    json callBacks = json::array();
    // The operator services (tests/support/SampleSchoolServices.h).
    json services = json::object();
    // The class albums (tests/support/SampleSchoolAlbums.h).
    json albums = json::object();
    // The help desk (tests/support/SampleSchoolHelp.h).
    json help = json::object();
    // The exam scores (tests/support/SampleSchoolScores.h).
    json scores = json::object();
    // The points (tests/support/SampleSchoolPoints.h).
    json points = json::object();
    // The push switches (tests/support/SampleSchoolSettings.h).
    json settings = json::object();
    // The messages tab's section (tests/support/SampleSchoolMessageCentre.h).
    json messageCentre = json::object();
    // The chat screens' section (tests/support/SampleSchoolChat.h).
    json chat = json::object();
    // The group messages' section (tests/support/SampleSchoolGroupMessages.h).
    json groupMessages = json::object();
    // Grows only: a pull picks by time and takes nothing out, so asking again with an older time
    // brings the same items again.
    std::vector<Delivery> deliveries;
    // The session each account's sign-in got: random, kept while the back
    // end runs, and across its restarts in `sessionsFile` when it names one.
    std::map<std::string, std::string> sessions;
    // Empty means that the sessions stay in memory.
    std::filesystem::path sessionsFile;
    // The next message id, counted up under the lock. It is not stored, so each loaded school
    // starts from the same number.
    int64_t nextMessageId = 910001;
    // Numbers the uploaded files, so two uploads do not share an address.
    int64_t nextFileNumber = 1;
    // Set by serveOn. Until then the address book adds no drawn avatars, and paths in messages
    // stay paths. Serving the same school on a second back end moves the addresses to that one.
    std::string baseUrl;

    // ---- Accounts and callers (the caller holds the lock) ----

    Account* accountNamed(const std::string& name) {
        // The first role entry stands for the account, which is enough for the password and the
        // session, since both are the same for all its roles. Null for an unknown name.
        for (auto& account : accounts) {
            if (account.account == name) return &account;
        }
        return nullptr;
    }

    // The roles of an account, in the file's order.
    json rolesOf(const std::string& name) const {
        json roles = json::array();
        for (const auto& account : accounts) {
            if (account.account == name) roles.push_back(account.role);
        }
        return roles;
    }

    // A new password, for every role of the account.
    void setPassword(const std::string& name, const std::string& password) {
        // Each role entry holds its own copy of the password. signIn compares with the first entry
        // alone, while a change under type 1 compares with the calling role's, so they have to
        // move together.
        for (auto& account : accounts) {
            if (account.account == name) account.password = password;
        }
    }

    // The account whose role sent the request with its own session.
    Account* caller(const RecordedRequest& request) {
        // Finds the role by user id and user type together, then compares the session issued to
        // the account's name. Roles of one account share that session, so a client can switch
        // between them without signing in again.
        if (!request.json || !request.json->is_object()) return nullptr;
        const json& body = *request.json;
        std::string session = sampleText(body, "session");
        int64_t userId = sampleInt(body, "userId");
        int64_t userType = sampleInt(body, "userType");
        for (auto& account : accounts) {
            if (account.userId() != userId || account.userType() != userType) continue;
            auto issued = sessions.find(account.account);
            // A request without a session is refused here even if its ids are right. The search
            // ends at the first role with these ids, whether the session fits or not.
            return issued != sessions.end() && !session.empty() && issued->second == session ? &account : nullptr;
        }
        return nullptr;
    }

    // The account whose sign-in got the request's session, whatever ids it carries.
    Account* sessionHolder(const RecordedRequest& request) {
        // Since just the session is looked at, the result is the account's first role entry, which
        // need not be the role the client is using at the moment.
        std::string session = request.json ? sampleText(*request.json, "session") : std::string();
        for (const auto& [name, issued] : sessions) {
            if (!session.empty() && issued == session) return accountNamed(name);
        }
        return nullptr;
    }

    // Lets joinClass find an account that has just been registered and has no session yet. With
    // several roles sharing the id, the first in the list is taken.
    Account* accountWithId(int64_t accountId) {
        for (auto& account : accounts) {
            if (sampleInt(account.role, "accountId") == accountId) return &account;
        }
        return nullptr;
    }

    // The pointer leads into `classes`, so use it while the lock is held. Null for an unknown id.
    const json* classWithId(int64_t classId) const {
        for (const auto& each : classes) {
            if (sampleInt(each, "id") == classId) return &each;
        }
        return nullptr;
    }

    // A new parent's (or teacher's) account with a role of no class yet.
    Account& registerAccount(const std::string& name, const std::string& password, int64_t roleType) {
        // The ids come from the number of role entries. With 10 entries n is 11, which gives user
        // id 9011, account id 911 and join id 1911. Entries are not removed, so n does not come up
        // twice; the file's own ids have to keep out of these ranges.
        const auto n = static_cast<int64_t>(accounts.size()) + 1;
        Account account{.account = name, .password = password, .classIds = {}, .role = json::object()};
        account.role = {{"userId", 9000 + n}, {"userType", roleType}, {"accountId", 900 + n},
                        {"joinId", 1900 + n}, {"userName", name},     {"areaAbb", "tz"},
                        {"schoolId", 0},      {"classId", 0},         {"phone", name},
                        {"level", 1}};
        // Appending may move the whole vector, which ends earlier Account pointers; callers go on
        // with the reference returned here.
        accounts.push_back(std::move(account));
        return accounts.back();
    }

    // Goes by the user id alone, without the user type, so the school file has to give each role
    // an id of its own. Null when no account has the role, as for a contact who cannot sign in.
    Account* accountOfRole(int64_t userId) {
        for (auto& account : accounts) {
            if (account.userId() == userId) return &account;
        }
        return nullptr;
    }

    // ---- The address book ----

    bool sees(const Account& account, const json& group) const {
        // A group without a "classId" is open to every role; one with it shows to the roles of
        // that class alone. Membership plays no part here, so discussion groups need the further
        // check in bookFor.
        auto classId = group.find("classId");
        return classId == group.end() || account.classIds.count(JsonValue::longLongValue(*classId)) > 0;
    }

    // The person's groups, without the empty pieces of the list.
    static std::vector<std::string> groupIdsOf(const json& person) {
        std::vector<std::string> ids = splitGroupIds(sampleText(person, "groupIds"));
        std::erase_if(ids, [](const std::string& id) { return id.empty(); });
        return ids;
    }

    // Whether the account belongs to the discussion group, or to one of the groups under it.
    bool seesDiscussion(const Account& account, const std::string& id) const {
        // Looks one level down and no further: a member of a group two levels below does not make
        // this one visible.
        if (membersOf(id).count(account.userId())) return true;
        for (const auto& group : groups)
            if (sampleText(group, "belong") == id && membersOf(sampleText(group, "id")).count(account.userId()))
                return true;
        return false;
    }

    // Goes through the groups first and then the persons, because a person may name only groups
    // the caller sees. With "g1,g2" and just g2 visible the person goes out with "g2"; with
    // neither visible the person is left out.
    json bookFor(const Account& account) const {
        json visibleGroups = json::array();
        std::set<std::string> visibleIds;
        for (const auto& group : groups) {
            if (!sees(account, group)) continue;
            // A discussion group is its members' own, and their container shows only with one of them.
            if (sampleInt(group, "type") == groupType::kDiscussion && !seesDiscussion(account, sampleText(group, "id")))
                continue;
            // Defaults first, the file's values over them, so a group in the file needs to name
            // only what differs.
            json entry = {{"creater", 0}, {"createrType", 0}, {"count", 0}, {"status", 0}};
            entry.update(group);
            // The member count the server gives, where the file names none: the persons in the group.
            if (!group.contains("count")) {
                const std::string id = sampleText(group, "id");
                // Counts over all contacts, whoever asks, so a person in two groups counts in
                // both.
                entry["count"] = std::count_if(contacts.begin(), contacts.end(), [&](const json& person) {
                    auto ids = groupIdsOf(person);
                    return std::find(ids.begin(), ids.end(), id) != ids.end();
                });
            }
            visibleGroups.push_back(entry);
            // Filled only for groups that passed both checks above; the persons are filtered
            // against it below.
            visibleIds.insert(sampleText(group, "id"));
        }
        json persons = json::array();
        for (const auto& person : contacts) {
            std::string kept;
            for (const auto& id : groupIdsOf(person)) {
                if (!visibleIds.count(id)) continue;
                kept += (kept.empty() ? "" : ",") + id;
            }
            // No visible group is left, so the caller does not learn of this person.
            if (kept.empty()) continue;
            json entry = {{"quvEnable", true}};
            entry.update(person);
            // Has to come after the update, which brought the file's full list of groups back into
            // the entry.
            entry["groupIds"] = kept;
            // A person without a picture of their own gets the drawn avatar the circles serve for
            // every person of the book, so lists, cards and group pictures show faces.
            if (sampleText(entry, "avatarThumb").empty() && !baseUrl.empty()) {
                // For person 7001 the picture is "<base>/sample-circles/avatar-7001.png". A thumb
                // named in the file is kept as it is.
                entry["avatarThumb"] =
                    baseUrl + "/sample-circles/avatar-" + std::to_string(sampleInt(person, "id")) + ".png";
            }
            persons.push_back(entry);
        }
        return {{"groups", visibleGroups}, {"contacts", persons}, {"disableGroups", json::array()}};
    }

    // Null for an unknown id. The pointer leads into `groups`, so use it under the lock.
    const json* groupNamed(const std::string& id) const {
        for (const auto& group : groups) {
            if (sampleText(group, "id") == id) return &group;
        }
        return nullptr;
    }

    // The role ids of the accounts whose person belongs to the group.
    std::set<int64_t> membersOf(const std::string& groupId) const {
        // Persons are matched to accounts by id. A contact without an account drops out, which
        // costs nothing in delivery, since nobody could sign in to pull for them. The set also
        // keeps a person from counting twice.
        std::set<int64_t> members;
        for (const auto& person : contacts) {
            auto ids = groupIdsOf(person);
            if (std::find(ids.begin(), ids.end(), groupId) == ids.end()) continue;
            for (const auto& account : accounts) {
                if (account.userId() == sampleInt(person, "id")) members.insert(account.userId());
            }
        }
        return members;
    }

    // ---- Messages ----

    json pullFor(const Account& account, int64_t since) const {
        std::vector<const Delivery*> due;
        for (const auto& delivery : deliveries) {
            // Strictly later than `since`: with 1000 asked for, an item of 1001 comes and one of
            // 1000 does not, so handing back the time of the last item does not repeat it.
            if (delivery.dt > since && delivery.to.count(account.userId())) due.push_back(&delivery);
        }
        // A stable sort, so items of the same millisecond keep the order in which they were
        // delivered.
        std::stable_sort(due.begin(), due.end(), [](const Delivery* a, const Delivery* b) { return a->dt < b->dt; });
        json items = json::array();
        // Addresses are completed at the pull and not when the file is loaded, because the base
        // address is known only once serveOn has run. The stored item keeps its paths.
        for (const auto* delivery : due) items.push_back(withBackendAddresses(delivery->item));
        return items;
    }

    // A pulled item whose pictures and clips are paths on the back end, with their full addresses.
    json withBackendAddresses(json item) const {
        // Completes only a text that begins with '/': "/sample-files/3.jpg" gets the base address
        // in front, while a full address, an empty text or a missing key stays untouched.
        auto complete = [this](json& attachment, const char* key) {
            auto found = attachment.find(key);
            if (found == attachment.end() || !found->is_string()) return;
            const std::string address = found->get<std::string>();
            if (!address.empty() && address.front() == '/') *found = baseUrl + address;
        };
        // These sit on the item itself, the ones below inside its lists of attachments.
        for (const char* key : {"url", "groupThumb", "senderThumb"}) complete(item, key);
        for (const char* list : {"images", "audios"}) {
            auto found = item.find(list);
            if (found == item.end() || !found->is_array()) continue;
            for (auto& attachment : *found) {
                if (!attachment.is_object()) continue;
                for (const char* key : {"thumb", "original", "url"}) complete(attachment, key);
            }
        }
        return item;
    }

    // A message sent by the caller, as its receivers pull it.
    json sentItem(const Account& sender, const json& body, const std::string& msgId, int64_t dt) const {
        // Holds what is the same for each receiver. The receiver and group fields are left to
        // sendMessage and sendToMany, which fill them in differently.
        json item = {{"msgId", msgId},
                     {"senderId", sender.userId()},
                     {"senderType", sender.userType()},
                     {"senderName", sampleText(sender.role, "userName")},
                     {"messageType", sampleInt(body, "messageType")},
                     {"sendType", sampleInt(body, "sendType")},
                     {"subSendType", 0},
                     {"content", sampleText(body, "content")},
                     {"dt", dt}};
        // Attachments are passed on as the sender gave them; a value that is no list is dropped.
        for (const char* key : {"images", "audios"}) {
            auto found = body.find(key);
            if (found != body.end() && found->is_array()) item[key] = *found;
        }
        return item;
    }

    void deliver(std::set<int64_t> to, int64_t senderId, json item) {
        // Senders do not pull their own message. If nobody else is left nothing is stored, and the
        // sending command still answers with success.
        to.erase(senderId);
        if (to.empty()) return;
        // Read before the item is moved into the delivery on the next line.
        int64_t dt = sampleInt(item, "dt");
        deliveries.push_back({.to = std::move(to), .dt = dt, .item = std::move(item)});
    }

    // Call with the lock held: two sends at once could otherwise get the same id.
    std::string newMessageId() { return std::to_string(nextMessageId++); }
};

namespace {

using State = SampleSchool::State;

// Reads the "messages" list of the whole file or of one section and turns ages into times. An
// entry without an "item" object or a "to" list is passed over without a word, so a message
// missing in a test may be a misspelt key.
void loadSampleMessages(State& state, const json& file, int64_t now) {
    auto messages = file.find("messages");
    if (messages == file.end() || !messages->is_array()) return;
    for (const auto& message : *messages) {
        auto item = message.find("item");
        auto to = message.find("to");
        if (item == message.end() || !item->is_object() || to == message.end() || !to->is_array()) continue;
        State::Delivery delivery;
        for (const auto& id : *to) delivery.to.insert(JsonValue::longLongValue(id));
        // Ages keep the messages recent whenever the test runs: 5 minutes are 300000 ms, so with
        // now at 10000000 the message is dated 9700000.
        delivery.dt = now - sampleInt(message, "minutesAgo") * 60 * 1000;
        delivery.item = *item;
        // Overwrites a "dt" the file may give, so that the item and its delivery agree.
        delivery.item["dt"] = delivery.dt;
        state.deliveries.push_back(std::move(delivery));
    }
}

// What a school file holds, null when it cannot be read. The resource
// bundle's file is read once in a process: nearly every test serves it and
// signs in from it, and reading its 130 KB again for each took a good part of
// a sanitizer run. Any other file is read each time (tests write changed
// copies of the school).
std::shared_ptr<const json> schoolFile(const std::filesystem::path& file) {
    auto read = [](const std::filesystem::path& path) {
        std::ifstream in(path);
        // Parsing without exceptions gives a discarded value for broken JSON, and a missing file
        // gives null. Neither is an object, so one is_object check in the callers covers both.
        return std::make_shared<const json>(in ? json::parse(in, nullptr, false) : json());
    };
    if (file != SampleSchool::defaultFile()) return read(file);
    static std::mutex lock;
    static std::shared_ptr<const json> kept;
    std::lock_guard<std::mutex> hold(lock);
    // Tests share this one copy, which is why it is const: load copies the parts it needs and
    // changes those. The pointer is set even if the read fails, so a failed read is kept as well.
    if (!kept) kept = read(file);
    return kept;
}

// Gives a copy, and an empty array when the key is missing or holds something else, so callers can
// loop without checking.
json arrayAt(const json& file, const char* key) {
    auto found = file.find(key);
    return found != file.end() && found->is_array() ? *found : json::array();
}

}  // namespace

SampleSchool::SampleSchool(std::shared_ptr<State> state) : state_(std::move(state)) {}

// Call it on a loaded school, since stored sessions are matched against its accounts, and before
// clients sign in, since a stored session replaces one already issued. False means that the file
// exists but holds no JSON object; the name is kept all the same, and the next sign-in writes the
// file anew.
bool SampleSchool::keepSessionsIn(const std::filesystem::path& file) {
    std::lock_guard<std::mutex> lock(state_->mutex);
    state_->sessionsFile = file;
    std::error_code ec;
    // No file yet is the normal first start; storeSessions creates it.
    if (!std::filesystem::exists(file, ec)) return true;
    std::ifstream in(file);
    json stored = json::parse(in, nullptr, false);
    if (!stored.is_object()) {
        std::cerr << "quv-sample-backend: " << file << " holds no sessions; starting without\n";
        return false;
    }
    for (const auto& [name, session] : stored.items()) {
        // A session of an account the school no longer has is dropped, and is gone from the file
        // too after the next write.
        if (session.is_string() && !session.get<std::string>().empty() && state_->accountNamed(name)) {
            state_->sessions[name] = session.get<std::string>();
        }
    }
    return true;
}

std::filesystem::path SampleSchool::defaultFile() {
    // Without the resource the path is empty, reading it fails, and load reports that and returns
    // null.
    return platform::Bundle::main().pathForResource("SampleSchool", "json").value_or(std::filesystem::path());
}

// Looks only at accounts that carry a single "role"; those with a "roles" list are for
// accountWithSeveralRoles. Returns the whole entry with name and password, ready for a sign-in, or
// null when no role has the type.
json SampleSchool::accountOfRoleType(int32_t roleType) {
    const auto kept = schoolFile(defaultFile());
    const json& school = *kept;
    if (!school.is_object() || !school.contains("accounts")) return json();
    for (const auto& account : school["accounts"]) {
        auto role = account.find("role");
        if (role != account.end() && role->is_object() && role->value("userType", 0) == roleType) return account;
    }
    return json();
}

// Null when the school cannot be loaded; the back end then gets no routes.
std::shared_ptr<SampleSchool> SampleSchool::serveDefaultOn(TestBackend& backend) {
    auto school = load(defaultFile());
    if (school) school->serveOn(backend);
    return school;
}

namespace {

// Signs in as the account entry through the login command and waits for what it set off.
bool signInAccount(const json& account, std::string* failure) {
    auto heard = Outcome<std::shared_ptr<UserModel>>::make();
    // Takes the client's real way in: the request goes over the road to whatever back end is being
    // served, so a school has to be served before this is called.
    UserModuleData::requestLogin(LoginParams::initWithAccount(account["account"], account["password"]), heard->start(),
                                 heard->success(), heard->failure());
    if (!waitFor(*heard)) {
        if (failure) *failure = "the sign-in got no answer";
        return false;
    }
    // Anything but exactly one success counts as a refusal, and the text the client heard becomes
    // the reason.
    if (heard->successes != 1) {
        if (failure) *failure = heard->text;
        return false;
    }
    // After the answer the session's settling hooks run on a global queue
    // (the address book fills the role's cache, the base data reloads) and
    // install new snapshots of the current role: the caller reads the session
    // once they and what they sent have ended.
    if (!WAIT_FOR(nothingUnderWay())) {
        if (failure) *failure = "the work the sign-in started did not end";
        return false;
    }
    return true;
}

}  // namespace

// Serve the sample school first, for instance with serveDefaultOn. The account is picked from the
// default file, so a back end that serves a changed copy has to know the same name and password.
bool SampleSchool::signInAs(int32_t roleType, std::string* failure) {
    const json account = accountOfRoleType(roleType);
    if (!account.is_object()) {
        if (failure) *failure = "the sample school has no account of role type " + std::to_string(roleType);
        return false;
    }
    return signInAccount(account, failure);
}

// A head teacher is a role with user type 1 and sub-role type 5. Signing in may leave another role
// of the account current, so the function then switches to this one and checks that the switch
// took.
bool SampleSchool::signInAsHeadTeacher(std::string* failure) {
    const auto kept = schoolFile(defaultFile());
    const json& school = *kept;
    for (const auto& account : school.is_object() ? school.value("accounts", json::array()) : json::array()) {
        // Brings both forms of the file into one shape: an account with a single "role" is wrapped
        // as a list of itself, so the loop below reads each.value("role") either way.
        const json roles = account.contains("roles") ? account["roles"] : json::array({account});
        for (const auto& each : roles) {
            const json role = each.value("role", json::object());
            if (role.value("userType", 0) != 1 || role.value("subRoleType", 0) != 5) continue;
            if (!signInAccount(account, failure)) return false;
            const int64_t roleId = role.value("userId", int64_t{0});
            auto user = QuvGlobal::sharedQuvGlobal()->userModel();
            // The conditional yields a copy of the role list, so the switch inside the loop can
            // replace the user model without disturbing the iteration.
            for (const auto& signedIn : user ? user->roles : std::vector<std::shared_ptr<RoleModel>>()) {
                if (!signedIn || signedIn->roleId != roleId || signedIn->roleType != 1) continue;
                UserModuleData::changeRoleWithSelectedRole(signedIn, nullptr);
                // The switch sets off further work on the queues; the current role is read once
                // that has ended.
                const bool settled = WAIT_FOR(nothingUnderWay());
                auto current = QuvGlobal::sharedQuvGlobal()->currentRole();
                if (settled && current && current->roleId == roleId) return true;
                if (failure) *failure = "the head teacher's role did not become the current one";
                return false;
            }
            // The account has the role in the file but the sign-in reply did not bring it. No
            // other account is tried.
            if (failure) *failure = "the sign-in did not bring the head teacher's role";
            return false;
        }
    }
    if (failure) *failure = "the sample school has no head teacher";
    return false;
}

// Finds an account with at least two entries under "roles", for tests of choosing or switching a
// role. Null when the file has none.
json SampleSchool::accountWithSeveralRoles() {
    const auto kept = schoolFile(defaultFile());
    const json& school = *kept;
    if (!school.is_object() || !school.contains("accounts")) return json();
    for (const auto& account : school["accounts"]) {
        auto roles = account.find("roles");
        if (roles != account.end() && roles->is_array() && roles->size() > 1) return account;
    }
    return json();
}

// Builds a fresh State on each call, so changes made through one school do not show in another.
// Null, with a line on stderr, when the file is unreadable or yields no usable account.
std::shared_ptr<SampleSchool> SampleSchool::load(const std::filesystem::path& file) {
    const auto kept = schoolFile(file);
    const json& content = *kept;
    if (!content.is_object()) {
        std::cerr << "sample school: cannot read " << file << "\n";
        return nullptr;
    }
    auto state = std::make_shared<State>();
    state->smsCode = sampleText(content, "smsCode");
    for (const auto& entry : arrayAt(content, "accounts")) {
        // One role ("role" with its "classIds"), or several under "roles".
        json roles = arrayAt(entry, "roles");
        // An entry may use both forms; the single role then comes after those of the list and so
        // is not the one accountNamed finds first.
        if (entry.contains("role"))
            roles.push_back({{"role", entry["role"]}, {"classIds", arrayAt(entry, "classIds")}});
        for (const auto& each : roles) {
            auto role = each.find("role");
            if (role == each.end() || !role->is_object()) continue;
            State::Account account{.account = sampleText(entry, "account"),
                                   .password = sampleText(entry, "password"),
                                   .classIds = {},
                                   .role = *role};
            for (const auto& id : arrayAt(each, "classIds")) account.classIds.insert(JsonValue::longLongValue(id));
            // A role without an account name is dropped, as nobody could sign in to it.
            if (!account.account.empty()) state->accounts.push_back(std::move(account));
        }
    }
    if (state->accounts.empty()) {
        std::cerr << "sample school: no accounts in " << file << "\n";
        return nullptr;
    }
    state->classes = arrayAt(content, "classes");
    state->subjects = arrayAt(content, "subjects");
    state->groups = arrayAt(content, "groups");
    state->contacts = arrayAt(content, "contacts");
    state->publicAccounts = arrayAt(content, "publicAccounts");
    state->publicAccountCategories = arrayAt(content, "publicAccountCategories");
    state->fixedReplies = arrayAt(content, "replies");
    state->areaLists = arrayAt(content, "areaLists");
    state->pages = arrayAt(content, "pages");
    state->notices = content.value("notices", json::object());
    state->homework = content.contains("homework") ? content["homework"] : json::object();
    state->home = content.value("home", json::object());
    state->learningApps = content.value("learningApps", json::object());
    state->attendance = content.value("attendance", json::object());
    state->circles = content.value("circles", json::object());
    state->partnerCircles = content.value("partnerCircles", json::object());
    state->callBacks = arrayAt(content, "callBacks");
    state->services = content.value("services", json::object());
    state->scores = content.value("scores", json::object());
    state->points = content.value("points", json::object());
    state->settings = content.value("settings", json::object());
    // One moment for all sections, so an age of 5 minutes means the same time in each. It comes
    // from the platform's Clock: a test that wants fixed times installs its virtual clock before
    // loading.
    int64_t now = platform::Clock::nowMillis();
    // Messages can stand at the top level and inside several sections. All end up in the one list
    // of deliveries, and pullFor puts them in order of time.
    loadSampleMessages(*state, content, now);
    state->albums = content.value("albums", json::object());
    state->help = content.value("help", json::object());
    loadSampleMessages(*state, state->albums, now);
    state->messageCentre = content.value("messageCentre", json::object());
    loadSampleMessages(*state, state->messageCentre, now);
    state->chat = content.value("chat", json::object());
    loadSampleMessages(*state, state->chat, now);
    state->groupMessages = content.value("groupMessages", json::object());
    loadSampleMessages(*state, state->groupMessages, now);
    // Public accounts keep their messages in two places: here for the account's own page and list,
    // and as deliveries for the pull.
    for (auto& account : state->publicAccounts) {
        if (!account.is_object()) continue;
        account["dt"] = now - sampleInt(account, "minutesAgo") * 60 * 1000;
        auto messages = account.find("messages");
        if (messages == account.end() || !messages->is_array()) continue;
        // "minutesAgo" stays in the message for now; publicMessages takes it out of what it sends.
        for (auto& message : *messages) message["dt"] = now - sampleInt(message, "minutesAgo") * 60 * 1000;
        // A followed account's messages reach every role through the pull.
        if (!account.value("following", true)) continue;
        // The roles known at loading; an account registered later does not get these messages by
        // the pull.
        std::set<int64_t> everyRole;
        for (const auto& each : state->accounts) everyRole.insert(each.userId());
        for (const auto& message : *messages) {
            json item = samplePublicMessagePulled(account, message);
            // Taken before the item is moved into the delivery.
            const int64_t dt = sampleInt(item, "dt");
            state->deliveries.push_back({.to = everyRole, .dt = dt, .item = std::move(item)});
        }
    }
    return std::make_shared<SampleSchool>(std::move(state));
}

namespace {

using Handler = std::function<Reply(State& state, const RecordedRequest& request, const json& body)>;

// A handler that needs a signed-in caller gets the expired-session reply without one.
Handler forCaller(int64_t cmd, std::function<Reply(State&, State::Account&, const RecordedRequest&, const json&)> f) {
    // The role handed to `f` points into the State and is good for this call, which runs under the
    // lock. A handler that registers accounts must not go on using it afterwards.
    return [cmd, f = std::move(f)](State& state, const RecordedRequest& request, const json& body) {
        State::Account* account = state.caller(request);
        if (!account) return sampleFailure(cmd, response::kSessionExpired, response::kSessionExpiredText);
        return f(state, *account, request, body);
    };
}

// Writes the sessions to the state's file, whole or not at all (beside it,
// then renamed into place).
void storeSessions(const State& state) {
    // Without a file there is nothing to do, so callers need not ask first. Call it with the lock
    // held, because it reads the whole session map.
    if (state.sessionsFile.empty()) return;
    std::filesystem::path partial = state.sessionsFile;
    partial += ".partial";
    {
        // The block closes the stream before the rename, so what is still buffered reaches the
        // file first; renaming earlier could put an incomplete file in place.
        std::ofstream out(partial, std::ios::trunc);
        if (!(out << json(state.sessions).dump() << "\n")) {
            std::cerr << "quv-sample-backend: cannot write " << partial << "\n";
            return;
        }
    }
    std::error_code ec;
    // Replaces the old file in one step. If it fails, the old file stays and the new sessions go
    // on in memory.
    std::filesystem::rename(partial, state.sessionsFile, ec);
    if (ec) std::cerr << "quv-sample-backend: cannot write " << state.sessionsFile << "\n";
}

// The account's session: made at its first sign-in from 16 random bytes.
std::string sessionOf(State& state, const State::Account& account) {
    // Looking the name up creates an empty entry, which is filled at once. A later sign-in finds
    // the entry and returns the same session, so a second client does not end the first one's;
    // after a sign-out a new one is made.
    std::string& session = state.sessions[account.account];
    if (session.empty()) {
        std::random_device random;
        static const char* hex = "0123456789abcdef";
        // Each digit carries 4 random bits, so 32 digits make up the 16 bytes.
        for (int i = 0; i < 32; ++i) session.push_back(hex[random() & 15]);
        storeSessions(state);
    }
    return session;
}

Reply signIn(State& state, const json& body) {
    State::Account* account = state.accountNamed(typedCredential(sampleText(body, "username")));
    // An unknown name and a wrong password get the same reply. The null check has to stand first,
    // as the password is read through the pointer.
    if (!account || account->password != typedCredential(sampleText(body, "password"))) {
        return sampleFailure(schoolCmd::kLogin, 0, kWrongPasswordText);
    }
    // "items" holds all roles of the account, and the one session is good for each of them.
    return sampleOk(schoolCmd::kLogin, {{"hasNew", false},
                                        {"isTimePwd", 0},
                                        {"items", state.rolesOf(account->account)},
                                        {"session", sessionOf(state, *account)}});
}

Reply changePassword(State& state, const RecordedRequest& request, const json& body) {
    // Type 1 changes the password of a signed-in caller who knows the old one, type 2 sets a new
    // one against the SMS code, and type 4 registers an account. Any other type is answered with
    // ok and changes nothing.
    int64_t type = sampleInt(body, "type");
    if (type == 1) {
        State::Account* account = state.caller(request);
        if (!account)
            return sampleFailure(schoolCmd::kPassword, response::kSessionExpired, response::kSessionExpiredText);
        if (account->password != typedCredential(sampleText(body, "oldPassword"))) {
            // Has a state of its own so the client can tell a wrong old password from the other
            // refusals.
            return sampleFailure(schoolCmd::kPassword, kRefusedPasswordState, kWrongOldPasswordText);
        }
        // Set by account name, so the new password holds for all roles of the caller.
        state.setPassword(account->account, typedCredential(sampleText(body, "newPassword")));
        return sampleOk(schoolCmd::kPassword);
    }
    if (type == 2) {
        State::Account* account = state.accountNamed(sampleText(body, "account"));
        if (!account) return sampleFailure(schoolCmd::kPassword, 0, kUnknownAccountText);
        // The empty check matters: without it a school file that names no code would accept a
        // request that sends none.
        if (state.smsCode.empty() || sampleText(body, "authCode") != state.smsCode) {
            return sampleFailure(schoolCmd::kPassword, 0, kWrongCodeText);
        }
        state.setPassword(account->account, typedCredential(sampleText(body, "newPassword")));
        return sampleOk(schoolCmd::kPassword);
    }
    if (type == 4) {
        const std::string name = sampleText(body, "account");
        // The name is checked before the code, so a taken number is reported even when the code is
        // wrong too.
        if (name.empty() || state.accountNamed(name)) return sampleFailure(schoolCmd::kPassword, 0, kTakenAccountText);
        if (state.smsCode.empty() || sampleText(body, "authCode") != state.smsCode) {
            return sampleFailure(schoolCmd::kPassword, 0, kWrongCodeText);
        }
        int64_t roleType = sampleInt(body, "accountType");
        // A request without an account type registers a role of type 2.
        auto& account = state.registerAccount(name, sampleText(body, "newPassword"), roleType == 0 ? 2 : roleType);
        // The client has no session yet. The account id returned here is what joinClass accepts in
        // place of one.
        return sampleOk(schoolCmd::kPassword, {{"accountId", sampleInt(account.role, "accountId")},
                                               {"joinId", sampleInt(account.role, "joinId")}});
    }
    return sampleOk(schoolCmd::kPassword);
}

// A join moves the account's role into the class (by its id, or the class
// every code leads to); the next sign-in brings the class role.
Reply joinClass(State& state, const RecordedRequest& request, const json& body) {
    // A signed-in caller joins with the role in use; right after a registration there is no
    // session, and the account id in the request decides.
    State::Account* account = state.caller(request);
    if (!account) account = state.accountWithId(sampleInt(body, "accountId"));
    if (!account) return sampleFailure(schoolCmd::kJoinClass, 0, kUnknownAccountText);
    // A request that names no class, as one with a class code does, joins the fixed class.
    const int64_t classId = sampleInt(body, "classId") != 0 ? sampleInt(body, "classId") : kCodeClassId;
    const json* joined = state.classWithId(classId);
    if (!joined) return sampleFailure(schoolCmd::kJoinClass, 0, kUnknownClassText);
    // Both places have to change: classIds decides what the school shows to this role, while the
    // role object is what the next sign-in sends to the client. Earlier classes stay in classIds.
    account->classIds.insert(classId);
    account->role["classId"] = classId;
    account->role["className"] = sampleText(*joined, "name");
    // The school is the same whichever class is joined.
    account->role["schoolId"] = 3101;
    account->role["schoolName"] = "青禾实验小学";
    account->role["stuName"] = sampleText(body, "stuName");
    // Registration starts a role at level 1; joining a class raises it.
    account->role["level"] = 2;
    return sampleOk(schoolCmd::kJoinClass);
}

Reply sendMessage(State& state, State::Account& sender, const json& body) {
    // Kept as text, since group ids are compared as text; where it names a single role it is
    // turned into a number below.
    std::string receiverId = JsonValue::description(body.contains("receiverId") ? body["receiverId"] : json());
    const json* group = nullptr;
    std::set<int64_t> to;
    // Send type 3 addresses a group, the other types a single role.
    if (sampleInt(body, "sendType") == 3) {
        // Only a member of the group writes into it.
        group = state.groupNamed(receiverId);
        if (group) to = state.membersOf(receiverId);
        // An unknown group and one the sender is not in get the same refusal. The set used for the
        // check is then the list of receivers, and deliver takes the sender out of it.
        if (!group || !to.count(sender.userId())) return sampleFailure(schoolCmd::kSend, 0, kNotInGroupText);
    } else if (state.accountOfRole(JsonValue::longLongValue(json(receiverId)))) {
        // When no account has the role the set stays empty: the sender gets a message id as usual,
        // and nobody pulls the message.
        to.insert(JsonValue::longLongValue(json(receiverId)));
    }
    std::string msgId = state.newMessageId();
    int64_t dt = platform::Clock::nowMillis();
    json item = state.sentItem(sender, body, msgId, dt);
    item["receiverId"] = receiverId;
    item["receiverType"] = sampleInt(body, "receiverType");
    // Receivers file the message under the group by these fields; a message to one person goes
    // without them.
    if (group) {
        item["groupId"] = receiverId;
        item["groupName"] = sampleText(*group, "name");
        item["groupType"] = sampleInt(*group, "type");
    }
    state.deliver(std::move(to), sender.userId(), std::move(item));
    // The same id and time as in the item the receivers pull, so both sides hold the message
    // alike.
    return sampleOk(schoolCmd::kSend, {{"msgId", msgId}, {"dt", dt}});
}

Reply sendToMany(State& state, State::Account& sender, const json& body) {
    std::string msgId = state.newMessageId();
    int64_t dt = platform::Clock::nowMillis();
    // A set, so someone named directly and again through a group gets the message once.
    std::set<int64_t> to;
    for (const auto& receiver : arrayAt(body, "receivers")) {
        int64_t id = sampleInt(receiver, "id");
        // Receivers without an account are passed over and the rest still get the message.
        if (state.accountOfRole(id)) to.insert(id);
    }
    // The groups the sender's address book shows, and no other.
    for (const auto& entry : arrayAt(body, "groups")) {
        std::string groupId = JsonValue::description(entry.contains("id") ? entry["id"] : json());
        const json* group = state.groupNamed(groupId);
        // Unlike sendMessage this asks whether the sender's classes show the group, not whether
        // the sender is a member: a teacher can write to a class group without being in it.
        if (!group || !state.sees(sender, *group)) continue;
        auto members = state.membersOf(groupId);
        to.insert(members.begin(), members.end());
    }
    // Each receiver reads a group message as one from the sender to them.
    for (int64_t receiver : to) {
        // deliver would drop the sender as well; stepping over them here saves building an item
        // for nothing.
        if (receiver == sender.userId()) continue;
        // A separate item for each receiver, because each carries its own receiver id. The message
        // id and the time are shared, so the sender's one reply fits them all.
        json item = state.sentItem(sender, body, msgId, dt);
        // Written over the send and message types taken from the request, so the receiver sees an
        // ordinary message from one person.
        item["sendType"] = 1;
        item["messageType"] = 1;
        item["receiverId"] = std::to_string(receiver);
        if (const State::Account* account = state.accountOfRole(receiver)) item["receiverType"] = account->userType();
        state.deliver({receiver}, sender.userId(), std::move(item));
    }
    return sampleOk(schoolCmd::kMultiSend, {{"msgId", msgId}, {"dt", dt}});
}

// An unknown account gives an empty list, which the client sees as an account without messages.
json publicMessagesOf(const State& state, int64_t accountId) {
    for (const auto& account : state.publicAccounts) {
        if (sampleInt(account, "accountId") == accountId) return arrayAt(account, "messages");
    }
    return json::array();
}

Reply publicMessages(State& state, const json& body) {
    json all = publicMessagesOf(state, sampleInt(body, "publicAccountId"));
    // Pages go backwards in time: "dt" is an upper bound that is itself left out, and 0 asks for
    // the newest. With messages at 100, 200 and 300, a bound of 300 and a size of 1, the page
    // holds just the one of 200.
    int64_t before = sampleInt(body, "dt");
    int64_t size = sampleInt(body, "size");
    std::vector<json> page;
    for (const auto& message : all) {
        if (before > 0 && sampleInt(message, "dt") >= before) continue;
        json item = message;
        // A helper of the school file, not part of a message as the client knows it.
        item.erase("minutesAgo");
        const int64_t id = sampleInt(message, "id");
        const std::string picture = state.baseUrl + samplePublicMessagePicture(id);
        item["image"] = {{"thumb", picture}, {"original", picture}};
        item["url"] = state.baseUrl + samplePublicMessagePage(id);
        page.push_back(std::move(item));
    }
    // Sorting has to come before the cut; otherwise the page would hold the file's first messages
    // instead of the newest.
    std::sort(page.begin(), page.end(),
              [](const json& a, const json& b) { return sampleInt(a, "dt") > sampleInt(b, "dt"); });
    // A size of 0 or less means no limit.
    if (size > 0 && page.size() > static_cast<size_t>(size)) page.resize(static_cast<size_t>(size));
    return sampleOk(schoolCmd::kPublicMessages, {{"items", page}});
}

Reply recentPublic(State& state, const State::Account& reader) {
    json items = json::array();
    for (const auto& account : state.publicAccounts) {
        // The followed accounts only.
        if (!account.value("following", true)) continue;
        json latest;
        for (const auto& message : arrayAt(account, "messages")) {
            // With two messages of the same time the one earlier in the file stays.
            if (latest.is_null() || sampleInt(message, "dt") > sampleInt(latest, "dt")) latest = message;
        }
        json item = {{"accountId", sampleInt(account, "accountId")},
                     {"name", sampleText(account, "name")},
                     {"remarks", sampleText(account, "remarks")},
                     {"unReadCount", 0}};
        // An account that has published nothing is still listed, just without "latestMsg".
        if (!latest.is_null()) {
            item["latestMsg"] = {{"content", sampleText(latest, "content")},
                                 {"dt", sampleInt(latest, "dt")},
                                 {"messageType", 1},
                                 {"msgId", sampleInt(latest, "id")},
                                 {"receiverId", reader.userId()},
                                 {"receiverType", reader.userType()},
                                 {"sendType", 6},
                                 {"subSendType", 0}};
        }
        items.push_back(std::move(item));
    }
    return sampleOk(schoolCmd::kRecentPublic, {{"items", items}});
}

// The classes of the list the role sees.
json classesFor(const State& state, const State::Account& account) {
    // Empty for a role without a class, such as one that has just registered. After joinClass the
    // new class appears here at once, without a new sign-in.
    json items = json::array();
    for (const auto& entry : state.classes) {
        if (account.classIds.count(sampleInt(entry, "id"))) items.push_back(entry);
    }
    return items;
}

// The area-chain list a name-value request asks for: by its "type", and for
// districts the city in "areaAbb", for schools and classes the parent in
// "replyId"; empty when the school file has none.
json areaListFor(const State& state, const json& body) {
    const int64_t type = sampleInt(body, "type");
    const std::string parent = type == 2 ? sampleText(body, "areaAbb") : sampleText(body, "replyId");
    for (const auto& list : state.areaLists) {
        if (sampleInt(list, "type") != type) continue;
        // Type 1 is the top of the chain and has no parent to compare. For type 2, a request with
        // "areaAbb" set to "tz" finds the list whose "parent" is "tz".
        if (type != 1 && sampleText(list, "parent") != parent) continue;
        auto items = list.find("items");
        if (items != list.end() && items->is_array()) return *items;
    }
    return json::array();
}

// The modules of the running edition by the names the school file uses.
std::vector<std::pair<std::string, std::string>> sampleModules() {
    // Built anew on each call, because the paths depend on the edition running at that moment. The
    // names on the left are those the "replies" entries of the school file use under "module";
    // renaming one makes its entries fail to register.
    return {
        {"user", DataConfig::GET_USER_MODULE()},
        {"contacts", DataConfig::GET_CONTACTS_MODULE()},
        {"msg", DataConfig::GET_MSG_MODULE()},
        {"jxq", DataConfig::GET_JXQ_MODULE()},
        {"cp", DataConfig::GET_CP_MODULE()},
        {"public", DataConfig::GET_PUBLIC_MODULE()},
        {"sys", DataConfig::GET_SYS_MODULE()},
        {"album", DataConfig::GET_ALBUM_MODULE()},
        {"main", DataConfig::GET_MAININDEX_MODULE()},
        {"homework", DataConfig::GET_HOMEWORK_MODULE()},
        {"basic", DataConfig::GET_BASIC_MODULE()},
        {"attendance", DataConfig::GET_ATTANDANCE_MODULE()},
        {"cents", DataConfig::GET_CENTS_MODULE()},
        {"notice", DataConfig::GET_ANNOUNCEMENT_MODULE()},
        {"activity", DataConfig::GET_ACTIVITY_MODULE()},
        {"score", DataConfig::GET_SCORE_MODULE()},
        {"document", DataConfig::GET_DOCUMENT_MODULE()},
        {"vote", DataConfig::GET_VOTE_MODULE()},
        {"committee", DataConfig::GET_COMMITTEE_MODULE()},
        {"course", DataConfig::GET_COURSE_MODULE()},
        {"feedback", DataConfig::GET_FEEDBACK_MODULE()},
    };
}

// Every module path of the running edition, for the plain reply of the
// commands the school has nothing of its own for.
std::vector<std::string> sampleModulePaths() {
    std::vector<std::string> paths;
    for (const auto& entry : sampleModules()) {
        std::string path = DataConfig::GET_BASE_PATH() + entry.second;
        // Two modules that share a path get one route here.
        if (std::find(paths.begin(), paths.end(), path) == paths.end()) paths.push_back(path);
    }
    return paths;
}

std::optional<std::string> sampleModuleNamed(const std::string& name) {
    for (const auto& entry : sampleModules()) {
        // No match gives nullopt, which serveOn reports as an entry it does not understand.
        if (entry.first == name) return entry.second;
    }
    return std::nullopt;
}

// The upload addresses of a role: "<upload path><kind>pic/<area>/<id>/<type>"
// (without "pic" in the editions that leave it out).
std::vector<std::string> uploadPathsOf(const State::Account& account) {
    // The path differs by edition. A role with area "tz", id 9011 and type 2 has its message
    // pictures under "<upload path>msgpic/tz/9011/2", and under "msg" without "pic" in the three
    // editions named here.
    bool withPic = !edition::isOneOf({edition::kWendaro, edition::kWendaroProvince, edition::kLunvar});
    std::string prefix = DataConfig::GET_UPLOAD_PATH() + (edition::is(edition::kLunvar) ? "/image/" : "");
    std::string suffix = "/" + sampleText(account.role, "areaAbb") + "/" + std::to_string(account.userId()) + "/" +
                         std::to_string(account.userType());
    std::vector<std::string> paths;
    for (const char* kind : {"msg", "album", "userpic", "homework", "jxq", "other"}) {
        paths.push_back(prefix + kind + (withPic ? "pic" : "") + suffix);
    }
    if (edition::isOneOf({edition::kKesmar, edition::kLunvar})) {
        // Built from the upload path directly and not from `prefix`, so no "/image/" gets into the
        // address of a voice.
        paths.push_back(DataConfig::GET_UPLOAD_PATH() + "audio" + suffix);
    }
    return paths;
}

// A web page of the back end: its title and the buttons that call the
// client's page bridge, whose answers the page shows.
// A page's own buttons that call the client ("calls": a title and the
// payload of the call command each): links to the bridge's call command
// with the payload, ids "call-1", "call-2" and so on.
std::string samplePageCalls(const json& calls) {
    std::string links;
    if (!calls.is_array()) return links;
    int index = 0;
    for (const auto& entry : calls) {
        // Entries that are no objects are stepped over without using up a number, so the ids on
        // the page run on without gaps.
        if (!entry.is_object()) continue;
        // An entry without a payload sends an empty object, encoded like any other.
        const std::string payload = platform::base64::encode(entry.value("payload", json::object()).dump());
        links += "<a id=\"call-" + std::to_string(++index) + "\" href=\"nbapp://api/call/" + payload + "\">" +
                 sampleText(entry, "title") + "</a>";
    }
    return links;
}

std::string samplePageHtml(const std::string& title, const json& calls = json()) {
    // The script's payload() turns the text into UTF-8 bytes before btoa, which fails on
    // characters beyond Latin-1 such as a Chinese title. The functions from getClasses to
    // getWifiAd are there to receive the client's answers; each puts its answer into the "answer"
    // box through show().
    return "<!DOCTYPE html><html><head><meta charset=\"utf-8\">"
           "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\"><title>" +
           title +
           "</title><style>body{font-family:sans-serif;margin:16px}a{display:block;margin:10px 0}"
           "pre{white-space:pre-wrap;background:#f4f4f4;padding:8px}</style></head><body><h1>" +
           title + "</h1><p>示例学校的页面。下面的按钮调用客户端：</p>" + samplePageCalls(calls) +
           "<a href=\"nbapp://api/getClasses\">我的班级</a>"
           "<a href=\"#\" onclick=\"return call('userinfo/' + payload({packageName: ''}))\">我的信息</a>"
           "<a href=\"nbapp://api/token/sample-app\">应用授权</a>"
           "<a href=\"nbapp://api/getWifiSSID\">当前无线网络</a>"
           "<a href=\"#\" onclick=\"return call('alert/' + payload({title: '" +
           title +
           "', msg: '来自示例学校的问候'}))\">问候</a>"
           "<pre id=\"answer\">（客户端的回答显示在这里）</pre><script>"
           "function payload(value){return btoa(unescape(encodeURIComponent(JSON.stringify(value))));}"
           "function call(path){location.href='nbapp://api/'+path;return false;}"
           "function show(name,value){document.getElementById('answer').textContent=name+': '+"
           "JSON.stringify(value,null,1);}"
           "function getClasses(list){show('班级',list);}"
           "function getAppUserInfo(info){show('用户信息',info);}"
           "function getAppToken(token){show('授权',token);}"
           "function getWifiAd(list){show('无线网络',list);}"
           "</script></body></html>";
}

// What the contacts commands learn of the school: its address book, edited under its lock.
SampleAddressBook addressBookOf(const std::shared_ptr<State>& state) {
    // Each function holds the State by shared_ptr and takes the lock itself, so call them without
    // holding it.
    return {.callerRole =
                [state](const RecordedRequest& request) {
                    std::lock_guard<std::mutex> lock(state->mutex);
                    State::Account* account = state->caller(request);
                    // A copy of the role, since a pointer into the accounts would be used after
                    // the lock is gone. Null stands for a caller who is not signed in.
                    return account ? account->role : json();
                },
            .edit =
                [state](const SampleAddressBook::Edit& block) {
                    // The block works on the live groups and contacts, and the lock is held until
                    // it returns. It must not call callerRole or a roster function, which would
                    // wait for the same lock without end.
                    std::lock_guard<std::mutex> lock(state->mutex);
                    std::set<int64_t> signedIn;
                    // Counts by account name, so all roles of a signed-in account are in the set,
                    // not just the one in use.
                    for (const auto& account : state->accounts)
                        if (state->sessions.count(account.account)) signedIn.insert(account.userId());
                    return block(state->groups, state->contacts, signedIn);
                }};
}

// What the sections served by files of their own learn of the school.
SampleRoster rosterOf(const std::shared_ptr<State>& state) {
    // Like addressBookOf, but for reading: contacts, classes and groups come as copies made under
    // the lock, so a section can go through them at leisure and sees later changes only by asking
    // again.
    return {.callerRole =
                [state](const RecordedRequest& request) {
                    std::lock_guard<std::mutex> lock(state->mutex);
                    State::Account* account = state->caller(request);
                    return account ? account->role : json();
                },
            .contacts =
                [state] {
                    std::lock_guard<std::mutex> lock(state->mutex);
                    return state->contacts;
                },
            .classes =
                [state] {
                    std::lock_guard<std::mutex> lock(state->mutex);
                    return state->classes;
                },
            .groups =
                [state] {
                    std::lock_guard<std::mutex> lock(state->mutex);
                    return state->groups;
                },
            .deliver =
                [state](const std::set<int64_t>& to, int64_t senderId, json item) {
                    std::lock_guard<std::mutex> lock(state->mutex);
                    // Gives the item a new id, over one it may bring. The "dt" is left to the
                    // section and has to be set, because the delivery takes its time from it.
                    item["msgId"] = state->newMessageId();
                    state->deliver(to, senderId, std::move(item));
                }};
}

}  // namespace

void SampleSchool::servePartnerCirclesOn(TestBackend& site, TestBackend& outside) {
    json section;
    {
        // Copies the section so that the lock is not held while the routes are registered.
        std::lock_guard<std::mutex> lock(state_->mutex);
        section = state_->partnerCircles;
    }
    const platform::Bundle& bundle = platform::Bundle::main();
    serveSamplePartnerCircles(site, bundle.settingString(settings::kPartnerShareHostURL), outside,
                              bundle.settingString(settings::kOutsideCircleServiceURL), section);
}

// Registers the general routes first, then the fixed replies of the file, then the commands
// handled here and the sections. Several of these can match one request, so keep this order when
// adding a route. The State is shared with the handlers, but the back end is held by reference and
// has to outlive them.
void SampleSchool::serveOn(TestBackend& backend) {
    speakServerEnvelope(backend);
    auto state = state_;
    {
        std::lock_guard<std::mutex> lock(state->mutex);
        // Set before any route exists, since the handlers build addresses from it.
        state->baseUrl = backend.baseUrl();
    }
    // Wraps a handler so that it finds the State locked and a body it can read. Because the lock
    // is held for the whole call, requests to these routes are answered one at a time, and a
    // handler must not use the functions of rosterOf or addressBookOf.
    auto serve = [&backend, state](const Route& route, Handler handler) {
        backend.onRequest(route, [state, handler = std::move(handler)](const RecordedRequest& request) {
            static const json kNoBody = json::object();
            // A request without a JSON object gets an empty one, so the handlers look up keys
            // without checking first.
            const json& body = request.json && request.json->is_object() ? *request.json : kNoBody;
            std::lock_guard<std::mutex> lock(state->mutex);
            return handler(*state, request, body);
        });
    };

    // Every module answers what it has nothing of its own for with the plain envelope.
    for (const auto& path : sampleModulePaths()) {
        serve(Route(path), [](State&, const RecordedRequest& request, const json&) {
            // The empty "items" list lets screens that expect a list show an empty one instead of
            // failing. A request that carries no command number is answered with 0.
            return sampleOk(request.cmd.value_or(0), {{"items", json::array()}});
        });
    }

    // The fixed replies of the file.
    json fixedReplies;
    {
        std::lock_guard<std::mutex> lock(state->mutex);
        fixedReplies = state->fixedReplies;
    }
    for (const auto& entry : fixedReplies) {
        auto module = sampleModuleNamed(sampleText(entry, "module"));
        int64_t cmd = sampleInt(entry, "cmd");
        auto members = entry.find("reply");
        // A faulty entry is named on stderr and passed over; the others are still served. An
        // unknown module name, a missing command number or a reply that is no object counts as
        // faulty.
        if (!module || cmd == 0 || members == entry.end() || !members->is_object()) {
            std::cerr << "sample school: reply entry not understood: " << entry.dump() << "\n";
            continue;
        }
        serve(commandRoute(*module, cmd), [cmd, members = *members](State&, const RecordedRequest&, const json&) {
            return sampleOk(cmd, members);
        });
    }

    const std::string user = DataConfig::GET_USER_MODULE();
    serve(commandRoute(user, schoolCmd::kLogin),
          [](State& s, const RecordedRequest&, const json& body) { return signIn(s, body); });
    serve(commandRoute(user, schoolCmd::kAccountState), [](State& s, const RecordedRequest&, const json& body) {
        bool known = s.accountNamed(typedCredential(sampleText(body, "account"))) != nullptr;
        return sampleOk(schoolCmd::kAccountState, {{"status", known ? kAccountHasPassword : kAccountUnknown}});
    });
    serve(commandRoute(user, schoolCmd::kAuthCode), [](State& s, const RecordedRequest&, const json& body) {
        bool known = s.accountNamed(sampleText(body, "phoneNumber")) != nullptr;
        // No SMS goes out: the code to type is the fixed one from the school file, whatever the
        // number.
        json members = {{"isNewAccount", known ? 0 : 1}};
        // A code for ordering a service says where it went.
        if (sampleText(body, "type") == std::to_string(kSampleOrderCodeType)) members["msg"] = kSampleOrderCodeSentText;
        return sampleOk(schoolCmd::kAuthCode, members);
    });
    serve(commandRoute(user, schoolCmd::kCheckAuthCode), [](State& s, const RecordedRequest&, const json& body) {
        // Code and account both have to fit, and a wrong account is answered with the text for a
        // wrong code.
        bool right = !s.smsCode.empty() && sampleText(body, "authCode") == s.smsCode &&
                     s.accountNamed(sampleText(body, "account"));
        if (!right) return sampleFailure(schoolCmd::kCheckAuthCode, 0, kWrongCodeText);
        return sampleOk(schoolCmd::kCheckAuthCode, {{"isTrue", 1}});
    });
    serve(commandRoute(user, schoolCmd::kPassword),
          [](State& s, const RecordedRequest& request, const json& body) { return changePassword(s, request, body); });
    serve(commandRoute(user, schoolCmd::kJoinClass),
          [](State& s, const RecordedRequest& request, const json& body) { return joinClass(s, request, body); });
    // A sign-out drops the caller's session: a later request with it is refused as expired.
    serve(commandRoute(user, schoolCmd::kLogout), [](State& s, const RecordedRequest& request, const json&) {
        // A caller whose session is already gone gets ok as well, so signing out twice does no
        // harm. The session belongs to the account, so its other roles are signed out too.
        if (State::Account* account = s.caller(request)) {
            s.sessions.erase(account->account);
            // Written at once, so that a restart with the same file does not bring the ended
            // session back.
            storeSessions(s);
        }
        return sampleOk(schoolCmd::kLogout);
    });

    const std::string basic = DataConfig::GET_BASIC_MODULE();
    serve(commandRoute(basic, schoolCmd::kClassList),
          forCaller(schoolCmd::kClassList, [](State& s, State::Account& account, const RecordedRequest&, const json&) {
              return sampleOk(schoolCmd::kClassList, {{"items", classesFor(s, account)}});
          }));
    // Both commands give the same subjects, and they need no session, unlike the class list above.
    for (int64_t cmd : {schoolCmd::kSubjectList, schoolCmd::kCPSubjectList}) {
        serve(commandRoute(basic, cmd), [cmd](State& s, const RecordedRequest&, const json&) {
            return sampleOk(cmd, {{"items", s.subjects}});
        });
    }
    // The back end's web pages, a learning app's among them.
    json pages;
    {
        std::lock_guard<std::mutex> lock(state->mutex);
        pages = state->pages;
    }
    for (const auto& page : pages) {
        // Built once here and served as a fixed file, so a page does not change with later
        // requests.
        backend.serveFile(sampleText(page, "path"),
                          samplePageHtml(sampleText(page, "title"), page.value("calls", json())),
                          "text/html; charset=utf-8");
    }
    serve(
        commandRoute(DataConfig::GET_CONTACTS_MODULE(), schoolCmd::kAddressBook),
        forCaller(schoolCmd::kAddressBook, [](State& s, State::Account& account, const RecordedRequest&, const json&) {
            // Merges the book into the envelope at the top level, next to the state and message,
            // and not under "items". It is the one reply built here that goes out compressed, so
            // the client's unpacking is used on the way.
            json book = json::parse(sampleBody(schoolCmd::kAddressBook, 1, "ok"));
            book.update(s.bookFor(account));
            return Reply{.body = book.dump(), .compression = Compression::Gzip};
        }));

    const std::string messages = DataConfig::GET_MSG_MODULE();
    serve(commandRoute(messages, schoolCmd::kMessagePull),
          forCaller(
              schoolCmd::kMessagePull, [](State& s, State::Account& account, const RecordedRequest&, const json& body) {
                  // The "dt" of the request is the lower bound of the pull: 0 brings the whole
                  // history the file gives this role. The "dt" of the reply is the school's
                  // present time.
                  return sampleOk(schoolCmd::kMessagePull, {{"dt", platform::Clock::nowMillis()},
                                                            {"items", s.pullFor(account, sampleInt(body, "dt"))}});
              }));
    serve(commandRoute(messages, schoolCmd::kSend),
          forCaller(schoolCmd::kSend, [](State& s, State::Account& sender, const RecordedRequest&, const json& body) {
              return sendMessage(s, sender, body);
          }));
    serve(commandRoute(messages, schoolCmd::kMultiSend),
          forCaller(schoolCmd::kMultiSend, [](State& s, State::Account& sender, const RecordedRequest&,
                                              const json& body) { return sendToMany(s, sender, body); }));
    const std::string publicModule = DataConfig::GET_PUBLIC_MODULE();
    serve(commandRoute(publicModule, schoolCmd::kPublicMessages),
          forCaller(schoolCmd::kPublicMessages, [](State& s, State::Account&, const RecordedRequest&,
                                                   const json& body) { return publicMessages(s, body); }));
    serve(commandRoute(publicModule, schoolCmd::kRecentPublic),
          forCaller(schoolCmd::kRecentPublic, [](State& s, State::Account& reader, const RecordedRequest&,
                                                 const json&) { return recentPublic(s, reader); }));

    // The directory works on a copy of the accounts. What its commands change there does not reach
    // the State's list, from which recentPublic reads which accounts are followed.
    auto directory = std::make_shared<SamplePublicAccounts>();
    {
        std::lock_guard<std::mutex> lock(state->mutex);
        directory->accounts = state->publicAccounts;
        // The directory lists accounts without their messages; the State's own copy keeps them for
        // publicMessages.
        for (auto& account : directory->accounts) account.erase("messages");
    }
    serveSamplePublicAccounts(backend, directory, state->publicAccountCategories);
    {
        std::lock_guard<std::mutex> lock(state->mutex);
        serveSamplePublicMessagePages(backend, state->publicAccounts);
    }
    // From here on the sections are registered without the lock: the functions they get take it
    // themselves, so a section that asked for the contacts while registering would otherwise wait
    // for ever.
    serveSampleNotices(backend, state->notices, rosterOf(state));
    serveSampleContacts(backend, state->callBacks, addressBookOf(state));
    serveSampleHome(backend, state->home, rosterOf(state));
    // Has to come before the operator services, which are given its result below.
    const SampleFamilyServices families = serveSampleLearningApps(backend, state->learningApps, rosterOf(state));
    serveSampleAttendance(backend, state->attendance, rosterOf(state));
    serveSampleCircles(backend, state->circles, rosterOf(state));
    serveSampleAlbums(backend, state->albums, rosterOf(state));
    serveSampleHelp(backend, state->help, rosterOf(state));
    serveSampleScores(backend, state->scores, state->subjects, rosterOf(state));
    serveSamplePoints(backend, state->points, rosterOf(state));
    serveSampleSettings(backend, state->settings, rosterOf(state));
    serveSampleServices(
        backend, state->services, rosterOf(state),
        [state](const json& body) {
            // The services ask for the area chain through this function and so need not know the
            // State; the lock is taken for each question.
            std::lock_guard<std::mutex> lock(state->mutex);
            return areaListFor(*state, body);
        },
        families);
    serveSampleMessageCentre(backend, state->messageCentre);
    serveSampleChat(backend, state->chat);
    serveSampleGroupMessages(backend, state->groupMessages);
    serveSampleHomework(
        backend, state->homework,
        [state](const RecordedRequest& request, bool sessionOnly) {
            std::lock_guard<std::mutex> lock(state->mutex);
            // With sessionOnly the session alone decides, whatever ids the request carries, and
            // the account's first role answers for it. Otherwise the ids have to match as well.
            State::Account* account = sessionOnly ? state->sessionHolder(request) : state->caller(request);
            if (!account) return std::optional<SampleHomeworkCaller>();
            // Copies what the homework section needs, so nothing there points into the accounts
            // after the lock is released.
            return std::optional<SampleHomeworkCaller>(
                SampleHomeworkCaller{.userId = account->userId(),
                                     .userType = account->userType(),
                                     .name = sampleText(account->role, "userName"),
                                     .classIds = account->classIds,
                                     .studentId = sampleInt(account->role, "studentId"),
                                     .studentName = sampleText(account->role, "stuName")});
        },
        rosterOf(state));

    // Uploads: a picture comes back under "thumb" and "original", a voice
    // under "url", each served from the back end afterwards.
    std::vector<std::string> uploadPaths;
    {
        std::lock_guard<std::mutex> lock(state->mutex);
        // Each role has upload addresses of its own, made from its area, id and type. They are
        // collected once, so a role registered while the back end runs is not among them.
        for (const auto& account : state->accounts) {
            auto paths = uploadPathsOf(account);
            uploadPaths.insert(uploadPaths.end(), paths.begin(), paths.end());
        }
    }
    for (const auto& path : uploadPaths) {
        // Registered directly and not through `serve`: the handler reads the parts of the upload
        // instead of a JSON body, and takes the lock only for the moment it needs the State.
        backend.onRequest(Route(path), [&backend, state](const RecordedRequest& request) {
            if (request.parts.empty()) {
                Reply refused = sampleFailure(0, 0, "没有文件");
                refused.contentType = "text/html";
                return refused;
            }
            // One file for each request: further parts are not stored.
            const Part& part = request.parts.front();
            // The content type decides: "audio/amr" counts as a voice and gets the ending ".amr";
            // anything else is treated as a picture and named ".jpg".
            bool voice = part.contentType.rfind("audio/", 0) == 0;
            std::string name;
            std::string url;
            {
                std::lock_guard<std::mutex> lock(state->mutex);
                // The number is taken under the lock, so two uploads at the same time get
                // different names.
                name = "/sample-files/" + std::to_string(state->nextFileNumber++) + (voice ? ".amr" : ".jpg");
                url = state->baseUrl + name;
            }
            // The file is in place before the reply goes out, so the address works as soon as the
            // client reads it. It is served with the content type it came with, whatever its
            // ending says.
            backend.serveFile(name, part.bytes, part.contentType);
            // Upload replies go out as text, as the upload server sends them.
            Reply reply = voice ? sampleOk(0, {{"url", url}}) : sampleOk(0, {{"thumb", url}, {"original", url}});
            reply.contentType = "text/html";
            return reply;
        });
    }
}

}  // namespace quv::test
