/*
 * Pins down when a newly started build counts as an update, what such an update does to the
 * signed-in session, and which actions run once per edition. Both sides of the comparison are set
 * by hand: the running version as an override of the bundle's info, the previous one as a stored
 * default. The check under test reads both and may rewrite the stored one, so the order of calls
 * matters and each outcome has two parts, the returned flag and the record left behind.
 */
#include <gtest/gtest.h>

#include <cairo.h>

#include "data/DataDefault.h"
#include "platform/devices/ImageCache.h"
#include "platform/ui/Image.h"
#include "session/VersionController.h"
#include "tests/session/SessionFixture.h"
#include "tests/support/Waiting.h"

using namespace quv;
using namespace quv::test;

namespace {

void running(const std::string& version) {
    platform::Bundle::main().overrideInfo("CFBundleShortVersionString", version);
}

std::optional<std::string> recorded() {
    return DataDefault::stringForKey(VersionController::kPreVersionKey, false);
}

}  // namespace

// Components compare as numbers, so 1.9 to 1.10 is an update although "1.10" sorts before "1.9" as
// text. Missing components count as 0, which makes 1.2.0 and 1.2 equal.
TEST(VersionController, UpdatesAreNewerVersionsComponentByComponent) {
    struct Case {
        std::optional<std::string> recorded;
        std::string running;
        bool upgrade;
        std::string recordedAfter;
    };
    const Case cases[] = {
        {std::nullopt, "1.0.0", true, "1.0.0"},  // first launch
        {"", "1.0.0", true, "1.0.0"},
        {"1.2", "1.2.1", true, "1.2.1"},
        {"1.2.0", "1.2", false, "1.2.0"},
        {"1.2", "1.2", false, "1.2"},
        {"1.9", "1.10", true, "1.10"},
        {"1.10", "1.9", false, "1.9"},  // a downgrade is not an update; it is recorded
        {"2.0", "1.5", false, "1.5"},
        {"1.5", "2.0", true, "2.0"},
        {"1.x", "1.1", true, "1.1"},  // a non-numeric component counts as 0
        {"3.0.0.1", "3", false, "3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.recorded.value_or("none") + " -> " + c.running);
        if (c.recorded) {
            DataDefault::setString(*c.recorded, VersionController::kPreVersionKey, false);
        } else {
            // An absent record is a different case from an empty one, so the key is removed
            // instead of being set to "". Otherwise a record left by an earlier case would be
            // compared.
            DataDefault::removeWithKey(VersionController::kPreVersionKey, false);
        }
        running(c.running);
        EXPECT_EQ(VersionController::isUpgradeByAppVersion(), c.upgrade);
        // Equal versions leave the record as it was: 1.2.0 followed by 1.2 still reads "1.2.0". A
        // downgrade returns false yet rewrites it, so 1.10 followed by 1.9 reads "1.9".
        EXPECT_EQ(recorded(), c.recordedAfter);
    }
    // After a downgrade, the next real update is recognised.
    DataDefault::setString("2.0", VersionController::kPreVersionKey, false);
    // This check returns false but lowers the record from 2.0 to 1.5. Against 1.5 the following
    // 1.6 is newer; against a kept 2.0 it would not be.
    running("1.5");
    EXPECT_FALSE(VersionController::isUpgradeByAppVersion());
    running("1.6");
    EXPECT_TRUE(VersionController::isUpgradeByAppVersion());
}

class VersionRelogin : public SessionTest {};

TEST_F(VersionRelogin, AnUpdateDropsTheLocalSessionAndNothingElseDoes) {
    running("1.0.0");
    login({roleJson(11, 2, 101)});
    // The record is made equal to the running version, so the first call has no update to react
    // to.
    DataDefault::setString("1.0.0", VersionController::kPreVersionKey, false);
    NotificationLog log({notification::kLogout});
    VersionController::requireReloginIfUpdated();
    // Waits until the work has settled, because a logout arriving late would slip past the checks
    // that nothing happened.
    WAIT_FOR(nothingUnderWay());
    EXPECT_TRUE(QuvGlobal::sharedQuvGlobal()->getIsLogin());
    EXPECT_TRUE(log.lines().empty());

    // Only the running version changes between the two calls, so the logout that follows can come
    // from nothing else.
    running("1.0.1");
    VersionController::requireReloginIfUpdated();
    ASSERT_TRUE(WAIT_FOR(log.lines().size() == 1));
    EXPECT_FALSE(QuvGlobal::sharedQuvGlobal()->userModel());
    EXPECT_FALSE(DBHelper::sharedDBHelper()->imp()->role());
    EXPECT_TRUE(backend.requestsFor(commandRoute(userModule(), UserModuleData::kLogoutCmd)).empty())
        << "the sign-out is local only";
}

TEST(VersionController, OncePerEditionActions) {
    int calls = 0;
    EXPECT_TRUE(VersionController::manualUpdateAppWithSameVersion([&] { ++calls; }));
    EXPECT_FALSE(VersionController::manualUpdateAppWithSameVersion([&] { ++calls; }));
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(VersionController::clearAllImageCache()) << "cleared by the first manual update";

    // The bundle name is part of the keys that remember these actions, so under another name both
    // may run once more.
    platform::Bundle::main().overrideInfo("CFBundleName", "QuvPomra");
    EXPECT_TRUE(VersionController::clearAllImageCache());
    EXPECT_FALSE(VersionController::clearAllImageCache());
    // A null action is accepted: the call still returns true and records its value, as the next
    // check shows.
    EXPECT_TRUE(VersionController::manualUpdateAppWithSameVersion(nullptr));
    EXPECT_EQ(DataDefault::integerForKey("cn.nerbo.quv.preManualVersion_QuvPomra", false), 10);
    EXPECT_EQ(DataDefault::integerForKey("cn.nerbo.quv.clearAllImageCache_QuvPomra", false), 1);
    EXPECT_EQ(DataDefault::integerForKey("cn.nerbo.quv.preManualVersion_QuvTarsel", false), 10);
}

TEST(VersionController, ClearingTheImageCacheEmptiesItsDiskStoreOnce) {
    auto cache = platform::ImageCache::sharedImageCache();
    auto picture = platform::ui::Image::drawn({2, 2}, 1, [](cairo_t* cr) { cairo_paint(cr); });
    cache->storeImage(picture, "http://127.0.0.1/a.png");
    ASSERT_EQ(cache->getDiskCount(), 1u);
    EXPECT_TRUE(VersionController::clearAllImageCache());
    EXPECT_EQ(cache->getDiskCount(), 0u);
    // Stored after the clearing, so the count staying at 1 shows that the refused second call
    // deletes nothing.
    cache->storeImage(picture, "http://127.0.0.1/b.png");
    EXPECT_FALSE(VersionController::clearAllImageCache());
    EXPECT_EQ(cache->getDiskCount(), 1u);
}
