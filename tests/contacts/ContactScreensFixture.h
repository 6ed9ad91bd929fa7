#pragma once
// The contacts screens on a main window over a virtual clock, driven through
// the event layer, with a signed-in role whose SQLCipher database holds an
// address book downloaded from the loopback back end, and a recording
// stand-in for the message data.
#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "contacts/AddressBookViewControllerDelegate.h"
#include "contacts/ContactModels.h"
#include "contacts/ContactModuleData.h"
#include "contacts/MessageDataForContacts.h"
#include "core-session/QuvGlobal.h"
#include "core-session/RoleModel.h"
#include "data/DataConfig.h"
#include "data/NetworkOperationQueue.h"
#include "platform/foundation/Dispatch.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ProgressOverlay.h"
#include "platform/ui/SearchBar.h"
#include "platform/ui/TableView.h"
#include "tests/contacts/ContactsFixture.h"
#include "tests/support/Outcome.h"
#include "tests/support/OverlayTexts.h"
#include "tests/support/ShellFixture.h"
#include "tests/support/Waiting.h"

namespace quv::test {

// The school of the screen tests. Teacher 5001 (王晓岚) is the signed-in
// teacher; parent 6002 belongs to both parents' groups; 6003 has no
// messaging service; discussion group 41 was made by 5001.
inline nlohmann::json screenBook() {
    nlohmann::json groups = {
        groupJson("1", "0", groupType::kTeachers, "全体老师", {{"count", 3}}),
        groupJson("2", "0", groupType::kParents, "家长"),
        groupJson("21", "2", groupType::kParents, "一班家长", {{"count", 3}}),
        groupJson("22", "2", groupType::kParents, "二班家长", {{"count", 2}}),
        groupJson("3", "0", groupType::kClass, "班级群"),
        groupJson("31", "3", groupType::kClass, "一班群", {{"classId", 4001}, {"count", 5}}),
        groupJson("4", "0", groupType::kDiscussion, "讨论组"),
        groupJson("41", "4", groupType::kDiscussion, "春游", {{"creater", 5001}, {"createrType", 1}, {"count", 3}}),
    };
    nlohmann::json contacts = {
        personJson(5001, "王晓岚", "1,31,41", personType::kTeacher, {{"phone", "13800000001"}}),
        personJson(5002, "陈立", "1,31", personType::kTeacher, {{"phone", "13800000011"}}),
        personJson(5003, "赵敏", "1,41", personType::kTeacher, {{"phone", "13800000012"}}),
        personJson(6001, "林海", "21,31", personType::kParent, {{"phone", "13800000002"}, {"stuName", "林小雨"}}),
        personJson(6002, "周敏", "21,22", personType::kParent, {{"phone", "13800000021"}, {"stuName", "周子航"}}),
        personJson(6003, "吴强", "21", personType::kParent,
                   {{"phone", "13800000022"}, {"stuName", "吴悦"}, {"quvEnable", false}}),
        personJson(6004, "郑芳", "22", personType::kParent, {{"phone", "13800000023"}, {"stuName", "郑一鸣"}}),
    };
    return bookJson(groups, contacts);
}

// A picker delegate that answers the messages the test names and records each delivery.
class RecordingPickerDelegate : public AddressBookViewControllerDelegate {
public:
    explicit RecordingPickerDelegate(std::set<Message> answered) : answered_(std::move(answered)) {}
    bool answers(Message message) const override { return answered_.count(message) > 0; }

    void selectPersons(const PersonList& persons) override { note("selectPersons", persons, {}, {}); }
    void selectDone(const PersonMap& persons, const GroupMap& groups) override {
        note("selectDone", {}, persons, groups);
    }
    void selectAllSchool(const PersonMap& persons, const GroupMap& groups) override {
        note("selectAllSchool", {}, persons, groups);
    }
    void selectPersons(const PersonList& persons, int64_t) override { note("selectPersons+type", persons, {}, {}); }
    void selectDone(const PersonMap& persons, const GroupMap& groups, int64_t) override {
        note("selectDone+type", {}, persons, groups);
    }
    void selectAllSchool(const PersonMap& persons, const GroupMap& groups, int64_t) override {
        note("selectAllSchool+type", {}, persons, groups);
    }

    std::vector<std::string> calls;
    // The person ids and group ids of the last delivery, sorted.
    std::vector<int64_t> personIds;
    std::vector<std::string> groupIds;

