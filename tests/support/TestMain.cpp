// Test entry point: every test case runs in a fresh sandbox (a home of its
// own, tests/support/TestHomes.h) with every shared instance forgotten
// before and after it, and reaches only the addresses it opened
// (tests/support/OwnAddresses.h).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/foundation/Sandbox.h"
#include "platform/foundation/SharedInstances.h"
#include "tests/support/OwnAddresses.h"
#include "tests/support/TestHomes.h"
#include "tests/support/TestHooks.h"

namespace {

class FreshSandbox : public ::testing::EmptyTestEventListener {
public:
    void OnTestStart(const ::testing::TestInfo&) override {
        const std::filesystem::path root = quv::test::makeTestHome();
        ASSERT_FALSE(root.empty());
        ::setenv("QUV_HOME", root.c_str(), 1);
        platform::sandbox::setRoot(root);
        platform::SharedInstances::resetAll();
        quv::test::runHooks(quv::test::HookPoint::BeforeEach);
    }
    void OnTestEnd(const ::testing::TestInfo&) override {
        quv::test::runHooks(quv::test::HookPoint::AfterEach);
        platform::SharedInstances::resetAll();
        quv::test::removeHeldTestHome();
    }
};

// At the process's end, however its cases ended (a child test ends with
// std::exit): the home it holds, and those its children left.
void removeHomesAtExit() {
    quv::test::removeHeldTestHome();
    quv::test::removeEndedTestHomes();
}

}  // namespace

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    // A server named in the environment (scripts/with-sample-backend exports
    // one for what it runs) is no test's: each test names its own back end,
    // and a child it starts is given its server explicitly.
    ::unsetenv("QUV_SERVER_URL");
    quv::test::removeEndedTestHomes();
    std::atexit(removeHomesAtExit);
    quv::test::installAddressGuard();
    quv::test::installPlatformHooks();
    quv::test::installProductHooks();
    ::testing::UnitTest::GetInstance()->listeners().Append(new FreshSandbox);
    return RUN_ALL_TESTS();
}
