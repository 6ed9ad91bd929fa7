// Test entry point: every test case runs in a fresh sandbox with every shared
// instance forgotten before and after it, and reaches only the addresses it
// opened (tests/support/OwnAddresses.h).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/foundation/Sandbox.h"
#include "platform/foundation/SharedInstances.h"
#include "tests/support/OwnAddresses.h"
#include "tests/support/TestHooks.h"

namespace {

class FreshSandbox : public ::testing::EmptyTestEventListener {
public:
    void OnTestStart(const ::testing::TestInfo&) override {
        std::string pattern = (std::filesystem::temp_directory_path() / "quv-test-XXXXXX").string();
        char* made = ::mkdtemp(pattern.data());
        ASSERT_NE(made, nullptr);
        root_ = made;
        ::setenv("QUV_HOME", root_.c_str(), 1);
        platform::sandbox::setRoot(root_);
        platform::SharedInstances::resetAll();
        quv::test::runHooks(quv::test::HookPoint::BeforeEach);
    }
    void OnTestEnd(const ::testing::TestInfo&) override {
        quv::test::runHooks(quv::test::HookPoint::AfterEach);
        platform::SharedInstances::resetAll();
        std::error_code ec;
        if (!std::getenv("QUV_KEEP_TEST_HOME")) std::filesystem::remove_all(root_, ec);
    }

private:
    std::filesystem::path root_;
};

}  // namespace

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    quv::test::installAddressGuard();
    quv::test::installPlatformHooks();
    quv::test::installProductHooks();
    ::testing::UnitTest::GetInstance()->listeners().Append(new FreshSandbox);
    return RUN_ALL_TESTS();
}