    static std::set<Message> plainForms() {
        return {Message::SelectPersons, Message::SelectDone, Message::SelectAllSchool};
    }

private:
    void note(const std::string& call, const PersonList& list, const PersonMap& map, const GroupMap& groups) {
        calls.push_back(call);
        personIds.clear();
        groupIds.clear();
        for (const auto& p : list) personIds.push_back(p ? p->personId : -1);
        for (const auto& [key, p] : map) personIds.push_back(p ? p->personId : -1);
        for (const auto& [key, g] : groups) groupIds.push_back(key);
        std::sort(personIds.begin(), personIds.end());
    }
    std::set<Message> answered_;
};

class ContactScreensTest : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        messages = std::make_shared<RecordingMessageData>();
        previousMessages_ = MessageDataForContacts::install(messages);
    }
    void TearDown() override {
        untilDownloadsEnded();
        MessageDataForContacts::install(previousMessages_);
        ShellTest::TearDown();
    }

    // A signed-in role with its database: teacher 5001 or parent 6001 by default.
    std::shared_ptr<const RoleModel> signInAs(int32_t roleType, int64_t roleId = 0) {
        if (roleId == 0) roleId = roleType == personType::kTeacher ? 5001 : 6001;
        auto role = switchToRoleWithDatabase(roleId, roleType);
        QuvGlobal::sharedQuvGlobal()->updateCurrentRole([](RoleModel& r) {
            r.phone = "13800000001";
            r.canUseOA = true;
        });
        return role;
    }

    // The download streams from its module's address, which carries no command in any edition.
    static Route downloadRoute() {
        return Route(DataConfig::GET_BASE_PATH() + DataConfig::GET_CONTACTS_MODULE(),
                     ContactModuleData::kGetContactCmd);
    }
    void replyBook(const nlohmann::json& book) {
        backend.on(downloadRoute(), Reply{.body = book.dump(), .compression = Compression::Gzip});
    }
    // Downloads the book into the role's tables and cache.
    void storeBook(const nlohmann::json& book = screenBook()) {
        replyBook(book);
        // Shared with the blocks, which may still come after a wait that gave up.
        auto heard = Outcome<ContactModuleData::GroupList>::make();
        ContactModuleData::requestGetContact(1, true, nullptr, heard->success(), heard->failure());
        ASSERT_TRUE(waitFor(*heard));
        EXPECT_EQ(heard->failures, 0) << heard->text << " " << heard->code;
        untilDownloadsEnded();
    }
    size_t downloads() { return backend.requestsFor(downloadRoute()).size(); }

    // The texts of the progress overlays on screen now.
    static std::vector<std::string> overlayTexts() {
        return progressOverlayTexts([](const platform::ui::ProgressOverlay& overlay) {
            return overlayIsShown(overlay) && overlay.superview() != nullptr;
        });
    }
    static bool overlayShows(const std::string& text) { return textsHold(overlayTexts(), text); }

    // Types into a search bar through the keyboard.
    void typeInto(platform::ui::SearchBar& bar, const std::string& text) {
        ASSERT_TRUE(tap(bar));
        ASSERT_TRUE(input.type(text));
        letTimePass(100);
    }

    // The texts of the visible labels inside a view, depth first.
    static std::vector<std::string> labelsIn(const platform::ui::View& root) {
        std::vector<std::string> texts;
        for (const auto& sub : root.subviews()) {
            if (sub->isHidden()) continue;
            if (auto* label = dynamic_cast<const platform::ui::Label*>(sub.get()); label && !label->text().empty())
                texts.push_back(label->text());
            auto inner = labelsIn(*sub);
            texts.insert(texts.end(), inner.begin(), inner.end());
        }
        return texts;
    }
    // The first visible text of each row of a table section.
    static std::vector<std::string> rowTexts(platform::ui::TableView& table, long section) {
        std::vector<std::string> texts;
        for (long row = 0; row < table.numberOfRowsInSection(section); ++row) {
            auto cell = table.cellForRowAtIndexPath(platform::ui::IndexPath::forRow(row, section));
            auto labels = cell ? labelsIn(*cell) : std::vector<std::string>{};
            texts.push_back(labels.empty() ? "?" : labels.front());
        }
        return texts;
    }

    // A picture of the cache: every group with its flags and every person with its sign-in state.
    static std::vector<std::string> cacheSnapshot() {
        std::vector<std::string> lines;
        for (const auto& group : ContactModuleData::cacheContacts()) {
            lines.push_back(group->groupId + ":" + group->name.value_or("") + ":" + std::to_string(group->isOpen) +
                            std::to_string(group->isSelected) + ":" + std::to_string(group->persons.size()));
            for (const auto& person : group->persons)
                lines.push_back("  " + std::to_string(person->personId) + ":" + person->name.value_or("") + ":" +
                                std::to_string(person->isLogin) + ":" + std::to_string(person->quvEnable));
        }
        return lines;
    }

    std::shared_ptr<RecordingMessageData> messages;

private:
    std::shared_ptr<MessageDataForContacts> previousMessages_;
};

}  // namespace quv::test
