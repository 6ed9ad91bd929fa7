/*
 * Keeps registered actions in a map under increasing numeric names, guarded by one mutex, until a
 * reply's header names them; each is taken out before it runs, so it runs at most once.
 */
#include "tests/support/DueActions.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <mutex>

namespace quv::test::dueActions {

namespace {

std::mutex& lock() {
    static std::mutex mutex;
    return mutex;
}

std::map<std::string, std::function<void()>>& actions() {
    static std::map<std::string, std::function<void()>> registered;
    return registered;
}

}  // namespace

std::string add(std::function<void()> action) {
    static uint64_t next = 0;
    std::lock_guard<std::mutex> held(lock());
    const std::string name = std::to_string(++next);
    actions()[name] = std::move(action);
    return name;
}

void runAndStrip(std::vector<std::pair<std::string, std::string>>& headers) {
    std::vector<std::function<void()>> due;
    {
        // The lock covers only the lookup: the actions run after it is released, so one may call
        // add() without deadlock. A name that is repeated or unknown is passed over.
        std::lock_guard<std::mutex> held(lock());
        for (const auto& [field, value] : headers) {
            if (field != kHeader) continue;
            auto found = actions().find(value);
            if (found == actions().end()) continue;
            due.push_back(std::move(found->second));
            actions().erase(found);
        }
    }
    std::erase_if(headers, [](const auto& header) { return header.first == kHeader; });
    for (const auto& action : due) {
        if (action) action();
    }
}

}  // namespace quv::test::dueActions
