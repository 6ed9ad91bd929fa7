// The sample school answers the contacts screens' commands: its teacher's
// discussion group is the teachers' own, its members come with 10026, a new
// group (10022) is seen by its members' next download, renaming and member
// changes (10023) and quitting (10024) edit the book, the members' states
// (100222) follow who signed in, and the teacher's past call-backs (10016)
// and a call-back from the teacher's own phone (10014) are answered.
#include "contacts/CTDRecordTable.h"
#include "contacts/ContactRequestModels.h"
#include "session/UserModuleData.h"
#include "session/UserModuleModels.h"
#include "tests/contacts/ContactsFixture.h"
#include "tests/support/SampleSchool.h"
#include "tests/support/Waiting.h"

using namespace quv;
using namespace quv::test;
using nlohmann::json;

namespace {

// Runs the address-book requests against the sample school on the loopback back end and reads the
// results back from the local tables. A test signs in by role type, sends a request through heard,
// which waits for its one success and for the traffic to settle, and lists the groups through
// discussionGroups, which forces a download first. What one account changes stays in the school
// when the other signs in, so the steps of a test build on each other and their order matters.
class ContactsSampleSchool : public ContactsTest {
protected:
    void SetUp() override {
        ContactsTest::SetUp();
        school = serveSampleSchool();
        ASSERT_TRUE(school);
    }

    // Hides the base's signInAs: the argument is a role type (1 teacher, 2 parent), not a role id.
    // A failed assertion leaves only this helper, so the test body would go on.
    void signInAs(int32_t roleType) {
        ASSERT_TRUE(signInSampleAccount(roleType));
        untilDownloadsEnded();
    }
    // The names of the role's discussion groups after a forced download.
    std::vector<std::string> discussionGroups() {
        auto heard = download();
        EXPECT_EQ(heard->successes, 1) << heard->text;
        // The names come from the tables the download has just filled, not from its reply. A group
        // without a name counts as "", so it still shows up in a comparison.
        std::vector<std::string> names;
        for (const auto& group : ContactModuleData::getAllCustomGroup()) names.push_back(group->name.value_or(""));
        return names;
    }
    // T cannot be deduced and must be named by the caller. The checks are EXPECTs because a fatal
    // assertion cannot stand in a function that returns a value; after a failure the outcome's
    // value is returned all the same.
    template <class T, class Call>
    T heard(Call call) {
        auto outcome = Outcome<T>::make();
        call(outcome->start(), outcome->success(), outcome->failure());
        EXPECT_TRUE(waitFor(*outcome));
        EXPECT_EQ(outcome->successes, 1) << outcome->text << ":" << outcome->code;
        WAIT_FOR(nothingUnderWay());
        return outcome->value;
    }

    std::shared_ptr<SampleSchool> school;
};

TEST_F(ContactsSampleSchool, DiscussionGroupsAreTheirMembersOwnAndChangeTheBook) {
    signInAs(1);
    EXPECT_EQ(discussionGroups(), (std::vector<std::string>{"三年级教研组"}));
    auto members = heard<ContactModuleData::PersonList>([](auto start, auto success, auto failure) {
        ContactModuleData::requestGetGroupMembers("401", start, success, failure);
    });
    EXPECT_EQ(idsOf(members), (std::vector<int64_t>{5001, 5002, 5003}));
    auto states = heard<std::vector<std::shared_ptr<ContactOnLineModel>>>([](auto start, auto success, auto failure) {
        ContactModuleData::refreshPersonStatusByGroupId(std::string("401"), start, success, failure);
    });
    ASSERT_EQ(states.size(), 3u);
    EXPECT_EQ(states[0]->status, 1) << "the signed-in teacher";
    EXPECT_EQ(states[1]->status, 0);

    auto create = std::make_shared<CreateGroupParams>();
    create->name = "家委会筹备";
    // Only parent 6001 is named, yet the teacher's own list is expected to hold the group
    // afterwards: the creator belongs to it without being listed.
    create->users = {UserIdAndTypeParams::createWithuserId(6001, 2)};
    auto created = heard<std::shared_ptr<GroupIdNJidModel>>([&](auto start, auto success, auto failure) {
        ContactModuleData::requestCreateGroup(create, start, success, failure);
    });
    // Stops here if no id came back, since the id is dereferenced for the change and for quitting.
    ASSERT_TRUE(created && created->groupId);
    auto modify = std::make_shared<ModifyGroupParams>();
    modify->groupId = *created->groupId;
    modify->groupName = "家委会";
    // Carries the addition alone. Parent 6001 is not repeated and must still be a member when
    // signed in below.
    modify->addUsers =
        std::vector<std::shared_ptr<UserIdAndTypeParams>>{UserIdAndTypeParams::createWithuserId(5002, 1)};
    heard<std::shared_ptr<RootModel>>([&](auto start, auto success, auto failure) {
        ContactModuleData::requestModifyGroup(modify, start, success, failure);
    });
    EXPECT_EQ(discussionGroups(), (std::vector<std::string>{"三年级教研组", "家委会"}));

    // The parent is a member of the new group only.
    signInAs(2);
    EXPECT_EQ(discussionGroups(), (std::vector<std::string>{"家委会"}));
    heard<std::shared_ptr<RootModel>>([&](auto start, auto success, auto failure) {
        ContactModuleData::requestQuitGroup(*created->groupId, start, success, failure);
    });
    EXPECT_EQ(discussionGroups(), (std::vector<std::string>{}));
}

TEST_F(ContactsSampleSchool, TheTeachersCallBacksAreAnswered) {
    signInAs(1);
    auto records = heard<std::vector<std::shared_ptr<CTDRecordModel>>>([](auto start, auto success, auto failure) {
        ContactModuleData::requestCtdRecordList(start, success, failure);
    });
    ASSERT_EQ(records.size(), 3u);
    EXPECT_EQ(records[0]->name, "林海");
    EXPECT_FALSE(records[2]->name) << "a number without a name";
    auto target = std::make_shared<PersonModel>();
    target->name = "林海";
    target->phone = "13800000002";
    // heard returns the value given to the success block, so the request must succeed and also
    // report true.
    EXPECT_TRUE(heard<bool>([&](auto start, auto success, auto failure) {
        ContactModuleData::requestKmCTD("13800000001", {target}, start, success, failure);
    }));
    // Built by hand because heard expects a success, and here the failure is the wanted end.
    auto refused = Outcome<bool>::make();
    ContactModuleData::requestKmCTD("13899999999", {target}, refused->start(), refused->success(), refused->failure());
    ASSERT_TRUE(waitFor(*refused));
    EXPECT_EQ(refused->failures, 1) << "only from the teacher's own phone";
}

}  // namespace
