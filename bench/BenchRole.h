#pragma once
// The start the data benchmarks share: a fresh temporary sandbox (removed
// when the benchmark ends, bench/BenchHome.h), no network monitor, the test
// role signed in and its database open with every table.
#include <memory>

#include "bench/BenchHome.h"
#include "data/DBHelper.h"
#include "data/NetworkHelper.h"
#include "platform/foundation/Sandbox.h"
#include "tests/support/TestSession.h"

namespace quv::bench {

// Makes a new home (newHome) the sandbox's root; false when no folder
// could be made.
inline bool freshSandbox() {
    const auto root = newHome();
    if (root.empty()) return false;
    platform::sandbox::setRoot(root);
    NetworkHelper::setStartsNetworkMonitor(false);
    return true;
}

// The signed-in test role with its tables, in a fresh sandbox; nullptr when
// no sandbox could be made.
inline std::shared_ptr<const RoleModel> roleWithTables() {
    if (!freshSandbox()) return nullptr;
    auto role = test::signInTestRole();
    DBHelper::sharedDBHelper()->initWithRole(role);
    DBHelper::createAllTable();
    return role;
}

}  // namespace quv::bench
