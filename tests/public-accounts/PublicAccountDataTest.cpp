// What the public-account data adds on a real role database: an account as
// a contact person, an account that moves to another category, and the
// limit that keeps the most recently changed accounts before the name order.
#include <algorithm>
#include <random>

#include "public-accounts/PublicAccountData.h"
#include "tests/contacts/ContactsFixture.h"
#include "utilities/NSStringCategory.h"

namespace quv::test {
namespace {

// Builds account rows and reads their ids back through the shared table, so the tests can compare
// plain id lists.
class PublicAccountData : public ContactsTest {
protected:
    // Only fills a row in memory; a test must insert it itself. The change time is a fixed base
    // plus whole minutes, so the order does not depend on the clock: minute 3 is 180,000 ms after
    // minute 0.
    static PublicAccountRow account(int64_t id, int64_t category, const std::string& name, int minute = 0) {
        PublicAccountRow row;
        row.accountId = id;
        row.categoryId = category;
        row.name = name;
        row.dt = platform::Date::fromMillis(1'700'000'000'000LL + minute * 60'000LL);
        return row;
    }
    // Keeps the order in which the table returns the rows, so a comparison checks order as well as
    // membership. A limit of 0 means no limit.
    static std::vector<int64_t> idsIn(int64_t category, int64_t limit = 0) {
        std::vector<int64_t> ids;
        for (const auto& row :
             PublicAccountTable::sharedPublicAccountTable()->getListFromDate(std::nullopt, false, limit, category))
            ids.push_back(row->accountId);
        return ids;
    }
};

TEST_F(PublicAccountData, AnAccountBecomesAContactPersonOfTypeTwentyTwo) {
    const struct {
        const char* name;
        std::optional<std::string> thumb;
        bool following;
    } cases[] = {
        {.name = "with an avatar", .thumb = "http://127.0.0.1/a.png", .following = true},
        {.name = "without", .thumb = std::nullopt, .following = false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PublicAccountRow row = account(42, 5, "校园号");
        row.thumb = c.thumb;
        row.remarks = "说明";
        row.following = c.following;
        row.follows = 17;
        auto person = row.MappingToPersonModel();
        ASSERT_NE(person, nullptr);
        EXPECT_EQ(person->personId, 42);
        EXPECT_EQ(person->type, 22);
        EXPECT_EQ(person->name, "校园号");
        EXPECT_EQ(person->avatar, c.thumb);
        EXPECT_EQ(person->avatarThumb, c.thumb);
        EXPECT_EQ(person->remarks, "说明");
        // The row sets no signature, yet the person must carry a present, empty one rather than
        // nullopt.
        EXPECT_EQ(person->signature, std::optional<std::string>(""));
        EXPECT_EQ(person->following, c.following);
        EXPECT_EQ(person->follows, 17);
    }
}

TEST_F(PublicAccountData, AnAccountReceivedUnderASecondCategoryIsListedOnlyThere) {
    auto table = PublicAccountTable::sharedPublicAccountTable();
    ASSERT_TRUE(table->insertRow(account(42, 5, "甲号")));
    ASSERT_TRUE(table->insertRow(account(43, 5, "乙号")));
    EXPECT_EQ(idsIn(5), (std::vector<int64_t>{42, 43}));
    // Account 42 is stored again under category 9. The insert must move the existing row, so the
    // count below stays at 2 instead of growing to 3.
    ASSERT_TRUE(table->insertRow(account(42, 9, "甲号")));
    EXPECT_EQ(idsIn(5), std::vector<int64_t>{43});
    EXPECT_EQ(idsIn(9), std::vector<int64_t>{42});
    EXPECT_EQ(rowCount("publicAccount"), 2);
}

TEST_F(PublicAccountData, TheLimitKeepsTheMostRecentlyChangedBeforeTheNameOrder) {
    auto table = PublicAccountTable::sharedPublicAccountTable();
    // 250 accounts whose names run against their change times, stored in a shuffled order.
    std::vector<int> minutes(250);
    for (int i = 0; i < 250; ++i) minutes[static_cast<size_t>(i)] = i;
    // The fixed seed repeats the same insertion order on each run, so a failure can be reproduced.
    std::shuffle(minutes.begin(), minutes.end(), std::mt19937(7));
    for (int minute : minutes) {
        // Adding 1000 and dropping the first digit pads to three places: minute 249 gives 1000 and
        // so "000", minute 0 gives 1249 and so "249".
        const std::string digits = std::to_string(1000 + 249 - minute).substr(1);
        const std::string name = "n" + digits;
        ASSERT_TRUE(table->insertRow(account(1000 + minute, 5, name, minute)));
    }
    auto rows = table->getListFromDate(std::nullopt, false, 200, 5);
    ASSERT_EQ(rows.size(), 200u);
    // The 200 newest of 250 are minutes 50 to 249, and ids are 1000 plus the minute, so the
    // smallest id kept is 1050.
    for (const auto& row : rows) EXPECT_GE(row->accountId, 1050) << "an account among the 50 oldest";
    EXPECT_TRUE(std::is_sorted(rows.begin(), rows.end(), [](const auto& a, const auto& b) {
        return NSStringPinyin::pinyinCompareTo(*a->name, *b->name) < 0;
    }));
    // "n000" belongs to minute 249, the newest account.
    EXPECT_EQ(*rows.front()->name, "n000");
    EXPECT_EQ(table->getListFromDate(std::nullopt, false, 0, 5).size(), 250u);
}

}  // namespace
}  // namespace quv::test
