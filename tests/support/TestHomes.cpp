#include "tests/support/TestHomes.h"

#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <string>
#include <system_error>

#include "tests/support/TestPaths.h"

namespace fs = std::filesystem;

namespace quv::test {
namespace {

constexpr const char* kPrefix = "quv-test-";

// The home this process holds and the process that made it: a death test's
// child, forked from the process, holds its parent's home without owning it.
struct Held {
    fs::path home;
    pid_t madeBy = 0;
};

Held& held() {
    static Held* one = new Held;  // asked at exit, after the statics have gone
    return *one;
}

// QUV_KEEP_TEST_HOME set: every home stays for a look, those of ended
// processes too.
bool keepsHomes() {
    return std::getenv("QUV_KEEP_TEST_HOME") != nullptr;
}

// The process that made a home of the name "quv-test-<build>-<pid>-XXXXXX",
// or 0 for a name of another shape.
pid_t makerOf(const std::string& name) {
    if (!name.starts_with(kPrefix)) return 0;
    const auto suffix = name.rfind('-');
    if (suffix == std::string::npos || suffix < 1) return 0;
    const auto before = name.rfind('-', suffix - 1);
    if (before == std::string::npos || before + 1 < std::char_traits<char>::length(kPrefix)) return 0;
    const std::string digits = name.substr(before + 1, suffix - before - 1);
    if (digits.empty() || digits.size() > 9 || digits.find_first_not_of("0123456789") != std::string::npos) return 0;
    return static_cast<pid_t>(std::stol(digits));
}

bool hasEnded(pid_t pid) {
    return ::kill(pid, 0) != 0 && errno == ESRCH;
}

}  // namespace

fs::path makeTestHome() {
    std::error_code ec;
    const fs::path folder = fs::temp_directory_path(ec);
    if (ec) return {};
    std::string pattern =
        (folder / (kPrefix + testHomesBuild() + "-" + std::to_string(::getpid()) + "-XXXXXX")).string();
    if (!::mkdtemp(pattern.data())) return {};
    held() = {.home = pattern, .madeBy = ::getpid()};
    return pattern;
}

void removeHeldTestHome() {
    Held& h = held();
    if (h.home.empty() || h.madeBy != ::getpid() || keepsHomes()) return;
    std::error_code ec;
    fs::remove_all(h.home, ec);
    h = {};
}

void removeEndedTestHomes() {
    if (keepsHomes()) return;
    std::error_code ec;
    const fs::path folder = fs::temp_directory_path(ec);
    if (ec) return;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const pid_t maker = makerOf(it->path().filename().string());
        if (maker <= 0 || maker == ::getpid() || !hasEnded(maker)) continue;
        std::error_code removed;
        fs::remove_all(it->path(), removed);
    }
}

}  // namespace quv::test
